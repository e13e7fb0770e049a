// Analyses of the intersection wires and reference curves of the neutral fibre: turn-backs, directions,
// cut-backs along a shell's border, faces on one surface, and walks round a loop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

namespace {
// The tangent of the edge where its travel in the wire ends (atEnd) or starts, along the wire.
QRVMathVector TravelTangent(const QRVEdge& edge, short orientation, bool atEnd) {
  // Along the wire a forward edge starts at its Start side and ends at its End side, and a
  // reversed edge the other way round. For orientation -1 and atEnd true, the comparison gives
  // false and the Start side is taken; the factor -1 below then turns the tangent into the
  // direction of travel.
  const int side = (orientation == 1) == atEnd ? QRVEdge::End : QRVEdge::Start;
  return orientation * QRVMathVector(edge.GetTangent(edge.GetParam(side)));
}
}  // namespace

// Both tangents are taken at the junction, each along the wire: edge i where its travel ends and edge
// i + 1 where its travel starts. Taken at the far ends of a reversed edge's range, a smooth junction after
// a reversed half circle would read as a turn-back, and a real one after a reversed quarter arc would be
// missed.
HRESULT QRVSmCreateNeutralBodiesOperator::RemoveInvalidEdgesOnWire(QRVWire* wire, QRVListPtrQRVWire& pieces) {
  // Cuts the wire at its turn-backs and gives the wires of the longest run. An empty output with
  // S_OK tells the caller that no turn-back was found and the wire can be kept whole.
  pieces.RemoveAll();
  if (!wire) return E_FAIL;
  const int n = wire->GetCellCount();
  // The sine of 5 degrees, about 0.087. For unit tangents the test below is met when their product
  // is under about -0.913, that is, when the wire turns by more than about 156 degrees. A right
  // angle gives 0 + 1 and is no break.
  const double theta = std::sin(QRVPI / 36);
  QRVList<int> breaks;
  // The junctions between neighbours are tested, but not the one from the last edge back to the
  // first, so on a closed wire that one cannot be a break.
  for (int i = 1; i < n; ++i) {
    short oi = 1, on = 1;
    QRVEdge* edge = wire->GetEdge(i, &oi);
    QRVEdge* next = wire->GetEdge(i + 1, &on);
    if (!edge || !next) continue;
    const QRVMathVector te = TravelTangent(*edge, oi, true);
    const QRVMathVector ts = TravelTangent(*next, on, false);
    if (te * ts + 1 < theta) breaks.Append(i);
  }
  if (breaks.IsEmpty()) return S_OK;
  // The last edge closes the last run. With 7 edges and breaks after 3 and 5, the runs are 1 to 3,
  // 4 to 5 and 6 to 7.
  breaks.Append(n);
  QRVBody* longest = nullptr;
  // Starting below zero lets the first run that can be built win, even one of length 0. Between
  // runs of equal length the earlier one stays.
  double longestLength = -1;
  int from = 1;
  for (int b : breaks) {
    QRVListPtrQRVCell cells;
    QRVRawCollint signs;
    for (int k = from; k <= b; ++k) {
      short sign = 1;
      cells.Append(wire->GetCell(k, &sign));
      signs.Append(sign);
    }
    from = b + 1;
    QRVSmBody maker(GetSoftwareConfiguration());
    QRVBody* run = nullptr;
    maker.CreateBody(GetFactory(), cells, signs, run);
    if (!run) continue;
    const double length = GetTopologyLength(run);
    if (length > longestLength) {
      AddGarbageBody(longest, "Max Wire Body");
      longest = run;
      longestLength = length;
    } else {
      AddGarbageBody(run, "Current Body");
    }
  }
  // The pieces are wires of a body registered as garbage, so they can be used no longer than that
  // body lasts.
  AddGarbageBody(longest, "Max Wire Body");
  // The whole condition left of the question mark decides: S_OK when the wires were read, and also
  // when no run could be built at all.
  return GetBodyWires(longest, pieces) == S_OK || !longest ? S_OK : E_FAIL;
}

