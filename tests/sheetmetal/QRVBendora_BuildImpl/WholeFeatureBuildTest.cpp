// A feature built as a whole: the order of its two view builds by the part's current view, the
// transaction they share, the reports they write, a deactivated flat view, and the data members of a
// build that derives from no base.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QRVDictionary.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSmBuildDataMembers.h"
#include "QRVStartUps.h"
#include "QRVTestFeatureMaps.h"
#include "QRVTestPart.h"
#include "QRVZLPBuildData.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPViewBuildAdaptors.h"
#include "SheetFixtures.h"

namespace {

// A thread's kind: its own build runs both views.
constexpr char wholeType[] = "QRVTestWhole";
const QRVStartUpDeclaration whole({.type = wholeType,
                                   .parent = "QRVSmThread",
                                   .foldedExtension = "QRVTestWhole_ExtFD",
                                   .flatExtension = "QRVTestWhole_ExtFP"});
QRV_BOA(QRVIZLPTransformation, QRVTestFeatureMaps, wholeType);

// What the folded view leaves for the flat view.
class FoldedNote : public QRVZLPBuildData {
  // The parent named in the class macro is what the lookup by class name follows, so a DerivedNote
  // is also found as "FoldedNote".
  QRV_CLASS(FoldedNote, QRVZLPBuildData)
};
class DerivedNote : public FoldedNote {
  QRV_CLASS(DerivedNote, FoldedNote)
};

// The views write to the log of the feature maps, so "reset" and "update 0 0" stand in one
// sequence with the view builds.
std::vector<std::string>& Log() { return QRVTestFeatureMaps::Log(); }

// What the flat view fails with instead of building, when set.
std::function<HRESULT()>& FlatFailure() {
  static std::function<HRESULT()> failure;
  return failure;
}

// Both views report a plate as their result; the folded one leaves a note that the flat one reads.
template <class Base>
class PlateViewBuild : public Base {
 public:
  HRESULT Build(QRVZLPBuildTransaction& transaction) override {
    // The base class decides the view. The branches are ordinary ones, so both have to compile for
    // either adaptor.
    const bool folded = std::is_same_v<Base, QRVZLPDefault3DBuildAdaptor>;
    const char* view = folded ? QRVFoldedView : QRVFlatView;
    if (folded) {
      // The note is not released here: once added it belongs to the transaction. Only a refused
      // item stays with its caller, as the transaction test shows.
      transaction.Add(new DerivedNote);
    } else {
      QRVZLPBuildData* note = nullptr;
      // When the flat view runs first, the folded one has left nothing yet and "no note" is
      // logged.
      Log().push_back(SUCCEEDED(transaction.Get("FoldedNote", &note)) && note ? "note read" : "no note");
    }
    Log().push_back(view);
    // Comes after the log entries and for the flat view only, so by default the folded view has
    // already built when the failure strikes.
    if (!folded && FlatFailure()) return FlatFailure()();
    const Sheet sheet = MakeSheet(*this->GetGeoFactory(), {});
    QRVKBWJournalList journal(this->GetSoftwareConfiguration());
    // The explicit this is needed because the base is a template parameter, and names inherited
    // from it are not found without it.
    return this->ReportResult(sheet.solid, &journal, {}, {}, view);
  }
};
class FoldedPlate : public PlateViewBuild<QRVZLPDefault3DBuildAdaptor> {
  QRV_CLASS(FoldedPlate, QRVZLPDefault3DBuildAdaptor)
};
class FlatPlate : public PlateViewBuild<QRVZLPFlatBuildAdaptor> {
  QRV_CLASS(FlatPlate, QRVZLPFlatBuildAdaptor)
};
QRV_BOA(QRVIZLPDefault3DBuild, FoldedPlate, wholeType);
QRV_BOA(QRVIZLPFlatBuild, FlatPlate, wholeType);

}  // namespace

