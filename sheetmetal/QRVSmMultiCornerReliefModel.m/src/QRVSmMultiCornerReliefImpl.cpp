// The multi corner relief's profile type, dimension, user sketch and corners, kept in the attributes of
// its feature, and the views it is defined and built in.
#include "QRVSmMultiCornerReliefImpl.h"

#include <cstdlib>

#include "QRVBendoraAggregationTools.h"
#include "QRVDictionary.h"
#include "QRVICkeRelation.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMsgCatalog.h"
#include "QRVServices.h"
#include "QRVSmMultiCornerReliefInternalFeatureFactory.h"
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"

// Keeps the relief's data in attributes of the feature behind GetImpl(): a list of corner
// features, a list whose first entry is the dimension parameter, the profile type parameter and
// the user sketch. Small list helpers with positions from 1 serve both lists. The profile type
// steers the rest: ModifyProfileType stores a new type, then ApplyProfileType trims the corners or
// drops the sketch to suit it. QRVSmMultiCornerReliefGeometry reads type, dimension, corners and
// view inputs through this interface and often ignores the returned code, so the getters reset
// their outputs before they look anything up.
QRV_BOA(QRVISmMultiCornerRelief, QRVSmMultiCornerReliefImpl, "QRVSmMultiCornerRelief");

using namespace MultiCornerReliefKeys;

namespace {

constexpr const char* StartUpMessages = "QRVSmNewCatalogueStartUpsNLS";
// Name of an environment variable. Its mere presence, whatever its value, makes
// IsDefinitionViewAllowed refuse a user profile defined in the folded view.
constexpr const char* FoldViewSwitch = "SmNoDefinedCornerReliefFoldView";
// What a user may do with the parameters the feature makes: change them freely.
constexpr int FreeAccess = 3;
// The dimension's range: at least 0 (included), at most 99999 (not included), by steps of 1.
constexpr double DimensionLow = 0.0;
// LargestDimension in QRVSmMultiCornerReliefGeometry.cpp is the same number, and CheckDimension
// there refuses the bound itself just as this range does, so the two change together. The low end
// differs: the range lets the user enter 0, but CheckDimension fails a circle or square of that
// size.
constexpr double DimensionHigh = 99999.0;
constexpr double DimensionStep = 1.0;
constexpr int IncludedBound = 1;
constexpr int ExcludedBound = 0;
// Model units per metre.
constexpr double MillimetresPerMetre = 1000.0;

// The dimension in model units. A stored value is returned as it is; without one, the parameter's
// value in metres is converted, so 0.005 gives 5. The parameter must not be null, as the fallback
// calls it directly.
double StoredValue(const QRVICkeParm_var& parameter) {
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : parameter->Value() * MillimetresPerMetre;
}

// The catalogue key and creation name of the dimension. Any type but the square gets the radius
// name, the user profile included, although a user profile is not sized by the dimension.
const char* DimensionName(int type) {
  return type == MultiCornerReliefProfile::Square ? LengthParameter : RadiusParameter;
}

// The leading part of a relative name up to and including its last separator; empty without one.
QRVUnicodeString NamePath(const QRVUnicodeString& relativeName) {
  // The backslash is tried first, and a slash counts only in a name without any backslash.
  // "Relief.1\Radius" has its separator at 8, so the first 9 characters, "Relief.1\", are kept;
  // "a/b\c" gives "a/b\".
  for (const char* separator : {"\\", "/"}) {
    const int at = relativeName.Search(separator, 0, QRVStringBase::SearchLast);
    if (at >= 0) return relativeName.SubString(0, at + 1);
  }
  return {};
}

}  // namespace

// --- attributes

QRVISpecObject_var QRVSmMultiCornerReliefImpl::Feature() { return QRVISpecObject_var(GetImpl()); }

// Fails when the attribute is missing, the list is empty or no entry holds an object; the output
// list is then empty. Otherwise null entries stay in it, so a position in the output is the same
// position in the attribute: of three entries with the second null, three come back with S_OK.
HRESULT QRVSmMultiCornerReliefImpl::GetList(const char* attribute, QRVListValQRVISpecObject_var& features) {
  features.RemoveAll();
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  if (!key) return E_FAIL;
  bool anySet = false;
  for (int position = 1, size = access->GetListSize(key); position <= size; ++position) {
    const QRVISpecObject_var feature = access->GetSpecObject(key, position);
    anySet = anySet || feature;
    features.Append(feature);
  }
  if (anySet) return S_OK;
  features.RemoveAll();
  return E_FAIL;
}

