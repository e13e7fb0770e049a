/*
 * Checks the controller of the characteristic curve settings through its C++ interface, through
 * the tools that read and write settings by name, through its script interface and through files
 * on disk. The controller is one object shared by its callers, so a change made in one test would
 * reach the next; the fixture therefore resets it first and counts update events from zero. A
 * value goes from a set to a commit to a saved file, while rollback and reset lead back to the
 * committed and the shipped value. Some tests also replace the shipped values or read the saved
 * ones in a child process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QRVDictionary.h"
#include "QRVEvents.h"
#include "QRVIAStmViewCharacteristicCurvesSettingAtt.h"
#include "QRVSmSettingsTools.h"
#include "QRVStmViewCharacteristicCurvesAutoSettingCtrl.h"
#include "QRVStmViewCharacteristicCurvesSettingCtrl.h"

namespace {

// Serves both as the type name for QRVInstantiateComponent and as the component name that the
// tools take to commit, cancel or reset.
constexpr const char* LateType = "QRVStmViewCharacteristicCurvesSettingCtrl";
constexpr const char* UpdatedEvent = "QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt";
// The shell command in ASavedSettingIsReadByANewProcess spells this name out again, so the two
// must change together.
constexpr const char* ChildVariable = "QRV_TEST_READ_SAVED_SETTINGS";

// The saved settings of the whole program go to one directory, which a child process inherits.
const std::filesystem::path savedSettings = [] {
  // A child process takes this branch, because it inherits the variable that its parent set below,
  // and so it reads the parent's directory.
  if (const char* given = std::getenv("QRV_SETTINGS_DIR")) return std::filesystem::path(given);
  // The process id keeps two runs at the same time out of each other's saved settings.
  auto directory = std::filesystem::temp_directory_path() / ("qrv-cc-settings-" + std::to_string(::getpid()));
  ::setenv("QRV_SETTINGS_DIR", directory.c_str(), 1);
  return directory;
}();

using Att = QRVIStmViewCharacteristicCurvesSettingAtt;

// The class id and the cast both come from I, so the untyped answer cannot be read as another
// interface than the one asked for. The result is handed out for callers that want to test it.
template <class I>
QRVHandle<I> Controller(HRESULT* result = nullptr) {
  void* answer = nullptr;
  const HRESULT found = QRVStmViewCharacteristicCurvesSettingCtrl::GetController(I::ClassId(), &answer);
  if (result) *result = found;
  QRVHandle<I> handle;
  handle.Adopt(static_cast<I*>(answer));
  return handle;
}

// Names and Values keep the order of their arguments, since a write pairs the two lists by
// position: the second value belongs to the second name.
QRVListValQRVUnicodeString Names(std::initializer_list<const char*> names) {
  QRVListValQRVUnicodeString list;
  for (const char* name : names) list.Append(QRVUnicodeString(name));
  return list;
}

QRVRawCollint Values(std::initializer_list<int> values) {
  QRVRawCollint list;
  for (const int value : values) list.Append(value);
  return list;
}

// Every test starts from the shipped values, nothing locked, and counts the update events.
class SettingController : public ::testing::Test {
 protected:
  void SetUp() override {
    _settings = Controller<Att>();
    ASSERT_NE(_settings.Get(), nullptr);
    _controller = Controller<QRVISysSettingController>();
    // The reset and its commit come before the callback is added, so the events they may send are
    // not counted and _events starts at 0 in each test.
    _controller->ResetToAdminValues(nullptr, 0);
    _controller->Commit(0);
    _source = _settings->GetImpl();
    _callback = GetDefaultCallbackManager(_source)->AddCallback(
        _source, _source, UpdatedEvent, [this](const QRVCallbackInfo& info) {
          // Counted ahead of the checks, so an event of the wrong type still shows in the totals.
          // The ASSERT below leaves the callback alone, not the test that caused the event.
          ++_events;
          auto* event = dynamic_cast<QRVStmViewCharacteristicCurvesSettingCtrlUpdatedEvt*>(info.event);
          ASSERT_NE(event, nullptr);
          EXPECT_STREQ(event->GetName(), UpdatedEvent);
          EXPECT_STREQ(event->GetText(), "");
          EXPECT_TRUE(event->IsAKindOf("QRVSettingNotif"));
          EXPECT_EQ(info.eventData, static_cast<void*>(_source));
        });
  }
  // The callback captures this fixture, while the controller lives on into the next test. Left in
  // place, it would be called with a destroyed fixture.
  void TearDown() override {
    GetDefaultCallbackManager(_source)->RemoveCallback(_source, _source, _callback);
  }

  QRVHandle<Att> _settings;
  QRVISysSettingController_var _controller;
  QRVBaseUnknown* _source = nullptr;
  QRVCallbackId _callback = 0;
  int _events = 0;
  QRVSmSettingsTools _tools;
};

TEST_F(SettingController, ReadsEveryShippedSettingInTableOrderAndStoresValuesUnchanged) {
  QRVListValQRVUnicodeString names;
  QRVRawCollint values;
  ASSERT_EQ(_tools.ReadViewCharacteristicCurvesSettings(names, values), S_OK);
  ASSERT_EQ(names.Size(), 46);
  EXPECT_EQ(names[1], QRVUnicodeString("ZLPViewFDSurfFlgOMLBF"));
  EXPECT_EQ(names[46], QRVUnicodeString("ZLPViewFPOtherStampBTLFeat"));
  for (int row = 1; row <= 46; ++row) EXPECT_EQ(values[row], 1) << names[row].c_str();

  int value = 0;
  EXPECT_EQ(_settings->SetZLPViewFDBeadBTLFeat(7), S_OK);
  EXPECT_EQ(_settings->GetZLPViewFDBeadBTLFeat(value), S_OK);
  EXPECT_EQ(value, 7);
  ASSERT_EQ(_tools.ReadViewCharacteristicCurvesSettings(names, values), S_OK);
  // Names and values are parallel, so the position that Locate gives for the name is also the
  // index of its value.
  EXPECT_EQ(values[names.Locate(QRVUnicodeString("ZLPViewFDBeadBTLFeat"))], 7);
  EXPECT_EQ(_events, 0);  // writes send nothing
}

TEST_F(SettingController, OneControllerServesEveryCallerAndTheFrameworkFindsIt) {
  auto first = Controller<Att>();
  HRESULT result = E_FAIL;
  auto second = Controller<Att>(&result);
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_NE(dynamic_cast<QRVStmViewCharacteristicCurvesSettingCtrl*>(first->GetImpl()), nullptr);
  // With no place to put the answer the call fails, even though the controller already exists.
  EXPECT_EQ(QRVStmViewCharacteristicCurvesSettingCtrl::GetController(Att::ClassId(), nullptr), E_FAIL);

  // Instance creation of the late type hands out the same controller, and its automation controller.
  for (int request = 0; request < 2; ++request) {
    void* made = nullptr;
    ASSERT_EQ(QRVInstantiateComponent(LateType, QRVISysSettingController::ClassId(), &made), S_OK);
    QRVISysSettingController_var controller;
    controller.Adopt(static_cast<QRVISysSettingController*>(made));
    // The two handles are of different interfaces, so the comparison is about the object behind
    // them, the one that GetController gave out.
    EXPECT_TRUE(controller == first);
  }
  void* automation = nullptr;
  ASSERT_EQ(QRVInstantiateComponent(LateType, QRVIASettingController::ClassId(), &automation), S_OK);
  QRVIASettingController_var held;
  held.Adopt(static_cast<QRVIASettingController*>(automation));
  EXPECT_NE(dynamic_cast<QRVStmViewCharacteristicCurvesAutoSettingCtrl*>(held.Get()), nullptr);

  QRVStmViewCharacteristicCurvesSettingCtrlExt extension;
  EXPECT_EQ(extension.CreateInstance(nullptr), E_FAIL);
}

TEST_F(SettingController, LocksAndInformationOfOneSetting) {
  // The lock is given as 2 here and as 1 in other tests, and both refuse writes; 0 unlocks.
  EXPECT_EQ(_settings->SetZLPViewFPFlgCutIMLLock(2), S_OK);
  EXPECT_EQ(_settings->SetZLPViewFPFlgCutIML(5), E_FAIL);
  QRVSettingInfo info;
  ASSERT_EQ(_settings->GetZLPViewFPFlgCutIMLInfo(&info), S_OK);
  EXPECT_STREQ(info.GetLock(), "L");
  EXPECT_STREQ(QRVSysSettingController::MapLevel(info), "Admin");
  // The refused write of 5 left no trace: the setting still counts as unmodified.
  EXPECT_FALSE(info.IsModified());
  EXPECT_STREQ(info.GetAttributeName(), "ZLPViewFPFlgCutIML");

  // The information alone unlocks and refreshes its one attribute.
  EXPECT_EQ(info.ChangeLock(0), S_OK);
  EXPECT_EQ(_settings->SetZLPViewFPFlgCutIML(5), S_OK);
  // info was filled while the setting was locked, so it is refreshed before it is read again. Its
  // state goes from "L", "Admin" and unmodified to "V", "User" and modified.
  EXPECT_EQ(info.Refresh(), S_OK);
  EXPECT_STREQ(info.GetLock(), "V");
  EXPECT_TRUE(info.IsModified());
  EXPECT_STREQ(QRVSysSettingController::MapLevel(info), "User");
  int value = 0;
  EXPECT_EQ(_settings->GetZLPViewFPFlgCutOML(value), S_OK);  // its neighbour untouched
  EXPECT_EQ(value, 1);

  // A null information is accepted here with S_OK, unlike the null answer of GetController, which
  // fails.
  EXPECT_EQ(_settings->GetZLPViewFPFlgCutIMLInfo(nullptr), S_OK);
  EXPECT_EQ(_events, 0);
}

TEST_F(SettingController, RollbackResetAndSaveEachSendOneUpdateEventCommitNone) {
  QRVSmSettingsTools tools;
  const QRVUnicodeString component(LateType);
  ASSERT_EQ(_settings->SetZLPViewFDSurfFlgIMLHF(3), S_OK);
  // The commit makes 3 the value to fall back on. The 4 set next is not committed, so cancelling
  // brings back 3 and not the shipped 1.
  EXPECT_EQ(_controller->Commit(0), S_OK);
  EXPECT_EQ(_events, 0);
  ASSERT_EQ(_settings->SetZLPViewFDSurfFlgIMLHF(4), S_OK);
  EXPECT_EQ(tools.CancelModification(component), S_OK);
  EXPECT_EQ(_events, 1);
  int value = 0;
  _settings->GetZLPViewFDSurfFlgIMLHF(value);
  EXPECT_EQ(value, 3);

  // A reset goes further back than a cancel: it drops the committed 3 as well and returns to the
  // shipped 1.
  EXPECT_EQ(tools.ResetUserSettingsValue(component), S_OK);
  EXPECT_EQ(_events, 2);
  _settings->GetZLPViewFDSurfFlgIMLHF(value);
  EXPECT_EQ(value, 1);

  EXPECT_EQ(_controller->Rollback(), S_OK);
  EXPECT_EQ(_events, 3);
  // A negative HRESULT is a failure; the test does not ask for a particular code, only that an
  // unknown component fails and sends no event.
  EXPECT_LT(tools.CancelModification(QRVUnicodeString("QRVNoSuchSettingCtrl")), 0);
  EXPECT_EQ(_events, 3);
}

TEST_F(SettingController, ASavedSettingIsReadByANewProcess) {
  ASSERT_EQ(_tools.WriteViewCharacteristicCurvesSettings(1, Names({"ZLPViewFPSurfFlgCLBBF"}), Values({0})),
            S_OK);
  // This commit through the tools saves the value for the child to read and sends one event,
  // whereas Commit(0) on the controller sends none.
  ASSERT_EQ(_tools.CommitModification(QRVUnicodeString(LateType)), S_OK);
  EXPECT_EQ(_events, 1);
  // The path holds the parent's process id because "self" would name the shell that runs the
  // command. The variable has to be set as well: a skipped test also ends with exit code 0, so
  // without it the child would pass without reading anything.
  const std::string child = "QRV_TEST_READ_SAVED_SETTINGS=1 /proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_filter=SavedSettings.ReadInAChildProcess >/dev/null 2>&1";
  EXPECT_EQ(std::system(child.c_str()), 0);
  // The saved file must not leak into later tests of this program.
  std::filesystem::remove_all(savedSettings);
}

// Run by the test above in a process of its own: the saved 0 of row 10, the shipped 1 elsewhere.
TEST(SavedSettings, ReadInAChildProcess) {
  if (!std::getenv(ChildVariable)) GTEST_SKIP() << "run by ASavedSettingIsReadByANewProcess";
  // No fixture is used here, since SetUp of SettingController would reset the settings and so lose
  // the saved 0 before it is read.
  QRVListValQRVUnicodeString names;
  QRVRawCollint values;
  ASSERT_EQ(QRVSmSettingsTools().ReadViewCharacteristicCurvesSettings(names, values), S_OK);
  ASSERT_EQ(names[10], QRVUnicodeString("ZLPViewFPSurfFlgCLBBF"));
  EXPECT_EQ(values[10], 0);
  EXPECT_EQ(values[9], 1);
}

TEST_F(SettingController, WritesByNameRefuseWhatTheyCannotDo) {
  int value = 0;
  // Counts that differ write nothing.
  EXPECT_EQ(_tools.WriteViewCharacteristicCurvesSettings(
                0, Names({"ZLPViewFDBeadBTLFeat", "ZLPViewFPBeadBTLFeat", "ZLPViewFDCircStampBTLFeat"}),
                Values({0, 0})),
            E_FAIL);
  // Three names came with two values, and not even the first pair was written.
  _settings->GetZLPViewFDBeadBTLFeat(value);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(_tools.WriteViewCharacteristicCurvesSettings(0, Names({}), Values({})), E_FAIL);

  // An unknown name fails both passes; the names before it are written.
  EXPECT_EQ(_tools.WriteViewCharacteristicCurvesSettings(
                0, Names({"ZLPViewFDBeadBTLFeat", "ZLPViewFDNothing"}), Values({6, 6})),
            E_FAIL);
  // The call answered E_FAIL, yet the 6 stays: a lenient write does not take back what it wrote
  // before the unknown name.
  _settings->GetZLPViewFDBeadBTLFeat(value);
  EXPECT_EQ(value, 6);

  // A locked setting: all or nothing fails, a lenient write passes over it and leaves its value.
  ASSERT_EQ(_settings->SetZLPViewFPBeadBTLFeatLock(1), S_OK);
  // The first name is locked and the second is free. The first argument of the write picks the
  // mode: 1 fails on the lock, 0 writes the second name and answers S_OK.
  const auto names = Names({"ZLPViewFPBeadBTLFeat", "ZLPViewFDCircStampBTLFeat"});
  EXPECT_EQ(_tools.WriteViewCharacteristicCurvesSettings(1, names, Values({0, 0})), E_FAIL);
  EXPECT_EQ(_tools.WriteViewCharacteristicCurvesSettings(0, names, Values({0, 0})), S_OK);
  _settings->GetZLPViewFPBeadBTLFeat(value);
  EXPECT_EQ(value, 1);
  _settings->GetZLPViewFDCircStampBTLFeat(value);
  EXPECT_EQ(value, 0);
  _settings->SetZLPViewFPBeadBTLFeatLock(0);

  QRVSettingInfo info;
  // The flag is a marker to see whether info is written to. The unknown name leaves it true; the
  // known one overwrites it with false, as the locked setting was never changed.
  info.SetModified(true);
  EXPECT_EQ(_tools.ReadViewCharacteristicCurveInfo(QRVUnicodeString("ZLPViewFDNothing"), &info), E_FAIL);
  EXPECT_TRUE(info.IsModified());
  EXPECT_EQ(_tools.ReadViewCharacteristicCurveInfo(QRVUnicodeString("ZLPViewFPBeadBTLFeat"), &info), S_OK);
  EXPECT_FALSE(info.IsModified());
}

// Shipped values without one setting of the table: the reads stop before it, in both tables.
class MissingSetting : public SettingController {
 protected:
  // Has to be called at the start of each test of this fixture, because TearDown restores the
  // environment from _shipped and removes _resources, both set here. The new directory goes in
  // front of the former search path, so its file is found first.
  void Ship(const std::string& left) {
    const char* shipped = std::getenv("QRV_RESOURCES");
    _shipped = shipped ? shipped : "";
    _resources =
        std::filesystem::temp_directory_path() / ("qrv-missing-setting-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_resources / "settings");
    std::ofstream out(_resources / "settings" / "Fenwardis.txt");
    QRVListValQRVUnicodeString codes, idents, keys, names;
    // The call fills four lists, but the settings file needs the names alone.
    QRVSmStandardTools::GetQDNStandardIdents(codes, idents, keys, names);
    for (const QRVUnicodeString& name : names)
      if (!(name == left.c_str())) out << name.c_str() << " = 1\n";
    // Closing writes out the buffered text, which must be in the file before Initialize makes the
    // controller read it.
    out.close();
    ::setenv("QRV_RESOURCES", (_resources.string() + (_shipped.empty() ? "" : ":" + _shipped)).c_str(), 1);
    Initialize();
  }
  void TearDown() override {
    if (_shipped.empty())
      ::unsetenv("QRV_RESOURCES");
    else
      ::setenv("QRV_RESOURCES", _shipped.c_str(), 1);
    // Has to follow the change of the variable, so that the controller reads the restored values
    // and the next test does not start with a setting missing.
    Initialize();
    std::filesystem::remove_all(_resources);
    SettingController::TearDown();
  }
  void Initialize() {
    auto* controller = dynamic_cast<QRVStmViewCharacteristicCurvesSettingCtrl*>(_settings->GetImpl());
    ASSERT_NE(controller, nullptr);
    controller->Initialize();
  }
  std::string _shipped;
  std::filesystem::path _resources;
};

TEST_F(MissingSetting, ReadsStopBeforeASettingWithoutValue) {
  Ship("ZLPViewFDSurfFlgBTLSuppBF");  // the fifth of the table
  QRVListValQRVUnicodeString names;
  QRVRawCollint values;
  ASSERT_EQ(_tools.ReadViewCharacteristicCurvesSettings(names, values), S_OK);
  ASSERT_EQ(names.Size(), 4);
  EXPECT_EQ(names[4], QRVUnicodeString("ZLPViewFPSurfFlgIMLBF"));
  EXPECT_EQ(values.Size(), 4);

  // Starts at 7 to show that a failed get still writes, and that it writes 0. The script call
  // below starts from 7 for the same reason.
  int value = 7;
  EXPECT_EQ(_settings->GetZLPViewFDSurfFlgBTLSuppBF(value), E_FAIL);
  EXPECT_EQ(value, 0);
  QRVIAStmViewCharacteristicCurvesSettingAtt_var automation = _settings;
  QRVDispatchArguments read{7};
  EXPECT_EQ(automation->Invoke("get_ZLPViewFDSurfFlgBTLSuppBF", read), E_FAIL);
  EXPECT_EQ(std::get<int>(read[0]), 0);
  QRVSettingInfo info;
  ASSERT_EQ(_settings->GetZLPViewFDSurfFlgBTLSuppBFInfo(&info), S_OK);
  EXPECT_STREQ(QRVSysSettingController::MapLevel(info), "None");
}

TEST_F(MissingSetting, NoRowIsReadWithoutTheFirstSetting) {
  Ship("ZLPViewFDSurfFlgOMLBF");
  QRVListValQRVUnicodeString names;
  // The entry shows that a failed read empties the list too. Without the first setting there is no
  // row to give, hence E_FAIL, while a gap at the fifth gave S_OK and four rows.
  names.Append(QRVUnicodeString("left over"));
  QRVRawCollint values;
  EXPECT_EQ(_tools.ReadViewCharacteristicCurvesSettings(names, values), E_FAIL);
  EXPECT_EQ(names.Size(), 0);
  EXPECT_EQ(values.Size(), 0);
}

TEST_F(SettingController, AScriptReachesTheFourOperationsOfEverySetting) {
  QRVIAStmViewCharacteristicCurvesSettingAtt_var automation = _settings;
  ASSERT_NE(automation.Get(), nullptr);
  QRVDispatchArguments arguments{-1};
  ASSERT_EQ(automation->Invoke("put_ZLPViewFDFlgHoleIML", arguments), S_OK);
  int value = 0;
  EXPECT_EQ(_settings->GetZLPViewFDFlgHoleIML(value), S_OK);
  EXPECT_EQ(value, -1);

  // Three empty values make room for the level, the lock state and the modified flag. A script
  // gets words such as "Unlocked" where the C++ information gives "V", and a short of -1 for true.
  QRVDispatchArguments info{QRVDispatchValue{}, QRVDispatchValue{}, QRVDispatchValue{}};
  ASSERT_EQ(automation->Invoke("GetZLPViewFDFlgHoleIMLInfo", info), S_OK);
  EXPECT_EQ(std::get<QRVUnicodeString>(info[0]), QRVUnicodeString("User"));
  EXPECT_EQ(std::get<QRVUnicodeString>(info[1]), QRVUnicodeString("Unlocked"));
  EXPECT_EQ(std::get<short>(info[2]), -1);

  QRVDispatchArguments lock{short(-1)};
  ASSERT_EQ(automation->Invoke("SetZLPViewFDFlgHoleIMLLock", lock), S_OK);
  QRVDispatchArguments write{5};
  EXPECT_EQ(automation->Invoke("put_ZLPViewFDFlgHoleIML", write), E_FAIL);
  QRVDispatchArguments read{QRVDispatchValue{}};
  EXPECT_EQ(automation->Invoke("get_ZLPViewFDFlgHoleIML", read), S_OK);
  // The refused write of 5 left the -1 from the start of the test, and a lock does not stop
  // reading.
  EXPECT_EQ(std::get<int>(read[0]), -1);
  lock = {short(0)};
  automation->Invoke("SetZLPViewFDFlgHoleIMLLock", lock);

  // The first and the last attribute of the interface, and the controller operations.
  QRVDispatchArguments first{QRVDispatchValue{}}, last{QRVDispatchValue{}}, none;
  // The interface has its own order: its first attribute is the fifth row of the settings table.
  EXPECT_EQ(automation->Invoke("get_ZLPViewFDSurfFlgBTLSuppBF", first), S_OK);
  EXPECT_EQ(automation->Invoke("get_ZLPViewFPOtherStampBTLFeat", last), S_OK);
  EXPECT_EQ(std::get<int>(last[0]), 1);
  EXPECT_EQ(automation->Invoke("Rollback", none), S_OK);
  EXPECT_EQ(_events, 1);
  EXPECT_EQ(_settings->GetZLPViewFDFlgHoleIML(value), S_OK);
  // The -1 was never committed, so the rollback returns to the 1 that SetUp committed.
  EXPECT_EQ(value, 1);
}

}  // namespace
