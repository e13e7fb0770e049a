/*
 * Creates, links and reads the K factor and radius parameters of a sheet-metal feature and keeps
 * their formulas in step with those of the part. Most methods take the part's K factor and default
 * radius from GetPartParms, and GetLocalFormula turns the part's active formula into one on the
 * feature's own radius. The methods that switch relations look for an existing one first, filter
 * it through IsInternalRelation so that the user's own formulas are not reused, and create a new
 * formula only when none is left. Lengths are stored in thousandths of the millimetre values that
 * callers pass.
 */
#include "QRVSmManageKFactorRootImpl.h"

#include <cstdio>

#include "QRVBendoraTools.h"
#include "QRVEnv.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVServices.h"
#include "QRVSmSMParameters.h"

namespace {
// The user access mode of the parameters and of relations that the user made.
constexpr int FreeAccess = 3;
// Below this level of the sheet-metal software, formulas of the user's access could be the library's.
constexpr short InternalNameLevel = 72;
constexpr double MaxRadius = 99999.0;
// Starting value of a linked radius, in the stored unit: 0.004 is 4 mm, by the division by 1000 in
// ValuateRadius.
constexpr double LinkedRadius = 0.004;

// A bound read once per process: the flag starts at -99 (not read) and is 1 after the first call.
struct QRVSmKFactorBound {
  const char* variable;
  double value;
  int read = -99;

  // The given default stays in place when the variable is missing or is not a number, and a later
  // change of the variable has no effect in the same process.
  double Get() {
    if (read == -99) {
      read = 1;
      double number = 0;
      if (SUCCEEDED(QRVSmManageKFactorRootImpl::GetVariableValue(variable, number))) value = number;
    }
    return value;
  }
};
// With neither variable set, the K factor ranges from 0 to 1.
QRVSmKFactorBound minBound{"ZLPMinKFactorValue", 0.0};
QRVSmKFactorBound maxBound{"ZLPMaxKFactorValue", 1.0};

// Keeps the order and the count, so entry n of the result comes from input n, as the comparison of
// formula inputs needs.
QRVListValQRVICkeParm_var AsParms(const QRVListValQRVBaseUnknown_var& inputs) {
  QRVListValQRVICkeParm_var parms;
  for (const QRVBaseUnknown_var& input : inputs) parms.Append(QRVICkeParm_var(input.Get()));
  return parms;
}

// A null relation is never found, so callers can pass the active relation without testing whether
// there is one.
bool Contains(const QRVListValQRVICkeRelation_var& relations, const QRVICkeRelation_var& relation) {
  if (!relation) return false;
  for (const QRVICkeRelation_var& entry : relations)
    if (entry == relation) return true;
  return false;
}

QRVICkeRelation_var FirstNonNull(const QRVListValQRVICkeRelation_var& relations) {
  for (const QRVICkeRelation_var& entry : relations)
    if (entry) return entry;
  return nullptr;
}

QRVISpecObject_var FatherOf(const QRVICkeParm_var& parameter) {
  const QRVISpecObject_var object(parameter.Get());
  return object ? object->GetFather() : nullptr;
}
}  // namespace

double QRVSmManageKFactorRootImpl::GetMinKFactorValue() { return minBound.Get(); }

double QRVSmManageKFactorRootImpl::GetMaxKFactorValue() { return maxBound.Get(); }

// The value is 0 on failure, so a caller with a default must test the code before it copies the
// number. Only the start of the text has to be a number: "0.4x" gives 0.4.
HRESULT QRVSmManageKFactorRootImpl::GetVariableValue(const char* name, double& value) {
  value = 0;
  const char* text = nullptr;
  if (FAILED(QRVGetEnvValue(name, &text)) || !text) return E_FAIL;
  double number = 0;
  if (std::sscanf(text, "%le", &number) < 1) return E_FAIL;
  value = number;
  return S_OK;
}

// The factory is the feature's own container, so new parameters are made in the same container as
// the feature.
QRVICkeParmFactory_var QRVSmManageKFactorRootImpl::GetParmFactory() {
  const QRVISpecObject_var feature = GetFeature();
  return feature ? QRVICkeParmFactory_var(feature->GetFeatContainer().Get()) : nullptr;
}

