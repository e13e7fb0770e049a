#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVSettings.h"
#include "QRVSysAutoSettingController.h"
#include "TestResources.h"

namespace {

// Saved values go to a directory of the test, removed afterwards. Each test names its own
// repositories, since the controllers of one repository share its values within the process.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestResources();
    _saved = std::filesystem::temp_directory_path() / ("qrv-settings-test-" + std::to_string(::getpid()));
    ::setenv("QRV_SETTINGS_DIR", _saved.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QRV_SETTINGS_DIR");
    std::filesystem::remove_all(_saved);
  }
  static int ReadOne(QRVSysSettingController& controller, const char* name, int& value) {
    return controller.ReadAttr(name, &value, 1);
  }
  std::filesystem::path _saved;
};

TEST_F(Settings, RollingBackReturnsToTheCommittedValue) {
  QRVSysSettingController controller("QRVTestRollback");
  const int seven = 7, three = 3;
  EXPECT_EQ(controller.WriteAttr("Angle", &seven, 1), 1);
  controller.Commit();
  EXPECT_EQ(controller.WriteAttr("Angle", &three, 1), 1);
  controller.Rollback();
  int value = 0;
  EXPECT_EQ(ReadOne(controller, "Angle", value), 1);
  EXPECT_EQ(value, 7);
}

TEST_F(Settings, ReadsAndWritesAnswerTheCountHandled) {
  QRVSysSettingController controller("QRVTestCounts");
  const int written[] = {-1, 0, 2147483647};
  int read[4] = {};
  EXPECT_EQ(controller.ReadAttr("Missing", read, 4), 0);
  EXPECT_EQ(controller.WriteAttr("Values", written, 3), 3);
  EXPECT_EQ(controller.ReadAttr("Values", read, 4), 3);
  EXPECT_EQ(read[2], 2147483647);
  EXPECT_EQ(controller.ReadAttr("Values", read, 2), 2);

  QRVSettingInfo info;
  controller.Lock("Values");
  controller.GetInfo("Values", &info, 0);
  EXPECT_STREQ(info.GetLock(), "L");
  EXPECT_EQ(controller.WriteAttr("Values", written, 1), 0);
  controller.Unlock("Values");
  controller.GetInfo("Values", &info, 0);
  EXPECT_STREQ(info.GetLock(), "V");
  EXPECT_EQ(controller.WriteAttr("Values", written, 1), 1);
}

TEST_F(Settings, ShippedValuesAreUnmodifiedAndComeBackOnReset) {
  QRVSysSettingController controller("QRVTestShipped");
  controller.Initialize();  // whatever an earlier test left
  int colors[3] = {};
  EXPECT_EQ(controller.ReadAttr("Colors", colors, 3), 3);
  EXPECT_EQ(colors[2], 30);
  QRVSettingInfo info;
  controller.GetInfo("Colors", &info, 0);
  EXPECT_FALSE(info.IsModified());

  const int changed[] = {8, 9};
  controller.WriteAttr("Colors", changed, 2);
  controller.WriteAttr("Width", changed, 1);
  controller.WriteAttr("Extra", changed, 1);
  controller.GetInfo("Colors", &info, 0);
  EXPECT_TRUE(info.IsModified());

  const char* names[] = {"Colors", "Extra"};
  controller.ResetToAdminValues(names, 2);
  EXPECT_EQ(controller.ReadAttr("Colors", colors, 3), 3);
  EXPECT_EQ(colors[0], 10);
  int value = 0;
  EXPECT_EQ(ReadOne(controller, "Extra", value), 0);
  ReadOne(controller, "Width", value);
  EXPECT_EQ(value, 8);

  controller.ResetToAdminValues();
  ReadOne(controller, "Width", value);
  EXPECT_EQ(value, 1);
  controller.GetInfo("Width", &info, 0);
  EXPECT_FALSE(info.IsModified());
}

