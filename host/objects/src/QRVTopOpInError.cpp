#include "QRVTopOpInError.h"

#include <algorithm>

#include "QRVMsgCatalog.h"

QRVTopDiagnosis::QRVTopDiagnosis(QRVString key, QRVUnicodeString message, QRVListOfBodies bodies)
    : _key(std::move(key)), _message(std::move(message)), _bodies(std::move(bodies)) {}

void QRVTopOpInError::AddDiagnosis(const char* key, const QRVUnicodeString& message, QRVListOfBodies bodies) {
  _diagnoses.emplace_back(QRVString(key), message, std::move(bodies));
}

void QRVTopOpInError::GetDiagnosisList(QRVList<const QRVTopDiagnosis*>& list, int) const {
  for (const auto& diagnosis : _diagnoses) list.Append(&diagnosis);
}

QRVZLPTopDiagnosisHelp::QRVZLPTopDiagnosisHelp(const char* catalog) : _catalog(catalog) {}

void QRVZLPTopDiagnosisHelp::AddDiagnosis(QRVBaseUnknown* geometry, const char* key) {
  _pairs.push_back({QRVBaseUnknown_var(geometry), QRVString(key)});
}

QRVTopOpInError_var QRVZLPTopDiagnosisHelp::CreateError() const {
  if (_pairs.empty()) return nullptr;
  auto error = QRVMake<QRVTopOpInError>(_pairs.front().key.c_str(), _catalog.c_str());
  std::vector<const QRVString*> keys;
  for (const auto& pair : _pairs)
    if (std::none_of(keys.begin(), keys.end(), [&](const QRVString* key) { return *key == pair.key; }))
      keys.push_back(&pair.key);
  for (const QRVString* key : keys) {
    QRVListOfBodies bodies;
    for (const auto& pair : _pairs)
      if (pair.key == *key) bodies.Append(pair.geometry);
    error->AddDiagnosis(key->c_str(), QRVMsgCatalog::BuildMessage(_catalog.c_str(), key->c_str()),
                        std::move(bodies));
  }
  return error;
}
