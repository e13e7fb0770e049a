// The editing interface of the mapping feature: every value lives in the feature's attributes.
#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVBendora_VisuTools.h"
#include "QRVDictionary.h"
#include "QRVEZLPMappingAdpt.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVICutAndPastable.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPStandardTools.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr int InQuality = 1;
constexpr int ParameterAccess = 3;
constexpr short MultiSupportLevel = 53;
// The mapping type whose curves take a sub-type of the standard.
constexpr int UserDefinedMappingType = 4;
constexpr int AggregationPosition = 1;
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

QRVICkeParmFactory_var ParameterFactory(QRVBaseUnknown* object) {
  const QRVISpecObject_var feature = object;
  return feature ? QRVICkeParmFactory_var(feature->GetFeatContainer()) : QRVICkeParmFactory_var();
}

// The feature's parameters all carry the same access.
void MakeUserParameter(const QRVICkeParm_var& parameter) {
  if (parameter) parameter->SetUserAccess(ParameterAccess);
}

}  // namespace

HRESULT QRVEZLPMappingAdpt::SetDefinitionView(DefinitionView view) {
  Access()->SetInteger(Keys::GetKeyQRVZLPMappingQRVZLPMappingType(Access()), view);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::Append(const QRVISpecObject_var& element) {
  if (!element) return E_FAIL;
  short dimension = -1;
  if (!DimensionOf(element, dimension)) return E_FAIL;
  if (ElementCount() > 0) {
    short held = -1;
    if (FAILED(GetDimension(held)) || held != dimension) return E_FAIL;
  }
  Access()->SetSpecObject(ObjectKey(), element.Get(), 0);
  const QRVISpecObject_var feature = GetImpl();
  const QRVINewDescendants_var descendants = feature;
  if (QRVISketch_var(element))
    QRVBendoraAggregationTools().AggregateSketch(element, feature, AggregationPosition);
  else if (const QRVIMfBRep_var brep = element; brep && descendants && !descendants->IsChild(element.Get()))
    descendants->AddChild(element.Get());
  QRVBendora_VisuTools::UpdateSpecsVisibility(element, QRVNoShow);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::ReplaceElement(int index, const QRVISpecObject_var& element) {
  const QRVISpecObject_var old = ElementAt(index);
  if (element) Access()->SetSpecObject(ObjectKey(), element.Get(), index);
  if (old) RemoveElement(old);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::Remove(int index) {
  const QRVISpecObject_var old = ElementAt(index);
  Access()->RemoveAt(ObjectKey(), index);
  if (old) RemoveElement(old);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::Remove(const QRVISpecObject_var& element) {
  Access()->RemoveValue(ObjectKey(), element.Get());
  RemoveElement(element);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::SetContext(const QRVISpecObject_var& context) {
  if (context)
    Access()->SetSpecObject(ContextKey(), context.Get());
  else
    Access()->UnsetAttributeValue(ContextKey());
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::GetDefinitionView(DefinitionView& view) {
  view =
      static_cast<DefinitionView>(Access()->GetInteger(Keys::GetKeyQRVZLPMappingQRVZLPMappingType(Access())));
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::GetElements(QRVListValQRVISpecObject_var& elements) {
  elements = Access()->GetList(ObjectKey());
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::GetContext(QRVISpecObject_var& context) {
  if (Access()->GetAttrState(ContextKey()) == QRVAttrValued) context = Access()->GetSpecObject(ContextKey());
  return S_OK;
}

// All elements are of one dimension: the first that still has a body tells it, so that an element whose
// body is gone leaves the others mapped.
HRESULT QRVEZLPMappingAdpt::GetDimension(short& dimension) {
  for (const QRVISpecObject_var& element : Access()->GetList(ObjectKey()))
    if (DimensionOf(element, dimension)) return S_OK;
  return E_FAIL;
}

HRESULT QRVEZLPMappingAdpt::MultiSupportIsAvailable() {
  if (Access()->GetListSize(SupportKey()) > 0) return S_OK;
  const QRVZLPSoftwareConfiguration configuration(GetImpl(), nullptr);
  return configuration.GetLevel() >= MultiSupportLevel ? S_OK : S_FALSE;
}

HRESULT QRVEZLPMappingAdpt::AppendSupport(const QRVISpecObject_var& support) {
  const QRVListValQRVISpecObject_var supports = Access()->GetList(SupportKey());
  if (!supports.IsEmpty()) {
    const QRVIMfBRep_var first = supports[1], added = support;
    if (!first || !added || added->GetKind() != 1) return E_FAIL;
    if (first->GetSupport() != added->GetSupport()) return E_FAIL;
  }
  if (!support) return E_FAIL;
  Access()->SetSpecObject(SupportKey(), support.Get(), 0);
  if (const QRVIMfBRep_var brep = support) QRVIDescendants_var(GetImpl())->AddChild(support.Get());
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::ReplaceSupport(int index, const QRVISpecObject_var& support) {
  const QRVISpecObject_var old = index >= 1 && index <= Access()->GetListSize(SupportKey())
                                     ? Access()->GetSpecObject(SupportKey(), index)
                                     : QRVISpecObject_var();
  if (support) Access()->SetSpecObject(SupportKey(), support.Get(), index);
  if (old) RemoveSupportFeature(old);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::GetSupports(QRVListValQRVISpecObject_var& supports) {
  supports.RemoveAll();
  for (const QRVISpecObject_var& support : Access()->GetList(SupportKey()))
    if (support) supports.Append(support);
  return QRVError::GetReturn(1, nullptr);
}

HRESULT QRVEZLPMappingAdpt::RemoveSupport(const QRVISpecObject_var& support) {
  Access()->RemoveValue(SupportKey(), support.Get());
  RemoveSupportFeature(support);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::RemoveAllSupport() {
  const QRVListValQRVISpecObject_var supports = Access()->GetList(SupportKey());
  for (int position = supports.Size(); position >= 1; --position) RemoveSupport(supports[position]);
  return Access()->GetListSize(SupportKey()) > 0 ? E_FAIL : S_OK;
}

HRESULT QRVEZLPMappingAdpt::SetTypeAttribut(QRVZLPMappingType type) {
  const QRVICkeParmFactory_var factory = ParameterFactory(GetImpl());
  const QRVINewDescendants_var descendants = GetImpl();
  if (!factory || !descendants) return E_FAIL;
  QRVICkeParm_var parameter;
  GetCkeParmTypeAttribut(parameter);
  HRESULT answer = S_OK;
  if (parameter) {
    parameter->Valuate(static_cast<double>(type + 1));
  } else {
    parameter = factory->CreateEnum(EnumTypeName, GetEnumTypeName(), type + 1);
    if (!parameter) return E_FAIL;
    MakeUserParameter(parameter);
    parameter->Valuate(static_cast<double>(type + 1));
    answer = SetCkeParmTypeAttribut(parameter);
    descendants->AddChild(parameter.Get());
  }
  ChangeTypeAttrFromNeutralToInIfNecessary();
  return answer;
}

HRESULT QRVEZLPMappingAdpt::GetTypeAttribut(QRVZLPMappingType& type) {
  QRVICkeParm_var parameter;
  GetCkeParmTypeAttribut(parameter);
  if (!parameter) return E_FAIL;
  type = parameter->ValueInteger() - 1;
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::SetCkeParmTypeAttribut(const QRVICkeParm_var& parameter) {
  Access()->SetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingEnumType(Access()), parameter.Get());
  return QRVError::GetReturn(1, nullptr);
}

HRESULT QRVEZLPMappingAdpt::GetCkeParmTypeAttribut(QRVICkeParm_var& parameter) {
  parameter = Access()->GetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingEnumType(Access())).Get();
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::ChangeTypeAttrFromNeutralToInIfNecessary() {
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVZLPMappingQRVZLPMappingEnumType(Access());
  if (Access()->GetQuality(key) != InQuality) Access()->SetQuality(key, InQuality);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::SetAllowMappingOnCavity(int allow) {
  Access()->SetBoolean(Keys::GetKeyQRVZLPMappingQRVZLPMappingAllowOnCavity(Access()), allow != 0);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::GetAllowMappingOnCavity(int& allow) {
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVZLPMappingQRVZLPMappingAllowOnCavity(Access());
  allow = Access()->GetAttrState(key) == QRVAttrValued ? Access()->GetBoolean(key) : 0;
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::ReadSubTypesFromStandards(QRVListValQRVUnicodeString& names) {
  names.RemoveAll();
  QRVZLPMappingType type = -1;
  if (FAILED(GetTypeAttribut(type)) || type != UserDefinedMappingType) return E_FAIL;
  const QRVISpecObject_var feature = GetImpl();
  const QRVILinkableObject_var linkable = feature ? feature->GetFeatContainer() : QRVIContainer_var();
  return ReadSubTypesFromStandards(linkable ? linkable->GetDocument() : nullptr, names);
}

HRESULT QRVEZLPMappingAdpt::ReadSubTypesFromStandards(QRVDocument* document,
                                                      QRVListValQRVUnicodeString& names) {
  if (!document) return E_FAIL;
  QRVZLPStandardTools standard;
  if (FAILED(standard.GetZLPStandard(document))) return E_FAIL;
  return standard.FindSubTypeNames(names);
}

HRESULT QRVEZLPMappingAdpt::SetUserDefinedTypeAttribut(const QRVString& type) {
  QRVICkeParm_var parameter;
  GetCkeParmUserDefinedTypeAttribut(parameter);
  if (parameter) {
    parameter->Valuate(type.ConvertToChar());
    return S_OK;
  }
  const QRVICkeParmFactory_var factory = ParameterFactory(GetImpl());
  const QRVINewDescendants_var descendants = GetImpl();
  if (!factory || !descendants) return E_FAIL;
  parameter = factory->CreateString(UserDefinedTypeName, "None");
  MakeUserParameter(parameter);
  parameter->Valuate(type.ConvertToChar());
  const HRESULT answer = SetCkeParmUserDefinedTypeAttribut(parameter);
  descendants->AddChild(parameter.Get());
  return answer;
}

HRESULT QRVEZLPMappingAdpt::GetUserDefinedTypeAttribut(QRVString& type) {
  type = "";
  QRVICkeParm_var parameter;
  GetCkeParmUserDefinedTypeAttribut(parameter);
  if (!parameter) return E_FAIL;
  type = QRVString(parameter->Show().ConvertToChar());
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::SetCkeParmUserDefinedTypeAttribut(const QRVICkeParm_var& parameter) {
  Access()->SetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingUserDefinedType(Access()), parameter.Get());
  return QRVError::GetReturn(1, nullptr);
}

HRESULT QRVEZLPMappingAdpt::GetCkeParmUserDefinedTypeAttribut(QRVICkeParm_var& parameter) {
  parameter = Access()->GetSpecObject(Keys::GetKeyQRVZLPMappingQRVZLPMappingUserDefinedType(Access())).Get();
  return S_OK;
}

// A feature that stands under something other than a body may take its context from the body it lies in.
HRESULT QRVEZLPMappingAdpt::ContextAsToolIsAvailable(int& available) {
  const QRVISpecObject_var feature = GetImpl();
  const QRVISpecObject_var father = feature ? feature->GetFather() : QRVISpecObject_var();
  available = father && !QRVIMechanicalTool_var(father);
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::RemoveElement(const QRVISpecObject_var& element) {
  QRVBendora_VisuTools::UpdateSpecsVisibility(element, QRVShow);
  const QRVISpecObject_var feature = GetImpl();
  if (!feature || !element) return S_OK;
  if (SUCCEEDED(QRVBendoraAggregationTools().DisaggregateSketch(element, feature))) return S_OK;
  const QRVINewDescendants_var descendants = feature;
  if (!QRVISketch_var(element) && descendants && descendants->IsChild(element.Get()))
    descendants->RemoveChild(element.Get());
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::RemoveSupportFeature(const QRVISpecObject_var& support) {
  if (!QRVIMfBRep_var(support)) return S_OK;
  const QRVIDescendants_var descendants = GetImpl();
  if (descendants && descendants->IsChild(support.Get())) descendants->RemoveChild(support.Get());
  const QRVICutAndPastable_var container = support->GetFeatContainer();
  if (!container) return S_OK;
  QRVListValQRVBaseUnknown_var selection, boundary;
  selection.Append(QRVBaseUnknown_var(support.Get()));
  container->BoundaryExtract(boundary, selection);
  container->Remove(boundary);
  return S_OK;
}

QRVISpecAttrAccess_var QRVEZLPMappingAdpt::Access() { return QRVISpecAttrAccess_var(GetImpl()); }
QRVISpecAttrKey_var QRVEZLPMappingAdpt::ObjectKey() {
  return Keys::GetKeyQRVZLPMappingQRVZLPMappingObject(Access());
}
QRVISpecAttrKey_var QRVEZLPMappingAdpt::ContextKey() {
  return Keys::GetKeyQRVZLPMappingQRVZLPMappingContext(Access());
}
QRVISpecAttrKey_var QRVEZLPMappingAdpt::SupportKey() {
  return Keys::GetKeyQRVZLPMappingQRVZLPMappingMultiContext(Access());
}
int QRVEZLPMappingAdpt::ElementCount() { return Access()->GetListSize(ObjectKey()); }

QRVISpecObject_var QRVEZLPMappingAdpt::ElementAt(int index) {
  return index >= 1 && index <= ElementCount() ? Access()->GetSpecObject(ObjectKey(), index)
                                               : QRVISpecObject_var();
}

// The mapping feature as the catalogue declares it.
class QRVEZLPMapping : public QRVEZLPMappingAdpt {
  QRV_CLASS(QRVEZLPMapping, QRVEZLPMappingAdpt)
 public:
  const char* GetEnumTypeName() const override { return "QRVZLPMappingEnumTypeValue"; }
  const char* GetEnumCatalogName() const override { return "QRVSmNewCatalogueStartUps.feat"; }
};

QRV_BOA(QRVIZLPMapping, QRVEZLPMapping, "QRVZLPMapping");
