// Wire extremities and walks, clearance and extremity wires, lines and middle points, the relative
// orientation of two wires, profile continuity, and the closest projection and intersection.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVHybIntersect.h"
#include "QRVISpecObject.h"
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

double ResolutionOf(const QRVGeoFactory* factory) { return factory->GetTolerance().GetResolution(0); }

QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

double LengthOf(const QRVBody& wire) {
  double length = 0;
  for (QRVCell* edge : wire.GetAllCells(1)) length += static_cast<QRVEdge*>(edge)->GetLength();
  return length;
}

// The point that far along the wire from the vertex (negative lengths run backwards), or null.
QRVBody* PointAlong(QRVGeoFactory& factory, QRVTopData& topData, QRVBody& wire, QRVVertex& from,
                    double length) {
  QRVBody* fromBody = QRVSmOperatorContext::VertexBody(factory, from);
  QRVBody* point = nullptr;
  QRVProtect(
      [&] {
        std::unique_ptr<QRVBodyFromLengthOnWire> along(QRVCreateBodyFromLengthOnWire(
            &factory, &topData, &wire, fromBody, length, QRVBodyFromLengthOnWire::Length, 1));
        along->Run();
        point = along->GetResult();
        return S_OK;
      },
      QRV_HERE);
  factory.Remove(fromBody);
  return point;
}

// A new body holding every wire domain of the bodies, in order.
QRVBody* Gathered(QRVGeoFactory& factory, const std::vector<QRVBody*>& bodies) {
  QRVBody* all = factory.CreateBody(1, "Unknown");
  for (QRVBody* body : bodies)
    for (QRVDomain* domain : body->GetDomains())
      if (dynamic_cast<QRVWire*>(domain)) all->AddDomain(*domain);
  return all;
}

// The wire bodies of a body, one per wire domain, and what is made from them; all temporary.
class WirePieces {
 public:
  explicit WirePieces(QRVGeoFactory& factory) : _factory(factory) {}
  WirePieces(const WirePieces&) = delete;
  WirePieces& operator=(const WirePieces&) = delete;
  ~WirePieces() {
    for (QRVBody* body : _made) _factory.Remove(body);
  }
  std::vector<QRVBody*> WiresOf(const QRVBody& body) {
    std::vector<QRVBody*> wires;
    for (QRVDomain* domain : body.GetDomains())
      if (dynamic_cast<QRVWire*>(domain))
        wires.push_back(Keep(QRVSmOperatorContext::DomainBody(_factory, *domain)));
    return wires;
  }
  QRVBody* Keep(QRVBody* body) {
    if (body) _made.push_back(body);
    return body;
  }

 private:
  QRVGeoFactory& _factory;
  std::vector<QRVBody*> _made;
};

// A clone of the wire to cut, so that the input keeps its edges.
QRVBody* CloneOf(QRVGeoFactory& factory, QRVBody& wire, QRVTopData& topData) {
  QRVBody_var clone;
  QRVBendoraTools::CloneBody(&factory, &wire, clone, &topData, 0, 1);
  return clone.Get();
}

QRVBody* Piece(QRVGeoFactory& factory, QRVBody* from, QRVBody* to, QRVBody* wire, QRVTopData& topData) {
  QRVBody_var piece;
  QRVSm_GeomOperator::KeepWireBetweenTwoPoints(&factory, from, to, wire, piece, &topData);
  return piece.Get();
}

// The wires of the body, each shortened or cut into end pieces by the rule; the wires the rule leaves
// alone go in whole.
template <class Rule>
HRESULT TrimWires(const QRVBody_var& body, QRVBody_var& result, Rule rule) {
  result = nullptr;
  if (!body || !body->GetFactory()) return E_FAIL;
  QRVGeoFactory& factory = *body->GetFactory();
  WirePieces pieces(factory);
  const std::vector<QRVBody*> wires = pieces.WiresOf(*body);
  if (wires.empty()) return E_FAIL;
  QRVSmOperatorContext context;
  std::vector<QRVBody*> results;
  for (QRVBody* wire : wires) {
    wire->Completed(1);
    const std::vector<QRVBody*> made = rule(factory, *wire, context.topData, pieces);
    if (made.empty())
      results.push_back(wire);
    else
      results.insert(results.end(), made.begin(), made.end());
  }
  result = Gathered(factory, results);
  return S_OK;
}

