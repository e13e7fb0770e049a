/*
 * Fits user features to sheet metal: it trims the inputs a template asks for, refreshes the sheet
 * attributes of a new instance, links its shape to the previous one, and gathers objects to
 * exclude from the inputs. The chaining and one of the component answers depend on
 * IsZLPUserFeatureV2Activated. Environment switches are cached for the life of the process. The
 * graphic property adapter answers questions about copy reports, with no as the default.
 */
#include "QRVZLPUdfExternalView.h"

#include "QRVEnv.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageAttributes.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVZLPSpecObject.h"

namespace {

// Read once per process: -99 until read.
constexpr int NotRead = -99;

// The cache then holds 0 or 1. If the variable is absent at the first call, 0 is stored, and
// setting it later in the same process has no effect.
bool Cached(int& cache, bool (*read)()) {
  if (cache == NotRead) cache = read() ? 1 : 0;
  return cache == 1;
}

bool ExternalViewFilteringOff() {
  static int cache = NotRead;
  // Only presence counts: the variable turns the filtering off whatever its value.
  return Cached(cache, [] { return QRVGetEnv("VRN_EXTERNALVIEW_OFF") != nullptr; });
}

// The part's thickness and K factor are linked again at instantiation, so a template does not ask for
// them.
bool IsSheetParameterAttribute(const QRVString& name) {
  // Thickness may stand anywhere in the name, while the K factor name must match whole.
  return name.Search("Thickness") >= 0 || name == "ZLP_KFacteur";
}

QRVISpecObject_var ExtensionOf(QRVIZLPBaseComponent& component, const char* view) {
  void* out = nullptr;
  if (FAILED(component.GetViewExtension(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

// The extension's input becomes what the previous extension gives out.
void ChainView(QRVIZLPBaseComponent& current, QRVIZLPBaseComponent& previous, const char* view,
               const char* inKey, const char* outKey) {
  const QRVISpecObject_var mine = ExtensionOf(current, view);
  const QRVISpecObject_var before = ExtensionOf(previous, view);
  // Without both extensions the current input is left as it is.
  if (!mine || !before) return;
  const QRVISpecAttrAccess_var attributes(mine.Get());
  if (const QRVISpecAttrKey_var key = attributes ? attributes->GetAttrKey(inKey) : nullptr)
    attributes->SetSpecObject(key, QRVZLPSpecObject(before).GetSpecObject(outKey).Get());
}

}  // namespace

bool QRVZLPUdfExternalView::IsZLPUserFeatureV2Activated() {
  static int cache = NotRead;
  constexpr const char* name = "QRVSheetmetalUDFIntegration";
  // Asked anew on every call and ahead of the cached environment value, so a change of this
  // setting can be seen while a change of the variable cannot.
  if (QRVSheetMetal::IsActive(name)) return true;
  return Cached(cache, [] { return QRVGetEnv("QRVSheetmetalUDFIntegration") != nullptr; });
}

std::unique_ptr<QRVListValQRVBaseUnknown_var> QRVZLPUdfExternalView::GetParentsAttributes(int index) {
  auto parents = QRVMmrUdfExternalViewAdapter::GetParentsAttributes(index);
  if (!parents || ExternalViewFilteringOff()) return parents;
  // Walks from the end because a removal shifts the entries behind it. If 2 and 3 both match, 3
  // goes first and 2 keeps its place; going forward, removing 2 would move 3 into its place and
  // the loop would step over it.
  for (int position = parents->Size(); position >= 1; --position) {
    const QRVBaseUnknown_var& entry = (*parents)[position];
    if (entry && IsSheetParameterAttribute(QRVUdfAttributes::GetKeyName(entry)))
      parents->RemovePosition(position);
  }
  return parents;
}

HRESULT QRVZLPUdfExternalView::RestoreOnInstanciation(const QRVListValQRVISpecObject_var* inputs, int mode) {
  HRESULT restored = QRVMmrUdfExternalViewAdapter::RestoreOnInstanciation(inputs, mode);
  // The attributes are refreshed only after the base class has restored the instance, and the code
  // of that refresh becomes the result.
  if (SUCCEEDED(restored))
    if (const QRVISmManageAttributes_var attributes(GetImpl()); attributes)
      restored = attributes->UpdateAttributes();
  // Chaining does not depend on the restore code and does not change it.
  if (IsZLPUserFeatureV2Activated()) ChainToPreviousShape();
  return restored;
}

void QRVZLPUdfExternalView::ChainToPreviousShape() {
  const QRVIZLPBaseComponent_var component(GetImpl());
  const QRVIShapeFeatureBody_var body(GetImpl());
  if (!component || !body) return;
  const QRVIShapeFeatureBody_var previousShape = body->GetPreviousShape();
  const QRVIZLPBaseComponent_var previous(previousShape.Get());
  // A first shape has nothing before it, so its inputs stay as they are.
  if (!previous) return;
  // Each view is chained by itself, so an extension missing in one does not prevent the link in
  // the other.
  ChainView(*component, *previous, QRVFoldedView, "ZLP_ExtensionFD_AttribShapeIn",
            "ZLP_ExtensionFD_AttribShapeOut");
  ChainView(*component, *previous, QRVFlatView, "ZLP_ExtensionFP_AttribShapeIn",
            "ZLP_ExtensionFP_AttribShapeOut");
}

// The answers by template type; any other type leaves the caller's answer.
HRESULT QRVZLPUdfExternalView::CanBeComponent(unsigned char& answer, QRVUnicodeString&, TemplateType type) {
  switch (type) {
    case -1:
    case 2:
    case 3:
      answer = 0;
      break;
    case 1:
    case 5:
      answer = 1;
      break;
    case 4:
      // With the switch off, type 4 also leaves the caller's answer, and the code is S_OK in every
      // case, so the caller must set the answer beforehand.
      if (IsZLPUserFeatureV2Activated()) answer = 1;
      break;
    default:
      break;
  }
  return S_OK;
}

HRESULT QRVZLPUdfExternalView::CanBeSecondaryOutput(unsigned char& answer, QRVUnicodeString&, TemplateType) {
  answer = 0;
  return S_OK;
}

void QRVZLPUdfExternalView::AddExclusion(QRVISpecObject_var feature, const char* attribute,
                                         std::unique_ptr<QRVListValQRVISpecObject_var>& exclusions,
                                         QRVListValQRVISpecObject_var* inputs, int mode) {
  const QRVISpecAttrAccess_var attributes(feature.Get());
  const QRVISpecAttrKey_var key = attributes ? attributes->GetAttrKey(attribute) : nullptr;
  if (!key) return;
  const QRVISpecObject_var held = attributes->GetSpecObject(key, mode);
  if (!held) return;

  // Made at the first object found, so a list that is still null means that nothing was excluded.
  if (!exclusions) exclusions = std::make_unique<QRVListValQRVISpecObject_var>();
  exclusions->Append(held);
  // A parameter comes with the object that it is known by, or else with the objects related to it.
  if (const QRVICkeParm_var parameter(held.Get()); parameter) {
    const QRVICkeNaming_var naming(held.Get());
    if (const QRVBaseUnknown_var named = naming ? naming->GetNamingObject() : nullptr; named)
      exclusions->Append(QRVISpecObject_var(named.Get()));
    else
      for (const QRVBaseUnknown_var& related : parameter->ListRelations(0))
        exclusions->Append(QRVISpecObject_var(related.Get()));
  }

  // The whole list is taken out, not just this call's additions, so exclusions gathered earlier
  // without inputs are applied now. An attribute that is absent or empty returns above and never
  // gets here.
  if (inputs)
    for (const QRVISpecObject_var& excluded : *exclusions) inputs->RemoveValue(excluded);
}

void QRVZLPUdfExternalView::AddExclusion(const char* attribute,
                                         std::unique_ptr<QRVListValQRVISpecObject_var>& exclusions,
                                         QRVListValQRVISpecObject_var* inputs, int mode) {
  AddExclusion(QRVISpecObject_var(GetImpl()), attribute, exclusions, inputs, mode);
}

HRESULT QRVZLPGraphicPropBehaviorAdapter::IsGenerCopyReportOnFeatureTopoStorage(QRVISpecObject_var feature,
                                                                                unsigned char& answer) {
  answer = 0;
  if (!feature) return E_FAIL;
  // Both conditions must hold for a yes. With the two definitions below, which return false, the
  // answer stays 0 for every feature.
  if (IsFeatureTopoStorageForReport(feature)) answer = IsGenerCopyBehaviorActive() ? 1 : 0;
  return S_OK;
}

HRESULT QRVZLPGraphicPropBehaviorAdapter::IsGenerCopyReportWithTranslateRule(unsigned char& answer) {
  answer = 0;
  return S_OK;
}

bool QRVZLPGraphicPropBehaviorAdapter::IsFeatureTopoStorageForReport(QRVISpecObject_var) { return false; }

bool QRVZLPGraphicPropBehaviorAdapter::IsGenerCopyBehaviorActive() { return false; }
