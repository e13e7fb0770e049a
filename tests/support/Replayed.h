// An operator's replay record, as the modeler writes it, and the operator its exported loader rebuilds
// from it on the factory that holds the record's cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "QRVKBWReplay.h"
#include "QRVSmStreamFactory.h"

inline std::vector<std::uint8_t> RecordOf(QRVTopOperator& op) {
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  EXPECT_TRUE(replay);
  QRVKBWStream stream;
  if (replay)
    replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                          [&](QRVKBWStream& out) { op.WriteInput(out); });
  return stream.GetBytes();
}

inline std::unique_ptr<QRVTopOperator> Rebuilt(QRVGeoFactory& factory,
                                               const std::vector<std::uint8_t>& bytes) {
  QRVKBWStream reader(bytes);
  reader.SetAssociatedContainer(&factory);
  return QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
}

// The operator as its loader rebuilds it from its record.
template <class Operator>
std::unique_ptr<Operator> Replayed(QRVGeoFactory& factory, QRVTopOperator& op) {
  std::unique_ptr<QRVTopOperator> rebuilt = Rebuilt(factory, RecordOf(op));
  auto* typed = dynamic_cast<Operator*>(rebuilt.get());
  EXPECT_NE(typed, nullptr);
  if (typed) rebuilt.release();
  return std::unique_ptr<Operator>(typed);
}