QRVISpecObject_var QRVSmManageKFactorRootImpl::GetFeature() { return QRVISpecObject_var(GetImpl()); }

QRVISpecObject_var QRVSmManageKFactorRootImpl::GetFeaturePart() {
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  return mechanical ? mechanical->GetPart() : nullptr;
}

// Resolves the name to a key and leaves the reading to the overload below; the parameter is null
// whenever the call fails.
HRESULT QRVSmManageKFactorRootImpl::GetParmFromAttr(const QRVString& attrName, int position,
                                                    QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access || attrName.IsEmpty()) return E_FAIL;
  return GetParmFromAttr(access->GetAttrKey(attrName.c_str()), position, parameter);
}

HRESULT QRVSmManageKFactorRootImpl::GetParmFromAttr(const QRVISpecAttrKey_var& key, int position,
                                                    QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access || !key) return E_FAIL;
  parameter = access->GetSpecObject(key.Get(), position);
  return parameter ? S_OK : E_FAIL;
}

// An empty attribute name ends in E_FAIL with a null key, before any attribute is looked up.
HRESULT QRVSmManageKFactorRootImpl::GetKFactorRadiusAttrKey(QRVISpecAttrKey_var& key) {
  key = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVString name = GetKFactorRadiusAttrName();
  if (!access || name.IsEmpty()) return E_FAIL;
  key = access->GetAttrKey(name.c_str());
  return key ? S_OK : E_FAIL;
}

// Decides whether the library may switch or rewrite a relation. Any access other than 3 is enough
// for a yes. A relation of access 3 can still be internal, but only below level 72: level 71 goes
// on to the name and link tests, level 72 answers 0.
unsigned char QRVSmManageKFactorRootImpl::IsInternalRelation(const QRVICkeRelation_var& relation) {
  if (!relation) return 0;
  if (relation->GetUserAccess() != FreeAccess) return 1;
  const QRVString internalName = GetKFactorFormulaInternalName();
  if (internalName.IsEmpty()) return 0;
  const QRVIZLPSoftConfiguration_var soft(GetImpl());
  if (!soft) return 0;
  int justMade = 0;
  QRVSoftwareConfiguration* configuration = soft->GetConfiguration(justMade);
  // Without a configuration the level counts as 72, so a formula with the user's access is left to
  // the user.
  const short level = configuration ? QRVBendoraTools::GetLevel(configuration) : InternalNameLevel;
  // The level has been read by now, so the reference from GetConfiguration can be given back
  // before any of the returns below.
  if (configuration) configuration->Release();
  if (level >= InternalNameLevel) return 0;
  const QRVSmCkeRelation wrapper(GetFeaturePart(), relation);
  const QRVISpecObject_var named(relation.Get());
  // A matching name alone does not decide; the relation must also pass the DIN test.
  if (named && internalName == named->GetDisplayName()) return wrapper.IsDINRelation();
  // With another name, the relation is internal only if it is linked to the part's K factor.
  QRVISpecObject_var partK;
  QRVSmSMParameters(GetFeaturePart()).GetKFactorParm(partK);
  return wrapper.IsRelationLinkToParm(QRVICkeParm_var(partK.Get()));
}

void QRVSmManageKFactorRootImpl::KeepInternalRelations(QRVListValQRVICkeRelation_var& relations) {
  // Goes from the last position to the first, because a removal shifts the entries behind it and a
  // forward loop would skip one.
  for (int position = relations.Size(); position >= 1; --position)
    if (!relations[position] || !IsInternalRelation(relations[position])) relations.RemovePosition(position);
}

// Starts from the part's parameters and lets the caller's replace them. The radius counts only
// together with a K factor: a radius passed with a null K factor is ignored.
void QRVSmManageKFactorRootImpl::GetPartParms(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius,
                                              QRVICkeParm_var& partK, QRVICkeParm_var& partR) {
  const QRVSmSMParameters parameters(GetFeaturePart());
  QRVISpecObject_var k, r;
  parameters.GetKFactorParm(k);
  parameters.GetDefaultRadiusParm(r);
  partK = QRVICkeParm_var(k.Get());
  partR = QRVICkeParm_var(r.Get());
  if (kFactor) {
    partK = kFactor;
    if (radius) partR = radius;
  }
}

