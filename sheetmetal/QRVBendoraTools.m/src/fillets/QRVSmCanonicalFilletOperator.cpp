// Where a canonical fillet touches its supports, by the kinds of the supports. Each construction answers a
// point and the normal towards the fillet on each support, and may set the line where the tangent planes
// meet; a candidate position counts only when its axis can be laid on the supports.
#include "QRVSmCanonicalFilletOperator.h"

#include <cmath>
#include <vector>

#include "QRVBendoraInputError.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRevolSurf.h"

namespace {

QRVMathVector Unit(const QRVMathVector& v) {
  const double norm = v.Norm();
  // A null vector gives the x direction instead of a division by zero. Callers that need a true
  // direction must therefore test for the degenerate case themselves, as ComputePlaneIntersection
  // does.
  return norm > 0 ? v / norm : QRVMathVector(1, 0, 0);
}

HRESULT InputError(const char* key, const char* source, int line) {
  return QRVBendoraInputFailure(key, source, line);
}

// Bodies made for one construction, removed when it returns: the body kept is handed back.
QRVBody* Keep(std::vector<QRVSmOwnedBody>& scratch, const QRVSmFilletOperator& owner, QRVBody* body) {
  // A null body takes no entry and comes back null, so callers use the answer as a test that the
  // body exists.
  if (body) scratch.emplace_back(*owner.GetFactory(), body);
  return body;
}

// A cylindrical support: its least radius, axis and the side its faces look to.
struct CylinderOf {
  double radius = 0;
  QRVMathPoint origin;
  QRVMathVector axis;
  // 1 when the faces look away from the axis, -1 when they look towards it, 0 when no face could
  // be judged.
  int sign = 0;
};

}  // namespace

int QRVSmCanonicalFilletOperator::CheckFacesOn(QRVKBWOutput& output, const QRVListPtrQRVCell& faces,
                                               bool (*isOfKind)(const QRVSurface* surface),
                                               const char* kind) {
  // Stays 0 when each cell is a face of the kind, and for an empty list. The loop goes on after a
  // mismatch, so the output names every offending cell.
  int answer = 0;
  for (QRVCell* cell : faces) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (face && isOfKind(face->GetSurface())) continue;
    output << "Face " << GetGeometryTag(cell) << " is not " << kind << "\n";
    answer = 2;
  }
  return answer;
}

QRVSmCanonicalFilletOperator::QRVSmCanonicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                           QRVBody* first, QRVBody* second)
    : QRVSmFilletOperator(factory, topData, first, second) {}

QRVSmCanonicalFilletOperator::QRVSmCanonicalFilletOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                           QRVBody* first, QRVBody* second,
                                                           const QRVDynSegmentationMode& firstMode,
                                                           const QRVDynSegmentationMode& secondMode)
    : QRVSmFilletOperator(factory, topData, first, second, firstMode, secondMode) {}

QRVSmCanonicalFilletOperator::~QRVSmCanonicalFilletOperator() {
  for (QRVBody*& body : _debugBodies) {
    Remove(body);
    body = nullptr;
  }
}

HRESULT QRVSmCanonicalFilletOperator::GetSupportNormal(QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                                       QRVMathVector& N2) const {
  return GetSupportNormal(P1, N1, P2, N2, nullptr);
}

HRESULT QRVSmCanonicalFilletOperator::GetSupportsIntersection(QRVMathLine& line) const {
  QRVMathPoint P1, P2;
  QRVMathVector N1, N2;
  // The contacts are by-products here and are dropped.
  return GetSupportNormal(P1, N1, P2, N2, &line);
}

HRESULT QRVSmCanonicalFilletOperator::GetNormalFromSupports(const double& radius, QRVMathPoint& P1,
                                                            QRVMathVector& N1, QRVMathPoint& P2,
                                                            QRVMathVector& N2, QRVMathLine* line) const {
  return GetNormalFromSupports(GetFirstSupport(), GetSecondSupport(), radius, P1, N1, P2, N2, line);
}

