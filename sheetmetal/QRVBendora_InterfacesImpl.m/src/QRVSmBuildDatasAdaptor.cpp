/*
 * Stores the cell pairs of the folded and flat results, and turns the folded pairs into the
 * journal of the flat build. BuildFPJournal looks for the label of each flat input cell in the
 * folded result; where that finds nothing, it collects the folded matches of the faces around the
 * flat cell and works back to the faces they have in common. SetResultFDCells has to come first,
 * since without folded pairs no flat cell gets an origin. The flat cells reach BuildFPJournal as
 * arguments, not from the stored flat pairs. Lists are indexed from 1, and position alone ties
 * paired lists together.
 */
#include "QRVSmBuildDatasAdaptor.h"

#include "QRVBendoraTools.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRetrieveSameLabelCells.h"

namespace {

// The bounding faces are copied into a list of cells, because Intersection and the label searches
// work on cells rather than on faces.
QRVListPtrQRVCell FacesAround(QRVBody* body, QRVCell* cell, QRVSoftwareConfiguration* configuration) {
  QRVListPtrQRVFace faces;
  QRVSmBody(body, configuration).GetBoundingFaces(cell, faces);
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

// Keeps the order of the first list: {1, 2, 3} with {2, 3, 4} gives {2, 3}. GetSameLabelCells
// reads an empty result as "this cell does not join the group".
QRVListPtrQRVCell Intersection(const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b) {
  QRVListPtrQRVCell common;
  for (QRVCell* cell : a)
    if (b.Contains(cell)) common.Append(cell);
  return common;
}

// The cells of the other result that carry the label of the cell; none when the label is not there.
QRVListPtrQRVCell SameLabelCells(QRVSmRetrieveSameLabelCells& search, QRVCell* cell) {
  QRVListPtrQRVCell found;
  search.SetInitialCell(cell);
  // Whatever a failed search left in the list is dropped, so callers test only for an empty list
  // and cannot tell a failure from a missing label.
  if (FAILED(search.GetSameLabelCells(found))) found.RemoveAll();
  return found;
}

// The returned pointer is the one the holder has, so the holder must outlive its use. A null
// feature leaves a fresh holder empty and gives a null body.
QRVBody* BodyOf(const QRVISpecObject_var& feature, QRVBody_var& holder) {
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, holder);
  return holder.Get();
}

}  // namespace

// The lengths are not compared here; BuildFPJournal is where unequal folded lists are refused.
HRESULT QRVSmBuildDatasAdaptor::SetResultFDCells(const QRVListPtrQRVCell& first,
                                                 const QRVListPtrQRVCell& second) {
  _foldedFirst = first, _foldedSecond = second;
  return S_OK;
}

HRESULT QRVSmBuildDatasAdaptor::GetResultFDCells(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) const {
  first = _foldedFirst, second = _foldedSecond;
  return S_OK;
}

HRESULT QRVSmBuildDatasAdaptor::SetResultFPCells(const QRVListPtrQRVCell& first,
                                                 const QRVListPtrQRVCell& second) {
  _flatFirst = first, _flatSecond = second;
  return S_OK;
}

HRESULT QRVSmBuildDatasAdaptor::GetResultFPCells(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) const {
  first = _flatFirst, second = _flatSecond;
  return S_OK;
}

// A feature that is not a QRVIZLPBaseComponent gives S_OK with both outputs untouched. Success
// therefore does not mean that a result was found, and the handles themselves have to be tested,
// as BodyOf does.
HRESULT QRVSmBuildDatasAdaptor::GetResultOUTFDFPSpecs(const QRVISpecObject_var& feature,
                                                      QRVISpecObject_var& folded,
                                                      QRVISpecObject_var& flat) const {
  if (!feature) return E_FAIL;
  const QRVIZLPBaseComponent_var sheet = feature;
  if (!sheet) return S_OK;
  for (auto [view, output] : {std::pair{QRVFoldedView, &folded}, std::pair{QRVFlatView, &flat}}) {
    void* out = nullptr;
    if (SUCCEEDED(sheet->GetResult(QRVISpecObject::ClassId(), &out, view)) && out)
      output->Adopt(static_cast<QRVISpecObject*>(out));
  }
  return S_OK;
}

