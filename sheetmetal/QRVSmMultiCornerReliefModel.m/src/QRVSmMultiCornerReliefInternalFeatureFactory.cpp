/*
 * Creates the internal feature of one corner from its start-up and readies it for use. Instanciate
 * stops at the bare feature, while CreateMultiCornerRelief also needs a part and goes on to the
 * specs. Both go through InstanciateMultiCornerRelief, which leaves its product in the shared
 * _created member that the specs step then reads, so the specs cannot come first.
 */
#include "QRVSmMultiCornerReliefInternalFeatureFactory.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVISmMultiCornerReliefInternalFeature.h"

namespace {
constexpr const char* StartUp = "QRVSmMultiCornerReliefInternalFeature";
}  // namespace

QRVSmMultiCornerReliefInternalFeatureFactory::QRVSmMultiCornerReliefInternalFeatureFactory(
    const QRVIContainer_var& container)
    : _container(container) {}

// A null feature gives a null container, which shows only later, as E_FAIL from the instantiation.
QRVSmMultiCornerReliefInternalFeatureFactory::QRVSmMultiCornerReliefInternalFeatureFactory(
    const QRVISpecObject_var& part, const QRVISpecObject_var& feature)
    : _container(feature ? feature->GetFeatContainer() : QRVIContainer_var()), _part(part) {}

QRVSmMultiCornerReliefInternalFeatureFactory::QRVSmMultiCornerReliefInternalFeatureFactory(
    const QRVISpecObject_var& part, const QRVIContainer_var& container)
    : _container(container), _part(part) {}

QRVSmMultiCornerReliefInternalFeatureFactory::~QRVSmMultiCornerReliefInternalFeatureFactory() = default;

HRESULT QRVSmMultiCornerReliefInternalFeatureFactory::InstanciateMultiCornerRelief() {
  if (!_container) return E_FAIL;
  _created = InstanciateBasicZLPStartUp(StartUp, _container);
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureFactory::Instanciate(QRVISpecObject_var& feature) {
  feature = nullptr;
  const HRESULT status = InstanciateMultiCornerRelief();
  feature = _created;
  return status;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureFactory::CreateMultiCornerRelief(QRVISpecObject_var& feature) {
  feature = nullptr;
  if (!_part) return E_FAIL;
  InstanciateMultiCornerRelief();
  // The instantiation's status is not enough, as it is S_OK even with nothing made; the member
  // itself is tested.
  if (!_created) return E_FAIL;
  feature = _created;
  if (const HRESULT specs = CreateMultiCornerReliefSpecs(); FAILED(specs)) {
    feature = nullptr;
    return specs;
  }
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureFactory::CreateMultiCornerReliefSpecs() {
  if (!QRVISmMultiCornerReliefInternalFeature_var(_created.Get())) return E_FAIL;
  // The configuration data is optional: a feature without that interface still succeeds.
  if (const QRVIAlgorithmConfiguration_var configuration(_created.Get()); configuration)
    configuration->CreateConfigurationData();
  return S_OK;
}
