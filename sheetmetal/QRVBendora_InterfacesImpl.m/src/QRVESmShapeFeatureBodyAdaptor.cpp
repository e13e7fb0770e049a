/*
 * Answers which bodies go into, come out of and shape a sheet feature, and which shape features
 * stand before and after it. The body queries, whatever their form, come down to RoleFeature,
 * which picks the feature for a role in the part's current view, and GetBody, which takes the body
 * out of that storage. The neighbour queries ask the base class and fall back on
 * NeighbourInInstance for a feature inside a user feature instance.
 */
#include "QRVESmShapeFeatureBodyAdaptor.h"

#include <memory>

#include "QRVBody.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_FeatForTopoStorage.h"

// Success says only that the object is a component. The handle is null when the role has no
// feature, so callers must test it. A view other than the flat one is read as folded.
HRESULT QRVESmShapeFeatureBodyAdaptor::RoleFeature(Role role, QRVISpecObject_var& feature) {
  feature = nullptr;
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  const char* view = component->GetPartView() == QRVFlatView ? QRVFlatView : QRVFoldedView;
  void* found = nullptr;
  // The three calls share one signature, so a member pointer chooses among them and the answer is
  // handled in one place.
  HRESULT (QRVIZLPBaseComponent::*ask)(const QRVInterfaceId&, void**, const char*) =
      role == Role::Input    ? &QRVIZLPBaseComponent::GetInput
      : role == Role::Output ? &QRVIZLPBaseComponent::GetResult
                             : &QRVIZLPBaseComponent::GetShape;
  if (SUCCEEDED((component.Get()->*ask)(QRVISpecObject::ClassId(), &found, view)) && found) {
    feature = static_cast<QRVISpecObject*>(found);
    // The handle holds the feature by now, so the reference that came with the raw pointer can be
    // given back. Releasing it before the assignment could destroy the feature too early.
    static_cast<QRVISpecObject*>(found)->Release();
  }
  return S_OK;
}

