// A value that no sheet can be built with, refused where a feature or the part first reads it, before
// any geometry: the error names the parameter as the feature shows it and the value it was given.
#pragma once

#include "QRVICkeParm.h"
#include "QRVSmFailure.h"

// The key of that error; its text takes the parameter's name and its value.
inline constexpr const char* QRVSmBadValueKey = "QRVBendoraInputError_ERR_0970";

// The failure of the parameter's value: its name and its value with its unit, or "not a number".
QRV_EXPORT HRESULT QRVSmBadValue(const QRVICkeParm_var& parameter, const char* source, int line);
