// Wire extremities and walks, clearance and extremity wires, lines and middle points, the relative
// orientation of two wires, profile continuity, and the closest projection and intersection.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVHybIntersect.h"
#include "QRVISpecObject.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTopoToolsContext.h"
#include "QRVSm_GeomOperator.h"
#include "QRVTopCheckers.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVUnFoldedAeroTopoTools.h"
#include "QRVZLPCell.h"
#include "QRVZLPCurve.h"

namespace {
// The best distance a piece of intersection starts from.
constexpr double NoDistanceYet = 10000000.0;
// Asks a geometry for any curve.
constexpr unsigned int CurveType = 0x3000002;
// A continuity below this at a vertex is a corner.
constexpr int TangentContinuity = 1;

// The tolerance for the length and coincidence tests below, read from the factory so that they
// follow its precision and not a fixed number.
double ResolutionOf(const QRVGeoFactory* factory) { return factory->GetTolerance().GetResolution(0); }

// Domains are numbered from 1. Only the first one is looked at: a body whose wire comes after some
// other domain gives null, as do a null and an empty body.
QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

// Sums the edges of the whole body, so the figure is one wire's length only when the body holds a
// single wire. The rules run by TrimWires rely on that, as each is given a body made from one
// domain.
double LengthOf(const QRVBody& wire) {
  double length = 0;
  for (QRVCell* edge : wire.GetAllCells(1)) length += static_cast<QRVEdge*>(edge)->GetLength();
  return length;
}

// The point that far along the wire from the vertex (negative lengths run backwards), or null.
QRVSmOwnedBody PointAlong(QRVGeoFactory& factory, QRVTopData& topData, QRVBody& wire, QRVVertex& from,
                          double length) {
  const QRVSmOwnedBody fromBody(factory, QRVSmOperatorContext::VertexBody(factory, from));
  QRVSmOwnedBody point;
  // The status is not kept. The point is assigned after the run has succeeded, so a platform error
  // leaves it empty, and the callers test it for that.
  QRVProtect(
      [&] {
        std::unique_ptr<QRVBodyFromLengthOnWire> along(QRVCreateBodyFromLengthOnWire(
            &factory, &topData, &wire, fromBody.Get(), length, QRVBodyFromLengthOnWire::Length, 1));
        along->Run();
        point = QRVSmOwnedBody(factory, along->GetResult());
        return S_OK;
      },
      QRV_HERE);
  return point;
}

// A new body holding every wire domain of the bodies, in order.
QRVBody* Gathered(QRVGeoFactory& factory, const std::vector<QRVBody*>& bodies) {
  // Returned as a bare pointer with no owner attached, unlike the other helpers here: the caller
  // takes the new body over.
  QRVBody* all = factory.CreateBody(1, "Unknown");
  for (QRVBody* body : bodies)
    for (QRVDomain* domain : body->GetDomains())
      if (dynamic_cast<QRVWire*>(domain)) all->AddDomain(*domain);
  return all;
}

// A clone of the wire to cut, so that the input keeps its edges.
QRVSmOwnedBody CloneOf(QRVGeoFactory& factory, QRVBody& wire, QRVTopData& topData) {
  QRVBody_var clone;
  QRVBendoraTools::CloneBody(&factory, &wire, clone, &topData, 0, 1);
  return {factory, clone.Get()};
}

// The part of the wire between the two points; null when either point or the wire is missing.
QRVSmOwnedBody Piece(QRVGeoFactory& factory, const QRVSmOwnedBody& from, const QRVSmOwnedBody& to,
                     const QRVSmOwnedBody& wire, QRVTopData& topData) {
  // Lets the callers chain the steps without testing each one: a missing point or clone comes out
  // as an empty piece, the same as a cut that gave nothing.
  if (!from || !to || !wire) return {};
  QRVBody_var piece;
  QRVSm_GeomOperator::KeepWireBetweenTwoPoints(&factory, from.Get(), to.Get(), wire.Get(), piece, &topData);
  return {factory, piece.Get()};
}

// The wires of the body, each shortened or cut into end pieces by the rule; the wires the rule leaves
// alone go in whole. The rule's pieces are temporary too: only the gathered result is handed over.
template <class Rule>
HRESULT TrimWires(const QRVBody_var& body, QRVBody_var& result, Rule rule) {
  // Cleared first, so that the early failures below leave a null result and not a body from an
  // earlier call.
  result = nullptr;
  if (!body || !body->GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *body->GetFactory();
  // Each wire domain gets a body of its own, which lets the rule use FirstWire and LengthOf on it
  // without meeting the other wires.
  std::vector<QRVSmOwnedBody> wires;
  for (QRVDomain* domain : body->GetDomains())
    if (dynamic_cast<QRVWire*>(domain))
      wires.emplace_back(factory, QRVSmOperatorContext::DomainBody(factory, *domain));
  if (wires.empty()) return E_FAIL;
  QRVSmOperatorContext context;
  // The owners of the cut pieces stay here until the result is gathered, while results holds bare
  // pointers in output order. Those point to the bodies and not to the vector's elements, so they
  // survive the growth of the vector.
  std::vector<QRVSmOwnedBody> pieces;
  std::vector<QRVBody*> results;
  for (QRVSmOwnedBody& wire : wires) {
    wire->Completed(1);
    std::vector<QRVSmOwnedBody> made = rule(factory, *wire, context.topData);
    // The input order is kept. With three wires of which the second is left alone, the result
    // holds the pieces of the first, the whole second wire, then the pieces of the third.
    if (made.empty()) results.push_back(wire.Get());
    for (QRVSmOwnedBody& piece : made) results.push_back(pieces.emplace_back(std::move(piece)).Get());
  }
  // Must run before the function returns: wires and pieces own the bodies read here, and they go
  // out of scope at the end.
  result = Gathered(factory, results);
  return S_OK;
}

// The reference point of a body for the closest intersection: a plane's origin, a skin's centre or a
// wire's middle.
bool ReferencePoint(const QRVGeoFactory_var& factory, QRVTopData& topData, const QRVBody_var& reference,
                    QRVMathPoint& point) {
  // Tried before the shell test, so a single planar face gives its plane's origin and not the
  // point of its shell. Two faces or more go on to the tests on the first domain, even when they
  // are planar.
  const QRVList<QRVCell*> faces = reference->GetAllCells(2);
  if (faces.Size() == 1)
    if (auto* plane =
            dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(faces[1])->GetSurface()->GetBasicSurface())) {
      point = plane->GetMathPlane().GetOrigin();
      return true;
    }
  QRVDomain* first = reference->GetDomainCount() > 0 ? reference->GetDomain(1) : nullptr;
  if (dynamic_cast<QRVShell*>(first)) {
    // GetShellMathNormal gives a point and a normal together; the normal is not used.
    QRVMathDirection normal;
    return SUCCEEDED(QRVSmTopoTools::GetShellMathNormal(reference, point, normal));
  }
  if (dynamic_cast<QRVWire*>(first)) {
    QRVBody_var middle;
    const HRESULT found = QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, &topData, reference, middle);
    // Owned before the status is looked at, so that a middle body handed back along with a failure
    // is still taken care of. DistanceToPiece does the same.
    const QRVSmOwnedBody owned(*factory, middle.Get());
    if (FAILED(found) || !owned) return false;
    const QRVList<QRVCell*> vertices = owned->GetAllCells(0);
    // The point is written only when the middle body has exactly one vertex; otherwise it keeps
    // the caller's value and the answer is false.
    if (vertices.Size() == 1) point = vertices[1]->GetOwnPoint();
    return vertices.Size() == 1;
  }
  return false;
}

