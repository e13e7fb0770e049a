// The swept flange's attributes: their accessors and editors, and the objects every other operation of
// the flange starts from. All state lives in the feature's attributes.
#include "QRVSmFlangeImpl.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"

QRV_BOA(QRVISmFlange, QRVSmFlangeImpl, "QRVSm_Flange");

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
using KeyOf = QRVISpecAttrKey_var (*)(QRVISpecAttrAccess*);
// The integer getters give this with S_OK when the feature lacks the key or the attribute holds no
// value, so a caller has to test for -1 as well as for failure.
constexpr int Unset = -1;
constexpr int SweptFlangeOrientation = 1;
constexpr int SketchPosition = 1;

// The key is looked up on the feature at each call through keyOf, which lets one reader serve
// different attributes. The state is asked before the value, so an attribute that exists but is
// not valued is not read.
int ReadInteger(QRVISpecAttrAccess* access, KeyOf keyOf) {
  const QRVISpecAttrKey_var key = keyOf(access);
  return key && access->GetAttrState(key.Get()) == QRVAttrValued ? access->GetInteger(key.Get()) : Unset;
}

QRVISpecObject_var ReadObject(QRVISpecAttrAccess* access, KeyOf keyOf) {
  const QRVISpecAttrKey_var key = keyOf(access);
  return key && access->GetAttrState(key.Get()) == QRVAttrValued ? access->GetSpecObject(key.Get())
                                                                 : QRVISpecObject_var();
}

// Writes the object, or unsets the attribute for null; a key the feature lacks is skipped.
void WriteObject(QRVISpecAttrAccess* access, KeyOf keyOf, const QRVISpecObject_var& object,
                 int position = 0) {
  const QRVISpecAttrKey_var key = keyOf(access);
  if (!key) return;
  if (object)
    access->SetSpecObject(key.Get(), object.Get(), position);
  else
    access->UnsetAttributeValue(key.Get());
}

}  // namespace

QRVISpecObject_var QRVSmFlangeImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

QRVISpecAttrAccess_var QRVSmFlangeImpl::Access() const { return QRVISpecAttrAccess_var(GetImpl()); }

// The way leads from the feature to its container, taken as a part container, and from there to
// the geometric one. Where the feature is null or its container is no part container, the factory
// is null, and Resolution and other callers have to allow for that.
QRVGeoFactory_var QRVSmFlangeImpl::Factory() const {
  const QRVISpecObject_var feature = Feature();
  const QRVIPrtContainer_var part(feature ? feature->GetFeatContainer().Get() : nullptr);
  return part ? QRVGeoFactory_var(part->GetGeometricContainer()) : QRVGeoFactory_var();
}

// Without a factory the default tolerance stands in, so callers get a usable length even for a
// flange outside a part.
double QRVSmFlangeImpl::Resolution() const {
  const QRVGeoFactory_var factory = Factory();
  return factory ? factory->GetTolerance().GetResolution() : QRVGetDefaultTolerance().GetResolution();
}

QRVSoftwareConfiguration_var QRVSmFlangeImpl::Configuration() const {
  QRVSoftwareConfiguration_var configuration;
  int store = 0;
  QRVBendoraTools::GetConfiguration(Feature(), configuration, store);
  return configuration;
}

// The guide edges belong to the sheet before the flange, so the folded view is read at its input.
QRVISpecObject_var QRVSmFlangeImpl::FoldedInput() const {
  const QRVIZLPBaseComponent_var component(GetImpl());
  void* out = nullptr;
  // Success alone is not enough: the input may still be null, and then the sheet does not exist
  // yet. FoldedBody turns this null into a null body.
  if (!component || FAILED(component->GetInput(QRVISpecObject::ClassId(), &out, QRVFoldedView)) || !out)
    return {};
  QRVISpecObject_var input;
  // The cast back from void* holds because GetInput was asked for this very class by its ClassId.
  input.Adopt(static_cast<QRVISpecObject*>(out));
  return input;
}

QRVBody_var QRVSmFlangeImpl::FoldedBody() const {
  QRVBody_var body;
  if (const QRVISpecObject_var input = FoldedInput()) QRVBendoraTools::GetBodyFromSpec(input, body);
  return body;
}

