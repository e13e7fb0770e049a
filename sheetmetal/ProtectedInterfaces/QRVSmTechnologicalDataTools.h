// The feature, body and results that the technological processes of a feature are read from.
#pragma once

#include "QRVIPrtPart.h"

class QRV_EXPORT QRVSmTechnologicalDataTools {
 public:
  explicit QRVSmTechnologicalDataTools(const QRVISpecObject_var& feature);

  // The body that holds the feature, or the given one; S_FALSE (1) when there is none, and then the
  // out feature is left null. Otherwise the last active sheet feature of that body, or null.
  HRESULT GetActiveLastZLPFeature(QRVISpecObject_var& lastFeature,
                                  const QRVIMechanicalTool_var& tool = nullptr) const;

 private:
  QRVISpecObject_var _feature;
};
