// The records a fold or unfold leaves on the bracket: the disconnect record of its bend, streamed and
// read back through a stream's container or through a factory, and the remove attribute that keeps, on a
// face of a result, the folded face it stands for.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmFoldUnfoldRemoveAttribute.h"

namespace {

// Each test fills a record or an attribute with faces of one freshly built bracket, writes it to a
// byte stream, and reads the bytes into a new object. Faces travel as persistent tags, so what
// comes back depends on the factory the reader looks them up in: the part's own factory gives the
// same face pointers, another one finds nothing. Record() supplies the filled input, ReadBack()
// picks the route through the container or the factory, and ExpectSame() compares the results.
// Further tests damage the bytes at computed offsets to make a load fail, and check the text of
// the dumps.
class BracketRecords : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  // Update() returns an empty string on success. A fatal assertion here makes gtest skip the test
  // body, so no test goes on to look up faces on a half-built part.
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
  }
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }
  QRVFace* Flat(const QRVMathPoint& point) const { return part.FaceAt(QRVFlatView, point); }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The point lies halfway round the outer skin of the bend, whose axis is at x = 100, z = 6 with
  // outer radius 4 + 2 = 6: x = 100 + 6 sin 45 = 104.242641 and z = 6 - 6 cos 45 = 1.757359. A
  // change of radius, thickness or angle in SetUp moves it.
  QRVFace* bend() const { return Folded({104.242641, 25, 1.757359}); }
  QRVFace* wall() const { return Folded({50, 25, 0}); }

  // The record of the bracket's bend as the shape operator fills it.
  QRVSmFoldUnfoldDisconnectFace Record() const {
    QRVSmFoldUnfoldDisconnectFace record;
    record.SetFace(bend());
    record.SetRefFaceFD(wall());
    record.SetFacesFD({bend()});
    record.SetFoldType(QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
    // Half the flat length of the bend, 7.541440 / 2. The round trip compares it with exact
    // equality, so it must be streamed without any rounding.
    record.SetOffsetLength(3.770720);
    return record;
  }

  // Written, then read into a default record through the stream's container (null factory) or through
  // a factory.
  static void ReadBack(const QRVKBWStream& written, QRVSmFoldUnfoldDisconnectFace& read,
                       QRVGeoFactory* container, QRVGeoFactory* factory, bool throughFactory) {
    // Every call builds its own reader from the bytes, so one written stream can be read many
    // times from its start.
    QRVKBWStream reader(written.GetBytes());
    reader.SetAssociatedContainer(container);
    if (throughFactory)
      read.UnStream(reader, factory);
    else
      read.UnStream(reader);
  }
};

