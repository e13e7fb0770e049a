/*
 * Answers which sketches and selections a sheet-metal feature rests on by searching either what it
 * references or what it aggregates. The static searches work on a given feature; the methods that
 * return a list run them on the extended feature and keep duplicates. The HRESULT forms pass that
 * list through one cast, which drops duplicates and features without the wanted interface. The
 * cut-out's HRESULT form looks at its profile alone instead of searching.
 */
#include "QRVESmShapeFeaturePropertiesAdaptor.h"

#include "QRVBendora_InterfacesTools.h"
#include "QRVDictionary.h"
#include "QRVICutOut.h"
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

// The list arrives by value, so removing duplicates leaves the caller's list as it was. Three
// found features, of which two are the same and the third does not answer the interface, give one
// entry.
template <class T>
HRESULT CastAll(QRVListValQRVISpecObject_var found, QRVList<QRVHandle<T>>& cast) {
  cast.RemoveAll();
  found.RemoveDuplicates();
  for (const QRVISpecObject_var& feature : found)
    if (const QRVHandle<T> answer(feature.Get()); answer) cast.Append(answer);
  return cast.IsEmpty() ? E_FAIL : S_OK;
}

}  // namespace

QRVUnicodeString QRVESmShapeFeaturePropertiesAdaptor::GetPolarity() {
  // Each step may come up empty: no attribute access, no such key, no value, or a value that is no
  // parameter. All of these fall through to the default text.
  const QRVISpecAttrAccess_var access(GetImpl());
  if (access) {
    if (const QRVISpecAttrKey_var key = access->GetAttrKey("Polarity"); key) {
      const QRVISpecObject_var value = access->GetSpecObject(key);
      if (const QRVICkeParm_var text(value.Get()); text) return text->Show();
    }
  }
  return "Add";
}

HRESULT QRVESmShapeFeaturePropertiesAdaptor::CastEach(QRVListValQRVISpecObject_var found,
                                                      QRVList<QRVIMmiMechanicalFeature_var>& cast) {
  return CastAll(std::move(found), cast);
}

HRESULT QRVESmShapeFeaturePropertiesAdaptor::CastEach(QRVListValQRVISpecObject_var found,
                                                      QRVList<QRVIMmiUseMfBRep_var>& cast) {
  return CastAll(std::move(found), cast);
}

QRVListValQRVISpecObject_var QRVESmShapeFeaturePropertiesAdaptor::FavoriteSketchesOf(
    const QRVISpecObject_var& feature) {
  QRVListValQRVISpecObject_var sketches;
  if (!feature) return sketches;
  if (QRVIZLP_Pattern_var(feature.Get())) return Searched(feature, QRVISketch::ClassId(), true);
  QRVBendora_InterfacesTools::Recherche_Objet_IN_NonAgrege(feature, QRVISketch::ClassId(), sketches);
  return sketches;
}

QRVListValQRVISpecObject_var QRVESmShapeFeaturePropertiesAdaptor::BRepSpecificationsOf(
    const QRVISpecObject_var& feature) {
  if (!feature) return {};
  // A selection that is both referenced and aggregated stands twice in this list; only the HRESULT
  // form reduces it to one.
  QRVListValQRVISpecObject_var found = Searched(feature, QRVIMfBRep::ClassId(), false);
  found.Append(Searched(feature, QRVIMfBRep::ClassId(), true));
  return found;
}

QRVListValQRVISpecObject_var QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourFavoriteSketches() {
  return FavoriteSketchesOf(Feature());
}

HRESULT QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourFavoriteSketches(
    QRVList<QRVIMmiMechanicalFeature_var>& sketches) {
  return CastEach(GiveMeYourFavoriteSketches(), sketches);
}

QRVListValQRVISpecObject_var QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourBRepSpecifications() {
  return BRepSpecificationsOf(Feature());
}

HRESULT QRVESmShapeFeaturePropertiesAdaptor::GiveMeYourBRepSpecifications(
    QRVList<QRVIMmiUseMfBRep_var>& specifications) {
  return CastEach(GiveMeYourBRepSpecifications(), specifications);
}

QRVMathPlane QRVESmShapeFeaturePropertiesAdaptor::GetBoundingPlane(QRVUnicodeString&) {
  return QRVMathPlane(QRVMathO, QRVMathI, QRVMathJ);
}

HRESULT QRVESmCutOutShapeFeatureProperties::GiveMeYourFavoriteSketches(
    QRVList<QRVIMmiMechanicalFeature_var>& sketches) {
  sketches.RemoveAll();
  const QRVICutOut_var cutOut(GetImpl());
  QRVISpecObject_var profile;
  // The code of the call is not read. The sketch test on the profile decides, and it also covers a
  // null profile and a feature that is no cut-out.
  if (cutOut) cutOut->GetProfile(profile);
  if (!QRVISketch_var(profile.Get())) return E_FAIL;
  sketches.Append(QRVIMmiMechanicalFeature_var(profile.Get()));
  return S_OK;
}

QRV_BOA(QRVIShapeFeatureProperties, QRVESmCutOutShapeFeatureProperties, "QRVSmCutOut");
