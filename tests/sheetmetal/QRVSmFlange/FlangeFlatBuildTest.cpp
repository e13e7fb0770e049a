// The attachment of a swept flange on the edge x = 100 of a plate 100 x 50 x 2 with inner radius 4,
// read from its folded shape by the flat-pattern build.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBendoraTools.h"
#include "QRVEdge.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* FlatExtension = "`QRVSm_Flange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSm_Flange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// The build's state, opened to the test.
class OpenFlatBuild : public QRVSmFlangeFPBuildAdaptor {
 public:
  using QRVSmFlangeFPBuildAdaptor::_AttachEdge;
  using QRVSmFlangeFPBuildAdaptor::_AttachFace;
  using QRVSmFlangeFPBuildAdaptor::_AttachPoint;
  using QRVSmFlangeFPBuildAdaptor::_AttachTangent;
  using QRVSmFlangeFPBuildAdaptor::_Factory;
  using QRVSmFlangeFPBuildAdaptor::_Flange;
  using QRVSmFlangeFPBuildAdaptor::_FoldedFlangeBody;
  using QRVSmFlangeFPBuildAdaptor::_FoldedInputBody;
  using QRVSmFlangeFPBuildAdaptor::_SheetMetalLevel;
};

class FlangeAttachment : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var feature;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    QRVZLP_ForAllFactory factory;
    feature = factory.InstanciateZLPStartUp("QRVSm_Flange", FlatExtension, FoldedExtension,
                                            part.Host().Container(), QRVZLPVueFolded);
    ASSERT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
    const QRVISmFlange_var flange(feature.Get());
    flange->SetType(QRVSmUserFlange);
    flange->AddGuide(Guide());
    // A quarter arc of radius 6 turning up from the guide, then a leg of 10.
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
    sketch->OpenEdition();
    QRVI2DWFFactory_var draw(sketch.Get());
    draw->CreateArc({0, 0}, {1, 0}, {6, 6});
    draw->CreateLine({6, 6}, {6, 16});
    sketch->CloseEdition();
    flange->SetProfile(QRVISpecObject_var(sketch.Get()));
    ASSERT_EQ(part.Host().Update(), "");
  }

  QRVISpecObject_var Guide() const {
    const QRVISpecObject_var result = QRVStorage(part.Wall(), QRVFoldedView, "result");
    QRVBody_var wall;
    QRVBendoraTools::GetBodyFromSpec(result, wall);
    for (QRVCell* cell : wall->GetAllCells(1)) {
      const QRVMathPoint middle = cell->GetOwnPoint();
      if (std::abs(middle.GetX() - 100) < 1e-6 && std::abs(middle.GetZ()) < 1e-6 &&
          static_cast<QRVEdge*>(cell)->GetLength() > 49)
        return QRVIFeaturize_var(QRVBRepDecode(cell, result).Get())->Featurize();
    }
    return {};
  }
};

}  // namespace

TEST_F(FlangeAttachment, LeavesTheSheetAlongAUnitTangentFromTheGuide) {
  OpenFlatBuild build;
  build._Flange = feature;
  build._SheetMetalLevel = 400;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "shape"), build._FoldedFlangeBody);
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Wall(), QRVFoldedView, "result"), build._FoldedInputBody);
  ASSERT_TRUE(build._FoldedFlangeBody && build._FoldedInputBody);
  build._Factory = QRVGeoFactory_var(build._FoldedFlangeBody->GetFactory());

  QRVSoftwareConfiguration_var configuration;
  int store = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, store);
  ASSERT_EQ(build.GetAccrocheData(configuration.Get()), S_OK);
  EXPECT_NEAR(build._AttachTangent.Norm(), 1, 1e-12) << "lengths are laid along it";
  EXPECT_NEAR(build._AttachPoint.GetX(), 100, 1e-6);
  EXPECT_NEAR(build._AttachPoint.GetZ(), 0, 1e-6) << "on the skin that holds the guide";
  // The arc leaves the plate's edge along +x.
  EXPECT_NEAR(build._AttachTangent.GetX(), 1, 1e-6);
  ASSERT_TRUE(build._AttachFace);
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(build._AttachFace.Get(), type);
  EXPECT_NE(type, QRVSmNoFaceType) << "the support is a skin face of the sheet";
  EXPECT_TRUE(build._AttachEdge);
}
