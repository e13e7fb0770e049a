// The small queries of the neutral-bodies operator: wires, faces, surfaces and planes of its working
// bodies, the edges that faces share, tangents at edge ends and a few predicates with their tolerances.
#include <algorithm>
#include <cmath>

#include "QRVCurve.h"
#include "QRVPoint.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

namespace {
// Gives null for a null cell as well as for a cell that is not an edge, so callers need a single
// test.
QRVEdge* AsEdge(QRVCell* cell) { return dynamic_cast<QRVEdge*>(cell); }
}  // namespace

// The length is the diagonal of the bounding box, which no distance between two points of the body
// exceeds: a flat box of 30 by 40 gives 50. Without a body it is 0.
double QRVSmCreateNeutralBodiesOperator::GetExtrapolLength(QRVBody* body) const {
  if (!body) return 0.0;
  const QRVMathBox box = body->GetBoundingBox();
  return box.GetLow().DistanceTo(box.GetHigh());
}

// The value is positive and follows the resolution: 0.001 gives 0.01.
double QRVSmCreateNeutralBodiesOperator::GetMinusExtrapolLength() const { return 10 * GetResolution(); }

// A body without wires still returns S_OK, with an empty list; only a null body fails. The list is
// emptied first, so it never keeps wires from an earlier call.
HRESULT QRVSmCreateNeutralBodiesOperator::GetBodyWires(QRVBody* body, QRVListPtrQRVWire& wires) const {
  wires.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);
  return S_OK;
}

// The two lists run in step: the body at place i was built around the wire at place i. Domains
// that are not wires are skipped in both.
HRESULT QRVSmCreateNeutralBodiesOperator::GetSingleWireBody(QRVBody* body, QRVListPtrQRVWire& wires,
                                                            QRVListPtrQRVBody& bodies) const {
  wires.RemoveAll();
  bodies.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVSmBody single(GetSoftwareConfiguration());
    single.Append(static_cast<QRVDomain*>(wire));
    wires.Append(wire);
    bodies.Append(single.GetBody());
  }
  return S_OK;
}

// Surfaces and limits keep one entry per face, in the order of the faces.
HRESULT QRVSmCreateNeutralBodiesOperator::GetSurfaces(QRVBody* body, QRVListPtrQRVSurface& surfaces,
                                                      QRVListValQRVSurLimits& limits) const {
  surfaces.RemoveAll();
  limits.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSurface* surface = face->GetSurface();
    surfaces.Append(surface);
    // A face without a surface still adds a null surface and default limits, which keeps the ranks
    // aligned. S_OK therefore promises at least one face, not that each surface is set.
    limits.Append(surface ? surface->GetLimits() : QRVSurLimits());
  }
  return surfaces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetSurface(QRVBody* body, QRVSurface*& surface) const {
  surface = nullptr;
  if (!body) return E_FAIL;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  // The answer must be unambiguous, so a body with several faces fails just like one with none.
  if (faces.Size() != 1) return E_FAIL;
  surface = static_cast<QRVFace*>(faces[1])->GetSurface();
  return surface ? S_OK : E_FAIL;
}

QRVDomain* QRVSmCreateNeutralBodiesOperator::GetOuterDomain(QRVCell* cell) const {
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return nullptr;
  for (QRVLoop* loop : face->GetLoops())
    if (loop && loop->GetLocation() == QRVLoop::Outer) return loop;
  return nullptr;
}

// Lists the edges loop by loop with their sides in step. An edge that the loops use twice is
// listed twice, once for each use.
HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesEdges(QRVCell* cell, const short& side,
                                                        QRVListPtrQRVCell& edges,
                                                        QRVRawCollint& sides) const {
  edges.RemoveAll();
  sides.RemoveAll();
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return E_FAIL;
  for (QRVLoop* loop : face->GetLoops()) {
    if (!loop) continue;
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      short sign = 1;
      QRVCell* edge = loop->GetCell(position, &sign);
      edges.Append(edge);
      // The sign of the edge in its loop is combined with the side of the face: side -1 and sign
      // -1 give 1.
      sides.Append(side * sign);
    }
  }
  return S_OK;
}

