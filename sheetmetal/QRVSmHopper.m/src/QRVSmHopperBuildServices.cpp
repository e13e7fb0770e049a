// What the hopper's view builds share beyond the road between two profiles: the thickening between two
// offsets with its face pairs, the warnings and the alias that name the feature in messages, the gap
// test of a surface and the completion of a surface's folded journal.
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVIContainer.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVMapObject.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVMsgCatalog.h"
#include "QRVSmHopperBuild.h"
#include "QRVTopCheckers.h"
#include "sheet/QRVThickenOp.h"

namespace {

// Passed with __LINE__ when ThickenByOffsets returns its error, so the failure can be traced to a
// place in the source.
constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperBuildServices";

}  // namespace

// Without a feature the alias falls back to the hopper wording, so this can be called before the
// feature is known. ReportWarnings and SetAliasOnError both take a result of one character or less
// as no usable alias.
QRVUnicodeString QRVSmHopperBuild::Alias() const {
  const bool freeForm = _feature && _feature->IsSubTypeOf("QRVSmFreeFormSurface");
  return QRVMsgCatalog::BuildMessage("QRVBendoraFeatureAlias", freeForm ? "FreeFormSurface" : "Hopper", {},
                                     QRVUnicodeString());
}

// Thickens the skin between the two offsets and records, for each skin face, the two faces it
// produced. The result is assigned before the pairing is checked, so a caller must go by the
// return code: a non-null body can come with an error.
HRESULT QRVSmHopperBuild::ThickenByOffsets(QRVTopData* topData, double firstOffset, double secondOffset,
                                           QRVBody* skin, QRVBody*& result) {
  result = nullptr;
  if (!topData || !skin || !_factory) return E_FAIL;
  const std::unique_ptr<QRVZLPTopThick> thick(
      QRVCreateZLPTopThick(_factory.Get(), *topData, skin, firstOffset, secondOffset));
  thick->MakeAttributesFollow(QRVMapObjectId());
  thick->Run();
  result = thick->GetResult();
  // A skin face without a pair of thick faces would leave them untyped.
  bool paired = result != nullptr;
  if (result) {
    const QRVListPtrQRVCell faces = skin->GetAllCells(2);
    // The list counts from 1 and is read backwards, so a skin of three faces is recorded in the
    // order 3, 2, 1. Both linked lists grow in the same pass, which keeps the two faces of a pair
    // at the same rank.
    for (int i = faces.Size(); i >= 1; --i) {
      QRVFace* first = nullptr;
      QRVFace* second = nullptr;
      thick->GetThickFaces(static_cast<QRVFace*>(faces[i]), first, second);
      if (first && second) {
        _bottomLinkedFaces.Append(first);
        _topLinkedFaces.Append(second);
      } else {
        paired = false;
      }
    }
  }
  if (paired && _bottomLinkedFaces.Size() == _topLinkedFaces.Size()) return S_OK;
  QRVBendoraInputError_var error =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0608", "QRVBendoraInputError");
  SetAliasOnError(error.Get());
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
}

// Does nothing without keys, a feature, a container that handles failure reports, or an alias to
// put in the text.
void QRVSmHopperBuild::ReportWarnings(const QRVListValQRVUnicodeString& keys) {
  if (keys.IsEmpty() || !_feature || !_container) return;
  const QRVIMfSynchroFailureReportMng_var reports(_container.Get());
  if (!reports) return;
  const QRVUnicodeString alias = Alias();
  if (alias.GetLengthInChar() <= 1) return;
  bool first = true;
  for (const QRVUnicodeString& key : keys) {
    const QRVUnicodeString text =
        QRVMsgCatalog::BuildMessage("QRVBendoraInternalError", key.c_str(), {alias}, QRVUnicodeString());
    // Only the first message carries the feature; those after it pass null. With three keys, the
    // feature is given once and the other two reports hold text alone.
    reports->AddFailure(first ? _feature.Get() : nullptr, text);
    first = false;
  }
}

// The same alias goes to request, diagnostic and advice, since each text takes its own parameters.
// On E_FAIL the error is left as it was, and can still be returned without the alias.
HRESULT QRVSmHopperBuild::SetAliasOnError(QRVError* error) {
  if (!error || !_feature) return E_FAIL;
  const QRVUnicodeString alias = Alias();
  if (alias.GetLengthInChar() <= 1) return E_FAIL;
  error->SetNLSRequestParams({alias});
  error->SetNLSDiagnosticParams({alias});
  error->SetNLSAdviceParams({alias});
  return S_OK;
}

// A false answer means either that no gap exceeds the length resolution or that the gap could not
// be measured: missing inputs and a caught exception both end here.
bool QRVSmHopperBuild::HasGapInSurface(QRVBody* surface) {
  if (!surface || !_configuration || !_factory) return false;
  QRVTopData topData(_configuration.Get(), nullptr);
  const std::unique_ptr<QRVTopComputeGap> gap(QRVCreateComputeGap(_factory.Get(), &topData, surface));
  try {
    gap->Run();
  } catch (const QRVException& caught) {
    // The caught error is flushed because the failure is absorbed here and turned into a plain
    // answer.
    if (const QRVError_var error = caught.Error(); error) error->Flush();
    return false;
  }
  return gap->GetGap() > _factory->GetTolerance().GetResolution(QRVTolerance::Length);
}

// Gives a creation order to each followed cell of the surface that the journal does not yet lead
// anywhere from, then tidies the journal. It fails before touching the journal if the hopper, its
// surface or the surface's body is missing.
HRESULT QRVSmHopperBuild::CompleteSurfaceJournal() {
  const QRVISmHopper_var hopper = Hopper();
  if (!hopper || !_journal) return E_FAIL;
  QRVISpecObject_var surface;
  if (FAILED(hopper->GetSurface(surface)) || !surface) return E_FAIL;
  QRVBody_var surfaceBody;
  QRVBendoraTools::GetBodyFromSpec(surface, surfaceBody);
  if (!surfaceBody) return E_FAIL;
  QRVListPtrQRVGeometry followed;
  QRVBendoraJournalTools::GetFollowedCells(surfaceBody.Get(), followed);
  for (QRVGeometry* geometry : followed) {
    auto* cell = dynamic_cast<QRVCell*>(geometry);
    if (!cell) continue;
    QRVListPtrQRVCell children;
    QRVMfJournalToolsBox::FindChildren(_journal.get(), cell, children, QRVKBWAllOrders);
    // The cell itself may be among its children and must not count as a descendant, or the missing
    // order would not be created.
    children.RemoveValue(cell);
    if (children.IsEmpty())
      QRVMfJournalToolsBox::CreateOrder(_journal.get(), {cell}, {cell}, QRVKBWJournal::Creation);
  }
  // The orders added above must be in the journal before it is packed and its modifications
  // rewritten, so these steps come after the loop.
  _journal->Tass();
  QRVMfJournalToolsBox::ChangeModificationIntoCreationAndDeletion(_journal.get());
  QRVBendoraJournalTools::RemoveNonPertinentItems(_shapeBody, _journal.get(), 1);
  return S_OK;
}
