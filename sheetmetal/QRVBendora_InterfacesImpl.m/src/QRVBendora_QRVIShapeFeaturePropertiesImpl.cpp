// The shape-feature properties of the sheet-metal root and of the pattern, transformation, hole, user
// feature and thread features: which sketches they favour and which of them can be patterned.
#include "QRVDictionary.h"
#include "QRVESmShapeFeaturePropertiesAdaptor.h"
#include "QRVISmFlange.h"
#include "QRVIZLP_Pattern.h"

class QRVBendora_QRVIShapeFeaturePropertiesImpl : public QRVZLPShapeFeatureProperties {
  QRV_CLASS(QRVBendora_QRVIShapeFeaturePropertiesImpl, QRVZLPShapeFeatureProperties)
 public:
  // The value forms give what the status forms find, before the casts.
  QRVListValQRVISpecObject_var GiveMeYourFavoriteSketches() override {
    return QRVESmShapeFeaturePropertiesAdaptor::FavoriteSketchesOf(Feature());
  }
  QRVListValQRVISpecObject_var GiveMeYourBRepSpecifications() override {
    return QRVESmShapeFeaturePropertiesAdaptor::BRepSpecificationsOf(Feature());
  }
  // A 3D hole favours no sketch and still succeeds.
  HRESULT GiveMeYourFavoriteSketches(QRVList<QRVIMmiMechanicalFeature_var>& sketches) override;
  HRESULT GiveMeYourBRepSpecifications(QRVList<QRVIMmiUseMfBRep_var>& specifications) override;
  int CanBePatterned() override;

 private:
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(GetImpl()); }
};

QRV_BOA(QRVIShapeFeatureProperties, QRVBendora_QRVIShapeFeaturePropertiesImpl, "ZLP_NewRoot",
        "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D", "QRVSm_Translate",
        "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUDFShapeFeature", "QRVSmAssyImpact",
        "QRVSmThread", "QRVSmUserFeature");

namespace {

// By name: an interface that nothing in the process declares is answered by nothing.
bool Answers(QRVBaseUnknown* object, const char* interfaceName) {
  const QRVInterfaceId* interfaceId = QRVInterfaceId::Find(interfaceName);
  return object && interfaceId &&
         interfaceId->CastFrom(QRVDictionary::Answer(object->GetImpl(), *interfaceId));
}

}  // namespace

HRESULT QRVBendora_QRVIShapeFeaturePropertiesImpl::GiveMeYourFavoriteSketches(
    QRVList<QRVIMmiMechanicalFeature_var>& sketches) {
  sketches.RemoveAll();
  if (Answers(GetImpl(), "QRVISmHole3D")) return S_OK;
  return QRVESmShapeFeaturePropertiesAdaptor::CastEach(
      QRVESmShapeFeaturePropertiesAdaptor::FavoriteSketchesOf(Feature()), sketches);
}

HRESULT QRVBendora_QRVIShapeFeaturePropertiesImpl::GiveMeYourBRepSpecifications(
    QRVList<QRVIMmiUseMfBRep_var>& specifications) {
  return QRVESmShapeFeaturePropertiesAdaptor::CastEach(
      QRVESmShapeFeaturePropertiesAdaptor::BRepSpecificationsOf(Feature()), specifications);
}

int QRVBendora_QRVIShapeFeaturePropertiesImpl::CanBePatterned() {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return 0;
  for (const char* name : {"QRVICutOut", "QRVIZLPHole", "QRVISmHole3D"})
    if (Answers(feature.Get(), name)) return 1;
  if (QRVIZLP_Pattern_var(feature.Get()) || QRVISmFlange_var(feature.Get())) return 1;
  for (const char* type : {"QRVVrn_WallOnEdge", "QRVVrn_NewWallOnEdge", "QRVVrn_Wall"})
    if (feature->IsSubTypeOf(type)) return 1;
  return 0;
}
