// How the technological processes read a cut-out, and how the library's own tools edit it. Every
// operation fails with E_FAIL, changing nothing, on an object that is no cut-out.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVIStmCutOut : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmCutOut, QRVBaseUnknown)
 public:
  // 1 in the advanced context, else 0.
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT GetProfile(QRVIMmiMechanicalFeature_var& profile) = 0;
  virtual HRESULT GetStartLimitElement(QRVISpecObject_var& element) = 0;
  virtual HRESULT GetEndLimitElement(QRVISpecObject_var& element) = 0;
  virtual HRESULT GetDirection(QRVMathVector& direction) = 0;
};
QRV_HANDLE(QRVIStmCutOut);

class QRV_EXPORT QRVIStmInternalCutOut : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalCutOut, QRVBaseUnknown)
 public:
  // 1 makes the cut-out advanced, any other value basic.
  virtual HRESULT SetType(int type) = 0;
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT SetProfile(const QRVISpecObject_var& profile) = 0;
  virtual HRESULT GetProfile(QRVISpecObject_var& profile) = 0;
  virtual HRESULT GetStartLimitElement(QRVISpecObject_var& element) = 0;
  virtual HRESULT GetEndLimitElement(QRVISpecObject_var& element) = 0;
  // The first support decides the skin the cut-out works on; a later one must show the same skin.
  virtual HRESULT SetSupport(const QRVISpecObject_var& support) = 0;
  virtual HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) = 0;
  virtual HRESULT RemoveSupport(int index, const QRVISpecObject_var& support) = 0;
  virtual void SetDirection(const QRVISpecObject_var& element) = 0;
  virtual HRESULT GetDirectionElement(QRVISpecObject_var& element) = 0;
};
QRV_HANDLE(QRVIStmInternalCutOut);
