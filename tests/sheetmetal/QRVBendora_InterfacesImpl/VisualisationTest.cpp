// What the tree and the viewer ask of sheet features and their storages: the children drawn with them,
// their 3D, result and update behaviours, and the graphic properties of curve storages.
#include <gtest/gtest.h>

#include <memory>

#include "QRVBendora_VisuTools.h"
#include "QRVBody.h"
#include "QRVIMfResultBehaviour.h"
#include "QRVIVisuChildren.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVMechanicalSets.h"
#include "QRVSheetPart.h"
#include "QRVSmMapGraphWarning.h"
#include "QRVStartUps.h"
#include "QRVTestParamNames.h"
#include "SheetFixtures.h"

namespace {

// A user feature of the sheet family, which is no sheet feature itself.
const QRVStartUpDeclaration userFeature({.type = "QRVSmUserFeature"});

// Makes a feature straight from the catalogue's start-up, without inserting it in the part's
// sheets or updating it. A storage made this way is still empty, which the tests of behaviours
// rely on.
QRVISpecObject_var Instantiate(const QRVTestPart& part, const char* type) {
  return QRVICatalogManager_var(part.Container())
      ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
      ->FindStartUp("QRVISpecObject", type, type, part.Container())
      ->Instanciate(type, part.Container());
}

QRVISpecObject_var ExtensionOf(const QRVISpecObject_var& feature, const char* view) {
  // Starting from null leaves the handle empty when the call writes nothing. The code it returns
  // is not checked here, so a missing extension shows only when the handle is used.
  void* out = nullptr;
  QRVIZLPBaseComponent_var(feature)->GetViewExtension(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  return extension;
}

// The factory's storage for a curve body, here holding a sheet's bottom skin, made a child of the owner.
QRVISpecObject_var CurveStorageUnder(QRVTestPart& part, const QRVISpecObject_var& owner) {
  const QRVISpecObject_var storage(QRVIZLP_Factory_var(part.Container())
                                       ->CreateFeatFor1DBodyStorage(MakeSheet(*part.Factory(), {}).bottom)
                                       .Get());
  QRVINewDescendants_var(owner)->AddChild(storage);
  return storage;
}

// The two lists are made by the call and belong to the caller. Holding them here frees them at the
// end of a test, also when an ASSERT leaves it early.
struct Children {
  std::unique_ptr<QRVListValQRVBaseUnknown_var> before, after;
  HRESULT code = E_FAIL;
};

Children Ask(const QRVISpecObject_var& feature, const char* view) {
  // Both pointers start as null, so a null list in the answer means that none was made, which is
  // not the same as an empty list.
  QRVListValQRVBaseUnknown_var* before = nullptr;
  QRVListValQRVBaseUnknown_var* after = nullptr;
  Children children;
  children.code = QRVIVisuChildren_var(feature)->GetChildrenToVisualizeBeforeAndAfterMyRep(
      &before, &after, QRVUnicodeString(view));
  children.before.reset(before), children.after.reset(after);
  return children;
}

class WallView : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(WallView, DrawsItsShapeAfterItAndNeverItsOwnResult) {
  const char* view = GetParam();
  auto part = Plate({100, 50, 2});
  // The update has to come first, because a sheet without a result in the view gets a failure and
  // no lists.
  part.Update();
  const Children children = Ask(part.Wall(), view);
  ASSERT_EQ(children.code, S_OK);
  EXPECT_EQ(children.before, nullptr);
  ASSERT_NE(children.after, nullptr);
  // The view extension's outputs, in attribute order, less the result: the shape storage alone.
  ASSERT_EQ(children.after->Size(), 1);
  EXPECT_TRUE((*children.after)[1] == QRVBaseUnknown_var(QRVStorage(part.Wall(), view, "shape")));
  // Follows from the size and the entry checked above, but names the rule: drawing the result as a
  // child too would show the wall's geometry a second time.
  EXPECT_FALSE(children.after->Contains(QRVBaseUnknown_var(QRVStorage(part.Wall(), view, "result"))));
}

TEST_P(WallView, IsASolidVolumeWhoseResultStorageHoldsIt) {
  const char* view = GetParam();
  auto part = Plate({100, 50, 2});
  // The interface is taken once, before the update, and asked again after it. Its answer changes
  // from failure to S_OK, so it depends on the feature's present state.
  const QRVIMf3DBehavior_var wall = part.Wall();
  EXPECT_LT(wall->IsAVolume(), 0) << "no result before the update";
  // IsAVolume takes no view, so the view under test is made the current one before the update and
  // the questions.
  part.Host().Views()->SetCurrentView(view);
  part.Update();
  EXPECT_EQ(wall->IsASolid(), S_OK);
  EXPECT_EQ(wall->IsAVolume(), S_OK);

  const QRVISpecObject_var result = QRVStorage(part.Wall(), view, "result");
  const QRVIMf3DBehavior_var storage = result;
  EXPECT_EQ(storage->IsASolid(), S_OK);
  // A storage that holds a solid is neither a datum nor a shape. Only the sign is checked, as any
  // negative code is a failure.
  EXPECT_LT(storage->IsADatum(), 0);
  EXPECT_LT(storage->IsAShape(), 0);
  EXPECT_EQ(storage->IsAVolume(), S_OK);
  int stored = -1;
  EXPECT_EQ(QRVIMfResultBehaviour_var(result)->IsResultStoredOnFeature(stored), S_OK);
  // The storage of an updated wall answers 1, while a new one that holds nothing answers 0 with
  // the same success code.
  EXPECT_EQ(stored, 1);
}

// The parameter is the view's name itself, so both tests run once for the folded and once for the
// flat view.
INSTANTIATE_TEST_SUITE_P(BothViews, WallView, ::testing::Values(QRVFoldedView, QRVFlatView), QRVParamName());

TEST(VisuChildren, AFeatureThatIsNoSheetGetsTheGeometricDefault) {
  QRVTestPart part;
  const QRVISpecObject_var user = Instantiate(part, "QRVSmUserFeature");
  // Without children there is nothing to draw, and the call fails with both lists null instead of
  // giving empty ones.
  const Children alone = Ask(user, QRVFoldedView);
  EXPECT_EQ(alone.code, E_FAIL);
  EXPECT_EQ(alone.after, nullptr);
  EXPECT_EQ(alone.before, nullptr);

  // Its children that hold a body are drawn after it, as for any geometry.
  const QRVISpecObject_var storage = Instantiate(part, "QRVZLP_FeatForTopoStorage");
  QRVINewDescendants_var(user)->AddChild(storage);
  const Children drawn = Ask(user, QRVFoldedView);
  EXPECT_EQ(drawn.code, S_OK);
  ASSERT_NE(drawn.after, nullptr);
  // The storage was never given a body, yet it is listed, so its type is enough to have it drawn.
  EXPECT_EQ(*drawn.after, QRVListValQRVBaseUnknown_var{QRVBaseUnknown_var(storage)});
  EXPECT_EQ(drawn.before, nullptr);
}

TEST(VisuChildren, ASheetWithoutResultInTheViewGivesNoLists) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("A");
  // The sheet has no extension under this name, so there is no result to start from and neither
  // list is made.
  const Children children = Ask(sheet, "NoSuchView");
  EXPECT_LT(children.code, 0);
  EXPECT_EQ(children.before, nullptr);
  EXPECT_EQ(children.after, nullptr);
}

TEST(Behaviours, StoragesSayWhatGeometryTheyHold) {
  QRVTestPart part;
  struct Case {
    const char* type;
    HRESULT solid, datum;
  };
  // In each row exactly one of solid and datum succeeds: solid for the topology and 0D storages,
  // datum for the 1D and 2D storages and the nesting sheet.
  for (const Case& c :
       {Case{"QRVZLP_FeatForTopoStorage", S_OK, E_FAIL}, Case{"QRVZLP_FeatFor0DBodyStorage", S_OK, E_FAIL},
        Case{"QRVZLP_FeatFor1DBodyStorage", E_FAIL, S_OK}, Case{"QRVZLP_FeatFor2DBodyStorage", E_FAIL, S_OK},
        Case{"QRVZLPNestingSheet", E_FAIL, S_OK}}) {
    // Every instance is new and empty, so the answers on solid and datum come from the type alone,
    // whereas being a volume needs content and fails for all five.
    const QRVIMf3DBehavior_var behavior = Instantiate(part, c.type);
    ASSERT_TRUE(behavior) << c.type;
    EXPECT_EQ(behavior->IsASolid(), c.solid) << c.type;
    EXPECT_EQ(behavior->IsADatum(), c.datum) << c.type;
    EXPECT_EQ(behavior->IsAShape(), E_FAIL) << c.type;
    EXPECT_EQ(behavior->IsAVolume(), E_FAIL) << c.type << " holds nothing yet";
  }
  int stored = -1;
  EXPECT_EQ(QRVIMfResultBehaviour_var(Instantiate(part, "QRVZLP_FeatForTopoStorage"))
                ->IsResultStoredOnFeature(stored),
            S_OK);
  EXPECT_EQ(stored, 0);
}

TEST(Behaviours, TheFlatExtensionIsUpdatedOnlyWhileEveryViewIsActive) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("A");
  const QRVISpecExtensionToUpdate_var folded = ExtensionOf(sheet, QRVFoldedView);
  const QRVISpecExtensionToUpdate_var flat = ExtensionOf(sheet, QRVFlatView);
  EXPECT_EQ(folded->IsExtensionToUpdate(), 1);
  EXPECT_EQ(flat->IsExtensionToUpdate(), 1);
  // Switching the flat view off changes the flat extension's answer from 1 to 0 and leaves the
  // folded one at 1. The same two handles are asked before and after, so the state of the views is
  // read at each call.
  part.Views()->SetViewActive(QRVFlatView, 0);
  EXPECT_EQ(folded->IsExtensionToUpdate(), 1);
  EXPECT_EQ(flat->IsExtensionToUpdate(), 0);
}

