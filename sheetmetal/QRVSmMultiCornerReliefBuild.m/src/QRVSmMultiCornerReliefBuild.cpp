// The two passes of a view build of the multi corner relief and the update error of a failed one.
#include "QRVSmMultiCornerReliefBuild.h"

#include <memory>

#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"

namespace {

// How the reports of both passes store their bodies.
constexpr int ReportMode = 2;
// A pass stores the feature's configuration as it is.
constexpr unsigned char StoreAsIs = 0;

}  // namespace

QRVSmMultiCornerReliefBuild::QRVSmMultiCornerReliefBuild(const QRVISpecObject_var& feature)
    : _feature(feature) {}

QRVSmMultiCornerReliefBuild::~QRVSmMultiCornerReliefBuild() { ClearInputs(); }

// Gives null when the feature has no base component, when the component fails the request, or when
// it returns no pointer.
QRVISpecObject_var QRVSmMultiCornerReliefBuild::ViewFeature(Storage storage, const char* view) const {
  const QRVIZLPBaseComponent_var component(_feature.Get());
  if (!component) return nullptr;
  void* out = nullptr;
  HRESULT asked = E_FAIL;
  switch (storage) {
    case Storage::Shape:
      asked = component->GetShape(QRVISpecObject::ClassId(), &out, view);
      break;
    case Storage::Input:
      asked = component->GetInput(QRVISpecObject::ClassId(), &out, view);
      break;
    case Storage::Result:
      asked = component->GetResult(QRVISpecObject::ClassId(), &out, view);
      break;
  }
  QRVISpecObject_var found;
  // The pointer is adopted before the status is tested, so one that comes back with a failing
  // status is still held, and let go on return.
  if (out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return SUCCEEDED(asked) ? found : nullptr;
}

HRESULT QRVSmMultiCornerReliefBuild::Run() {
  _error = nullptr;
  // Asked once per run and kept for ShapePass, which needs it to decide whether the other view's
  // shape is an input.
  _master = IsMasterView();
  // The shape pass has to come first: it reports on the shape storage that the result pass then
  // reads as an input.
  if (const HRESULT shape = RunPass(true); FAILED(shape)) return shape;
  const HRESULT result = RunPass(false);
  if (FAILED(result)) return result;
  // Reached when both passes succeeded, so a failed build sends no change event from here.
  if (const QRVIModelEvents_var events(_feature.Get()); events)
    events->Dispatch(QRVMake<QRVModify>(_feature.Get(), &QRVBaseUnknown::ClassId(), 1).Get());
  return result;
}

HRESULT QRVSmMultiCornerReliefBuild::RunPass(bool shape) {
  HRESULT code = E_FAIL;
  QRVSoftwareConfiguration_var configuration;
  int mustStore = 0;
  QRVBendoraTools::GetConfiguration(_feature, configuration, mustStore);
  // The journal belongs to the report once the pass succeeds.
  auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  // Each pass starts by clearing the feature's update error. The result pass can't wipe an error
  // of the shape pass this way, since Run stops at a failed shape pass.
  if (const QRVIUpdateError_var updateError(_feature.Get()); updateError) updateError->UnsetUpdateError();
  code = QRVProtect(
      [&] {
        // The context points to the journal but does not outlive this lambda, so it is gone before
        // the journal is released or destroyed below.
        QRVTopData context(configuration.Get(), journal.get());
        const HRESULT passed = shape ? ShapePass(&context) : ResultPass(&context);
        // The configuration is written back when GetConfiguration asked for it and the pass
        // succeeded; a failing pass leaves it unstored.
        if (SUCCEEDED(passed) && mustStore)
          QRVBendoraTools::StoreConfiguration(_feature, configuration.Get(), StoreAsIs);
        return passed;
      },
      QRV_HERE);
  // release() gives up the pointer without deleting the journal. On failure the unique_ptr still
  // owns it and deletes it on return.
  if (SUCCEEDED(code))
    journal.release();
  else
    _error = MakeUpdateError(code);
  return code;
}

HRESULT QRVSmMultiCornerReliefBuild::ShapePass(QRVTopData* context) {
  // Both passes fill the same six lists, so without this the inputs of the shape pass would show
  // up again in the report of the result pass.
  ClearInputs();
  const QRVISpecObject_var target = GetShapeFeature();
  // For a relief defined in the folded view, the flat build puts the folded shape in the first
  // lists and its own input in the second; the folded build leaves the first lists empty.
  if (!_master) AddInput(GetOtherShapeFeature(), true, false);
  AddInput(GetInputFeature(), false, false);
  QRVBody* made = nullptr;
  if (const HRESULT built = BuildShape(context, made); FAILED(built)) return built;
  return Report(target, made, context, false);
}

HRESULT QRVSmMultiCornerReliefBuild::ResultPass(QRVTopData* context) {
  ClearInputs();
  const QRVISpecObject_var target = GetResultFeature();
  AddInput(GetInputFeature(), true, false);
  // The shape is listed even when it has no body, with a null body entry, so the result's report
  // still names it as an input.
  AddInput(GetShapeFeature(), false, true);
  QRVBody* made = nullptr;
  if (const HRESULT built = BuildResult(context, made); FAILED(built)) return built;
  return Report(target, made, context, true);
}

HRESULT QRVSmMultiCornerReliefBuild::Report(const QRVISpecObject_var& target, QRVBody* body,
                                            QRVTopData* context, bool naming) {
  const QRVIMfProcReport_var report(target.Get());
  // A target storage that could not be found shows up here, after the body was computed, and fails
  // the pass.
  if (!report || !_feature) return E_FAIL;
  const QRVTopData copy = *context;
  return QRVBendoraTools::CreateProcReport(report, _feature->GetFeatContainer(), target, QRVBody_var(body),
                                           &copy, _firstFeatures, _firstKeys, _firstBodies, _secondFeatures,
                                           _secondKeys, _secondBodies, naming ? 1 : 0, ReportMode, 0);
}

// The feature, key and body lists run in step: entry k of each describes the same input. Both
// early returns therefore come before the first append, and a skipped input leaves no entry in any
// list.
void QRVSmMultiCornerReliefBuild::AddInput(const QRVISpecObject_var& feature, bool first,
                                           bool evenWithoutBody) {
  if (!feature) return;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(feature, body);
  if (!body && !evenWithoutBody) return;
  (first ? _firstFeatures : _secondFeatures).Append(QRVBaseUnknown_var(feature.Get()));
  (first ? _firstKeys : _secondKeys).Append(QRVUnicodeString(MfKeyNone));
  (first ? _firstBodies : _secondBodies).Append(body.Get());
}

void QRVSmMultiCornerReliefBuild::ClearInputs() {
  _firstFeatures.RemoveAll();
  _firstKeys.RemoveAll();
  _firstBodies.RemoveAll();
  _secondFeatures.RemoveAll();
  _secondKeys.RemoveAll();
  _secondBodies.RemoveAll();
}

// The update error that the failure carries, or one that shows the failure's text, or the view's own
// failure naming the feature when the failure carries nothing.
QRVMfErrUpdate_var QRVSmMultiCornerReliefBuild::MakeUpdateError(HRESULT code) {
  // Three cases: an update error already stored for the code is reused, another error lends its
  // text to a new update error, and with no error at all CreateViewError supplies one to take the
  // text from.
  QRVError_var carried = QRVError::QRVGetLastError(code);
  QRVMfErrUpdate_var update;
  if (auto* stored = dynamic_cast<QRVMfErrUpdate*>(carried.Get())) {
    update = stored;
  } else {
    if (!carried) carried = QRVError::QRVGetLastError(CreateViewError());
    update = QRVMake<QRVMfErrUpdate>();
    if (carried) update->SetDiagnostic(1, carried->GetNLSMessage());
  }
  // Done for a reused error too, so the error points to this feature wherever it was raised.
  update->SetAssociatedFeature(_feature.Get());
  // A feature without this interface can't hold the error, but the error is still returned and
  // reaches the caller through GetError.
  if (const QRVIUpdateError_var updateError(_feature.Get()); updateError)
    updateError->SetUpdateError(update.Get());
  return update;
}
