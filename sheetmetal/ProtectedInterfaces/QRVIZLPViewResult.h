// What a sheet-metal feature answers about the cells of an element of the part in one of its views: the
// cells of the element that are the feature's own (for a fold or unfold, its faces to fold or unfold).
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"

class QRV_EXPORT QRVIZLPViewResult : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPViewResult, QRVBaseUnknown)
 public:
  // The cells of the element in the view ("MfDefault3DView" or "MfUnfoldedView"), appended to an emptied
  // list: 0 when there are some, 1 and no cell for an element that holds no geometry, E_FAIL otherwise.
  // The first argument is the caller's context, unused by the features of this library.
  virtual HRESULT GetCellsInView(const QRVBaseUnknown_var& context, const QRVBaseUnknown_var& element,
                                 const char* viewName, QRVList<QRVBaseUnknown_var>& cells) = 0;
};
QRV_HANDLE(QRVIZLPViewResult);
