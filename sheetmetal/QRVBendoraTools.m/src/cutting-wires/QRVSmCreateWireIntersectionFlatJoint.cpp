// The flat-joint corner wire.
#include "QRVError.h"
#include "QRVSmCreateWire.h"

namespace {
constexpr char flatJointId[] = "QRVSmCreateWireIntersectionFlatJoint";
}  // namespace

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

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) {
  wire = interWire = nullptr;
  return QRV_NOT_YET("the flat-joint intersection wire");
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWireOnBodySupport(QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the flat-joint intersection wire");
}

HRESULT QRVSmCreateWireIntersectionFlatJoint::CreateWireOnInterBody(QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the flat-joint intersection wire");
}
