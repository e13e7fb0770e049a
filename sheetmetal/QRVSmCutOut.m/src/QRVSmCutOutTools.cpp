/*
 * Forwards requests for a view's features to the shared view function, and turns a catalogue key
 * into a failure code that carries the given source and line.
 */
#include "QRVSmCutOutTools.h"

#include "QRVError.h"
#include "QRVSmFeatureViews.h"

namespace QRVSmCutOutTools {

QRVISpecObject_var ViewFeature(const QRVISpecObject_var& feature, const char* view, Role role) {
  return QRVSmViewFeature(feature.Get(), view, role);
}

HRESULT Failure(const char* key, const char* source, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, source, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}

}  // namespace QRVSmCutOutTools
