// The replay record of the transform-shape operator and the run's answers to missing inputs: a recorded
// unfold loads by its exported loader and runs to the same strip; a map mode other than fold-to-unfold
// or unfold-to-fold is recorded as -1 and read back as 0; a record cut short is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmValuesCells.h"
#include "TransformShapeFixture.h"

namespace {

// Each test writes an operator with WriteInput and loads the bytes, as written or altered, back
// through the loader. Two operators are compared by the bytes or text they give out, so no access
// to their fields is needed.
class Record : public TransformShapeTest {
 protected:
  // The container is set before the loader runs, and it is the fixture's own factory, so a loaded
  // operator works beside the original on the same geometry. The loader returns a raw pointer,
  // which the caller owns from here on.
  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> Loaded(const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    return std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator>(
        QRVLoadQRVSmFoldUnfoldTransformShapeOperator(reader, nullptr, 8));
  }
  // Writes the input values into a fresh stream, so equal vectors mean that two operators would
  // record the same inputs, byte for byte.
  static std::vector<std::uint8_t> Values(QRVSmFoldUnfoldTransformShapeOperator& op) {
    QRVKBWStream values;
    op.WriteInputValues(values);
    return values.GetBytes();
  }
  static std::string DumpOf(QRVSmFoldUnfoldTransformShapeOperator& op) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    op.Dump(output);
    return text.str();
  }
};

TEST_F(Record, ARecordedUnfoldLoadsAndRunsToTheSameStrip) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = UnfoldOperator(data);
  const std::unique_ptr<QRVSmValuesCells> item(QRVSmCreateValuesCells());
  item->SetCell(bendFace);
  item->SetValue(0.4);
  // These settings must precede WriteInput: only then does the record carry them and the byte
  // comparison after loading cover them.
  op->SetValuesCellsList({item.get()});
  op->SetImpactedDeformFaces({farWall});
  const short mode = 16;
  op->SetFoldUnfoldMode(mode);
  const unsigned char reverse = 1;
  op->SetReverseSkin(reverse);
  QRVKBWStream written;
  op->WriteInput(written);

  auto loaded = Loaded(written.GetBytes());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Values(*loaded), Values(*op)) << "every field reads back as it was written";

  ASSERT_TRUE(Runs(*op));
  ASSERT_TRUE(Runs(*loaded));
  QRVBody* first = op->GetResult();
  QRVBody* second = loaded->GetResult();
  ASSERT_TRUE(first && second);
  // Both runs build in the same factory. Were the two results one body, the area and box
  // comparisons below would hold trivially.
  EXPECT_NE(first, second);
  EXPECT_NEAR(QRVBodyArea(*second), QRVBodyArea(*first), 1e-9);
  const QRVMathBox a = first->GetBoundingBox(), b = second->GetBoundingBox();
  EXPECT_LT(a.GetLow().DistanceTo(b.GetLow()), 1e-9);
  EXPECT_LT(a.GetHigh().DistanceTo(b.GetHigh()), 1e-9);
  QRVListPtrQRVEdge fix, move;
  QRVRawCollint fixSides, moveSides, loadedSides;
  op->GetFixCuttingEdges(fix, fixSides);
  // The list named move receives the fix cutting edges of the loaded operator here. Only the sides
  // are compared, not the edges.
  loaded->GetFixCuttingEdges(move, loadedSides);
  EXPECT_EQ(loadedSides, fixSides);
}

