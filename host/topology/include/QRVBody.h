// A body: an ordered list of shared domains. Nothing is validated: a body may be empty, mix dimensions,
// hold overlapping lumps or a wire that ends on a vertex of a shell.
//
// Every enumeration follows one depth-first walk: domains in order, their cells in order, a face's loops
// in order, a loop's edges in running order and an edge's vertices in the order its loop or wire meets
// them; each cell is listed at its first visit. It depends only on how the body was built.
#pragma once

#include <memory>

#include "QRVCell.h"
#include "QRVDomain.h"
#include "QRVGeometry.h"

class QRVMacroPoint;
struct QRVBodyIndex;

// How an operator leaves its result: frozen (1, the default) or only completed (0). Recorded operators may
// carry a mode that is neither, so the type holds any int.
enum QRVBodyFreezeMode : int { QRVBodyFreezeOff = 0, QRVBodyFreezeOn = 1 };

class QRV_EXPORT QRVBody : public QRVGeometry {
  QRV_CLASS(QRVBody, QRVGeometry)
 public:
  explicit QRVBody(QRVGeoFactory& factory);
  ~QRVBody() override;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Body; }

  int GetDomainCount() const { return _domains.Size(); }
  // Positions count from 1.
  QRVDomain* GetDomain(int position) const { return _domains[position]; }
  const QRVList<QRVDomain*>& GetDomains() const { return _domains; }
  // The cells of that dimension, -1 for all, in the order of the walk.
  QRVList<QRVCell*> GetAllCells(int dimension = -1) const;
  int GetCellCount(int dimension) const;
  void GetBoundingBox(QRVMathBox& box) const;
  QRVMathBox GetBoundingBox() const;
  // -1 when empty; `homogeneous` tells whether every domain has that dimension.
  int GetHighestDimension(int* homogeneous = nullptr) const;
  int Contains(const QRVCell* cell) const;
  // 2 when all its edges and vertices have carriers in the other body, 0 otherwise.
  int IsLyingOn(const QRVBody* other) const;

  // Making cells and domains. A domain made here is not yet in the body.
  QRVVertex* CreateVertex(const QRVMathPoint& point);
  QRVVertex* CreateVertex(QRVMacroPoint& point);
  QRVEdge* CreateEdge();
  QRVFace* CreateFace();
  QRVVolume* CreateVolume();
  // By dimension of its cells: 0 vertex domain, 1 wire, 2 shell, 3 lump. The further arguments are
  // ignored.
  QRVDomain* CreateDomain(int dimension, int = 3, int = 3);
  QRVWire* CreateWire();
  QRVLoop* CreateLoop();
  QRVShell* CreateShell();
  QRVLump* CreateLump();

  // Shares the domain, which may still be empty. The location argument is 3.
  void AddDomain(QRVDomain& domain, int location = QRVDomain::InBody);
  HRESULT RemoveDomain(QRVDomain& domain);

  // May be repeated. Mode 1 freezes the body and its cells; 0 and 8 only mark it completed.
  void Completed(int mode = 1);
  int IsCompleted() const { return _completed; }
  // The duplicator's marks on cells against this body.
  void ClearDuplicationMarks();

  // Its own attributes, then those of its cells, each once.
  QRVList<QRVKBWAttribute*> GetAttributes(const QRVKBWAttrId* id = nullptr) const override;

  void ForEachReference(const Visitor& visit) const override;

  // The index behind membership and adjacency, built on first use; for the host's own sources.
  const QRVBodyIndex& Index() const;

 protected:
  bool PutReplacesSameId() const override { return false; }
  void DropDeadReferences() override;
  void Empty() override;

 private:
  bool IndexIsCurrent() const;

  QRVList<QRVDomain*> _domains;
  bool _completed = false;
  mutable std::unique_ptr<QRVBodyIndex> _index;
  mutable unsigned long _indexEpoch = 0;
};

QRV_HANDLE(QRVBody);
QRV_LIST_PTR(QRVBody);
