// Rounded corners. At a convex corner the arc of the radius tangent to both boundary edges, laid on the
// skin around the corner, is the wire along which the builder cuts the corner off; a radius longer than
// a boundary edge is tried again along the chains that continue the boundaries. At a concave corner the
// corner face fills the inner corner on the skin's own surface.
#include "QRVSmCornerOperator.h"

#include <cmath>
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"
#include "QRVError.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmCornerChamferTools.h"
#include "QRVSmCornerWires.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVTopCheckers.h"
#include "QRVTopCorner.h"
#include "QRVTopMeasures.h"

namespace {

// Journals of their own for intermediate bodies, the laid arc reported into the corner's journal and
// the corner face on the skin's own surface: from these levels of the feature and of the modification.
constexpr short kLevelNewForm = 332;
constexpr short kModificationNewForm = 21;
// The lay-down on the corner support alone rather than on the whole skin.
constexpr short kModificationLocalSupport = 22;
// Journals packed before they join the operator's, up to this modification level.
constexpr short kModificationPackedJournals = 1;
// The sources of the corner face's journal are the faces around the selected edge.
constexpr short kLevelFaceSources = 59;
// The rules that choose one of two arcs.
constexpr short kLevelArcByCrossing = 307;
constexpr short kLevelArcByTangent = 343;

double DistanceToEdge(const QRVEdge& edge, const QRVMathPoint& point) {
  return edge.GetEdgeCurve()->Eval(QRVFootOnEdge(edge, point)).DistanceTo(point);
}

// The edge of the wires on which the point lies, or null.
QRVEdge* EdgeUnder(const QRVBody& wires, const QRVMathPoint& point, double resolution) {
  for (QRVCell* cell : wires.GetAllCells(1))
    if (DistanceToEdge(*static_cast<QRVEdge*>(cell), point) < resolution) return static_cast<QRVEdge*>(cell);
  return nullptr;
}

}  // namespace

QRVSmCornerOperator::QRVSmCornerOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                         QRVListPtrQRVEdge* edges, QRVBody* sheet, double radius)
    : QRVSmCornerChamferOperator(factory, topData, skin, edges, sheet), _radius(radius) {}

QRVSmCornerOperator::~QRVSmCornerOperator() = default;

bool QRVSmCornerOperator::IsNewLevel() const {
  return _modificationLevel >= kModificationNewForm || GetLevel() >= kLevelNewForm;
}

HRESULT QRVSmCornerOperator::IsJournalNeeded(unsigned char& needed) {
  needed = IsNewLevel();
  return S_OK;
}

