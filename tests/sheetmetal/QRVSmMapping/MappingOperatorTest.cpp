// Curves carried between the views of a bent plate (t = 2, R = 4, K = 0.4, 90 degrees at x = 40): their
// lengths follow the skin they lie on, and a curve carried there and back comes home.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"
#include "SheetFixtures.h"

namespace {

constexpr double FlatAcross = 10 + 4.8 * 1.5707963267948966 + 10;  // 27.5398

class Mapping : public testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4).Bend({.at = 40});
    part.Update();
    factory = part.Flat()->GetFactory();
  }

  // The body carried from the view by the bend, laid on both sides.
  QRVBody* Map(QRVBody* body, short mode) {
    QRVKBWJournalList journal(configuration);
    QRVTopData topData(configuration, &journal);
    const std::unique_ptr<QRVZLPMappingOperator> op(QRVCreateZLPMappingOperator(factory, topData, body));
    op->SetContextFeature(QRVBaseUnknown_var(part.Last().Get()), 0);
    op->SetSupport(mode == 0 ? part.Folded() : part.Flat(), 1);
    op->SetTarget(mode == 0 ? part.Flat() : part.Folded(), 1);
    op->SetApplyMode(mode);
    op->Run();
    EXPECT_EQ(op->GetStatus(), S_OK);
    return op->GetResult();
  }

  double Length(QRVBody* body) {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(factory, &quiet, body));
    mass->Run();
    return mass->GetLength();
  }

  SheetPart part = Plate({100, 50, 2});
  QRVGeoFactory* factory = nullptr;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
};

TEST_F(Mapping, AWireAcrossTheBendTakesTheLengthOfItsSkinAndComesBack) {
  struct Skin {
    double height, folded;
  };
  for (const Skin skin : {Skin{0, 29.4248}, Skin{2, 26.2832}}) {
    SCOPED_TRACE(skin.height);
    QRVBody* flat = Polyline(*factory, {{30, 25, skin.height}, {30 + FlatAcross, 25, skin.height}});
    QRVBody* folded = Map(flat, 1);
    ASSERT_NE(folded, nullptr);
    EXPECT_NEAR(Length(folded), skin.folded, 1e-3);
    QRVBody* back = Map(folded, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(Length(back), FlatAcross, 1e-3);
    for (QRVCell* vertex : back->GetAllCells(0)) {
      const QRVMathPoint at = vertex->GetOwnPoint();
      EXPECT_TRUE(at.DistanceTo({30, 25, skin.height}) < 1e-3 ||
                  at.DistanceTo({30 + FlatAcross, 25, skin.height}) < 1e-3 || std::abs(at.GetY() - 25) < 1e-3)
          << at.GetX() << " " << at.GetY() << " " << at.GetZ();
    }
  }
}

TEST_F(Mapping, AFlatLineAlongTheBendFoldsToAHelix) {
  QRVBody* flat = Polyline(*factory, {{40, 20, 0}, {40 + 4.8 * 1.5707963267948966, 30, 0}});
  QRVBody* folded = Map(flat, 1);
  ASSERT_NE(folded, nullptr);
  EXPECT_NEAR(Length(folded), 13.7414, 1e-3);
}

TEST_F(Mapping, AWireAndAFaceTogetherAreRefused) {
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVBody* wire = Polyline(*factory, {{30, 25, 0}, {60, 25, 0}});
  QRVListPtrQRVBody bodies;
  bodies.Append(wire);
  bodies.Append(part.Flat());
  const std::unique_ptr<QRVZLPMappingOperator> op(QRVCreateZLPMappingOperator(factory, topData, bodies));
  op->SetContextFeature(QRVBaseUnknown_var(part.Last().Get()), 0);
  op->SetApplyMode(1);
  try {
    op->Run();
    ADD_FAILURE() << "mixed dimensions were mapped";
  } catch (const QRVException& e) {
    EXPECT_EQ(std::string(e.Error()->GetMsgKey()), "QRVZLPMapping_ERR_0151");
  }
  EXPECT_EQ(op->GetStatus(), E_FAIL);
  EXPECT_EQ(op->GetResult(), nullptr);
}

TEST_F(Mapping, NeedsAConfigurationAndRunsOnce) {
  QRVTopData bare(nullptr, nullptr);
  EXPECT_EQ(QRVCreateZLPMappingOperator(factory, bare, part.Flat()), nullptr);

  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVBody* flat = Polyline(*factory, {{30, 25, 0}, {60, 25, 0}});
  const std::unique_ptr<QRVZLPMappingOperator> op(QRVCreateZLPMappingOperator(factory, topData, flat));
  op->SetContextFeature(QRVBaseUnknown_var(part.Last().Get()), 0);
  op->SetApplyMode(1);
  op->SetSupport(nullptr, 1);  // the support and the target come from the views
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  try {
    op->Run();
    ADD_FAILURE() << "a second run";
  } catch (const QRVException& e) {
    EXPECT_EQ(std::string(e.Error()->GetMsgKey()), "QRVZLPMapping_ERR_0001");
  }
}

}  // namespace

