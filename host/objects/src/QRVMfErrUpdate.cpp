#include "QRVMfErrUpdate.h"

namespace {

void AddOnce(QRVListOfFeatures& list, QRVBaseUnknown* feature) {
  const QRVBaseUnknown_var held(feature);
  if (held && !list.Contains(held)) list.Append(held);
}

}  // namespace

QRVMfErrUpdate::QRVMfErrUpdate() : QRVError(nullptr, nullptr) {}

QRVMfErrUpdate::QRVMfErrUpdate(const QRVError& origin) : QRVError(origin) {}

QRVMfErrUpdate::QRVMfErrUpdate(const QRVListOfFeatures& sickFeatures) : QRVMfErrUpdate() {
  _sick = sickFeatures;
}

void QRVMfErrUpdate::SetDiagnostic(int, const QRVUnicodeString& text) {
  _diagnostic = text;
  _hasDiagnostic = true;
}

QRVUnicodeString QRVMfErrUpdate::GetNLSMessage() const {
  return _hasDiagnostic ? _diagnostic : QRVError::GetNLSMessage();
}

void QRVMfErrUpdate::AddSickFeature(QRVBaseUnknown* feature) { AddOnce(_sick, feature); }

void QRVMfErrUpdate::AddSickUnresolved(QRVBaseUnknown* feature) { AddOnce(_unresolved, feature); }

int QRVMfErrUpdate::SearchSickFeature(QRVBaseUnknown* feature) const {
  return feature ? _sick.Locate(QRVBaseUnknown_var(feature)) : 0;
}

QRVMfErrUpdate_var QRVMfErrUpdate::CreateTopoInternalError(const QRVTopOpIntError* error) {
  if (!error) return QRVMake<QRVMfErrUpdate>();
  QRVMfErrUpdate_var update;
  update.Adopt(new QRVMfErrUpdate(*error));
  update->SetDiagnostic(1, error->GetNLSMessage());
  return update;
}
