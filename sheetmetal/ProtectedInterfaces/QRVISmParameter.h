// The sheet-metal parameters of a part: its thickness, default bend radius and K-factor, the tables
// that drive them, and the sub-features that hold them. The part and its parameters feature both
// answer it. A read of a missing parameter gives a negative code and leaves the output as it was.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmParameter : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmParameter, QRVBaseUnknown)
 public:
  // Negative when the part has no parameters feature.
  virtual HRESULT IsSheetMetalParameters() = 0;
  virtual HRESULT GetThicknessParm(QRVISpecObject_var& parameter) = 0;
  // In millimetres.
  virtual HRESULT GetThickness(double& thickness) = 0;
  virtual HRESULT GetKFactorParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  virtual HRESULT GetDefaultRadiusParm(QRVISpecObject_var& parameter) = 0;
  // In millimetres.
  virtual HRESULT GetDefaultRadius(double& radius) = 0;
  // The design table that drives the thickness.
  virtual HRESULT GetThicknessDesignTable(QRVISpecObject_var& table) = 0;
  // With `activeOnly`, a table that is a relation and is not active is none.
  virtual HRESULT GetBendTable(QRVISpecObject_var& table, unsigned char activeOnly) = 0;
  // The key of the attribute by which the bend table hangs on the feature that holds it.
  virtual HRESULT GetAttrToSMPBendTableKey(QRVISpecAttrKey_var& key, QRVISpecObject_var& feature) = 0;
  // The carton parameters sub-feature; empty when there is none.
  virtual HRESULT GetCartonParameters(QRVISpecObject_var& parameters) = 0;
};
QRV_HANDLE(QRVISmParameter);
