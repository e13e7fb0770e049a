// On a body: the technological processes that its features imply, the plane of its flat pattern and
// its thickness parameter.
#pragma once

#include "QRVICkeParm.h"
#include "QRVMathPlane.h"
#include "QRVStmTechnologicalIterator.h"

class QRV_EXPORT QRVIStmTechnologicalRequest : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmTechnologicalRequest, QRVBaseUnknown)
 public:
  // The plane of the flat pattern of the body's last active sheet feature.
  virtual HRESULT GetUnfoldedPlane(QRVMathPlane& plane) = 0;
  // The thickness parameter of the part's sheet-metal parameters; E_FAIL without one.
  virtual HRESULT GetThicknessParameter(QRVICkeParm_var& thickness) = 0;
  // The processes answering the interface that the body's factories make up to the last feature (the
  // body's end when null), each brought to that feature's results when the iterator reaches it. The
  // iterator is set only on success; E_FAIL without a factory or a sheet feature at or before the last.
  virtual HRESULT GetTechnologicalProcesses(const QRVInterfaceId& kind,
                                            QRVStmTechnologicalIterator_var& iterator,
                                            const QRVISpecObject_var& lastFeature = nullptr) = 0;
  // The same for every kind of process.
  virtual HRESULT GetAllTechnologicalProcesses(QRVStmTechnologicalIterator_var& iterator,
                                               const QRVISpecObject_var& lastFeature = nullptr) = 0;
};
QRV_HANDLE(QRVIStmTechnologicalRequest);
