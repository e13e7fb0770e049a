// The sheet-metal parameters of a part in either layout: sub-features under a root parameters feature,
// or attributes of an old part feature.
#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageStandardTables.h"
#include "QRVISmParameter.h"
#include "QRVIVisualization.h"
#include "QRVSmParameterFactories.h"
#include "QRVSmParameterTools.h"

namespace {
// Finds the feature that carries the sheet-metal parameters, starting from a part or from that
// feature itself, and reads, writes and creates parameters through it. The lookups settle the
// layout first: a root feature leads to a typed sub-feature, an old part feature to one of its
// named attributes. Value getters and setters go through the matching parameter lookup, so they
// need no layout test of their own. The thickness design table drives the other parameter sets,
// once when it is created and later through a subscription to its configuration parameter. A
// smaller adapter at the end offers thickness and K factor to sibling libraries.
constexpr const char* RootType = "QRVSheetMetalRootParameters";
constexpr const char* PartType = "ShePart";
// Under this name the part follows its thickness table.
constexpr const char* ThicknessTableClient = "QRVISmParameter";

// A null handle counts as no parameters feature, so children can be passed in untested. Both
// layouts are accepted here; GetLayout tells them apart afterwards.
bool IsParametersFeature(const QRVISpecObject_var& feature) {
  return feature && (feature->IsSubTypeOf(RootType) || feature->IsSubTypeOf(PartType));
}

// Attribute names of the old layout. Kinds 20 and 21 have no entry and give null like other
// unlisted numbers, which GetStampStandardParm turns into E_FAIL. StampKey in the stamping
// parameters switches on the same numbers, so a new kind has to be added in both places.
const char* StampStandardName(int kind) {
  switch (kind) {
    case 15:
      return "ExtrudedHoleStd";
    case 16:
      return "BeadStd";
    case 17:
      return "CircularStampStd";
    case 18:
      return "FlangedCutoutStd";
    case 19:
      return "SurfaceStampStd";
    case 22:
      return "CurveStampStd";
    case 23:
      return "StiffeningRibStd";
    case 24:
      return "BridgeStd";
    case 25:
      return "LouverStd";
    case 26:
      return "DowelStd";
    default:
      return nullptr;
  }
}

// Kinds 0 and 4 share one attribute in the old layout, while GetHoleStandardParm looks for them in
// different sub-features in the root layout. A number outside 0 to 4 gives null.
const char* HoleStandardName(int kind) {
  switch (kind) {
    case 0:
    case 4:
      return "ClearanceHoleStd";
    case 1:
      return "IndexHoleStd";
    case 2:
      return "ManufacturingHoleStd";
    case 3:
      return "FastenerHoleStd";
    default:
      return nullptr;
  }
}

// The first child of the holder that answers the interface and, when a type is given, is of it.
template <class Interface>
HRESULT FindSubFeature(const QRVISpecObject_var& holder, QRVHandle<Interface>& found,
                       const char* type = nullptr) {
  // Cleared first so that a failed search cannot leave an earlier handle behind: several callers
  // test the handle rather than the code.
  found = nullptr;
  const QRVINewDescendants_var children(holder.Get());
  if (!children) return E_FAIL;
  for (const QRVISpecObject_var& child : children->GetDirectChildren("QRVISpecObject")) {
    // The type is needed where several sub-features are reached through one interface: both
    // stamping sets, for example, are asked for as QRVISmStampingParameters and differ only in
    // their type name.
    if (type && !child->IsSubTypeOf(type)) continue;
    found = QRVHandle<Interface>(child.Get());
    if (found) return S_OK;
  }
  return E_FAIL;
}

}  // namespace

class QRVESmParameter : public virtual QRVISmParameter {
  QRV_CLASS(QRVESmParameter, QRVBaseUnknown)
 public:
  // Success means that the object is, or directly holds, a parameters feature of either layout.
  // The feature found is dropped; only the code counts.
  HRESULT IsSheetMetalParameters() override {
    QRVISpecObject_var parameters;
    return GetParametersFeature(parameters);
  }

