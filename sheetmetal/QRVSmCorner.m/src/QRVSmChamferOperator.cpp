// Corner chamfers of thickness edges. At a convex corner the two points at the chamfer distances from
// the corner along its boundaries are joined by the geodesic of the skin around the corner, the wire
// along which the builder cuts the corner off; a distance longer than its boundary edge goes on along
// the chain that continues it. At a concave corner the chamfer face fills the inner corner.
#include "QRVSmChamferOperator.h"

#include <cmath>
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVDynChamfer.h"
#include "QRVError.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmCornerWires.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopCorner.h"
#include "QRVTopExtrapolWire.h"
#include "QRVTopMeasures.h"

namespace {

// Journals of their own for intermediate bodies: from these levels of the feature and of the
// modification.
constexpr short kLevelNewForm = 332;
constexpr short kModificationNewForm = 21;
// The cutting wire laid on the corner support alone rather than on the whole skin.
constexpr short kModificationLocalSupport = 22;
// The geodesic's journal and the lay-down's packed before they join the operator's, below these.
constexpr short kModificationUnpackedJournals = 3;
// The geodesic's journal names the faces around the selected edge as its sources.
constexpr short kLevelGeodesicSources = 79;
// The distance along a continued boundary measured from the corner whichever way the chain runs.
constexpr short kLevelChainSense = 272;
// The widened support keeps the skin's orientations of its faces.
constexpr short kLevelOrientedSupport = 298;
constexpr short kModificationOrientedSupport = 24;

struct Extremities {
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  QRVMathDirection startTangent, endTangent;
};

Extremities ExtremitiesOf(const QRVWire& wire) {
  Extremities ends;
  wire.GetExtremities(ends.start, ends.end, &ends.startTangent, &ends.endTangent);
  return ends;
}

// The one-vertex body at the vertex, for the operators that take points as bodies.
QRVSmOwnedBody PointBody(QRVGeoFactory& factory, const QRVVertex& vertex) {
  QRVSmBody point;
  point.CreateByPoint(&factory, vertex.GetMathPoint(), QRVBodyFreezeOff);
  return QRVSmOwnedBody(factory, point.GetBody());
}

QRVMathPoint PointOf(const QRVBody* body) {
  const QRVListPtrQRVCell vertices = body->GetAllCells(0);
  return static_cast<QRVVertex*>(vertices[1])->GetMathPoint();
}

}  // namespace

QRVSmChamferOperator::QRVSmChamferOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                           QRVListPtrQRVEdge* edges, QRVBody* sheet, int chamferType,
                                           double firstLength, double secondValue, unsigned char reverse)
    : QRVSmCornerChamferOperator(factory, topData, skin, edges, sheet),
      _chamferType(chamferType),
      _firstLength(firstLength),
      _reverse(reverse) {
  if (chamferType == TwoLengths) _secondLength = secondValue;
  if (chamferType == LengthAngle) _angle = secondValue;
}

QRVSmChamferOperator::~QRVSmChamferOperator() = default;

HRESULT QRVSmChamferOperator::IsJournalNeeded(unsigned char& needed) {
  needed = _modificationLevel >= kModificationNewForm || GetLevel() >= kLevelNewForm;
  return S_OK;
}

HRESULT QRVSmChamferOperator::ComputeCornerShape(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                                 QRVBody*& body) {
  body = nullptr;
  // A length of no size, below zero or not a number cuts no triangle off the corner.
  const double resolution = _factory->GetTolerance().GetResolution();
  if (!(_firstLength > resolution) || (_chamferType == TwoLengths && !(_secondLength > resolution)))
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  short convexity = 0;
  QRVSmBody(_sheet, _configuration).GetConvexity(edge, convexity);
  if (convexity == 1) return ComputeConvexChamfer(edge, firstWire, secondWire, body);
  if (convexity == -1) return ComputeConcaveChamfer(edge, firstWire, secondWire, body);
  return E_FAIL;
}

