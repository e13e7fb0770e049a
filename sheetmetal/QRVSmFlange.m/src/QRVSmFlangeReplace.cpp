// The replacement of a flange's inputs: its guides by edges that border a skin of the sheet, its limits
// by points and surfaces, the profile of a user flange by a sketch and the plane support of a predefined
// flange of type flange by a plane; and what a user feature made of a flange keeps as external parents.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSurface.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* GuideRole = "Flange_Guide";
constexpr const char* Limit1Role = "Flange_Limit1";
constexpr const char* Limit2Role = "Flange_Limit2";
constexpr const char* ProfileRole = "Flange_Profile";
constexpr const char* PlaneSupportRole = "PredefinedFlange_PlaneSupport";

using IdOf = const QRVInterfaceId& (*)();

int FlangeType(QRVBaseUnknown* feature) {
  int type = QRVSmFlangeTypeUnset;
  QRVISmFlange_var(feature)->GetType(type);
  return type;
}

// Whether the element answers the interface; the answer is released through its own type.
template <class T>
bool Answers(const QRVBaseUnknown_var& element) {
  return element && QRVHandle<T>(element.Get());
}

bool IsPlaneSupport(const QRVBaseUnknown_var& element) {
  return Answers<QRVIMfRsur>(element) || Answers<QRVPlane>(element);
}

// An edge that bounds a bottom or top face of the sheet on at least one side. A selection whose faces
// cannot be read is given the benefit of the doubt.
bool BordersASkin(const QRVBaseUnknown_var& element) {
  const QRVIMfBRep_var brep(element.Get());
  if (!brep) return false;
  bool borders = false;
  const HRESULT read = QRVProtect(
      [&] {
        const QRVListPtrQRVCell cells = brep->GetCells();
        QRVBody_var body;
        QRVBendoraTools::GetBodyFromSpec(brep->GetSupport(), body);
        if (cells.IsEmpty() || !body) return S_OK;
        for (const QRVCellAbove& above : cells[1]->GetCellsAbove(body.Get())) {
          QRVSmFaceType type = QRVSmNoFaceType;
          if (auto* face = dynamic_cast<QRVFace*>(above.cell)) QRVSmExtractTools::GetFaceType(face, type);
          borders = borders || type == QRVSmBottomFace || type == QRVSmTopFace;
        }
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(read)) {
    QRVError::QRVCleanLastError();
    return true;
  }
  return borders;
}

const std::initializer_list<IdOf>* KindsOf(const QRVUnicodeString& role) {
  static const std::initializer_list<IdOf> guide = {&QRVIREdge::ClassId, &QRVIMfRedge::ClassId,
                                                    &QRVEdge::ClassId};
  static const std::initializer_list<IdOf> limit = {&QRVIMfZeroDimResult::ClassId,
                                                    &QRVIMfBiDimResult::ClassId,
                                                    &QRVIMfRsur::ClassId,
                                                    &QRVPlane::ClassId,
                                                    &QRVIJWDPointOnPlane::ClassId,
                                                    &QRVIMfBorderFvertex::ClassId,
                                                    &QRVPoint::ClassId,
                                                    &QRVIMfPoint::ClassId,
                                                    &QRVIMfFsur::ClassId,
                                                    &QRVSurface::ClassId};
  static const std::initializer_list<IdOf> profile = {&QRVISketch::ClassId};
  static const std::initializer_list<IdOf> plane = {&QRVIMfRsur::ClassId, &QRVPlane::ClassId};
  if (role == GuideRole) return &guide;
  if (role == Limit1Role || role == Limit2Role) return &limit;
  if (role == ProfileRole) return &profile;
  if (role == PlaneSupportRole) return &plane;
  return nullptr;
}

}  // namespace

class QRVSmFlangeReplace : public QRVZLPReplace {
  QRV_CLASS(QRVSmFlangeReplace, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;

  HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& context) override {
    validity = 0;
    const HRESULT base = QRVZLPReplace::IsElementValidForReplace(role, candidate, message, validity, context);
    if (validity != 1) return base;
    if (role == GuideRole) {
      validity = BordersASkin(candidate) ? 1 : 0;
      return validity ? S_OK : E_FAIL;
    }
    if (role == PlaneSupportRole) {
      validity = IsPlaneSupport(candidate) ? 1 : 0;
      return validity ? S_OK : E_FAIL;
    }
    return base;
  }

  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    if (!newElement) return E_INVALIDARG;
    const QRVISmFlange_var flange(GetImpl());
    if (role == ProfileRole) {
      QRVISmFlange_var(GetImpl())->SetProfile(QRVISpecObject_var(newElement.Get()));
      return S_OK;
    }
    const bool limit1 = role == Limit1Role;
    if (role != GuideRole && !limit1 && role != Limit2Role && role != PlaneSupportRole)
      return QRVZLPReplace::Replace(role, newElement, oldElement);