HRESULT QRVSmCanonicalFilletOperator::GetNormalFromSupports(QRVBody* s1, QRVBody* s2, const double& radius,
                                                            QRVMathPoint& P1, QRVMathVector& N1,
                                                            QRVMathPoint& P2, QRVMathVector& N2,
                                                            QRVMathLine* line) const {
  // The pair of support types picks the construction. Each mixed construction is written for one
  // order of its supports, and the reverse order goes through swapped, which also exchanges the
  // contacts.
  const SupportType t1 = GetGeometricType(s1);
  const SupportType t2 = GetGeometricType(s2);
  using Construction = HRESULT (QRVSmCanonicalFilletOperator::*)(QRVBody*, QRVBody*, const double&,
                                                                 QRVMathPoint&, QRVMathVector&, QRVMathPoint&,
                                                                 QRVMathVector&, QRVMathLine*) const;
  const auto direct = [&](Construction construction) {
    return (this->*construction)(s1, s2, radius, P1, N1, P2, N2, line);
  };
  // With the supports swapped, the construction's first contact is the second support's.
  const auto swapped = [&](Construction construction) {
    return (this->*construction)(s2, s1, radius, P2, N2, P1, N1, line);
  };
  const auto hybrid = [&](QRVBody* mixed, QRVBody* other, QRVMathPoint& Pm, QRVMathVector& Nm,
                          QRVMathPoint& Po, QRVMathVector& No) {
    unsigned char canonical = 0;
    const HRESULT code = GetNormalFromHybridSupports(mixed, other, radius, Pm, Nm, Po, No, line, canonical);
    // A support found not to be canonical is refused even if one of its faces gave contacts.
    return canonical ? code : CreateErrorInvalidSurface();
  };
  using Self = QRVSmCanonicalFilletOperator;
  if (t1 == PlanarSupport && t2 == PlanarSupport) return direct(&Self::GetNormalFromPlanarSupports);
  if (t1 == PlanarSupport && t2 == CylindricalSupport)
    return direct(&Self::GetNormalFromPlanarCylinderSupports);
  if (t1 == PlanarSupport && t2 == TabulatedSupport)
    return direct(&Self::GetNormalFromPlanarTabulatedSupports);
  if (t1 == CylindricalSupport && t2 == PlanarSupport)
    return swapped(&Self::GetNormalFromPlanarCylinderSupports);
  // The construction is symmetric, but its first cylinder is here the second support, so the line
  // takes its direction from that support's axis.
  if (t1 == CylindricalSupport && t2 == CylindricalSupport)
    return swapped(&Self::GetNormalFromCylindersSupports);
  if (t1 == CylindricalSupport && t2 == TabulatedSupport)
    return direct(&Self::GetNormalFromCylinderTabulatedSupports);
  if (t1 == TabulatedSupport && t2 == PlanarSupport)
    return swapped(&Self::GetNormalFromPlanarTabulatedSupports);
  if (t1 == TabulatedSupport && t2 == CylindricalSupport)
    return swapped(&Self::GetNormalFromCylinderTabulatedSupports);
  if (t1 == TabulatedSupport && t2 == TabulatedSupport) return direct(&Self::GetNormalFromTabulatedSupports);
  // The hybrid construction wants the mixed support first, so supports and contacts change places
  // together.
  if (t1 == TabulatedSupport && t2 == HybridSupport) return hybrid(s2, s1, P2, N2, P1, N1);
  // Also takes two hybrids: the first is split into faces, and each face is then dispatched again
  // against the second.
  if (t1 == HybridSupport) return hybrid(s1, s2, P1, N1, P2, N2);
  return CreateErrorInvalidSurface();
}

HRESULT QRVSmCanonicalFilletOperator::GetNormalFromPlanarSupport(QRVBody* support, QRVMathPoint& P,
                                                                 QRVMathVector& N) const {
  if (!support) return E_FAIL;
  QRVFace* face = nullptr;
  // The first face stands for the whole support. The type of its surface is not tested, which lets
  // failed constructions call this on cylinders and ruled supports for a fallback contact.
  for (QRVCell* cell : support->GetAllCells(2))
    if ((face = dynamic_cast<QRVFace*>(cell))) break;
  if (!face) return E_FAIL;
  QRVMathDirection normal(1, 0, 0);
  // The normal is asked for in the shell, so it follows the side the support looks to and not just
  // the surface.
  const HRESULT code = QRVSmBody(support, GetSoftwareConfiguration()).GetNormalFaceInShell(face, normal);
  N = normal;
  P = face->GetOwnPoint();
  return code;
}

// Finds where two planes meet, each given by a point and a normal. The origin is reached from P1
// by a move within the first plane, square to the line.
HRESULT QRVSmCanonicalFilletOperator::ComputePlaneIntersection(const QRVMathPoint& P1,
                                                               const QRVMathVector& N1,
                                                               const QRVMathPoint& P2,
                                                               const QRVMathVector& N2,
                                                               QRVMathLine& line) const {
  const double res = GetResolution();
  const QRVMathVector D = Unit(N1 ^ N2);
  // The way from P1 to P2, with P2 first slid along D into the section through P1; the rest is a
  // problem in two dimensions.
  const QRVMathVector W = P2 + ((P1 - P2) * D) * D - P1;
  const QRVMathVector a = Unit(N1 ^ D);
  const QRVMathVector b = Unit(N2 ^ D);
  const double c = a * b;
  // c is the cosine between the two in-plane directions, so 1 - c * c is the squared sine, which
  // is close to 0 for parallel planes. The test must precede the division below.
  if (1 - c * c <= res * res) return InputError("QRVBendoraInputError_ERR_0407", QRV_HERE);
  // For z = 0 through the origin and x = 5 through (5, 0, 3), with normals along z and x, D is y,
  // a is -x, c is 0 and W is (5, 0, 3). Then t is -5 and the origin is (5, 0, 0).
  const double t = (a * W - (b * W) * c) / (1 - c * c);
  line.SetOrigin(P1 + t * a);
  line.SetDirection(D);
  return 0;
}

