// The axis of a canonical fillet between two planes: the cone (or cylinder) tangent to both supports with
// the radius r1 at one end and r2 at the other, its apex, the centres of its end circles, the axis line,
// its projections on the supports and the segment of the axis over which the fillet is built.
#include <cmath>
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVSmBody.h"
#include "QRVSmCanonicalFilletOperator.h"
#include "QRVSmExtremity.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmPlaneBodiesIntersection.h"
#include "QRVSmRevolFace.h"
#include "QRVTopMakers.h"

namespace {

// A null vector has no direction, so it yields the X axis instead of a division by zero. Callers
// therefore get a unit vector even from degenerate input and must test for degeneracy themselves.
QRVMathVector Unit(const QRVMathVector& v) {
  const double norm = v.Norm();
  return norm > 0 ? v / norm : QRVMathVector(1, 0, 0);
}

// Yields the extremity only when it is a maximum end whose shape is linear or curved. A null
// pointer, another kind of end or a failed cast gives null, so CreateFilletAxis can use the result
// directly as a condition.
const QRVSmMaxRootExtremity* ShapedMax(const QRVSmExtremity* extremity) {
  const auto* max =
      extremity && extremity->IsMax() ? dynamic_cast<const QRVSmMaxRootExtremity*>(extremity) : nullptr;
  return max && (max->IsLinear() || max->IsCurved()) ? max : nullptr;
}

}  // namespace

HRESULT QRVSmCanonicalFilletOperator::ComputeExtremum(QRVMathDirection& N1, QRVMathDirection& N2,
                                                      QRVMathPoint& a, QRVMathPoint& b, QRVMathPoint& c,
                                                      QRVMathPoint& d) const {
  QRVMathPoint P1, P2;
  QRVMathVector n1, n2;
  QRVMathLine line;
  const HRESULT code = GetSupportNormal(P1, n1, P2, n2, &line);
  // The normals are set before the code is tested, so the caller receives unit vectors even when
  // GetSupportNormal fails.
  N1 = Unit(n1);
  N2 = Unit(n2);
  if (code < 0) return code;
  QRVSmPlaneBodiesIntersection extents(line, QRVBody_var(GetFirstSupport()), QRVBody_var(GetSecondSupport()));
  // The points are passed in the order b, c, a, d, which differs from this method's own parameter
  // order. Swapping them here would silently exchange results.
  return extents.ComputeExtremumLowHigh(b, c, a, d);
}