HRESULT QRVSmCornerOperator::ComputeEdgeShape(QRVEdge* edge, QRVBody*& body) {
  body = nullptr;
  short convexity = 0;
  QRVSmBody(_sheet, _configuration).GetConvexity(edge, convexity);
  if (convexity == -1 && (_modificationLevel != 0 || GetLevel() >= kLevelNewForm)) {
    const HRESULT code = ComputeConcaveCorner(edge, body);
    if (SUCCEEDED(code) && body) return code;
    if (FAILED(code) && QRVError::QRVGetLastError(code)) return code;
    return QRVBendoraInternalFailure("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
  }
  return QRVSmCornerChamferOperator::ComputeEdgeShape(edge, body);
}

HRESULT QRVSmCornerOperator::ComputeCornerShape(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                                QRVBody*& body) {
  body = nullptr;
  short convexity = 0;
  QRVSmBody(_sheet, _configuration).GetConvexity(edge, convexity);
  if (convexity == 1) return ComputeConvexRounding(edge, firstWire, secondWire, body);
  if (convexity == -1) return ComputeConcaveRoundingOfOldForm(edge, firstWire, secondWire, body);
  return E_FAIL;
}

namespace {

// The platform corner with the settings of a sheet corner: no choice of solution, no tolerance of its
// own, no extrapolation.
std::unique_ptr<QRVTopCorner> RunCorner(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first,
                                        QRVBody* second, QRVBody* support, double radius, int& solutions) {
  std::unique_ptr<QRVTopCorner> corner(
      CreateTopCornerBiTgt(factory, topData, first, second, support, radius));
  solutions = 0;
  if (!corner) return corner;
  corner->SetExtrapolationMode(0);
  corner->SetSolutionChoice(0, 0, 0);
  corner->SetTangencyTolerances(0, 0, 0);
  if (corner->Run() == 0)
    solutions = corner->GetNumberOfSolutions();
  else
    solutions = -1;
  return corner;
}

}  // namespace

HRESULT QRVSmCornerOperator::ComputeConvexRounding(QRVEdge* edge, QRVBody* firstWire, QRVBody* secondWire,
                                                   QRVBody*& body) {
  body = nullptr;
  QRVKBWJournalList* cornerJournal = nullptr;
  QRVTopData* cornerData = nullptr;
  CreateLocalTopData(cornerJournal, cornerData);
  std::unique_ptr<QRVKBWJournalList> journal(cornerJournal);
  std::unique_ptr<QRVTopData> topData(cornerData);

  // Bodies this computation made in place of the given wires, removed on every road out.
  std::vector<QRVSmOwnedBody> replaced;
  QRVBody* first = firstWire;
  QRVBody* second = secondWire;
  QRVVertex* cornerVertex = nullptr;
  std::unique_ptr<QRVTopCorner> corner;
  int solutions = 0;

  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        corner = RunCorner(_factory, topData.get(), first, second, _cornerSupport, _radius, solutions);
        if (solutions >= 1) {
          cornerVertex = QRVSmCommonVertex(*edge, QRVSmOnlyEdgeOf(first));
        } else if (first && second) {
          // Too large for the boundary edges: again along the chains that continue them.
          if (SUCCEEDED(ExtendBoundaryWires(first, second, cornerVertex))) {
            replaced.emplace_back(*_factory, first);
            replaced.emplace_back(*_factory, second);
          }
          if (first && second && _cornerSupport) {
            QRVWire* chain = QRVSmFirstWireOf(first);
            if (first->GetDomainCount() != 1 || !chain)
              QRVThrow<QRVBendoraInputError>("QRVBendoraInputError_ERR_0300", __FILE__, __LINE__);
            if (chain->IsClosed()) {
              QRVBody* half = nullptr;
              QRVBody* otherHalf = nullptr;
              SplitClosedWire(cornerVertex, chain, half, otherHalf);
              if (half && otherHalf) {
                first = half;
                second = otherHalf;
                replaced.emplace_back(*_factory, first);
                replaced.emplace_back(*_factory, second);
              } else {
                _factory->Remove(half);
                _factory->Remove(otherHalf);
              }
            }
            first->Completed();
            second->Completed();
            journal.reset(new QRVKBWJournalList(_configuration));
            topData.reset(new QRVTopData(_configuration, journal.get()));
            corner = RunCorner(_factory, topData.get(), first, second, _cornerSupport, _radius, solutions);
          }
        }
        if (!corner || (solutions != 1 && solutions != 2) || !corner->GetResult())
          return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0300", __FILE__, __LINE__);
        return LayArc(corner->GetResult(), first, second, cornerVertex, solutions, journal, *topData, body);
      },
      __FILE__, __LINE__);
  if (FAILED(code) && corner && corner->GetResult()) _factory->Remove(corner->GetResult());
  return code;
}

// The arc is laid on the skin around the corner (on the whole skin for features stored before the
// corner support was used), and the corner keeps one of two arcs.
HRESULT QRVSmCornerOperator::LayArc(QRVBody* arcs, QRVBody* first, QRVBody* second, QRVVertex* cornerVertex,
                                    int solutions, std::unique_ptr<QRVKBWJournalList>& cornerJournal,
                                    QRVTopData& cornerData, QRVBody*& body) {
  const bool newLevel = IsNewLevel();
  std::unique_ptr<QRVKBWJournalList> layJournal;
  QRVTopData layData = cornerData;
  if (!newLevel) {
    layJournal = std::make_unique<QRVKBWJournalList>(_configuration);
    layData = QRVTopData(_configuration, layJournal.get());
  }
  QRVBody* support =
      _modificationLevel >= kModificationLocalSupport || GetLevel() >= kLevelNewForm ? _cornerSupport : _skin;
  std::unique_ptr<QRVLayDownOperator> lay(new QRVLayDownOperator(_factory, &layData, arcs, support, 1));
  QRVBody* laid = lay->Run() == 0 ? lay->GetResult() : nullptr;
  if (!laid) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0300", __FILE__, __LINE__);
  QRVSmOwnedBody laidOwner(*_factory, laid);
  if (laid != arcs) {
    QRVGeoFactory_var factory(_factory);
    QRVBody_var removed(arcs);
    QRVSmCornerChamferTools().RemoveBodyAndReportDeletion(factory, layData, newLevel, removed);
  }
  if (solutions == 2) {
    const HRESULT chosen = SelectCornerSolution(first, second, laid, cornerVertex);
    if (FAILED(chosen)) return chosen;
  }

  if (_modificationLevel <= kModificationPackedJournals && GetLevel() < kLevelNewForm) {
    cornerJournal->Tass();
    if (layJournal) layJournal->Tass();
    AppendJournal(cornerJournal.release());
    AppendJournal(layJournal.release());
  } else {
    AppendJournal(cornerJournal.release());
    if (layJournal && laid != arcs) AppendJournal(layJournal.release());
  }
  body = laidOwner.Release();
  return S_OK;
}

