// The K factor of a feature: where the neutral fibre of its bends lies across the thickness. A K factor
// is free (a value) or set to standard (driven by a relation derived from the part's K-factor relation),
// and is evaluated for any bend radius. 0 is success, 1 that nothing had to be done.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmRootManageKFactor : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmRootManageKFactor, QRVBaseUnknown)
 public:
  // Without force, only a K factor driven by one of the library's relations is changed.
  virtual HRESULT SetStandardKFactor(const unsigned char& force) = 0;
  virtual unsigned char IsSetToStandard() = 0;
  virtual HRESULT DeactivateStandardKFactor() = 0;
  // The radius is in metres here, as parameters are created.
  virtual HRESULT CreateKFactor(const double& kFactor, const double& radius,
                                const QRVISpecObject_var& father) = 0;
  // The radius follows the source parameter; none without a source.
  virtual HRESULT CreateKFactor(const double& kFactor, const QRVISpecObject_var& radiusSource,
                                const QRVISpecObject_var& father) = 0;
};
QRV_HANDLE(QRVISmRootManageKFactor);

class QRV_EXPORT QRVISmManageKFactor : public virtual QRVISmRootManageKFactor {
  QRV_INTERFACE(QRVISmManageKFactor, QRVISmRootManageKFactor)
 public:
  virtual HRESULT SetKFactor(const double& value) = 0;
  // In millimetres.
  virtual HRESULT SetKFactorRadius(const double& radius) = 0;
  virtual HRESULT SetKFactorRadius(const QRVUnicodeString& body,
                                   const QRVListValQRVBaseUnknown_var& inputs) = 0;
  virtual HRESULT SetKFactorRadius(const QRVISpecObject_var& source) = 0;
  // For a bend radius in millimetres.
  virtual HRESULT GetKFactor(const double& radius, double& kFactor) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  virtual HRESULT GetKFactorParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactorRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactorRadius(double& radius) = 0;
};
QRV_HANDLE(QRVISmManageKFactor);

// One K factor per bend, bends counted from 1; the root operations act on every bend and each creation
// adds one.
class QRV_EXPORT QRVISmManageMultiKFactor : public virtual QRVISmRootManageKFactor {
  QRV_INTERFACE(QRVISmManageMultiKFactor, QRVISmRootManageKFactor)
 public:
  virtual int GetNumberOfKFactors() = 0;
  virtual HRESULT SetStandardKFactor(const int& i, const unsigned char& force) = 0;
  virtual unsigned char IsSetToStandard(const int& i) = 0;
  virtual HRESULT DeactivateStandardKFactor(const int& i) = 0;
  virtual HRESULT SetKFactor(const int& i, const double& value) = 0;
  virtual HRESULT SetKFactorRadius(const int& i, const double& radius) = 0;
  virtual HRESULT SetKFactorRadius(const int& i, const QRVISpecObject_var& source) = 0;
  virtual HRESULT GetKFactor(const int& i, const double& radius, double& kFactor) = 0;
  virtual HRESULT GetKFactor(const int& i, double& kFactor) = 0;
  virtual HRESULT GetKFactorParm(const int& i, QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactorRadiusParm(const int& i, QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactorRadius(const int& i, double& radius) = 0;

  using QRVISmRootManageKFactor::DeactivateStandardKFactor;
  using QRVISmRootManageKFactor::IsSetToStandard;
  using QRVISmRootManageKFactor::SetStandardKFactor;
};
QRV_HANDLE(QRVISmManageMultiKFactor);
