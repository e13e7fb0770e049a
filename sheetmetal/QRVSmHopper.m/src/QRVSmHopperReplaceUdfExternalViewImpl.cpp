// What a user feature made of a hopper copies: never the hopper's K factor, which follows the part where
// the user feature is instantiated, and no external parent.
#include "QRVDictionary.h"
#include "QRVZLPUdfExternalView.h"

namespace {
constexpr const char* KFactorAttribute = "ZLP_KFacteur";
// The attribute is a single reference.
constexpr int SingleValue = 0;
}  // namespace

class QRVSmHopperReplaceUdfExternalViewImpl : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVSmHopperReplaceUdfExternalViewImpl, QRVZLPUdfExternalView)
 public:
  HRESULT GetDuplicateComponentsAndExtParent(QRVListValQRVISpecObject_var& components,
                                             QRVListValQRVISpecObject_var& parents) override {
    const HRESULT copied =
        QRVMmrUdfExternalViewAdapter::GetDuplicateComponentsAndExtParent(components, parents);
    std::unique_ptr<QRVListValQRVISpecObject_var> exclusions;
    AddExclusion(KFactorAttribute, exclusions, &components, SingleValue);
    parents.RemoveAll();
    return copied;
  }
};
QRV_BOA(QRVIUdfExternalView, QRVSmHopperReplaceUdfExternalViewImpl, "QRVSmHopper");
