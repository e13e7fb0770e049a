// Start-ups retrieved by type, opening their catalogue on the way.
#include "QRVFeatureContainer.h"

namespace {

// Retrieval and instantiation both report failure through this error, which carries the type name
// as its diagnostic parameter.
HRESULT UnknownType(const QRVString& type) {
  QRVError_var error;
  error.Adopt(new QRVSystemError("QRVSystemError_ERR_4001", "QRVSystemError"));
  error->SetNLSDiagnosticParams({QRVUnicodeString(type.Std())});
  return QRVError::GetReturn(2, error, nullptr, QRV_HERE);
}

}  // namespace

QRVOsmSUHandler::QRVOsmSUHandler(const char* type, const char*, const char* catalogue)
    : _type(type), _catalogue(catalogue) {}

HRESULT QRVOsmSUHandler::RetrieveSU(QRVISpecObject_var& startUp, QRVIContainer* container) {
  QRVFeatureContainer* target = QRVFeatureContainer::From(container);
  // Without a usable container the start-up is looked up in the volatile one, so a null container
  // does not make retrieval fail by itself.
  if (!target) target = &QRVFeatureContainer::Volatile();
  startUp = QRVISpecObject_var(target->StartUp(_type.c_str()));
  return startUp ? S_OK : UnknownType(_type);
}

HRESULT QRVOsmSUHandler::Instanciate(QRVISpecObject_var& instance, QRVIContainer* container,
                                     const char* name) {
  QRVISpecObject_var startUp;
  if (const HRESULT code = RetrieveSU(startUp, container); FAILED(code)) return code;
  // The instance is requested in the container the caller gave, even when the start-up came from
  // the volatile one.
  instance = startUp->Instanciate(name, container);
  return instance ? S_OK : UnknownType(_type);
}
