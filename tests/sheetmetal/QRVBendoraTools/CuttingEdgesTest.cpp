// Cutting edges and the records that extend them: side consistency, directions, streams read back through
// a real plate's factory, maps carried by tags or inline, dumps, and disconnecting edges.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <type_traits>

#include "QRVError.h"
#include "QRVKBWJournalInfo.h"
#include "QRVMapFactory.h"
#include "QRVSmBody.h"
#include "QRVSmDisconnectingEdge.h"
#include "QRVSmLyingOnEdge.h"
#include "QRVSmSplittingEdge.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransfoVerticesEdge.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Shared cells for the tests below: a flat grid whose edge directions are known, and a plate whose
// edge, bottom face and shell carry tags that records can store. The tests that read cells back
// resolve those tags through the same factory, so a cell read back can be compared by pointer with
// the one written.
class CuttingEdges : public SheetTest {
 protected:
  // A 2 x 2 grid of squares of 10 whose edges run towards +x and +y.
  QRVBody* grid = Grid(2, 2, 10);
  QRVBody* plate = Plate(100, 50, 2);
  QRVEdge* plateEdge = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  // Initializers run in the order of declaration: the plate must stand above its edge and face,
  // and the face above this line, since ShellHolding reads both plate and face.
  QRVShell* shell = ShellHolding(bottom);

  // The holder starts as null, so a lookup that sets nothing shows up as a null shell;
  // RecordsReadBackThroughTheFactory asserts on that before it relies on the shell.
  QRVShell* ShellHolding(QRVFace* face) const {
    QRVShell* holder = nullptr;
    QRVSmBody(plate, nullptr).GetFaceShell(face, holder);
    return holder;
  }

  // Writes the record and reads it back into `read` through the plate's factory. The type that opens a
  // transformation edge's record is read by the list that holds it.
  template <class Record>
  void RoundTrip(const Record& written, Record& read) {
    QRVKBWStream stream;
    written.Stream(stream);
    QRVKBWStream reader(stream.GetBytes());
    // The branch is dropped at compile time for other records, so they need no GetTransfoType. For
    // a transformation edge the short must be taken off first, or UnStream would start two bytes
    // too early and read the type as part of the record.
    if constexpr (std::is_base_of_v<QRVSmRootTransfoEdge, Record>) {
      std::int16_t type = 0;
      reader.ReadShort(type);
      EXPECT_EQ(type, written.GetTransfoType());
    }
    read.UnStream(reader, factory.Get(), nullptr);
    // Ending exactly at the last byte shows that writer and reader agree on the layout. A field
    // left unread would otherwise go unnoticed here and shift whatever record follows.
    EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  }

  // Takes the base type, yet the text is that of the object's own kind: the lying-on and splitting
  // edges passed below print their support and sharp state too.
  static std::string DumpOf(const QRVSmCuttingEdge& edge) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    edge.Dump(output);
    return text.str();
  }
};

TEST_F(CuttingEdges, SidesAgreeAsTheEdgesMeet) {
  // Sides are relative to an edge's own direction. Where one edge ends and the other starts, as at
  // (10, 0) in the first row, both run the same way and equal sides agree. Where both start at (0,
  // 0), a walk through the vertex goes against one of them, which swaps its left and right, so 1
  // agrees with -1 and not with 1. Edges that do not touch are expected to follow the second rule
  // in the row given here.
  struct Case {
    QRVMathPoint a, b, c, d;  // the first edge from a to b, the second from c to d
    int first, second;
    bool agree;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, 1, 1, true},      // chained the same way
      {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, 1, -1, false},    // chained, opposite sides
      {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, 1, 0, false},     // full never agrees
      {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, 2, 1, true},      // unknown counts as positive
      {{10, 0, 0}, {20, 0, 0}, {0, 0, 0}, {10, 0, 0}, -1, -1, true},    // chained the other way round
      {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, 1, -1, true},      // start to start
      {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, 1, 1, false},      //
      {{0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {10, 10, 0}, -1, 1, true},  // end to end
      {{0, 0, 0}, {10, 0, 0}, {0, 20, 0}, {10, 20, 0}, 1, -1, true},    // apart
  };
  for (const auto& [a, b, c, d, first, second, agree] : cases) {
    QRVEdge* one = EdgeBetween(*grid, a, b);
    QRVEdge* two = EdgeBetween(*grid, c, d);
    ASSERT_TRUE(one && two);
    // The expected answers hold for edges running from a to b and from c to d. An edge found the
    // other way round would turn the meaning of its side, so the test stops here instead of
    // reporting a wrong agreement.
    ASSERT_EQ(one->GetPointAt(QRVEdge::Start).DistanceTo(a), 0);
    ASSERT_EQ(two->GetPointAt(QRVEdge::Start).DistanceTo(c), 0);
    const QRVSmCuttingEdge x(one, first, nullptr), y(two, second, nullptr);
    EXPECT_EQ(x.IsGoodSide(&y), agree) << first << " " << second << " at " << a.GetX() << "," << a.GetY();
  }
  // An edge record without a cell has no direction to compare, so the answer is false whichever of
  // the two lacks it, and also for a null argument.
  const QRVSmCuttingEdge some(EdgeBetween(*grid, {0, 0, 0}, {10, 0, 0}), 1, nullptr), none;
  EXPECT_FALSE(some.IsGoodSide(nullptr));
  EXPECT_FALSE(some.IsGoodSide(&none));
  EXPECT_FALSE(none.IsGoodSide(&some));
}