// Circles of the radii, tangent to both planes, centred on a line through the points P1 and P2 of the
// supports' intersection: W is the direction from the intersection to the centres, scaled so that both
// circles are tangent to the planes of normals N1 and N2.
HRESULT QRVSmCanonicalFilletOperator::ComputeAxisBiTangentCircle(
    const double& r1, const double& r2, const QRVMathDirection& N1, const QRVMathDirection& N2,
    const QRVMathPoint& P1, const QRVMathPoint& P2, double& angle, double& halfAngle, QRVMathAxis& axis,
    QRVMathPoint& Q1, QRVMathPoint& Q2) const {
  // The points must lie on the intersection line, which makes D perpendicular to both normals and
  // so to S. Besides tangency, W is built so that W * D = -2 * delta, which makes W perpendicular
  // to the final axis C2 - C1.
  const double res = GetResolution();
  const auto none = [] { return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0402", QRV_HERE); };
  // A carries the smaller radius.
  const bool firstSmall = r2 > r1;
  const QRVMathPoint& A = firstSmall ? P1 : P2;
  const QRVMathPoint& B = firstSmall ? P2 : P1;
  const double rs = firstSmall ? r1 : r2;
  const double rl = firstSmall ? r2 : r1;

  const QRVMathVector D = B - A;
  const QRVMathVector S = N1 + N2;
  const double DD = D * D, SS = S * S;
  const double delta = rl - rs;
  // Coincident points give no direction along the intersection, and nearly opposite normals give a
  // sum too short to define the side on which the centres lie.
  if (DD <= 0 || SS <= res * res) return none();
  const double k = -2 * delta / DD;
  const double g = k * k * DD;
  // Tangency of circles lying perpendicular to the axis gives a quadratic in the square of the
  // factor of S; h is its middle coefficient and disc its discriminant. It has no usable root when
  // the radius changes too fast over the length. For perpendicular planes (SS = 2), radii 1 and 2
  // and points 2 apart, g = 1, h = -2 and disc = 4 - 32 = -28, so the method fails.
  const double h = (8 - SS) * g - 4 * SS;
  const double disc = h * h - 16 * g * g * (4 - SS);
  if (disc <= res * res) return none();
  // This is the larger root. With equal radii g = 0, h = -4 * SS and the square root of disc is 4
  // * SS, so the result is 1 and W is simply S. Perpendicular planes then give C1 = A + r * (N1 +
  // N2), at distance r from both planes.
  const double lambdaSquare = (std::sqrt(disc) - h) / (8 * SS);
  if (lambdaSquare <= res * res) return none();
  const QRVMathVector W = std::sqrt(lambdaSquare) * S + k * D;
  const double WW = W * W;
  if (std::sqrt(WW) <= res) return none();

  const QRVMathPoint C1 = A + W * (2 * rs / WW);
  const QRVMathPoint C2 = B + W * (2 * rl / WW);
  const QRVMathVector E = C2 - C1;
  const double EE = E.Norm();
  const QRVMathVector U = E / EE;
  // The radius grows by delta over the distance EE between the centres, so this is the half angle
  // at the apex of the cone, and 0 for a cylinder.
  halfAngle = std::atan(delta / EE);
  // F points from the centres back towards the intersection. Since W is perpendicular to U, F, G
  // and U form a right-handed orthonormal frame.
  const QRVMathVector F = Unit(-1.0 * W);
  const QRVMathVector G = Unit(U ^ F);
  // The apex lies behind C1 by the length over which the radius falls from rs to zero. A cylinder
  // has no apex, and dividing by the tangent of 0 must be avoided, so its axis origin stays at C1.
  const double apexOffset = delta / EE > res ? rs / std::tan(halfAngle) : 0;
  axis = QRVMathAxis(C1 - apexOffset * U, F, G, U);
  // The ratio is the cosine, without its sign, of the angle between W and D. As W is perpendicular
  // to the axis, the angle obtained is the one between the axis and the intersection line, 0 for
  // equal radii. When the ratio comes too close to 1, angle keeps the caller's value.
  const double ratio = 2 * delta / (std::sqrt(WW) * std::sqrt(DD));
  if (1 - ratio * ratio > res * res) angle = std::acos(std::sqrt(1 - ratio * ratio));
  Q1 = C1;
  Q2 = C2;
  return 0;
}

HRESULT QRVSmCanonicalFilletOperator::ComputeAxis(const double& r1, const double& r2, QRVMathDirection& N1,
                                                  QRVMathDirection& N2, QRVMathPoint& A, QRVMathPoint& B,
                                                  double& angle, double& halfAngle, QRVMathAxis& axis,
                                                  QRVMathPoint& C, QRVMathPoint& D, QRVMathPoint& Q1,
                                                  QRVMathPoint& Q2) const {
  // A and B anchor the two circles. C and D are only handed back to the caller and play no part in
  // the axis itself.
  const HRESULT code = ComputeIntersectionExtremities(N1, N2, A, B, C, D);
  if (code < 0) return code;
  return ComputeAxisBiTangentCircle(r1, r2, N1, N2, A, B, angle, halfAngle, axis, Q1, Q2);
}

HRESULT QRVSmCanonicalFilletOperator::ComputeAxisBody(const double& r1, const double& r2,
                                                      QRVMathDirection& direction, QRVBody** filletAxis,
                                                      QRVBody** axisLine, QRVBody** projection) {
  *filletAxis = *axisLine = *projection = nullptr;
  // The three outputs are already null here, so a caller can take ownership of them whatever code
  // is returned, as IsAxisCanBeDone does.
  if (!GetFactory()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVMathDirection N1(1, 0, 0), N2(1, 0, 0);
        QRVMathPoint A, B, C, D, Q1, Q2;
        HRESULT code = ComputeIntersectionExtremities(N1, N2, A, B, C, D);
        double angle = 0, halfAngle = 0;
        QRVMathAxis axis;
        if (code >= 0)
          code = ComputeAxisBiTangentCircle(r1, r2, N1, N2, A, B, angle, halfAngle, axis, Q1, Q2);
        if (code < 0) return code;
        const QRVMathPoint O = axis.GetOrigin();
        const QRVMathVector U = axis.GetThirdDirection();
        direction = Unit(N1 ^ N2);

        // The planes through C and D perpendicular to the intersection line are cut with the axis,
        // giving parameters measured from O. U may run against the direction, so the parameters
        // are sorted: tC = 5 and tD = 2 give a line from O + 2U to O + 5U.
        const double tC = ((C - O) * direction) / (U * direction);
        const double tD = ((D - O) * direction) / (U * direction);
        QRVBody_var line;
        code = CreateLine(O + std::min(tC, tD) * U, O + std::max(tC, tD) * U, line);
        QRVSmOwnedBody ownedLine(*GetFactory(), line.Get());
        QRVBody* made[2] = {nullptr, nullptr};
        // A failed CreateLine is not reported by its code here. It leaves the line empty, hence
        // both projections null, and ends in the same error as a failed projection.
        if (line.Get()) {
          ProjectBody(line.Get(), GetFirstSupport(), &made[0]);
          ProjectBody(line.Get(), GetSecondSupport(), &made[1]);
        }
        QRVSmOwnedBody first(*GetFactory(), made[0]), second(*GetFactory(), made[1]);
        if (!first || !second) {
          // The pending error is flushed before the operator raises its own, more specific one.
          if (QRVError_var pending = QRVError::QRVGetLastError(code); pending.Get()) pending->Flush();
          return CreateErrorFilletNoProjection();
        }
        QRVMathPoint P7, P8, P9, P10, L1, L2;
        // The first projection must still be paired with N1 and the second with N2 here, so this
        // call has to come before the swap below.
        code = CreateFilletAxis(first.Get(), second.Get(), N1, N2, O, Unit(U), P7, P8, P9, P10, L1, L2,
                                filletAxis);
        // A projection in a single domain is preferred for the output. When only the second
        // support gives one, it takes the place of the first, and the flag records which support
        // the returned projection lies on.
        if (first->GetDomainCount() > 1 && second->GetDomainCount() == 1) {
          SetProjectedOnSecondSupport(1);
          std::swap(first, second);
        }
        if (code < 0) return code;
        *axisLine = ownedLine.Release();
        *projection = first.Release();
        return code;
      },
      QRV_HERE);
}