// Returns 1 when the part's K factor is driven by an active relation that uses the part's radius;
// body and inputs then describe that relation with the local radius in place of the part's.
// Otherwise it returns 0, with a null relation, the default body and the part's K factor as the
// only input.
unsigned char QRVSmManageKFactorRootImpl::GetLocalFormula(
    const QRVICkeParm_var& partK, const QRVICkeParm_var& partR, const QRVICkeParm_var& radius,
    QRVUnicodeString& body, QRVListValQRVBaseUnknown_var& inputs, QRVICkeRelation_var& relation) {
  const QRVISpecObject_var part = GetFeaturePart();
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  QRVSmCkeParm(part, partK).GetRelationsWithParm(partR, relations, active);
  inputs.RemoveAll();
  // The active relation may be one that does not use the part's radius, such as a formula on other
  // parameters; it then cannot be carried over to a local radius.
  relation = partR && radius && Contains(relations, active) ? active : nullptr;
  if (!relation) {
    GetDefaultFormulaBody(body);
    inputs.Append(QRVBaseUnknown_var(partK.Get()));
    return 0;
  }
  const QRVSmCkeRelation wrapper(part, relation);
  wrapper.GetGenericFormulaBody(body);
  QRVListValQRVICkeParm_var parms;
  wrapper.GetInParameters(parms);
  for (const QRVICkeParm_var& input : parms)
    inputs.Append(QRVBaseUnknown_var(input == partR ? radius.Get() : input.Get()));
  // The inputs keep the order of the relation's parameters, since the generic body refers to them
  // apart from their names. For inputs (partR, x) the list becomes (radius, x).
  return 1;
}

// Computes the K factor for a radius in millimetres without changing the model. The plain value of
// the K factor parameter is set first, so it remains the answer when no formula on the radius
// applies or when the evaluation gives no result.
HRESULT QRVSmManageKFactorRootImpl::GetKFactorValue(const QRVICkeParm_var& kFactor,
                                                    const QRVICkeParm_var& radiusParm, const double& radius,
                                                    double& value) {
  value = 0;
  QRVICkeParm_var partK, partR;
  GetPartParms(kFactor, radiusParm, partK, partR);
  if (!partK) return E_FAIL;
  value = partK->Value();
  const QRVICkeParmFactory_var volatileFactory = QRVCkeGlobalFunctions::GetVolatileFactory();
  if (!volatileFactory) return E_FAIL;
  // The radius lives in the volatile factory, so the feature gets no extra parameter; a radius of
  // 3 becomes 0.003.
  const QRVICkeParm_var local = volatileFactory->CreateLength("LocalRadius", radius / 1000.0);
  QRVUnicodeString body;
  QRVListValQRVBaseUnknown_var inputs;
  QRVICkeRelation_var relation;
  if (!GetLocalFormula(partK, partR, local, body, inputs, relation)) return S_OK;
  QRVICkeParm_var result;
  const HRESULT code = QRVSmCkeRelation(GetFeaturePart(), relation).EvaluateFormula(inputs, result);
  if (result) value = result->Value();
  return code;
}

// A null father means the feature itself. Returns null if the factory, the children interface or
// the parameter can't be had.
QRVICkeParm_var QRVSmManageKFactorRootImpl::CreateKFactorParm(const double& kFactor,
                                                              const QRVISpecObject_var& father) {
  const QRVICkeParmFactory_var factory = GetParmFactory();
  const QRVINewDescendants_var children(father ? father.Get() : GetImpl());
  if (!factory || !children) return nullptr;
  QRVUnicodeString name;
  GetKFactorName(name);
  const QRVICkeParm_var parameter = factory->CreateReal(name.c_str(), 0.0);
  if (!parameter) return nullptr;
  children->AddChild(parameter.Get());
  // The real value is set only once the parameter is under its father; until then it holds 0.
  parameter->Valuate(kFactor);
  if (const QRVIParmManipulator_var manipulator = parameter->GetManipulator(); manipulator) {
    manipulator->SetRange(GetMinKFactorValue(), 1, GetMaxKFactorValue(), 1);
    manipulator->SetStep(0.01);
  }
  parameter->SetUserAccess(FreeAccess);
  return parameter;
}

