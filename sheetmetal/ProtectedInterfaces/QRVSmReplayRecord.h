// Rebuilding an operator from its replay record: the host's block, then the operator's own fields inside a
// header of the record's version.
#pragma once

#include <memory>
#include <utility>

#include "QRVKBWJournalList.h"
#include "QRVKBWStream.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopOperator.h"

namespace QRVSmReplay {

// The operator of a replay keeps the configuration and journal of its record alive. The operator is made
// on the record's factory and the arguments that follow it.
template <class Operator>
class Replayed final : public Operator {
 public:
  template <class... Arguments>
  explicit Replayed(QRVTopOperatorRecord& record, Arguments&&... arguments)
      : Operator(record.factory, std::forward<Arguments>(arguments)...),
        _configuration(record.configuration),
        _journal(std::move(record.journal)) {}

 private:
  QRVSoftwareConfiguration_var _configuration;
  std::unique_ptr<QRVKBWJournalList> _journal;
};

// Whether a record without a geometric factory still makes an operator.
enum class WithoutFactory { Made, Refused };

// Reads a record back: the host's block, then inside the header the version field and the operator's own
// fields. make(record) answers the new operator, readFields(op, record) reads its fields and answers
// whether it accepts them. Null for another record version and for fields refused.
template <class Make, class ReadFields>
auto Load(QRVKBWStream& stream, short recordVersion, WithoutFactory withoutFactory, Make&& make,
          ReadFields&& readFields) -> decltype(make(std::declval<QRVTopOperatorRecord&>()).release()) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  if (!record.factory && withoutFactory == WithoutFactory::Refused) return nullptr;
  QRVStreamPosition position = 0;
  short headerVersion = 0;
  stream.OpenReadStreamHeader(position, headerVersion, recordVersion);
  short recorded = -1;
  stream.ReadShort(recorded, "iVersion");
  if (recorded != recordVersion) return nullptr;
  auto op = make(record);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  const bool accepted = readFields(*op, record);
  stream.CloseReadStreamHeader(position, headerVersion);
  return accepted ? op.release() : nullptr;
}

}  // namespace QRVSmReplay
