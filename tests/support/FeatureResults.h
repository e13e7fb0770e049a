// What a sheet feature gives as its result in a view, read through its base component.
#pragma once

#include "QRVBody.h"
#include "QRVISpecObject.h"
#include "QRVIZLPBaseComponent.h"

// The result body of the feature in the view, or null. The feature keeps it.
inline QRVBody* ResultBody(const QRVISpecObject_var& feature, const char* view) {
  void* out = nullptr;
  if (FAILED(QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVBody::ClassId(), &out, view)) || !out)
    return nullptr;
  QRVBody* body = static_cast<QRVBody*>(out);
  body->Release();
  return body;
}

// The result feature of the feature in the view, or null.
inline QRVISpecObject_var ResultOf(const QRVISpecObject_var& feature, const char* view) {
  void* out = nullptr;
  QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var result;
  result.Adopt(static_cast<QRVISpecObject*>(out));
  return result;
}
