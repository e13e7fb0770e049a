// The neighbours of a sheet feature in its body, and the iteration over a part's history.
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVFeatureContainer.h"
#include "QRVIZLPBaseComponent.h"

namespace {

// The sheet features of the feature's body, in history order, and the feature's position there.
std::vector<QRVSpecObjectImpl*> SheetFeaturesAround(QRVSpecObjectImpl* feature, int& position) {
  std::vector<QRVSpecObjectImpl*> features;
  position = -1;
  QRVSpecObjectImpl* body = feature ? feature->Father() : nullptr;
  if (!body) return features;
  for (const QRVSpecRef& child : body->Children()) {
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
  for (int i = position + step; i >= 0 && i < static_cast<int>(features.size()); i += step)
    found.Append(QRVISpecObject_var(features[i]));
  return found;
}

void CollectHistory(QRVSpecObjectImpl* holder, std::vector<QRVSpecObjectImpl*>& history) {
  for (const QRVSpecRef& child : holder->Children()) {
    history.push_back(child.Get());
    if (child->IsBody()) CollectHistory(child.Get(), history);
  }
}

}  // namespace

QRVISpecObject_var QRVMfShapeBodyImpl::GetPreviousShapeFeature() {
  const auto previous = Neighbours(this, -1);
  return previous.IsEmpty() ? nullptr : previous[1];
}

QRVISpecObject_var QRVMfShapeBodyImpl::GetNextShapeFeature() {
  const auto next = Neighbours(this, 1);
  return next.IsEmpty() ? nullptr : next[1];
}

QRVListValQRVISpecObject_var QRVMfShapeBodyImpl::GetAllPreviousShapeFeatures() {
  return Neighbours(this, -1);
}

QRVListValQRVISpecObject_var QRVMfShapeBodyImpl::GetAllNextShapeFeatures() { return Neighbours(this, 1); }

QRVISpecObject_var QRVMfShapeBodyImpl::GetResultIN(const char* viewName) {
  QRVSpecObjectImpl* feature = QRVSpecOf(this);
  return QRVISpecObject_var(QRVStoragesOf(feature ? QRVExtensionIn(feature, viewName) : nullptr).input);
}

HRESULT QRVMfShapeBodyImpl::GetBodyIN(const char*, QRVListValQRVBaseUnknown_var& bodies) {
  bodies.RemoveAll();
  return S_OK;
}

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

// The library binds its own shape-feature body on the sheet features; this one serves until it loads.
QRV_BOA(QRVIShapeFeatureBody, QRVMfShapeBodyImpl, "ZLP_NewRoot");

QRVZLPComponentIterator::QRVZLPComponentIterator(QRVISpecObject* from, QRVISpecObject* to,
                                                 const QRVInterfaceId& interfaceId, int) {
  QRVSpecObjectImpl* start = QRVSpecOf(from);
  QRVSpecObjectImpl* end = QRVSpecOf(to);
  QRVSpecObjectImpl* anchor = start ? start : end;
  QRVFeatureContainer* container = anchor ? anchor->Container() : nullptr;
  if (!container || !container->MainBody()) return;
  std::vector<QRVSpecObjectImpl*> history;
  CollectHistory(container->Part(), history);
  bool after = !start;
  for (QRVSpecObjectImpl* feature : history) {
    if (after && !feature->IsInactive() && QRVAnswers(feature, interfaceId))
      _features.Append(QRVISpecObject_var(feature));
    if (feature == start) after = true;
    if (feature == end) break;
  }
}

QRVISpecObject_var QRVZLPComponentIterator::Next() {
  return _position < _features.Size() ? _features[++_position] : QRVISpecObject_var();
}
