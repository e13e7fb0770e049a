// What a view of the cut-out tells the feature modeler: the shape and the cut sheet with the journals
// that name their cells, or, when the other view's cut could not be thickened here, the changed faces
// duplicated with a warning; and how the shape journal is kept.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVGeoFactory.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalItem.h"
#include "QRVMsgCatalog.h"
#include "QRVNaming.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSmSoftwareModifications.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutReport";
constexpr int ShapeReportKind = 2;
constexpr int ResultReportKind = 0;
constexpr int StoreKind = 2;
// Up to this level, with the second modification below 1, only the top level of the journal of the
// dual view turns its creations into modifications.
constexpr short TopLevelJournalLevel = 330;

bool IsFoldedName(const QRVString& view) { return view == QRVFoldedView; }

}  // namespace

HRESULT QRVSmCutOutBaseBuild::SetProcReport() {
  if (!_spec) return E_FAIL;
  if (_trickyAccepted) {
    // The special report stands for both; its failure is the view's, or the view would keep no result
    // and still count as built. The view failed because its cut could not be thickened here, which is
    // what the user is told, whatever step of the duplication gave up.
    const HRESULT special = SpecialProcReport();
    _shapeJournal.reset();
    return FAILED(special) ? QRVSmFailure("QRVSmCutOutError_ERR_0400", QRV_HERE) : special;
  }
  QRVISpecObject_var shapeFeature;
  if (const HRESULT shaped = SetShapeProcReport(shapeFeature); FAILED(shaped)) return shaped;
  return SetResultProcReport(shapeFeature);
}

HRESULT QRVSmCutOutBaseBuild::SetShapeProcReport(QRVISpecObject_var& shapeFeature) {
  const QRVIZLPBaseComponent_var component(_spec.Get());
  if (!component) return E_FAIL;
  const QRVISpecObject_var folded = ViewFeature(QRVFoldedView, QRVSmCutOutTools::Shape);
  const QRVISpecObject_var flat = ViewFeature(QRVFlatView, QRVSmCutOutTools::Shape);
  shapeFeature = IsFoldedExtension() ? folded : flat;
  const QRVIMfProcReport_var report(shapeFeature.Get());
  if (!shapeFeature || !report) return E_FAIL;
  QRVISpecObject_var profile;
  if (!_cutOut || FAILED(_cutOut->GetProfile(profile))) return E_FAIL;

  QRVList<QRVBaseUnknown_var> inputs;
  if (IsDesignView()) {
    inputs.Append(QRVBaseUnknown_var(profile.Get()));
    inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
  } else {
    inputs.Append(QRVBaseUnknown_var((IsFoldedExtension() ? flat : folded).Get()));
  }
  report->CreateProcReport(_configuration.Get(), inputs, ShapeReportKind);
  report->AddJournal(_shapeJournal.release());
  if (QRVMfGetScope(shapeFeature.Get())) QRVMfDeleteScope(_container.Get(), shapeFeature.Get());
  report->StoreProcReport(_shape, StoreKind);
  report->EndProcReport();
  // The shape feature holds the shape now, as the result feature will hold the result: the worker no
  // longer removes it, or the other view and a saved part would find it gone.
  _shape = nullptr;
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::SetResultProcReport(const QRVISpecObject_var& shapeFeature) {
  const QRVIMfProcReport_var report(_resultFeature.Get());
  if (!report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(_inputFeature.Get()));
  inputs.Append(QRVBaseUnknown_var(shapeFeature.Get()));
  report->CreateProcReport(_configuration.Get(), inputs, ResultReportKind);
  report->AddJournal(_resultJournal.release());
  QRVBendoraTools::SetResultReportSettings(report.Get());
  if (QRVMfGetScope(_resultFeature.Get())) QRVMfDeleteScope(_container.Get(), _resultFeature.Get());
  report->StoreProcReport(_result, StoreKind);
  report->EndProcReport();
  QRVSmExtractTools::SetAllFaces(_resultFeature, _bottomFaces, _topFaces, _aloneBottomFaces, _aloneTopFaces);
  return S_OK;
}

// The faces that the cut-out changed in the other view are duplicated in this view's sheet, found again
// here by their labels, and the user is told that the views are out of step.
HRESULT QRVSmCutOutBaseBuild::SpecialProcReport() {
  const bool folded = IsFoldedExtension();
  if (!QRVIZLPBaseComponent_var(_spec.Get())) return E_FAIL;
  const char* own = folded ? QRVFoldedView : QRVFlatView;
  const char* other = folded ? QRVFlatView : QRVFoldedView;
  const QRVISpecObject_var ownInput = ViewFeature(own, QRVSmCutOutTools::Input);
  const QRVISpecObject_var otherInput = ViewFeature(other, QRVSmCutOutTools::Input);
  const QRVISpecObject_var ownResult = ViewFeature(own, QRVSmCutOutTools::Output);
  const QRVISpecObject_var otherResult = ViewFeature(other, QRVSmCutOutTools::Output);
  if (!ownInput || !otherInput || !ownResult || !otherResult) return E_FAIL;
  QRVBody_var ownBody, otherBody;
  QRVBendoraTools::GetBodyFromSpec(ownInput, ownBody);
  QRVBendoraTools::GetBodyFromSpec(otherInput, otherBody);
  if (!otherBody || !ownBody) return E_FAIL;

  QRVListPtrQRVCell changed;
  const QRVList<QRVCell*> faces = otherBody->GetAllCells(2);
  for (int i = faces.Size(); i >= 1; --i) {
    QRVListPtrQRVCell children;
    QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(faces[i]), otherInput,
                                                                      otherResult, children);
    if (!children.IsEmpty() && children[1] != faces[i]) changed.Append(faces[i]);
  }
  if (changed.IsEmpty()) return E_FAIL;
  // Without the scopes the changed faces cannot be found again here: nothing is duplicated and the view
  // would keep no result, so the view fails rather than count as built.
  if (!QRVMfGetScope(otherInput.Get()) || !QRVMfGetScope(ownInput.Get())) return E_FAIL;

  QRVListPtrQRVFace gathered;
  for (QRVCell* face : changed) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(face, otherInput.Get(), ownInput.Get(), twins);
    for (QRVCell* twin : twins)
      if (auto* found = dynamic_cast<QRVFace*>(twin); found && !gathered.Contains(found))
        gathered.Append(found);
  }
  if (gathered.IsEmpty()) return E_FAIL;

  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
        QRVTopData topData(_configuration.Get(), journal.get());
        QRVSmDuplicateFaces duplicate(_factory, topData, ownBody, gathered);
        QRVBody_var duplicated;
        if (FAILED(duplicate.Run(duplicated)) || !duplicated) return E_FAIL;
        _resultJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
        _resultJournal->InsertJournal(journal.release());
        _resultJournal->Tass();
        _result = duplicated.Get();
        const HRESULT reported = SetResultProcReport(QRVISpecObject_var());
        if (FAILED(reported)) return reported;
        if (const QRVIMfSynchroFailureReportMng_var warnings(_container.Get()); warnings) {
          warnings->AddFailure(
              _spec.Get(), QRVMsgCatalog::BuildMessage("QRVSmCutOutError", "CutOut_WarningMessage_03_1", {},
                                                       QRVUnicodeString()));
          warnings->AddFailure(
              nullptr, QRVMsgCatalog::BuildMessage("QRVSmCutOutError", "CutOut_WarningMessage_03_2", {},
                                                   QRVUnicodeString()));
        }
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) QRVError::QRVCleanLastError();
  return code;
}

