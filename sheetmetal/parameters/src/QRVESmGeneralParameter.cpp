// The general parameters feature: thickness, K factor, default and minimum bend radius and sheet
// standard, each a parameter in an attribute; its K-factor manager and the publishers of the parameter
// sets.
#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmParameterTools.h"
#include "QRVSmParametersManageKFactorImpl.h"

namespace {
using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
using KeyOf = QRVISpecAttrKey_var (*)(QRVISpecAttrAccess*);
}  // namespace

// Gives access to each parameter at two levels. The methods ending in Parm exchange the parameter
// object held by the attribute, through SetParm and GetParm. The others read or write the value
// inside that object, through OnParm. Each passes the key function of its attribute, which is
// resolved on the feature at the time of the call, so nothing is cached here.
class QRVESmGeneralParameter : public virtual QRVISmGeneralParameter {
  QRV_CLASS(QRVESmGeneralParameter, QRVBaseUnknown)
 public:
  HRESULT SetThicknessParm(const QRVISpecObject_var& p) override {
    return SetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_Thickness, p);
  }
  HRESULT GetThicknessParm(QRVISpecObject_var& p) override {
    return GetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_Thickness, p);
  }
  // The parameter must already stand in the attribute: this changes its value and does not create
  // one.
  HRESULT SetThickness(double millimetres) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_Thickness,
                  [&](auto& p) { return QRVSmParameterTools::SetLengthValueInMM(p, millimetres); });
  }
  HRESULT GetThickness(double& millimetres) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_Thickness,
                  [&](auto& p) { return QRVSmParameterTools::GetLengthValue(p, millimetres); });
  }
  // Replaces the parameter object itself; SetKFactor changes the number inside the present one.
  HRESULT SetKFactorParm(const QRVISpecObject_var& p) override {
    return SetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_KFactor, p);
  }
  HRESULT GetKFactorParm(QRVISpecObject_var& p) override {
    return GetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_KFactor, p);
  }
  // A plain number without a unit, so it goes through the double access and not through the length
  // access used for thickness and radii.
  HRESULT SetKFactor(double kFactor) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_KFactor,
                  [&](auto& p) { return QRVSmParameterTools::SetDoubleValue(p, kFactor); });
  }
  HRESULT GetKFactor(double& kFactor) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_KFactor,
                  [&](auto& p) { return QRVSmParameterTools::GetDoubleValue(p, kFactor); });
  }
  // The standard is exchanged as a parameter object only; there is no pair of value methods for it
  // here.
  HRESULT SetSheetMetalStandardParm(const QRVISpecObject_var& p) override {
    return SetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_SheetMetalStandard, p);
  }
  HRESULT GetSheetMetalStandardParm(QRVISpecObject_var& p) override {
    return GetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_SheetMetalStandard, p);
  }
  HRESULT SetBendRadiusParm(const QRVISpecObject_var& p) override {
    return SetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_BendRadius, p);
  }
  HRESULT GetBendRadiusParm(QRVISpecObject_var& p) override {
    return GetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_BendRadius, p);
  }
  // Writes the default bend radius. The minimum radius is a separate attribute, and the two are
  // not compared here.
  HRESULT SetBendRadius(double millimetres) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_BendRadius,
                  [&](auto& p) { return QRVSmParameterTools::SetLengthValueInMM(p, millimetres); });
  }
  HRESULT GetBendRadius(double& millimetres) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_BendRadius,
                  [&](auto& p) { return QRVSmParameterTools::GetLengthValue(p, millimetres); });
  }
  HRESULT SetMinimumBendRadiusParm(const QRVISpecObject_var& p) override {
    return SetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_MinimumBendRadius, p);
  }
  HRESULT GetMinimumBendRadiusParm(QRVISpecObject_var& p) override {
    return GetParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_MinimumBendRadius, p);
  }
  // Stores the limit as given, without adjusting a default radius that lies below it.
  HRESULT SetMinimumBendRadius(double millimetres) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_MinimumBendRadius,
                  [&](auto& p) { return QRVSmParameterTools::SetLengthValueInMM(p, millimetres); });
  }
  HRESULT GetMinimumBendRadius(double& millimetres) override {
    return OnParm(Keys::GetKeyQRVSm_GeneralParametersGeneralParameters_MinimumBendRadius,
                  [&](auto& p) { return QRVSmParameterTools::GetLengthValue(p, millimetres); });
  }

 private:
  // Reads or writes through the parameter of the attribute, or answers why there is none.
  template <class Access>
  HRESULT OnParm(KeyOf keyOf, Access access) {
    QRVISpecObject_var parameter;
    const HRESULT found = GetParm(keyOf, parameter);
    // When no parameter is found the access is not run, so a getter leaves the caller's number as
    // it was. The returned code has to be tested before the number is used.
    return FAILED(found) ? found : access(parameter);
  }

  // An object that is no feature empties the attribute.
  HRESULT SetParm(KeyOf keyOf, const QRVISpecObject_var& parameter) {
    // A null parameter is refused here, so passing null does not empty the attribute.
    if (!QRVISpecObject_var(GetImpl()) || !parameter) return E_FAIL;
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = access ? keyOf(access.Get()) : nullptr;
    // A feature without this key is left unchanged and the call still succeeds, whereas GetParm
    // fails in that case.
    if (!key) return S_OK;
    if (const QRVISpecObject_var feature(parameter.Get()); feature)
      access->SetSpecObject(key.Get(), feature.Get());
    else
      access->UnsetAttributeValue(key.Get());
    return S_OK;
  }

  // Succeeds only with a parameter in hand: a missing key, an attribute without a value and an
  // empty reference all give a failure and a null handle.
  HRESULT GetParm(KeyOf keyOf, QRVISpecObject_var& parameter) {
    if (!QRVISpecObject_var(GetImpl())) return E_FAIL;
    // Cleared before the lookup, so a handle that is used for several calls in a row does not keep
    // the parameter of the previous one.
    parameter = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = access ? keyOf(access.Get()) : nullptr;
    // The state is asked first, so the object is read only from an attribute that holds a value.
    if (key && access->GetAttrState(key.Get()) == QRVAttrValued) parameter = access->GetSpecObject(key.Get());
    return parameter ? S_OK : E_FAIL;
  }
};

