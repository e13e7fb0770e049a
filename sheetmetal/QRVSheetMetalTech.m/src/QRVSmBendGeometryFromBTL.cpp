// Bend geometry from its tangent lines: the edges where the bend faces meet the walls, the axis and the
// inner and outer mould lines, in the folded view and in the flat pattern.
#include <cmath>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIPrtPart.h"
#include "QRVMapTransformation.h"
#include "QRVMathTransformation.h"
#include "QRVPoint.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRevolFace.h"
#include "QRVSmTechnologicalDataTools.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

namespace {

// The resolution of the part's geometric factory for lengths.
constexpr double kResolution = 0.001;

// A null vector has no direction, so X stands in for it. Callers can then normalise a chord of
// zero length without a check of their own, but its direction means nothing.
QRVMathDirection UnitOr(const QRVMathVector& v) {
  if (v.SquareNorm() <= 0) return QRVMathDirection(1, 0, 0);
  return QRVMathDirection(v);
}

// The sign of the cosine drops out when squared, so opposite directions count as parallel too. The
// test bounds the squared sine by 0.000001, which means a sine below 0.001.
bool Parallel(const QRVMathVector& a, const QRVMathVector& b) {
  const double cosine = UnitOr(a) * UnitOr(b);
  return 1 - cosine * cosine < kResolution * kResolution;
}

// Gives null for a null cell or one of another dimension, so callers can pass list entries
// straight in and test only the result.
QRVEdge* AsEdge(QRVCell* cell) {
  return cell && cell->GetDimension() == 1 ? dynamic_cast<QRVEdge*>(cell) : nullptr;
}
QRVFace* AsFace(QRVCell* cell) {
  return cell && cell->GetDimension() == 2 ? dynamic_cast<QRVFace*>(cell) : nullptr;
}

// On false the point keeps its former value; callers that ignore the result work with whatever it
// held before.
bool PointOf(QRVVertex* vertex, QRVMathPoint& point) {
  if (!vertex || !vertex->GetPoint()) return false;
  point = vertex->GetPoint()->GetMathPoint();
  return true;
}

// The edges that the faces of one list share with those of the other; E_FAIL when there are none.
HRESULT GetCommonEdges(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                       QRVListPtrQRVCell& edges) {
  // The output is emptied first, so the list holds the edges of this call alone even when a caller
  // reuses it, as the drafting branch of BuildFaceGeometricalData does. Null entries in either
  // face list are skipped.
  edges.RemoveAll();
  for (int i = 1; i <= faces1.Size(); ++i) {
    if (!faces1[i]) continue;
    for (int j = 1; j <= faces2.Size(); ++j) {
      if (!faces2[j]) continue;
      edges.Append(QRVCell::GetCommonCells(faces1[i], faces2[j], 1));
    }
  }
  return edges.Size() ? S_OK : E_FAIL;
}

// The two farthest vertices of the edges of the list.
HRESULT GetListOfEdgesExtremities(const QRVListPtrQRVCell& edges, QRVVertex*& vertex1, QRVVertex*& vertex2,
                                  QRVMathPoint& point1, QRVMathPoint& point2) {
  // Both vertices are null on any failure, while the points are left as they were.
  vertex1 = vertex2 = nullptr;
  if (!edges.Size()) return E_FAIL;
  QRVList<QRVVertex*> vertices;
  for (int i = 1; i <= edges.Size(); ++i)
    if (QRVEdge* edge = AsEdge(edges[i]))
      for (const int side : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* vertex = edge->GetVertex(side); vertex && !vertices.Contains(vertex))
          vertices.Append(vertex);
  // Each pair of distinct vertices is measured, so a tangent line split into several edges is
  // taken as one: vertices at 0, 40 and 100 along it give 0 and 100. The comparison is strict from
  // zero, so a single vertex or coincident ones leave both results null and the call fails.
  double best = 0;
  for (int i = 1; i <= vertices.Size(); ++i) {
    QRVMathPoint a;
    if (!PointOf(vertices[i], a)) continue;
    for (int j = i + 1; j <= vertices.Size(); ++j) {
      QRVMathPoint b;
      if (!PointOf(vertices[j], b)) continue;
      if (const double d = a.SquareDistanceTo(b); d > best) {
        best = d;
        vertex1 = vertices[i], vertex2 = vertices[j];
        point1 = a, point2 = b;
      }
    }
  }
  return vertex1 ? S_OK : E_FAIL;
}

// A straight edge with both extremity points.
bool IsValidLineEdge(QRVCell* cell, QRVMathPoint& point1, QRVMathPoint& point2) {
  // The points are filled in before straightness is checked, so they can be changed even when the
  // answer is false.
  QRVEdge* edge = AsEdge(cell);
  if (!edge || !PointOf(edge->GetVertex(QRVEdge::Start), point1) ||
      !PointOf(edge->GetVertex(QRVEdge::End), point2))
    return false;
  const QRVMathDirection t1 = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  const QRVMathDirection t2 = edge->GetTangent(edge->GetParam(QRVEdge::End));
  const double dot = t1 * t2;
  // End tangents must point the same way: a half circle has a dot product of -1 and is refused
  // here. Writing the conditions as negations also refuses a NaN.
  if (!(dot > kResolution) || !(1 - dot * dot < kResolution * kResolution)) return false;
  // Equal end tangents are not enough, since an S-shaped curve has them too. Its chord leaves the
  // tangent direction, which this last check catches.
  const QRVMathDirection chord = UnitOr(point2 - point1);
  const double along = chord * t1;
  return 1 - along * along < kResolution * kResolution;
}

// The tangent line on the other side of the bend, from the straight edges of the bend faces most
// parallel to the known one, squared up to the same distance from it.
HRESULT GetProjectedExtremities(const QRVListPtrQRVCell& bendFaces, const QRVListPtrQRVCell& tangentEdges,
                                QRVVertex* vertexA, QRVVertex* vertexB, QRVMathPoint& point1,
                                QRVMathPoint& point2) {
  if (!vertexA || !vertexB || !bendFaces.Size()) return E_FAIL;
  // Edges between two faces of the bend lie inside it and cannot be its far border, so they are
  // gathered first and excluded below.
  QRVListPtrQRVCell inner;
  for (int i = 1; i <= bendFaces.Size(); ++i)
    for (int j = 1; j <= bendFaces.Size(); ++j)
      if (i != j && bendFaces[i] && bendFaces[j])
        inner.Append(QRVCell::GetCommonCells(bendFaces[i], bendFaces[j], 1));
  QRVListPtrQRVCell candidates;
  for (int i = 1; i <= bendFaces.Size(); ++i) {
    if (!bendFaces[i]) continue;
    const QRVListPtrQRVCell edges = bendFaces[i]->GetAllCells(1);
    for (int k = 1; k <= edges.Size(); ++k) {
      QRVEdge* edge = AsEdge(edges[k]);
      if (!edge || tangentEdges.Contains(edge) || inner.Contains(edge)) continue;
      QRVVertex* start = edge->GetVertex(QRVEdge::Start);
      QRVVertex* end = edge->GetVertex(QRVEdge::End);
      // An edge that starts or ends on the known line's extremities is a side of the bend running
      // away from that line, not the opposite tangent line.
      if (start == vertexA || start == vertexB || end == vertexA || end == vertexB) continue;
      candidates.Append(edge);
    }
  }
  QRVMathPoint a, b;
  PointOf(vertexA, a);
  PointOf(vertexB, b);
  const QRVMathDirection d = UnitOr(b - a);
  // The deviation s is at most about 1, so starting from 2 makes the first straight candidate win
  // whatever its direction.
  double best = 2, minimum = 0, maximum = 0;
  HRESULT result = E_FAIL;
  for (int i = 1; i <= candidates.Size(); ++i) {
    QRVMathPoint p, q;
    if (!IsValidLineEdge(candidates[i], p, q)) continue;
    const QRVMathDirection e = UnitOr(q - p);
    const double dot = e * d;
    double s = 1 - dot * dot;
    // Small values stay squared and larger ones become the sine. A sine of 0.1 gives 0.01 and then
    // 0.1, while a sine of 0.02 stays at 0.0004, within the tolerance of an exactly parallel edge,
    // and so ties with it below.
    if (s > kResolution) s = std::sqrt(s);
    // Three outcomes: worse than the best by the tolerance is dropped, within the tolerance
    // extends the current line, and better by more than the tolerance starts the line afresh.
    if (s - best >= kResolution) continue;
    if (s - best >= -kResolution) {
      for (const QRVMathPoint& x : {p, q}) {
        // Abscissa along the known line, measured from vertex A. Edges that tie widen the span:
        // one from 0 to 60 followed by one from 60 to 100 gives a line from 0 to 100.
        const double t = (x - a) * d;
        if (t < minimum) {
          point1 = x, minimum = t;
        } else if (t > maximum) {
          point2 = x, maximum = t;
        }
      }
    } else {
      best = s;
      const double tp = (p - a) * d, tq = (q - a) * d;
      // The ends are stored by increasing abscissa, so point1 to point2 runs the way A to B does,
      // and minimum and maximum stay matched to them.
      if (tp <= tq) {
        point1 = p, point2 = q, minimum = tp, maximum = tq;
      } else {
        point1 = q, point2 = p, minimum = tq, maximum = tp;
      }
    }
    // One straight candidate is enough for success, even if it is far from parallel; only the
    // squaring up below requires a near parallel best.
    result = S_OK;
  }
  // Merged edges may lie at slightly different distances from the known line, which tilts the
  // result. The feet r1 and r2 are the projections on that line, and the nearer end is moved out
  // to the farther one's distance: with 9.8 and 10, point1 becomes r1 plus 10 along w.
  if (result == S_OK && best < kResolution && !Parallel(point2 - point1, d)) {
    const QRVMathPoint r1 = a + ((point1 - a) * d) * d;
    const QRVMathPoint r2 = a + ((point2 - a) * d) * d;
    const double d1 = point1.DistanceTo(r1), d2 = point2.DistanceTo(r2);
    const QRVMathDirection w = UnitOr(point1 - r1);
    if (d1 <= d2)
      point1 = r1 + d2 * w;
    else
      point2 = r2 + d1 * w;
  }
  return result;
}

// Moves P along dP, or Q along dQ, into the outermost plane normal to w.
void AdjustPair(const QRVMathPoint& p, const QRVMathVector& dp, const QRVMathPoint& q,
                const QRVMathVector& dq, const QRVMathVector& w, QRVMathPoint& outP, QRVMathPoint& outQ) {
  // The parameter t is how far Q must travel along dq to reach P's plane. With all directions
  // along X, P at 5 and Q at 0, t is 5 and P goes back to 0; with P at 0 and Q at 5, t is -5 and Q
  // goes back to 0. A direction lying in the plane cannot reach it, so that point stays put.
  const double wq = w * dq, wp = w * dp;
  const double t = std::abs(wq) > 0 ? (w * (p - q)) / wq : 0;
  if (t >= kResolution) {
    outQ = q;
    outP = std::abs(wp) > 0 ? p + ((w * (q - p)) / wp) * dp : p;
  } else {
    outP = p;
    outQ = q + t * dq;
  }
}

// Both ends of both tangent lines reach their common outermost extent.
void GetMaxPointForAxe(QRVMathPoint& e1a, QRVMathPoint& e1b, QRVMathPoint& e2a, QRVMathPoint& e2b) {
  const QRVMathDirection u = UnitOr(e1b - e1a);
  QRVMathDirection v = UnitOr(e2b - e2a);
  QRVMathPoint start2 = e2a, end2 = e2b;
  // The length of u + v is the square root of 2k, so dividing by it makes w a unit vector along
  // the bisector of both lines.
  double k = 1 + u * v;
  // Lines that run in opposite ways are matched by reversing the second one. Its ends come back
  // swapped in that case, so that a faces a and b faces b.
  if (u * v < -kResolution) {
    v = -v;
    start2 = e2b, end2 = e2a;
    k = 1 - (u * UnitOr(e2b - e2a));
  }
  const QRVMathVector w = (1 / std::sqrt(2 * k)) * (u + v);
  QRVMathPoint a1, a2, b1, b2;
  AdjustPair(e1a, u, start2, v, w, a1, a2);
  // The far ends use the negated directions, so that outermost means the greater abscissa here:
  // ends at 100 and 90 both finish at 100.
  AdjustPair(e1b, -u, end2, -v, -w, b1, b2);
  e1a = a1, e2a = a2, e1b = b1, e2b = b2;
}

// Ends a and b of the first and second tangent line. Nothing guarantees that the two a ends face
// each other, so users compare the directions of the lines before pairing them.
struct Extremities {
  QRVMathPoint e1a, e1b, e2a, e2b;
};

// The extremities of both tangent lines, one of them projected from the bend faces when missing.
HRESULT GetExtremities(const QRVListPtrQRVCell& bendFaces, const QRVListPtrQRVCell& t1,
                       const QRVListPtrQRVCell& t2, Extremities& x) {
  QRVVertex *v1 = nullptr, *v2 = nullptr;
  // A line that has edges is measured on them; the other is projected only when its own list is
  // empty. If a list has edges but no usable extremities the call fails rather than trying the
  // projection.
  if (t2.Size()) {
    HRESULT rc = GetListOfEdgesExtremities(t2, v1, v2, x.e2a, x.e2b);
    if (FAILED(rc)) return rc;
    if (t1.Size()) {
      QRVVertex *w1 = nullptr, *w2 = nullptr;
      return GetListOfEdgesExtremities(t1, w1, w2, x.e1a, x.e1b);
    }
    return GetProjectedExtremities(bendFaces, t2, v1, v2, x.e1a, x.e1b);
  }
  if (t1.Size()) {
    HRESULT rc = GetListOfEdgesExtremities(t1, v1, v2, x.e1a, x.e1b);
    if (FAILED(rc)) return rc;
    return GetProjectedExtremities(bendFaces, t1, v1, v2, x.e2a, x.e2b);
  }
  return E_FAIL;
}

// The axis ends are the middles between matching ends of the two tangent lines: lines at y = 0 and
// y = 10 give an axis at y = 5. It serves the flat pattern directly and is only a first estimate
// for the folded view.
HRESULT CreateAxisPoints(const QRVListPtrQRVCell& bendFaces, const QRVListPtrQRVCell& supports1,
                         const QRVListPtrQRVCell& supports2, const QRVListPtrQRVCell& t1,
                         const QRVListPtrQRVCell& t2, QRVMathPoint& point1, QRVMathPoint& point2) {
  Extremities x;
  if (SUCCEEDED(GetExtremities(bendFaces, t1, t2, x))) {
    if (t1.Size() && t2.Size()) GetMaxPointForAxe(x.e1a, x.e1b, x.e2a, x.e2b);
    // Both lines run the same way before their middles are taken.
    if ((x.e1b - x.e1a) * (x.e2b - x.e2a) < 0) std::swap(x.e2a, x.e2b);
    point1 = x.e1a + 0.5 * (x.e2a - x.e1a);
    point2 = x.e1b + 0.5 * (x.e2b - x.e1b);
    return S_OK;
  }
  // Without usable tangent lines, the edge that the two walls share takes the place of the axis.
  QRVListPtrQRVCell common;
  if (FAILED(GetCommonEdges(supports1, supports2, common))) return E_FAIL;
  QRVVertex *v1 = nullptr, *v2 = nullptr;
  return GetListOfEdgesExtremities(common, v1, v2, point1, point2);
}

QRVFace* LinkedFace(QRVFace* face) {
  QRVFace* linked = nullptr;
  if (face && QRVSmExtractTools::GetLinkedFace(face, linked) >= 0) return linked;
  return nullptr;
}

double SmallerRadius(QRVFace* face, QRVSoftwareConfiguration* configuration) {
  if (!face) return 0;
  QRVSmRevolFace revol(face, configuration);
  revol.SetSearchCylinder(1);
  return revol.IsCylindrical() ? revol.GetMinusRadius() : 0;
}

// Finds the cylinder axis opposite the tangent lines, then offsets it to the two lines where the
// planes of the walls would meet. The flag mouldLines tells the caller whether iml and oml were
// set, since S_OK alone does not.
HRESULT GetBend3DAxisFromBTLs(const QRVListPtrQRVCell& bendFaces, const QRVListPtrQRVCell& supports1,
                              const QRVListPtrQRVCell& supports2, const QRVListPtrQRVCell& t1,
                              const QRVListPtrQRVCell& t2, QRVSoftwareConfiguration* configuration,
                              QRVMathLine& axis, QRVMathLine& iml, QRVMathLine& oml, bool& mouldLines) {
  mouldLines = false;
  QRVMathPoint p1, p2;
  HRESULT rc = CreateAxisPoints(bendFaces, supports1, supports2, t1, t2, p1, p2);
  if (FAILED(rc)) return rc;
  QRVFace* face = bendFaces.Size() ? AsFace(bendFaces[1]) : nullptr;
  // The midline between the tangent lines is kept as the axis when there is no bend face, or when
  // the projections below fail or fall on one point.
  axis = QRVMathLine(p1, p2);
  if (!face) return S_OK;
  QRVSmRevolFace revol(face, configuration);
  revol.SetSearchCylinder(1);
  QRVMathPoint q1 = p1, q2 = p2;
  if (SUCCEEDED(revol.GetProjectedPointOnAxis(p1, q1)) && SUCCEEDED(revol.GetProjectedPointOnAxis(p2, q2)) &&
      q1.DistanceTo(q2) > 0)
    axis = QRVMathLine(q1, q2);
  double angle = 0;
  if (FAILED(revol.GetAngle(angle))) return E_FAIL;
  const double r1 = revol.IsCylindrical() ? revol.GetMinusRadius() : 0;
  const double r2 = SmallerRadius(LinkedFace(face), configuration);
  // The bend face may be on either side of the sheet, so the smaller radius is the inner one and
  // the difference between the two is the thickness.
  const double rmin = std::min(r1, r2);
  Extremities x;
  rc = GetExtremities(bendFaces, t1, t2, x);
  if (FAILED(rc)) return rc;
  // Picks the end of the second tangent line, and then the end of the axis, that face e1a. All
  // three must be at the same end of the bend, or the sum below would lean along the axis.
  const QRVMathPoint e2s = (x.e1b - x.e1a) * (x.e2b - x.e2a) > 0 ? x.e2a : x.e2b;
  const QRVMathPoint qs = (x.e1b - x.e1a) * (q2 - q1) > 0 ? q1 : q2;
  const double c = std::cos(angle * 0.5);
  // A hem (half a turn) has its walls parallel: no mould line.
  if (std::abs(c) < kResolution) return S_OK;
  // Twice the vector from the axis to the middle of the tangent lines. When it vanishes there is
  // no side to offset towards, and the axis alone is returned.
  const QRVMathVector sum = (e2s - qs) + (x.e1a - qs);
  if (sum.SquareNorm() < kResolution * kResolution) return S_OK;
  // From the axis towards the middle of the bend face: beyond half a turn the middle of the tangent
  // lines lies on the other side of the axis.
  const QRVMathVector v = (c > 0 ? 1.0 : -1.0) * QRVMathDirection(sum);
  // Two tangents to a circle of radius r meet at r / cos(angle / 2) from its centre. For a quarter
  // turn with radius 3 and thickness 2, the inner line is 3 / 0.707 = 4.24 from the axis and the
  // outer one 5 / 0.707 = 7.07. Beyond half a turn both c and v change sign, so the offset still
  // points to the tangent lines' side.
  const QRVMathVector inner = (rmin / c) * v;
  const QRVMathPoint a1 = q1 + inner, a2 = q2 + inner;
  if (a1.DistanceTo(a2) < kResolution) return E_FAIL;
  iml = QRVMathLine(a1, a2);
  const QRVMathVector outer = ((rmin + std::abs(r1 - r2)) / c) * v;
  oml = QRVMathLine(q1 + outer, q2 + outer);
  mouldLines = true;
  return S_OK;
}

// Starts from the midline of the tangent lines and stretches it to the border of the flat faces
// where it meets just one edge within the ranges.
HRESULT GetBendUnfoldAxisFromBTLs(const QRVListPtrQRVCell& bendFaces, const QRVListPtrQRVCell& supports1,
                                  const QRVListPtrQRVCell& supports2, const QRVListPtrQRVCell& t1,
                                  const QRVListPtrQRVCell& t2, QRVMathLine& axis) {
  QRVMathPoint p1, p2;
  const HRESULT rc = CreateAxisPoints(bendFaces, supports1, supports2, t1, t2, p1, p2);
  if (FAILED(rc)) return rc;
  axis = QRVMathLine(p1, p2);
  const double range[2] = {-1, 1};
  const double chordRange[2] = {0, 1};
  for (int i = 1; i <= bendFaces.Size(); ++i) {
    if (!bendFaces[i]) continue;
    const QRVListPtrQRVCell edges = bendFaces[i]->GetAllCells(1);
    // A face without edges, or one that the axis does not meet, ends the whole loop: later faces
    // are not looked at and the axis found so far is returned with success.
    if (!edges.Size()) return rc;
    // Each edge is replaced by the straight line between its ends; closed edges, whose ends
    // coincide, are left out.
    QRVList<QRVMathLine> chords;
    for (int k = 1; k <= edges.Size(); ++k) {
      QRVEdge* edge = AsEdge(edges[k]);
      QRVMathPoint a, b;
      if (edge && PointOf(edge->GetVertex(QRVEdge::Start), a) && PointOf(edge->GetVertex(QRVEdge::End), b) &&
          a.DistanceTo(b) > 0)
        chords.Append(QRVMathLine(a, b));
    }
    int meeting = 0;
    for (int k = 1; k <= chords.Size(); ++k) {
      double t = 0, u = 0;
      meeting += axis.Intersect(chords[k], kResolution, t, u, range, chordRange);
    }
    if (meeting == 0) return rc;
    // One hit means that the axis stops short of the border on one side. The chords are
    // intersected again without ranges; the first hit gives p1 and each later one replaces p2.
    // With no hit or two and more, the ends are not recomputed.
    if (meeting == 1) {
      int found = 0;
      for (int k = 1; k <= chords.Size(); ++k) {
        double t = 0, u = 0;
        if (!axis.Intersect(chords[k], kResolution, t, u, range)) continue;
        (found++ ? p2 : p1) = axis.Eval(t);
      }
    }
    // The next face is tested with this updated axis, so the order of the bend faces matters.
    if (p1.DistanceTo(p2) > 0) axis = QRVMathLine(p1, p2);
  }
  return rc;
}

// The face list of the input and, beside it, the faces on the other side of the sheet.
QRVListPtrQRVCell Linked(const QRVListPtrQRVCell& faces) {
  // A single linked face is preferred, then a group of them. A face with neither leaves a null
  // entry, which GetCommonEdges skips.
  QRVListPtrQRVCell linked;
  for (int i = 1; i <= faces.Size(); ++i) {
    QRVFace* face = AsFace(faces[i]);
    QRVFace* other = nullptr;
    if (face && QRVSmExtractTools::GetLinkedFace(face, other) >= 0 && other) {
      linked.Append(other);
      continue;
    }
    QRVListPtrQRVFace many;
    if (face && QRVSmExtractTools::GetLinkedFaces(face, many) >= 0 && many.Size()) {
      for (int k = 1; k <= many.Size(); ++k) linked.Append(many[k]);
      continue;
    }
    linked.Append(nullptr);
  }
  return linked;
}

// The results are not checked because a side without common edges is a normal case: its list stays
// empty and GetExtremities projects that line. The lists t1 and t2 are rebuilt, while out keeps
// what it already held.
void AppendBTL(const QRVListPtrQRVCell& bend, const QRVListPtrQRVCell& s1, const QRVListPtrQRVCell& s2,
               QRVListPtrQRVCell& t1, QRVListPtrQRVCell& t2, QRVListPtrQRVCell& out) {
  GetCommonEdges(bend, s1, t1);
  GetCommonEdges(bend, s2, t2);
  out.Append(t1);
  out.Append(t2);
}

}  // namespace

