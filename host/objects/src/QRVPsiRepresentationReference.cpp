// A representation reference lists only its identifier and its version, because its identification
// text must hold exactly two pairs. Its document exists only once it is being authored.
#include "QRVError.h"
#include "QRVIPsiRepresentationReference.h"
#include "QRVPLMStoredObject.h"
#include "QRVRaiseSystemError.h"

class QRVPsiRepresentationReference : public QRVPLMStoredObject,
                                      public virtual QRVIPsiRepresentationReference {
  QRV_CLASS(QRVPsiRepresentationReference, QRVPLMStoredObject)
 public:
  explicit QRVPsiRepresentationReference(QRVPLMEntry entry) : QRVPLMStoredObject(std::move(entry)) {}

  HRESULT ListProperties(QRVList<QRVUnicodeString>& names) override {
    names.Append(QRVUnicodeString(QRVPLMStore::identifierAttribute));
    names.Append(QRVUnicodeString(QRVPLMStore::versionAttribute));
    return S_OK;
  }

  QRVPLMDocument_var GetDocument() override { return OpenDocument(); }

  HRESULT SwitchToMode(const char* mode) override {
    return QRVProtect(
        [&] {
          const std::string_view wanted = mode ? mode : "";
          if (wanted != authoringMode) QRVRaiseSystemError("QRVSystemError_ERR_0207", {wanted}, QRV_HERE);
          if (!OpenDocument()) OpenStoredCopy();
          return S_OK;
        },
        QRV_HERE);
  }
};

static const QRVPLMStoredObject::Kind representationMaker{
    QRVPLMStoredObject::representationKind, [](QRVPLMEntry entry) -> QRVPLMStoredObject* {
      return new QRVPsiRepresentationReference(std::move(entry));
    }};