// Tries to split the wire at the first vertex, and at the second only when the first attempt gave
// no body. The two attempts use different selection modes, so swapping the vertices is not
// neutral. The code returned belongs to the last attempt made.
HRESULT QRVSmCreateNeutralBodiesOperator::SplitInterWire(QRVVertex* first, QRVVertex* second, QRVBody* wire,
                                                         QRVTopData& topData, QRVBody*& result) {
  result = nullptr;
  QRVSmBody one(GetSoftwareConfiguration());
  if (first) one.Append(static_cast<QRVCell*>(first));
  HRESULT code = one.GetBody()
                     ? SplitWire(wire, one.GetBody(), static_cast<QRVHybSelectionMode>(2), topData, &result)
                     : E_FAIL;
  AddGarbageBody(one.GetBody(), "Vertex Body");
  // The body decides, not the code: an attempt that succeeds without giving a body still leads on
  // to the second vertex.
  if (result) return code;
  QRVSmBody two(GetSoftwareConfiguration());
  if (second) two.Append(static_cast<QRVCell*>(second));
  code = two.GetBody() ? SplitWire(wire, two.GetBody(), static_cast<QRVHybSelectionMode>(1), topData, &result)
                       : E_FAIL;
  AddGarbageBody(two.GetBody(), "Vertex Body");
  return code;
}

// An edge lies down on the support when the lay-down gives it an image other than itself.
HRESULT QRVSmCreateNeutralBodiesOperator::RemoveInterEdgesLayDownOn(QRVBody* wire, QRVBody* support,
                                                                    QRVBody*& result) {
  // A null result with S_OK means that no edge lies down on the support, and the caller can go on
  // with the wire it has. A new body is built only when at least one edge is dropped.
  result = nullptr;
  if (!wire) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVKBWJournalList journal(configuration);
  QRVTopData data(configuration, &journal);
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  if (support) LayDownWire(wire, support, data, &laid, analysis);
  AddGarbageBody(laid, "Lay Down Body");
  QRVListPtrQRVCell staying;
  bool down = false;
  for (QRVCell* edge : wire->GetAllCells(1)) {
    QRVListPtrQRVCell images;
    // The journal filled by the lay-down tells what became of each edge. The edge itself and null
    // are taken out of its images, so an edge that was merely kept does not count as laid down.
    FindNewCell(&journal, QRVTypeCode::Edge, edge, images);
    images.RemoveValue(edge);
    images.RemoveValue(nullptr);
    if (images.IsEmpty())
      staying.Append(edge);
    else
      down = true;
  }
  if (down) result = OrientedBody(wire, staying);
  return S_OK;
}

// The body split by the face's outer loop; the surface takes no part, the split relimits the body on its
// own surfaces.
HRESULT QRVSmCreateNeutralBodiesOperator::ModifyFaceSurface(QRVCell* face, const int& orientation,
                                                            QRVSurface*, QRVBody* body, QRVTopData& topData,
                                                            QRVBody*& result) {
  result = nullptr;
  QRVDomain* loop = GetOuterDomain(face);
  if (!loop || !body) return E_FAIL;
  QRVListPtrQRVCell edges;
  QRVRawCollint signs;
  for (int k = 1; k <= loop->GetCellCount(); ++k) {
    short sign = 1;
    QRVCell* edge = loop->GetCell(k, &sign);
    if (!edge) continue;
    edges.Append(edge);
    // The edge's sign in the loop is combined with the orientation passed in: -1 and -1 give 1, so
    // a reversed edge of a reversed face runs forwards in the wire.
    signs.Append(sign * orientation);
  }
  QRVSmBody maker(GetSoftwareConfiguration());
  QRVBody* wire = nullptr;
  maker.CreateBody(GetFactory(), edges, signs, wire);
  AddGarbageBody(wire, "Wire Body");
  if (!wire) return E_FAIL;
  // The split gets no journal, since its orders would not tell what became of the face. The one
  // order that matters, from the face to the split's single face, is reported by hand below.
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  HRESULT code = Split(body, wire, quiet, result);
  if (result && result->GetCellCount(2) == 1) {
    if (QRVKBWJournalList* journal = topData.GetJournal())
      Report(journal, QRVKBWJournal::Modification, QRVListPtrQRVCell{face}, result->GetAllCells(2));
  } else if (SUCCEEDED(code)) {
    // A split that gives no face or several counts as a failure even if it reported success. The
    // result may still hold a body then, so the caller has to look at both the code and the body.
    code = E_FAIL;
  }
  return code;
}

