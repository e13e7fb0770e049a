// The run of the transform-shape operator: the split of the skin at the bend, the transformation of the
// part beyond it, the cutting edges laid on the result, and the journals of the whole.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldRemoveAttribute.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVZLPFoldUnfoldRemoveData.h"
#include "QRVZLPManageUnfoldData.h"

namespace {
QRVListPtrQRVCell AsCells(const QRVListPtrQRVEdge& edges) {
  QRVListPtrQRVCell cells;
  for (QRVEdge* edge : edges) cells.Append(edge);
  return cells;
}

// Cells that are not edges, null ones included, are dropped by the cast, so the returned list can
// be shorter than the one given.
QRVListPtrQRVEdge AsEdges(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVEdge edges;
  for (QRVCell* cell : cells)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) edges.Append(edge);
  return edges;
}
}  // namespace

int QRVSmFoldUnfoldTransformShapeOperator::RunInternal() {
  // Whatever step stops the run without saying why, the bend could not be transformed.
  return RunInFrame(
      [&](QRVBody*& result) {
        return QRVSmNamed(Transform(result), "QRVBendoraInputError_ERR_0724", QRV_HERE);
      },
      QRV_HERE);
}

// Success does not imply a body: when no split body was given, the transformation fails and the
// bend axis crosses the work body, this returns S_OK with result still null and _axisIntersection
// set. A caller has to look at both.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::Transform(QRVBody*& result) {
  result = nullptr;
  // What an earlier run left is cleared before the first early return, so a run that stops at once
  // does not show old cells or an old axis flag.
  _currentBendFace = nullptr;
  _removeCells.RemoveAll();
  _axisIntersection = 0;
  ClearResults();
  if (!_transformation) return E_FAIL;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();

  {
    QRVSmBody split(nullptr, configuration);
    if (_fixSplitBody) split.Append(_fixSplitBody);
    if (_moveSplitBody) split.Append(_moveSplitBody);
    _splitBody = split.GetBody();
    SetBodyName(_splitBody, "Split Body");
  }
  QRVKBWJournalList* journal = GetJournal();
  auto runJournal = std::make_unique<QRVKBWJournalList>(configuration);
  // Whatever reports into runData lands in runJournal, which is kept apart from the caller's
  // journal until the run has succeeded.
  QRVTopData runData(configuration, runJournal.get());

  QRVListPtrQRVCell fixCells = AsCells(_fixPartEdges);
  QRVListPtrQRVCell moveCells = AsCells(_movePartEdges);
  const bool removeFace = (_foldUnfoldMode & RemoveFaceBit) != 0;
  const bool noPropagation = (_foldUnfoldMode & RemoveFaceWithoutPropagationBit) != 0;
  QRVListPtrQRVCell fixFaces;
  // Read before the split, while the edges in fixCells are still those of the body to transform.
  if (removeFace || noPropagation) GetFacesAlongFixEdges(_bodyToTransform, fixCells, fixFaces);

  std::unique_ptr<QRVKBWJournalList> splitJournal;
  QRVBody* work = _bodyToTransform;
  if (_splitBody) {
    splitJournal = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData splitData(configuration, splitJournal.get());
    QRVListPtrQRVCell keep;
    // Must come before the split's output is stored: the free edge is the one in neither
    // _fixPartEdges nor _movePartEdges, and both are overwritten just below.
    GetFreeBendEdge(keep);
    QRVListPtrQRVCell fixed, fixedOnVolume, moving;
    QRVBody* splitResult = nullptr;
    SplitSkin(splitData, _bodyToTransform, _splitBody, keep, fixed, fixedOnVolume, moving, splitResult);
    // From here on the members hold the split's edges instead of the input ones. The local
    // fixCells goes further than _fixPartEdges, as it also takes the edges fixed on the volume.
    _fixPartEdges = AsEdges(fixed);
    _movePartEdges = AsEdges(moving);
    fixCells = fixed;
    fixCells.Append(fixedOnVolume);
    moveCells = moving;
    // A split whose fix and move edges meet in a vertex is not used; clearing splitResult sends
    // the run into the fallback below.
    if (splitResult && HaveCommonVertex(fixCells, moveCells)) {
      AddGarbageBody(splitResult, "Split Result Body Common Vertex");
      splitResult = nullptr;
    }
    if (!splitResult) {
      // Without a usable split, a bend whose axis crosses the body is worked on as its bend face
      // alone. If the axis misses the body, or there is no bend face, work stays the whole body to
      // transform.
      _axisIntersection = ComputeAxisIntersection(_bodyToTransform);
      if (_axisIntersection && _bendFace) {
        QRVSmBody tool(_bodyToTransform, configuration);
        tool.CreateOrientedBody({_bendFace}, splitResult);
      }
    }
    if (splitResult) {
      TransferUnfoldData(splitJournal.get(), splitResult);
      SetBodyName(splitResult, "Split Result Body");
      _splitResultBody = splitResult;
      work = splitResult;
    }
    // A bend face without an image in the split journal leaves _currentBendFace null; there is no
    // return to _bendFace in this branch.
    QRVCell* bendImage = nullptr;
    FindNewCell(splitJournal.get(), QRVTypeCode::Face, _bendFace, bendImage);
    _currentBendFace = dynamic_cast<QRVFace*>(bendImage);
    // Only this mode leads the faces and edges on through the split journal, and those without an
    // image drop out. In the other mode fixFaces still holds the faces found before the split.
    if (removeFace) {
      QRVListPtrQRVCell faces, edges;
      for (QRVCell* face : fixFaces) {
        QRVCell* image = nullptr;
        FindNewCell(splitJournal.get(), QRVTypeCode::Face, face, image);
        if (image) faces.Append(image);
      }
      for (QRVCell* edge : fixCells) {
        QRVCell* image = nullptr;
        FindNewCell(splitJournal.get(), QRVTypeCode::Edge, edge, image);
        if (image) edges.Append(image);
      }
      fixFaces = faces;
      fixCells = edges;
    }
  } else {
    _currentBendFace = _bendFace;
  }

  // The transformation gets a journal of its own so that ComputeRemoveCells can trace back one
  // step at a time, first through this one and then through the split's.
  auto transformJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData transformData(configuration, transformJournal.get());
  const unsigned char nullBend = IsNullBend();

  HRESULT status = E_FAIL;
  QRVBody* movingEdges = nullptr;
  QRVFace* removeReferenceFace = nullptr;
  QRVKBWJournalList* removal = nullptr;
  if (removeFace) {
    status =
        TransformRemoveFace(transformData, splitJournal.get(), nullBend, fixCells, fixFaces, work, removal);
  } else {
    status = TransformSplitBody(transformData, splitJournal.get(), nullBend, fixFaces, fixCells, moveCells,
                                work, movingEdges, removeReferenceFace);
    if (SUCCEEDED(status) && noPropagation)
      ComputeRemoveCells(transformJournal.get(), splitJournal.get(), _transformBody, removal);
  }
  // Both branches can hand back a raw journal; it is owned from here, ahead of the returns below,
  // so none of them leaks it.
  std::unique_ptr<QRVKBWJournalList> removalJournal(removal);

  if (FAILED(status)) {
    // With a split body the axis is not tested here, since the failure is reported whatever the
    // flag says.
    if (!_splitBody) _axisIntersection = ComputeAxisIntersection(work);
    // The failed step's own error gives way to the run's: the bend cannot be transformed.
    if (const QRVError_var error = QRVError::QRVGetLastError(status)) error->Flush();
    if (!_axisIntersection || _splitBody) return QRVSmFailure("QRVBendoraInputError_ERR_0724", QRV_HERE);
    return S_OK;
  }

  // When going from unfolded to folded the flag is taken again on the transformed body, replacing
  // the value the split fallback may have set.
  if (_splitBody && _mapMode == UnfoldToFoldMode) _axisIntersection = ComputeAxisIntersection(_transformBody);
  // The split goes in before the transformation, the order in which the cells changed. Both
  // pointers are empty afterwards, so any step that reads the two journals separately has to stand
  // above this.
  runJournal->InsertJournal(splitJournal.release());
  runJournal->InsertJournal(transformJournal.release());

  QRVBody* shaped = nullptr;
  status = ComputeCuttingEdges(runData, fixCells, moveCells, movingEdges, _fixSplitBody != nullptr, nullBend,
                               shaped);
  // Without its cutting edges the transformed bend cannot be trimmed into the sheet: it was not
  // transformed.
  if (FAILED(status)) return QRVSmNamed(status, "QRVBendoraInputError_ERR_0724", QRV_HERE);
  if (!shaped) return QRVSmFailure("QRVBendoraInputError_ERR_0724", QRV_HERE);

  // The reference face is set only by TransformSplitBody; each face of the shaped body then
  // carries it as its folded reference.
  if (removeReferenceFace) {
    const std::unique_ptr<QRVZLPFoldUnfoldRemoveData> removeData(QRVCreateQRVZLPFoldUnfoldRemoveData());
    if (!removeData) return E_FAIL;
    removeData->SetFoldedRefFace(removeReferenceFace);
    for (QRVCell* face : shaped->GetAllCells(2)) {
      status = QRVSmFoldUnfoldRemoveAttribute::SetCellRemoveData(face, removeData.get());
      if (FAILED(status)) return status;
    }
  }

  TransferUnfoldData(runJournal.get(), shaped);
  result = shaped;
  {
    // Both lists are replaced by their images in the run journal. One cell may give several faces,
    // and a cell without an image disappears from its list.
    QRVListPtrQRVCell keep, disconnect;
    for (QRVCell* cell : _intersectKeepCells) {
      QRVListPtrQRVCell images;
      FindNewCell(runJournal.get(), QRVTypeCode::Face, cell, images);
      keep.Append(images);
    }
    for (QRVCell* cell : _disconnectCells) {
      QRVListPtrQRVCell images;
      FindNewCell(runJournal.get(), QRVTypeCode::Face, cell, images);
      disconnect.Append(images);
    }
    _intersectKeepCells = keep;
    _disconnectCells = disconnect;
  }

  // Without a caller's journal neither the result journal nor the report is built, and the removal
  // journal is freed on return.
  if (journal) {
    _resultJournal = std::make_unique<QRVKBWJournalList>(configuration);
    BuildTransformJournal(runJournal.get(), _bodyToTransform, result, _resultJournal.get());
    QRVBendoraJournalTools::DumpKBWJournal("Transform Shape: ", _resultJournal.get());
    auto report = std::make_unique<QRVKBWJournalList>(configuration);
    BuildResultJournal(runJournal.get(), _resultJournal.get(), _bodyToTransform, result, report.get());
    // The deletions are added after the report was built from _resultJournal, so the report is
    // made without them, while the copy given to the caller below includes them.
    if (removalJournal) _resultJournal->InsertJournal(removalJournal.release());
    // The operator keeps _resultJournal for itself, so the caller's journal receives a duplicate;
    // the report is not kept and is handed over directly.
    journal->InsertJournal(DuplicateJournal(_resultJournal.get()));
    journal->InsertJournal(report.release());
  }
  return S_OK;
}

