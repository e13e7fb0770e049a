// Creation of corner reliefs and their profiles, with the part's last-used values, and the exchange of
// a relief's profile.
#include "QRVSm_CornerReliefFactory.h"

#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVServices.h"
#include "QRVSm_DefaultValues.h"

namespace {

constexpr const char* CornerReliefType = "QRVSm_CornerRelief";
constexpr const char* PredefinedType = "QRVSm_ReliefProfile_Predefined";
constexpr const char* UserType = "QRVSm_ReliefProfile_User";
constexpr const char* FlatExtension = "`QRVSm_CornerRelief_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSm_CornerRelief_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* RadiusName = "ReliefProfileRadius";
constexpr const char* OrientationName = "Orientation";

// The radius parameter's range and step, in model length units before scaling.
constexpr double SmallestRadius = 0.0001;
constexpr double LargestRadius = 99999.0;
constexpr double RadiusStep = 1.0;
// Manipulator bound kinds: an excluded lower bound, no upper bound.
constexpr int ExcludedBound = 2;
constexpr int NoBound = 0;
// Model length units per valuation unit.
constexpr double MillimetresPerMetre = 1000.0;

// The last-used main type that asks for a user profile.
constexpr int UserMainType = 1;
constexpr int CircleType = 1;
// The same number that the relief's ApplyDefinitionView reads back: 1 makes the flat view master,
// 2 the folded one.
constexpr int FlatDefinitionView = 1;

// A parameter that cannot be read as a stored value counts as 0.0, so a sum of two of them still
// stands when one is absent.
double StoredValueOf(const QRVISpecObject_var& parameter) {
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : 0.0;
}

}  // namespace

// Nothing is checked here; a null container or reference is refused by CheckInputs when a creation
// starts.
QRVSm_CornerReliefFactory::QRVSm_CornerReliefFactory(const QRVISpecObject_var& reference,
                                                     const QRVIContainer_var& container)
    : _container(container), _reference(reference) {}

QRVSm_CornerReliefFactory::~QRVSm_CornerReliefFactory() = default;

// Beyond the null checks, this fills _parameters from the reference. The thickness and bend radius
// are read through that member, so the three creation methods call this before anything else.
HRESULT QRVSm_CornerReliefFactory::CheckInputs() {
  if (!_container || !_reference) return E_FAIL;
  _parameters = QRVISmParameter_var(_reference.Get());
  return _parameters ? S_OK : E_FAIL;
}

// A platform error caught on the way fails the creation: the profile may not be aggregated nor the
// configuration stored. The relief stays in the output for the caller to decide on.
HRESULT QRVSm_CornerReliefFactory::CreateCornerRelief(QRVISpecObject_var& cornerRelief) {
  cornerRelief = nullptr;
  if (FAILED(CheckInputs())) return E_FAIL;
  HRESULT status = E_FAIL;
  const HRESULT run = QRVProtect(
      [&] {
        cornerRelief = InstanciateZLPStartUp(CornerReliefType, FlatExtension, FoldedExtension, _container,
                                             QRVZLPVueNone);
        const QRVISmCornerRelief_var relief(cornerRelief.Get());
        // The status still holds its initial E_FAIL here, so a start-up that is no corner relief
        // fails the creation.
        if (!relief) return status;

        // The last-used values must be in the members before a profile is made: InitReliefProfile
        // decides the position mode from the predefined type and the automatic centre, and
        // CreateReliefProfileRadius takes the radius.
        QRVSm_DefaultValues defaults(cornerRelief);
        defaults.GetDefaultValue("CR_MainType", _mainType);
        defaults.GetDefaultValue("CR_PredefinedType", _predefinedType);
        defaults.GetDefaultValue("CR_AutoCenter", _autoCenter);
        defaults.GetDefaultValue("CR_Radius", _radius);

        QRVISpecObject_var profile;
        // Main type 1 gives a user profile; every other value gives a predefined one.
        status = _mainType == UserMainType ? CreateUserReliefProfile(profile)
                                           : CreatePredefinedReliefProfile(profile);
        if (FAILED(status) || !profile) return status = E_FAIL;
        // The relief refers to the profile before it takes it as a child, so a refused input ends
        // the creation with the profile not aggregated.
        status = SetCornerReliefInputs(cornerRelief, profile);
        if (FAILED(status)) return status;
        if (const QRVINewDescendants_var children(cornerRelief.Get()); children)
          children->AddChild(profile.Get());
        if (const QRVIAlgorithmConfiguration_var configuration(cornerRelief.Get()); configuration)
          configuration->CreateConfigurationData();
        return status = S_OK;
      },
      __FILE__, __LINE__);
  // A caught error overrides the status. If CreateConfigurationData raises one, for instance, the
  // status still holds the success of SetCornerReliefInputs and would report a finished relief.
  return FAILED(run) ? E_FAIL : status;
}

