/*
 * Runs the build of one extension of a feature in three steps, Init, shape and result, and turns a
 * failing step into an update error that is thrown. Init resolves the feature, its container,
 * configuration, factory and thickness into members that the later steps read. The shape and
 * result steps choose a master or slave builder by the position of the extension, then hand the
 * body, the inputs and the journal to a report. Clean drops the references of a run before it
 * starts and after it ends, whether it succeeded or failed.
 */
#include "QRVZLPBaseBuild.h"

#include "QRVBendoraTools.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmSMParameters.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTransformation.h"

namespace {

// The report modes of the shape and of the result report.
constexpr int ShapeReportMode = 2;
constexpr int ResultReportMode = 0;
constexpr int StoreMode = 2;

QRVListValQRVBaseUnknown_var AllInputs(const QRVListValQRVBaseUnknown_var& specs,
                                       const QRVListValQRVBaseUnknown_var& noCopySpecs) {
  QRVListValQRVBaseUnknown_var inputs = specs;
  for (const QRVBaseUnknown_var& input : noCopySpecs) inputs.Append(input);
  return inputs;
}

// The base component of the extended feature of an extension, or none.
QRVIZLPBaseComponent_var ComponentOfExtension(QRVBaseUnknown* object) {
  // An object that is not an extension gives none, as does a failed query, so callers treat a null
  // component as a failure.
  const QRVZLPSpecObject extension(object);
  if (!extension.IsAExtension()) return nullptr;
  void* out = nullptr;
  if (FAILED(extension.QueryExtendedFeature(QRVIZLPBaseComponent::ClassId(), &out))) return nullptr;
  QRVIZLPBaseComponent_var component;
  component.Adopt(static_cast<QRVIZLPBaseComponent*>(out));
  return component;
}

}  // namespace

QRVZLPBaseBuild::QRVZLPBaseBuild() = default;
QRVZLPBaseBuild::~QRVZLPBaseBuild() = default;

// These base versions only fail, so a build that reaches one of them stops with E_FAIL before its
// report is made.
HRESULT QRVZLPBaseBuild::BuildMasterShape() { return E_FAIL; }
HRESULT QRVZLPBaseBuild::BuildSlaveShape() { return E_FAIL; }
HRESULT QRVZLPBaseBuild::BuildMasterResult() { return E_FAIL; }
HRESULT QRVZLPBaseBuild::BuildSlaveResult() { return E_FAIL; }

void QRVZLPBaseBuild::SetReportTransformation(const unsigned char&) { _reportTransformation = 1; }

HRESULT QRVZLPBaseBuild::Build() {
  HRESULT result = S_OK;
  try {
    // The steps run in this order because each uses members set by the one before, and the first
    // failure ends the loop. The throw lands in the catch below, which also receives exceptions
    // raised inside a step.
    for (const auto step :
         {&QRVZLPBaseBuild::Init, &QRVZLPBaseBuild::BuildShape, &QRVZLPBaseBuild::BuildResult})
      if (result = (this->*step)(); FAILED(result)) GetLastError(result)->Throw(QRV_HERE);
  } catch (const QRVException& caught) {
    // The error is held in a local handle so that it survives the cleanup and can be thrown again.
    // The journal is reset separately because Clean does not touch it.
    const QRVError_var error = caught.Error();
    _journal.reset();
    Clean();
    error->Throw(QRV_HERE);
  }
  // This has to come before Clean, which empties both _feature and _configuration. A failed build
  // never gets here, so it stores no configuration.
  if (_storeConfiguration) QRVBendoraTools::StoreConfiguration(_feature, _configuration.Get(), false);
  Clean();
  return result;
}

// Factory, resolution, thickness, extension identifier, journal and report lists are not reset
// here, so their values last beyond a run unless another step replaces them.
void QRVZLPBaseBuild::Clean() {
  _extension = nullptr;
  _feature = nullptr;
  _container = nullptr;
  _configuration = nullptr;
  _updateError = nullptr;
  _transformation = nullptr;
  _shapeBody = nullptr;
  _resultBody = nullptr;
  _reportFeature = nullptr;
  _bottomLinkedFaces.RemoveAll();
  _topLinkedFaces.RemoveAll();
  _bottomOnlyFaces.RemoveAll();
  _topOnlyFaces.RemoveAll();
  _cells.RemoveAll();
}

