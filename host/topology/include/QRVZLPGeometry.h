// The wrappers: light values made from a software configuration and an object of the factory. They own
// nothing, and none of them is polyhedral.
#pragma once

#include "QRVGeoParams.h"
#include "QRVGeometry.h"

class QRVSoftwareConfiguration;

class QRV_EXPORT QRVZLPGeometry {
 public:
  explicit QRVZLPGeometry(QRVSoftwareConfiguration* configuration = nullptr, QRVGeometry* object = nullptr)
      : _configuration(configuration), _object(object) {}
  virtual ~QRVZLPGeometry() = default;

  QRVGeometry* GetObject() const { return _object; }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const { return _configuration; }
  int IsPolyhedral() const { return 0; }

  // The object, or else its geometry (the curve of an edge, the surface of a face, the point of a
  // vertex), when it answers the type: 0x3000002 asks for any curve and 0x4100003 for a point. Null for
  // another type.
  QRVGeometry* GetZirObject(unsigned int type) const;
  // The line, circle, ellipse, plane, cylinder or cone that its geometry is within the resolution: its
  // own curve or surface when it is one already, a new object when a spline or a swept surface is
  // really one, and null otherwise. A point gives itself.
  QRVGeometry* ExtractCanonicalGeometry() const;
  // The extent of an edge on its curve, or the limits of a curve; E_FAIL for anything else.
  HRESULT GetLimits(QRVCrvLimits& limits) const;
  // By the same recognition; the mode is accepted and ignored.
  int IsALine(int mode = 3) const;
  int IsACircle(int mode = 3) const;

 protected:
  void SetObject(QRVGeometry* object) { _object = object; }

 private:
  QRVSoftwareConfiguration* _configuration;
  QRVGeometry* _object;
};
