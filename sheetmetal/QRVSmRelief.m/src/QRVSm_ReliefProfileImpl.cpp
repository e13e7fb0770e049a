// The relief profiles' attributes through their interfaces, the flat relief shape their corner relief
// stored, and the plane skin of the corner on which a predefined relief is computed.
#include "QRVSm_ReliefProfileImpl.h"

#include <memory>

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVISmCharacteristicCurvesAccess.h"
#include "QRVISmCornerRelief.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_BendResults.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVKBWJournalList.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

// Looks up each attribute key by name on the feature behind GetImpl() at every call, so nothing is
// cached and the feature itself holds the state. The boolean and list helpers of the base class
// set the rules for missing keys, and the predefined and user classes mostly add an attribute name
// to them. The two body queries go up to the profile's father instead: one fetches a stored shape,
// the other builds a new skin from the corner relief's first support. GetType leaves its output
// untouched on failure; the other getters always write theirs.
QRV_BOA(QRVISmReliefProfile, QRVSm_ReliefProfileImpl, "QRVSm_ReliefProfile");
QRV_BOA(QRVISmReliefProfile, QRVSm_ReliefProfile_PredefinedImpl, "QRVSm_ReliefProfile_Predefined");
// GetProfileType depends on this registration and the one for the user interface: it tells the two
// kinds apart by which interface the object answers to.
QRV_TIE(QRVISmReliefProfile_Predefined, QRVSm_ReliefProfile_PredefinedImpl, "QRVSm_ReliefProfile_Predefined");
QRV_BOA(QRVISmReliefProfile, QRVSm_ReliefProfile_UserImpl, "QRVSm_ReliefProfile_User");
QRV_TIE(QRVISmReliefProfile_User, QRVSm_ReliefProfile_UserImpl, "QRVSm_ReliefProfile_User");

namespace {

// Names the view both for the stored shape of the father and for the characteristic curves of a
// support.
constexpr const char* FlatView = "MfUnfoldedView";
// A name that finds no key is not reported by the boolean helpers: the read gives false, the write
// is dropped, and both return S_OK.
constexpr const char* DefinitionViewName = "DefinitionView";
constexpr const char* PositionModeName = "PositionMode";
constexpr const char* TypeName = "Type";
constexpr const char* DimensionsName = "Dimensions";
constexpr const char* PositionsSpecsName = "PositionsSpecs";
constexpr const char* SupportsName = "Supports";
constexpr const char* SketchName = "Sketch";

// Predefined types 1 to 3 are stored from 0.
constexpr int StoredTypes = 3;

}  // namespace

// --- common attributes

QRVISpecObject_var QRVSm_ReliefProfileImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

QRVISpecAttrAccess_var QRVSm_ReliefProfileImpl::Access() const { return QRVISpecAttrAccess_var(GetImpl()); }

// A missing key and an unset attribute both read as false with S_OK, so a caller cannot tell them
// from a stored false. E_FAIL means that there is no feature.
HRESULT QRVSm_ReliefProfileImpl::GetBooleanAttribute(const char* name, bool& value) const {
  value = false;
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (key && access->GetAttrState(key) == QRVAttrValued) value = access->GetBoolean(key) != 0;
  return S_OK;
}

// S_OK does not prove that the value was stored: without a key nothing is written and the caller
// is not told.
HRESULT QRVSm_ReliefProfileImpl::SetBooleanAttribute(const char* name, bool value) const {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr; key)
    access->SetBoolean(key, value ? 1 : 0);
  return S_OK;
}

HRESULT QRVSm_ReliefProfileImpl::GetListAttribute(const char* name,
                                                  QRVListValQRVISpecObject_var& values) const {
  values.RemoveAll();
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  // The size is taken before null entries are skipped, so a list of two nulls gives S_OK with no
  // values. A caller that needs an entry has to test the list itself, as GetDimensions does.
  if (!key || access->GetListSize(key) == 0) return E_FAIL;
  for (const QRVISpecObject_var& value : access->GetList(key))
    if (value) values.Append(value);
  return S_OK;
}

HRESULT QRVSm_ReliefProfileImpl::ClearListAttribute(const char* name) const {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (key && access->GetAttrState(key) == QRVAttrValued) access->UnsetAttributeValue(key);
  return S_OK;
}

