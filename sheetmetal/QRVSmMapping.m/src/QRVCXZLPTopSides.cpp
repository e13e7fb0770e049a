// The side of a profile on a support face: on one face, the support is split along the profile and the
// profile's edges are oriented along the boundary of the piece they bound; over several faces, the result
// is a copy of the profile whose closed wires are turned round what they cut out. The side is read on the
// first edge of the result.
#include "QRVCXZLPTopSides.h"

#include <algorithm>
#include <cmath>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybSplit.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* MissingObject = "QRVZLPMapping_ERR_0001";
constexpr int CurveDimension = 1;

// The point of an edge halfway between its curve limits.
QRVCrvParam MidParam(const QRVEdge& edge) {
  QRVCrvParam mid;
  mid.SetParam(0.5, edge.GetParamRange());
  return mid;
}

}  // namespace

QRVCXZLPTopSides::QRVCXZLPTopSides(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile,
                                   QRVBody* support)
    : QRVZLPTopSides(factory, topData), _profile(profile), _support(support) {
  SetOperatorId("QRVZLPTopSides");
  if (!topData) return;
  _configuration = topData->GetSoftwareConfiguration();
  if (_configuration) _ownJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
}

QRVCXZLPTopSides::~QRVCXZLPTopSides() = default;

QRVZLPTopSides* QRVCreateZLPTopSides(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile,
                                     QRVBody* support) {
  auto* op = new QRVCXZLPTopSides(factory, topData, profile, support);
  op->AddInputBody(profile);
  return op;
}

void QRVCXZLPTopSides::Fail(int line) const {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, MissingObject, __FILE__, line));
  error->QRVError::Throw(__FILE__, line);
}

short QRVCXZLPTopSides::Level() const {
  return _configuration ? QRVZLPSoftwareModification().GetLevel(_configuration.Get()) : -1;
}

void QRVCXZLPTopSides::GetSideDirection(double point[3], double direction[3]) {
  std::copy(_sidePoint, _sidePoint + 3, point);
  std::copy(_sideDirection, _sideDirection + 3, direction);
}

int QRVCXZLPTopSides::RunOperator() {
  if (!_configuration || !_ownJournal || !_profile || !_support || !_supportFaces || !GetFactory())
    Fail(__LINE__);
  if (_profile->GetHighestDimension() != CurveDimension) return 0;
  _profileDomainCount = _profile->GetDomainCount();
  if (_profileDomainCount < 1) Fail(__LINE__);
  CollectSupportFaces();
  if (_profile->GetDomain(1)->GetCellCount() == 0) Fail(__LINE__);

  const bool onOneFace = _supportFaceCount == 1;
  QRVSmOwnedBody result(*GetFactory(), onOneFace
                                           ? Level() > SplitAndSelectLevel ? SplitAndSelect() : Disconnect()
                                           : CopyOfTheProfile());
  if (!result) {
    if (!onOneFace) Fail(__LINE__);
    return 0;
  }
  if (result->GetDomainCount() == 0) return 0;
  QRVDomain* first = result->GetDomain(1);
  short orientation = QRVDomain::Undetermined;
  QRVCell* firstCell = first->GetCellCount() ? first->GetCell(1, &orientation) : nullptr;
  auto* firstEdge = dynamic_cast<QRVEdge*>(firstCell);
  if (!firstEdge) Fail(__LINE__);
  _firstEdgeOrientation = orientation;
  ComputeSide(*firstEdge, orientation);
  QRVBody* made = result.Release();
  SetResult(made);

  if (onOneFace) ReportKeptAndDeleted(*made);
  if (QRVKBWJournalList* callers = GetJournal()) {
    _ownJournal->Tass();
    callers->InsertJournal(_ownJournal.release());
  }
  return 0;
}

// The support faces under the profile: a face it lies on, or the faces around an edge it lies on.
void QRVCXZLPTopSides::CollectSupportFaces() {
  for (QRVCell* edge : _profile->GetAllCells(1))
    for (QRVCell* carrier : edge->GetCarriers(_support)) {
      if (carrier->GetDimension() == 2) {
        _supportFaces->Insert(carrier);
      } else if (carrier->GetDimension() == 1) {
        for (const QRVCellAbove& above : carrier->GetCellsAbove(_support))
          if (above.cell->GetDimension() == 2) _supportFaces->Insert(above.cell);
      }
    }
  _supportFaceCount = _supportFaces->Size();
}

// Over several faces the profile is kept as it is drawn, on a copy that lies where it lies; only its
// closed wires are turned round what they cut out.
QRVBody* QRVCXZLPTopSides::CopyOfTheProfile() {
  QRVBody* copy = GetFactory()->CreateBody();
  if (!copy) Fail(__LINE__);
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
      QRVCreateSmartBodyDuplicator(copy, _profile, &topData));
  if (!duplicator) Fail(__LINE__);
  duplicator->AddInitialBody(_profile);
  duplicator->SetFreezeMode(QRVBodyFreezeOn);
  duplicator->SetDuplicateLyingOn(1);
  duplicator->Run();
  journal.Duplicate(_ownJournal.get());
  TurnClosedWiresAroundWhatTheyCut(*copy);
  return copy;
}