// Positions run from 1 to the list size. A position in range still fails when its entry holds no
// object, so S_OK guarantees a non-null feature.
HRESULT QRVSmMultiCornerReliefImpl::GetItem(const char* attribute, int position,
                                            QRVISpecObject_var& feature) {
  feature = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  if (!key || position < 1 || position > access->GetListSize(key)) return E_FAIL;
  feature = access->GetSpecObject(key, position);
  return feature ? S_OK : E_FAIL;
}

HRESULT QRVSmMultiCornerReliefImpl::SetItem(const char* attribute, const QRVISpecObject_var& feature,
                                            int position) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  // Unlike GetItem and RemoveItem, position 0 is accepted here: AddCorner and SetDimension pass it
  // to add an entry, while 1 and up address an existing one.
  if (!key || position < 0 || position > access->GetListSize(key)) return E_FAIL;
  access->SetSpecObject(key, feature.Get(), position);
  return S_OK;
}

// Takes out the list entry only. The object it held stays in the model until the caller deletes
// it, as RemoveCorner does.
HRESULT QRVSmMultiCornerReliefImpl::RemoveItem(const char* attribute, int position) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  if (!key || position < 1 || position > access->GetListSize(key)) return E_FAIL;
  access->RemoveAt(key, position);
  return S_OK;
}

// A missing attribute counts as an empty list, so callers that loop up to this size simply do
// nothing.
int QRVSmMultiCornerReliefImpl::GetSize(const char* attribute) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attribute) : QRVISpecAttrKey_var();
  return key ? access->GetListSize(key) : 0;
}

HRESULT QRVSmMultiCornerReliefImpl::GetCornerFeature(int index,
                                                     QRVISmMultiCornerReliefInternalFeature_var& corner) {
  corner = nullptr;
  QRVISpecObject_var feature;
  // The code needs no check: on failure GetItem leaves the feature null, and the corner made from
  // it is null too. An entry that does not answer the corner interface fails in the same way.
  GetItem(Corners, index, feature);
  corner = QRVISmMultiCornerReliefInternalFeature_var(feature.Get());
  return corner ? S_OK : E_FAIL;
}

// Puts the child under this relief. A child that is no mechanical feature is left where it is and
// reported as success; one held by another feature is moved here; one without a holder is added as
// a new child. A child this relief already holds is refused, so AddCorner can attach a corner only
// once.
HRESULT QRVSmMultiCornerReliefImpl::Attach(const QRVISpecObject_var& child) {
  const QRVIMechanicalFeature_var mechanical(child.Get());
  if (!mechanical) return S_OK;
  const QRVISpecObject_var self = Feature();
  if (const QRVISpecObject_var holder = mechanical->GetHolder(); holder) {
    if (holder.Get() == self.Get()) return E_FAIL;
    mechanical->MoveTo(self.Get());
    return S_OK;
  }
  const QRVINewDescendants_var descendants(self.Get());
  if (!descendants) return E_FAIL;
  descendants->AddChild(child.Get());
  return S_OK;
}

// --- views

namespace {

// Selects which of the component's three calls ObjectOfView makes; they differ only in the object
// they give for a view.
enum class ViewObject { Shape, Input, Result };

// Null when the feature is no component, when the call fails or when it gives nothing, so callers
// test the object and get no reason for its absence.
QRVISpecObject_var ObjectOfView(QRVBaseUnknown* feature, ViewObject which, const char* view) {
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) return nullptr;
  void* out = nullptr;
  const HRESULT found =
      which == ViewObject::Shape   ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
      : which == ViewObject::Input ? component->GetInput(QRVISpecObject::ClassId(), &out, view)
                                   : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var object;
  // Adopt takes over the reference that the call handed out in the raw pointer, so it is released
  // with the returned handle and no second one is counted.
  if (SUCCEEDED(found) && out) object.Adopt(static_cast<QRVISpecObject*>(out));
  return object;
}

}  // namespace

QRVISpecObject_var QRVSmMultiCornerReliefImpl::GetShapeFeature(const char* view) {
  return ObjectOfView(GetImpl(), ViewObject::Shape, view);
}

QRVISpecObject_var QRVSmMultiCornerReliefImpl::GetInputFeature(const char* view) {
  return ObjectOfView(GetImpl(), ViewObject::Input, view);
}

