#include <array>
#include <string_view>

#include "QRVDictionary.h"
#include "QRVDocument.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVZLP_FeatForTopoStorageImpl.h"

namespace {

constexpr int FoldedView = 1;
constexpr int FlatPatternView = 2;
constexpr int SurfacicFlangeFamily = 1;
constexpr int StampFamily = 3;
constexpr int BrakeFormed = 1;
constexpr int HydroPressed = 2;
// The value of the flange's manufacturing-process parameter for a hydro-pressed flange.
constexpr int HydroPressedProcess = 1;

struct CurveKey {
  std::string_view name;
  int curve;
  int view;
};
// The attributes by which an owner's components reference their curve storages. The stamp keys of the
// bend tangent lines give curve 4, as the stamp rows of the standard have no other.
constexpr std::array<CurveKey, 16> CurveKeys = {{
    {"FD_OML", 1, FoldedView},
    {"Stamp_OML_FD", 1, FoldedView},
    {"FP_OML", 1, FlatPatternView},
    {"Stamp_OML_FP", 1, FlatPatternView},
    {"FD_IML", 2, FoldedView},
    {"Stamp_IML_FD", 2, FoldedView},
    {"FP_IML", 2, FlatPatternView},
    {"Stamp_IML_FP", 2, FlatPatternView},
    {"FD_BTLB", 4, FoldedView},
    {"Stamp_BTLSupport_FD", 4, FoldedView},
    {"FP_BTLB", 4, FlatPatternView},
    {"Stamp_BTLSupport_FP", 4, FlatPatternView},
    {"FD_BTLF", 3, FoldedView},
    {"FP_BTLF", 3, FlatPatternView},
    {"FP_OML2", 5, FlatPatternView},
    {"FP_CLB", 6, FlatPatternView},
}};

// The built-in graphic properties: a thin continuous green line.
constexpr int DefaultLineType = 1;
constexpr int DefaultWidth = 1;
constexpr std::array<int, 3> DefaultColor = {0, 255, 0};

const char* const StandardMissing =
    "the characteristic-curve standard of the document and its display settings";

bool Answers(QRVBaseUnknown* object, const char* interfaceName) {
  void* out = nullptr;
  if (!object || FAILED(object->QueryInterface(interfaceName, &out)) || !out) return false;
  static_cast<QRVBaseUnknown*>(out)->Release();
  return true;
}

// The owner, its extensions and its children, in that order: where its curve attributes may stand.
QRVListValQRVISpecObject_var ComponentsOf(const QRVISpecObject_var& owner) {
  QRVListValQRVISpecObject_var components;
  components.Append(owner);
  if (const QRVIOsmExtendable_var extendable = owner)
    for (const QRVISpecObject_var& extension : extendable->ListExtensions()) components.Append(extension);
  if (const QRVIDescendants_var descendants = owner)
    for (const QRVISpecObject_var& child : descendants->GetDirectChildren()) components.Append(child);
  return components;
}

// The part's current sheet feature: the current feature when it is one, else the body's current one.
QRVISpecObject_var CurrentSheetFeature(const QRVIPrtPart_var& part) {
  if (QRVISpecObject_var current = part->GetCurrentFeature(); QRVIsSheetFeature(current.Get()))
    return current;
  const QRVIMechanicalTool_var body = part->GetMainBody();
  return body ? body->GetCurrentShapeFeature() : nullptr;
}

bool LiesAfterCurrentFeature(const QRVISpecObject_var& owner) {
  const QRVIPrtContainer_var container = owner->GetFeatContainer();
  const QRVIPrtPart_var part = container ? container->GetPart() : nullptr;
  if (!part) return false;
  const QRVISpecObject_var current = CurrentSheetFeature(part);
  if (!current || current == owner) return false;
  const QRVIDescendants_var history = part->GetMainBody();
  if (!history) return false;
  const int ownerPosition = history->GetPosition(owner);
  const int currentPosition = history->GetPosition(current);
  return ownerPosition > 0 && currentPosition > 0 && ownerPosition > currentPosition;
}

}  // namespace

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::IdentifyCurve(QRVZLPCurveCode& code) {
  code = {};
  const QRVISpecObject_var storage(GetImpl());
  if (!storage) return E_FAIL;
  const QRVISpecObject_var owner = storage->GetFather();
  if (!owner) return E_FAIL;

  if (QRVISmFlange_var(owner) || !Answers(owner, "QRVISmStamp")) {
    code.family = SurfacicFlangeFamily;
  } else {
    code.family = StampFamily;
    return QRV_NOT_YET("the punch type of a stamp");
  }
  if (const QRVISpecAttrAccess_var attributes = owner)
    for (const QRVISpecAttrKey_var& key : attributes->ListAttrKeys()) {
      if (std::string_view(key->GetName()) != "F_MPType") continue;
      if (const QRVICkeParm_var process = attributes->GetSpecObject(key)) {
        code.variant = process->ValueInteger() == HydroPressedProcess ? HydroPressed : BrakeFormed;
        break;
      }
    }

  for (const QRVISpecObject_var& component : ComponentsOf(owner)) {
    const QRVISpecAttrAccess_var attributes = component;
    if (!attributes) continue;
    for (const QRVISpecAttrKey_var& key : attributes->ListAttrKeys()) {
      if (key->GetType() != tk_specobject || !(attributes->GetSpecObject(key) == storage)) continue;
      for (const CurveKey& known : CurveKeys)
        if (known.name == key->GetName()) {
          code.curve = known.curve;
          code.view = known.view;
          return S_OK;
        }
    }
  }
  return S_OK;
}

