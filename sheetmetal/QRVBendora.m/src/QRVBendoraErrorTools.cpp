#include "QRVBendoraErrorTools.h"

#include "QRVBendoraInternalError.h"

QRVMfErrUpdate_var QRVBendoraErrorTools::GetLastInternalError(const QRVUnicodeString& featureName,
                                                              const QRVUnicodeString& key,
                                                              const QRVUnicodeString& catalogue) {
  return UpdateErrorFrom(QRVError::TakePendingError(), featureName, key, catalogue);
}

// A pending error says best what went wrong, so the key given is only the fallback.
QRVMfErrUpdate_var QRVBendoraErrorTools::UpdateErrorFrom(QRVError_var pending,
                                                         const QRVUnicodeString& featureName,
                                                         const QRVUnicodeString& key,
                                                         const QRVUnicodeString& catalogue) {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  if (!pending) {
    pending = QRVMake<QRVBendoraInternalError>(key.c_str(), catalogue.c_str());
    if (!featureName.IsEmpty()) pending->SetNLSDiagnosticParams({featureName});
  }
  update->SetDiagnostic(1, pending->GetNLSMessage());
  return update;
}
