// A tool feature of the bracket's part, made here on the tool-feature base: the tool it decides from the
// bodies its two supports come from, the check of a tool against them, and a geometrical-set tool
// aggregated under it and given back to the part when it is replaced.
#include <gtest/gtest.h>

#include <map>

#include "QRVDictionary.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIVisualization.h"
#include "QRVSmToolFeatureImpl.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "StockParts.h"

namespace {

constexpr const char* ToolFeatureType = "QRVTestToolFeature";
// The type derives from the test sheet type and uses its two extensions, so the feature can be
// added like any other sheet of the test part. As a namespace-scope object it is declared before
// the tests run.
const QRVStartUpDeclaration toolFeatureType({.type = ToolFeatureType,
                                             .parent = QRVTestSheetType,
                                             .foldedExtension = "QRVTestSheet_ExtFD",
                                             .flatExtension = "QRVTestSheet_ExtFP"});

constexpr const char* Catalogue = "QRVTestToolError";

// Supplies what the base leaves to the concrete feature: where the tool is stored, and the errors
// to raise. Each error has its own key, so a test can tell from the key alone which case the base
// chose.
class TestToolFeature : public QRVSmToolFeatureImpl {
  QRV_CLASS(TestToolFeature, QRVSmToolFeatureImpl)
 public:
  // Writes the attribute that MakeToolFeature adds, so it works only on a feature prepared there.
  // The tests also call it directly, to install a tool that the supports would not lead to.
  HRESULT StoreToolSupport(const QRVISpecObject_var& tool) override {
    const QRVISpecAttrAccess_var access(GetImpl());
    access->SetSpecObject(access->GetAttrKey(QRVSmToolSupportName).Get(), tool.Get());
    return S_OK;
  }
  QRVError* CreateErrorToolNotUsed() const override {
    return new QRVError("QRVTestToolError_ERR_0001", Catalogue);
  }
  QRVError* CreateErrorNoTool() const override {
    return new QRVError("QRVTestToolError_ERR_0002", Catalogue);
  }
  QRVError* CreateErrorOtherTool() const override {
    return new QRVError("QRVTestToolError_ERR_0003", Catalogue);
  }
};
// Through this binding the interface asked of a feature of this type is served by the class above,
// which is what lets MakeToolFeature cast back to it.
QRV_BOA(QRVISmLightPrtBooleanOperator, TestToolFeature, ToolFeatureType);

// A body shown through a visualisation of its own.
constexpr const char* VisuToolType = "QRVTestVisuTool";
const QRVStartUpDeclaration visuToolType({.type = VisuToolType, .parent = "MechanicalTool"});

// Keyed by the extended object, so the state belongs to the body and is found again whichever
// handle asks for it.
std::map<const void*, int>& ShownStates() {
  static std::map<const void*, int> shown;
  return shown;
}

class TestMechanicalVisu : public virtual QRVIMechanicalVisu {
  QRV_CLASS(TestMechanicalVisu, QRVBaseUnknown)
 public:
  // A body never set counts as shown. The lookup is guarded by contains because the index operator
  // would insert 0, which means hidden.
  int IsShown() override { return ShownStates().contains(GetImpl()) ? ShownStates()[GetImpl()] : 1; }
  HRESULT SetShown(int shown) override {
    ShownStates()[GetImpl()] = shown;
    return S_OK;
  }
  QRVBaseUnknown_var GetVisuObject() override { return QRVBaseUnknown_var(GetImpl()); }
};
QRV_BOA(QRVIMechanicalVisu, TestMechanicalVisu, VisuToolType);

class ToolFeature : public testing::Test {
 protected:
  // A support is judged by the body it comes from, so what matters here is the holder under which
  // the new feature is placed. The holder must have the descendants interface, as it is used
  // unchecked.
  QRVISpecObject_var Add(const char* name, const char* type, const QRVISpecObject_var& holder) {
    const QRVISpecObject_var feature = part.Host().AddSheet(name, type, false);
    QRVIDescendants_var(holder.Get())->AddChild(feature.Get());
    return feature;
  }

