// The neighbours of a sheet feature in its body, and the iteration over a part's history.
#include <algorithm>
#include <cstring>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVStartUps.h"

namespace {

// The sheet features of the feature's body, in history order, and the feature's position there.
std::vector<QRVSpecObjectImpl*> SheetFeaturesAround(QRVSpecObjectImpl* feature, int& position) {
  std::vector<QRVSpecObjectImpl*> features;
  // Stays -1 when the feature has no father or is not among its father's children; Neighbours
  // takes that as "no neighbours".
  position = -1;
  QRVSpecObjectImpl* body = feature ? feature->Father() : nullptr;
  if (!body) return features;
  for (const QRVSpecRef& child : body->Children()) {
    // The position is taken before the feature is appended, so it is the feature's own index. The
    // feature is kept even if it is no sheet feature itself, which lets a user feature ask for its
    // neighbours: of a sketch, a wall, a user feature and a flange, the list around the user
    // feature is wall, user feature, flange, and the position is 1.
    if (child.Get() == feature) position = static_cast<int>(features.size());
    if (child.Get() == feature || QRVIsSheetFeature(child.Get())) features.push_back(child.Get());
  }
  return features;
}

QRVListValQRVISpecObject_var Neighbours(QRVBaseUnknown* self, int step) {
  QRVListValQRVISpecObject_var found;
  int position = 0;
  const auto features = SheetFeaturesAround(QRVSpecOf(self), position);
  if (position < 0) return found;
  // The result runs from the nearest neighbour outwards, so the previous features come in reverse
  // history order: in A, B, C, D, step -1 from C gives B, A and step 1 gives D.
  for (int i = position + step; i >= 0 && i < static_cast<int>(features.size()); i += step)
    found.Append(QRVISpecObject_var(features[i]));
  return found;
}

// The nearest sheet feature after (step 1) or before (step -1) the feature in its body. Walks from the
// feature outwards and stops at the first one found, since the walks back over a part's history ask
// this of every feature in turn.
QRVISpecObject_var Neighbour(QRVBaseUnknown* self, int step) {
  QRVSpecObjectImpl* feature = QRVSpecOf(self);
  QRVSpecObjectImpl* body = feature ? feature->Father() : nullptr;
  if (!body) return nullptr;
  const std::vector<QRVSpecRef>& children = body->Children();
  // The feature is found by its pointer alone; the interface is asked only of the children beyond
  // it, up to the first that answers.
  const auto at = std::find_if(children.begin(), children.end(),
                               [feature](const QRVSpecRef& child) { return child.Get() == feature; });
  if (at == children.end()) return nullptr;
  // The index is signed because a walk back from the first child reaches -1, which must end the
  // loop.
  for (std::ptrdiff_t i = (at - children.begin()) + step; i >= 0 && i < std::ptrdiff_t(children.size());
       i += step)
    if (QRVIsSheetFeature(children[i].Get())) return QRVISpecObject_var(children[i].Get());
  return nullptr;
}

// Appends a body before its own content and goes down into bodies only: a part with body P holding
// A and B, then body Q holding C, gives P, A, B, Q, C. Children of other features, such as the
// sketches of a feature, are left out.
void CollectHistory(QRVSpecObjectImpl* holder, std::vector<QRVSpecObjectImpl*>& history) {
  for (const QRVSpecRef& child : holder->Children()) {
    history.push_back(child.Get());
    if (child->IsBody()) CollectHistory(child.Get(), history);
  }
}

}  // namespace

QRVISpecObject_var QRVMfShapeBodyImpl::GetPreviousShapeFeature() { return Neighbour(this, -1); }

QRVISpecObject_var QRVMfShapeBodyImpl::GetNextShapeFeature() { return Neighbour(this, 1); }

QRVListValQRVISpecObject_var QRVMfShapeBodyImpl::GetAllPreviousShapeFeatures() {
  return Neighbours(this, -1);
}