// Gives the tangent, along the wire, at a point on an edge or at a vertex, together with the edge
// it was taken from. At a vertex, two edges may offer a tangent, and the one closer to the line of
// the reference is taken.
HRESULT QRVSmCreateNeutralBodiesOperator::GetWireTangent(QRVWire* wire, const QRVMathPoint& point,
                                                         const QRVMathVector& reference, QRVCell* cell,
                                                         QRVCell*& found, QRVMathVector& tangent) const {
  found = nullptr;
  if (!wire || !cell) return E_FAIL;
  if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
    short sign = 1;
    // An edge that the wire does not hold is taken as running forwards.
    if (!wire->Locate(edge, &sign)) sign = 1;
    QRVEdgeCurve* curve = edge->GetEdgeCurve();
    if (!curve || !curve->GetCurve()) return E_FAIL;
    QRVSmBody tool(GetSoftwareConfiguration());
    QRVCrvLimits range;
    QRVCrvParam at;
    if (FAILED(tool.Get1DBoundingBox(edge, nullptr, range)) ||
        FAILED(tool.GetParam(GetFactory(), point, curve->GetCurve(), range, at)))
      return E_FAIL;
    tangent = sign * QRVMathVector(edge->GetTangent(at));
    found = edge;
    return S_OK;
  }
  auto* vertex = dynamic_cast<QRVVertex*>(cell);
  if (!vertex) return E_FAIL;
  const int n = wire->GetCellCount();
  const int r = wire->GetVertexPosition(vertex);
  short o1 = 1, o2 = 1;
  // Vertex r lies between edges r and r + 1, and both numbers wrap round. With 4 edges, r = 4
  // gives edges 4 and 1, and so does r = 0. On an open wire the wrapped neighbour counts only when
  // GetEdgeTangent succeeds for it at this vertex.
  QRVEdge* previous = wire->GetEdge(r < 1 ? n : r, &o1);
  QRVEdge* next = wire->GetEdge(r + 1 > n ? 1 : r + 1, &o2);
  QRVMathVector tp, tn;
  int end = 0;
  const bool hasNext = SUCCEEDED(GetEdgeTangent(next, vertex, tn, end));
  const bool hasPrevious = SUCCEEDED(GetEdgeTangent(previous, vertex, tp, end));
  // When neither edge gives a tangent, the vector stays at its default and found stays null, yet
  // the return is S_OK; found is what the caller has to test.
  tangent = QRVMathVector();
  if (!hasNext) {
    if (hasPrevious) tangent = o1 * tp, found = previous;
  } else if (!hasPrevious || (reference * tp) * (reference * tp) <= (reference * tn) * (reference * tn)) {
    tangent = o2 * tn, found = next;
  } else {
    // The products are squared so that an opposite tangent counts as much as one in the same
    // sense. With -0.9 for the previous edge and 0.5 for the next, 0.81 beats 0.25 and the
    // previous edge is taken. A tie goes to the next edge.
    tangent = o1 * tp, found = previous;
  }
  return S_OK;
}

// Looks for the first vertex of the first body that lies on a border edge of the second, and says
// which way that edge runs in its face's loop. On failure the vertex and the edge are null and the
// sign is 1.
HRESULT QRVSmCreateNeutralBodiesOperator::GetVertexOnEdge(QRVBody* first, QRVBody* second, QRVVertex*& vertex,
                                                          QRVEdge*& edge, int& sign) const {
  vertex = nullptr;
  edge = nullptr;
  sign = 1;
  if (!first || !second) return E_FAIL;
  QRVSmBody tool(second, GetSoftwareConfiguration());
  for (QRVCell* cell : first->GetAllCells(0)) {
    // The first border edge of the second body that the vertex lies on, and the one face it bounds.
    QRVEdge* border = nullptr;
    QRVFace* face = nullptr;
    for (QRVCell* carrier : cell->GetCarriers(second)) {
      auto* candidate = dynamic_cast<QRVEdge*>(carrier);
      if (!candidate) continue;
      QRVListPtrQRVCell around;
      tool.GetBoundingCell(candidate, around);
      // An edge with a single face around it is a border edge; one shared by two faces is passed
      // over.
      if (around.Size() != 1) continue;
      border = candidate;
      face = dynamic_cast<QRVFace*>(around[1]);
      break;
    }
    if (!border || !face) continue;
    for (QRVLoop* loop : face->GetLoops()) {
      short inLoop = 1;
      if (!loop || !loop->Locate(border, &inLoop)) continue;
      short inBody = 1;
      tool.GetCellOrientation(face, inBody);
      vertex = static_cast<QRVVertex*>(cell);
      edge = border;
      // The sign combines the face's orientation in the body with the edge's orientation in the
      // loop. A reversed face with a forward edge gives -1.
      sign = inBody * inLoop;
      return S_OK;
    }
  }
  return E_FAIL;
}