TEST_F(CuttingEdges, DirectionRunsFromStartToEnd) {
  // Starts across the edge, so that a call leaving it untouched would give a product of 0 below
  // instead of 50.
  QRVMathDirection direction(0, 0, 1);
  const QRVSmCuttingEdge edge(EdgeBetween(*plate, {0, 0, 0}, {0, 50, 0}), 1, nullptr);
  ASSERT_EQ(edge.GetEdgeDirection(direction), S_OK);
  const QRVMathVector expected =
      edge.GetEdge()->GetPointAt(QRVEdge::End) - edge.GetEdge()->GetPointAt(QRVEdge::Start);
  // A unit vector times the 50 long vector from start to end gives 50 when they run the same way
  // and -50 when they are opposed. Taking the expected vector from the edge itself makes the check
  // independent of which way the plate stores it.
  EXPECT_NEAR(direction * expected, 50, 1e-12);

  const QRVSmCuttingEdge without;
  // The start has recognisable values, so that a failing call which still wrote to its output
  // would be seen.
  QRVMathPoint start(1, 2, 3), end;
  EXPECT_LT(without.GetEdgeDirection(direction), 0);
  EXPECT_LT(without.GetEdgeExtremities(start, end), 0);
  EXPECT_EQ(start.GetX(), 1);  // left as it was
  // Tag 0 stands for no cell, the same value the tag tests below write for an absent edge, shell
  // or support.
  EXPECT_EQ(without.GetPersistentTag(), 0u);
}

TEST_F(CuttingEdges, RecordsReadBackThroughTheFactory) {
  ASSERT_NE(shell, nullptr);
  const QRVSmCuttingEdge cutting(plateEdge, -1, shell);
  QRVSmCuttingEdge cuttingRead;
  RoundTrip(cutting, cuttingRead);
  EXPECT_EQ(cuttingRead.GetEdge(), plateEdge);
  EXPECT_EQ(cuttingRead.GetSide(), -1);
  EXPECT_EQ(cuttingRead.GetShell(), shell);

  const QRVSmCuttingEdge bare(nullptr, -1, nullptr);
  // Filled with other values on purpose: reading a record without edge and shell must clear what
  // the object held, not merely leave it alone. The bare lying-on edge below does the same for the
  // support.
  QRVSmCuttingEdge bareRead(plateEdge, 1, shell);
  RoundTrip(bare, bareRead);
  EXPECT_EQ(bareRead.GetEdge(), nullptr);
  EXPECT_EQ(bareRead.GetShell(), nullptr);
  EXPECT_EQ(bareRead.GetSide(), -1);

  const QRVSmLyingOnEdge lying(plateEdge, bottom, 1, shell), lyingBare(plateEdge, nullptr, 1, nullptr);
  QRVSmLyingOnEdge lyingRead, lyingBareRead(plateEdge, bottom, 1, shell);
  RoundTrip(lying, lyingRead);
  RoundTrip(lyingBare, lyingBareRead);
  EXPECT_EQ(lyingRead.GetSupport(), bottom);
  EXPECT_EQ(lyingBareRead.GetSupport(), nullptr);
  EXPECT_TRUE(lyingRead.IsATypeOf("QRVSmCuttingEdge"));
  EXPECT_TRUE(lyingRead.IsATypeOf("QRVSmBaseClass"));
  EXPECT_FALSE(lyingRead.IsATypeOf("QRVSmSplittingEdge"));
  const std::unique_ptr<QRVSmCuttingEdge> copy(lying.Duplicate());
  // An assertion that stops the test, because the static_cast on the next line is valid only if
  // the copy has kept the derived type.
  ASSERT_TRUE(copy->IsATypeOf("QRVSmLyingOnEdge"));
  EXPECT_EQ(static_cast<QRVSmLyingOnEdge&>(*copy).GetSupport(), bottom);
  EXPECT_EQ(copy->GetShell(), shell);

  // The state 5 is carried through the stream as it stands, although the dump has no name for it
  // and prints it as invalid.
  const QRVSmSplittingEdge splitting(plateEdge, 1, shell, 5);
  QRVSmSplittingEdge splittingRead;
  RoundTrip(splitting, splittingRead);
  EXPECT_EQ(splittingRead.GetSharpLyingOn(), 5);
  EXPECT_EQ(splittingRead.GetEdge(), plateEdge);
}

