#include "QRVSmFlangeFactory.h"

#include "QRVAssert.h"
#include "QRVEnv.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVMathVector.h"
#include "QRVServices.h"
#include "QRVSm_DefaultValues.h"

namespace {

constexpr const char* SweptStartUp = "QRVSm_Flange";
constexpr const char* SweptFlatExtension = "`QRVSm_Flange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* SweptFoldedExtension = "`QRVSm_Flange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* PredefinedStartUp = "PredefinedFlange";
constexpr const char* PredefinedFlatExtension =
    "`QRVSm_PredefinedFlange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* PredefinedFoldedExtension =
    "`QRVSm_PredefinedFlange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* LinkSwitch = "QRVZLPFlangeWithoutZLPParmLink";
constexpr int NotRead = -99;

constexpr double NewKFactor = 0.5;
// In metres, as parameters are created: the radius when the part's cannot be read, and the value the
// length parameter takes before the defaults are applied.
constexpr double FallbackRadius = 0.004;
constexpr double LargestLength = 99999.0;
constexpr double LengthStep = 1.0;
constexpr double LengthInMillimetres = 10.0;
constexpr double RightAngle = 90.0;
// An angle just short of a half turn: a flange folded flat on itself has no bend.
constexpr double LargestAngle = 179.99999;
constexpr double AngleStep = 1.0;

// What the factory cannot go on without is an invariant of the container, not an error.
template <class Handle>
void Require(const Handle& handle, const char* condition, int line) {
  if (!handle) QRVFatal(condition, "QRVSmFlangeFactory", line);
}

void StoreAlgorithmConfiguration(const QRVISpecObject_var& feature) {
  if (const QRVIAlgorithmConfiguration_var configuration = feature) configuration->CreateConfigurationData();
}

// The attribute, when the feature has it, is no longer an input.
void MakeOwnOutput(const QRVISpecObject_var& feature, const char* attribute) {
  const QRVISpecAttrAccess_var access = feature;
  if (!access) return;
  if (const QRVISpecAttrKey_var key = access->GetAttrKey(attribute))
    access->SetQuality(key.Get(), sp_NEUTRAL);
}

}  // namespace

QRVSmFlangeFactory::QRVSmFlangeFactory(const QRVISpecObject_var& reference,
                                       const QRVIContainer_var& container)
    : _container(container), _reference(reference) {}

QRVSmFlangeFactory::~QRVSmFlangeFactory() = default;

bool QRVSmFlangeFactory::IsCreateFlangeWithoutZLPParmLink() {
  static int cache = NotRead;
  if (cache == NotRead) cache = SUCCEEDED(QRVGetEnvValue(LinkSwitch)) ? 1 : 0;
  return cache == 1;
}

// A reference that is no parameters object passes; one that is must hold the part's parameters.
HRESULT QRVSmFlangeFactory::CanCreate() const {
  if (!_container || !_reference) return E_FAIL;
  const QRVISmParameter_var parameters = _reference;
  if (parameters && FAILED(parameters->CheckRootParameters())) return E_FAIL;
  return S_OK;
}

HRESULT QRVSmFlangeFactory::InstanciateStartUp(QRVISpecObject_var& feature) {
  feature = InstanciateZLPStartUp(PredefinedStartUp, PredefinedFlatExtension, PredefinedFoldedExtension,
                                  _container, QRVZLPVueFolded);
  return feature ? S_OK : E_FAIL;
}

HRESULT QRVSmFlangeFactory::CreateFlange(QRVISpecObject_var& feature) {
  if (FAILED(CanCreate())) return E_FAIL;
  // An error thrown by a step reaches the caller unchanged; the feature is already in the output.
  feature = InstanciateZLPStartUp(SweptStartUp, SweptFlatExtension, SweptFoldedExtension, _container,
                                  QRVZLPVueFolded);
  if (!feature) return E_FAIL;
  StoreAlgorithmConfiguration(feature);
  const QRVISmManageKFactor_var kFactor = feature;
  kFactor->CreateKFactor(NewKFactor, QRVISpecObject_var(), QRVISpecObject_var());
  kFactor->SetStandardKFactor(true);
  return S_OK;
}

