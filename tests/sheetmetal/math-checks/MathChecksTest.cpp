// The consistency check of the library's tolerant math classes against the platform's: its framed report
// and exit number on the library's own classes, a failing check among the three, the framework's lists
// and report, and the public check's answers when it holds no check.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVZLPCXCheckMathematics.h"
#include "QRVZLPCheck.h"
#include "QRVZLPCheckMathematicsImpl.h"
#include "SheetFixtures.h"

namespace {

std::vector<std::string> LinesOf(const QRVUnicodeString& report) {
  std::vector<std::string> lines;
  std::istringstream text(report.Std());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

const std::string Limit(59, '-');

// The report of the three checks when every comparison holds, or with the point check's comparisons
// failing from the given one on.
std::vector<std::string> ExpectedReport(bool passed, int pointFailingFrom = 5) {
  const auto mark = [&](const std::string& label, int position) {
    return position >= pointFailingFrom ? label + " KO  !!!!" : label + " OK";
  };
  std::vector<std::string> lines = {Limit, "-> Check Mathematics", Limit, "--> Check Math Point"};
  const char* points[] = {"QRVZLPMathPoint  == QRVMathPoint", "QRVZLPMathPoint  == QRVZLPMathPoint",
                          "QRVZLPMathPoint  != QRVMathPoint", "QRVZLPMathPoint  != QRVZLPMathPoint"};
  for (int i = 0; i < 4; ++i) lines.push_back(mark(points[i], i + 1));
  lines.insert(lines.end(), {"<-- Check Math Point", Limit, Limit, "--> Check Math Vector"});
  for (const char* label : {"QRVZLPMathVector  == QRVMathVector", "QRVZLPMathVector  == QRVZLPMathVector",
                            "QRVZLPMathVector  != QRVMathVector", "QRVZLPMathVector  != QRVZLPMathVector",
                            "Is Parallel ", "Is Orthogonal "})
    lines.push_back(std::string(label) + " OK");
  lines.insert(lines.end(), {"<-- Check Math Vector", Limit, Limit, "--> Check Math Transformation"});
  for (const char* label :
       {"QRVZLPMathTransformation  == QRVMathTransformation",
        "QRVZLPMathTransformation  == QRVZLPMathTransformation",
        "QRVZLPMathTransformation  != QRVMathTransformation",
        "QRVZLPMathTransformation  != QRVZLPMathTransformation", "Is Rotation", "Is Translation"})
    lines.push_back(std::string(label) + " OK");
  lines.insert(lines.end(), {"<-- Check Math Transformation", Limit,
                             passed ? "Check is OK" : "Check is KO !!!!", "<- Check Mathematics", Limit});
  return lines;
}

TEST(MathematicsCheck, TheLibrarysMathAgreesWithThePlatformsAndTheReportSaysSo) {
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  const std::unique_ptr<QRVZLPCheckMathematics> check(QRVCreateQRVZLPCheckMathematics(configuration.Get()));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetSoftwareConfiguration(), configuration.Get());
  EXPECT_TRUE(check->GetMessage().IsEmpty()) << "no report before a run";

  EXPECT_EQ(check->Check(), 0);
  EXPECT_EQ(check->GetExitNumber(), 0);
  EXPECT_EQ(LinesOf(check->GetMessage()), ExpectedReport(true));
  QRVListPtrQRVCell cells;
  for (const auto get :
       {&QRVZLPCheck::GetErrorCells, &QRVZLPCheck::GetWarningCells, &QRVZLPCheck::GetGoodCells}) {
    EXPECT_EQ(((*check).*get)(cells), 0);
    EXPECT_TRUE(cells.IsEmpty());
  }

  // A second run gives its own report only.
  EXPECT_EQ(check->Check(), 0);
  EXPECT_EQ(LinesOf(check->GetMessage()), ExpectedReport(true));

  // The values a check is run with are kept; the mathematics check reads none of them.
  EXPECT_EQ(check->SetThickness(2.5), 0);
  EXPECT_EQ(check->SetResolveMode(1), 0);
  EXPECT_EQ(check->SetSoftwareConfiguration(nullptr), 0);
  EXPECT_EQ(check->GetThickness(), 2.5);
  EXPECT_EQ(check->GetResolveMode(), 1);
  EXPECT_EQ(check->GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(check->Check(), 0);
}

// A point check as a tolerant equality accepting 1.5 resolutions would answer: its two comparisons of
// points apart come out wrong. The other checks still run, and the exit number counts every comparison.
class LoosePointCheck : public QRVZLPCXCheckMathematics {
 public:
  using QRVZLPCXCheckMathematics::QRVZLPCXCheckMathematics;

 protected:
  HRESULT CheckMathPoint(int& count) override {
    Open("Math Point");
    bool holds = true;
    holds &= Compare("QRVZLPMathPoint  == QRVMathPoint", true, count);
    holds &= Compare("QRVZLPMathPoint  == QRVZLPMathPoint", true, count);
    holds &= Compare("QRVZLPMathPoint  != QRVMathPoint", false, count);
    holds &= Compare("QRVZLPMathPoint  != QRVZLPMathPoint", false, count);
    Close("Math Point");
    return holds ? 0 : E_FAIL;
  }
};

TEST(MathematicsCheck, AFailingComparisonFailsTheCheckAfterAllThreeRan) {
  QRVZLPCheckMathematicsImpl check(std::make_unique<LoosePointCheck>(nullptr));
  EXPECT_EQ(check.Check(), E_FAIL);
  EXPECT_EQ(check.GetExitNumber(), 16);
  EXPECT_EQ(LinesOf(check.GetMessage()), ExpectedReport(false, 3));
}

// A check of its own on the drilled plate: what the framework keeps of a run, and what it starts again
// from at the next.
class PlateCheck : public QRVZLPCXCheck {
 public:
  PlateCheck(QRVBody* plate) : QRVZLPCXCheck(nullptr), _plate(plate) {}
  HRESULT code = E_FAIL;

 protected:
  HRESULT RunChecks() override {
    const QRVListPtrQRVCell faces = _plate->GetAllCells(2);
    QRVListPtrQRVCell edges;
    GetCommonEdges(faces, faces, edges);
    AddGoodCells(edges);
    AddErrorCell(faces[1]);
    AddWarningCells({faces[2], faces[3]});
    AddMessage(QRVUnicodeString());
    AddMessage(QRVUnicodeString("edges shared"));
    SetExitNumber(7);
    return code;
  }
  QRVUnicodeString GetCheckName() const override { return QRVUnicodeString("Plate"); }

 private:
  QRVBody* _plate;
};

TEST(CheckFramework, ARunKeepsItsCellsReportAndExitNumberAndTheNextStartsAfresh) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVBody* plate = MakeQualifiedPlate(*factory, 100, 50);
  ASSERT_NE(plate, nullptr);
  auto* own = new PlateCheck(plate);
  QRVZLPCheckMathematicsImpl check{std::unique_ptr<QRVZLPCXCheck>(own)};
  EXPECT_EQ(check.Check(), E_FAIL);
  EXPECT_EQ(LinesOf(check.GetMessage()),
            (std::vector<std::string>{Limit, "-> Check Plate", "edges shared", "Check is KO !!!!",
                                      "<- Check Plate", Limit}))
      << "an empty text adds no line";
  EXPECT_EQ(check.GetExitNumber(), 7);
  QRVListPtrQRVCell cells;
  check.GetGoodCells(cells);
  EXPECT_EQ(cells.Size(), plate->GetCellCount(1)) << "every edge of a closed solid joins two of its faces";
  check.GetErrorCells(cells);
  EXPECT_EQ(cells.Size(), 1);
  check.GetWarningCells(cells);
  EXPECT_EQ(cells.Size(), 2);

  own->code = 1;  // a success with a meaning still passes
  EXPECT_EQ(check.Check(), 1);
  EXPECT_EQ(LinesOf(check.GetMessage())[3], "Check is OK");
  check.GetErrorCells(cells);
  EXPECT_EQ(cells.Size(), 1) << "the lists start empty at each run";
}

TEST(CheckFramework, WithoutACheckThePublicCheckFailsAndAnswersNothing) {
  QRVZLPCheckMathematicsImpl check(nullptr);
  EXPECT_EQ(check.SetThickness(1), E_FAIL);
  EXPECT_EQ(check.SetSoftwareConfiguration(nullptr), E_FAIL);
  EXPECT_EQ(check.SetResolveMode(1), E_FAIL);
  EXPECT_EQ(check.Check(), E_FAIL);
  EXPECT_EQ(check.GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(check.GetThickness(), 0.0);
  EXPECT_EQ(check.GetResolveMode(), 0);
  EXPECT_TRUE(check.GetMessage().IsEmpty());
  EXPECT_EQ(check.GetExitNumber(), 0);
  QRVListPtrQRVCell cells;
  cells.Append(nullptr);
  for (const auto get :
       {&QRVZLPCheck::GetErrorCells, &QRVZLPCheck::GetWarningCells, &QRVZLPCheck::GetGoodCells}) {
    cells.Append(nullptr);
    EXPECT_EQ((check.*get)(cells), E_FAIL);
    EXPECT_TRUE(cells.IsEmpty()) << "the output is emptied first";
  }
}

}  // namespace
