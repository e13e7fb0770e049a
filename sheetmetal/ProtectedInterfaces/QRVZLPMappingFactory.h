// The factory of the mapping feature on a feature container: instantiates the start-up and gives the new
// feature its defaults.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPMappingFactoryAdpt {
 public:
  explicit QRVZLPMappingFactoryAdpt(const QRVIContainer_var& container) : _container(container) {}
  virtual ~QRVZLPMappingFactoryAdpt() = default;

  // The new feature as the interface asked for; a start-up that cannot be instantiated answers a code
  // that names "QRVZLPMapping_ERR_0120".
  HRESULT Create(const QRVInterfaceId& interfaceId, void** feature);
  HRESULT AttributeValuation(const QRVISpecObject_var& feature);

 protected:
  virtual const char* GetStartUpType() const = 0;
  virtual const char* GetCatalogName() const = 0;

 private:
  HRESULT Instanciate(const QRVInterfaceId& interfaceId, void** feature);

  QRVIContainer_var _container;
};

class QRV_EXPORT QRVZLPMappingFactory : public QRVZLPMappingFactoryAdpt {
 public:
  using QRVZLPMappingFactoryAdpt::QRVZLPMappingFactoryAdpt;

 protected:
  const char* GetStartUpType() const override { return "QRVZLPMapping"; }
  const char* GetCatalogName() const override { return "QRVSmNewCatalogueStartUps.feat"; }
};