  // Creates the parameters component, hands it to the part and then adds the general parameters. A
  // part that already has parameters of either layout gets E_FAIL and is not changed; callers that
  // accept an existing set use CreateSheetMetalParametersIfNeeded instead.
  HRESULT CreateSheetMetalParameters() override {
    if (SUCCEEDED(IsSheetMetalParameters())) return E_FAIL;
    const QRVISpecObject_var object(GetImpl());
    if (!object) return E_FAIL;
    const QRVIContainer_var container = object->GetFeatContainer();
    const QRVIMechanicalFeature_var mechanical(object.Get());
    const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : nullptr;
    // Container and part are both checked before anything is created, so an unsuitable object
    // fails without a change to the model.
    if (!QRVIPrtContainer_var(container.Get()) || !QRVIPrtPart_var(part.Get())) return E_FAIL;
    const QRVIZLPComponentFactory_var components(container.Get());
    if (!components) return E_FAIL;
    QRVISpecObject_var component;
    const HRESULT made = QRVProtect(
        [&] {
          component = components->CreateComponent(2);
          return S_OK;
        },
        QRV_HERE);
    if (FAILED(made)) {
      // The pending error is fetched by its code and flushed here, because the caller learns of
      // the failure only through E_FAIL.
      if (const QRVError_var error = QRVError::QRVGetLastError(made); error) error->Flush();
      return E_FAIL;
    }
    const QRVIZLPPartRequest_var request(part.Get());
    // The component has to be set on the part before the general parameters are appended:
    // AppendUnderParameters is given no parent and relies on the part for it.
    if (!component || !request || FAILED(request->SetSheetMetalParameters(component.Get()))) return E_FAIL;
    QRVISpecObject_var general;
    QRVSmCreateGeneralParameters(container, general);
    if (!general || FAILED(request->AppendUnderParameters(general.Get()))) return E_FAIL;
    return S_OK;
  }

  // Searches by interface alone, without a type name. When either step fails, the handle stays
  // null and the code of that step is returned.
  HRESULT GetGeneralParameters(QRVISmGeneralParameter_var& parameters) override {
    parameters = nullptr;
    QRVISpecObject_var feature;
    const HRESULT found = GetParametersFeature(feature);
    return FAILED(found) ? found : FindSubFeature(feature, parameters);
  }

  // Read gets both ways to the parameter, the attribute name for the old layout and the call for
  // the root layout, and uses one of them. The lookups for K factor, radii and standard follow the
  // same pattern.
  HRESULT GetThicknessParm(QRVISpecObject_var& parameter) override {
    return Read(parameter, "Thickness",
                [&](QRVISmGeneralParameter& general) { general.GetThicknessParm(parameter); });
  }
  HRESULT GetThickness(double& thickness) override {
    return OnParm(&QRVESmParameter::GetThicknessParm,
                  [&](auto& p) { return QRVSmParameterTools::GetLengthValue(p, thickness); });
  }
  // The value is in millimetres and is written into the very parameter that GetThicknessParm
  // finds, so there is no second copy to keep in step.
  HRESULT SetThickness(double thickness) override {
    return OnParm(&QRVESmParameter::GetThicknessParm,
                  [&](auto& p) { return QRVSmParameterTools::SetLengthValueInMM(p, thickness); });
  }

  HRESULT GetKFactorParm(QRVISpecObject_var& parameter) override {
    return Read(parameter, "KFactor",
                [&](QRVISmGeneralParameter& general) { general.GetKFactorParm(parameter); });
  }
  // The K factor is read and written as a plain double, not as a length, so no unit applies to it.
  HRESULT GetKFactor(double& kFactor) override {
    return OnParm(&QRVESmParameter::GetKFactorParm,
                  [&](auto& p) { return QRVSmParameterTools::GetDoubleValue(p, kFactor); });
  }
  HRESULT SetKFactor(double kFactor) override {
    return OnParm(&QRVESmParameter::GetKFactorParm,
                  [&](auto& p) { return QRVSmParameterTools::SetDoubleValue(p, kFactor); });
  }

  // The default radius is stored as the bend radius in both layouts. The minimum bend radius is a
  // separate parameter, and setting one here does not touch the other.
  HRESULT GetDefaultRadiusParm(QRVISpecObject_var& parameter) override {
    return Read(parameter, "BendRadius",
                [&](QRVISmGeneralParameter& general) { general.GetBendRadiusParm(parameter); });
  }
  HRESULT GetDefaultRadius(double& radius) override {
    return OnParm(&QRVESmParameter::GetDefaultRadiusParm,
                  [&](auto& p) { return QRVSmParameterTools::GetLengthValue(p, radius); });
  }
  HRESULT SetDefaultRadius(double radius) override {
    return OnParm(&QRVESmParameter::GetDefaultRadiusParm,
                  [&](auto& p) { return QRVSmParameterTools::SetLengthValueInMM(p, radius); });
  }

