// The shape operator on the bracket: a wall 100 x 50 x 2 with a flange of leg 30 on its edge x = 100, bent
// up 90 degrees with R = 4 and K = 0.4. Run on the bottom (or top) skin with the bend's param face and the
// wall as reference, it unfolds the skin: the bend becomes the flat strip 100 <= x <= 107.539822 between
// two cutting edges, the part beyond it is moved so that the leg lies flat from there on, where the flat
// pattern has it, and the journal leads each face to its image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldCylindricalTransfoFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "ShapeOperatorFixture.h"
#include "SheetFixtures.h"

namespace {

using namespace shape_test;

QRVSmFaceType Other(QRVSmFaceType side) { return side == QRVSmBottomFace ? QRVSmTopFace : QRVSmBottomFace; }

class BracketSkin : public SheetRun<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SheetRun::SetUp());
    ASSERT_NO_FATAL_FAILURE(AddFlange());
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }
  static double Height(QRVSmFaceType side) { return side == QRVSmBottomFace ? 0 : t; }

  struct Skin {
    QRVFace *wall, *bend, *leg;
  };
  Skin FacesOf(QRVSmFaceType side) const {
    const double r = side == QRVSmBottomFace ? R + t : R;
    const double z = Height(side);
    return {part.FaceAt(QRVFoldedView, {50, 25, z}),
            part.FaceAt(QRVFoldedView, {100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)}),
            part.FaceAt(QRVFoldedView, {100 + r, 25, 20})};
  }
  // The bend's record on that skin, the wall as its reference.
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVSmFaceType side) const {
    const Skin faces = FacesOf(side);
    EXPECT_TRUE(faces.wall && faces.bend && faces.leg);
    return BendRecord(configuration.Get(), side, faces.wall, faces.bend, faces.wall, faces.leg);
  }
  static QRVMathBox Box(const QRVCell* cell) { return cell->GetBoundingBox(); }
  // The distance from the point to the nearest vertex of the flat pattern.
  double ToFlat(const QRVMathPoint& point) const {
    double nearest = 1e9;
    for (QRVCell* vertex : part.Flat()->GetAllCells(0))
      nearest = std::min(nearest, point.DistanceTo(vertex->GetOwnPoint()));
    return nearest;
  }
};

