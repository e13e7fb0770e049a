// The dump, the inputs and the replay record that the map operators of foreign maps share.
#include "QRVSmForeignMapOperator.h"

#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVSmStreamFactory.h"

namespace {
constexpr short RecordVersion = 1;
}  // namespace

QRVSmForeignMapOperator::QRVSmForeignMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                 const char* operatorId)
    : QRVMapOperator(factory, topData, nullptr) {
  SetOperatorId(operatorId);
}

// The pointer is only cleared, because the data belongs to someone else or, after a replay, to
// _replayData, which frees it itself.
QRVSmForeignMapOperator::~QRVSmForeignMapOperator() { _foreignData = nullptr; }

void QRVSmForeignMapOperator::RequireDefinitionOfInputAndOutputObjects() {
  QRVMapOperator::RequireDefinitionOfInputAndOutputObjects();
  // Without data only the inputs of the base class are declared.
  if (_foreignData) _foreignData->AddInputObject(*this);
}

void QRVSmForeignMapOperator::Dump(QRVKBWOutput& output) {
  QRVMapOperator::Dump(output);
  if (_foreignData)
    _foreignData->Dump(output);
  else
    output << " Internal data NULL!";
  output << std::endl;
}

QRVExtKBWReplay* QRVSmForeignMapOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = 1;
  return new QRVSmStreamFactory(1);
}

void QRVSmForeignMapOperator::WriteInput(QRVKBWStream& stream) {
  QRVMapOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  WriteMapInputs(stream);
  // ReadInput consumes the fields in this same order, so the two methods have to change together;
  // the boolean tells it whether a data stream follows.
  stream.WriteBoolean(_foreignData != nullptr);
  if (_foreignData) _foreignData->StreamForeignData(stream);
  stream.CloseWriteStreamHeader(position, version);
}

void QRVSmForeignMapOperator::ReadInput(QRVKBWStream& stream, short) {
  ReadMapInputs(stream);
  bool hasData = false;
  stream.ReadBoolean(hasData);
  // A record without data ends here, and a freshly loaded operator keeps its null pointer.
  if (!hasData) return;
  _replayData = MakeEmptyData();
  // The operator points at the data only after this check, so when RefuseData throws, half-read
  // data is never used. Ownership stays with _replayData.
  if (FAILED(_replayData->UnStreamForeignData(stream))) RefuseData(stream);
  _foreignData = _replayData.get();
}

void QRVSmForeignMapOperator::RefuseData(QRVKBWStream& stream) { stream.Refuse("the data of a foreign map"); }