namespace {

// The three pieces of the cut skin share their label, so the face that stands for one in the other view
// is found by carrying a point of it there.
TEST_F(Mapping, AFaceOfTheBendFindsItsDualByAMappedPoint) {
  const QRVISpecObject_var flat = QRVStorage(part.Last(), QRVFlatView, "result");
  const QRVISpecObject_var folded = QRVStorage(part.Last(), QRVFoldedView, "result");
  QRVFace* zone = part.FaceAt(QRVFlatView, {43.77, 25, 0});
  QRVFace_var dual;
  ASSERT_EQ(QRVBendoraTools::GetFaceInDualView(zone, flat, QRVBody_var(part.Flat()), folded,
                                               QRVBody_var(part.Folded()), 1, dual),
            S_OK);
  ASSERT_TRUE(dual);
  EXPECT_FALSE(dual->IsPlanar()) << "the bend zone folds onto the bend";
}

}  // namespace

namespace {

double Area(QRVGeoFactory* factory, QRVBody* body) {
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(factory, &quiet, body));
  mass->Run();
  return mass->GetArea();
}

// A circle about a hole position on the bend zone of the flat skin, and a face of that skin across the
// zone, go onto the folded bend and come back where they were.
TEST_F(Mapping, AClosedWireAndAFaceOnTheBendComeBackWithin0001) {
  QRVBody* circle = Circle(*factory, {43.77, 25, 0}, {0, 0, 1}, 2, {1, 0, 0});
  QRVBody* folded = Map(circle, 1);
  ASSERT_NE(folded, nullptr);
  EXPECT_EQ(folded->GetDomainCount(), 1);
  // On the outer skin the bend is stretched by (R + t) / (R + K t) across it.
  EXPECT_GT(Length(folded), 2 * 3.14159265358979 * 2);
  QRVBody* back = Map(folded, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(Length(back), 4 * 3.14159265358979, 1e-3);
  for (QRVCell* vertex : back->GetAllCells(0))
    EXPECT_NEAR(vertex->GetOwnPoint().DistanceTo({43.77, 25, 0}), 2, 1e-3);

  QRVFace* zone = part.FaceAt(QRVFlatView, {43.77, 25, 0});
  ASSERT_NE(zone, nullptr);
  QRVBody* outline = Polyline(*factory, {{41, 20, 0}, {46, 20, 0}, {46, 30, 0}, {41, 30, 0}, {41, 20, 0}});
  QRVBody* face = SkinOnSurfaceOf(*factory, *zone, *outline);
  ASSERT_NE(face, nullptr);
  QRVBody* foldedFace = Map(face, 1);
  ASSERT_NE(foldedFace, nullptr);
  EXPECT_NEAR(Area(factory, foldedFace), 50 * 6 / 4.8, 1e-3);
  QRVBody* flatAgain = Map(foldedFace, 0);
  ASSERT_NE(flatAgain, nullptr);
  EXPECT_NEAR(Area(factory, flatAgain), 50, 1e-3);
  const QRVMathBox box = flatAgain->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().DistanceTo({41, 20, 0}), 0, 1e-3);
  EXPECT_NEAR(box.GetHigh().DistanceTo({46, 30, 0}), 0, 1e-3);
}

