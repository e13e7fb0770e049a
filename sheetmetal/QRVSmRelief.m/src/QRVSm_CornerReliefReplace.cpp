// Replacing the inputs of a corner relief and of its relief profiles: its supports, its profile and its
// thickness, the sketch of a user profile, the given centre of a predefined one. The rules come from one
// table; the supports, the sketch and the centre have a replace of their own after the common one.
#include "QRVDictionary.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmWuqFlangeSurfServices.h"
#include "QRVIVisualization.h"
#include "QRVSelections.h"
#include "QRVSm_CornerReliefReplaceTools.h"
#include "QRVZLPReplace.h"

namespace {

constexpr char supportsAttribute[] = "Supports";
constexpr char sketchAttribute[] = "Sketch";
constexpr char positionsAttribute[] = "PositionsSpecs";
constexpr int unflagged = 0;

bool HasOwnReplace(const QRVUnicodeString& attribute) {
  return attribute == supportsAttribute || attribute == sketchAttribute || attribute == positionsAttribute;
}

// The feature of a picked element, or null for an element that is none.
QRVISpecObject_var PickedFeature(const QRVBaseUnknown* element) {
  const QRVIBRepAccess_var access(const_cast<QRVBaseUnknown*>(element));
  return access ? access->GetSupport() : nullptr;
}

QRVUnicodeString TypeOf(const QRVBaseUnknown* element) {
  return QRVSm_CornerReliefReplaceTools::TypeOf(element);
}

// A surfacic flange that newly carries the relief is told of it; the relief then takes its place in the
// history after its supports. Options that were never set (the factory sets none) read as none set: the
// support is already replaced, and there is nothing more to do for it.
HRESULT ReplaceSupport(const QRVBaseUnknown* feature, const QRVISpecObject_var& support) {
  const QRVISmCornerRelief_var relief(const_cast<QRVBaseUnknown*>(feature));
  if (!relief) return E_FAIL;
  QRVRawCollint options;
  relief->GetSupportsOptions(options);
  if (options.IsEmpty() || options[1] != 1) return S_OK;
  const QRVISmWuqFlangeSurfServices_var flange(support.Get());
  if (!flange) return E_FAIL;
  int flag = unflagged;
  if (const HRESULT read = flange->GetCornerReliefFlag(flag); FAILED(read)) return read;
  if (flag == unflagged)
    if (const HRESULT added = flange->AddCornerRelief(relief); FAILED(added)) return added;
  return relief->UpdatePositionInBody();
}

// A new sketch of a user profile is hidden, and the hiding is told to whoever shows it.
HRESULT ReplaceSketch(const QRVISpecObject_var& sketch) {
  const QRVIGraphicProperties_var graphics(sketch.Get());
  const QRVIModelEvents_var events(sketch.Get());
  if (!graphics || !events) return E_FAIL;
  graphics->SetShowMode(QRVNoShow);
  const QRVHandle<QRVModifyShowAttribut> notice = QRVMake<QRVModifyShowAttribut>(sketch.Get(), 1);
  events->Dispatch(notice.Get());
  return S_OK;
}

HRESULT SpecificReplace(const QRVBaseUnknown* feature, const QRVUnicodeString& attribute,
                        const QRVBaseUnknown* oldElement, const QRVBaseUnknown* newElement) {
  const QRVISpecObject_var replacing(const_cast<QRVBaseUnknown*>(newElement));
  if (!feature || !oldElement || !replacing) return E_FAIL;
  if (attribute == supportsAttribute) return ReplaceSupport(feature, replacing);
  if (attribute == sketchAttribute) return ReplaceSketch(replacing);
  return S_OK;
}

}  // namespace

