// Replay: operators recorded into a stream and rebuilt by their exported loaders; damaged records.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "QRVError.h"
#include "QRVKBWReplay.h"
#include "QRVZLPInfraStream.h"
#include "TaggedObjects.h"

namespace {

TaggedObject top(101), bottom(102);
TagTable factory;

// An operator recorded the way the operators layer records them: the host's block (here one mark),
// then a header around the operator's values, the first of which is a version of its own.
struct TestOperator {
  using RecordRoot = TestOperator;
  short version = 0;
  std::int32_t hostMark = 0;
  short valuesVersion = 1;
  std::string name{};
  double thickness = 0;
  std::vector<std::int32_t> sides{};
  QRVList<TaggedObject*> faces{};

  friend bool operator==(const TestOperator&, const TestOperator&) = default;
};

// Where the header of the values and the counts of a record lie, to damage them.
struct RecordPlaces {
  std::size_t valuesHeader = 0;
  std::vector<std::size_t> counts;
};

void WriteInput(QRVKBWStream& stream, const TestOperator& op, RecordPlaces* places = nullptr) {
  const auto here = [&] { return stream.GetBytes().size(); };
  stream.WriteLong(op.hostMark);
  QRVStreamPosition position = 0;
  short version = 0;
  if (places) places->valuesHeader = here();
  stream.OpenWriteStreamHeader(position, version, 1);
  stream.WriteShort(op.valuesVersion, "iVersion");
  if (places) places->counts.push_back(here());
  stream.WriteString(op.name);
  stream.WriteDouble(op.thickness);
  if (places) places->counts.push_back(here());
  stream.WriteLong(op.sides.data(), static_cast<std::uint32_t>(op.sides.size()));
  if (places) places->counts.push_back(here());
  QRVZLPInfraStream(0).StreamCellsList(stream, op.faces);
  stream.CloseWriteStreamHeader(position, version);
}

const TestOperator sample{3, 42, 1, "Flange.1", 1.5, {1, -1, 1}, {&top, &bottom}};

}  // namespace

// Refuses values of another version, leaving its header open as some loaders do.
extern "C" QRV_EXPORT TestOperator* QRVLoadQRVTestSheetOperator(QRVKBWStream& stream, void*, short version) {
  TestOperator op;
  op.version = version;
  stream.ReadLong(op.hostMark);
  QRVStreamPosition position = 0;
  short headerVersion = 0;
  stream.OpenReadStreamHeader(position, headerVersion, 1);
  op.valuesVersion = -1;
  stream.ReadShort(op.valuesVersion, "iVersion");
  if (op.valuesVersion != 1) return nullptr;
  stream.ReadString(op.name);
  stream.ReadDouble(op.thickness);
  stream.ReadLong(op.sides);
  QRVZLPInfraStream(version, &factory).UnStreamCellsList(stream, op.faces);
  stream.CloseReadStreamHeader(position, headerVersion);
  return new TestOperator(op);
}

// Reads the host's block only.
extern "C" QRV_EXPORT TestOperator* QRVLoadQRVTestHostOnly(QRVKBWStream& stream, void*, short version) {
  auto* op = new TestOperator{.version = version};
  stream.ReadLong(op->hostMark);
  return op;
}

namespace {

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loaders above are found the way a library's are, among the dynamic symbols, which a program
    // has only when it is linked to export them.
    ASSERT_NE(dlsym(RTLD_DEFAULT, "QRVLoadQRVTestHostOnly"), nullptr)
        << "the test program must export its symbols (ENABLE_EXPORTS) for its loaders to be found";
    factory.objects = {{101, &top}, {102, &bottom}};
  }

  void Record(QRVKBWStream& stream, const char* operatorId, const TestOperator& op,
              RecordPlaces* places = nullptr) {
    replay->WriteOperator(stream, operatorId, op.version,
                          [&](QRVKBWStream& s) { WriteInput(s, op, places); });
  }

  QRVHandle<QRVCXZLPStreamFactory> replay = QRVMake<QRVCXZLPStreamFactory>(1);
};

TEST_F(Replay, RebuildsRecordedOperatorsOneRecordAfterAnother) {
  QRVKBWStream stream;
  TestOperator newer = sample;
  newer.valuesVersion = 2;
  Record(stream, "QRVTestSheetOperator", sample);
  Record(stream, "QRVTestHostOnly", {.version = 2, .hostMark = 7});
  Record(stream, "QRVTestSheetOperator", newer);

  QRVKBWStream reader(stream.GetBytes());
  const auto rebuilt = replay->ReadOperator<TestOperator>(reader);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(*rebuilt, sample);
  // A loader that leaves values unread, and one that refuses its record, leave the stream at the next.
  const auto hostOnly = replay->ReadOperator<TestOperator>(reader);
  ASSERT_TRUE(hostOnly);
  EXPECT_EQ(hostOnly->version, 2);
  EXPECT_EQ(hostOnly->hostMark, 7);
  EXPECT_FALSE(replay->ReadOperator<TestOperator>(reader));
  EXPECT_EQ(reader.GetReadPosition(), reader.GetBytes().size());
}

