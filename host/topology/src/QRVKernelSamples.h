// Kernel operations that tests and samples use before the real operators exist. No kernel type here.
#pragma once

#include "QRVMathAxis.h"

class QRVBody;
class QRVGeoFactory;

// The solid less a through cylinder on the axis (the axis origin at or below the solid), by the
// kernel's non-destructive boolean and the importer: untouched cells come back as themselves.
QRV_EXPORT QRVBody* QRVKernelDrill(QRVGeoFactory& factory, const QRVBody& solid, const QRVMathAxis& axis,
                                   double radius, double length);

// The body's twin brought back through the importer, without history: every cell is a twin, so the
// answer holds the very same cells and domains.
QRV_EXPORT QRVBody* QRVKernelReimport(QRVGeoFactory& factory, const QRVBody& body);

// A kernel copy of the body's twin that shares its geometry, brought back with the body as input: the
// copies are recognised as the body's own cells.
QRV_EXPORT QRVBody* QRVKernelCopyBack(QRVGeoFactory& factory, const QRVBody& body);