// Edges met an odd number of times stay: for a connected set of faces, the edges on its border.
HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesBorderEdges(const QRVListPtrQRVCell& faces,
                                                              QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (faces.IsEmpty()) return E_FAIL;
  // This remembers that an edge was met, not that one is left. A closed set of faces cancels all
  // its edges and returns S_OK with an empty list.
  bool appended = false;
  for (QRVCell* face : faces) {
    if (!face) continue;
    for (QRVCell* edge : face->GetAllCells(1)) {
      // The second meeting takes the edge out again. Two four-sided faces sharing one edge leave
      // six edges; a face listed twice cancels itself.
      if (edges.RemoveValue(edge)) continue;
      edges.Append(edge);
      appended = true;
    }
  }
  return appended ? S_OK : E_FAIL;
}

// The comparison is made on the borders of the two groups, so an edge shared by two faces of the
// same group is not a candidate. The codes of the two border calls can be ignored, because a call
// that fails leaves its list empty and the result is then E_FAIL.
HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesCommonEdges(const QRVListPtrQRVCell& first,
                                                              const QRVListPtrQRVCell& second,
                                                              QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  QRVListPtrQRVCell a, b;
  GetFacesBorderEdges(first, a);
  GetFacesBorderEdges(second, b);
  for (QRVCell* edge : a)
    if (b.Contains(edge)) edges.Append(edge);
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

// Both side lists run in step with edges, but vertices does not, since its duplicates are removed
// at the end: two common edges that meet at a vertex give three vertices.
HRESULT QRVSmCreateNeutralBodiesOperator::GetFacesCommonCells(QRVCell* first, const short& firstSide,
                                                              QRVCell* second, const short& secondSide,
                                                              QRVListPtrQRVCell& edges,
                                                              QRVListPtrQRVCell& vertices,
                                                              QRVRawCollint& firstSides,
                                                              QRVRawCollint& secondSides) const {
  edges.RemoveAll();
  vertices.RemoveAll();
  firstSides.RemoveAll();
  secondSides.RemoveAll();
  QRVListPtrQRVCell a, b;
  QRVRawCollint sa, sb;
  const HRESULT code = GetFacesEdges(first, firstSide, a, sa);
  if (FAILED(code)) return code;
  // If the second cell is not a face, b stays empty and the method returns S_OK without common
  // edges. Only the first cell decides on failure.
  GetFacesEdges(second, secondSide, b, sb);
  for (int i = 1; i <= a.Size(); ++i) {
    const int j = b.Locate(a[i]);
    if (!j) continue;
    edges.Append(a[i]);
    if (QRVEdge* edge = AsEdge(a[i])) {
      vertices.Append(edge->GetVertex(QRVEdge::Start));
      vertices.Append(edge->GetVertex(QRVEdge::End));
    }
    firstSides.Append(sa[i]);
    secondSides.Append(sb[j]);
  }
  vertices.RemoveDuplicates();
  return S_OK;
}

// On success end is 1 for the start of the edge and 2 for its end; it is 0 on failure. The tangent
// is taken as the edge gives it and is not reversed at the end. On a closed edge with one vertex
// at both ends, the start wins.
HRESULT QRVSmCreateNeutralBodiesOperator::GetEdgeTangent(QRVCell* cell, QRVCell* vertex,
                                                         QRVMathVector& tangent, int& end) const {
  end = 0;
  QRVEdge* edge = AsEdge(cell);
  if (!edge || !vertex) return E_FAIL;
  if (edge->GetVertex(QRVEdge::Start) == vertex) {
    tangent = edge->GetTangent(edge->GetParam(QRVEdge::Start));
    end = 1;
    return S_OK;
  }
  if (edge->GetVertex(QRVEdge::End) == vertex) {
    tangent = edge->GetTangent(edge->GetParam(QRVEdge::End));
    end = 2;
    return S_OK;
  }
  return E_FAIL;
}

// The first face supplies the plane and the limits, and the other faces are only checked against
// it. The limits therefore describe the first face alone, and both outputs stay filled when a
// later face makes the method fail.
HRESULT QRVSmCreateNeutralBodiesOperator::GetBodyPlane(QRVBody* body, QRVMathPlane& plane,
                                                       QRVSurLimits& limits) const {
  if (!body) return E_FAIL;
  const QRVList<QRVCell*> faces = body->GetAllCells(2);
  if (faces.IsEmpty()) return E_FAIL;
  HRESULT code = GetFacePlane(faces[1], plane, limits);
  if (FAILED(code)) return code;
  const QRVMathPoint origin = plane.GetOrigin();
  const QRVMathVector normal = plane.GetNormal();
  QRVSmBody tool(body, GetSoftwareConfiguration());
  short orientation = 1;
  tool.GetCellOrientation(faces[1], orientation);
  // A face used in reverse in the body turns the returned plane over. The local origin and normal
  // keep the face's own values, and the loop below measures with those.
  if (orientation == -1) plane = QRVMathPlane(origin, -normal);
  const double res = GetResolution();
  for (int i = 2; i <= faces.Size() && SUCCEEDED(code); ++i) {
    QRVMathPlane other;
    QRVSurLimits otherLimits;
    code = GetFacePlane(faces[i], other, otherLimits);
    if (FAILED(code)) break;
    // This is the signed distance of the other origin from the first plane. Parallel faces at
    // different heights are refused: with a resolution of 0.001, an offset of -0.0005 passes and
    // 0.002 fails.
    const double offset = (other.GetOrigin() - origin) * normal;
    if (!IsParallel(other.GetNormal(), normal) || offset < -res || offset > res) code = E_FAIL;
  }
  return code;
}

// Vertices and lengths get one entry per edge, so for an open wire the list holds one vertex fewer
// than the wire has. Edges of 2, 3 and 4 give a length of 9.
HRESULT QRVSmCreateNeutralBodiesOperator::GetWireValues(QRVWire* wire, double& length,
                                                        QRVListPtrQRVCell& vertices,
                                                        QRVRawColldouble& lengths) const {
  length = 0.0;
  vertices.RemoveAll();
  lengths.RemoveAll();
  if (!wire) return E_FAIL;
  for (int i = 1; i <= wire->GetCellCount(); ++i) {
    vertices.Append(wire->GetVertex(i));
    const double edgeLength = GetTopologyLength(wire->GetCell(i));
    lengths.Append(edgeLength);
    length += edgeLength;
  }
  return S_OK;
}

// One closed wire is enough, even if the body also holds open ones.
unsigned char QRVSmCreateNeutralBodiesOperator::IsClosedWireBody(QRVBody* body) const {
  if (!body) return 0;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain); wire && wire->IsClosed()) return 1;
  return 0;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsLyingOnShellBorder(QRVCell* cell, QRVBody* body) const {
  if (!cell || !body) return 0;
  // A carrier of dimension 2 means the cell lies inside a face. A carrier of any other dimension
  // counts, so an edge between two faces of the body answers 1 as well as an outer one.
  for (QRVCell* on : cell->GetCarriers(body))
    if (on && on->GetDimension() != 2) return 1;
  return 0;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsNotValidInterEdge(QRVCell* cell, QRVBody* body) const {
  if (IsLyingOnShellBorder(cell, body)) return 1;
  QRVEdge* edge = AsEdge(cell);
  if (!edge) return 0;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  if (!start || !end) return 0;
  // An edge whose ends nearly meet is rejected: with a resolution of 0.001 the limit is 0.0015.
  // The distance is measured between the ends and not along the curve, so a closed edge is
  // rejected whatever its length.
  return static_cast<unsigned char>(start->GetMathPoint().DistanceTo(end->GetMathPoint()) <
                                    1.5 * GetResolution());
}

// The assignment inside the test leaves wire null after a domain that is not a wire, so a failed
// search also returns null.
HRESULT QRVSmCreateNeutralBodiesOperator::GetBodyFirstWire(QRVBody* body, QRVWire*& wire) const {
  wire = nullptr;
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains())
    if ((wire = dynamic_cast<QRVWire*>(domain))) return S_OK;
  return E_FAIL;
}

