// The map operator of wires maps: a body of one wire edge or one vertex that lies on the reference curve
// of one view goes onto the reference curve of the other, each point at the same fraction of the curve's
// length. The curves come from the wires map data; a run without data fails.
#pragma once

#include <memory>

#include "QRVCurve.h"
#include "QRVGeoParams.h"
#include "QRVSmForeignMapOperator.h"
#include "QRVSmMapWiresData.h"

class QRVDynMassProperties1D;

class QRV_EXPORT QRVSmMapWiresOperator : public QRVSmForeignMapOperator {
 public:
  QRVSmMapWiresOperator(QRVGeoFactory* factory, QRVTopData* topData);
  ~QRVSmMapWiresOperator() override;

  // Not owned.
  void SetMapWiresData(QRVSmMapWiresData* data) { SetForeignData(data); }
  QRVSmMapWiresData* GetMapWiresData() const { return static_cast<QRVSmMapWiresData*>(GetForeignData()); }

 protected:
  int RunOperator() override;

 private:
  // One side of the map: a reference curve between its oriented limits, with its arc lengths.
  struct Side {
    QRVBody* body = nullptr;
    QRVCurve* curve = nullptr;
    QRVCrvParam start, end;
    std::unique_ptr<QRVDynMassProperties1D> mass;
    double length = 0;
  };

  HRESULT PrepareCurves();
  HRESULT PrepareSide(Side& side);
  const Side& Source() const;
  const Side& Target() const;
  // The parameter on the target curve at the same fraction of length as the point on the source curve;
  // the point's own parameter on the source curve too when asked.
  HRESULT Carry(const QRVMathPoint& point, QRVCrvParam& carried, QRVCrvParam* sourceParam = nullptr) const;
  HRESULT TransformWire(QRVDomain& wire, QRVBody*& mapped, QRVKBWJournalList& journal);
  HRESULT TransformVertex(QRVDomain& vertices, QRVBody*& mapped, QRVKBWJournalList& journal);
  std::unique_ptr<QRVMapForeignData> MakeEmptyData() override;

  Side _folded, _flat;
  std::unique_ptr<QRVKBWJournalList> _localJournal;
  short _orientation = 2;
};

extern "C" QRV_EXPORT QRVSmMapWiresOperator* QRVLoadQRVSmMapWiresOperator(QRVKBWStream& stream, void*,
                                                                          short version);
