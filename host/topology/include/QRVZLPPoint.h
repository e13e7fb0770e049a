// The wrapper of a point of the factory.
#pragma once

#include "QRVPoint.h"
#include "QRVZLPGeometry.h"

class QRV_EXPORT QRVZLPPoint : public QRVZLPGeometry {
 public:
  explicit QRVZLPPoint(QRVSoftwareConfiguration* configuration = nullptr, QRVPoint* point = nullptr)
      : QRVZLPGeometry(configuration, point) {}
  QRVPoint* GetPoint() const { return static_cast<QRVPoint*>(GetObject()); }
};
