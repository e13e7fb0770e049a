// The ends of the reference curves and the reference planes there: each plane is pushed outward until the
// boundary of the offset transformed faces no longer passes beyond it, and says whether it moved, that
// is whether the curves must be extended at that end.
#include <algorithm>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

// The border edges are joined into a temporary wire with an empty orientation list, and whether
// that wire is closed is the answer. SetReferencePlanes asks this first, because a closed curve
// has no ends to put planes at.
unsigned char QRVSmCreateNeutralBodiesOperator::IsClosedRefCurves() {
  QRVSmBody maker(GetSoftwareConfiguration());
  QRVBody* reference = nullptr;
  maker.CreateBody(GetFactory(), _borderEdges, QRVRawCollint(), reference);
  AddGarbageBody(reference, "Ref Body");
  return IsClosedWireBody(reference);
}

// Gives the two outer ends of a run of edges, with tangents that point away from the run.
// Orientation 1 means that the run follows the edge from its first to its second vertex. For a
// single edge from x = 0 to x = 10, passed twice with orientation 1, p1 is at 0 with t1 along -x
// and p2 at 10 with t2 along +x; with -1 the ends change places. If a tangent cannot be read,
// E_FAIL comes back before the four outputs are written.
HRESULT QRVSmCreateNeutralBodiesOperator::GetMinMaxTangent(QRVCell* first, const short& firstOrientation,
                                                           QRVCell* second, const short& secondOrientation,
                                                           QRVMathPoint& p1, QRVMathVector& t1,
                                                           QRVMathPoint& p2, QRVMathVector& t2) const {
  // Both ends of each edge are needed, whichever one is read.
  QRVMathPoint p;
  QRVMathVector t;
  for (QRVCell* edge : {first, second})
    if (FAILED(GetFirstVertexTangent(edge, p, t)) || FAILED(GetSecondVertexTangent(edge, p, t)))
      return E_FAIL;
  if (firstOrientation == 1) {
    GetFirstVertexTangent(first, p1, t1);
    t1 = -t1;
  } else {
    GetSecondVertexTangent(first, p1, t1);
  }
  if (secondOrientation == 1) {
    GetSecondVertexTangent(second, p2, t2);
  } else {
    GetFirstVertexTangent(second, p2, t2);
    t2 = -t2;
  }
  return S_OK;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsInsideMinMaxTangent(
    const QRVMathPoint& p, const QRVMathVector& t, const QRVMathPoint& pMin, const QRVMathVector& tMin,
    const QRVMathPoint& pMax, const QRVMathVector& tMax) const {
  const double res = GetResolution();
  // A point within the resolution of either end counts as inside, so a run that merely touches the
  // current ends does not replace them. This also keeps the normalisation below away from a zero
  // vector.
  if (p.DistanceTo(pMin) <= res || p.DistanceTo(pMax) <= res) return 1;
  QRVMathVector u = p - pMin;
  u.Normalize();
  const double s = tMin * t > res ? tMin * u : 0;
  if (s > res) return 1;
  if (s <= -res) return 0;
  // Here pMax - p is not normalised, so with a unit tMax s2 is a length: a point 3 short of pMax
  // gives 3 and is inside, one 3 past it gives -3 and is outside. When t and tMax do not point the
  // same way, s2 is 0 and the chord decides.
  const double s2 = tMax * t > res ? tMax * (pMax - p) : 0;
  if (s2 > res) return 1;
  if (s2 <= -res) return 0;
  // Ends that coincide have no chord direction and would divide by zero, so the point is taken as
  // outside.
  const double span = pMax.DistanceTo(pMin);
  if (span <= res) return 0;
  return static_cast<unsigned char>(((pMax - pMin) / span) * u > res);
}

// Gathers the reference edges into runs of neighbours along the boundary domains and keeps the
// outermost two ends. The first run gives both ends; a later run replaces an end where
// IsInsideMinMaxTangent puts its own end outside. Without any reference edge on the boundary the
// result is E_FAIL with null cells.
HRESULT QRVSmCreateNeutralBodiesOperator::GetExtremumRefCurves(
    QRVBody* boundary, const QRVListPtrQRVCell& edges, QRVMathPoint& p1, QRVMathVector& t1, QRVMathPoint& p2,
    QRVMathVector& t2, QRVCell*& edge1, QRVCell*& vertex1, QRVCell*& edge2, QRVCell*& vertex2) const {
  edge1 = vertex1 = edge2 = vertex2 = nullptr;
  if (!boundary) return E_FAIL;
  // Edges are struck off this copy as they join a run, which keeps an edge out of a second run and
  // leaves the caller's list as it was.
  QRVListPtrQRVCell left = edges;
  QRVCell *minEdge = nullptr, *maxEdge = nullptr;
  short minSign = 1, maxSign = 1;
  for (QRVDomain* domain : boundary->GetDomains()) {
    const int n = domain->GetCellCount();
    while (!left.IsEmpty()) {
      if (!left[1]) {
        left.RemovePosition(1);
        continue;
      }
      short sign = 1;
      const int r = domain->Locate(left[1], &sign);
      if (r < 1) break;
      QRVCell* startEdge = left[1];
      QRVCell* endEdge = left[1];
      short startSign = sign, endSign = sign;
      left.RemovePosition(1);
      // RemoveValue both tests and consumes the neighbour, and positions wrap around the domain.
      // With n = 6 and reference edges at 1, 2 and 6, starting from 1, this walk takes 6 and stops
      // at 5, and the next takes 2 and stops at 3: the run goes from 6 to 2.
      for (int k = 1, at = r; k <= n; ++k) {
        at = at == 1 ? n : at - 1;
        short s = 1;
        QRVCell* cell = domain->GetCell(at, &s);
        if (!left.RemoveValue(cell)) break;
        startEdge = cell, startSign = s;
      }
      for (int k = 1, at = r; k <= n; ++k) {
        at = at == n ? 1 : at + 1;
        short s = 1;
        QRVCell* cell = domain->GetCell(at, &s);
        if (!left.RemoveValue(cell)) break;
        endEdge = cell, endSign = s;
      }
      if (!minEdge) {
        minEdge = startEdge, minSign = startSign;
        maxEdge = endEdge, maxSign = endSign;
        continue;
      }
      QRVMathPoint ps, pe, pMin, pMax;
      QRVMathVector ts, te, tMin, tMax;
      GetMinMaxTangent(startEdge, startSign, endEdge, endSign, ps, ts, pe, te);
      GetMinMaxTangent(minEdge, minSign, maxEdge, maxSign, pMin, tMin, pMax, tMax);
      // Both answers are taken against the same pair of ends before either is replaced; otherwise
      // the end test would depend on the outcome of the start test.
      const bool startInside = IsInsideMinMaxTangent(ps, ts, pMin, tMin, pMax, tMax);
      const bool endInside = IsInsideMinMaxTangent(pe, te, pMin, tMin, pMax, tMax);
      if (!startInside) minEdge = startEdge, minSign = startSign;
      if (!endInside) maxEdge = endEdge, maxSign = endSign;
    }
  }
  if (!minEdge) return E_FAIL;
  const HRESULT code = GetMinMaxTangent(minEdge, minSign, maxEdge, maxSign, p1, t1, p2, t2);
  edge1 = minEdge;
  edge2 = maxEdge;
  auto* a = static_cast<QRVEdge*>(minEdge);
  auto* b = static_cast<QRVEdge*>(maxEdge);
  // The vertices follow the same orientation rule as GetMinMaxTangent, so vertex1 sits at p1 and
  // vertex2 at p2.
  vertex1 = a->GetVertex(minSign == 1 ? QRVEdge::Start : QRVEdge::End);
  vertex2 = b->GetVertex(maxSign == -1 ? QRVEdge::Start : QRVEdge::End);
  return code;
}

// Builds the boundary of the body, starting from the first non-null edge, and reads the extreme
// ends of the edges on it. The boundary is returned but is already registered as garbage, so the
// caller must not dispose of it.
HRESULT QRVSmCreateNeutralBodiesOperator::GetCheckRefCurvesDatas(
    QRVBody* body, const QRVListPtrQRVCell& edges, QRVMathPoint& p1, QRVMathVector& t1, QRVMathPoint& p2,
    QRVMathVector& t2, QRVBody*& boundary, QRVCell*& edge1, QRVCell*& vertex1, QRVCell*& edge2,
    QRVCell*& vertex2) {
  boundary = nullptr;
  edge1 = vertex1 = edge2 = vertex2 = nullptr;
  if (!body) return E_FAIL;
  QRVCell* first = nullptr;
  for (QRVCell* edge : edges)
    if (edge) {
      first = edge;
      break;
    }
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData data(GetSoftwareConfiguration(), &journal);
  CreateBoundary(body, nullptr, first, data, &boundary);
  AddGarbageBody(boundary, "Boundary Body");
  return GetExtremumRefCurves(boundary, edges, p1, t1, p2, t2, edge1, vertex1, edge2, vertex2);
}

HRESULT QRVSmCreateNeutralBodiesOperator::SetReferencePlanes(QRVBody* offsetBody, QRVTopData& topData,
                                                             unsigned char& minimum, unsigned char& maximum) {
  // For closed curves the two flags are left as the caller set them, so they must be initialised
  // before the call.
  if (IsClosedRefCurves()) return S_OK;
  minimum = 0;
  maximum = 1;
  QRVListPtrQRVCell supports, transfo;
  // The member lists hold faces of the skin; the journal leads from them to their images on the
  // offset body, where the planes are needed.
  FindNewCells(topData.GetJournal(), QRVTypeCode::Face, _supportFaces, supports);
  FindNewCells(topData.GetJournal(), QRVTypeCode::Face, _transfoFaces, transfo);
  supports.RemoveValue(nullptr);
  transfo.RemoveValue(nullptr);
  QRVListPtrQRVCell supportBorder, transfoBorder, reference;
  GetFacesBorderEdges(supports, supportBorder);
  GetFacesBorderEdges(transfo, transfoBorder);
  // The reference curve on the offset body is made of the edges that border both the support and
  // the transformed faces.
  for (QRVCell* edge : supportBorder)
    if (transfoBorder.Contains(edge)) reference.Append(edge);
  transfo.RemoveDuplicates();
  QRVBody* transfoBody = OrientedBody(offsetBody, transfo);
  AddGarbageBody(transfoBody, "Offset Transfo Body");
  if (!transfoBody) return E_FAIL;
  QRVCell* first = nullptr;
  for (QRVCell* edge : reference)
    if (edge) {
      first = edge;
      break;
    }
  QRVKBWJournalList boundaryJournal(GetSoftwareConfiguration());
  QRVTopData boundaryData(GetSoftwareConfiguration(), &boundaryJournal);
  QRVBody* boundary = nullptr;
  CreateBoundary(transfoBody, nullptr, first, boundaryData, &boundary);
  AddGarbageBody(boundary, "Boundary Body");
  QRVMathPoint p1, p2;
  QRVMathVector t1, t2;
  QRVCell *e1 = nullptr, *v1 = nullptr, *e2 = nullptr, *v2 = nullptr;
  const HRESULT code = GetExtremumRefCurves(boundary, reference, p1, t1, p2, t2, e1, v1, e2, v2);
  if (!boundary) return code;
  // The planes are tested against the rest of the boundary, without the reference curve itself. If
  // nothing else is left, extract stays null and CreateRefCurvePlane makes no plane and reports no
  // move.
  QRVListPtrQRVCell others;
  for (QRVCell* edge : boundary->GetAllCells(1))
    if (!reference.Contains(edge)) others.Append(edge);
  QRVSmBody boundaryTool(boundary, GetSoftwareConfiguration());
  QRVBody* extract = nullptr;
  if (!others.IsEmpty()) boundaryTool.CreateOrientedBody(others, extract);
  AddGarbageBody(extract, "Extract Boundary Body");
  _minPlaneRefCurveBody = _maxPlaneRefCurveBody = nullptr;
  CreateRefCurvePlane(extract, p1, t1, _minPlaneRefCurveBody, minimum);
  AddGarbageBody(_minPlaneRefCurveBody, "Min Plane Ref Curve Body");
  CreateRefCurvePlane(extract, p2, t2, _maxPlaneRefCurveBody, maximum);
  AddGarbageBody(_maxPlaneRefCurveBody, "Max Plane Ref Curve Body");
  return code;
}

// The plane moves along D until no part of the curves bulges beyond it by more than the resolution, each
// move going 10 resolutions past the furthest point.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateRefCurvePlane(QRVBody* wire, QRVMathPoint point,
                                                              const QRVMathVector& direction, QRVBody*& plane,
                                                              unsigned char& moved) {
  moved = 0;
  plane = nullptr;
  if (!wire) return S_OK;
  const double res = GetResolution();
  const unsigned char force = IsForceExtrapol();
  HRESULT code = S_OK;
  // With a resolution of 0.001 and a furthest point 0.5 ahead, the plane moves by 0.51. The new
  // plane may meet the wire elsewhere, hence another pass; the count bounds the loop if the points
  // never run out.
  for (int pass = 0; pass < 1000; ++pass) {
    QRVKBWJournalList journal(GetSoftwareConfiguration());
    QRVTopData data(GetSoftwareConfiguration(), &journal);
    // The plane of the previous pass is handed over before its pointer is reused. The last plane
    // stays with the caller, which registers it.
    AddGarbageBody(plane, "Ref Plane Body");
    plane = nullptr;
    code = CreateInifinitePlaneBody(point, direction, &plane);
    QRVBody* inter = nullptr;
    if (plane) CreateIntersection(wire, plane, data, &inter);
    QRVListValQRVMathPoint points;
    GetRefCurvesPoint(inter, wire, points);
    AddGarbageBody(inter, "Inter Body");
    bool again = false;
    if (!points.IsEmpty()) {
      double m = GetMaxDistancePlane(point, direction, points);
      // With forced extrapolation a plane that still yields points moves even when nothing bulges
      // beyond it: 10 resolutions here and 10 more below.
      if (force && m < res) m = 10 * res;
      if (m > res) {
        m += 10 * res;
        moved = 1;
        point = point + m * direction;
        again = true;
      }
    }
    if (!again) break;
  }
  return code;
}

