// What the cut-out's builds share: the features of a view, the errors of the cut-out's catalogue, and the
// creation of the shape operator.
#pragma once

#include "QRVBody.h"
#include "QRVISpecObject.h"

class QRVGeoFactory;
class QRVSmCutOutNewOperator;
struct QRVTopData;

namespace QRVSmCutOutTools {

// What the base component gives for a view.
enum Role { Input, Shape, Output };

QRVISpecObject_var ViewFeature(const QRVISpecObject_var& feature, const char* view, Role role);
// A failure carrying the error of the key, of the catalogue "QRVSmCutOutError".
HRESULT Failure(const char* key, const char* source, int line);
HRESULT CreateNewOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* skin, QRVBody* profile,
                          QRVSmCutOutNewOperator*& created);

}  // namespace QRVSmCutOutTools
