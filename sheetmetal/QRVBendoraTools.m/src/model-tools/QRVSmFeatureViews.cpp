/*
 * Looks up the features, bodies and face types behind a sheet feature's views, answering an empty
 * handle or QRVSmNoFaceType when nothing is found.
 */
#include "QRVSmFeatureViews.h"

#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmExtractTools.h"

QRVISpecObject_var QRVSmViewFeature(QRVBaseUnknown* feature, const char* view, int role) {
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) return {};
  void* out = nullptr;
  // Role 0 asks for the input and 1 for the shape; every other value, not just 2, asks for the
  // result.
  const HRESULT got = role == 0   ? component->GetInput(QRVISpecObject::ClassId(), &out, view)
                      : role == 1 ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                                  : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var found;
  if (SUCCEEDED(got) && out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return found;
}

QRVBody_var QRVSmBodyOf(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, body);
  return body;
}

// A null cell or one that is not a face fails the cast and keeps QRVSmNoFaceType.
QRVSmFaceType QRVSmFaceTypeOf(QRVGeometry* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}