QRV_BOA(QRVISmGeneralParameter, QRVESmGeneralParameter, "QRVSm_GeneralParameters");

// The K factor of the general parameters follows the DIN formula over their own radius and thickness.
class QRVESmGeneralParameterManageKFactor : public QRVSmParametersManageKFactorImpl {
  QRV_CLASS(QRVESmGeneralParameterManageKFactor, QRVSmParametersManageKFactorImpl)
 public:
  // The base class is told by name which attributes hold the K factor and its radius, while the
  // class above reaches its attributes through key functions.
  QRVString GetKFactorAttrName() override { return "GeneralParameters_KFactor"; }
  QRVString GetKFactorRadiusAttrName() override { return "GeneralParameters_BendRadius"; }
  HRESULT GetThicknessParm(QRVISpecObject_var& thickness) override {
    // Cleared first, so the caller gets null when the feature does not answer the general
    // parameter interface.
    thickness = nullptr;
    const QRVISmGeneralParameter_var general(GetImpl());
    return general ? general->GetThicknessParm(thickness) : E_FAIL;
  }
};

// One class serves both K-factor interfaces of the same feature type, so a change to it is seen
// through either.
QRV_TIE(QRVISmManageKFactor, QRVESmGeneralParameterManageKFactor, "QRVSm_GeneralParameters");
QRV_TIE(QRVISmRootManageKFactor, QRVESmGeneralParameterManageKFactor, "QRVSm_GeneralParameters");

namespace {
// Removes from the list, from the last to the first, the candidates wherever they stand.
void RemoveFrom(QRVListValQRVBaseUnknown_var& children, const QRVListValQRVBaseUnknown_var& candidates) {
  // Children are walked backwards because a removal moves the later entries down. With A, B, A, C
  // and the candidate A, position 3 goes, then position 1, and B, C remain. Entries are matched by
  // their implementation, so two handles on one object count as equal. Null entries on either side
  // are passed over.
  for (int c = candidates.Size(); c >= 1; --c)
    for (int position = children.Size(); position >= 1; --position)
      if (children[position] && candidates[c] && children[position]->GetImpl() == candidates[c]->GetImpl())
        children.RemovePosition(position);
}

// Collects the direct children that answer the interface. A feature that cannot list its children
// gives an empty list, and then RemoveFrom changes nothing.
QRVListValQRVBaseUnknown_var ChildrenAnswering(QRVBaseUnknown* feature, const char* interfaceName) {
  QRVListValQRVBaseUnknown_var found;
  if (const QRVINewDescendants_var children(feature); children)
    for (const QRVISpecObject_var& child : children->GetDirectChildren(interfaceName))
      found.Append(QRVBaseUnknown_var(child.Get()));
  return found;
}
}  // namespace