HRESULT QRVSmFlangeFactory::CreatePredefinedFlange(QRVISpecObject_var& feature) {
  if (FAILED(CanCreate())) return E_FAIL;
  if (FAILED(InstanciateStartUp(feature)) || !feature) return E_FAIL;
  CreateParameters(feature);

  // The K factor's radius follows the part's bend radius, unless the switch asks for a value of its own.
  const QRVISmParameter_var part = _reference;
  double radius = FallbackRadius * 1000;
  part->GetDefaultRadius(radius);
  QRVISpecObject_var radiusParameter;
  part->GetDefaultRadiusParm(radiusParameter);
  const QRVISmManageKFactor_var kFactor = feature;
  if (IsCreateFlangeWithoutZLPParmLink())
    kFactor->CreateKFactor(NewKFactor, radius / 1000, QRVISpecObject_var());
  else
    kFactor->CreateKFactor(NewKFactor, radiusParameter, QRVISpecObject_var());
  kFactor->SetStandardKFactor(true);

  // The feature draws its profile itself.
  MakeOwnOutput(feature, "Flange_Profile");
  ValuateAttributes(feature);
  StoreAlgorithmConfiguration(feature);
  return S_OK;
}

void QRVSmFlangeFactory::CreateParameters(const QRVISpecObject_var& feature) {
  const QRVICkeParmFactory_var hCKeParmFactory(_container.Get());
  Require(hCKeParmFactory, "hCKeParmFactory != NULL_var", __LINE__);
  const double smallest = QRVExtremeScaleServices::ScaleTheValue(FallbackRadius, _container.Get());
  const double largest = QRVExtremeScaleServices::ScaleTheValue(LargestLength, _container.Get());
  const double step = QRVExtremeScaleServices::ScaleTheValue(LengthStep, _container.Get());
  const QRVISmPredefinedFlange_var flange = feature;
  const QRVINewDescendants_var children = feature;

  const QRVICkeParm_var hLengthParm = hCKeParmFactory->CreateLength("Length", 0);
  Require(hLengthParm, "hLengthParm != NULL_var", __LINE__);
  hLengthParm->Valuate(smallest);
  const QRVIParmManipulator_var LengthManipulator = hCKeParmFactory->CreateManipulator(step);
  Require(LengthManipulator, "LengthManipulator != NULL_var", __LINE__);
  LengthManipulator->SetRange(0.0, 1, largest, 0);
  LengthManipulator->SetStep(step);
  hLengthParm->SetManipulator(LengthManipulator.Get());
  flange->SetLengthParm(QRVISpecObject_var(hLengthParm.Get()));
  children->AddChild(hLengthParm.Get());

  const QRVICkeParm_var hAngleParm = hCKeParmFactory->CreateAngle("Angle", RightAngle * QRVDegreeToRadian);
  Require(hAngleParm, "hAngleParm != NULL_var", __LINE__);
  const QRVIParmManipulator_var AngleManipulator = hCKeParmFactory->CreateManipulator(AngleStep);
  Require(AngleManipulator, "AngleManipulator != NULL_var", __LINE__);
  AngleManipulator->SetRange(0.0, 1, LargestAngle, 1);
  AngleManipulator->SetStep(AngleStep);
  hAngleParm->SetManipulator(AngleManipulator.Get());
  flange->SetAngleParm(QRVISpecObject_var(hAngleParm.Get()));
  children->AddChild(hAngleParm.Get());
}

// The values of a new flange, each overridden by the part's last-used one when there is one.
void QRVSmFlangeFactory::ValuateAttributes(const QRVISpecObject_var& feature) {
  const QRVISmPredefinedFlange_var flange = feature;
  double length = QRVExtremeScaleServices::ScaleTheValue(LengthInMillimetres, _container.Get());
  double radius = FallbackRadius * 1000;
  if (const QRVISmParameter_var part = _reference) part->GetDefaultRadius(radius);
  double angle = RightAngle;
  int angleType = 0, lengthType = 0, trimType = 0, supportType = 0;

  QRVSm_DefaultValues defaults(feature);
  defaults.GetDefaultValue("PredefinedFlange_Length", length);
  defaults.GetDefaultValue("PredefinedFlange_Radius", radius);
  defaults.GetDefaultValue("PredefinedFlange_Angle", angle);
  defaults.GetDefaultValue("PredefinedFlange_AngleType", angleType);
  defaults.GetDefaultValue("PredefinedFlange_LengthType", lengthType);
  defaults.GetDefaultValue("PredefinedFlange_TrimType", trimType);

  flange->SetLength(length);
  if (IsCreateFlangeWithoutZLPParmLink()) flange->SetRadius(radius);
  flange->SetAngle(angle);
  flange->SetLengthType(lengthType);
  flange->SetAngleType(angleType);
  flange->SetTrimType(trimType);
  flange->SetOrientation(1);
  defaults.GetDefaultValue("PredefinedFlange_SupportType", supportType);
  flange->SetSupportType(supportType);
}
