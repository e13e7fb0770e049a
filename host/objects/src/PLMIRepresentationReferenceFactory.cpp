#include "PLMIRepresentationReferenceFactory.h"

#include "QRVError.h"
#include "QRVPLMStoredObject.h"

namespace {

class QRVPLMRepresentationReferenceFactory : public virtual PLMIRepresentationReferenceFactory {
  QRV_CLASS(QRVPLMRepresentationReferenceFactory, QRVBaseUnknown)
 public:
  HRESULT CreateRepresentation(const char*, const char* type, const QRVPLMAttributes* parameters,
                               const char* extension, const char* path, int,
                               QRVIPsiRepresentationReference_var& created) override {
    return QRVProtect(
        [&] {
          const std::filesystem::path source = path ? path : "";
          QRVPLMEntry entry;
          entry.type = type && *type ? type : QRVIPsiRepresentationReference::type;
          entry.identifier = source.stem().string();
          entry.extension = extension ? extension : "";
          entry.kind = QRVPLMStoredObject::representationKind;
          if (parameters) entry.attributes = *parameters;
          created = QRVPLMStoredObject::Create(std::move(entry), source);
          return S_OK;
        },
        QRV_HERE);
  }
};

}  // namespace

PLMIRepresentationReferenceFactory_var QRVGetRepresentationReferenceFactory() {
  return QRVMake<QRVPLMRepresentationReferenceFactory>();
}
