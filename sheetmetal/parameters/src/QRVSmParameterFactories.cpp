/*
 * Creates the parameter features of a sheet-metal part inside the container that each factory
 * holds, and fills some of them with knowledge parameters. A factory first instantiates the
 * feature in a frame guarded by QRVProtect, then, when literals are asked for, calls
 * CreateLitterals, which stores each parameter through the feature's own interface and adds it to
 * its descendants. Bending, hole and stamping sets share CreateSet, while the general parameters
 * have their own path because errors are handled differently there. QRVSmCreateGeneralParameters
 * is the free function that runs the general path with literals and then exposes the result.
 */
#include "QRVSmParameterFactories.h"

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIPrtPart.h"
#include "QRVISmManageKFactor.h"
#include "QRVServices.h"
#include "QRVSmParameterTools.h"

namespace {
// A length parameter of the general parameters, with its range and step; stored and aggregated only
// when it has a manipulator.
QRVICkeParm_var CreateGeneralLength(QRVICkeParmFactory& factory, const char* name, double resolution,
                                    double high, double step, double value,
                                    const QRVINewDescendants_var& children,
                                    HRESULT (QRVISmGeneralParameter::*store)(const QRVISpecObject_var&),
                                    QRVISmGeneralParameter& general) {
  // The name is given at creation and the real value only at the end, after range and step are
  // set. A parameter without a manipulator is still valued and returned, but the feature does not
  // know it.
  const QRVICkeParm_var parameter = factory.CreateLength(name, 0.0);
  if (!parameter) return nullptr;
  if (const QRVIParmManipulator_var manipulator = parameter->GetManipulator(); manipulator) {
    manipulator->SetRange(resolution, 2, high, 0);
    manipulator->SetStep(step);
    (general.*store)(QRVISpecObject_var(parameter.Get()));
    children->AddChild(parameter.Get());
  }
  parameter->Valuate(value);
  return parameter;
}
}  // namespace

HRESULT QRVSmGeneralParameterFactory::CreateSmGeneralParameters(QRVISpecObject_var& feature,
                                                                unsigned char withLiterals) {
  // Starts as a failure, so an error raised before CreateLitterals has answered is reported as
  // E_FAIL.
  HRESULT result = E_FAIL;
  if (!_container) return E_FAIL;
  const HRESULT code = QRVProtect(
      [&] {
        feature = InstanciateZLPMiniStartUp("QRVSm_GeneralParameters", _container);
        // Literals are made only when the flag is exactly 1 and the new feature offers the general
        // interface.
        if (feature && QRVISmGeneralParameter_var(feature.Get()) && withLiterals == 1)
          result = CreateLitterals(feature);
        return S_OK;
      },
      QRV_HERE);
  // The error is flushed here and the caller sees just the result code, whereas CreateSet throws
  // it on.
  if (FAILED(code))
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
  return result;
}

HRESULT QRVSmGeneralParameterFactory::CreateLitterals(QRVISpecObject_var& feature) {
  const QRVISmGeneralParameter_var general(feature.Get());
  const QRVINewDescendants_var children(feature.Get());
  const QRVICkeParmFactory_var factory(_container.Get());
  const QRVIPrtContainer_var part(_container.Get());
  QRVGeoFactory* geometry = part ? part->GetGeometricContainer() : nullptr;
  // Every interface is checked before the first parameter is made, so this failure leaves the
  // feature without a partial set.
  if (!feature || !general || !children || !factory || !geometry) return E_FAIL;

  // The geometric resolution of the part is the lower bound of both lengths, so their range
  // follows the tolerance of the model.
  const double resolution = geometry->GetTolerance().GetResolution(0);
  // Lengths are valued in metres, so 0.002 is 2 mm before scaling. The upper bound and the step go
  // through the same scaling, which keeps them consistent with the value in a part of another
  // scale.
  const double twoMillimetres = QRVExtremeScaleServices::ScaleTheValue(0.002, geometry);
  const double high = QRVExtremeScaleServices::ScaleTheValue(99999.0, geometry);
  const double step = QRVExtremeScaleServices::ScaleTheValue(1.0, geometry);
  CreateGeneralLength(*factory, "Thickness", resolution, high, step, twoMillimetres, children,
                      &QRVISmGeneralParameter::SetThicknessParm, *general);
  CreateGeneralLength(*factory, "MinimumBendRadius", resolution, high, step, twoMillimetres, children,
                      &QRVISmGeneralParameter::SetMinimumBendRadiusParm, *general);
  // Unlike the two lengths, this string is stored as soon as it exists, with no condition on a
  // manipulator.
  if (const QRVICkeParm_var standard = factory->CreateString("SheetMetalParametersStandard", ""); standard) {
    general->SetSheetMetalStandardParm(QRVISpecObject_var(standard.Get()));
    children->AddChild(standard.Get());
  }

  const QRVISmManageKFactor_var kFactor(feature.Get());
  // By now the lengths and the standard are already attached, and they stay on the feature when
  // this fails.
  if (!kFactor) return E_FAIL;
  kFactor->CreateKFactor(0.5, QRVExtremeScaleServices::ScaleTheValue(0.004, geometry), QRVISpecObject_var());
  // This answer becomes the result of CreateSmGeneralParameters as well.
  return kFactor->SetStandardKFactor(1);
}