QRVISpecObject_var QRVSmMultiCornerReliefImpl::GetResultFeature(const char* view) {
  return ObjectOfView(GetImpl(), ViewObject::Result, view);
}

// The view the feature was created in is the one that computes its reliefs; the other view carries
// them over. QRVSmMultiCornerReliefGeometry takes any name other than its flat view name as the
// folded view.
HRESULT QRVSmMultiCornerReliefImpl::GetDefinitionView(QRVString& view) {
  view = QRVString();
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  view = component->GetCreationView();
  return S_OK;
}

// The other view's input is read only where it is built already: always for the flat view's request,
// and for the folded view's only when the flat view is active.
HRESULT QRVSmMultiCornerReliefImpl::GetInputFeatures(const QRVString& view, QRVISpecObject_var& input,
                                                     QRVISpecObject_var& otherInput) {
  input = nullptr;
  otherInput = nullptr;
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  input = GetInputFeature(view.c_str());
  if (view == QRVString(QRVFlatView))
    otherInput = GetInputFeature(QRVFoldedView);
  else if (component->TestViewActive(QRVFlatView) == 0)
    otherInput = GetInputFeature(QRVFlatView);
  // Success says only that the component was found. Either input may still be null, and the other
  // one is null on purpose when the folded view is asked for while the flat view is not active.
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefImpl::GetDefinitionInputFeatures(QRVISpecObject_var& input,
                                                               QRVISpecObject_var& otherInput) {
  input = nullptr;
  otherInput = nullptr;
  QRVString view;
  if (FAILED(GetDefinitionView(view))) return E_FAIL;
  return GetInputFeatures(view, input, otherInput);
}

// A circle or square may be defined in either view. Only a user profile defined in the folded view
// depends on the environment switch.
bool QRVSmMultiCornerReliefImpl::IsDefinitionViewAllowed() {
  int type = MultiCornerReliefProfile::Circle;
  GetProfileType(type);
  if (type != MultiCornerReliefProfile::User) return true;
  QRVString view;
  GetDefinitionView(view);
  if (!(view == QRVString(QRVFoldedView))) return true;
  // The environment is read once, on the first call that gets this far, and the answer holds for
  // the rest of the process: setting the variable later changes nothing until a restart.
  static const bool allowed = std::getenv(FoldViewSwitch) == nullptr;
  return allowed;
}

// Complete means at least one corner, two supports on each, and for a user profile also a sketch
// and an allowed definition view. The third support and the centre are optional. The dimension is
// not looked at here; its value is checked when the shape is computed.
bool QRVSmMultiCornerReliefImpl::IsComplete() {
  const int count = GetNbCorners();
  if (count == 0) return false;
  for (int index = 1; index <= count; ++index) {
    QRVISmMultiCornerReliefInternalFeature_var corner;
    if (FAILED(GetCornerFeature(index, corner)) || !corner->HasTwoSupports()) return false;
  }
  int type = MultiCornerReliefProfile::Circle;
  GetProfileType(type);
  if (type != MultiCornerReliefProfile::User) return true;
  QRVISpecObject_var sketch;
  GetUserProfileSketch(sketch);
  return sketch && IsDefinitionViewAllowed();
}

HRESULT QRVSmMultiCornerReliefImpl::GetNLSText(QRVString& text, const QRVString& key) {
  text = QRVString(QRVMsgCatalog::BuildMessage(StartUpMessages, key.c_str(), {}, {}).Std());
  return S_OK;
}

// --- profile type

HRESULT QRVSmMultiCornerReliefImpl::GetProfileTypeParameter(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(ProfileType); key)
    parameter = access->GetSpecObject(key);
  // S_OK is returned even when the feature has no parameter yet, so callers test the parameter and
  // not the code.
  return S_OK;
}

