/*
 * Keeps an ordered list of cells, each with the sign it is used with, and answers questions about
 * how they connect. Positions are counted from 1 for callers and from 0 in the list, so 0 can mean
 * "not found". Edits to the list call Touch, directly or through MutableEntries. Edge domains read
 * the list as a path run edge by edge, and closing, reversing, restarting and the wire tests all
 * build on their GetEdge and GetVertex.
 */
#include "QRVDomain.h"

#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <algorithm>
#include <unordered_map>

#include "QRVCell.h"
#include "QRVCellWalk.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTolerance.h"
#include "QRVVertex.h"

QRVDomain::~QRVDomain() = default;

QRVCell* QRVDomain::GetCell(int position, short* sign) const {
  if (position < 1 || position > GetCellCount()) {
    if (sign) *sign = Undetermined;
    return nullptr;
  }
  const Entry& entry = _cells[position - 1];
  if (sign) *sign = entry.sign;
  return entry.cell;
}

// Stops at the first match, so a cell entered twice, as a seam edge may be, is reported with the
// position and sign of its first entry.
int QRVDomain::Locate(const QRVCell* cell, short* sign) const {
  const auto found =
      std::find_if(_cells.begin(), _cells.end(), [cell](const Entry& e) { return e.cell == cell; });
  if (found == _cells.end()) {
    if (sign) *sign = Undetermined;
    return 0;
  }
  if (sign) *sign = found->sign;
  return static_cast<int>(found - _cells.begin()) + 1;
}

QRVList<QRVCell*> QRVDomain::GetCells() const {
  QRVList<QRVCell*> cells;
  for (const Entry& entry : _cells) cells.Append(entry.cell);
  return cells;
}

QRVList<QRVCell*> QRVDomain::GetAllCells(int dimension) const { return QRVCellsIn(*this, dimension); }

void QRVDomain::GetBoundingBox(QRVMathBox& box) const {
  for (const Entry& entry : _cells) entry.cell->GetBoundingBox(box);
}

void QRVDomain::AddCell(QRVCell& cell, short sign, int position) {
  // The dimension is stored with the entry so that GetEdge can recognise an edge without asking
  // the cell.
  const Entry entry{&cell, sign, static_cast<signed char>(cell.GetDimension())};
  // With three cells, position 3 inserts before the third, while 4, 0 or a negative position
  // appends. A cell already in the list is not refused.
  if (position <= 0 || position > GetCellCount())
    _cells.push_back(entry);
  else
    _cells.insert(_cells.begin() + (position - 1), entry);
  Touch();
}

// Takes out the first entry only; a second entry of the same cell stays.
HRESULT QRVDomain::RemoveCell(const QRVCell& cell) {
  const int position = Locate(&cell);
  if (!position) return E_FAIL;
  _cells.erase(_cells.begin() + (position - 1));
  Touch();
  return S_OK;
}

void QRVDomain::SetSign(int position, short sign) {
  if (position < 1 || position > GetCellCount()) return;
  _cells[position - 1].sign = sign;
  Touch();
}

// Touch runs when the list is handed out, before the caller writes to it, so fetch it anew for
// each edit rather than keep the reference.
std::vector<QRVDomain::Entry>& QRVDomain::MutableEntries() {
  Touch();
  return _cells;
}

void QRVDomain::ForEachReference(const Visitor& visit) const {
  for (const Entry& entry : _cells) visit(entry.cell);
}

void QRVDomain::DropDeadReferences() {}

void QRVDomain::Empty() {
  QRVGeometry::Empty();
  _cells.clear();
}

// Each edge of a closed shell bounds two of its faces.
int QRVShell::IsClosed() const {
  std::unordered_map<const QRVCell*, int> uses;
  for (const Entry& entry : Entries())
    for (QRVCell* edge : entry.cell->GetAllCells(1)) ++uses[edge];
  // A box passes, with each of its 12 edges used by two faces; without one face, four edges drop
  // to a single use and it fails. A shell with no edges is not closed.
  return !uses.empty() &&
         std::all_of(uses.begin(), uses.end(), [](const auto& use) { return use.second >= 2; });
}

// Only the signs turn: the order of faces has no meaning here, unlike that of edges in
// QRVEdgeDomain::Reverse.
void QRVShell::Invert() {
  for (Entry& entry : MutableEntries()) entry.sign = static_cast<short>(-entry.sign);
}

