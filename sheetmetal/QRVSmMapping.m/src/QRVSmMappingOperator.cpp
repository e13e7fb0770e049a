// The core of the mapping: each group of cells goes through the map operator with its transformation; the
// tears are kept as pairs of vertices facing each other, and a mapped curve or point set is laid on the
// target of the destination view.
#include "QRVSmMappingOperator.h"

#include <cmath>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"
#include "QRVTopCheckers.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr double Pi = 3.14159265358979323846;
// From this sheet-metal level on, the map keeps the orientation of a mapped curve.
constexpr short kKeepOrientationLevel = 13;

[[noreturn]] void Throw(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, __FILE__, line));
  throw QRVException(error);
}

[[noreturn]] void ThrowInternal(const char* key, int line) {
  QRVHandle<QRVInternalError> error = QRVMake<QRVInternalError>(key, Catalogue);
  error->QRVInternalError::Throw(__FILE__, line);
}

// Null when the vertex has no image, has several, or has one that is not a vertex. List positions
// start at 1.
QRVVertex* OnlyImage(const QRVKBWJournalList& journal, QRVVertex* vertex) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(vertex, images);
  return images.Size() == 1 ? dynamic_cast<QRVVertex*>(images[1]) : nullptr;
}

}  // namespace

QRVSmMappingOperator::QRVSmMappingOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVZLPVirtualTopOperator(factory, topData), _maxDistance(QRVMathInfinite) {
  SetOperatorId("QRVSmMappingOperator");
}

QRVSmMappingOperator::~QRVSmMappingOperator() = default;

// Each call adds to the pairs already held. The vertices at the same position in both lists form a
// pair, and AddRipsOfTheCallersPairs reads them that way.
void QRVSmMappingOperator::SetRipVertices(const QRVListPtrQRVVertex& starts,
                                          const QRVListPtrQRVVertex& ends) {
  if (starts.Size() != ends.Size()) return;
  for (QRVVertex* vertex : starts) _ripStartPairs.Append(vertex);
  for (QRVVertex* vertex : ends) _ripEndPairs.Append(vertex);
}

// Must run before MapCells, which hands these same transformations to the map operator. Only the
// foreign ones take a support, a target and a maximum distance.
void QRVSmMappingOperator::SetUpTransformations() {
  if (!_table || _table->Size() == 0) ThrowInternal("QRVZLPMapping_ERR_0140", __LINE__);
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  for (QRVIMapTransformation* map = _table->Next(nullptr, cells, orientations); map;
       map = _table->Next(map, cells, orientations))
    if (const QRVIMapForeign_var foreign(map); foreign) {
      foreign->SetContainerOfSuportingCell(_support);
      if (QRVBody* target = _table->GetTargetSupport(map)) foreign->SetTargetOfPoseSur(target);
      foreign->SetMaxDistance(_maxDistance);
    }
}

int QRVSmMappingOperator::RunOperator() {
  QRVError_var error;
  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  try {
    SetUpTransformations();
    if (!_bodyToTransform || !GetFactory() || !_table) Throw("QRVZLPMapping_ERR_0001", __LINE__);
    _mapped = MapCells(*local);
    // Comes before the lay-down, because LayOnTarget merges and closes tears according to _ripped
    // and the limits, both of which are corrected here.
    if (_mapped) CleanRipLimits(_mapped);
    QRVBody* result = _mapped;
    // Only points and curves are laid down; a mapped body of higher dimension is returned as the
    // map made it.
    if (_mapped && _targetLyingOn && _dimension <= 1) result = LayOnTarget(_mapped, *local);
    if (_extrapolationMode && FAILED(RestoreLengths(result, *local)))
      ThrowInternal("QRVZLPMapping_ERR_0140", __LINE__);
    SetResult(result);
  } catch (const QRVException& e) {
    // The error is kept and thrown again after the block, once _status is set. An exception
    // without a handle gets a general error, since the test below would otherwise take the run for
    // a success.
    error = e.Handle();
    if (!error) {
      QRVError_var unnamed;
      unnamed.Adopt(QRVZLPCreateError(Catalogue, "QRVZLPMapping_ERR_0001", __FILE__, __LINE__));
      error = unnamed;
    }
  }
  if (error) {
    _status = E_FAIL;
    throw QRVException(error);
  }
  // The caller's journal receives the history only when the whole run has succeeded.
  if (GetJournal()) InsertJournal(GetJournal(), std::move(local));
  return 0;
}