// Projects a trial axis on a support and keeps the wires that lie at the radius from it, which are
// the lines of contact. Finding none is not an error code, so callers judge by the body in out.
// That body is theirs to remove.
HRESULT QRVSmCanonicalFilletOperator::GetFilletProjection(QRVBody* axisLine, const double& radius,
                                                          QRVBody* support, QRVBody** out) const {
  *out = nullptr;
  QRVBody* projection = nullptr;
  if (axisLine) ProjectBody(axisLine, support, &projection);
  if (!axisLine || !projection) return E_FAIL;
  std::vector<QRVSmOwnedBody> scratch;
  Keep(scratch, *this, projection);

  QRVEdge* first = nullptr;
  for (QRVDomain* domain : axisLine->GetDomains())
    if (domain->GetDimension() == 1 && domain->GetCellCount()) {
      first = dynamic_cast<QRVEdge*>(domain->GetCell(1));
      break;
    }
  // Without an edge there is no axis to measure from; out stays null.
  if (!first) return 0;
  const QRVMathPoint O = first->GetVertex(QRVEdge::Start)->GetMathPoint();
  const QRVMathVector T = Unit(first->GetVertex(QRVEdge::End)->GetMathPoint() - O);

  const double res = GetResolution();
  QRVSmBody kept(GetSoftwareConfiguration());
  for (QRVDomain* wire : projection->GetDomains()) {
    const int n = wire->GetDimension() == 1 ? wire->GetCellCount() : 0;
    if (!n) continue;
    // One point near the middle speaks for the whole wire: the second cell of three or of four.
    const QRVMathPoint M = wire->GetCell((n + 1) / 2)->GetOwnPoint();
    const QRVMathPoint H = O + ((M - O) * T) * T;
    // H is the foot of M on the axis, so this compares the distance from the axis with the radius.
    // It drops projections that fell on another part of the support.
    if (std::abs((M - H).Norm() - radius) < res) kept.Append(wire);
  }
  *out = kept.GetBody();
  return 0;
}

HRESULT QRVSmCanonicalFilletOperator::GetCenter(QRVBody* body, QRVMathPoint& center) const {
  const QRVListPtrQRVCell vertices = body ? body->GetAllCells(0) : QRVListPtrQRVCell();
  // Fewer than two vertices is no wire with a middle, and center is left as it was.
  if (vertices.Size() < 2) return E_FAIL;
  QRVMathVector sum(0, 0, 0);
  for (QRVCell* vertex : vertices) sum = sum + (vertex->GetOwnPoint() - QRVMathPoint(0, 0, 0));
  // The mean of the vertices: for a straight contact from (0, 0, 0) to (10, 0, 0) it is (5, 0, 0).
  center = QRVMathPoint(0, 0, 0) + sum / vertices.Size();
  return 0;
}

// Compares the face's normal with the direction from the axis to the face. With the axis on z, a
// face point (2, 0, 0) and a normal along x give 1; a normal along -x gives -1.
int QRVSmCanonicalFilletOperator::GetCylinderSign(QRVBody* support, QRVMathPoint& origin, QRVMathVector& axis,
                                                  QRVFace* face) const {
  if (!face || !support) return 0;
  QRVMathDirection N(1, 0, 0);
  QRVSmBody(support, GetSoftwareConfiguration()).GetNormalFaceInShell(face, N);
  const QRVMathPoint Pf = face->GetOwnPoint();
  const QRVMathVector A = Unit(axis);
  const QRVMathPoint H = origin + ((Pf - origin) * A) * A;
  return Unit(Pf - H) * N > 0 ? 1 : -1;
}

HRESULT QRVSmCanonicalFilletOperator::GetCylinder(QRVBody* support, QRVMathPoint& origin, QRVMathVector& axis,
                                                  double& radius, int& sign) const {
  // All outputs are reset first, because callers do not check the code: a support that is no
  // cylinder shows as radius 0, sign 0 and a null axis, and their own tests then refuse it.
  radius = 0;
  sign = 0;
  origin = QRVMathPoint(0, 0, 0);
  axis = QRVMathVector(0, 0, 0);
  if (!support) return E_FAIL;
  QRVSmRevolSurf revolution(support, GetSoftwareConfiguration());
  if (!revolution.IsCylindrical()) return E_FAIL;
  radius = revolution.GetMinusRadius();
  QRVMathVector first, second;
  revolution.GetRevolAxis(origin, first, second, axis);
  // The face that carries the surface: the first of the support's faces on an elementary surface.
  QRVFace* carrier = nullptr;
  for (QRVCell* cell : support->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (face && dynamic_cast<QRVElementarySurface*>(face->GetSurface())) {
      carrier = face;
      break;
    }
  }
  sign = GetCylinderSign(support, origin, axis, carrier);
  return 0;
}

