// Copy and paste of features, on the container.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVICutAndPastable : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICutAndPastable, QRVBaseUnknown)
 public:
  // Appends the objects with all their children, each once, in depth-first order.
  virtual HRESULT BoundaryExtract(QRVListValQRVBaseUnknown_var& boundary,
                                  const QRVListValQRVBaseUnknown_var& objects) = 0;
  // Deletes the objects, as LifeCycleObject::remove does.
  virtual HRESULT Remove(const QRVListValQRVBaseUnknown_var& objects) = 0;
  // Pastes a deep copy of the objects under the target (a body inserts them into its history, any
  // other feature takes them as children), and gives the copies. References inside the copied set
  // lead to the copies; map handles and neutral profiles are left out.
  virtual QRVListValQRVBaseUnknown_var Paste(const QRVListValQRVBaseUnknown_var& objects,
                                             QRVBaseUnknown* target) = 0;
};
QRV_HANDLE(QRVICutAndPastable);

// Told about a pasted copy at the moment 0, just after the paste, and at the moment 1, after its update.
class QRV_EXPORT QRVIMmiCCPPostProcess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiCCPPostProcess, QRVBaseUnknown)
 public:
  virtual HRESULT PostProcess(int moment, QRVBaseUnknown* original) = 0;
};
QRV_HANDLE(QRVIMmiCCPPostProcess);
