// The record of the elements a fold or an unfold moves beside its bends: what it keeps, what its copy
// shares, the maps it makes for the foreign cells, and its stored form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "QRVError.h"
#include "QRVHybDisconnect.h"
#include "QRVMapFactory.h"
#include "QRVMathStreaming.h"
#include "QRVPListOfQRVSmFoldUnfoldMapForeign.h"
#include "QRVSmFoldUnfoldMapForeign.h"
#include "QRVSmMapFlangeData.h"
#include "QRVTopMakers.h"
#include "SheetFixtures.h"

namespace {

// A pure translation, so the image of the origin is the shift itself. The tests below apply a
// transformation to (0, 0, 0) to tell which of the record's shifts they were handed.
QRVMathTransformation Shift(double x, double y, double z) {
  return QRVMathTransformation(QRVMathVector(x, y, z));
}

class MapForeign : public ::testing::Test {
 protected:
  // Declared before the sheet and the maps because members are initialised in the order of their
  // declaration, and both of those are built from the factory.
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  // The standard bend: fixed wall, bend of inner radius 3 through 90 degrees, far wall 30.
  Sheet sheet = MakeSheet(*factory, SheetShape{40, 50, 2, QRVPI / 2, 3, 30});
  QRVFace* fixedWall = sheet.bottomFaces[0];
  QRVFace* bend = sheet.bottomFaces[1];
  QRVFace* farWall = sheet.bottomFaces[2];
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());

  // A record of the two walls, each moved by its own shift.
  void FillWalls(QRVSmFoldUnfoldMapForeign& record) {
    // Both shifts are locals that die when this returns, while the tests read the transformations
    // afterwards: the record has to keep copies, not these addresses. The const_cast only meets
    // the setter's list of non-const pointers.
    const QRVMathTransformation first = Shift(1, 0, 0), second = Shift(0, 0, 7);
    record.SetReferenceCells({fixedWall, farWall});
    // Transformed cells and transformations are paired by position: the fixed wall faces (1, 0,
    // 0), the far wall (0, 0, 7). The two shifts differ so that a swapped or slipped pair shows in
    // the tests.
    record.SetTransformedCells({fixedWall, farWall});
    record.SetMathTransformations(
        {const_cast<QRVMathTransformation*>(&first), const_cast<QRVMathTransformation*>(&second)});
    record.SetRefSurfaceBody(sheet.bottom);
    record.SetRefCurveBody(sheet.top);
    // Not the default of 1000, so a length that was never stored or read would be noticed.
    record.SetLength(2.5);
  }

  // The stored form as plain bytes, which lets two records be compared as a whole by comparing
  // vectors.
  static std::vector<std::uint8_t> Bytes(const QRVSmFoldUnfoldMapForeign& record) {
    QRVMathStream stream;
    record.Stream(stream);
    return stream.GetBytes();
  }
  // The stream needs the container before a record is read from it, since cells and bodies are
  // stored as tags and looked up there.
  QRVKBWStream Reading(std::vector<std::uint8_t> bytes) {
    QRVKBWStream stream(std::move(bytes));
    stream.SetAssociatedContainer(factory.Get());
    return stream;
  }
};

TEST_F(MapForeign, DefaultRecordWritesADefaultConfigurationAndEmptyFields) {
  QRVSmFoldUnfoldMapForeign record;
  EXPECT_EQ(record.GetLength(), 1000.0);
  EXPECT_EQ(record.GetConfig(), nullptr);

  // Spells out the stored layout field by field: configuration, three cell counts, two body tags,
  // length, count of transformations. A record whose configuration is null writes what a newly
  // made one would write, so a reader finds a configuration in front in either case.
  QRVMathStream expected;
  QRVMake<QRVSoftwareConfiguration>()->Stream(expected);
  for (int i = 0; i < 5; ++i) expected.WriteULong(0);  // three counts, two body tags
  expected.WriteDouble(1000.0);
  // The count of transformations, which comes after the length.
  expected.WriteULong(0);
  EXPECT_EQ(Bytes(record), expected.GetBytes());
}