  HRESULT GetMinimumBendRadiusParm(QRVISpecObject_var& parameter) override {
    return Read(parameter, "MinimumBendRadius",
                [&](QRVISmGeneralParameter& general) { general.GetMinimumBendRadiusParm(parameter); });
  }
  HRESULT GetMinimumBendRadius(double& radius) override {
    return OnParm(&QRVESmParameter::GetMinimumBendRadiusParm,
                  [&](auto& p) { return QRVSmParameterTools::GetLengthValue(p, radius); });
  }
  HRESULT SetMinimumBendRadius(double radius) override {
    return OnParm(&QRVESmParameter::GetMinimumBendRadiusParm,
                  [&](auto& p) { return QRVSmParameterTools::SetLengthValueInMM(p, radius); });
  }

  HRESULT GetSheetMetalStandardParm(QRVISpecObject_var& parameter) override {
    return Read(parameter, "SheetMetalStandard",
                [&](QRVISmGeneralParameter& general) { general.GetSheetMetalStandardParm(parameter); });
  }
  HRESULT GetSheetMetalStandard(QRVUnicodeString& standard) override {
    return OnParm(&QRVESmParameter::GetSheetMetalStandardParm,
                  [&](auto& p) { return QRVSmParameterTools::GetStringValue(p, standard); });
  }
  HRESULT SetSheetMetalStandard(QRVUnicodeString standard) override {
    return OnParm(&QRVESmParameter::GetSheetMetalStandardParm,
                  [&](auto& p) { return QRVSmParameterTools::SetStringValue(p, standard); });
  }

  // The table is looked up through the thickness parameter on each call and not kept in a member,
  // so a table replaced in the meantime is not missed.
  HRESULT GetThicknessDesignTable(QRVIDesignTable_var& table) override {
    table = nullptr;
    QRVISpecObject_var parameter;
    const HRESULT found = GetThicknessParm(parameter);
    if (FAILED(found)) return found;
    return QRVSmParameterTools::GetDesignTableOnParam(parameter, table);
  }

  HRESULT CreateThicknessTable(QRVBaseUnknown* source) override {
    QRVISmGeneralParameter_var general;
    GetGeneralParameters(general);
    // The general parameters make the table. If their lookup failed, this handle is null too and
    // the method ends with E_FAIL, which is why the code of the lookup is not tested.
    const QRVISmManageStandardTables_var tables(general.Get());
    if (!tables) return E_FAIL;
    QRVIDesignTable_var table;
    if (FAILED(tables->CreateDesignTable(source, QRVUnicodeString(), QRVUnicodeString(), table)) || !table)
      return E_FAIL;
    // Subscribing looks the table up again through the thickness parameter, so it has to come
    // after the creation.
    SubscribeToThicknessTable();
    // The subscription reacts only to later changes, so the other sets are linked to the new table
    // once here, and that result becomes the answer.
    return PropagateThicknessTable();
  }

  // The family matters only in the root layout, where a nonzero value selects the
  // QRVWuq_StampingParameters sub-feature and zero the QRVVrn_StampingParameters one. The old
  // layout has one attribute per kind for both.
  HRESULT GetStampStandardParm(int kind, QRVISpecObject_var& parameter, int family) override {
    unsigned char root = 0;
    QRVISpecObject_var feature;
    const HRESULT layout = GetLayout(root, feature);
    if (FAILED(layout)) return layout;
    if (!root) {
      const char* name = StampStandardName(kind);
      return name ? AttrParm(feature, name, parameter) : E_FAIL;
    }
    QRVISmStampingParameters_var stamping;
    const HRESULT found =
        FindSubFeature(feature, stamping, family ? "QRVWuq_StampingParameters" : "QRVVrn_StampingParameters");
    // The code of this call is dropped: the answer tells whether the stamping set was found, so
    // S_OK can come with an empty parameter. GetStampStandard therefore tests the parameter as
    // well.
    if (stamping) stamping->GetStandardParm(kind, parameter);
    return found;
  }
  HRESULT GetStampStandard(int kind, QRVUnicodeString& standard, int family) override {
    QRVISpecObject_var parameter;
    const HRESULT found = GetStampStandardParm(kind, parameter, family);
    if (FAILED(found)) return found;
    return parameter ? QRVSmParameterTools::GetStringValue(parameter, standard) : E_FAIL;
  }

