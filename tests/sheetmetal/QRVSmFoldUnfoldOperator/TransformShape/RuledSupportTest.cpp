// The ruled bend of a test-made sheet taken flat through the ruled-support road: its inner skin a wall
// y = 0 for -30 <= x <= 0, the extruded parabola y = x^2 / 20 for 0 <= x <= 10 and a far wall leaving
// (10, 5) at 45 degrees for 20, over 0 <= z <= 50, thickened by t = 2 away from the centre of curvature;
// K = 0.4. The bend goes flat through its neutral fibre (a develop map of its surface onto itself) and the
// far wall, a support carrying its unfold data, is developed on its own and laid after it: the bend's
// developed width is 12.106254 on either skin, so the far wall runs from x = 12.106254 to 32.106254.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVDomain.h"
#include "QRVHybSplit.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopTools.h"
#include "QRVZLPManageUnfoldData.h"
#include "SheetFixtures.h"
#include "TransformShapeFixture.h"
#include "TwoSkinSheet.h"

namespace {

constexpr double t = 2, kFactor = 0.4;
const double s = 20 / std::sqrt(2.0);

class RuledSupport : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  TwoSkinSheet sheet;
  QRVIMapTransformation_var bendMap;

  // The sheet, its profile drawn forwards or backwards (the skins' faces turned over); the inner skin is
  // the drawn one forwards, the other one backwards.
  void MakeSheet(bool backwards, bool hole = false) {
    QRVCurve* curves[] = {
        factory->CreateLine(QRVMathPoint(-30, 0, 0), QRVMathPoint(0, 0, 0)),
        factory->CreateSplineCurve({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}}, {}, {0, 1}, {3, 3}, 2),
        factory->CreateLine(QRVMathPoint(10, 5, 0), QRVMathPoint(10 + s, 5 + s, 0)),
    };
    QRVTopData quiet;
    QRVCurve* ordered[] = {curves[2], curves[1], curves[0]};
    const short signs[] = {-1, -1, -1};
    std::unique_ptr<QRVWireOperator> wire(
        backwards ? QRVCreateTopWire(factory.Get(), &quiet, 3, ordered, nullptr, signs)
                  : QRVCreateTopWire(factory.Get(), &quiet, 3, curves));
    ASSERT_EQ(wire->Run(), 0);
    QRVBody* drawn = Sweep(*factory, wire->GetResult(), {0, 0, 0}, {0, 0, 50});
    ASSERT_NE(drawn, nullptr);
    if (hole) {
      // A hole of radius 4 in the middle of the far wall, 10 along it from the bend, at z = 25.
      const QRVMathVector normal(-1, 1, 0);
      QRVBody* circle = Circle(*factory, QRVMathPoint(10 + s / 2, 5 + s / 2, 25), normal / normal.Norm(), 4,
                               QRVMathVector(0, 0, 1));
      // The split keeps the left of the circle, which depends on how the skin faces.
      QRVBody* holed = nullptr;
      for (const int mode : {1, 2}) {
        QRVTopData plain;
        std::unique_ptr<QRVHybSplit> split(
            QRVCreateTopSplitShell(factory.Get(), &plain, drawn, circle, mode));
        if (split->Run() == 0 && split->GetResult() && split->GetResult()->GetAllCells(2).Size() == 3) {
          holed = split->GetResult();
          break;
        }
      }
      ASSERT_NE(holed, nullptr);
      drawn = holed;
    }
    QRVFace *wall = nullptr, *bend = nullptr, *far = nullptr;
    for (QRVCell* cell : drawn->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      const QRVMathPoint middle = face->GetOwnPoint();
      (middle.GetX() < -1e-6 ? wall : middle.GetX() < 10 - 1e-6 ? bend : far) = face;
    }
    ASSERT_TRUE(wall && bend && far);
    ASSERT_EQ(drawn->GetAllCells(2).Size(), 3);
    if (hole) {
      ASSERT_EQ(far->GetLoopCount(), 2);
    }
    const QRVSurLimits box = QRVTopTools::Get2DExactBoundingBox(bend);
    ASSERT_EQ(maps->CreateMapTransformation(bend->GetSurface(), box, bend->GetSurface(), box,
                                            QRVMathTransformation2D(), 2, bendMap),
              S_OK);
    sheet = ThickenSkin(*factory, *drawn, {wall, bend, far}, t, backwards ? QRVSmBottomFace : QRVSmTopFace,
                        {nullptr, bendMap.Get(), nullptr});
    ASSERT_NE(sheet.solid, nullptr);
  }

  QRVBody* Oriented(const QRVListPtrQRVCell& cells, QRVBody* within) const {
    QRVBody* body = nullptr;
    EXPECT_EQ(QRVSmBody(within, nullptr).CreateOrientedBody(cells, body), S_OK);
    return body;
  }
};