HRESULT QRVSm_ReliefProfileImpl::SetListAttribute(const char* name,
                                                  const QRVListValQRVISpecObject_var& values) const {
  // The values below are appended one by one; without this step the old entries would stay in
  // front of the new ones.
  if (FAILED(ClearListAttribute(name))) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  if (!key) return E_FAIL;
  bool refused = false;
  for (const QRVISpecObject_var& value : values) {
    if (value)
      access->SetSpecObject(key, value.Get(), 0);
    else
      refused = true;
  }
  // E_FAIL does not mean that nothing changed. For {a, null, b} both a and b are stored and the
  // call still fails; for an empty list the old values are already gone.
  return values.Size() > 0 && !refused ? S_OK : E_FAIL;
}

HRESULT QRVSm_ReliefProfileImpl::GetProfileType(int& type) {
  type = 0;
  if (!Feature()) return E_FAIL;
  // The kind comes from the interfaces of the object, not from an attribute: 1 for user, 2 for
  // predefined, and 0 with E_FAIL when neither answers.
  if (QRVISmReliefProfile_User_var(GetImpl()))
    type = 1;
  else if (QRVISmReliefProfile_Predefined_var(GetImpl()))
    type = 2;
  return type ? S_OK : E_FAIL;
}

HRESULT QRVSm_ReliefProfileImpl::GetPredefinedType(int& type) {
  type = 0;
  // The status of GetType is dropped on purpose of the contract here: a profile that is not
  // predefined, or has no valid type, keeps the 0 set above and returns S_OK.
  if (const QRVISmReliefProfile_Predefined_var predefined(GetImpl()); predefined) predefined->GetType(type);
  return S_OK;
}

HRESULT QRVSm_ReliefProfileImpl::GetPositionMode(int& mode) {
  bool given = false;
  const HRESULT status = GetBooleanAttribute(PositionModeName, given);
  // An attribute that was never set gives mode 0, as does a failed read.
  mode = given ? 1 : 0;
  return status;
}

HRESULT QRVSm_ReliefProfileImpl::SetPositionMode(int mode) {
  // Any mode other than 1 is stored as false, so SetPositionMode(2) reads back as 0.
  return SetBooleanAttribute(PositionModeName, mode == 1);
}

HRESULT QRVSm_ReliefProfileImpl::GetDefinitionView(int& view) {
  bool flat = false;
  const HRESULT status = GetBooleanAttribute(DefinitionViewName, flat);
  // True stands for view 1 and false for view 2, so an unset attribute or a failed read gives 2,
  // never 0.
  view = flat ? 1 : 2;
  return status;
}

HRESULT QRVSm_ReliefProfileImpl::SetDefinitionView(int view) {
  return SetBooleanAttribute(DefinitionViewName, view == 1);
}

HRESULT QRVSm_ReliefProfileImpl::GetFlatPatternStorageBody(QRVBody_var& body) {
  body = nullptr;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  // The stored shape belongs to the father of the profile; a profile without a father has no flat
  // body.
  const QRVIZLPBaseComponent_var parent(feature->GetFather().Get());
  if (!parent) return E_FAIL;
  QRVIZLP_FeatForTopoStorage* shape = nullptr;
  if (FAILED(parent->GetShape(QRVIZLP_FeatForTopoStorage::ClassId(), reinterpret_cast<void**>(&shape),
                              FlatView)) ||
      !shape)
    return E_FAIL;
  QRVIZLP_FeatForTopoStorage_var storage;
  // The handle takes over the raw pointer that GetShape filled in, so the returns below need no
  // release of their own.
  storage.Adopt(shape);
  storage->GetBody(body);
  return body ? S_OK : E_FAIL;
}