// Edges are the only cells of dimension 1.
QRVEdge* QRVEdgeDomain::GetEdge(int position, short* sign) const {
  QRVCell* cell = GetCell(position, sign);
  // GetCell has already checked the range, so the entry is read only for a valid position, and its
  // dimension makes the static cast valid.
  return cell && Entries()[position - 1].dimension == 1 ? static_cast<QRVEdge*>(cell) : nullptr;
}

// Vertex 0 is where the first edge starts as it is run; vertex r is where edge r ends.
QRVVertex* QRVEdgeDomain::GetVertex(int r) const {
  // A path of n edges has vertices 0 to n. Each is read from a single edge, and nothing here
  // checks that neighbours share it.
  const int count = GetCellCount();
  if (r < 0 || r > count || count == 0) return nullptr;
  short sign;
  if (r == 0) {
    const QRVEdge* first = GetEdge(1, &sign);
    return first ? first->GetVertex(sign < 0 ? QRVEdge::End : QRVEdge::Start) : nullptr;
  }
  const QRVEdge* edge = GetEdge(r, &sign);
  return edge ? edge->GetVertex(sign < 0 ? QRVEdge::Start : QRVEdge::End) : nullptr;
}

// Returns the first position found, so the vertex where a closed domain closes gives 0, not the
// cell count. A null vertex gives -1.
int QRVEdgeDomain::GetVertexPosition(const QRVVertex* vertex) const {
  for (int r = 0; vertex && r <= GetCellCount(); ++r)
    if (GetVertex(r) == vertex) return r;
  return -1;
}

int QRVEdgeDomain::IsClosed() const {
  const int count = GetCellCount();
  // Without the null test, a path with no vertex at either end would compare null with null and
  // pass as closed.
  return count > 0 && GetVertex(0) && GetVertex(0) == GetVertex(count);
}

// Both steps are needed to run the same path backwards: edges A(+1), B(-1) become B(+1), A(-1).
void QRVEdgeDomain::Reverse() {
  auto& entries = MutableEntries();
  std::reverse(entries.begin(), entries.end());
  for (Entry& entry : entries) entry.sign = static_cast<short>(-entry.sign);
}

HRESULT QRVEdgeDomain::Restart(const QRVVertex& vertex) {
  if (!IsClosed()) return E_FAIL;
  // The position is found before the list is fetched, so a vertex that is not here fails without a
  // Touch.
  const int r = GetVertexPosition(&vertex);
  if (r < 0) return E_FAIL;
  auto& entries = MutableEntries();
  // Vertex r starts edge r + 1, which has index r: with four edges, restarting at vertex 2 gives
  // the order 3, 4, 1, 2. IsClosed has ruled out a count of zero.
  std::rotate(entries.begin(), entries.begin() + (r % GetCellCount()), entries.end());
  return S_OK;
}

void QRVWire::GetExtremities(QRVVertex*& start, QRVVertex*& end, QRVMathDirection* startTangent,
                             QRVMathDirection* endTangent) const {
  start = end = nullptr;
  const int count = GetCellCount();
  // An empty or closed wire has no extremities: both vertices stay null and the tangents are left
  // unwritten.
  if (count == 0 || IsClosed()) return;
  start = GetVertex(0);
  end = GetVertex(count);
  short sign;
  if (startTangent) {
    // GetTangent already follows the edge from its start to its end, and the sign turns it along
    // the wire. The start tangent thus points into the wire and the end tangent out of it.
    const QRVEdge* first = GetEdge(1, &sign);
    *startTangent = sign * first->GetTangent(first->GetParam(sign < 0 ? QRVEdge::End : QRVEdge::Start));
  }
  if (endTangent) {
    const QRVEdge* last = GetEdge(count, &sign);
    *endTangent = sign * last->GetTangent(last->GetParam(sign < 0 ? QRVEdge::Start : QRVEdge::End));
  }
}