HRESULT QRVSmCanonicalFilletOperator::GetProjectPointOnLine(const QRVMathPoint& P, const QRVMathPoint& O,
                                                            const QRVMathDirection& D,
                                                            QRVMathPoint& out) const {
  // The foot of the perpendicular from P; the formula needs D to be of unit length.
  out = O + ((P - O) * D) * D;
  return 0;
}

HRESULT QRVSmCanonicalFilletOperator::CreateErrorInvalidSurface() const {
  return InputError("QRVBendoraInputError_ERR_0404", QRV_HERE);
}
HRESULT QRVSmCanonicalFilletOperator::CreateErrorInvalidPlanarSurface() const {
  return InputError("QRVBendoraInputError_ERR_0405", QRV_HERE);
}
HRESULT QRVSmCanonicalFilletOperator::CreateErrorNoCylinderFilletPlanarCyl() const {
  return InputError("QRVBendoraInputError_ERR_0406", QRV_HERE);
}
HRESULT QRVSmCanonicalFilletOperator::CreateErrorCylinderFilletRadius() const {
  return InputError("QRVBendoraInputError_ERR_0408", QRV_HERE);
}
HRESULT QRVSmCanonicalFilletOperator::CreateErrorCylinderFilletMultiSolution() const {
  return InputError("QRVBendoraInputError_ERR_0410", QRV_HERE);
}

// Two planes: the fillet's axis is parallel to their intersection, at the centre of the circle tangent to
// both. Axes slightly beyond and before the radius tell whether the fillet lies on the supports.
HRESULT QRVSmCanonicalFilletOperator::GetNormalFromPlanarSupports(QRVBody* s1, QRVBody* s2,
                                                                  const double& radius, QRVMathPoint& P1,
                                                                  QRVMathVector& N1, QRVMathPoint& P2,
                                                                  QRVMathVector& N2,
                                                                  QRVMathLine* line) const {
  HRESULT code = GetNormalFromPlanarSupport(s1, P1, N1);
  if (code >= 0) code = GetNormalFromPlanarSupport(s2, P2, N2);
  if (code < 0) return code;
  QRVMathLine L;
  // Parallel planes stop here with their contacts already set, and the sum of the normals below
  // cannot vanish.
  if (ComputePlaneIntersection(P1, N1, P2, N2, L) < 0)
    return InputError("QRVBendoraInputError_ERR_0407", QRV_HERE);
  const QRVMathPoint O = L.GetOrigin();
  const QRVMathVector D = L.GetDirection();

  std::vector<QRVSmOwnedBody> scratch;
  const QRVMathVector S = N1 + N2;
  // A small step to each side of the radius, so that a contact right on the edge of a support can
  // still be caught by one of the two axes.
  const double delta = GetResolution() * QRVPI / 3;
  const double radii[2] = {radius + delta, radius - delta};
  QRVBody* axes[2] = {nullptr, nullptr};
  for (int i : {0, 1}) {
    // Puts the centre at the radius from both planes. With normals along z and x and radius 3, S
    // is (1, 0, 1), S * S is 2 and C is O + (3, 0, 3).
    const QRVMathPoint C = O + S * (2 * radii[i] / (S * S));
    QRVMathPoint low, high;
    GetSupportsLimit(s1, s2, low, high);
    // The diagonal of the supports' limits, laid off to both sides of the centre, gives an axis
    // long enough to run past the supports.
    const double Lbox = (high - low).Norm();
    QRVBody_var axisLine;
    CreateLine(C - Lbox * D, C + Lbox * D, axisLine);
    axes[i] = Keep(scratch, *this, axisLine.Get());
  }
  // A support is served as soon as one of the two axes projects on it. Each axis is tested with
  // its own radius, since the distance test would refuse the nominal one.
  const auto projectsOn = [&](QRVBody* support) {
    for (int i : {0, 1}) {
      QRVBody* projection = nullptr;
      GetFilletProjection(axes[i], radii[i], support, &projection);
      if (Keep(scratch, *this, projection)) return true;
    }
    return false;
  };
  // The contact points stay the faces' own points; the projections decide only whether the fillet
  // is possible.
  code = projectsOn(s1) && projectsOn(s2) ? 0 : CreateErrorFilletNoProjection();
  // Set even when the projection failed, so the intersection is available with the error.
  if (line) {
    line->SetOrigin(O);
    line->SetDirection(D);
  }
  return code;
}