TEST_P(BracketSkin, TheSkinUnfoldsOntoTheFlatPattern) {
  const QRVSmFaceType side = GetParam();
  const double z = Height(side);
  const Skin folded = FacesOf(side);
  const auto record = Record(side);
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);

  // The shape is the strip, an exact plane at the skin's height.
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell shapeFaces = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(shapeFaces.Size(), 1);
  auto* strip = static_cast<QRVFace*>(shapeFaces[1]);
  EXPECT_TRUE(strip->IsPlanar());
  EXPECT_NEAR(Box(strip).GetLow().GetX(), 100, 1e-6);
  EXPECT_NEAR(Box(strip).GetHigh().GetX(), 100 + zone, 1e-6);
  EXPECT_NEAR(Box(strip).GetLow().GetZ(), z, 1e-9);
  EXPECT_NEAR(Box(strip).GetHigh().GetZ(), z, 1e-9);

  // Cut along both ends of the strip, each edge on a shell of the skin result.
  QRVListPtrQRVSmCuttingEdge edges;
  QRVRawCollint sides;
  shape.GetResultCuttingEdges(edges, sides);
  ASSERT_EQ(edges.Size(), 2);
  ASSERT_EQ(sides.Size(), 2);
  EXPECT_NEAR(edges[1]->GetEdge()->GetOwnPoint().GetX(), 100, 1e-6);
  EXPECT_NEAR(edges[2]->GetEdge()->GetOwnPoint().GetX(), 100 + zone, 1e-6);
  for (QRVSmCuttingEdge* edge : edges) {
    EXPECT_NEAR(edge->GetEdge()->GetLength(), 50, 1e-6);
    EXPECT_TRUE(edge->GetShell());
    EXPECT_TRUE(shape.GetSkinResultBody()->GetDomains().Contains(edge->GetShell()));
    delete edge;
  }

  // The skin as the trim rebuilds it: the wall where it was, the strip, and the leg flat beyond the strip;
  // every vertex on a vertex of the flat pattern.
  const QRVSmFoldUnfoldTransfoFace* bend = shape.GetKeptTransfoFaces()[1];
  QRVListPtrQRVCell unfolded{strip}, fixSide, moveSide;
  bend->GetPartFaces(fixSide, moveSide);
  for (QRVCell* cell : fixSide)
    if (static_cast<QRVFace*>(cell)->IsPlanar()) unfolded.Append(cell);
  QRVFace* flatLeg = nullptr;
  for (QRVCell* cell : moveSide)
    if (static_cast<QRVFace*>(cell)->IsPlanar()) flatLeg = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(flatLeg);
  unfolded.Append(flatLeg);
  EXPECT_TRUE(fixSide.Contains(folded.wall));
  EXPECT_NEAR(Box(flatLeg).GetLow().GetX(), 100 + zone, 1e-6);
  EXPECT_NEAR(Box(flatLeg).GetHigh().GetX(), 100 + zone + 30, 1e-6);
  EXPECT_NEAR(Box(flatLeg).GetHigh().GetZ(), z, 1e-9);
  for (QRVCell* face : unfolded) {
    EXPECT_TRUE(static_cast<QRVFace*>(face)->IsPlanar());
    for (QRVCell* vertex : face->GetAllCells(0)) {
      const QRVMathPoint p = vertex->GetOwnPoint();
      EXPECT_LT(ToFlat(p), 1e-3) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
    }
  }
  // The flat leg belongs to the moved lump of the 3D result, which keeps the start lump beside it.
  EXPECT_EQ(shape.Get3DResultBody()->GetDomains().Size(), 2);
  EXPECT_TRUE(flatLeg->BelongsTo(shape.Get3DResultBody()));
  // Only the bend and what lies beyond it moved: no face of the wall has an image in the moved lump.
  ASSERT_EQ(shape.Get3DResultBody()->GetDomains().Size(), 2);
  const QRVListPtrQRVCell movedFaces = shape.Get3DResultBody()->GetDomains()[2]->GetAllCells(2);
  EXPECT_TRUE(movedFaces.Contains(flatLeg));
  for (QRVCell* face : part.Folded()->GetAllCells(2)) {
    if (Box(face).GetHigh().GetX() > 100 + 1e-6) continue;
    QRVListPtrQRVGeometry wallImages;
    journal.FindLasts(face, wallImages);
    for (QRVGeometry* image : wallImages) EXPECT_FALSE(movedFaces.Contains(dynamic_cast<QRVCell*>(image)));
  }

  // The operator's journal leads the folded leg to the flat one and the bend's face to the strip.
  QRVListPtrQRVGeometry images;
  journal.FindLasts(folded.leg, images);
  EXPECT_TRUE(images.Contains(flatLeg));
  images.RemoveAll();
  journal.FindLasts(folded.bend, images);
  EXPECT_TRUE(images.Contains(strip));

  EXPECT_EQ(shape.GetDoubleShapeBody(), nullptr) << "no face is kept on both skins";
  EXPECT_EQ(shape.GetRemoveResultBody(), nullptr);
  QRVListPtrQRVSmFoldUnfoldParamFace left;
  shape.GetLeftParamFaces(left);
  EXPECT_TRUE(left.IsEmpty());
  QRVListPtrQRVSmFoldUnfoldDisconnectFace disconnect;
  shape.GetDisconnectFaces(disconnect);
  EXPECT_TRUE(disconnect.IsEmpty()) << "a normal unfold disconnects nothing";

  // The copies of the records keep their class; the foreign maps are the bend's map.
  QRVListPtrQRVSmFoldUnfoldTransfoFace copies;
  shape.GetTransfoFaces(copies);
  ASSERT_EQ(copies.Size(), 1);
  EXPECT_TRUE(copies[1]->IsATypeOf(QRVSmFoldUnfoldCylindricalTransfoFace::GetClassName()));
  EXPECT_EQ(copies[1]->GetResultFaces(), bend->GetResultFaces());
  for (QRVSmFoldUnfoldTransfoFace* copy : copies) delete copy;
  QRVRawCollPV maps;
  QRVListPtrQRVSmFoldUnfoldMapForeign foreigns;
  shape.GetForeignTransformations(maps, foreigns);
  EXPECT_EQ(maps.Size(), 1);
  for (void* map : maps) static_cast<QRVIMapTransformation*>(map)->Release();
  for (QRVSmFoldUnfoldMapForeign* foreign : foreigns) delete foreign;
}