HRESULT QRVSmTechnologicalDataTools::BuildFaceGeometricalData(
    const QRVListPtrQRVCell& foldedCells, const QRVListPtrQRVCell& foldedSupports1,
    const QRVListPtrQRVCell& foldedSupports2, const QRVListPtrQRVCell& flatCells,
    const QRVListPtrQRVCell& flatSupports1, const QRVListPtrQRVCell& flatSupports2, QRVMathLine& foldedAxis,
    QRVMathLine& foldedIML, QRVMathLine& foldedOML, QRVListPtrQRVCell& foldedBTL, QRVMathLine& flatAxis,
    QRVMathLine& flatIML, QRVMathLine& flatOML, QRVListPtrQRVCell& flatBTL, unsigned char draftingMode,
    unsigned char orderProcess, unsigned char curvedFlange, unsigned char flat) {
  // The access to foldedCells[1] further down relies on this check.
  if (!foldedCells.Size()) return E_FAIL;
  // Only looked for when orderProcess is set: one face that is no surface of revolution means that
  // the folded view shows the bend flat, and its axis is then found as on the flat pattern,
  // without mould lines.
  bool planar = false;
  if (orderProcess)
    for (int i = 1; i <= foldedCells.Size() && !planar; ++i)
      if (QRVFace* face = AsFace(foldedCells[i])) {
        QRVSmRevolFace revol(face, _configuration.Get());
        planar = !revol.IsRevolSurface();
      }
  QRVListPtrQRVCell t1, t2, ft1, ft2;
  // Tangent edges are gathered before the axes because t1 and t2, and ft1 and ft2, are the input
  // of the axis computations.
  AppendBTL(foldedCells, foldedSupports1, foldedSupports2, t1, t2, foldedBTL);
  AppendBTL(flatCells, flatSupports1, flatSupports2, ft1, ft2, flatBTL);
  bool mouldLines = false;
  // A curved flange gets its tangent edges but no axis and no mould lines; its line arguments come
  // back unchanged.
  if (!curvedFlange) {
    const HRESULT rc =
        planar ? GetBendUnfoldAxisFromBTLs(foldedCells, foldedSupports1, foldedSupports2, t1, t2, foldedAxis)
               : GetBend3DAxisFromBTLs(foldedCells, foldedSupports1, foldedSupports2, t1, t2,
                                       _configuration.Get(), foldedAxis, foldedIML, foldedOML, mouldLines);
    if (FAILED(rc)) return E_FAIL;
    if (flat == 1 &&
        FAILED(GetBendUnfoldAxisFromBTLs(flatCells, flatSupports1, flatSupports2, ft1, ft2, flatAxis)))
      return E_FAIL;
  }
  // Drafting adds the tangent edges of the other side of the sheet to both output lists and stops
  // there, so the flat mould lines are not computed in this mode.
  if (draftingMode) {
    QRVListPtrQRVCell o1, o2;
    AppendBTL(Linked(foldedCells), Linked(foldedSupports1), Linked(foldedSupports2), o1, o2, foldedBTL);
    AppendBTL(Linked(flatCells), Linked(flatSupports1), Linked(flatSupports2), o1, o2, flatBTL);
    return S_OK;
  }
  // The flat mould lines are the folded ones carried by the bend's cylindrical map. Walls that never
  // meet (a hem) have none in the folded view, and so none on the flat pattern either.
  QRVFace* first = AsFace(foldedCells[1]);
  const QRVIZLPTransformation_var transformation(_feature.Get());
  // The flat mould lines are optional: if no cylindrical map is found for the first bend face,
  // they stay as the caller passed them and the result is still S_OK.
  if (mouldLines && first && transformation) {
    QRVIMapTransformation* map = nullptr;
    if (transformation->FindTransformation(first, map, 1) && map) {
      if (map->IsKindOf(QRVMapCylindricType))
        if (const QRVHandle<QRVIMapCylindric> cylindric(map); cylindric)
          GetBendUnfoldIMLsOMLs(cylindric.Get(), foldedIML, foldedOML, flatIML, flatOML);
      // The handle on the cylindrical map lives only in the inner statement, so it is gone before
      // this release.
      map->Release();
    }
  }
  return S_OK;
}

// The map is dereferenced at once and must not be null; the caller checks its handle first.
HRESULT QRVSmTechnologicalDataTools::GetBendUnfoldIMLsOMLs(QRVIMapCylindric* map,
                                                           const QRVMathLine& foldedIML,
                                                           const QRVMathLine& foldedOML, QRVMathLine& flatIML,
                                                           QRVMathLine& flatOML) const {
  // The map's placement lays the folded lines on the flat pattern; both keep the inner line's scale.
  const QRVMathTransformation placement = map->GetPlacement();
  flatIML = placement * foldedIML;
  flatOML = placement * foldedOML;
  flatIML.SetScale(foldedIML.GetScale());
  flatOML.SetScale(foldedIML.GetScale());
  return S_OK;
}
