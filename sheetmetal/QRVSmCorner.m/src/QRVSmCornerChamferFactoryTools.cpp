/*
 * Gives a new parameter its manipulator, which carries the step and the allowed range, and hangs
 * the parameter under its feature. A manipulator comes from the parameter factory with its step,
 * gets its range, and is then set on the parameter. Where an object or interface is missing the
 * step is skipped without a word to the caller, as these functions return nothing.
 */
#include "QRVSmCornerChamferFactoryTools.h"

#include "QRVIDescendants.h"
#include "QRVServices.h"

namespace {

// Both bounds of the ranges are included.
constexpr int IncludedBound = 2;
constexpr double LengthLow = 0.01;
constexpr double LengthHigh = 99999.0;
constexpr double LengthStep = 1.0;
constexpr double AngleLow = 0;
constexpr double AngleHigh = 180.0;
constexpr double AngleStep = 0.1;

}  // namespace

namespace QRVSmCornerChamferFactoryTools {

void GiveLengthManipulator(QRVICkeParmFactory& factory, const QRVICkeParm_var& parameter,
                           const QRVIContainer_var& container) {
  if (!parameter) return;
  const auto scaled = [&](double value) {
    return QRVExtremeScaleServices::ScaleTheValue(value, container.Get());
  };
  const QRVIParmManipulator_var manipulator = factory.CreateManipulator(scaled(LengthStep));
  if (!manipulator) return;
  manipulator->SetRange(scaled(LengthLow), IncludedBound, scaled(LengthHigh), IncludedBound);
  parameter->SetManipulator(manipulator.Get());
}

// Angles do not depend on the model's scale, so the constants are used as they stand and no
// container is needed: 0 to 180 by 0.1 makes 1800 steps.
void GiveAngleManipulator(QRVICkeParmFactory& factory, const QRVICkeParm_var& parameter) {
  if (!parameter) return;
  const QRVIParmManipulator_var manipulator = factory.CreateManipulator(AngleStep);
  if (!manipulator) return;
  manipulator->SetRange(AngleLow, IncludedBound, AngleHigh, IncludedBound);
  parameter->SetManipulator(manipulator.Get());
}

void Attach(const QRVISpecObject_var& feature, const char* attribute, const QRVICkeParm_var& parameter) {
  if (!feature || !parameter) return;
  if (const QRVISpecAttrAccess_var access(feature.Get()); access)
    if (const QRVISpecAttrKey_var key = access->GetAttrKey(attribute); key)
      access->SetSpecObject(key, parameter.Get());
  // Does not depend on the attribute: a parameter whose name has no key in the feature still
  // becomes its child.
  if (const QRVINewDescendants_var children(feature.Get()); children) children->AddChild(parameter.Get());
}

}  // namespace QRVSmCornerChamferFactoryTools
