// The chamfer of ordinary edges of the sheet solid in the form kept for features stored before edge
// sets: one chamfer ribbon per edge, the face on side 1 of each edge second. Its result is the strip of
// chamfer faces, copied into a body of its own without shared cells.
#pragma once

#include "QRVSmChamferOperator.h"

class QRVDynChamferRibbon;

class QRV_EXPORT QRVSmEdgeChamferOperator : public QRVSmChamferOperator {
 public:
  QRVSmEdgeChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* sheet,
                           const QRVListPtrQRVEdge& edges, int chamferType, double firstLength,
                           double secondValue, unsigned char reverse);
  ~QRVSmEdgeChamferOperator() override;

  // 0 on success, also when the chamfer gives no body (then no result); 1 on failure.
  int Run() override;

 protected:
  int RunOperator() override;

 private:
  QRVBody_var _sheetBody;
  QRVListPtrQRVEdge _edgeCopy;
  QRVList<QRVDynChamferRibbon*> _ribbons;
};