TEST_F(Settings, SavedValuesLieOverTheShippedOnesForEveryController) {
  QRVSysSettingController controller("QRVTestShipped");
  controller.Initialize();  // whatever an earlier test left
  const int saved = 5, unsaved = 6;
  controller.WriteAttr("Width", &saved, 1);
  controller.SaveRepository();
  EXPECT_TRUE(std::filesystem::exists(_saved / "QRVTestShipped.txt"));
  controller.WriteAttr("Width", &unsaved, 1);

  QRVSysSettingController other("QRVTestShipped");
  int value = 0;
  ReadOne(other, "Width", value);
  EXPECT_EQ(value, unsaved);
  other.Initialize();
  ReadOne(controller, "Width", value);
  EXPECT_EQ(value, saved);
  EXPECT_EQ(controller.ReadAttr("Colors", &value, 1), 1);
  QRVSettingInfo info;
  controller.GetInfo("Width", &info, 0);
  EXPECT_TRUE(info.IsModified());
  controller.Rollback();
  ReadOne(controller, "Width", value);
  EXPECT_EQ(value, saved);

  std::ostringstream dump;
  controller.Dump(dump);
  EXPECT_NE(dump.str().find("Width = 5 (modified)"), std::string::npos) << dump.str();
}

TEST_F(Settings, TheHostShipsTheValuesTheLibraryHasNoDefaultsFor) {
  QRVSysSettingController knowledge("Knowledge");
  int value = -1;
  EXPECT_EQ(ReadOne(knowledge, "PreviousIncremental", value), 1);
  EXPECT_EQ(value, 0);
  QRVSysSettingController views("Fenwardis");
  EXPECT_EQ(ReadOne(views, "QRVNotAnAttribute", value), 0);
}

// The information knows where the value comes from, and once its controller has registered on it, it
// refreshes itself and locks its one attribute.
class InfoOwner : public QRVSysSettingController {
  QRV_CLASS(InfoOwner, QRVSysSettingController)
 public:
  InfoOwner() : QRVSysSettingController("QRVTestInfo") {}
  static HRESULT Refresh(QRVBaseUnknown* self, QRVSettingInfo* info) {
    auto* owner = dynamic_cast<InfoOwner*>(self);
    ++owner->refreshes;
    return owner->GetInfo(info->GetAttributeName(), info, 0);
  }
  static HRESULT ChangeLock(QRVBaseUnknown* self, unsigned char locked) {
    auto* owner = dynamic_cast<InfoOwner*>(self);
    return locked ? owner->Lock("Width") : owner->Unlock("Width");
  }
  int refreshes = 0;
};

TEST_F(Settings, AnInformationRefreshesAndLocksItsAttributeThroughItsController) {
  auto owner = QRVMake<InfoOwner>();
  owner->Initialize();
  QRVSettingInfo info;
  EXPECT_EQ(info.Refresh(), E_FAIL);
  EXPECT_EQ(info.ChangeLock(1), E_FAIL);
  ASSERT_EQ(owner->GetInfo("Width", &info, 0), S_OK);
  EXPECT_EQ(info.GetAdminLevel(), QRVSettingInfo::Shipped);
  EXPECT_STREQ(QRVSysSettingController::MapLevel(info), "Admin");
  EXPECT_STREQ(QRVSysSettingController::MapLock(info), "Unlocked");
  owner->GetInfo("Missing", &info, 0);
  EXPECT_STREQ(QRVSysSettingController::MapLevel(info), "None");

  info.SetFunc(&InfoOwner::Refresh, &InfoOwner::ChangeLock, owner.Get(), "Width");
  EXPECT_EQ(info.GetController(), static_cast<QRVBaseUnknown*>(owner.Get()));
  const int nine = 9;
  owner->WriteAttr("Width", &nine, 1);
  ASSERT_EQ(info.Refresh(), S_OK);
  EXPECT_EQ(owner->refreshes, 1);
  EXPECT_STREQ(QRVSysSettingController::MapLevel(info), "User");
  EXPECT_TRUE(info.IsModified());
  EXPECT_EQ(info.ChangeLock(2), S_OK);
  EXPECT_EQ(owner->WriteAttr("Width", &nine, 1), 0);
  info.Refresh();
  EXPECT_STREQ(QRVSysSettingController::MapLock(info), "Locked");
  EXPECT_EQ(info.ChangeLock(0), S_OK);
  EXPECT_EQ(owner->WriteAttr("Width", &nine, 1), 1);
}

