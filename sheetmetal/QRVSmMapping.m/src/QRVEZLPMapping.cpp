// The editing interface of the mapping feature: every value lives in the feature's attributes.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVIDescendants.h"
#include "QRVIZLPMapping.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr int InQuality = 1;
constexpr int ParameterAccess = 3;
constexpr short MultiSupportLevel = 53;
constexpr const char* EnumTypeName = "QRVZLPMappingEnumType";
constexpr const char* UserDefinedTypeName = "QRVZLPMappingUserDefinedType";

// The dimension of the element's body, when the whole body has one.
bool DimensionOf(const QRVISpecObject_var& element, short& dimension) {
  QRVBody_var body;
  if (FAILED(
          QRVProtect([&] { return QRVBendoraTools::GetBodyFromSpec(element, body); }, __FILE__, __LINE__)) ||
      !body)
    return false;
  int homogeneous = 0;
  dimension = static_cast<short>(body->GetHighestDimension(&homogeneous));
  return homogeneous && dimension >= 0;
}

}  // namespace

class QRVEZLPMappingAdpt : public virtual QRVIZLPMapping {
  QRV_CLASS(QRVEZLPMappingAdpt, QRVBaseUnknown)
 public:
  HRESULT SetDefinitionView(DefinitionView view) override {
    Access()->SetInteger(Keys::GetKeyQRVZLPMappingQRVZLPMappingType(Access()), view);
    return S_OK;
  }
  HRESULT Append(const QRVISpecObject_var& element) override {
    if (!element) return E_FAIL;
    short dimension = -1;
    if (!DimensionOf(element, dimension)) return E_FAIL;
    if (ElementCount() > 0) {
      short held = -1;
      if (FAILED(GetDimension(held)) || held != dimension) return E_FAIL;
    }
    Access()->SetSpecObject(ObjectKey(), element.Get(), 0);
    if (const QRVIMfBRep_var brep = element; brep && !Descendants()->IsChild(element.Get()))
      Descendants()->AddChild(element.Get());
    return S_OK;
  }
  HRESULT ReplaceElement(int index, const QRVISpecObject_var& element) override {
    const QRVISpecObject_var old = ElementAt(index);
    if (element) Access()->SetSpecObject(ObjectKey(), element.Get(), index);
    if (old) RemoveElement(old);
    return S_OK;
  }
  HRESULT Remove(int index) override {
    const QRVISpecObject_var old = ElementAt(index);
    Access()->RemoveAt(ObjectKey(), index);
    if (old) RemoveElement(old);
    return S_OK;
  }
  HRESULT Remove(const QRVISpecObject_var& element) override {
    Access()->RemoveValue(ObjectKey(), element.Get());
    RemoveElement(element);
    return S_OK;
  }
  HRESULT SetContext(const QRVISpecObject_var& context) override {
    if (context)
      Access()->SetSpecObject(ContextKey(), context.Get());
    else
      Access()->UnsetAttributeValue(ContextKey());
    return S_OK;
  }
  HRESULT GetDefinitionView(DefinitionView& view) override {
    view = static_cast<DefinitionView>(
        Access()->GetInteger(Keys::GetKeyQRVZLPMappingQRVZLPMappingType(Access())));
    return S_OK;
  }
  HRESULT GetElements(QRVListValQRVISpecObject_var& elements) override {
    elements = Access()->GetList(ObjectKey());
    return S_OK;
  }
  HRESULT GetContext(QRVISpecObject_var& context) override {
    if (Access()->GetAttrState(ContextKey()) == QRVAttrValued)
      context = Access()->GetSpecObject(ContextKey());
    return S_OK;
  }
  HRESULT GetDimension(short& dimension) override {
    const QRVListValQRVISpecObject_var elements = Access()->GetList(ObjectKey());
    if (elements.IsEmpty()) return E_FAIL;
    return DimensionOf(elements[1], dimension) ? S_OK : E_FAIL;
  }
  HRESULT Apply(QRVGeoFactory*, QRVTopData*, QRVBody_var&) override {
    return QRV_NOT_YET("the mapping of the mapping feature's elements");
  }
  HRESULT MultiSupportIsAvailable() override {
    if (Access()->GetListSize(SupportKey()) > 0) return S_OK;
    const QRVZLPSoftwareConfiguration configuration(GetImpl(), nullptr);
    return configuration.GetLevel() >= MultiSupportLevel ? S_OK : S_FALSE;
  }
  HRESULT AppendSupport(const QRVISpecObject_var& support) override {
    const QRVListValQRVISpecObject_var supports = Access()->GetList(SupportKey());
    if (!supports.IsEmpty()) {
      const QRVIMfBRep_var first = supports[1], added = support;
      if (!first || !added || added->GetKind() != 1) return E_FAIL;
      if (first->GetSupport() != added->GetSupport()) return E_FAIL;
    }
    if (!support) return E_FAIL;
    Access()->SetSpecObject(SupportKey(), support.Get(), 0);
    if (const QRVIMfBRep_var brep = support) Descendants()->AddChild(support.Get());
    return S_OK;
  }
  HRESULT ReplaceSupport(int index, const QRVISpecObject_var& support) override {
    const QRVISpecObject_var old = index >= 1 && index <= Access()->GetListSize(SupportKey())
                                       ? Access()->GetSpecObject(SupportKey(), index)
                                       : QRVISpecObject_var();
    if (support) Access()->SetSpecObject(SupportKey(), support.Get(), index);
    if (old) RemoveSupportFeature(old);
    return S_OK;
  }
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override {
    supports.RemoveAll();
    for (const QRVISpecObject_var& support : Access()->GetList(SupportKey()))
      if (support) supports.Append(support);
    return QRVError::GetReturn(1, nullptr);
  }
  HRESULT RemoveSupport(const QRVISpecObject_var& support) override {
    Access()->RemoveValue(SupportKey(), support.Get());
    RemoveSupportFeature(support);
    return S_OK;
  }
  HRESULT RemoveAllSupport() override {
    const QRVListValQRVISpecObject_var supports = Access()->GetList(SupportKey());
    for (int position = supports.Size(); position >= 1; --position) RemoveSupport(supports[position]);
    return Access()->GetListSize(SupportKey()) > 0 ? E_FAIL : S_OK;
  }
  HRESULT SetTypeAttribut(QRVZLPMappingType type) override {
    QRVICkeParm_var parameter;
    GetCkeParmTypeAttribut(parameter);
    HRESULT answer = S_OK;
    if (parameter) {
      parameter->Valuate(static_cast<double>(type + 1));
    } else {
      const QRVICkeParmFactory_var factory = ParameterFactory();
      if (!factory) return E_FAIL;
      parameter = factory->CreateEnum(EnumTypeName, "QRVZLPMappingEnumTypeValue", type + 1);
      if (!parameter) return E_FAIL;
      answer = SetCkeParmTypeAttribut(parameter);
      Descendants()->AddChild(parameter.Get());
    }
    ChangeTypeAttrFromNeutralToInIfNecessary();
    return answer;
  }
  HRESULT GetTypeAttribut(QRVZLPMappingType& type) override {
    QRVICkeParm_var parameter;
    GetCkeParmTypeAttribut(parameter);
    if (!parameter) return E_FAIL;
    type = parameter->ValueInteger() - 1;
    return S_OK;
  }
  HRESULT SetCkeParmTypeAttribut(const QRVICkeParm_var& parameter) override {
    Access()->SetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingEnumType(Access()), parameter.Get());
    return QRVError::GetReturn(1, nullptr);
  }
  HRESULT GetCkeParmTypeAttribut(QRVICkeParm_var& parameter) override {
    parameter = Access()->GetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingEnumType(Access())).Get();
    return S_OK;
  }
  HRESULT ChangeTypeAttrFromNeutralToInIfNecessary() override {
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVZLPMappingQRVZLPMappingEnumType(Access());
    if (Access()->GetQuality(key) != InQuality) Access()->SetQuality(key, InQuality);
    return S_OK;
  }
  HRESULT SetAllowMappingOnCavity(int allow) override {
    Access()->SetBoolean(Keys::GetKeyQRVZLPMappingQRVZLPMappingAllowOnCavity(Access()), allow != 0);
    return S_OK;
  }
  HRESULT GetAllowMappingOnCavity(int& allow) override {
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVZLPMappingQRVZLPMappingAllowOnCavity(Access());
    allow = Access()->GetAttrState(key) == QRVAttrValued ? Access()->GetBoolean(key) : 0;
    return S_OK;
  }
  HRESULT SetUserDefinedTypeAttribut(const QRVString& type) override {
    QRVICkeParm_var parameter;
    GetCkeParmUserDefinedTypeAttribut(parameter);
    if (parameter) {
      parameter->Valuate(type.ConvertToChar());
      return S_OK;
    }
    const QRVICkeParmFactory_var factory = ParameterFactory();
    if (!factory) return E_FAIL;
    parameter = factory->CreateString(UserDefinedTypeName, "None");
    parameter->Valuate(type.ConvertToChar());
    const HRESULT answer = SetCkeParmUserDefinedTypeAttribut(parameter);
    Descendants()->AddChild(parameter.Get());
    return answer;
  }
  HRESULT GetUserDefinedTypeAttribut(QRVString& type) override {
    type = "";
    QRVICkeParm_var parameter;
    GetCkeParmUserDefinedTypeAttribut(parameter);
    if (!parameter) return E_FAIL;
    type = QRVString(parameter->Show().ConvertToChar());
    return S_OK;
  }
  HRESULT SetCkeParmUserDefinedTypeAttribut(const QRVICkeParm_var& parameter) override {
    Access()->SetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingUserDefinedType(Access()), parameter.Get());
    return QRVError::GetReturn(1, nullptr);
  }
  HRESULT GetCkeParmUserDefinedTypeAttribut(QRVICkeParm_var& parameter) override {
    parameter =
        Access()->GetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingUserDefinedType(Access())).Get();
    return S_OK;
  }
  HRESULT ContextAsToolIsAvailable(int& available) override {
    available = 0;
    return S_OK;
  }

 private:
  QRVISpecAttrAccess_var Access() { return QRVISpecAttrAccess_var(GetImpl()); }
  QRVINewDescendants_var Descendants() { return QRVINewDescendants_var(GetImpl()); }
  QRVICkeParmFactory_var ParameterFactory() {
    const QRVISpecObject_var feature = GetImpl();
    return feature ? QRVICkeParmFactory_var(feature->GetFeatContainer()) : QRVICkeParmFactory_var();
  }
  QRVISpecAttrKey_var ObjectKey() { return Keys::GetKeyQRVZLPMappingQRVZLPMappingObject(Access()); }
  QRVISpecAttrKey_var ContextKey() { return Keys::GetKeyQRVZLPMappingQRVZLPMappingContext(Access()); }
  QRVISpecAttrKey_var SupportKey() { return Keys::GetKeyQRVZLPMappingQRVZLPMappingMultiContext(Access()); }
  int ElementCount() { return Access()->GetListSize(ObjectKey()); }
  QRVISpecObject_var ElementAt(int index) {
    return index >= 1 && index <= ElementCount() ? Access()->GetSpecObject(ObjectKey(), index)
                                                 : QRVISpecObject_var();
  }
  void RemoveElement(const QRVISpecObject_var& element) {
    if (element && Descendants()->IsChild(element.Get())) Descendants()->RemoveChild(element.Get());
  }
  void RemoveSupportFeature(const QRVISpecObject_var& support) {
    if (const QRVIMfBRep_var brep = support; brep && Descendants()->IsChild(support.Get()))
      Descendants()->RemoveChild(support.Get());
  }
};

QRV_BOA(QRVIZLPMapping, QRVEZLPMappingAdpt, "QRVZLPMapping");
