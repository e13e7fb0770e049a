// How the technological processes read and edit a hole: its point, support, diameter and type, and its
// axis in each view. Every operation fails with E_FAIL, changing nothing, on an object that is no hole.
#pragma once

#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVMathVector.h"
#include "QRVString.h"

using QRVListValQRVIMmiMechanicalFeature_var = QRVList<QRVIMmiMechanicalFeature_var>;

class QRV_EXPORT QRVIStmHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmHole, QRVBaseUnknown)
 public:
  virtual HRESULT GetPoint(QRVIMmiMechanicalFeature_var& point) = 0;
  // Adds a positioning point; those already there stay.
  virtual HRESULT SetPoint(const QRVISpecObject_var& point) = 0;
  virtual HRESULT SetSupport(const QRVISpecObject_var& support) = 0;
  // The support when the hole has exactly one.
  virtual HRESULT GetSupport(QRVIMmiMechanicalFeature_var& support) = 0;
  virtual HRESULT SetDiameterParm(const QRVBaseUnknown_var& parameter) = 0;
  virtual HRESULT GetDiameterParm(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetType(int type) = 0;
  // 0 when the hole has no type; always succeeds.
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT GetViewCreation(QRVUnicodeString& view) = 0;
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVIStmHole);

// The same for the processes that work on several points; types other than 1 to 4 read and write as 0.
class QRV_EXPORT QRVIStmInternalHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalHole, QRVBaseUnknown)
 public:
  virtual HRESULT GetPoints(QRVListValQRVIMmiMechanicalFeature_var& points) = 0;
  virtual HRESULT SetPoints(const QRVListValQRVIMmiMechanicalFeature_var& points) = 0;
  virtual HRESULT SetSupport(const QRVISpecObject_var& support) = 0;
  // The first support that is a mechanical feature.
  virtual HRESULT GetSupport(QRVIMmiMechanicalFeature_var& support) = 0;
  virtual HRESULT SetDiameter(const double& diameter) = 0;
  virtual HRESULT GetDiameter(double& diameter) = 0;
  // The parameter with one reference for the caller; E_FAIL without a place for it.
  virtual HRESULT GetDiameterParm(QRVICkeParm** parameter) = 0;
  virtual HRESULT SetType(const int& type) = 0;
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT SetPosition(const QRVMathPoint& point) = 0;
  virtual HRESULT GetViewCreation(QRVUnicodeString& view) = 0;
  virtual HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  virtual HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVIStmInternalHole);