TEST(Notifications, ASettingNotificationCarriesItsTwoTextsThroughTheDefaultManager) {
  auto source = QRVMake<QRVSysSettingController>("QRVTestNotif");
  auto subscriber = QRVMake<QRVSysSettingController>("QRVTestNotif");
  std::string seen;
  GetDefaultCallbackManager(source.Get())
      ->AddCallback(subscriber.Get(), source.Get(), "Changed", [&](const QRVCallbackInfo& info) {
        auto* notif = dynamic_cast<QRVSettingNotif*>(info.event);
        ASSERT_NE(notif, nullptr);
        EXPECT_TRUE(notif->IsAKindOf("QRVNotification"));
        seen = std::string(notif->GetName()) + "|" + notif->GetText();
        EXPECT_EQ(info.eventData, source.Get());
      });
  auto notif = QRVMake<QRVSettingNotif>("Changed", "");
  GetDefaultCallbackManager(source.Get())->DispatchCallbacks("Changed", notif.Get(), source.Get());
  EXPECT_EQ(seen, "Changed|");
}

// A library's controller, whose Commit and Rollback are its own, with its automation interface and
// automation controller declared and bound the way a library does it.
class TestCurvesSettingCtrl : public QRVSysSettingController {
  QRV_CLASS(TestCurvesSettingCtrl, QRVSysSettingController)
 public:
  TestCurvesSettingCtrl() : QRVSysSettingController("QRVTestAutomation") {}
  HRESULT Commit(int mode) override {
    ++commits;
    return QRVSysSettingController::Commit(mode);
  }
  HRESULT Rollback() override {
    ++rollbacks;
    return QRVSysSettingController::Rollback();
  }
  int commits = 0;
  int rollbacks = 0;
};

class QRVIATestCurvesSettingAtt : public virtual QRVIASettingController {
  QRV_INTERFACE(QRVIATestCurvesSettingAtt, QRVIASettingController)
 public:
  virtual HRESULT get_Width(int& value) = 0;
  virtual HRESULT put_Width(int value) = 0;
};
QRV_HANDLE(QRVIATestCurvesSettingAtt);

class TestCurvesAutoSettingCtrl : public QRVSysAutoSettingController,
                                  public virtual QRVIATestCurvesSettingAtt {
  QRV_CLASS(TestCurvesAutoSettingCtrl, QRVSysAutoSettingController)
 public:
  TestCurvesAutoSettingCtrl() {
    Expose("get_Width", &QRVIATestCurvesSettingAtt::get_Width);
    Expose("put_Width", &QRVIATestCurvesSettingAtt::put_Width);
  }
  HRESULT get_Width(int& value) override {
    return Controller()->ReadAttr("Width", &value, 1) ? S_OK : E_FAIL;
  }
  HRESULT put_Width(int value) override {
    return Controller()->WriteAttr("Width", &value, 1) ? S_OK : E_FAIL;
  }
};
QRV_TIE(QRVIATestCurvesSettingAtt, TestCurvesAutoSettingCtrl, "TestCurvesSettingCtrl");

class Automation : public Settings {
 protected:
  void SetUp() override {
    Settings::SetUp();
    _controller = QRVMake<TestCurvesSettingCtrl>();
    _controller->ResetToAdminValues();  // whatever an earlier test left
    _automation = _controller;
  }
  QRVHandle<TestCurvesSettingCtrl> _controller;
  QRVIASettingController_var _automation;
};

