#include "QRVServices.h"

double QRVExtremeScaleServices::ScaleTheValue(double value, const QRVBaseUnknown*) { return value; }

double QRVToleranceServices::GetToleranceForLengthes(const QRVBaseUnknown*) { return lengthTolerance; }