// The wire runs with the reference edges when, at a vertex of theirs that lies on it, its tangent and the
// tangent of the reference edge there, taken along its orientation in its face, point the same way. The
// vertex is found on the wire by its point (an edge of the wire passing within ten resolutions of it),
// in place of laying a body of each vertex down on the wire; a tangent across the reference edge gives
// no verdict and the next vertex is tried. When no reference vertex gives one, the wire is laid down on
// the support and judged where it ends on a border edge there, against that edge as its face's loop runs.
unsigned char QRVSmCreateNeutralBodiesOperator::IsWireSameDirection(QRVBody* wire,
                                                                    const QRVListPtrQRVCell& referenceEdges,
                                                                    const QRVRawCollint& orientations,
                                                                    QRVBody* support) {
  // The answer 0 covers an opposite direction as well as a missing or empty wire, so it cannot be
  // read as a proof that the wire is reversed.
  if (!wire) return 0;
  QRVListPtrQRVWire wires;
  GetBodyWires(wire, wires);
  if (wires.IsEmpty()) return 0;
  const double res = GetResolution();
  for (int k = 1; k <= referenceEdges.Size(); ++k) {
    auto* edge = dynamic_cast<QRVEdge*>(referenceEdges[k]);
    if (!edge) continue;
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = edge->GetVertex(side);
      if (!vertex) continue;
      const QRVMathPoint point = vertex->GetMathPoint();
      // The orientations are read by the same position as the edges, so the caller needs one entry
      // for each reference edge, also for entries that turn out not to be edges.
      const QRVMathVector reference = orientations[k] * QRVMathVector(edge->GetTangent(edge->GetParam(side)));
      for (QRVWire* w : wires) {
        for (int position = 1; position <= w->GetCellCount(); ++position) {
          QRVEdge* on = w->GetEdge(position);
          if (!on) continue;
          QRVEdgeCurve* curve = on->GetEdgeCurve();
          if (!curve || !curve->GetCurve()) continue;
          const QRVCrvParam at = curve->GetCurve()->GetParam(point);
          QRVCrvParam low, high;
          on->GetParamRange(low, high);
          const double t = at.GetParamValue();
          if (t < low.GetParamValue() - res || t > high.GetParamValue() + res) continue;
          // A parameter inside the edge's range does not yet put the point on the curve, as a
          // point far away has a parameter too. The distance settles it.
          if (curve->GetCurve()->Eval(at).DistanceTo(point) > 10 * res) continue;
          QRVCell* found = nullptr;
          QRVMathVector tangent;
          if (FAILED(GetWireTangent(w, point, reference, on, found, tangent))) continue;
          if (std::abs(tangent * reference) <= res) continue;  // across the edge: no verdict here
          // The first clear verdict ends the search, so later vertices cannot overrule it.
          return static_cast<unsigned char>(tangent * reference > 0);
        }
      }
    }
  }
  return IsWireSameDirectionOnSupport(wire, support);
}

// The fallback for a wire that no reference vertex could judge. It lays the wire on the support
// and compares tangents where the laid wire has a vertex on a border edge. It gives 0 when any
// step fails, and also when the two tangents are square to each other.
unsigned char QRVSmCreateNeutralBodiesOperator::IsWireSameDirectionOnSupport(QRVBody* wire,
                                                                             QRVBody* support) {
  if (!wire || !support) return 0;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVBody* laid = nullptr;
  CreateTopPosSur(wire, support, QRVBodyFreezeOff, topData, &laid);
  if (!laid) return 0;
  // The vertex found below belongs to the laid body, which is registered here as garbage and not
  // deleted, so the vertex can still be used for the rest of the method.
  AddGarbageBody(laid, "Proj Body");
  QRVVertex* vertex = nullptr;
  QRVEdge* edge = nullptr;
  int sign = 1;
  if (FAILED(GetVertexOnEdge(laid, support, vertex, edge, sign))) return 0;
  QRVEdgeCurve* curve = edge->GetEdgeCurve();
  if (!curve || !curve->GetCurve()) return 0;
  QRVSmBody tool(support, configuration);
  QRVCrvLimits range;
  QRVCrvParam at;
  if (FAILED(tool.Get1DBoundingBox(edge, nullptr, range)) ||
      FAILED(tool.GetParam(GetFactory(), vertex->GetMathPoint(), curve->GetCurve(), range, at)))
    return 0;
  // The factor turns the edge's own tangent into the direction in which the face's loop runs along
  // it.
  const QRVMathVector reference = sign * QRVMathVector(edge->GetTangent(at));
  QRVMathVector tangent;
  if (FAILED(GetTangentOnVertex(laid, vertex, tangent))) return 0;
  return static_cast<unsigned char>(tangent * reference > 0);
}