// Stores the type, making the parameter on first use. It does not adapt corners, sketch or
// dimension name to the type; ModifyProfileType is the call that does.
HRESULT QRVSmMultiCornerReliefImpl::SetProfileType(int type) {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  QRVISpecObject_var held;
  const HRESULT looked = GetProfileTypeParameter(held);
  QRVICkeParm_var parameter(held.Get());
  if (!parameter) {
    const QRVICkeParmFactory_var factory(feature->GetFeatContainer().Get());
    if (factory) parameter = factory->CreateEnum(ProfileTypeParameter, ProfileTypeEnumeration, 1);
    if (!parameter) return looked;
    parameter->Valuate(static_cast<double>(type));
    parameter->SetUserAccess(FreeAccess);
    // The parameter is both recorded in the attribute, where GetProfileTypeParameter finds it next
    // time, and made a child of the relief.
    const QRVISpecAttrAccess_var access(GetImpl());
    if (const QRVISpecAttrKey_var key = access->GetAttrKey(ProfileType); key)
      access->SetSpecObject(key, parameter.Get());
    if (const QRVINewDescendants_var children(feature.Get()); children) children->AddChild(parameter.Get());
  }
  parameter->Valuate(static_cast<double>(type));
  return S_OK;
}

// Works only on an existing parameter. The value is written before ApplyProfileType runs, because
// that method reads the type back from the parameter instead of receiving it.
HRESULT QRVSmMultiCornerReliefImpl::ModifyProfileType(int type) {
  QRVISpecObject_var held;
  GetProfileTypeParameter(held);
  const QRVICkeParm_var parameter(held.Get());
  if (!parameter) return E_FAIL;
  parameter->Valuate(static_cast<double>(type));
  return ApplyProfileType();
}

HRESULT QRVSmMultiCornerReliefImpl::GetProfileType(int& type) {
  // The circle is set before the lookup, so callers that ignore the code, such as IsComplete and
  // ApplyProfileType, treat a relief without a type parameter as a circle.
  type = MultiCornerReliefProfile::Circle;
  QRVISpecObject_var held;
  GetProfileTypeParameter(held);
  const QRVICkeParm_var parameter(held.Get());
  if (!parameter) return E_FAIL;
  type = parameter->ValueInteger();
  return S_OK;
}

// A user profile is one sketch for one corner: the other corners go, and the one left keeps its two
// bends only. A circle or square has no sketch, and its dimension is named for what it measures.
HRESULT QRVSmMultiCornerReliefImpl::ApplyProfileType() {
  int type = MultiCornerReliefProfile::Circle;
  GetProfileType(type);
  if (type != MultiCornerReliefProfile::User) {
    // Only the outcome of clearing the sketch is returned. Renaming fails when there is no
    // dimension parameter yet, and then there is nothing to rename: SetDimension names a new one
    // for the current type.
    const HRESULT cleared = SetUserProfileSketch(nullptr);
    RenameDimension(type);
    return cleared;
  }
  while (GetNbCorners() > 1) RemoveCorner(GetNbCorners());
  // A relief with no corner at all fails the lookup here and is left as it is, still with S_OK.
  if (QRVISmMultiCornerReliefInternalFeature_var corner; SUCCEEDED(GetCornerFeature(1, corner))) {
    corner->SetSupport3(nullptr);
    corner->SetCenter(nullptr);
  }
  return S_OK;
}

// Replaces the last part of the parameter's name by the catalogue text for the type and keeps the
// path before it: with the text "Length", "Relief.1\Radius" becomes "Relief.1\Length".
HRESULT QRVSmMultiCornerReliefImpl::RenameDimension(int type) {
  QRVISpecObject_var held;
  GetDimensionParameter(held);
  const QRVICkeParm_var parameter(held.Get());
  if (!parameter) return E_FAIL;
  QRVString text;
  GetNLSText(text, QRVString(DimensionName(type)));
  // The parameter's own name is the fallback for a relief whose part publishes no relative names.
  QRVUnicodeString relativeName = parameter->GetName();
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : QRVISpecObject_var();
  if (const QRVIParmPublisher_var publisher(part.Get()); publisher)
    relativeName = publisher->GetRelativeName(parameter.Get());
  const QRVUnicodeString renamed(NamePath(relativeName).Std() + text.Std());
  // Skipping an equal name leaves the parameter untouched when the same type is applied again.
  if (!(renamed == relativeName)) parameter->SetName(renamed);
  return S_OK;
}

// --- dimension

HRESULT QRVSmMultiCornerReliefImpl::GetDimensionParameter(QRVISpecObject_var& parameter) {
  // One dimension sizes the reliefs of all corners: only the first entry of the list is read,
  // whatever the number of corners.
  return GetItem(Radii, 1, parameter);
}

// Gives model units, and 0 when there is no parameter. A caller that ignores the code, as the
// geometry does, then has a circle or square refused for having no size.
HRESULT QRVSmMultiCornerReliefImpl::GetDimension(double& value) {
  value = 0.0;
  QRVISpecObject_var held;
  const HRESULT found = GetDimensionParameter(held);
  if (const QRVICkeParm_var parameter(held.Get()); parameter) value = StoredValue(parameter);
  return found;
}

