// The flat shape of a surface hopper: the neutral fibre of its folded shape, unfolded with the cells that
// the folded build stored on the folded shape.
#include "QRVSmHopperFPShapeOperator.h"

#include <cmath>
#include <new>

#include "QRVBendoraInputError.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVSmSaveNKBW.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPTopShellUnfold.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperFPShapeOperator";

HRESULT PlainFailure(int line) { return QRVError::GetReturn(0, nullptr, nullptr, Source, line); }

// Gives the base class an object to refer to when there is no top data. The constructor still
// reads the configuration from the original pointer, so in that case the configuration is null.
QRVTopData& TopDataOrNone(QRVTopData* topData) {
  static QRVTopData none;
  return topData ? *topData : none;
}

}  // namespace

QRVSmHopperFPShapeOperator::QRVSmHopperFPShapeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* foldedShape)
    : QRVZLPVirtualTopOperator(factory, TopDataOrNone(topData)),
      _factory(factory),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _level(QRVZLPSoftwareConfiguration(_configuration).GetLevel()),
      _levelR20(QRVZLPSoftwareConfiguration(_configuration).GetLevelFrom(QRVZLPSoftwareModificationR20())),
      _foldedShape(foldedShape) {
  SetOperatorId("QRVSmHopperFPShapeOperator");
}

// Result maps that nobody took through GetTransformations are released here; those already taken
// are no longer in the list.
QRVSmHopperFPShapeOperator::~QRVSmHopperFPShapeOperator() {
  _saver.reset();
  _invariantVertexBody = _referenceEdgeBody = _fixedEdgesBody = nullptr;
  _tearBodies.RemoveAll();
  _neutralFiberJournal.reset();
  ReleaseResultTransformations();
}

void QRVSmHopperFPShapeOperator::ReleaseResultTransformations() {
  for (QRVIMapTransformation* map : _resultTransformations)
    if (map) map->Release();
  _resultTransformations.RemoveAll();
}

void QRVSmHopperFPShapeOperator::SetFixedSideArrowDirection(const QRVMathDirection& direction,
                                                            bool tearWireIsReferenceWire) {
  _fixedSideArrowDirection = direction;
  _isTWIdenticalToRW = tearWireIsReferenceWire;
}

// The plane is handed to the unfolding of connected and fixed-edge hoppers only. A classic hopper
// is placed by its invariant point, reference edge and side direction.
HRESULT QRVSmHopperFPShapeOperator::SetTargetLocation(const QRVMathPlane& plane) {
  _targetPlane = plane;
  return S_OK;
}

HRESULT QRVSmHopperFPShapeOperator::SetCellsImages(QRVListPtrQRVCell cells,
                                                   const QRVListPtrQRVIMapTransformation& maps) {
  for (QRVCell* cell : cells)
    if (!_cells.Contains(cell)) _cells.Append(cell);
  // The destructor releases the result maps but not these, so this class never gives up a
  // reference on the caller's maps.
  for (QRVIMapTransformation* map : maps) _givenTransformations.Append(map);
  return S_OK;
}

// Passes the references on to the caller: the list is emptied without Release, so the caller must
// release each map. A second call adds nothing until another run has produced maps.
void QRVSmHopperFPShapeOperator::GetTransformations(QRVListPtrQRVIMapTransformation& maps) {
  for (QRVIMapTransformation* map : _resultTransformations) maps.Append(map);
  _resultTransformations.RemoveAll();
}

HRESULT QRVSmHopperFPShapeOperator::IsChangeKFactorTo_0(bool& changed) const {
  changed = _changeKFactorTo0;
  return S_OK;
}

// Two stages run in order: the neutral fibre is chosen or built, then unfolded. The journal is
// created first because the offset records in it and the search for the unfold data reads it.
int QRVSmHopperFPShapeOperator::RunOperator() {
  if (!GetResult() && _factory) SetResult(_factory->CreateBody(1, "Unknown"));
  _saver = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("QRVSmHopperFPShapeOperatorNKBW"), 1, 0);
  _neutralFiberJournal = GetLocalJournal();
  HRESULT status = _neutralFiberJournal ? ComputeNeutralFiberBody() : PlainFailure(__LINE__);
  if (SUCCEEDED(status)) status = UnfoldNeutralFiberBody();
  if (SUCCEEDED(status)) return 0;

  if (QRVError_var carried = QRVError::QRVGetLastError(status)) {
    // This one error goes to the caller as it is. The others are flushed and replaced by one of
    // the two general keys below.
    if (carried->GetId() == QRVSmHopperFPPassedErrorId) throw QRVException(carried);
    carried->Flush();
  }
  // The tear message needs a classic hopper, the free-form mode and at least one candidate. The
  // count is stored before the unfolding's error is examined, so it is available here even though
  // the run failed.
  const bool tearsFound = _surfacicHopperType == Classic && _freeFormUnfoldMode && _nbCandidatesToTear >= 1;
  QRVHandle<QRVBendoraInputError> error = QRVMake<QRVBendoraInputError>(
      tearsFound ? QRVSmHopperFPTearKey : QRVSmHopperFPFailureKey, "QRVBendoraInputError");
  error->QRVBendoraInputError::Throw(Source, __LINE__);
}