// The distance from the point to a piece of intersection; false when it cannot be measured.
bool DistanceToPiece(const QRVGeoFactory_var& factory, QRVTopData& topData, QRVDomain& domain,
                     const QRVMathPoint& point, double& distance) {
  // A piece that is not a wire is measured only when it has a single cell, such as an isolated
  // vertex. The distance is then taken from the cell's bounding box to a box reduced to the point.
  if (!dynamic_cast<QRVWire*>(&domain)) {
    if (domain.GetCellCount() != 1) return false;
    const QRVMathBox box = domain.GetCell(1)->GetBoundingBox();
    if (box.IsEmpty()) return false;
    distance = box.DistanceTo(QRVMathBox(point, point));
    return true;
  }
  // A wire is measured to its middle, not to its nearest place. For a straight piece from x = 0 to
  // x = 10 and a point at x = 0, the distance is 5 and not 0.
  const QRVSmOwnedBody wire(*factory, QRVSmOperatorContext::DomainBody(*factory, domain));
  QRVBody_var middle;
  const HRESULT found = QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, &topData, wire.Get(), middle);
  const QRVSmOwnedBody owned(*factory, middle.Get());
  if (FAILED(found) || !owned) return false;
  const QRVList<QRVCell*> vertices = owned->GetAllCells(0);
  if (vertices.Size() != 1) return false;
  distance = point.DistanceTo(vertices[1]->GetOwnPoint());
  return true;
}
}  // namespace