QRVBody* QRVSmMappingOperator::MapCells(QRVKBWJournalList& local) {
  // The gap is measured without a journal, so this step leaves no trace in the history of the
  // mapping.
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  const std::unique_ptr<QRVTopComputeGap> gap(QRVCreateComputeGap(GetFactory(), &quiet, _bodyToTransform));
  gap->Run();
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData data(GetSoftwareConfiguration(), &journal);
  const std::unique_ptr<QRVMapOperator> map(QRVCreateMapOperator(GetFactory(), &data, _bodyToTransform));
  map->SetApplyMode(_applyMode == 0 ? FoldToUnfold : UnfoldToFold);
  // The rip tolerance starts from the gap already present in the body, so that it is not taken for
  // a tear, and adds about 2.09 resolutions. A gap of 0.01 with a resolution of 0.001 gives about
  // 0.0121.
  map->SetRipTolerance(gap->GetGap() + 2 * Pi * GetResolution() / 3);
  const QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
  QRVListPtrQRVCell cells;
  QRVRawCollint orientations;
  // Both lists are emptied in the loop's increment, so this also happens when an empty group is
  // skipped.
  for (QRVIMapTransformation* transformation = _table->Next(nullptr, cells, orientations); transformation;
       cells.RemoveAll(), orientations.RemoveAll(),
                              transformation = _table->Next(transformation, cells, orientations)) {
    if (cells.IsEmpty()) continue;
    QRVList<short> signs;
    for (const int orientation : orientations) signs.Append(static_cast<short>(orientation));
    map->SetObjectTransformation(tools.CreateBody(cells, signs), transformation);
  }
  if (_dimension == 1) {
    map->SetMaxDistance(_maxDistance);
    map->SetRipBehavior(1);
    if (QRVZLPSoftwareConfiguration(GetSoftwareConfiguration()).GetLevel() > kKeepOrientationLevel)
      map->KeepOrientation();
  }
  // A failed diagnostic throws the modeler's last error, or a general one if there is none.
  // Without a failed diagnostic the result is null: RunOperator then ends normally with a null
  // result, except in extrapolation mode, where RestoreLengths refuses it.
  if (map->Run() < 0 || !map->GetResult()) {
    if (const HRESULT diagnostic = map->GetDiagnostic(); FAILED(diagnostic)) {
      if (QRVError_var failure = QRVError::QRVGetLastError(diagnostic); failure) throw QRVException(failure);
      Throw("QRVZLPMapping_ERR_0001", __LINE__);
    }
    return nullptr;
  }
  // What the map met and got over on its way is no failure of the mapping.
  QRVError::QRVCleanLastError();
  if (_dimension == 1) {
    _ripped = static_cast<unsigned char>(map->IsRipped() ? 1 : 0);
    // Fills the limits first; the caller's pairs are then appended behind them.
    map->GetRipLocation(_ripStartLimits, _ripEndLimits);
    if (_ripped) AddRipsOfTheCallersPairs(journal);
    // Must come before the journal is copied into local: it writes the halves as creations in
    // local and makes journal forget them, so they are not reported twice.
    if (!_ripStartLimits.IsEmpty() && !_ripEndLimits.IsEmpty()) ReportSplitVertices(journal, local);
  }
  journal.Duplicate(&local);
  local.Tass();
  return map->GetResult();
}

// A pair of input vertices across a cell that no transformation moved faces itself across the gap.
void QRVSmMappingOperator::AddRipsOfTheCallersPairs(const QRVKBWJournalList& journal) {
  for (int position = 1; position <= _ripStartPairs.Size(); ++position) {
    QRVVertex* start = OnlyImage(journal, _ripStartPairs[position]);
    QRVVertex* end = OnlyImage(journal, _ripEndPairs[position]);
    // An image equal to its input was not moved, and two equal images meet in one vertex; neither
    // case leaves a gap to record.
    if (start && end && start != _ripStartPairs[position] && end != _ripEndPairs[position] && start != end)
      _ripStartLimits.Append(start), _ripEndLimits.Append(end);
  }
}

// A limit that the mapped wire passes through, or that closes an edge on itself, tears nothing.
void QRVSmMappingOperator::CleanRipLimits(QRVBody* mapped) {
  const auto tears = [&](QRVVertex* vertex) {
    // Two or more cells above mean the wire goes on through the vertex, and none means an isolated
    // point, which stays a limit. With exactly one, the edge must have two different ends.
    const QRVList<QRVCellAbove> above = vertex->GetCellsAbove(mapped);
    if (above.Size() >= 2) return false;
    if (above.IsEmpty()) return true;
    const auto* edge = dynamic_cast<const QRVEdge*>(above[1].cell);
    if (!edge) Throw("QRVZLPMapping_ERR_0001", __LINE__);
    return edge->GetVertex(QRVEdge::Start) != edge->GetVertex(QRVEdge::End);
  };
  // Runs backwards so that a removal does not shift the positions still to be visited.
  for (QRVListPtrQRVVertex* limits : {&_ripStartLimits, &_ripEndLimits})
    for (int position = limits->Size(); position >= 1; --position)
      if (!(*limits)[position] || !tears((*limits)[position])) limits->RemovePosition(position);
  // The two lists are cleaned independently, but later steps pair them by position, so unequal
  // lengths stop the mapping.
  if (_ripStartLimits.Size() != _ripEndLimits.Size()) Throw("QRVZLPMapping_ERR_0001", __LINE__);
  // With no limit left the result no longer counts as torn, and LayOnTarget returns the laid body
  // without trying to close anything.
  if (_ripStartLimits.IsEmpty()) _ripped = 0;
}

QRVSmMappingOperator* QRVSmCreateMappingOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  // A null topData stands for one with neither configuration nor journal.
  QRVTopData none(nullptr, nullptr);
  return new QRVSmMappingOperator(factory, topData ? *topData : none);
}

QRVSmMappingOperator* QRVCreateQRVSmMappingOperator(QRVGeoFactory* factory, QRVTopData& topData) {
  QRVTopData copy(topData);
  return new QRVSmMappingOperator(factory, copy);
}