QRVFace* QRVSmCreateNeutralBodiesOperator::GetFaceBody(QRVBody* body) const {
  if (!body) return nullptr;
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  return faces.Size() == 1 ? static_cast<QRVFace*>(faces[1]) : nullptr;
}

// Side 1 takes the start, and any other value takes the end. S_OK says only that the cell is an
// edge.
HRESULT QRVSmCreateNeutralBodiesOperator::GetEdgeFirstExtremity(QRVCell* cell, const short& side,
                                                                QRVVertex*& vertex) const {
  vertex = nullptr;
  QRVEdge* edge = AsEdge(cell);
  if (!edge) return E_FAIL;
  vertex = edge->GetVertex(side == 1 ? QRVEdge::Start : QRVEdge::End);
  return S_OK;
}

namespace {
// Point and tangent are written only once the edge and its vertex are known to exist; on failure
// the caller's values are unchanged.
HRESULT VertexTangent(QRVCell* cell, int side, QRVMathPoint& point, QRVMathVector& tangent) {
  QRVEdge* edge = AsEdge(cell);
  if (!edge || !edge->GetVertex(side)) return E_FAIL;
  point = edge->GetPointAt(side);
  tangent = QRVMathVector(edge->GetTangent(edge->GetParam(side)));
  return S_OK;
}
}  // namespace