// Converts model units to the parameter's metres: 5 is stored as 0.005. The failure without a
// parameter is what tells SetDimension to create one.
HRESULT QRVSmMultiCornerReliefImpl::ValuateDimension(double value) {
  QRVISpecObject_var held;
  GetDimensionParameter(held);
  const QRVICkeParm_var parameter(held.Get());
  if (!parameter) return E_FAIL;
  parameter->Valuate(value / MillimetresPerMetre);
  return S_OK;
}

// An existing parameter is valued from model units; a new one takes the value as it comes, in metres.
HRESULT QRVSmMultiCornerReliefImpl::SetDimension(double value) {
  if (SUCCEEDED(ValuateDimension(value))) return S_OK;
  int type = MultiCornerReliefProfile::Circle;
  GetProfileType(type);
  QRVICkeParm_var parameter;
  const HRESULT created = CreateDimension(value, DimensionName(type), parameter);
  // The test is on the parameter and not on the code, since CreateDimension can hand one back and
  // still fail on a later step; such a parameter is recorded too. In an empty list the added entry
  // becomes item 1, the one GetDimensionParameter reads.
  if (parameter) SetItem(Radii, QRVISpecObject_var(parameter.Get()), 0);
  return created;
}

// Takes the value in metres, with no conversion. The parameter is set as soon as it exists, so a
// failure further down returns E_FAIL together with a non-null parameter.
HRESULT QRVSmMultiCornerReliefImpl::CreateDimension(double value, const char* name,
                                                    QRVICkeParm_var& parameter) {
  parameter = nullptr;
  const QRVISpecObject_var feature = Feature();
  const QRVIContainer_var container = feature ? feature->GetFeatContainer() : QRVIContainer_var();
  const QRVICkeParmFactory_var factory(container.Get());
  if (!factory) return E_FAIL;
  parameter = factory->CreateLength(name, value);
  if (!parameter) return E_FAIL;
  parameter->SetUserAccess(FreeAccess);
  // Range and step are brought to the scale of the container the parameter lives in. The low bound
  // goes in unscaled, being 0.
  const auto scaled = [&](double length) {
    return QRVExtremeScaleServices::ScaleTheValue(length, container.Get());
  };
  const QRVIParmManipulator_var manipulator = factory->CreateManipulator(scaled(DimensionStep));
  if (!manipulator) return E_FAIL;
  manipulator->SetRange(DimensionLow, IncludedBound, scaled(DimensionHigh), ExcludedBound);
  manipulator->SetStep(scaled(DimensionStep));
  parameter->SetManipulator(manipulator.Get());
  const QRVINewDescendants_var children(feature.Get());
  if (!children) return E_FAIL;
  // As a child the parameter belongs to the relief. Listing it among the dimensions is left to
  // SetDimension.
  children->AddChild(parameter.Get());
  return S_OK;
}

// --- user sketch

HRESULT QRVSmMultiCornerReliefImpl::GetUserProfileSketch(QRVISpecObject_var& sketch) {
  sketch = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(UserProfileSketch); key)
    sketch = access->GetSpecObject(key);
  // A relief without a sketch also answers S_OK, so callers such as IsComplete test the sketch
  // itself.
  return S_OK;
}

// Replaces the sketch; a null one clears it, as ApplyProfileType does for a circle or square.
HRESULT QRVSmMultiCornerReliefImpl::SetUserProfileSketch(const QRVISpecObject_var& sketch) {
  const QRVISpecObject_var feature = Feature();
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!feature || !access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey(UserProfileSketch);
  if (!key) return E_FAIL;
  QRVBendoraAggregationTools tools;
  // The old sketch is released from the relief first, while the attribute still leads to it: once
  // the attribute is overwritten or unset, it could no longer be found from here.
  if (const QRVISpecObject_var old = access->GetSpecObject(key); old) tools.DisaggregateSketch(old, feature);
  if (sketch) {
    access->SetSpecObject(key, sketch.Get());
    tools.AggregateSketch(sketch, feature, 1);
  } else {
    access->UnsetAttributeValue(key);
  }
  return S_OK;
}

// --- corners

int QRVSmMultiCornerReliefImpl::GetNbCorners() { return GetSize(Corners); }