// The status of the lookup is not passed on, so the handle may be null; GetSameLabelCells and
// GetSameLabelCellsMulti answer a null configuration with E_FAIL.
QRVSoftwareConfiguration_var QRVSmBuildDatasAdaptor::GetSoftwareConfiguration(
    const QRVISpecObject_var& feature) const {
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, status);
  return configuration;
}

HRESULT QRVSmBuildDatasAdaptor::BuildFPJournal(QRVKBWJournalList* journal, const QRVISpecObject_var& feature,
                                               const QRVListPtrQRVCell& flatInput,
                                               const QRVListPtrQRVCell& flatOutput) const {
  const int n = flatInput.Size();
  const int m = _foldedFirst.Size();
  if (!journal || flatOutput.Size() != n || _foldedSecond.Size() != m) return E_FAIL;

  QRVISpecObject_var foldedResult, flatResult;
  GetResultOUTFDFPSpecs(feature, foldedResult, flatResult);
  QRVBody_var foldedHolder, flatHolder;
  QRVBody* foldedBody = BodyOf(foldedResult, foldedHolder);
  QRVBody* flatBody = BodyOf(flatResult, flatHolder);
  const QRVSoftwareConfiguration_var configuration = GetSoftwareConfiguration(feature);
  QRVSmRetrieveSameLabelCells toFolded(flatResult, foldedResult);

  // A complete pass in which every flat cell had its own match succeeds.
  HRESULT status = S_OK;
  // Slot k is set once folded pair k has served as an origin; slot 0 stays unused because
  // positions start at 1. The last loop reports what is left: with m = 3 and origins from pairs 1
  // and 3, only _foldedSecond[2] is deleted.
  std::vector<bool> used(m + 1, false);
  for (int i = 1; i <= n; ++i) {
    QRVListPtrQRVCell matches = SameLabelCells(toFolded, flatInput[i]);
    if (matches.IsEmpty()) {
      // A cell whose label the folded result lost is found through the faces around it.
      QRVListPtrQRVCell around;
      // The neighbours are taken in the flat body and carried over by their labels, so the list
      // holds folded cells, whose common faces can then be looked for in the folded body.
      for (QRVCell* face : FacesAround(flatBody, flatInput[i], configuration.Get()))
        around.Append(SameLabelCells(toFolded, face));
      // Two flat neighbours can lead to the same folded cell. Left in twice, it would make
      // GetAllCommonCells meet each of its faces twice and take them for shared ones.
      around.RemoveDuplicates();
      // Equal counts, such as 4 flat cells and 4 folded pairs, use the plain grouping; 6 against 4
      // uses the search that also checks the neighbours of each candidate.
      status = n == m ? GetSameLabelCells(foldedBody, around, configuration.Get(), matches)
                      : GetSameLabelCellsMulti(foldedBody, around, foldedResult, flatResult,
                                               configuration.Get(), matches);
    }
    QRVListPtrQRVGeometry origins;
    // Locate gives 0 for a match that is not among the first folded cells. Such a match adds no
    // origin, and a flat cell left without origins is not reported.
    for (QRVCell* match : matches)
      if (const int k = _foldedFirst.Locate(match)) {
        origins.Append(_foldedSecond[k]);
        used[k] = true;
      }
    if (!origins.IsEmpty()) {
      const QRVKBWJournalInfo info(0);
      journal->Report(QRVKBWJournal::Modification, origins, QRVListPtrQRVGeometry{flatOutput[i]}, &info);
    }
  }
  for (int k = 1; k <= m; ++k)
    if (_foldedSecond[k] && !used[k]) journal->ReportDeletion(_foldedSecond[k]);
  return status;
}

