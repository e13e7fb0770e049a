/*
 * Answers resolutions and epsilons from the tolerance of the factory, or from the default
 * tolerance while no factory is set. The length values pass through CheckedTolerance, which
 * reports a tolerance of positive status first; the angle and relative values are read without
 * that report.
 */
#include "QRVZLPTolerance.h"

#include "QRVError.h"
#include "QRVGeoFactory.h"

// Clears the pointer without releasing the factory, which this class does not own.
QRVZLPTolerance::~QRVZLPTolerance() { _factory = nullptr; }

HRESULT QRVZLPTolerance::SetFactory(QRVGeoFactory* factory) {
  _factory = factory;
  return S_OK;
}

const QRVTolerance& QRVZLPTolerance::GetTolerance() const {
  return _factory ? _factory->GetTolerance() : QRVGetDefaultTolerance();
}

const QRVTolerance& QRVZLPTolerance::CheckedTolerance() const {
  const QRVTolerance& tolerance = GetTolerance();
  if (tolerance.GetStatus() > 0) QRVToleranceError(tolerance);
  return tolerance;
}

double QRVZLPTolerance::GetLengthResolution() const {
  return CheckedTolerance().GetResolution(QRVTolerance::Length);
}
double QRVZLPTolerance::EpsgForLengthTest() const { return CheckedTolerance().EpsgForLengthTest(); }
double QRVZLPTolerance::LargeEpsgForLengthTest() const { return CheckedTolerance().LargeEpsgForLengthTest(); }
double QRVZLPTolerance::GetAngleResolution() const {
  return GetTolerance().GetResolution(QRVTolerance::Angle);
}
double QRVZLPTolerance::EpsgForRelativeTest() const { return GetTolerance().EpsgForRelativeTest(); }
double QRVZLPTolerance::SquareEpsgForRelativeTest() const {
  return GetTolerance().SquareEpsgForRelativeTest();
}