// The reference point of a body for the closest intersection: a plane's origin, a skin's centre or a
// wire's middle.
bool ReferencePoint(const QRVGeoFactory_var& factory, QRVTopData& topData, const QRVBody_var& reference,
                    QRVMathPoint& point) {
  const QRVList<QRVCell*> faces = reference->GetAllCells(2);
  if (faces.Size() == 1)
    if (auto* plane =
            dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(faces[1])->GetSurface()->GetBasicSurface())) {
      point = plane->GetMathPlane().GetOrigin();
      return true;
    }
  QRVDomain* first = reference->GetDomainCount() > 0 ? reference->GetDomain(1) : nullptr;
  if (dynamic_cast<QRVShell*>(first)) {
    QRVMathDirection normal;
    return SUCCEEDED(QRVSmTopoTools::GetShellMathNormal(reference, point, normal));
  }
  if (dynamic_cast<QRVWire*>(first)) {
    QRVBody_var middle;
    if (FAILED(QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, &topData, reference, middle)) || !middle)
      return false;
    const QRVList<QRVCell*> vertices = middle->GetAllCells(0);
    if (vertices.Size() == 1) point = vertices[1]->GetOwnPoint();
    factory->Remove(middle.Get());
    return vertices.Size() == 1;
  }
  return false;
}

// The distance from the point to a piece of intersection; false when it cannot be measured.
bool DistanceToPiece(const QRVGeoFactory_var& factory, QRVTopData& topData, QRVDomain& domain,
                     const QRVMathPoint& point, double& distance) {
  if (!dynamic_cast<QRVWire*>(&domain)) {
    if (domain.GetCellCount() != 1) return false;
    const QRVMathBox box = domain.GetCell(1)->GetBoundingBox();
    if (box.IsEmpty()) return false;
    distance = box.DistanceTo(QRVMathBox(point, point));
    return true;
  }
  QRVBody_var wire = QRVSmOperatorContext::DomainBody(*factory, domain);
  QRVBody_var middle;
  bool measured = false;
  if (SUCCEEDED(QRVUnFoldedAeroTopoTools::MiddlePointOnWire(factory, &topData, wire, middle)) && middle) {
    const QRVList<QRVCell*> vertices = middle->GetAllCells(0);
    if (vertices.Size() == 1) {
      distance = point.DistanceTo(vertices[1]->GetOwnPoint());
      measured = true;
    }
    factory->Remove(middle.Get());
  }
  factory->Remove(wire.Get());
  return measured;
}
}  // namespace

// --- extremities and vertices

HRESULT QRVSmTopoTools::CompareExtremities(QRVGeoFactory_var& factory, QRVEdge_var& first,
                                           QRVEdge_var& second, unsigned char& same) {
  same = 0;
  if (!factory || !first || !second) return E_FAIL;
  QRVVertex *s1 = nullptr, *e1 = nullptr, *s2 = nullptr, *e2 = nullptr;
  first->GetVertices(s1, e1);
  second->GetVertices(s2, e2);
  if (!s1 || !e1 || !s2 || !e2) return E_FAIL;
  const QRVMathPoint S1 = s1->GetMathPoint(), E1 = e1->GetMathPoint(), S2 = s2->GetMathPoint(),
                     E2 = e2->GetMathPoint();
  const double t = ResolutionOf(factory.Get());
  // Within the resolution in the same sense, strictly within it in the reversed sense.
  const bool sameSense = t >= S1.DistanceTo(S2) && t >= E1.DistanceTo(E2);
  const bool reversed = t > S1.DistanceTo(E2) && t > E1.DistanceTo(S2);
  same = sameSense || reversed ? 1 : 0;
  return S_OK;
}

unsigned char QRVSmTopoTools::VerticesAreConfused(QRVGeoFactory_var& factory, QRVVertex_var& first,
                                                  QRVVertex_var& second) {
  if (!factory || !first || !second) return 0;
  QRVMathPoint a, b;
  if (first->GetPoint() && second->GetPoint()) a = first->GetMathPoint(), b = second->GetMathPoint();
  return a.DistanceTo(b) < ResolutionOf(factory.Get()) ? 1 : 0;
}