TEST(Behaviours, InitialisingTheUserContainerRaisesTheMapGraphWarningWhenEnabled) {
  QRVTestPart part;
  const QRVIZLPContainerInit_var container = Instantiate(part, "QRVSm_Nom_User_Container");
  ASSERT_TRUE(container);
  // The warning is a static state that outlives this test. It is cleared here so that an earlier
  // one does not count, and again at the end so that none is left for later tests.
  QRVSmMapGraphWarning::UnsetWarn();
  // The second round starts with the warning as the first one left it and must end in the same
  // state, so initialising twice is allowed.
  for (int time = 0; time < 2; ++time) {
    container->InitContainer();
    // Compared with the setting instead of with true, so the test holds either way: when the
    // warning is disabled, it must stay unset.
    EXPECT_EQ(QRVSmMapGraphWarning::GetWarn(), QRVSmMapGraphWarning::IsMapGraphWarnActive());
  }
  QRVSmMapGraphWarning::UnsetWarn();
}

TEST(VisuTools, ShowingAndRefreshingNotifyTheFeature) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("A");
  std::vector<int> values;
  QRVISpecEvents_var(sheet)->AddCallback(sheet.Get(), QRVModelEventName, [&](const QRVCallbackInfo& info) {
    // The cast gives null for events of other kinds, so only modifications are recorded.
    if (const auto* modify = dynamic_cast<QRVModify*>(info.event)) values.push_back(modify->GetValue());
  });
  EXPECT_EQ(QRVBendora_VisuTools::UpdateSpecsVisibility(sheet, QRVNoShow), S_OK);
  EXPECT_EQ(QRVIGraphicProperties_var(sheet)->GetShowMode(), 0);
  EXPECT_EQ(QRVBendora_VisuTools::DispatchVisuRefresh(sheet), S_OK);
  // Hiding and refreshing together send three modifications, each with value 1. The failing calls
  // on null come after this check and have no part in the count.
  EXPECT_EQ(values, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(QRVBendora_VisuTools::UpdateSpecsVisibility(nullptr, QRVShow), E_FAIL);
  EXPECT_EQ(QRVBendora_VisuTools::DispatchVisuRefresh(nullptr), E_FAIL);
}

