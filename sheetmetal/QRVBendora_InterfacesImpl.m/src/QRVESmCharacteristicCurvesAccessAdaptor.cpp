/*
 * Keeps the characteristic curves of a sheet feature in storage features, which attributes on the
 * extension of the folded or flat view refer to. GetAttrKey turns a view and an identifier into
 * such an attribute, and reading, setting and removing all go through it. StoreCC finds or creates
 * the storage, has a procedural report put the curve in it, and last sets the display properties.
 * The list methods gather the stored features and their identifiers in parallel lists.
 */
#include "QRVESmCharacteristicCurvesAccessAdaptor.h"

#include <array>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIVisuChildren.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"

namespace {

// The property types that a storage feature takes from its standard, in order; type 7 is set for the
// geometry type 0, the others for the geometry type 3.
constexpr std::array<int, 4> StandardPropertyTypes = {7, 4, 0, 3};
constexpr int PointGeometryPropertyType = 7;
constexpr int CurveGeometry = 3;

}  // namespace

// Success means that both access and key are valid. On failure access may already be set, so
// callers go by the code. A view other than the two known ones is refused before the component is
// asked for its extension.
HRESULT QRVESmCharacteristicCurvesAccessAdaptor::GetAttrKey(const QRVUnicodeString& view,
                                                            const QRVSmCC_ID& id,
                                                            QRVISpecAttrAccess_var& access,
                                                            QRVISpecAttrKey_var& key) {
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  const char* viewName = nullptr;
  if (view == QRVFoldedView)
    viewName = QRVFoldedView;
  else if (view == QRVFlatView)
    viewName = QRVFlatView;
  else
    return E_FAIL;
  void* answer = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), &answer, viewName)) || !answer)
    return E_FAIL;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(answer));
  access = QRVISpecAttrAccess_var(extension);
  if (!access) return E_FAIL;
  QRVString name;
  if (const HRESULT named = GetCCAttrName(view, id, name); FAILED(named)) return named;
  key = access->GetAttrKey(name.c_str());
  return key ? S_OK : E_FAIL;
}

// An attribute that exists but holds nothing gives success and leaves the feature argument as it
// came in. Callers must therefore pass a null handle, or they may take an earlier curve's storage
// for this one's.
HRESULT QRVESmCharacteristicCurvesAccessAdaptor::GetCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                                                           QRVISpecObject_var& feature) {
  QRVISpecAttrAccess_var access;
  QRVISpecAttrKey_var key;
  const HRESULT found = GetAttrKey(view, id, access, key);
  if (FAILED(found)) return found;
  if (QRVISpecObject_var stored = access->GetSpecObject(key.Get())) feature = stored;
  return found;
}

HRESULT QRVESmCharacteristicCurvesAccessAdaptor::GetCCBody(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                                                           QRVBody_var& body) {
  // Clearing the body first means that a failed lookup cannot leave an old one behind.
  body = nullptr;
  QRVISpecObject_var feature;
  const HRESULT found = GetCCSpec(view, id, feature);
  if (FAILED(found)) return found;
  return QRVBendoraTools::GetBodyFromSpec(feature, body);
}

// The storage is made in the container of the sheet feature itself. The feature argument is set
// before the attribute is written, so it can hold a new storage even when SetCCSpec returns a
// failure.
HRESULT QRVESmCharacteristicCurvesAccessAdaptor::CreateAndInitializeCCSpec(const QRVUnicodeString& view,
                                                                           const QRVSmCC_ID& id,
                                                                           QRVISpecObject_var& feature,
                                                                           const QRVBody_var& body) {
  const QRVISpecObject_var self(GetImpl());
  const QRVIZLP_Factory_var factory(self ? self->GetFeatContainer() : nullptr);
  if (!factory) return E_FAIL;
  const QRVIZLP_FeatFor1DBodyStorage_var storage = factory->CreateFeatFor1DBodyStorage(body);
  feature = QRVISpecObject_var(storage);
  if (!storage) return E_FAIL;
  return SetCCSpec(view, id, storage);
}

// The attribute refers to the storage, and AddChild also places it under the sheet feature. A null
// storage writes nothing yet still returns the lookup's code, so success alone does not prove that
// a curve was set.
HRESULT QRVESmCharacteristicCurvesAccessAdaptor::SetCCSpec(const QRVUnicodeString& view, const QRVSmCC_ID& id,
                                                           const QRVIZLP_FeatFor1DBodyStorage_var& storage) {
  QRVISpecAttrAccess_var access;
  QRVISpecAttrKey_var key;
  const HRESULT found = GetAttrKey(view, id, access, key);
  if (SUCCEEDED(found) && storage) {
    access->SetSpecObject(key.Get(), storage.Get());
    if (const QRVHandle<QRVINewDescendants> descendants = GetImpl()) descendants->AddChild(storage.Get());
  }
  return found;
}

HRESULT QRVESmCharacteristicCurvesAccessAdaptor::RemoveCCSpec(const QRVUnicodeString& view,
                                                              const QRVSmCC_ID& id) {
  QRVISpecObject_var feature;
  const HRESULT found = GetCCSpec(view, id, feature);
  // An empty attribute leaves nothing to remove and still counts as success.
  if (SUCCEEDED(found) && feature)
    if (const QRVHandle<LifeCycleObject> lifeCycle = feature) lifeCycle->remove(0);
  return found;
}

