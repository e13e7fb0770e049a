// Which view of a sheet feature is the master. The master extension's view attribute is an output, the
// slave's an input linked to it, so the slave view follows from the master.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVISmViewManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmViewManager, QRVBaseUnknown)
 public:
  // The master is the extension of the feature's working view.
  virtual HRESULT ApplyComponentView() = 0;
  // The master is the extension of the view in which the feature was not created.
  virtual HRESULT ApplyOppositeOfCreationView() = 0;
  virtual HRESULT SetFoldedViewMaster() = 0;
  virtual HRESULT SetFlatViewMaster() = 0;
};
QRV_HANDLE(QRVISmViewManager);

// The view attributes of the two extensions; the master's has the quality 2.
inline constexpr const char* QRVSmFoldedViewAttribute = "AttrFD_FX_EnInDe_FY";
inline constexpr const char* QRVSmFlatViewAttribute = "AttrFP_FX_EnInDe_FY";