TEST_F(MapForeign, StoredRecordReadsBackWithItsCellsBodiesLengthAndTransformations) {
  QRVSmFoldUnfoldMapForeign record;
  FillWalls(record);
  // The bend is in neither of the other two lists, so a mix-up between the three stored lists
  // would show.
  record.SetForeignCells({bend});
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 184);
  record.SetConfig(configuration);

  QRVKBWStream stream = Reading(Bytes(record));
  QRVSmFoldUnfoldMapForeign read;
  read.UnStream(stream);
  // The reader must stop exactly at the end: a field skipped or read twice would leave the
  // position elsewhere and spoil whatever is stored after the record.
  EXPECT_EQ(stream.GetReadPosition(), stream.GetBytes().size());

  QRVListPtrQRVCell cells;
  read.GetReferenceCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{fixedWall, farWall}));
  // The same list is passed to each getter in turn. A getter replaces its content rather than
  // adding to it, otherwise four cells would be found here instead of two.
  read.GetTransformedCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{fixedWall, farWall}));
  read.GetForeignCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{bend}));
  EXPECT_EQ(read.GetRefSurfaceBody(), sheet.bottom);
  EXPECT_EQ(read.GetRefCurveBody(), sheet.top);
  EXPECT_EQ(read.GetLength(), 2.5);
  ASSERT_NE(read.GetConfig(), nullptr);
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(read.GetConfig()), 184);
  QRVListPtrQRVMathTransformation transformations;
  read.GetMathTransformations(transformations);
  ASSERT_EQ(transformations.Size(), 2);
  // These lists count from 1, so entry 2 is the far wall's shift.
  EXPECT_LT((*transformations[2] * QRVMathPoint(0, 0, 0)).DistanceTo(QRVMathPoint(0, 0, 7)), 1e-9);
  // The getter hands out copies that belong to the caller, hence the delete here and in the other
  // tests that ask for transformations.
  for (QRVMathTransformation* transformation : transformations) delete transformation;
  // Writing the read record again covers what is not compared above, such as the first
  // transformation.
  EXPECT_EQ(Bytes(read), Bytes(record));
}

// Other cells unknown to the container are skipped; transformed cells keep their places, empty, so that
// each still faces its own transformation.
TEST_F(MapForeign, CellsNoLongerInTheReadingContainerAreSkippedAndNoMapIsMade) {
  QRVSmFoldUnfoldMapForeign record;
  FillWalls(record);
  const std::vector<std::uint8_t> bytes = Bytes(record);

  QRVGeoFactory_var other = QRVMake<QRVGeoFactory>();  // the cells' tags mean nothing here
  // Built by hand because Reading would attach the fixture's own factory, where the tags do
  // resolve.
  QRVKBWStream stream(bytes);
  stream.SetAssociatedContainer(other.Get());
  QRVSmFoldUnfoldMapForeign read;
  read.UnStream(stream);
  QRVListPtrQRVCell cells;
  read.GetTransformedCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{nullptr, nullptr}));
  read.GetReferenceCells(cells);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(read.GetRefSurfaceBody(), nullptr);
  // Entries without a cell are no error: the call succeeds and makes nothing.
  EXPECT_EQ(read.CreateMapTransformations(nullptr, maps, nullptr, sheet.bottom), S_OK);
  QRVListPtrQRVIMapTransformation none;
  read.GetMapTransformations(none);
  EXPECT_EQ(none.Size(), 0) << "an empty cell gets no map";

  // Read where the cells exist but without them, as after a cell was lost: the counts differ.
  read.SetTransformedCells({farWall});
  // The record still holds the two shifts it read, now against a single cell. With 1 cell and 2
  // transformations the pairing by position is lost, so no map may be made, not even for the first
  // pair.
  read.CreateMapTransformations(nullptr, maps, nullptr, sheet.bottom);
  QRVListPtrQRVIMapTransformation made;
  read.GetMapTransformations(made);
  EXPECT_EQ(made.Size(), 0);
}