// The radius is in the stored unit, not in millimetres, unlike in ValuateRadius. The range limit
// and the step are scaled for the holder, so they fit the scale of its model.
QRVICkeParm_var QRVSmManageKFactorRootImpl::CreateKFactorRadius(const double& radius,
                                                                const QRVISpecObject_var& father) {
  const QRVICkeParmFactory_var factory = GetParmFactory();
  const QRVISpecObject_var holder = father ? father : GetFeature();
  const QRVINewDescendants_var children(holder.Get());
  if (!factory || !children) return nullptr;
  QRVUnicodeString name;
  GetKFactorRadiusName(name);
  const QRVICkeParm_var parameter = factory->CreateLength(name.c_str(), radius);
  if (!parameter) return nullptr;
  if (const QRVIParmManipulator_var manipulator = parameter->GetManipulator(); manipulator) {
    manipulator->SetRange(0.0, 1, QRVExtremeScaleServices::ScaleTheValue(MaxRadius, holder.Get()), 0);
    manipulator->SetStep(QRVExtremeScaleServices::ScaleTheValue(1.0, holder.Get()));
  }
  parameter->SetUserAccess(GetKFactorRadiusAcessMode());
  children->AddChild(parameter.Get());
  return parameter;
}

// Makes source drive radius. S_FALSE means that an internal relation already does so, and S_OK
// that one was activated or made.
HRESULT QRVSmManageKFactorRootImpl::LinkRadius(const QRVICkeParm_var& radius, const QRVICkeParm_var& source) {
  if (!radius || !source) return E_FAIL;
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  QRVSmCkeParm(GetFeaturePart(), radius).GetRelationsLinkToParm(source, relations, active);
  // Runs before the emptiness test, so a link made by the user does not count and an internal one
  // is created next to it.
  KeepInternalRelations(relations);
  if (relations.IsEmpty()) {
    QRVUnicodeString body;
    GetDefaultFormulaBody(body);
    QRVListValQRVBaseUnknown_var inputs;
    inputs.Append(QRVBaseUnknown_var(source.Get()));
    return DriveRadius(radius, body, inputs);
  }
  if (Contains(relations, active)) return S_FALSE;
  // The old driver is switched off first, so that two relations are not active on the same radius
  // at once.
  if (active) active->Deactivate();
  relations[1]->Activate();
  return S_OK;
}

// Looks for a relation with the same body and inputs before it makes one, so repeated calls do not
// pile up equal formulas.
HRESULT QRVSmManageKFactorRootImpl::DriveRadius(const QRVICkeParm_var& radius, const QRVUnicodeString& body,
                                                const QRVListValQRVBaseUnknown_var& inputs) {
  if (!radius) return E_FAIL;
  const QRVISpecObject_var part = GetFeaturePart();
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  QRVSmCkeParm(part, radius).GetGenericSameRelations(body, AsParms(inputs), relations, active);
  KeepInternalRelations(relations);
  if (!relations.IsEmpty()) {
    if (Contains(relations, active)) return S_FALSE;
    if (active) active->Deactivate();
    relations[1]->Activate();
    return S_OK;
  }
  QRVUnicodeString name, comment;
  GetDefaultFormulaName(name);
  GetDefaultFormulaComment(comment);
  // The wrapper starts without a relation because CreateFormula is to make it; the new formula
  // goes under the father of the radius.
  QRVSmCkeRelation relation(part, nullptr);
  return relation.CreateFormula(radius, name, comment, body, inputs, FatherOf(radius),
                                GetKFactorRadiusFormulaHidden());
}

