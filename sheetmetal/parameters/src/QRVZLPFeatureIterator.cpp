/*
 * Holds one counted reference to the component where a walk starts, and looks through the shape
 * features behind it for one that offers QRVIZLPBaseComponent. SetStartFeature must have succeeded
 * before Next can find anything.
 */
#include "QRVZLPFeatureIterator.h"

#include "QRVIPrtPart.h"

namespace {

// The walk of a shape-feature body: the feature itself first, then each shape feature after the last
// answer.
QRVISpecObject_var WalkFrom(const QRVIShapeFeatureBody_var& start, const QRVISpecObject_var& last) {
  if (!last) return QRVISpecObject_var(start.Get());
  const QRVIShapeFeatureBody_var body(last.Get());
  return body ? body->GetNextShapeFeature() : nullptr;
}

}  // namespace

QRVZLPFeatureIterator::~QRVZLPFeatureIterator() {
  if (_feature) _feature->Release();
  _feature = nullptr;
}

QRVZLPFeatureIterator::QRVZLPFeatureIterator(const QRVZLPFeatureIterator& other) : _feature(other._feature) {
  if (_feature) _feature->AddRef();
}

QRVZLPFeatureIterator& QRVZLPFeatureIterator::operator=(const QRVZLPFeatureIterator& other) {
  // The new reference is taken before the old one is released, so assigning an iterator to itself
  // cannot destroy the feature.
  if (other._feature) other._feature->AddRef();
  if (_feature) _feature->Release();
  _feature = other._feature;
  return *this;
}

void QRVZLPFeatureIterator::SetStartFeature(QRVBaseUnknown* feature) {
  if (!feature) return;
  void* out = nullptr;
  // A feature without the interface leaves the previous start in place. On success QueryInterface
  // has already added the reference that the destructor releases.
  if (FAILED(feature->QueryInterface(QRVIZLPBaseComponent::ClassId(), &out)) || !out) return;
  if (_feature) _feature->Release();
  _feature = static_cast<QRVIZLPBaseComponent*>(out);
}

QRVIZLPBaseComponent* QRVZLPFeatureIterator::Next() {
  const QRVIShapeFeatureBody_var start(_feature);
  if (!start) return nullptr;
  // This first answer is the start itself; the loop steps past it at once.
  QRVISpecObject_var answer = WalkFrom(start, nullptr);
  for (answer = WalkFrom(start, answer); answer; answer = WalkFrom(start, answer)) {
    // The reference added by QueryInterface goes to the caller, who has to release it.
    void* out = nullptr;
    if (SUCCEEDED(answer->QueryInterface(QRVIZLPBaseComponent::ClassId(), &out)) && out)
      return static_cast<QRVIZLPBaseComponent*>(out);
  }
  return nullptr;
}
