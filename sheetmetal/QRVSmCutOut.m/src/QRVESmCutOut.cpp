// The cut-out's own interface. It keeps no state: each operation reads or writes an attribute of the
// extended feature, or a sub-feature (limit, direction, knowledge parameter) that the attribute holds.
#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPCutOut.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"
#include "QRVSmFeatureViews.h"
#include "QRVTopDomains.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
using KeyOf = QRVISpecAttrKey_var (*)(QRVISpecAttrAccess*);
// Marks a missing value, but can also be stored: GetFlag reads a stored -1 as 0, while InvertSide
// treats a missing side as -1.
constexpr int Unset = -1;
// From these levels the direction follows a planar curve, and a profile of any kind may take the newer
// operator; below the first no profile may.
constexpr short PlanarCurveDirectionLevel = 23;
// Between 39 and 41 only a sketch may take the newer operator; from 42 a profile that is no sketch
// may too.
constexpr short NewOperatorLevel = 39;
constexpr short AnyProfileNewOperatorLevel = 42;
constexpr short ThickSketchLevel = 371;
// Given to a thickness parameter when it is first made, and not applied to one that exists.
constexpr double DefaultThickness = 0.002;

// Returns the vector at length 1, so (0, 0, 5) gives (0, 0, 1). A zero vector has no direction to
// keep and gives (1, 0, 0), which avoids a division by zero.
QRVMathVector UnitOr(const QRVMathVector& vector) {
  const double norm = vector.Norm();
  return norm > 0 ? QRVMathVector(vector.GetX() / norm, vector.GetY() / norm, vector.GetZ() / norm)
                  : QRVMathVector(1, 0, 0);
}

QRVBody* BodyOf(const QRVISpecObject_var& feature) { return QRVSmBodyOf(feature).Get(); }

// The normal of the plane of a planar wire, or nothing.
bool PlaneNormal(const QRVISpecObject_var& element, QRVMathVector& normal) {
  QRVBody* body = BodyOf(element);
  QRVMathPlane plane;
  if (!body || !QRVGmoUtilitiesBody::IsAPlanarWire(body, plane)) return false;
  // Written only on success, so a caller can preset a default and ignore the return value, as
  // SetDirection does with (0, 0, 1).
  normal = plane.GetNormal();
  return true;
}

short LevelOf(QRVBaseUnknown* feature) {
  const QRVIZLPSoftConfiguration_var soft(feature);
  // The -1 lies below each level limit, so a caller that only compares levels treats such a
  // feature as older than all of them.
  if (!soft) return -1;
  int made = 0;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(soft->GetConfiguration(made));
  return QRVBendoraTools::GetLevel(configuration.Get());
}

}  // namespace

