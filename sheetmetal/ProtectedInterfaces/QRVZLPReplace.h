// Bases of the replace behaviours of sheet-metal features: checking a candidate for an input, carrying
// out the replacement with the move of the input's aggregation, the requested behaviour of an attribute
// and the search of a user selection for the element to replace with.
#pragma once

#include <initializer_list>

#include "QRVBehaviours.h"
#include "QRVFrmEditor.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPReplace : public QRVSpecReplaceExt {
  QRV_CLASS(QRVZLPReplace, QRVSpecReplaceExt)
 public:
  using QRVSpecReplaceExt::Replace;
  // The host's check, then a polyhedral cell or body is refused.
  HRESULT IsElementValidForReplace(const QRVUnicodeString& role, const QRVBaseUnknown_var& candidate,
                                   QRVUnicodeString& message, int& validity,
                                   const QRVBaseUnknown_var& context) override;
  // A picked element is featurized first. The sketch or B-rep input moves from the old element to the
  // new one only when the host's replacement succeeded.
  HRESULT Replace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                  const QRVBaseUnknown_var& oldElement) override;

 protected:
  // The element when it is a feature; otherwise a relimited, last-support, permanent-body feature made of
  // it, or an empty feature when that fails or designates nothing.
  QRVISpecObject_var FeaturizeElement(const QRVBaseUnknown* element);
  // As Replace, with the sketch moved under the owner; an empty owner is refused before anything changes.
  HRESULT PunchSketchReplace(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                             const QRVBaseUnknown_var& oldElement, QRVISpecObject_var& owner);
  // Deletes the results that the storage features under this feature hold in "ResultOUT". Always 0.
  HRESULT Remove_AdditionnalSolid_On_ResultOUTAttr_On_All_FeatForTopoStorage();

 private:
  HRESULT ReplaceAndMove(const QRVUnicodeString& role, QRVBaseUnknown_var& newElement,
                         const QRVBaseUnknown_var& oldElement, const QRVISpecObject_var& owner);
};

// Tells whether an input may be replaced; left wholly to the derived class.
class QRV_EXPORT QRVZLPReplaceAbility : public virtual QRVIReplacable {
  QRV_CLASS(QRVZLPReplaceAbility, QRVBaseUnknown)
};

// Tells that the inputs of the roles named, and no others, may be replaced. A derived ability declares
// QRVZLPReplaceAbility as its parent.
template <const char* const&... Roles>
class QRVZLPRolesReplaceAbility : public QRVZLPReplaceAbility {
 public:
  HRESULT IsRoleReplaceable(const QRVUnicodeString& role, QRVBaseUnknown*, int& replaceable) override {
    replaceable = ((role == Roles) || ...) ? 1 : 0;
    return S_OK;
  }
};

class QRV_EXPORT QRVZLPReplaceAttrBehavior : public virtual QRVIAttrBehavior {
  QRV_CLASS(QRVZLPReplaceAttrBehavior, QRVBaseUnknown)
 public:
  virtual ~QRVZLPReplaceAttrBehavior() = default;
  // Requests nothing: 0 when the output already points to a list, E_FAIL otherwise.
  HRESULT GetRequestedBehavior(QRVUnicodeString* attribute, QRVListPtrQRVListPV** behaviours) override;

  // The identifier of an interface that an attribute takes.
  using InterfaceOf = const QRVInterfaceId& (*)();

 protected:
  // Appends the alternatives of an attribute's requested behaviour, one interface each, in order.
  static void Offer(QRVListPtrQRVListPV& behaviours, std::initializer_list<InterfaceOf> kinds);
};

class QRV_EXPORT QRVZLPReplaceUI : public virtual QRVIReplaceUI {
  QRV_CLASS(QRVZLPReplaceUI, QRVBaseUnknown)
 public:
  virtual ~QRVZLPReplaceUI() = default;
  // The element of the selection to replace with: a picked cell when the context is a B-rep feature,
  // a feature otherwise. The output holds one reference for the caller.
  HRESULT FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                     const QRVBaseUnknown* context, QRVBaseUnknown*& output) override;

 protected:
  // Tests only the first object of the path, from the leaf, that answers the interface.
  HRESULT FindValidElementForReplace(const QRVInterfaceId& interfaceId, const QRVUnicodeString& role,
                                     const QRVPathElement* path, const QRVBaseUnknown* context,
                                     QRVBaseUnknown*& output);
  // A feature of the selection first; failing that, a face featurized as a relimited surface.
  HRESULT FindFeatureOrSurface(const QRVUnicodeString& role, const QRVPathElement* path,
                               const QRVBaseUnknown* context, QRVBaseUnknown*& output);
};

// Replaces with a feature of the selection first; failing that, with a face featurized as a relimited
// surface. A derived search declares QRVZLPReplaceUI as its parent.
class QRV_EXPORT QRVZLPFeatureOrSurfaceReplaceUI : public QRVZLPReplaceUI {
 public:
  HRESULT FindValidElementForReplace(const QRVUnicodeString& role, const QRVPathElement* path,
                                     const QRVBaseUnknown* context, QRVBaseUnknown*& output) override {
    return FindFeatureOrSurface(role, path, context, output);
  }
};