// The thickness operator's offset shell of the folded shape, and for a connected hopper the given cells
// followed into it.
HRESULT QRVSmHopperFPShapeOperator::ComputeOffsetBody() {
  const HRESULT offset = QRVProtect(
      [&]() -> HRESULT {
        QRVTopData data(_configuration, _neutralFiberJournal.get());
        QRVThick thick(&data, _foldedShape.Get(), 0);
        thick.SetDefaultOffsetValue(_offset);
        thick.Run();
        _neutralFiber = QRVBody_var(thick.GetResult());
        return _neutralFiber ? S_OK : PlainFailure(__LINE__);
      },
      Source, __LINE__);
  if (FAILED(offset)) return offset;
  if (_surfacicHopperType == Connected) {
    QRVListPtrQRVCell images;
    for (QRVCell* cell : _cells) {
      QRVListPtrQRVCell children;
      QRVMfJournalToolsBox::FindChildren(_neutralFiberJournal.get(), cell, children, QRVKBWAllOrders);
      for (QRVCell* child : children) images.Append(child);
    }
    // Only a one-to-one following is taken: a cell lost or split leaves the unfold without cells.
    if (images.Size() == _cells.Size()) _neutralFiberCells = images;
  }
  return S_OK;
}

HRESULT QRVSmHopperFPShapeOperator::ComputeNeutralFiberBody() {
  if (!_factory) return E_FAIL;
  // The comparison is strict: with a resolution of 0.001, an offset of -0.0005 is negligible and
  // one of exactly 0.001 is not. Below NegligibleOffsetLevel even a tiny offset is built, unless
  // the folded shape is itself the neutral fibre.
  const bool negligible = GetResolution() > std::abs(_offset) && _levelR20 >= NegligibleOffsetLevel;
  // Tells whether _neutralFiber is a shell made here, which may be removed, or the folded shape,
  // which must not be.
  bool ownBody = false;
  if (_isNeutralFiber || negligible) {
    _neutralFiber = _foldedShape;
    _neutralFiberCells = _cells;
  } else {
    if (!_foldedShape) return PlainFailure(__LINE__);
    if (const HRESULT made = ComputeOffsetBody(); FAILED(made)) return made;
    ownBody = true;
  }
  if (!_neutralFiber) return PlainFailure(__LINE__);

  _foldedShapeNotRuled = IsNotRuledSurfaceBody(_foldedShape.Get());
  // This keeps the answer for the body first chosen, even if the folded shape takes its place
  // below. The journal decision at the end of UnfoldNeutralFiberBody relies on that.
  _neutralFiberNotRuled = IsNotRuledSurfaceBody(_neutralFiber.Get());
  if (!_neutralFiberNotRuled) {
    _freeFormUnfoldMode = false;
  } else if (!_isR18Attribute) {
    // A hopper that does not accept surfaces that are not ruled is unfolded on its folded shape, held by
    // the cells it was given: those followed into the dropped offset shell go with it.
    if (ownBody) Remove(_neutralFiber.Get());
    _neutralFiber = _foldedShape;
    _neutralFiberCells = _cells;
    _changeKFactorTo0 = true;
  } else {
    _freeFormUnfoldMode = true;
  }
  // Comes after the ruled test on purpose: connected and fixed-edge hoppers use the free-form mode
  // even when the neutral fibre is ruled.
  if (_surfacicHopperType != Classic) _freeFormUnfoldMode = true;
  QRVMfJournalToolsBox::RemoveInfos(_neutralFiberJournal.get());
  return S_OK;
}