// Faces are compared as pointers, which holds only when the record is read in the factory that
// owns the written faces. The reference and move faces that Record() leaves unset are compared
// too.
void ExpectSame(const QRVSmFoldUnfoldDisconnectFace& read, const QRVSmFoldUnfoldDisconnectFace& written) {
  EXPECT_EQ(read.GetFace(), written.GetFace());
  EXPECT_EQ(read.GetRefFaceFD(), written.GetRefFaceFD());
  EXPECT_EQ(read.GetRefFaceFP(), written.GetRefFaceFP());
  EXPECT_EQ(read.GetMoveRefFaceFD(), written.GetMoveRefFaceFD());
  EXPECT_EQ(read.GetMoveRefFaceFP(), written.GetMoveRefFaceFP());
  QRVListPtrQRVFace a, b;
  // The comma merely runs both getters in one statement; the check is the line after it. The two
  // lists are reused for the FP faces.
  read.GetFacesFD(a), written.GetFacesFD(b);
  EXPECT_EQ(a, b);
  read.GetFacesFP(a), written.GetFacesFP(b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(read.GetFoldType(), written.GetFoldType());
  EXPECT_EQ(read.GetOffsetLength(), written.GetOffsetLength());
  // Only the presence of a configuration is checked, not its equality with the written side,
  // because a record without one still writes a default.
  EXPECT_TRUE(read.GetConfig()) << "a record always reads a configuration back";
}

TEST_F(BracketRecords, TheDisconnectRecordOfTheBendComesBackThroughAContainerOrAFactory) {
  const QRVSmFoldUnfoldDisconnectFace written = Record();
  QRVKBWStream stream;
  written.Stream(stream);
  for (const bool throughFactory : {false, true}) {
    SCOPED_TRACE(throughFactory ? "through the factory" : "through the container");
    QRVSmFoldUnfoldDisconnectFace read;
    ReadBack(stream, read, Factory(), Factory(), throughFactory);
    ExpectSame(read, written);
  }
  // A copy has no configuration of its own; it writes a default one and reads back the same.
  const QRVSmFoldUnfoldDisconnectFace copy(written);
  EXPECT_FALSE(copy.GetConfig());
  QRVKBWStream copied;
  copy.Stream(copied);
  // Equal bytes make a second read of the copy unnecessary.
  EXPECT_EQ(copied.GetBytes(), stream.GetBytes());
}

TEST_F(BracketRecords, AFoldTypeOtherThanFixOrMoveRadiusIsWrittenAsNoneAndReadsBackAsTheDefault) {
  QRVSmFoldUnfoldDisconnectFace written = Record();
  written.SetFoldType(5);
  QRVKBWStream stream;
  written.Stream(stream);
  QRVSmFoldUnfoldDisconnectFace read;
  // Presetting a value other than the default tells a field left alone from one reset to 0: this
  // record keeps MoveRadiusType, while the fresh one below stays at 0.
  read.SetFoldType(QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
  ReadBack(stream, read, Factory(), Factory(), false);
  EXPECT_EQ(read.GetFoldType(), QRVSmFoldUnfoldDisconnectFace::MoveRadiusType) << "none leaves the field";
  QRVSmFoldUnfoldDisconnectFace fresh;
  ReadBack(stream, fresh, Factory(), Factory(), false);
  EXPECT_EQ(fresh.GetFoldType(), 0);
  // The fold modes of a face are converted, not copied.
  EXPECT_EQ(QRVSmFoldUnfoldDisconnectFace::FoldTypeOfFoldMode(1),
            QRVSmFoldUnfoldDisconnectFace::FixRadiusType);
  EXPECT_EQ(QRVSmFoldUnfoldDisconnectFace::FoldTypeOfFoldMode(2),
            QRVSmFoldUnfoldDisconnectFace::MoveRadiusType);
  // Mode 0 converts to -1, not to the 0 that a fresh record holds, so the two must not be treated
  // as the same value.
  EXPECT_EQ(QRVSmFoldUnfoldDisconnectFace::FoldTypeOfFoldMode(0), -1);
}

TEST_F(BracketRecords, FacesNotFoundAreDroppedThroughAContainerAndKeptAsNullThroughAFactory) {
  QRVSmFoldUnfoldDisconnectFace empty;
  QRVKBWStream stream;
  empty.Stream(stream);
  QRVSmFoldUnfoldDisconnectFace read;
  ReadBack(stream, read, Factory(), Factory(), false);
  EXPECT_FALSE(read.GetFace());
  QRVListPtrQRVFace faces;
  read.GetFacesFD(faces);
  EXPECT_TRUE(faces.IsEmpty());

  // Faces of the folded view, read where another factory finds none of them.
  const QRVSmFoldUnfoldDisconnectFace written = Record();
  QRVKBWStream full;
  written.Stream(full);
  // A new factory holds none of the bracket's cells, so every tag in the stream goes unresolved.
  const QRVGeoFactory_var other = QRVMake<QRVGeoFactory>();
  QRVSmFoldUnfoldDisconnectFace byContainer, byFactory;
  ReadBack(full, byContainer, other.Get(), other.Get(), false);
  ReadBack(full, byFactory, other.Get(), other.Get(), true);
  byContainer.GetFacesFD(faces);
  EXPECT_TRUE(faces.IsEmpty());
  byFactory.GetFacesFD(faces);
  // The list keeps its length of one with a null entry, so code that walks a list read through a
  // factory has to expect null faces.
  EXPECT_EQ(faces, (QRVListPtrQRVFace{nullptr}));
  EXPECT_FALSE(byFactory.GetFace());

  // Without a factory only the configuration is read.
  QRVSmFoldUnfoldDisconnectFace configurationOnly;
  QRVKBWStream reader(full.GetBytes());
  configurationOnly.UnStream(reader, nullptr);
  EXPECT_TRUE(configurationOnly.GetConfig());
  EXPECT_FALSE(configurationOnly.GetFace());
  // A read position short of the end shows that the face data was left in the stream.
  EXPECT_LT(reader.GetReadPosition(), full.GetBytes().size());
}

TEST_F(BracketRecords, ADisconnectRecordWithATagOfAnEdgeACountTooLargeOrCutShortFailsToLoad) {
  QRVSmFoldUnfoldDisconnectFace record = Record();
  QRVKBWStream stream;
  record.Stream(stream);
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  // The face's list of one entry ends the configuration: its tag is the last ULong of its 8 bytes.
  QRVKBWStream configuration;
  QRVMake<QRVSoftwareConfiguration>()->Stream(configuration);
  // The 4 added bytes step over the list's count, so the count sits at faceTag - 4 and the tag at
  // faceTag. This relies on a default configuration streaming to the same size as the one in the
  // record.
  const std::size_t faceTag = configuration.GetBytes().size() + 4;
  // The bytes are taken by value, so moving them into the reader leaves the caller's vector intact
  // for the second pass of the loop.
  const auto load = [&](std::vector<std::uint8_t> data, bool throughFactory) {
    QRVKBWStream reader(std::move(data));
    reader.SetAssociatedContainer(Factory());
    QRVSmFoldUnfoldDisconnectFace read;
    if (throughFactory)
      read.UnStream(reader, Factory());
    else
      read.UnStream(reader);
  };
  std::vector<std::uint8_t> edge = bytes, count = bytes;
  // Short of the fold type's last byte, and inside the list of faces FD.
  const std::vector<std::uint8_t> noFoldType(bytes.begin(), bytes.end() - 1);
  // Five steps of 8 bytes from the face's tag pass the single faces and reach the tag in the FD
  // list; 2 more bytes cut that tag in half.
  const std::vector<std::uint8_t> inFaces(bytes.begin(), bytes.begin() + faceTag + 5 * 8 + 2);
  const std::uint32_t tag = part.Folded()->GetAllCells(1)[1]->GetPersistentTag();
  // Tags are stored lowest byte first: a tag of 0x0102 becomes 02 01 00 00. The tag does exist in
  // the factory, so the load must fail on the kind of cell and not on a missing one.
  for (int i = 0; i < 4; ++i) edge[faceTag + i] = static_cast<std::uint8_t>(tag >> (8 * i));
  // All four bytes at 0xff give a count of 4294967295, far more entries than the stream can hold.
  for (int i = 0; i < 4; ++i) count[faceTag - 4 + i] = 0xff;
  for (const bool throughFactory : {false, true}) {
    SCOPED_TRACE(throughFactory);
    // The untouched bytes must load first, which ties the failures below to the edits.
    EXPECT_NO_THROW(load(bytes, throughFactory));
    EXPECT_THROW(load(edge, throughFactory), QRVException);
    EXPECT_THROW(load(count, throughFactory), QRVException);
    EXPECT_THROW(load(noFoldType, throughFactory), QRVException);
    EXPECT_THROW(load(inFaces, throughFactory), QRVException);
  }
}

TEST_F(BracketRecords, TheDumpNamesTheFacesTheOffsetAndTheFoldType) {
  std::ostringstream text;
  QRVKBWOutput output(text);
  Record().KBWDump(output);
  const std::string dump = text.str();
  EXPECT_NE(dump.find("---- Dump Fold Unfold Disconnect Face ---- "), std::string::npos);
  EXPECT_NE(dump.find("FoldUnfold Disconnect Plane Offset Length"), std::string::npos);
  EXPECT_NE(dump.find("Fold Type : Move Radius"), std::string::npos);
  EXPECT_NE(dump.find("---- End Dump Fold Unfold Disconnect Face ---- "), std::string::npos);
}

// Each expected tail runs on into the closing banner, so any extra text after the fold type fails
// the search. For type 5 even the line break is absent.
TEST_F(BracketRecords, TheDumpOfAnUnknownFoldTypeEndsRightAfterItsLabel) {
  struct Case {
    std::int32_t type;
    std::string tail;
  };
  for (const Case& c :
       {Case{QRVSmFoldUnfoldDisconnectFace::FixRadiusType, "Fold Type : Fix Radius\n---- End"},
        Case{QRVSmFoldUnfoldDisconnectFace::MoveRadiusType, "Fold Type : Move Radius\n---- End"},
        Case{5, "Fold Type : ---- End"}}) {
    SCOPED_TRACE(c.type);
    QRVSmFoldUnfoldDisconnectFace record = Record();
    record.SetFoldType(c.type);
    std::ostringstream text;
    QRVKBWOutput output(text);
    record.KBWDump(output);
    EXPECT_NE(text.str().find(c.tail), std::string::npos) << text.str();
  }
}

TEST_F(BracketRecords, ARemoveAttributeOnTheFlatStripKeepsTheFoldedBendFaceThroughASaveAndALoad) {
  // The middle of the flat strip: it starts at x = 100 and is 7.541440 wide, so x = 100 +
  // 3.770720.
  QRVFace* strip = Flat({103.77072, 25, 0});
  ASSERT_TRUE(strip && bend());
  ASSERT_EQ(strip->GetFactory(), Factory()) << "both views live in the part's one factory";
  std::unique_ptr<QRVZLPFoldUnfoldRemoveData> data(QRVCreateQRVZLPFoldUnfoldRemoveData());
  ASSERT_EQ(data->SetFoldedRefFace(bend()), S_OK);
  const QRVSmFoldUnfoldRemoveTools tools;
  EXPECT_EQ(tools.SetCellRemoveData(nullptr, data.get()), E_FAIL);
  EXPECT_FALSE(tools.GetCellRemoveData(nullptr));
  ASSERT_EQ(tools.SetCellRemoveData(strip, data.get()), S_OK);
  data.reset();  // the attribute holds a copy of its own

  std::unique_ptr<QRVZLPFoldUnfoldRemoveData> first(tools.GetCellRemoveData(strip));
  std::unique_ptr<QRVZLPFoldUnfoldRemoveData> second(tools.GetCellRemoveData(strip));
  ASSERT_TRUE(first && second);
  // Each call hands out a separate copy that the caller owns; deleting the first must leave the
  // second usable.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetFoldedRefFace(), bend());
  first.reset();
  EXPECT_EQ(second->GetFoldedRefFace(), bend());

  QRVKBWStream saved;
  ASSERT_EQ(Factory()->Save(saved), S_OK);
  const QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
  QRVKBWStream reader(saved.GetBytes());
  ASSERT_EQ(loaded->Load(reader), S_OK);
  // Persistent tags survive the save, so the tags of the original faces find their counterparts in
  // the loaded factory.
  auto* strip2 = dynamic_cast<QRVFace*>(loaded->FindObjectFromTag(strip->GetPersistentTag()));
  auto* bend2 = dynamic_cast<QRVFace*>(loaded->FindObjectFromTag(bend()->GetPersistentTag()));
  ASSERT_TRUE(strip2 && bend2);
  std::unique_ptr<QRVZLPFoldUnfoldRemoveData> read(tools.GetCellRemoveData(strip2));
  ASSERT_TRUE(read);
  // The folded face must resolve to the loaded factory's own face, not to the one in the original
  // part.
  EXPECT_EQ(read->GetFoldedRefFace(), bend2);
}

TEST_F(BracketRecords, AnAttributeWithoutRemoveDataStreamsOnlyItsFlagAndDumpsTheNullText) {
  QRVSmFoldUnfoldRemoveAttribute attribute;
  std::unique_ptr<QRVZLPFoldUnfoldRemoveData> data(QRVCreateQRVZLPFoldUnfoldRemoveData());
  data->SetFoldedRefFace(bend());
  attribute.SetRemoveData(data.get());
  // Setting null after real data checks that the data held before is dropped.
  attribute.SetRemoveData(nullptr);
  EXPECT_FALSE(attribute.GetRemoveData());
  QRVKBWStream stream, base;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  // The qualified call bypasses the override and writes the base part alone, which gives the size
  // to compare with.
  attribute.QRVZLPAttribute::Stream(base);
  EXPECT_EQ(stream.GetBytes().size(), base.GetBytes().size() + 1) << "the base part and a boolean 0";
  QRVSmFoldUnfoldRemoveAttribute read;
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(Factory());
  ASSERT_EQ(read.UnStream(reader), S_OK);
  EXPECT_FALSE(read.GetRemoveData());

  // A tag that names an edge where the folded face should be fails the load.
  attribute.SetRemoveData(data.get());
  QRVKBWStream withFace;
  attribute.Stream(withFace);
  std::vector<std::uint8_t> bytes = withFace.GetBytes();
  const std::uint32_t tag = part.Folded()->GetAllCells(1)[1]->GetPersistentTag();
  // The folded face's tag is the last thing written, so overwriting the final 4 bytes swaps the
  // face for an edge.
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(tag >> (8 * i));
  QRVKBWStream wrong(bytes);
  wrong.SetAssociatedContainer(Factory());
  QRVSmFoldUnfoldRemoveAttribute refused;
  EXPECT_THROW(refused.UnStream(wrong), QRVException);

  std::ostringstream text;
  QRVKBWOutput output(text);
  read.Dump(output);
  EXPECT_NE(text.str().find("Fold Unfold Remove data"), std::string::npos);
}

}  // namespace