    const QRVISpecObject_var feature = FeaturizeElement(newElement.Get());
    if (!feature || !flange) return E_FAIL;
    if (role == GuideRole) {
      if (oldElement) flange->RemoveGuide(QRVISpecObject_var(oldElement.Get()));
      flange->AddGuide(feature);
    } else if (role == PlaneSupportRole) {
      const QRVISmPredefinedFlange_var predefined(GetImpl());
      if (!predefined) return E_FAIL;
      predefined->SetPlaneSupport(feature);
    } else {
      limit1 ? flange->SetLimit1(feature) : flange->SetLimit2(feature);
    }
    return S_OK;
  }
};
QRV_BOA(QRVIReplace, QRVSmFlangeReplace, "QRVSm_Flange");

// The profile is the user's only on a user flange, and the plane support only counts for a flange.
class QRVSmFlangeReplaceAbility : public QRVZLPReplaceAbility {
  QRV_CLASS(QRVSmFlangeReplaceAbility, QRVZLPReplaceAbility)
 public:
  HRESULT IsRoleReplaceable(const QRVUnicodeString& role, QRVBaseUnknown*, int& replaceable) override {
    return IsReplaceable(role, replaceable);
  }
  // 1 when the flange's type lets the role be replaced, else 0; always 0. A feature that is no flange
  // throws the platform's null-interface error.
  HRESULT IsReplaceable(const QRVUnicodeString& role, int& replaceable) {
    const int type = FlangeType(GetImpl());
    replaceable = role == GuideRole || role == Limit1Role || role == Limit2Role ||
                  (role == ProfileRole && type == QRVSmUserFlange) ||
                  (role == PlaneSupportRole && type == QRVSmNumFlange);
    return S_OK;
  }
};
QRV_BOA(QRVIReplacable, QRVSmFlangeReplaceAbility, "QRVSm_Flange");

class QRVSmFlangeReplaceAttrBehavior : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVSmFlangeReplaceAttrBehavior, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    const std::initializer_list<IdOf>* kinds = attribute ? KindsOf(*attribute) : nullptr;
    if (!kinds) return QRVZLPReplaceAttrBehavior::GetRequestedBehavior(attribute, behaviours);
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    Offer(**behaviours, *kinds);
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVSmFlangeReplaceAttrBehavior, "QRVSm_Flange");

// A picked B-rep element first, then any B-rep access, then a sketch.
class QRVSmFlangeReplaceUI : public QRVZLPReplaceUI {
  QRV_CLASS(QRVSmFlangeReplaceUI, QRVZLPReplaceUI)
 public:
  HRESULT FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                     const QRVBaseUnknown* context, QRVBaseUnknown*& output) override {
    output = nullptr;
    if (!path) return E_FAIL;
    HRESULT found = E_FAIL;
    for (const IdOf kind : {&QRVIMfBRep::ClassId, &QRVIBRepAccess::ClassId, &QRVISketch::ClassId}) {
      found = QRVZLPReplaceUI::FindValidElementForReplace(kind(), role, path, context, output);
      if (output) break;
    }
    return found;
  }
};
QRV_BOA(QRVIReplaceUI, QRVSmFlangeReplaceUI, "QRVSm_Flange");

// A user feature made of a flange takes the part's radius, and for a user flange its K factor, from
// outside rather than duplicating them.
class QRVSmFlangeReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVSmFlangeReplaceUdfExternalView, QRVZLPUdfExternalView)
 public:
  HRESULT GetDuplicateComponentsAndExtParent(QRVListValQRVISpecObject_var& components,
                                             QRVListValQRVISpecObject_var& parents) override {
    const HRESULT base = QRVZLPUdfExternalView::GetDuplicateComponentsAndExtParent(components, parents);
    MoveToParents("PredefinedFlange_Radius", components, parents);
    if (FlangeType(GetImpl()) == QRVSmUserFlange) MoveToParents("ZLP_KFacteur", components, parents);
    return base;
  }

 private:
  void MoveToParents(const char* attribute, QRVListValQRVISpecObject_var& components,
                     QRVListValQRVISpecObject_var& parents) {
    std::unique_ptr<QRVListValQRVISpecObject_var> excluded;
    AddExclusion(attribute, excluded, &components, 0);
    if (excluded)
      for (const QRVISpecObject_var& object : *excluded)
        if (!parents.Locate(object)) parents.Append(object);
  }
};
QRV_BOA(QRVIUdfExternalView, QRVSmFlangeReplaceUdfExternalView, "QRVSm_Flange");
