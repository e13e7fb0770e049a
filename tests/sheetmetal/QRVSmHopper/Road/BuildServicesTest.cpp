// The services that the hopper's builds from a surface share, run on the folded wall of a half cylinder
// that the canonical road has built: the thickening by two offsets with its face pairs, the warnings and
// the alias that name the feature, and the gap test of a surface.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "HalfCylinderHopper.h"
#include "QRVBendoraInputError.h"
#include "QRVDatums.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"
#include "QRVSmHopperBuild.h"
#include "QRVTopologyChecks.h"

namespace {

// The build with the part's factory, configuration, feature and container, as Init gives them.
class ProbeBuild : public QRVSmHopperBuild {
 public:
  ProbeBuild(const SheetPart& part, const QRVISpecObject_var& hopper) {
    _feature = hopper;
    _container = hopper->GetFeatContainer();
    _configuration = QRVMake<QRVSoftwareConfiguration>();
    _factory = QRVIPrtContainer_var(_container.Get())->GetGeometricContainer();
    _thickness = part.Thickness();
  }
  int Pairs() const {
    return _bottomLinkedFaces.Size() == _topLinkedFaces.Size() ? _topLinkedFaces.Size() : -1;
  }
};

class HopperBuildServices : public ::testing::Test {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    hopper = CreateHalfCylinderHopper(part);
    ASSERT_TRUE(hopper);
    part.Update();
    skin = QRVStoredBody(QRVStorage(Feature().Get(), QRVFoldedView, "shape"));
    ASSERT_TRUE(skin);
    build.Adopt(new ProbeBuild(part, Feature()));
  }
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(hopper.Get()); }

  SheetPart part{2};
  QRVISmHopper_var hopper;
  QRVBody* skin = nullptr;
  QRVHandle<ProbeBuild> build;
};

TEST_F(HopperBuildServices, ThickensTheSkinBetweenTwoOffsetsAndPairsItsFaces) {
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody* thick = nullptr;
  ASSERT_EQ(build->ThickenByOffsets(&topData, -1, 1, skin, thick), S_OK);
  ASSERT_TRUE(thick);
  EXPECT_VOLUME(thick, std::numbers::pi / 2 * (51 * 51 - 49 * 49) * 100);
  EXPECT_EQ(build->Pairs(), 1);
}

TEST_F(HopperBuildServices, WarningsNameTheHopperFirstAndErrorsCarryItsAlias) {
  build->ReportWarnings({"Hopper_WarningMessage_1", "Hopper_WarningMessage_2", "Hopper_WarningMessage_3"});
  const QRVIMfSynchroFailureReport_var report(part.Host().Container());
  ASSERT_TRUE(report);
  ASSERT_EQ(report->GetFailureCount(), 3);
  EXPECT_EQ(report->GetFailureFeature(1).Get(), Feature().Get());
  const std::string first = report->GetFailureText(1).c_str();
  EXPECT_EQ(first.rfind("Hopper ", 0), 0u) << "the warning names the hopper by its alias: " << first;
  EXPECT_NE(first.find("K factor"), std::string::npos) << first;
  build->ReportWarnings({});
  EXPECT_EQ(report->GetFailureCount(), 3);

  QRVBendoraInputError_var error =
      QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0608", "QRVBendoraInputError");
  ASSERT_EQ(build->SetAliasOnError(error.Get()), S_OK);
  for (const auto& params :
       {error->GetNLSRequestParams(), error->GetNLSDiagnosticParams(), error->GetNLSAdviceParams()}) {
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(std::string(params[0].c_str()), "Hopper");
  }
  EXPECT_EQ(build->SetAliasOnError(nullptr), E_FAIL);
}

TEST_F(HopperBuildServices, AWallSpannedEdgeToEdgeHasNoGap) {
  EXPECT_FALSE(build->HasGapInSurface(skin));
  EXPECT_FALSE(build->HasGapInSurface(nullptr));
}

}  // namespace
