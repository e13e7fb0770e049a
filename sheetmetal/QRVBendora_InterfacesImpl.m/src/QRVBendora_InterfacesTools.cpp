/*
 * Searches a feature for objects that answer a given interface: among its components, among its
 * inputs, or among the inputs that are not its components. The input search reads the feature's
 * own attributes and then recurses into its components, and the last search subtracts the
 * component list from that result. The output lists are replaced, not added to.
 */
#include "QRVBendora_InterfacesTools.h"

#include "QRVDictionary.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVSpecAttributes.h"
#include "QRVZLPSpecObject.h"

namespace {

// Asks the dictionary about the implementation behind the handle; a null object answers nothing.
bool Answers(QRVBaseUnknown* object, const QRVInterfaceId& interfaceId) {
  return object && interfaceId.CastFrom(QRVDictionary::Answer(object->GetImpl(), interfaceId));
}

QRVISpecObject_var Wrapped(const QRVISpecObject_var& feature) {
  return QRVISpecObject_var(feature ? feature->GetImpl() : nullptr);
}

void AppendIfAnswers(const QRVISpecObject_var& referenced, const QRVInterfaceId& interfaceId,
                     QRVListValQRVISpecObject_var& found) {
  if (referenced && Answers(referenced.Get(), interfaceId)) found.Append(referenced);
}

}  // namespace

HRESULT QRVBendora_InterfacesTools::Recherche_Objet_Agrege(const QRVISpecObject_var& feature,
                                                           const QRVInterfaceId& interfaceId,
                                                           QRVListValQRVISpecObject_var& found) {
  // The interface name serves as the filter for the components. A null feature is passed on as an
  // empty handle.
  found = QRVZLPSpecObject(Wrapped(feature).Get()).ListComponents(interfaceId.Name());
  return S_OK;
}

HRESULT QRVBendora_InterfacesTools::Recherche_Objet_IN(const QRVISpecObject_var& feature,
                                                       const QRVInterfaceId& interfaceId,
                                                       QRVListValQRVISpecObject_var& found) {
  found.RemoveAll();
  if (!feature) return S_OK;
  if (const QRVISpecAttrAccess_var access(feature->GetImpl()); access) {
    for (const QRVSpecAttribute& attribute : QRVSpecAttributes::ListAttributes(access)) {
      // Only input attributes count, whether they hold a single feature or a list of features.
      if (attribute.quality != sp_IN) continue;
      if (attribute.type == tk_specobject) {
        AppendIfAnswers(access->GetSpecObject(attribute.key), interfaceId, found);
      } else if (attribute.type == tk_list && attribute.elementType == tk_specobject) {
        // List positions start at 1, so a list of size 3 is read at 1, 2 and 3, and an empty one
        // is skipped.
        const int size = access->GetListSize(attribute.key);
        for (int position = 1; position <= size; ++position)
          AppendIfAnswers(access->GetSpecObject(attribute.key, position), interfaceId, found);
      }
    }
  }
  const QRVListValQRVISpecObject_var components =
      QRVZLPSpecObject(feature->GetImpl()).ListComponents(QRVISpecObject::ClassId().Name());
  for (const QRVISpecObject_var& component : components) {
    // Every storage, of a body, a surface or a curve, answers as a topological storage whatever its
    // late type; none of them is searched.
    if (!component || QRVIZLP_FeatForTopoStorage_var(component.Get())) continue;
    // The recursive call clears the list it is given, so it needs its own; passing found would
    // lose what was collected so far.
    QRVListValQRVISpecObject_var inner;
    Recherche_Objet_IN(component, interfaceId, inner);
    // Inputs shared between components are listed once: with A already found, a component that
    // uses A and B adds only B.
    for (const QRVISpecObject_var& input : inner)
      if (!found.Contains(input)) found.Append(input);
  }
  return S_OK;
}

HRESULT QRVBendora_InterfacesTools::Recherche_Objet_IN_NonAgrege(const QRVISpecObject_var& feature,
                                                                 const QRVInterfaceId& interfaceId,
                                                                 QRVListValQRVISpecObject_var& found) {
  found.RemoveAll();
  HRESULT result = Recherche_Objet_IN(feature, interfaceId, found);
  // On failure the list is left empty, so the caller never sees a partial result.
  if (FAILED(result)) {
    found.RemoveAll();
    return result;
  }
  QRVListValQRVISpecObject_var aggregated;
  result = Recherche_Objet_Agrege(feature, interfaceId, aggregated);
  if (FAILED(result)) {
    found.RemoveAll();
    return result;
  }
  // Inputs A and B with B among the components leave only A. Both lists were filtered by the same
  // interface.
  for (const QRVISpecObject_var& component : aggregated) found.RemoveValue(component);
  return S_OK;
}