// --- extremities and vertices

HRESULT QRVSmTopoTools::CompareExtremities(QRVGeoFactory_var& factory, QRVEdge_var& first,
                                           QRVEdge_var& second, unsigned char& same) {
  // Stays 0 on failure, so the return code must be read to tell edges that differ from edges that
  // could not be compared.
  same = 0;
  if (!factory || !first || !second) return E_FAIL;
  QRVVertex *s1 = nullptr, *e1 = nullptr, *s2 = nullptr, *e2 = nullptr;
  first->GetVertices(s1, e1);
  second->GetVertices(s2, e2);
  if (!s1 || !e1 || !s2 || !e2) return E_FAIL;
  const QRVMathPoint S1 = s1->GetMathPoint(), E1 = e1->GetMathPoint(), S2 = s2->GetMathPoint(),
                     E2 = e2->GetMathPoint();
  // Only the end points are compared, not the curves between them: a line and an arc that join the
  // same two points count as the same.
  const double t = ResolutionOf(factory.Get());
  // Within the resolution in the same sense, strictly within it in the reversed sense.
  const bool sameSense = t >= S1.DistanceTo(S2) && t >= E1.DistanceTo(E2);
  const bool reversed = t > S1.DistanceTo(E2) && t > E1.DistanceTo(S2);
  same = sameSense || reversed ? 1 : 0;
  return S_OK;
}

unsigned char QRVSmTopoTools::VerticesAreConfused(QRVGeoFactory_var& factory, QRVVertex_var& first,
                                                  QRVVertex_var& second) {
  // There is no error code here, so a missing factory or vertex is answered as not confused.
  if (!factory || !first || !second) return 0;
  QRVMathPoint a, b;
  if (first->GetPoint() && second->GetPoint()) a = first->GetMathPoint(), b = second->GetMathPoint();
  return a.DistanceTo(b) < ResolutionOf(factory.Get()) ? 1 : 0;
}

// The end of an open wire has one cell above it in the body, a vertex between two edges has two
// and a branching has three or more, so only exactly one counts. A vertex with nothing above it in
// this body is no extremity either.
unsigned char IsAnExtremityVertex(QRVVertex* vertex, QRVBody* body) {
  if (!vertex || !body) return 0;
  return vertex->GetCellsAboveCount(body) == 1 ? 1 : 0;
}

// One step of a walk. The edge and vertex are both input and output: on success they become the
// next edge and its far end, ready for the next call; on failure they are unchanged. On a closed
// wire of several edges there is always a next edge, so the caller must notice when it is back at
// its start. With a null edge the walk begins on the first edge found.
HRESULT GetNextEdgeAndVertex(QRVEdge*& edge, QRVVertex*& vertex, QRVBody* body) {
  if (!vertex) return E_FAIL;
  QRVList<QRVCellAbove> around;
  if (FAILED(QRVProtect(
          [&] {
            around = vertex->GetCellsAbove(body);
            return S_OK;
          },
          QRV_HERE)))
    return E_FAIL;
  for (const QRVCellAbove& above : around) {
    auto* next = dynamic_cast<QRVEdge*>(above.cell);
    // Skips the edge the walk came from. At a branching, the first other edge in the list is
    // taken.
    if (!next || next == edge) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    next->GetVertices(start, end);
    // The edge may be stored in either direction. Standing at B, an edge from B to C and one from
    // C to B both lead to C.
    vertex = start == vertex ? end : start;
    edge = next;
    return S_OK;
  }
  return E_FAIL;
}

unsigned char IsEgdeALine(QRVSoftwareConfiguration* configuration, QRVEdge* edge) {
  return QRVZLPCell(configuration, edge).IsALine(3) ? 1 : 0;
}

