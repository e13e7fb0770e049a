// The nesting operator on real flat parts: the wall of 100 x 50 x 2 laid out on stock sheets, with and
// without the grain constraint, its checks, the numbering of its copies and its replay record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMathStreaming.h"
#include "QRVSheetPart.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopCopies.h"
#include "QRVTopMeasures.h"
#include "QRVZLPNestingOperator.h"
#include "StockParts.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Resolution = 1e-3;

SheetPart MakeWall() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  return part;
}

// A sheet of X x Y x 2 on the canonical axis, margins 10 and 10, gap 5, automatic criterion.
struct Sheet {
  double x = 1000, y = 500, thickness = 2;
  bool grain = false;
  QRVMathDirection bodyGrain{1, 0, 0};
  QRVMathDirection sheetGrain{1, 0, 0};
  int criterion = 0;
};

struct Outcome {
  std::string error;  // the key of the error thrown, empty on success
  QRVBody* result = nullptr;
  int count = 0;
  std::vector<QRVMathTransformation> transformations;
  std::vector<int> kinds, columns, rows;
  std::unique_ptr<QRVZLPNestingOperator> op;
};

// What a run with the preview of the criteria shows of each: the criterion, its copies, their count and
// its code, slot by slot.
struct Preview {
  std::vector<int> criteria;
  std::vector<QRVBody*> bodies;
  std::vector<int> counts;
  std::vector<HRESULT> codes;
};
Preview PreviewOf(const Outcome& outcome) {
  Preview preview;
  outcome.op->GetPreviewCriteriaResults(preview.criteria, preview.bodies, preview.counts, preview.codes);
  return preview;
}

double Volume(const QRVBody* body) {
  QRVTopData topData;
  std::unique_ptr<QRVDynMassProperties3D> mass(
      QRVPGMDynCreateMassProperties3D(body->GetFactory(), &topData, const_cast<QRVBody*>(body)));
  if (!mass) return 0;
  mass->Run();
  return mass->GetVolume();
}

class NestingOperator : public SuitePartTest<MakeWall> {
 protected:
  static SheetPart& Wall() { return SuitePart(); }
  QRVBody* Flat() const { return Wall().Flat(); }
  QRVFace* BottomFace() const { return Wall().FaceAt("MfUnfoldedView", {50, 25, 0}); }

  std::unique_ptr<QRVZLPNestingOperator> Make(const Sheet& sheet, QRVBody* body, const QRVCell* fixed) {
    QRVTopData topData(configuration.Get(), &journal);
    auto op = std::make_unique<QRVZLPNestingOperator>(Flat()->GetFactory(), topData);
    op->SetBody(body);
    op->SetBodyFixedCell(fixed);
    op->SetSheetDimensions(sheet.x, sheet.y);
    op->SetThickness(sheet.thickness);
    op->SetMinDistanceBetweenParts(5);
    op->SetMinDistanceFromBoundaries(10, 10);
    op->SetCriterion(static_cast<QRVZLPNestingOperator::QRVZLPNestingCriterion>(sheet.criterion));
    if (sheet.grain) {
      op->SetOrientationCstType(QRVZLPNestingOperator::GrainDirectionCst);
      op->SetBodyGrainDirection(sheet.bodyGrain);
      op->SetSheetGrainDirection(sheet.sheetGrain);
    }
    return op;
  }

  static Outcome Run(std::unique_ptr<QRVZLPNestingOperator> op) {
    Outcome outcome;
    try {
      op->Run();
    } catch (const QRVException& e) {
      outcome.error = e.Error() ? e.Error()->GetMsgKey() : "an error without key";
    }
    outcome.result = op->GetResult();
    op->GetNumberOfNestingParts(outcome.count);
    op->GetTransformations(outcome.transformations, outcome.kinds, outcome.columns, outcome.rows);
    outcome.op = std::move(op);
    return outcome;
  }

  Outcome Nest(const Sheet& sheet) { return Run(Make(sheet, Flat(), BottomFace())); }

