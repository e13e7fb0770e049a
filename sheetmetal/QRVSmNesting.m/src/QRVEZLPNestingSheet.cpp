// The nesting sheet's link back to its nesting. The nesting owns its sheet; the sheet only names it.
#include "QRVDictionary.h"
#include "QRVIZLPNestingSheet.h"
#include "QRVStartUps.h"

namespace {

constexpr const char* NestingKey = "ZLPNestingSheetNesting";

// A plain link: the sheet is no input of its nesting's update, nor the nesting of the sheet's.
const QRVStartUpDeclaration sheet({.type = "QRVZLPNestingSheet",
                                   .attributes = {{NestingKey, tk_specobject, sp_NEUTRAL}}});

}  // namespace

class QRVEZLPNestingSheet : public virtual QRVIZLPNestingSheet {
  QRV_CLASS(QRVEZLPNestingSheet, QRVBaseUnknown)
 public:
  HRESULT SetNesting(const QRVISpecObject_var& nesting) override {
    QRVISpecObject_var current;
    GetNesting(current);
    if (current == nesting) return S_OK;
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey(NestingKey) : nullptr;
    if (!key) return E_FAIL;
    if (!nesting) {
      access->UnsetAttributeValue(key);
      return S_OK;
    }
    access->SetSpecObject(key, nesting.Get());
    return S_OK;
  }

  HRESULT GetNesting(QRVISpecObject_var& nesting) override {
    nesting = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = access ? access->GetAttrKey(NestingKey) : nullptr;
    if (key && access->GetAttrState(key) != QRVAttrAbsent) nesting = access->GetSpecObject(key);
    return S_OK;
  }
};
QRV_BOA(QRVIZLPNestingSheet, QRVEZLPNestingSheet, "QRVZLPNestingSheet");