// Gives the edges of the body on which the cell lies. A cell lying on a vertex brings in all the
// cells the tool finds around that vertex, and a cell lying only inside faces gives E_FAIL. The
// output is extended and may get duplicates, which lets IsNeedToExpand collect over many vertices
// and clean up once.
HRESULT QRVSmCreateNeutralBodiesOperator::GetSupportEdges(QRVCell* cell, QRVBody* body,
                                                          QRVListPtrQRVCell& edges) const {
  if (!cell || !body) return E_FAIL;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  bool met = false;
  for (QRVCell* carrier : cell->GetCarriers(body)) {
    if (!carrier) continue;
    if (carrier->GetDimension() == 1) {
      edges.Append(carrier);
      met = true;
    } else if (carrier->GetDimension() == 0) {
      QRVListPtrQRVCell around;
      tool.GetBoundingCell(carrier, around);
      edges.Append(around);
      met = true;
    }
  }
  return met ? S_OK : E_FAIL;
}

// Collects the shell's edges touched by the inner vertices of the open wires, and builds a body
// from the shell's remaining edges. It returns 0 with no splitting body when no edge was touched.
// After a 1 the splitting body still has to be tested, as its creation can give nothing.
unsigned char QRVSmCreateNeutralBodiesOperator::IsNeedToExpand(const QRVListPtrQRVWire& wires, QRVBody* shell,
                                                               QRVBody*& splitting) {
  splitting = nullptr;
  QRVListPtrQRVCell collected;
  const double res = GetResolution();
  const int count = wires.Size();
  for (int k = 1; k <= count; ++k) {
    QRVWire* wire = wires[k];
    if (!wire || wire->IsClosed()) continue;
    const int n = wire->GetCellCount();
    int f = 0, l = 0;
    // The stretch to look at runs from the first to the last edge that passes the validity test
    // against the shell. A wire with no such edge is skipped.
    for (int i = 1; i <= n && !f; ++i)
      if (!IsNotValidInterEdge(wire->GetCell(i), shell)) f = i;
    for (int i = n; i >= 1 && !l; --i)
      if (!IsNotValidInterEdge(wire->GetCell(i), shell)) l = i;
    if (!f) continue;
    // Only the outer ends of the whole series are left out; the ends between two wires count as
    // inner vertices. With two wires of 5 valid edges each, the first gives a = 1 and b = 6, hence
    // vertices 1 to 5, and the second gives a = 0 and b = 5, hence vertices 0 to 4.
    const int a = k == 1 ? f : f - 1;
    const int b = k == count ? l : l + 1;
    // The vertex just before the stretch is added only when the wire turns back there. For unit
    // tangents, a product of -1 gives 0, which is under the resolution.
    if (a > 1) {
      short o1 = 1, o2 = 1;
      QRVEdge* before = wire->GetEdge(a - 1, &o1);
      QRVEdge* at = wire->GetEdge(a, &o2);
      QRVVertex* vertex = wire->GetVertex(a - 1);
      QRVMathVector t1, t2;
      int end = 0;
      if (SUCCEEDED(GetEdgeTangent(before, vertex, t1, end)) &&
          SUCCEEDED(GetEdgeTangent(at, vertex, t2, end)) && (o1 * t1) * (o2 * t2) + 1 < res)
        GetSupportEdges(vertex, shell, collected);
    }
    for (int i = a; i <= b - 1; ++i) GetSupportEdges(wire->GetVertex(i), shell, collected);
  }
  collected.RemoveDuplicates();
  if (collected.IsEmpty()) return 0;
  if (shell) {
    QRVSmBody tool(shell, GetSoftwareConfiguration());
    QRVListPtrQRVCell kept;
    for (QRVCell* edge : shell->GetAllCells(1))
      if (!collected.Contains(edge)) kept.Append(edge);
    QRVRawCollint orientations;
    tool.GetCellsOrientation(kept, orientations);
    const QRVList<QRVCell*> faces = shell->GetAllCells(2);
    short first = 1;
    if (!faces.IsEmpty()) tool.GetCellOrientation(faces[1], first);
    // The orientations are brought into line with the shell's first face: when that face is
    // reversed, 1 and -1 become -1 and 1.
    if (first < 0)
      for (int i = 1; i <= orientations.Size(); ++i) orientations[i] = -orientations[i];
    QRVSmBody maker(GetSoftwareConfiguration());
    maker.CreateBody(GetFactory(), kept, orientations, splitting);
  }
  return 1;
}