namespace {

// The plane of the corner: the bend plane of the first support in the context of the shape before the
// relief, else the plane through the flat bend tangent line and inner mould line of that support.
QRVPlane* CornerPlane(QRVGeoFactory& factory, const QRVISpecObject_var& relief,
                      const QRVISpecObject_var& support, HRESULT& bendPlaneStatus, bool& bendPlaneAsked) {
  // Tells the caller whether bendPlaneStatus holds a real answer. It stays false when the support
  // has no bend results or the relief is not a shape feature.
  bendPlaneAsked = false;
  const QRVIZLP_BendResults_var bends(support.Get());
  // This ends the search for good: the curves below are not tried for a support without bend
  // results.
  if (!bends) return nullptr;
  if (const QRVIShapeFeatureBody_var shape(relief.Get()); shape) {
    QRVMathPlane plane;
    bendPlaneAsked = true;
    bendPlaneStatus = bends->GetBendPlane(shape->GetPreviousShapeFeature(), &factory, plane);
    // A failure is not returned here. It stays in bendPlaneStatus while the flat curves are tried,
    // and it no longer matters if they give a plane.
    if (SUCCEEDED(bendPlaneStatus)) return factory.CreatePlane(plane);
  }
  const QRVISmCharacteristicCurvesAccess_var curves(support.Get());
  if (!curves) return nullptr;
  QRVBody_var tangentLine;
  QRVBody_var mouldLine;
  // The order of the ids matters: curve 3 fills the tangent line, which gives two points of the
  // plane, and curve 2 the mould line, which gives the third.
  if (FAILED(curves->GetCCBody(FlatView, static_cast<QRVSmCC_ID>(3), tangentLine)) ||
      FAILED(curves->GetCCBody(FlatView, static_cast<QRVSmCC_ID>(2), mouldLine)) || !tangentLine ||
      !mouldLine)
    return nullptr;
  // Reads the ends of the first wire in the body and skips domains of other kinds. If that wire
  // lacks an end the answer is false, without a look at later wires.
  const auto ends = [](const QRVBody_var& body, QRVMathPoint& start, QRVMathPoint& end) {
    for (QRVDomain* domain : body->GetDomains()) {
      auto* wire = dynamic_cast<QRVWire*>(domain);
      if (!wire) continue;
      QRVVertex* first = nullptr;
      QRVVertex* last = nullptr;
      wire->GetExtremities(first, last);
      if (!first || !last) return false;
      start = first->GetMathPoint();
      end = last->GetMathPoint();
      return true;
    }
    return false;
  };
  QRVMathPoint a, b, c, d;
  if (!ends(tangentLine, a, b) || !ends(mouldLine, c, d)) return nullptr;
  // Three points fix the plane, so d is not used; it is only read along with c. With a = (0,0,0),
  // b = (10,0,0) and c = (0,2,0) the plane is z = 0. The points must not lie on one line.
  return factory.CreatePlane(a, b, c);
}

}  // namespace

HRESULT QRVSm_ReliefProfileImpl::CreateProfilePlaneBody(QRVBody_var& body) {
  body = nullptr;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  const QRVIPrtContainer_var container(feature->GetFeatContainer().Get());
  QRVGeoFactory* factory = container ? container->GetGeometricContainer() : nullptr;
  if (!factory) return E_FAIL;
  const QRVISpecObject_var relief = feature->GetFather();
  const QRVISmCornerRelief_var cornerRelief(relief.Get());
  QRVListValQRVISpecObject_var supports;
  // Exactly two supports are required, although only the first, supports[1] in this list counted
  // from 1, serves to find the plane.
  if (!cornerRelief || FAILED(cornerRelief->GetSupports(supports)) || supports.Size() != 2) return E_FAIL;

  HRESULT bendPlaneStatus = E_FAIL;
  bool bendPlaneAsked = false;
  QRVPlane* plane = nullptr;
  // An error thrown during the search leaves plane null and is cleared here, so that the rest of
  // the method goes by the pointer alone.
  const HRESULT searched = QRVProtect(
      [&] {
        plane = CornerPlane(*factory, relief, supports[1], bendPlaneStatus, bendPlaneAsked);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(searched)) QRVError::QRVCleanLastError();

  if (plane) {
    QRVSoftwareConfiguration_var configuration;
    QRVBendoraTools::GetClosedConfigIfPossible(relief, 1, configuration);
    const auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
    // Holds plain pointers to the configuration and the journal, so both must outlive the skin
    // operator. The journal is local and goes away with this block.
    QRVTopData topData{configuration.Get(), journal.get()};
    const QRVSurLimits limits = plane->GetLimits();
    const HRESULT made = QRVProtect(
        [&] {
          // The limits are the plane's own, so the skin spans the extent the plane was created
          // with. The result can be read only after Run.
          const std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory, &topData, plane, &limits));
          skin->Run();
          body = skin->GetResult();
          return S_OK;
        },
        __FILE__, __LINE__);
    if (FAILED(made)) QRVError::QRVCleanLastError();
  }
  // The body decides: a skin on the plane of the flat curves is a success even when the bend plane
  // was refused.
  if (body) return S_OK;
  return bendPlaneAsked ? bendPlaneStatus : E_FAIL;
}

// --- predefined profile

HRESULT QRVSm_ReliefProfile_PredefinedImpl::GetType(int& type) {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(TypeName) : nullptr;
  if (!key || access->GetAttrState(key) != QRVAttrValued) return E_FAIL;
  const int stored = access->GetInteger(key);
  // Stored 0, 1 and 2 become types 1, 2 and 3. A stored 3 or -1 is refused and type keeps the
  // caller's value.
  if (stored < 0 || stored >= StoredTypes) return E_FAIL;
  type = stored + 1;
  return S_OK;
}