// A cell that had no image is stored as 0 in front of one that had: read back, the empty entry keeps the
// second cell facing its own transformation, so the record still makes that cell's map, and only it.
TEST_F(MapForeign, AnEmptyTransformedCellKeepsItsPlaceThroughAReload) {
  QRVSmFoldUnfoldMapForeign record;
  FillWalls(record);
  // Replaces only the cells; both shifts stay. The empty entry now faces (1, 0, 0) and the far
  // wall still faces (0, 0, 7).
  record.SetTransformedCells({nullptr, farWall});

  QRVKBWStream stream = Reading(Bytes(record));
  QRVSmFoldUnfoldMapForeign read;
  read.UnStream(stream);
  EXPECT_EQ(stream.GetReadPosition(), stream.GetBytes().size());
  QRVListPtrQRVCell cells;
  read.GetTransformedCells(cells);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{nullptr, farWall}));

  ASSERT_EQ(read.CreateMapTransformations(nullptr, maps, nullptr, sheet.bottom), S_OK);
  QRVListPtrQRVIMapTransformation made;
  read.GetMapTransformations(made);
  QRVListPtrQRVIMapTransformation live;
  // Passes over null entries, so the test holds whether the empty cell leaves a gap in the list of
  // maps or no entry at all.
  for (QRVIMapTransformation* map : made)
    if (map) live.Append(map);
  ASSERT_EQ(live.Size(), 1);
  EXPECT_EQ(live[1]->GetAttachedCells(), (QRVList<QRVCell*>{farWall}));
  EXPECT_LT((live[1]->GetPlacement() * QRVMathPoint(0, 0, 0)).DistanceTo(QRVMathPoint(0, 0, 7)), 1e-9)
      << "the far wall's own shift, not the one of the empty entry before it";
  // Each map comes out of the getter with a reference the caller must release.
  for (QRVIMapTransformation* map : live) map->Release();
}

// Unlike a tag the container does not know, which is passed over, data that is short or of the
// wrong kind must raise a QRVException and stop the load.
TEST_F(MapForeign, AReadThatTheDataCannotBearFailsTheLoad) {
  QRVSmFoldUnfoldMapForeign record;
  FillWalls(record);
  std::vector<std::uint8_t> bytes = Bytes(record);

  // Cut short.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 9);
  // The transformations are stored last, so the nine bytes taken off are missing from the end of
  // that list, after every other field has been read.
  QRVKBWStream shortStream = Reading(cut);
  QRVSmFoldUnfoldMapForeign read;
  EXPECT_THROW(read.UnStream(shortStream), QRVException);

  // A count of transformations that the bytes left cannot hold.
  QRVMathStream huge;
  // A valid beginning, with a configuration, five zeros and a length, so that the reader gets as
  // far as the count under test. A million transformations are then announced with no byte behind
  // them.
  QRVMake<QRVSoftwareConfiguration>()->Stream(huge);
  for (int i = 0; i < 5; ++i) huge.WriteULong(0);
  huge.WriteDouble(1.0);
  huge.WriteULong(1000000);
  QRVKBWStream hugeStream = Reading(huge.GetBytes());
  EXPECT_THROW(read.UnStream(hugeStream), QRVException);

  // A cell tag that finds a body.
  QRVMathStream wrongKind;
  // One cell is announced and its tag is the solid's. The container knows that tag, so it cannot
  // be skipped as a lost cell; it is the kind of the object found that must be refused. The four
  // zeros after it are the two other counts and the two body tags.
  QRVMake<QRVSoftwareConfiguration>()->Stream(wrongKind);
  wrongKind.WriteULong(1);
  wrongKind.WriteULong(sheet.solid->GetPersistentTag());
  for (int i = 0; i < 4; ++i) wrongKind.WriteULong(0);
  wrongKind.WriteDouble(1.0);
  wrongKind.WriteULong(0);
  QRVKBWStream wrongStream = Reading(wrongKind.GetBytes());
  EXPECT_THROW(read.UnStream(wrongStream), QRVException);
}

