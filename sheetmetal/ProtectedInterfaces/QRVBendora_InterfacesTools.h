// Searches over a feature for the features that it uses: those aggregated under it, those that it and
// its sub-features reference through input attributes, and the referenced ones that are not aggregated.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVBendora_InterfacesTools {
 public:
  QRVBendora_InterfacesTools() = default;

  // The feature's direct children that answer the interface.
  static HRESULT Recherche_Objet_Agrege(const QRVISpecObject_var& feature, const QRVInterfaceId& interfaceId,
                                        QRVListValQRVISpecObject_var& found);
  // The features referenced by input attributes of the feature and, recursively, of its sub-features
  // other than topological storages, that answer the interface. The feature's own references are listed
  // as met (a feature referenced twice is listed twice); those of sub-features are added once. S_OK
  // always, an empty list for a null feature.
  static HRESULT Recherche_Objet_IN(const QRVISpecObject_var& feature, const QRVInterfaceId& interfaceId,
                                    QRVListValQRVISpecObject_var& found);
  // Recherche_Objet_IN, less one occurrence of each feature that Recherche_Objet_Agrege gives.
  static HRESULT Recherche_Objet_IN_NonAgrege(const QRVISpecObject_var& feature,
                                              const QRVInterfaceId& interfaceId,
                                              QRVListValQRVISpecObject_var& found);
};
