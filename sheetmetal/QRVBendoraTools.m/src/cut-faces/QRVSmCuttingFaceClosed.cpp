// The closed end: the faces at the vertex are split by the closed corner wire on their own skin.
#include "QRVSmCuttingFaceClosed.h"

namespace {
// Both constructors and the loader use this one id, so the string set on a new instance and the
// string handed to Load cannot drift apart.
constexpr char operatorId[] = "QRVSmCuttingFaceClosed";
}  // namespace

QRVSmCuttingFaceClosed::QRVSmCuttingFaceClosed(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFaceSplitCurve(factory, topData) {
  // Runs after the base constructor. A derived class sets its own id in its own body, which runs
  // later still, so QRVSmCuttingFaceClosedWithWire ends with its id and not this one.
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceClosed::QRVSmCuttingFaceClosed(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                               QRVBody* surface,
                                               const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                               const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                               QRVVertex* vertex, QRVEdge* neighborEdge,
                                               QRVFace* neighborFace, const double& thickness)
    : QRVSmCuttingFaceSplitCurve(factory, topData, body3D, surface, lyingOnEdges, vertices, vertex,
                                 neighborEdge, neighborFace, thickness) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceClosed::~QRVSmCuttingFaceClosed() = default;

// The faces and their edge go in as the support side, the neighbour and GetNeighborEdge() as the
// inter side; exchanging them would put the wire on the wrong skin. On failure the splitting body
// is null and the status goes back unchanged.
HRESULT QRVSmCuttingFaceClosed::GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor,
                                             QRVEdge* edge, QRVBody*& splitting) {
  return CreateClosedWireOnShape(topData, GetThickness(), GetVertex(), faces, edge, neighbor,
                                 GetNeighborEdge(), splitting);
}

QRVSmCuttingFaceClosed* QRVLoadQRVSmCuttingFaceClosed(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingFaceClosed>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingFaceClosed(factory, topData);
      });
}
