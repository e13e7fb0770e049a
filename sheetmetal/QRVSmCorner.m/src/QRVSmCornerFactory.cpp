// A new rounded corner: its radius, made at 10 mm and then given the part's last-used radius.
#include "QRVSmCornerFactory.h"

#include "QRVISmCorner.h"
#include "QRVServices.h"
#include "QRVSmCornerChamferFactoryTools.h"
#include "QRVSm_DefaultValues.h"

namespace {

// The interface, the preview and the life cycle are bound to this same name, so it must change
// together with them.
constexpr const char* StartUp = "QRVSmCorner";
constexpr const char* FlatExtension = "`QRVSmCornerExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmCornerExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// At creation, in metres; after it, in model units.
constexpr double RadiusAtCreation = 0.01;
constexpr double DefaultRadius = 10.0;

}  // namespace

using namespace QRVSmCornerChamferFactoryTools;

QRVSmCornerFactory::QRVSmCornerFactory(const QRVISpecObject_var& reference,
                                       const QRVIContainer_var& container)
    : QRVSmCornerChamferFactory(reference, container) {}

// QRVBaseUnknown is built afresh here; only the corner and chamfer base takes its state from the
// other factory.
QRVSmCornerFactory::QRVSmCornerFactory(const QRVSmCornerFactory& other)
    : QRVBaseUnknown(), QRVSmCornerChamferFactory(other) {}

QRVSmCornerFactory& QRVSmCornerFactory::operator=(const QRVSmCornerFactory& other) {
  QRVSmCornerChamferFactory::operator=(other);
  return *this;
}

QRVSmCornerFactory::~QRVSmCornerFactory() = default;

HRESULT QRVSmCornerFactory::Instanciate(QRVISpecObject_var& feature) {
  return InstanciateStartUp(StartUp, FlatExtension, FoldedExtension, feature);
}

// Without a parameter factory on the container this fails; a length that cannot be created is
// passed over and the result is still S_OK.
HRESULT QRVSmCornerFactory::ValuateAllAttributes(const QRVISpecObject_var& feature) {
  const QRVICkeParmFactory_var parameters(Container().Get());
  if (!parameters) return E_FAIL;
  if (const QRVICkeParm_var radius = parameters->CreateLength(CornerChamferKeys::CornerRadius, 0); radius) {
    // The value is scaled for the container first, so the parameter already holds its radius when
    // it is attached to the feature.
    radius->Valuate(QRVExtremeScaleServices::ScaleTheValue(RadiusAtCreation, Container().Get()));
    GiveLengthManipulator(*parameters, radius, Container());
    Attach(feature, CornerChamferKeys::CornerRadius, radius);
  }
  return S_OK;
}

HRESULT QRVSmCornerFactory::ApplyDefaultValues(const QRVISpecObject_var& feature) {
  const QRVISmCorner_var corner(feature.Get());
  if (!corner) return E_FAIL;
  // The lookup's result is not tested: when it leaves the variable alone, 10.0 is what SetRadius
  // receives.
  double radius = DefaultRadius;
  QRVSm_DefaultValues(feature).GetDefaultValue(CornerChamferKeys::CornerRadius, radius);
  // Goes through the interface, which stores under CornerRadius, the key ValuateAllAttributes
  // attached the parameter to.
  corner->SetRadius(radius);
  return S_OK;
}
