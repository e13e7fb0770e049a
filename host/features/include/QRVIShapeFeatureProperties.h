// What the mechanical modeler asks a shape feature about itself: its polarity, the sketches and
// selections it is made from, and a few yes/no properties that drive its commands.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVMathPlane.h"
#include "QRVSelections.h"

class QRV_EXPORT QRVIShapeFeatureProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIShapeFeatureProperties, QRVBaseUnknown)
 public:
  virtual int IsAContextualFeature() = 0;
  virtual int IsAFreeFormFeature() = 0;
  // "Add", "Remove" or another text of the feature.
  virtual QRVUnicodeString GetPolarity() = 0;
  // The list is emptied first; E_FAIL when nothing is found.
  virtual HRESULT GiveMeYourFavoriteSketches(QRVList<QRVIMmiMechanicalFeature_var>& sketches) = 0;
  virtual HRESULT GiveMeYourBRepSpecifications(QRVList<QRVIMfBRep_var>& specifications) = 0;
  virtual int CanBePatterned() = 0;
  // An empty list when nothing is found.
  virtual QRVListValQRVISpecObject_var GiveMeYourFavoriteSketches() = 0;
  virtual QRVListValQRVISpecObject_var GiveMeYourBRepSpecifications() = 0;
  virtual int HasAnAxis(QRVBaseUnknown* element) = 0;
  virtual int HasAnAxis() = 0;
  virtual QRVMathPlane GetBoundingPlane(QRVUnicodeString& name) = 0;
};
QRV_HANDLE(QRVIShapeFeatureProperties);
