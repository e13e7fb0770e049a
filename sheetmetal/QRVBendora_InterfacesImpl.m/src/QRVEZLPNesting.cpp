/*
 * Hands out the nesting sheet through the light preview of the same object; without a preview the
 * sheet is null and the answer S_OK.
 */
#include "QRVDictionary.h"
#include "QRVIZLPNesting.h"

class QRVEZLPNesting : public virtual QRVIZLPNesting {
  QRV_CLASS(QRVEZLPNesting, QRVBaseUnknown)
 public:
  HRESULT GetNestingSheet(QRVISpecObject_var& sheet) override {
    sheet = nullptr;
    const QRVIZLPNestingLightPreview_var preview(GetImpl());
    return preview ? preview->GetNestingSheet(sheet) : S_OK;
  }
};

QRV_BOA(QRVIZLPNesting, QRVEZLPNesting, "QRVZLPNesting");