// Switches off the radius formula only if it is internal, the link to the standard is not wanted
// and the formula is linked to the part's default radius. A case that needs no change also returns
// S_OK.
HRESULT QRVSmManageKFactorRootImpl::ReleaseRadiusStandard(const QRVICkeParm_var& radius) {
  if (!radius) return E_FAIL;
  const QRVICkeRelation_var driver = radius->GetDrivingRelation();
  if (!driver || !IsInternalRelation(driver) || !QRVSmSMParameters::IsNotLinkToStandard()) return S_OK;
  QRVISpecObject_var partR;
  QRVSmSMParameters(GetFeaturePart()).GetDefaultRadiusParm(partR);
  if (QRVSmCkeRelation(GetFeaturePart(), driver).IsRelationLinkToParm(QRVICkeParm_var(partR.Get())))
    driver->Deactivate();
  return S_OK;
}

// The link has to come before the release, which examines the relation that drives the radius. The
// results of both steps are ignored, so a radius is returned even if the source is null; it then
// keeps its starting value.
QRVICkeParm_var QRVSmManageKFactorRootImpl::CreateLinkedRadius(const QRVISpecObject_var& source,
                                                               const QRVISpecObject_var& father) {
  const QRVICkeParm_var radius = CreateKFactorRadius(LinkedRadius, father);
  if (!radius) return nullptr;
  LinkRadius(radius, QRVICkeParm_var(source.Get()));
  ReleaseRadiusStandard(radius);
  return radius;
}

HRESULT QRVSmManageKFactorRootImpl::CreateKFactorFormula(const QRVICkeParm_var& kFactor,
                                                         const QRVUnicodeString& body,
                                                         const QRVListValQRVBaseUnknown_var& inputs) {
  QRVUnicodeString name, comment;
  GetKFactorFormulaName(name);
  GetKFactorFormulaComment(comment);
  QRVSmCkeRelation relation(GetFeaturePart(), nullptr);
  return relation.CreateFormula(kFactor, name, comment, body, inputs, FatherOf(kFactor), 0);
}

// Refuses a parameter that a relation drives, since the relation determines its value; the driver
// must be deactivated first.
HRESULT QRVSmManageKFactorRootImpl::SetKFactor(QRVISpecObject_var& kFactorParm, const double& value) {
  const QRVICkeParm_var parameter(kFactorParm.Get());
  if (!parameter || parameter->GetDrivingRelation()) return E_FAIL;
  parameter->Valuate(value);
  return S_OK;
}

// Takes millimetres and stores a thousandth: 2.5 becomes 0.0025. A driven radius is refused as in
// SetKFactor.
HRESULT QRVSmManageKFactorRootImpl::ValuateRadius(const QRVICkeParm_var& radius, const double& millimetres) {
  if (!radius || radius->GetDrivingRelation()) return E_FAIL;
  radius->Valuate(millimetres / 1000.0);
  return S_OK;
}

// Finds the relation that would make the K factor follow the part, active or not. It builds the
// expected formula text and searches the relations of the K factor for it; a relation with
// different text is not recognised as the standard.
HRESULT QRVSmManageKFactorRootImpl::GetStandardKFactorRelation(QRVICkeParm_var& kFactorParm,
                                                               QRVICkeParm_var& radiusParm,
                                                               QRVICkeRelation_var& relation) {
  relation = nullptr;
  QRVICkeParm_var partK, partR;
  GetPartParms(nullptr, nullptr, partK, partR);
  if (!kFactorParm || !partK || !partR) return E_FAIL;
  const QRVISpecObject_var part = GetFeaturePart();
  QRVListValQRVICkeRelation_var partRelations;
  QRVICkeRelation_var partActive;
  QRVSmCkeParm(part, partK).GetRelationsWithParm(partR, partRelations, partActive);
  QRVUnicodeString body;
  // When the part's K factor depends on the part's radius, the expected text is that formula with
  // the feature's radius put in. Otherwise it is just the name of the part's K factor.
  if (Contains(partRelations, partActive) && radiusParm)
    QRVSmCkeRelation(part, partActive).GetFormulaBodyWithParm(partR, radiusParm, body);
  else
    QRVSmCkeParm(part, partK).GetRelativeName(body);
  QRVListValQRVICkeRelation_var relations;
  QRVICkeRelation_var active;
  QRVSmCkeParm(part, kFactorParm).GetRelationsWithFormulaBody(body, relations, active);
  KeepInternalRelations(relations);
  // An active match goes first, because callers judge the standard by whether the relation
  // returned is activated.
  relation = Contains(relations, active) ? active : FirstNonNull(relations);
  return relation ? S_OK : E_FAIL;
}

