// One flat curve of a flange's bend for a technological process.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVSoftwareConfiguration.h"

// The curve named (OML, IML, CLB, OML2...) built by the flat curve operator of flanges on the flat body:
// the bend's support 2 and bend faces are the flange's result faces, its support 1 the flange's input
// faces, with the flange's radius, angle and K factor. Null, and E_FAIL, without a configuration or when
// the operator fails.
HRESULT QRVStmBuildFlangeFlatCurve(QRVSoftwareConfiguration* configuration, QRVGeoFactory* factory,
                                   const char* curve, const QRVListPtrQRVCell& resultTops,
                                   const QRVListPtrQRVCell& resultBottoms, const QRVListPtrQRVCell& inputTops,
                                   const QRVListPtrQRVCell& inputBottoms, QRVBody* flatBody, double thickness,
                                   double radius, double angle, double kFactor, QRVBody*& curves);
