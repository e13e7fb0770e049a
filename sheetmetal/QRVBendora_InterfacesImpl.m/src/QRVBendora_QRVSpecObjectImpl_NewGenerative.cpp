// The generative root updates as a feature, then each feature it generates, then its generative tool;
// it is up to date only when all it generates is too. Its other feature operations, and its answers as
// slave geometry, are those of any mechanical feature.
#include "QRVBehaviours.h"
#include "QRVDictionary.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"

namespace {

[[noreturn]] void ThrowNullReference(const char* what) {
  QRVHandle<QRVSystemError> error = QRVMake<QRVSystemError>("QRVSystemError_ERR_0001", "QRVSystemError");
  error->SetNLSDiagnosticParams({QRVUnicodeString(what)});
  error->QRVSystemError::Throw(QRV_HERE);
}

}  // namespace

class QRVBendora_QRVSpecObjectImpl_NewGenerative : public QRVESmSpecObject {
  QRV_CLASS(QRVBendora_QRVSpecObjectImpl_NewGenerative, QRVESmSpecObject)
 public:
  HRESULT Update() override {
    if (const HRESULT own = QRVESmSpecObject::Update(); own != 0) return own;
    for (const QRVISpecObject_var& generated : Generated()) {
      if (!generated) ThrowNullReference("a generated feature");
      if (const HRESULT code = generated->Update(); code != 0) return code;
    }
    const QRVISpecObject_var tool = Tool();
    if (!tool) ThrowNullReference("the generative tool");
    return tool->Update();
  }

  int IsUpToDate() override {
    if (!QRVMfExtensionUpdate::IsUpToDate()) return 0;
    const QRVIZLP_NewGenerative_var generative(GetImpl());
    if (!generative) return 1;
    QRVListValQRVISpecObject_var generated;
    generative->GetAllGeneratedFeatures(generated);
    for (const QRVISpecObject_var& feature : generated)
      if (feature && !feature->IsUpToDate()) return 0;
    return 1;
  }

 private:
  QRVListValQRVISpecObject_var Generated() const {
    const QRVIZLP_NewGenerative_var generative(GetImpl());
    if (!generative) ThrowNullReference("QRVIZLP_NewGenerative");
    QRVListValQRVISpecObject_var generated;
    generative->GetAllGeneratedFeatures(generated);
    return generated;
  }

  QRVISpecObject_var Tool() const {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    const QRVISpecAttrKey_var key =
        QRVKeySetQRVSmNewCatalogueStartUps::GetKeyZLP_NewGenerativeZLP_GenTool(attributes);
    if (!key || attributes->GetAttrState(key) != QRVAttrValued) return nullptr;
    return attributes->GetSpecObject(key);
  }
};

QRV_TIE(QRVISpecObject, QRVBendora_QRVSpecObjectImpl_NewGenerative, "ZLP_NewGenerative");
QRV_TIE(QRVISlaveGeometry, QRVBendora_QRVSpecObjectImpl_NewGenerative, "ZLP_NewGenerative");