bool QRVZLP_FeatFor1DBodyStorageImpl::IsOwnerHidden(const QRVISpecObject_var& owner) {
  if (LiesAfterCurrentFeature(owner)) return true;
  if (const QRVIMechanicalProperties_var properties = owner; properties && properties->IsInactive() == 1)
    return true;
  const QRVIGraphicProperties_var graphics = owner;
  return graphics && graphics->GetShowMode() == 0;
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillShow(QRVVisPropertiesValues& values) {
  const QRVISpecObject_var storage(GetImpl());
  if (!storage) return E_FAIL;
  if (const QRVISpecObject_var owner = storage->GetFather(); owner && IsOwnerHidden(owner)) {
    values.SetShow(0);
    return S_OK;
  }
  // A curve whose display cannot be decided is not shown.
  values.SetShow(0);
  QRVZLPCurveCode code;
  if (const HRESULT identified = IdentifyCurve(code); FAILED(identified)) return identified;
  return QRV_NOT_YET(StandardMissing);
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::GetStandardInfo(int& view, int& family, int& variant, int& curve,
                                                         int& visible) {
  const QRVISpecObject_var storage(GetImpl());
  const QRVILinkableObject_var container = storage ? storage->GetFeatContainer() : nullptr;
  if (!container || !container->GetDocument()) return E_FAIL;
  view = family = variant = curve = visible = 0;
  QRVZLPCurveCode code;
  if (const HRESULT identified = IdentifyCurve(code); FAILED(identified)) return identified;
  view = code.view, family = code.family, variant = code.variant, curve = code.curve;
  return QRV_NOT_YET(StandardMissing);
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::GetGraphicProperties(int& lineType, int& thickness, int& red,
                                                              int& green, int& blue, int& trimmed,
                                                              int& brokenDisplay, double& breakingLength,
                                                              int& clearance, double& clearanceLength) {
  lineType = thickness = red = green = blue = trimmed = brokenDisplay = clearance = 0;
  breakingLength = clearanceLength = 0.0;
  const QRVISpecObject_var storage(GetImpl());
  const QRVILinkableObject_var container = storage ? storage->GetFeatContainer() : nullptr;
  if (!container || !container->GetDocument()) return E_FAIL;
  return QRV_NOT_YET(StandardMissing);
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillGraphicProperty(int kind, QRVVisPropertiesValues& values) {
  if (kind < 1) return E_FAIL;
  int lineType = 0, thickness = 0, red = 0, green = 0, blue = 0, trimmed = 0, broken = 0, clearance = 0;
  double breaking = 0.0, clearanceLength = 0.0;
  const HRESULT read = GetGraphicProperties(lineType, thickness, red, green, blue, trimmed, broken, breaking,
                                            clearance, clearanceLength);
  if (SUCCEEDED(read) && kind <= static_cast<int>(Property::Color)) {
    switch (static_cast<Property>(kind)) {
      case Property::LineType:
        values.SetLineType(lineType);
        break;
      case Property::Width:
        values.SetWidth(thickness);
        break;
      case Property::Color:
        values.SetColor(red, green, blue);
        break;
    }
    return read;
  }
  // The reader's failure is answered by the fall-back, so it is no longer pending.
  QRVError::QRVCleanLastError();
  values.SetLineType(DefaultLineType);
  values.SetWidth(DefaultWidth);
  values.SetColor(DefaultColor[0], DefaultColor[1], DefaultColor[2]);
  return QRVZLPDefaultGraphicProperty;
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillLineType(QRVVisPropertiesValues& values) {
  return FillGraphicProperty(static_cast<int>(Property::LineType), values);
}
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillWidth(QRVVisPropertiesValues& values) {
  return FillGraphicProperty(static_cast<int>(Property::Width), values);
}
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillColor(QRVVisPropertiesValues& values) {
  return FillGraphicProperty(static_cast<int>(Property::Color), values);
}

QRV_BOA(QRVIZLP_FeatForTopoStorage, QRVZLP_FeatFor1DBodyStorageImpl, "QRVZLP_FeatFor1DBodyStorage");
QRV_TIE(QRVIZLP_FeatFor1DBodyStorage, QRVZLP_FeatFor1DBodyStorageImpl, "QRVZLP_FeatFor1DBodyStorage");
QRV_BOA(QRVIZLP_FeatForTopoStorage, QRVZLP_FeatFor2DBodyStorageImpl, "QRVZLP_FeatFor2DBodyStorage");
QRV_TIE(QRVIZLP_FeatFor2DBodyStorage, QRVZLP_FeatFor2DBodyStorageImpl, "QRVZLP_FeatFor2DBodyStorage");