// Makes the K factor follow the part. In order, it reuses an existing standard relation, rewrites
// the current internal formula, or creates a new one. Without force it acts only if an internal
// relation drives the K factor now, so a user's formula and a K factor with no driver both give
// E_FAIL.
HRESULT QRVSmManageKFactorRootImpl::SetStandard(const QRVICkeParm_var& kFactor, const QRVICkeParm_var& radius,
                                                const unsigned char& force) {
  if (!kFactor) return E_FAIL;
  const QRVICkeRelation_var current = kFactor->GetDrivingRelation();
  const unsigned char internal = IsInternalRelation(current);
  if (!force && !internal) return E_FAIL;
  // Copies are needed because GetStandardKFactorRelation takes its parameters by non-const
  // reference.
  QRVICkeParm_var k = kFactor, r = radius;
  QRVICkeRelation_var standard;
  GetStandardKFactorRelation(k, r, standard);
  if (standard) {
    if (standard->IsActivated()) return S_FALSE;
    if (current) current->Deactivate();
    standard->Activate();
    return S_OK;
  }
  QRVICkeParm_var partK, partR;
  GetPartParms(nullptr, nullptr, partK, partR);
  QRVUnicodeString body;
  QRVListValQRVBaseUnknown_var inputs;
  QRVICkeRelation_var partRelation;
  GetLocalFormula(partK, partR, radius, body, inputs, partRelation);
  const QRVISpecObject_var part = GetFeaturePart();
  // Only an internal formula is rewritten in place. A design table, a user's formula or another
  // kind of relation is deactivated below and kept, and a new formula is made.
  if (current && QRVICkeRelationExp_var(current.Get()) && internal && !QRVIDesignTable_var(current.Get())) {
    QRVSmCkeRelation wrapper(part, current);
    if (wrapper.IsSameRelation(body, AsParms(inputs))) return E_FAIL;
    const HRESULT code = wrapper.ModifyFormula(body, inputs);
    if (SUCCEEDED(code)) {
      // An access other than 3 makes IsInternalRelation recognise the rewritten formula at once,
      // whatever its name or the software level.
      current->SetUserAccess(2);
      current->Refresh();
      current->Activate();
    }
    return code;
  }
  if (current) current->Deactivate();
  return CreateKFactorFormula(kFactor, body, inputs);
}

unsigned char QRVSmManageKFactorRootImpl::IsStandard(const QRVICkeParm_var& kFactor,
                                                     const QRVICkeParm_var& radius) {
  QRVICkeParm_var k = kFactor, r = radius;
  QRVICkeRelation_var standard;
  GetStandardKFactorRelation(k, r, standard);
  return standard && standard->IsActivated() ? 1 : 0;
}

// S_FALSE tells that the standard exists but was already inactive, E_FAIL that there is none. The
// relation is kept, so SetStandard can activate it again.
HRESULT QRVSmManageKFactorRootImpl::DeactivateStandard(const QRVICkeParm_var& kFactor,
                                                       const QRVICkeParm_var& radius) {
  QRVICkeParm_var k = kFactor, r = radius;
  QRVICkeRelation_var standard;
  GetStandardKFactorRelation(k, r, standard);
  if (!standard) return E_FAIL;
  if (!standard->IsActivated()) return S_FALSE;
  standard->Deactivate();
  return S_OK;
}

// The removal goes through the father's children; a parameter without a father is left as it is.
void QRVSmManageKFactorRootImpl::RemoveParm(const QRVICkeParm_var& parameter) {
  if (!parameter) return;
  const QRVISpecObject_var father = FatherOf(parameter);
  if (const QRVINewDescendants_var children(father.Get()); children) children->RemoveChild(parameter.Get());
}

void QRVSmManageKFactorRootImpl::RestoreEvents() {
  if (const QRVIParmRestore_var restore(GetImpl()); restore) restore->Restore();
}