// The kind of map follows the geometry of the moved cell: a planar face gets a rigid map, while a
// bent one gets a foreign map, as a later test shows.
TEST_F(MapForeign, PlanarFacesGetRigidMapsPlacedByTheirTransformationsWithoutNeutralBodies) {
  QRVSmFoldUnfoldMapForeign record;
  FillWalls(record);
  QRVIMapGraph_var graph = maps->CreateGraph();

  // The last argument, the skin that supports the maps, is required: without it the call fails and
  // the record stays without maps, so the same record can be used again below.
  EXPECT_EQ(record.CreateMapTransformations(nullptr, maps, graph, nullptr), E_FAIL);
  QRVListPtrQRVIMapTransformation made;
  record.GetMapTransformations(made);
  EXPECT_EQ(made.Size(), 0);

  EXPECT_EQ(record.CreateMapTransformations(nullptr, maps, graph, sheet.bottom), S_OK);
  record.GetMapTransformations(made);
  ASSERT_EQ(made.Size(), 2);
  const QRVFace* walls[] = {fixedWall, farWall};
  const QRVMathPoint images[] = {{1, 0, 0}, {0, 0, 7}};
  // The list of maps counts from 1 and the two arrays from 0, hence the i - 1.
  for (int i = 1; i <= 2; ++i) {
    QRVIMapTransformation* map = made[i];
    EXPECT_TRUE(map->IsKindOf(QRVMapRigidType));
    EXPECT_LT((map->GetPlacement() * QRVMathPoint(0, 0, 0)).DistanceTo(images[i - 1]), 1e-9);
    EXPECT_EQ(map->GetAttachedCells(), (QRVList<QRVCell*>{const_cast<QRVFace*>(walls[i - 1])}));
    QRVIMapGraph_var held;
    held.Adopt(map->GetGraph());
    EXPECT_EQ(held.Get(), graph.Get());
    map->Release();
  }
}

// The later feature's skin: the plate 40 x 40 on z = 0 cut into the square 0 <= x, y <= 20, the foreign
// face, and the L around it.
QRVBody* CornerPlate(QRVGeoFactory& factory, QRVFace*& corner) {
  QRVTopData quiet{nullptr, nullptr};
  const QRVSurLimits limits(0, 40, 0, 40);
  std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(&factory, &quiet, factory.CreatePlane(QRVMathPlane()), &limits));
  skin->Run();
  // The cutting line starts at (20, 0) and ends at (0, 20), both on the plate's border, so it
  // parts the plate into two faces.
  QRVBody* cut = Polyline(factory, {{20, 0, 0}, {20, 20, 0}, {0, 20, 0}});
  std::unique_ptr<QRVHybDisconnect> disconnect(
      QRVCreateTopDisconnectShell(&factory, &quiet, skin->GetResult(), cut));
  disconnect->Run();
  QRVBody* plate = disconnect->GetResult();
  // Stays null when no face passes the test below, which the caller checks.
  corner = nullptr;
  for (QRVCell* cell : plate->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    // The square ends at x = 20 and the L reaches x = 40, so the high end of the box tells them
    // apart; the 1e-6 allows for rounding.
    if (face->GetBoundingBox().GetHigh().GetX() < 20 + 1e-6) corner = face;
  }
  return plate;
}