HRESULT QRVSmCanonicalFilletOperator::CreateFilletAxis(QRVBody* projection1, QRVBody* projection2,
                                                       const QRVMathDirection& N1, const QRVMathDirection& N2,
                                                       const QRVMathPoint& apex, const QRVMathDirection& U,
                                                       QRVMathPoint& P7, QRVMathPoint& P8, QRVMathPoint& P9,
                                                       QRVMathPoint& P10, QRVMathPoint& L1, QRVMathPoint& L2,
                                                       QRVBody** filletAxis) const {
  *filletAxis = nullptr;
  // The first projection is mandatory. The second is optional: if its ends cannot be found, the
  // axis range comes from the first alone.
  if (!projection1) return E_FAIL;
  QRVVertex *E7 = nullptr, *E8 = nullptr, *E9 = nullptr, *E10 = nullptr;
  HRESULT code = GetLineExtremities(projection1, P7, &E7, P8, &E8);
  if (code < 0) return code;
  const unsigned char useSecond = GetLineExtremities(projection2, P9, &E9, P10, &E10) >= 0;
  unsigned char swap1 = 0, swap2 = 0;
  code = GetAxisPointsMaxMode(P7, P8, P9, P10, apex, U, useSecond, swap1, swap2, L1, L2);
  if (code < 0) return code;
  // The ends of the projections that are higher along the axis.
  if (swap1) std::swap(P7, P8);
  // These are the vertices at the higher end along U of each projection. Without a usable second
  // projection vB is null, which GetTangent refuses, so that support simply adds nothing to the
  // extension.
  QRVVertex* vA = swap1 ? E7 : E8;
  QRVVertex* vB = swap2 ? E9 : E10;

  // The sign tells whether the axis runs with or against the intersection direction, and so which
  // extremity sits at the apex side. With s > 0, a shaped ends[2] brings the start to the apex and
  // a shaped ends[1] pushes the high end; with s < 0 the roles are exchanged.
  const double s = Unit(N1 ^ N2) * U;
  const QRVListPtrQRVSmExtremity& ends = Extremities();
  if (ends.Size() >= 2) {
    // A shaped maximum end either starts the axis at the apex or carries its high end to where the border
    // of a support leaves the ribbon.
    const QRVMathPoint high = L2;
    // A failed relimitation is not an error: L2 then stays at the high end of the projections. The
    // pushed point starts from that same end and only moves forward, so the axis is never
    // shortened here.
    const auto extend = [&](bool toApex) {
      QRVMathPoint pushedLow, pushedHigh;
      if (toApex)
        L1 = apex;
      else if (GetAxisPointMaxRelimitMode(vA, vB, N1, N2, high, U, pushedLow, pushedHigh) >= 0)
        L2 = pushedHigh;
    };
    if (ShapedMax(ends[1])) extend(s < 0);
    if (ShapedMax(ends[2])) extend(s > 0);
  }
  QRVBody_var line;
  code = CreateLine(L1, L2, line);
  *filletAxis = line.Get();
  return code;
}

