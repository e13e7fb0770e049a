// Binary streams: the fixed layout of values, headers and their blocks, labelled reads, objects by tag.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVKBWStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of the table: a write operation and the exact bytes it must produce. The name only
// labels a failure.
struct Layout {
  const char* name;
  std::function<void(QRVMathStream&)> write;
  Bytes bytes;
};

const std::int32_t someLongs[] = {7, -1};

// Little-endian, fixed widths, no type marks, labels not stored.
const Layout layouts[] = {
    {"Boolean", [](QRVMathStream& s) { s.WriteBoolean(true, "Flag"); }, {0x01}},
    {"Short", [](QRVMathStream& s) { s.WriteShort(-2); }, {0xFE, 0xFF}},
    {"UShort", [](QRVMathStream& s) { s.WriteUShort(0xABCD); }, {0xCD, 0xAB}},
    {"Long", [](QRVMathStream& s) { s.WriteLong(-2, "Version"); }, {0xFE, 0xFF, 0xFF, 0xFF}},
    {"ULong", [](QRVMathStream& s) { s.WriteULong(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
    {"Double", [](QRVMathStream& s) { s.WriteDouble(-2.5); }, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
    {"String", [](QRVMathStream& s) { s.WriteString("a\xB0"); }, {0x02, 0, 0, 0, 'a', 0xB0}},
    {"LongArray",
     [](QRVMathStream& s) { s.WriteLong(someLongs, 2); },
     {0x02, 0, 0, 0, 0x07, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"Header",
     [](QRVMathStream& s) {
       // Position and version carry the state from opening to closing. The version takes 2 bytes
       // and the length 8; the length is known only when the block is closed. One Boolean inside
       // gives length 1 and 2 + 8 + 1 = 11 bytes in all.
       QRVStreamPosition position = 0;
       short version = 0;
       s.OpenWriteStreamHeader(position, version, 3);
       s.WriteBoolean(false);
       s.CloseWriteStreamHeader(position, version);
     },
     {0x03, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x00}},
};

// Each row starts with a new stream, so the comparison covers the whole output, its length
// included. For example, -2.5 has the bits C004 followed by zeros; low byte first, that is six
// zero bytes, then 04 and C0.
TEST(MathStream, WritesEachKindOfValueInItsFixedLayout) {
  for (const auto& layout : layouts) {
    QRVMathStream stream;
    layout.write(stream);
    EXPECT_EQ(stream.GetBytes(), layout.bytes) << layout.name;
  }
}

TEST(MathStream, ReadsBackWhatItWroteAndSignedAndUnsignedFormsReadEachOther) {
  QRVMathStream stream;
  stream.WriteShort(-2);
  stream.WriteULong(0xFFFFFFFF);
  stream.WriteDouble(0.1);
  stream.WriteString("x/y");
  stream.WriteLong(someLongs, 2);
  stream.WriteBoolean(true);

  // Nothing in the bytes marks a type, so the reads must follow the order and widths of the
  // writes. The same 16 bits read -2 as signed and 0xFFFE as unsigned.
  QRVMathStream reader(stream.GetBytes());
  std::uint16_t unsignedShort = 0;
  std::int32_t signedLong = 0;
  double value = 0;
  QRVString text;
  std::vector<std::int32_t> longs;
  bool flag = false;
  reader.ReadUShort(unsignedShort);
  reader.ReadLong(signedLong);
  reader.ReadDouble(value);
  reader.ReadString(text);
  reader.ReadLong(longs);
  reader.ReadBoolean(flag);
  EXPECT_EQ(unsignedShort, 0xFFFE);
  EXPECT_EQ(signedLong, -1);
  // Exact equality is right here, because the eight bytes of the double are carried over without
  // conversion.
  EXPECT_EQ(value, 0.1);
  EXPECT_EQ(text, "x/y");
  EXPECT_EQ(longs, (std::vector<std::int32_t>{7, -1}));
  EXPECT_TRUE(flag);
  // All is consumed: 2 + 4 + 8 + (4 + 3) + (4 + 8) + 1 = 34 bytes.
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
}

// Runs a read that must throw a QRVException whose text contains the key. Returning normally
// counts as a failure, and an exception of another type passes through to gtest.
void ExpectStreamError(const std::function<void()>& read, const char* key) {
  try {
    read();
    ADD_FAILURE() << "no error for " << key;
  } catch (const QRVException& e) {
    EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
  }
}

TEST(MathStream, LabelledReadOfAnEmptyBlockKeepsItsValueAndAPlainReadThrows) {
  QRVMathStream stream;
  QRVStreamPosition position = 0;
  short version = 0;
  // Opened and closed with nothing between, so the block has length 0.
  stream.OpenWriteStreamHeader(position, version, 1);
  stream.CloseWriteStreamHeader(position, version);
  stream.WriteShort(5);  // after the block: out of reach until it is closed

  QRVMathStream reader(stream.GetBytes());
  reader.OpenReadStreamHeader(position, version, 1);
  short value = -1;
  // The label makes the read tolerant: with no bytes left in the block it returns and keeps -1.
  // The same read without a label throws, and also leaves the value alone.
  reader.ReadShort(value, "Version");
  EXPECT_EQ(value, -1);
  ExpectStreamError([&] { reader.ReadShort(value); }, "QRVSystemError_ERR_0100");
  EXPECT_EQ(value, -1);

  // Closing lifts the block's limit, so the 5 behind it becomes readable.
  reader.CloseReadStreamHeader(position, version);
  reader.ReadShort(value);
  EXPECT_EQ(value, 5);
}

// A count that the bytes left cannot hold: a labelled read leaves the value and the stream as they
// were, a plain one throws.
TEST(MathStream, CountsBeyondTheBytesLeftAreRefused) {
  // Three bytes follow the count, so 4 is just one too many for a string. The large counts guard
  // the size check: 0x80000000 is negative as a signed number, and times four bytes it wraps to 0
  // in 32 bits.
  for (const std::uint32_t count : {4u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    QRVMathStream stream;
    stream.WriteULong(count);
    stream.WriteBoolean(true);
    stream.WriteBoolean(true);
    stream.WriteBoolean(true);

    QRVMathStream reader(stream.GetBytes());
    std::string text = "kept";
    std::vector<std::int32_t> longs = {3};
    reader.ReadString(text, "Name");
    reader.ReadLong(longs, "Values");
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(longs, std::vector<std::int32_t>{3});
    // A refused labelled read gives the count back as well. Otherwise the second read would start
    // in the middle of the data.
    EXPECT_EQ(reader.GetReadPosition(), 0u);
    ExpectStreamError([&] { reader.ReadString(text); }, "QRVSystemError_ERR_0101");
    EXPECT_EQ(text, "kept");
  }
}

// outer { 1, inner { 2, 3, "rest" }, 4 }
Bytes NestedBlocks() {
  QRVMathStream stream;
  QRVStreamPosition outer = 0, inner = 0;
  short outerVersion = 0, innerVersion = 0;
  // The inner block holds 4 + 4 + (4 + 4) = 16 bytes, 26 with its header. The outer one holds 4 +
  // 26 + 4 = 34, which makes a stream of 44 bytes.
  stream.OpenWriteStreamHeader(outer, outerVersion, 1);
  stream.WriteLong(1);
  stream.OpenWriteStreamHeader(inner, innerVersion, 2);
  stream.WriteLong(2);
  stream.WriteLong(3);
  stream.WriteString("rest");
  stream.CloseWriteStreamHeader(inner, innerVersion);
  stream.WriteLong(4);
  stream.CloseWriteStreamHeader(outer, outerVersion);
  return stream.GetBytes();
}

TEST(MathStream, ClosingANestedHeaderStepsOverWhatWasLeftUnread) {
  QRVMathStream reader(NestedBlocks());
  QRVStreamPosition outer = 0, inner = 0;
  short outerVersion = 0, innerVersion = 0;
  std::int32_t value = 0;
  reader.OpenReadStreamHeader(outer, outerVersion, 1);
  reader.ReadLong(value);
  EXPECT_EQ(value, 1);
  reader.OpenReadStreamHeader(inner, innerVersion, 1);
  // The version comes from the stream, which was written with 2, and not from the 1 passed in.
  EXPECT_EQ(innerVersion, 2);
  reader.ReadLong(value);
  EXPECT_EQ(value, 2);
  // Skips the 12 unread bytes, the 3 and the string, so the next read finds the 4.
  reader.CloseReadStreamHeader(inner, innerVersion);
  reader.ReadLong(value);
  EXPECT_EQ(value, 4);
  reader.CloseReadStreamHeader(outer, outerVersion);
  EXPECT_EQ(reader.GetReadPosition(), reader.GetBytes().size());

  // A loader that returns without closing its own header: closing the outer one closes both.
  QRVMathStream again(NestedBlocks());
  again.OpenReadStreamHeader(outer, outerVersion, 1);
  again.ReadLong(value);
  again.OpenReadStreamHeader(inner, innerVersion, 1);
  again.CloseReadStreamHeader(outer, outerVersion);
  EXPECT_EQ(again.GetReadPosition(), again.GetBytes().size());
}

TEST(MathStream, AHeaderLongerThanItsStreamIsRefused) {
  Bytes bytes = NestedBlocks();
  // The outer header announces 34 bytes and 33 are left, so opening it must fail before any value
  // is read.
  bytes.pop_back();
  QRVMathStream reader(bytes);
  QRVStreamPosition position = 0;
  short version = 0;
  ExpectStreamError([&] { reader.OpenReadStreamHeader(position, version, 1); }, "QRVSystemError_ERR_0102");
}

}  // namespace
