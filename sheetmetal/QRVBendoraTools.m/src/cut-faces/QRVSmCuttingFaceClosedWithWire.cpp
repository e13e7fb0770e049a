// The closed end with wire: the corner wires are computed on both skins; the one on the faces at the
// vertex splits them, the one on the neighbouring wall is kept as an add wire lying on the neighbour face.
#include "QRVSmCuttingFaceClosedWithWire.h"

namespace {
constexpr char operatorId[] = "QRVSmCuttingFaceClosedWire";
}  // namespace

QRVSmCuttingFaceClosedWithWire::QRVSmCuttingFaceClosedWithWire(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFaceClosed(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceClosedWithWire::QRVSmCuttingFaceClosedWithWire(
    QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& body3D, const QRVBody_var& surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
    QRVVertex* vertex, QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness)
    : QRVSmCuttingFaceClosed(factory, topData, body3D.Get(), surface.Get(), lyingOnEdges, vertices, vertex,
                             neighborEdge, neighborFace, thickness) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceClosedWithWire::~QRVSmCuttingFaceClosedWithWire() = default;

HRESULT QRVSmCuttingFaceClosedWithWire::GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor,
                                                     QRVEdge* edge, QRVBody*& splitting) {
  QRVBody* interWire = nullptr;
  const HRESULT status = CreateClosedWires(topData, GetThickness(), GetVertex(), faces, edge, neighbor,
                                           GetNeighborEdge(), splitting, interWire);
  CreateAddWires(interWire);
  return status;
}

QRVSmCuttingFaceClosedWithWire* QRVLoadQRVSmCuttingFaceClosedWire(QRVKBWStream& stream, void*,
                                                                  short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingFaceClosedWithWire>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingFaceClosedWithWire(factory, topData);
      });
}
