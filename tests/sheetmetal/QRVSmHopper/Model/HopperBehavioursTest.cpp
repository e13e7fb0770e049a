// The small behaviours of a hopper: the record its flat build leaves for the diagnosis, and the fixed face
// of its folded shape, which a hopper not built yet does not have and a surface hopper takes from its
// unfold data.
#include <gtest/gtest.h>

#include "QRVBendoraTools.h"
#include "QRVICutAndPastable.h"
#include "QRVISmHopper.h"
#include "QRVISmInitialFeatureAccess.h"
#include "QRVIZLP_Factory.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHopperDiagnosisData.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"
#include "SheetFixtures.h"

namespace {

TEST(HopperDiagnosis, TheRecordKeepsTheLastCellImagesAndGivesThemInPlaceOfTheCallers) {
  SheetPart part(2);
  const QRVISpecObject_var sketch = part.Sketch([](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {10, 0});
    draw.CreateLine({10, 0}, {10, 10});
  });
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(sketch, body);
  ASSERT_TRUE(body);
  const QRVListPtrQRVCell edges = body->GetAllCells(1);
  ASSERT_EQ(edges.Size(), 2);
  const QRVIMapFactory_var maps = QRVCreateMapContainer(part.Host().Factory());
  const QRVIMapTransformation_var rigid = maps->CreateMapTransformation(2);
  const QRVIMapTransformation_var cylindric = maps->CreateMapTransformation(3);

  QRVSmHopperDiagnosisData record;
  QRVListPtrQRVCell firstCells = edges, secondCells;
  QRVListPtrQRVIMapTransformation firstMaps, secondMaps;
  firstMaps.Append(rigid.Get());
  firstMaps.Append(rigid.Get());
  secondCells.Append(edges[2]);
  secondMaps.Append(cylindric.Get());
  EXPECT_EQ(record.SetCellsImages(firstCells, firstMaps), S_OK);
  EXPECT_EQ(record.SetCellsImages(secondCells, secondMaps), S_OK);

  QRVListPtrQRVCell cells = edges;
  QRVListPtrQRVIMapTransformation transformations = firstMaps;
  EXPECT_EQ(record.GetCellsImages(cells, transformations), S_OK);
  ASSERT_EQ(cells.Size(), 1);
  ASSERT_EQ(transformations.Size(), 1);
  EXPECT_EQ(cells[1], edges[2]);
  EXPECT_EQ(transformations[1], cylindric.Get());

  const QRVMathPlane plane(QRVMathPoint(0, 0, 5), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1));
  EXPECT_EQ(record.SetTargetPlane(plane), S_OK);
  QRVMathPlane read;
  EXPECT_EQ(record.GetTargetPlane(read), S_OK);
  EXPECT_EQ(read.GetOrigin(), plane.GetOrigin());
  EXPECT_EQ(read.GetNormal(), plane.GetNormal());

  QRVBody_var unfolded;
  EXPECT_EQ(record.GetBodyToUnfold(unfolded), S_OK);
  EXPECT_FALSE(unfolded);
  EXPECT_EQ(record.SetBodyToUnfold(body), S_OK);
  EXPECT_EQ(record.GetBodyToUnfold(unfolded), S_OK);
  EXPECT_EQ(unfolded.Get(), body.Get());
}

TEST(HopperBehaviours, AHopperNotBuiltHasNoFixedFaceAndPastesAsASheetFeature) {
  SheetPart part(2);
  const QRVISpecObject_var hopper =
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part());
  ASSERT_TRUE(hopper);
  EXPECT_TRUE(QRVIMmiCCPPostProcess_var(hopper.Get()));
  for (const int hopperClass : {HopperValues::CanonicalClass, HopperValues::SurfaceClass}) {
    QRVISmHopper_var(hopper.Get())->SetHopperClass(hopperClass, 0);
    QRVFace_var face;
    EXPECT_TRUE(FAILED(QRVISmInitialFeatureAccess_var(hopper.Get())->GetFixedFaceInShape(face)))
        << hopperClass;
    EXPECT_FALSE(face);
  }
}

// A surface hopper's folded shape of two faces, the walls x = 0 and y = 10 of an L swept up to z = 20:
// its fixed face is the one along the first edge of the reference wire that its unfold data name, and
// none when that edge lies between the two faces or when the shape has no unfold data.
TEST(HopperBehaviours, ASurfaceHopperIsFixedOnTheOneFaceAlongItsReferenceWire) {
  SheetPart part(2);
  const QRVISpecObject_var hopper =
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part());
  ASSERT_TRUE(hopper);
  int hopperClass = -1;
  ASSERT_EQ(QRVISmHopper_var(hopper.Get())->GetHopperClass(hopperClass), S_OK);
  ASSERT_EQ(hopperClass, HopperValues::SurfaceClass);

  QRVGeoFactory& factory = *part.Host().Factory();
  QRVBody* shape =
      Sweep(factory, Polyline(factory, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}}), {0, 0, 0}, {0, 0, 20});
  ASSERT_TRUE(shape);
  ASSERT_EQ(shape->GetAllCells(2).Size(), 2);
  QRVEdge* border = EdgeBetween(*shape, {0, 0, 0}, {0, 0, 20});
  QRVEdge* corner = EdgeBetween(*shape, {0, 10, 0}, {0, 10, 20});
  ASSERT_TRUE(border && corner);
  const QRVIBodyStorage_var folded(QRVSmViewFeature(hopper.Get(), QRVFoldedView, 1).Get());
  ASSERT_TRUE(folded);
  folded->SetBodyResult(shape);

  const auto fixedFace = [&](QRVFace_var& face) {
    return QRVISmInitialFeatureAccess_var(hopper.Get())->GetFixedFaceInShape(face);
  };
  QRVFace_var face;
  EXPECT_EQ(fixedFace(face), E_FAIL) << "no unfold data on the shape";
  EXPECT_FALSE(face);

  ASSERT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({border, corner}, {}, {}, QRVVertex_var(),
                                                           QRVBody_var(shape)),
            S_OK);
  ASSERT_EQ(fixedFace(face), S_OK);
  ASSERT_TRUE(face);
  EXPECT_TRUE(shape->Contains(face.Get()));
  EXPECT_NEAR(face->GetOwnPoint().GetX(), 0, 1e-6) << "the wall x = 0, along the border";

  shape->ReleaseAttributes(QRVZLPSurfacicHopperUnfoldDataAttribute::GetId());
  ASSERT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({corner, border}, {}, {}, QRVVertex_var(),
                                                           QRVBody_var(shape)),
            S_OK);
  EXPECT_EQ(fixedFace(face), E_FAIL) << "the first reference edge is between both walls";
  EXPECT_FALSE(face);
}

}  // namespace