// A plane and a cylinder whose axis is parallel to it: the fillet's axis lies at the radius from the plane
// and at the radius from the cylinder, on one side or the other of the cylinder's foot on the plane.
HRESULT QRVSmCanonicalFilletOperator::GetNormalFromPlanarCylinderSupports(QRVBody* s1, QRVBody* s2,
                                                                          const double& radius,
                                                                          QRVMathPoint& P1, QRVMathVector& N1,
                                                                          QRVMathPoint& P2, QRVMathVector& N2,
                                                                          QRVMathLine* line) const {
  HRESULT code = GetNormalFromPlanarSupport(s1, P1, N1);
  if (code < 0) return code;
  CylinderOf cylinder;
  GetCylinder(s2, cylinder.origin, cylinder.axis, cylinder.radius, cylinder.sign);
  const QRVMathVector& A = cylinder.axis;
  const double res = GetResolution();

  // The plane's contact is already set by now, so a failure has to supply only the second one.
  const auto fail = [&](HRESULT error) {
    GetNormalFromPlanarSupport(s2, P2, N2);
    return error;
  };
  // The plane's normal must be square to the cylinder's axis; otherwise no fillet of constant
  // section joins the two.
  if (std::abs(N1 * A) >= res) return fail(CreateErrorNoCylinderFilletPlanarCyl());
  const QRVMathVector B = Unit(N1 ^ A);
  const QRVMathVector Ahat = Unit(A);
  // The point of the cylinder's axis level with P1. The rest is worked out in the section through
  // it, spanned by N1 and B.
  const QRVMathPoint H = cylinder.origin + ((P1 - cylinder.origin) * Ahat) * Ahat;
  // The distance between the cylinder's axis and the fillet's. For a cylinder of 10 and a fillet
  // of 3 it is 13 outside and 7 inside. A fillet larger than the cylinder it lies in gives a
  // negative value, which is turned positive.
  double R = radius * cylinder.sign + cylinder.radius;
  if (R < -res) R = -R;
  // This also refuses a support that GetCylinder could not read, as its radius and sign are both
  // 0.
  if (R <= res) return fail(CreateErrorCylinderFilletRadius());
  // Cosine of the angle between N1 and the way from H to the centre, chosen to put the centre at
  // the radius above the plane. With the axis at height 8, a cylinder of 10 and a fillet of 3, c
  // is -5/13 and the sine 12/13, so the centres lie 12 to either side at height 3.
  const double c = (radius - (H - P1) * N1) / R;
  const double sinSquare = 1 - c * c;
  // Clearly negative means that no centre is near enough to the plane. A value just below 0 is let
  // through as the touching case.
  if (sinSquare <= -res * res) return fail(CreateErrorCylinderFilletRadius());

  std::vector<QRVSmOwnedBody> scratch;
  QRVMathPoint low, high;
  GetSupportsLimit(s1, s2, low, high);
  const double Lbox = (high - low).Norm();
  struct Candidate {
    QRVMathVector U;
    QRVMathPoint C;
    QRVBody* axis = nullptr;
    QRVBody* onCylinder = nullptr;
    QRVBody* onPlane = nullptr;
  };
  std::vector<Candidate> candidates;
  // When the two centres fall together one candidate is made, with the sine taken as 0, so that
  // the same solution is not counted twice and the square root gets no negative value.
  const bool two = sinSquare > res * res;
  if (two) candidates.push_back({c * N1 - std::sqrt(sinSquare) * B, {}});
  candidates.push_back({c * N1 + (two ? std::sqrt(sinSquare) : 0.0) * B, {}});
  for (Candidate& k : candidates) {
    k.C = H + R * k.U;
    QRVBody_var axisLine;
    CreateLine(k.C - Lbox * Ahat, k.C + Lbox * Ahat, axisLine);
    k.axis = Keep(scratch, *this, axisLine.Get());
    GetFilletProjection(k.axis, radius, s2, &k.onCylinder);
    Keep(scratch, *this, k.onCylinder);
  }
  // Projects on the plane on demand. It is asked at most once for each candidate; a second call
  // would have Keep own the same body twice.
  const auto onPlane = [&](Candidate& k) {
    if (!k.onPlane) ProjectBody(k.axis, s1, &k.onPlane);
    return Keep(scratch, *this, k.onPlane) != nullptr;
  };
  // Pointers into the vector hold because it no longer grows. The plus candidate is last whether
  // there are one or two.
  Candidate* plus = &candidates.back();
  Candidate* minus = candidates.size() > 1 ? &candidates.front() : nullptr;
  Candidate* chosen = nullptr;
  code = 0;
  // Exactly one candidate must touch both supports. None is a missing projection, and two are an
  // ambiguity that the radius alone cannot settle.
  if (!minus || !minus->onCylinder) {
    if (plus->onCylinder && onPlane(*plus))
      chosen = plus;
    else
      code = CreateErrorFilletNoProjection();
  } else {
    // Both candidates are tested in full before choosing, since a second valid one turns success
    // into an error.
    const bool minusOnPlane = onPlane(*minus);
    const bool plusOnPlane = plus->onCylinder && onPlane(*plus);
    if (!plusOnPlane && minusOnPlane)
      chosen = minus;
    else if (!plusOnPlane)
      code = CreateErrorFilletNoProjection();
    else if (minusOnPlane)
      code = CreateErrorCylinderFilletMultiSolution();
    else
      chosen = plus;
  }
  if (!chosen) return fail(code);

  // U points from the cylinder's axis to the fillet's, and the sign turns it to the side the faces
  // look to.
  N2 = cylinder.sign * chosen->U;
  GetCenter(chosen->onCylinder, P2);
  if (line) {
    const QRVMathVector S = N1 + N2;
    double k = radius;
    // Steps back from the centre to where the tangent planes meet. With normals along z and x and
    // radius 3, N1 * S is 1, k is 3 and the origin is C - (3, 0, 3). For nearly opposite normals
    // the division is left out, as it would blow up.
    if (N1 * S > res) k /= N1 * S;
    line->SetOrigin(chosen->C - k * S);
    line->SetDirection(A);
  }
  return 0;
}

