// Whether the technological-result generators answer: 1 unless the environment defines
// "QRVZLPThreadTapAnalysisActivate_Rollback", asked at every call. The arguments are not read; the
// five names are one test.
#pragma once

#include "QRVBaseUnknown.h"

extern "C" {
QRV_EXPORT int QRVSmTRGeneratorFlangedHolePrecond(QRVBaseUnknown* object);
QRV_EXPORT int QRVSmTRGeneratorHolePrecond(QRVBaseUnknown* object);
QRV_EXPORT int QRVSmTRGeneratorPatternPrecond(QRVBaseUnknown* object);
QRV_EXPORT int QRVSmTRGeneratorSmSolidPrecond(QRVBaseUnknown* object);
QRV_EXPORT int QRVSmTRGeneratorThreadPrecond(QRVBaseUnknown* object);
}
