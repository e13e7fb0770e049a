// The light preview of the nesting feature: the parameters of its count and ratio, and its sheet.
#include "QRVDictionary.h"
#include "QRVIZLPNestingForLightPreview.h"

namespace {

// Holds no values of its own: each call reads the attributes again through GetImpl, so it follows
// later changes to the feature.
class QRVZLPNestingLightPreviewExt : public virtual QRVIZLPNestingForLightPreview {
  QRV_CLASS(QRVZLPNestingLightPreviewExt, QRVBaseUnknown)
 public:
  HRESULT GetNumberOfResultingPartsParm(QRVICkeParm_var& parameter) override {
    return Parameter("ZLPNestingNumberOfResultingParts", parameter);
  }
  HRESULT GetNestingRatioParm(QRVICkeParm_var& parameter) override {
    return Parameter("ZLPNestingResultRatio", parameter);
  }
  HRESULT GetNestingSheet(QRVISpecObject_var& sheet) override {
    sheet = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    const QRVISpecAttrKey_var key = access->GetAttrKey("ZLPNestingSheet");
    // An absent or unvalued sheet is not an error: the call still gives S_OK with a null sheet, so
    // callers must test the handle as well as the code.
    if (key && access->GetAttrState(key) == QRVAttrValued) sheet = access->GetSpecObject(key);
    return S_OK;
  }

 private:
  // Stricter than GetNestingSheet: a missing key or parameter gives E_FAIL, and the output is null
  // after every failure.
  HRESULT Parameter(const char* name, QRVICkeParm_var& parameter) {
    parameter = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    const QRVISpecAttrKey_var key = access->GetAttrKey(name);
    if (key) parameter = QRVCke_GetParm(access, key, 1);
    return parameter ? S_OK : E_FAIL;
  }
};

}  // namespace

QRV_BOA(QRVIZLPNestingForLightPreview, QRVZLPNestingLightPreviewExt, "QRVZLPNesting");