QRVListValQRVISpecObject_var QRVMfShapeBodyImpl::GetAllNextShapeFeatures() { return Neighbours(this, 1); }

// Reads the input of the view the caller names, unlike the keys and setters below, which work on
// the part's current view.
QRVISpecObject_var QRVMfShapeBodyImpl::GetResultIN(const char* viewName) {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  return QRVISpecObject_var(QRVStoragesOf(feature ? QRVExtensionIn(feature, viewName) : nullptr).input);
}

HRESULT QRVMfShapeBodyImpl::GetBodyIN(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  bodies.RemoveAll();
  return S_OK;
}

// The view name plays no part. S_OK does not promise a body: without a result, or with a result
// that holds no body, the list comes back empty.
HRESULT QRVMfShapeBodyImpl::GetBodyOUT(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  bodies.RemoveAll();
  const QRVIGeometricalElement_var holder(GetResultOUT().Get());
  if (QRVBody* body = holder ? holder->GetBodyResult() : nullptr) bodies.Append(QRVBaseUnknown_var(body));
  return S_OK;
}

HRESULT QRVMfShapeBodyImpl::GetShape(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  bodies.RemoveAll();
  return S_OK;
}

QRVIShapeFeatureBody_var QRVMfShapeBodyImpl::GetNextShape() {
  return QRVIShapeFeatureBody_var(GetNextShapeFeature().Get());
}

QRVIShapeFeatureBody_var QRVMfShapeBodyImpl::GetPreviousShape() {
  return QRVIShapeFeatureBody_var(GetPreviousShapeFeature().Get());
}

namespace {

// Features that do not answer the mechanical interface are dropped, so the list may be shorter
// than the one passed in; the order is kept.
QRVList<QRVIMmiMechanicalFeature_var> AsMechanicalFeatures(const QRVListValQRVISpecObject_var& found) {
  QRVList<QRVIMmiMechanicalFeature_var> features;
  for (const QRVISpecObject_var& feature : found)
    if (const QRVIMmiMechanicalFeature_var mechanical(feature.Get()); mechanical) features.Append(mechanical);
  return features;
}

// The extension of the part's current view, or null for a feature that is no sheet feature.
QRVSpecObjectImpl* CurrentExtension(QRVBaseUnknown* self) {
  QRVSpecObjectImpl* feature = QRVSpecOf(self);
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) return nullptr;
  const QRVString view = component->GetPartView();
  // Whatever is not the flat view counts as folded, so any other view name leads to the folded
  // extension.
  return QRVExtensionIn(feature, view == QRVFlatView ? QRVFlatView : QRVFoldedView);
}

// Needs a non-null extension. The names must agree with the table in QRVProceduralView.cpp:
// QRVWireChain links these same attributes, and a key under another name would miss the chain.
const char* StorageKeyName(QRVSpecObjectImpl* extension, bool input) {
  const bool folded = std::strcmp(extension->ExtensionView(), QRVFoldedView) == 0;
  if (input) return folded ? "ZLP_ExtensionFD_AttribShapeIn" : "ZLP_ExtensionFP_AttribShapeIn";
  return folded ? "ZLP_ExtensionFD_AttribShapeOut" : "ZLP_ExtensionFP_AttribShapeOut";
}

QRVISpecAttrKey_var StorageKey(QRVBaseUnknown* self, bool input) {
  QRVSpecObjectImpl* extension = CurrentExtension(self);
  return extension ? extension->GetAttrKey(StorageKeyName(extension, input)) : nullptr;
}

// A null key gives an empty list and still S_OK, so a feature without an extension is no error
// here.
HRESULT OneKey(const QRVISpecAttrKey_var& key, QRVList<QRVISpecAttrKey_var>& keys) {
  keys.RemoveAll();
  if (key) keys.Append(key);
  return S_OK;
}