// A type outside 1 to 3 is not refused but stored as 0: after SetType(5), GetType gives 1.
HRESULT QRVSm_ReliefProfile_PredefinedImpl::SetType(int type) {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (const QRVISpecAttrKey_var key = access ? access->GetAttrKey(TypeName) : nullptr; key)
    access->SetInteger(key, type >= 1 && type <= StoredTypes ? type - 1 : 0);
  return S_OK;
}

HRESULT QRVSm_ReliefProfile_PredefinedImpl::GetDimensions(QRVListValQRVISpecObject_var& dimensions) {
  GetListAttribute(DimensionsName, dimensions);
  return dimensions.IsEmpty() ? E_FAIL : S_OK;
}

// A null entry unsets the attribute where it stands; the later entries are appended after it.
HRESULT QRVSm_ReliefProfile_PredefinedImpl::SetDimensions(const QRVListValQRVISpecObject_var& dimensions) {
  if (FAILED(ClearListAttribute(DimensionsName))) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(DimensionsName) : nullptr;
  if (key) {
    // For {a, null, b}, a is appended, the null empties the attribute again and b is appended, so
    // b alone remains. SetListAttribute differs: it would keep a and b and return E_FAIL.
    for (const QRVISpecObject_var& dimension : dimensions) {
      if (dimension)
        access->SetSpecObject(key, dimension.Get(), 0);
      else
        access->UnsetAttributeValue(key);
    }
  }
  return dimensions.Size() > 0 ? S_OK : E_FAIL;
}

HRESULT QRVSm_ReliefProfile_PredefinedImpl::ClearDimensions() { return ClearListAttribute(DimensionsName); }

HRESULT QRVSm_ReliefProfile_PredefinedImpl::GetPositionsSpecs(QRVListValQRVISpecObject_var& positions) {
  return GetListAttribute(PositionsSpecsName, positions);
}

HRESULT QRVSm_ReliefProfile_PredefinedImpl::SetPositionsSpecs(const QRVListValQRVISpecObject_var& positions) {
  return SetListAttribute(PositionsSpecsName, positions);
}

HRESULT QRVSm_ReliefProfile_PredefinedImpl::ClearPositionsSpecs() {
  return ClearListAttribute(PositionsSpecsName);
}

// These are the supports held by the profile itself. CreateProfilePlaneBody does not use them; it
// asks the corner relief for its own.
HRESULT QRVSm_ReliefProfile_PredefinedImpl::GetSupports(QRVListValQRVISpecObject_var& supports) {
  return GetListAttribute(SupportsName, supports);
}

HRESULT QRVSm_ReliefProfile_PredefinedImpl::SetSupports(const QRVListValQRVISpecObject_var& supports) {
  return SetListAttribute(SupportsName, supports);
}

// --- user profile

HRESULT QRVSm_ReliefProfile_UserImpl::GetSketch(QRVISpecObject_var& sketch) {
  sketch = nullptr;
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (const QRVISpecAttrKey_var key = access ? access->GetAttrKey(SketchName) : nullptr; key)
    sketch = access->GetSpecObject(key);
  return sketch ? S_OK : E_FAIL;
}

// The sketch stands under the corner relief that holds the profile, not under the profile.
HRESULT QRVSm_ReliefProfile_UserImpl::SetSketch(const QRVISpecObject_var& sketch) {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  const QRVISpecObject_var parent = feature->GetFather();
  if (!parent) return E_FAIL;
  QRVBendoraAggregationTools aggregation;
  QRVISpecObject_var old;
  // Has to come before the attribute is written, because the attribute is the only place from
  // which the old sketch is read. Setting the same sketch again takes it out and puts it back.
  if (SUCCEEDED(GetSketch(old)) && old) aggregation.DisaggregateSketch(old, parent);
  const QRVISpecAttrAccess_var access = Access();
  if (const QRVISpecAttrKey_var key = access ? access->GetAttrKey(SketchName) : nullptr; key) {
    if (sketch)
      access->SetSpecObject(key, sketch.Get());
    else
      access->UnsetAttributeValue(key);
  }
  // With a null sketch the removal above is the whole task, so there is nothing left that can
  // fail.
  return sketch ? aggregation.AggregateSketch(sketch, parent, 1) : S_OK;
}