// Gives at most one edge, the first that is in neither part list. For a bend face with four edges,
// one fix and one move, that is the first of the two left; with no bend face the list stays empty
// and the call still succeeds.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetFreeBendEdge(QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!_bendFace) return S_OK;
  for (QRVCell* edge : _bendFace->GetAllCells(1))
    if (!_fixPartEdges.Contains(static_cast<QRVEdge*>(edge)) &&
        !_movePartEdges.Contains(static_cast<QRVEdge*>(edge))) {
      edges.Append(edge);
      break;
    }
  return S_OK;
}

// Vertices are compared as objects, not by position: two different vertices at the same point do
// not count as common. Null cells are skipped.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::HaveCommonVertex(const QRVListPtrQRVCell& first,
                                                                      const QRVListPtrQRVCell& second) const {
  QRVListPtrQRVCell vertices;
  for (QRVCell* cell : first)
    if (cell) vertices.Append(cell->GetAllCells(0));
  for (QRVCell* cell : second)
    if (cell)
      for (QRVCell* vertex : cell->GetAllCells(0))
        if (vertices.Contains(vertex)) return 1;
  return 0;
}

// The axis line is made into a wire and intersected with the body; one vertex in the intersection
// is enough for 1. A missing body, a missing axis or a failed step also gives 0, so 0 does not
// prove that the axis misses the body.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::ComputeAxisIntersection(QRVBody* body) {
  QRVCurve* line = nullptr;
  if (!body || FAILED(GetAxisLine(line)) || !line) return 0;
  QRVTopData data(GetSoftwareConfiguration(), nullptr);
  QRVBody* wire = nullptr;
  QRVBody* intersection = nullptr;
  if (SUCCEEDED(CreateWire(1, &line, 0, data, &wire)) && wire)
    CreateIntersection(body, wire, data, &intersection);
  AddGarbageBody(wire, "Axis Body");
  AddGarbageBody(intersection, "Inter Body");
  return intersection && !intersection->GetAllCells(0).IsEmpty() ? 1 : 0;
}