TEST(GraphicProperties, ACurveWithoutStandardTakesAnyValueAndAnswersItsFallBack) {
  QRVTestPart part;
  const QRVISpecObject_var owner = part.AddSheet("Owner");
  const QRVISpecObject_var storage = CurveStorageUnder(part, owner);
  const QRVIVisProperties_var properties = storage;

  QRVVisPropertiesValues width;
  // The code tells where a value comes from: QRVVisPropertyFromStandard for one that the storage
  // works out, S_OK for one that was set and kept. The owner has no standard attributes here, so
  // the width falls back to 1.
  EXPECT_EQ(properties->GetPropertiesAtt(width, QRVVisPropertyWidth), QRVVisPropertyFromStandard);
  EXPECT_EQ(width.GetWidth(), 1);
  width.SetWidth(4);
  // The set succeeds, but it does not change what is read back: the width stays 1, not 4.
  EXPECT_EQ(properties->SetPropertiesAtt(width, QRVVisPropertyWidth), S_OK);
  // The storage still answers for its width; a type it does not hold is the platform's.
  QRVVisPropertiesValues read;
  EXPECT_EQ(properties->GetPropertiesAtt(read, QRVVisPropertyWidth), QRVVisPropertyFromStandard);
  EXPECT_EQ(read.GetWidth(), 1);
  constexpr int Opacity = 1;
  EXPECT_LT(properties->GetPropertiesAtt(read, Opacity), 0);
  // Nothing was set for this type before, so the first read fails. After the set it gives back the
  // values object stored here, recognisable by its width of 4.
  EXPECT_EQ(properties->SetPropertiesAtt(width, Opacity), S_OK);
  EXPECT_EQ(properties->GetPropertiesAtt(read, Opacity), S_OK);
  EXPECT_EQ(read.GetWidth(), 4);
}