HRESULT QRVSmCornerOperator::SelectCornerSolution(QRVBody* firstWire, QRVBody* secondWire, QRVBody* laid,
                                                  QRVVertex* cornerVertex) {
  if (!firstWire || !laid || !cornerVertex || !_factory || laid->GetDomainCount() < 2) return E_FAIL;
  const short level = GetLevel();
  if (level < kLevelArcByCrossing) return KeepArcNearerTheCorner(firstWire, laid, cornerVertex);
  if (level >= kLevelArcByTangent) {
    const HRESULT code = KeepArcTurningToTheCorner(firstWire, laid, cornerVertex);
    if (code != S_FALSE) return code;
  }
  return KeepArcCrossedByItsChord(firstWire, secondWire, laid, cornerVertex);
}

// Of the two arcs, the one that touches the first boundary nearer the corner; the first on a tie.
HRESULT QRVSmCornerOperator::KeepArcNearerTheCorner(QRVBody* firstWire, QRVBody* laid,
                                                    QRVVertex* cornerVertex) {
  const double resolution = GetResolution();
  std::vector<double> distances;
  for (QRVDomain* domain : laid->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    QRVVertex* contact = start && EdgeUnder(*firstWire, start->GetMathPoint(), resolution) ? start
                         : end && EdgeUnder(*firstWire, end->GetMathPoint(), resolution)   ? end
                                                                                           : nullptr;
    if (!contact) continue;
    QRVSmBody from, to;
    from.CreateByPoint(_factory, cornerVertex->GetMathPoint(), QRVBodyFreezeOff);
    to.CreateByPoint(_factory, contact->GetMathPoint(), QRVBodyFreezeOff);
    QRVSmOwnedBody fromOwner(*_factory, from.GetBody()), toOwner(*_factory, to.GetBody());
    QRVTopData quiet(_configuration, nullptr);
    std::unique_ptr<QRVLengthFromBodyOnWire> length(
        QRVCreateLengthFromBodyOnWire(_factory, &quiet, from.GetBody(), to.GetBody(), firstWire));
    if (length && length->Run() == 0) distances.push_back(std::abs(length->GetDistance()));
  }
  if (distances.size() != 2) return S_OK;
  return laid->RemoveDomain(*laid->GetDomain(distances[0] <= distances[1] ? 2 : 1));
}

// The arc whose tangent at its contact with the first boundary runs along that boundary towards the
// corner. S_FALSE when the direction cannot be told.
HRESULT QRVSmCornerOperator::KeepArcTurningToTheCorner(QRVBody* firstWire, QRVBody* laid,
                                                       QRVVertex* cornerVertex) {
  const double resolution = GetResolution();
  auto* wire = dynamic_cast<QRVWire*>(laid->GetDomain(1));
  if (!wire) return S_FALSE;
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection startTangent, endTangent;
  wire->GetExtremities(start, end, &startTangent, &endTangent);
  QRVVertex* contact = nullptr;
  QRVMathVector intoArc;
  if (start && EdgeUnder(*firstWire, start->GetMathPoint(), resolution)) {
    contact = start;
    intoArc = startTangent;
  } else if (end && EdgeUnder(*firstWire, end->GetMathPoint(), resolution)) {
    contact = end;
    intoArc = -QRVMathVector(endTangent);
  }
  if (!contact) return laid->RemoveDomain(*wire);

  // Along the first boundary from the contact towards the corner.
  QRVWire* boundary = QRVSmFirstWireOf(firstWire);
  QRVEdge* under = EdgeUnder(*firstWire, contact->GetMathPoint(), resolution);
  if (!boundary || !under) return S_FALSE;
  short sign = 1;
  const int position = boundary->Locate(under, &sign);
  const int cornerPosition = boundary->GetVertexPosition(cornerVertex);
  if (!position || cornerPosition < 0) return S_FALSE;
  // Vertex r lies between edges r and r + 1: the corner is ahead when it comes at or after the edge's end.
  const bool ahead = cornerPosition >= position;
  QRVMathVector along = under->GetTangent(QRVFootOnEdge(*under, contact->GetMathPoint()));
  if (sign < 0) along = -along;
  if (!ahead) along = -along;
  return laid->RemoveDomain(*laid->GetDomain(along * intoArc >= 0 ? 2 : 1));
}