// Fills two parallel lists in which vertices[i] lies on edges[i]. A vertex of the first body that
// falls on a vertex of the second is entered once for each edge around it, so the same vertex can
// appear several times.
HRESULT QRVSmCreateNeutralBodiesOperator::GetVerticesLyingOnEdges(QRVBody* first, QRVBody* second,
                                                                  QRVListPtrQRVCell& vertices,
                                                                  QRVListPtrQRVEdge& edges) const {
  vertices.RemoveAll();
  edges.RemoveAll();
  if (!first || !second) return E_FAIL;
  QRVSmBody tool(second, GetSoftwareConfiguration());
  for (QRVCell* vertex : first->GetAllCells(0)) {
    for (QRVCell* carrier : vertex->GetCarriers(second)) {
      if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) {
        vertices.Append(vertex);
        edges.Append(edge);
      } else if (carrier && carrier->GetDimension() == 0) {
        QRVListPtrQRVCell around;
        tool.GetBoundingCell(carrier, around);
        for (QRVCell* cell : around)
          if (auto* e = dynamic_cast<QRVEdge*>(cell)) vertices.Append(vertex), edges.Append(e);
      }
    }
  }
  return S_OK;
}

// Turns the crossings of a wire with a plane into test points for CreateRefCurvePlane. The
// crossings themselves lie on the plane and tell nothing, so points between them are taken, where
// the curve can bulge to either side.
HRESULT QRVSmCreateNeutralBodiesOperator::GetRefCurvesPoint(QRVBody* first, QRVBody* second,
                                                            QRVListValQRVMathPoint& points) const {
  points.RemoveAll();
  if (!first || !second) return E_FAIL;
  QRVListPtrQRVCell vertices;
  QRVListPtrQRVEdge edges;
  GetVerticesLyingOnEdges(first, second, vertices, edges);
  QRVListPtrQRVEdge seen;
  bool single = false;
  for (QRVEdge* edge : edges) {
    // An edge is listed once per crossing, but a single visit collects all its crossings.
    if (seen.Contains(edge)) continue;
    seen.Append(edge);
    QRVEdgeCurve* edgeCurve = edge->GetEdgeCurve();
    QRVCurve* curve = edgeCurve ? edgeCurve->GetCurve() : nullptr;
    if (!curve) continue;
    // Each parameter within the edge's own range, on the turn of the curve that the edge runs on.
    QRVSmBody tool(second, GetSoftwareConfiguration());
    QRVCrvLimits range;
    if (FAILED(tool.Get1DBoundingBox(edge, nullptr, range))) continue;
    QRVListPtrQRVCrvParam params;
    for (int k = 1; k <= edges.Size(); ++k) {
      QRVCrvParam at;
      if (edges[k] == edge &&
          SUCCEEDED(tool.GetParam(GetFactory(), static_cast<QRVVertex*>(vertices[k])->GetMathPoint(), curve,
                                  range, at)))
        AddParamOnListInIncreaseOrder(params, at);
    }
    // Fewer than two crossings leave no stretch between them to sample, so the vertices of the
    // whole wire are added once after the loop.
    if (params.Size() < 2) {
      single = true;
    } else {
      QRVListValQRVMathPoint middles;
      CreateMiddlePointsOnCurve(curve, params, middles);
      for (const QRVMathPoint& middle : middles) points.Append(middle);
    }
    RemoveCrvParmList(params);
  }
  if (single)
    for (QRVCell* vertex : second->GetAllCells(0))
      points.Append(static_cast<QRVVertex*>(vertex)->GetMathPoint());
  return S_OK;
}