// The corner is under the multi corner relief before its supports are checked, so that they are compared
// in the relief's definition view (the corner reaches the relief as its father): checked in the views they
// were picked in, a folded and a flat face of one bend would pass for two bends. A corner refused on the
// way is deleted, with the supports it had taken.
HRESULT QRVSmMultiCornerReliefImpl::AddCorner(const QRVISpecObject_var& support1,
                                              const QRVISpecObject_var& support2,
                                              const QRVISpecObject_var& support3,
                                              const QRVISpecObject_var& center) {
  const QRVISpecObject_var feature = Feature();
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : QRVISpecObject_var();
  const QRVIContainer_var container = feature ? feature->GetFeatContainer() : QRVIContainer_var();
  // The factory below needs both the part and the container, so nothing has been created yet when
  // this fails.
  if (!part || !container) return E_FAIL;

  QRVISpecObject_var made;
  QRVSmMultiCornerReliefInternalFeatureFactory factory(part, container);
  if (const HRESULT created = factory.CreateMultiCornerRelief(made); FAILED(created)) return created;
  const QRVISmMultiCornerReliefInternalFeature_var corner(made.Get());
  // Each step runs only if the one before succeeded, so the status that reaches the end is that of
  // the first failure and the later setters are not called. The third support and the centre go to
  // their setters even when null.
  HRESULT status = corner ? SetItem(Corners, made, 0) : E_FAIL;
  if (SUCCEEDED(status)) status = Attach(made);
  if (SUCCEEDED(status)) status = corner->SetSupport1(support1);
  if (SUCCEEDED(status)) status = corner->SetSupport2(support2);
  if (SUCCEEDED(status)) status = corner->SetSupport3(support3);
  if (SUCCEEDED(status)) status = corner->SetCenter(center);
  if (SUCCEEDED(status)) return S_OK;

  // The corner is taken out by its identity, not by position, since it may have failed before or
  // after it was listed. This comes before the deletion, so that the list does not keep an entry
  // for a deleted corner.
  if (const QRVISpecAttrAccess_var access(GetImpl()); access)
    if (const QRVISpecAttrKey_var key = access->GetAttrKey(Corners); key)
      access->RemoveValue(key, made.Get());
  QRVSmMultiCornerReliefInternalFeatureImpl::DeleteFromModel(made);
  return status;
}

// The shared body of the four corner setters: it finds the corner by its index from 1 and calls
// the interface method it was handed. The result is that method's own, or E_FAIL when there is no
// such corner.
HRESULT QRVSmMultiCornerReliefImpl::SetCornerElement(int index, const QRVISpecObject_var& element,
                                                     SupportSetter setter) {
  QRVISmMultiCornerReliefInternalFeature_var corner;
  if (FAILED(GetCornerFeature(index, corner))) return E_FAIL;
  return (corner.Get()->*setter)(element);
}

HRESULT QRVSmMultiCornerReliefImpl::SetCornerSupport1(int index, const QRVISpecObject_var& support) {
  return SetCornerElement(index, support, &QRVISmMultiCornerReliefInternalFeature::SetSupport1);
}

HRESULT QRVSmMultiCornerReliefImpl::SetCornerSupport2(int index, const QRVISpecObject_var& support) {
  return SetCornerElement(index, support, &QRVISmMultiCornerReliefInternalFeature::SetSupport2);
}

HRESULT QRVSmMultiCornerReliefImpl::SetCornerSupport3(int index, const QRVISpecObject_var& support) {
  return SetCornerElement(index, support, &QRVISmMultiCornerReliefInternalFeature::SetSupport3);
}

HRESULT QRVSmMultiCornerReliefImpl::SetCornerCenter(int index, const QRVISpecObject_var& center) {
  return SetCornerElement(index, center, &QRVISmMultiCornerReliefInternalFeature::SetCenter);
}

// False means either that the corner refuses the candidate or that no corner has this index; the
// two cannot be told apart.
bool QRVSmMultiCornerReliefImpl::CheckCornerElement(int index, const QRVISpecObject_var& candidate,
                                                    SupportCheck check) {
  QRVISmMultiCornerReliefInternalFeature_var corner;
  if (FAILED(GetCornerFeature(index, corner))) return false;
  return (corner.Get()->*check)(candidate);
}

bool QRVSmMultiCornerReliefImpl::CheckCornerSupport1(int index, const QRVISpecObject_var& candidate) {
  return CheckCornerElement(index, candidate, &QRVISmMultiCornerReliefInternalFeature::IsValidSupport1);
}