// The reference decides which side stays: with the leg as reference the walk starts from the leg, the
// strip lies in the leg's plane below it, 6 - 7.539822 <= z <= 6, and the wall is moved flat beyond it.
TEST_P(BracketSkin, TheReferenceIsTheSideThatStays) {
  const Skin folded = FacesOf(GetParam());
  const auto record = Record(GetParam());
  record->SetRefFace(folded.leg);
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  const double x = GetParam() == QRVSmBottomFace ? 100 + R + t : 100 + R;
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 1);
  EXPECT_TRUE(static_cast<QRVFace*>(strips[1])->IsPlanar());
  const QRVMathBox box = Box(strips[1]);
  EXPECT_NEAR(box.GetLow().GetX(), x, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetX(), x, 1e-9);
  EXPECT_NEAR(box.GetLow().GetZ(), 6 - zone, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 6, 1e-6);
  QRVListPtrQRVCell fixSide, moveSide;
  shape.GetKeptTransfoFaces()[1]->GetPartFaces(fixSide, moveSide);
  EXPECT_TRUE(fixSide.Contains(folded.leg));
  QRVCell* flatWall = nullptr;
  for (QRVCell* cell : moveSide)
    if (static_cast<QRVFace*>(cell)->IsPlanar()) flatWall = cell;
  ASSERT_TRUE(flatWall);
  EXPECT_NEAR(Box(flatWall).GetLow().GetX(), x, 1e-9);
  EXPECT_NEAR(Box(flatWall).GetHigh().GetX(), x, 1e-9);
  EXPECT_NEAR(Box(flatWall).GetLow().GetZ(), 6 - zone - 100, 1e-6);
  EXPECT_NEAR(Box(flatWall).GetHigh().GetZ(), 6 - zone, 1e-6);
}

// Given the other skin's record of the same bend, the run on one skin closes a loop across the bend:
// the other skin's record is laid on the moved part and done in this pass already.
TEST_P(BracketSkin, TheOtherSkinsBendIsDoneAsACycle) {
  const QRVSmFaceType side = GetParam();
  const auto record = Record(side);
  const auto other = Record(Other(side));
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.SetOtherSideParamFaces({other.get()}), 0);
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  QRVListPtrQRVSmFoldUnfoldParamFace cycles;
  shape.GetOtherSideCycleParamFaces(cycles);
  ASSERT_EQ(cycles.Size(), 1);
  EXPECT_EQ(cycles[1], other.get());
  ASSERT_TRUE(shape.GetOtherSkinCycleResultBody());
  // The other skin's strip, between its own two cutting edges.
  const double z = Height(Other(side));
  const QRVListPtrQRVCell strips = shape.GetOtherSkinCycleResultBody()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 1);
  EXPECT_TRUE(static_cast<QRVFace*>(strips[1])->IsPlanar());
  const QRVMathBox box = Box(strips[1]);
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + zone, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-9);
  QRVListPtrQRVSmCuttingEdge edges;
  QRVRawCollint sides;
  shape.GetOtherSkinCycleCuttingEdges(edges, sides);
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_NEAR(edges[1]->GetEdge()->GetOwnPoint().GetX(), 100, 1e-6);
  EXPECT_NEAR(edges[2]->GetEdge()->GetOwnPoint().GetX(), 100 + zone, 1e-6);
  for (QRVSmCuttingEdge* edge : edges) {
    EXPECT_NEAR(edge->GetEdge()->GetOwnPoint().GetZ(), z, 1e-9);
    delete edge;
  }
  // The parts of both shells that the cycle takes away, bounded by laid-down wires.
  ASSERT_TRUE(shape.GetRemoveResultBody());
  EXPECT_TRUE(shape.GetRemoveResultBody()->GetAllCells(2).IsEmpty());
  EXPECT_FALSE(shape.GetRemoveResultBody()->GetAllCells(1).IsEmpty());
  EXPECT_TRUE(shape.GetRemoveResultSkinBody());
  shape.GetRemoveResultCuttingEdges(edges, sides);
  EXPECT_EQ(edges.Size(), sides.Size());
  EXPECT_FALSE(edges.IsEmpty());
  for (QRVSmCuttingEdge* edge : edges) delete edge;
}