// Under a carton part only the thickness of the general parameters is shown.
class QRVESmGeneralParametersParmPublisher : public QRVEZLPParametersPublisherAdapter {
  QRV_CLASS(QRVESmGeneralParametersParmPublisher, QRVEZLPParametersPublisherAdapter)
 public:
  void GetDirectChildren(const char* type, QRVListValQRVBaseUnknown_var& children) override {
    // The adapter fills the list first, since what is hidden is taken out of its result
    // afterwards.
    QRVEZLPParametersPublisherAdapter::GetDirectChildren(type, children);
    const QRVISpecObject_var feature(GetImpl());
    // Each step from the feature to its container and part allows for a missing link. A break in
    // the chain leaves the carton handle null, and the list then stays as the adapter gave it.
    const QRVIPrtContainer_var container(feature ? feature->GetFeatContainer().Get() : nullptr);
    const QRVISmParameter_var part(container ? container->GetPart().Get() : nullptr);
    QRVISmCartonParameters_var carton;
    if (part) part->GetCartonParameters(carton);
    const QRVISmGeneralParameter_var general(GetImpl());
    if (!carton || !general) return;
    QRVListValQRVBaseUnknown_var hidden;
    QRVISpecObject_var parameter;
    // The code is not tested, because a parameter that is absent comes back as null. It is added
    // as a null entry, which RemoveFrom skips, so one missing parameter does not stop the others
    // from being hidden.
    general->GetKFactorParm(parameter);
    hidden.Append(QRVBaseUnknown_var(parameter.Get()));
    general->GetSheetMetalStandardParm(parameter);
    hidden.Append(QRVBaseUnknown_var(parameter.Get()));
    general->GetBendRadiusParm(parameter);
    hidden.Append(QRVBaseUnknown_var(parameter.Get()));
    general->GetMinimumBendRadiusParm(parameter);
    hidden.Append(QRVBaseUnknown_var(parameter.Get()));
    // The thickness was not put in the hidden list, so it is the one of the five parameters that
    // remains visible.
    RemoveFrom(children, hidden);
  }
};

// Nothing under the garbage parameters is shown.
class QRVESmGarbageParametersParmPublisher : public QRVEZLPParametersPublisherAdapter {
  QRV_CLASS(QRVESmGarbageParametersParmPublisher, QRVEZLPParametersPublisherAdapter)
 public:
  void GetDirectChildren(const char* type, QRVListValQRVBaseUnknown_var& children) override {
    QRVEZLPParametersPublisherAdapter::GetDirectChildren(type, children);
    // Each direct child that is a feature is taken out. The list is the caller's own, so such a
    // child also goes if it was in the list before the call.
    RemoveFrom(children, ChildrenAnswering(GetImpl(), "QRVISpecObject"));
  }
};

// The relations of the stamping parameters are not shown.
class QRVESmStampingParametersParmPublisher : public QRVEZLPParametersPublisherAdapter {
  QRV_CLASS(QRVESmStampingParametersParmPublisher, QRVEZLPParametersPublisherAdapter)
 public:
  void GetDirectChildren(const char* type, QRVListValQRVBaseUnknown_var& children) override {
    QRVEZLPParametersPublisherAdapter::GetDirectChildren(type, children);
    // Narrower than for the garbage parameters: children that are not relations, such as plain
    // parameters, stay in the list.
    RemoveFrom(children, ChildrenAnswering(GetImpl(), "QRVICkeRelation"));
  }
};

// The type name decides which publisher a feature gets, so each of the three filters applies to
// its own parameter set alone.
QRV_BOA(QRVIParmPublisher, QRVESmGeneralParametersParmPublisher, "QRVSm_GeneralParameters");
QRV_BOA(QRVIParmPublisher, QRVESmGarbageParametersParmPublisher, "QRVSm_GarbageParameters");
QRV_BOA(QRVIParmPublisher, QRVESmStampingParametersParmPublisher, "QRVSm_StampingParameters");