class QRVESmCutOut : public virtual QRVICutOut {
  QRV_CLASS(QRVESmCutOut, QRVBaseUnknown)
 public:
  // Stores the type twice, in the integer attribute and in the knowledge parameter if there is
  // one. IsAdvanced prefers the parameter, so writing the attribute alone could leave the two in
  // disagreement.
  HRESULT SetType(int type) override {
    SetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutType, type);
    if (QRVICkeParm_var parameter; SUCCEEDED(GetTypeParameter(parameter))) parameter->Valuate(type);
    // Type 1 also turns the in-context flag off and sets both limits to type 0, keeping their
    // values and elements. A limit that does not exist is passed over without failing the call.
    if (type == 1) {
      SetInContext(0);
      SetLimitType(1, 0);
      SetLimitType(0, 0);
    }
    return S_OK;
  }
  HRESULT GetTypeParameter(QRVICkeParm_var& parameter) override {
    parameter = Parameter(Keys::GetKeyQRVSmCutOutQRVSmCutOutTypeForKnowledge);
    return parameter ? S_OK : E_FAIL;
  }
  // The parameter decides when it exists, and the attribute is read only without it. A parameter
  // that is not an integer counts as unset and does not fall back to the attribute. Type 1 gives
  // true; 0 and -1 give false.
  bool IsAdvanced() override {
    int type = Unset;
    if (QRVICkeParm_var parameter; SUCCEEDED(GetTypeParameter(parameter)))
      type = parameter->GetKind() == QRVCkeParmKind::Integer ? parameter->ValueInteger() : Unset;
    else
      type = GetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutType, Unset);
    return type != 0 && type != Unset;
  }

  // The three getters share ReadLimit and pass null for the fields they don't want.
  HRESULT GetLimitType(int index, int& type) override { return ReadLimit(index, &type, nullptr, nullptr); }
  HRESULT GetLimitValue(int index, double& value) override {
    return ReadLimit(index, nullptr, &value, nullptr);
  }
  HRESULT GetLimitElement(int index, QRVISpecObject_var& element) override {
    QRVBaseUnknown_var limiting;
    if (FAILED(ReadLimit(index, nullptr, nullptr, &limiting))) return E_FAIL;
    element = QRVISpecObject_var(limiting.Get());
    // Fails also when the limit exists but has no limiting element, or one that is not a feature.
    return element ? S_OK : E_FAIL;
  }
  // Changes the type alone; the value and the element are written back as they were read.
  HRESULT SetLimitType(int index, int type) override {
    return EditLimit(index, [&](int& old, double&) { old = type; });
  }
  HRESULT SetLimitValue(int index, double value) override {
    return EditLimit(index, [&](int&, double& old) { old = value; });
  }
  // Index 0 is the start and 1 the end. Any other index gives a null limit and E_FAIL, which the
  // limit methods rely on to refuse bad indices.
  HRESULT GetLimit(int index, QRVISpecObject_var& limit) override {
    limit = nullptr;
    if (index == 0) limit = GetFeature(Keys::GetKeyQRVSmCutOutQRVSmCutOutStartLimit);
    if (index == 1) limit = GetFeature(Keys::GetKeyQRVSmCutOutQRVSmCutOutEndLimit);
    return limit ? S_OK : E_FAIL;
  }

  HRESULT GetProfile(QRVISpecObject_var& profile) override {
    profile = GetFeature(Keys::GetKeyQRVSmCutOutQRVSmCutOutProfile);
    return profile ? S_OK : E_FAIL;
  }
  // Stores the new profile, then moves the ownership from the old one to the new one. A null
  // profile removes the present one.
  HRESULT SetProfile(const QRVISpecObject_var& profile) override {
    QRVISpecObject_var previous;
    // Read before the attribute is overwritten, since afterwards the old profile could no longer
    // be found and detached.
    GetProfile(previous);
    if (profile) {
      SetFeature(Keys::GetKeyQRVSmCutOutQRVSmCutOutProfile, profile.Get());
      QRVISpecObject_var element;
      QRVMathVector normal;
      // The direction follows the new profile only if that is no sketch, the direction refers to
      // no element, and the profile is a planar wire. A direction chosen by element is thus left
      // alone.
      if (!QRVISketch_var(profile.Get()) && FAILED(GetDirectionElement(element)) &&
          PlaneNormal(profile, normal))
        if (const QRVIJWDDirection_var direction = Direction(); direction) direction->SetVector(normal);
    }
    if (const QRVISpecObject_var self = Self(); self) {
      QRVBendoraAggregationTools aggregation;
      // The old profile is detached before the new one is attached, so setting the same profile
      // again leaves it attached. A QRVIMfBRep is held as a child and anything else by
      // aggregation; the same test picks the way in and the way out, and both must stay alike.
      if (previous) {
        if (QRVIMfBRep_var(previous.Get()))
          QRVIDescendants_var(self.Get())->RemoveChild(previous.Get());
        else
          aggregation.DisaggregateSketch(previous, self);
      }
      if (profile) {
        if (QRVIMfBRep_var(profile.Get()))
          QRVIDescendants_var(self.Get())->AddChild(profile.Get());
        else
          aggregation.AggregateSketch(profile, self, 1);
      }
    }
    // Clearing comes last, after the old profile has been detached. With no previous profile there
    // is nothing to clear.
    if (!profile && previous)
      if (const QRVISpecAttrAccess_var access = Access(); access)
        access->UnsetAttributeValue(Keys::GetKeyQRVSmCutOutQRVSmCutOutProfile(access));
    return S_OK;
  }

  // Succeeds even without a stored side, and then gives -1.
  HRESULT GetSide(short& side) override {
    side = static_cast<short>(GetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutSide, Unset));
    return S_OK;
  }
  // Negates the side: 1 becomes -1 and back. A side never stored reads as -1, so the first
  // inversion stores 1.
  HRESULT InvertSide() override {
    short side = Unset;
    GetSide(side);
    SetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutSide, -side);
    return S_OK;
  }

  // Without an element the direction falls back to the profile: a sketch becomes the element
  // itself, while another profile only gives its normal as a fixed vector. With no profile the
  // vector is (0, 0, 1).
  HRESULT SetDirection(const QRVISpecObject_var& element) override {
    const QRVIJWDDirection_var direction = Direction();
    if (!direction) return E_FAIL;
    if (element) {
      direction->SetElement(element.Get());
      return S_OK;
    }
    QRVISpecObject_var profile;
    QRVMathVector normal(0, 0, 1);
    if (FAILED(GetProfile(profile))) {
      direction->SetVector(normal);
    } else if (QRVISketch_var(profile.Get())) {
      direction->SetElement(profile.Get());
    } else {
      // For a profile that is not a planar wire, normal keeps its preset (0, 0, 1).
      PlaneNormal(profile, normal);
      direction->SetVector(normal);
    }
    return S_OK;
  }
  // Finds the vector by source, brings it to length 1, then applies the inversion. The stored
  // direction is only read, so the sign lives in the orientation parameter alone.
  HRESULT GetDirection(QRVMathVector* out) override {
    const QRVIJWDDirection_var direction = Direction();
    // Succeeds without writing out, so callers should give their vector a value first.
    if (!direction) return S_OK;
    QRVMathVector vector;
    const QRVBaseUnknown_var element = direction->GetElement();
    if (const QRVISketch_var sketch(element.Get()); sketch) {
      QRVMathPoint origin;
      QRVMathVector h, v;
      sketch->GetAbsoluteAxis(origin, h, v);
      // The normal of the sketch plane: axes (2, 0, 0) and (0, 3, 0) become unit vectors and give
      // (0, 0, 1).
      vector = UnitOr(h) ^ UnitOr(v);
    } else {
      const short level = LevelOf(GetImpl());
      if (level < 0) return E_FAIL;
      QRVMathVector normal;
      // From level 23 a planar element gives its plane's normal. Below that level, or for an
      // element that is not planar, the direction object works it out from the element; with no
      // element the stored vector is used.
      if (level < PlanarCurveDirectionLevel || !element ||
          !PlaneNormal(QRVISpecObject_var(element.Get()), normal))
        vector = element ? direction->GetDirection() : direction->GetVector();
      else
        vector = normal;
    }
    // A null out is allowed and makes the call a mere check, which can still fail when the level
    // is unknown.
    if (!out) return S_OK;
    *out = UnitOr(vector);
    // With the orientation set, (0, 0, 1) is returned as (0, 0, -1).
    if (IsDirectionInverted()) *out = UnitOr(-*out);
    return S_OK;
  }
  HRESULT GetDirectionElement(QRVISpecObject_var& element) override {
    const QRVIJWDDirection_var direction = Direction();
    element = direction ? QRVISpecObject_var(direction->GetElement().Get()) : nullptr;
    return element ? S_OK : E_FAIL;
  }
  // Without force this only switches from normal to inverted, so repeated calls leave it inverted.
  // With force it toggles: 0 becomes 1, and 1 becomes 0.
  HRESULT InvertDirection(bool force) override {
    if (IsDirectionInverted() && !force) return S_OK;
    if (const QRVICkeParm_var orientation = Parameter(Keys::GetKeyQRVSmCutOutQRVSmCutOutOrientation);
        orientation)
      orientation->Valuate(orientation->ValueInteger() == 0 ? 1 : 0);
    return S_OK;
  }
  bool IsDirectionInverted() override {
    const QRVICkeParm_var orientation = Parameter(Keys::GetKeyQRVSmCutOutQRVSmCutOutOrientation);
    // A missing orientation parameter counts as not inverted.
    return orientation && orientation->ValueInteger() != 0;
  }

  // Adds one support to the list, or empties the list when given null. Success is judged by the
  // list size, not by the result of the single calls.
  HRESULT AddSupport(const QRVISpecObject_var& support) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return S_OK;
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmCutOutQRVSmCutOutSupport(access);
    const int before = access->GetListSize(key);
    if (!support) {
      // Positions start at 1 and shift down on removal, so the list is cleared from the end.
      for (int position = before; position >= 1; --position) access->RemoveAt(key, position);
      return access->GetListSize(key) == 0 ? S_OK : E_FAIL;
    }
    access->SetSpecObject(key, support.Get(), 0);
    // Position 0 is meant to add an entry. A size that did not grow by one means the support was
    // not taken.
    if (access->GetListSize(key) != before + 1) return E_FAIL;
    // A selection made for the cut-out stands under it; a feature of the part stays where it is, or the
    // cut-out would take the sheet it cuts away from the part.
    if (support->GetFather()) return S_OK;
    return QRVProtect(
        [&] {
          if (const QRVINewDescendants_var children(Self().Get()); children)
            children->AddChild(support.Get());
          return S_OK;
        },
        __FILE__, __LINE__);
  }
  // Replaces the support only when there is exactly one: a list of 1 stays at 1, while a list of 3
  // grows to 4. Unlike AddSupport it does not put the support under the cut-out.
  HRESULT SetSupport(const QRVISpecObject_var& support) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return S_OK;
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmCutOutQRVSmCutOutSupport(access);
    if (access->GetListSize(key) == 1) access->RemoveAt(key, 1);
    // The single entry has already been removed here, so null works as a removal for a list of
    // one.
    if (!support) return S_OK;
    const int before = access->GetListSize(key);
    access->SetSpecObject(key, support.Get(), 0);
    return access->GetListSize(key) == before + 1 ? S_OK : E_FAIL;
  }
  // Appends to the caller's list without emptying it first.
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return S_OK;
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmCutOutQRVSmCutOutSupport(access);
    const int count = access->GetListSize(key);
    // The size is asked again on each pass: if the list shrinks while it is read, the missing
    // positions give null entries and the number appended stays the same.
    for (int position = 1; position <= count; ++position)
      supports.Append(position <= access->GetListSize(key) ? access->GetSpecObject(key, position)
                                                           : QRVISpecObject_var());
    return S_OK;
  }
  // The list entry is chosen by index and the child by the support, and the two are not checked
  // against each other, so the caller must pass a matching pair.
  HRESULT RemoveSupport(int index, const QRVISpecObject_var& support) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return S_OK;
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmCutOutQRVSmCutOutSupport(access);
    const int before = access->GetListSize(key);
    if (index >= 1 && index <= before) access->RemoveAt(key, index);
    // A QRVIZLPBaseComponent is not taken off the children.
    if (support && !QRVIZLPBaseComponent_var(support.Get()))
      if (const QRVINewDescendants_var children(Self().Get()); children) children->RemoveChild(support.Get());
    // An index out of range removes no entry and so gives E_FAIL, though the support may have been
    // taken off the children by then.
    return access->GetListSize(key) == before - 1 ? S_OK : E_FAIL;
  }

  HRESULT SetSkinType(int type) override { return SetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutSkinType, type); }
  // Returns -1 when unset, unlike the flags below, which then return 0.
  int GetSkinType() override { return GetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutSkinType, Unset); }
  HRESULT SetInContext(int type) override {
    return SetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutInContext, type);
  }
  int GetInContext() override { return GetFlag(Keys::GetKeyQRVSmCutOutQRVSmCutOutInContext); }
  HRESULT SetThickProfile(int thick) override {
    return SetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickProfile, thick);
  }
  int GetThickProfile() override { return GetFlag(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickProfile); }
  HRESULT SetMiddlePosition(int middle) override {
    return SetInt(Keys::GetKeyQRVSmCutOutQRVSmCutOutMiddlePosition, middle);
  }
  int GetMiddlePosition() override { return GetFlag(Keys::GetKeyQRVSmCutOutQRVSmCutOutMiddlePosition); }

  // Reading can change the feature: GetFirstThickness creates the parameter if it is missing. The
  // value is 0 when that fails.
  HRESULT GetFirstThicknessValue(double& value) override {
    value = 0;
    QRVICkeParm_var parameter;
    if (FAILED(GetFirstThickness(parameter))) return E_FAIL;
    value = parameter->Value();
    return S_OK;
  }
  HRESULT GetSecondThicknessValue(double& value) override {
    value = 0;
    QRVICkeParm_var parameter;
    if (FAILED(GetSecondThickness(parameter))) return E_FAIL;
    value = parameter->Value();
    return S_OK;
  }
  // Each thickness has its own attribute and its own pair of names, used only if the parameter has
  // to be made.
  HRESULT GetFirstThickness(QRVICkeParm_var& parameter) override {
    return Thickness(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickness1, "QRVSmCutOutThickness1", "FirstThickness",
                     parameter);
  }
  HRESULT GetSecondThickness(QRVICkeParm_var& parameter) override {
    return Thickness(Keys::GetKeyQRVSmCutOutQRVSmCutOutThickness2, "QRVSmCutOutThickness2", "SecondThickness",
                     parameter);
  }

  // S_OK means yes and a failure code means no. The cheap tests on level, type and kind of profile
  // come before the body is fetched.
  HRESULT CanUseNewOperator() override {
    QRVISpecObject_var profile;
    if (!QRVIZLPSoftConfiguration_var(GetImpl()) || FAILED(GetProfile(profile))) return E_FAIL;
    const short level = LevelOf(GetImpl());
    if (level < NewOperatorLevel || IsAdvanced()) return E_FAIL;
    const bool sketch = QRVISketch_var(profile.Get()) != nullptr;
    // At level 40 a sketch goes on to the body tests, while another profile is refused here; at
    // level 42 both go on.
    if (level < AnyProfileNewOperatorLevel && !sketch) return E_FAIL;
    QRVBody_var body;
    const HRESULT read = QRVBendoraTools::GetBodyFromSpec(profile, body);
    if (FAILED(read) || !body) return FAILED(read) ? read : E_FAIL;
    const int domains = body->GetDomainCount();
    if (domains == 0) return E_FAIL;
    // A thick sketch is accepted from level 371 before the test for open wires, so its wires may
    // be open even when there are several.
    if (GetThickProfile() != 0 && level >= ThickSketchLevel && sketch) return S_OK;
    // A single domain is accepted whether open or closed. With more than one, a single open wire
    // is enough to refuse the profile.
    if (domains > 1)
      for (int i = domains; i >= 1; --i)
        if (const auto* wire = dynamic_cast<const QRVEdgeDomain*>(body->GetDomain(i));
            wire && !wire->IsClosed())
          return E_FAIL;
    return S_OK;
  }
  HRESULT IsProfileSurfaceOrVolume() override {
    QRVISpecObject_var profile;
    if (FAILED(GetProfile(profile))) return E_FAIL;
    QRVBody* body = BodyOf(profile);
    // A profile without a body of its own may be a tool, in which case the body of its result is
    // examined instead.
    if (!body)
      if (const QRVIMechanicalTool_var tool(profile.Get()); tool)
        if (const QRVIShapeFeatureBody_var shape(tool.Get()); shape) body = BodyOf(shape->GetResultOUT());
    if (!body) return E_FAIL;
    // One domain of dimension 2 or more is enough, even if the rest are wires.
    for (int i = body->GetDomainCount(); i >= 1; --i)
      if (body->GetDomain(i)->GetDimension() >= 2) return S_OK;
    return E_FAIL;
  }

  // Reports E_FAIL when there is no parameter to write to; unlike the thicknesses, the split
  // tolerance is not created on demand.
  HRESULT SetSplitToleranceValue(double value) override {
    QRVICkeParm_var parameter;
    const HRESULT got = GetSplitTolerance(parameter);
    if (parameter) parameter->Valuate(value);
    return got;
  }
  HRESULT GetSplitTolerance(QRVICkeParm_var& parameter) override {
    parameter = Parameter(Keys::GetKeyQRVSmCutOutQRVSmCutOutSplitTolerance);
    return parameter ? S_OK : E_FAIL;
  }
  HRESULT GetSplitToleranceValue(double& value) override {
    value = 0;
    QRVICkeParm_var parameter;
    if (FAILED(GetSplitTolerance(parameter))) return E_FAIL;
    value = parameter->Value();
    return S_OK;
  }

 private:
  QRVISpecObject_var Self() { return QRVISpecObject_var(GetImpl()); }
  QRVISpecAttrAccess_var Access() { return QRVISpecAttrAccess_var(GetImpl()); }

  // Gives the caller's default both when the feature has no attribute access and when the
  // attribute holds no value, so the caller can't tell these apart.
  int GetInt(KeyOf keyOf, int unset) {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return unset;
    const QRVISpecAttrKey_var key = keyOf(access);
    return access->GetAttrState(key) == QRVAttrValued ? access->GetInteger(key) : unset;
  }
  // The flags whose unset value 0 is also read for a stored -1.
  int GetFlag(KeyOf keyOf) {
    const int value = GetInt(keyOf, 0);
    return value == Unset ? 0 : value;
  }
  // Returns S_OK even when there is no access and nothing was stored, so the result does not prove
  // that the value was kept.
  HRESULT SetInt(KeyOf keyOf, int value) {
    if (const QRVISpecAttrAccess_var access = Access(); access) access->SetInteger(keyOf(access), value);
    return S_OK;
  }
  QRVISpecObject_var GetFeature(KeyOf keyOf) {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return {};
    const QRVISpecAttrKey_var key = keyOf(access);
    return access->GetAttrState(key) == QRVAttrValued ? access->GetSpecObject(key) : QRVISpecObject_var();
  }
  // Null, or an object that is not a feature, clears the attribute instead of being stored.
  void SetFeature(KeyOf keyOf, QRVBaseUnknown* value) {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return;
    if (QRVISpecObject_var(value))
      access->SetSpecObject(keyOf(access), value);
    else
      access->UnsetAttributeValue(keyOf(access));
  }
  // Null both for an empty attribute and for a feature that is no parameter, so callers need just
  // one test.
  QRVICkeParm_var Parameter(KeyOf keyOf) { return QRVICkeParm_var(GetFeature(keyOf).Get()); }
  QRVIJWDDirection_var Direction() {
    return QRVIJWDDirection_var(GetFeature(Keys::GetKeyQRVSmCutOutQRVSmCutOutDirection).Get());
  }
  // The code of GetLimit can be ignored because it leaves the limit null on failure, and the
  // result is then null too.
  QRVIPrismLimit_var Limit(int index) {
    QRVISpecObject_var limit;
    GetLimit(index, limit);
    return QRVIPrismLimit_var(limit.Get());
  }
  // Reads the fields of the limit of the index into the outputs given; E_FAIL, and nothing read, without
  // the limit.
  HRESULT ReadLimit(int index, int* type, double* value, QRVBaseUnknown_var* element) {
    const QRVIPrismLimit_var limit = Limit(index);
    if (!limit) return E_FAIL;
    int anyType = 0;
    double anyValue = 0;
    QRVBaseUnknown_var anyElement;
    // GetLimit fills three outputs together, so those the caller did not ask for go into locals.
    limit->GetLimit(type ? *type : anyType, value ? *value : anyValue, element ? *element : anyElement);
    return S_OK;
  }
  // Writes the limit of the index back with its type and value as edit(type, value) leaves them.
  template <class Edit>
  HRESULT EditLimit(int index, Edit&& edit) {
    const QRVIPrismLimit_var limit = Limit(index);
    if (!limit) return E_FAIL;
    int type = 0;
    double value = 0;
    QRVBaseUnknown_var element;
    // SetLimit takes all three fields at once, so the present ones are read first; otherwise an
    // edit of the type would lose the value and the element.
    limit->GetLimit(type, value, element);
    edit(type, value);
    limit->SetLimit(type, value, element.Get());
    return S_OK;
  }

  // A cut-out stored before its thickness parameters existed gets them on first request.
  HRESULT Thickness(KeyOf keyOf, const char* creationName, const char* featureName,
                    QRVICkeParm_var& parameter) {
    // An existing parameter is returned as it is, so creation happens at most once as long as the
    // attribute keeps it.
    parameter = Parameter(keyOf);
    if (parameter) return S_OK;
    const QRVISpecObject_var self = Self();
    const QRVICkeParmFactory_var factory(self ? self->GetFeatContainer().Get() : nullptr);
    const QRVINewDescendants_var children(self.Get());
    if (!factory || !children) return E_FAIL;
    const QRVICkeParm_var made = factory->CreateLength(creationName, DefaultThickness);
    if (!made) return E_FAIL;
    made->SetName(featureName);
    // Stored in the attribute, so that the next request finds it, and then put under the cut-out
    // as a child.
    SetFeature(keyOf, made.Get());
    children->AddChild(made.Get());
    // Read back through the attribute rather than taken from made, so success means that later
    // calls will find it too.
    parameter = Parameter(keyOf);
    return parameter ? S_OK : E_FAIL;
  }
};