// Takes nothing but a QRVBody. A null object fails the cast and returns E_FAIL, so a stored result
// cannot be cleared this way.
HRESULT Store(QRVSpecObjectImpl* storage, QRVBaseUnknown* object) {
  QRVBody* body = dynamic_cast<QRVBody*>(object);
  const QRVIBodyStorage_var holder(storage);
  if (!holder || !body) return E_FAIL;
  holder->SetBodyResult(body);
  return S_OK;
}

HRESULT StoreOne(QRVSpecObjectImpl* storage, const QRVListValQRVBaseUnknown_var* bodies) {
  // Exactly one body is accepted; a missing, empty or longer list is refused before anything is
  // stored. The list counts from 1, hence the index below.
  if (!bodies || bodies->Size() != 1) return E_FAIL;
  return Store(storage, (*bodies)[1].Get());
}

QRVViewStorages CurrentStorages(QRVBaseUnknown* self) { return QRVStoragesOf(CurrentExtension(self)); }

}  // namespace

HRESULT QRVMfShapeBodyImpl::ListPreviousShapeFeatures(QRVList<QRVIMmiMechanicalFeature_var>& features) {
  features = AsMechanicalFeatures(GetAllPreviousShapeFeatures());
  return S_OK;
}

HRESULT QRVMfShapeBodyImpl::ListNextShapeFeatures(QRVList<QRVIMmiMechanicalFeature_var>& features) {
  features = AsMechanicalFeatures(GetAllNextShapeFeatures());
  return S_OK;
}

QRVISpecAttrKey_var QRVMfShapeBodyImpl::GetResultInKey() { return StorageKey(this, true); }
QRVISpecAttrKey_var QRVMfShapeBodyImpl::GetResultOutKey() { return StorageKey(this, false); }

HRESULT QRVMfShapeBodyImpl::GetBodyINAttributes(QRVList<QRVISpecAttrKey_var>& attributes) {
  return OneKey(GetResultInKey(), attributes);
}

HRESULT QRVPrtShapeFeatBody::GetBodyOUTAttributes(QRVList<QRVISpecAttrKey_var>& attributes) {
  return OneKey(GetResultOutKey(), attributes);
}

HRESULT QRVPrtShapeFeatBody::SetBodyOUT(QRVBaseUnknown* body) {
  return Store(CurrentStorages(this).result, body);
}
HRESULT QRVPrtShapeFeatBody::SetBodyOUT(const QRVListValQRVBaseUnknown_var* bodies) {
  return StoreOne(CurrentStorages(this).result, bodies);
}
HRESULT QRVPrtShapeFeatBody::SetShape(QRVBaseUnknown* body) {
  return Store(CurrentStorages(this).shape, body);
}
HRESULT QRVPrtShapeFeatBody::SetShape(const QRVListValQRVBaseUnknown_var* bodies) {
  return StoreOne(CurrentStorages(this).shape, bodies);
}

// Sets the input directly. SetSpecObject writes through WriteSlot, which drops the link
// QRVWireChain made, so the input stops following the previous feature's result until it is linked
// again.
HRESULT QRVPrtShapeFeatBody::SetBodyIN(QRVISpecObject* feature) {
  QRVSpecObjectImpl* extension = CurrentExtension(this);
  if (!extension) return E_FAIL;
  extension->SetSpecObject(extension->GetAttrKey(StorageKeyName(extension, true)), feature);
  return S_OK;
}

// Links the input to the owner's attribute instead of storing a value: later changes of that
// attribute are seen through the input.
HRESULT QRVPrtShapeFeatBody::SetBodyIN(QRVISpecAttrAccess* owner, const QRVISpecAttrKey* key) {
  QRVSpecObjectImpl* extension = CurrentExtension(this);
  if (!extension || !owner || !key) return E_FAIL;
  extension->SetLink(extension->GetAttrKey(StorageKeyName(extension, true)), owner, key);
  return S_OK;
}

// The library binds its own shape-feature body on the sheet features; this one serves until it loads,
// and serves the user features, whose previous and next shapes their components ask for.
QRV_BOA(QRVIShapeFeatureBody, QRVPrtShapeFeatBody, "ZLP_NewRoot", "UdfFeature", "QRVSmUserFeature");
QRV_BOA(QRVIShapeFeatureBodyPro, QRVPrtShapeFeatBody, "ZLP_NewRoot", "UdfFeature", "QRVSmUserFeature");

