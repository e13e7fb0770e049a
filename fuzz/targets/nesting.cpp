// Nesting data: the nesting operator's replay record, the top output that a run leaves in the session
// (the placements and the copies' numbers), and the installation's file of standard sheets. The first
// byte picks the reader, by its remainder by 3: 0, the rest is a stream of records; 1, it is a top output,
// read into a fresh operator, which must write what it read and read that back; 2, it is the file of
// standard sheets, whose every sheet read must have finite positive dimensions.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FuzzRecords.h"
#include "QRVResources.h"
#include "QRVVrnNestingType.h"
#include "QRVZLPNestingOperator.h"

namespace {
struct Nestings : FuzzRecorded {
  Nestings() {
    QRVGeoFactory* factory = Factory();
    auto* nesting = new QRVZLPNestingOperator(factory, topData);
    nesting->SetBody(sheet.plate);
    nesting->SetBodyFixedCell(FaceAt(*sheet.plate, {50, 25, 0}));
    nesting->SetOrientationCstType(QRVZLPNestingOperator::GrainDirectionCst);
    nesting->SetBodyGrainDirection(QRVMathDirection(1, 0, 0));
    nesting->SetSheetGrainDirection(QRVMathDirection(0, 1, 0));
    nesting->SetUpsideDown(1);
    nesting->SetSheetDimensions(1000, 500);
    nesting->SetThickness(2);
    nesting->SetMinDistanceBetweenParts(5);
    nesting->SetMinDistanceFromBoundaries(10, 12);
    nesting->SetNumberOfPartsInsidePattern(2);
    nesting->SetCriterion(QRVZLPNestingOperator::Criterion2);
    Add("QRVZLPNestingOperator", nesting);
    Add("QRVZLPNestingOperator", new QRVZLPNestingOperator(factory, topData), "QRVZLPNestingOperator-empty");
  }
};

Nestings& Records() {
  static Nestings nestings;
  return nestings;
}

std::vector<std::uint8_t> TopOutput(QRVZLPNestingOperator& op) {
  QRVKBWStream stream;
  op.WriteTopOutput(stream);
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  bytes.insert(bytes.begin(), 1);
  return bytes;
}

// A resource directory of the target's own in front of the others, where each input is written as the
// file of standard sheets; removed when the target ends.
struct ScratchResources {
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("qrv-fuzz-nesting-" + std::to_string(getpid()));
  ScratchResources() {
    std::filesystem::create_directories(directory / "standards");
    const char* others = std::getenv("QRV_RESOURCES");
    setenv("QRV_RESOURCES", (directory.string() + ":" + (others ? others : "")).c_str(), 1);
  }
  ~ScratchResources() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
};

const std::filesystem::path& Resources() {
  static const ScratchResources scratch;
  return scratch.directory;
}

void ReadStandardSheets(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Resources() / QRVVrnNestingStandardSheets, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  static const QRVHandle<QRVVrnNestingExt> nesting = QRVMake<QRVVrnNestingExt>();
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xs, ys;
  if (FAILED(nesting->ReadDimensionsFromStandard(names, units, xs, ys))) return;
  for (int i = 1; i <= xs.Size(); ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]) || xs[i] <= 0 || ys[i] <= 0) {
      std::fprintf(stderr, "standard sheet %s of %g x %g\n", names[i].Std().c_str(), xs[i], ys[i]);
      std::abort();
    }
}

void WriteSeeds(FuzzSeeds& seeds) {
  std::ifstream shipped(QRVFindResource(QRVVrnNestingStandardSheets), std::ios::binary);
  std::string sheets = "\x02";
  sheets.append(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>());
  seeds.Add("standard-sheets", sheets);

  std::vector<std::uint8_t> records{0};
  Nestings& nestings = Records();
  for (const auto& [name, op] : nestings.operators) {
    std::vector<std::uint8_t> bytes = FuzzRecord(*op);
    records.insert(records.end(), bytes.begin(), bytes.end());
    bytes.insert(bytes.begin(), 0);
    seeds.Add(name, bytes);
  }
  seeds.Add("all-records", records);

  auto* nesting = static_cast<QRVZLPNestingOperator*>(nestings.operators.front().second.get());
  seeds.Add("top-output-before-a-run", TopOutput(*nesting));
  // The placements of a run of 2 x 2 copies of the plate's bottom skin.
  QRVZLPNestingOperator run(nestings.Factory(), nestings.topData);
  run.SetBody(nestings.sheet.plate);
  run.SetBodyFixedCell(FaceAt(*nestings.sheet.plate, {50, 25, 0}));
  run.SetSheetDimensions(230, 130);
  run.SetThickness(2);
  run.SetMinDistanceBetweenParts(5);
  run.SetMinDistanceFromBoundaries(5, 5);
  run.SetPointToComputeJournalInfos(1, {50, 25, 1});
  try {
    run.Run();
    seeds.Add("top-output-of-a-run", TopOutput(run));
  } catch (const QRVException& failure) {
    std::fprintf(stderr, "the nesting of the seeds does not run: %s\n", failure.what());
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Records();
  Resources();
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 3 == 0) {
    FuzzReplay(data + 1, size - 1, Records().Factory());
    return 0;
  }
  if (data[0] % 3 == 2) {
    ReadStandardSheets(data + 1, size - 1);
    return 0;
  }
  std::vector<std::uint8_t> again;
  try {
    QRVZLPNestingOperator read(Records().Factory(), Records().topData);
    QRVKBWStream reader(std::vector<std::uint8_t>(data + 1, data + size));
    read.ReadTopOutput(reader);
    QRVKBWStream writer;
    read.WriteTopOutput(writer);
    again = writer.GetBytes();
  } catch (const QRVException&) {
    return 0;
  }
  try {
    QRVZLPNestingOperator reread(Records().Factory(), Records().topData);
    QRVKBWStream reader(again);
    reread.ReadTopOutput(reader);
    return 0;
  } catch (const QRVException& failure) {
    std::fprintf(stderr, "the nesting's top output does not read back: %s\n", failure.what());
  }
  std::abort();
}
