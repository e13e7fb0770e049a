// The duplicator: a body over the cells of another, with new copies of the marked cells and of every cell
// that they bound, directly or not, and new domains. Marking a vertex copies its edges and their faces;
// marking a face copies no edge. With nothing marked the result has new domains over the same cells.
#pragma once

#include "QRVTopOperator.h"

class QRVCell;
class QRVDomain;
class QRVCellCopier;

class QRV_EXPORT QRVSmartBodyDuplicator : public QRVTopOperator {
 public:
  // Run fills the target, an empty body.
  QRVSmartBodyDuplicator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* source, QRVBody* target);
  ~QRVSmartBodyDuplicator() override;

  // Gives each copied vertex its own point and each copied edge its own edge curve, over the same component
  // curves, so that they can be edited in place. It copies no more cells.
  void SetFullDuplication(int full) { _full = full != 0; }
  // With 1 or 2, a copy lies on what its source lay on. The copy of a carrier always carries the cells that
  // lay on its source.
  void SetDuplicateLyingOn(int mode) { _lyingOn = mode == 1 || mode == 2; }

  // The body it copies, given when it was made; recorded as its input.
  void AddInitialBody(QRVBody* body) { AddInputBody(body); }
  // The target, filled by Run.
  QRVBody* GetDuplicatedBody() { return GetResult(); }

  // Each copied cell, vertices included, gets a modification.

  // The copy of a cell or domain, or the cell itself when it was not copied.
  QRVCell* GetImage(QRVCell* cell) const;
  QRVDomain* GetImage(QRVDomain* domain) const;

 protected:
  int RunOperator() override;

 private:
  bool IsCopied(const QRVCell& cell) const;

  QRVBody* _source;
  QRVBody* _target;
  bool _full = false;
  bool _lyingOn = false;
  std::unique_ptr<QRVCellCopier> _copier;
};

// The duplicator that fills the empty body.
QRV_EXPORT QRVSmartBodyDuplicator* QRVCreateSmartBodyDuplicator(QRVBody* empty, QRVBody* source,
                                                                QRVTopData* topData);
