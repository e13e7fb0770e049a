// What the builds of sheet-metal features read of a feature: what it holds in a view (the feature it
// starts from, its shape and its result), the body of a feature, and the skin type of a face.
#pragma once

#include "QRVBody.h"
#include "QRVISpecObject.h"
#include "QRVSmFaceType.h"

class QRVGeometry;

// The feature of the role in the view: 0 the input, 1 the shape, any other the result. Null when the
// feature is no sheet-metal component or holds none.
QRV_EXPORT QRVISpecObject_var QRVSmViewFeature(QRVBaseUnknown* feature, const char* view, int role);

// The body of the feature; null for none.
QRV_EXPORT QRVBody_var QRVSmBodyOf(const QRVISpecObject_var& feature);

// The skin type of a face; none for a cell that is no face.
QRV_EXPORT QRVSmFaceType QRVSmFaceTypeOf(QRVGeometry* cell);