  // The tool feature in the holder, with its supports, and its tool-feature implementation.
  TestToolFeature* MakeToolFeature(const QRVISpecObject_var& holder) {
    feature = Add("Stamp.1", ToolFeatureType, holder);
    const QRVISpecAttrAccess_var access(feature.Get());
    // The three attributes are created empty first, since StoreToolSupport and Supports look them
    // up by name to fill them.
    for (const char* name : {QRVSmToolSupportName, QRVSmRSurSupport1Name, QRVSmRSurSupport2Name})
      access->AddAttribute(name, tk_specobject, 0);
    // The handle is kept in the fixture because the method returns a plain pointer: the member
    // keeps the implementation alive while the test uses it. The cast gives null if another class
    // serves the interface.
    operatorOf = QRVISmLightPrtBooleanOperator_var(feature.Get());
    return dynamic_cast<TestToolFeature*>(operatorOf.Get());
  }

  // Replaces both supports but leaves the tool as it is. The tool follows only when SetToolSupport
  // is called, and the tests of CheckTool use this gap to make the two disagree.
  void Supports(const QRVISpecObject_var& first, const QRVISpecObject_var& second) {
    const QRVISpecAttrAccess_var access(feature.Get());
    access->SetSpecObject(access->GetAttrKey(QRVSmRSurSupport1Name).Get(), first.Get());
    access->SetSpecObject(access->GetAttrKey(QRVSmRSurSupport2Name).Get(), second.Get());
  }

