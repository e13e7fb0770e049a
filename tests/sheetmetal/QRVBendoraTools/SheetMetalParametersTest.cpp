// The reader of a part's sheet-metal parameters: where it finds the parameters feature, what each read
// gives, and the part's current view.
#include <gtest/gtest.h>

#include "QRVISmParameter.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// A part whose parameters feature keeps its values in attributes, the older layout: a thickness of
// 1.5 mm and nothing else.
class SheetMetalParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogue's start-up is instantiated in the part's own container and the new feature is
    // hung below the part. The searches that start from the part depend on that place in the tree,
    // so it has to be set before any reader is asked.
    QRVICatalog_var catalog =
        QRVICatalogManager_var(part.Container())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
    parameters = catalog->FindStartUp("QRVISpecObject", "ShePart", "ShePart", part.Container())
                     ->Instanciate("Parameters", part.Container());
    QRVIDescendants_var(part.Part().Get())->AddChild(parameters.Get());
    // Stored in metres and read in millimetres: 0.0015 comes back from GetThickness as 1.5.
    thickness = QRVICkeParmFactory_var(part.Container())->CreateLength("Thickness", 0.0015);
    QRVIDescendants_var(parameters.Get())->AddChild(thickness.Get());
    // The parameter is a child of the feature and also the value of its Thickness attribute. The
    // tests use both ties: reading the value from the feature, and finding the feature from the
    // parameter.
    QRVISpecAttrAccess_var access(parameters.Get());
    access->SetSpecObject(access->GetAttrKey("Thickness").Get(), thickness.Get());
  }

  QRVTestPart part;
  QRVISpecObject_var parameters;
  QRVICkeParm_var thickness;
};

}  // namespace

TEST_F(SheetMetalParameters, AReadAnswersThroughTheParametersAndFailsOnlyWithoutThem) {
  const QRVSmSMParameters reader(parameters);
  // A value that no read here gives, so that a later 0 shows the output was cleared and not merely
  // left alone.
  double value = 9;
  EXPECT_EQ(reader.GetThickness(value), S_OK);
  EXPECT_DOUBLE_EQ(value, 1.5);
  QRVISpecObject_var parameter;
  EXPECT_EQ(reader.GetThicknessParm(parameter), S_OK);
  EXPECT_TRUE(parameter == thickness);
  EXPECT_TRUE(reader.IsSheetMetalParameters());
  EXPECT_TRUE(reader.IsSheetMetalParametersFeature());

  // A parameter the part lacks: the read succeeds and leaves the cleared output.
  value = 9;
  EXPECT_EQ(reader.GetKFactor(value), S_OK);
  EXPECT_EQ(value, 0);
  parameter = thickness.Get();
  EXPECT_EQ(reader.GetDefaultRadiusParm(parameter), S_OK);
  EXPECT_FALSE(parameter);

  // The sheet stands in the same part as the parameters, yet a reader made on it doesn't find
  // them: the read fails and still clears its output.
  const QRVSmSMParameters none(part.AddSheet("Wall"));
  value = 9;
  EXPECT_LT(none.GetThickness(value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(none.IsSheetMetalParameters());
  EXPECT_FALSE(none.IsSheetMetalParametersFeature());
}

TEST_F(SheetMetalParameters, TheParametersFeatureIsFoundBelowThePartAndAboveItsOwnParameters) {
  EXPECT_TRUE(QRVSmSMParameters(part.Part()).GetSheetMetalParameter() == parameters);
  EXPECT_TRUE(QRVSmSMParameters(parameters).GetSheetMetalParameter() == parameters);
  EXPECT_FALSE(QRVSmSMParameters(part.Part()).GetSheetMetalParameterFather());

  // The thickness has nothing below it, so the search downwards is empty and the one upwards finds
  // the feature. From the part it's the other way round.
  const QRVSmSMParameters below(QRVISpecObject_var(thickness.Get()));
  EXPECT_FALSE(below.GetSheetMetalParameter());
  EXPECT_TRUE(below.GetSheetMetalParameterFather() == parameters);

  QRVISpecObject_var feature;
  QRVISpecAttrKey_var key;
  // No bend table was set in the fixture. The call still succeeds, since it gives the feature and
  // the attribute's key, not a value.
  EXPECT_EQ(QRVSmSMParameters(part.Part()).GetAttrToSMPBendTableKey(feature, key), S_OK);
  EXPECT_TRUE(feature == parameters);
  ASSERT_TRUE(key);
  EXPECT_STREQ(key->GetName(), "BendTable");
}

TEST_F(SheetMetalParameters, TheCurrentViewCountsOnlyWhenItIsActive) {
  const QRVSmSMParameters reader(part.Part());
  QRVIMfViewManager_var views = part.Views();
  EXPECT_EQ(reader.GetCurrentView(), QRVZLPVueFolded);
  views->SetCurrentView(QRVFlatView);
  EXPECT_EQ(reader.GetCurrentView(), QRVZLPVueFlat);
  // With no other view made current, switching the flat view off gives None; the reader doesn't
  // fall back to the folded view.
  views->SetViewActive(QRVFlatView, 0);
  EXPECT_EQ(reader.GetCurrentView(), QRVZLPVueNone);

  // Anything but the folded view asks about the flat one.
  EXPECT_FALSE(reader.IsAnActiveView(QRVZLPVueFlat));
  EXPECT_FALSE(reader.IsAnActiveView(QRVZLPVueNone));
  EXPECT_TRUE(reader.IsAnActiveView(QRVZLPVueFolded));

  // The parameters feature is no part and has no view manager, so even the folded view, active in
  // the part, counts as inactive here.
  const QRVSmSMParameters notAPart(parameters);
  EXPECT_FALSE(notAPart.GetCurrentViewManager());
  EXPECT_EQ(notAPart.GetCurrentView(), QRVZLPVueNone);
  EXPECT_FALSE(notAPart.IsAnActiveView(QRVZLPVueFolded));
  EXPECT_EQ(reader.GetThicknessNLSName(), "Thickness");
}
