/*
 * Creates a flat bend feature in a container and gives it its starting parameters. CreateFlatBend
 * instantiates the feature from its start-up with a flat and a folded extension, then sets up its
 * design table and configuration data where it has those interfaces. Last come the angle, radius
 * and axis type, then the value mode. Both of these steps return nothing, so a feature can be
 * returned with S_OK although some parameters were not made.
 */
#include "QRVSmFlatBendFactory.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVISmManageDesignTable.h"
#include "QRVServices.h"
#include "QRVSmFlatBendImpl.h"
#include "QRVSm_DefaultValues.h"
#include "QRVStartUps.h"

namespace {

constexpr const char* StartUp = "QRVSm_FlatBend";
constexpr const char* FlatExtension = "`QRVSm_FlatBend_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSm_FlatBend_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// The part's last-used creation values.
constexpr const char* LastAngle = "FlatBend_Angle";
constexpr const char* LastRadius = "FlatBend_Radius";
constexpr const char* LastAxisType = "FlatBend_AxisType";

// Degrees and millimetres, the units used until the parameters are created; CreatePlaceholders
// converts at that point.
constexpr double DefaultAngleDegrees = 90.0;
constexpr double DefaultRadiusMillimetres = 4.0;
constexpr int DefaultAxisType = 0;
constexpr double MillimetresPerMetre = 1000.0;
// The value mode's parameter stores the mode plus one: 2 is individual values.
constexpr int IndividualValues = 2;

}  // namespace

QRVSmFlatBendFactory::QRVSmFlatBendFactory(const QRVISpecObject_var& reference,
                                           const QRVIContainer_var& container)
    : _container(container), _reference(reference) {}

QRVSmFlatBendFactory::~QRVSmFlatBendFactory() = default;

HRESULT QRVSmFlatBendFactory::CreateFlatBend(QRVISpecObject_var& feature) {
  // Together with a failed instantiation, a null container or reference is the only cause of
  // E_FAIL here.
  if (!_container || !_reference) return E_FAIL;
  // The view definition "none": the master extension is the one of the part's current view.
  feature = InstanciateZLPStartUp(StartUp, FlatExtension, FoldedExtension, _container, QRVZLPVueNone);
  if (!feature) return E_FAIL;
  if (const QRVISmManageDesignTable_var table(feature.Get()); table) table->CreateBendTableAttr();
  if (const QRVIAlgorithmConfiguration_var configuration(feature.Get()); configuration)
    configuration->CreateConfigurationData();
  CreatePlaceholders(feature);
  CreateValueMode(feature);
  return S_OK;
}

// A parameter that the knowledge factory does not make is left out of its list.
void QRVSmFlatBendFactory::CreatePlaceholders(const QRVISpecObject_var& feature) {
  // The built-in defaults are loaded first, so they stay in force for any value the store leaves
  // untouched.
  double angle = DefaultAngleDegrees;
  double radius = QRVExtremeScaleServices::ScaleTheValue(DefaultRadiusMillimetres, _container.Get());
  int axisType = DefaultAxisType;
  {
    // The inner block ends the store's life before any parameter is created.
    QRVSm_DefaultValues store(feature);
    store.GetDefaultValue(LastAngle, angle);
    store.GetDefaultValue(LastRadius, radius);
    store.GetDefaultValue(LastAxisType, axisType);
  }
  const QRVISmFlatBend_var flatBend(feature.Get());
  const QRVICkeParmFactory_var parameters(_container.Get());
  if (!flatBend || !parameters) return;
  // The angle is passed in radians: 90 degrees becomes about 1.5708.
  if (const QRVICkeParm_var parameter =
          parameters->CreateAngle(FlatBendParm::Angle, angle * QRVDegreeToRadian))
    flatBend->AddAngle(QRVISpecObject_var(parameter.Get()));
  // The length is passed in metres: a radius of 4 mm becomes 0.004.
  if (const QRVICkeParm_var parameter =
          parameters->CreateLength(FlatBendParm::Radius, radius / MillimetresPerMetre))
    flatBend->AddRadius(QRVISpecObject_var(parameter.Get()));
  if (const QRVICkeParm_var parameter = parameters->CreateInteger(FlatBendParm::AxisType, axisType))
    flatBend->AddAxisType(QRVISpecObject_var(parameter.Get()));
}

// Without the enumeration type in the start-up table no mode is created, and the feature simply
// goes without one.
void QRVSmFlatBendFactory::CreateValueMode(const QRVISpecObject_var& feature) {
  if (!QRVStartUpTable::Find(FlatBendParm::ValueTypeEnum)) return;
  const QRVICkeParmFactory_var parameters(_container.Get());
  const QRVISmFlatBend_var flatBend(feature.Get());
  const QRVINewDescendants_var children(feature.Get());
  if (!parameters || !flatBend || !children) return;
  const QRVICkeParm_var mode =
      parameters->CreateEnum(FlatBendParm::ValueType, FlatBendParm::ValueTypeEnum, IndividualValues);
  if (!mode) return;
  mode->Valuate(static_cast<double>(IndividualValues));
  flatBend->SetParmValueTypeParm(QRVISpecObject_var(mode.Get()));
  // Unlike the angle, radius and axis type, the mode is also added here explicitly as a child of
  // the feature.
  children->AddChild(mode.Get());
}