// A construction that failed leaves each support its planar contact, and hands its failure on.
HRESULT QRVSmCanonicalFilletOperator::PlanarContacts(HRESULT failure, QRVBody* s1, QRVBody* s2,
                                                     QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
                                                     QRVMathVector& N2) const {
  GetNormalFromPlanarSupport(s1, P1, N1);
  GetNormalFromPlanarSupport(s2, P2, N2);
  return failure;
}

// Two cylinders of parallel axes: the fillet's axis is where the two cylinders offset by the radius meet.
HRESULT QRVSmCanonicalFilletOperator::GetNormalFromCylindersSupports(QRVBody* s1, QRVBody* s2,
                                                                     const double& radius, QRVMathPoint& P1,
                                                                     QRVMathVector& N1, QRVMathPoint& P2,
                                                                     QRVMathVector& N2,
                                                                     QRVMathLine* line) const {
  CylinderOf c1, c2;
  GetCylinder(s1, c1.origin, c1.axis, c1.radius, c1.sign);
  GetCylinder(s2, c2.origin, c2.axis, c2.radius, c2.sign);
  const double res = GetResolution();
  const auto fail = [&](HRESULT error) { return PlanarContacts(error, s1, s2, P1, N1, P2, N2); };
  const double d = c1.axis * c2.axis;
  // Close to 0 for parallel axes in the same or opposite sense: d of 1 or -1 gives 0, while 0.5
  // gives 0.5 and is refused. It also refuses a support that is no cylinder, whose null axis gives
  // d = 0 and e = 1.
  const double e = d > res ? 1 - d : d + 1;
  if (std::abs(e) >= res) return fail(InputError("QRVBendoraInputError_ERR_0411", QRV_HERE));
  const QRVMathVector Ahat = Unit(c1.axis);
  // The point of the first axis level with the second's origin, so that both centres lie in one
  // section square to the axes.
  const QRVMathPoint H = c1.origin + ((c2.origin - c1.origin) * Ahat) * Ahat;
  const double D = (c2.origin - H).Norm();
  // With a common axis the direction u would be undefined, and the division below would fail.
  if (D <= res) return fail(InputError("QRVBendoraInputError_ERR_0412", QRV_HERE));
  const QRVMathVector u = (c2.origin - H) / D;
  // The radii of the circles on which the fillet's centre must lie: larger by the fillet's radius
  // where the faces look outwards, smaller where they look inwards.
  const double R1 = c1.sign * radius + c1.radius;
  const double R2 = c2.sign * radius + c2.radius;
  if (R1 <= res || R2 <= res) return fail(CreateErrorCylinderFilletRadius());
  // The distance from H along u to the foot of the circles' common chord. For R1 = 13, R2 = 15 and
  // D = 14 it is 5; h2 is then 169 - 25 = 144, so the centres lie 12 to either side.
  const double x = ((R1 * R1 - R2 * R2) / D + D) / 2;
  const QRVMathPoint M = H + x * u;
  const double h2 = R1 * R1 - x * x;
  // The circles do not meet. As with the plane, a value just below 0 counts as touching and gives
  // one centre at M.
  if (h2 <= -res * res) return fail(CreateErrorCylinderFilletRadius());

  std::vector<QRVSmOwnedBody> scratch;
  QRVMathPoint low, high;
  GetSupportsLimit(s1, s2, low, high);
  const double Lbox = (high - low).Norm();
  struct Candidate {
    QRVMathPoint C;
    QRVBody* axis = nullptr;
    QRVBody* on1 = nullptr;
    QRVBody* on2 = nullptr;
  };
  std::vector<Candidate> candidates;
  const QRVMathVector v = Unit(c1.axis ^ u);
  if (h2 > res * res) candidates.push_back({M - std::sqrt(h2) * v});
  candidates.push_back({h2 > res * res ? M + std::sqrt(h2) * v : M});
  for (Candidate& k : candidates) {
    QRVBody_var axisLine;
    CreateLine(k.C - Lbox * Ahat, k.C + Lbox * Ahat, axisLine);
    k.axis = Keep(scratch, *this, axisLine.Get());
    GetFilletProjection(k.axis, radius, s1, &k.on1);
    Keep(scratch, *this, k.on1);
  }
  // The second cylinder is tried on demand, at most once for each candidate, because Keep takes
  // ownership at each call.
  const auto on2 = [&](Candidate& k) {
    if (!k.on2) GetFilletProjection(k.axis, radius, s2, &k.on2);
    return Keep(scratch, *this, k.on2) != nullptr;
  };
  Candidate* plus = &candidates.back();
  Candidate* minus = candidates.size() > 1 ? &candidates.front() : nullptr;
  Candidate* chosen = nullptr;
  HRESULT code = 0;
  // Same rule as for a plane and a cylinder: one candidate that touches both supports is chosen,
  // two are an error and none is a missing projection.
  if (!minus || !minus->on1) {
    if (plus->on1 && on2(*plus))
      chosen = plus;
    else
      code = CreateErrorFilletNoProjection();
  } else {
    const bool minusComplete = on2(*minus);
    const bool plusComplete = plus->on1 && on2(*plus);
    if (plusComplete && !minusComplete)
      chosen = plus;
    else if (plusComplete)
      code = CreateErrorCylinderFilletMultiSolution();
    else if (minusComplete)
      chosen = minus;
    else
      code = CreateErrorFilletNoProjection();
  }
  if (!chosen) return fail(code);

  // Both projections exist by now, since no candidate is chosen without them.
  GetCenter(chosen->on1, P1);
  GetCenter(chosen->on2, P2);
  // The centre lies R1 from H and R2 from the second origin, so dividing by these gives unit
  // normals, and each sign turns its normal to the side the faces look to.
  N1 = (chosen->C - H) * (c1.sign / R1);
  N2 = (chosen->C - c2.origin) * (c2.sign / R2);
  if (line) {
    line->SetOrigin(chosen->C);
    line->SetDirection(c1.axis);
  }
  return 0;
}