// A copy of the line or circle that stands for the edge, over the limits of that curve.
HRESULT GetCanonicCurve(QRVSoftwareConfiguration* configuration, QRVEdge* edge, QRVCurve*& curve) {
  // There are three outcomes: E_FAIL when the edge has no canonical geometry, S_OK with a curve,
  // and S_OK with a null curve when no curve or limits can be read. The caller has to test the
  // curve as well as the code.
  curve = nullptr;
  const QRVZLPCell cell(configuration, edge);
  QRVGeometry* canonical = cell.ExtractCanonicalGeometry();
  if (!canonical) return E_FAIL;
  const QRVZLPCurve asCurve(configuration, dynamic_cast<QRVCurve*>(canonical));
  auto* source = dynamic_cast<QRVCurve*>(asCurve.GetZirObject(CurveType));
  QRVCrvLimits limits;
  if (!source || FAILED(asCurve.GetLimits(limits))) return S_OK;
  // Transforming by a default transformation is the way to get the copy; the limits are then set
  // on the copy and the source is left as it was.
  curve = source->GetFactory()->CreateTransformedCurve(*source, QRVMathTransformation());
  if (curve) curve->SetLimits(limits);
  return S_OK;
}

// --- trimming and making wires

HRESULT QRVSmTopoTools::ComputeClearanceWires(const QRVBody_var& body, const double& clearance,
                                              const double& gap, QRVBody_var& result) {
  return TrimWires(body, result, [&](QRVGeoFactory& factory, QRVBody& wire, QRVTopData& topData) {
    std::vector<QRVSmOwnedBody> pieces;
    const double length = LengthOf(wire), t = ResolutionOf(&factory);
    // The shortest length worth trimming. With a clearance of 5 and no gap it is 20, so a wire of
    // 30 is cut to its middle 20. With a gap of 3 it is 13, which is both clearances plus the gap
    // that must remain.
    const double reference = gap == 0 ? 4 * clearance : 2 * clearance + gap;
    // A wire equal to the reference within the resolution is trimmed only when a gap is given. For
    // the same numbers, a wire of 13 with a gap of 3 is cut down to 3, while a wire of 20 without
    // a gap stays whole.
    const bool qualifies = length - reference > t || (gap != 0 && std::abs(length - reference) <= t);
    QRVWire* domain = FirstWire(&wire);
    QRVVertex *v1 = nullptr, *v2 = nullptr;
    // A closed wire has no extremity.
    if (domain) domain->GetExtremities(v1, v2);
    if (!qualifies || !v1 || !v2) return pieces;
    const QRVSmOwnedBody p1 = PointAlong(factory, topData, wire, *v1, clearance);
    const QRVSmOwnedBody p2 = PointAlong(factory, topData, wire, *v2, -clearance);
    if (!p1 || !p2) return pieces;
    // Pieces also stays empty when a point, the clone or the cut cannot be made. TrimWires then
    // keeps the whole wire and still returns S_OK.
    const QRVSmOwnedBody clone = CloneOf(factory, wire, topData);
    if (QRVSmOwnedBody piece = Piece(factory, p1, p2, clone, topData)) pieces.push_back(std::move(piece));
    return pieces;
  });
}

HRESULT QRVSmTopoTools::ComputeExtremityWires(const QRVBody_var& body, const double& length,
                                              QRVBody_var& result) {
  // Keeps the two ends of each wire and drops what lies between. With a length of 10, a wire of 50
  // gives the pieces 0 to 10 and 40 to 50.
  return TrimWires(body, result, [&](QRVGeoFactory& factory, QRVBody& wire, QRVTopData& topData) {
    std::vector<QRVSmOwnedBody> pieces;
    QRVWire* domain = FirstWire(&wire);
    QRVVertex *v1 = nullptr, *v2 = nullptr;
    if (domain) domain->GetExtremities(v1, v2);
    // The middle left out must be longer than the resolution, so the two pieces cannot meet or
    // overlap. With a length of 10, a wire of 20 stays whole.
    if (!(LengthOf(wire) - 2 * length > ResolutionOf(&factory)) || !v1 || !v2) return pieces;
    const QRVSmOwnedBody p1 = PointAlong(factory, topData, wire, *v1, length);
    const QRVSmOwnedBody p2 = PointAlong(factory, topData, wire, *v2, -length);
    // The cut takes its limits as bodies, so the wire's own end vertices need one each, like the
    // two points along it.
    QRVBody_var end1, end2;
    QRVSmTopConvert convert(&topData, &factory);
    convert.CreateBody(v1, end1);
    convert.CreateBody(v2, end2);
    const QRVSmOwnedBody e1(factory, end1.Get()), e2(factory, end2.Get());
    if (!p1 || !p2 || !e1 || !e2) return pieces;
    // One clone for each cut, because the first cut would change the wire that the second has to
    // start from.
    const QRVSmOwnedBody c1 = CloneOf(factory, wire, topData);
    const QRVSmOwnedBody c2 = CloneOf(factory, wire, topData);
    if (!c1 || !c2) return pieces;
    QRVSmOwnedBody start = Piece(factory, e1, p1, c1, topData);
    QRVSmOwnedBody end = Piece(factory, p2, e2, c2, topData);
    // Both ends or neither: with only one piece made, the list stays empty and TrimWires keeps the
    // whole wire instead of half a result.
    if (start && end) {
      pieces.push_back(std::move(start));
      pieces.push_back(std::move(end));
    }
    return pieces;
  });
}

