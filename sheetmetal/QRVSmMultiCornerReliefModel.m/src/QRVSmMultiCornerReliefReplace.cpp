// What may replace the inputs of a multi corner relief and of its corners, and what a user feature
// copies of them. Of the relief only the user sketch may be replaced; of a corner only its supports,
// each by a face checked against the corner's other supports and set through the corner itself.
#include "QRVDictionary.h"
#include "QRVISketch.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmMultiCornerReliefInternalFeature.h"
#include "QRVSelections.h"
#include "QRVSmMultiCornerReliefSupportRules.h"
#include "QRVZLPReplace.h"
#include "QRVZLPUdfExternalView.h"

namespace {

using namespace MultiCornerReliefKeys;

constexpr const char* Relief = MultiCornerReliefTypes::Feature;
constexpr const char* Corner = MultiCornerReliefTypes::Corner;

// 1 to 3 for a support attribute of a corner, 0 for any other.
int SupportNumber(const QRVUnicodeString& attribute) {
  if (attribute == Support1) return 1;
  if (attribute == Support2) return 2;
  if (attribute == Support3) return 3;
  return 0;
}

}  // namespace

// --- the multi corner relief

class QRVSmMultiCornerReliefReplaceAbilityImpl : public QRVZLPRolesReplaceAbility<UserProfileSketch> {
  QRV_CLASS(QRVSmMultiCornerReliefReplaceAbilityImpl, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVSmMultiCornerReliefReplaceAbilityImpl, Relief);

// A new list in every case, with the sketch interface for the user sketch and nothing for the rest.
class QRVSmMultiCornerReliefReplaceAttrBehaviorImpl : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVSmMultiCornerReliefReplaceAttrBehaviorImpl, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (!behaviours) return E_FAIL;
    *behaviours = new QRVListPtrQRVListPV;
    if (attribute && *attribute == UserProfileSketch) Offer(**behaviours, {&QRVISketch::ClassId});
    return S_OK;
  }
};
QRV_BOA(QRVIAttrBehavior, QRVSmMultiCornerReliefReplaceAttrBehaviorImpl, Relief);

class QRVSmMultiCornerReliefReplaceImpl : public QRVZLPReplace {
  QRV_CLASS(QRVSmMultiCornerReliefReplaceImpl, QRVZLPReplace)
};
QRV_BOA(QRVIReplace, QRVSmMultiCornerReliefReplaceImpl, Relief);

class QRVSmMultiCornerReliefReplaceUIImpl : public QRVZLPReplaceUI {
  QRV_CLASS(QRVSmMultiCornerReliefReplaceUIImpl, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVSmMultiCornerReliefReplaceUIImpl, Relief);

class QRVSmMultiCornerReliefReplaceUdfExternalViewImpl : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVSmMultiCornerReliefReplaceUdfExternalViewImpl, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVSmMultiCornerReliefReplaceUdfExternalViewImpl, Relief);

// --- a corner

class QRVSmMultiCornerReliefInternalReplaceAbilityImpl
    : public QRVZLPRolesReplaceAbility<Support1, Support2, Support3> {
  QRV_CLASS(QRVSmMultiCornerReliefInternalReplaceAbilityImpl, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVSmMultiCornerReliefInternalReplaceAbilityImpl, Corner);

// A new list holding the face selection's interface for a support; no list for any other attribute.
class QRVSmMultiCornerReliefInternalReplaceAttrBehaviorImpl : public QRVZLPReplaceAttrBehavior {
  QRV_CLASS(QRVSmMultiCornerReliefInternalReplaceAttrBehaviorImpl, QRVZLPReplaceAttrBehavior)
 public:
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override {
    if (!behaviours) return E_FAIL;
    *behaviours = nullptr;
    if (!attribute) return E_FAIL;
    return QRVSmMultiCornerReliefSupportRequestedBehavior(*attribute, *behaviours);
  }
};
QRV_BOA(QRVIAttrBehavior, QRVSmMultiCornerReliefInternalReplaceAttrBehaviorImpl, Corner);

class QRVSmMultiCornerReliefInternalReplaceImpl : public QRVZLPReplace {
  QRV_CLASS(QRVSmMultiCornerReliefInternalReplaceImpl, QRVZLPReplace)
 public:
  using QRVZLPReplace::Replace;

  // The host's verdict, narrowed by the corner: a face of another support of the corner, or the face
  // across the thickness from it, is refused. A face selection is checked as the corner checks a new
  // support, resolved in the relief's definition view; a bare pick, which is no feature, by its cells.
  HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& old) override {
    const HRESULT code = QRVZLPReplace::IsElementValidForReplace(role, candidate, message, validity, old);
    if (!validity) return code;
    const QRVISmMultiCornerReliefInternalFeature_var corner(GetImpl());
    const int number = SupportNumber(role);
    const QRVIBRepAccess_var access(candidate.Get());
    if (!corner || number == 0 || !access) return S_OK;
    bool valid = true;
    if (const QRVISpecObject_var selection(candidate.Get()); selection && QRVIMfBRep_var(candidate.Get()))
      valid = number == 1   ? corner->IsValidSupport1(selection)
              : number == 2 ? corner->IsValidSupport2(selection)
                            : corner->IsValidSupport3(selection);
    else
      valid = number == 1   ? corner->IsValidNewSupport1(access.Get())
              : number == 2 ? corner->IsValidNewSupport2(access.Get())
                            : corner->IsValidNewSupport3(access.Get());
    if (!valid) validity = 0;
    return S_OK;
  }

  // The corner replaces its own support with the face: the support takes the face in place when it can,
  // else a new face feature made of it.
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var&) override {
    const QRVISmMultiCornerReliefInternalFeature_var corner(GetImpl());
    const int number = SupportNumber(role);
    if (!corner || number == 0) return E_FAIL;
    const QRVIBRepAccess_var face(newElement.Get());
    return number == 1   ? corner->ReplaceSupport1(face.Get())
           : number == 2 ? corner->ReplaceSupport2(face.Get())
                         : corner->ReplaceSupport3(face.Get());
  }
};
QRV_BOA(QRVIReplace, QRVSmMultiCornerReliefInternalReplaceImpl, Corner);

// A replacing face is searched in the selection as a relimited surface.
class QRVSmMultiCornerReliefInternalReplaceUIImpl : public QRVZLPReplaceUI {
  QRV_CLASS(QRVSmMultiCornerReliefInternalReplaceUIImpl, QRVZLPReplaceUI)
 public:
  HRESULT FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                     const QRVBaseUnknown* context, QRVBaseUnknown*& output) override {
    output = nullptr;
    if (!path || SupportNumber(role) == 0) return E_FAIL;
    return QRVZLPReplaceUI::FindValidElementForReplace(QRVIRSur::ClassId(), role, path, context, output);
  }
};
QRV_BOA(QRVIReplaceUI, QRVSmMultiCornerReliefInternalReplaceUIImpl, Corner);

class QRVSmMultiCornerReliefInternalReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVSmMultiCornerReliefInternalReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVSmMultiCornerReliefInternalReplaceUdfExternalView, Corner);
