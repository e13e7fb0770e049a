// Errors, the result codes that carry them, and protected frames.
//
// A failure travels either as a code or as a thrown error. `GetReturn` with kind 2 makes a fresh
// negative code that names its error; `QRVGetLastError` gives that error back. A plain E_FAIL never
// names an error, so a caller that gets one chooses its own message.
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <vector>

#include "QRVBaseUnknown.h"
#include "QRVString.h"

class QRVError;
QRV_HANDLE(QRVError);

// One row of an error class's table: an identifier and its key. The classes of this system resolve
// their texts by key and catalogue alone, so their tables are empty.
struct QRVErrorTableEntry {
  unsigned int id;
  const char* key;
};

class QRV_EXPORT QRVError : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVError, QRVBaseUnknown)
 public:
  QRVError(const char* key, const char* catalog);
  explicit QRVError(unsigned int id);
  QRVError(unsigned int id, const char* key, const char* catalog);
  QRVError(const QRVError& other);
  ~QRVError() override;

  const char* GetMsgKey() const { return _key.c_str(); }
  const char* GetMsgCatalog() const { return _catalog.c_str(); }
  unsigned int GetId() const { return _id; }
  const char* GetSource() const { return _source.c_str(); }
  int GetLine() const { return _line; }

  // A new error of the same class with the same state.
  virtual QRVError* CloneSelf() const;
  virtual const QRVErrorTableEntry* GetErrorTable(int* count) const;
  // Throws this error. A null source keeps the earlier origin.
  [[noreturn]] virtual void Throw(const char* source, int line, void* unused = nullptr);
  // Records where the error was raised, and answers the error itself.
  QRVError* Setup(const char* source, int line);

  // The parameters of the request, diagnostic and advice texts, numbered from 1.
  void SetNLSRequestParams(int count, const QRVUnicodeString* texts);
  void SetNLSDiagnosticParams(int count, const QRVUnicodeString* texts);
  void SetNLSAdviceParams(int count, const QRVUnicodeString* texts);
  void SetNLSRequestParams(std::initializer_list<QRVUnicodeString> texts);
  void SetNLSDiagnosticParams(std::initializer_list<QRVUnicodeString> texts);
  void SetNLSAdviceParams(std::initializer_list<QRVUnicodeString> texts);
  const std::vector<QRVUnicodeString>& GetNLSRequestParams() const { return _request; }
  const std::vector<QRVUnicodeString>& GetNLSDiagnosticParams() const { return _diagnostic; }
  const std::vector<QRVUnicodeString>& GetNLSAdviceParams() const { return _advice; }

  // One line: the key, then ": " and the catalogue text with its parameters filled in. Without a
  // catalogue text, the key followed by the diagnostic parameters. Always contains the key.
  virtual QRVUnicodeString GetNLSMessage() const;
  QRVUnicodeString GetNLSDiagnostic() const { return GetNLSMessage(); }
  QRVUnicodeString GetMessageText(int = 0) const { return GetNLSMessage(); }

  // The error stops being pending, and the codes made for it name nothing any more.
  void Flush();

  // Kind 1 gives S_OK, kind 0 E_FAIL, kind 2 a fresh code that names the error, which becomes pending
  // and is held by the code; kind 2 without an error gives E_FAIL.
  static HRESULT GetReturn(int kind, QRVError* error, void* unused = nullptr, const char* source = nullptr,
                           int line = 0);
  // The very error that the code names, or an empty handle; it stops being pending.
  static QRVError_var QRVGetLastError(HRESULT code, void* unused = nullptr);
  // No error is pending afterwards; codes keep their errors.
  static void QRVCleanLastError();
  // The pending error, if any, which stops being pending.
  static QRVError_var TakePendingError();
  // Every code forgets its error and none is pending (closing a document).
  static void ForgetAllCodes();

 private:
  unsigned int _id = 0;
  std::string _key;
  std::string _catalog;
  std::string _source;
  int _line = 0;
  std::vector<QRVUnicodeString> _request;
  std::vector<QRVUnicodeString> _diagnostic;
  std::vector<QRVUnicodeString> _advice;
};

// The errors that callers tell apart only by their names.
#define QRV_ERROR_CLASS(Name, Parent)                                \
  class QRV_EXPORT Name : public Parent {                            \
    QRV_CLASS(Name, Parent)                                          \
   public:                                                           \
    using Parent::Parent;                                            \
    Name(const Name&) = default;                                     \
    QRVError* CloneSelf() const override { return new Name(*this); } \
  }

QRV_ERROR_CLASS(QRVInputError, QRVError);
QRV_ERROR_CLASS(QRVInternalError, QRVError);
QRV_ERROR_CLASS(QRVSystemError, QRVError);
QRV_ERROR_CLASS(QRVZLPInputError, QRVInputError);
QRV_ERROR_CLASS(QRVZLPInternalError, QRVInternalError);
QRV_ERROR_CLASS(QRVStmInputError, QRVInputError);
QRV_ERROR_CLASS(QRVStmInternalError, QRVInternalError);
QRV_ERROR_CLASS(QRVPrtInputError, QRVInputError);
QRV_ERROR_CLASS(QRVPrtInternalError, QRVInternalError);
QRV_ERROR_CLASS(QRVTopOpIntError, QRVInternalError);
QRV_ERROR_CLASS(QRVReportError, QRVInternalError);
QRV_ERROR_CLASS(QRVReportConnexityError, QRVReportError);

// Makes an error of the sheet-metal error factory. Note the order: catalogue first.
QRV_EXPORT QRVError* QRVZLPCreateError(const char* catalog, const char* key, const char* source = nullptr,
                                       int line = 0);

// What is thrown: a standard exception that holds the error. "Throws a QRVError" always means this.
class QRV_EXPORT QRVException : public std::exception {
 public:
  explicit QRVException(QRVError_var error);
  const char* what() const noexcept override { return _message.c_str(); }
  QRVError* Error() const { return _error.Get(); }
  // In parentheses, so that the geometry kernel's macro Handle() leaves the name alone.
  const QRVError_var&(Handle)() const { return _error; }

 private:
  QRVError_var _error;
  std::string _message;
};

// Makes and throws an error of class E in one expression.
template <std::derived_from<QRVError> E>
[[noreturn]] void QRVThrow(const char* key, const char* source, int line) {
  QRVHandle<E> error = QRVMake<E>(key, E::ClassName());
  // The object is exactly an E, and a call the compiler sees as final lets it know that none returns.
  error->E::Throw(source, line);
}

// The commonest protected frame: runs the step and turns a thrown error into a code that names it.
// Anything outside the error family passes through.
template <std::invocable Step>
HRESULT QRVProtect(Step&& step, const char* source, int line) {
  try {
    return step();
  } catch (const QRVException& e) {
    return QRVError::GetReturn(2, e.Error(), nullptr, source, line);
  }
}