  // Every copy inside the box [10, X - 10] x [10, Y - 10] x [0, t] and any two at least 5 apart; the copies
  // of the wall are rectangles along the axes, so their boxes are their shapes.
  static void ExpectSoundLayout(const QRVBody* result, const Sheet& sheet) {
    const QRVMathBox box(
        {10 - Resolution, 10 - Resolution, -Resolution},
        {sheet.x - 10 + Resolution, sheet.y - 10 + Resolution, sheet.thickness + Resolution});
    std::vector<QRVMathBox> boxes;
    for (const QRVDomain* lump : result->GetDomains()) {
      QRVMathBox b;
      lump->GetBoundingBox(b);
      EXPECT_TRUE(box.IsContaining(b)) << "a copy leaves the sheet's box";
      boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        ASSERT_GE(boxes[i].DistanceTo(boxes[j]), 5 - Resolution) << "copies " << i << " and " << j;
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{nullptr};
};

// With the grain constraint the copies keep the part's grain along the sheet's, turned at most by a half
// turn: along X the grid is 9 x 8, along Y 17 x 4. Without it the engine may turn the copies and finds at
// least as many.
TEST_F(NestingOperator, TheWallIsLaidOutAlongTheGrainOfTheSheet) {
  struct Case {
    const char* name;
    Sheet sheet;
    int count;  // exact, or the least without constraint
    QRVMathVector grainImage;
  };
  const Case cases[] = {
      {"both grains along X", {.grain = true}, 72, {1, 0, 0}},
      {"the sheet's grain along Y", {.grain = true, .sheetGrain = {0, 1, 0}}, 68, {0, 1, 0}},
      {"no constraint", {}, 72, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Nest(c.sheet);
    ASSERT_EQ(outcome.error, "");
    ASSERT_TRUE(outcome.result);
    if (c.sheet.grain)
      EXPECT_EQ(outcome.count, c.count);
    else
      EXPECT_GE(outcome.count, c.count);
    EXPECT_EQ(outcome.result->GetDomainCount(), outcome.count);
    EXPECT_NEAR(Volume(outcome.result), outcome.count * 10000.0, 1e-3 * outcome.count);
    EXPECT_EQ(int(outcome.transformations.size()), outcome.count);
    ExpectSoundLayout(outcome.result, c.sheet);
    if (!c.sheet.grain) continue;
    for (const QRVMathTransformation& t : outcome.transformations) {
      const QRVMathVector image = t * QRVMathVector(1, 0, 0);
      ASSERT_TRUE(image.IsParallel(c.grainImage, 1e-9))
          << image.GetX() << ", " << image.GetY() << ", " << image.GetZ();
    }
  }
}

// On a strip of 1000 x 70 the wall fits in one row of nine; numbered from the plate's centre, the copies
// take the columns 1 to 9 by increasing x and all lie in row 1. Its record replays to the same layout.
TEST_F(NestingOperator, OneRowOfCopiesIsNumberedByColumnAndReplays) {
  const Sheet strip{.x = 1000, .y = 70};
  auto op = Make(strip, Flat(), BottomFace());
  op->SetPointToComputeJournalInfos(1, {50, 25, 1});
  QRVKBWStream written;
  op->WriteInput(written);
  const Outcome outcome = Run(std::move(op));
  ASSERT_EQ(outcome.error, "");
  ASSERT_EQ(outcome.count, 9);
  ExpectSoundLayout(outcome.result, strip);
  std::vector<std::pair<double, int>> byX;
  for (std::size_t i = 0; i < outcome.transformations.size(); ++i) {
    EXPECT_EQ(outcome.kinds[i], 2);
    EXPECT_EQ(outcome.rows[i], 1);
    byX.emplace_back((outcome.transformations[i] * QRVMathPoint(50, 25, 1)).GetX(), outcome.columns[i]);
  }
  std::sort(byX.begin(), byX.end());
  for (std::size_t i = 0; i < byX.size(); ++i) EXPECT_EQ(byX[i].second, int(i) + 1);

  // The operator's journal creates each copy's cells with its column and row: "1,1" to "9,1".
  std::set<std::string> names;
  for (QRVDomain* lump : outcome.result->GetDomains()) {
    const QRVListPtrQRVCell faces = lump->GetAllCells(2);
    ASSERT_FALSE(faces.IsEmpty());
    QRVListPtrQRVKBWJournal reports;
    journal.SearchReportsAbout(faces[1], reports);
    for (QRVKBWJournal* report : reports)
      if (const QRVKBWJournalItem* item = report->CastToReportItem(); item && item->GetAssociatedInfo())
        names.insert(item->GetAssociatedInfo()->GetName().Std());
  }
  EXPECT_EQ(names, (std::set<std::string>{"1,1", "2,1", "3,1", "4,1", "5,1", "6,1", "7,1", "8,1", "9,1"}));

  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(Flat()->GetFactory());
  const Outcome replayed =
      Run(std::unique_ptr<QRVZLPNestingOperator>(QRVLoadQRVZLPNestingOperator(reader, nullptr, 1)));
  ASSERT_EQ(replayed.error, "");
  EXPECT_EQ(replayed.op->GetBody(), Flat());
  EXPECT_EQ(replayed.op->GetFixedCell(), BottomFace());
  ASSERT_EQ(replayed.transformations.size(), outcome.transformations.size());
  for (std::size_t i = 0; i < outcome.transformations.size(); ++i) {
    double a[12], b[12];
    outcome.transformations[i].GetCoef(a);
    replayed.transformations[i].GetCoef(b);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(a[k], b[k], 1e-9);
  }

  // The top output holds the nine transformations and their triples.
  QRVKBWStream top;
  outcome.op->WriteTopOutput(top);
  QRVKBWStream topReader(top.GetBytes());
  auto empty = std::make_unique<QRVZLPNestingOperator>(Flat()->GetFactory(), QRVTopData());
  empty->ReadTopOutput(topReader);
  std::vector<QRVMathTransformation> transformations;
  std::vector<int> kinds, columns, rows;
  empty->GetTransformations(transformations, kinds, columns, rows);
  EXPECT_EQ(transformations.size(), 9u);
  EXPECT_EQ(kinds, outcome.kinds);
  EXPECT_EQ(columns, outcome.columns);
}

TEST_F(NestingOperator, EveryBadInputNamesItsError) {
  QRVBody* folded = Wall().Folded();
  QRVCell* edge = Flat()->GetAllCells(1)[1];
  QRVFace* foreign = Wall().FaceAt("MfDefault3DView", {50, 25, 0});
  ASSERT_NE(foreign, BottomFace());
  struct Case {
    const char* name;
    Sheet sheet;
    QRVBody* body;
    const QRVCell* fixed;
    const char* key;
  };
  const Case cases[] = {
      {"X = 0", {.x = 0}, Flat(), BottomFace(), "QRVZLPNestingOperatorError_ERR_0005"},
      {"Y = 0", {.y = 0}, Flat(), BottomFace(), "QRVZLPNestingOperatorError_ERR_0006"},
      {"thickness 0", {.thickness = 0}, Flat(), BottomFace(), "QRVZLPNestingOperatorError_ERR_0007"},
      {"an edge as fixed cell", {}, Flat(), edge, "QRVZLPNestingOperatorError_ERR_0008"},
      {"a face of another body", {}, Flat(), foreign, "QRVZLPNestingOperatorError_ERR_0004"},
      {"the body grain along the face's normal",
       {.grain = true, .bodyGrain = {0, 0, 1}},
       Flat(),
       BottomFace(),
       "QRVZLPNestingOperatorError_ERR_0010"},
      {"the sheet grain along the sheet's normal",
       {.grain = true, .sheetGrain = {0, 0, 1}},
       Flat(),
       BottomFace(),
       "QRVZLPNestingOperatorError_ERR_0011"},
      {"no body", {}, nullptr, nullptr, "QRVZLPNestingOperatorError_ERR_0002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Run(Make(c.sheet, c.body, c.fixed));
    EXPECT_EQ(outcome.error, c.key);
    EXPECT_FALSE(outcome.result);
  }
  ASSERT_TRUE(folded);
}

// Turned over, in groups of two, or on a strip too narrow for any copy: the layout stays sound, and a sheet
// that holds no copy is no failure of the operator but a run without result.
TEST_F(NestingOperator, CopiesTurnOverGoInGroupsOrDoNotFit) {
  struct Case {
    const char* name;
    Sheet sheet;
    unsigned char upsideDown;
    int group;
    int least, most;
  };
  const Case cases[] = {
      {"turned over", {}, 1, 0, 72, 1000},
      {"in groups of two", {.grain = true}, 0, 2, 60, 72},
      {"a strip of 1000 x 40", {.x = 1000, .y = 40}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = Make(c.sheet, Flat(), BottomFace());
    op->SetUpsideDown(c.upsideDown);
    op->SetNumberOfPartsInsidePattern(c.group);
    const Outcome outcome = Run(std::move(op));
    ASSERT_EQ(outcome.error, "");
    EXPECT_GE(outcome.count, c.least);
    EXPECT_LE(outcome.count, c.most);
    if (c.group > 1) {
      EXPECT_EQ(outcome.count % c.group, 0);
    }
    if (c.most == 0) {
      EXPECT_FALSE(outcome.result);
      continue;
    }
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->GetDomainCount(), outcome.count);
    EXPECT_NEAR(Volume(outcome.result), outcome.count * 10000.0, 1e-3 * outcome.count);
    ExpectSoundLayout(outcome.result, c.sheet);
  }
}

// The automatic criterion runs the three criteria one after another and keeps the first of those that
// place the most copies: its layout is, placement for placement, the one that criterion gives on its own,
// also with the copies turned over or in groups, whose settings each run keeps. The preview of the three
// keeps each one's layout as that criterion alone makes it.
TEST_F(NestingOperator, TheAutomaticCriterionKeepsTheLayoutOfTheBestCriterionRunAlone) {
  struct Case {
    const char* name;
    Sheet sheet;
    unsigned char upsideDown;
    int group;
  };
  const Case cases[] = {
      {"free", {.x = 530, .y = 410}, 0, 0},
      {"along the grain, turned over", {.x = 530, .y = 410, .grain = true}, 1, 0},
      {"in groups of two", {.x = 530, .y = 410, .grain = true}, 0, 2},
  };
  const auto nest = [&](const Case& c, int criterion) {
    Sheet sheet = c.sheet;
    sheet.criterion = criterion;
    auto op = Make(sheet, Flat(), BottomFace());
    op->SetUpsideDown(c.upsideDown);
    op->SetNumberOfPartsInsidePattern(c.group);
    return Run(std::move(op));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome automatic = nest(c, QRVZLPNestingOperator::Automatic);
    ASSERT_EQ(automatic.error, "");
    int best = 0, most = -1;
    std::vector<Outcome> alone;
    for (int criterion = 1; criterion <= 3; ++criterion) {
      alone.push_back(nest(c, criterion));
      ASSERT_EQ(alone.back().error, "") << criterion;
      if (alone.back().count > most) most = alone.back().count, best = criterion;
    }
    ASSERT_GT(most, 0);
    EXPECT_EQ(automatic.count, most);
    const Outcome& chosen = alone[best - 1];
    ASSERT_EQ(automatic.transformations.size(), chosen.transformations.size()) << best;
    for (std::size_t i = 0; i < chosen.transformations.size(); ++i) {
      double a[12], b[12];
      automatic.transformations[i].GetCoef(a);
      chosen.transformations[i].GetCoef(b);
      for (int k = 0; k < 12; ++k) ASSERT_EQ(a[k], b[k]) << "copy " << i << ", criterion " << best;
    }
    ASSERT_TRUE(automatic.result);
    EXPECT_EQ(automatic.result->GetDomainCount(), most);
    ExpectSoundLayout(automatic.result, c.sheet);

    // The preview keeps each criterion's layout: copy for copy where that criterion alone puts it.
    Sheet sheet = c.sheet;
    sheet.criterion = QRVZLPNestingOperator::Automatic;
    auto op = Make(sheet, Flat(), BottomFace());
    op->SetUpsideDown(c.upsideDown);
    op->SetNumberOfPartsInsidePattern(c.group);
    op->SetPreviewCriteria(1);
    const Outcome preview = Run(std::move(op));
    ASSERT_EQ(preview.error, "");
    const auto [criteria, bodies, counts, codes] = PreviewOf(preview);
    ASSERT_EQ(bodies.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot + 1);
      EXPECT_EQ(counts[slot], alone[slot].count);
      ASSERT_TRUE(bodies[slot] && alone[slot].result);
      ASSERT_EQ(bodies[slot]->GetDomainCount(), alone[slot].result->GetDomainCount());
      for (int d = 1; d <= bodies[slot]->GetDomainCount(); ++d) {
        QRVMathBox shown, laid;
        bodies[slot]->GetDomain(d)->GetBoundingBox(shown);
        alone[slot].result->GetDomain(d)->GetBoundingBox(laid);
        QRVMathPoint a, b, p, q;
        shown.GetExtremities(a, b);
        laid.GetExtremities(p, q);
        ASSERT_LT(a.DistanceTo(p) + b.DistanceTo(q), Resolution) << "copy " << d;
      }
    }
  }
}

// A body of two lumps, the wall and its copy 50 further along x, is offered to the engine as two bodies
// that move together: each layout copy holds both lumps, 250 x 50 with the gap between them, so the sheet
// takes 3 x 8 of them along the grain.
TEST_F(NestingOperator, ABodyOfTwoLumpsIsLaidOutAsOnePart) {
  QRVTopData quiet;
  std::unique_ptr<QRVDynTransformation> move(QRVCreateDynTransformation(
      Flat()->GetFactory(), &quiet, Flat(), QRVMathTransformation(QRVMathVector(150, 0, 0))));
  move->Run();
  QRVBody* moved = move->GetResult();
  ASSERT_TRUE(moved);
  QRVBody* pair = Flat()->GetFactory()->CreateBody(0);
  for (QRVBody* body : {Flat(), moved})
    for (QRVDomain* domain : body->GetDomains()) pair->AddDomain(*domain);
  pair->Completed(0);
  const Sheet sheet{.grain = true};
  const Outcome outcome = Run(Make(sheet, pair, BottomFace()));
  ASSERT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.count, 24);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->GetDomainCount(), 48);
  EXPECT_NEAR(Volume(outcome.result), 24 * 20000.0, 0.1);
  ExpectSoundLayout(outcome.result, sheet);
  // The pair gives its domains back before it goes, so that the wall keeps its own.
  for (QRVDomain* domain : QRVList<QRVDomain*>(pair->GetDomains())) pair->RemoveDomain(*domain);
  EXPECT_EQ(Flat()->GetDomainCount(), 1);
}

TEST(NestingOperatorOnTheBracket, ABendFaceHasNoPlaneToLieOn) {
  SheetPart bracket = MakeBracket();
  // A point on the bend's inner face, R 4 about the line x = 100, z = 6.
  QRVFace* bend =
      bracket.FaceAt("MfDefault3DView", {100 + 4 * std::sin(Pi / 4), 25, 6 - 4 * std::cos(Pi / 4)});
  ASSERT_TRUE(bend);
  QRVTopData topData;
  QRVZLPNestingOperator op(bracket.Folded()->GetFactory(), topData);
  op.SetBody(bracket.Folded());
  op.SetBodyFixedCell(bend);
  op.SetSheetDimensions(1000, 500);
  op.SetThickness(2);
  try {
    op.Run();
    ADD_FAILURE() << "the run should fail";
  } catch (const QRVException& e) {
    EXPECT_STREQ(e.Error()->GetMsgKey(), "QRVZLPNestingOperatorError_ERR_0009");
  }
}

// A record of version 1 has neither criterion nor Y margin: it replays automatic, with the Y margin the X
// margin's. Versions 0 and 4 give no operator.
TEST_F(NestingOperator, OlderRecordsReplayWithTheirDefaults) {
  const auto record = [&](short version, double margin, std::uint32_t criterion) {
    auto op = Make({}, Flat(), BottomFace());
    QRVKBWStream stream;
    op->QRVTopOperator::WriteInput(stream);
    QRVStreamPosition position = 0;
    short header = 1;
    stream.OpenWriteStreamHeader(position, header, 1);
    stream.WriteShort(version, "Version");
    stream.WriteULong(Flat()->GetPersistentTag());
    stream.WriteULong(BottomFace()->GetPersistentTag());
    QRVWriteVector(stream, QRVMathVector(1, 0, 0));
    stream.WriteULong(1);
    stream.WriteBoolean(false);
    QRVWriteAxis(stream, QRVMathAxis());
    for (double value : {1000.0, 500.0, 2.0}) stream.WriteDouble(value);
    QRVWriteVector(stream, QRVMathVector(1, 0, 0));
    stream.WriteDouble(5);
    stream.WriteDouble(margin);
    stream.WriteULong(0);
    if (version >= 2) stream.WriteULong(criterion);
    if (version >= 3) stream.WriteDouble(7);
    stream.CloseWriteStreamHeader(position, header);
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(Flat()->GetFactory());
    return std::unique_ptr<QRVZLPNestingOperator>(QRVLoadQRVZLPNestingOperator(reader, nullptr, 1));
  };
  const auto v1 = record(1, 12, 0);
  ASSERT_TRUE(v1);
  EXPECT_EQ(v1->GetCriterion(), 0);
  EXPECT_EQ(v1->GetMinDistanceFromBoundaries(), 12);
  EXPECT_EQ(v1->GetMinDistanceFromBoundariesY(), 12);
  EXPECT_EQ(v1->GetXDimension(), 1000);
  EXPECT_EQ(v1->GetBody(), Flat());
  const auto v2 = record(2, 12, 2);
  ASSERT_TRUE(v2);
  EXPECT_EQ(v2->GetCriterion(), 2);
  EXPECT_EQ(v2->GetMinDistanceFromBoundariesY(), 12);
  const auto v3 = record(3, 12, 3);
  ASSERT_TRUE(v3);
  EXPECT_EQ(v3->GetMinDistanceFromBoundariesY(), 7);
  EXPECT_FALSE(record(0, 12, 0));
  EXPECT_FALSE(record(4, 12, 0));

  // A record whose "Version" is missing gives no operator either.
  {
    auto op = Make({}, Flat(), BottomFace());
    QRVKBWStream stream;
    op->QRVTopOperator::WriteInput(stream);
    QRVStreamPosition position = 0;
    short header = 1;
    stream.OpenWriteStreamHeader(position, header, 1);
    stream.CloseWriteStreamHeader(position, header);
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(Flat()->GetFactory());
    std::unique_ptr<QRVZLPNestingOperator> loaded;
    EXPECT_NO_THROW(loaded.reset(QRVLoadQRVZLPNestingOperator(reader, nullptr, 1)));
    EXPECT_FALSE(loaded);
  }
}

// A tag that names an object of another kind than the field's, or a criterion that does not exist, fails
// the load: the body's tag naming the fixed face, the fixed cell's naming the body, criterion 9.
TEST_F(NestingOperator, ARecordOfObjectsOfTheWrongKindDoesNotLoad) {
  const auto load = [&](short version, const QRVGeometry* body, const QRVGeometry* fixed,
                        std::uint32_t criterion) {
    auto op = Make({}, Flat(), BottomFace());
    QRVKBWStream stream;
    op->QRVTopOperator::WriteInput(stream);
    QRVStreamPosition position = 0;
    short header = 1;
    stream.OpenWriteStreamHeader(position, header, 1);
    stream.WriteShort(version, "Version");
    stream.WriteULong(body->GetPersistentTag());
    stream.WriteULong(fixed->GetPersistentTag());
    QRVWriteVector(stream, QRVMathVector(1, 0, 0));
    stream.WriteULong(1);
    stream.WriteBoolean(false);
    QRVWriteAxis(stream, QRVMathAxis());
    for (double value : {1000.0, 500.0, 2.0}) stream.WriteDouble(value);
    QRVWriteVector(stream, QRVMathVector(1, 0, 0));
    stream.WriteDouble(5);
    stream.WriteDouble(10);
    stream.WriteULong(0);
    stream.WriteULong(criterion);
    stream.WriteDouble(10);
    stream.CloseWriteStreamHeader(position, header);
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(Flat()->GetFactory());
    delete QRVLoadQRVZLPNestingOperator(reader, nullptr, 1);
  };
  EXPECT_NO_THROW(load(3, Flat(), BottomFace(), 4));
  EXPECT_THROW(load(3, BottomFace(), BottomFace(), 0), QRVException) << "a face as the body";
  EXPECT_THROW(load(3, Flat(), Flat(), 0), QRVException) << "a body as the fixed cell";
  EXPECT_THROW(load(3, Flat(), BottomFace(), 9), QRVException) << "criterion 9";
}

// The three criteria run side by side in preview mode, each with its own body; with criterion 4 the
// first slot gives the result. The dump names the inputs.
TEST_F(NestingOperator, APreviewRunsTheThreeCriteria) {
  auto op = Make({.x = 1000, .y = 70, .criterion = 4}, Flat(), BottomFace());
  op->SetPreviewCriteria(1);
  const Outcome outcome = Run(std::move(op));
  ASSERT_EQ(outcome.error, "");
  const auto [criteria, bodies, counts, codes] = PreviewOf(outcome);
  EXPECT_EQ(criteria, (std::vector<int>{1, 2, 3}));
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(counts[slot], 9);
    EXPECT_GE(codes[slot], 0);
    ASSERT_TRUE(bodies[slot]);
    EXPECT_NEAR(Volume(bodies[slot]), 90000, 1e-2);
  }
  EXPECT_EQ(outcome.result, bodies[0]);
  EXPECT_TRUE(outcome.transformations.empty()) << "a preview numbers no copies";

  std::ostringstream text;
  QRVKBWOutput output(text);
  outcome.op->Dump(output);
  EXPECT_NE(text.str().find(" _XDimension : 1000"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("No orientation constraint"), std::string::npos);
}

TEST(NestingOperatorSetters, ACriterionOutOfRangeLeavesThePreviousOne) {
  QRVTopData topData;
  QRVZLPNestingOperator op(nullptr, topData);
  EXPECT_TRUE(op.IsATypeOf("QRVZLPNestingOperator"));
  EXPECT_EQ(op.GetOperatorId(), QRVString("QRVZLPNestingOperator"));
  EXPECT_FALSE(op.IsATypeOf("QRVZLPTopOperator"));
  op.SetCriterion(QRVZLPNestingOperator::Criterion2);
  op.SetCriterion(static_cast<QRVZLPNestingOperator::QRVZLPNestingCriterion>(7));
  EXPECT_EQ(op.GetCriterion(), 2);
  op.SetCriterion(static_cast<QRVZLPNestingOperator::QRVZLPNestingCriterion>(-1));
  EXPECT_EQ(op.GetCriterion(), 2);
}

}  // namespace
