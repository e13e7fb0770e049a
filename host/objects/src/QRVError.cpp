#include "QRVError.h"

#include "QRVMsgCatalog.h"

namespace {

constexpr char systemCatalog[] = "QRVSystemError";
constexpr char emptyHandleKey[] = "QRVSystemError_ERR_0001";
constexpr char parameterSeparator[] = "; ";

std::vector<QRVUnicodeString> Copied(int count, const QRVUnicodeString* texts) {
  if (!texts || count <= 0) return {};
  return {texts, texts + count};
}

}  // namespace

QRVError::QRVError(const char* key, const char* catalog)
    : _key(key ? key : ""), _catalog(catalog ? catalog : "") {}

QRVError::QRVError(unsigned int id) : _id(id) {}

QRVError::QRVError(unsigned int id, const char* key, const char* catalog) : QRVError(key, catalog) {
  _id = id;
}

QRVError::QRVError(const QRVError& other) = default;

QRVError::~QRVError() = default;

QRVError* QRVError::CloneSelf() const { return new QRVError(*this); }

const QRVErrorTableEntry* QRVError::GetErrorTable(int* count) const {
  if (count) *count = 0;
  return nullptr;
}

void QRVError::Throw(const char* source, int line, void*) {
  if (source) Setup(source, line);
  throw QRVException(QRVError_var(this));
}

QRVError* QRVError::Setup(const char* source, int line) {
  _source = source ? source : "";
  _line = line;
  return this;
}

void QRVError::SetNLSRequestParams(int count, const QRVUnicodeString* texts) {
  _request = Copied(count, texts);
}
void QRVError::SetNLSDiagnosticParams(int count, const QRVUnicodeString* texts) {
  _diagnostic = Copied(count, texts);
}
void QRVError::SetNLSAdviceParams(int count, const QRVUnicodeString* texts) {
  _advice = Copied(count, texts);
}
void QRVError::SetNLSRequestParams(std::initializer_list<QRVUnicodeString> texts) { _request = texts; }
void QRVError::SetNLSDiagnosticParams(std::initializer_list<QRVUnicodeString> texts) { _diagnostic = texts; }
void QRVError::SetNLSAdviceParams(std::initializer_list<QRVUnicodeString> texts) { _advice = texts; }

QRVUnicodeString QRVError::GetNLSMessage() const {
  QRVUnicodeString line(_key);
  if (const auto text = QRVMsgCatalog::FindMessage(_catalog.c_str(), _key.c_str(), _diagnostic)) {
    line += ": ";
    line += text->View();
    return line;
  }
  const char* separator = ": ";
  for (const auto& parameter : _diagnostic) {
    line += std::exchange(separator, parameterSeparator);
    line += parameter.View();
  }
  return line;
}

QRVException::QRVException(QRVError_var error)
    : _error(std::move(error)), _message(_error ? _error->GetNLSMessage().Std() : std::string()) {}

// The sheet-metal errors raised by key are about what the user asked for, so they are input errors.
QRVError* QRVZLPCreateError(const char* catalog, const char* key, const char* source, int line) {
  auto* error = new QRVZLPInputError(key, catalog);
  if (source) error->Setup(source, line);
  return error;
}

void QRVThrowEmptyHandle(const char* interfaceName) {
  auto error = QRVMake<QRVSystemError>(emptyHandleKey, systemCatalog);
  error->SetNLSDiagnosticParams({QRVUnicodeString(interfaceName)});
  error->QRVSystemError::Throw(nullptr, 0);
}