// True when all the domains are closed wires and their edges lie on edges of the body. An edge
// that also has a face or a vertex as carrier makes it false, while an edge without any carrier
// does not.
unsigned char QRVSmCreateNeutralBodiesOperator::IsClosedBorderWireBody(QRVBody* wire, QRVBody* body) const {
  if (!wire || wire->GetDomainCount() < 1) return 0;
  for (QRVDomain* domain : wire->GetDomains()) {
    auto* w = dynamic_cast<QRVWire*>(domain);
    if (!w || !w->IsClosed()) return 0;
    for (QRVCell* edge : w->GetCells())
      for (QRVCell* carrier : edge->GetCarriers(body))
        if (carrier && carrier->GetDimension() != 1) return 0;
  }
  return 1;
}

// Coincident surfaces are not enough: the intersection must also consist of closed wires that run
// along edges of both bodies. When there is no intersection body, the answer is 0.
unsigned char QRVSmCreateNeutralBodiesOperator::IsBodiesSameSurface(QRVBody* first, QRVBody* second) {
  if (!first || !second) return 0;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* inter = nullptr;
  CreateIntersection(first, second, quiet, &inter);
  AddGarbageBody(inter, "Inter Body");
  if (!IsClosedBorderWireBody(inter, first) || !IsClosedBorderWireBody(inter, second)) return 0;
  QRVSurface *a = nullptr, *b = nullptr;
  GetSurface(first, a);
  GetSurface(second, b);
  return static_cast<unsigned char>(a && b && a->IsCoincident(*b));
}

