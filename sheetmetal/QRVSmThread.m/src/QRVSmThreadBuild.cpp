// The view build of a thread. No thread geometry is cut: the thread's faces in the view's sheet are
// copied, so that the thread owns its faces in both views.
#include "QRVSmThreadBuild.h"

#include <cmath>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVIPrtThread.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVMsgCatalog.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVServices.h"
#include "QRVSmBody.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmRevolFace.h"
#include "QRVSmThreadFaces.h"
#include "QRVSurface.h"

namespace {

constexpr const char* Source = "QRVSmThreadModel.m/src/QRVSmThreadBuild";
constexpr const char* Catalogue = "QRVSmThreadError";
constexpr const char* FoldedExtension = "QRVSmThread_ExtFD";
constexpr const char* UnfoldedExtension = "QRVSmThread_ExtFP";
constexpr const char* ExtensionCatalogue = "`QRVSmNewCatalogueExtensions.feat`";
// Journal item type and settings of the result's topological report.
constexpr int ModificationOrder = 23;
constexpr int ResultSetting = 5;
constexpr int StoreMode = 2;
// The part-design thread's types and limits that the checks tell apart.
constexpr int OnSupportDiameter = 0;
constexpr int LargerThanSupport = 1;

// An id matches in two exact forms, the bare type or the type with its catalogue:
// QRVSmThread_ExtFD, or `QRVSmThread_ExtFD`@`QRVSmNewCatalogueExtensions.feat`. A longer name that
// merely starts with the type does not match.
bool Names(const std::string& id, const char* type) {
  return id == type || id == std::string("`") + type + "`@" + ExtensionCatalogue;
}

// The line is handed in by the caller, so the error points to the check that refused the input and
// not to this helper.
HRESULT InputFailure(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, Source, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
}

// Null stands for a missing component, a failed query and an empty answer alike, so callers can't
// tell these apart and must cope with null.
QRVISpecObject_var ViewFeature(const QRVISpecObject_var& feature, const char* view, bool output) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return nullptr;
  void* out = nullptr;
  const HRESULT got = output ? component->GetResult(QRVISpecObject::ClassId(), &out, view)
                             : component->GetInput(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var found;
  if (SUCCEEDED(got) && out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return found;
}

// Whether the surface is a cylinder or a cone of revolution.
bool IsCylinderOrCone(QRVFace* face, QRVSoftwareConfiguration* configuration) {
  // Callers pass the result of a dynamic_cast, so a cell that is not a face arrives as null and is
  // refused here.
  if (!face) return false;
  QRVSmRevolFace revolution(face, configuration);
  revolution.SetSearchCylinder(1);
  return revolution.IsCylindrical() || revolution.IsConical();
}

}  // namespace

// The flag keeps a null id apart from an empty one, as both leave the same empty string. Neither
// gets through Initialize.
QRVSmThreadBuild::QRVSmThreadBuild(QRVISmThread* thread, const char* extensionId)
    : _thread(thread),
      _extensionId(extensionId ? extensionId : ""),
      _hasExtensionId(extensionId != nullptr) {}

QRVSmThreadBuild::~QRVSmThreadBuild() = default;

bool QRVSmThreadBuild::IsFoldedExtension() const {
  return _hasExtensionId && Names(_extensionId, FoldedExtension);
}
bool QRVSmThreadBuild::IsUnfoldedExtension() const {
  return _hasExtensionId && Names(_extensionId, UnfoldedExtension);
}

HRESULT QRVSmThreadBuild::Initialize() {
  if (!_thread) return E_FAIL;
  _threadFeature = QRVISpecObject_var(_thread.Get());
  if (!_threadFeature) return E_FAIL;
  const QRVIPrtContainer_var container(_threadFeature->GetFeatContainer());
  _factory = container ? container->GetGeometricContainer() : nullptr;
  if (!_factory) return E_FAIL;
  const QRVIZLPSoftConfiguration_var soft(_threadFeature.Get());
  if (!soft) return E_FAIL;
  // Build and BuildResult read this number again: at 0 no modification is recorded and no
  // configuration is stored.
  _newConfiguration = 0;
  _configuration.Adopt(soft->GetConfiguration(_newConfiguration));
  if (!_configuration) return E_FAIL;
  const QRVIZLPBaseComponent_var component(_threadFeature.Get());
  if (!component) return E_FAIL;
  const QRVString creation = component->GetCreationView();

  if (!_hasExtensionId) return E_FAIL;
  const char* own = nullptr;
  const char* other = nullptr;
  if (IsFoldedExtension()) {
    own = QRVFoldedView, other = QRVFlatView;
    // _creationView starts as true and is only ever cleared here. For a thread created in the
    // folded view, the folded build keeps true and the unfolded build gets false. For any other
    // creation view it is the reverse, so one of the two builds is the creation one.
    if (creation != QRVFoldedView) _creationView = false;
  } else if (IsUnfoldedExtension()) {
    own = QRVFlatView, other = QRVFoldedView;
    if (creation == QRVFoldedView) _creationView = false;
  } else {
    return E_FAIL;
  }
  // The results are not tested for null here. A missing output shows up later, when SetProcReport
  // finds no report interface and returns E_FAIL; the other view's input serves to map faces
  // between the views.
  _resultIn = ViewFeature(_threadFeature, own, false);
  _resultOut = ViewFeature(_threadFeature, own, true);
  _otherResultIn = ViewFeature(_threadFeature, other, false);
  _inputBody = nullptr;
  return QRVBendoraTools::GetBodyFromSpec(_resultIn, _inputBody);
}

HRESULT QRVSmThreadBuild::Build() {
  if (!_configuration) return E_FAIL;
  _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  if (!QRVIZLPBaseComponent_var(_threadFeature.Get()) || !QRVIThread_var(_threadFeature.Get()) ||
      !QRVIPrtThread_var(_threadFeature.Get()) || !QRVIPrtContainer_var(_threadFeature->GetFeatContainer()))
    return E_FAIL;
  // The checks come before the modification is recorded, so refused input leaves no such record in
  // the configuration.
  if (const HRESULT checked = CheckInputs(); FAILED(checked)) return checked;
  if (_newConfiguration) _configuration->AddModification(ModifThreadCreateNode);

  QRVListPtrQRVCell cells;
  if (const HRESULT found = GetFacesInView(cells); FAILED(found)) return found;
  QRVListPtrQRVFace faces;
  for (QRVCell* cell : cells)
    if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);

