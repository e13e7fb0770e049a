// The internal views of technological processes, for the sibling libraries that work on them: any
// process (its update to a last feature and its cells), a bend, a cut and a hole.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVMathCurve.h"
#include "QRVMathVector.h"
#include "QRVNaming.h"
#include "QRVString.h"

class QRV_EXPORT QRVIStmInternalTechnologicalProcess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalTechnologicalProcess, QRVBaseUnknown)
 public:
  // Brings the process to the results of the feature: 0, 1 when it lost all its folded cells, or a
  // failure; E_FAIL without an argument. An argument that is no feature only resets the process's
  // context to its own feature.
  virtual HRESULT GlobalUpdate(QRVBaseUnknown* lastFeature) = 0;
  // The cells of the view, in place of what the list held.
  virtual HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) = 0;
};
QRV_HANDLE(QRVIStmInternalTechnologicalProcess);
using QRVListPtrQRVIStmInternalTechnologicalProcess = QRVList<QRVIStmInternalTechnologicalProcess_var>;

// The same readings as QRVIStmBending.
class QRV_EXPORT QRVIStmInternalTechnologicalBend : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalTechnologicalBend, QRVBaseUnknown)
 public:
  virtual HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathLine& axis) = 0;
  virtual HRESULT GetIML(const QRVUnicodeString& viewName, QRVMathLine& line) = 0;
  virtual HRESULT GetOML(const QRVUnicodeString& viewName, QRVMathLine& line) = 0;
  virtual HRESULT GetAngle(double& angle) = 0;
  virtual HRESULT GetRadius(double& radius1, double& radius2) = 0;
  virtual HRESULT GetKFactor(double& kFactor) = 0;
  virtual HRESULT GetOrientation(short& orientation) = 0;
};
QRV_HANDLE(QRVIStmInternalTechnologicalBend);

// A mark of the processes that cut; it adds no operation.
class QRV_EXPORT QRVIStmInternalTechnologicalCut : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalTechnologicalCut, QRVBaseUnknown)
};
QRV_HANDLE(QRVIStmInternalTechnologicalCut);

// The axis of a hole in a view. The direction is (1, 0, 0) when the axis cannot be given.
class QRV_EXPORT QRVIStmInternalTechnologicalHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalTechnologicalHole, QRVBaseUnknown)
 public:
  virtual HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point,
                          QRVMathDirection& direction) = 0;
};
QRV_HANDLE(QRVIStmInternalTechnologicalHole);