// In extrapolation mode a curve off the sheet is projected on its nearest skin first, and carried there:
// 10 flat, then 4 of the bend zone stretched by (R + t) / (R + K t) on the outer skin.
TEST_F(Mapping, ExtrapolationModeCarriesTheCurveProjectedOnTheSupport) {
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVBody* flat = Polyline(*factory, {{30, 25, -0.5}, {44, 25, -0.5}});
  const std::unique_ptr<QRVZLPMappingOperator> op(QRVCreateZLPMappingOperator(factory, topData, flat));
  op->SetContextFeature(QRVBaseUnknown_var(part.Last().Get()), 0);
  op->SetSupport(part.Flat(), 1);
  op->SetTarget(part.Folded(), 1);
  op->SetApplyMode(1);
  const unsigned char extrapolation = 1;
  op->SetExtrapolationMode(&extrapolation);
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_EQ(op->GetStatus(), S_OK);
  EXPECT_NE(op->GetLimitedInput(), nullptr);
  EXPECT_NEAR(Length(op->GetResult()), 10 + 4 * 6 / 4.8, 1e-3);
}

// A point on the folded volume maps with the volume as its support, through the volume's skin.
TEST_F(Mapping, APointMapsWithTheVolumeAsItsSupport) {
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVBody* point = factory->CreateBody();
  QRVDomain* lone = point->CreateDomain(0);
  lone->AddCell(*point->CreateVertex(QRVMathPoint(20, 25, 0)));
  point->AddDomain(*lone);
  const std::unique_ptr<QRVZLPMappingOperator> op(QRVCreateZLPMappingOperator(factory, topData, point));
  op->SetContextFeature(QRVBaseUnknown_var(part.Last().Get()), 0);
  op->SetSupport(part.Folded(), 1);
  op->SetTarget(part.Flat(), 1);
  op->SetApplyMode(0);
  op->SetSupportAsVolume();
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  const QRVListPtrQRVCell vertices = op->GetResult()->GetAllCells(0);
  ASSERT_EQ(vertices.Size(), 1);
  EXPECT_NEAR(vertices[1]->GetOwnPoint().DistanceTo({20, 25, 0}), 0, 1e-6);
}

}  // namespace

#include "QRVSmShapeSurfacicMapping.h"

namespace {

// A cut-out's face on the flat bend zone, without stamp, is folded by the mapping onto the outer skin.
TEST_F(Mapping, ASurfacicShapeWithoutStampFoldsOntoTheBend) {
  QRVFace* zone = part.FaceAt(QRVFlatView, {43.77, 25, 0});
  ASSERT_NE(zone, nullptr);
  QRVBody* outline = Polyline(*factory, {{41, 20, 0}, {46, 20, 0}, {46, 30, 0}, {41, 30, 0}, {41, 20, 0}});
  QRVBody* shape = SkinOnSurfaceOf(*factory, *zone, *outline);
  ASSERT_NE(shape, nullptr);
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  const std::unique_ptr<QRVSmShapeSurfacicMapping> op(
      QRVSmCreateShapeSurfacicMapping(factory, &topData, shape));
  op->SetContext(part.Last());
  op->SetApplyMode(1);
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  EXPECT_FALSE(op->IsMappingDoneOnStamp());
  EXPECT_EQ(op->GetResult()->GetCellCount(2), 1);
  EXPECT_NEAR(Area(factory, op->GetResult()), 50 * 6 / 4.8, 1e-3);
}

}  // namespace