  HRESULT GetHoleStandard(QRVUnicodeString& standard, int kind) override {
    QRVISpecObject_var parameter;
    const HRESULT found = GetHoleStandardParm(parameter, kind);
    if (FAILED(found)) return found;
    return parameter ? QRVSmParameterTools::GetStringValue(parameter, standard) : E_FAIL;
  }
  HRESULT GetHoleStandardParm(QRVISpecObject_var& parameter, int kind) override {
    unsigned char root = 0;
    QRVISpecObject_var feature;
    const HRESULT layout = GetLayout(root, feature);
    if (FAILED(layout)) return layout;
    if (!root) {
      const char* name = HoleStandardName(kind);
      // A kind without a name answers S_OK and leaves the parameter as it was passed in, where the
      // stamp lookup answers E_FAIL. GetHoleStandard starts from an empty handle, so for kind 7 it
      // still ends with E_FAIL.
      return name ? AttrParm(feature, name, parameter) : S_OK;
    }
    QRVISmHolePropertiesParameters_var holes;
    // Kind 4 has a sub-feature type of its own; the other kinds share QRVWuq_HoleParameters.
    const HRESULT found = FindSubFeature(
        feature, holes, kind == 4 ? "QRVVrn_HolePropertiesParameters" : "QRVWuq_HoleParameters");
    if (holes) holes->GetStandardParm(kind, parameter);
    return found;
  }

  // Gives the parameter that goes with the bend table, not the table: the old layout keeps the two
  // in separate attributes, "BendTableParm" and "BendTable".
  HRESULT GetBendTableParm(QRVISpecObject_var& parameter) override {
    unsigned char root = 0;
    QRVISpecObject_var feature;
    const HRESULT layout = GetLayout(root, feature);
    if (FAILED(layout)) return layout;
    if (!root) return AttrParm(feature, "BendTableParm", parameter);
    QRVISmBendingParameters_var bending;
    const HRESULT found = GetBendingParameters(bending);
    if (bending) bending->GetBendTableParm(parameter);
    return found;
  }
  HRESULT GetBendTable(QRVISpecObject_var& table, unsigned char activeOnly) override {
    unsigned char root = 0;
    QRVISpecObject_var feature;
    HRESULT code = GetLayout(root, feature);
    if (FAILED(code)) return code;
    if (!root) {
      code = AttrParm(feature, "BendTable", table);
    } else {
      QRVISmBendingParameters_var bending;
      code = GetBendingParameters(bending);
      if (bending) bending->GetBendTable(table);
    }
    // A table that is a deactivated relation is withheld on request, but the code stays as it was:
    // with activeOnly set to 1 the caller can get S_OK and a null table. A table that is no
    // relation has no such state and is kept.
    if (activeOnly)
      if (const QRVICkeRelation_var relation(table.Get()); relation && !relation->IsActivated())
        table = nullptr;
    return code;
  }
  // Gives the attribute that holds the bend table together with the feature that owns it. The two
  // belong together, since the owner is the old part feature in one layout and the bending
  // sub-feature in the other, and the attribute names differ as well.
  HRESULT GetAttrToSMPBendTableKey(QRVISpecAttrKey_var& key, QRVISpecObject_var& feature) override {
    key = nullptr;
    feature = nullptr;
    unsigned char root = 0;
    QRVISpecObject_var parameters;
    const HRESULT layout = GetLayout(root, parameters);
    if (FAILED(layout)) return layout;
    if (!root) {
      feature = parameters;
      const QRVISpecAttrAccess_var access(feature.Get());
      key = access ? access->GetAttrKey("BendTable") : nullptr;
      return key ? S_OK : E_FAIL;
    }
    QRVISmBendingParameters_var bending;
    const HRESULT found = GetBendingParameters(bending);
    feature = QRVISpecObject_var(bending.Get());
    if (const QRVISpecAttrAccess_var access(feature.Get()); access)
      key = access->GetAttrKey("BendingParameters_BendTable");
    // In the root layout the answer tells only that the bending parameters were found, so the key
    // has to be tested separately.
    return found;
  }

  HRESULT GetBendingParameters(QRVISmBendingParameters_var& parameters) override {
    return FindInParameters(parameters, "QRVVrn_BendingParameters");
  }
  HRESULT GetCartonParameters(QRVISmCartonParameters_var& parameters) override {
    return FindInParameters(parameters, "QRVWib_Parameters");
  }