// Either skin of the sheet drawn either way (the material on the convex or on the concave side of the
// bend), with and without a hole in the far wall: the bend comes back as the plane strip of its developed
// width and the far wall, developed on its own, as the plane after it, on the plane of the fixed wall's
// face of that skin, one sound body; a hole of radius 4, 10 along the far wall at z = 25, keeps its
// place and size in the flat far wall.
TEST_F(RuledSupport, TheFarWallIsDevelopedOnItsOwnAndLaidAfterTheFlatBendHoleAndAll) {
  // 5 (sqrt 2 + asinh 1) of parabola, and its parallel on the neutral fibre: K t pi / 4 longer on the
  // convex side, (1 - K) t pi / 4 shorter on the concave one.
  const double parabola = 5 * (std::sqrt(2.0) + std::asinh(1.0));
  struct Case {
    bool backwards, otherSkin;
    double width, y;  // the developed width, and the plane y of the fixed wall's face of that skin
  } cases[] = {
      {false, false, parabola + kFactor * t * M_PI / 4, 0},
      {false, true, parabola + kFactor * t * M_PI / 4, -t},
      {true, false, parabola - (1 - kFactor) * t * M_PI / 4, 0},
      {true, true, parabola - (1 - kFactor) * t * M_PI / 4, t},
  };
  EXPECT_NEAR(cases[0].width, 12.106254, 1e-6);
  for (const bool hole : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(hole ? "with a hole, " : "") +
                   (c.backwards ? "drawn backwards" : "drawn forwards") +
                   (c.otherSkin ? ", the other skin" : ", the drawn skin"));
      MakeSheet(c.backwards, hole);
      if (HasFatalFailure()) return;
      const std::vector<QRVFace*>& faces = c.otherSkin ? sheet.far : sheet.near;
      QRVBody* skin = c.otherSkin ? sheet.farSkin : sheet.nearSkin;
      QRVFace *wall = faces[0], *bend = faces[1], *far = faces[2];
      ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(far, QRVZLPUnfoldData(kFactor, 4)), S_OK);
      const bool inner = c.backwards == c.otherSkin;
      const double neutral = inner ? kFactor * t : (1 - kFactor) * t;
      QRVKBWJournalList journal(configuration.Get());
      QRVTopData data(configuration.Get(), &journal);
      const QRVList<QRVCell*> common = QRVCell::GetCommonCells(wall, bend, 1);
      ASSERT_EQ(common.Size(), 1);
      const int mapMode = 0, foldMode = 0;
      QRVSmFoldUnfoldTransformShapeOperator op(factory.Get(), data, bendMap.Get(), nullptr, mapMode, neutral,
                                               sheet.solid, bend, Oriented({bend, far}, skin),
                                               Oriented({wall}, skin), nullptr,
                                               QRVListPtrQRVEdge{static_cast<QRVEdge*>(common[1])},
                                               QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode, nullptr);
      op.SetThickness(t);
      ASSERT_TRUE(Runs(op));
      QRVBody* result = op.GetResult();
      ASSERT_TRUE(result);
      EXPECT_TRUE(QRVIsValidBody(*result));
      const std::vector<QRVFace*> flat = FacesOf(*result);
      ASSERT_EQ(flat.size(), 2u);
      const double holeArea = hole ? M_PI * 16 : 0;
      EXPECT_NEAR(QRVBodyArea(*result), (c.width + 20) * 50 - holeArea, 1e-4);
      for (QRVFace* face : flat) {
        EXPECT_TRUE(face->IsPlanar());
        const QRVMathBox box = face->GetBoundingBox();
        EXPECT_NEAR(box.GetLow().GetY(), c.y, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetY(), c.y, 1e-6);
        const bool isFar = box.GetLow().GetX() > 1;
        EXPECT_NEAR(box.GetLow().GetX(), isFar ? c.width : 0, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetX(), isFar ? c.width + 20 : c.width, 1e-6);
        EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
        EXPECT_NEAR(box.GetHigh().GetZ(), 50, 1e-6);
        EXPECT_EQ(face->GetLoopCount(), isFar && hole ? 2 : 1);
        if (!isFar || !hole) continue;
        // The hole's loop, a circle of radius 4 about the point 10 along the far wall at z = 25.
        for (QRVLoop* loop : face->GetLoops()) {
          if (loop->GetLocation() != QRVLoop::Inner) continue;
          QRVBody* wire = factory->CreateBody();
          QRVWire* domain = wire->CreateWire();
          for (int i = 1; i <= loop->GetCellCount(); ++i) domain->AddCell(*loop->GetEdge(i), 1);
          wire->AddDomain(*domain);
          const QRVMathBox round = wire->GetBoundingBox();
          EXPECT_NEAR(round.GetLow().GetX(), c.width + 6, 1e-4);
          EXPECT_NEAR(round.GetHigh().GetX(), c.width + 14, 1e-4);
          EXPECT_NEAR(round.GetLow().GetZ(), 21, 1e-4);
          EXPECT_NEAR(round.GetHigh().GetZ(), 29, 1e-4);
        }
      }
      // The far wall is reported into its flat image.
      QRVListPtrQRVGeometry images;
      journal.FindLasts(far, images);
      bool reported = false;
      for (QRVGeometry* image : images)
        for (QRVFace* face : flat) reported = reported || image == face;
      EXPECT_TRUE(reported) << "the far wall's image is in the journal";
    }
}

}  // namespace
