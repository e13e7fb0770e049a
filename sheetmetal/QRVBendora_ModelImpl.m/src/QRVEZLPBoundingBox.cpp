// The bounding-box feature's attributes, and the standard name of sheet-metal features.
#include "QRVDictionary.h"
#include "QRVIContainer.h"
#include "QRVIDescendants.h"
#include "QRVIZLPBoundingBox.h"
#include "QRVStartUps.h"

namespace {

// GetType compares the parameter's text with these two strings, so they must stay the very ones
// declared in the enumeration below.
constexpr const char* computeType = "QRVZLPBoundingBoxType_Compute";
constexpr const char* fixedType = "QRVZLPBoundingBoxType_Fixed";
constexpr const char* standardNameAttribute = "ZLP_NewRoot_AttribNormalisation";

// The accessors of the class find the attributes by these names; a name changed here alone would
// part its accessor from the attribute.
const QRVStartUpDeclaration boundingBox(
    {.type = "QRVZLPBoundingBox",
     .attributes = {{"ZLPBoundingBoxType", tk_specobject, sp_IN},
                    {"ZLPBoundingBoxDirElement", tk_specobject, sp_IN},
                    {"ZLPBoundingBoxDirElementOri", tk_integer, sp_NEUTRAL},
                    {"ZLPBoundingBoxXDimension", tk_specobject, sp_IN, "LengthParameter"},
                    {"ZLPBoundingBoxYDimension", tk_specobject, sp_IN, "LengthParameter"}}});

// The variable exists for its initialiser, which declares the enumeration when the statics are set
// up; the comma operator yields the 0. The order matters: SetType writes type + 1, so the compute
// type is 1 and the fixed type is 2.
[[maybe_unused]] const int boxTypes =
    (QRVDeclareEnumeration("QRVZLPBoundingBoxType", {computeType, fixedType}), 0);

}  // namespace

// Keeps nothing itself: each value lives in an attribute of the feature. Type, direction and
// dimensions are objects that the attributes point to, whereas the orientation is a plain integer.
class QRVEZLPBoundingBox : public virtual QRVIZLPBoundingBox {
  QRV_CLASS(QRVEZLPBoundingBox, QRVBaseUnknown)
 public:
  HRESULT SetType(int type) override {
    QRVISpecObject_var parameter;
    const HRESULT result = GetTypeParameter(parameter);
    // Type 0 is written as 1 and type 1 as 2, the positions in the enumeration. The result tells
    // whether the attribute holds an object; nothing is written when that object is not a
    // parameter.
    if (const QRVICkeParm_var value(parameter.Get()); value) value->Valuate(static_cast<double>(type + 1));
    return result;
  }
  HRESULT GetType(int& type) override {
    QRVISpecObject_var parameter;
    GetTypeParameter(parameter);
    const QRVICkeParm_var value(parameter.Get());
    if (!value) return E_FAIL;
    // Reads the name, not the number, so the + 1 of SetType needs no undoing. A text that is
    // neither name leaves type as the caller gave it, still with S_OK.
    const QRVUnicodeString text = value->Show();
    if (text == computeType) type = 0;
    if (text == fixedType) type = 1;
    return S_OK;
  }
  HRESULT SetTypeParameter(QRVISpecObject_var& parameter) override {
    return SetFeature("ZLPBoundingBoxType", parameter);
  }
  HRESULT GetTypeParameter(QRVISpecObject_var& parameter) override {
    return GetFeature("ZLPBoundingBoxType", parameter);
  }
  HRESULT SetDirectionElement(QRVISpecObject_var& element) override {
    return SetFeature("ZLPBoundingBoxDirElement", element);
  }
  HRESULT GetDirectionElement(QRVISpecObject_var& element) override {
    return GetFeature("ZLPBoundingBoxDirElement", element);
  }
  HRESULT SetXDimension(double value) override { return SetDimension("ZLPBoundingBoxXDimension", value); }
  HRESULT GetXDimension(double& value) override { return GetDimension("ZLPBoundingBoxXDimension", value); }
  HRESULT GetXDimensionParameter(QRVICkeParm_var& parameter) override {
    return Dimension("ZLPBoundingBoxXDimension", parameter);
  }
  HRESULT SetYDimension(double value) override { return SetDimension("ZLPBoundingBoxYDimension", value); }
  HRESULT GetYDimension(double& value) override { return GetDimension("ZLPBoundingBoxYDimension", value); }
  HRESULT GetYDimensionParameter(QRVICkeParm_var& parameter) override {
    return Dimension("ZLPBoundingBoxYDimension", parameter);
  }
  HRESULT SetDirectionElementOrientation(int orientation) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    access->SetInteger(access->GetAttrKey("ZLPBoundingBoxDirElementOri"), orientation);
    return S_OK;
  }
  HRESULT GetDirectionElementOrientation(int& orientation) override {
    // -1 stands for an orientation without a value; the answer is S_OK then too.
    orientation = -1;
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    const QRVISpecAttrKey_var key = access->GetAttrKey("ZLPBoundingBoxDirElementOri");
    if (key && access->GetAttrState(key) == QRVAttrValued) orientation = access->GetInteger(key);
    return S_OK;
  }

 private:
  QRVISpecAttrAccess_var Access() const {
    const QRVISpecObject_var feature(GetImpl());
    return feature ? QRVISpecAttrAccess_var(feature.Get()) : nullptr;
  }
  HRESULT SetFeature(const char* name, const QRVISpecObject_var& value) {
    const QRVISpecAttrAccess_var access = Access();
    // A null value is refused, and the attribute keeps what it had.
    if (!access || !value) return E_FAIL;
    const QRVISpecAttrKey_var key = access->GetAttrKey(name);
    if (const QRVISpecObject_var feature(value.Get()); feature)
      access->SetSpecObject(key, feature.Get());
    else
      access->UnsetAttributeValue(key);
    return S_OK;
  }
  HRESULT GetFeature(const char* name, QRVISpecObject_var& value) {
    value = nullptr;
    const QRVISpecAttrAccess_var access = Access();
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
    // The state is tested first, so an attribute without a value gives null and E_FAIL.
    if (key && access->GetAttrState(key) == QRVAttrValued) value = access->GetSpecObject(key);
    return value ? S_OK : E_FAIL;
  }
  HRESULT Dimension(const char* name, QRVICkeParm_var& parameter) {
    parameter = nullptr;
    const QRVISpecAttrAccess_var access = Access();
    if (const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr; key)
      parameter = QRVCke_GetParm(access, key);
    // S_OK even when no parameter was found, so callers must test parameter: SetDimension then
    // writes nothing and GetDimension gives 0.0.
    return S_OK;
  }
  HRESULT SetDimension(const char* name, double value) {
    QRVICkeParm_var parameter;
    const HRESULT result = Dimension(name, parameter);
    // Written with ValuateStored and read with ValueStored, so both directions use the same form
    // of the value.
    if (const QRVIParmAsStored_var stored(parameter.Get()); stored) stored->ValuateStored(value);
    return result;
  }
  HRESULT GetDimension(const char* name, double& value) {
    QRVICkeParm_var parameter;
    const HRESULT result = Dimension(name, parameter);
    const QRVIParmAsStored_var stored(parameter.Get());
    value = stored ? stored->ValueStored() : 0.0;
    return result;
  }
};

