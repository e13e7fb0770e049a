// The default shape-feature properties, and the polarity of sheet-metal features, read from their
// parameter.
#include "QRVICkeParm.h"
#include "QRVIShapeFeatureProperties.h"

HRESULT QRVMmrShapeFeaturePropertiesAdapter::GiveMeYourFavoriteSketches(
    QRVList<QRVIMmiMechanicalFeature_var>& sketches) {
  // The list is emptied even though the call fails, so no earlier entries pass for an answer.
  sketches.RemoveAll();
  return E_FAIL;
}

HRESULT QRVMmrShapeFeaturePropertiesAdapter::GiveMeYourBRepSpecifications(
    QRVList<QRVIMmiUseMfBRep_var>& specifications) {
  specifications.RemoveAll();
  return E_FAIL;
}

QRVMathPlane QRVMmrShapeFeaturePropertiesAdapter::GetBoundingPlane(QRVUnicodeString&) {
  return QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ);
}

// The text shown by the "Polarity" parameter wins. If the attribute access, the key or the
// parameter is missing, control falls through to the adapter's answer. An empty text is still
// returned as it is.
QRVUnicodeString QRVZLPShapeFeatureProperties::GetPolarity() {
  if (const QRVISpecAttrAccess_var access(GetImpl()); access)
    if (const QRVISpecAttrKey_var key = access->GetAttrKey("Polarity"); key)
      if (const QRVICkeParm_var text(access->GetSpecObject(key).Get()); text) return text->Show();
  return QRVMmrShapeFeaturePropertiesAdapter::GetPolarity();
}