// In the view that receives the dual shape, the shape's cells are modifications of the other view's
// shape, not creations.
void QRVSmCutOutBaseBuild::SetJournal() {
  if (_preview || !_shapeJournal || !_configuration || !QRVIZLPBaseComponent_var(_spec.Get())) return;
  const bool designFolded = IsFoldedName(DesignView());
  const short modification = _configuration->GetModificationLevel(QRVSmModifCutOut2);
  const bool dual = IsFoldedExtension() ? !designFolded : (IsUnFoldedExtension() && designFolded);
  if (dual) {
    if (_level <= TopLevelJournalLevel && modification < 1) {
      for (QRVKBWJournal* item = _shapeJournal->Next(); item; item = _shapeJournal->Next(item))
        if (auto* order = dynamic_cast<QRVKBWJournalItem*>(item);
            order && order->GetType() == QRVKBWJournal::Creation)
          order->ChangeType(QRVKBWJournal::Modification);
    } else {
      RecursiveManageJournal(_shapeJournal.get());
    }
  }
  _shapeJournal->Tass();
}

void QRVSmCutOutBaseBuild::RecursiveManageJournal(QRVKBWJournalList* journal) {
  if (!journal) return;
  for (QRVKBWJournal* item = journal->Next(); item; item = journal->Next(item)) {
    if (QRVKBWJournalList* nested = item->CastToReportList())
      RecursiveManageJournal(nested);
    else if (auto* order = dynamic_cast<QRVKBWJournalItem*>(item);
             order && order->GetType() == QRVKBWJournal::Creation)
      order->ChangeType(QRVKBWJournal::Modification);
  }
}

void QRVSmCutOutBaseBuild::InsertJournal(QRVKBWJournalList* journal,
                                         std::unique_ptr<QRVKBWJournalList>& target) {
  std::unique_ptr<QRVKBWJournalList> given(journal);
  if (_preview) return;
  if (!target && _configuration) target = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  if (!given || !target) return;
  target->InsertJournal(given.release());
  target->Tass();
}
