// The canonical form of the factory's curves and surfaces, by the recognition that the importer uses:
// the line, circle, ellipse, plane, cylinder or cone that a curve or surface is within the resolution.
#pragma once

#include "QRVCurve.h"
#include "QRVSurface.h"

// The object itself when it is one already, a new object when it is really one over the range, null
// otherwise.
QRVCurve* QRVCanonicalCurve(QRVCurve& curve, const QRVCrvLimits& range);
QRVSurface* QRVCanonicalSurface(QRVSurface& surface, const QRVSurLimits& range);
// The type code of that form, 0 for none, without making an object.
unsigned int QRVCanonicalCurveType(const QRVCurve& curve, const QRVCrvLimits& range);
unsigned int QRVCanonicalSurfaceType(const QRVSurface& surface, const QRVSurLimits& range);
