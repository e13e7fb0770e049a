// The resolutions and test epsilons of a geometry factory's tolerance, or of the default tolerance when
// no factory is given.
#pragma once

#include "QRVTolerance.h"

class QRVGeoFactory;

class QRV_EXPORT QRVZLPTolerance {
 public:
  explicit QRVZLPTolerance(QRVGeoFactory* factory = nullptr) : _factory(factory) {}
  virtual ~QRVZLPTolerance();

  HRESULT SetFactory(QRVGeoFactory* factory);
  QRVGeoFactory* GetFactory() const { return _factory; }

  // The length readers report a tolerance whose status is set, and answer its value all the same.
  double GetLengthResolution() const;
  double EpsgForLengthTest() const;
  double LargeEpsgForLengthTest() const;
  double GetAngleResolution() const;
  double EpsgForRelativeTest() const;
  double SquareEpsgForRelativeTest() const;

 protected:
  // Fetched from the factory at every call.
  const QRVTolerance& GetTolerance() const;

 private:
  const QRVTolerance& CheckedTolerance() const;

  QRVGeoFactory* _factory;  // not owned
};
