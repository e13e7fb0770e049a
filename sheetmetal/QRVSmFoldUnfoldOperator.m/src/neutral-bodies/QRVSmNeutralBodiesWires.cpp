// One connected wire of edges on a support: runs of edges on one curve merged into one edge, and the gaps
// between the pieces bridged by the trace of a short strip on the support.
#include <limits>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

HRESULT QRVSmCreateNeutralBodiesOperator::CreateSingleWireBody(QRVBody* support,
                                                               const QRVListPtrQRVCell& edges,
                                                               const QRVRawCollint& orientations,
                                                               QRVBody*& wire) {
  wire = nullptr;
  QRVBody* merged = nullptr;
  CreateSameGeometryWireBody(edges, orientations, merged);
  if (!merged) {
    QRVSmBody maker(support, GetSoftwareConfiguration());
    maker.CreateBody(edges, orientations, merged);
  }
  if (!merged) return E_FAIL;
  QRVListPtrQRVWire wires;
  GetBodyWires(merged, wires);
  wire = merged;
  if (wires.Size() < merged->GetDomainCount()) return E_FAIL;
  if (wires.Size() <= 1) return S_OK;
  if (!GetFactory()) return E_FAIL;

  QRVListPtrQRVWire open;
  for (QRVWire* w : wires)
    if (!w->IsClosed()) open.Append(w);
  QRVListPtrQRVSurface surfaces;
  QRVListValQRVSurLimits limits;
  GetSurfaces(support, surfaces, limits);
  QRVListPtrQRVBody pieces;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  for (int i = 1; i < open.Size(); ++i) {
    const QRVMathPoint ends[2] = {open[i]->GetVertex(0)->GetMathPoint(),
                                  open[i]->GetVertex(open[i]->GetCellCount())->GetMathPoint()};
    double best = std::numeric_limits<double>::max();
    QRVMathPoint p, q;
    for (int j = i + 1; j <= open.Size(); ++j) {
      const QRVMathPoint others[2] = {open[j]->GetVertex(0)->GetMathPoint(),
                                      open[j]->GetVertex(open[j]->GetCellCount())->GetMathPoint()};
      for (const QRVMathPoint& a : ends)
        for (const QRVMathPoint& b : others)
          if (const double d = (b - a) * (b - a); d < best) best = d, p = a, q = b;
    }
    QRVMathVector normal(1, 0, 0);
    for (int s = 1; s <= surfaces.Size(); ++s) {
      QRVSurParam param;
      QRVSmBody tool(support, GetSoftwareConfiguration());
      if (SUCCEEDED(tool.GetParam(p, surfaces[s], limits[s], param))) {
        normal = surfaces[s]->EvalNormal(param);
        break;
      }
    }
    QRVMathVector across = (q - p) - ((q - p) * normal) * normal;
    const double length = across.Norm();
    if (length <= GetResolution()) continue;
    across.Normalize();
    // The strip runs from P over the gap; across the support it keeps the plane's own limits, so that the
    // trace reaches a support that curves away from its tangent plane over the gap.
    QRVSurface* strip = GetFactory()->CreatePlane(QRVMathPlane(p, across, normal));
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    strip->GetLimits().GetExtremities(lowU, highU, lowV, highV);
    QRVBody* stripBody = nullptr;
    CreateSkin(strip, QRVBodyFreezeOn, QRVSurLimits(0, length, lowV, highV), quiet, &stripBody);
    AddGarbageBody(stripBody, "Plane Body");
    QRVBody* trace = nullptr;
    if (stripBody) CreateIntersection(stripBody, support, quiet, &trace);
    if (trace) pieces.Append(trace);
  }
  QRVListPtrQRVBody all{merged};
  all.Append(pieces);
  QRVBody* assembled = nullptr;
  const HRESULT code = AssembleBodies(all, quiet, &assembled);
  AddGarbageBodies(pieces, QRVUnicodeString("Bridge Body"));
  if (assembled) {
    AddGarbageBody(merged, "Assemble Body");
    wire = assembled;
  }
  return code;
}

// An edge of this host lies on one curve (its edge curve holds one), so two edges share a curve when
// their edge curves hold the same one.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateSameGeometryWireBody(const QRVListPtrQRVCell& edges,
                                                                     const QRVRawCollint& orientations,
                                                                     QRVBody*& wire) {
  wire = nullptr;
  if (edges.Size() < 2) return E_FAIL;
  QRVListPtrQRVCell used;
  QRVListPtrQRVBody groups;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  for (int i = 1; i < edges.Size(); ++i) {
    auto* first = dynamic_cast<QRVEdge*>(edges[i]);
    if (!first || used.Contains(first)) continue;
    short sigma = 1;
    QRVEdgeCurve* firstCurve = first->GetEdgeCurve(&sigma);
    if (!firstCurve || !firstCurve->GetCurve()) continue;
    // The curve the edges share, known from the first edge found to share one with the first.
    QRVCurve* common = nullptr;
    double low = first->GetParam(sigma > 0 ? QRVEdge::Start : QRVEdge::End);
    double high = first->GetParam(sigma > 0 ? QRVEdge::End : QRVEdge::Start);
    QRVListPtrQRVCell group{first};
    for (int j = i + 1; j <= edges.Size(); ++j) {
      auto* other = dynamic_cast<QRVEdge*>(edges[j]);
      if (!other || used.Contains(other)) continue;
      QRVEdgeCurve* otherCurve = other->GetEdgeCurve();
      if (!common ? FAILED(GetSameCurve(firstCurve, otherCurve, common)) : !IsCurveInside(otherCurve, common))
        continue;
      group.Append(other);
      low = std::min({low, static_cast<double>(other->GetParam(QRVEdge::Start)),
                      static_cast<double>(other->GetParam(QRVEdge::End))});
      high = std::max({high, static_cast<double>(other->GetParam(QRVEdge::Start)),
                       static_cast<double>(other->GetParam(QRVEdge::End))});
    }
    if (group.Size() < 2) continue;
    used.Append(group);
    QRVCell* made = nullptr;
    if (FAILED(CreateEdge(low, high, common, made)) || !made) continue;
    QRVSmBody one(GetSoftwareConfiguration());
    QRVBody* body = nullptr;
    one.CreateBody(QRVListPtrQRVCell{made}, QRVRawCollint{orientations[i] * sigma}, body);
    if (body) groups.Append(body);
  }
  if (groups.IsEmpty()) return E_FAIL;
  QRVListPtrQRVCell rest;
  QRVRawCollint restSides;
  for (int i = 1; i <= edges.Size(); ++i)
    if (!used.Contains(edges[i])) rest.Append(edges[i]), restSides.Append(orientations[i]);
  if (!rest.IsEmpty()) {
    QRVSmBody maker(GetSoftwareConfiguration());
    QRVBody* body = nullptr;
    maker.CreateBody(rest, restSides, body);
    if (body) groups.Append(body);
  }
  const HRESULT code = AssembleBodies(groups, quiet, &wire);
  AddGarbageBodies(groups, QRVUnicodeString("Assemble Body"));
  return code;
}