HRESULT QRVSmCanonicalFilletOperator::GetLineExtremities(QRVBody* body, QRVMathPoint& P1, QRVVertex** first,
                                                         QRVMathPoint& P2, QRVVertex** second) const {
  *first = *second = nullptr;
  // Cell lists are indexed from 1. Fewer than two vertices give no segment, and both returned
  // vertices then stay null.
  const QRVListPtrQRVCell vertices = body ? body->GetAllCells(0) : QRVListPtrQRVCell();
  if (vertices.Size() < 2) return E_FAIL;
  *first = static_cast<QRVVertex*>(vertices[1]);
  *second = static_cast<QRVVertex*>(vertices[2]);
  P1 = (*first)->GetMathPoint();
  P2 = (*second)->GetMathPoint();
  // The origin and direction are frozen from the first two vertices because P1 and P2 change in
  // the loop, and parameters must stay comparable. With vertices at 0, 10, 4 and -3 along the
  // line, the ends become -3 and 10. Their order follows the vertex list, not the fillet axis,
  // which is why callers need the swap flags.
  const QRVMathPoint origin = P1;
  const QRVMathVector e = Unit(P2 - P1);
  double tMin = 0, tMax = (P2 - P1).Norm();
  for (int i = 3; i <= vertices.Size(); ++i) {
    auto* vertex = static_cast<QRVVertex*>(vertices[i]);
    const QRVMathPoint P = vertex->GetMathPoint();
    const double t = (P - origin) * e;
    if (t < tMin) {
      tMin = t;
      *first = vertex;
      P1 = P;
    } else if (t > tMax) {
      tMax = t;
      *second = vertex;
      P2 = P;
    }
  }
  return 0;
}

HRESULT QRVSmCanonicalFilletOperator::GetAxisPointsMaxMode(
    const QRVMathPoint& P7, const QRVMathPoint& P8, const QRVMathPoint& P9, const QRVMathPoint& P10,
    const QRVMathPoint& apex, const QRVMathDirection& U, const unsigned char& useSecond, unsigned char& swap1,
    unsigned char& swap2, QRVMathPoint& L1, QRVMathPoint& L2) const {
  swap1 = swap2 = 0;
  // The points are reduced to their parameters along U from the apex, so the resulting ends lie on
  // the axis even though the projections lie on the supports.
  const double a = U * (P7 - apex), b = U * (P8 - apex);
  swap1 = a > b;
  double lo = std::min(a, b), hi = std::max(a, b);
  L1 = apex + lo * U;
  L2 = apex + hi * U;
  if (!useSecond) return 0;
  const double c = U * (P9 - apex), d = U * (P10 - apex);
  swap2 = c > d;
  // Ranges that do not meet are refused; ranges that only touch are accepted. A first range of 2
  // to 6 with a second of 5 to 9 gives 2 to 9, whereas 7 to 9 fails.
  if ((c < lo && d < lo) || (c > hi && d > hi)) return E_FAIL;
  lo = std::min({lo, c, d});
  hi = std::max({hi, c, d});
  L1 = apex + lo * U;
  L2 = apex + hi * U;
  return 0;
}

HRESULT QRVSmCanonicalFilletOperator::GetAxisPointMaxRelimitMode(
    QRVVertex* vA, QRVVertex* vB, const QRVMathDirection& N1, const QRVMathDirection& N2,
    const QRVMathPoint& P, const QRVMathDirection& U, QRVMathPoint& low, QRVMathPoint& high) const {
  low = high = P;
  // Both supports work on the same bounds, so the furthest point wins: parameters 3 and 5 leave
  // high at 5. One successful support is enough for the call to succeed.
  double tMin = 0, tMax = 0;
  const HRESULT first = GetAxisPointMaxRelimitMode(vA, N1, P, U, tMin, tMax, low, high);
  const HRESULT second = GetAxisPointMaxRelimitMode(vB, N2, P, U, tMin, tMax, low, high);
  return first >= 0 ? first : second;
}

