// The preview of a feature: the shape it would cut in one view, built without touching the part.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVBody.h"
#include "QRVIMfViewManager.h"

class QRV_EXPORT QRVISmPreview : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmPreview, QRVBaseUnknown)
 public:
  // The body is emptied first; it stays empty when nothing could be built, which is no failure. Fails
  // only when the object is no sheet feature.
  virtual HRESULT BuildPreview(const QRVZLPVueDefinitions& view, QRVBody_var& body) = 0;
};
QRV_HANDLE(QRVISmPreview);