// A null body or a failed test counts as ruled, so trouble in the test never switches the
// free-form mode on by itself.
bool QRVSmHopperFPShapeOperator::IsNotRuledSurfaceBody(QRVBody* body) const {
  if (!body) return false;
  bool notRuled = false;
  const HRESULT tested = QRVProtect(
      [&]() -> HRESULT {
        const QRVTopData data(_configuration, nullptr);
        // The unfold operator is created only to be asked about the shell. It is never run, and
        // its top data has no journal, so the test records nothing.
        const std::unique_ptr<QRVZLPTopShellUnfold> unfold(QRVCreateZLPTopShellUnfold(_factory, data, body));
        notRuled = !unfold->IsRuledShell();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(tested)) {
    if (QRVError_var error = QRVError::QRVGetLastError(tested)) error->Flush();
    return false;
  }
  return notRuled;
}

// Collects the cells stored on the folded shape, checks that the hopper type has what it needs,
// then runs the unfolding. The checks come first so that a missing input fails before any operator
// is created.
HRESULT QRVSmHopperFPShapeOperator::UnfoldNeutralFiberBody() {
  _tearBodies.RemoveAll();
  if (FAILED(QRVSmHopperUnfoldDataTools::GetUnfoldData(
          _factory, _foldedShape.Get(), _neutralFiberJournal.get(), _neutralFiber.Get(), _invariantVertexBody,
          _referenceEdgeBody, _fixedEdgesBody, _tearBodies, _level)))
    return PlainFailure(__LINE__);
  switch (_surfacicHopperType) {
    case Classic:
      if (!_invariantVertexBody || !_referenceEdgeBody) return PlainFailure(__LINE__);
      break;
    case Connected:
      if (_neutralFiberCells.IsEmpty()) return PlainFailure(__LINE__);
      break;
    case FixedEdges:
      if (!_fixedEdgesBody) return PlainFailure(__LINE__);
      break;
    default:
      break;
  }
  QRVListPtrQRVCell fixedEdges;
  if (_fixedEdgesBody) fixedEdges = _fixedEdgesBody->GetAllCells(1);

  std::unique_ptr<QRVKBWJournalList> local = GetLocalJournal();
  if (!local) return PlainFailure(__LINE__);
  QRVBody* unfolded = nullptr;
  const HRESULT ran = QRVProtect(
      [&]() -> HRESULT {
        const QRVTopData data(_configuration, local.get());
        const std::unique_ptr<QRVZLPTopShellUnfold> unfold(
            QRVCreateZLPTopShellUnfold(_factory, data, _neutralFiber.Get()));
        unfold->SetFreeFormComputation(_freeFormUnfoldMode ? 1 : 0);
        unfold->SetTearWires(_tearBodies);
        if (_surfacicHopperType == Connected) {
          unfold->SetEdgesToMove(_neutralFiberCells, _givenTransformations);
          unfold->SetTargetPlane(_targetPlane);
        } else if (_surfacicHopperType == FixedEdges) {
          unfold->SetEdgesToFix(fixedEdges);
          unfold->SetTargetPlane(_targetPlane);
        } else {
          unfold->SetInvariantPoint(_invariantVertexBody, _referenceEdgeBody, _fixedSideArrowDirection.GetX(),
                                    _fixedSideArrowDirection.GetY(), _fixedSideArrowDirection.GetZ());
        }
        const QRVError_var error = unfold->Run();
        // Stored before the error is returned, because RunOperator picks its message by this count
        // after a failure.
        _nbCandidatesToTear = static_cast<unsigned int>(unfold->GetNbCandidatesToTear());
        if (error) return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
        unfolded = unfold->GetResult();
        QRVListPtrQRVIMapTransformation maps;
        unfold->GetTransformations(maps);
        if (!maps.IsEmpty()) {
          // The maps of an earlier run are released before the list is overwritten, or their
          // references would be lost. When the new run gives no maps, the earlier ones stay.
          ReleaseResultTransformations();
          _resultTransformations = maps;
        }
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(ran)) return ran;
  QRVKBWJournalList* journal = GetJournal();
  if (!unfolded || !journal) return PlainFailure(__LINE__);
  // Only an empty body, such as the placeholder set in RunOperator, is removed. A result that has
  // domains is replaced but left in the factory.
  if (GetResult() && GetResult() != unfolded && GetResult()->GetDomainCount() == 0) Remove(GetResult());
  SetResult(unfolded);

  // The two ruled answers can differ only when an offset shell was built. If the folded shape is
  // ruled, the shell is not, and such shells are not accepted, the shell has been dropped and the
  // unfolding started from the folded shape, so the shell's journal is left out. Otherwise it goes
  // in before the unfolding's, in the order of the steps.
  if (!(!_foldedShapeNotRuled && _neutralFiberNotRuled && !_isR18Attribute))
    InsertJournal(journal, std::move(_neutralFiberJournal));
  InsertJournal(journal, std::move(local));
  journal->Tass();
  return S_OK;
}

// A failed allocation gives null here, whereas the creator below lets the exception of a plain new
// through.
QRVSmHopperFPShapeOperator* CreateHopperFPShapeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                        QRVBody* foldedShape) {
  return new (std::nothrow) QRVSmHopperFPShapeOperator(factory, topData, foldedShape);
}

QRVSmHopperFPShapeOperator* QRVCreateQRVSmHopperFPShapeOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  QRVTopData copy = topData ? *topData : QRVTopData();
  // No folded shape is given yet, and a run without one ends in failure when the neutral fibre is
  // computed.
  return new QRVSmHopperFPShapeOperator(factory, &copy, nullptr);
}
