// Creation of rounded corners and corner chamfers: instantiation, the parameters at creation, then the
// part's last-used values.
#include "QRVSmCornerChamferFactory.h"

#include "QRVIAlgorithmConfiguration.h"

QRVSmCornerChamferFactory::QRVSmCornerChamferFactory(const QRVISpecObject_var& reference,
                                                     const QRVIContainer_var& container)
    : _reference(reference), _container(container) {}

QRVSmCornerChamferFactory::QRVSmCornerChamferFactory(const QRVSmCornerChamferFactory& other)
    : QRVBaseUnknown(),
      QRVZLP_ForAllFactory(other),
      _reference(other._reference),
      _container(other._container) {}

QRVSmCornerChamferFactory& QRVSmCornerChamferFactory::operator=(const QRVSmCornerChamferFactory& other) {
  if (this != &other) {
    _reference = other._reference;
    _container = other._container;
  }
  return *this;
}

QRVSmCornerChamferFactory::~QRVSmCornerChamferFactory() = default;

HRESULT QRVSmCornerChamferFactory::CreateCornerChamfer(QRVISpecObject_var& feature) {
  if (FAILED(Instanciate(feature))) return E_FAIL;
  if (const QRVIAlgorithmConfiguration_var configuration(feature.Get()); configuration)
    configuration->CreateConfigurationData();
  if (FAILED(ValuateAllAttributes(feature)) || FAILED(ApplyDefaultValues(feature))) return E_FAIL;
  return S_OK;
}

HRESULT QRVSmCornerChamferFactory::ValuateAllAttributes(const QRVISpecObject_var&) { return S_OK; }

// The view definition "none" leaves the choice of the defining view to the part's view manager: the
// feature is defined in the view the part is shown in.
HRESULT QRVSmCornerChamferFactory::InstanciateStartUp(const char* startUp, const char* flatExtension,
                                                      const char* foldedExtension,
                                                      QRVISpecObject_var& feature) {
  if (!_container) return E_FAIL;
  feature = InstanciateZLPStartUp(startUp, flatExtension, foldedExtension, _container, QRVZLPVueNone);
  return feature ? S_OK : E_FAIL;
}
