/*
 * Checks the tools that read the sheet metal standard of a document: graphic properties by curve
 * kind, visibility by view, lengths with units, and the comparison with a reference text. The
 * fixture gives each test a new document and a reference file of its own, and Check writes a text
 * there, runs the comparison and returns its status. The standard must be loaded through a
 * document before its manager can be had. It is found through QRV_RESOURCES, so the test that
 * changes this variable has to restore it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QRVDocument.h"
#include "QRVSmStandardTools.h"

namespace {

namespace fs = std::filesystem;

// Holds both an expected row and the values read. The fields after result stand in the order in
// which GetStandardCurvePropValue takes them, and the brace lists below depend on it.
struct CurveProperties {
  int kind;
  HRESULT result;
  int lineType, thickness, red, green, blue, trimmed, brokenDisplay;
  double breakingLength;
  int clearance;
  double clearanceLength;
};

class Standard : public ::testing::Test {
 protected:
  void SetUp() override {
    _document = QRVMake<QRVDocument>(nullptr);
    _reference = fs::temp_directory_path() / ("qrv-standard-reference-" + std::to_string(::getpid()));
  }
  void TearDown() override { fs::remove(_reference); }

  // The check of the shipped standard against a reference file of that text.
  int Check(const std::string& text, QRVDocument* document) {
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before the tools open it.
    std::ofstream(_reference) << text;
    QRVSmStandardTools tools;
    int status = -1;
    const HRESULT result =
        tools.TestQDNStandardReadInDocument(document, QRVUnicodeString(_reference.string()), status);
    // Ties the two answers together for each text checked: the call succeeds exactly when the
    // status is 0.
    EXPECT_EQ(SUCCEEDED(result), status == 0) << text;
    return status;
  }
  int Check(const std::string& text) { return Check(text, _document.Get()); }

  QRVHandle<QRVDocument> _document;
  fs::path _reference;
};

TEST_F(Standard, GivesTheGraphicPropertiesOfEveryCurveKind) {
  const CurveProperties cases[] = {
      {1, S_OK, 1, 2, 0, 0, 255, 0, 0, 5.0, 0, 1.0},
      {6, S_OK, 4, 2, 100, 100, 100, 0, 0, 5.0, 0, 1.0},
      {7, E_FAIL, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0.0},
      {0, E_FAIL, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0.0},
  };
  QRVSmStandardTools tools;
  ASSERT_EQ(tools.GetQDNStandard(_document.Get()), S_OK);
  for (const CurveProperties& expected : cases) {
    // The outputs start at -1, which no expected row holds, so a kind without properties, such as
    // 7 or 0, must really have them set to 0.
    CurveProperties got{expected.kind, E_FAIL, -1, -1, -1, -1, -1, -1, -1, -1.0, -1, -1.0};
    got.result = tools.GetStandardCurvePropValue(expected.kind, got.lineType, got.thickness, got.red,
                                                 got.green, got.blue, got.trimmed, got.brokenDisplay,
                                                 got.breakingLength, got.clearance, got.clearanceLength);
    // Adds the curve kind to the message of a failed check, as the loop runs the same lines for
    // each kind.
    SCOPED_TRACE(expected.kind);
    EXPECT_EQ(got.result, expected.result);
    EXPECT_EQ(got.lineType, expected.lineType);
    EXPECT_EQ(got.thickness, expected.thickness);
    EXPECT_EQ(got.red, expected.red);
    EXPECT_EQ(got.green, expected.green);
    EXPECT_EQ(got.blue, expected.blue);
    EXPECT_EQ(got.trimmed, expected.trimmed);
    EXPECT_EQ(got.brokenDisplay, expected.brokenDisplay);
    EXPECT_DOUBLE_EQ(got.breakingLength, expected.breakingLength);
    EXPECT_EQ(got.clearance, expected.clearance);
    EXPECT_DOUBLE_EQ(got.clearanceLength, expected.clearanceLength);
  }
  EXPECT_FALSE(tools.IsOldCCInContext());
}

TEST_F(Standard, LengthsAreReadInMillimetresAndMustBePositive) {
  double length = -1.0;
  EXPECT_EQ(QRVSmStandardTools::ComputeBreakingLength(QRVUnicodeString("5mm"), length), S_OK);
  EXPECT_DOUBLE_EQ(length, 5.0);
  EXPECT_EQ(QRVSmStandardTools::ComputeBreakingLength(QRVUnicodeString("2cm"), length), S_OK);
  EXPECT_DOUBLE_EQ(length, 20.0);
  EXPECT_EQ(QRVSmStandardTools::ComputeBreakingLength(QRVUnicodeString("0mm"), length), E_FAIL);
  // The rejected length is handed out as 0.0; it does not keep the 20.0 that "2cm" gave before.
  EXPECT_EQ(length, 0.0);
  EXPECT_EQ(QRVSmStandardTools::ComputeBreakingLength(QRVUnicodeString(""), length), E_FAIL);
}

TEST_F(Standard, BothTablesHoldTheSameRowsAndTheShippedStandardEveryViewNode) {
  QRVListValQRVUnicodeString codes, idents, keys, names, oldCodes, oldIdents, oldKeys, oldNames;
  ASSERT_EQ(QRVSmStandardTools::GetQDNStandardIdents(codes, idents, keys, names), S_OK);
  ASSERT_EQ(QRVSmStandardTools::GetQDNStandardIdentsOLD(oldCodes, oldIdents, oldKeys, oldNames), S_OK);
  ASSERT_EQ(codes.Size(), 46);
  ASSERT_EQ(oldCodes.Size(), 46);
  for (int row = 1; row <= 46; ++row) {
    EXPECT_EQ(codes[row], oldCodes[row]);
    EXPECT_EQ(idents[row], oldIdents[row]);
    EXPECT_EQ(names[row], oldNames[row]);
    // The tables have different keys in rows 1 to 20 and the same keys in rows 21 to 46.
    EXPECT_EQ(keys[row] == oldKeys[row], row > 20) << keys[row].c_str();
  }
  EXPECT_EQ(
      oldKeys[1],
      QRVUnicodeString("Fenwardis.CharacteristicCurves.View.Flanges.SurfacicFlange.BrakeFormed.OML.Folded"));

  QRVSmStandardTools tools;
  QRVIStandardManager* manager = nullptr;
  // No standard has been read yet, so there is no manager. The same call succeeds further down,
  // after the standard was read from the document.
  EXPECT_EQ(tools.GetStandardMgr(manager), E_FAIL);
  QRVListValQRVUnicodeString rows;
  QRVRawCollint visible;
  EXPECT_EQ(tools.ReadViewCharacteristicCurvesStandard(nullptr, rows, visible), E_FAIL);
  ASSERT_EQ(tools.ReadViewCharacteristicCurvesStandard(_document.Get(), rows, visible), S_OK);
  ASSERT_EQ(rows.Size(), 46);
  EXPECT_EQ(rows[1], QRVUnicodeString("OMLSurfFlgBFViewFD"));
  EXPECT_FALSE(tools.IsOldCCInContext());
  EXPECT_EQ(tools.GetStandardMgr(manager), S_OK);
  EXPECT_NE(manager, nullptr);
}

// Each key ends with its line break, so that a key and its value line can be joined directly, and
// a key alone can end a text.
const std::string ColorKey = "Fenwardis.CharacteristicCurves.Graphic.OML.Color\n";
const std::string LinetypeKey = "Fenwardis.CharacteristicCurves.Graphic.CLB.Linetype\n";
const std::string ThicknessKey = "Fenwardis.CharacteristicCurves.Graphic.IML.Thickness\n";
const std::string ViewKey = "Fenwardis.CharacteristicCurves.View.Flanges.BrakeFormed.OML.Folded\n";

// Builds four pairs, one for each sort of value: colour, line type, thickness and view. A caller
// can replace the colour line to spoil just one pair.
std::string Pairs(const std::string& color = "Color value : (0,0,255)") {
  return ColorKey + color + "\n" + LinetypeKey + "Linetype int : 4\n" + ThicknessKey + "Thickness int : 2\n" +
         ViewKey + "View name : YesNo, Value : 2\n";
}

// The status tells the stop: 0 when the pairs agree, 11 for a value that does not match, 10 when
// the text ends before a pair is complete or cannot be opened, and 8 without a document.
TEST_F(Standard, TheReferenceCheckComparesEveryPairAndSaysWhereItStopped) {
  EXPECT_EQ(Check(Pairs()), 0);
  EXPECT_EQ(Check("Reference values of the standard\n\n" + Pairs() + "   \n"), 0);  // lines before a key
  EXPECT_EQ(Check(Pairs("Color value : (0,0,254)")), 11);
  // This line has 15 characters and fails although its numbers are right; the default line "Color
  // value : (0,0,255)" has 23.
  EXPECT_EQ(Check(Pairs("Color:(0,0,255)")), 11);  // 20 characters or fewer never match
  EXPECT_EQ(Check(ViewKey + "View name : YesNo, Value : 1\n"), 11);
  EXPECT_EQ(Check(Pairs() + ColorKey), 10);  // ends after a key
  EXPECT_EQ(Check("no key at all\n"), 10);
  EXPECT_EQ(Check(ColorKey + ViewKey), 11);  // the second key is the first one's value
  EXPECT_EQ(Check("Fenwardis.CharacteristicCurves.Graphic.OML.Trimmed\nTrimmed name : YesNo, Value : 1\n"),
            11);
  EXPECT_EQ(Check(Pairs(), nullptr), 8);

  // A line longer than the read buffer is read whole.
  EXPECT_EQ(Check(ViewKey + std::string(300, 'x') + " name : YesNo, Value : 2\n"), 0);

  QRVSmStandardTools tools;
  int status = -1;
  EXPECT_EQ(tools.TestQDNStandardReadInDocument(_document.Get(), QRVUnicodeString("/nonexistent/reference"),
                                                status),
            E_FAIL);
  EXPECT_EQ(status, 10);
}

TEST_F(Standard, ValueLinesAreParsedByTheirMarkers) {
  EXPECT_EQ(QRVSmStandardTools::CompareInt(QRVUnicodeString("Linetype int : 4"), 4), S_OK);
  EXPECT_EQ(QRVSmStandardTools::CompareInt(QRVUnicodeString("int : 4 and more"), 4), E_FAIL);  // marker at 0
  // The marker is there but no number follows it, which is a failure too.
  EXPECT_EQ(QRVSmStandardTools::CompareInt(QRVUnicodeString("Linetype int : "), 4), E_FAIL);
  const QRVUnicodeString yesNo("YesNo");
  EXPECT_EQ(QRVSmStandardTools::CompareEnum(QRVUnicodeString("View name : YesNo, Value : 1"), yesNo, 1),
            S_OK);
  EXPECT_EQ(QRVSmStandardTools::CompareEnum(QRVUnicodeString("View name : OnOff, Value : 1"), yesNo, 1),
            E_FAIL);
  // The expected value is 0 on purpose: a missing number must not pass for a 0.
  EXPECT_EQ(QRVSmStandardTools::CompareEnum(QRVUnicodeString("View name : YesNo, Value : "), yesNo, 0),
            E_FAIL);
  EXPECT_EQ(QRVSmStandardTools::CompareColor(QRVUnicodeString("Some colour: (10,20,30)"), 10, 20, 30), S_OK);
  EXPECT_EQ(QRVSmStandardTools::CompareColor(QRVUnicodeString("Some colour: (10,20,30)"), 10, 20, 31),
            E_FAIL);
}

// With a standard file that cannot be read, found before the shipped one, the standard cannot be loaded.
TEST_F(Standard, ADocumentWithoutTheStandardFailsTheCheck) {
  const char* shipped = std::getenv("QRV_RESOURCES");
  const fs::path empty = fs::temp_directory_path() / ("qrv-no-standard-" + std::to_string(::getpid()));
  fs::create_directories(empty / "standards");
  // The element is never closed, so the file is found but is not well-formed XML.
  std::ofstream(empty / "standards" / "Fenwardis.xml") << "<Fenwardis";
  ::setenv("QRV_RESOURCES", empty.c_str(), 1);
  // From here to the restored variable there are only EXPECT checks. An ASSERT would leave the
  // test on failure, and later tests would look for the standard in the wrong directory.
  EXPECT_EQ(Check(Pairs()), 9);
  QRVSmStandardTools tools;
  QRVIStandardManager* manager = nullptr;
  EXPECT_EQ(tools.GetQDNStandard(QRVMake<QRVDocument>(nullptr).Get()), E_FAIL);
  EXPECT_EQ(tools.GetStandardMgr(manager), E_FAIL);
  if (shipped)
    ::setenv("QRV_RESOURCES", shipped, 1);
  else
    ::unsetenv("QRV_RESOURCES");
  fs::remove_all(empty);
}

}  // namespace