// The arc that the line from the middle of its chord to the corner crosses: the arc that bulges away from
// the corner is not crossed.
HRESULT QRVSmCornerOperator::KeepArcCrossedByItsChord(QRVBody* firstWire, QRVBody* secondWire, QRVBody* laid,
                                                      QRVVertex* cornerVertex) {
  const double resolution = GetResolution();
  QRVList<QRVWire*> crossed;
  for (QRVDomain* domain : laid->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (!start || !end) continue;
    const QRVMathPoint middle = start->GetMathPoint() + 0.5 * (end->GetMathPoint() - start->GetMathPoint());
    QRVLine* line = _factory->CreateLine(middle, cornerVertex->GetMathPoint());
    if (!line) continue;
    QRVSmOwnedBody probe(*_factory, _factory->CreateBody(1, "Unknown"));
    QRVWire* lineWire = probe->CreateWire();
    QRVEdge* lineEdge = probe->CreateEdge();
    QRVCrvLimits limits;
    line->GetLimits(limits);
    lineEdge->SetEdgeCurve(*_factory->CreateEdgeCurve(*line, limits), 1);
    lineEdge->SetVertex(QRVEdge::Start, *probe->CreateVertex(middle), limits.GetLow());
    lineEdge->SetVertex(QRVEdge::End, *probe->CreateVertex(cornerVertex->GetMathPoint()), limits.GetHigh());
    lineWire->AddCell(*lineEdge);
    probe->AddDomain(*lineWire);
    probe->AddDomain(*wire);
    QRVTopData quiet(_configuration, nullptr);
    std::unique_ptr<QRVWireIntersectionChecker> checker(
        QRVCreateWireIntersectionChecker(_factory, &quiet, probe.Get()));
    if (checker && checker->Run() == 0 && checker->GetLogicalResult()) crossed.Append(wire);
    probe->RemoveDomain(*wire);
  }
  if (crossed.Size() == 1) {
    for (QRVDomain* domain : laid->GetDomains())
      if (domain != crossed[1]) return laid->RemoveDomain(*domain);
    return S_OK;
  }
  if (crossed.Size() < 2 || !secondWire) return S_OK;
  for (int i = 1; i <= 2; ++i) {
    QRVVertex *start = nullptr, *end = nullptr;
    crossed[i]->GetExtremities(start, end);
    if (!start || !end) continue;
    const bool spans = (EdgeUnder(*firstWire, start->GetMathPoint(), resolution) &&
                        EdgeUnder(*secondWire, end->GetMathPoint(), resolution)) ||
                       (EdgeUnder(*firstWire, end->GetMathPoint(), resolution) &&
                        EdgeUnder(*secondWire, start->GetMathPoint(), resolution));
    if (spans) return laid->RemoveDomain(*crossed[i == 1 ? 2 : 1]);
  }
  return S_OK;
}