TEST_F(Record, AnUndefinedMapModeIsRecordedAsMinusOneAndReadBackAsFoldToUnfold) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  QRVBody* toTransform = Oriented({bendFace}, skinBody);
  const int undefined = 2, unfold = 0, foldMode = 0;
  // Everything but the map mode is the same in each call, so any byte that differs between two of
  // these operators comes from the mode.
  auto make = [&](const int& mapMode) {
    return std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, toTransform,
        nullptr, nullptr, QRVListPtrQRVEdge(), QRVListPtrQRVEdge(), nullptr, nullptr, foldMode, nullptr);
  };
  auto op = make(undefined);
  // The operator itself still reports the undefined mode; it turns into fold-to-unfold only by way
  // of the record.
  EXPECT_NE(DumpOf(*op).find("Map Mode undefined "), std::string::npos);
  QRVKBWStream written;
  op->WriteInput(written);
  auto loaded = Loaded(written.GetBytes());
  ASSERT_TRUE(loaded);
  EXPECT_NE(DumpOf(*loaded).find("Map Mode : FoldToUnfold"), std::string::npos);
  EXPECT_EQ(Values(*loaded), Values(*make(unfold)));

  // The record holds -1 where the mode is written: the same record with mode 0 differs there alone.
  const std::vector<std::uint8_t> minusOne = Values(*op), zero = Values(*make(unfold));
  // The loop below indexes both vectors by the length of one, so unequal sizes must end the test
  // here.
  ASSERT_EQ(minusOne.size(), zero.size());
  int differing = 0;
  for (std::size_t i = 0; i < zero.size(); ++i) differing += minusOne[i] != zero[i];
  // As a 16-bit value -1 is FF FF and 0 is 00 00, so both bytes differ. A mode written as 2 would
  // differ in one byte only, and a 32-bit -1 in four.
  EXPECT_EQ(differing, 2) << "one 16-bit value";
}

TEST_F(Record, AnOperatorWithoutMapIsRecordedAndFailsItsRunWithoutResult) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  QRVBody* toTransform = Oriented({bendFace}, skinBody);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, nullptr, nullptr, mapMode, neutralLength, sheet.solid, bendFace, toTransform,
      nullptr, nullptr, QRVListPtrQRVEdge(), QRVListPtrQRVEdge(), nullptr, nullptr, foldMode, nullptr);
  // The failed run comes before the recording, which must still work afterwards and keep the
  // absent map absent.
  EXPECT_EQ(op.Run(), 0);
  EXPECT_FALSE(op.GetResult());
  QRVKBWStream written;
  op.WriteInput(written);
  auto loaded = Loaded(written.GetBytes());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Values(*loaded), Values(op));
  EXPECT_EQ(loaded->Run(), 0);
  EXPECT_FALSE(loaded->GetResult());
}

TEST_F(Record, ARecordCutShortIsRefused) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto op = UnfoldOperator(data);
  QRVKBWStream written;
  op->WriteInput(written);
  const std::vector<std::uint8_t> record = written.GetBytes();
  // The cuts are taken off the end: the last byte, the last nine, and half the record.
  for (const std::size_t cut : {std::size_t(1), std::size_t(9), record.size() / 2}) {
    QRVKBWStream shortened(std::vector<std::uint8_t>(record.begin(), record.end() - cut));
    // The container is set as in Loaded, so the lost bytes are the only difference from a normal
    // load.
    shortened.SetAssociatedContainer(factory.Get());
    EXPECT_THROW(QRVLoadQRVSmFoldUnfoldTransformShapeOperator(shortened, nullptr, 8), QRVException) << cut;
  }
}

// A record whose list of fix part edges names a face instead of an edge is refused, naming the fault.
TEST_F(Record, ARecordWhosePartEdgeTagNamesAFaceIsRefused) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto op = UnfoldOperator(data);
  QRVKBWStream written;
  op->WriteInput(written);
  std::vector<std::uint8_t> record = written.GetBytes();
  // The part edges follow the bodies: the fix edge's tag is the one preceded by a count of 1.
  const std::uint32_t edgeTag = fixEdge->GetPersistentTag(), one = 1;
  // The record's size stands for "not found", which the assertion after the loop checks.
  std::size_t at = record.size();
  // Starting at 4 leaves room for the count before the tag, and i + 4 <= size keeps the tag
  // inside: in 100 bytes i runs from 4 to 96. Each byte offset is tried, so no alignment is
  // assumed, and the last match wins.
  for (std::size_t i = 4; i + 4 <= record.size(); ++i)
    if (!std::memcmp(record.data() + i, &edgeTag, 4) && !std::memcmp(record.data() + i - 4, &one, 4)) at = i;
  ASSERT_LT(at, record.size());
  const std::uint32_t faceTag = bendFace->GetPersistentTag();
  // The face's tag overwrites the edge's four bytes in place, so the record keeps its length and
  // its other fields.
  std::memcpy(record.data() + at, &faceTag, 4);
  try {
    Loaded(record);
    ADD_FAILURE() << "the record was loaded";
  } catch (const QRVException& caught) {
    // The key is compared as well, because a record refused for another reason would also throw a
    // QRVException.
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVBendoraInternalError_ERR_0140");
  }
}

}  // namespace