QRV_BOA(QRVICutOut, QRVESmCutOut, "QRVSmCutOut");

// The profile as the sheet-metal commands handle it. Only features carry it: any other object is a
// broken use of the interface and throws.
class QRVEZLPCutOut : public virtual QRVIZLPCutOut {
  QRV_CLASS(QRVEZLPCutOut, QRVBaseUnknown)
 public:
  // Swaps the profile and its display, then moves the aggregation. Unlike the method of the same
  // name in QRVESmCutOut, it leaves the direction alone unless asked.
  HRESULT SetProfile(const QRVISpecObject_var& profile, bool updateDirection) override {
    const QRVISpecObject_var self = Self();
    QRVISpecObject_var previous;
    // Has to come before the attribute changes, as the old profile is still needed for showing and
    // for disaggregation.
    GetProfile(previous);
    // The old profile becomes visible again as it leaves the cut-out, and the new one is hidden as
    // it enters.
    Show(previous, QRVShow, 0);
    Show(profile, QRVNoShow, 1);
    const QRVISpecAttrAccess_var access(self.Get());
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmCutOutQRVSmCutOutProfile(access);
    if (profile)
      access->SetSpecObject(key, profile.Get());
    else
      access->UnsetAttributeValue(key);
    if (updateDirection) SetDirectionFromProfile(profile);
    QRVBendoraAggregationTools aggregation;
    if (previous) aggregation.DisaggregateSketch(previous, self);
    aggregation.AggregateSketch(profile, self, 1);
    return S_OK;
  }
  HRESULT GetProfile(QRVISpecObject_var& profile) override {
    const QRVISpecAttrAccess_var access(Self().Get());
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmCutOutQRVSmCutOutProfile(access);
    profile = access->GetAttrState(key) == QRVAttrValued ? access->GetSpecObject(key) : QRVISpecObject_var();
    return profile ? S_OK : E_FAIL;
  }
  // A profile that is a sketch, or none at all, is set as the element of the direction; another
  // one gives its normal as a fixed vector.
  HRESULT SetDirectionFromProfile(const QRVISpecObject_var& profile) override {
    const QRVISpecAttrAccess_var access(Self().Get());
    const QRVIJWDDirection_var direction(
        access->GetSpecObject(Keys::GetKeyQRVSmCutOutQRVSmCutOutDirection(access)).Get());
    // Without a direction there is nothing to update, which is treated as a broken feature and not
    // as a return code.
    if (!direction) Throw(__LINE__);
    if (!profile || QRVISketch_var(profile.Get())) {
      // Compared first, so the element is not set again when it is already the profile.
      if (direction->GetElement().Get() != QRVBaseUnknown_var(profile.Get()).Get())
        direction->SetElement(profile.Get());
      return S_OK;
    }
    // A profile that is not a planar wire leaves the direction unchanged, with S_OK.
    if (QRVMathVector normal; PlaneNormal(profile, normal)) direction->SetVector(normal);
    return S_OK;
  }