// A face that borders two of the edges is listed twice, as duplicates are not removed.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetFacesAlongFixEdges(QRVBody* body,
                                                                     const QRVListPtrQRVCell& edges,
                                                                     QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  if (!body) return E_FAIL;
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* edge : edges) {
    QRVListPtrQRVCell bounding;
    tool.GetBoundingCell(edge, bounding);
    faces.Append(bounding);
  }
  return S_OK;
}

// Leads the transformed faces back to the faces they came from, which are reported as deleted. The
// removal journal is allocated here and belongs to the caller; it stays null when no face could be
// traced.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::ComputeRemoveCells(QRVKBWJournalList* transformJournal,
                                                                  QRVKBWJournalList* splitJournal,
                                                                  QRVBody* transformed,
                                                                  QRVKBWJournalList*& removal) {
  removal = nullptr;
  _removeCells.RemoveAll();
  if (!transformed) return S_OK;
  QRVListPtrQRVCell faces = transformed->GetAllCells(2), traced, firsts;
  // The order matters: the transform journal leads back to the split's faces, and only from those
  // can the split journal lead to the original ones.
  FindFirstCells(transformJournal, QRVTypeCode::Face, faces, traced);
  FindFirstCells(splitJournal, QRVTypeCode::Face, traced, firsts);
  _removeCells.Append(firsts);
  if (firsts.IsEmpty()) return S_OK;
  removal = new QRVKBWJournalList(GetSoftwareConfiguration());
  QRVListPtrQRVCell linked;
  for (QRVCell* face : firsts) {
    QRVListPtrQRVFace others;
    // Linked faces join _removeCells but get no deletion in the journal; only the traced face
    // itself is reported.
    QRVSmExtractTools::GetLinkedFaces(static_cast<QRVFace*>(face), others);
    for (QRVFace* other : others) linked.Append(other);
    QRVFace* favourite = nullptr;
    QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(face), favourite);
    if (favourite) linked.Append(favourite);
    removal->ReportDeletion(face);
  }
  _removeCells.Append(linked);
  // One linked face can be reached from several traced faces, or be both linked and traced.
  _removeCells.RemoveDuplicates();
  return S_OK;
}

// Each face of the body takes the unfold data of the first face it descends from in the journal,
// so the journal must already hold the steps that led to this body.
void QRVSmFoldUnfoldTransformShapeOperator::TransferUnfoldData(QRVKBWJournalList* journal,
                                                               QRVBody* body) const {
  if (!journal || !body) return;
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVCell* first = nullptr;
    FindFirstCell(journal, QRVTypeCode::Face, face, first);
    // A face without an ancestor, or that is its own, has nothing to take over.
    if (!first || first == face) continue;
    const std::unique_ptr<QRVZLPUnfoldData> data(QRVSmFoldUnfoldFace::GetCellUnfoldData(first));
    if (data) QRVZLPManageUnfoldData::SetUnfoldDataOnCell(face, *data);
  }
}
