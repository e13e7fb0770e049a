// On a feature, for the sibling libraries: the processes that the feature implies, and on the features
// that bend, every bend of the body up to that feature, each as its internal view.
#pragma once

#include "QRVIStmInternalTechnologicalProcess.h"

class QRV_EXPORT QRVIStmInternalTechnologicalFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalTechnologicalFactory, QRVBaseUnknown)
 public:
  // The feature's own processes, in place of what the list held; E_FAIL when the feature has no
  // technological factory, otherwise the factory's code.
  virtual HRESULT CreateTechProcess(QRVListPtrQRVIStmInternalTechnologicalProcess& processes) = 0;
  // The bends that the body's request gives up to the feature, deprecated ones included, each marked for
  // order-process drafting, in place of what the list held. Empty, and 0, on a feature that does not
  // bend.
  virtual HRESULT CreateAllBendingTechProcess(QRVListPtrQRVIStmInternalTechnologicalProcess& processes) = 0;
};
QRV_HANDLE(QRVIStmInternalTechnologicalFactory);
