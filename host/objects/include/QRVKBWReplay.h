// Replay: an operator records its inputs into a stream, and is rebuilt from it later to rerun the same
// computation.
//
// A record holds the operator's identifier, the version that the operator gave when asked whether it is
// recordable, the host's block (the inputs as the host knows them) and the operator's own values. The
// record is one block of the stream, so that a reader goes on after it whatever its loader read.
//
// To rebuild an operator, the replay extension names the library that holds its loader, the exported C
// function "QRVLoad" followed by the identifier, which takes the stream, an argument it ignores and the
// version, and answers the new operator or null:
//
//   extern "C" QRV_EXPORT QRVSmLyingOnOperator* QRVLoadQRVSmLyingOnOperator(QRVKBWStream&, void*, short);
//
// The identifier comes from the record, so the loader it names may make an operator of any class. The
// loader is therefore called as answering the root class of every recordable operator (the asked class's
// `RecordRoot`, the single first base of each, at the same address), and its operator is handed over
// only when it is of the class asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "QRVBaseUnknown.h"
#include "QRVKBWStream.h"

template <class Operator>
using QRVOperatorLoader = Operator* (*)(QRVKBWStream& stream, void* unused, short version);

// A loader answers its own class, which the call takes as the root class of operators: the function
// types differ only there, so the check of the callee's exact type is left out of this one call.
#if defined(__clang__)
#define QRV_LOADER_CALL __attribute__((no_sanitize("function")))
#else
#define QRV_LOADER_CALL
#endif
template <class Root>
QRV_LOADER_CALL Root* QRVCallOperatorLoader(void* loader, QRVKBWStream& stream, short version) {
  return reinterpret_cast<QRVOperatorLoader<Root>>(loader)(stream, nullptr, version);
}

// What a library's stream factory answers.
class QRV_EXPORT QRVIKBWStreamFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIKBWStreamFactory, QRVBaseUnknown)
 public:
  virtual int GetRecording() const = 0;
  virtual void SetRecording(int recording) = 0;
  virtual int GetReplaying() const = 0;
  virtual void SetReplaying(int replaying) = 0;
  // The name of the library that holds the operator's loader, in a buffer made with new[] that the
  // caller frees with delete[]; null when the loaders are already in the process.
  virtual void GetSharedlibOfOperator(const char* operatorId, char*& library) = 0;
};

class QRV_EXPORT QRVExtKBWReplay : public virtual QRVIKBWStreamFactory {
  QRV_CLASS(QRVExtKBWReplay, QRVBaseUnknown)
 public:
  int GetRecording() const override { return _recording; }
  void SetRecording(int recording) override { _recording = recording; }
  int GetReplaying() const override { return _replaying; }
  void SetReplaying(int replaying) override { _replaying = replaying; }
  void GetSharedlibOfOperator(const char* operatorId, char*& library) override;

  // Writes one record; `writeInput` writes the host's block and the operator's values.
  void WriteOperator(QRVKBWStream& stream, const char* operatorId, short version,
                     const std::function<void(QRVKBWStream&)>& writeInput);
  // Rebuilds the operator of the next record, or null when its loader refuses the record. A record
  // without loader, one too short for what its loader reads, or one whose loader makes an operator of
  // another class, throws a QRVError after the stream has gone past it.
  template <class Operator>
  std::unique_ptr<Operator> ReadOperator(QRVKBWStream& stream);

  // The loader of the identifier in the library that GetSharedlibOfOperator names; throws a QRVError
  // when there is none.
  void* FindLoader(const char* operatorId);

 private:
  struct Record {
    QRVStreamPosition position;
    short headerVersion;
    std::string operatorId;
    short version;
  };
  static Record OpenRecord(QRVKBWStream& stream);
  static void CloseRecord(QRVKBWStream& stream, const Record& record);
  [[noreturn]] static void RaiseOtherOperator(const Record& record, const char* asked);

  int _recording = 0;
  int _replaying = 0;
};

// The stream factory of the sheet-metal operators, which the library derives for its own.
class QRV_EXPORT QRVCXZLPStreamFactory : public QRVExtKBWReplay {
  QRV_CLASS(QRVCXZLPStreamFactory, QRVExtKBWReplay)
 public:
  explicit QRVCXZLPStreamFactory(unsigned char flag = 1) : _flag(flag) {}
  unsigned char GetFlag() const { return _flag; }

 private:
  unsigned char _flag;
};

template <class Operator>
std::unique_ptr<Operator> QRVExtKBWReplay::ReadOperator(QRVKBWStream& stream) {
  using Root = typename Operator::RecordRoot;
  const Record record = OpenRecord(stream);
  std::unique_ptr<Operator> rebuilt;
  try {
    std::unique_ptr<Root> made(
        QRVCallOperatorLoader<Root>(FindLoader(record.operatorId.c_str()), stream, record.version));
    if (made) {
      rebuilt.reset(dynamic_cast<Operator*>(made.get()));
      if (!rebuilt) RaiseOtherOperator(record, typeid(Operator).name());
      made.release();
    }
  } catch (...) {
    CloseRecord(stream, record);
    throw;
  }
  CloseRecord(stream, record);
  return rebuilt;
}
