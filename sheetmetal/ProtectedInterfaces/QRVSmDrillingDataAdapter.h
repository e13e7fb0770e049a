// Base of the drilling data of holes: the creation view of the feature, and the axis of its last
// cutting process in that view or in the other one, brought up to date to the last active sheet
// feature of its body.
#pragma once

#include "QRVISmDrillingData.h"

class QRV_EXPORT QRVSmDrillingDataAdapter : public virtual QRVISmDrillingData {
  QRV_CLASS(QRVSmDrillingDataAdapter, QRVBaseUnknown)
 public:
  // The name is left as it was when the feature is no sheet feature.
  HRESULT GetViewCreation(QRVUnicodeString& viewName) override;
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override;
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override;

 protected:
  // The code is that of the axis query of the process.
  virtual HRESULT GetPositionInView(const QRVUnicodeString& viewName, QRVMathPoint& point,
                                    QRVMathDirection& direction);
};