 private:
  // Never returns, so callers need no branch of their own after it.
  [[noreturn]] static void Throw(int line) {
    QRVError_var error;
    error.Adopt(QRVZLPCreateError("QRVZLPMapping", "QRVZLPMapping_ERR_0001", __FILE__, line));
    throw QRVException(error);
  }
  // Never gives null, so the methods use the result without testing it.
  QRVISpecObject_var Self() {
    QRVISpecObject_var self(GetImpl());
    if (!self) Throw(__LINE__);
    return self;
  }
  // The show state of a profile, told to whoever displays it.
  static void Show(const QRVISpecObject_var& profile, int state, int event) {
    const QRVIGraphicProperties_var graphics(profile.Get());
    // Nothing is shown for a missing profile, such as the previous one when the first is set, or
    // for one without graphic properties.
    if (!graphics) return;
    // The mode changes before the notice goes out, so a listener that reads it back finds the new
    // state.
    graphics->SetShowMode(state);
    if (const QRVIMMNotifier_var notifier(profile.Get()); notifier) {
      const QRVHandle<QRVModify> notice =
          QRVMake<QRVModify>(profile.Get(), &QRVIGraphicProperties::ClassId(), event);
      notifier->Notify(notice.Get());
    }
  }
};

// Tied to the same name as QRVICutOut above, so both interfaces work on the same profile attribute
// of one feature.
QRV_BOA(QRVIZLPCutOut, QRVEZLPCutOut, "QRVSmCutOut");
