// Whether two profiles and two opening points make a hopper of planes, cylinders and cones: one tangent
// continuous wire each, on two distinct parallel planes, edges that answer one by one (coplanar lines,
// arcs centred on one normal to the planes), and opening points joined by a generatrix.
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVISmSketchAnalysis.h"
#include "QRVKBWJournalList.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmTopoTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopCheckers.h"
#include "QRVTopMakers.h"

namespace {

// Two catalogues separate the causes of a refusal: the input one names what is wrong with a
// profile or point, the internal one covers missing objects and bodies that cannot be read.
constexpr const char* InputCatalogue = "QRVBendoraInputError";
constexpr const char* InternalCatalogue = "QRVBendoraInternalError";
constexpr const char* InternalKey = "QRVBendoraInternalError_ERR_0004";

// A null factory is accepted and gives the default tolerance, so callers can ask for a resolution
// even when a sketch has no body.
double Resolution(const QRVGeoFactory* factory, int kind = QRVTolerance::Length) {
  return factory ? factory->GetTolerance().GetResolution(kind) : QRVGetDefaultTolerance().GetResolution(kind);
}

QRVBody* BodyOf(QRVISpecObject* feature) {
  QRVBody_var body;
  if (!feature || FAILED(QRVBendoraTools::GetBodyFromSpec(QRVISpecObject_var(feature), body))) return nullptr;
  return body.Get();
}

// Domains count from 1, and a body without domains gives null. The profile checks look at this
// domain alone, which relies on CheckProfile having required a single profile.
QRVDomain* FirstDomain(const QRVBody* body) {
  return body && body->GetDomainCount() > 0 ? body->GetDomain(1) : nullptr;
}

QRVVertex* StartOf(const QRVEdge* edge) { return edge ? edge->GetVertex(QRVEdge::Start) : nullptr; }
QRVVertex* EndOf(const QRVEdge* edge) { return edge ? edge->GetVertex(QRVEdge::End) : nullptr; }
// A null vertex gives a default point rather than an error, so callers that need a real position
// must test the vertex first.
QRVMathPoint PointOf(const QRVVertex* vertex) { return vertex ? vertex->GetMathPoint() : QRVMathPoint(); }

// Compares positions, not identity: vertices of two different bodies match when they are no
// farther apart than the length resolution. A null vertex matches nothing.
bool Confused(QRVVertex* a, QRVVertex* b) {
  return a && b && a->GetMathPoint().DistanceTo(b->GetMathPoint()) <= Resolution(a->GetFactory());
}

// The plane of a sketch: its origin and unit normal.
bool PlaneOf(QRVISpecObject* sketch, QRVMathPoint& origin, QRVMathVector& normal) {
  const QRVISketch_var asSketch(sketch);
  if (!asSketch) return false;
  QRVMathVector h, v;
  asSketch->GetAbsoluteAxis(origin, h, v);
  // The cross product of the sketch axes is normal to its plane; normalizing fails if the axes are
  // parallel or null, and the sketch then has no usable plane.
  normal = h ^ v;
  return SUCCEEDED(normal.Normalize());
}

// The distance from the first sketch's plane to the second's origin, when the planes are parallel.
bool ParallelPlanes(QRVISpecObject* first, QRVISpecObject* second, double& distance) {
  distance = 0;
  if (!first || !second) return false;
  QRVMathPoint o1, o2;
  QRVMathVector n1, n2;
  if (!PlaneOf(first, o1, n1) || !PlaneOf(second, o2, n2)) return false;
  const QRVBody* body = BodyOf(first);
  const double angular = Resolution(body ? body->GetFactory() : nullptr, QRVTolerance::Angle);
  const double angle = n1.GetAngleTo(n2);
  // Normals may point the same way or opposite ways, as sketches can be drawn from either side:
  // angles near 0 and near pi both pass.
  if (!(std::abs(angle) < angular || std::abs(std::abs(angle) - QRVPI) < angular)) return false;
  // Projecting on the unit normal drops any sideways shift between the origins. With o1 at
  // (0,0,0), n1 = (0,0,1) and o2 at (30,40,100), the distance is 100, not the length of o2 - o1.
  // The absolute value makes it independent of the normal's sense.
  distance = std::abs((o2 - o1) * n1);
  return true;
}

struct Counts {
  int lines = 0;
  int circles = 0;
};

// The analysis must not be null; CheckProfilesCompatibility tests both before calling.
Counts CountCurves(QRVISmSketchAnalysis* analysis, QRVSoftwareConfiguration* configuration) {
  Counts counts;
  QRVListPtrQRVGeometry lines, circles;
  analysis->GetCurvesOfKind("2DLine", lines, configuration);
  analysis->GetCurvesOfKind("2DCircle", circles, configuration);
  counts.lines = lines.Size();
  counts.circles = circles.Size();
  return counts;
}

// Whether the point body touches the profile body, and so lies on it.
bool LiesOn(QRVBody* point, QRVBody* profile) {
  QRVGeoFactory* factory = point->GetFactory();
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(new QRVSoftwareConfiguration);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  // Starts at infinity so that only a completed measurement can bring the distance within the
  // resolution.
  double distance = QRVMathInfinite;
  // The measurement runs under protection: a failure is flushed and read as not lying on the
  // profile. The point must not be null, since its factory is read before this.
  const HRESULT measured = QRVProtect(
      [&] {
        const std::unique_ptr<QRVDistanceMinTopo> minimum(
            QRVCreateDistanceMinTopo(factory, &topData, point, profile));
        minimum->Run();
        distance = minimum->GetDistance();
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(measured)) {
    if (QRVError_var error = QRVError::QRVGetLastError(measured)) error->Flush();
    return false;
  }
  return distance <= Resolution(factory);
}

// Replaces the internal message set on entry to CheckCanonicInputs with one about the inputs, and
// returns E_FAIL so that the caller can report and leave in one statement.
HRESULT Fail(QRVUnicodeString& catalogue, QRVUnicodeString& key, const char* inputKey) {
  catalogue = InputCatalogue;
  key = inputKey;
  return E_FAIL;
}

}  // namespace

// Runs the checks from the simplest to the most dependent: each profile alone, the two together,
// each point on its profile, then the two points together. The first refusal decides the message.
// On S_OK the catalogue and key still hold the internal defaults, so they have meaning only on
// failure.
HRESULT QRVSmHopperCanonicServices::CheckCanonicInputs(QRVSoftwareConfiguration* configuration,
                                                       const QRVISpecObject_var& firstProfile,
                                                       const QRVISpecObject_var& secondProfile,
                                                       const QRVISpecObject_var& firstPoint,
                                                       const QRVISpecObject_var& secondPoint,
                                                       const QRVMathVector& startingTangent,
                                                       QRVUnicodeString& catalogue, QRVUnicodeString& key) {
  catalogue = InternalCatalogue;
  key = InternalKey;
  if (!firstProfile || !secondProfile || !firstPoint || !secondPoint) return E_FAIL;
  if (!CheckProfile(configuration, firstProfile.Get()))
    return Fail(catalogue, key, "QRVBendoraInputError_ERR_0601");
  if (!CheckProfile(configuration, secondProfile.Get()))
    return Fail(catalogue, key, "QRVBendoraInputError_ERR_0602");
  unsigned char closed = 0;
  if (!CheckProfilesCompatibility(configuration, firstProfile.Get(), secondProfile.Get(), closed))
    return Fail(catalogue, key, "QRVBendoraInputError_ERR_0603");

  // Each row ties a point to the profile number that must carry it and to the message for that
  // point. The rows hold references to the arguments, so the table must not outlive this call.
  const struct {
    const QRVISpecObject_var& point;
    unsigned int profile;
    const char* key;
  } points[] = {{firstPoint, 1, "QRVBendoraInputError_ERR_0604"},
                {secondPoint, 2, "QRVBendoraInputError_ERR_0605"}};
  QRVBody_var bodies[2];
  for (int i = 0; i < 2; ++i) {
    bodies[i] = BodyOf(points[i].point.Get());
    QRVVertex* vertex = nullptr;
    GetVertexFromBody(bodies[i], vertex);
    if (!vertex || !bodies[i]) return E_FAIL;
    unsigned int carrier = 0;
    // Lying on a profile is not enough: the first point must be on profile 1 and the second on
    // profile 2, so swapped points are refused. The earlier check that the planes are apart is
    // what lets a single carrier number identify the profile.
    if (!CheckVertex(vertex, carrier, firstProfile, secondProfile) || carrier != points[i].profile)
      return Fail(catalogue, key, points[i].key);
  }
  if (!CheckVerticesCompatibility(configuration, startingTangent, bodies[0], bodies[1], firstProfile,
                                  secondProfile))
    return Fail(catalogue, key, "QRVBendoraInputError_ERR_0606");
  return S_OK;
}

// Requires exactly one profile, tangent continuity and no self-intersection. A failed query counts
// as a refusal, unlike a failure of the intersection checker.
unsigned char QRVSmHopperCanonicServices::CheckProfile(QRVSoftwareConfiguration*, QRVISpecObject* profile) {
  const QRVISmSketchAnalysis_var analysis(profile);
  if (!profile || !analysis) return 0;
  int domains = 0;
  if (FAILED(analysis->GetNumberOfProfiles(domains)) || domains != 1) return 0;
  unsigned char tangent = 0;
  if (FAILED(analysis->AreProfilesTangentContinuous(tangent)) || !tangent) return 0;
  return CheckSelfIntersections(profile);
}

unsigned char QRVSmHopperCanonicServices::CheckSelfIntersections(QRVISpecObject* profile) {
  QRVBody* body = BodyOf(profile);
  const QRVDomain* domain = FirstDomain(body);
  // Only a wire, a domain of dimension 1, can be checked for crossings; a missing body or another
  // dimension refuses the profile.
  if (!domain || domain->GetDimension() != 1) return 0;
  QRVGeoFactory* factory = body->GetFactory();
  if (!factory) return 1;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(new QRVSoftwareConfiguration);
  QRVTopData topData(configuration.Get(), nullptr);
  int crossing = 0;
  const HRESULT checked = QRVProtect(
      [&] {
        const std::unique_ptr<QRVWireIntersectionChecker> checker(
            QRVCreateWireIntersectionChecker(factory, &topData, body));
        checker->Run();
        crossing = checker->GetLogicalResult();
        return S_OK;
      },
      QRV_HERE);
  // The checker's own failure says nothing against the profile.
  if (FAILED(checked)) {
    if (QRVError_var error = QRVError::QRVGetLastError(checked)) error->Flush();
    return 1;
  }
  return crossing ? 0 : 1;
}

// Compares closure and curve counts before any geometry, so that the edge-by-edge walk starts from
// profiles that can match. A profile with 4 lines and 4 circles is refused against one with 4
// lines and 3 circles. The distance found between the planes is handed on, because the concentric
// test depends on it.
unsigned char QRVSmHopperCanonicServices::CheckProfilesCompatibility(QRVSoftwareConfiguration* configuration,
                                                                     QRVISpecObject* firstProfile,
                                                                     QRVISpecObject* secondProfile,
                                                                     unsigned char& closed) {
  closed = 0;
  const QRVISmSketchAnalysis_var first(firstProfile), second(secondProfile);
  if (!firstProfile || !secondProfile || !first || !second) return 0;
  unsigned char firstClosed = 0, secondClosed = 0;
  if (FAILED(first->AreProfilesClosed(firstClosed)) || FAILED(second->AreProfilesClosed(secondClosed)) ||
      firstClosed != secondClosed)
    return 0;
  // Set as soon as both profiles agree on closure, so it can be filled even when a later test
  // returns 0.
  closed = firstClosed;
  const Counts a = CountCurves(first.Get(), configuration), b = CountCurves(second.Get(), configuration);
  if (a.lines != b.lines || a.circles != b.circles) return 0;
  double distance = 0;
  if (!AreOnParallelPlanes(firstProfile, secondProfile, distance)) return 0;
  return AreCoplanarOrConcentric(configuration, firstProfile, secondProfile, distance);
}

unsigned char QRVSmHopperCanonicServices::AreOnParallelPlanes(QRVISpecObject* first, QRVISpecObject* second,
                                                              double& distance) {
  if (!ParallelPlanes(first, second, distance)) return 0;
  const QRVBody* body = BodyOf(first);
  // Coplanar sketches span no wall.
  return distance > Resolution(body ? body->GetFactory() : nullptr) ? 1 : 0;
}

// Unlike AreOnParallelPlanes, this succeeds for coplanar sketches and gives a distance of zero or
// nearly so. On E_FAIL the distance is 0.
HRESULT QRVSmHopperCanonicServices::GetDistanceBetweenSketches(QRVISpecObject* first, QRVISpecObject* second,
                                                               double& distance) {
  return ParallelPlanes(first, second, distance) ? S_OK : E_FAIL;
}

// Pairs the first edge of one wire with its counterpart on the other, then walks both wires in
// step and tests each pair. The distance must be the one between the two sketch planes. A single
// failing pair, or a step that one wire cannot make, refuses the profiles.
unsigned char QRVSmHopperCanonicServices::AreCoplanarOrConcentric(QRVSoftwareConfiguration* configuration,
                                                                  QRVISpecObject* firstProfile,
                                                                  QRVISpecObject* secondProfile,
                                                                  double distance) {
  QRVBody* firstBody = BodyOf(firstProfile);
  QRVBody* secondBody = BodyOf(secondProfile);
  const QRVDomain* domain = FirstDomain(firstBody);
  if (!domain || !secondBody || domain->GetCellCount() == 0) return 0;
  const int count = domain->GetCellCount();
  auto* edge = dynamic_cast<QRVEdge*>(domain->GetCell(1));
  QRVEdge* other = nullptr;
  if (!edge ||
      !FindCorrespondingEdge(configuration, QRVISpecObject_var(firstProfile),
                             QRVISpecObject_var(secondProfile), edge, other) ||
      !other)
    return 0;
  QRVVertex *e1 = StartOf(edge), *e2 = EndOf(edge), *f1 = StartOf(other), *f2 = EndOf(other);
  // The walk relies on e1 going with f1 and e2 with f2; if they were crossed, the two wires would
  // be followed in opposite directions and unrelated edges compared.
  GetCorrespondingVertices(e1, e2, f1, f2);
  QRVVertex* vertex = e1;
  QRVVertex* otherVertex = f1;
  // On open profiles the walk cannot leave through a free end, so when both starting vertices are
  // ends it sets off through the opposite ones. On closed profiles there is no end and the first
  // pair is kept.
  if (IsAnExtremityVertex(e1, firstBody) && IsAnExtremityVertex(f1, secondBody)) {
    vertex = e2;
    otherVertex = f2;
  }
  for (int k = 1; k <= count; ++k) {
    QRVCurve* curve = nullptr;
    GetCanonicCurve(configuration, edge, curve);
    bool passes = true;
    if (dynamic_cast<QRVLine*>(curve))
      passes = AreCoplanar(edge, other) != 0;
    else if (curve)
      passes = AreConcentric(configuration, edge, other, distance) != 0;
    // The curve is removed from its factory on each turn, before any return, so that the checks
    // leave no geometry behind in the model.
    if (curve) curve->GetFactory()->Remove(curve);
    if (!passes) return 0;
    // Leaves before stepping past the last edge: 8 edges take 8 tests but only 7 steps, and an
    // eighth step would fail on an open wire.
    if (k == count) return 1;
    // Each call moves the edge and the vertex on together, so both wires must advance once per
    // turn to stay paired.
    if (FAILED(GetNextEdgeAndVertex(edge, vertex, firstBody)) ||
        FAILED(GetNextEdgeAndVertex(other, otherVertex, secondBody)))
      return 0;
  }
  return 1;
}

// Builds the plane through both ends of the first edge and the start of the second, then measures
// how far the last end is from it. With a = (0,0,0), b = (10,0,0), c = (0,5,100) and d =
// (10,5,100) the distance is 0 and the edges pass; with d = (10,15,100) it is about 10 and they
// fail.
unsigned char QRVSmHopperCanonicServices::AreCoplanar(QRVEdge* first, QRVEdge* second) {
  if (!first || !second || !first->GetFactory()) return 0;
  const QRVMathPoint a = PointOf(StartOf(first)), b = PointOf(EndOf(first));
  const QRVMathPoint c = PointOf(StartOf(second)), d = PointOf(EndOf(second));
  QRVMathVector normal = (b - a) ^ (c - a);
  // Three points in a row fix no plane: the lines are then coplanar with any fourth point.
  if (FAILED(normal.Normalize())) return 1;
  return std::abs((d - a) * normal) <= Resolution(first->GetFactory()) ? 1 : 0;
}

// The centres are as far apart as the planes only if the line joining them is normal to both
// planes. For planes 100 apart, centres shifted 30 sideways are about 104.4 apart and fail. Radii
// are not compared, so arcs of different radii can pass and give a cone.
unsigned char QRVSmHopperCanonicServices::AreConcentric(QRVSoftwareConfiguration* configuration,
                                                        QRVEdge* first, QRVEdge* second, double distance) {
  if (!first || !second || !first->GetFactory()) return 0;
  QRVCurve *c1 = nullptr, *c2 = nullptr;
  GetCanonicCurve(configuration, first, c1);
  GetCanonicCurve(configuration, second, c2);
  const auto* circle1 = dynamic_cast<QRVCircle*>(c1);
  const auto* circle2 = dynamic_cast<QRVCircle*>(c2);
  const bool concentric = circle1 && circle2 &&
                          std::abs(circle1->GetCenter().DistanceTo(circle2->GetCenter()) - distance) <=
                              Resolution(first->GetFactory());
  for (QRVCurve* curve : {c1, c2})
    if (curve) curve->GetFactory()->Remove(curve);
  return concentric ? 1 : 0;
}

// Finds which profile carries the vertex and whether the hopper may open there. The profile number
// is written only when a carrier is found, so the caller should set it to a neutral value such as
// 0 first.
unsigned char QRVSmHopperCanonicServices::CheckVertex(QRVVertex* vertex, unsigned int& profileNumber,
                                                      const QRVISpecObject_var& firstProfile,
                                                      const QRVISpecObject_var& secondProfile) {
  if (!vertex || !firstProfile || !secondProfile || !vertex->GetFactory()) return 0;
  QRVGeoFactory* factory = vertex->GetFactory();
  QRVBody* profiles[2] = {BodyOf(firstProfile.Get()), BodyOf(secondProfile.Get())};
  QRVTopData topData;
  // LiesOn measures between bodies, so the position is wrapped in a temporary vertex body, which
  // is removed once both profiles have been tried.
  const std::unique_ptr<QRVVertexOperator> maker(
      QRVCreateTopVertex(factory, &topData, vertex->GetMathPoint()));
  maker->Run();
  QRVBody* point = maker->GetResult();
  if (!point) return 0;
  unsigned char passes = 0;
  for (unsigned int i = 1; i <= 2; ++i) {
    QRVBody* profile = profiles[i - 1];
    if (!profile || !LiesOn(point, profile)) continue;
    profileNumber = i;
    const QRVDomain* wire = FirstDomain(profile);
    // The wire counts as closed until a vertex is found to be an extremity. A closed wire accepts
    // a point anywhere along it.
    bool closedWire = wire != nullptr;
    QRVListPtrQRVCell ends;
    if (wire)
      for (QRVCell* cell : wire->GetAllCells(0))
        if (IsAnExtremityVertex(static_cast<QRVVertex*>(cell), profile)) {
          closedWire = false;
          ends.Append(cell);
        }
    // An open profile opens only at one of its ends.
    passes = closedWire ? 1 : 0;
    for (QRVCell* end : ends)
      if (Confused(vertex, static_cast<QRVVertex*>(end))) passes = 1;
    // The first profile that carries the point settles the answer, even if the point is then
    // refused for not being at an end.
    break;
  }
  factory->Remove(point);
  return passes;
}

// Finds the starting edge at each opening point, then checks that the second one is also the edge
// that answers the first. This matters because each point can be well placed on its own profile
// while the two sit on edges that do not face each other.
unsigned char QRVSmHopperCanonicServices::CheckVerticesCompatibility(
    QRVSoftwareConfiguration* configuration, const QRVMathVector& startingTangent,
    const QRVBody_var& firstPoint, const QRVBody_var& secondPoint, const QRVISpecObject_var& firstProfile,
    const QRVISpecObject_var& secondProfile) {
  if (!firstPoint || !secondPoint || !firstProfile || !secondProfile) return 0;
  QRVBody_var firstBody(BodyOf(firstProfile.Get())), secondBody(BodyOf(secondProfile.Get()));
  if (!firstBody || !secondBody || !firstBody->GetFactory()) return 0;
  QRVEdge *firstEdge = nullptr, *secondEdge = nullptr;
  if (FAILED(GetStartingEdges(nullptr, firstPoint, secondPoint, firstBody, secondBody, startingTangent,
                              firstEdge, secondEdge)))
    return 0;
  QRVEdge* answer = nullptr;
  if (!FindCorrespondingEdge(configuration, firstProfile, secondProfile, firstEdge, answer)) return 0;
  QRVGeoFactory_var factory(firstBody->GetFactory());
  QRVEdge_var a(answer), b(secondEdge);
  unsigned char same = 0;
  // The edges are matched by their extremities rather than by pointer, as they were reached by two
  // separate searches.
  if (FAILED(QRVSmTopoTools::CompareExtremities(factory, a, b, same)) || !same) return 0;
  return CheckIsLineBetweenOpeningPoints(configuration, firstPoint, secondPoint, firstEdge, secondEdge);
}

// Two arcs are joined by a generatrix where their radial directions agree: parallel and the same way, since
// diametrically opposite points lie on no common ruling.
unsigned char QRVSmHopperCanonicServices::CheckIsLineBetweenOpeningPoints(
    QRVSoftwareConfiguration* configuration, const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
    QRVEdge* firstEdge, QRVEdge* secondEdge) {
  // The second point is not tested here: CheckVerticesCompatibility has already refused a null
  // one.
  if (!firstEdge || !secondEdge || !firstPoint) return 0;
  QRVCurve *c1 = nullptr, *c2 = nullptr;
  GetCanonicCurve(configuration, firstEdge, c1);
  GetCanonicCurve(configuration, secondEdge, c2);
  unsigned char joined = 0;
  if (c1 && c2) {
    const auto *conic1 = dynamic_cast<QRVConic*>(c1), *conic2 = dynamic_cast<QRVConic*>(c2);
    if (conic1 && conic2) {
      QRVMathPoint p1, p2;
      GetMathPointFromBody(firstPoint, p1);
      GetMathPointFromBody(secondPoint, p2);
      // Radial directions from each centre, reduced to unit length so that arcs of different radii
      // can be compared.
      QRVMathVector u = p1 - conic1->GetCenter(), v = p2 - conic2->GetCenter();
      u.Normalize();
      v.Normalize();
      // For unit vectors the cross product's norm is the sine of their angle and the dot product
      // gives the sense. From centres (0,0,0) and (0,0,100), points (10,0,0) and (25,0,100) both
      // give (1,0,0) and are joined; moving the second to (-25,0,100) keeps the sine at 0 but
      // makes the dot product -1, so it is refused.
      joined = (u ^ v).Norm() < Resolution(firstEdge->GetFactory()) && u * v > 0 ? 1 : 0;
    } else {
      // Reached when at least one curve is not a conic: only two lines pass, so a line facing an
      // arc is refused.
      joined = dynamic_cast<QRVLine*>(c1) && dynamic_cast<QRVLine*>(c2) ? 1 : 0;
    }
  }
  for (QRVCurve* curve : {c1, c2})
    if (curve) curve->GetFactory()->Remove(curve);
  return joined;
}

// Accepts a wire whose edges alternate between lines and other curves. It walks from the first
// edge, comparing each edge's kind with the one before, and stops with 0 at the first two
// neighbours of the same kind.
unsigned char QRVSmHopperCanonicServices::CheckSequenceOfCirclesAndLines(QRVISpecObject* profile) {
  QRVBody* body = BodyOf(profile);
  const QRVDomain* domain = FirstDomain(body);
  if (!domain || domain->GetCellCount() == 0) return 0;
  auto* edge = dynamic_cast<QRVEdge*>(domain->GetCell(1));
  if (!edge) return 0;
  const int count = domain->GetCellCount();
  const bool firstIsLine = IsEgdeALine(nullptr, edge) != 0;
  // Sets off through the end vertex when the start is a free end, since there is no edge beyond a
  // free end.
  QRVVertex* vertex = IsAnExtremityVertex(StartOf(edge), body) ? EndOf(edge) : StartOf(edge);
  bool previousIsLine = firstIsLine;
  int reached = 1;
  // The count bounds the walk on a closed wire, which would otherwise go round again; on an open
  // wire a failed step also ends it.
  while (reached < count && SUCCEEDED(GetNextEdgeAndVertex(edge, vertex, body))) {
    ++reached;
    const bool isLine = IsEgdeALine(nullptr, edge) != 0;
    if (isLine == previousIsLine) return 0;
    previousIsLine = isLine;
  }
  const bool closed = !IsAnExtremityVertex(StartOf(edge), body) && !IsAnExtremityVertex(EndOf(edge), body);
  // On a closed wire the last edge also touches the first, a pair the loop never compares. Line,
  // arc, line passes when open but fails when closed, while line, arc, line, arc passes both ways.
  // A single closed edge has no neighbour to differ from and is accepted.
  if (closed && count > 1 && previousIsLine == firstIsLine) return 0;
  return 1;
}