namespace {

class QRVUdfFeatureInstanceImpl : public virtual QRVIUdfFeatureInstancePrivate {
  QRV_CLASS(QRVUdfFeatureInstanceImpl, QRVBaseUnknown)
 public:
  // The internal features are the instance's direct children, in their order; deeper descendants
  // are not listed. The list is emptied even when the call fails.
  HRESULT GetInternalFeatures(QRVListValQRVISpecObject_var& features) override {
    features.RemoveAll();
    QRVSpecObjectImpl* instance = QRVSpecOf(this);
    if (!instance) return E_FAIL;
    for (const QRVSpecRef& child : instance->Children()) features.Append(QRVISpecObject_var(child.Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIUdfFeatureInstancePrivate, QRVUdfFeatureInstanceImpl, "UdfFeature");

class QRVZLPUserFeatureComponentImpl : public virtual QRVIZLPUserFeatureComponent {
  QRV_CLASS(QRVZLPUserFeatureComponentImpl, QRVBaseUnknown)
 public:
  HRESULT GetUserFeature(QRVISpecObject_var& userFeature) override {
    userFeature = nullptr;
    QRVSpecObjectImpl* feature = QRVSpecOf(this);
    // Starts at the father, so the feature never finds itself, and climbs until the first match:
    // with nested user features the innermost one is returned. Without any, the result stays null
    // and the call fails.
    for (QRVSpecObjectImpl* holder = feature ? feature->Father() : nullptr; holder; holder = holder->Father())
      if (holder->IsSubTypeOf("QRVSmUserFeature")) {
        userFeature = QRVISpecObject_var(holder);
        return S_OK;
      }
    return E_FAIL;
  }
};
QRV_BOA(QRVIZLPUserFeatureComponent, QRVZLPUserFeatureComponentImpl, "ZLP_NewRoot");

const QRVStartUpDeclaration udfInstance({.type = "UdfFeature"});
const QRVStartUpDeclaration smUserFeature({.type = "QRVSmUserFeature"});

}  // namespace

// Takes its whole list at construction, so edits made to the history during the iteration do not
// show in it. The range leaves out the start and includes the end: over A, B, C, D, from A to C
// gives B, C. A null start begins at the first feature, a null end runs to the last. Without a
// container or a main body the iteration is empty.
QRVZLPComponentIterator::QRVZLPComponentIterator(QRVISpecObject* from, QRVISpecObject* to,
                                                 const QRVInterfaceId& interfaceId, int) {
  QRVSpecObjectImpl* start = QRVSpecOf(from);
  QRVSpecObjectImpl* end = QRVSpecOf(to);
  QRVSpecObjectImpl* anchor = start ? start : end;
  QRVFeatureContainer* container = anchor ? anchor->Container() : nullptr;
  if (!container || !container->MainBody()) return;
  std::vector<QRVSpecObjectImpl*> history;
  // Collected from the part, not from one body, so a range may begin in one body and end in
  // another.
  CollectHistory(container->Part(), history);
  bool after = !start;
  for (QRVSpecObjectImpl* feature : history) {
    // The order of the three tests makes the range: a feature is collected before it can open the
    // range, which leaves out the start, and before it can close it, which keeps the end. An end
    // that comes before the start closes the loop with nothing collected.
    if (after && !feature->IsInactive() && QRVAnswers(feature, interfaceId))
      _features.Append(QRVISpecObject_var(feature));
    if (feature == start) after = true;
    if (feature == end) break;
  }
}

QRVISpecObject_var QRVZLPComponentIterator::Next() {
  // The list counts from 1, so the position moves before the read. At the end it stays put, and
  // further calls keep returning null.
  return _position < _features.Size() ? _features[++_position] : QRVISpecObject_var();
}
