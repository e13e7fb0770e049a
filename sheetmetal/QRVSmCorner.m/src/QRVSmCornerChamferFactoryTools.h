// What the two factories share to make a knowledge parameter under a new feature.
#pragma once

#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVISpecObject.h"

namespace QRVSmCornerChamferFactoryTools {

// The length parameters range from 0.01 to 99999 by steps of 1, all scaled to the model; the angles
// from 0 to 180 degrees by steps of 0.1.
void GiveLengthManipulator(QRVICkeParmFactory& factory, const QRVICkeParm_var& parameter,
                           const QRVIContainer_var& container);
void GiveAngleManipulator(QRVICkeParmFactory& factory, const QRVICkeParm_var& parameter);

// Stores the parameter as the attribute of its name, when the feature's start-up has one, and appends it
// to the feature's descendants. Nothing without a parameter.
void Attach(const QRVISpecObject_var& feature, const char* attribute, const QRVICkeParm_var& parameter);

}  // namespace QRVSmCornerChamferFactoryTools
