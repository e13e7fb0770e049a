#include "QRVSmTechnologicalDataTools.h"

QRVSmTechnologicalDataTools::QRVSmTechnologicalDataTools(const QRVISpecObject_var& feature)
    : _feature(feature) {}

namespace {

bool IsActive(const QRVISpecObject_var& feature) {
  const QRVIMechanicalProperties_var properties(feature.Get());
  return !properties || !properties->IsInactive();
}

}  // namespace

HRESULT QRVSmTechnologicalDataTools::GetActiveLastZLPFeature(QRVISpecObject_var& lastFeature,
                                                             const QRVIMechanicalTool_var& tool) const {
  lastFeature = nullptr;
  QRVIMechanicalTool_var body = tool;
  if (!body)
    if (const QRVIZLPMechanicalFeature_var mechanical(_feature.Get()); mechanical)
      body = QRVIMechanicalTool_var(mechanical->GetBody().Get());
  if (!body) return S_FALSE;
  QRVISpecObject_var candidate = body->GetLastShapeFeature();
  while (candidate && !IsActive(candidate)) {
    const QRVIShapeFeatureBody_var shape(candidate.Get());
    candidate = shape ? shape->GetPreviousShapeFeature() : nullptr;
  }
  lastFeature = candidate;
  return S_OK;
}