TEST_F(Automation, TheControllerAnswersThroughTheBindingOfTheDerivedInterface) {
  ASSERT_NE(_automation.Get(), nullptr);
  EXPECT_NE(dynamic_cast<TestCurvesAutoSettingCtrl*>(_automation.Get()), nullptr);
  EXPECT_TRUE(_automation == _controller);
  QRVIATestCurvesSettingAtt_var derived = _controller;
  EXPECT_EQ(static_cast<QRVIASettingController*>(derived.Get()), _automation.Get());

  auto plain = QRVMake<QRVSysSettingController>("QRVTestAutomation");
  EXPECT_EQ(QRVIASettingController_var(plain).Get(), nullptr);
}

TEST_F(Automation, CommitAndRollbackRunTheControllersOwnOperations) {
  const int seven = 7, three = 3;
  _controller->WriteAttr("Width", &seven, 1);
  EXPECT_EQ(_automation->Commit(), S_OK);
  _controller->WriteAttr("Width", &three, 1);
  EXPECT_EQ(_automation->Rollback(), S_OK);
  EXPECT_EQ(_controller->commits, 1);
  EXPECT_EQ(_controller->rollbacks, 1);
  int value = 0;
  ReadOne(*_controller, "Width", value);
  EXPECT_EQ(value, 7);

  QRVDispatchArguments none;
  EXPECT_EQ(_automation->Invoke("Rollback", none), S_OK);
  EXPECT_EQ(_controller->rollbacks, 2);
}

TEST_F(Automation, ADispatchByNameFillsOutArgumentsInPlace) {
  QRVDispatchArguments width{9};
  EXPECT_EQ(_automation->Invoke("put_Width", width), S_OK);
  QRVDispatchArguments read{QRVUnicodeString("overwritten")};
  EXPECT_EQ(_automation->Invoke("get_Width", read), S_OK);
  EXPECT_EQ(std::get<int>(read[0]), 9);

  QRVDispatchArguments name{std::monostate{}};
  EXPECT_EQ(_automation->Invoke("get_Name", name), S_OK);
  EXPECT_EQ(std::get<QRVUnicodeString>(name[0]), "QRVTestAutomation");

  // An empty list restores nothing; a named attribute without a shipped value is removed.
  QRVDispatchArguments noNames{std::vector<QRVUnicodeString>{}};
  EXPECT_EQ(_automation->Invoke("ResetToAdminValuesByName", noNames), S_OK);
  EXPECT_EQ(_automation->Invoke("get_Width", read), S_OK);
  QRVDispatchArguments names{std::vector<QRVUnicodeString>{"Width"}};
  EXPECT_EQ(_automation->Invoke("ResetToAdminValuesByName", names), S_OK);
  EXPECT_LT(_automation->Invoke("get_Width", read), 0);
}

TEST_F(Automation, AFailedDispatchGivesACodeThatNamesItsError) {
  struct Case {
    const char* operation;
    QRVDispatchArguments arguments;
    const char* key;
  };
  const Case cases[] = {
      {"Explode", {}, "QRVSystemError_ERR_0300"},
      {"Commit", {1}, "QRVSystemError_ERR_0301"},
      {"put_Width", {QRVUnicodeString("9")}, "QRVSystemError_ERR_0302"},
      {"put_Width", {short(9)}, "QRVSystemError_ERR_0302"},
      {"GetItem", {QRVUnicodeString("Width"), std::monostate{}}, "QRVSystemError_ERR_0304"},
  };
  for (auto [operation, arguments, key] : cases) {
    const HRESULT code = _automation->Invoke(operation, arguments);
    ASSERT_LT(code, 0) << operation;
    EXPECT_STREQ(QRVError::QRVGetLastError(code)->GetMsgKey(), key) << operation;
  }
  EXPECT_EQ(_controller->commits, 0);

  // Made outside the dictionary, an automation controller extends nothing.
  auto alone = QRVMake<QRVSysAutoSettingController>();
  const HRESULT code = alone->Commit();
  ASSERT_LT(code, 0);
  EXPECT_STREQ(QRVError::QRVGetLastError(code)->GetMsgKey(), "QRVSystemError_ERR_0303");
}

}  // namespace
