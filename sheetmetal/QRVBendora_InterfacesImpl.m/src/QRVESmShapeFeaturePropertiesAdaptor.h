// The default shape-feature properties of a sheet-metal feature: it adds material, is neither
// contextual nor free-form, cannot be patterned, and names as sketches and selections the features that
// it references as inputs or aggregates.
#pragma once

#include "QRVIShapeFeatureProperties.h"

class QRV_EXPORT QRVESmShapeFeaturePropertiesAdaptor : public virtual QRVIShapeFeatureProperties {
  QRV_CLASS(QRVESmShapeFeaturePropertiesAdaptor, QRVBaseUnknown)
 public:
  int IsAContextualFeature() override { return 0; }
  int IsAFreeFormFeature() override { return 0; }
  // The text of the feature's attribute "Polarity" when it has one, "Add" otherwise.
  QRVUnicodeString GetPolarity() override;
  // Without duplicates, each sketch as a mechanical feature.
  HRESULT GiveMeYourFavoriteSketches(QRVList<QRVIMmiMechanicalFeature_var>& sketches) override;
  // The referenced selections, then the aggregated ones, without duplicates.
  HRESULT GiveMeYourBRepSpecifications(QRVList<QRVIMmiUseMfBRep_var>& specifications) override;
  int CanBePatterned() override { return 0; }
  // A pattern's aggregated sketches; for any other feature the sketches it references and does not
  // aggregate.
  QRVListValQRVISpecObject_var GiveMeYourFavoriteSketches() override;
  // The referenced selections followed by the aggregated ones, duplicates kept.
  QRVListValQRVISpecObject_var GiveMeYourBRepSpecifications() override;
  int HasAnAxis(QRVBaseUnknown*) override { return 0; }
  int HasAnAxis() override { return 0; }
  // The plane through the origin with the normal +Z; the name is left as it is.
  QRVMathPlane GetBoundingPlane(QRVUnicodeString& name) override;

 protected:
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(GetImpl()); }

 public:
  // The searches behind both forms, for the properties that do not derive from this one.
  static QRVListValQRVISpecObject_var FavoriteSketchesOf(const QRVISpecObject_var& feature);
  static QRVListValQRVISpecObject_var BRepSpecificationsOf(const QRVISpecObject_var& feature);
  // Emptied, then each found feature that answers the interface, once, in order; E_FAIL when empty.
  static HRESULT CastEach(QRVListValQRVISpecObject_var found, QRVList<QRVIMmiMechanicalFeature_var>& cast);
  static HRESULT CastEach(QRVListValQRVISpecObject_var found, QRVList<QRVIMmiUseMfBRep_var>& cast);
};

// The cut-out favours its profile when that is a sketch, and can be patterned.
class QRV_EXPORT QRVESmCutOutShapeFeatureProperties : public QRVESmShapeFeaturePropertiesAdaptor {
  QRV_CLASS(QRVESmCutOutShapeFeatureProperties, QRVESmShapeFeaturePropertiesAdaptor)
 public:
  using QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourFavoriteSketches;
  HRESULT GiveMeYourFavoriteSketches(QRVList<QRVIMmiMechanicalFeature_var>& sketches) override;
  int CanBePatterned() override { return 1; }
};