unsigned char IsAnExtremityVertex(QRVVertex* vertex, QRVBody* body) {
  if (!vertex || !body) return 0;
  return vertex->GetCellsAboveCount(body) == 1 ? 1 : 0;
}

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
    if (!next || next == edge) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    next->GetVertices(start, end);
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
  curve = nullptr;
  const QRVZLPCell cell(configuration, edge);
  QRVGeometry* canonical = cell.ExtractCanonicalGeometry();
  if (!canonical) return E_FAIL;
  const QRVZLPCurve asCurve(configuration, dynamic_cast<QRVCurve*>(canonical));
  auto* source = dynamic_cast<QRVCurve*>(asCurve.GetZirObject(CurveType));
  QRVCrvLimits limits;
  if (!source || FAILED(asCurve.GetLimits(limits))) return S_OK;
  curve = source->GetFactory()->CreateTransformedCurve(*source, QRVMathTransformation());
  if (curve) curve->SetLimits(limits);
  return S_OK;
}

// --- trimming and making wires

HRESULT QRVSmTopoTools::ComputeClearanceWires(const QRVBody_var& body, const double& clearance,
                                              const double& gap, QRVBody_var& result) {
  return TrimWires(
      body, result, [&](QRVGeoFactory& factory, QRVBody& wire, QRVTopData& topData, WirePieces& made) {
        std::vector<QRVBody*> pieces;
        const double length = LengthOf(wire), t = ResolutionOf(&factory);
        const double reference = gap == 0 ? 4 * clearance : 2 * clearance + gap;
        const bool qualifies = length - reference > t || (gap != 0 && std::abs(length - reference) <= t);
        QRVWire* domain = FirstWire(&wire);
        QRVVertex *v1 = nullptr, *v2 = nullptr;
        if (domain) domain->GetExtremities(v1, v2);
        if (!qualifies || !v1 || !v2) return pieces;
        QRVBody* p1 = made.Keep(PointAlong(factory, topData, wire, *v1, clearance));
        QRVBody* p2 = made.Keep(PointAlong(factory, topData, wire, *v2, -clearance));
        if (!p1 || !p2) return pieces;
        if (QRVBody* clone = made.Keep(CloneOf(factory, wire, topData)))
          if (QRVBody* piece = Piece(factory, p1, p2, clone, topData)) pieces.push_back(piece);
        return pieces;
      });
}

HRESULT QRVSmTopoTools::ComputeExtremityWires(const QRVBody_var& body, const double& length,
                                              QRVBody_var& result) {
  return TrimWires(body, result,
                   [&](QRVGeoFactory& factory, QRVBody& wire, QRVTopData& topData, WirePieces& made) {
                     std::vector<QRVBody*> pieces;
                     QRVWire* domain = FirstWire(&wire);
                     QRVVertex *v1 = nullptr, *v2 = nullptr;
                     if (domain) domain->GetExtremities(v1, v2);
                     if (!(LengthOf(wire) - 2 * length > ResolutionOf(&factory)) || !v1 || !v2) return pieces;
                     QRVBody* p1 = made.Keep(PointAlong(factory, topData, wire, *v1, length));
                     QRVBody* p2 = made.Keep(PointAlong(factory, topData, wire, *v2, -length));
                     QRVBody* e1 = made.Keep(QRVSmOperatorContext::VertexBody(factory, *v1));
                     QRVBody* e2 = made.Keep(QRVSmOperatorContext::VertexBody(factory, *v2));
                     if (!p1 || !p2) return pieces;
                     QRVBody* c1 = made.Keep(CloneOf(factory, wire, topData));
                     QRVBody* c2 = made.Keep(CloneOf(factory, wire, topData));
                     if (!c1 || !c2) return pieces;
                     QRVBody* start = Piece(factory, e1, p1, c1, topData);
                     QRVBody* end = Piece(factory, p2, e2, c2, topData);
                     if (start && end) pieces = {start, end};
                     return pieces;
                   });
}

