#include "QRVSmCutOutTools.h"

#include "QRVError.h"
#include "QRVIZLPBaseComponent.h"

namespace QRVSmCutOutTools {

QRVISpecObject_var ViewFeature(const QRVISpecObject_var& feature, const char* view, Role role) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return {};
  void* out = nullptr;
  const HRESULT got = role == Input   ? component->GetInput(QRVISpecObject::ClassId(), &out, view)
                      : role == Shape ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                                      : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var found;
  if (SUCCEEDED(got)) found.Adopt(static_cast<QRVISpecObject*>(out));
  return found;
}

HRESULT Failure(const char* key, const char* source, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, source, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}

}  // namespace QRVSmCutOutTools
