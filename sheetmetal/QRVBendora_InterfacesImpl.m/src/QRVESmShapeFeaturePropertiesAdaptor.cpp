#include "QRVESmShapeFeaturePropertiesAdaptor.h"

#include "QRVBendora_InterfacesTools.h"
#include "QRVDictionary.h"
#include "QRVISketch.h"
#include "QRVIZLP_Pattern.h"

namespace {

QRVListValQRVISpecObject_var Searched(const QRVISpecObject_var& feature, const QRVInterfaceId& interfaceId,
                                      bool aggregated) {
  QRVListValQRVISpecObject_var found;
  if (aggregated)
    QRVBendora_InterfacesTools::Recherche_Objet_Agrege(feature, interfaceId, found);
  else
    QRVBendora_InterfacesTools::Recherche_Objet_IN(feature, interfaceId, found);
  return found;
}

template <class T>
HRESULT CastEach(QRVListValQRVISpecObject_var found, QRVList<QRVHandle<T>>& cast) {
  cast.RemoveAll();
  found.RemoveDuplicates();
  for (const QRVISpecObject_var& feature : found)
    if (const QRVHandle<T> answer(feature.Get()); answer) cast.Append(answer);
  return cast.IsEmpty() ? E_FAIL : S_OK;
}

}  // namespace

QRVUnicodeString QRVESmShapeFeaturePropertiesAdaptor::GetPolarity() {
  const QRVISpecAttrAccess_var access(GetImpl());
  if (access) {
    if (const QRVISpecAttrKey_var key = access->GetAttrKey("Polarity"); key) {
      const QRVISpecObject_var value = access->GetSpecObject(key);
      if (const QRVICkeParm_var text(value.Get()); text) return text->Show();
    }
  }
  return "Add";
}

QRVListValQRVISpecObject_var QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourFavoriteSketches() {
  const QRVISpecObject_var feature = Feature();
  QRVListValQRVISpecObject_var sketches;
  if (!feature) return sketches;
  if (QRVIZLP_Pattern_var(feature.Get())) return Searched(feature, QRVISketch::ClassId(), true);
  QRVBendora_InterfacesTools::Recherche_Objet_IN_NonAgrege(feature, QRVISketch::ClassId(), sketches);
  return sketches;
}

HRESULT QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourFavoriteSketches(
    QRVList<QRVIMmiMechanicalFeature_var>& sketches) {
  return CastEach(GiveMeYourFavoriteSketches(), sketches);
}

QRVListValQRVISpecObject_var QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourBRepSpecifications() {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return {};
  QRVListValQRVISpecObject_var found = Searched(feature, QRVIMfBRep::ClassId(), false);
  found.Append(Searched(feature, QRVIMfBRep::ClassId(), true));
  return found;
}

HRESULT QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourBRepSpecifications(
    QRVList<QRVIMfBRep_var>& specifications) {
  return CastEach(GiveMeYourBRepSpecifications(), specifications);
}

QRVMathPlane QRVESmShapeFeaturePropertiesAdaptor::GetBoundingPlane(QRVUnicodeString&) {
  return QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ);
}
