// Kernel operations that tests and samples use before the real operators exist. No kernel type here.
#pragma once

#include <vector>

#include "QRVMathAxis.h"

class QRVBody;
class QRVCurve;
class QRVSurface;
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

// A spline curve through the points, and a spline surface through rows of points, by the kernel's
// interpolation: what a foreign file or a healing step hands over for geometry that may be analytic.
QRV_EXPORT QRVCurve* QRVKernelSplineThrough(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points);
QRV_EXPORT QRVSurface* QRVKernelSplineThrough(QRVGeoFactory& factory,
                                              const std::vector<std::vector<QRVMathPoint>>& rows);

// The profile swept along the vector as the kernel sweeps it, into extrusions of the profile's curves
// (none of its own canonical forms), brought back through the importer.
QRV_EXPORT QRVBody* QRVKernelExtrude(QRVGeoFactory& factory, const QRVBody& profile,
                                     const QRVMathVector& vector);