HRESULT QRVSm_CornerReliefFactory::CreatePredefinedReliefProfile(QRVISpecObject_var& profile) {
  profile = nullptr;
  if (FAILED(CheckInputs())) return E_FAIL;
  HRESULT status = E_FAIL;
  const HRESULT run = QRVProtect(
      [&] {
        profile = InstanciateZLPMiniStartUp(PredefinedType, _container);
        // The new object must answer both the general profile interface, which InitReliefProfile
        // uses, and the predefined one, which the radius creation uses.
        if (!QRVISmReliefProfile_var(profile.Get()) || !QRVISmReliefProfile_Predefined_var(profile.Get()))
          return status = E_FAIL;
        status = InitReliefProfile(profile);
        if (SUCCEEDED(status)) status = CreateReliefProfileRadius(profile);
        return status;
      },
      __FILE__, __LINE__);
  return FAILED(run) ? E_FAIL : status;
}

HRESULT QRVSm_CornerReliefFactory::CreateUserReliefProfile(QRVISpecObject_var& profile) {
  profile = nullptr;
  if (FAILED(CheckInputs())) return E_FAIL;
  HRESULT status = E_FAIL;
  const HRESULT run = QRVProtect(
      [&] {
        profile = InstanciateZLPMiniStartUp(UserType, _container);
        if (!QRVISmReliefProfile_var(profile.Get()) || !QRVISmReliefProfile_User_var(profile.Get()))
          return status = E_FAIL;
        // Any success code of the initialisation becomes a plain S_OK and any failure a plain
        // E_FAIL. A user profile gets no radius.
        status = SUCCEEDED(InitReliefProfile(profile)) ? S_OK : E_FAIL;
        return status;
      },
      __FILE__, __LINE__);
  return FAILED(run) ? E_FAIL : status;
}

HRESULT QRVSm_CornerReliefFactory::InitReliefProfile(const QRVISpecObject_var& profile) {
  const QRVISmReliefProfile_var relief(profile.Get());
  if (!relief) return E_FAIL;
  if (const HRESULT set = relief->SetDefinitionView(FlatDefinitionView); FAILED(set)) return set;
  // Mode 1 needs both conditions. Type 1 with automatic centre 0 gives 1; type 1 with automatic
  // centre 1 gives 0, and so does type 2 with automatic centre 0.
  return relief->SetPositionMode(_predefinedType == CircleType && _autoCenter == 0 ? 1 : 0);
}