// The chamfer line makes the angle a with the first boundary at the first point; in the triangle of the
// corner the sines give L2 = L1 sin a / sin(θ + a). At θ + a of 180° or more there is no triangle.
HRESULT QRVSmChamferOperator::ComputeSecondLengthFromAngle(QRVBody* firstWire, QRVBody* secondWire) {
  QRVWire* first = QRVSmFirstWireOf(firstWire);
  QRVWire* second = QRVSmFirstWireOf(secondWire);
  if (!first || !second) return E_FAIL;
  const Extremities a = ExtremitiesOf(*first), b = ExtremitiesOf(*second);
  QRVMathVector u, w;
  bool met = false;
  for (const auto& [vertexA, tangentA, outA] :
       {std::tuple{a.start, a.startTangent, 1}, {a.end, a.endTangent, -1}})
    for (const auto& [vertexB, tangentB, outB] :
         {std::tuple{b.start, b.startTangent, 1}, {b.end, b.endTangent, -1}})
      if (!met && vertexA && vertexA == vertexB) {
        u = outA * QRVMathVector(tangentA);
        w = outB * QRVMathVector(tangentB);
        met = true;
      }
  if (!met) return E_FAIL;
  const double angle = _angle * QRVPI / 180;
  const double cosTheta = u * w;
  const double sinTheta = (u ^ w).Norm();
  const double sinThetaPlusAngle = sinTheta * std::cos(angle) + cosTheta * std::sin(angle);
  if (sinThetaPlusAngle <= _factory->GetTolerance().GetResolution(QRVTolerance::Angle))
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  _secondLength = _firstLength * std::sin(angle) / sinThetaPlusAngle;
  // An angle of no size along the first side cuts no triangle either.
  if (!(_secondLength > _factory->GetTolerance().GetResolution()))
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  return S_OK;
}

HRESULT QRVSmChamferOperator::ComputeConvexChamfer(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                                   QRVBody*& body) {
  body = nullptr;
  QRVWire* first = QRVSmFirstWireOf(firstWire);
  QRVWire* second = QRVSmFirstWireOf(secondWire);
  if (!first || !second) return E_FAIL;
  if (_chamferType == LengthAngle) {
    const HRESULT computed = ComputeSecondLengthFromAngle(firstWire, secondWire);
    if (FAILED(computed)) return computed;
  }
  double d1 = _firstLength, d2 = _secondLength;
  if (_reverse) std::swap(d1, d2);

  // The common vertex, and each distance measured from it into its wire.
  const Extremities a = ExtremitiesOf(*first), b = ExtremitiesOf(*second);
  QRVVertex* corner = nullptr;
  bool firstEndsThere = false, secondEndsThere = false;
  for (const auto& [vertexA, endA] : {std::pair{a.start, false}, {a.end, true}})
    for (const auto& [vertexB, endB] : {std::pair{b.start, false}, {b.end, true}})
      if (!corner && vertexA && vertexA == vertexB) {
        corner = vertexA;
        firstEndsThere = endA;
        secondEndsThere = endB;
      }
  if (!corner) return E_FAIL;
  if (firstEndsThere) d1 = -d1;
  if (secondEndsThere) d2 = -d2;

  QRVListPtrQRVFace newFaces;
  std::vector<QRVSmOwnedBody> points;
  QRVBody* q1 = nullptr;
  QRVBody* q2 = nullptr;
  HRESULT code = PlacePoint(firstWire, corner, d1, newFaces, points, q1);
  if (SUCCEEDED(code)) code = PlacePoint(secondWire, corner, d2, newFaces, points, q2);
  if (FAILED(code)) return code;

  if (newFaces.Size() && _cornerSupport) WidenCornerSupport(newFaces);

  // The wire runs from Q1 to Q2 counter-clockwise about the support's normal at the corner, seen from
  // the corner: N . ((V - Q1) x (Q2 - Q1)) >= 0.
  const QRVMathVector normal = SupportNormalAt(QRVSmOnlyEdgeOf(firstWire), corner);
  const QRVMathPoint v = corner->GetMathPoint(), p1 = PointOf(q1), p2 = PointOf(q2);
  if (normal * ((v - p1) ^ (p2 - p1)) < 0) std::swap(q1, q2);
  return CreateCuttingWire(edge, q1, q2, body);
}

// The point at the distance along the boundary from the corner, laid on the boundary; where the
// boundary edge is too short, on the chain that continues it.
HRESULT QRVSmChamferOperator::PlacePoint(QRVBody* boundary, QRVVertex* corner, double distance,
                                         QRVListPtrQRVFace& newFaces, std::vector<QRVSmOwnedBody>& made,
                                         QRVBody*& laid) {
  laid = nullptr;
  QRVSmOwnedBody from = PointBody(*_factory, *corner);
  QRVBody* point = nullptr;
  HRESULT code = PointAlong(boundary, from.Get(), distance, point);
  if (FAILED(code)) return code;
  made.emplace_back(*_factory, point);
  code = LayPoint(point, boundary, laid);
  if (SUCCEEDED(code) && laid) {
    if (laid != point) made.emplace_back(*_factory, laid);
    return S_OK;
  }
  QRVError::QRVGetLastError(code);
  return ExtendBoundary(boundary, corner, distance, newFaces, made, laid);
}

