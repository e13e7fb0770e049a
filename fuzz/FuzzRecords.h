// Replay records of a family of operators: the operators are made on the fuzz sheet, never run, and their
// records are the seeds; an input is a stream of records, each rebuilt by the loader its identifier names
// against the same sheet, and a rebuilt operator records itself again. Each operator is made once as
// the modeler makes it and once as its loader starts it, empty, so that every loader of the family has a
// record of its own to start from.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSeeds.h"
#include "FuzzSheet.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWReplay.h"
#include "QRVSmStreamFactory.h"

// The record of an operator, as the modeler's replay writes it; nothing for an operator that does not
// record itself.
inline std::vector<std::uint8_t> FuzzRecord(QRVTopOperator& op) {
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  if (!replay) return {};
  QRVKBWStream stream;
  replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& record) { op.WriteInput(record); });
  return stream.GetBytes();
}

// The sheet and the operators of a family. The operators are made in the same order in the seed writer
// and in the target, so that their inputs have the same tags in both.
struct FuzzRecorded {
  FuzzSheet sheet;
  QRVKBWJournalList journal{sheet.configuration};
  QRVTopData topData{sheet.configuration, &journal};
  std::vector<std::pair<std::string, std::unique_ptr<QRVTopOperator>>> operators;

  QRVGeoFactory* Factory() const { return sheet.factory.Get(); }

  // Keeps the operator under its identifier; `name` tells apart two records of one identifier.
  void Add(const char* id, QRVTopOperator* op, const char* name = nullptr) {
    if (!op) std::abort();
    op->SetOperatorId(id);
    operators.emplace_back(name ? name : id, op);
  }

  // One seed per operator, and one with every record in turn.
  void WriteSeeds(FuzzSeeds& seeds) {
    std::vector<std::uint8_t> all;
    for (const auto& [name, op] : operators) {
      const std::vector<std::uint8_t> bytes = FuzzRecord(*op);
      if (bytes.empty()) {
        std::fprintf(stderr, "%s does not record itself\n", name.c_str());
        continue;
      }
      seeds.Add(name, bytes);
      all.insert(all.end(), bytes.begin(), bytes.end());
    }
    seeds.Add("all-records", all);
  }
};

// Rebuilds each record of the input in turn, as a session's replay reads them, until one is refused.
inline void FuzzReplay(const std::uint8_t* data, std::size_t size, QRVGeoFactory* factory) {
  static const QRVHandle<QRVSmStreamFactory> streams = QRVMake<QRVSmStreamFactory>();
  QRVKBWStream reader(std::vector<std::uint8_t>(data, data + size));
  reader.SetAssociatedContainer(factory);
  while (reader.GetReadPosition() < size) {
    try {
      const std::unique_ptr<QRVTopOperator> rebuilt = streams->ReadOperator<QRVTopOperator>(reader);
      if (rebuilt) (void)FuzzRecord(*rebuilt);
    } catch (const QRVException&) {
      return;
    }
  }
}

// The two entry points of a target that replays the records of one set of operators: Records is a class
// whose one instance, made on first use, writes the seeds (WriteSeeds) and gives the factory the records
// are read into (Factory).
#define QRV_FUZZ_REPLAY_TARGET(Records)                                                         \
  static Records& FuzzRecordsOfTarget() {                                                       \
    static Records records;                                                                     \
    return records;                                                                             \
  }                                                                                             \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                          \
    FuzzRecordsOfTarget();                                                                      \
    FuzzSeeds::WriteIfAsked([](FuzzSeeds& seeds) { FuzzRecordsOfTarget().WriteSeeds(seeds); }); \
    return 0;                                                                                   \
  }                                                                                             \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {           \
    FuzzReplay(data, size, FuzzRecordsOfTarget().Factory());                                    \
    return 0;                                                                                   \
  }