// Walks the domain towards higher positions; the negative side below makes the same walk towards
// lower ones.
HRESULT QRVSmCreateNeutralBodiesOperator::GetDomainBorderCellsPositiveSide(
    QRVBody* body, QRVDomain* domain, QRVCell* start, const QRVListPtrQRVCell& cells, QRVCell*& first,
    QRVCell*& lastListed, QRVCell*& last, QRVCell*& next) const {
  return GetDomainBorderCells(body, domain, start, cells, 1, first, lastListed, last, next);
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetDomainBorderCellsNegativeSide(
    QRVBody* body, QRVDomain* domain, QRVCell* start, const QRVListPtrQRVCell& cells, QRVCell*& first,
    QRVCell*& lastListed, QRVCell*& last, QRVCell*& next) const {
  return GetDomainBorderCells(body, domain, start, cells, -1, first, lastListed, last, next);
}

HRESULT QRVSmCreateNeutralBodiesOperator::GetDomainBorderCells(QRVBody* body, QRVDomain* domain,
                                                               QRVCell* start, const QRVListPtrQRVCell& cells,
                                                               int direction, QRVCell*& first,
                                                               QRVCell*& lastListed, QRVCell*& last,
                                                               QRVCell*& next) const {
  // From the start cell the walk passes over the listed cells to the next run of border cells. For
  // the order start, L1, B1, B2, N, with L1 listed, B1 and B2 on the border and N inside, it gives
  // lastListed L1, first B1, last B2 and next N.
  first = last = next = nullptr;
  lastListed = start;
  if (!domain) return E_FAIL;
  const int n = domain->GetCellCount();
  const int r = domain->Locate(start);
  // A start cell outside the domain is no error: the return is S_OK, lastListed is the start cell
  // and the others are null.
  if (!r || n == 0) return S_OK;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  const auto isBorder = [&](QRVCell* cell) {
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(cell, around);
    return around.Size() < 2;
  };
  // Positions run from 1 to n and wrap round. With n = 5, going up from 5 gives 1 and going down
  // from 1 gives 5. Adding n keeps the left side of the remainder from going below zero, where C++
  // would give a negative result.
  const auto step = [&](int position) { return (position - 1 + direction + n) % n + 1; };
  int position = step(r);
  while (position != r && !first) {
    QRVCell* cell = domain->GetCell(position);
    if (cells.Contains(cell)) {
      lastListed = cell;
      position = step(position);
      continue;
    }
    // An unlisted cell that is not on the border ends the walk, so no border run is sought beyond
    // it.
    if (!isBorder(cell)) break;
    first = last = cell;
    position = step(position);
    while (position != r && !next) {
      QRVCell* other = domain->GetCell(position);
      if (cells.Contains(other)) {
        // A listed cell after a border run means that the run lies between listed cells, so it is
        // dropped and the walk goes on. For the order start, B1, L2, B3, N, the answer is
        // lastListed L2 and first B3. Callers should test first, since last may still hold a cell
        // of a dropped run when the walk ends without another.
        first = nullptr;
        lastListed = other;
        break;
      }
      if (isBorder(other))
        last = other;
      else
        next = other;
      position = step(position);
    }
    if (!first)
      position = step(position);
    else
      break;
  }
  return S_OK;
}

// Compares two open wires by their number of cells, the point of the middle cell, their end points
// and the tangents there. The cells between are not compared, and closed wires always give 0.
unsigned char QRVSmCreateNeutralBodiesOperator::IsSameWire(QRVWire* first, QRVWire* second) const {
  if (!first || !second || first->IsClosed() || second->IsClosed()) return 0;
  const int n = first->GetCellCount();
  if (n != second->GetCellCount() || n == 0) return 0;
  const double res = GetResolution();
  const int m = (n + 1) / 2;
  const QRVMathPoint a = first->GetCell(m)->GetOwnPoint(), b = second->GetCell(m)->GetOwnPoint();
  // Squared distances are compared with the squared resolution, which spares the square root here
  // and in the test of the ends.
  if ((a - b) * (a - b) >= res * res) return 0;
  QRVVertex *as = nullptr, *ae = nullptr, *bs = nullptr, *be = nullptr;
  QRVMathDirection tas, tae, tbs, tbe;
  first->GetExtremities(as, ae, &tas, &tae);
  second->GetExtremities(bs, be, &tbs, &tbe);
  if (!as || !ae || !bs || !be) return 0;
  const auto near = [&](QRVVertex* p, QRVVertex* q) {
    const QRVMathVector d = p->GetMathPoint() - q->GetMathPoint();
    return d * d < res * res;
  };
  const auto along = [&](const QRVMathDirection& u, const QRVMathDirection& v) { return 1 - u * v < res; };
  // Once the two start points agree, the other ends have to agree as well; the crossed pairing
  // below is tried only when the starts differ.
  if (near(as, bs)) return static_cast<unsigned char>(near(ae, be) && along(tbs, tas) && along(tbe, tae));
  return static_cast<unsigned char>(near(as, be) && near(ae, bs) && along(tbe, tas) && along(tbs, tae));
}

// Compares each pair of edges by vertex pointer, so two distinct vertices at one point do not
// count as common. A pair gives at most one vertex, even when it shares both. Three edges that
// meet at one vertex append it three times, and the caller removes the duplicates.
HRESULT QRVSmCreateNeutralBodiesOperator::GetEdgesCommonVertices(const QRVListPtrQRVCell& edges,
                                                                 QRVListPtrQRVCell& vertices) const {
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* a = dynamic_cast<QRVEdge*>(edges[i]);
    if (!a) continue;
    for (int j = i + 1; j <= edges.Size(); ++j) {
      auto* b = dynamic_cast<QRVEdge*>(edges[j]);
      if (!b) continue;
      QRVVertex *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
      a->GetVertices(a1, a2);
      b->GetVertices(b1, b2);
      if (a1 && (a1 == b1 || a1 == b2))
        vertices.Append(a1);
      else if (a2 && (a2 == b1 || a2 == b2))
        vertices.Append(a2);
    }
  }
  return S_OK;
}