// Where the tangent plane of the support's border at the vertex, seen across the ribbon, meets the axis.
HRESULT QRVSmCanonicalFilletOperator::GetAxisPointMaxRelimitMode(QRVVertex* vertex, const QRVMathDirection& N,
                                                                 const QRVMathPoint& P,
                                                                 const QRVMathDirection& U, double& tMin,
                                                                 double& tMax, QRVMathPoint& low,
                                                                 QRVMathPoint& high) const {
  QRVMathPoint Q;
  QRVMathVector T(1, 0, 0);
  const HRESULT code = GetTangent(vertex, U, Q, T);
  if (code < 0) return code;
  // The cutting plane passes through Q and contains both T and N, with m as its normal. The sense
  // of T matters: for U along X and N along Z, T = -Y gives m = X, while T = +Y gives m = -X,
  // which the test below refuses along with planes parallel to the axis.
  const QRVMathVector m = Unit(N ^ T);
  const double dU = U * m;
  if (dU <= GetResolution()) return E_FAIL;
  // If Q lies 4 further than P along U and m equals U, then t = 4 and X = P + 4U.
  const double t = ((Q - P) * m) / dU;
  const QRVMathPoint X = P + t * U;
  // A parameter between the current bounds changes neither point but still counts as success.
  if (t < tMin) {
    tMin = t;
    low = X;
  } else if (t > tMax) {
    tMax = t;
    high = X;
  }
  return code;
}

HRESULT QRVSmCanonicalFilletOperator::GetTangent(QRVVertex* vertex, const QRVMathDirection& U,
                                                 QRVMathPoint& Q, QRVMathVector& T) const {
  if (!vertex) return E_FAIL;
  QRVBody* body = GetDoubleBody();
  QRVBody* joint = nullptr;
  // When no double body exists, the supports are joined just for this evaluation. The joint is
  // tracked apart from body so that only the temporary one is owned here, never the operator's
  // double body.
  if (!body) JointBodies(GetFirstSupport(), GetSecondSupport(), &joint), body = joint;
  const QRVSmOwnedBody ownedJoint(*GetFactory(), joint);
  Q = vertex->GetMathPoint();
  QRVSmBody tool(body, GetSoftwareConfiguration());
  HRESULT code = E_FAIL;
  // The vertex comes from a projection and may lie inside a border edge or on a border vertex. An
  // edge gives its tangent directly; a vertex requires a choice among its edges. The search stops
  // at the first carrier that gives a tangent.
  for (QRVCell* carrier : vertex->GetCarriers(body)) {
    if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) {
      code = tool.EvalTangent(Q, edge, T);
    } else if (dynamic_cast<QRVVertex*>(carrier)) {
      QRVListPtrQRVCell edges;
      tool.GetBoundingCell(carrier, edges);
      // The edge most nearly perpendicular to the axis is kept, as it crosses the ribbon: of |T *
      // U| = 0.9 and 0.2, the second wins. Starting above 1 lets even a unit tangent parallel to
      // the axis be accepted when it is the only one.
      double smallest = 1.1;
      for (QRVCell* cell : edges) {
        QRVMathVector tangent;
        auto* edge = dynamic_cast<QRVEdge*>(cell);
        if (!edge || tool.EvalTangent(Q, edge, tangent) < 0 || std::abs(tangent * U) >= smallest) continue;
        smallest = std::abs(tangent * U);
        T = tangent;
        code = 0;
      }
    }
    if (code >= 0) break;
  }
  return code;
}

HRESULT QRVSmCanonicalFilletOperator::CreateLine(const QRVMathPoint& P1, const QRVMathPoint& P2,
                                                 QRVBody_var& line) const {
  // The output is emptied first, so that after a failure callers can test the line itself, as
  // ComputeAxisBody does.
  line = QRVBody_var();
  if (!GetFactory()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVTopData topData(GetSoftwareConfiguration(), nullptr);
        QRVBody* ends[2] = {nullptr, nullptr};
        QRVSmOwnedBody owned[2];
        const QRVMathPoint* points[2] = {&P1, &P2};
        for (int i : {0, 1}) {
          std::unique_ptr<QRVVertexOperator> vertex(
              QRVCreateTopVertex(GetFactory(), &topData, GetFactory()->CreateCartesianPoint(*points[i])));
          vertex->Run();
          ends[i] = vertex->GetResult();
          // Each end body gets its owner as soon as it exists, so the first is already held if
          // creating the second fails. They serve only as input to the line construction.
          owned[i] = QRVSmOwnedBody(*GetFactory(), ends[i]);
        }
        const HRESULT code =
            QRVSmNewTopoTools(GetSoftwareConfiguration())
                .CreateBodyLineFromVertex(QRVGeoFactory_var(GetFactory()), QRVBody_var(ends[0]),
                                          QRVBody_var(ends[1]), line, &topData);
        return code;
      },
      QRV_HERE);
}