// The radius is a plain value: later edits of the part's thickness or bend radius leave it.
HRESULT QRVSm_CornerReliefFactory::CreateReliefProfileRadius(const QRVISpecObject_var& profile) {
  const QRVINewDescendants_var children(profile.Get());
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  if (!children || !predefined) return E_FAIL;
  const HRESULT typed = predefined->SetType(CircleType);
  if (FAILED(typed)) return typed;
  const QRVICkeParmFactory_var factory(_container.Get());
  // From here on, a missing factory, parameter or manipulator ends the method with the success
  // code of SetType. The profile then keeps its type but gets no radius dimension, so a success
  // does not prove that a radius exists.
  if (!factory) return typed;

  // The limits and the step are scaled for the container in which the parameter is created.
  const double lower = QRVExtremeScaleServices::ScaleTheValue(SmallestRadius, _container.Get());
  const double upper = QRVExtremeScaleServices::ScaleTheValue(LargestRadius, _container.Get());
  const double step = QRVExtremeScaleServices::ScaleTheValue(RadiusStep, _container.Get());

  double radius = 0.0;
  if (_parameters) {
    QRVISpecObject_var bendRadius;
    QRVISpecObject_var thickness;
    _parameters->GetDefaultRadiusParm(bendRadius);
    _parameters->GetThicknessParm(thickness);
    // The starting radius is bend radius plus thickness: 2 and 1 give 3, valuated below as 0.003.
    // A last-used radius above zero replaces the sum, so 5 gives 0.005; zero or a negative value
    // leaves the sum in place.
    radius = StoredValueOf(bendRadius) + StoredValueOf(thickness);
  }
  if (_radius > 0.0) radius = _radius;

  const QRVICkeParm_var parameter = factory->CreateLength(RadiusName, 0.0);
  if (!parameter) return typed;
  parameter->Valuate(radius / MillimetresPerMetre);
  const QRVIParmManipulator_var manipulator = factory->CreateManipulator();
  if (!manipulator) return typed;
  manipulator->SetRange(lower, ExcludedBound, upper, NoBound);
  manipulator->SetStep(step);
  parameter->SetManipulator(manipulator.Get());

  // The parameter is tied to the profile twice: as the single entry of its dimensions, through
  // which the radius is read, and as its child, which gives it a place under the profile.
  QRVListValQRVISpecObject_var dimensions;
  dimensions.Append(QRVISpecObject_var(parameter.Get()));
  predefined->SetDimensions(dimensions);
  children->AddChild(parameter.Get());
  return typed;
}

HRESULT QRVSm_CornerReliefFactory::SetCornerReliefInputs(const QRVISpecObject_var& cornerRelief,
                                                         const QRVISpecObject_var& profile) {
  const QRVISmCornerRelief_var relief(cornerRelief.Get());
  // _parameters is set by CheckInputs alone, so this step fails unless a creation method has run
  // that check first.
  if (!relief || !profile || !_parameters) return E_FAIL;
  QRVISpecObject_var thickness;
  _parameters->GetThicknessParm(thickness);
  // Thickness, profile and orientation are written in this order, and the first failure stops the
  // sequence; what was written before it stays.
  HRESULT status = relief->SetThicknessParameter(thickness);
  if (FAILED(status)) return status;
  status = relief->SetReliefProfile(profile);
  if (FAILED(status)) return status;
  // Only a user profile needs an orientation, which starts as true. With a predefined profile the
  // method ends with the result of SetReliefProfile.
  if (QRVISmReliefProfile_User_var(profile.Get())) {
    const QRVICkeParmFactory_var factory(_container.Get());
    const QRVICkeParm_var orientation =
        factory ? factory->CreateBoolean(OrientationName, QRVCke::True) : nullptr;
    if (!orientation) return E_FAIL;
    status = relief->SetOrientationParameter(QRVISpecObject_var(orientation.Get()));
    if (SUCCEEDED(status))
      if (const QRVINewDescendants_var children(cornerRelief.Get()); children)
        children->AddChild(orientation.Get());
  }
  return status;
}

// Works on an existing relief and needs neither the container nor the reference, so CheckInputs is
// not called.
HRESULT QRVSm_CornerReliefFactory::SetReliefProfile(const QRVISpecObject_var& cornerRelief,
                                                    const QRVISpecObject_var& profile) {
  const QRVISmCornerRelief_var relief(cornerRelief.Get());
  const QRVINewDescendants_var children(cornerRelief.Get());
  if (!relief || !children || !profile) return E_FAIL;
  HRESULT status = E_FAIL;
  const HRESULT run = QRVProtect(
      [&] {
        QRVISpecObject_var current;
        relief->GetReliefProfile(current);
        // Giving the relief the profile it already has succeeds without a change. Without this
        // test the profile could be removed from the children and then added again.
        if (current && current == profile) return status = S_OK;
        if (current) {
          const QRVListValQRVISpecObject_var profiles = children->GetDirectChildren("QRVISmReliefProfile");
          // The old profile leaves the children only when it is their single profile. If the
          // relief has several profile children, or one that is not the current profile, they all
          // stay.
          if (profiles.Size() == 1 && profiles[1] == current) children->RemoveChild(current.Get());
        }
        status = relief->SetReliefProfile(profile);
        // The new profile becomes a child only after the relief has accepted it as its profile.
        if (SUCCEEDED(status)) children->AddChild(profile.Get());
        return status;
      },
      __FILE__, __LINE__);
  return FAILED(run) ? E_FAIL : status;
}