HRESULT QRVSmTopoTools::CreateBodyLineFromVertex(const QRVGeoFactory_var& factory,
                                                 const QRVBody_var& firstPoint,
                                                 const QRVBody_var& secondPoint, QRVBody_var& line,
                                                 QRVTopData* topData) {
  if (!factory || !firstPoint || !secondPoint) return E_FAIL;
  // Stands in when the caller passes no topological data. It is declared outside the try block so
  // that it outlives the operator that uses it.
  QRVSmOperatorContext context;
  QRVTopData* used = topData ? topData : &context.topData;
  try {
    line = QRVCreateTopLineFromPoints(factory.Get(), used, firstPoint.Get(), secondPoint.Get());
  } catch (const QRVException&) {
    return E_FAIL;
  }
  return line ? S_OK : E_FAIL;
}

HRESULT QRVSmTopoTools::MiddlePointOnWire(QRVGeoFactory_var& factory, QRVTopData* topData,
                                          const QRVBody_var& wire, QRVBody_var& point) {
  const QRVBody_var copy = wire;
  return QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, topData, copy, point);
}

// A closed wire has no extremity: both forms start from its vertex 0.
HRESULT QRVSmTopoTools::MiddleNormaleOnPlanarWire(const QRVBody_var& wire,
                                                  const QRVMathDirection& planeNormal,
                                                  const QRVGeoFactory_var& factory, QRVMathPoint& point,
                                                  QRVMathDirection& tangent, QRVMathDirection& normal) {
  QRVWire* domain = FirstWire(wire.Get());
  QRVVertex* start = domain ? domain->GetVertex(0) : nullptr;
  if (!wire || !domain || !start || !factory) return E_FAIL;
  // Edge 1 is read below for a closed wire, so there must be one.
  if (domain->IsClosed() && domain->GetCellCount() == 0) return E_FAIL;
  QRVSmOperatorContext context;
  const QRVSmOwnedBody from(*factory, QRVSmOperatorContext::VertexBody(*factory, *start));
  try {
    // An open wire is measured by ratio, 0.5 of the whole from vertex 0. A closed one is measured
    // by length, half of edge 1 from vertex 0: a closed wire of a single edge of length 40 gives
    // the point at 20.
    std::unique_ptr<QRVBodyFromLengthOnWire> along;
    if (!domain->IsClosed())
      along.reset(QRVCreateBodyFromLengthOnWire(factory.Get(), &context.topData, wire.Get(), from.Get(), 0.5,
                                                QRVBodyFromLengthOnWire::Ratio, 0));
    else
      along.reset(QRVCreateBodyFromLengthOnWire(factory.Get(), &context.topData, wire.Get(), from.Get(),
                                                domain->GetEdge(1)->GetLength() / 2,
                                                QRVBodyFromLengthOnWire::Length, 0));
    // The operator's result is the body of the middle vertex, read without running it.
    const QRVSmOwnedBody middleBody(*factory, along->GetResult());
    // The vertex belongs to middleBody, which therefore has to stay in scope until the tangent has
    // been read at its point.
    QRVVertex* middle = middleBody ? along->GetVertex() : nullptr;
    if (!middle) return E_FAIL;
    // The middle is a new vertex on the wire, not one of its own: the tangent is read at its point.
    const HRESULT code = QRVGmoUtilitiesBody::GetTangent(wire.Get(), middle->GetMathPoint(), tangent, point);
    if (FAILED(code)) return code;
    // The cross product lies in the plane and is square to the wire. With a plane normal along z
    // and a tangent along x it points along y, and reversing either input reverses it.
    normal = QRVMathDirection(planeNormal ^ tangent);
    return S_OK;
  } catch (const QRVException&) {
    // A platform error is discarded: the caller names the failure.
    return E_FAIL;
  }
}