class QRVESm_CornerRelief_Replace : public QRVZLPReplace {
  QRV_CLASS(QRVESm_CornerRelief_Replace, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;

  // An element of the old one's type takes the place of a support, sketch or centre without the common
  // check; so does a picked element whose feature has that type.
  HRESULT IsElementValidForReplace(const QRVUnicodeString& attribute, const QRVBaseUnknown_var& newElement,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& oldElement) override {
    if (!GetImpl() || !newElement || !oldElement) return E_FAIL;
    if (HasOwnReplace(attribute)) {
      const QRVUnicodeString oldType = TypeOf(oldElement.Get());
      const QRVISpecObject_var picked = PickedFeature(newElement.Get());
      if (TypeOf(newElement.Get()) == oldType || (picked && TypeOf(picked.Get()) == oldType)) {
        validity = 1;
        return S_OK;
      }
    }
    return QRVZLPReplace::IsElementValidForReplace(attribute, newElement, message, validity, oldElement);
  }

  HRESULT Replace(const QRVUnicodeString& attribute, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    if (!GetImpl()) return E_FAIL;
    if (HasOwnReplace(attribute))
      if (const QRVISpecObject_var picked = PickedFeature(newElement.Get()); picked)
        newElement = QRVBaseUnknown_var(picked.Get());
    if (const HRESULT common = QRVZLPReplace::Replace(attribute, newElement, oldElement); FAILED(common))
      return common;
    const QRVSm_CornerReliefReplaceTools tools;
    if (FAILED(tools.Status())) return tools.Status();
    int specific = 0;
    tools.Table().GetSpecificNeeded(TypeOf(GetImpl()), attribute, specific);
    const HRESULT own =
        specific ? SpecificReplace(GetImpl(), attribute, oldElement.Get(), newElement.Get()) : S_OK;
    if (FAILED(own)) return own;
    return Remove_AdditionnalSolid_On_ResultOUTAttr_On_All_FeatForTopoStorage();
  }
};
QRV_BOA(QRVIReplace, QRVESm_CornerRelief_Replace, "QRVSm_CornerRelief", "QRVSm_ReliefProfile_User",
        "QRVSm_ReliefProfile_Predefined");

class QRVESm_CornerRelief_ReplaceAbility : public QRVZLPReplaceAbility {
  QRV_CLASS(QRVESm_CornerRelief_ReplaceAbility, QRVZLPReplaceAbility)
 public:
  HRESULT IsRoleReplaceable(const QRVUnicodeString& attribute, QRVBaseUnknown*, int& replaceable) override {
    if (!GetImpl()) return E_FAIL;
    const QRVSm_CornerReliefReplaceTools tools;
    if (FAILED(tools.Status())) return tools.Status();
    replaceable = 0;
    tools.Table().GetAllowReplace(TypeOf(GetImpl()), attribute, replaceable);
    return S_OK;
  }
};
QRV_BOA(QRVIReplacable, QRVESm_CornerRelief_ReplaceAbility, "QRVSm_CornerRelief");

// One alternative per interface name of the attribute's rule, each holding that interface alone.
class QRVESm_CornerRelief_ReplaceAttrBehavior : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVESm_CornerRelief_ReplaceAttrBehavior, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (behaviours) *behaviours = nullptr;
    if (!GetImpl() || !attribute || !behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    const QRVSm_CornerReliefReplaceTools tools;
    if (FAILED(tools.Status())) return tools.Status();
    QRVListValQRVUnicodeString names;
    tools.Table().GetRequestedBehavior(TypeOf(GetImpl()), *attribute, names);
    for (const QRVUnicodeString& name : names) {
      auto* alternative = new QRVRawCollPV;
      const HRESULT converted = QRVSm_CornerReliefReplaceTools::AppendInterface(name, alternative);
      (*behaviours)->Append(alternative);
      if (FAILED(converted)) return converted;
    }
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVESm_CornerRelief_ReplaceAttrBehavior, "QRVSm_CornerRelief");

// The first feature of the selection, from its leaf, that the replace accepts.
class QRVESm_CornerRelief_ReplaceUI : public QRVZLPReplaceUI {
  QRV_CLASS(QRVESm_CornerRelief_ReplaceUI, QRVZLPReplaceUI)
 public:
  HRESULT FindValidElementForReplace(const QRVUnicodeString& attribute, const QRVPathElement* path,
                                     const QRVBaseUnknown* context, QRVBaseUnknown*& output) override {
    output = nullptr;
    if (!path) return E_FAIL;
    return QRVZLPReplaceUI::FindValidElementForReplace(QRVISpecObject::ClassId(), attribute, path, context,
                                                       output);
  }
};
QRV_BOA(QRVIReplaceUI, QRVESm_CornerRelief_ReplaceUI, "QRVSm_CornerRelief");
