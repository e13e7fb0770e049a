// The wrapper of a curve.
#pragma once

#include "QRVCurve.h"
#include "QRVZLPGeometry.h"

// The constructor's parameter type is what makes the static downcast in GetCurve valid; a wrapper
// made without a curve answers null.
class QRV_EXPORT QRVZLPCurve : public QRVZLPGeometry {
 public:
  explicit QRVZLPCurve(QRVSoftwareConfiguration* configuration = nullptr, QRVCurve* curve = nullptr)
      : QRVZLPGeometry(configuration, curve) {}
  QRVCurve* GetCurve() const { return static_cast<QRVCurve*>(GetObject()); }
};