  _resultBody = nullptr;
  const QRVTopData topData(_configuration.Get(), _journal.get());
  QRVSmDuplicateFaces duplicator(_factory.Get(), topData, _inputBody, faces);
  const HRESULT duplicated = duplicator.Run(_resultBody);
  // Success of the operator is not enough: a null body or one without a domain would give a thread
  // without faces, and ends in E_FAIL.
  if (SUCCEEDED(duplicated) && _resultBody && _resultBody->GetDomainCount() > 0) {
    _journal->Tass();
    return S_OK;
  }
  // The journal belongs to the duplication that failed and is dropped with it. BuildResult needs a
  // journal and must therefore not follow a failed Build.
  _journal.reset();
  if (FAILED(duplicated)) return duplicated;
  return E_FAIL;
}

// Goes from cheap to costly: the selections must exist before their geometry is examined, and the
// geometry must suit a thread before sizes are computed. Each refusal has its own catalogue key. A
// depth beyond the support is reported but does not fail the build.
HRESULT QRVSmThreadBuild::CheckInputs() {
  if (!_threadFeature) return E_FAIL;
  const QRVIThread_var thread(_threadFeature.Get());
  const QRVIPrtThread_var design(_threadFeature.Get());
  const QRVIPrtContainer_var container(_threadFeature->GetFeatContainer());
  if (!thread || !design || !container) return E_FAIL;
  const QRVISpecObject_var part = container->GetPart();

  if (!thread->GetLimitFace()) return InputFailure("QRVSmThreadInpError_ERR_001", __LINE__);
  const QRVBaseUnknown_var lateral = thread->GetLateralFace();
  if (!lateral) return InputFailure("QRVSmThreadInpError_ERR_002", __LINE__);

  // The lateral face lies on a result of the thread's own body or of one of its ancestors.
  {
    const QRVIMfBRep_var selection(lateral.Get());
    bool related = false;
    if (selection && QRVIMfRsur_var(lateral.Get())) {
      const QRVISpecObject_var storage = selection->GetSupport();
      // The feature above the stored result counts as the support, or the stored result itself if
      // it has no father. For a result R under feature F in body B, support is F and parent is B;
      // a thread directly in B matches at the first step. Without a parent the loop never starts
      // and the face is refused.
      const QRVISpecObject_var support = storage && storage->GetFather() ? storage->GetFather() : storage;
      const QRVISpecObject_var parent = support ? support->GetFather() : nullptr;
      for (QRVISpecObject_var ancestor = _threadFeature->GetFather(); parent && ancestor && !related;
           ancestor = ancestor->GetFather())
        related = ancestor.Get() == parent.Get();
    }
    if (!related) return InputFailure("QRVSmThreadInpError_ERR_003", __LINE__);
  }

  if (thread->GetLimitType() == QRVPrtThreadLimitPlane) {
    if (!thread->GetLimitElement()) return InputFailure("QRVSmThreadInpError_ERR_004", __LINE__);
    if (design->ComputeLimitingPlane() == E_FAIL)
      return InputFailure("QRVSmThreadInpError_ERR_005", __LINE__);
  }

  // Threads go on cylinders and cones only: every face of the selection must be one.
  {
    // No body is passed, so the selected faces are tested as they are, without the neighbours that
    // continue them. The flag starts from the list not being empty, because an empty selection
    // would otherwise pass the loop.
    const QRVListPtrQRVCell faces = QRVSmThreadLateralFaces(lateral, nullptr, nullptr);
    bool revolution = !faces.IsEmpty();
    for (QRVCell* cell : faces)
      if (!IsCylinderOrCone(dynamic_cast<QRVFace*>(cell), _configuration.Get())) {
        revolution = false;
        break;
      }
    if (!revolution) return InputFailure("QRVSmThreadInpError_ERR_006", __LINE__);
  }

  // Axis, support radius and support depth are computed before the status and the values that the
  // comparisons below depend on are read.
  design->ComputeAxis();
  design->ComputeSupportRadius();
  design->ComputeSupportDepth();
  if (design->GetStatus() == 0) return InputFailure("QRVSmThreadInpError_ERR_007", __LINE__);

  const double diameter = thread->GetDiameter();
  const double support = 2.0 * design->GetSupportRadius();
  const double tolerance = QRVToleranceServices::GetToleranceForLengthes(design.Get());
  design->SetThreadDiameter(design->GetThreadDiameter());
  design->SetSupportDiameter(support);
  const int limit = thread->GetLimitType();
  // For a thread limited by its support or by a plane, the depth follows from the limit and has to
  // be computed before it is compared with the support depth below.
  if (limit == QRVPrtThreadLimitSupport || limit == QRVPrtThreadLimitPlane) design->ComputeDepthFromLimit();
  const int type = design->GetThreadType();
  // With a tolerance of 0.001 and a support diameter of 8, a thread diameter of 8.0005 passes here
  // and 8.01 is refused. For the larger type below, 10 passes, while 8.0005 is refused because it
  // exceeds the support by less than the tolerance.
  if (type == OnSupportDiameter && std::abs(support - diameter) > tolerance)
    return InputFailure("QRVSmThreadInpError_ERR_008", __LINE__);
  if (type == LargerThanSupport && diameter - support < tolerance)
    return InputFailure("QRVSmThreadInpError_ERR_009", __LINE__);

  if (thread->GetDepth() - design->GetSupportDepth() > tolerance) {
    // Each line end, "\r\n" included, becomes one blank.
    const std::string text =
        QRVMsgCatalog::BuildMessage("QRVPrtErrorMsg", "PrtThreadInp4", {}, QRVUnicodeString()).c_str();
    std::string flat;
    for (std::size_t at = 0; at < text.size(); ++at) {
      // Skipping the '\r' of a pair leaves its '\n' to give the blank, so "a\r\nb" becomes "a b"
      // and not "a  b". A lone '\r' still gives a blank.
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
      flat += text[at] == '\n' || text[at] == '\r' ? ' ' : text[at];
    }
    // The part is asked first, then its container. If neither takes reports, the message is
    // dropped and the check still succeeds.
    QRVIMfSynchroFailureReportMng_var reports(part.Get());
    if (!reports) reports = QRVIMfSynchroFailureReportMng_var(container.Get());
    if (reports) reports->AddFailure(_threadFeature.Get(), QRVUnicodeString(flat.c_str()));
  }
  return S_OK;
}

