/*
 * Ties a vertex to its macro point and answers questions that need its neighbours: its parameter
 * on an edge, a point for it on another cell's geometry, and whether two edges pass smoothly
 * through it. The last two look at the cells above a vertex in a given body, so their answer
 * depends on that body.
 */
#include "QRVVertex.h"

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVPoint.h"
#include "QRVSurface.h"

QRVVertex::QRVVertex(QRVGeoFactory& factory, QRVMacroPoint& point) : QRVCell(factory), _point(&point) {}

QRVMathPoint QRVVertex::GetMathPoint() const { return _point->GetMathPoint(); }

void QRVVertex::SetPoint(QRVMacroPoint& point) {
  _point = &point;
  Touch();
}

// On a closed edge that has this vertex at both ends, the start's parameter wins. When the vertex
// is not on the edge, param is left as it was.
HRESULT QRVVertex::GetParamOnEdge(const QRVEdge& edge, QRVCrvParam& param) const {
  for (const int side : {QRVEdge::Start, QRVEdge::End})
    if (edge.GetVertex(side) == this) {
      param = edge.GetParam(side);
      return S_OK;
    }
  return E_FAIL;
}

QRVPoint* QRVVertex::GetPointOnCarrier(QRVCell& carrier, const QRVBody* body) {
  QRVGeoFactory& factory = *GetFactory();
  QRVPoint* point = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(&carrier); face && face->GetSurface()) {
    QRVSurface& surface = *face->GetSurface();
    point = factory.CreatePointOnSurface(surface, surface.GetParam(GetMathPoint()));
  } else if (auto* edge = dynamic_cast<QRVEdge*>(&carrier); edge && edge->GetEdgeCurve()) {
    QRVEdgeCurve& curve = *edge->GetEdgeCurve();
    point = factory.CreatePointOnEdgeCurve(curve, curve.GetCurve()->GetParam(GetMathPoint()));
  } else if (auto* vertex = dynamic_cast<QRVVertex*>(&carrier)) {
    // The carrier is itself a vertex: the first edge above it with a curve and a parameter for it
    // serves, and the parameter is the carrier's, not one computed from this vertex's position.
    for (const QRVCellAbove& above : vertex->GetCellsAbove(body)) {
      const auto* edge = static_cast<QRVEdge*>(above.cell);
      QRVCrvParam param;
      if (edge->GetEdgeCurve() && SUCCEEDED(vertex->GetParamOnEdge(*edge, param))) {
        point = factory.CreatePointOnEdgeCurve(*edge->GetEdgeCurve(), param);
        break;
      }
    }
  }
  // The new point also joins this vertex's macro point; a carrier without usable geometry adds
  // nothing and gives null.
  if (point) _point->AddPoint(*point);
  return point;
}

// The edges leave the vertex in opposite directions when one continues the other.
int QRVVertex::GetSharpness(const QRVBody* body, double tolerance) const {
  const QRVList<QRVCellAbove> edges = GetCellsAbove(body);
  // Only a vertex between exactly two edges can be smooth or sharp; others answer 0.
  if (edges.Size() != 2) return 0;
  QRVMathVector away[2];
  for (int i = 0; i < 2; ++i) {
    const auto* edge = static_cast<const QRVEdge*>(edges[i + 1].cell);
    const int side = edges[i + 1].sign;  // 1 where the vertex starts the edge, -1 where it ends it
    // The sign doubles as the side, and turns the tangent away from the vertex. Two edges running
    // along x through it give (-1, 0, 0) and (1, 0, 0); negating the second makes the angle 0,
    // hence smooth.
    away[i] = side * edge->GetTangent(edge->GetParam(side));
  }
  return away[0].GetAngleTo(-away[1]) <= tolerance ? QRVEdge::Smooth : QRVEdge::Sharp;
}

void QRVVertex::ForEachReference(const Visitor& visit) const {
  QRVCell::ForEachReference(visit);
  visit(_point);
}

void QRVVertex::Empty() { QRVCell::Empty(); }