  HRESULT SubscribeToThicknessTable() override {
    QRVIDesignTable_var table;
    QRVISpecEvents_var events;
    QRVICkeParm_var watched;
    const char* event = nullptr;
    // A part without a thickness table has nothing to watch, which counts as success, so callers
    // need not check for a table first.
    if (!WatchedParameter(table, events, watched, event)) return S_OK;
    QRVBaseUnknown* object = GetImpl();
    // The event comes from the configuration parameter of the table, so the callback runs when
    // that parameter changes value. It relinks the other sets first and redraws afterwards, so
    // that the redraw follows the updated links.
    events->AddSubscription(
        watched->GetImpl(), event, ThicknessTableClient,
        [this](const QRVCallbackInfo&) {
          PropagateThicknessTable();
          if (const QRVIRedrawEvent_var redraw(GetImpl()); redraw) redraw->Redraw();
        },
        object);
    return S_OK;
  }
  // The watched parameter is found again through the current table, not remembered from the time
  // of subscription. Call this while that table is still on the thickness, or there is nothing to
  // look up and S_OK is returned with nothing removed.
  HRESULT RemoveThicknessTableSubscription() override {
    QRVIDesignTable_var table;
    QRVISpecEvents_var events;
    QRVICkeParm_var watched;
    const char* event = nullptr;
    if (!WatchedParameter(table, events, watched, event)) return S_OK;
    // Removed under the name it was added with.
    events->RemoveSubscriptions(watched->GetImpl(), event, ThicknessTableClient);
    return S_OK;
  }

 private:
  // Reads or writes through the parameter that the lookup finds, or answers why there is none.
  template <class Access>
  HRESULT OnParm(HRESULT (QRVESmParameter::*lookup)(QRVISpecObject_var&), Access access) {
    QRVISpecObject_var parameter;
    const HRESULT found = (this->*lookup)(parameter);
    // After a failed lookup the accessor does not run, so an output such as a thickness keeps the
    // value that the caller gave it.
    return FAILED(found) ? found : access(parameter);
  }

  // The object itself is tried before its children, so the same code serves when the interface is
  // asked of the parameters feature and when it is asked of the part. Only direct children are
  // searched, and the first match wins.
  HRESULT GetParametersFeature(QRVISpecObject_var& parameters) {
    parameters = nullptr;
    const QRVISpecObject_var object(GetImpl());
    if (!object) return E_FAIL;
    if (IsParametersFeature(object)) {
      parameters = object;
      return S_OK;
    }
    const QRVINewDescendants_var children(object.Get());
    if (!children) return E_FAIL;
    for (const QRVISpecObject_var& child : children->GetDirectChildren("QRVISpecObject"))
      if (IsParametersFeature(child)) {
        parameters = child;
        return S_OK;
      }
    return E_FAIL;
  }

  HRESULT GetLayout(unsigned char& root, QRVISpecObject_var& parameters) {
    const HRESULT found = GetParametersFeature(parameters);
    // The flag is also 0 when no feature was found, so callers have to test the code before they
    // take 0 for the old layout.
    root = SUCCEEDED(found) && parameters->IsSubTypeOf(RootType) ? 1 : 0;
    return found;
  }

  template <class Interface>
  HRESULT FindInParameters(QRVHandle<Interface>& found, const char* type) {
    found = nullptr;
    QRVISpecObject_var parameters;
    const HRESULT layout = GetParametersFeature(parameters);
    return FAILED(layout) ? layout : FindSubFeature(parameters, found, type);
  }

  // The parameter held by an attribute of the old part feature.
  static HRESULT AttrParm(const QRVISpecObject_var& feature, const char* name,
                          QRVISpecObject_var& parameter) {
    parameter = nullptr;
    const QRVISpecAttrAccess_var access(feature.Get());
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
    if (key) parameter = access->GetSpecObject(key.Get(), 0);
    // A missing attribute and an attribute that holds no object give the same answer, E_FAIL with
    // a null parameter.
    return parameter ? S_OK : E_FAIL;
  }

  // Through the general parameters in the root layout, through the attribute otherwise.
  template <class ReadGeneral>
  HRESULT Read(QRVISpecObject_var& parameter, const char* attribute, ReadGeneral read) {
    parameter = nullptr;
    unsigned char root = 0;
    QRVISpecObject_var feature;
    const HRESULT layout = GetLayout(root, feature);
    if (FAILED(layout)) return layout;
    if (!root) return AttrParm(feature, attribute, parameter);
    QRVISmGeneralParameter_var general;
    const HRESULT found = FindSubFeature(feature, general);
    // The reader returns nothing, so S_OK says that the general parameters exist; whether they
    // gave the parameter shows only in the handle.
    if (general) read(*general);
    return found;
  }

