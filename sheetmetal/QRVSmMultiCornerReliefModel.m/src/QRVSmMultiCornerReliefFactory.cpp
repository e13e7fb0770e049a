// A new multi corner relief: the start-up with its two extensions in the part's view, then its profile
// type and dimension from the part's last-used values.
#include "QRVSmMultiCornerReliefFactory.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVIPrtPart.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVSmSMParameters.h"
#include "QRVSm_DefaultValues.h"

namespace {

constexpr const char* StartUp = "QRVSmMultiCornerRelief";
constexpr const char* FlatExtension = "`QRVSmMultiCornerReliefExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmMultiCornerReliefExtFD`@`QRVSmNewCatalogueExtensions.feat`";
// A last-used dimension below this is none.
constexpr double SmallestDimension = 1e-6;
// The dimension parameter is made in metres.
constexpr double MetresPerMillimetre = 0.001;

// The last-used type when it is a user profile or a square; a circle otherwise.
int ProfileTypeOf(int lastUsed) {
  return lastUsed == MultiCornerReliefProfile::User || lastUsed == MultiCornerReliefProfile::Square
             ? lastUsed
             : MultiCornerReliefProfile::Circle;
}

}  // namespace

QRVSmMultiCornerReliefFactory::QRVSmMultiCornerReliefFactory(const QRVIContainer_var& container)
    : _container(container) {}

QRVSmMultiCornerReliefFactory::QRVSmMultiCornerReliefFactory(const QRVISpecObject_var& reference,
                                                             const QRVISpecObject_var& feature)
    : _container(feature ? feature->GetFeatContainer() : QRVIContainer_var()),
      _reference(reference),
      _created(feature) {}

QRVSmMultiCornerReliefFactory::QRVSmMultiCornerReliefFactory(const QRVISpecObject_var& reference,
                                                             const QRVIContainer_var& container)
    : _container(container), _reference(reference) {}

QRVSmMultiCornerReliefFactory::~QRVSmMultiCornerReliefFactory() {
  _created = nullptr;
  _reference = nullptr;
  _container = nullptr;
}

HRESULT QRVSmMultiCornerReliefFactory::CreateMultiCornerRelief(QRVISpecObject_var& feature) {
  feature = nullptr;
  if (!_reference) return E_FAIL;
  InstanciateMultiCornerRelief();
  feature = _created;
  if (!feature) return E_FAIL;
  if (const HRESULT specs = CreateMultiCornerReliefSpecs(); FAILED(specs)) {
    feature = nullptr;
    return specs;
  }
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefFactory::InstanciateMultiCornerRelief() {
  if (!_container) return E_FAIL;
  _created = InstanciateZLPStartUp(StartUp, FlatExtension, FoldedExtension, _container, QRVZLPVueNone);
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefFactory::CreateMultiCornerReliefSpecs() {
  const QRVISmMultiCornerRelief_var relief(_created.Get());
  if (!relief) return E_FAIL;
  int lastType = 0;
  double lastDimension = 0.0;
  {
    QRVSm_DefaultValues defaults(_created);
    defaults.GetDefaultValue(MultiCornerReliefKeys::DefaultType, lastType);
    defaults.GetDefaultValue(MultiCornerReliefKeys::DefaultDimension, lastDimension);
  }
  if (const HRESULT typed = relief->SetProfileType(ProfileTypeOf(lastType)); FAILED(typed)) return typed;

  double dimension = lastDimension;
  if (dimension < SmallestDimension) {
    double thickness = 0.0, radius = 0.0;
    GetSMPValues(thickness, radius);
    dimension = thickness + radius;
  }
  const HRESULT dimensioned = relief->SetDimension(dimension * MetresPerMillimetre);
  if (const QRVIAlgorithmConfiguration_var configuration(_created.Get()); configuration)
    configuration->CreateConfigurationData();
  return dimensioned;
}

void QRVSmMultiCornerReliefFactory::GetSMPValues(double& thickness, double& radius) {
  thickness = 0.0;
  radius = 0.0;
  // The parameters are the part's: a reference that is a feature of the part leads to it.
  const QRVIMechanicalFeature_var mechanical(_reference.Get());
  const QRVISpecObject_var part = mechanical ? mechanical->GetPart() : QRVISpecObject_var();
  const QRVSmSMParameters parameters(part ? part : _reference);
  parameters.GetThickness(thickness);
  parameters.GetDefaultRadius(radius);
}