// A closed wire over several faces runs as it was drawn, either way round. The piece of the support that
// it encloses is the one cut out, and it must lie on the wire's right, as on one face: the support split
// by the wire keeps its left, and when all that the left piece has for free edges is the wire, that piece
// is the enclosed one and the wire is turned. A split that cannot be made leaves the wire as it runs.
void QRVCXZLPTopSides::TurnClosedWiresAroundWhatTheyCut(QRVBody& copy) {
  const double tolerance = GetFactory()->GetTolerance().GetResolution();
  for (QRVDomain* domain : copy.GetDomains()) {
    auto* wire = dynamic_cast<QRVEdgeDomain*>(domain);
    if (!wire || !wire->IsClosed()) continue;
    double length = 0;
    for (QRVCell* edge : wire->GetCells()) length += static_cast<QRVEdge*>(edge)->GetLength();
    // The cutter holds the copy's own wire: it goes alone.
    const QRVSmOwnedBody cutter = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
    if (!cutter) Fail(__LINE__);
    cutter->AddDomain(*wire);
    cutter->Completed();
    QRVSmOwnedBody left;
    try {
      QRVTopData topData(_configuration.Get(), nullptr);
      const std::unique_ptr<QRVHybSplit> split(
          QRVCreateTopSplitShell(GetFactory(), &topData, _support, cutter.Get(), QRVHybSelectionLeft));
      if (split && split->Run() == 0) left = QRVSmOwnedBody(*GetFactory(), split->GetResult());
    } catch (const QRVException&) {
      QRVError::QRVCleanLastError();
    }
    cutter->RemoveDomain(*wire);
    if (!left) continue;
    double free = 0;
    for (QRVCell* edge : left->GetAllCells(1))
      if (edge->GetCellsAboveCount(left.Get()) == 1) free += static_cast<QRVEdge*>(edge)->GetLength();
    if (std::abs(free - length) <= tolerance * wire->GetCellCount()) wire->Reverse();
  }
}

QRVBody* QRVCXZLPTopSides::BuildResult(QRVBody* body) {
  if (!body) body = GetFactory()->CreateBody();
  try {
    QRVCreateTopCreateDomains(GetFactory(), body, _sidedEdges, &_edgeOrientations, nullptr, GetTopData());
  } catch (const QRVException& caught) {
    _firstEdgeOrientation = QRVDomain::Undetermined;
    caught.Error()->Throw(__FILE__, __LINE__);
  }
  return body;
}

// The side is on the right of the edge as it runs in the result: T x N, N being the oriented normal of
// the support face under the edge, which points into the material.
void QRVCXZLPTopSides::ComputeSide(QRVEdge& edge, short orientation) {
  QRVFace* face = nullptr;
  for (QRVCell* carrier : edge.GetCarriers(_support)) {
    if (carrier->GetDimension() == 2)
      face = static_cast<QRVFace*>(carrier);
    else if (carrier->GetDimension() == 1)
      face = static_cast<QRVFace*>(_supportFaces->Next(nullptr));
    if (face) break;
  }
  if (!face) Fail(__LINE__);
  short surfaceSign = 1;
  QRVSurface* surface = face->GetSurface(&surfaceSign);
  if (!surface) Fail(__LINE__);
  short faceSign = 1;
  if (QRVDomain* shell = face->GetDomain(_support)) shell->Locate(face, &faceSign);
  if (faceSign == QRVDomain::Undetermined) faceSign = 1;

  const QRVCrvParam mid = MidParam(edge);
  const QRVMathPoint point = edge.GetEdgeCurve()->Eval(mid);
  QRVSurParam param;
  try {
    param = surface->GetParam(point);
  } catch (const QRVException&) {
    Fail(__LINE__);
  }
  QRVMathVector normal = surface->EvalNormal(param) * static_cast<double>(faceSign * surfaceSign);
  normal.Normalize();
  QRVMathVector tangent = QRVMathVector(edge.GetTangent(mid)) * static_cast<double>(orientation);
  if (tangent.Norm() == 0) tangent = QRVMathVector(1, 0, 0);
  tangent.Normalize();
  QRVMathVector side = tangent ^ normal;
  side.Normalize();
  side.GetCoord(_sideDirection);
  point.GetCoord(_sidePoint);
}

// The profile's cells that found their place on the piece are kept; the others are gone.
void QRVCXZLPTopSides::ReportKeptAndDeleted(QRVBody& result) {
  QRVListPtrQRVCell remaining = _profile->GetAllCells(-1);
  for (QRVCell* cell : result.GetAllCells(-1)) {
    _ownJournal->ReportKeeping(cell);
    remaining.RemoveValue(cell);
  }
  if (remaining.IsEmpty()) return;
  QRVListPtrQRVGeometry gone;
  for (QRVCell* cell : remaining) gone.Append(cell);
  _ownJournal->ReportDeletion(gone);
}
