// The reader of a part's sheet-metal parameters: where it finds the parameters feature, what each read
// gives, and the part's current view.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVISmParameter.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"

namespace {

// Parameters that answer with the parameters of those names among their children, as the part's
// parameters feature does in its older layout; they know no tables.
class QRVTestSmParameter : public virtual QRVISmParameter {
  QRV_CLASS(QRVTestSmParameter, QRVBaseUnknown)
 public:
  HRESULT IsSheetMetalParameters() override { return S_OK; }
  HRESULT GetThicknessParm(QRVISpecObject_var& parameter) override { return Child("Thickness", parameter); }
  HRESULT GetThickness(double& value) override { return Stored("Thickness", value); }
  HRESULT GetKFactorParm(QRVISpecObject_var& parameter) override { return Child("KFactor", parameter); }
  HRESULT GetKFactor(double& value) override { return Stored("KFactor", value); }
  HRESULT GetDefaultRadiusParm(QRVISpecObject_var& parameter) override {
    return Child("BendRadius", parameter);
  }
  HRESULT GetDefaultRadius(double& value) override { return Stored("BendRadius", value); }
  HRESULT GetThicknessDesignTable(QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetBendTable(QRVISpecObject_var&, unsigned char) override { return E_FAIL; }
  HRESULT GetAttrToSMPBendTableKey(QRVISpecAttrKey_var& key, QRVISpecObject_var& feature) override {
    feature = QRVISpecObject_var(GetImpl());
    key = QRVISpecAttrAccess_var(GetImpl())->GetAttrKey("BendTable");
    return key ? S_OK : E_FAIL;
  }
  HRESULT GetCartonParameters(QRVISpecObject_var&) override { return E_FAIL; }

 private:
  HRESULT Child(const char* name, QRVISpecObject_var& parameter) {
    for (const QRVISpecObject_var& child : QRVIDescendants_var(GetImpl())->GetDirectChildren("QRVICkeParm"))
      if (QRVICkeParm_var(child.Get())->GetName() == name) {
        parameter = child;
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT Stored(const char* name, double& value) {
    QRVISpecObject_var parameter;
    if (FAILED(Child(name, parameter))) return E_FAIL;
    const QRVICkeParm_var knowledge(parameter.Get());
    const QRVIParmAsStored_var stored(parameter.Get());
    value = stored ? stored->ValueStored() : knowledge->Value();
    return S_OK;
  }
};

constexpr const char* TestParametersType = "QRVTestSmParameters";
const QRVStartUpDeclaration testParameters({.type = TestParametersType,
                                            .parent = "QRVSheetMetalRootParameters",
                                            .attributes = {{"BendTable", tk_specobject, sp_IN}}});
QRV_BOA(QRVISmParameter, QRVTestSmParameter, "QRVTestSmParameters");

class SheetMetalParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    QRVICatalog_var catalog =
        QRVICatalogManager_var(part.Container())->OpenCatalog("QRVSmNewCatalogueStartUps.feat");
    parameters =
        catalog->FindStartUp("QRVISpecObject", TestParametersType, TestParametersType, part.Container())
            ->Instanciate("Parameters", part.Container());
    QRVIZLPPartRequest_var(part.Part().Get())->SetSheetMetalParameters(parameters);
    thickness = QRVICkeParmFactory_var(part.Container())->CreateLength("Thickness", 0.0015);
    QRVIDescendants_var(parameters.Get())->AddChild(thickness.Get());
  }

  QRVTestPart part;
  QRVISpecObject_var parameters;
  QRVICkeParm_var thickness;
};

}  // namespace

TEST_F(SheetMetalParameters, AReadAnswersThroughTheParametersAndFailsOnlyWithoutThem) {
  const QRVSmSMParameters reader(parameters);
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

  const QRVSmSMParameters below(QRVISpecObject_var(thickness.Get()));
  EXPECT_FALSE(below.GetSheetMetalParameter());
  EXPECT_TRUE(below.GetSheetMetalParameterFather() == parameters);

  QRVISpecObject_var feature;
  QRVISpecAttrKey_var key;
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
  views->SetViewActive(QRVFlatView, 0);
  EXPECT_EQ(reader.GetCurrentView(), QRVZLPVueNone);

  // Anything but the folded view asks about the flat one.
  EXPECT_FALSE(reader.IsAnActiveView(QRVZLPVueFlat));
  EXPECT_FALSE(reader.IsAnActiveView(QRVZLPVueNone));
  EXPECT_TRUE(reader.IsAnActiveView(QRVZLPVueFolded));

  const QRVSmSMParameters notAPart(parameters);
  EXPECT_FALSE(notAPart.GetCurrentViewManager());
  EXPECT_EQ(notAPart.GetCurrentView(), QRVZLPVueNone);
  EXPECT_FALSE(notAPart.IsAnActiveView(QRVZLPVueFolded));
  EXPECT_EQ(reader.GetThicknessNLSName(), "Thickness");
}