HRESULT QRVSmCornerOperator::ComputeConcaveCorner(QRVEdge* edge, QRVBody*& body) {
  body = nullptr;
  CornerSupports supports;
  HRESULT code = GetCornerSupports(edge, supports);
  if (FAILED(code)) return code;
  QRVVertex* const vertex = supports.vertex;
  QRVBody *const skinPart = supports.skinPart, *const sheetPart = supports.sheetPart;

  // Old level: the corner face reports straight into the operator's journal.
  std::unique_ptr<QRVKBWJournalList> journal;
  QRVTopData topData = *GetTopData();
  if (IsNewLevel()) {
    journal = std::make_unique<QRVKBWJournalList>(_configuration);
    topData = QRVTopData(_configuration, journal.get());
  }
  QRVListPtrQRVCell edges;
  edges.Append(edge);
  std::unique_ptr<QRVTopCornerFace> cornerFace(
      QRVCreateCornerFace(_factory, &topData, sheetPart, skinPart, vertex, _radius, edges));
  if (!cornerFace) return E_FAIL;

  code = QRVProtect(
      [&]() -> HRESULT {
        cornerFace->SetCornerMode(1);
        if (!cornerFace->Run() || !cornerFace->GetResult()) return E_FAIL;
        QRVBody* face = cornerFace->GetResult();
        QRVListPtrQRVCell touching;
        GetSkinNeighbourCells(face, touching);
        if (!touching.Size()) {
          _factory->Remove(face);
          journal.reset();
          return E_FAIL;
        }
        if (GetLevel() >= kLevelFaceSources && journal)
          journal = RewriteSources(*journal, FacesAround(sheetPart, edge), Sources::Append);
        body = face;
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(code) || !body) return FAILED(code) ? code : E_FAIL;
  AppendJournal(journal.release());
  PropagateMapObject(body, supports.faces);
  return S_OK;
}

// Features stored before the corner face: the arc between the boundaries on the plane of the corner
// closes a face with them, which is merged into the skin along the boundaries.
HRESULT QRVSmCornerOperator::ComputeConcaveRoundingOfOldForm(QRVEdge*, QRVBody* firstWire,
                                                             QRVBody* secondWire, QRVBody*& body) {
  body = nullptr;
  if (!firstWire || !secondWire) return E_FAIL;
  std::unique_ptr<QRVKBWJournalList> planeJournal, faceJournal, mergeJournal;
  QRVBody* planarFace = nullptr;
  QRVBody* arcs = nullptr;
  QRVBody* closedFace = nullptr;
  QRVPlane* plane = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVListPtrQRVEdge boundary;
        for (QRVBody* wire : {secondWire, firstWire})
          for (QRVCell* cell : wire->GetAllCells(1)) boundary.Append(static_cast<QRVEdge*>(cell));
        QRVIMapTransformation* map = nullptr;
        HRESULT step = GetSupportPlane(boundary, plane, map);
        if (FAILED(step) || !plane) return FAILED(step) ? step : E_FAIL;
        step = CreatePlanarFace(plane, planarFace);
        if (FAILED(step) || !planarFace) return E_FAIL;

        planeJournal = std::make_unique<QRVKBWJournalList>(_configuration);
        QRVTopData cornerData(_configuration, planeJournal.get());
        std::unique_ptr<QRVTopCorner> corner(
            CreateTopCornerBiTgt(_factory, &cornerData, firstWire, secondWire, planarFace, _radius));
        corner->SetWireRelimitation(1, -1);
        corner->SetWireRelimitation(2, -1);
        corner->SetSolutionChoice(0, 0, 0);
        corner->SetTangencyTolerances(0, 0, 0);
        if (corner->Run() != 0) return S_FALSE;
        if (corner->GetNumberOfSolutions() != 1) return E_FAIL;
        arcs = corner->GetResult();

        faceJournal = std::make_unique<QRVKBWJournalList>(_configuration);
        step = CreateFaceFromClosedWire(arcs, planarFace, faceJournal.get(), closedFace);
        if (FAILED(step) || !closedFace) return E_FAIL;
        QRVListPtrQRVCell boundaryCells, throughCorner, images;
        for (QRVEdge* edge : boundary) boundaryCells.Append(edge);
        if (FAILED(FindImageCells(boundaryCells, planeJournal.get(), throughCorner)) ||
            FAILED(FindImageCells(throughCorner, faceJournal.get(), images)))
          return E_FAIL;
        mergeJournal = std::make_unique<QRVKBWJournalList>(_configuration);
        QRVTopData mergeData(_configuration, mergeJournal.get());
        QRVBody* merged = nullptr;
        step = MergeOnSkin(closedFace, &mergeData, images, merged);
        if (FAILED(step) || !merged) return E_FAIL;
        if (map)
          for (QRVCell* face : merged->GetAllCells(2)) map->Attach(face);
        body = merged;
        return S_OK;
      },
      __FILE__, __LINE__);
  _factory->Remove(arcs);
  _factory->Remove(closedFace);
  _factory->Remove(planarFace);
  if (code == S_FALSE) return E_FAIL;
  if (FAILED(code) || !body) {
    if (FAILED(code) && QRVError::QRVGetLastError(code)) return code;
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0300", __FILE__, __LINE__);
  }
  for (auto* journal : {planeJournal.get(), faceJournal.get(), mergeJournal.get()}) journal->Tass();
  AppendJournal(planeJournal.release());
  AppendJournal(faceJournal.release());
  AppendJournal(mergeJournal.release());
  return S_OK;
}

QRVSmCornerOperator* QRVCreateQRVSmCornerOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  return new QRVSmCornerOperator(factory, topData, nullptr, nullptr, nullptr, 0);
}