// A cutting edge's tags lead to an edge and a shell, a lying-on edge's support tag to a cell; a tag of
// another kind of object fails the read instead of reading as nothing.
TEST_F(CuttingEdges, RecordsRefuseATagOfAnotherKind) {
  const QRVSmLyingOnEdge written(plateEdge, bottom, 1, shell);
  QRVKBWStream stream;
  written.Stream(stream);
  const std::uint32_t edgeTag = plateEdge->GetPersistentTag(), shellTag = shell->GetPersistentTag(),
                      faceTag = bottom->GetPersistentTag(), bodyTag = plate->GetPersistentTag();
  // The record: edge tag, side (a short), shell tag, support tag.
  constexpr std::size_t shellAt = sizeof(std::uint32_t) + sizeof(std::int16_t);
  // The fields are packed without padding: edge tag at 0, side at 4, shell tag at 6, support tag
  // at 10. The offsets must follow any change to the record's layout, or the patches below would
  // land in the wrong field.
  constexpr std::size_t supportAt = shellAt + sizeof(std::uint32_t);
  struct Case {
    std::uint32_t edge, shell, support;
    bool valid;
  };
  // The third row gives an edge as support and is valid, since a support may be any cell; the last
  // gives a body, which is refused. The bad rows have one wrong tag apiece, so a failure points at
  // the field that was not checked.
  for (const Case& c : {Case{edgeTag, shellTag, faceTag, true}, Case{0, 0, 0, true},
                        Case{edgeTag, shellTag, edgeTag, true}, Case{faceTag, shellTag, faceTag, false},
                        Case{edgeTag, faceTag, faceTag, false}, Case{edgeTag, shellTag, bodyTag, false}}) {
    SCOPED_TRACE(testing::Message() << c.edge << " " << c.shell << " " << c.support);
    // A fresh copy for each row, so that no patch carries over to the next. The tags are put in
    // with memcpy because the shell and support tags start at 6 and 10, which are not multiples of
    // four.
    std::vector<std::uint8_t> bytes = stream.GetBytes();
    std::memcpy(bytes.data(), &c.edge, sizeof c.edge);
    std::memcpy(bytes.data() + shellAt, &c.shell, sizeof c.shell);
    std::memcpy(bytes.data() + supportAt, &c.support, sizeof c.support);
    QRVKBWStream reader(bytes);
    QRVSmLyingOnEdge read;
    if (!c.valid) {
      EXPECT_THROW(read.UnStream(reader, factory.Get(), nullptr), QRVException);
      continue;
    }
    read.UnStream(reader, factory.Get(), nullptr);
    EXPECT_EQ(read.GetEdge(), c.edge ? plateEdge : nullptr);
    EXPECT_EQ(read.GetShell(), c.shell ? shell : nullptr);
    // Both cells are cast to the common base because the conditional operator finds no common type
    // for an edge pointer and a face pointer.
    EXPECT_EQ(read.GetSupport(), c.support == faceTag ? static_cast<QRVCell*>(bottom)
                                 : c.support          ? static_cast<QRVCell*>(plateEdge)
                                                      : nullptr);
  }
}