HRESULT QRVSmThreadBuild::GetFacesInView(QRVListPtrQRVCell& faces) {
  faces.RemoveAll();
  const QRVIThread_var thread(_threadFeature.Get());
  if (!_threadFeature || !thread) return E_FAIL;
  const QRVBaseUnknown_var lateral = thread->GetLateralFace();
  if (!lateral) return E_FAIL;
  const QRVListPtrQRVCell own =
      QRVSmThreadLateralFaces(lateral, _creationView ? _inputBody.Get() : nullptr, _configuration.Get());
  if (_creationView) {
    faces = own;
    return faces.IsEmpty() ? E_FAIL : S_OK;
  }

  QRVListPtrQRVCell mapped;
  QRVSmRetrieveSameLabelCells(_otherResultIn, _resultIn).AppendSameLabelCells(own, mapped);
  // The faces found by label are tested again in this view's sheet, as the earlier check saw only
  // the selected faces. An empty mapping fails here too.
  const HRESULT checked = CheckDualFaces(mapped);
  if (FAILED(checked)) return checked;
  faces = mapped;
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmThreadBuild::CheckDualFaces(const QRVListPtrQRVCell& faces) {
  if (!_configuration || faces.IsEmpty()) return E_FAIL;
  for (QRVCell* cell : faces) {
    if (!cell) continue;
    if (!IsCylinderOrCone(dynamic_cast<QRVFace*>(cell), _configuration.Get()))
      return InputFailure("QRVSmThreadInpError_ERR_010", __LINE__);
  }
  return S_OK;
}

// The configuration is stored after the report, so a result that could not be stored leaves the
// new configuration unstored as well.
HRESULT QRVSmThreadBuild::BuildResult() {
  const HRESULT reported = SetProcReport();
  if (FAILED(reported)) return reported;
  if (const QRVIZLPSoftConfiguration_var soft(_threadFeature.Get()); soft && _newConfiguration)
    soft->StoreConfiguration(_newConfiguration);
  return S_OK;
}

HRESULT QRVSmThreadBuild::SetProcReport() {
  const QRVIMfProcReport_var report(_resultOut.Get());
  if (!report) return E_FAIL;
  QRVList<QRVBaseUnknown_var> inputs;
  inputs.Append(QRVBaseUnknown_var(_resultIn.Get()));
  if (const HRESULT opened = report->CreateProcReport(_configuration.Get(), inputs); FAILED(opened))
    return opened;
  // Ownership of the journal leaves the builder here, so a second call would hand over a null
  // journal.
  report->AddJournal(_journal.release());
  if (QRVProcReport* procedural = report->GetProcReport())
    if (QRVTopReport* topological = procedural->GetTopReport())
      topological->SetSettings(ModificationOrder, ResultSetting);
  if (QRVMfGetScope(_resultOut.Get()))
    QRVMfDeleteScope(_threadFeature ? _threadFeature->GetFeatContainer().Get() : nullptr, _resultOut.Get());
  // A result that could not be stored is the build's failure, never a thread without result.
  const HRESULT stored = report->StoreProcReport(_resultBody.Get(), StoreMode);
  report->EndProcReport();
  return FAILED(stored) ? stored : S_OK;
}
