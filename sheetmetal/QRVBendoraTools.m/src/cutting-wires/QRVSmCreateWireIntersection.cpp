// The intersection wires of a support with the sheet around a vertex of the skin: what they are given.
#include "QRVError.h"
#include "QRVSmCreateWire.h"

namespace {
constexpr char closedId[] = "QRVSmCreateWireIntersectionClosed";
constexpr char flatJointId[] = "QRVSmCreateWireIntersectionFlatJoint";
}  // namespace

QRVSmCreateWireIntersection::QRVSmCreateWireIntersection(QRVGeoFactory* factory, QRVTopData& topData,
                                                         QRVBody* body3D, QRVBody* surface, QRVBody* support,
                                                         QRVVertex* vertex, QRVEdge* edge,
                                                         QRVEdge* neighborEdge, double thickness)
    : QRVSmCreateWire(factory, topData, support),
      _body3D(body3D),
      _surface(surface),
      _vertex(vertex),
      _edge(edge),
      _neighborEdge(neighborEdge),
      _thickness(thickness) {}

QRVSmCreateWireIntersectionClosed::QRVSmCreateWireIntersectionClosed(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface, QRVBody* support,
    QRVVertex* vertex, QRVEdge* edge, QRVEdge* neighborEdge, const QRVListPtrQRVCell& surfaceSupports,
    const QRVListPtrQRVCell& supportSupports, double thickness)
    : QRVSmCreateWireIntersection(factory, topData, body3D, surface, support, vertex, edge, neighborEdge,
                                  thickness),
      _surfaceSupports(surfaceSupports),
      _supportSupports(supportSupports) {
  SetOperatorId(closedId);
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWire(QRVKBWJournalList*, QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the closed intersection wire");
}

QRVSmCreateWireIntersectionFlatJoint::QRVSmCreateWireIntersectionFlatJoint(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface, QRVBody* jointSurface,
    QRVBody* support, QRVVertex* vertex, QRVEdge* edge, QRVEdge* neighborEdge, double thickness,
    double kFactor, double neighborKFactor, const QRVListPtrQRVEdge& edges)
    : QRVSmCreateWireIntersection(factory, topData, body3D, surface, support, vertex, edge, neighborEdge,
                                  thickness),
      _jointSurface(jointSurface),
      _kFactor(kFactor),
      _neighborKFactor(neighborKFactor),
      _edges(edges) {
  SetOperatorId(flatJointId);
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWire(QRVKBWJournalList*, QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the flat-joint intersection wire");
}
