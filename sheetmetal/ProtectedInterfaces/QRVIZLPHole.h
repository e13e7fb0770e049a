// The hole: circles of one diameter centred on its positioning points, on a top or bottom face of the
// sheet. Operations return 0 or E_FAIL unless said; getters leave their output as it was when the
// attribute or parameter is missing, except the list getters (emptied) and GetWbType (1).
#pragma once

#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVString.h"

class QRV_EXPORT QRVIZLPHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPHole, QRVBaseUnknown)
 public:
  // Supports: one face selection, checked first; the refusal is returned unchanged.
  virtual HRESULT SetSupport(const QRVISpecObject_var& support) = 0;
  virtual HRESULT RemoveSupport() = 0;
  // Without supports, the support of a single positioning sketch.
  virtual HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) = 0;

  virtual HRESULT SetRadius(double radius) = 0;
  virtual HRESULT GetRadius(double& radius) = 0;
  virtual HRESULT GetRadiusParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetRadiusParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetDiameter(double& diameter) = 0;
  virtual HRESULT SetDiameter(double diameter) = 0;
  virtual HRESULT SetDiameterParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetDiameterParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetType(int& type) = 0;

  // Points: appended in order, null entries skipped.
  virtual HRESULT AddPoints(const QRVListValQRVISpecObject_var& points) = 0;
  // Fails unless there is exactly one.
  virtual HRESULT GetPoint(QRVISpecObject_var& point) = 0;
  virtual HRESULT GetPoints(QRVListValQRVISpecObject_var& points) = 0;
  virtual HRESULT RemovePoint(const QRVISpecObject_var& point) = 0;

  virtual HRESULT GetWbTypeValues(QRVList<QRVUnicodeString>& values) = 0;
  virtual HRESULT SetType(int type) = 0;
  // From a stored standard (a representation or a document).
  virtual HRESULT CreateDesignTable(const QRVBaseUnknown_var& source) = 0;
  virtual HRESULT CreateDesignTable(const QRVUnicodeString& source) = 0;
  virtual HRESULT StoreDefaultValues() = 0;
  virtual HRESULT ApplyDefaultValues() = 0;
  // Moves the positioning sketch so that its point lies at the point.
  virtual HRESULT SetPosition(const QRVMathPoint& point) = 0;
  // The point projected on the support's face and the drilling direction there.
  virtual HRESULT ComputePositionOnSupport(const QRVISpecObject_var& support, QRVMathPoint& point,
                                           QRVMathDirection& direction) = 0;
  virtual HRESULT GetWbTypeParm(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetWbType(int& type) = 0;
  virtual HRESULT SetWbType(int type) = 0;
  virtual HRESULT GetViewCreation(QRVUnicodeString& view) = 0;
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT IsStandardValid(bool& valid) = 0;
};
QRV_HANDLE(QRVIZLPHole);