HRESULT QRVZLPBaseBuild::Init() {
  Clean();
  const QRVZLPSpecObject object(GetImpl());
  if (object.IsAExtension()) {
    _extensionId = object.GetExtensionID();
    _extension = GetImpl();
    void* out = nullptr;
    if (const HRESULT queried = object.QueryExtendedFeature(QRVISpecObject::ClassId(), &out); FAILED(queried))
      return queried;
    _feature.Adopt(static_cast<QRVISpecObject*>(out));
  } else {
    // An object that is not an extension stands for both roles. Init can succeed for it, but
    // ComponentOfExtension then gives none and BuildShape fails.
    _extension = GetImpl();
    _feature = _extension;
  }
  if (!_extension || !_feature) {
    _extension = nullptr;
    _feature = nullptr;
    return E_FAIL;
  }
  _container = _feature->GetFeatContainer();
  if (!_container) return E_FAIL;
  // From here on GetLastError can record a failure on the feature; an earlier one is only thrown.
  // The old error is cleared first, so that a successful run leaves none behind.
  _updateError = _feature;
  if (!_updateError) return E_NOINTERFACE;
  _updateError->UnsetUpdateError();
  _transformation = _feature;
  if (!_transformation) return E_NOINTERFACE;

  const HRESULT configured = QRVBendoraTools::GetConfiguration(_feature, _configuration, _storeConfiguration);
  if (FAILED(configured)) return configured;
  // The factory is looked up once and kept, since Clean leaves it in place.
  if (!_factory)
    if (const QRVIPrtContainer_var part = _container) _factory = part->GetGeometricContainer();
  if (!_factory) return E_FAIL;
  _resolution = _factory->GetTolerance().GetResolution(0);
  if (_resolution < 0) return E_FAIL;
  // A part without sheet-metal parameters leaves the thickness of the last build that read one.
  if (const QRVIMechanicalFeature_var mechanical = _feature)
    if (const QRVISmParameter_var parameters = mechanical->GetPart()) parameters->GetThickness(_thickness);
  if (!QRVSmIsBuildableThickness(_thickness, _resolution)) return E_FAIL;
  _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  return configured;
}

// Master or slave by the order of the feature's extensions, whatever their views.
HRESULT QRVZLPBaseBuild::IsMasterExtension(bool& master) const {
  master = false;
  const QRVIZLPBaseComponent_var component = ComponentOfExtension(GetImpl());
  if (!component) return E_FAIL;
  const QRVListValQRVISpecObject_var extensions = component->ListExtensions();
  if (extensions.Size() < 2) return E_FAIL;
  if (QRVZLPSpecObject(extensions[1].Get()).GetExtensionID() == _extensionId) {
    master = true;
    return S_OK;
  }
  return QRVZLPSpecObject(extensions[2].Get()).GetExtensionID() == _extensionId ? S_OK : E_FAIL;
}

HRESULT QRVZLPBaseBuild::BuildShape() {
  bool master = false;
  if (FAILED(IsMasterExtension(master))) return E_FAIL;
  HRESULT built = S_OK;
  if (master) {
    built = BuildMasterShape();
  } else {
    if (!_transformation) return E_FAIL;
    // Only the slave resets the maps, and it does so before its builder runs; a reset afterwards
    // would discard what that builder had set.
    if (const HRESULT reset = _transformation->ResetTransformations(); FAILED(reset)) return reset;
    built = BuildSlaveShape();
  }
  return FAILED(built) ? built : ReportShape();
}

HRESULT QRVZLPBaseBuild::BuildResult() {
  bool master = false;
  if (FAILED(IsMasterExtension(master))) return E_FAIL;
  const HRESULT built = master ? BuildMasterResult() : BuildSlaveResult();
  return FAILED(built) ? built : ReportResult();
}

