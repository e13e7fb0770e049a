#include "QRVZLPBuild.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVICutAndPastable.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISketchPositioning.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPReplayRecorder.h"
#include "QRVKBWJournalList.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmFailure.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopOpInError.h"
#include "QRVZLPSpecObject.h"

namespace {

// The storages of a view extension: the shape that the feature adds or cuts with, and the whole sheet.
struct StepStorages {
  const char* folded;
  const char* flat;
};
constexpr StepStorages ShapeStorages = {"ZLP_ExtensionFD_AttribShapeNeutre",
                                        "ZLP_ExtensionFP_AttribShapeNeutre"};
constexpr StepStorages ResultStorages = {"ZLP_ExtensionFD_AttribShapeOut", "ZLP_ExtensionFP_AttribShapeOut"};
constexpr const char* FoldedViewAttribute = "AttrFD_FX_EnInDe_FY";
constexpr const char* FlatViewAttribute = "AttrFP_FX_EnInDe_FY";
// What the view manager gives the master's view attribute.
constexpr int MasterQuality = sp_OUT;
constexpr int Master = 0;
constexpr int Slave = 1;
// The report mode of the procedural reports of both steps.
constexpr int ReportMode = 2;
// The positioning that a sketch copied into another container is given.
constexpr int CopiedSketchPositioning = 5;

// A feature that cannot hold a body cannot be reported on.
void Prepare(const QRVIGeometricalElement_var& element) {
  if (!element) QRVThrowEmptyHandle(QRVIGeometricalElement::ClassId().Name());
}

QRVISpecObject_var ExtendedFeatureOf(QRVBaseUnknown* object) {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (SUCCEEDED(QRVZLPSpecObject(object).QueryExtendedFeature(QRVISpecObject::ClassId(), &out)))
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

void SetKeys(const QRVListValQRVBaseUnknown_var& specs, QRVListValQRVBaseUnknown_var& into,
             QRVListValQRVUnicodeString& keys) {
  into = specs;
  keys.RemoveAll();
  for (int position = 1; position <= specs.Size(); ++position) keys.Append(QRVUnicodeString(MfKeyNone));
}

}  // namespace

QRVZLPBuild::QRVZLPBuild() = default;
QRVZLPBuild::~QRVZLPBuild() = default;

HRESULT QRVZLPBuild::CheckSpec(QRVZLPCheckManager&) const { return S_OK; }
HRESULT QRVZLPBuild::CheckResult(QRVZLPCheckManager&) const { return S_OK; }
bool QRVZLPBuild::ValidateResult() const { return false; }
HRESULT QRVZLPBuild::BuildMasterShape(const QRVTopData&, QRVBody**) { return E_FAIL; }
HRESULT QRVZLPBuild::BuildSlaveShape(const QRVTopData&, QRVBody**) { return E_FAIL; }
HRESULT QRVZLPBuild::BuildMasterResult(const QRVTopData&, QRVBody**) { return E_FAIL; }
HRESULT QRVZLPBuild::BuildSlaveResult(const QRVTopData&, QRVBody**) { return E_FAIL; }
HRESULT QRVZLPBuild::Init() { return S_OK; }
HRESULT QRVZLPBuild::Clean() { return S_OK; }
bool QRVZLPBuild::IsRecordable() const { return false; }

HRESULT QRVZLPBuild::WriteSpec(const QRVISpecObject_var&, QRVISpecObject_var& output) const {
  return output ? S_OK : E_FAIL;
}

HRESULT QRVZLPBuild::SetMySpecs(const QRVListValQRVBaseUnknown_var& specs) {
  SetKeys(specs, _specs, _keys);
  return S_OK;
}

HRESULT QRVZLPBuild::SetMyNoCopySpecs(const QRVListValQRVBaseUnknown_var& specs) {
  SetKeys(specs, _noCopySpecs, _noCopyKeys);
  return S_OK;
}

QRVGeoFactory* QRVZLPBuild::GetGeoFactory() const {
  if (!_currentExtension) return nullptr;
  const QRVIPrtContainer_var container = _currentExtension->GetFeatContainer();
  return container ? container->GetGeometricContainer() : nullptr;
}

void QRVZLPBuild::AddSickFeature(const QRVISpecObject_var& feature) {
  if (feature && !_sickFeatures.Locate(feature)) _sickFeatures.Append(feature);
}

HRESULT QRVZLPBuild::Build() {
  const HRESULT initialised = _Init();
  const QRVIZLPReplayRecorder_var recorder = _currentExtension.Get();
  const bool recording = recorder && recorder->IsRecording();
  if (recording) StartRecordTransaction(recorder);

  QRVError_var held;
  try {
    if (FAILED(initialised)) _GetError(initialised)->Throw(QRV_HERE);
    if (const HRESULT shaped = BuildShape(); FAILED(shaped)) _GetError(shaped)->Throw(QRV_HERE);
    if (const HRESULT built = BuildResult(); FAILED(built)) _GetError(built)->Throw(QRV_HERE);
  } catch (const QRVException& caught) {
    held = caught.Error();
  }
  _Clean();
  // A transaction that was started is closed, whichever object the build ran on.
  if (recording && recorder->IsRecording()) StopRecordTransaction(recorder);
  if (!held) return S_OK;
  // An error that the derived build threw itself reaches the user with a reason too.
  if (auto* update = dynamic_cast<QRVMfErrUpdate*>(held.Get()))
    QRVSmSayWhy(*update, ExtendedFeatureOf(GetImpl()));
  else if (held->GetNLSMessage().IsEmpty())
    held = _GetError(QRVSmMissingInput(ExtendedFeatureOf(GetImpl()), QRV_HERE));
  held->Throw(QRV_HERE);
  return S_OK;
}

HRESULT QRVZLPBuild::_Init() {
  if (const HRESULT cleaned = _Clean(); FAILED(cleaned)) return cleaned;
  const QRVZLPSpecObject object(GetImpl());
  if (object.IsAExtension()) {
    _currentExtension = GetImpl();
    if (!_currentExtension) return E_NOINTERFACE;
    void* out = nullptr;
    if (const HRESULT queried = object.QueryExtendedFeature(QRVISpecObject::ClassId(), &out); FAILED(queried))
      return queried;
    _extendedFeature.Adopt(static_cast<QRVISpecObject*>(out));
  } else {
    _currentExtension = GetImpl();
    _extendedFeature = _currentExtension;
    _builtOnFeature = 1;
  }
  if (const QRVIUpdateError_var updateError = GetImpl()) updateError->UnsetUpdateError();
  _SetResultIN();
  return QRVProtect([this] { return Init(); }, QRV_HERE);
}

HRESULT QRVZLPBuild::_Clean() {
  _extendedFeature = nullptr;
  _currentExtension = nullptr;
  _resultIn = nullptr;
  _specs.RemoveAll();
  _keys.RemoveAll();
  _noCopySpecs.RemoveAll();
  _noCopyKeys.RemoveAll();
  return QRVProtect([this] { return Clean(); }, QRV_HERE);
}

QRVISpecObject_var QRVZLPBuild::_GetSpecObject(const char* attributeName) const {
  return QRVZLPSpecObject(GetImpl()).GetSpecObject(attributeName);
}

HRESULT QRVZLPBuild::_SetResultIN() {
  _resultIn = nullptr;
  if (_currentExtension && QRVZLPSpecObject(_currentExtension.Get()).IsAExtension()) {
    if (_currentExtension->IsSubTypeOf("ZLP_BaseExtensionFD"))
      _resultIn = _GetSpecObject("ZLP_ExtensionFD_AttribShapeIn");
    else if (_currentExtension->IsSubTypeOf("ZLP_BaseExtensionFP"))
      _resultIn = _GetSpecObject("ZLP_ExtensionFP_AttribShapeIn");
  } else if (_currentExtension) {
    _resultIn = QRVZLPSpecObject(_currentExtension.Get()).GetSpecObject("ResultIN");
  }
  return _resultIn ? S_OK : E_FAIL;
}

// The quality of the view attribute decides, not its value.
HRESULT QRVZLPBuild::_IsMasterExtension() const {
  if (!QRVZLPSpecObject(GetImpl()).IsAExtension()) return E_FAIL;
  const QRVISpecAttrAccess_var access = GetImpl();
  if (!access) return E_NOINTERFACE;
  QRVISpecAttrKey_var key = access->GetAttrKey(FoldedViewAttribute);
  if (!key || access->GetAttrState(key) == QRVAttrAbsent) key = access->GetAttrKey(FlatViewAttribute);
  if (!key || access->GetAttrState(key) == QRVAttrAbsent) return E_FAIL;
  return access->GetQuality(key) == MasterQuality ? Master : Slave;
}

HRESULT QRVZLPBuild::BuildShape() { return RunStep(Step::Shape); }
HRESULT QRVZLPBuild::BuildResult() { return RunStep(Step::Result); }

// A shape step without a body reports nothing; a result step reports whatever it made, an empty
// result too.
HRESULT QRVZLPBuild::RunStep(Step step) {
  const HRESULT role = _IsMasterExtension();
  if (FAILED(role)) return S_OK;
  const bool shape = step == Step::Shape;
  const StepStorages& names = shape ? ShapeStorages : ResultStorages;
  QRVISpecObject_var target = _GetSpecObject(names.folded);
  if (!target) target = _GetSpecObject(names.flat);
  const QRVIMfProcReport_var report = target;
  const QRVIGeometricalElement_var element = target;

  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  const QRVTopData topData(configuration.Get(), journal.get());
  QRVListValQRVBaseUnknown_var inputs = _specs;
  for (const QRVBaseUnknown_var& input : _noCopySpecs) inputs.Append(input);

  const HRESULT code = QRVProtect(
      [&] {
        Prepare(element);
        QRVBody* body = nullptr;
        const HRESULT made =
            role == Master ? (shape ? BuildMasterShape(topData, &body) : BuildMasterResult(topData, &body))
                           : (shape ? BuildSlaveShape(topData, &body) : BuildSlaveResult(topData, &body));
        if (FAILED(made) || (shape && !body)) return made;
        report->CreateProcReport(configuration, inputs, ReportMode);
        report->AddJournal(journal.release());
        if (!shape) QRVBendoraTools::SetResultReportSettings(report.Get());
        report->StoreProcReport(body, ReportMode);
        report->EndProcReport();
        return made;
      },
      QRV_HERE);
  if (FAILED(code) && report) report->EndProcReport();
  return code;
}

QRVError_var QRVZLPBuild::_GetError(const HRESULT& code) {
  const QRVISpecObject_var feature = ExtendedFeatureOf(GetImpl());
  // A code that carries no error is the feature's missing input, with the feature's name.
  QRVError_var cause = QRVSmCauseOf(code, feature, QRV_HERE);

  QRVListOfFeatures sick;
  for (const QRVISpecObject_var& blamed : _sickFeatures) sick.Append(QRVBaseUnknown_var(blamed.Get()));
  const auto NewUpdateError = [&](const QRVUnicodeString& diagnostic) {
    QRVMfErrUpdate_var made = QRVMake<QRVMfErrUpdate>(sick);
    made->SetDiagnostic(1, diagnostic);
    made->SetAssociatedFeature(feature.Get());
    return made;
  };

  QRVMfErrUpdate_var update;
  if (auto* stored = dynamic_cast<QRVMfErrUpdate*>(cause.Get())) {
    update = stored;
    if (!update->GetAssociatedFeature()) update->SetAssociatedFeature(feature.Get());
  } else if (const auto* topological = dynamic_cast<const QRVTopOpInError*>(cause.Get())) {
    QRVList<const QRVTopDiagnosis*> diagnoses;
    topological->GetDiagnosisList(diagnoses, 0);
    QRVUnicodeString text;
    for (int position = diagnoses.Size(); position >= 1; --position)
      text += diagnoses[position]->GetMessage().c_str();
    // An operator that gives no diagnosis still names its failure by its own key.
    if (text.IsEmpty()) text = topological->GetNLSMessage();
    update = NewUpdateError(text);
    if (const QRVIUpdateError_var own = GetImpl()) own->SetUpdateError(update);
  } else {
    update = NewUpdateError(cause->GetNLSMessage());
  }
  // An error that says nothing reaches the user as the feature's missing input, never as a silent failure.
  QRVSmSayWhy(*update, feature);
  if (const QRVIUpdateError_var slot = feature) slot->SetUpdateError(update);
  return QRVError_var(update.Get());
}

void QRVZLPBuild::StartRecordTransaction(QRVIZLPReplayRecorder* recorder) const {
  if (IsRecordable() && recorder) recorder->StartTransaction(const_cast<QRVZLPBuild*>(this));
}

void QRVZLPBuild::StopRecordTransaction(QRVIZLPReplayRecorder* recorder) const {
  if (IsRecordable() && recorder) recorder->StopTransaction(const_cast<QRVZLPBuild*>(this));
}

HRESULT QRVZLPBuild::DuplicateSpec(const QRVISpecObject_var& destination, const QRVISpecObject_var& source,
                                   QRVISpecObject_var& copy) const {
  if (!destination || !source) return E_FAIL;
  const QRVICutAndPastable_var from = source->GetFeatContainer();
  const QRVICutAndPastable_var to = destination->GetFeatContainer();
  if (!from || !to) return E_FAIL;
  const HRESULT pasted = QRVProtect(
      [&] {
        QRVListValQRVBaseUnknown_var objects;
        objects.Append(QRVBaseUnknown_var(source.Get()));
        QRVListValQRVBaseUnknown_var boundary;
        if (FAILED(from->BoundaryExtract(boundary, objects))) return S_OK;
        // The paste copies the boundary with the source and answers the source's copy.
        for (const QRVBaseUnknown_var& made : to->Paste(objects, nullptr)) copy = made.Get();
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(pasted)) {
    copy = nullptr;
    return pasted;
  }
  if (const QRVISketchPositioning_var positioning = copy; positioning && QRVISketch_var(copy)) {
    positioning->SetPositioning(CopiedSketchPositioning);
    // A pasted sketch names itself on its own, under no other feature.
    QRVProtect(
        [&] {
          copy->SetAutoNameFather(nullptr);
          return S_OK;
        },
        QRV_HERE);
  }
  return copy ? S_OK : E_FAIL;
}