HRESULT QRVSmChamferOperator::PointAlong(QRVBody* wire, QRVBody* from, double distance, QRVBody*& point) {
  point = nullptr;
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(_configuration, journal.get());
  const HRESULT code = QRVProtect(
      [&] {
        std::unique_ptr<QRVBodyFromLengthOnWire> along(QRVCreateBodyFromLengthOnWire(
            _factory, &topData, wire, from, distance, QRVBodyFromLengthOnWire::Length, 0));
        point = along ? along->GetResult() : nullptr;
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) return code;
  if (!point) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  AppendJournal(journal.release());
  return S_OK;
}

HRESULT QRVSmChamferOperator::LayPoint(QRVBody* point, QRVBody* support, QRVBody*& laid) {
  laid = nullptr;
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(_configuration, journal.get());
  const HRESULT code = QRVProtect(
      [&] {
        QRVLayDownOperator lay(_factory, &topData, point, support, 1);
        if (lay.Run() == 0) laid = lay.GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) return code;
  if (!laid) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  AppendJournal(journal.release());
  return S_OK;
}

HRESULT QRVSmChamferOperator::ExtendBoundary(QRVBody* boundary, QRVVertex* corner, double distance,
                                             QRVListPtrQRVFace& newFaces, std::vector<QRVSmOwnedBody>& made,
                                             QRVBody*& laid) {
  laid = nullptr;
  QRVEdge* edge = QRVSmOnlyEdgeOf(boundary);
  QRVWire* boundaryWire = QRVSmFirstWireOf(boundary);
  if (!edge || !boundaryWire || !corner)
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  QRVBody* chain = nullptr;
  QRVListPtrQRVFace faces;
  PropagateEdge(edge, chain, faces);
  if (!chain) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  made.emplace_back(*_factory, chain, QRVSmRemoval::Alone);
  QRVWire* extended = QRVSmFirstWireOf(chain);
  if (!extended || chain->GetCellCount(1) < 2)
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  for (QRVFace* face : faces)
    if (!newFaces.Contains(face)) newFaces.Append(face);

  if (GetLevel() >= kLevelChainSense) {
    const Extremities along = ExtremitiesOf(*boundaryWire), chainEnds = ExtremitiesOf(*extended);
    if (corner == along.start && chainEnds.start != corner)
      distance = -distance;
    else if (corner == along.end && chainEnds.end != corner)
      distance = -distance;
  }
  QRVSmOwnedBody from = PointBody(*_factory, *corner);
  QRVBody* point = nullptr;
  HRESULT code = PointAlong(chain, from.Get(), distance, point);
  if (FAILED(code)) return code;
  made.emplace_back(*_factory, point);
  code = LayPoint(point, chain, laid);
  if (FAILED(code)) return code;
  if (laid != point) made.emplace_back(*_factory, laid);
  return S_OK;
}

void QRVSmChamferOperator::WidenCornerSupport(const QRVListPtrQRVFace& newFaces) {
  QRVListPtrQRVFace faces;
  for (QRVCell* face : _cornerSupport->GetAllCells(2)) faces.Append(static_cast<QRVFace*>(face));
  for (QRVFace* face : newFaces)
    if (!faces.Contains(face)) faces.Append(face);
  const bool oriented =
      _skin && (GetLevel() >= kLevelOrientedSupport || _modificationLevel >= kModificationOrientedSupport);
  QRVBody* widened = nullptr;
  MakeSupportOfFaces(faces, oriented, widened);
  if (!widened) return;
  // The narrower support is only forgotten: the cells it shares stay in use.
  _factory->Remove(_cornerSupport, static_cast<int>(QRVSmRemoval::Alone));
  _cornerSupport = widened;
}

// The normal of the corner support at the corner, on its face along the first boundary edge, turned as
// that face is in the support.
QRVMathVector QRVSmChamferOperator::SupportNormalAt(QRVEdge* boundary, QRVVertex* corner) const {
  if (!_cornerSupport || !boundary || !corner) return {};
  for (QRVCell* cell : _cornerSupport->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (!boundary->IsBorder(face)) continue;
    QRVSurface* surface = face->GetSurface();
    QRVMathVector normal = face->GetOwnNormal(surface->GetParam(corner->GetMathPoint()));
    for (QRVDomain* domain : _cornerSupport->GetDomains()) {
      short sign = 1;
      if (domain->GetDimension() == 2 && domain->Locate(face, &sign)) {
        if (sign < 0) normal = -normal;
        break;
      }
    }
    return normal;
  }
  return {};
}

HRESULT QRVSmChamferOperator::CreateCuttingWire(QRVEdge* edge, QRVBody* q1, QRVBody* q2, QRVBody*& wire) {
  wire = nullptr;
  std::unique_ptr<QRVKBWJournalList> geodesicJournal = GetLocalJournal();
  std::unique_ptr<QRVKBWJournalList> layJournal = GetLocalJournal();
  QRVBody* geodesic = nullptr;
  QRVBody* laid = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVTopData geodesicData(_configuration, geodesicJournal.get());
        std::unique_ptr<QRVTopGeodesicPtPt> shortest(
            QRVCreateTopGeodesicPtPt(_factory, &geodesicData, q1, q2, _cornerSupport));
        if (shortest && shortest->Run() == 0) geodesic = shortest->GetResult();
        if (GetLevel() >= kLevelGeodesicSources)
          geodesicJournal = RewriteSources(*geodesicJournal, FacesAround(_sheet, edge), Sources::Replace);
        if (!geodesic) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);

        QRVTopData layData(_configuration, layJournal.get());
        QRVBody* support = _modificationLevel >= kModificationLocalSupport || GetLevel() >= kLevelNewForm
                               ? _cornerSupport
                               : _skin;
        QRVLayDownOperator lay(_factory, &layData, geodesic, support, 1);
        if (lay.Run() == 0) laid = lay.GetResult();
        if (!laid) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) {
    _factory->Remove(geodesic);
    if (laid != geodesic) _factory->Remove(laid);
    return code;
  }
  if (laid != geodesic) _factory->Remove(geodesic);

  if (_modificationLevel < kModificationUnpackedJournals && GetLevel() < kLevelNewForm) {
    geodesicJournal->Tass();
    layJournal->Tass();
    AppendJournal(geodesicJournal.release());
    AppendJournal(layJournal.release());
  } else {
    AppendJournal(geodesicJournal.release());
    if (laid != geodesic) AppendJournal(layJournal.release());
  }
  wire = laid;
  return S_OK;
}

