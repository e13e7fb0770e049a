// A swept flange on the short edge x = 100 of a plate 100 x 50 x 2 with inner radius 4: a quarter bend
// and a straight leg of 10, built in the folded view from a profile drawn normal to the edge.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmTechnoFlangeOperator.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVVertex.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

// The profile in the plane y = 25 with H = +x and V = +z, starting on the guide: a quarter arc that
// turns up (outer skin on the guide, radius 6) or down (inner skin on the guide, radius 4), then the leg.
struct Side {
  const char* name;
  double radius;
  double turn;  // +1 up, -1 down
};
QRV_PARAM_PRINTER(Side)

class FoldedFlangeBase : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var feature;
  QRVISmFlange_var flange;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
    flange = QRVISmFlange_var(feature.Get());
    ASSERT_TRUE(flange);
    flange->SetType(QRVSmUserFlange);
    flange->AddGuide(Guide());
  }

  void DrawProfile(double radius, double turn, double leg) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
    sketch->OpenEdition();
    QRVI2DWFFactory_var draw(sketch.Get());
    const QRVMathPoint2D bendEnd(radius, turn * radius);
    draw->CreateArc({0, 0}, {1, 0}, bendEnd);
    draw->CreateLine(bendEnd, {radius, turn * (radius + leg)});
    sketch->CloseEdition();
    flange->SetProfile(QRVISpecObject_var(sketch.Get()));
  }

  // The same profile drawn the other way: from the leg's end down to the guide.
  void DrawProfileFromItsEnd(double radius, double turn, double leg) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
    sketch->OpenEdition();
    QRVI2DWFFactory_var draw(sketch.Get());
    const QRVMathPoint2D bendEnd(radius, turn * radius);
    draw->CreateLine({radius, turn * (radius + leg)}, bendEnd);
    draw->CreateArc(bendEnd, {0, -turn}, {0, 0});
    sketch->CloseEdition();
    flange->SetProfile(QRVISpecObject_var(sketch.Get()));
  }

  QRVISpecObject_var Guide() const { return WallEdgeAtX100(part); }

  QRVBody* FoldedResult() const {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "result"), body);
    return body.Get();
  }
};

class FoldedFlange : public FoldedFlangeBase, public testing::WithParamInterface<Side> {};

}  // namespace

TEST_P(FoldedFlange, AddsAQuarterBendAndALegToEitherSide) {
  const Side side = GetParam();
  DrawProfile(side.radius, side.turn, 10);
  ASSERT_EQ(part.Host().Update(), "");
  QRVBody* result = FoldedResult();
  ASSERT_NE(result, nullptr);
  EXPECT_VOLUME(result, 10000 + 2 * 50 * 10 + 50 * Pi * (36 - 16) / 4);

  std::multiset<long> radii;
  for (QRVCell* cell : result->GetAllCells(2))
    if (const auto* cylinder = dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface()))
      radii.insert(std::lround(cylinder->GetRadius() * 1000));
  EXPECT_EQ(radii, (std::multiset<long>{4000, 6000})) << "the bend is exact, inner 4 and outer 6";
  int information = 0;
  flange->GetTopBottomInformation(information);
  EXPECT_EQ(information, 1) << "the guide lies on the bottom skin";
}

// Flat, the flange adds its leg and its bend developed on the neutral fibre, w t (L + (R + K t) pi / 2),
// whichever skin its profile is drawn on and whichever end the drawing starts from.
TEST_P(FoldedFlange, LaysItsBendFlatOnTheNeutralFibreDrawnFromEitherEnd) {
  const Side side = GetParam();
  // The K factor the factory gives a new flange: the part's standard one.
  const QRVISmManageKFactor_var kFactor(feature.Get());
  ASSERT_TRUE(kFactor);
  kFactor->CreateKFactor(0.5, QRVISpecObject_var(), QRVISpecObject_var());
  kFactor->SetStandardKFactor(true);
  for (const bool fromItsEnd : {false, true}) {
    SCOPED_TRACE(fromItsEnd ? "drawn from the leg's end" : "drawn from the guide");
    fromItsEnd ? DrawProfileFromItsEnd(side.radius, side.turn, 10) : DrawProfile(side.radius, side.turn, 10);
    ASSERT_EQ(part.Host().Update(), "");
    QRVVertex* start = nullptr;
    bool atFirst = false;
    QRVMathVector direction;
    ASSERT_EQ(flange->GetProfileStartDirection(start, atFirst, direction), S_OK);
    EXPECT_EQ(atFirst, !fromItsEnd) << "the profile starts on the guide with its first extremity";
    EXPECT_VOLUME(FoldedResult(), 10000 + 50 * 2 * (10 + (4 + 1) * Pi / 2));
    double k = -1;
    ASSERT_EQ(flange->GetKFactor(k), S_OK);
    ASSERT_GT(k, 0);
    ExpectSoundSheet(part, feature);
    QRVBody_var flat;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFlatView, "result"), flat);
    ASSERT_TRUE(flat);
    EXPECT_VOLUME(flat.Get(), 10000 + 50 * 2 * (10 + (4 + k * 2) * Pi / 2));
    EXPECT_NEAR(flat->GetBoundingBox().GetHigh().GetX(), 100 + 10 + (4 + k * 2) * Pi / 2, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, FoldedFlange, testing::Values(Side{"Up", 6, 1}, Side{"Down", 4, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoldedFlangeBase, AFlangeWithoutProfileIsAnUpdateErrorNamingTheCause) {
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0502"), std::string::npos) << error;
}
