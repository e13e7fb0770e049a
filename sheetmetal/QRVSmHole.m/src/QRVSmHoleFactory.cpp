/*
 * Creates a hole feature with its flat and folded extensions and gives it its starting values.
 * `Create` drives the sequence: `Instanciate` makes the feature and keeps its hole interface in
 * `_hole`, then `ValuateAllAttributes` uses that member to attach the radius and diameter
 * parameters. The order is therefore fixed, and valuation without a prior instantiation fails.
 * Lengths are scaled for the container before use.
 */
#include "QRVSmHoleFactory.h"

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBoundingBox.h"
#include "QRVMsgCatalog.h"
#include "QRVServices.h"

namespace {

constexpr const char* FlatExtension = "`QRVSmUnfoldedHole`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmFoldedHole`@`QRVSmNewCatalogueExtensions.feat`";
constexpr double LargestLength = 99999.0;
constexpr double LengthStep = 1.0;
constexpr double SmallestDiameter = 0.0001;
constexpr double DefaultDiameter = 0.02;

}  // namespace

QRVSmHoleFactory::QRVSmHoleFactory(const QRVIContainer_var& container, const QRVISpecObject_var& reference)
    : _container(container), _reference(reference) {}

QRVSmHoleFactory::~QRVSmHoleFactory() = default;

// Configuration data is created between the two steps, if the feature supports it. When valuation
// fails, `feature` still holds the new feature although the result is `E_FAIL`.
HRESULT QRVSmHoleFactory::Create(QRVISpecObject_var& feature) {
  if (FAILED(Instanciate(feature))) return E_FAIL;
  if (const QRVIAlgorithmConfiguration_var configuration = feature) configuration->CreateConfigurationData();
  return SUCCEEDED(ValuateAllAttributes(feature)) ? S_OK : E_FAIL;
}

HRESULT QRVSmHoleFactory::Instanciate(QRVISpecObject_var& feature) {
  QRVISpecObject_var made;
  const HRESULT instantiated = QRVProtect(
      [&] {
        made = InstanciateZLPStartUp("QRVSmHole", FlatExtension, FoldedExtension, _container,
                                     static_cast<QRVZLPVueDefinitions>(QRVZLPVueNone));
        _hole = QRVIZLPHole_var(made.Get());
        return S_OK;
      },
      __FILE__, __LINE__);
  // Clearing `made` ensures that the caller's `feature` becomes null after a failure instead of
  // keeping an earlier value.
  if (FAILED(instantiated)) {
    if (QRVError_var error = QRVError::QRVGetLastError(instantiated)) error->Flush();
    made = nullptr;
  }
  feature = made;
  return feature ? S_OK : E_FAIL;
}

HRESULT QRVSmHoleFactory::ValuateAllAttributes(const QRVISpecObject_var& feature) {
  if (!QRVIPrtFactory_var(_container.Get()) || !feature) return E_FAIL;
  const QRVINewDescendants_var children(feature.Get());
  if (!children || !_hole) return E_FAIL;
  _parameterFactory = QRVICkeParmFactory_var(_container.Get());
  if (!_parameterFactory) return E_FAIL;
  const double largest = QRVExtremeScaleServices::ScaleTheValue(LargestLength, _container.Get());
  const double step = QRVExtremeScaleServices::ScaleTheValue(LengthStep, _container.Get());

  // Creates a length, sets its value and limits it from `low` to the shared upper bound. The
  // caller passes values already scaled.
  const auto length = [&](const char* name, double value, double low) {
    const QRVICkeParm_var parameter = _parameterFactory->CreateLength(name, 0);
    parameter->Valuate(value);
    const QRVIParmManipulator_var manipulator = _parameterFactory->CreateManipulator(step);
    manipulator->SetRange(low, true, largest, true);
    parameter->SetManipulator(manipulator.Get());
    return parameter;
  };
  // The radius starts at 0, so its lower bound must be 0 too. The diameter starts at 0.02 with a
  // lower bound of 0.0001 before scaling, which keeps 0 out of its range.
  const QRVICkeParm_var radius = length("QRVSmHoleRadius", 0, 0);
  if (const HRESULT set = _hole->SetRadiusParm(QRVISpecObject_var(radius.Get())); FAILED(set)) return set;
  children->AddChild(radius.Get());
  radius->SetFlag(0, 0);

  const QRVICkeParm_var diameter =
      length("Diameter", QRVExtremeScaleServices::ScaleTheValue(DefaultDiameter, _container.Get()),
             QRVExtremeScaleServices::ScaleTheValue(SmallestDiameter, _container.Get()));
  if (const HRESULT set = _hole->SetDiameterParm(QRVISpecObject_var(diameter.Get())); FAILED(set)) return set;
  children->AddChild(diameter.Get());

  const QRVUnicodeString standard =
      QRVMsgCatalog::BuildMessage("QRVSmHole", "NoStandard", {}, QRVUnicodeString());
  if (const QRVISmStandardManager_var manager(feature.Get()); manager) manager->SetStandardName(standard);
  // Runs last, once both parameters are attached and the standard name is set.
  _hole->ApplyDefaultValues();
  return S_OK;
}