// Not const, unlike FoldedBody, because it goes through GetProfile, which the interface declares
// non-const. A flange without a profile gives a null body.
QRVBody_var QRVSmFlangeImpl::ProfileBody() {
  QRVISpecObject_var profile;
  GetProfile(profile);
  QRVBody_var body;
  if (profile) QRVBendoraTools::GetBodyFromSpec(profile, body);
  return body;
}

// The value is a parameter of the part, not an attribute of the flange, so it is reached through
// the mechanical feature. It is set to zero first, so a flange with no part parameters answers
// failure with 0.
HRESULT QRVSmFlangeImpl::GetThickness(double& thickness) {
  thickness = 0;
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  if (!mechanical) return E_FAIL;
  const QRVISmParameter_var parameters(mechanical->GetPart().Get());
  return parameters ? parameters->GetThickness(thickness) : E_FAIL;
}

HRESULT QRVSmFlangeImpl::GetKFactor(double& kFactor) {
  kFactor = 0;
  QRVISmManageKFactor_var(GetImpl())->GetKFactor(kFactor);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::GetType(int& type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  type = ReadInteger(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Type);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::GetTopBottomInformation(int& information) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  information = ReadInteger(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_TopBottomInformation);
  return S_OK;
}

// The result is cleared before the access is tested, so no old handle survives a failure. S_OK
// with null means that no profile is set.
HRESULT QRVSmFlangeImpl::GetProfile(QRVISpecObject_var& profile) {
  profile = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  profile = ReadObject(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Profile);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::GetLimit1(QRVISpecObject_var& limit) {
  limit = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  limit = ReadObject(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Limit1);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::GetLimit2(QRVISpecObject_var& limit) {
  limit = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  limit = ReadObject(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Limit2);
  return S_OK;
}

// Each position is asked anew, so a list that shrinks meanwhile gives null entries, not stale ones.
HRESULT QRVSmFlangeImpl::GetGuides(QRVListValQRVISpecObject_var& guides) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_FlangeFlange_Guide(access.Get());
  // A flange without guides is no failure. The list is appended to and not cleared, so whatever
  // the caller passes in stays in front.
  if (!key || access->GetAttrState(key.Get()) != QRVAttrValued) return S_OK;
  // Positions start at 1. With a count of 3 and a list that shrinks to 2 before the last pass,
  // position 3 fails the test and a null is appended: the result still has three entries.
  const int count = access->GetListSize(key.Get());
  for (int position = 1; position <= count; ++position)
    guides.Append(position <= access->GetListSize(key.Get()) ? access->GetSpecObject(key.Get(), position)
                                                             : QRVISpecObject_var());
  return S_OK;
}

HRESULT QRVSmFlangeImpl::SetType(int type) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_FlangeFlange_Type(access.Get()))
    access->SetInteger(key.Get(), type);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::SetTopBottomInformation(int information) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_FlangeFlange_TopBottomInformation(access.Get()))
    access->SetInteger(key.Get(), information);
  return S_OK;
}

// The profile sketch stands under the flange while it is the profile.
HRESULT QRVSmFlangeImpl::SetProfile(const QRVISpecObject_var& profile) {
  QRVISpecObject_var old;
  // Read before the write below, after which the attribute gives the new profile and the old
  // sketch could no longer be released.
  GetProfile(old);
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return S_OK;
  WriteObject(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Profile, profile);
  QRVBendoraAggregationTools aggregation;
  // Release comes before aggregation. When the same sketch is set again, it is taken out and put
  // back; the other way round it would end up outside the flange.
  if (old) aggregation.DisaggregateSketch(old, Feature());
  aggregation.AggregateSketch(profile, Feature(), SketchPosition);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::AddGuide(const QRVISpecObject_var& guide) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  WriteObject(access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Guide, guide);
  // The guide is held twice, as a value of the attribute and as a child of the flange. RemoveGuide
  // undoes both, so the two have to stay in step.
  if (const QRVINewDescendants_var descendants(GetImpl()); descendants && guide)
    descendants->AddChild(guide.Get());
  return S_OK;
}

