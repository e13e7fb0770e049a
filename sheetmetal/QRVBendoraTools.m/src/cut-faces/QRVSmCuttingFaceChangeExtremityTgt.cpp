// The tangent end of a cut: a spline on the face's surface from the vertex to the common vertex, in the
// sense the face's loop runs there (the lying edge, the spline, the stop edge), so that the new loop has no
// corner at either end.
//
// Current road: the spline leaves the vertex straight on along the lying edge and arrives at the common
// vertex along the stop edge, both given as directions of travel, which is how the spline operator takes
// them. A start blended from the support's tangent would leave the lying edge at an angle. Parts stored
// at or below the last level of the older tangent, and a vertex whose support gives no tangent, keep the
// cutting-wire tools' spline from the common vertex.
#include "QRVSmCuttingFaceChangeExtremityTgt.h"

#include "QRVSmCreateWire.h"
#include "QRVSmCuttingWireTools.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

constexpr char operatorId[] = "QRVSmCuttingFaceTangent";
constexpr int splineFailure = 2;

QRVMathVector UnitOrX(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathVector(QRVMathDirection(vector)) : QRVMathVector(1, 0, 0);
}

// The support edge that carries the record's cut: its own on an edge, its first one on a vertex.
QRVEdge* SupportEdgeOf(const QRVSmVertexLyingOnInside& record) {
  if (const auto* onEdge = dynamic_cast<const QRVSmVertexLyingOnInsideEdge*>(&record))
    return dynamic_cast<QRVEdge*>(onEdge->GetSupportEdge());
  if (const auto* onVertex = dynamic_cast<const QRVSmVertexLyingOnInsideVertex*>(&record)) {
    QRVListPtrQRVCell edges;
    onVertex->GetSupportEdges(edges);
    for (QRVCell* edge : edges)
      if (edge) return dynamic_cast<QRVEdge*>(edge);
  }
  return nullptr;
}

}  // namespace

QRVSmCuttingFaceChangeExtremityTgt::QRVSmCuttingFaceChangeExtremityTgt(QRVGeoFactory* factory,
                                                                       QRVTopData& topData)
    : QRVSmCuttingFaceChangeExtremity(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceChangeExtremityTgt::QRVSmCuttingFaceChangeExtremityTgt(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
    const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
    QRVVertex* vertex)
    : QRVSmCuttingFaceChangeExtremity(factory, topData, body3D, surface, lyingOnEdges, vertices, vertex) {
  SetOperatorId(operatorId);
}

QRVSmCuttingFaceChangeExtremityTgt::~QRVSmCuttingFaceChangeExtremityTgt() = default;

HRESULT QRVSmCuttingFaceChangeExtremityTgt::CreateNewExtremity(QRVTopData& topData, QRVBody* face,
                                                               QRVVertex* vertex, QRVEdge* lyingEdge,
                                                               QRVCell* firstCell, QRVVertex* common,
                                                               QRVCell* stopEdge, QRVCell* lastCell,
                                                               QRVBody*& extremity) {
  extremity = nullptr;
  auto* first = dynamic_cast<QRVEdge*>(firstCell);
  auto* last = dynamic_cast<QRVEdge*>(lastCell);
  if (!vertex || !lyingEdge || !first || !common || !last) return E_FAIL;

  QRVMathPoint start, end;
  GetMathPoint(first, vertex, start);
  GetMathPoint(last, common, end);
  QRVMathVector lyingTangent, lastTangent;
  GetExternalTangent(lyingEdge, vertex, lyingTangent);
  GetExternalTangent(last, common, lastTangent);
  lyingTangent = UnitOrX(lyingTangent), lastTangent = UnitOrX(lastTangent);
  const QRVMathVector along = UnitOrX(-1 * lyingTangent);

  QRVMathVector internal;
  if (IsTangentNewVersion() && SUCCEEDED(GetSupportInternalTangent(vertex, internal))) {
    // The loop goes on from the common vertex into the stop edge; without a stop edge, the last walked
    // cell's own way in is kept.
    QRVMathVector join;
    if (auto* stop = dynamic_cast<QRVEdge*>(stopEdge)) GetInternalTangent(stop, common, join);
    join = join.Norm() > 0 ? UnitOrX(join) : lastTangent;
    QRVSmCreateWireSpline spline(GetFactory(), topData, face, start, lyingTangent, end, join);
    if (spline.Run() != 1) return QRVError::GetReturn(splineFailure, spline.GetError(), nullptr, QRV_HERE);
    extremity = spline.GetResult();
    return S_OK;
  }

  QRVMathVector firstTangent;
  GetExternalTangent(first, vertex, firstTangent);
  const QRVMathVector further = UnitOrX(firstTangent);
  const QRVMathVector back = UnitOrX(-1 * lastTangent);
  // The older spline arrives at the vertex along the first walked cell's tangent pointing out of it, less
  // the lying edge's tangent pointing into it. Where the walked cell goes straight on from the lying edge
  // that difference vanishes, and the tools' stand-in axis would make the spline turn back over the lying
  // edge: it arrives along the lying edge instead.
  if ((further - along).Norm() <= GetFactory()->GetTolerance().GetResolution(QRVTolerance::Angle)) {
    QRVSmCreateWireSpline spline(GetFactory(), topData, face, end, back, start, along);
    if (spline.Run() != 1) return QRVError::GetReturn(splineFailure, spline.GetError(), nullptr, QRV_HERE);
    extremity = spline.GetResult();
    return S_OK;
  }
  const QRVSmCuttingWireTools tools(GetFactory(), topData);
  return tools.CreateSplineWire(face, end, back, start, along, further, extremity);
}

HRESULT QRVSmCuttingFaceChangeExtremityTgt::GetSupportInternalTangent(QRVVertex* vertex,
                                                                      QRVMathVector& tangent) {
  QRVListPtrQRVSmVertexLyingOnInside records;
  GetLyingOnVertices(records);
  for (const QRVSmVertexLyingOnInside* record : records) {
    if (!record || record->GetVertex() != vertex) continue;
    QRVEdge* supportEdge = SupportEdgeOf(*record);
    if (!supportEdge) return E_FAIL;
    return GetEdgeTangentOnCuttingDirection(vertex->GetMathPoint(), supportEdge, record->GetDirection(),
                                            tangent);
  }
  return E_FAIL;
}

QRVSmCuttingFaceChangeExtremityTgt* QRVLoadQRVSmCuttingFaceTangent(QRVKBWStream& stream, void*,
                                                                   short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingFaceChangeExtremityTgt>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCuttingFaceChangeExtremityTgt(factory, topData);
      });
}