// Crossing at a vertex: a vertex met twice, other than where a closed wire closes.
namespace {

// An edge's 3D curve over its range, for the meeting test of a wire's edges.
struct EdgeSpan {
  // Null when the edge has no 3D curve; Meetings then finds nothing for it.
  Handle(Geom_Curve) curve;
  double low = 0, high = 0;
};

EdgeSpan SpanOf(const QRVEdge& edge) {
  EdgeSpan span;
  const QRVEdgeCurve* edgeCurve = edge.GetEdgeCurve();
  if (!edgeCurve || !edgeCurve->GetCurve()) return span;
  span.curve = edgeCurve->GetCurve()->Kernel().curve;
  const QRVCrvLimits range = edge.GetParamRange();
  span.low = range.GetLow();
  span.high = range.GetHigh();
  return span;
}

// The points where the two spans come within the tolerance of each other: the extrema between them and
// the feet of each one's ends on the other.
std::vector<std::pair<QRVMathPoint, QRVMathPoint>> Meetings(const EdgeSpan& a, const EdgeSpan& b,
                                                            double tolerance) {
  std::vector<std::pair<QRVMathPoint, QRVMathPoint>> found;
  if (a.curve.IsNull() || b.curve.IsNull()) return found;
  // One lambda call makes the whole search a single expression for QRV_KERNEL; the 0 it returns is
  // not used.
  QRV_KERNEL([&] {
    GeomAPI_ExtremaCurveCurve extrema(a.curve, b.curve, a.low, a.high, b.low, b.high);
    // Parallel curves have no separate nearest points, so an overlap shows only through the ends
    // below: for segments 0 to 10 and 5 to 15 on one line, the end at 10 has its foot on the other
    // at distance 0.
    if (!extrema.Extrema().IsParallel())
      for (int i = 1; i <= extrema.NbExtrema(); ++i) {
        if (extrema.Distance(i) > tolerance) continue;
        gp_Pnt p, q;
        extrema.Points(i, p, q);
        found.emplace_back(FromKernel(p), FromKernel(q));
      }
    // Run both ways, because an end that touches the middle of the other curve need not be an
    // extremum between the two.
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}})
      for (const double end : {from->low, from->high}) {
        const gp_Pnt point = from->curve->Value(end);
        GeomAPI_ProjectPointOnCurve foot(point, to->curve, to->low, to->high);
        if (foot.NbPoints() > 0 && foot.LowerDistance() <= tolerance)
          found.emplace_back(FromKernel(point), FromKernel(foot.NearestPoint()));
      }
    return 0;
  }());
  return found;
}

}  // namespace

// Two edges meet where they come within the resolution of each other; edges that follow each other may
// meet only at the vertex they share.
int QRVWire::IsSelfIntersecting() const {
  const int count = GetCellCount();
  std::unordered_map<const QRVVertex*, int> meetings;
  // In a closed wire vertex 0 is also the last one, so counting starts at 1; otherwise every
  // closed wire would seem to meet itself.
  for (int r = IsClosed() ? 1 : 0; r <= count; ++r)
    if (++meetings[GetVertex(r)] > 1) return 1;
  const double tolerance = QRVGetDefaultTolerance().GetResolution();
  std::vector<EdgeSpan> spans;
  std::vector<const QRVEdge*> edges;
  for (int i = 1; i <= count; ++i) {
    const QRVEdge* edge = GetEdge(i);
    // Skipped cells go into neither list, which keeps edges[i] and spans[i] about the same edge.
    if (!edge) continue;
    edges.push_back(edge);
    spans.push_back(SpanOf(*edge));
  }
  // Two edges that close a wire by themselves share both vertices, so there may be more than one
  // point.
  const auto shared = [](const QRVEdge* a, const QRVEdge* b) {
    std::vector<QRVMathPoint> points;
    for (const QRVVertex* v : {a->GetVertex(QRVEdge::Start), a->GetVertex(QRVEdge::End)})
      if (v && (v == b->GetVertex(QRVEdge::Start) || v == b->GetVertex(QRVEdge::End)))
        points.push_back(v->GetMathPoint());
    return points;
  };
  for (std::size_t i = 0; i < spans.size(); ++i)
    for (std::size_t j = i + 1; j < spans.size(); ++j) {
      const std::vector<QRVMathPoint> common = shared(edges[i], edges[j]);
      for (const auto& meeting : Meetings(spans[i], spans[j], tolerance)) {
        // Both points of the meeting must lie at the same shared vertex, so neighbours that touch
        // again elsewhere still count as crossing. Edges with no common vertex have an empty list,
        // and any meeting between them counts.
        const bool atCommonVertex = std::any_of(common.begin(), common.end(), [&](const QRVMathPoint& v) {
          return v.DistanceTo(meeting.first) <= tolerance && v.DistanceTo(meeting.second) <= tolerance;
        });
        if (!atCommonVertex) return 1;
      }
    }
  return 0;
}