TEST_F(CuttingEdges, ReadingWithoutFactoryLeavesTheRecord) {
  const QRVSmLyingOnEdge written(plateEdge, bottom, 1, shell);
  QRVKBWStream stream;
  written.Stream(stream);
  QRVKBWStream reader(stream.GetBytes());
  // Side 2 differs from the written side 1, so the checks below can tell an untouched record from
  // one that was partly read.
  QRVSmLyingOnEdge read(nullptr, nullptr, 2, nullptr);
  read.UnStream(reader, nullptr, nullptr);
  EXPECT_EQ(reader.GetReadPosition(), 0u);
  EXPECT_EQ(read.GetSide(), 2);
  EXPECT_EQ(read.GetEdge(), nullptr);
}

TEST_F(CuttingEdges, RecordCutShortFailsToRead) {
  const QRVSmSplittingEdge written(plateEdge, 1, shell, 1);
  QRVKBWStream stream;
  written.Stream(stream);
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  // Everything but the last byte stays whole, so a reader that checked only the first fields would
  // let this record pass.
  bytes.pop_back();
  QRVKBWStream reader(bytes);
  QRVSmSplittingEdge read;
  EXPECT_THROW(read.UnStream(reader, factory.Get(), nullptr), QRVException);
}

TEST_F(CuttingEdges, DumpsNameCellsAndSides) {
  const unsigned int edgeTag = plateEdge->GetPersistentTag(), shellTag = shell->GetPersistentTag();
  const std::string edge = "Edge_" + std::to_string(edgeTag), shellText = "Shell_" + std::to_string(shellTag);
  EXPECT_EQ(DumpOf(QRVSmCuttingEdge(plateEdge, 1, shell)), edge + "  QRVSideLeft   " + shellText + "\n");
  // A null edge, a null shell and a side without a name print nothing themselves, but the blanks
  // between the columns and the line end remain.
  EXPECT_EQ(DumpOf(QRVSmCuttingEdge(nullptr, 7, nullptr)), "    \n");
  EXPECT_EQ(DumpOf(QRVSmLyingOnEdge(plateEdge, bottom, -1, nullptr)),
            edge + "  SupportFace_" + std::to_string(bottom->GetPersistentTag()) + "  QRVSideRight  \n");
  // The texts are padded to the same width of 20 characters, so the trailing blanks belong to the
  // expected output. The splitting edge also prints its shell before its side, the reverse of the
  // plain cutting edge.
  const struct {
    short state;
    const char* text;
  } states[] = {{0, "SharpLyingOn_G1     "},
                {1, "SharpLyingOn_NOTG1  "},
                {2, "SharpLyingOn_Unknown"},
                {5, "SharpLyingOn_Invalid"}};
  for (const auto& [state, text] : states)
    EXPECT_EQ(DumpOf(QRVSmSplittingEdge(plateEdge, 2, shell, state)),
              edge + "  " + shellText + "  QRVSideUnknown  " + text + "\n");
}