  // The part must come first, because the initialisers of the bodies below call Add, which works
  // on it. Body.2 to Body.4 are the names the error parameters are later compared with.
  SheetPart part = MakeBracket();
  QRVISpecObject_var main = part.Host().MainBody();
  QRVISpecObject_var own = Add("Body.2", "MechanicalTool", part.Host().Part());
  QRVISpecObject_var other = Add("Body.3", "MechanicalTool", part.Host().Part());
  QRVISpecObject_var third = Add("Body.4", "MechanicalTool", part.Host().Part());
  QRVISpecObject_var feature;
  QRVISmLightPrtBooleanOperator_var operatorOf;
};

TEST_F(ToolFeature, TheToolIsDecidedFromTheBodiesTheSupportsComeFrom) {
  TestToolFeature* tool = MakeToolFeature(own);
  ASSERT_TRUE(tool);
  struct Case {
    QRVISpecObject_var first, second;
    int diagnostic;
    QRVListValQRVISpecObject_var concerned;
    QRVISpecObject_var decided;
  };
  // Supports in the feature's own body need no tool, and one other body becomes the tool. Two
  // different other bodies give diagnostic 3 with both named. The main body is refused with
  // diagnostic 2 and is the only one named, even when the other support comes from a third body.
  const Case cases[] = {
      {Add("Plane.1", QRVTestSheetType, own), Add("Plane.2", QRVTestSheetType, own), 0, {}, nullptr},
      {Add("Plane.3", QRVTestSheetType, own), Add("Plane.4", QRVTestSheetType, other), 0, {}, other},
      {Add("Plane.5", QRVTestSheetType, other),
       Add("Plane.6", QRVTestSheetType, third),
       3,
       {other, third},
       nullptr},
      {Add("Plane.7", QRVTestSheetType, own), Add("Plane.8", QRVTestSheetType, main), 2, {main}, nullptr},
      {Add("Plane.9", QRVTestSheetType, third), Add("Plane.10", QRVTestSheetType, main), 2, {main}, nullptr},
  };
  for (const Case& c : cases) {
    Supports(c.first, c.second);
    // Both outputs start with wrong values, -1 and a list holding the main body, so a call that
    // leaves either untouched is noticed.
    int diagnostic = -1;
    QRVListValQRVISpecObject_var concerned{main};
    const HRESULT code = tool->SetToolSupport(diagnostic, concerned);
    EXPECT_EQ(diagnostic, c.diagnostic) << QRVIAlias_var(c.first.Get())->GetAlias().c_str();
    EXPECT_EQ(concerned, c.concerned);
    EXPECT_EQ(code, c.diagnostic ? E_FAIL : S_OK);
    // The cases run in order on one feature: the second installs Body.3, and the third expects no
    // tool, so a refused pair of supports also removes the tool from before.
    EXPECT_EQ(tool->GetTool(), c.decided) << "the tool installed";
  }
}

TEST_F(ToolFeature, AToolNoSupportComesFromIsNamedWithTheFeature) {
  TestToolFeature* tool = MakeToolFeature(own);
  Supports(Add("Plane.1", QRVTestSheetType, own), Add("Plane.2", QRVTestSheetType, own));
  EXPECT_EQ(tool->CheckTool(), S_OK) << "no tool, none needed";
  ASSERT_EQ(tool->StoreToolSupport(other), S_OK);
  // Body.3 is installed while both supports lie in the feature's own body, so the tool serves no
  // purpose. The error names the feature in its request and the idle tool in its diagnostic.
  const HRESULT unused = tool->CheckTool();
  ASSERT_TRUE(FAILED(unused));
  const QRVError_var error = QRVError::QRVGetLastError(unused);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVTestToolError_ERR_0001");
  EXPECT_EQ(error->GetNLSRequestParams(), std::vector<QRVUnicodeString>{"Stamp.1"});
  EXPECT_EQ(error->GetNLSDiagnosticParams(), std::vector<QRVUnicodeString>{"Body.3"});

  // A support from another tool than the feature's: both tools named.
  Supports(Add("Plane.3", QRVTestSheetType, third), Add("Plane.4", QRVTestSheetType, own));
  // Body.3 is still the tool, but a support now comes from Body.4. The diagnostic gives the
  // installed tool first and the one the support needs second.
  const QRVError_var otherTool = QRVError::QRVGetLastError(tool->CheckTool());
  ASSERT_TRUE(otherTool);
  EXPECT_STREQ(otherTool->GetMsgKey(), "QRVTestToolError_ERR_0003");
  EXPECT_EQ(otherTool->GetNLSDiagnosticParams(), (std::vector<QRVUnicodeString>{"Body.3", "Body.4"}));
  ASSERT_EQ(tool->StoreToolSupport(third), S_OK);
  EXPECT_EQ(tool->CheckTool(), S_OK) << "the tool the support comes from";
}

TEST_F(ToolFeature, TheToolsResultInTheCurrentViewIsTheSecondOperand) {
  TestToolFeature* tool = MakeToolFeature(own);
  EXPECT_FALSE(tool->GetSecondOperand()) << "no tool yet";
  QRVISpecObject* none = nullptr;
  // The getter with an out pointer reports a missing tool as a failure, while the other form of
  // GetTool simply returns an empty handle.
  EXPECT_EQ(tool->GetTool(&none), E_FAIL);
  ASSERT_EQ(tool->StoreToolSupport(main), S_OK);

  // The main body's current feature is the bracket's flange: its result in each view.
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  EXPECT_VOLUME(tool->GetSecondOperand().Get(), 13785.398);
  part.Host().Views()->SetCurrentView(QRVFlatView);
  EXPECT_VOLUME(tool->GetSecondOperand().Get(), 13754.144);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  EXPECT_FALSE(tool->GetFirstOperand()) << "the feature has no input yet";

  QRVISpecObject* held = nullptr;
  ASSERT_EQ(tool->GetTool(&held), S_OK);
  EXPECT_EQ(QRVISpecObject_var(held), main);
  // The pointer comes with a reference that belongs to the caller, so it is released by hand after
  // the comparison.
  held->Release();
  QRVListValQRVISpecObject_var* children = nullptr;
  ASSERT_EQ(tool->GetToolChildren(&children), S_OK);
  ASSERT_TRUE(children);
  EXPECT_TRUE(children->Contains(part.Last()));
  // The list is allocated by the call and owned by the caller. The pointer is set to null before
  // it is used again, so that the check below sees what the second call did and not the deleted
  // list.
  delete children;
  ASSERT_EQ(tool->StoreToolSupport(third), S_OK);
  children = nullptr;
  EXPECT_EQ(tool->GetToolChildren(&children), S_OK);
  EXPECT_FALSE(children) << "a tool without children gives no list";
}

TEST_F(ToolFeature, AToolWithAVisualisationOfItsOwnIsShownThroughIt) {
  const QRVISpecObject_var visual = Add("Body.5", VisuToolType, part.Host().Part());
  TestToolFeature* tool = MakeToolFeature(own);
  ASSERT_EQ(tool->StoreToolSupport(visual), S_OK);
  // A body with a visualisation of its own has status 4; the geometrical set of the next test has
  // 3.
  EXPECT_EQ(tool->GetToolStatus(), 4);
  const QRVIMechanicalVisu_var visu(visual.Get());
  ASSERT_EQ(tool->SetToolVisu(0), S_OK);
  EXPECT_EQ(visu->IsShown(), 0);
  // The call succeeds but changes nothing for such a body, which stays hidden.
  EXPECT_EQ(tool->SetShowHybridBody(), S_OK);
  EXPECT_EQ(visu->IsShown(), 0) << "only a geometrical set is shown so";

  // Replaced by no tool: shown again.
  Supports(Add("Plane.1", QRVTestSheetType, own), Add("Plane.2", QRVTestSheetType, own));
  int diagnostic = -1;
  QRVListValQRVISpecObject_var concerned;
  ASSERT_EQ(tool->SetToolSupport(diagnostic, concerned), S_OK);
  EXPECT_FALSE(tool->GetTool());
  // The state was stored as 0 above, so reading 1 here means it was set again when the tool was
  // removed and is not the default of a body never touched.
  EXPECT_EQ(visu->IsShown(), 1);
}

TEST_F(ToolFeature, AGeometricalSetToolGoesUnderTheFeatureAndBackUnderThePartShownAgain) {
  const QRVISpecObject_var set = Add("Geometrical Set.1", "HybridBody", part.Host().Part());
  const QRVISpecObject_var toolSet = Add("Geometrical Set.2", "HybridBody", part.Host().Part());
  // The feature sits in the first set, so of the two supports only the one in the second set
  // points elsewhere, and that set becomes the tool.
  TestToolFeature* tool = MakeToolFeature(set);
  Supports(Add("Surface.1", QRVTestSheetType, set), Add("Surface.2", QRVTestSheetType, toolSet));
  int diagnostic = -1;
  QRVListValQRVISpecObject_var concerned;
  ASSERT_EQ(tool->SetToolSupport(diagnostic, concerned), S_OK);
  EXPECT_EQ(diagnostic, 0);
  ASSERT_EQ(tool->GetTool(), toolSet);
  EXPECT_EQ(tool->GetToolStatus(), 3) << "a geometrical set";
  // Installing the tool moves the set: its father was the part and is now the feature. Code that
  // walks the part's children no longer meets it there.
  EXPECT_EQ(toolSet->GetFather(), feature) << "aggregated under the feature";

  // A body is shown by its current feature.
  const QRVISpecObject_var shown = QRVIMechanicalTool_var(toolSet.Get())->GetCurrentShapeFeature();
  ASSERT_TRUE(shown);
  ASSERT_EQ(tool->SetToolVisu(0), S_OK);
  EXPECT_EQ(QRVIGraphicProperties_var(shown.Get())->GetShowMode(), 0) << "hidden while it is the tool";

  // Both supports in the feature's own set: no tool any more.
  Supports(Add("Surface.3", QRVTestSheetType, set), Add("Surface.4", QRVTestSheetType, set));
  // Removing the tool has to undo both effects, the move under the feature and the hiding, or the
  // set would stay out of sight below a feature that no longer uses it.
  ASSERT_EQ(tool->SetToolSupport(diagnostic, concerned), S_OK);
  EXPECT_FALSE(tool->GetTool());
  EXPECT_EQ(toolSet->GetFather(), part.Host().Part()) << "back under the part";
  EXPECT_NE(QRVIGraphicProperties_var(shown.Get())->GetShowMode(), 0) << "shown again";
}

}  // namespace