// A cycle whose transformation fails fails the run with its key: the other skin's record is already taken
// out of the second pass, so a success would leave that skin's bend as it was. Here the other skin's record
// asks for its skin reversed, which cannot be cut along the strip.
TEST_P(BracketSkin, ACycleThatFailsFailsTheRun) {
  const auto record = Record(GetParam());
  const auto other = Record(Other(GetParam()));
  other->SetReverseSkinInBuild(1);
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.SetOtherSideParamFaces({other.get()}), 0);
  EXPECT_NE(shape.Run(), 1);
  EXPECT_EQ(Why(shape), "QRVBendoraInputError_ERR_0724");
  QRVListPtrQRVSmFoldUnfoldParamFace cycles;
  shape.GetOtherSideCycleParamFaces(cycles);
  EXPECT_EQ(cycles, (QRVListPtrQRVSmFoldUnfoldParamFace{other.get()})) << "laid down before it failed";
}

// A partial unfold to 30 degrees that keeps the radius at the wall (fix radius) or next to the leg (move
// radius) disconnects the bend: one disconnect record, its face and reference the folded faces on the skin,
// with the flat length the bend keeps at its side, (R + K t) pi/6 = 2.513274, or gives up, 5.026548.
TEST_P(BracketSkin, ARadiusModeLeavesOneDisconnectRecord) {
  const struct {
    QRVSmFoldUnfoldFace::FaceFoldMode mode;
    std::int32_t foldType;
    double offset;
  } cases[] = {{QRVSmFoldUnfoldFace::FixRadiusMode, 0, (R + k * t) * Pi / 6},
               {QRVSmFoldUnfoldFace::MoveRadiusMode, 1, (R + k * t) * Pi / 3}};
  const Skin folded = FacesOf(GetParam());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.foldType);
    const auto record = Record(GetParam());
    record->SetAngle(30);
    record->SetFoldMode(c.mode);
    QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
    ASSERT_EQ(shape.Run(), 1) << Why(shape);
    QRVListPtrQRVSmFoldUnfoldDisconnectFace faces;
    shape.GetDisconnectFaces(faces);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(faces[1]->GetFoldType(), c.foldType);
    EXPECT_NEAR(faces[1]->GetOffsetLength(), c.offset, 1e-6);
    EXPECT_EQ(faces[1]->GetFace(), folded.bend);
    EXPECT_EQ(faces[1]->GetRefFaceFD(), folded.wall);
    for (QRVSmFoldUnfoldDisconnectFace* face : faces) delete face;
  }
}

// Asked for the angle the bend already has, the leader's motion is the identity: nothing moves, the
// walk goes on in the start body, and the bend stays the cylinder it is.
TEST_P(BracketSkin, AnUnfoldToTheBendsOwnAngleMovesNothing) {
  const auto record = Record(GetParam());
  record->SetAngle(90);
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.Get3DResultBody()->GetDomains().Size(), 1) << "no moved lump";
  ASSERT_TRUE(shape.GetResult());
  for (QRVCell* face : shape.GetResult()->GetAllCells(2))
    EXPECT_FALSE(static_cast<QRVFace*>(face)->IsPlanar());
}

