#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "QRVSettings.h"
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

}  // namespace