// The border edges of the neutral shape on which the projected boundary of the transformed faces ends
// (list 1), and the pairs of border edges that it meets at one point (lists 2 and 3).
HRESULT QRVSmCreateNeutralBodiesOperator::GetEdgesToExtrapol(QRVBody* shape, QRVListPtrQRVCell& border,
                                                             QRVListPtrQRVCell& first,
                                                             QRVListPtrQRVCell& second) {
  border.RemoveAll();
  first.RemoveAll();
  second.RemoveAll();
  // On the planar road there is nothing to extrapolate, and the empty lists are a success.
  if (_refCurveBody) return S_OK;
  QRVBody* transfo = OrientedBody(_body, _transfoFaces);
  AddGarbageBody(transfo, "Transfo Shape");
  QRVCell* start = nullptr;
  // The first border edge that is not null serves as the start cell of the boundary; without one
  // the start stays null.
  for (QRVCell* edge : _borderEdges)
    if (edge) {
      start = edge;
      break;
    }
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* boundary = nullptr;
  if (transfo) CreateBoundary(transfo, nullptr, start, quiet, &boundary);
  AddGarbageBody(boundary, "Boundary Body");
  return GetSupportsCreateVertexProject(boundary, shape, border, first, second);
}

// Projects the boundary on the shape, takes the points where the image of one edge is cut into
// pieces, and sorts the border edges of the shape that meet there. The lists are emptied first, so
// E_FAIL leaves all three empty.
HRESULT QRVSmCreateNeutralBodiesOperator::GetSupportsCreateVertexProject(QRVBody* boundary, QRVBody* shape,
                                                                         QRVListPtrQRVCell& border,
                                                                         QRVListPtrQRVCell& first,
                                                                         QRVListPtrQRVCell& second) {
  border.RemoveAll();
  first.RemoveAll();
  second.RemoveAll();
  if (!boundary || !shape) return E_FAIL;
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData data(GetSoftwareConfiguration(), &journal);
  QRVBody* projected = nullptr;
  // The distance passed on is the neutral length plus two resolutions: with a resolution of 0.001
  // and a length of 1.5 it is 1.502.
  CreateProjection(boundary, shape, 2 * GetResolution() + _neutralLength, data, &projected);
  if (!projected) return E_FAIL;
  QRVListPtrQRVCell vertices;
  for (QRVCell* edge : boundary->GetAllCells(1)) {
    // The journal may name images that are not in the projected body; only those the body holds
    // are compared with one another.
    QRVListPtrQRVCell images, kept;
    FindNewCell(&journal, QRVTypeCode::Edge, edge, images);
    for (QRVCell* image : images)
      if (projected->Contains(image)) kept.Append(image);
    // Where two pieces of one edge's image meet, the shape cut that image.
    GetEdgesCommonVertices(kept, vertices);
  }
  vertices.RemoveDuplicates();
  QRVSmBody tool(shape, GetSoftwareConfiguration());
  for (QRVCell* vertex : vertices) {
    QRVListPtrQRVCell borderEdges;
    for (QRVCell* carrier : vertex->GetCarriers(shape)) {
      if (!carrier) continue;
      // A cut that falls on a vertex of the shape puts the border edges around that vertex
      // straight into the border list. One that falls on a border edge is held back until the
      // number of such edges is known.
      if (carrier->GetDimension() == 0) {
        QRVListPtrQRVCell around;
        tool.GetBoundingCell(carrier, around);
        for (QRVCell* edge : around)
          if (tool.IsBorderCell(edge)) border.Append(edge);
      } else if (carrier->GetDimension() == 1 && tool.IsBorderCell(carrier)) {
        borderEdges.Append(carrier);
      }
    }
    if (borderEdges.Size() == 1) {
      border.Append(borderEdges[1]);
    } else if (borderEdges.Size() >= 2) {
      // The pair is linked by position: entry k of the first list belongs to entry k of the
      // second. With three edges, the first and the third form the pair.
      first.Append(borderEdges[1]);
      second.Append(borderEdges[borderEdges.Size()]);
    }
  }
  // Only the border list is cleaned of duplicates. Doing the same to the other two lists could
  // shift their entries and break the pairs.
  border.RemoveDuplicates();
  AddGarbageBody(projected, "Project Body");
  return S_OK;
}