HRESULT QRVSmGarbageParameterFactory::CreateSmGarbageParameters(QRVISpecObject_var& feature) {
  if (!_container) return E_FAIL;
  const HRESULT code = QRVProtect(
      [&] {
        feature = InstanciateZLPMiniStartUp("QRVSm_GarbageParameters", _container);
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code))
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Throw(QRV_HERE);
  return E_FAIL;
}

// Interface serves only as a test of the new feature: literals are created when the feature offers
// it. The derived factory decides through InstanciateStartUp and CreateLitterals what is made.
template <class Interface>
HRESULT QRVSmParameterSetFactory::CreateSet(QRVISpecObject_var& feature, unsigned char withLiterals) {
  if (!_container) return E_FAIL;
  // Stays S_OK when no literals are asked for or the feature lacks the interface, since only
  // CreateLitterals can change it.
  HRESULT result = S_OK;
  const HRESULT code = QRVProtect(
      [&] {
        feature = InstanciateStartUp(_container);
        if (feature && QRVHandle<Interface>(feature.Get()) && withLiterals == 1)
          result = CreateLitterals(feature);
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code))
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Throw(QRV_HERE);
  return result;
}

HRESULT QRVSmBendingParametersFactory::CreateBendingParameters(QRVISpecObject_var& feature,
                                                               unsigned char withLiterals) {
  return CreateSet<QRVISmBendingParameters>(feature, withLiterals);
}

HRESULT QRVSmHolePropertiesParametersFactory::CreateHolePropertiesParameters(QRVISpecObject_var& feature,
                                                                             unsigned char withLiterals) {
  return CreateSet<QRVISmHolePropertiesParameters>(feature, withLiterals);
}

HRESULT QRVSmStampingParametersFactory::CreateStampingPropertiesParameters(QRVISpecObject_var& feature,
                                                                           unsigned char withLiterals) {
  return CreateSet<QRVISmStampingParameters>(feature, withLiterals);
}

HRESULT QRVSmStampingParametersFactory::CreateLitterals(QRVISpecObject_var& feature) {
  const QRVISmStampingParameters_var stamping(feature.Get());
  const QRVINewDescendants_var children(feature.Get());
  const QRVICkeParmFactory_var factory(_container.Get());
  if (!feature || !stamping || !children || !factory) return E_FAIL;
  // Each number is the kind under which SetStandardParm files the parameter, so number and name
  // must stay paired: kind 16 receives "BeadStd". The order of the rows is the order in which the
  // children are added.
  constexpr std::pair<int, const char*> standards[] = {
      {16, "BeadStd"},   {15, "ExtrudedHoleStd"},  {19, "SurfaceStampStd"},  {22, "CurveStampStd"},
      {24, "BridgeStd"}, {23, "StiffeningRibStd"}, {17, "CircularStampStd"}, {18, "FlangedCutoutStd"},
      {25, "LouverStd"}, {26, "DowelStd"}};
  // A string that could not be created is skipped and the others still follow, so S_OK does not
  // promise all ten.
  for (const auto& [kind, name] : standards)
    if (const QRVICkeParm_var parameter = factory->CreateString(name, ""); parameter) {
      stamping->SetStandardParm(kind, QRVISpecObject_var(parameter.Get()));
      children->AddChild(parameter.Get());
    }
  return S_OK;
}

HRESULT QRVSmCreateGeneralParameters(const QRVIContainer_var& container, QRVISpecObject_var& feature) {
  // Cleared first, so that a failure before instantiation cannot leave the caller with an earlier
  // feature.
  feature = nullptr;
  QRVSmGeneralParameterFactory factory(container);
  const HRESULT code = factory.CreateSmGeneralParameters(feature, 1);
  // Exposition needs both a successful code and a feature, and comes last so that the literals
  // already exist.
  if (SUCCEEDED(code) && feature) factory.ForKnowledgeExposition(feature);
  return code;
}