TEST_F(Replay, ARecordWithoutLoaderThrowsAndIsSteppedOver) {
  QRVKBWStream stream;
  Record(stream, "QRVTestMissingOperator", sample);
  Record(stream, "QRVTestSheetOperator", sample);

  QRVKBWStream reader(stream.GetBytes());
  try {
    replay->ReadOperator<TestOperator>(reader);
    ADD_FAILURE() << "a record without loader was read";
  } catch (const QRVException& e) {
    EXPECT_NE(std::string(e.what()).find("QRVSystemError_ERR_0103"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("QRVLoadQRVTestMissingOperator"), std::string::npos) << e.what();
  }
  const auto next = replay->ReadOperator<TestOperator>(reader);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, sample);
}

// The library named by the factory is searched, already loaded or loaded then; a name that gives no
// library leaves the loaders that the process holds, as the sheet-metal library's own name does.
class NamingFactory : public QRVCXZLPStreamFactory {
 public:
  explicit NamingFactory(const char* library) : _library(library) {}
  void GetSharedlibOfOperator(const char*, char*& library) override {
    library = new char[_library.size() + 1];
    _library.copy(library, _library.size());
    library[_library.size()] = '\0';
  }

 private:
  std::string _library;
};

TEST_F(Replay, LooksForTheLoaderInTheLibraryThatItsFactoryNames) {
  QRVKBWStream stream;
  Record(stream, "QRVTestSheetOperator", sample);
  Record(stream, "QRVTestSheetOperator", sample);

  QRVKBWStream reader(stream.GetBytes());
  const auto elsewhere = QRVMake<NamingFactory>("libc.so.6");
  EXPECT_THROW(elsewhere->ReadOperator<TestOperator>(reader), QRVException);
  const auto unknown = QRVMake<NamingFactory>("QRVNoSuchLibrary");
  const auto rebuilt = unknown->ReadOperator<TestOperator>(reader);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(*rebuilt, sample);
}

// Each damaged record must fail as an error, or be refused, and nothing read from it may size an
// allocation.
class DamagedRecord : public Replay {
 protected:
  void SetUp() override {
    Replay::SetUp();
    QRVKBWStream stream;
    Record(stream, "QRVTestSheetOperator", sample, &places);
    valid = stream.GetBytes();
  }

  void ExpectCleanFailure(std::vector<std::uint8_t> bytes, const std::string& what) {
    QRVKBWStream reader(std::move(bytes));
    const AllocationWatch watch;
    try {
      EXPECT_FALSE(replay->ReadOperator<TestOperator>(reader)) << what;
    } catch (const QRVException&) {
    }
    EXPECT_LT(watch.Largest(), maxAllocation) << what;
  }

  // Above what reading a message catalogue takes, below what the corrupted counts would ask.
  static constexpr std::size_t maxAllocation = 64 * 1024;
  RecordPlaces places;
  std::vector<std::uint8_t> valid;
};

void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void PutCount(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t count) {
  Put(bytes, offset, count, 4);
}
// Makes a header's length end its block at the end of the bytes.
void EndBlockHere(std::vector<std::uint8_t>& bytes, std::size_t header) {
  constexpr std::size_t lengthOffset = 2, headerSize = 10;
  if (bytes.size() >= header + headerSize)
    Put(bytes, header + lengthOffset, bytes.size() - header - headerSize, 8);
}

TEST_F(DamagedRecord, EveryTruncationFails) {
  for (std::size_t size = 0; size < valid.size(); ++size) {
    const std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + size);
    ExpectCleanFailure(cut, "cut at " + std::to_string(size));
    // The same, with the lengths of the headers made to agree, so that the reads inside them run short.
    std::vector<std::uint8_t> agreeing = cut;
    EndBlockHere(agreeing, 0);
    EndBlockHere(agreeing, places.valuesHeader);
    ExpectCleanFailure(agreeing, "blocks shortened to " + std::to_string(size));
  }
}

TEST_F(DamagedRecord, EveryCorruptedCountFails) {
  for (const std::size_t offset : places.counts)
    for (const std::uint64_t count : {0xFFFFFFFFull, 0x80000000ull, 0x7FFFFFFFull, 0x00100000ull, 0x40ull}) {
      std::vector<std::uint8_t> corrupted = valid;
      PutCount(corrupted, offset, count);
      ExpectCleanFailure(corrupted, "count " + std::to_string(count) + " at " + std::to_string(offset));
    }
  for (const std::size_t header : {std::size_t{0}, places.valuesHeader}) {
    std::vector<std::uint8_t> longBlock = valid;
    Put(longBlock, header + 2, 0xFFFFFFFFFFFFFFFFull, 8);
    ExpectCleanFailure(longBlock, "header length at " + std::to_string(header));
  }
}

}  // namespace
