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
  virtual HRESULT GiveMeYourBRepSpecifications(QRVList<QRVIMmiUseMfBRep_var>& specifications) = 0;
  virtual int CanBePatterned() = 0;
  // An empty list when nothing is found.
  virtual QRVListValQRVISpecObject_var GiveMeYourFavoriteSketches() = 0;
  virtual QRVListValQRVISpecObject_var GiveMeYourBRepSpecifications() = 0;
  virtual int HasAnAxis(QRVBaseUnknown* element) = 0;
  virtual int HasAnAxis() = 0;
  virtual QRVMathPlane GetBoundingPlane(QRVUnicodeString& name) = 0;
};
QRV_HANDLE(QRVIShapeFeatureProperties);

// The mechanical modeler's defaults: no property, nothing found, polarity "Add", the XY plane.
class QRV_EXPORT QRVMmrShapeFeaturePropertiesAdapter : public virtual QRVIShapeFeatureProperties {
  QRV_CLASS(QRVMmrShapeFeaturePropertiesAdapter, QRVBaseUnknown)
 public:
  int IsAContextualFeature() override { return 0; }
  int IsAFreeFormFeature() override { return 0; }
  QRVUnicodeString GetPolarity() override { return "Add"; }
  HRESULT GiveMeYourFavoriteSketches(QRVList<QRVIMmiMechanicalFeature_var>& sketches) override;
  HRESULT GiveMeYourBRepSpecifications(QRVList<QRVIMmiUseMfBRep_var>& specifications) override;
  int CanBePatterned() override { return 0; }
  QRVListValQRVISpecObject_var GiveMeYourFavoriteSketches() override { return {}; }
  QRVListValQRVISpecObject_var GiveMeYourBRepSpecifications() override { return {}; }
  int HasAnAxis(QRVBaseUnknown*) override { return 0; }
  int HasAnAxis() override { return 0; }
  QRVMathPlane GetBoundingPlane(QRVUnicodeString&) override;
};

// The sheet-metal features' base: the polarity is the text of the feature's parameter "Polarity" when
// it has one, "Add" otherwise.
class QRV_EXPORT QRVZLPShapeFeatureProperties : public QRVMmrShapeFeaturePropertiesAdapter {
  QRV_CLASS(QRVZLPShapeFeatureProperties, QRVMmrShapeFeaturePropertiesAdapter)
 public:
  QRVUnicodeString GetPolarity() override;
};