bool QRVSmMultiCornerReliefImpl::CheckCornerSupport2(int index, const QRVISpecObject_var& candidate) {
  return CheckCornerElement(index, candidate, &QRVISmMultiCornerReliefInternalFeature::IsValidSupport2);
}

bool QRVSmMultiCornerReliefImpl::CheckCornerSupport3(int index, const QRVISpecObject_var& candidate) {
  return CheckCornerElement(index, candidate, &QRVISmMultiCornerReliefInternalFeature::IsValidSupport3);
}

HRESULT QRVSmMultiCornerReliefImpl::RemoveCorner(int index) {
  QRVISpecObject_var corner;
  // The corner is read before its entry goes, as afterwards the index no longer leads to it. An
  // entry that holds no object makes the read fail but is still removed, which lets the loop in
  // ApplyProfileType come down to one corner.
  const HRESULT read = GetItem(Corners, index, corner);
  RemoveItem(Corners, index);
  QRVSmMultiCornerReliefInternalFeatureImpl::DeleteFromModel(corner);
  return read;
}

// The corners are copied out before the attribute is unset, because the list is the way to reach
// them for deletion. The returned code is that of the reading, so a relief that had no corners
// gives E_FAIL although it ends up empty as asked.
HRESULT QRVSmMultiCornerReliefImpl::RemoveAllCorners() {
  QRVListValQRVISpecObject_var corners;
  const HRESULT read = GetList(Corners, corners);
  if (const QRVISpecAttrAccess_var access(GetImpl()); access)
    if (const QRVISpecAttrKey_var key = access->GetAttrKey(Corners); key) access->UnsetAttributeValue(key);
  for (const QRVISpecObject_var& corner : corners)
    QRVSmMultiCornerReliefInternalFeatureImpl::DeleteFromModel(corner);
  return read;
}

// The first two supports are required and their failure is returned, with the later outputs left
// null. The third support and the centre are optional: their codes are ignored and a null output
// says they are absent.
HRESULT QRVSmMultiCornerReliefImpl::GetCorner(int index, QRVISpecObject_var& support1,
                                              QRVISpecObject_var& support2, QRVISpecObject_var& support3,
                                              QRVISpecObject_var& center) {
  support1 = support2 = support3 = center = nullptr;
  QRVISmMultiCornerReliefInternalFeature_var corner;
  if (FAILED(GetCornerFeature(index, corner))) return E_FAIL;
  HRESULT status = corner->GetSupport1(support1);
  if (FAILED(status)) return status;
  status = corner->GetSupport2(support2);
  if (FAILED(status)) return status;
  corner->GetSupport3(support3);
  corner->GetCenter(center);
  return status;
}

// Gives one entry per corner in corner order, null where the corner or its element cannot be read,
// so entry 2 belongs to corner 2 in each of the four lists built this way. It succeeds with an
// empty list when there are no corners.
HRESULT QRVSmMultiCornerReliefImpl::GetAllElements(QRVListValQRVISpecObject_var& elements,
                                                   SupportGetter getter) {
  elements.RemoveAll();
  for (int index = 1, count = GetNbCorners(); index <= count; ++index) {
    QRVISmMultiCornerReliefInternalFeature_var corner;
    QRVISpecObject_var element;
    if (SUCCEEDED(GetCornerFeature(index, corner))) (corner.Get()->*getter)(element);
    elements.Append(element);
  }
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefImpl::GetAllSupports1(QRVListValQRVISpecObject_var& supports) {
  return GetAllElements(supports, &QRVISmMultiCornerReliefInternalFeature::GetSupport1);
}

HRESULT QRVSmMultiCornerReliefImpl::GetAllSupports2(QRVListValQRVISpecObject_var& supports) {
  return GetAllElements(supports, &QRVISmMultiCornerReliefInternalFeature::GetSupport2);
}

HRESULT QRVSmMultiCornerReliefImpl::GetAllSupports3(QRVListValQRVISpecObject_var& supports) {
  return GetAllElements(supports, &QRVISmMultiCornerReliefInternalFeature::GetSupport3);
}

HRESULT QRVSmMultiCornerReliefImpl::GetAllCenters(QRVListValQRVISpecObject_var& centers) {
  return GetAllElements(centers, &QRVISmMultiCornerReliefInternalFeature::GetCenter);
}
