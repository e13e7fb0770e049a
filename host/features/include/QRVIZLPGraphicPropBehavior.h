// How a generative copy of a sheet feature carries its graphic properties.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVIZLPGraphicPropBehavior : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPGraphicPropBehavior, QRVBaseUnknown)
 public:
  // Whether the copy reports the properties on the feature's topological storage; E_FAIL for no feature.
  virtual HRESULT IsGenerCopyReportOnFeatureTopoStorage(QRVISpecObject_var feature,
                                                        unsigned char& answer) = 0;
  // Whether the copy reports them with a translation rule.
  virtual HRESULT IsGenerCopyReportWithTranslateRule(unsigned char& answer) = 0;
};
QRV_HANDLE(QRVIZLPGraphicPropBehavior);
