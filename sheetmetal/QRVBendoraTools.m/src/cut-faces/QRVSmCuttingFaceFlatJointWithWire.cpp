// The flat-joint end with wire: the flat-joint wires are computed on both skins; the one on the faces at
// the vertex splits them, the one on the neighbouring wall is kept as an add wire lying on the neighbour
// face.
#include "QRVSmCuttingFaceFlatJointWithWire.h"

namespace {
// Both constructors and the load function below use this one string, so an operator is built and
// loaded under the same id. It is not spelled like the class name, so the two must not be derived
// from each other.
constexpr char operatorId[] = "QRVSmCuttingFaceFlatJointWire";
}  // namespace

QRVSmCuttingFaceFlatJointWithWire::QRVSmCuttingFaceFlatJointWithWire(QRVGeoFactory* factory,
                                                                     QRVTopData& topData)
    : QRVSmCuttingFaceFlatJoint(factory, topData) {
  // The base constructor has already run here, so this id is the one that stands for the finished
  // object.
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceFlatJointWithWire::QRVSmCuttingFaceFlatJointWithWire(
    QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& body3D, const QRVBody_var& surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
    QRVVertex* vertex, QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness,
    const double& supportKFactor, const double& interKFactor)
    : QRVSmCuttingFaceFlatJoint(factory, topData, body3D.Get(), surface.Get(), lyingOnEdges, vertices, vertex,
                                neighborEdge, neighborFace, thickness, supportKFactor, interKFactor) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceFlatJointWithWire::~QRVSmCuttingFaceFlatJointWithWire() = default;

// One call to CreateFlatJointWires gives both results: splitting goes back to the caller, which
// owns the splitting step, while interWire stays with this operator through CreateAddWires. The
// returned status is that of the wire computation alone.
HRESULT QRVSmCuttingFaceFlatJointWithWire::GetSplitBody(QRVTopData& topData, QRVBody* faces,
                                                        QRVBody* neighbor, QRVEdge* edge,
                                                        QRVBody*& splitting) {
  QRVListPtrQRVEdge lyingEdges;
  GetLyingEdgesList(lyingEdges);
  // Starts null because CreateAddWires is called whatever the status, and so receives null when no
  // wall wire was set.
  QRVBody* interWire = nullptr;
  const HRESULT status =
      CreateFlatJointWires(topData, GetThickness(), GetVertex(), faces, edge, GetSupportKFactor(), neighbor,
                           GetNeighborEdge(), GetInterKFactor(), lyingEdges, splitting, interWire);
  CreateAddWires(interWire);
  return status;
}

HRESULT QRVSmCuttingFaceFlatJointWithWire::AllowedVertexOnLyingEdges(QRVBody* body, QRVEdge* edge,
                                                                     QRVKBWJournalList* journal,
                                                                     const QRVListPtrQRVCell& newLyingEdges) {
  // The check is made against the vertex this operator was built on, which the caller does not
  // pass.
  return CheckVertexOnLyingEdges(body, edge, GetVertex(), journal, newLyingEdges);
}

QRVSmCuttingFaceFlatJointWithWire* QRVLoadQRVSmCuttingFaceFlatJointWire(QRVKBWStream& stream, void*,
                                                                        short version) {
  // The lambda uses the short constructor, so both K-factors hold their default of 0 until the
  // input values are read from the stream.
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingFaceFlatJointWithWire>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingFaceFlatJointWithWire(factory, topData);
      });
}