HRESULT QRVSmFlangeImpl::RemoveGuide(const QRVISpecObject_var& guide) {
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  if (!guide) return S_OK;
  if (const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_FlangeFlange_Guide(access.Get()))
    access->RemoveValue(key.Get(), guide.Get());
  if (const QRVINewDescendants_var descendants{GetImpl()}) descendants->RemoveChild(guide.Get());
  return S_OK;
}

// Adds the guide, or removes it if the flange already has it. With guides A and B, a selection
// that IsSameAs finds equal to B leaves A and sets removed; a selection C matching neither gives
// A, B, C. A false removed therefore means added, unless the call failed on a null guide.
HRESULT QRVSmFlangeImpl::ToggleGuide(const QRVISpecObject_var& guide, bool* removed) {
  if (removed) *removed = false;
  if (!guide) return E_FAIL;
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  const QRVIMfBRep_var given(guide.Get());
  for (const QRVISpecObject_var& stored : guides) {
    if (!QRVIMfBRep_var(stored.Get())->IsSameAs(given.Get())) continue;
    // The stored selection is passed, not the given one: RemoveGuide works with the object itself,
    // and two selections of the same edge may be different objects. The loop runs over a local
    // list, so the removal does not disturb it.
    RemoveGuide(stored);
    if (removed) *removed = true;
    return S_OK;
  }
  AddGuide(guide);
  return S_OK;
}

namespace {

// A limit the flange owns leaves its children with it; a new one is aggregated as made on the fly, and a
// selection stands under the flange.
HRESULT ReplaceLimit(const QRVISpecObject_var& feature, QRVISpecAttrAccess* access, KeyOf keyOf,
                     const QRVISpecObject_var& old, const QRVISpecObject_var& limit) {
  if (old) {
    // The old value goes before the new one is written. Setting the same limit again would
    // otherwise remove the value just stored.
    if (const QRVISpecAttrKey_var key = keyOf(access)) access->RemoveValue(key.Get(), old.Get());
    // A limit whose father is another feature stays where it is; the flange drops its reference
    // alone.
    if (old->GetFather() == feature)
      if (const QRVIDescendants_var children{feature.Get()}) children->RemoveChild(old.Get());
  }
  if (!feature) return E_FAIL;
  // A null limit unsets the attribute here, which is how a limit is cleared.
  WriteObject(access, keyOf, limit);
  QRVBendoraAggregationTools().AggregateFeatureOnFly(feature, limit);
  if (limit && QRVIMfBRep_var(limit.Get()))
    if (const QRVIDescendants_var children{feature.Get()}) children->AddChild(limit.Get());
  return S_OK;
}

}  // namespace

// The old limit has to be fetched here, before ReplaceLimit changes the attribute. SetLimit2
// differs in its getter and key function alone.
HRESULT QRVSmFlangeImpl::SetLimit1(const QRVISpecObject_var& limit) {
  QRVISpecObject_var old;
  GetLimit1(old);
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  return ReplaceLimit(Feature(), access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Limit1, old, limit);
}

HRESULT QRVSmFlangeImpl::SetLimit2(const QRVISpecObject_var& limit) {
  QRVISpecObject_var old;
  GetLimit2(old);
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  return ReplaceLimit(Feature(), access.Get(), Keys::GetKeyQRVSm_FlangeFlange_Limit2, old, limit);
}

// The answer is S_OK whatever GetLimitBody returns, and a missing limit is handed on to it as
// null. Callers have to judge by the body, not by the result code.
HRESULT QRVSmFlangeImpl::GetLimit1Body(QRVBody_var& body, int intersectWithGuide, QRVTopData* topData) {
  QRVISpecObject_var limit;
  GetLimit1(limit);
  GetLimitBody(limit, body, intersectWithGuide, topData);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::GetLimit2Body(QRVBody_var& body, int intersectWithGuide, QRVTopData* topData) {
  QRVISpecObject_var limit;
  GetLimit2(limit);
  GetLimitBody(limit, body, intersectWithGuide, topData);
  return S_OK;
}

HRESULT QRVSmFlangeImpl::PlaceholderOperation() { return S_OK; }

// The orientation is a constant and not read from an attribute. The method is virtual, so a
// derived flange can answer otherwise.
HRESULT QRVSmFlangeImpl::GetOrientation(int& orientation) {
  orientation = SweptFlangeOrientation;
  return S_OK;
}
