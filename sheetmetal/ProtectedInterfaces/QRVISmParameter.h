// The sheet-metal parameters of a part: its thickness, K factor, default and minimum bend radius, sheet
// standard, bend table, hole and stamp standards, and the tables that drive them. The part, an old part
// feature and the parameters feature all answer it, whichever layout the part keeps them in. Lengths are
// in millimetres. A read of a missing parameter gives a negative code.
#pragma once

#include "QRVICkeRelation.h"
#include "QRVISmParameterSets.h"

class QRV_EXPORT QRVISmParameter : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmParameter, QRVBaseUnknown)
 public:
  // Negative when the part has no parameters feature.
  virtual HRESULT IsSheetMetalParameters() = 0;
  // The root check of the features made on a part: 0 when the object is, or holds, the part's
  // sheet-metal parameters feature; E_FAIL otherwise.
  HRESULT CheckRootParameters() { return SUCCEEDED(IsSheetMetalParameters()) ? S_OK : E_FAIL; }
  // Makes the parameters of a part that has none, with their default values.
  virtual HRESULT CreateSheetMetalParameters() = 0;
  virtual HRESULT GetGeneralParameters(QRVISmGeneralParameter_var& parameters) = 0;
  virtual HRESULT GetThicknessParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetThickness(double& thickness) = 0;
  virtual HRESULT SetThickness(double thickness) = 0;
  virtual HRESULT GetKFactorParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  virtual HRESULT SetKFactor(double kFactor) = 0;
  virtual HRESULT GetDefaultRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetDefaultRadius(double& radius) = 0;
  virtual HRESULT SetDefaultRadius(double radius) = 0;
  virtual HRESULT GetMinimumBendRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetMinimumBendRadius(double& radius) = 0;
  virtual HRESULT SetMinimumBendRadius(double radius) = 0;
  virtual HRESULT GetSheetMetalStandardParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetSheetMetalStandard(QRVUnicodeString& standard) = 0;
  virtual HRESULT SetSheetMetalStandard(QRVUnicodeString standard) = 0;
  // The design table that drives the thickness.
  virtual HRESULT GetThicknessDesignTable(QRVIDesignTable_var& table) = 0;
  // A table of available sheets from a stored standard, which then drives the parameters.
  virtual HRESULT CreateThicknessTable(QRVBaseUnknown* source) = 0;
  // The standard of a kind of stamp; a family other than 0 asks the aerospace set.
  virtual HRESULT GetStampStandardParm(int kind, QRVISpecObject_var& parameter, int family) = 0;
  virtual HRESULT GetStampStandard(int kind, QRVUnicodeString& standard, int family) = 0;
  virtual HRESULT GetHoleStandard(QRVUnicodeString& standard, int kind) = 0;
  virtual HRESULT GetHoleStandardParm(QRVISpecObject_var& parameter, int kind) = 0;
  virtual HRESULT GetBendTableParm(QRVISpecObject_var& parameter) = 0;
  // With `activeOnly`, a table that is a relation and is not active is none.
  virtual HRESULT GetBendTable(QRVISpecObject_var& table, unsigned char activeOnly) = 0;
  // The key of the attribute by which the bend table hangs on the feature that holds it.
  virtual HRESULT GetAttrToSMPBendTableKey(QRVISpecAttrKey_var& key, QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetBendingParameters(QRVISmBendingParameters_var& parameters) = 0;
  virtual HRESULT GetCartonParameters(QRVISmCartonParameters_var& parameters) = 0;
  // Follows the choice of a row of the thickness table into the other parameter sets.
  virtual HRESULT SubscribeToThicknessTable() = 0;
  virtual HRESULT RemoveThicknessTableSubscription() = 0;
};
QRV_HANDLE(QRVISmParameter);
