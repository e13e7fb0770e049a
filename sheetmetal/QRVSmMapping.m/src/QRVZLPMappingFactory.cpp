// The mapping feature's factory: the start-up instantiated in the container, then its defaults.
#include "QRVZLPMappingFactory.h"

#include "QRVBendoraInputError.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIZLPMapping.h"
#include "QRVMechanicalSets.h"
#include "QRVSm_DefaultValues.h"
#include "QRVStartUps.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* NotInstantiated = "QRVZLPMapping_ERR_0120";
constexpr const char* NoUserDefinedType = "None";

}  // namespace

// A failure of Instanciate is returned as it is. The feature is read back through the out pointer
// only after that call has succeeded.
HRESULT QRVZLPMappingFactoryAdpt::Create(const QRVInterfaceId& interfaceId, void** feature) {
  const HRESULT made = Instanciate(interfaceId, feature);
  if (FAILED(made)) return made;
  if (const QRVISpecObject_var spec = static_cast<QRVBaseUnknown*>(*feature)) {
    // A new mapping starts active, with the configuration data of its algorithm.
    if (const QRVIMechanicalProperties_var properties = spec) properties->Activate();
    // Each interface is asked for on its own, so a feature without mechanical properties still
    // gets its configuration data.
    if (const QRVIAlgorithmConfiguration_var configuration = spec) configuration->CreateConfigurationData();
  }
  return QRVError::GetReturn(1, nullptr, nullptr, __FILE__, __LINE__);
}

HRESULT QRVZLPMappingFactoryAdpt::Instanciate(const QRVInterfaceId& interfaceId, void** feature) {
  if (feature) *feature = nullptr;
  QRVISpecObject_var made;
  // The instantiation runs inside QRVProtect, so its failure is met below as a return code,
  // together with the case where no feature was made.
  const HRESULT instantiated = QRVProtect(
      [&] {
        return QRVOsmSUHandler(GetStartUpType(), "", GetCatalogName()).Instanciate(made, _container.Get());
      },
      __FILE__, __LINE__);
  if (FAILED(instantiated) || !made) {
    // The pending error is taken first, so that the one reported is the catalogue error built
    // here.
    QRVError::TakePendingError();
    QRVHandle<QRVBendoraInputError> error = QRVMake<QRVBendoraInputError>(NotInstantiated, Catalogue);
    return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
  }
  // The interface is handed out only once the defaults are set; if they fail, a non-null out
  // pointer still holds the null written at the top.
  if (FAILED(AttributeValuation(made))) return QRVError::GetReturn(0, nullptr, nullptr, __FILE__, __LINE__);
  return made->QueryInterface(interfaceId, feature);
}

// The type stays 0 when GetDefaultValue writes nothing, and it is set before the change from
// neutral is asked for.
HRESULT QRVZLPMappingFactoryAdpt::AttributeValuation(const QRVISpecObject_var& feature) {
  const QRVIZLPMapping_var mapping = feature;
  if (!mapping) return E_FAIL;
  int type = 0;
  QRVSm_DefaultValues(feature).GetDefaultValue("CurveMappingType", type);
  mapping->SetTypeAttribut(type);
  mapping->ChangeTypeAttrFromNeutralToInIfNecessary();
  QRVGmoDatumServices::SetDatum(feature.Get(), 0);
  mapping->SetAllowMappingOnCavity(0);
  mapping->SetUserDefinedTypeAttribut(NoUserDefinedType);
  return S_OK;
}
