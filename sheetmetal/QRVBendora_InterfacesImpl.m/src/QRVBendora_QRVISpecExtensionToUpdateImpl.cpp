// Whether the update engine builds a view extension: the folded view always, the flat view only while
// every view of the part is active.
#include "QRVDictionary.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVZLPSpecObject.h"

class QRVBendora_QRVISpecExtensionToUpdateImpl : public virtual QRVISpecExtensionToUpdate {
  QRV_CLASS(QRVBendora_QRVISpecExtensionToUpdateImpl, QRVBaseUnknown)
 public:
  int IsExtensionToUpdate() override {
    const QRVISpecObject_var extension(GetImpl());
    if (!extension) return 0;
    if (!extension->IsSubTypeOf("ZLP_BaseExtensionFP")) return 1;
    void* out = nullptr;
    if (FAILED(
            QRVZLPSpecObject(extension.Get()).QueryExtendedFeature(QRVIZLPBaseComponent::ClassId(), &out)) ||
        !out)
      return 1;
    QRVIZLPBaseComponent_var sheet;
    sheet.Adopt(static_cast<QRVIZLPBaseComponent*>(out));
    const QRVIMfViewManager_var views = sheet->GetViewManager();
    if (!views) return 1;
    for (const QRVString& view : views->ListViews())
      if (!views->IsViewActive(view.c_str())) return 0;
    return 1;
  }
};

QRV_BOA(QRVISpecExtensionToUpdate, QRVBendora_QRVISpecExtensionToUpdateImpl, "ZLP_BaseExtensionFD",
        "ZLP_BaseExtensionFP");