// A plane and a ruled surface: the rules must lie parallel to the plane, else no canonical fillet joins
// them; the trial fillet then finds the contacts.
HRESULT QRVSmCanonicalFilletOperator::GetNormalFromPlanarTabulatedSupports(
    QRVBody* s1, QRVBody* s2, const double& radius, QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
    QRVMathVector& N2, QRVMathLine* line) const {
  HRESULT code = GetNormalFromPlanarSupport(s1, P1, N1);
  QRVIsoParameter rule = 0;
  QRVMathVector U, V;
  // If the directions cannot be read, the check is skipped and the trial fillet decides.
  if (code >= 0 && GetTabulatedDirections(s2, rule, U, V) >= 0) {
    HRESULT error = 0;
    // Under rule 3 both directions count and U ^ V serves as the normal; parallel to N1 it means
    // two planes that do not meet.
    if (rule == 3) {
      if (IsParallel(U ^ V, N1)) error = InputError("QRVBendoraInputError_ERR_0407", QRV_HERE);
    } else {
      // V is the rule's direction under rule 1 and U under rule 2. Its product with the plane's
      // normal is 0 when the rules run parallel to the plane.
      const double d = rule == 1 ? V * N1 : rule == 2 ? U * N1 : 0;
      if (std::abs(d) > GetResolution()) error = InputError("QRVBendoraInputError_ERR_0409", QRV_HERE);
    }
    if (error < 0) {
      GetNormalFromPlanarSupport(s2, P2, N2);
      return error;
    }
  }
  code = ComputeSupportNormal(s1, s2, radius, P1, N1, P2, N2, line);
  // The second contact is given even on failure, like the planar fallback of the other
  // constructions.
  if (code < 0) GetNormalFromPlanarSupport(s2, P2, N2);
  return code;
}

HRESULT QRVSmCanonicalFilletOperator::GetNormalFromCylinderTabulatedSupports(
    QRVBody* s1, QRVBody* s2, const double& radius, QRVMathPoint& P1, QRVMathVector& N1, QRVMathPoint& P2,
    QRVMathVector& N2, QRVMathLine* line) const {
  CylinderOf cylinder;
  GetCylinder(s1, cylinder.origin, cylinder.axis, cylinder.radius, cylinder.sign);
  HRESULT code = 0;
  QRVIsoParameter rule = 0;
  QRVMathVector U, V;
  // The rules must run along the cylinder's axis. Rule 3 is exempt, as it names no single
  // direction to compare.
  if (GetTabulatedDirections(s2, rule, U, V) >= 0 && rule != 3 &&
      !IsParallel(rule == 1 ? V : U, cylinder.axis))
    code = InputError("QRVBendoraInputError_ERR_0409", QRV_HERE);
  if (code >= 0) code = ComputeSupportNormal(s1, s2, radius, P1, N1, P2, N2, line);
  return code < 0 ? PlanarContacts(code, s1, s2, P1, N1, P2, N2) : code;
}

