// The chamfer of ordinary edges by sets: one chamfer ribbon per set of edges with the faces the builder
// chose for it. Its result is the strip of chamfer faces, copied into a body of its own without shared
// cells; when the shape is made for the other view by mapping, each face of the strip joins the map
// object of the sheet cells along its free edges.
#pragma once

#include "QRVSmChamferOperator.h"

class QRVDynChamferRibbon;

class QRV_EXPORT QRVSmEdgeSetChamferOperator : public QRVSmChamferOperator {
 public:
  // The arrays hold the edge list and the face list of each set; they are the caller's.
  QRVSmEdgeSetChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* sheet, int setCount,
                              QRVListPtrQRVEdge** edgeSets, QRVListPtrQRVFace** faceSets, int chamferType,
                              double firstLength, double secondValue);
  ~QRVSmEdgeSetChamferOperator() override;

  // 0 on success, also when the chamfer gives no body (then no result); 1 on failure.
  int Run() override;

 protected:
  int RunOperator() override;

 private:
  void CarryMapObjects(QRVBody* copy);

  QRVBody_var _sheetBody;
  int _setCount = 0;
  QRVListPtrQRVEdge** _edgeSets = nullptr;
  QRVListPtrQRVFace** _faceSets = nullptr;
  QRVList<QRVDynChamferRibbon*> _ribbons;
};