// The record of the run reloads through the exported loader, with the other skin's record read into one
// the loaded operator owns, and the loaded operator unfolds the skin to the same strip.
TEST_P(BracketSkin, ARecordedRunLoadsAndRunsToTheSameStrip) {
  const auto record = Record(GetParam());
  const auto other = Record(Other(GetParam()));
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  shape.SetOtherSideParamFaces({other.get()});
  QRVKBWStream written;
  shape.WriteInput(written);

  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const std::unique_ptr<QRVSmFoldUnfoldShapeOperator> loaded(
      QRVLoadQRVSmFoldUnfoldShapeOperator(reader, nullptr, 8));
  ASSERT_TRUE(loaded);
  auto values = [](QRVSmFoldUnfoldShapeOperator& op) {
    QRVKBWStream stream;
    op.WriteInputValues(stream);
    return stream.GetBytes();
  };
  EXPECT_EQ(values(*loaded), values(shape));
  ASSERT_EQ(loaded->GetOtherSideParamFaces().Size(), 1);
  EXPECT_NE(loaded->GetOtherSideParamFaces()[1], other.get());
  EXPECT_EQ(loaded->GetOtherSideParamFaces()[1]->GetFace(), other->GetFace());
  EXPECT_EQ(loaded->GetMasterVolumeBody(), part.Folded());

  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  ASSERT_EQ(loaded->Run(), 1) << Why(*loaded);
  ASSERT_TRUE(loaded->GetResult());
  EXPECT_EQ(loaded->GetResult()->GetAllCells(2).Size(), 1);
  const QRVMathBox a = shape.GetResult()->GetBoundingBox(), b = loaded->GetResult()->GetBoundingBox();
  EXPECT_LT(a.GetLow().DistanceTo(b.GetLow()), 1e-9);
  EXPECT_LT(a.GetHigh().DistanceTo(b.GetHigh()), 1e-9);

  // A record cut short is refused.
  const std::vector<std::uint8_t> bytes = written.GetBytes();
  for (const std::size_t cut : {std::size_t(1), std::size_t(9), bytes.size() / 2}) {
    QRVKBWStream shortened(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - cut));
    shortened.SetAssociatedContainer(Factory());
    EXPECT_THROW(QRVLoadQRVSmFoldUnfoldShapeOperator(shortened, nullptr, 8), QRVException) << cut;
  }
}

TEST_P(BracketSkin, TheDumpsShowTheOtherSideFacesAndTheResults) {
  const auto record = Record(GetParam());
  const auto other = Record(Other(GetParam()));
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  shape.SetOtherSideParamFaces({other.get()});
  std::ostringstream input;
  QRVKBWOutput in(input);
  shape.Dump(in);
  EXPECT_NE(input.str().find("Other Side Param Face : 1"), std::string::npos) << input.str();

  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  std::ostringstream output;
  QRVKBWOutput out(output);
  shape.DumpOutput(out);
  for (const char* line : {"Result Cutting Edges\nEdge  Side \n", "Sharp Edges 0", "Check shape Result \n",
                           "Remove Cutting Edges\nEdge  Side \n",
                           "Other Skin Cycle Cutting Edges\nEdge  Side \n", "Other Side CycleParam Face : 1"})
    EXPECT_NE(output.str().find(line), std::string::npos) << line << "\n" << output.str();
}

// Without a journal to report into, the run still succeeds; the operator keeps its shape journal and
// deletes it.
TEST_P(BracketSkin, WithoutReportJournalTheRunKeepsItsJournal) {
  const auto record = Record(GetParam());
  QRVTopData silent(configuration.Get(), nullptr);
  QRVSmFoldUnfoldShapeOperator shape(Factory(), silent, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.GetResult()->GetAllCells(2).Size(), 1);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Skin, BracketSkin, testing::Values(QRVSmBottomFace, QRVSmTopFace),
                         [](const auto& info) { return info.param == QRVSmBottomFace ? "Bottom" : "Top"; });

}  // namespace

