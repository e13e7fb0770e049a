// The part-design error raised when the profile of a feature cannot be resolved, such as a
// positioning sketch whose support has gone. Callers that treat any part-design input error alike
// still catch it as one.
#pragma once

#include "QRVError.h"

QRV_ERROR_CLASS(QRVPrtProfileInputError, QRVPrtInputError);
QRV_HANDLE(QRVPrtProfileInputError);