HRESULT QRVSmTopoTools::CreateBodyLineFromVertex(const QRVGeoFactory_var& factory,
                                                 const QRVBody_var& firstPoint,
                                                 const QRVBody_var& secondPoint, QRVBody_var& line,
                                                 QRVTopData* topData) {
  if (!factory || !firstPoint || !secondPoint) return E_FAIL;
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
  QRVSmOperatorContext context;
  try {
    QRVBody* from = QRVSmOperatorContext::VertexBody(*factory, *start);
    std::unique_ptr<QRVBodyFromLengthOnWire> along;
    if (!domain->IsClosed()) {
      along.reset(QRVCreateBodyFromLengthOnWire(factory.Get(), &context.topData, wire.Get(), from, 0.5,
                                                QRVBodyFromLengthOnWire::Ratio, 0));
    } else {
      if (domain->GetCellCount() == 0) return E_FAIL;
      along.reset(QRVCreateBodyFromLengthOnWire(factory.Get(), &context.topData, wire.Get(), from,
                                                domain->GetEdge(1)->GetLength() / 2,
                                                QRVBodyFromLengthOnWire::Length, 0));
    }
    QRVVertex* middle = along->GetVertex();
    factory->Remove(from);
    if (!middle) return E_FAIL;
    // The middle is a new vertex on the wire, not one of its own: the tangent is read at its point.
    const HRESULT code = QRVGmoUtilitiesBody::GetTangent(wire.Get(), middle->GetMathPoint(), tangent, point);
    normal = QRVMathDirection(planeNormal ^ tangent);
    factory->Remove(along->GetResult(), 1);
    return FAILED(code) ? code : S_OK;
  } catch (const QRVException&) {
    return E_FAIL;
  }
}

HRESULT QRVSmTopoTools::RelativeWireOrientation_ShortVsLong(QRVGeoFactory_var& factory, QRVTopData* topData,
                                                            const QRVBody_var& shortWire,
                                                            const QRVBody_var& longWire, short& orientation) {
  orientation = 0;
  QRVWire* domain = FirstWire(shortWire.Get());
  if (!domain || !factory) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection startTangent;
  domain->GetExtremities(start, end, &startTangent);
  QRVSmTopConvert convert(topData, factory.Get());
  QRVMathPoint a, b;
  if (!start || !end || FAILED(convert.GetPoint(start, a)) || FAILED(convert.GetPoint(end, b))) return E_FAIL;

  QRVBody_var startBody;
  convert.CreateBody(start, startBody);
  QRVBody_var foot;
  QRVMathVector longTangent;
  HRESULT code = GetClosestProjection(factory, startBody, longWire, foot, topData, -1.0);
  if (SUCCEEDED(code))
    code = QRVSm_GeomOperator::TangentFromWirePt(factory, longWire, foot, longTangent, topData);
  if (FAILED(code)) longTangent = QRVMathVector();
  factory->Remove(startBody.Get());
  factory->Remove(foot.Get());
  const double d = longTangent * startTangent;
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
  HRESULT code = E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    if (!dynamic_cast<QRVWire*>(domain)) continue;
    QRVBody* wire = QRVSmOperatorContext::DomainBody(*factory, *domain);
    bool passed = false;
    QRVProtect(
        [&] {
          std::unique_ptr<QRVTopWireContinuity> continuity(
              QRVCreateTopWireContinuity(factory, &context.topData, wire));
          if (!continuity) return E_FAIL;
          continuity->Run();
          passed = true;
          for (int junction = 1; junction <= continuity->GetJunctionCount() && passed; ++junction)
            passed = continuity->GetLevel(junction) >= TangentContinuity;
          return S_OK;
        },
        QRV_HERE);
    QRVError::QRVCleanLastError();
    factory->Remove(wire);
    if (passed) code = S_OK;
  }
  return code;
}

// --- projection and intersection