HRESULT QRVESmCharacteristicCurvesAccessAdaptor::GetCCSpecLists(const QRVRawCollint& foldedIdList,
                                                                const QRVRawCollint& flatIdList,
                                                                QRVListValQRVISpecObject_var& foldedFeatures,
                                                                QRVRawCollint& foldedIds,
                                                                QRVListValQRVISpecObject_var& flatFeatures,
                                                                QRVRawCollint& flatIds) {
  // The identifier lists passed in must be other objects than the lists filled here, which are
  // emptied before the first identifier is read.
  foldedFeatures.RemoveAll(), foldedIds.RemoveAll(), flatFeatures.RemoveAll(), flatIds.RemoveAll();
  const auto collect = [this](const QRVRawCollint& ids, const char* view,
                              QRVListValQRVISpecObject_var& features, QRVRawCollint& kept) {
    for (const int id : ids) {
      // Each identifier starts from a null feature, so that a curve without storage lists one.
      QRVISpecObject_var feature;
      // Skipping both appends keeps features and identifiers at the same positions. For
      // identifiers 4, 9 and 12, where 9 has no attribute, the lists hold two features and 4, 12;
      // if the attribute of 9 exists but is empty, they hold three, the second feature being null.
      if (FAILED(GetCCSpec(QRVUnicodeString(view), static_cast<QRVSmCC_ID>(id), feature))) continue;
      features.Append(feature);
      kept.Append(id);
    }
  };
  collect(foldedIdList, QRVFoldedView, foldedFeatures, foldedIds);
  collect(flatIdList, QRVFlatView, flatFeatures, flatIds);
  return S_OK;
}

HRESULT QRVESmCharacteristicCurvesAccessAdaptor::GetCCSpecLists(QRVListValQRVISpecObject_var& foldedFeatures,
                                                                QRVRawCollint& foldedIds,
                                                                QRVListValQRVISpecObject_var& flatFeatures,
                                                                QRVRawCollint& flatIds) {
  QRVRawCollint folded, flat;
  // A failure here returns before the caller's lists are cleared, so they keep what they held.
  if (const HRESULT listed = GetCCIDLists(folded, flat); FAILED(listed)) return listed;
  return GetCCSpecLists(folded, flat, foldedFeatures, foldedIds, flatFeatures, flatIds);
}

HRESULT QRVESmCharacteristicCurvesAccessAdaptor::GetUserCCSpecLists(
    QRVListValQRVISpecObject_var& foldedFeatures, QRVRawCollint& foldedIds,
    QRVListValQRVISpecObject_var& flatFeatures, QRVRawCollint& flatIds) {
  QRVRawCollint folded, flat;
  if (const HRESULT listed = GetUserCCIDLists(folded, flat); FAILED(listed)) return listed;
  return GetCCSpecLists(folded, flat, foldedFeatures, foldedIds, flatFeatures, flatIds);
}

HRESULT QRVESmCharacteristicCurvesAccessAdaptor::StoreCC(QRVTopData* topData, const QRVBody_var& curve,
                                                         const QRVSmCC_ID& id, const QRVUnicodeString& view,
                                                         const QRVIContainer_var& container,
                                                         const QRVBody_var& inputBody,
                                                         const QRVISpecObject_var& inputFeature) {
  const QRVISmCharacteristicCurvesAccess_var access(GetImpl());
  if (!curve || !access) return E_FAIL;
  HRESULT status = E_FAIL;
  QRVISpecObject_var storage;
  // The code of this lookup is not needed: a null storage, for whatever reason, leads to creation,
  // which reports its own failure. A storage already there is reused, so storing again does not
  // add a second feature. A new one starts with no body because the report below supplies the
  // curve.
  access->GetCCSpec(view, id, storage);
  if (!storage) status = access->CreateAndInitializeCCSpec(view, id, storage, nullptr);

  const QRVIZLP_FeatFor1DBodyStorage_var curveStorage(storage);
  const QRVIMfProcReport_var report(storage);
  if (!curveStorage || !report) return status;

  const QRVListValQRVBaseUnknown_var noInputs;
  const QRVListValQRVUnicodeString noKeys;
  const QRVListPtrQRVBody noBodies;
  QRVListValQRVBaseUnknown_var inputs;
  QRVListValQRVUnicodeString keys;
  QRVListPtrQRVBody bodies;
  // Inputs are recorded only when both body and feature are given. The three lists match by
  // position, so they must grow together; with either input missing they all stay empty.
  if (inputBody && inputFeature) {
    inputs.Append(QRVBaseUnknown_var(inputFeature));
    keys.Append(QRVUnicodeString(MfKeyNone));
    bodies.Append(inputBody.Get());
  }
  // An exception from the procedural report becomes an ordinary error code here, and the display
  // properties are then not set.
  try {
    status = QRVBendoraTools::CreateProcReport(report, container, storage, curve, topData, noInputs, noKeys,
                                               noBodies, inputs, keys, bodies, 0, 2, 0);
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, __FILE__, __LINE__);
  }
  if (SUCCEEDED(status)) SetProperties(storage);
  return status;
}

void QRVESmCharacteristicCurvesAccessAdaptor::SetProperties(const QRVISpecObject_var& feature) {
  const QRVIVisProperties_var properties(feature);
  if (!properties) return;
  // The curve is already stored by now, so an exception over its display stays inside and StoreCC
  // still returns the code of the report.
  try {
    for (const int type : StandardPropertyTypes) {
      QRVVisPropertiesValues values;
      properties->GetStandardProperties(values, type, 0);
      properties->SetPropertiesAtt(values, type, type == PointGeometryPropertyType ? 0 : CurveGeometry);
    }
  } catch (const QRVException&) {
    // A property the feature does not take is left to its standard.
  }
}
