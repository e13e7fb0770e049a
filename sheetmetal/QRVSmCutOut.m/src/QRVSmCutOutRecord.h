// The replay records of the cut-out's shape operators: their fields inside a header of the record's
// version, bodies and surfaces written as persistent tags, limits and propagations as small numbers, and
// the loader that reads a record back into a new operator.
#pragma once

#include <cstdint>
#include <memory>

#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"
#include "QRVSmReplayRecord.h"
#include "QRVTopLimits.h"
#include "QRVTopOperator.h"

namespace QRVSmCutOut {

// Writes the fields inside a header of the record's version.
template <class Fields>
void WriteInHeader(QRVKBWStream& stream, short recordVersion, Fields&& fields) {
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, recordVersion);
  fields();
  stream.CloseWriteStreamHeader(position, version);
}

// A field written as a persistent tag: an unknown tag reads as none, and a tag of an object of another
// type refuses the record.
template <class T>
T* ReadTagged(QRVKBWStream& stream, QRVGeoFactory* factory, bool& refused) {
  std::uint32_t tag = 0;
  stream.ReadULong(tag);
  QRVGeometry* found = tag && factory ? factory->FindObjectFromTag(tag) : nullptr;
  auto* typed = dynamic_cast<T*>(found);
  if (found && !typed) refused = true;
  return typed;
}

// A propagation is stored as its number plus one, one outside the three known ones as 0, so that the
// reader, which reads the field whatever it holds, stays in step; 0 reads back as no change.
inline std::uint16_t StoredPropagation(int type) {
  return type >= QrvPropagSingle && type <= QrvPropagClosing ? static_cast<std::uint16_t>(type + 1) : 0;
}
inline void ReadPropagation(std::uint16_t stored, int& type) {
  if (stored >= 1 && stored <= 3) type = stored - 1;
}
// A limit type that does not exist leaves the field as it was.
inline void ReadLimitType(std::uint16_t stored, int& type) {
  if (stored <= QrvLimThruNextAlongAxis) type = stored;
}

using QRVSmReplay::Replayed;
using QRVSmReplay::WithoutFactory;

// Reads a record back into a new operator, made without skin and profile on the record's top data. Null
// for another record version and for a record whose tags name objects of other types.
template <class Operator>
Operator* LoadRecord(QRVKBWStream& stream, short version, short recordVersion,
                     WithoutFactory withoutFactory = WithoutFactory::Made) {
  return QRVSmReplay::Load(
      stream, recordVersion, withoutFactory,
      [](QRVTopOperatorRecord& record) {
        return std::make_unique<Replayed<Operator>>(record, &record.topData, nullptr, nullptr);
      },
      [&](Operator& op, const QRVTopOperatorRecord& record) {
        op.ReadInput(stream, version, record.consumed, record.referred);
        return !op.IsRecordRefused();
      });
}

}  // namespace QRVSmCutOut
