// The sub-types of unfolded curves that the document's sheet-metal standard defines, imported from the
// standard file when the document has no such standard yet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "QRVTestPart.h"
#include "QRVZLPStandardTools.h"

namespace fs = std::filesystem;

namespace {

// Points QRV_RESOURCES at a temporary directory for the length of a test, so the standard is read
// from the file that WriteStandard puts there.
class StandardFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    _resources = fs::temp_directory_path() / ("standard-file-" + std::to_string(::getpid()));
    fs::create_directories(_resources / "standards");
    const char* previous = std::getenv("QRV_RESOURCES");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    _previous = previous ? previous : "";
    ::setenv("QRV_RESOURCES", _resources.c_str(), 1);
  }
  void TearDown() override {
    if (_previous.empty())
      ::unsetenv("QRV_RESOURCES");
    else
      ::setenv("QRV_RESOURCES", _previous.c_str(), 1);
    fs::remove_all(_resources);
  }
  // The standard file with these sub-types, "" standing for none.
  void WriteStandard(std::initializer_list<const char*> names) {
    std::ofstream file(_resources / "standards" / "Plorimant.xml");
    file << "<standard name=\"Plorimant\"><UnfoldedCurves><UserDefined>\n";
    // Tags count from 1, so the first name is written as SubType_1.
    int number = 0;
    for (const char* name : names) {
      ++number;
      file << "<SubType_" << number << "><Name type=\"Text\" v1=\"" << name << "\"/></SubType_" << number
           << ">\n";
    }
    file << "</UserDefined></UnfoldedCurves></standard>\n";
  }

  QRVTestPart part;
  // Must stay below part, since members are initialised in order of declaration and this one uses
  // part's container.
  QRVDocument document{part.Container()};
  fs::path _resources;
  std::string _previous;
};

}  // namespace

TEST_F(StandardFile, SubTypesAreReadInNumberOrderUpToTheFirstNone) {
  // Reading ends at "None", the third entry, so "Hidden" is not returned although it is in the
  // file.
  WriteStandard({"Scribe", "Bend line", "None", "Hidden"});
  QRVZLPStandardTools tools;
  ASSERT_EQ(tools.GetZLPStandard(&document), S_OK);
  QRVListValQRVUnicodeString names;
  ASSERT_EQ(tools.FindSubTypeNames(names), S_OK);
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(names[1], "Scribe");
  EXPECT_EQ(names[2], "Bend line");

  // Once imported the document keeps its standard, whatever becomes of the file.
  fs::remove(_resources / "standards" / "Plorimant.xml");
  // A new tools object, so the standard must come from the document and not from anything the
  // first one kept.
  QRVZLPStandardTools again;
  EXPECT_EQ(again.GetZLPStandard(&document), S_OK);
}

TEST_F(StandardFile, WithoutSubTypesOrWithoutTheFileNothingIsFound) {
  WriteStandard({});
  QRVZLPStandardTools tools;
  ASSERT_EQ(tools.GetZLPStandard(&document), S_OK);
  QRVListValQRVUnicodeString names;
  // A standard without sub-types is still imported with S_OK; the failure comes only when the
  // names are asked for.
  EXPECT_LT(tools.FindSubTypeNames(names), 0);
  EXPECT_EQ(names.Size(), 0);

  fs::remove(_resources / "standards" / "Plorimant.xml");
  // The fixture's document already holds its standard, so the missing file can be noticed only
  // with a new one.
  QRVTestPart other;
  QRVDocument empty{other.Container()};
  QRVZLPStandardTools missing;
  EXPECT_LT(missing.GetZLPStandard(&empty), 0);
  EXPECT_LT(missing.FindSubTypeNames(names), 0);
  EXPECT_LT(missing.GetZLPStandard(nullptr), 0);
}