// Maps on the plate's bottom face: one stored with the model, one that is not.
class TransfoEdges : public CuttingEdges {
 protected:
  // Must be declared before the two maps, whose initializers call MapOnBottom and so need this
  // factory. The bottom face belongs to the base class and is ready by then.
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  QRVIMapTransformation_var stored = MapOnBottom(true, {5, 0, 0});
  // The shift differs from that of the stored map, so that IsEqual can tell the two apart if a
  // record mixes them up.
  QRVIMapTransformation_var loose = MapOnBottom(false, {0, 7, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  unsigned int faceTag = bottom->GetPersistentTag();

  QRVIMapTransformation_var MapOnBottom(bool storedWithModel, const QRVMathVector& shift) {
    QRVIMapTransformation_var map = maps->CreateMapTransformation(QRVMapRigidType);
    QRVMathTransformation placement;
    placement.SetVectorTranslation(shift);
    map->SetPlacement(placement);
    map->Attach(bottom);
    // The mark is set on the geometric object behind the map, reached through its holder
    // interface. It decides whether a transformation edge may refer to the map by tags.
    if (storedWithModel) QRVIMapHolder_var(map->GetGeometricObject())->SetStoredByFeature(1);
    return map;
  }
};

TEST_F(TransfoEdges, StoredMapsGoByTagsOthersInline) {
  struct Case {
    QRVIMapTransformation* map;
    unsigned int faceTag;
    bool sameObject;  // found again by tags rather than read as a new map
  };
  // Going by tags takes both a stored map and a face tag. The stored map with tag 0 is therefore
  // written inline and comes back as a new, equal object, and so does the loose map although its
  // face tag is given.
  const Case cases[] = {
      {stored.Get(), faceTag, true}, {stored.Get(), 0, false}, {loose.Get(), faceTag, false}};
  for (const auto& [map, tag, sameObject] : cases) {
    const QRVSmTransfoEdge written(plateEdge, top, 1, shell, map, tag);
    QRVSmTransfoEdge read;
    RoundTrip(written, read);
    ASSERT_NE(read.GetTransformation(), nullptr);
    EXPECT_EQ(read.GetTransformation() == map, sameObject);
    EXPECT_TRUE(read.GetTransformation()->IsEqual(map));
    // An inline map comes back without its face tag: the third row writes the bottom's tag and
    // reads 0.
    EXPECT_EQ(read.GetTransfoFaceTag(), sameObject ? tag : 0u);
    EXPECT_EQ(read.GetTargetSupport(), top);
    EXPECT_EQ(read.GetSupport(), top);
    EXPECT_EQ(read.GetTransfoType(), 2);
  }
}

TEST_F(TransfoEdges, EdgeWithoutMapReadsBackWithout) {
  const QRVSmTransfoEdge written(plateEdge, top, -1, shell, nullptr, faceTag);
  QRVKBWStream stream;
  written.Stream(stream);
  written.Stream(stream);  // a second record right after: the first must be read to its end
  QRVKBWStream reader(stream.GetBytes());
  for (int record = 0; record < 2; ++record) {
    // Starts with a map and side 0, so that the record must clear the map and replace the side.
    // The face tag written beside the null map must not make the reader look for one.
    QRVSmTransfoEdge read(nullptr, nullptr, 0, nullptr, loose.Get(), 0);
    std::int16_t type = 0;
    reader.ReadShort(type);
    EXPECT_EQ(type, 2);
    read.UnStream(reader, factory.Get(), nullptr);
    EXPECT_EQ(read.GetTransformation(), nullptr);
    EXPECT_EQ(read.GetEdge(), plateEdge);
    EXPECT_EQ(read.GetSide(), -1);
    EXPECT_EQ(read.GetTargetSupport(), top);
  }
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
}

TEST_F(TransfoEdges, VerticesEdgeKeepsBothMapsAndSupports) {
  // The gap lies between two supports that are present, so a reader that skipped the null first
  // target would put the top face in the wrong place. The two maps also take different ways: the
  // first goes inline, the second by tags.
  const QRVSmTransfoVerticesEdge written(plateEdge, bottom, nullptr, top, 1, shell, loose.Get(), faceTag,
                                         stored.Get(), faceTag);
  EXPECT_EQ(written.GetSupport(), top);  // only the second target
  QRVSmTransfoVerticesEdge read;
  std::int16_t type = 0;
  QRVKBWStream stream;
  written.Stream(stream);
  QRVKBWStream reader(stream.GetBytes());
  reader.ReadShort(type);
  EXPECT_EQ(type, 3);
  read.UnStream(reader, factory.Get(), nullptr);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  EXPECT_EQ(read.GetInitialSupport(), nullptr);
  EXPECT_EQ(read.GetTargetSupport1(), nullptr);
  EXPECT_EQ(read.GetTargetSupport2(), top);
  // The inline map is a new object and can only be compared by value; the stored one is found
  // again, so its pointer must match.
  EXPECT_TRUE(read.GetTransformation()->IsEqual(loose.Get()));
  EXPECT_EQ(read.GetTransformation2(), stored.Get());

  QRVListPtrQRVGeometry objects{bottom};
  // The list goes in holding the bottom face and must come out with just the two maps' objects,
  // first map first: the call replaces the contents instead of adding to them.
  read.GetPersistentObjects(objects);
  EXPECT_EQ(objects, (QRVListPtrQRVGeometry{read.GetTransformation()->GetGeometricObject(),
                                            stored->GetGeometricObject()}));
}

TEST_F(TransfoEdges, CopyHoldsItsOwnMaps) {
  // A plain pointer adds no reference and so does not disturb the counts. It stays valid after the
  // block only because the copy, declared outside as well, still holds the map.
  QRVIMapTransformation* map = nullptr;
  std::unique_ptr<QRVSmCuttingEdge> copy;
  {
    QRVIMapTransformation_var only = maps->CreateMapTransformation(QRVMapCylindricType);
    map = only.Get();
    QRVSmTransfoVerticesEdge original(plateEdge, bottom, top, nullptr, 1, shell, only.Get(), faceTag,
                                      only.Get(), 0);
    copy.reset(original.Duplicate());
    EXPECT_EQ(map->ReferenceCount(), 5u);  // the handle, the original's two and the copy's two
  }
  auto& edge = static_cast<QRVSmTransfoVerticesEdge&>(*copy);
  EXPECT_EQ(edge.GetTransformation(), map);
  // Leaving the block releases the handle and the two references of the source edge: 5 - 3 = 2,
  // both held by the copy. Were the copy to share them without counting, the map would be gone
  // here.
  EXPECT_EQ(map->ReferenceCount(), 2u);
  EXPECT_TRUE(map->IsKindOf(QRVMapCylindricType));
  // Clears the second map alone; the first reference, to the same map, must survive and leaves a
  // count of 1.
  edge.SetTransformation2(nullptr, 0);
  EXPECT_EQ(map->ReferenceCount(), 1u);
}

TEST_F(TransfoEdges, DumpsTheirValues) {
  const QRVSmTransfoEdge edge(plateEdge, top, 1, nullptr, stored.Get(), faceTag);
  std::ostringstream text;
  QRVKBWOutput output(text);
  edge.Dump(output);
  // The middle part is taken from the dump of a plain cutting edge with the same edge, side and
  // shell, so this test follows changes there and pins only the lines that the transformation
  // adds.
  const std::string expected =
      "---- Dump Transfo Edge ---- \n" + DumpOf(QRVSmCuttingEdge(plateEdge, 1, nullptr)) + "Transformation " +
      std::to_string(stored->GetPersistentTag()) + "\n" + "Transfo Face " + std::to_string(faceTag) + "\n" +
      "Target Support " + std::to_string(top->GetPersistentTag()) + "\n" +
      "---- End Dump Transfo Edge---- \n";
  EXPECT_EQ(text.str(), expected);
}

TEST_F(CuttingEdges, DisconnectingEdgeOwnsCopiesOfItsInfos) {
  QRVKBWJournalInfo left(4);
  const QRVSmDisconnectingEdge written(plateEdge, QRVKBWJournal::Creation, &left, QRVKBWJournal::Modification,
                                       nullptr, shell, 1);
  QRVKBWJournal::Type type{};
  QRVKBWJournalInfo* info = nullptr;
  written.GetLeftOrder(type, info);
  ASSERT_NE(info, nullptr);
  // The record must hold a copy, since the info passed in is a local of the caller; the number
  // shows that the copy has the same content.
  EXPECT_NE(info, &left);
  EXPECT_EQ(info->GetNumber(), 4);

  QRVKBWStream stream;
  written.Stream(stream);
  QRVKBWStream reader(stream.GetBytes());
  // This record's UnStream takes no factory and finds its cells through the container set on the
  // stream, so this must come before the read.
  reader.SetAssociatedContainer(factory.Get());
  QRVSmDisconnectingEdge read;
  read.UnStream(reader);
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  QRVEdge* edge = nullptr;
  QRVShell* readShell = nullptr;
  short flag = 0;
  read.GetEdge(edge), read.GetShell(readShell), read.GetDeleteKBWJournalInfoAfterUse(flag);
  EXPECT_EQ(edge, plateEdge);
  EXPECT_EQ(readShell, shell);
  EXPECT_EQ(flag, 1);
  read.GetLeftOrder(type, info);
  EXPECT_EQ(type, QRVKBWJournal::Creation);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetNumber(), 4);
  // The info still points at the left side's copy, so the null below shows that the getter writes
  // its output even when the side has no info.
  read.GetRightOrder(type, info);
  EXPECT_EQ(type, QRVKBWJournal::Modification);
  EXPECT_EQ(info, nullptr);

  std::ostringstream text;
  QRVKBWOutput output(text);
  read.Dump(output);
  // The right side is printed before the left, in the order of the record. The types appear as
  // numbers, 21 for Creation and 23 for Modification, so changing those enumerators would change
  // this text.
  EXPECT_EQ(text.str(), "-> QRVSmDisconnecting Edge \nEdge_" + std::to_string(plateEdge->GetPersistentTag()) +
                            "  Shell_" + std::to_string(shell->GetPersistentTag()) +
                            "\n  Right Type : 23\n  Right Info is NULL \n  Left Type : 21\n  Left Info : 4\n"
                            "  Delete KBWJournal Info After Use : 1\n<- QRVSmDisconnecting Edge \n");

  // The same bytes without a container: the tags cannot be resolved, and the edge reads as null
  // instead of failing. The variable still held the plate's edge, so the null comes from the
  // getter.
  QRVKBWStream blind(stream.GetBytes());
  QRVSmDisconnectingEdge unresolved;
  unresolved.UnStream(blind);
  unresolved.GetEdge(edge);
  EXPECT_EQ(edge, nullptr);
}

// A side's order is stored as a short after the two tags; one that is no journal type fails the read
// rather than becoming an enumerator that does not exist.
TEST_F(CuttingEdges, DisconnectingEdgeRefusesAnOrderOfNoType) {
  const QRVSmDisconnectingEdge written(plateEdge, QRVKBWJournal::Creation, nullptr, QRVKBWJournal::Keep,
                                       nullptr, shell, 0);
  QRVKBWStream stream;
  written.Stream(stream);
  // The value 22 lies between Creation, 21, and Modification, 23, and is still no type, so a check
  // of the range alone would let it through.
  for (const std::int16_t type : {std::int16_t{0}, std::int16_t{QRVKBWJournal::Deletion}, std::int16_t{257},
                                  std::int16_t{22}, std::int16_t{-1}}) {
    std::vector<std::uint8_t> bytes = stream.GetBytes();
    std::memcpy(bytes.data() + 2 * sizeof(std::uint32_t), &type, sizeof type);  // the right side's type
    QRVKBWStream reader(bytes);
    QRVSmDisconnectingEdge read;
    const bool valid = type == 0 || type == QRVKBWJournal::Deletion;
    if (valid) {
      // No container is needed here: the cells stay unresolved, and the type alone is looked at.
      read.UnStream(reader);
      QRVKBWJournal::Type readType{};
      QRVKBWJournalInfo* info = nullptr;
      read.GetRightOrder(readType, info);
      EXPECT_EQ(readType, type);
    } else {
      EXPECT_THROW(read.UnStream(reader), QRVException) << type;
    }
  }
}

// The edge's and the shell's tags lead to objects of their kinds; a tag of something else fails the read.
TEST_F(CuttingEdges, DisconnectingEdgeRefusesATagOfAnotherKind) {
  const QRVSmDisconnectingEdge written(plateEdge, QRVKBWJournal::Creation, nullptr, QRVKBWJournal::Keep,
                                       nullptr, shell, 0);
  QRVKBWStream stream;
  written.Stream(stream);
  const std::uint32_t edgeTag = plateEdge->GetPersistentTag(), shellTag = shell->GetPersistentTag();
  struct Case {
    std::uint32_t edge, shell;
    bool valid;
  };
  for (const Case& c : {Case{edgeTag, shellTag, true}, Case{0, 0, true}, Case{shellTag, shellTag, false},
                        Case{edgeTag, edgeTag, false}}) {
    SCOPED_TRACE(testing::Message() << c.edge << " " << c.shell);
    std::vector<std::uint8_t> bytes = stream.GetBytes();
    std::memcpy(bytes.data(), &c.edge, sizeof c.edge);
    std::memcpy(bytes.data() + sizeof(std::uint32_t), &c.shell, sizeof c.shell);
    QRVKBWStream reader(bytes);
    // Needed for the refusals: without a container no object is looked up, as the blind read above
    // shows, and a tag of the wrong kind would have nothing to be judged by.
    reader.SetAssociatedContainer(factory.Get());
    QRVSmDisconnectingEdge read;
    if (!c.valid) {
      EXPECT_THROW(read.UnStream(reader), QRVException);
      continue;
    }
    read.UnStream(reader);
    QRVEdge* edge = nullptr;
    QRVShell* readShell = nullptr;
    read.GetEdge(edge), read.GetShell(readShell);
    EXPECT_EQ(edge, c.edge ? plateEdge : nullptr);
    EXPECT_EQ(readShell, c.shell ? shell : nullptr);
  }
}

}  // namespace
