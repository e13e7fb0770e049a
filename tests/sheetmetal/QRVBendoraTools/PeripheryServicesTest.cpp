// The technological switches, the release checks of saving for an older release, and the facade of
// the trim by shapes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVSmDWCServices.h"
#include "QRVVersionManagement.h"
#include "QRVZLPTechnologicalServices.h"
#include "QRVZLPTrimByShapesOperator.h"
#include "SheetFixtures.h"

// The calls are ordered around the first query of each variable: that query fixes the answer, so
// the variable has to be in the wanted state before it and is changed only afterwards. One
// variable goes from defined to removed and the other from undefined to defined.
TEST(TechnologicalSwitches, KeepTheirFirstReadingWhileANamedSwitchIsAskedAtEveryCall) {
  QRVZLPTechnologicalServices services;
  ::setenv("QRVZLP_SOLID_DRQ", "", 1);
  EXPECT_TRUE(services.IsDRQImportActivated()) << "defined, even empty";
  ::unsetenv("QRVZLP_SOLID_DRQ");
  EXPECT_TRUE(services.IsDRQImportActivated()) << "removed after the first read";

  // This first query fixes the answer at false, provided that the environment running the test
  // does not define the variable itself.
  EXPECT_FALSE(services.IsExtractFreeFormTechActive());
  ::setenv("QRVZLPFreeFormTechProcess", "1", 1);
  EXPECT_FALSE(services.IsExtractFreeFormTechActive()) << "defined after the first read";
  ::unsetenv("QRVZLPFreeFormTechProcess");

  EXPECT_FALSE(services.IsTechProcessCCActivated());
  // This switch follows both changes at once, on and off again. Ending with off also leaves the
  // shared switch as the test found it.
  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", true);
  EXPECT_TRUE(services.IsTechProcessCCActivated());
  QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false);
  EXPECT_FALSE(services.IsTechProcessCCActivated());
}

// Sheet metal is supported from the target QelvoG7R20 on and aerospace from QelvoG7R23 on, so the
// rows stand on both sides of each limit. The whole table runs with the mode off.
TEST(DownwardCompatibility, AnswersByTheTargetReleaseWhateverTheMode) {
  const QRVSmDWCServices services;
  EXPECT_FALSE(services.IsQRVDWCContext());
  struct Case {
    const char* target;
    bool sheetMetal, aerospace;
  };
  for (const Case& c :
       {Case{"QelvoG7R19", false, false}, Case{"QelvoG7R20", true, false}, Case{"QelvoG7R22", true, false},
        Case{"QelvoG7R23", true, true}, Case{"QelvoG7R424", true, true}}) {
    VersionManagement::SetTargetedVersion(c.target);
    EXPECT_EQ(services.IsDWCSupportedLevelForZLP() != 0, c.sheetMetal) << c.target;
    EXPECT_EQ(services.IsDWCSupportedLevelForDRQ() != 0, c.aerospace) << c.target;
  }
  // The target and the mode are global state, so both are put back for the tests that follow. With
  // the target cleared, the mode alone makes the context answer true.
  VersionManagement::SetTargetedVersion(nullptr);
  VersionManagement::SetQrvback(true);
  EXPECT_TRUE(services.IsQRVDWCContext());
  VersionManagement::SetQrvback(false);
}

TEST(TrimByShapesFacade, HoldsItsInputsAndOptionsAndRefusesShellsThatDoNotPair) {
  const QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  const Sheet sheet = MakeSheet(*factory, {});
  const QRVListPtrQRVFace tops{sheet.topFaces[0]}, bottoms{sheet.bottomFaces[0]};
  const double thickness = 2;
  const std::unique_ptr<QRVZLPTrimByShapesOperator> trim(QRVCreateTrimByShapesOperator(
      factory.Get(), QRVTopData(), thickness, sheet.solid, sheet.bottom, tops, bottoms));
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->GetBodyToTrim(), sheet.solid);
  EXPECT_EQ(trim->GetShapesBody(), sheet.bottom);
  // The list of tops starts with a wrong face: it can equal the given tops afterwards only if the
  // getter replaces the content instead of appending to it.
  QRVListPtrQRVFace gotTops{sheet.bottomFaces[0]}, gotBottoms;
  trim->GetTopBottomFaces(gotTops, gotBottoms);
  EXPECT_EQ(gotTops, tops);
  EXPECT_EQ(gotBottoms, bottoms);

  trim->SetPreviewMode(1);
  trim->SetReportTransformation(1);
  EXPECT_EQ(trim->GetPreviewMode(), 1);
  EXPECT_EQ(trim->GetReportTransformation(), 1);

  // The shapes skin holds the listed bottom face and no listed top face: one bottom shell against no top
  // shell pairs nothing, and the run gives no solid.
  EXPECT_EQ(trim->Run(), 0);
  EXPECT_EQ(trim->GetResult(), nullptr);
}