HRESULT QRVSmCreateNeutralBodiesOperator::GetFirstVertexTangent(QRVCell* cell, QRVMathPoint& point,
                                                                QRVMathVector& tangent) const {
  return VertexTangent(cell, QRVEdge::Start, point, tangent);
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetSecondVertexTangent(QRVCell* cell, QRVMathPoint& point,
                                                                 QRVMathVector& tangent) const {
  return VertexTangent(cell, QRVEdge::End, point, tangent);
}

// The tangent and end belong to the first edge, while the vertex is looked up from the second. If
// the edges share both vertices, the one at the start of the second is kept.
HRESULT QRVSmCreateNeutralBodiesOperator::GetEdgeTangentOnCommonVertex(QRVCell* first, QRVCell* second,
                                                                       QRVMathVector& tangent,
                                                                       QRVCell*& vertex, int& end) const {
  vertex = nullptr;
  end = 0;
  QRVEdge* other = AsEdge(second);
  if (!other) return E_FAIL;
  HRESULT code = E_FAIL;
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* candidate = other->GetVertex(side);
    // GetEdgeTangent refuses a null vertex and sets end back to 0, so a missing end merely moves
    // the loop to the other side.
    code = GetEdgeTangent(first, candidate, tangent, end);
    if (SUCCEEDED(code)) {
      vertex = candidate;
      break;
    }
  }
  return code;
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetTangentOnVertex(QRVBody* body, QRVCell* vertex,
                                                             QRVMathVector& tangent) const {
  QRVListPtrQRVWire wires;
  // The code can be ignored: a null body leaves the list empty, and the method then ends in
  // E_FAIL.
  GetBodyWires(body, wires);
  auto* point = dynamic_cast<QRVVertex*>(vertex);
  if (!point) return E_FAIL;
  for (QRVWire* wire : wires) {
    const int rank = wire->GetVertexPosition(point);
    // A negative rank means that the vertex is not on this wire, so the next wire is tried.
    if (rank < 0) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    QRVMathDirection atStart, atEnd;
    wire->GetExtremities(start, end, &atStart, &atEnd);
    // Rank 0 takes the tangent at the start of the wire, and any other rank takes the one at its
    // end.
    tangent = QRVMathVector(rank == 0 ? atStart : atEnd);
    return S_OK;
  }
  return E_FAIL;
}

namespace {
// The walk of GetNextCell and GetPreviousCell: one step at a time in the direction, cyclically.
void WalkCells(QRVDomain* domain, int rank, int direction, QRVListPtrQRVCell& cells, QRVCell*& cell,
               short& orientation) {
  // The walk starts beside rank and goes on while the neighbours are in cells, taking out each one
  // it reaches. The caller gets the last cell reached with its orientation, and a list holding
  // only what was not reached. If the first neighbour is not listed, cell and orientation keep the
  // values they came with.
  if (!domain) return;
  const int n = domain->GetCellCount();
  if (n == 0) return;
  int position = rank;
  // The number of steps is fixed before the loop because cells shrinks during the walk; it also
  // bounds a walk around a closed domain.
  for (int step = 0, steps = cells.Size(); step < steps; ++step) {
    // Ranks count from 1. With four cells, going forward from 4 gives 1, and going back from 1
    // gives 4. Adding n is needed because the C++ remainder of -1 is -1, which would give rank 0.
    position = ((position - 1 + direction) % n + n) % n + 1;
    short sign = 1;
    QRVCell* at = domain->GetCell(position, &sign);
    if (!cells.Contains(at)) return;
    cell = at;
    orientation = sign;
    cells.RemoveValue(at);
  }
}
}  // namespace

// The cells list is consumed by the walk, so a caller that still needs it must keep a copy.
void QRVSmCreateNeutralBodiesOperator::GetNextCell(QRVDomain* domain, const int& rank,
                                                   QRVListPtrQRVCell& cells, QRVCell*& cell,
                                                   short& orientation) const {
  WalkCells(domain, rank, 1, cells, cell, orientation);
}

void QRVSmCreateNeutralBodiesOperator::GetPreviousCell(QRVDomain* domain, const int& rank,
                                                       QRVListPtrQRVCell& cells, QRVCell*& cell,
                                                       short& orientation) const {
  WalkCells(domain, rank, -1, cells, cell, orientation);
}

// Distances are signed along the normal, which must have length 1 for them to be true lengths. The
// search starts at -1, so an empty list gives -1, and no lower value is returned.
double QRVSmCreateNeutralBodiesOperator::GetMaxDistancePlane(const QRVMathPoint& origin,
                                                             const QRVMathVector& normal,
                                                             const QRVListValQRVMathPoint& points) const {
  double distance = -1.0;
  for (const QRVMathPoint& point : points) distance = std::max(distance, (point - origin) * normal);
  return distance;
}

// The components are tried in the order of the first edge curve, and the earliest one that the
// second also has is returned. A null second curve finds no match and fails.
HRESULT QRVSmCreateNeutralBodiesOperator::GetSameCurve(QRVEdgeCurve* first, QRVEdgeCurve* second,
                                                       QRVCurve*& curve) const {
  curve = nullptr;
  if (!first) return E_FAIL;
  for (QRVCurve* component : first->GetComponents())
    if (IsCurveInside(second, component)) {
      curve = component;
      return S_OK;
    }
  return E_FAIL;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsCurveInside(QRVEdgeCurve* edgeCurve,
                                                              QRVCurve* curve) const {
  if (!edgeCurve || !curve) return 0;
  // This is membership in the list of components, not a comparison of shapes.
  return static_cast<unsigned char>(edgeCurve->GetComponents().Contains(curve));
}

HRESULT QRVSmCreateNeutralBodiesOperator::UpdateCurveExtremum(QRVPointOnEdgeCurve* point,
                                                              QRVEdgeCurve* edgeCurve, QRVCrvParam& min,
                                                              QRVCrvParam& max) const {
  if (!point) return E_FAIL;
  QRVCrvParam param = point->GetParam();
  // A point held on another edge curve has a parameter that means nothing on this one, so its
  // position is converted before it is compared with the bounds.
  if (edgeCurve && point->GetEdgeCurve() != edgeCurve && edgeCurve->GetCurve())
    param = edgeCurve->GetCurve()->GetParam(point->GetMathPoint());
  // One point moves at most one bound, so min and max must already form a valid range on entry:
  // from 2 to 5, a parameter of 7 gives 2 to 7.
  if (param < min)
    min = param;
  else if (param > max)
    max = param;
  return S_OK;
}

// The list owns its parameters. They are deleted first and the list is then emptied, so no
// dangling pointers stay in it.
void QRVSmCreateNeutralBodiesOperator::RemoveCrvParmList(QRVListPtrQRVCrvParam& params) const {
  for (QRVCrvParam* param : params) delete param;
  params.RemoveAll();
}

void QRVSmCreateNeutralBodiesOperator::AddParamOnListInIncreaseOrder(QRVListPtrQRVCrvParam& params,
                                                                     const QRVCrvParam& param) const {
  // The list receives its own copy on the heap, to be released with RemoveCrvParmList; the
  // caller's parameter is not kept.
  auto* copy = new QRVCrvParam(param);
  for (int i = 1; i <= params.Size(); ++i) {
    // The list must already be in increasing order. The strict comparison puts an equal value
    // after those present, and duplicates are kept: adding 3 to 1, 3, 5 gives 1, 3, 3, 5.
    if (params[i]->GetParamValue() > param.GetParamValue()) {
      params.InsertAt(i, copy);
      return;
    }
  }
  params.Append(copy);
}

void QRVSmCreateNeutralBodiesOperator::CreateMiddlePointsOnCurve(QRVCurve* curve,
                                                                 const QRVListPtrQRVCrvParam& params,
                                                                 QRVListValQRVMathPoint& points) const {
  points.RemoveAll();
  if (!curve) return;
  // Each pair of neighbours gives one point, so n parameters give n - 1 points and fewer than two
  // give none. The middle is taken in the parameter, not along the length: 0, 2 and 6 are
  // evaluated at 1 and 4.
  for (int i = 2; i <= params.Size(); ++i)
    points.Append(curve->Eval((params[i - 1]->GetParamValue() + params[i]->GetParamValue()) / 2));
}
