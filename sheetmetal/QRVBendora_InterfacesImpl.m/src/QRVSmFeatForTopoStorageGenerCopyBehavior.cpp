// A topological storage has no generative-copy behaviour of its own: when the feature that owns it says
// that a generative copy reports on this storage, the storage behaves as its owner does.
#include "QRVDictionary.h"
#include "QRVICutAndPastable.h"
#include "QRVIZLPGraphicPropBehavior.h"

class QRVSmFeatForTopoStorageGenerCopyBehavior : public QRVMmrGenerCopyBehaviorAdapter {
  QRV_CLASS(QRVSmFeatForTopoStorageGenerCopyBehavior, QRVMmrGenerCopyBehaviorAdapter)
 public:
  HRESULT GetBehavior(const QRVISpecObject_var& argument, int& behavior) override {
    const QRVISpecObject_var storage(GetImpl());
    const QRVISpecObject_var father = storage ? storage->GetFather() : nullptr;
    if (!father || !ReportsOn(father, storage)) return E_FAIL;
    const QRVIMmiGenerCopyBehavior_var owner(father.Get());
    return owner ? owner->GetBehavior(argument, behavior) : E_FAIL;
  }

 private:
  static bool ReportsOn(const QRVISpecObject_var& father, const QRVISpecObject_var& storage) {
    const QRVIZLPGraphicPropBehavior_var graphics(father.Get());
    unsigned char reports = 0;
    return graphics && SUCCEEDED(graphics->IsGenerCopyReportOnFeatureTopoStorage(storage, reports)) &&
           reports;
  }
};

QRV_BOA(QRVIMmiGenerCopyBehavior, QRVSmFeatForTopoStorageGenerCopyBehavior, "QRVZLP_FeatForTopoStorage");
