// The parameter sets under a part's sheet-metal parameters: the general parameters (thickness, K
// factor, default and minimum bend radius, sheet standard), the bending, hole-properties, stamping and
// carton parameters. Setters and getters of lengths use millimetres.
#pragma once

#include "QRVICkeParm.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmGeneralParameter : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmGeneralParameter, QRVBaseUnknown)
 public:
  virtual HRESULT SetThicknessParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetThicknessParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetThickness(double millimetres) = 0;
  virtual HRESULT GetThickness(double& millimetres) = 0;
  virtual HRESULT SetKFactorParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetKFactorParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetKFactor(double kFactor) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  virtual HRESULT SetSheetMetalStandardParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetSheetMetalStandardParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetBendRadiusParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetBendRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetBendRadius(double millimetres) = 0;
  virtual HRESULT GetBendRadius(double& millimetres) = 0;
  virtual HRESULT SetMinimumBendRadiusParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetMinimumBendRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetMinimumBendRadius(double millimetres) = 0;
  virtual HRESULT GetMinimumBendRadius(double& millimetres) = 0;
};
QRV_HANDLE(QRVISmGeneralParameter);

class QRV_EXPORT QRVISmBendingParameters : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBendingParameters, QRVBaseUnknown)
 public:
  virtual HRESULT GetBendTableParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetBendTable(QRVISpecObject_var& table) = 0;
};
QRV_HANDLE(QRVISmBendingParameters);

// The standard of a kind of hole: 0 clearance, 1 index, 2 manufacturing, 3 fastener, 4 the
// hole-properties set's own.
class QRV_EXPORT QRVISmHolePropertiesParameters : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmHolePropertiesParameters, QRVBaseUnknown)
 public:
  virtual HRESULT SetStandardParm(int kind, const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetStandardParm(int kind, QRVISpecObject_var& parameter) = 0;
};
QRV_HANDLE(QRVISmHolePropertiesParameters);

// The standard of a kind of stamp, 15 to 19 and 22 to 26.
class QRV_EXPORT QRVISmStampingParameters : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStampingParameters, QRVBaseUnknown)
 public:
  virtual HRESULT SetStandardParm(int kind, const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetStandardParm(int kind, QRVISpecObject_var& parameter) = 0;
};
QRV_HANDLE(QRVISmStampingParameters);

class QRV_EXPORT QRVISmCartonParameters : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmCartonParameters, QRVBaseUnknown)
};
QRV_HANDLE(QRVISmCartonParameters);

// What sibling libraries read of a part: its thickness and K factor, and the creation of its parameters
// when they are missing.
class QRV_EXPORT QRVIStmInternalParameter : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalParameter, QRVBaseUnknown)
 public:
  // With a reference for the caller.
  virtual HRESULT GetThicknessParm(QRVICkeParm*& parameter) = 0;
  // -0.1 when the part has no parameters.
  virtual HRESULT GetThickness(double& millimetres) = 0;
  virtual HRESULT SetThickness(const double& millimetres) = 0;
  virtual HRESULT GetKFactorParm(QRVICkeParm*& parameter) = 0;
  // 1 when the part had them already.
  virtual HRESULT CreateSheetMetalParametersIfNeeded() = 0;
};
QRV_HANDLE(QRVIStmInternalParameter);