TEST_F(MapForeign, ABentFaceGetsAForeignMapOnTheReferenceGeometryOfBothViews) {
  QRVFace* corner = nullptr;
  QRVBody* plate = CornerPlate(*factory, corner);
  ASSERT_NE(corner, nullptr);
  // Five edges of 8 along the corner's border, as the folded reference curve.
  QRVBody* curve =
      Polyline(*factory, {{0, -10, 0}, {8, -10, 0}, {16, -10, 0}, {24, -10, 0}, {32, -10, 0}, {40, -10, 0}});
  QRVSmFoldUnfoldMapForeign record;
  const QRVMathTransformation shift = Shift(0, 5, 0);
  // One cell with one transformation: the counts must agree for a map to be made. No reference
  // cells are set, and the foreign map does without them.
  record.SetTransformedCells({bend});
  record.SetMathTransformations({const_cast<QRVMathTransformation*>(&shift)});
  record.SetForeignCells({corner});
  record.SetRefSurfaceBody(sheet.bottom);
  record.SetRefCurveBody(curve);
  record.SetLength(2.4);
  EXPECT_TRUE(QRVSmFoldUnfoldMapForeign::IsPlaneFace(fixedWall));
  EXPECT_FALSE(QRVSmFoldUnfoldMapForeign::IsPlaneFace(bend));
  // A null cell, and below it a vertex, are answered with false, so a caller may ask about any
  // cell without checking its kind first.
  EXPECT_FALSE(QRVSmFoldUnfoldMapForeign::IsPlaneFace(nullptr));
  EXPECT_FALSE(QRVSmFoldUnfoldMapForeign::IsPlaneFace(sheet.solid->GetAllCells(0)[1]));

  // On a skin that is not planar the neutral fibre cannot be laid: the flat references stay absent.
  for (QRVBody* support : {plate, sheet.bottom}) {
    SCOPED_TRACE(support == plate ? "plate" : "bent skin");
    // The same record is run once for each support. The second run replaces the first one's map,
    // so one map is found each time.
    ASSERT_EQ(record.CreateMapTransformations(nullptr, maps, nullptr, support), S_OK);
    QRVListPtrQRVIMapTransformation made;
    record.GetMapTransformations(made);
    ASSERT_EQ(made.Size(), 1);
    QRVIMapForeign_var foreign = made[1];
    // The typed variable holds its own reference by now, so the one from the getter is given back
    // at once, before the assertions that may leave the test early.
    made[1]->Release();
    ASSERT_NE(foreign, nullptr);
    EXPECT_TRUE(foreign->IsKindOf(QRVMapForeignType));
    EXPECT_EQ(foreign->GetMaxDistance(), 2.4);
    EXPECT_LT((foreign->GetPlacement() * QRVMathPoint(0, 0, 0)).DistanceTo(QRVMathPoint(0, 5, 0)), 1e-9);
    EXPECT_EQ(foreign->GetAttachedCells(), (QRVList<QRVCell*>{bend}));
    auto* data = dynamic_cast<QRVSmMapFlangeData*>(foreign->GetForeignData());
    ASSERT_NE(data, nullptr);
    QRVBody *folded = nullptr, *flat = nullptr;
    data->GetRefCurves(folded, flat);
    // The folded curve and surface are the very bodies set on the record, not copies; only the
    // flat ones are made by the call.
    EXPECT_EQ(folded, curve);
    QRVBody *foldedSurface = nullptr, *flatSurface = nullptr;
    data->GetRefSurfaces(foldedSurface, flatSurface);
    EXPECT_EQ(foldedSurface, sheet.bottom);
    if (support == plate) {
      // The flat reference wire is cut where the folded curve's vertices fall, on the plane of the plate.
      ASSERT_NE(flat, nullptr);
      EXPECT_EQ(flat->GetAllCells(1).Size(), 5);
      ASSERT_NE(flatSurface, nullptr);
      for (QRVCell* face : flatSurface->GetAllCells(2))
        EXPECT_NEAR(static_cast<QRVFace*>(face)->GetBoundingBox().GetHigh().GetZ(), 0, 1e-9);
    } else {
      EXPECT_EQ(flat, nullptr);
      EXPECT_EQ(flatSurface, nullptr);
    }
  }
}

