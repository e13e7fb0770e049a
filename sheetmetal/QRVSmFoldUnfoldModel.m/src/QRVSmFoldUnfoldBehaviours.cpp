// The fold, unfold and internal unfold as mechanical features of the host: the parameters they publish,
// the values of their faces for later features, the replacement of their reference and listed faces,
// and what a user feature copies of them.
#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVISmFoldUnfold.h"
#include "QRVSelections.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldReplaceRules.h"
#include "QRVSmParmPublisher.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {

constexpr const char* ReferenceRole = FoldUnfoldKeys::ReferenceFaces;
constexpr const char* FacesRole = FoldUnfoldKeys::Faces;

bool IsFaceRole(const QRVUnicodeString& role) { return role == ReferenceRole || role == FacesRole; }

}  // namespace

// --- parameters: those of the base, nothing taken out

class QRVSmFoldUnfoldParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVSmFoldUnfoldParmPublisher, QRVSmParmPublisher)
 public:
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}
};
QRV_TIE(QRVIParmPublisher, QRVSmFoldUnfoldParmPublisher, "QRVSm_FoldUnfold");
QRV_TIE(QRVIAllowUserInfo, QRVSmFoldUnfoldParmPublisher, "QRVSm_FoldUnfold");

// --- read values: the K factor of a face is the one its own support gives; ancestors are searched by
// shape links

class QRVSmFoldUnfoldReadValuesAdptImpl : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVSmFoldUnfoldReadValuesAdptImpl, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override {
    return GetPreviousKFactor(kFactor, result, face);
  }
  QRVMfNodeReportType GetNodeSearchMode() override { return QRVMfShapeLinks; }
};

class QRVSmFoldUnfoldReadValuesImpl : public QRVSmFoldUnfoldReadValuesAdptImpl {
  QRV_CLASS(QRVSmFoldUnfoldReadValuesImpl, QRVSmFoldUnfoldReadValuesAdptImpl)
};
QRV_BOA(QRVISmFeatureReadValues, QRVSmFoldUnfoldReadValuesImpl, "QRVSm_FoldUnfold");

// --- replace: the reference face and the faces to fold or unfold

class QRVSmFoldUnfoldReplaceAbilityImpl : public QRVZLPRolesReplaceAbility<ReferenceRole, FacesRole> {
  QRV_CLASS(QRVSmFoldUnfoldReplaceAbilityImpl, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVSmFoldUnfoldReplaceAbilityImpl, "QRVSm_FoldUnfold");

// The rules of the feature's face lists answer; any other attribute has none.
class QRVSmFoldUnfoldReplaceAttrBehaviorImpl : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVSmFoldUnfoldReplaceAttrBehaviorImpl, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (!behaviours) return E_FAIL;
    *behaviours = nullptr;
    if (!attribute) return E_FAIL;
    return QRVSmFoldUnfoldRequestedBehavior(*attribute, *behaviours);
  }
};
QRV_BOA(QRVIAttrBehavior, QRVSmFoldUnfoldReplaceAttrBehaviorImpl, "QRVSm_FoldUnfold");

class QRVSmFoldUnfoldReplaceImpl : public QRVZLPReplace {
  QRV_CLASS(QRVSmFoldUnfoldReplaceImpl, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;

  // The host's verdict, narrowed by the feature's own test of a B-rep selection.
  HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& old) override {
    const HRESULT code = QRVZLPReplace::IsElementValidForReplace(role, candidate, message, validity, old);
    if (!validity) return code;
    const QRVIBRepAccess_var access(candidate.Get());
    const QRVISmFoldUnfold_var foldUnfold(GetImpl());
    if (!access || !foldUnfold) return S_OK;
    if (role == ReferenceRole) {
      if (!foldUnfold->IsValidReferenceBRep(access.Get())) validity = 0;
    } else if (role == FacesRole) {
      if (!foldUnfold->IsValidFoldUnfoldBRep(QRVISpecObject_var(old.Get()), access.Get())) validity = 0;
    }
    return S_OK;
  }

  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override {
    const QRVISmFoldUnfold_var foldUnfold(GetImpl());
    if (!foldUnfold) return E_FAIL;
    const QRVISpecObject_var old(oldElement.Get());
    const QRVIBRepAccess_var access(newElement.Get());
    if (role == ReferenceRole) return foldUnfold->ReplaceReferenceFace(old, access.Get());
    if (role == FacesRole) return foldUnfold->ReplaceFoldUnfoldFace(old, access.Get());
    return E_FAIL;
  }
};
QRV_BOA(QRVIReplace, QRVSmFoldUnfoldReplaceImpl, "QRVSm_FoldUnfold");

// A replacing face is searched in the selection as a relimited surface.
class QRVSmFoldUnfoldReplaceUIImpl : public QRVZLPReplaceUI {
  QRV_CLASS(QRVSmFoldUnfoldReplaceUIImpl, QRVZLPReplaceUI)
 public:
  HRESULT FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                     const QRVBaseUnknown* context, QRVBaseUnknown*& output) override {
    output = nullptr;
    if (!path || !IsFaceRole(role)) return E_FAIL;
    return QRVZLPReplaceUI::FindValidElementForReplace(QRVIRSur::ClassId(), role, path, context, output);
  }
};
QRV_BOA(QRVIReplaceUI, QRVSmFoldUnfoldReplaceUIImpl, "QRVSm_FoldUnfold");

// --- user features

class QRVSmFoldUnfoldUdfExternalViewImpl : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVSmFoldUnfoldUdfExternalViewImpl, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVSmFoldUnfoldUdfExternalViewImpl, "QRVSm_FoldUnfold");