HRESULT QRVESmShapeFeatureBodyAdaptor::GetResultINFeature(QRVISpecObject_var& feature) {
  return RoleFeature(Role::Input, feature);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetResultOUTFeature(QRVISpecObject_var& feature) {
  return RoleFeature(Role::Output, feature);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetShapeSurfFeature(QRVISpecObject_var& feature) {
  return RoleFeature(Role::Shape, feature);
}

// Null stands for no body, whether the feature is null, is no storage or has an empty one.
// Otherwise the list is new, holds one body and is the caller's to delete.
QRVListValQRVBaseUnknown_var* QRVESmShapeFeatureBodyAdaptor::GetBody(const QRVISpecObject_var& feature) {
  // Storages of surfaces and curves are storages too, under late types of their own.
  const QRVIZLP_FeatForTopoStorage_var storage(feature.Get());
  QRVBody_var body;
  if (!storage || FAILED(storage->GetBody(body)) || !body) return nullptr;
  auto* bodies = new QRVListValQRVBaseUnknown_var;
  bodies->Append(QRVBaseUnknown_var(body.Get()));
  return bodies;
}

// Emptying the list first keeps out the bodies of an earlier call. A null list is allowed and
// leaves just the code as the answer. The unique pointer frees the list that GetBody made once its
// body has been appended.
HRESULT QRVESmShapeFeatureBodyAdaptor::Bodies(Role role, QRVListValQRVBaseUnknown_var* bodies) {
  if (bodies) bodies->RemoveAll();
  QRVISpecObject_var feature;
  const HRESULT result = RoleFeature(role, feature);
  if (SUCCEEDED(result) && bodies) {
    const std::unique_ptr<QRVListValQRVBaseUnknown_var> found(GetBody(feature));
    if (found) bodies->Append(*found);
  }
  return result;
}

QRVListValQRVBaseUnknown_var* QRVESmShapeFeatureBodyAdaptor::NewBodies(Role role) {
  QRVISpecObject_var feature;
  return SUCCEEDED(RoleFeature(role, feature)) ? GetBody(feature) : nullptr;
}

// The string argument is ignored here and in the forms below, because the view comes from the
// component's part view.
HRESULT QRVESmShapeFeatureBodyAdaptor::GetBodyOUT(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  return Bodies(Role::Output, &bodies);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetShape(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  return Bodies(Role::Shape, &bodies);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetBodyIN(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  return Bodies(Role::Input, &bodies);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetBodyOUT(const char*, QRVListValQRVBaseUnknown_var* bodies) {
  return Bodies(Role::Output, bodies);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetShape(const char*, QRVListValQRVBaseUnknown_var* bodies) {
  return Bodies(Role::Shape, bodies);
}
HRESULT QRVESmShapeFeatureBodyAdaptor::GetBodyIN(const char*, QRVListValQRVBaseUnknown_var* bodies) {
  return Bodies(Role::Input, bodies);
}
// This form and the two after it hand over the list itself: the caller deletes it and must expect
// null when there is no body.
QRVListValQRVBaseUnknown_var* QRVESmShapeFeatureBodyAdaptor::GetBodyOUT(const char*) {
  return NewBodies(Role::Output);
}
QRVListValQRVBaseUnknown_var* QRVESmShapeFeatureBodyAdaptor::GetShape(const char*) {
  return NewBodies(Role::Shape);
}
QRVListValQRVBaseUnknown_var* QRVESmShapeFeatureBodyAdaptor::GetBodyIN(const char*) {
  return NewBodies(Role::Input);
}

QRVISpecObject_var QRVESmShapeFeatureBodyAdaptor::GetResultOUT() {
  QRVISpecObject_var feature;
  GetResultOUTFeature(feature);
  return feature;
}

HRESULT QRVESmShapeFeatureBodyAdaptor::GetResultOUT(QRVIMmiMechanicalFeature_var& result) {
  QRVISpecObject_var feature;
  const HRESULT code = GetResultOUTFeature(feature);
  result = QRVIMmiMechanicalFeature_var(feature.Get());
  return code;
}

// A step of 1 looks forward and -1 backward among the instance's internal features, passing over
// those that are not shape features. At position 3 of 5, a step of 1 tries 4 and then 5, and a
// step of -1 tries 2 and then 1.
QRVIShapeFeatureBody_var QRVESmShapeFeatureBodyAdaptor::NeighbourInInstance(int step) {
  const QRVISpecObject_var feature(GetImpl());
  const QRVISpecObject_var father = feature ? feature->GetFather() : nullptr;
  const QRVIUdfFeatureInstancePrivate_var instance(father.Get());
  QRVListValQRVISpecObject_var internals;
  if (!instance || FAILED(instance->GetInternalFeatures(internals))) return nullptr;
  const int position = internals.Locate(feature);
  // Positions start at 1, and 0 means that the instance does not list this feature.
  if (position == 0) return nullptr;
  for (int other = position + step; other >= 1 && other <= internals.Size(); other += step)
    if (const QRVIShapeFeatureBody_var shape(internals[other].Get()); shape) return shape;
  // At either end, or with no shape feature between it and that end, the instance answers for it.
  const QRVIShapeFeatureBody_var outer(father.Get());
  if (!outer) return nullptr;
  const bool atEnd = step > 0 ? position == internals.Size() : position == 1;
  if (!atEnd) return nullptr;
  return step > 0 ? outer->GetNextShape() : outer->GetPreviousShape();
}

QRVIShapeFeatureBody_var QRVESmShapeFeatureBodyAdaptor::GetNextShape() {
  QRVIShapeFeatureBody_var next;
  GetNextShape(next);
  return next;
}

HRESULT QRVESmShapeFeatureBodyAdaptor::GetNextShape(QRVIShapeFeatureBody_var& next) {
  // The code is success even when no neighbour is found, so callers must test the handle.
  next = QRVPrtShapeFeatBody::GetNextShape();
  if (!next) next = NeighbourInInstance(1);
  return S_OK;
}

QRVIShapeFeatureBody_var QRVESmShapeFeatureBodyAdaptor::GetPreviousShape() {
  QRVIShapeFeatureBody_var previous;
  GetPreviousShape(previous);
  return previous;
}

HRESULT QRVESmShapeFeatureBodyAdaptor::GetPreviousShape(QRVIShapeFeatureBody_var& previous) {
  previous = nullptr;
  // A component of a user feature first takes what stands before that user feature; the search
  // through the base class and the instance runs only if this gives nothing.
  if (const QRVIZLPUserFeatureComponent_var component(GetImpl()); component) {
    QRVISpecObject_var userFeature;
    if (SUCCEEDED(component->GetUserFeature(userFeature)))
      if (const QRVIShapeFeatureBody_var outer(userFeature.Get()); outer)
        previous = outer->GetPreviousShape();
    if (previous) return S_OK;
  }
  previous = QRVPrtShapeFeatBody::GetPreviousShape();
  if (!previous) previous = NeighbourInInstance(-1);
  return S_OK;
}

HRESULT QRVESmShapeFeatureBodyAdaptor::GetBodyINAttributes(QRVList<QRVISpecAttrKey_var>* attributes) {
  return attributes ? QRVPrtShapeFeatBody::GetBodyINAttributes(*attributes) : E_INVALIDARG;
}

QRVList<QRVISpecAttrKey_var> QRVESmShapeFeatureBodyAdaptor::GetBodyINAttributes() {
  QRVList<QRVISpecAttrKey_var> attributes;
  QRVPrtShapeFeatBody::GetBodyINAttributes(attributes);
  return attributes;
}

QRVList<QRVIMmiMechanicalFeature_var> QRVESmShapeFeatureBodyAdaptor::ListPreviousShapeFeatures() {
  QRVList<QRVIMmiMechanicalFeature_var> features;
  QRVPrtShapeFeatBody::ListPreviousShapeFeatures(features);
  return features;
}

QRVList<QRVIMmiMechanicalFeature_var> QRVESmShapeFeatureBodyAdaptor::ListNextShapeFeatures() {
  QRVList<QRVIMmiMechanicalFeature_var> features;
  QRVPrtShapeFeatBody::ListNextShapeFeatures(features);
  return features;
}