HRESULT QRVSmCanonicalFilletOperator::CreateMaxLine(const QRVMathPoint& P1, const QRVMathPoint& P2,
                                                    const QRVMathPoint& M, const QRVMathVector& W,
                                                    QRVBody_var& line) const {
  const double length = (P2 - P1).Norm();
  return CreateLine(M - length * W, M + length * W, line);
}

HRESULT QRVSmCanonicalFilletOperator::CreateCone(const QRVMathAxis& axis, double radius, double angle,
                                                 double startAngle, double endAngle, double start, double end,
                                                 QRVBody** face) const {
  *face = nullptr;
  if (!GetFactory()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVSurface* cone = GetFactory()->CreateCone(axis, radius, angle, startAngle, endAngle, start, end);
        // The journal is local, so what face creation records in it is not passed on to the
        // caller.
        QRVKBWJournalList journal(GetSoftwareConfiguration());
        return CreateFace(cone, &journal, QRVBodyFreezeOff, face);
      },
      QRV_HERE);
}

HRESULT QRVSmCanonicalFilletOperator::CreateDebugCone(const double& r1, const double& r2) {
  for (QRVBody*& body : _debugBodies) {
    // Bodies from an earlier call are removed and their slots cleared first, so that repeated
    // calls do not pile up bodies or keep stale pointers.
    Remove(body);
    body = nullptr;
  }
  QRVMathDirection direction(1, 0, 0);
  HRESULT code = ComputeAxisBody(r1, r2, direction, &_debugBodies[0], &_debugBodies[1], &_debugBodies[2]);
  if (code < 0) return code;
  QRVMathDirection N1(1, 0, 0), N2(1, 0, 0);
  QRVMathPoint A, B, C, D, Q1, Q2;
  double angle = 0, halfAngle = 0;
  QRVMathAxis axis;
  // The axis is computed a second time because ComputeAxisBody does not return the circle centres
  // or the half angle needed for the cone.
  code = ComputeAxis(r1, r2, N1, N2, A, B, angle, halfAngle, axis, C, D, Q1, Q2);
  if (code < 0) return code;
  // The third slot held the projection up to here and is now reused for the cone. CreateCone nulls
  // it before doing anything else, so a failure leaves no pointer to the removed body.
  Remove(_debugBodies[2]);
  // The cone from the small circle to the large one, the whole turn.
  const double slant = (Q2 - Q1).Norm() / std::max(std::cos(halfAngle), 1e-12);
  return CreateCone(
      QRVMathAxis(Q1, axis.GetFirstDirection(), axis.GetSecondDirection(), axis.GetThirdDirection()),
      std::min(r1, r2), QRVPIBY2 - halfAngle, 0, 2 * QRVPI, 0, slant, &_debugBodies[2]);
}

// This is a full trial run of ComputeAxisBody whose bodies are handed to local owners and only the
// code is kept. It is not free of side effects: the run may set the flag telling that the
// projection lies on the second support.
HRESULT QRVSmCanonicalFilletOperator::IsAxisCanBeDone(const double& r1, const double& r2) {
  QRVMathDirection direction(1, 0, 0);
  QRVBody *filletAxis = nullptr, *axisLine = nullptr, *projection = nullptr;
  const HRESULT code = ComputeAxisBody(r1, r2, direction, &filletAxis, &axisLine, &projection);
  const QRVSmOwnedBody owned[] = {
      {*GetFactory(), filletAxis}, {*GetFactory(), axisLine}, {*GetFactory(), projection}};
  return code;
}

int QRVSmCanonicalFilletOperator::CheckOutput(QRVKBWOutput& output) {
  int answer = QRVSmFilletOperator::CheckOutput(output);
  // An answer of 2 means failure, so the canonicity check is skipped when the base check has
  // already failed. Otherwise the value returned is that of the surface check on the created
  // fillet faces.
  if (answer == 2) return answer;
  QRVListPtrQRVCell created, others;
  GetFilletFaces(GetResult(), GetJournal(), created, others);
  output << "---- Check Face Canonicity --------" << "\n";
  answer = CheckFilletSurface(output, created);
  output << (answer == 2 ? "----- Check KO ------" : "----- Check OK ------") << "\n";
  output << "----- End Check Face Canonicity ------" << "\n";
  return answer;
}