TEST(WholeFeatureBuild, RunsTheCurrentViewFirstThenUpdatesTheMaps) {
  struct Case {
    const char* current;
    std::vector<std::string> log;
  };
  // The current view decides the order. With the flat view current, its build comes before the
  // folded one and finds no note. The maps are reset before both builds and updated after both.
  const Case cases[] = {
      {QRVFoldedView, {"reset", QRVFoldedView, "note read", QRVFlatView, "update 0 0"}},
      {QRVFlatView, {"reset", "no note", QRVFlatView, QRVFoldedView, "update 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    QRVTestPart part(c.current);
    const QRVISpecObject_var feature = part.AddSheet("Whole", wholeType);
    Log().clear();
    ASSERT_EQ(part.Update(), "");
    EXPECT_EQ(Log(), c.log);
    for (const char* view : {QRVFoldedView, QRVFlatView})
      EXPECT_NE(QRVStoredBody(QRVStorage(feature, view, "result")), nullptr) << view;
    // Set by GetConfiguration to tell whether it had to make a configuration. The 0 expected here
    // means that the build had already stored one.
    int justMade = 0;
    QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration(&justMade);
    EXPECT_EQ(justMade, 0) << "the configuration is stored";
  }
}

TEST(WholeFeatureBuild, AnInactiveFlatViewLeavesBothViewsAsADeactivatedFeatures) {
  QRVTestPart part(QRVFlatView);
  const QRVISpecObject_var feature = part.AddSheet("Whole", wholeType);
  part.Views()->SetViewActive(QRVFlatView, 0);
  Log().clear();
  ASSERT_EQ(part.Update(), "");
  // The reset is the only entry: neither view was built and the maps were not updated, although
  // the flat view is the current one.
  EXPECT_EQ(Log(), (std::vector<std::string>{"reset"}));
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const char* role : {"shape", "result"})
      EXPECT_EQ(QRVStoredBody(QRVStorage(feature, view, role)), nullptr);
}

// A view build that fails without saying why reaches the user with a key all the same.
TEST(WholeFeatureBuild, AViewThatFailsWithoutSayingWhyStillGivesAReason) {
  struct Case {
    const char* name;
    std::function<HRESULT()> failure;
    const char* key;
  };
  const Case cases[] = {
      {"bare code", [] { return E_FAIL; }, "QRVZLP_ERR_0000"},
      {"update error without text",
       [] { return QRVError::GetReturn(2, QRVMake<QRVMfErrUpdate>().Get(), nullptr, QRV_HERE); },
       "QRVBendoraInternalError_ERR_0004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatFailure() = c.failure;
    QRVTestPart part;
    const QRVISpecObject_var feature = part.AddSheet("Whole", wholeType);
    const std::string error = part.Update();
    // Reset before the checks, because a failing ASSERT leaves the test at once and the static
    // failure would then break the flat views of later tests.
    FlatFailure() = nullptr;
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    // The general system error must not take the place of the key that says what went wrong.
    EXPECT_EQ(error.find("QRVSystemError_ERR_4003"), std::string::npos) << error;
    const QRVMfErrUpdate_var stored = QRVIUpdateError_var(feature)->GetUpdateError();
    ASSERT_TRUE(stored);
    EXPECT_NE(std::string(stored->GetNLSMessage().c_str()).find(c.key), std::string::npos);
  }
}

TEST(BuildTransaction, KeepsOneItemPerClassAndFindsItByABaseClass) {
  QRVTestPart part;
  QRVZLPFeatureBuildTransaction transaction(part.Part());
  auto* first = new DerivedNote;
  EXPECT_EQ(transaction.Add(first), S_OK);
  auto* second = new DerivedNote;
  EXPECT_LT(transaction.Add(second), 0);
  // The transaction refused this item, so the test still owns it and has to release it. The first
  // item is left to the transaction.
  second->Release();
  EXPECT_LT(transaction.Add(nullptr), 0);

  QRVZLPBuildData* found = nullptr;
  // The names climb from the item's own class to the root of the build data, and each must lead to
  // the same object.
  for (const char* name : {"DerivedNote", "FoldedNote", "QRVZLPBuildData"}) {
    EXPECT_EQ(transaction.Get(name, &found), S_OK) << name;
    EXPECT_EQ(found, first) << name;
  }
  // The pointer still holds the first item from the loop, so the null after this call shows that a
  // failed lookup clears it.
  EXPECT_LT(transaction.Get("QRVMfErrUpdate", &found), 0);
  EXPECT_EQ(found, nullptr);
}

TEST(BuildDataMembers, GatherTheFeaturesDataAndStoreANewConfigurationOnlyWhenAsked) {
  for (const unsigned char store : {0, 1}) {
    SCOPED_TRACE(int(store));
    QRVTestPart part;
    const QRVISpecObject_var feature = part.AddSheet("Sheet");
    QRVIAlgorithmConfiguration_var(feature)->CreateConfigurationData();
    QRVSmBuildExtensionDataMembers members(store);
    ASSERT_EQ(members.InitDataMembers(feature), S_OK);
    EXPECT_EQ(members.GetGeoFactory().Get(), part.Factory());
    ASSERT_NE(members.GetTopData(), nullptr);
    EXPECT_NE(members.GetTopData()->GetJournal(), nullptr);
    EXPECT_EQ(members.GetTopData()->GetSoftwareConfiguration(), members.GetConfig());
    int justMade = 0;
    // Asks through a second, independent object. If the members stored their configuration, it is
    // found and the flag is 0; otherwise one has to be made here and the flag is 1.
    QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration(&justMade);
    EXPECT_EQ(justMade, store ? 0 : 1);
    members.ClearData();
    EXPECT_EQ(members.GetTopData(), nullptr);
  }
  QRVSmBuildDataMembers members;
  // A null feature is refused with a failing code, and no top data is left behind.
  EXPECT_LT(members.InitDataMembers(nullptr), 0);
  EXPECT_EQ(members.GetTopData(), nullptr);
}