// The switch is read once per process, so the case runs in a process of its own.
TEST_F(MapForeign, WithForeignMapsForcedPlanarFacesGetFlangeDataToo) {
  // The threadsafe style starts the test program afresh for the child. A plain fork would inherit
  // a switch that an earlier test had already caused to be read, and setenv would come too late.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, 0 when both maps carry flange data, because
  // expectations that fail in the child do not reach the parent.
  EXPECT_EXIT(
      {
        setenv("SmFoldUnfoldForeignTransfo", "", 1);
        QRVSmFoldUnfoldMapForeign record;
        FillWalls(record);
        record.CreateMapTransformations(nullptr, maps, nullptr, sheet.bottom);
        QRVListPtrQRVIMapTransformation made;
        record.GetMapTransformations(made);
        bool foreign = made.Size() == 2;
        for (QRVIMapTransformation* map : made) {
          // Null for a map that is not foreign, which the test on the next line catches before
          // using it. The loop goes on after a failure so that each map is released.
          const QRVIMapForeign_var data = map;
          foreign = foreign && data && dynamic_cast<QRVSmMapFlangeData*>(data->GetForeignData());
          map->Release();
        }
        std::exit(foreign ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MapForeign, ACopySharesTheMapsAndOwnsItsTransformations) {
  auto record = std::make_unique<QRVSmFoldUnfoldMapForeign>();
  FillWalls(*record);
  record->CreateMapTransformations(nullptr, maps, nullptr, sheet.bottom);
  QRVListPtrQRVIMapTransformation made;
  record->GetMapTransformations(made);
  ASSERT_EQ(made.Size(), 2);
  // Keeps a reference of its own, so the map stays alive and its address cannot be taken by
  // another map before the comparison at the end.
  QRVIMapTransformation_var first = made[1];
  for (QRVIMapTransformation* map : made) map->Release();

  // The copy is made first and the original destroyed next: whatever the copy still answers rests
  // on its own transformations and its own references to the maps.
  QRVListPtrQRVSmFoldUnfoldMapForeign copies{new QRVSmFoldUnfoldMapForeign(*record)};
  record.reset();
  QRVListPtrQRVMathTransformation transformations;
  copies[1]->GetMathTransformations(transformations);
  ASSERT_EQ(transformations.Size(), 2);
  EXPECT_LT((*transformations[1] * QRVMathPoint(0, 0, 0)).DistanceTo(QRVMathPoint(1, 0, 0)), 1e-9);
  for (QRVMathTransformation* transformation : transformations) delete transformation;
  copies[1]->GetMapTransformations(made);
  ASSERT_EQ(made.Size(), 2);
  EXPECT_EQ(made[1], first.Get());
  for (QRVIMapTransformation* map : made) map->Release();
  // The list holds plain pointers and does not delete them.
  for (QRVSmFoldUnfoldMapForeign* copy : copies) delete copy;
}

TEST_F(MapForeign, ANullTransformationIsNotKept) {
  QRVSmFoldUnfoldMapForeign record;
  const QRVMathTransformation shift = Shift(3, 0, 0);
  // The null entry is dropped and the next one moves up to place 1, whereas a null transformed
  // cell keeps its place. A null among the transformations therefore leaves fewer of them than
  // cells, and with unequal counts no map is made.
  record.SetMathTransformations({nullptr, const_cast<QRVMathTransformation*>(&shift)});
  QRVListPtrQRVMathTransformation kept;
  record.GetMathTransformations(kept);
  ASSERT_EQ(kept.Size(), 1);
  EXPECT_LT((*kept[1] * QRVMathPoint(0, 0, 0)).DistanceTo(QRVMathPoint(3, 0, 0)), 1e-9);
  delete kept[1];
}

}  // namespace
