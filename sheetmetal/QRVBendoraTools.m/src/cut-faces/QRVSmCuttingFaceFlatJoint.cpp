// The flat-joint end: the faces at the vertex are split by the flat-joint corner wire, which lays the
// joint out in the flat pattern with the K-factors of both walls.
#include "QRVSmCuttingFaceFlatJoint.h"

#include <ostream>

namespace {
constexpr char operatorId[] = "QRVSmCuttingFaceFlatJoint";
}  // namespace

// Used by the loader's lambda. It takes no K-factors; for a streamed instance they come from
// ReadInputValues.
QRVSmCuttingFaceFlatJoint::QRVSmCuttingFaceFlatJoint(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingFaceSplitCurve(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceFlatJoint::QRVSmCuttingFaceFlatJoint(QRVGeoFactory* factory, QRVTopData& topData,
                                                     QRVBody* body3D, QRVBody* surface,
                                                     const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                     const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                     QRVVertex* vertex, QRVEdge* neighborEdge,
                                                     QRVFace* neighborFace, const double& thickness,
                                                     const double& supportKFactor, const double& interKFactor)
    : QRVSmCuttingFaceSplitCurve(factory, topData, body3D, surface, lyingOnEdges, vertices, vertex,
                                 neighborEdge, neighborFace, thickness),
      _supportKFactor(supportKFactor),
      _interKFactor(interKFactor) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceFlatJoint::~QRVSmCuttingFaceFlatJoint() = default;

// The lying edges are collected anew on each call and lent to the operator through a local list.
// The support factor goes with the faces being split and the inter factor with the neighbour, so
// the order of the two members matters here.
HRESULT QRVSmCuttingFaceFlatJoint::GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor,
                                                QRVEdge* edge, QRVBody*& splitting) {
  QRVListPtrQRVEdge lyingEdges;
  GetLyingEdgesList(lyingEdges);
  return CreateFlatJointWireOnShape(topData, GetThickness(), GetVertex(), faces, edge, _supportKFactor,
                                    neighbor, GetNeighborEdge(), _interKFactor, lyingEdges, splitting);
}

// Prints the base values first, then the factor of the split faces, then the neighbour's.
void QRVSmCuttingFaceFlatJoint::Dump(QRVKBWOutput& output) {
  QRVSmCuttingFaceSplitCurve::Dump(output);
  output << "K-Factor " << _supportKFactor << "\n";
  output << "Neighbor K-Factor " << _interKFactor << "\n";
}

// The order is a contract with ReadInputValues: base values, support factor, inter factor. With
// 0.4 and 0.5 the stream ends in 0.4, 0.5; reading them the other way round would exchange the
// walls without any error, since both are plain doubles. A value added here needs its counterpart
// there at the same place.
void QRVSmCuttingFaceFlatJoint::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCuttingFaceSplitCurve::WriteInputValues(stream);
  stream.WriteDouble(_supportKFactor), stream.WriteDouble(_interKFactor);
}

void QRVSmCuttingFaceFlatJoint::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCuttingFaceSplitCurve::ReadInputValues(stream, version);
  // The factory is tested after the base has read its part. Without one, neither factor is read
  // and both members keep their values.
  if (GetFactory()) stream.ReadDouble(_supportKFactor), stream.ReadDouble(_interKFactor);
}

// The unnamed pointer argument is ignored; the stream and version go to Load, and the lambda
// supplies the empty instance to be filled.
QRVSmCuttingFaceFlatJoint* QRVLoadQRVSmCuttingFaceFlatJoint(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingFaceFlatJoint>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingFaceFlatJoint(factory, topData);
      });
}