namespace {

// The run refuses at once what the volume operator never gives it: no master body, a master body of two
// lumps, no param face, or a list whose first entry is null.
TEST(ShapeOperatorInputs, WhatTheVolumeOperatorNeverGivesFailsAtOnce) {
  QRVGeoFactory factory;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  const Sheet plate = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
  const Sheet beside = MakeSheet(factory, {.first = 100, .width = 50, .thickness = 2});
  QRVBody* twoLumps = factory.CreateBody();
  twoLumps->AddDomain(*plate.solid->GetDomains()[1]);
  twoLumps->AddDomain(*beside.solid->GetDomains()[1]);
  QRVSmFoldUnfoldParamFace face(plate.bottomFaces[0], plate.bottomFaces[0], k, 0, {},
                                QRVSmFoldUnfoldFace::ExternalSide, nullptr);
  const struct {
    const char* name;
    QRVBody* body;
    QRVListPtrQRVSmFoldUnfoldParamFace faces;
  } cases[] = {{"no master body", nullptr, {&face}},
               {"two lumps", twoLumps, {&face}},
               {"no param face", plate.solid, {}},
               {"a null first param face", plate.solid, {nullptr, &face}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData topData(configuration.Get(), &journal);
    QRVSmFoldUnfoldShapeOperator shape(&factory, topData, t, c.body, c.faces, {}, {});
    EXPECT_EQ(shape.Run(), 0);
    EXPECT_FALSE(shape.GetError()) << "no error object";
    EXPECT_EQ(shape.GetResult(), nullptr);
    EXPECT_EQ(journal.GetEntryCount(), 0);
  }
}

}  // namespace

// An other-skin record that cannot be made (a fixed radius cannot bend the other way) closes no loop: it is
// not handed back as done, so the second pass still meets it and raises its error there, and the run on
// this skin leaves no cycle result behind.
TEST_P(BracketSkin, AnOtherSkinRecordThatCannotBeMadeStaysForTheSecondPass) {
  const QRVSmFaceType side = GetParam();
  const auto record = Record(side);
  const auto other = Record(Other(side));
  other->SetFoldMode(QRVSmFoldUnfoldFace::FixRadiusMode);
  other->SetAngle(-30);
  QRVSmFoldUnfoldShapeOperator shape(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(shape.SetOtherSideParamFaces({other.get()}), 0);
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  QRVListPtrQRVSmFoldUnfoldParamFace cycles;
  shape.GetOtherSideCycleParamFaces(cycles);
  EXPECT_TRUE(cycles.IsEmpty());
  EXPECT_EQ(shape.GetOtherSkinCycleResultBody(), nullptr);
  EXPECT_EQ(shape.GetRemoveResultBody(), nullptr);
  EXPECT_EQ(shape.GetRemoveResultSkinBody(), nullptr);
  QRVListPtrQRVSmCuttingEdge edges;
  QRVRawCollint sides;
  shape.GetOtherSkinCycleCuttingEdges(edges, sides);
  EXPECT_TRUE(edges.IsEmpty());
  // This skin's own bend is done all the same: one flat strip.
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 1);
  EXPECT_TRUE(static_cast<QRVFace*>(strips[1])->IsPlanar());

  // The same record made right (unfolded flat) is done here as a cycle.
  other->SetFoldMode(QRVSmFoldUnfoldFace::NormalMode);
  other->SetAngle(0);
  QRVSmFoldUnfoldShapeOperator again(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(again.SetOtherSideParamFaces({other.get()}), 0);
  ASSERT_EQ(again.Run(), 1) << Why(again);
  again.GetOtherSideCycleParamFaces(cycles);
  EXPECT_EQ(cycles.Size(), 1);
}
