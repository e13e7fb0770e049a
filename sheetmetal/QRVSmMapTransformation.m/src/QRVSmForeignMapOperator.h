// The common part of the map operators of the library's foreign maps (flanges, wires): the foreign data
// they run with, which they never own, its dump, its declaration as inputs and its replay record.
//
// The record is the topological operator's block, a header of version 1, the map operator's inputs, a
// boolean for the presence of data and the data's own stream. A replayed operator owns the data it read,
// and the journal of its record; data that cannot be read back fails the load.
#pragma once

#include <memory>

#include "QRVKBWStream.h"
#include "QRVMapForeignData.h"
#include "QRVMapOperator.h"

class QRVExtKBWReplay;
class QRVKBWOutput;

class QRV_EXPORT QRVSmForeignMapOperator : public QRVMapOperator {
 public:
  ~QRVSmForeignMapOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void WriteInput(QRVKBWStream& stream) override;
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInput(QRVKBWStream& stream, short version);
  // The configuration and journal of a replayed operator's top data, which the operator then keeps: they
  // die with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal) {
    _recordConfiguration = std::move(configuration);
    _recordJournal = std::move(journal);
  }

 protected:
  QRVSmForeignMapOperator(QRVGeoFactory* factory, QRVTopData* topData, const char* operatorId);

  // Not owned.
  QRVMapForeignData* GetForeignData() const { return _foreignData; }
  void SetForeignData(QRVMapForeignData* data) { _foreignData = data; }

 private:
  // Empty data of the operator's kind on its factory, for a replayed operator to read.
  virtual std::unique_ptr<QRVMapForeignData> MakeEmptyData() = 0;
  // Throws the error of recorded data that its reader refused.
  virtual void RefuseData(QRVKBWStream& stream);

  QRVMapForeignData* _foreignData = nullptr;
  std::unique_ptr<QRVMapForeignData> _replayData;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _recordJournal;
};

// The exported loader of a foreign map operator: the topological operator's block, then the operator's
// own record inside its header.
template <class Operator>
Operator* QRVSmLoadForeignMapOperator(QRVKBWStream& stream, short version) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short read = 0;
  stream.OpenReadStreamHeader(position, read);
  auto op = std::make_unique<Operator>(record.factory, &record.topData);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  op->ReadInput(stream, version);
  stream.CloseReadStreamHeader(position, read);
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}
