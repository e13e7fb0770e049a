// Kernel operations that tests and samples use before the real operators exist. No kernel type here.
#pragma once

#include "QRVMathAxis.h"

class QRVBody;
class QRVGeoFactory;

// The solid less a through cylinder on the axis (the axis origin at or below the solid), by the
// kernel's non-destructive boolean and the importer: untouched cells come back as themselves.
QRV_EXPORT QRVBody* QRVKernelDrill(QRVGeoFactory& factory, const QRVBody& solid, const QRVMathAxis& axis,
                                   double radius, double length);