HRESULT QRVSmCanonicalFilletOperator::GetNormalFromTabulatedSupports(QRVBody* s1, QRVBody* s2,
                                                                     const double& radius, QRVMathPoint& P1,
                                                                     QRVMathVector& N1, QRVMathPoint& P2,
                                                                     QRVMathVector& N2,
                                                                     QRVMathLine* line) const {
  HRESULT code = 0;
  QRVIsoParameter rule1 = 0, rule2 = 0;
  QRVMathVector U1, V1, U2, V2;
  if (GetTabulatedDirections(s1, rule1, U1, V1) >= 0) {
    GetTabulatedDirections(s2, rule2, U2, V2);
    // V under rule 1, else U. The two are compared only when neither side is under rule 3.
    const QRVMathVector& w1 = rule1 == 1 ? V1 : U1;
    const QRVMathVector& w2 = rule2 == 1 ? V2 : U2;
    if (rule1 != 3 && rule2 != 3 && !IsParallel(w1, w2))
      code = InputError("QRVBendoraInputError_ERR_0409", QRV_HERE);
  }
  // Reached only if the directions did not rule the pair out, so a trial fillet is not built in
  // vain.
  if (code >= 0) code = ComputeSupportNormal(s1, s2, radius, P1, N1, P2, N2, line);
  return code < 0 ? PlanarContacts(code, s1, s2, P1, N1, P2, N2) : code;
}

// A support of mixed faces, face by face: the first face that a canonical construction serves gives the
// contacts, and a face that only a general fillet serves makes the support no canonical one.
HRESULT QRVSmCanonicalFilletOperator::GetNormalFromHybridSupports(QRVBody* hybrid, QRVBody* other,
                                                                  const double& radius, QRVMathPoint& P1,
                                                                  QRVMathVector& N1, QRVMathPoint& P2,
                                                                  QRVMathVector& N2, QRVMathLine* line,
                                                                  unsigned char& canonical) const {
  canonical = 0;
  if (!hybrid) return E_FAIL;
  canonical = 1;
  QRVSmBody tool(hybrid, GetSoftwareConfiguration());
  int successes = 0;
  for (QRVCell* face : hybrid->GetAllCells(2)) {
    // One face that needs a general fillet settles the matter, so the remaining faces are not
    // tried.
    if (!canonical) break;
    QRVBody* single = nullptr;
    tool.CreateOrientedBody({face}, single);
    // Made of the hybrid's own face: it goes alone.
    const QRVSmOwnedBody owned(*GetFactory(), single, QRVSmRemoval::Alone);
    QRVMathPoint p1, p2;
    QRVMathVector n1, n2;
    QRVMathLine l;
    // The single face goes through the full dispatch again, now with a type of its own, into
    // locals so that a failed face cannot disturb contacts already found.
    if (GetNormalFromSupports(single, other, radius, p1, n1, p2, n2, line ? &l : nullptr) < 0) {
      // The canonical way failed: if the trial fillet works on this face, the support is not
      // canonical. If that fails too, the face is merely passed over.
      if (ComputeSupportNormal(single, other, radius, p1, n1, p2, n2, nullptr) >= 0) canonical = 0;
      continue;
    }
    // The first success gives the answer, but the loop goes on, because a later face can still
    // clear canonical. If face 1 succeeds and face 3 needs a general fillet, the contacts of face
    // 1 are written and the dispatcher still reports an invalid surface.
    if (!successes++) {
      P1 = p1, N1 = n1, P2 = p2, N2 = n2;
      if (line) *line = l;
    }
  }
  return successes ? 0 : CreateErrorInvalidSurface();
}

HRESULT QRVSmCanonicalFilletOperator::GetNormalPlanarFromSupports(QRVMathPoint& P1, QRVMathVector& N1,
                                                                  QRVMathPoint& P2, QRVMathVector& N2) const {
  // Answers the planes' own points and normals without a radius or a trial of the fillet. Both
  // types are checked before any output is written.
  if (GetGeometricType(GetFirstSupport()) != PlanarSupport) return CreateErrorInvalidPlanarSurface();
  if (GetGeometricType(GetSecondSupport()) != PlanarSupport) return CreateErrorInvalidPlanarSurface();
  const HRESULT code = GetNormalFromPlanarSupport(GetFirstSupport(), P1, N1);
  return code < 0 ? code : GetNormalFromPlanarSupport(GetSecondSupport(), P2, N2);
}
