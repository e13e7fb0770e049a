// The corner wires of a closed or flat-joint end, made by the corner intersection operators on the
// support and on the inter body at the vertex.
#include "QRVSmCuttingFace.h"

HRESULT QRVSmCuttingFace::CreateClosedWireOnShape(QRVTopData&, double, QRVVertex*, QRVBody*, QRVEdge*,
                                                  QRVBody*, QRVEdge*, QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the closed corner wire");
}

HRESULT QRVSmCuttingFace::CreateClosedWires(QRVTopData&, double, QRVVertex*, QRVBody*, QRVEdge*, QRVBody*,
                                            QRVEdge*, QRVBody*& supportWire, QRVBody*& interWire) {
  supportWire = interWire = nullptr;
  return QRV_NOT_YET("the closed corner wire");
}

HRESULT QRVSmCuttingFace::CreateFlatJointWireOnShape(QRVTopData&, double, QRVVertex*, QRVBody*, QRVEdge*,
                                                     double, QRVBody*, QRVEdge*, double,
                                                     const QRVListPtrQRVEdge&, QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the flat-joint corner wire");
}

HRESULT QRVSmCuttingFace::CreateFlatJointWires(QRVTopData&, double, QRVVertex*, QRVBody*, QRVEdge*, double,
                                               QRVBody*, QRVEdge*, double, const QRVListPtrQRVEdge&,
                                               QRVBody*& supportWire, QRVBody*& interWire) {
  supportWire = interWire = nullptr;
  return QRV_NOT_YET("the flat-joint corner wire");
}
