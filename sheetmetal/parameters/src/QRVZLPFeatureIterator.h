// Walks from a sheet feature to the sheet feature after it in its body.
#pragma once

#include "QRVIZLPBaseComponent.h"

class QRV_EXPORT QRVZLPFeatureIterator {
 public:
  QRVZLPFeatureIterator() = default;
  virtual ~QRVZLPFeatureIterator();
  // Copies share the held feature, each with its own reference.
  QRVZLPFeatureIterator(const QRVZLPFeatureIterator& other);
  QRVZLPFeatureIterator& operator=(const QRVZLPFeatureIterator& other);

  // The feature the walk starts from; a null feature changes nothing.
  void SetStartFeature(QRVBaseUnknown* feature);
  // The first sheet feature after the start feature, with one reference for the caller; null at the end
  // of the body or without a start feature. The start does not move, so each call gives the same one.
  QRVIZLPBaseComponent* Next();

 private:
  QRVIZLPBaseComponent* _feature = nullptr;
};
