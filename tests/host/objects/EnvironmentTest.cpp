/*
 * Exercises environment variables, named switches, global modes, release name comparison and files
 * opened by number. Switches, modes and the targeted version are process-wide, so each test that
 * changes one sets it back before it ends. The environment fixture unsets its variable after every
 * test, and the file fixture writes a small temporary file before each test and removes it
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "QRVEnv.h"
#include "QRVFile.h"
#include "QRVTestParamNames.h"
#include "QRVVersionManagement.h"

namespace {

constexpr char hopper[] = "QRVZLPConnectedHopper";

class Environment : public ::testing::Test {
 protected:
  // Runs even after a failed expectation, so a variable set by one test does not reach the next.
  void TearDown() override { ::unsetenv(hopper); }
};

TEST_F(Environment, ADefinedVariableAnswersZeroEvenEmptyAndIsReadAfresh) {
  // Starts non-null so that the reset to null on a failed lookup can be seen.
  const char* text = "unchanged";
  EXPECT_TRUE(FAILED(QRVGetEnvValue(hopper, &text)));
  EXPECT_EQ(text, nullptr);

  ::setenv(hopper, "0", 1);
  // The 0 returned here means that the variable is defined; it does not come from the text "0", as
  // the empty value below gives the same answer.
  EXPECT_EQ(QRVGetEnvValue(hopper, &text), 0);
  EXPECT_STREQ(text, "0");
  EXPECT_STREQ(QRVGetEnv(hopper), "0");

  ::setenv(hopper, "", 1);
  EXPECT_EQ(QRVGetEnvValue(hopper), 0);
  EXPECT_STREQ(QRVGetEnv(hopper), "");
}

TEST_F(Environment, NamedSwitchesIgnoreTheVariableAndAreOnOnlyOnceTheHostSaysSo) {
  // Both the object and the lookup by name must stay off for "0" and for "1": the variable's value
  // has no say.
  static const QRVZLPEnvVarManager declared(hopper);
  for (const char* value : {"0", "1"}) {
    ::setenv(hopper, value, 1);
    EXPECT_FALSE(QRVSheetMetal::IsActive(hopper)) << value;
    EXPECT_FALSE(declared.IsActive()) << value;
  }
  EXPECT_FALSE(QRVSheetMetal::IsActive("QRVNeverDeclared"));

  // The switch is found by name, so the object made earlier sees the change.
  QRVSheetMetal::SetActive(hopper, true);
  EXPECT_TRUE(declared.IsActive());
  // A name that no QRVZLPEnvVarManager here declares can be switched on as well.
  QRVSheetMetal::SetActive("QRVNeverDeclared", true);
  EXPECT_TRUE(QRVSheetMetal::IsActive("QRVNeverDeclared"));
  QRVSheetMetal::SetActive(hopper, false);
  QRVSheetMetal::SetActive("QRVNeverDeclared", false);
  EXPECT_FALSE(declared.IsActive());
}

TEST(Modes, AreOffUntilSet) {
  // Pairs a mode's getter with its setter so that one loop can check them all.
  struct Mode {
    bool (*get)();
    void (*set)(bool);
  };
  for (const Mode mode : {Mode{QRVZLPPreview::IsActivePreviewMode, QRVZLPPreview::SetActivePreviewMode},
                          Mode{QRVBendoraTraceDebugTool::isSheetMetalJournalActive,
                               QRVBendoraTraceDebugTool::SetSheetMetalJournalActive},
                          Mode{VersionManagement::IsQrvback, VersionManagement::SetQrvback}}) {
    EXPECT_FALSE(mode.get());
    mode.set(true);
    EXPECT_TRUE(mode.get());
    mode.set(false);
  }
}

// `expected` is -1 when the target is older than the release, 0 when they are equal and 1 when it
// is newer.
struct Comparison {
  const char* target;
  const char* release;
  int expected;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// otherwise it would print the struct's raw bytes.
void PrintTo(const Comparison& comparison, std::ostream* out) {
  *out << comparison.target << " vs " << comparison.release;
}

class Releases : public ::testing::TestWithParam<Comparison> {};

TEST_P(Releases, CompareByTheirNumbers) {
  const auto [target, release, expected] = GetParam();
  EXPECT_EQ(VersionManagement::Compare(target, release), expected);
}

// Numbers are compared as numbers: R9 comes before R10, though as text "9" sorts after "1". The G
// number outranks the R number, so G6R424 is older than G7R20, and a release with SP1 is newer
// than the same one without.
INSTANTIATE_TEST_SUITE_P(
    Names, Releases,
    ::testing::Values(Comparison{"QelvoG7R20", "QelvoG7R23", -1}, Comparison{"QelvoG7R23", "QelvoG7R20", 1},
                      Comparison{"QelvoG7R23", "QelvoG7R23", 0}, Comparison{"QelvoG7R9", "QelvoG7R10", -1},
                      Comparison{"QelvoG7R424", "QelvoG7R1000", -1},
                      Comparison{"QelvoG6R424", "QelvoG7R20", -1},
                      Comparison{"QelvoG7R23", "QelvoG7R23SP1", -1}),
    [](const auto& info) {
      // Test names must be unique within the suite; naming both sides in order keeps R20 against
      // R23 apart from R23 against R20.
      return QRVTestName(info.param.target) + "Against" + QRVTestName(info.param.release);
    });

TEST(TargetedVersion, IsTheNewestReleaseUnlessSet) {
  EXPECT_STREQ(VersionManagement::GetTargetedVersion(), VersionManagement::newestRelease);
  EXPECT_EQ(VersionManagement::Compare(VersionManagement::GetTargetedVersion(), "QelvoG7R23"), 1);
  VersionManagement::SetTargetedVersion("QelvoG7R20");
  EXPECT_EQ(VersionManagement::Compare(VersionManagement::GetTargetedVersion(), "QelvoG7R23"), -1);
  // A null version brings back the default.
  VersionManagement::SetTargetedVersion(nullptr);
  EXPECT_STREQ(VersionManagement::GetTargetedVersion(), VersionManagement::newestRelease);
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from sharing a file.
    _path = std::filesystem::temp_directory_path() / ("qrv-file-test-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test opens it. The last line has no newline on purpose.
    std::ofstream(_path) << "first line\nlast";
  }
  void TearDown() override { std::filesystem::remove(_path); }
  std::filesystem::path _path;
};

TEST_F(Files, EndOfFileAnswersOneWhileSomethingIsLeftToRead) {
  int number = 0;
  ASSERT_EQ(QRVFOpen(_path.c_str(), "r", &number), S_OK);
  char buffer[64];
  // The answer is the reverse of C's feof: 1 while there is more to read, 0 at the end.
  EXPECT_EQ(QRVFEof(number), 1);
  EXPECT_EQ(QRVFGets(buffer, sizeof buffer, number), S_OK);
  EXPECT_STREQ(buffer, "first line\n");
  EXPECT_EQ(QRVFEof(number), 1);
  EXPECT_EQ(QRVFGets(buffer, sizeof buffer, number), S_OK);
  EXPECT_STREQ(buffer, "last");
  EXPECT_EQ(QRVFEof(number), 0);
  EXPECT_TRUE(FAILED(QRVFGets(buffer, sizeof buffer, number)));

  EXPECT_EQ(QRVFClose(number), S_OK);
  EXPECT_TRUE(FAILED(QRVFClose(number)));
  // A closed number also answers 0, so a loop that reads while the answer is 1 stops.
  EXPECT_EQ(QRVFEof(number), 0);
}

TEST_F(Files, AFileThatCannotBeOpenedGivesNoNumber) {
  // Starts at -1 so that the 0 written on failure is visible.
  int number = -1;
  EXPECT_TRUE(FAILED(QRVFOpen((_path.string() + ".missing").c_str(), "r", &number)));
  EXPECT_EQ(number, 0);
}

}  // namespace
