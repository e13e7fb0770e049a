/*
 * Counts knowledge instances by type in a single dictionary shared by all callers. Each instance
 * carries its own exposed flag, which AddInstance() tests and sets, so adding it again does not
 * raise the count.
 */
#include "QRVGlobalFunctions.h"

#include "QRVDictionary.h"

namespace {

// The knowledge instance of a feature; it remembers having been exposed.
class QRVCkeInstance : public virtual QRVIInstance {
  QRV_CLASS(QRVCkeInstance, QRVBaseUnknown)
 public:
  QRVUnicodeString GetKnowledgeType() override {
    const QRVISpecObject_var feature(GetImpl());
    return feature ? QRVUnicodeString(feature->GetType()) : QRVUnicodeString();
  }
  int IsExposed() override { return _exposed; }

 protected:
  void MarkExposed() override { _exposed = 1; }

 private:
  int _exposed = 0;
};

}  // namespace

// The features that the sheet-metal factories expose: sheet features, part-design holes and solids.
QRV_BOA(QRVIInstance, QRVCkeInstance, "ZLP_NewRoot", "QRVSm_Hole3D", "QRVMfSolidFeature");

HRESULT QRVTypeDictionary::AddInstance(QRVIInstance* instance, const QRVUnicodeString& type) {
  if (!instance || type.IsEmpty()) return E_FAIL;
  // Succeeds without counting, even under another type: the first one stands.
  if (instance->IsExposed()) return S_OK;
  instance->MarkExposed();
  ++_instances[type.ConvertToChar()];
  return S_OK;
}

int QRVTypeDictionary::CountInstances(const QRVUnicodeString& type) const {
  // Looks up with find, since indexing would add an entry for an unknown type.
  const auto found = _instances.find(type.ConvertToChar());
  return found == _instances.end() ? 0 : found->second;
}

QRVTypeDictionary* QRVGlobalFunctions::GetTypeDictionary() {
  // Made at the first call; the static handle keeps it for later ones.
  static const QRVTypeDictionary_var dictionary = QRVMake<QRVTypeDictionary>();
  return dictionary.Get();
}