QRV_BOA(QRVIZLPBoundingBox, QRVEZLPBoundingBox, "QRVZLPBoundingBox");

// The standard's name is the text of a string parameter that one attribute of the feature points
// to. CreateStandardName makes and links that parameter; the other methods work on what is linked.
class QRVESmStandardManager : public virtual QRVISmStandardManager {
  QRV_CLASS(QRVESmStandardManager, QRVBaseUnknown)
 public:
  HRESULT GetStandardNameParameter(QRVICkeParm_var& parameter) override {
    const QRVISpecAttrAccess_var access(GetImpl());
    parameter = access ? QRVICkeParm_var(access->GetSpecObject(standardNameAttribute).Get()) : nullptr;
    return parameter ? S_OK : E_FAIL;
  }
  HRESULT GetStandardName(QRVUnicodeString& name) override {
    name = "";
    QRVICkeParm_var parameter;
    GetStandardNameParameter(parameter);
    // A parameter of another kind counts as no name, so name stays empty.
    if (!parameter || parameter->GetKind() != QRVCkeParmKind::String) return E_FAIL;
    name = parameter->Show();
    return S_OK;
  }
  HRESULT SetStandardName(const QRVUnicodeString& name) override {
    QRVICkeParm_var parameter;
    GetStandardNameParameter(parameter);
    // Only an existing parameter is changed: until CreateStandardName or something else has linked
    // one, this fails.
    if (!parameter) return E_FAIL;
    parameter->Valuate(name.ConvertToChar());
    return S_OK;
  }
  HRESULT CreateStandardName(const QRVUnicodeString& value) override {
    const QRVISpecObject_var feature(GetImpl());
    // The new parameter is made in the feature's own container, so a feature without one fails
    // before anything is created.
    const QRVICkeParmFactory_var factory(feature ? feature->GetFeatContainer().Get() : nullptr);
    if (!feature || !factory) return E_FAIL;
    const QRVICkeParm_var parameter = factory->CreateString("StandardName", value.ConvertToChar());
    const QRVISpecAttrAccess_var access(feature.Get());
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey(standardNameAttribute) : nullptr;
    if (!parameter || !key) return E_FAIL;
    access->SetSpecObject(key, parameter.Get());
    // Also makes the parameter a child of the feature; a feature that does not offer this
    // interface keeps the attribute's link alone.
    if (const QRVINewDescendants_var descendants(feature.Get()); descendants)
      descendants->AddChild(parameter.Get());
    return S_OK;
  }
};

QRV_BOA(QRVISmStandardManager, QRVESmStandardManager, "ZLP_NewRoot");
// The patterns, transformations, user features, 3D holes and threads name their standards too.
QRV_EXTENSION_OF(QRVESmStandardManager, "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern",
                 "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis",
                 "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread");
