// Technological processes: what manufacturing reads off a finished part (a bend, a cut, a hole), with
// its geometry in both views, made by the feature that implies it.
#pragma once

#include <optional>

#include "QRVISpecObject.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVIStmTechnologicalProcess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmTechnologicalProcess, QRVBaseUnknown)
};
QRV_HANDLE(QRVIStmTechnologicalProcess);
using QRVListPtrQRVIStmTechnologicalProcess = QRVList<QRVIStmTechnologicalProcess_var>;

// A process that takes material away through the sheet.
class QRV_EXPORT QRVIStmCutting : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmCutting, QRVBaseUnknown)
};
QRV_HANDLE(QRVIStmCutting);

// On a feature: the processes that it implies, appended to the list.
class QRV_EXPORT QRVIStmTechnologicalFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmTechnologicalFactory, QRVBaseUnknown)
 public:
  virtual HRESULT CreateTechnologicalProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes) = 0;
};
QRV_HANDLE(QRVIStmTechnologicalFactory);

class QRV_EXPORT QRVStmTechnologicalProcess : public virtual QRVIStmTechnologicalProcess {
  QRV_CLASS(QRVStmTechnologicalProcess, QRVBaseUnknown)
 public:
  // The feature that implies the process, whose results its geometry was read from.
  explicit QRVStmTechnologicalProcess(const QRVISpecObject_var& feature) : _feature(feature) {}
  QRVISpecObject_var GetFeature() const { return _feature; }
  // Brings the process up to date along the feature history, up to and including the last feature.
  // Nothing follows the process's own feature when that is the last one, and the process is up to
  // date as it was made.
  HRESULT GlobalUpdate(QRVISpecObject* lastFeature);

 private:
  QRVISpecObject_var _feature;
};

// A hole through the sheet, with its axis in each view where it was computed.
class QRV_EXPORT QRVStmTechnologicalHole : public QRVStmTechnologicalProcess, public virtual QRVIStmCutting {
  QRV_CLASS(QRVStmTechnologicalHole, QRVStmTechnologicalProcess)
 public:
  using QRVStmTechnologicalProcess::QRVStmTechnologicalProcess;
  // viewName must be "MfDefault3DView" or "MfUnfoldedView".
  void SetAxis(const char* viewName, const QRVMathPoint& point, const QRVMathDirection& direction);
  // A name that contains "3D" gives the folded-view axis, else one that contains "Unfolded" the
  // flat-view axis. E_FAIL for any other name, and for a view in which the axis was not computed.
  HRESULT GetAxis(QRVUnicodeString viewName, QRVMathPoint& point, QRVMathDirection& direction) const;

 private:
  struct Axis {
    QRVMathPoint point;
    QRVMathDirection direction;
  };
  std::optional<Axis> _folded;
  std::optional<Axis> _flat;
};