// Compares the direction of the short wire at its start with the direction of the long wire at the
// foot of that start point. The result is 1 for the same sense and -1 for the opposite one; 0
// comes with a failure code.
HRESULT QRVSmTopoTools::RelativeWireOrientation_ShortVsLong(QRVGeoFactory_var& factory, QRVTopData* topData,
                                                            const QRVBody_var& shortWire,
                                                            const QRVBody_var& longWire, short& orientation) {
  orientation = 0;
  QRVWire* domain = FirstWire(shortWire.Get());
  if (!domain || !factory) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection startTangent;
  // This call also gives the tangent at the start, the only direction of the short wire that is
  // used. A closed short wire has no extremity and fails at the test below.
  domain->GetExtremities(start, end, &startTangent);
  QRVSmTopConvert convert(topData, factory.Get());
  QRVMathPoint a, b;
  if (!start || !end || FAILED(convert.GetPoint(start, a)) || FAILED(convert.GetPoint(end, b))) return E_FAIL;

  QRVBody_var startBody;
  convert.CreateBody(start, startBody);
  const QRVSmOwnedBody ownedStart(*factory, startBody.Get());
  QRVBody_var foot;
  QRVMathVector longTangent;
  HRESULT code = GetClosestProjection(factory, startBody, longWire, foot, topData, -1.0);
  // Owned whatever the projection returned, and kept until the end because the tangent on the long
  // wire is read at this foot.
  const QRVSmOwnedBody ownedFoot(*factory, foot.Get());
  if (SUCCEEDED(code))
    code = QRVSm_GeomOperator::TangentFromWirePt(factory, longWire, foot, longTangent, topData);
  // Cleared so that no partly written tangent decides the sign. The code keeps the failure and is
  // what the last line returns.
  if (FAILED(code)) longTangent = QRVMathVector();
  const double d = longTangent * startTangent;
  // Wires square to each other have no relative sense. The test is for exactly zero, so a product
  // as small as 0.001 still gives 1.
  if (d == 0) return E_FAIL;
  orientation = d > 0 ? 1 : -1;
  return code;
}

// A wire passes when its continuity could be read at every vertex and none is a corner; a wire whose
// continuity could not be computed does not pass.
HRESULT QRVSmTopoTools::IsProfileTangentContinuous(const QRVISpecObject_var& profile) {
  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(profile, body)) || !body || !body->GetFactory()) return E_FAIL;
  QRVGeoFactory* factory = body->GetFactory();
  QRVSmOperatorContext context;
  // Starts as a failure and becomes S_OK with the first wire that passes; later wires do not turn
  // it back. A profile without a wire fails.
  HRESULT code = E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    if (!dynamic_cast<QRVWire*>(domain)) continue;
    const QRVSmOwnedBody wire(*factory, QRVSmOperatorContext::DomainBody(*factory, *domain));
    // Set to true only once the run has returned, so an operator that is missing or throws leaves
    // the wire as not passed.
    bool passed = false;
    QRVProtect(
        [&] {
          std::unique_ptr<QRVTopWireContinuity> continuity(
              QRVCreateTopWireContinuity(factory, &context.topData, wire.Get()));
          if (!continuity) return E_FAIL;
          continuity->Run();
          // A wire without junctions passes, as nothing can turn this back. With levels 2, 1 and 0
          // the loop stops at the third junction, which is a corner.
          passed = true;
          for (int junction = 1; junction <= continuity->GetJunctionCount() && passed; ++junction)
            passed = continuity->GetLevel(junction) >= TangentContinuity;
          return S_OK;
        },
        QRV_HERE);
    // The outcome is already in passed, so an error left by this wire is cleared before the next
    // one is examined.
    QRVError::QRVCleanLastError();
    if (passed) code = S_OK;
  }
  return code;
}

// --- projection and intersection

