// How the display-switch controller is joined to its interfaces: the plain interface through its tie
// adapter, the automation interface through the dispatch operations that scripts use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRVIAStmViewCharacteristicCurvesSettingAtt.h"
#include "QRVStmViewCharacteristicCurvesSettingCtrl.h"
#include "TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl.h"

namespace {

using Att = QRVIStmViewCharacteristicCurvesSettingAtt;
using Tie = TIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl;

template <class I>
QRVHandle<I> Controller() {
  void* answer = nullptr;
  EXPECT_EQ(QRVStmViewCharacteristicCurvesSettingCtrl::GetController(I::ClassId(), &answer), S_OK);
  QRVHandle<I> handle;
  handle.Adopt(static_cast<I*>(answer));
  return handle;
}

TEST(TieAdapter, ThePlainInterfaceIsOneAdapterOnTheControllerPassingEachOperationOn) {
  // Both handles are held at once. Were the first released before the second request, equal
  // addresses could come from reused memory and prove nothing.
  const QRVHandle<Att> first = Controller<Att>();
  const QRVHandle<Att> second = Controller<Att>();
  ASSERT_TRUE(first);
  auto* tie = dynamic_cast<Tie*>(first.Get());
  ASSERT_NE(tie, nullptr) << "the adapter answers, not the controller";
  EXPECT_EQ(first.Get(), second.Get()) << "one adapter per controller";
  auto* controller = dynamic_cast<QRVStmViewCharacteristicCurvesSettingCtrl*>(first->GetImpl());
  ASSERT_NE(controller, nullptr);
  // No particular count is expected, only that both sides report the same one.
  EXPECT_EQ(first->ReferenceCount(), controller->ReferenceCount()) << "the adapter counts on the controller";

  // Kept so that the end of the test can put the value back, since the next request may get the
  // same controller.
  int shipped = 0;
  ASSERT_EQ(controller->GetZLPViewFPSurfFlgCLBBF(shipped), S_OK);
  // Written through the adapter and read on the controller itself: an adapter that kept a value of
  // its own would fail here.
  ASSERT_EQ(first->SetZLPViewFPSurfFlgCLBBF(5), S_OK);
  int value = 0;
  EXPECT_EQ(controller->GetZLPViewFPSurfFlgCLBBF(value), S_OK);
  EXPECT_EQ(value, 5);
  ASSERT_EQ(first->SetZLPViewFPSurfFlgCLBBFLock(1), S_OK);
  EXPECT_EQ(controller->SetZLPViewFPSurfFlgCLBBF(6), E_FAIL) << "locked through the adapter";
  QRVSettingInfo info;
  ASSERT_EQ(first->GetZLPViewFPSurfFlgCLBBFInfo(&info), S_OK);
  EXPECT_STREQ(QRVSysSettingController::MapLock(info), "Locked");
  // The lock has to come off before the value goes back, because a locked setting refuses the
  // write.
  EXPECT_EQ(first->SetZLPViewFPSurfFlgCLBBFLock(0), S_OK);
  EXPECT_EQ(first->SetZLPViewFPSurfFlgCLBBF(shipped), S_OK);
  EXPECT_EQ(first->GetZLPViewFPSurfFlgCLBBF(value), S_OK);
  EXPECT_EQ(value, shipped);
}

TEST(TieAdapter, AnAdapterOnNoControllerFailsEveryOperationAndWritesNothing) {
  QRVHandle<Att> lone;
  lone.Adopt(dynamic_cast<Att*>(
      CreateTIEQRVIStmViewCharacteristicCurvesSettingAttQRVStmViewCharacteristicCurvesSettingCtrl()));
  ASSERT_TRUE(lone);
  // 7 is a marker: a getter that stored a default before failing would change it.
  int value = 7;
  // One call of each form follows: get, set, lock and info.
  EXPECT_EQ(lone->GetZLPViewFDSurfFlgOMLBF(value), E_FAIL);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(lone->SetZLPViewFDSurfFlgOMLBF(0), E_FAIL);
  EXPECT_EQ(lone->SetZLPViewFDSurfFlgOMLBFLock(1), E_FAIL);
  QRVSettingInfo info;
  EXPECT_EQ(lone->GetZLPViewFDSurfFlgOMLBFInfo(&info), E_FAIL);
}

// A script learns the operations from the type information, in the order of the interface: the naming
// and controller operations, then the four of each setting in the table's order.
TEST(TieAdapter, AScriptFindsTheOperationsInInterfaceOrderAndCallsThemByIdentifier) {
  const QRVIAStmViewCharacteristicCurvesSettingAtt_var automation = Controller<Att>();
  ASSERT_TRUE(automation);
  unsigned count = 0;
  ASSERT_EQ(automation->GetTypeInfoCount(count), S_OK);
  EXPECT_EQ(count, 1u);
  QRVDispatchTypeInfo info;
  ASSERT_EQ(automation->GetTypeInfo(0, info), S_OK);
  EXPECT_EQ(info.name, "QRVStmViewCharacteristicCurvesAutoSettingCtrl");
  std::vector<std::string> expected = {"get_Application",
                                       "get_Parent",
                                       "get_Name",
                                       "put_Name",
                                       "GetItem",
                                       "Commit",
                                       "Rollback",
                                       "ResetToAdminValues",
                                       "ResetToAdminValuesByName",
                                       "SaveRepository"};
// Adds four names for each setting, with % replaced by the setting's name:
// ZLPViewFPOtherStampBTLFeat ends with SetZLPViewFPOtherStampBTLFeatLock.
#define QRV_STM_VIEW_CC_NAMES(Name)                                     \
  for (const char* form : {"get_%", "put_%", "Get%Info", "Set%Lock"}) { \
    std::string name = form;                                            \
    name.replace(name.find('%'), 1, #Name);                             \
    expected.push_back(name);                                           \
  }
  QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_NAMES)
#undef QRV_STM_VIEW_CC_NAMES
  ASSERT_EQ(expected.size(), 10u + 4 * 46);
  // Has to stop the test on a mismatch, since the loop indexes members by the positions of
  // expected, 10 + 4 * 46 = 194 of them.
  ASSERT_EQ(info.members.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(info.members[i].name, expected[i]) << i;
    // Identifiers are positions counted from 1, so the first setting's getter, at index 10, has
    // 11. An operation inserted earlier shifts the identifiers of those behind it.
    EXPECT_EQ(info.members[i].id, QRVDispId(i + 1)) << i;
  }
  // The expected names come from the table, so reordering it would change them too; these literal
  // names hold its two ends in place.
  EXPECT_EQ(info.members[10].name, "get_ZLPViewFDSurfFlgBTLSuppBF");
  EXPECT_EQ(info.members.back().name, "SetZLPViewFPOtherStampBTLFeatLock");
  EXPECT_EQ(info.members.back().parameterCount, 1);

  // A write of -1 by identifier reads back -1 through the plain interface.
  std::vector<QRVDispId> ids;
  // The identifiers come back in the order of the names asked: ids[0] writes, ids[1] reads.
  ASSERT_EQ(automation->GetIDsOfNames({"put_ZLPViewFDFlgHoleIML", "get_ZLPViewFDFlgHoleIML"}, ids), S_OK);
  const QRVHandle<Att> plain = Controller<Att>();
  int shipped = 0;
  ASSERT_EQ(plain->GetZLPViewFDFlgHoleIML(shipped), S_OK);
  // -1 would not survive a path that drops the sign or reduces the value to 0 or 1.
  QRVDispatchArguments write{-1};
  ASSERT_EQ(automation->Invoke(ids[0], write), S_OK);
  int value = 0;
  EXPECT_EQ(plain->GetZLPViewFDFlgHoleIML(value), S_OK);
  EXPECT_EQ(value, -1);
  // A getter called by identifier returns its result in the argument list, so the call needs one
  // empty slot to fill, and std::get<int> requires that it was filled with an int.
  QRVDispatchArguments read{QRVDispatchValue{}};
  ASSERT_EQ(automation->Invoke(ids[1], read), S_OK);
  EXPECT_EQ(std::get<int>(read[0]), -1);
  EXPECT_EQ(plain->SetZLPViewFDFlgHoleIML(shipped), S_OK);
}

}  // namespace