TEST(GraphicProperties, TheNestingSheetHasThoseOfAny3DGeometry) {
  QRVTestPart part;
  const QRVIVisProperties_var sheet = Instantiate(part, "QRVZLPNestingSheet");
  QRVVisPropertiesValues values;
  EXPECT_EQ(sheet->GetPropertiesAtt(values, QRVVisPropertyColor), QRVVisPropertyFromStandard);
  values.SetColor(1, 2, 3);
  // Unlike the width of a curve storage, a colour set on the nesting sheet takes effect: the code
  // changes to S_OK and the colour reads back as 1, 2, 3.
  EXPECT_EQ(sheet->SetPropertiesAtt(values, QRVVisPropertyColor), S_OK);
  // A fresh object, so the colour checked below cannot be left over from the one that was set.
  QRVVisPropertiesValues read;
  EXPECT_EQ(sheet->GetPropertiesAtt(read, QRVVisPropertyColor), S_OK);
  int red = 0, green = 0, blue = 0;
  read.GetColor(red, green, blue);
  EXPECT_EQ(std::tie(red, green, blue), std::make_tuple(1, 2, 3));
}

TEST(GraphicProperties, ACurveWhoseStandardFixesItsPropertiesGivesThemAndRefusesAnother) {
  QRVTestPart part;
  const QRVISpecObject_var owner = part.AddSheet("Owner");
  const QRVISpecObject_var storage = CurveStorageUnder(part, owner);
  // The flat pattern's centre line of bend of a brake-formed flange.
  const QRVISpecAttrAccess_var attributes = owner;
  // This attribute and the next, both on the owner and not on the storage, are what sets this case
  // apart from the curve without a standard. They must be there before the properties are asked
  // for.
  attributes->SetSpecObject(attributes->AddAttribute("F_MPType", tk_specobject, sp_NEUTRAL),
                            QRVCkeGlobalFunctions::GetVolatileFactory()->CreateInteger("F_MPType", 0));
  // The standard is found by the attribute through which the owner refers to the storage; being
  // its child alone gave the fall-back width 1, here it is 2.
  attributes->SetSpecObject(attributes->AddAttribute("FP_CLB", tk_specobject, sp_NEUTRAL), storage);
  const QRVIVisProperties_var properties = storage;

  QRVVisPropertiesValues color;
  EXPECT_EQ(properties->GetPropertiesAtt(color, QRVVisPropertyColor), QRVVisPropertyFromStandard);
  int red = 0, green = 0, blue = 0;
  color.GetColor(red, green, blue);
  EXPECT_EQ(std::tie(red, green, blue), std::make_tuple(100, 100, 100));
  QRVVisPropertiesValues width;
  EXPECT_EQ(properties->GetPropertiesAtt(width, QRVVisPropertyWidth), QRVVisPropertyFromStandard);
  EXPECT_EQ(width.GetWidth(), 2);

  color.SetColor(1, 2, 3);
  // Refused because 1, 2, 3 differs from the standard's 100, 100, 100. The width 5 below is
  // refused in the same way against the standard's 2.
  EXPECT_LT(properties->SetPropertiesAtt(color, QRVVisPropertyColor), 0);
  width.SetWidth(5);
  EXPECT_LT(properties->SetPropertiesAtt(width, QRVVisPropertyWidth), 0);
  // The standard's own values may be set.
  QRVVisPropertiesValues same;
  same.SetColor(100, 100, 100);
  EXPECT_EQ(properties->SetPropertiesAtt(same, QRVVisPropertyColor), S_OK);
}
