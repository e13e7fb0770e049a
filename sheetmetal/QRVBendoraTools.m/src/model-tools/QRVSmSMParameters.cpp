/*
 * Reads sheet metal parameters and view states from the object that GetPart gives. The value
 * readers share one helper, which asks that object directly for its parameter interface, while the
 * bend table key is read from a parameters feature searched for at the object or among its direct
 * children. The view queries go through the part's view manager and answer none or 0 when there is
 * no part or manager.
 */
#include "QRVSmSMParameters.h"

#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVMsgCatalog.h"
#include "QRVSmCachedEnvSwitch.h"

namespace {
constexpr const char* ParametersType = "QRVSheetMetalRootParameters";
constexpr const char* OldPartParametersType = "ShePart";
QRVSmCachedEnvSwitch noLinkToStandard("ZLPNoLinkToStandard");

// Clears the output and asks the root's parameters; what they answer does not fail the read.
template <class Output, class Read>
HRESULT ReadParameters(const QRVISpecObject_var& root, Output& output, Read read) {
  // Clearing first gives a caller 0.0 or an empty handle when the interface is missing or the read
  // sets nothing. S_OK therefore means that the parameters were asked, not that a value was found.
  output = Output();
  const QRVISmParameter_var parameters(root.Get());
  if (!parameters) return E_FAIL;
  read(*parameters);
  return S_OK;
}
}  // namespace

HRESULT QRVSmSMParameters::GetThickness(double& thickness) const {
  return ReadParameters(GetPart(), thickness, [&](QRVISmParameter& p) { p.GetThickness(thickness); });
}

HRESULT QRVSmSMParameters::GetKFactor(double& kFactor) const {
  return ReadParameters(GetPart(), kFactor, [&](QRVISmParameter& p) { p.GetKFactor(kFactor); });
}

HRESULT QRVSmSMParameters::GetDefaultRadius(double& radius) const {
  return ReadParameters(GetPart(), radius, [&](QRVISmParameter& p) { p.GetDefaultRadius(radius); });
}

HRESULT QRVSmSMParameters::GetThicknessParm(QRVISpecObject_var& parameter) const {
  return ReadParameters(GetPart(), parameter, [&](QRVISmParameter& p) { p.GetThicknessParm(parameter); });
}

HRESULT QRVSmSMParameters::GetKFactorParm(QRVISpecObject_var& parameter) const {
  return ReadParameters(GetPart(), parameter, [&](QRVISmParameter& p) { p.GetKFactorParm(parameter); });
}

HRESULT QRVSmSMParameters::GetDefaultRadiusParm(QRVISpecObject_var& parameter) const {
  return ReadParameters(GetPart(), parameter, [&](QRVISmParameter& p) { p.GetDefaultRadiusParm(parameter); });
}

// The table arrives as a design table interface and is handed on as a spec object, so the output
// is empty when there is no table.
HRESULT QRVSmSMParameters::GetDesignTable(QRVISpecObject_var& table) const {
  return ReadParameters(GetPart(), table, [&](QRVISmParameter& p) {
    QRVIDesignTable_var design;
    p.GetThicknessDesignTable(design);
    table = QRVISpecObject_var(design.Get());
  });
}

HRESULT QRVSmSMParameters::GetBendTable(QRVISpecObject_var& table, const unsigned char& flag) const {
  return ReadParameters(GetPart(), table, [&](QRVISmParameter& p) { p.GetBendTable(table, flag); });
}

// Here the answer of the parameters is passed on, unlike in the value readers. Both outputs are
// cleared first, so they are empty when no parameters feature is found.
HRESULT QRVSmSMParameters::GetAttrToSMPBendTableKey(QRVISpecObject_var& feature,
                                                    QRVISpecAttrKey_var& key) const {
  feature = nullptr;
  key = nullptr;
  const QRVISmParameter_var parameters(GetSheetMetalParameter().Get());
  return parameters ? parameters->GetAttrToSMPBendTableKey(key, feature) : E_FAIL;
}

// Tests the root itself, then its direct children only, and the first match wins. Parameters
// nested deeper are not found.
QRVISpecObject_var QRVSmSMParameters::GetSheetMetalParameter() const {
  const QRVISpecObject_var& root = GetPart();
  if (!root) return nullptr;
  if (IsSheetMetalParametersFeature(root)) return root;
  const QRVINewDescendants_var children(root.Get());
  if (!children) return nullptr;
  for (const QRVISpecObject_var& child : children->GetDirectChildren("QRVISpecObject"))
    if (IsSheetMetalParametersFeature(child)) return child;
  return nullptr;
}

// Searches the other way, from the object itself up through its fathers, and returns the nearest
// parameters feature or an empty handle at the top.
QRVISpecObject_var QRVSmSMParameters::GetSheetMetalParameterFather() const {
  for (QRVISpecObject_var feature = GetPart(); feature; feature = feature->GetFather())
    if (IsSheetMetalParametersFeature(feature)) return feature;
  return nullptr;
}

unsigned char QRVSmSMParameters::IsSheetMetalParametersFeature(const QRVISpecObject_var& feature) {
  return feature && (feature->IsSubTypeOf(ParametersType) || feature->IsSubTypeOf(OldPartParametersType));
}

// Decides by asking the parameter interface, whereas IsSheetMetalParametersFeature goes by the
// feature's type.
unsigned char QRVSmSMParameters::IsSheetMetalParameters() const {
  const QRVISmParameter_var parameters(GetPart().Get());
  return parameters && SUCCEEDED(parameters->IsSheetMetalParameters());
}

QRVIMfViewManager_var QRVSmSMParameters::GetCurrentViewManager() const {
  const QRVIPrtPart_var part(GetPart().Get());
  return part ? part->GetViewManager() : nullptr;
}

QRVZLPVueDefinitions QRVSmSMParameters::GetCurrentView() const {
  const QRVIMfViewManager_var views = GetCurrentViewManager();
  if (!views) return QRVZLPVueNone;
  const QRVString current = views->GetCurrentView();
  // A current view that is not active counts as no view. Past this test, any view other than the
  // flat one is reported as folded.
  if (current.IsEmpty() || !views->IsViewActive(current.c_str())) return QRVZLPVueNone;
  return current == QRVFlatView ? QRVZLPVueFlat : QRVZLPVueFolded;
}

// Asks whether a view is active, not whether it is the current one. Any value but QRVZLPVueFolded,
// QRVZLPVueNone included, asks about the flat view.
unsigned char QRVSmSMParameters::IsAnActiveView(const QRVZLPVueDefinitions& view) const {
  const QRVIMfViewManager_var views = GetCurrentViewManager();
  if (!views) return 0;
  return views->IsViewActive(view == QRVZLPVueFolded ? QRVFoldedView : QRVFlatView) ? 1 : 0;
}

QRVUnicodeString QRVSmSMParameters::GetThicknessNLSName() const {
  return QRVMsgCatalog::BuildMessage("QRVSmNewCatalogueStartUpsNLS", "Thickness", {}, "Thickness");
}

unsigned char QRVSmSMParameters::IsNotLinkToStandard() { return noLinkToStandard.IsOn(); }
