// What the cut-out's shape operator and its thick profile operator share: the first failure they keep for
// their caller, the errors of the cut-out's catalogue, and a replay record made of a header of its
// version around the fields that each operator writes and reads.
#pragma once

#include "QRVBody.h"
#include "QRVList.h"
#include "QRVZLPVirtualTopOperator.h"

class QRVExtKBWReplay;
class QRVKBWStream;

class QRV_EXPORT QRVSmCutOutRecordedOperator : public QRVZLPVirtualTopOperator {
 public:
  HRESULT GetLastError() const { return _LastError; }
  // Keeps the first failure only.
  void SetDiagnosis(HRESULT code);

  void InitializeVersionVariables(short& level, short& version) const;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void WriteInput(QRVKBWStream& stream) override;
  virtual void WriteInputValues(QRVKBWStream& stream) = 0;
  virtual void ReadInput(QRVKBWStream& stream, short streamVersion, const QRVListPtrQRVGeometry& consumed,
                         const QRVListPtrQRVGeometry& referred);
  virtual void ReadInputValues(QRVKBWStream& stream, short streamVersion,
                               const QRVListPtrQRVGeometry& consumed,
                               const QRVListPtrQRVGeometry& referred) = 0;
  // A record read whose tags name objects of another type than the fields they fill.
  bool IsRecordRefused() const { return _RecordRefused; }

 protected:
  // Without top data the operator gets none. The record's own version, then the version of the stream
  // that its readers gate later fields on.
  QRVSmCutOutRecordedOperator(QRVGeoFactory* factory, QRVTopData* topData, short recordVersion,
                              short streamVersion);

  // A failure with a key of "QRVSmCutOutError", stored by the first-failure rule.
  HRESULT Failure(const char* key, int line);
  QRVBody* NewBody() const;

  QRVGeoFactory* _Factory;
  QRVSoftwareConfiguration* _Config;
  HRESULT _LastError = S_OK;
  bool _RecordRefused = false;

 private:
  short _RecordVersion;
  short _StreamVersion;
};