  // Collects what adding and removing the subscription both need, so that the two address the same
  // parameter and event. The outputs are complete only when it returns true.
  bool WatchedParameter(QRVIDesignTable_var& table, QRVISpecEvents_var& events, QRVICkeParm_var& watched,
                        const char*& event) {
    GetThicknessDesignTable(table);
    if (!table) return false;
    watched = table->GetConfigurationParameter();
    // The object that carries this interface also manages the subscription; the table's parameter
    // is merely the source of the event.
    events = GetImpl();
    const QRVIParmEvents_var parameterEvents(watched.Get());
    if (!watched || !events || !parameterEvents) return false;
    event = parameterEvents->GetValueChangeEvent();
    return true;
  }

  // The other parameter sets of the root layout follow the thickness table.
  HRESULT PropagateThicknessTable() {
    unsigned char root = 0;
    QRVISpecObject_var feature;
    HRESULT code = GetLayout(root, feature);
    // The old layout has no sub-features to update, so it leaves here with the success code of the
    // lookup.
    if (FAILED(code) || !root) return code;
    const QRVINewDescendants_var children(feature.Get());
    if (!children) return code;
    for (const QRVISpecObject_var& child : children->GetDirectChildren("QRVISpecObject")) {
      const QRVISmManageStandardTables_var tables(child.Get());
      // The general parameters are skipped because they hold the source table; asking them to
      // follow it would link the table to itself.
      if (!tables || QRVISmGeneralParameter_var(child.Get())) continue;
      QRVIDesignTable_var table;
      code = tables->CreateDesignTableFromGeneralDT(table);
    }
    // The code is that of the last set handled, or that of the layout lookup when no child manages
    // tables.
    return code;
  }
};

// MechanicalPart is in the list so that a part without parameters can already be asked for them
// and have them created.
QRV_BOA(QRVISmParameter, QRVESmParameter, "QRVSheetMetalRootParameters", "ShePart", "MechanicalPart");

// What sibling libraries read of the part, through its parameters.
class QRVEStmInternalParameter : public virtual QRVIStmInternalParameter {
  QRV_CLASS(QRVEStmInternalParameter, QRVBaseUnknown)
 public:
  HRESULT GetThicknessParm(QRVICkeParm*& parameter) override {
    return QueryParm(parameter, [](QRVISmParameter& p, QRVISpecObject_var& out) { p.GetThicknessParm(out); });
  }
  HRESULT GetThickness(double& millimetres) override {
    // The caller reads -0.1 when no thickness could be looked up, since a failed lookup leaves the
    // output alone. A negative number cannot be mistaken for a real thickness.
    millimetres = -0.1;
    const QRVISmParameter_var parameters(GetImpl());
    return parameters ? parameters->GetThickness(millimetres) : E_FAIL;
  }
  HRESULT SetThickness(const double& millimetres) override {
    const QRVISmParameter_var parameters(GetImpl());
    return parameters ? parameters->SetThickness(millimetres) : E_FAIL;
  }
  HRESULT GetKFactorParm(QRVICkeParm*& parameter) override {
    return QueryParm(parameter, [](QRVISmParameter& p, QRVISpecObject_var& out) { p.GetKFactorParm(out); });
  }
  HRESULT CreateSheetMetalParametersIfNeeded() override {
    const QRVISmParameter_var parameters(GetImpl());
    if (!parameters) return E_FAIL;
    // S_FALSE is a success code, so SUCCEEDED holds both for parameters that were there and for
    // new ones; compare with S_OK to learn whether they were just created.
    if (SUCCEEDED(parameters->IsSheetMetalParameters())) return S_FALSE;
    return parameters->CreateSheetMetalParameters();
  }

 private:
  template <class Get>
  HRESULT QueryParm(QRVICkeParm*& parameter, Get get) {
    parameter = nullptr;
    const QRVISmParameter_var parameters(GetImpl());
    if (!parameters) return E_FAIL;
    QRVISpecObject_var found;
    get(*parameters, found);
    // QueryInterface hands out a counted reference, so the caller has to release the pointer. It
    // stays null when the lookup found nothing.
    return found ? found->QueryInterface(QRVICkeParm::ClassId(), reinterpret_cast<void**>(&parameter))
                 : E_FAIL;
  }
};

QRV_BOA(QRVIStmInternalParameter, QRVEStmInternalParameter, "QRVSheetMetalRootParameters", "MechanicalPart");
