// The shape of the bracket's bend carried into the flat view as the unfold-body operator does it: one shape
// operator made for the bend, given the bend's map and the shape, run, its result read. The bracket is a
// wall 100 x 50 x 2 with a flange of leg 30 bent up 90 degrees on its edge x = 100, R = 4 and the standard
// K = 0.400515: flat, its bend is the strip 100 <= x <= 107.541440, (R + K t) pi/2 wide.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmRootUnfoldShape.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

using std::numbers::pi;

constexpr double flatLength = 7.541440;

class UnfoldShape : public testing::Test {
 protected:
  static SheetPart& Bracket() {
    static SheetPart* part = [] {
      auto* made = new SheetPart(Plate({100, 50, 2}));
      made->WithRadius(4);
      EXPECT_EQ(made->Update(), "");
      EXPECT_TRUE(made->Flange({.leg = 30}));
      EXPECT_EQ(made->Update(), "");
      return made;
    }();
    return *part;
  }
  QRVGeoFactory* Factory() const { return Bracket().Folded()->GetFactory(); }

  QRVFace* OuterBendFace() const {
    return Bracket().FaceAt(QRVFoldedView, {100 + 6 * std::sin(pi / 4), 25, 6 - 6 * std::cos(pi / 4)});
  }
  // A body of the face alone, as the shape of the bend.
  QRVBody* Shape(QRVFace* face) const {
    QRVBody* body = Factory()->CreateBody();
    QRVShell* shell = body->CreateShell();
    shell->AddCell(*face, 1);
    body->AddDomain(*shell);
    return body;
  }
  // The map that the bend's feature put on its face, or on its linked face.
  QRVIMapTransformation_var BendMap(QRVFace* face) const {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(Factory())->GetMapObjects(face, maps);
    EXPECT_FALSE(maps.IsEmpty());
    return maps.IsEmpty() ? nullptr : maps[1];
  }
  double Area(QRVBody* body) const {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(Factory(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
  // The faces of the result are planes in z = 0 between x = 100 and x = 100 + flat length.
  void ExpectFlatStrip(QRVBody* result) const {
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    EXPECT_NEAR(Area(result), flatLength * 50, 1e-3);
    ASSERT_EQ(result->GetCellCount(2), 1);
    auto* face = static_cast<QRVFace*>(result->GetAllCells(2)[1]);
    EXPECT_TRUE(dynamic_cast<QRVPlane*>(face->GetSurface())) << "the unfolded bend face is not a plane";
    const QRVMathBox box = result->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength, 1e-6);
    EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
  }
};

TEST_F(UnfoldShape, TheBendFaceBecomesAPlaneStripOfItsFlatLengthRegisteredOnTheMap) {
  QRVFace* bend = OuterBendFace();
  ASSERT_TRUE(bend);
  QRVIMapTransformation_var map = BendMap(bend);
  ASSERT_TRUE(map);
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldShape op(Factory(), topData, map, Shape(bend), Bracket().Folded(), nullptr, {}, nullptr, nullptr,
                      1);
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? std::string(op.GetError()->GetNLSMessage().c_str())
                                           : std::string());
  ExpectFlatStrip(op.GetResult());
  const QRVList<QRVCell*> attached = map->GetAttachedCells();
  EXPECT_TRUE(attached.Contains(op.GetResult()->GetAllCells(2)[1]));
}

TEST_F(UnfoldShape, AShapeWithoutAMapFailsBeforeAnythingIsMade) {
  QRVTopData quiet(nullptr, nullptr);
  QRVSmUnfoldShape op(Factory(), quiet, nullptr, Shape(OuterBendFace()), Bracket().Folded(), nullptr, {},
                      nullptr, nullptr, 1);
  QRVBody* result = Factory()->CreateBody();
  EXPECT_EQ(op.UnFoldedShape(Shape(OuterBendFace()), result), E_FAIL);
  EXPECT_FALSE(result);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_FALSE(op.GetResult());
}

// A bend of null flat length keeps only the shape's edges on its transfo edges: with none of them, nothing,
// and no face of the shape is reported deleted.
TEST_F(UnfoldShape, ANullLengthShapeWithNoEdgeOnItsTransfoEdgesGivesNothingAndReportsNothing) {
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldNullLengthShape op(Factory(), topData, BendMap(OuterBendFace()), Shape(OuterBendFace()),
                                Bracket().Folded(), nullptr, {}, nullptr, nullptr);
  QRVBody* result = nullptr;
  EXPECT_EQ(op.UnFoldedShape(Shape(OuterBendFace()), result), E_FAIL);
  EXPECT_FALSE(result);
  EXPECT_EQ(journal.GetEntryCount(), 0);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_FALSE(op.GetResult());
}

TEST_F(UnfoldShape, ARecordLoadedByItsLoaderRunsToTheSameStrip) {
  QRVFace* bend = OuterBendFace();
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldShape op(Factory(), topData, BendMap(bend), Shape(bend), Bracket().Folded(), Bracket().Flat(),
                      {}, nullptr, nullptr, 1);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  ASSERT_TRUE(replay);
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmUnfoldShape", version, [&](QRVKBWStream& s) { op.WriteInput(s); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const auto rebuilt = replay->ReadOperator<QRVSmUnfoldShape>(reader);
  ASSERT_TRUE(rebuilt);
  ASSERT_TRUE(rebuilt->GetMapTransfo());
  EXPECT_TRUE(rebuilt->GetMapTransfo()->IsEqual(BendMap(bend)));
  ASSERT_EQ(rebuilt->Run(), 1);
  ExpectFlatStrip(rebuilt->GetResult());

  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  const std::vector<std::uint8_t> kept(bytes.begin(), bytes.end() - 2);
  QRVKBWStream cut(kept);
  cut.SetAssociatedContainer(Factory());
  EXPECT_THROW(replay->ReadOperator<QRVSmUnfoldShape>(cut), QRVException);
}

}  // namespace
