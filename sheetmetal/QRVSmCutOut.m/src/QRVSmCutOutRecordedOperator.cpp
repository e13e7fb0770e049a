/*
 * Carries the failure state and the replay record for operators that supply their own fields.
 * Writing puts the base operator's input first, then a versioned header around WriteInputValues;
 * reading goes straight to ReadInputValues. Failures become error codes, of which the first is
 * kept.
 */
#include "QRVSmCutOutRecordedOperator.h"

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"
#include "QRVSmCutOutRecord.h"
#include "QRVSmStreamFactory.h"

namespace {

// The replay level of the cut-out's records.
constexpr short ReplayLevel = 1;

// The base copies the top data; without one it gets none.
QRVTopData& TopDataOrNone(QRVTopData* topData) {
  // Static because a reference to it is returned and must outlive this call.
  static QRVTopData none;
  return topData ? *topData : none;
}

}  // namespace

QRVSmCutOutRecordedOperator::QRVSmCutOutRecordedOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                         short recordVersion, short streamVersion)
    : QRVZLPVirtualTopOperator(factory, TopDataOrNone(topData)),
      _Factory(factory),
      _Config(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _RecordVersion(recordVersion),
      _StreamVersion(streamVersion) {}

void QRVSmCutOutRecordedOperator::SetDiagnosis(HRESULT code) {
  // After one negative code, later ones are ignored; a success code can still be replaced.
  if (_LastError >= 0) _LastError = code;
}

HRESULT QRVSmCutOutRecordedOperator::Failure(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, __FILE__, line));
  // The caller gets the code of this failure, even when _LastError keeps an earlier one.
  const HRESULT code = QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
  SetDiagnosis(code);
  return code;
}

QRVBody* QRVSmCutOutRecordedOperator::NewBody() const {
  return _Factory ? _Factory->CreateBody(1, "Unknown") : nullptr;
}

void QRVSmCutOutRecordedOperator::InitializeVersionVariables(short& level, short& version) const {
  level = ReplayLevel;
  version = _StreamVersion;
}

QRVExtKBWReplay* QRVSmCutOutRecordedOperator::IsRecordable(short& level, short& version) {
  InitializeVersionVariables(level, version);
  return new QRVSmStreamFactory(1);
}

void QRVSmCutOutRecordedOperator::WriteInput(QRVKBWStream& stream) {
  // The base's input stays outside the header, so the order of these two writes is part of the
  // record's format.
  QRVTopOperator::WriteInput(stream);
  QRVSmCutOut::WriteInHeader(stream, _RecordVersion, [&] { WriteInputValues(stream); });
}

void QRVSmCutOutRecordedOperator::ReadInput(QRVKBWStream& stream, short streamVersion,
                                            const QRVListPtrQRVGeometry& consumed,
                                            const QRVListPtrQRVGeometry& referred) {
  ReadInputValues(stream, streamVersion, consumed, referred);
}