HRESULT QRVSmTopoTools::GetClosestProjection(const QRVGeoFactory_var& factory, const QRVBody_var& projected,
                                             const QRVBody_var& support, QRVBody_var& result,
                                             QRVTopData* topData, double parameter) {
  // The guard gives a platform error back as a code, so callers such as
  // RelativeWireOrientation_ShortVsLong have only an HRESULT to test.
  return QRVProtect(
      [&] {
        return QRVUnFoldedAeroTopoTools::GetClosestProjection(factory, projected, support, result, topData,
                                                              parameter);
      },
      QRV_HERE);
}

// A piece whose distance cannot be measured takes no part in the choice; the first piece stands when
// none could be measured.
HRESULT QRVSmTopoTools::GetClosestIntersection(const QRVGeoFactory_var& factory, const QRVBody_var& reference,
                                               const QRVBody_var& other, QRVBody_var& result,
                                               QRVTopData* topData) {
  // Cleared first because the code below uses a null result to mean that nothing has been chosen
  // yet.
  result = nullptr;
  if (!factory || !reference || !other) return E_FAIL;
  if (topData && !topData->GetSoftwareConfiguration()) return E_FAIL;
  // The caller's configuration is used when there is one, so that the intersection runs under the
  // same settings; without topological data a new one is made.
  QRVSoftwareConfiguration_var configuration =
      topData ? topData->GetSoftwareConfiguration() : QRVMake<QRVSoftwareConfiguration>().Get();
  // The work is recorded in a journal of its own and reaches the caller's only on success. It is
  // declared before local, which holds a bare pointer to it, so it is destroyed after it.
  auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  QRVTopData local(configuration.Get(), journal.get());

  // The intersection is handed over when it is the result; otherwise the kept piece is put in a body of
  // its own and the intersection goes.
  QRVSmOwnedBody intersection;
  // The status is not kept: a failed run leaves the intersection empty, which skips both branches
  // below and ends in E_FAIL.
  QRVProtect(
      [&] {
        std::unique_ptr<QRVHybIntersect> intersect(
            QRVCreateTopIntersect(factory.Get(), &local, reference.Get(), other.Get()));
        intersect->Run();
        intersection = QRVSmOwnedBody(*factory, intersect->GetResult());
        return S_OK;
      },
      QRV_HERE);
  QRVError::QRVCleanLastError();

  if (intersection && intersection->GetDomainCount() == 1) {
    // Ownership passes to the caller here; without the release the body would go with its owner at
    // the end of the function.
    result = intersection.Release();
  } else if (intersection && intersection->GetDomainCount() > 1) {
    QRVMathPoint point;
    if (ReferencePoint(factory, local, reference, point)) {
      // Pieces this far away or further are not chosen by distance. If that rules out all of them,
      // the first piece is taken below.
      double best = NoDistanceYet;
      QRVDomain* nearest = nullptr;
      for (QRVDomain* domain : intersection->GetDomains()) {
        double distance = 0;
        // The comparison is strict, so the earlier of two equally near pieces wins: distances of
        // 12, 5 and 5 select the second piece.
        if (DistanceToPiece(factory, local, *domain, point, distance) && distance < best)
          best = distance, nearest = domain;
      }
      if (nearest) result = QRVSmOperatorContext::DomainBody(*factory, *nearest);
    }
    // Reached without a result when the reference has no usable point or no piece could be
    // measured. There is at least one more domain than needed here, so domain 1 exists.
    if (!result) result = QRVSmOperatorContext::DomainBody(*factory, *intersection->GetDomain(1));
  }
  if (!result) return E_FAIL;
  if (topData && topData->GetJournal()) {
    // Has to come before the journal is handed over, since release gives up the pointer. Without a
    // caller's journal, the private one simply goes with its owner.
    journal->Tass();
    topData->GetJournal()->InsertJournal(journal.release());
  }
  return S_OK;
}

// The kinds of the two bodies are not checked. The order matters: nearness is measured from the
// first body, so swapping the plane and the wire can select another piece.
HRESULT QRVSmTopoTools::GetClosestIntersectionBetweenPlaneAndWire(const QRVGeoFactory_var& factory,
                                                                  const QRVBody_var& reference,
                                                                  const QRVBody_var& other,
                                                                  QRVBody_var& result, QRVTopData* topData) {
  return GetClosestIntersection(factory, reference, other, result, topData);
}

