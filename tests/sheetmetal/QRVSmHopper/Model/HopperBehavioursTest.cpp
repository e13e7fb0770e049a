// The small behaviours of a hopper: the record its flat build leaves for the diagnosis, and the fixed face
// of its folded shape, which a hopper not built yet does not have.
#include <gtest/gtest.h>

#include "QRVBendoraTools.h"
#include "QRVICutAndPastable.h"
#include "QRVISmHopper.h"
#include "QRVISmInitialFeatureAccess.h"
#include "QRVIZLP_Factory.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmHopperDiagnosisData.h"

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

}  // namespace