HRESULT QRVSmBuildDatasAdaptor::GetSameLabelCells(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                  QRVSoftwareConfiguration* configuration,
                                                  QRVListPtrQRVCell& faces) const {
  if (!body || !configuration) return E_FAIL;
  bool found = false;
  QRVListPtrQRVCell work = cells;
  // The first cell with faces around it opens a group, and each later cell narrows it. With
  // neighbours {1, 2}, {2, 3} and {4}, the first pass ends with face 2 and puts the third cell
  // aside; the second pass has that cell alone and adds nothing. The loop ends because a pass
  // never puts aside the cell that opened its group, so the work list shrinks each time.
  while (!work.IsEmpty()) {
    QRVListPtrQRVCell common, aside;
    for (QRVCell* cell : work) {
      const QRVListPtrQRVCell around = FacesAround(body, cell, configuration);
      if (common.IsEmpty()) {
        common = around;
      } else if (QRVListPtrQRVCell narrowed = Intersection(common, around); !narrowed.IsEmpty()) {
        common = narrowed;
      } else {
        aside.Append(cell);
      }
    }
    if (work.Size() >= 2 && !common.IsEmpty()) {
      faces.Append(common);
      found = true;
    }
    work = aside;
  }
  faces.RemoveDuplicates();
  return found ? S_OK : E_FAIL;
}

HRESULT QRVSmBuildDatasAdaptor::GetSameLabelCellsMulti(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                       const QRVISpecObject_var& folded,
                                                       const QRVISpecObject_var& flat,
                                                       QRVSoftwareConfiguration* configuration,
                                                       QRVListPtrQRVCell& faces) const {
  if (!body || !folded || !flat || !configuration) return E_FAIL;
  QRVListPtrQRVCell candidates;
  const HRESULT status = GetAllCommonCells(body, cells, folded, flat, configuration, candidates);
  // A single candidate is accepted as it is; comparing neighbours serves to choose between
  // several.
  if (candidates.Size() >= 2) {
    QRVSmRetrieveSameLabelCells toFlat(folded, flat);
    // Going backwards keeps the positions still to be visited valid when one is removed.
    for (int j = candidates.Size(); j >= 1; --j) {
      QRVListPtrQRVCell named;
      for (QRVCell* face : FacesAround(body, candidates[j], configuration))
        if (!SameLabelCells(toFlat, face).IsEmpty()) named.Append(face);
      QRVListPtrQRVCell rest = cells;
      // The count removed shows whether all the named neighbours are among the cells. A candidate
      // with named neighbours a and b stays if the cells hold both; if they hold only a, one
      // removal against two names drops it. Working on a copy keeps the cells whole for the next
      // candidate.
      if (rest.RemoveList(named) != named.Size()) candidates.RemovePosition(j);
    }
    if (candidates.IsEmpty()) return E_FAIL;
  }
  faces.Append(candidates);
  return status;
}

HRESULT QRVSmBuildDatasAdaptor::GetAllCommonCells(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                  const QRVISpecObject_var& folded,
                                                  const QRVISpecObject_var& flat,
                                                  QRVSoftwareConfiguration* configuration,
                                                  QRVListPtrQRVCell& faces) const {
  if (!body || !folded || !flat || !configuration) return E_FAIL;
  QRVListPtrQRVCell seen, common;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVListPtrQRVCell around = FacesAround(body, cell, configuration);
    // A lone cell cannot share a face with another, so all its neighbours become candidates.
    if (cells.Size() == 1) {
      common.Append(around);
      continue;
    }
    for (QRVCell* face : around) {
      // The first sighting of a face puts it in seen, and the second moves it to common. A fourth
      // sighting would add it to common again, hence the removal of duplicates after the loop.
      if (seen.RemoveValue(face))
        common.Append(face);
      else
        seen.Append(face);
    }
  }
  common.RemoveDuplicates();
  QRVSmRetrieveSameLabelCells toFlat(folded, flat);
  for (int j = common.Size(); j >= 1; --j) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVFace* face = dynamic_cast<QRVFace*>(common[j]);
    if (face) QRVSmExtractTools::GetFaceType(face, type);
    // Top and bottom faces go, and so do faces whose label the flat result still carries, since
    // those can be matched directly. A cell that is not a face keeps QRVSmNoFaceType and is judged
    // by its label alone.
    if (type == QRVSmBottomFace || type == QRVSmTopFace || !SameLabelCells(toFlat, common[j]).IsEmpty())
      common.RemovePosition(j);
  }
  if (common.IsEmpty()) return E_FAIL;
  faces.Append(common);
  return S_OK;
}