HRESULT QRVSmTopoTools::GetClosestProjection(const QRVGeoFactory_var& factory, const QRVBody_var& projected,
                                             const QRVBody_var& support, QRVBody_var& result,
                                             QRVTopData* topData, double parameter) {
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
  result = nullptr;
  if (!factory || !reference || !other) return E_FAIL;
  if (topData && !topData->GetSoftwareConfiguration()) return E_FAIL;
  QRVSoftwareConfiguration_var configuration =
      topData ? topData->GetSoftwareConfiguration() : QRVMake<QRVSoftwareConfiguration>().Get();
  auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  QRVTopData local(configuration.Get(), journal.get());

  QRVBody* intersection = nullptr;
  QRVProtect(
      [&] {
        std::unique_ptr<QRVHybIntersect> intersect(
            QRVCreateTopIntersect(factory.Get(), &local, reference.Get(), other.Get()));
        intersect->Run();
        intersection = intersect->GetResult();
        return S_OK;
      },
      QRV_HERE);
  QRVError::QRVCleanLastError();

  if (intersection && intersection->GetDomainCount() == 1) {
    result = intersection;
  } else if (intersection && intersection->GetDomainCount() > 1) {
    QRVMathPoint point;
    if (ReferencePoint(factory, local, reference, point)) {
      double best = NoDistanceYet;
      QRVDomain* nearest = nullptr;
      for (QRVDomain* domain : intersection->GetDomains()) {
        double distance = 0;
        if (DistanceToPiece(factory, local, *domain, point, distance) && distance < best)
          best = distance, nearest = domain;
      }
      if (nearest) result = QRVSmOperatorContext::DomainBody(*factory, *nearest);
    }
    if (!result) result = QRVSmOperatorContext::DomainBody(*factory, *intersection->GetDomain(1));
  }
  if (!result) return E_FAIL;
  if (topData && topData->GetJournal()) {
    journal->Tass();
    topData->GetJournal()->InsertJournal(journal.release());
  }
  return S_OK;
}

HRESULT QRVSmTopoTools::GetClosestIntersectionBetweenPlaneAndWire(const QRVGeoFactory_var& factory,
                                                                  const QRVBody_var& reference,
                                                                  const QRVBody_var& other,
                                                                  QRVBody_var& result, QRVTopData* topData) {
  return GetClosestIntersection(factory, reference, other, result, topData);
}

HRESULT QRVSmTopoTools::SearchFaceFaceIntersection(QRVGeoFactory_var& factory, QRVTopData* topData,
                                                   const QRVListPtrQRVCell& faces,
                                                   QRVListPtrQRVCell& intersectingFaces) {
  if (!topData || faces.IsEmpty() || !factory) return E_FAIL;
  QRVBody* shells = factory->CreateBody(1, "Unknown");
  QRVTopData quiet(topData->GetSoftwareConfiguration(), nullptr);
  const HRESULT built = QRVProtect(
      [&] {
        const QRVList<short> noSigns;
        const HRESULT code =
            QRVCreateTopCreateDomains(factory.Get(), shells, faces, &noSigns, nullptr, &quiet);
        shells->Completed(0);
        return code;
      },
      QRV_HERE);
  if (FAILED(built)) {
    QRVError::QRVCleanLastError();
    factory->Remove(shells);
    return E_FAIL;
  }
  const HRESULT checked = QRVProtect(
      [&] {
        std::unique_ptr<QRVShellIntersectionChecker> checker(
            QRVCreateShellIntersectionChecker(factory.Get(), topData, shells));
        checker->SetTopologicalResultMode(0);
        checker->SetDiagnosisMode(1);
        checker->SetOnlyDisjoinFaces(0);
        checker->Run();
        for (int i = 0; i < checker->GetDiagnosisCount(); ++i) {
          const auto& diagnosis = checker->GetDiagnosis(i);
          if (diagnosis.kind != QRVShellIntersectionChecker::FacesKind ||
              diagnosis.type != QRVShellIntersectionChecker::TwoFacesType || !diagnosis.first ||
              !diagnosis.second)
            continue;
          for (QRVCell* face :
               {static_cast<QRVCell*>(diagnosis.first), static_cast<QRVCell*>(diagnosis.second)})
            if (!intersectingFaces.Contains(face)) intersectingFaces.Append(face);
        }
        return S_OK;
      },
      QRV_HERE);
  factory->Remove(shells);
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

HRESULT QRVSmTopoTools::CheckLayDown(const QRVISpecObject_var& feature, unsigned char& laidDown) {
  laidDown = 0;
  if (!feature) return E_FAIL;
  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(feature, body)) || !body || !body->GetFactory()) return E_FAIL;
  QRVGeoFactory* factory = body->GetFactory();
  QRVSmOperatorContext context;
  return QRVProtect(
      [&] {
        QRVBody_var support;
        std::unique_ptr<QRVSmProject> project(
            QRVSmCreateProject(factory, &context.topData, body, support, nullptr));
        project->SetMaxDistance(ResolutionOf(factory));
        project->Run();
        if (!project->GetResult()) return E_FAIL;
        laidDown = 1;
        return S_OK;
      },
      QRV_HERE);
}