HRESULT QRVSmTopoTools::SearchFaceFaceIntersection(QRVGeoFactory_var& factory, QRVTopData* topData,
                                                   const QRVListPtrQRVCell& faces,
                                                   QRVListPtrQRVCell& intersectingFaces) {
  // Emptied first, so faces from an earlier call do not mix in. An empty list with S_OK means that
  // the check ran and reported no pair of faces.
  intersectingFaces.RemoveAll();
  if (!topData || faces.IsEmpty() || !factory) return E_FAIL;
  const QRVSmOwnedBody shells = QRVSmOwnedBody::Create(*factory);
  // Shares the caller's configuration but has no journal, so building the temporary shells leaves
  // no record in the caller's. The checker further down does use the caller's data.
  QRVTopData quiet(topData->GetSoftwareConfiguration(), nullptr);
  const HRESULT built = QRVProtect(
      [&] {
        const QRVList<short> noSigns;
        const HRESULT code =
            QRVCreateTopCreateDomains(factory.Get(), shells.Get(), faces, &noSigns, nullptr, &quiet);
        shells->Completed(0);
        return code;
      },
      QRV_HERE);
  if (FAILED(built)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  const HRESULT checked = QRVProtect(
      [&] {
        std::unique_ptr<QRVShellIntersectionChecker> checker(
            QRVCreateShellIntersectionChecker(factory.Get(), topData, shells.Get()));
        // The answer is read from the diagnoses alone; no result body is fetched from the checker.
        checker->SetTopologicalResultMode(0);
        checker->SetDiagnosisMode(1);
        checker->SetOnlyDisjoinFaces(0);
        checker->Run();
        // Diagnoses are numbered from 0, unlike domains and cells, which start at 1.
        for (int i = 0; i < checker->GetDiagnosisCount(); ++i) {
          const auto& diagnosis = checker->GetDiagnosis(i);
          if (diagnosis.kind != QRVShellIntersectionChecker::FacesKind ||
              diagnosis.type != QRVShellIntersectionChecker::TwoFacesType || !diagnosis.first ||
              !diagnosis.second)
            continue;
          // A face can appear in several pairs but is listed once: if A meets B and A meets C, the
          // list is A, B, C.
          for (QRVCell* face :
               {static_cast<QRVCell*>(diagnosis.first), static_cast<QRVCell*>(diagnosis.second)})
            if (!intersectingFaces.Contains(face)) intersectingFaces.Append(face);
        }
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(checked)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmTopoTools::FindBorderCellsFromBody(const QRVBody_var& body, QRVListPtrQRVCell& cells) {
  return QRVUnFoldedAeroTopoTools::FindBorderCellsFromBody(body, cells);
}

HRESULT QRVSmTopoTools::FindLyingOnSupportFromBody(const QRVCell_var& cell, const QRVBody_var& body,
                                                   QRVListPtrQRVCell& cells) {
  return QRVUnFoldedAeroTopoTools::FindLyingOnSupportFromBody(cell, body, cells);
}

// The projection always hands back a result body, empty when nothing of the body projects: the body is
// laid down only when that result holds a domain. The result is the caller's, and is removed here.
HRESULT QRVSmTopoTools::CheckLayDown(const QRVISpecObject_var& feature, unsigned char& laidDown) {
  laidDown = 0;
  if (!feature) return E_FAIL;
  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(feature, body)) || !body || !body->GetFactory()) return E_FAIL;
  QRVGeoFactory* factory = body->GetFactory();
  QRVSmOperatorContext context;
  // An empty body given to the projection as its support. It is owned out here so that it outlives
  // the operator inside the guard.
  const QRVSmOwnedBody empty = QRVSmOwnedBody::Create(*factory);
  return QRVProtect(
      [&] {
        QRVBody_var support = empty.Get();
        std::unique_ptr<QRVSmProject> project(
            QRVSmCreateProject(factory, &context.topData, body, support, nullptr));
        // Limits the projection to the resolution, so geometry further from its target than that
        // does not count as laid down.
        project->SetMaxDistance(ResolutionOf(factory));
        project->Run();
        const QRVSmOwnedBody result(*factory, project->GetResult());
        // A body that is not laid down is reported as E_FAIL with the flag at 0, the same as a
        // projection that failed, so the caller cannot tell the two apart.
        if (!result || result->GetDomainCount() == 0) return E_FAIL;
        laidDown = 1;
        return S_OK;
      },
      QRV_HERE);
}
