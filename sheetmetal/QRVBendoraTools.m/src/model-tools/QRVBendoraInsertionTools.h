// Where a sheet-metal feature may be inserted in the part's history, and which feature comes before a
// given one.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVBendoraInsertionTools {
 public:
  // True after a sheet-metal feature. Otherwise the containers are searched back from the feature and
  // up through their fathers: a sheet-metal feature before it allows the insertion; with
  // refuseBehaviourFeature, a solid feature met first refuses it ("QRVBendoraInputError_ERR_0020").
  // Without needSheetMetalBefore, any place outside a solid set is allowed. A solid set refuses with
  // "QRVBendoraInputError_ERR_0022", and no sheet-metal feature before the place with
  // "QRVBendoraInputError_ERR_0009".
  HRESULT CanBeInsertedAfter(const QRVISpecObject_var& feature, unsigned char needSheetMetalBefore,
                             unsigned char refuseBehaviourFeature, unsigned char& answer);
  HRESULT CanBeInsertedAfterCurrentFeature(const QRVIPrtPart_var& part, unsigned char needSheetMetalBefore,
                                           unsigned char refuseBehaviourFeature, unsigned char& answer);
  HRESULT CanBeInsertedAfterCurrentFeature(const QRVIPrtPart_var& part, unsigned char needSheetMetalBefore,
                                           unsigned char& answer);
  // A body or set is its own previous feature.
  HRESULT GetPreviousFeature(const QRVISpecObject_var& feature, QRVISpecObject_var& previous);
};