HRESULT QRVSmChamferOperator::ComputeConcaveChamfer(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                                    QRVBody*& body) {
  body = nullptr;
  if (_chamferType == LengthAngle) {
    const HRESULT computed = ComputeSecondLengthFromAngle(firstWire, secondWire);
    if (FAILED(computed)) return computed;
  }
  double d1 = _firstLength, d2 = _secondLength;
  if (_reverse) std::swap(d1, d2);

  CornerSupports supports;
  HRESULT code = GetCornerSupports(edge, supports);
  if (FAILED(code)) return code;
  QRVVertex* const vertex = supports.vertex;
  QRVBody *const skinPart = supports.skinPart, *const sheetPart = supports.sheetPart;

  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(_configuration, journal.get());
  QRVListPtrQRVFace sideFaces;
  QRVSmBody sheet(sheetPart, _configuration);
  for (QRVBody* wire : {firstWire, secondWire}) {
    QRVListPtrQRVFace topBottom, sides;
    sheet.GetBoundingFaces(QRVSmOnlyEdgeOf(wire), topBottom, sides);
    if (sides.Size() == 1) sideFaces.Append(sides[1]);
  }
  if (sideFaces.Size() != 2) sideFaces.RemoveAll();
  QRVListPtrQRVCell edges;
  edges.Append(edge);
  std::unique_ptr<QRVTopCornerFace> chamferFace(QRVPGMCreateCornerChamferFace(
      _factory, &topData, sheetPart, skinPart, vertex, 0, d1, d2, edges, sideFaces));
  if (!chamferFace) return E_FAIL;

  code = QRVProtect(
      [&]() -> HRESULT {
        if (chamferFace->Run()) body = chamferFace->GetResult();
        if (body) journal = RewriteSources(*journal, FacesAround(sheetPart, edge), Sources::Append);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code)) return code;
  if (!body) return E_FAIL;
  AppendJournal(journal.release());
  PropagateMapObject(body, supports.faces);
  return S_OK;
}

void QRVSmChamferOperator::GetRibbonLaw(int& kind, double& second) const {
  kind = _chamferType == LengthAngle ? QRVDynChamferRibbon::LengthAngle : QRVDynChamferRibbon::TwoLengths;
  second = _chamferType == LengthAngle ? _angle : _secondLength;
}

QRVSmChamferOperator* QRVCreateQRVSmChamferOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  return new QRVSmChamferOperator(factory, topData, nullptr, nullptr, nullptr,
                                  QRVSmChamferOperator::TwoLengths, 0, 0, 0);
}
