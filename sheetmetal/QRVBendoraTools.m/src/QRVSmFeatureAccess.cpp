#include "QRVSmFeatureAccess.h"

#include "QRVError.h"

HRESULT QRVSmFeatureAccess::GetAlias(QRVISpecObject*, QRVUnicodeString& alias) {
  alias = QRVUnicodeString();
  return QRV_NOT_YET("the alias of a feature (QRVIAlias of the feature modeler)");
}

HRESULT QRVSmFeatureAccess::GetDisplayName(const QRVISpecObject_var&, QRVUnicodeString& name) {
  name = QRVUnicodeString();
  return QRV_NOT_YET("the display name of a feature (QRVGmoUtilitiesServices::GetSpecDisplayName)");
}

HRESULT QRVSmFeatureAccess::GetResultBody(const QRVISpecObject_var&, QRVBody*& body) {
  body = nullptr;
  return QRV_NOT_YET(
      "the result body of a feature (QRVBendoraTools::GetBodyFromSpec on the feature modeler)");
}

HRESULT QRVSmFeatureAccess::GetGeoFactory(const QRVISpecObject_var&, QRVGeoFactory*& factory) {
  factory = nullptr;
  return QRV_NOT_YET("the geometry factory of a feature's part (QRVMfBRepServices::GetGeoFactory)");
}