void QRVZLPBaseBuild::EmptyReportLists() {
  _specs.RemoveAll();
  _noCopySpecs.RemoveAll();
  _keys.RemoveAll();
  _noCopyKeys.RemoveAll();
}

// The shape builder must have set _reportFeature, because Init cleared it. It is cleared again
// here, so the result builder has to set it anew.
HRESULT QRVZLPBaseBuild::ReportShape() {
  const QRVIMfProcReport_var report = _reportFeature;
  if (!report) return E_FAIL;
  report->CreateProcReport(_configuration, AllInputs(_specs, _noCopySpecs), ShapeReportMode);
  // Ownership of the journal leaves this object here and _journal becomes empty.
  report->AddJournal(_journal.release());
  report->StoreProcReport(_shapeBody, StoreMode);
  report->EndProcReport();
  _reportFeature = nullptr;
  // Without this the shape's inputs would be reported again with the result, as Clean does not
  // empty these lists.
  EmptyReportLists();
  return S_OK;
}

HRESULT QRVZLPBaseBuild::ReportResult() {
  const QRVIZLPBaseComponent_var component = ComponentOfExtension(GetImpl());
  if (!component) return E_FAIL;
  const QRVString view = QRVZLPSpecObject(GetImpl()).GetExtensionView();
  QRVBaseUnknown_var shape;
  // In any other view, or when the query fails, the shape stays null and is still added to both
  // lists below.
  if (view == QRVFlatView || view == QRVFoldedView) {
    void* out = nullptr;
    if (SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &out, view.c_str())))
      shape.Adopt(static_cast<QRVBaseUnknown*>(static_cast<QRVISpecObject*>(out)));
  }
  _specs.Append(shape);
  _keys.Append(QRVUnicodeString(MfKeyNone));
  _noCopySpecs.Append(shape);
  _noCopyKeys.Append(QRVUnicodeString(MfKeyNone));

  const QRVIMfProcReport_var report = _reportFeature;
  if (!report) return E_FAIL;
  report->CreateProcReport(_configuration, AllInputs(_specs, _noCopySpecs), ResultReportMode);
  report->AddJournal(_journal.release());
  QRVBendoraTools::SetResultReportSettings(report.Get());
  report->StoreProcReport(_resultBody, StoreMode);
  report->EndProcReport();
  EmptyReportLists();

  HRESULT result = S_OK;
  // Faces are typed only when at least one linked list has entries; faces in the bottom-only or
  // top-only lists alone do not trigger it. The call needs _reportFeature, which is why that is
  // cleared only afterwards.
  if (_bottomLinkedFaces.Size() > 0 || _topLinkedFaces.Size() > 0)
    result = QRVSmExtractTools::SetAllFaces(_reportFeature, _bottomLinkedFaces, _topLinkedFaces,
                                            _bottomOnlyFaces, _topOnlyFaces);
  _reportFeature = nullptr;
  // The flat view brings the feature's maps in step with both results, the typing's success or not; a
  // failed typing stays the failure reported, so that maps that update cannot hide it.
  if (view == QRVFlatView && _transformation) {
    const HRESULT updated = _transformation->UpdateTransformations(0, 0);
    if (SUCCEEDED(result)) result = updated;
  }
  return result;
}

// Builds the update error for a failure code, records it on the feature where possible, and
// returns it for Build to throw. Everything that reads _feature or _updateError must come before
// Clean, which empties them.
QRVMfErrUpdate_var QRVZLPBaseBuild::GetLastError(const HRESULT& code) {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  // The user knows the feature by its name, not its extension's.
  const QRVISpecObject_var named = _feature ? _feature : QRVISpecObject_var(GetImpl());
  const QRVError_var cause = QRVSmCauseOf(code, named, QRV_HERE);
  update->SetDiagnostic(1, cause->GetNLSMessage());
  update->SetAssociatedFeature(_feature.Get());
  QRVSmSayWhy(*update, named);
  if (_updateError) _updateError->SetUpdateError(update);
  Clean();
  return update;
}
