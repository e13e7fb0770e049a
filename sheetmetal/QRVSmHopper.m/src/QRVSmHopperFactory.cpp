#include "QRVSmHopperFactory.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmHopper.h"
#include "QRVISmManageDesignTable.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"

namespace {

constexpr const char* StartUp = "QRVSmHopper";
constexpr const char* FlatExtension = "`QRVSmHopperExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmHopperExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// The K factor a hopper's own parameter is made with, before it follows the part's.
constexpr double InitialKFactor = 0.5;
// The neutral fibre parameter is made "off" and then valued 0, which reads as neither on nor off, so
// that the builds take their own preset.
constexpr int NeutralFiberUndecided = 0;

// An integer parameter under the hopper, referenced by the attribute of its name when the hopper's
// catalogue has it.
void CreateIntegerParm(QRVICkeParmFactory& parameters, const QRVISpecObject_var& hopper, const char* name,
                       int creationValue, int value) {
  const QRVICkeParm_var parameter = parameters.CreateInteger(name, creationValue);
  if (!parameter) return;
  parameter->Valuate(static_cast<double>(value));
  if (const QRVISpecAttrAccess_var access(hopper.Get()); access)
    if (const QRVISpecAttrKey_var key = access->GetAttrKey(name); key)
      access->SetSpecObject(key, parameter.Get());
  if (const QRVINewDescendants_var children(hopper.Get()); children) children->AddChild(parameter.Get());
}

}  // namespace

QRVSmHopperFactory::QRVSmHopperFactory(const QRVISpecObject_var& parameters,
                                       const QRVIContainer_var& container)
    : _container(container), _parameters(parameters) {}

QRVSmHopperFactory::~QRVSmHopperFactory() = default;

HRESULT QRVSmHopperFactory::CreateHopper(QRVISpecObject_var& hopper) {
  if (FAILED(Instanciate(hopper))) return E_FAIL;
  if (const QRVIAlgorithmConfiguration_var configuration(hopper.Get()); configuration)
    configuration->CreateConfigurationData();
  if (FAILED(ValuateAllAttributes(hopper)) || FAILED(ValuateAttributesG7R14(hopper))) return E_FAIL;
  return S_OK;
}

HRESULT QRVSmHopperFactory::Instanciate(QRVISpecObject_var& hopper) {
  if (!_container) return E_FAIL;
  hopper = InstanciateZLPStartUp(StartUp, FlatExtension, FoldedExtension, _container, QRVZLPVueFolded);
  return S_OK;
}

// The side parameters, the K factor and the bend table. Only a container without a parameter factory
// fails it.
HRESULT QRVSmHopperFactory::ValuateAllAttributes(const QRVISpecObject_var& hopper) {
  const QRVICkeParmFactory_var parameters(_container.Get());
  if (!parameters) return E_FAIL;
  CreateIntegerParm(*parameters, hopper, HopperParms::Type, 0, 0);
  CreateIntegerParm(*parameters, hopper, HopperParms::FixedSideType, 0, 0);
  if (const QRVISmManageKFactor_var kFactor(hopper.Get()); kFactor) {
    kFactor->CreateKFactor(InitialKFactor, QRVISpecObject_var(), QRVISpecObject_var());
    kFactor->SetStandardKFactor(1);
  }
  if (const QRVISmManageDesignTable_var table(hopper.Get()); table) table->CreateBendTableAttr();
  return S_OK;
}

// The attributes of the surface hopper: the part's thickness, which makes the hopper one of class 1, the
// acceptance of surfaces that are not ruled and the neutral fibre.
HRESULT QRVSmHopperFactory::ValuateAttributesG7R14(const QRVISpecObject_var& hopper) {
  const QRVISmHopper_var model(hopper.Get());
  if (!model) return E_FAIL;
  if (_parameters) {
    QRVISpecObject_var thickness;
    if (const QRVISmParameter_var sheet(_parameters.Get()); sheet) sheet->GetThicknessParm(thickness);
    if (thickness && SUCCEEDED(model->SetThickness(thickness)))
      model->SetHopperClass(HopperValues::SurfaceClass, 0);
  }
  model->SetNotRuledSurfaceValid(1);
  if (const QRVICkeParmFactory_var parameters(_container.Get()); parameters)
    CreateIntegerParm(*parameters, hopper, HopperParms::NeutralFiber, HopperValues::NeutralFiberOff,
                      NeutralFiberUndecided);
  return S_OK;
}
