// The journal of corner faces rebuilt in the flat pattern of the bracket (a wall 100 x 50 x 2 with a
// flange of leg 30 on x = 100), whose wall lies alike in both views. Two corners of the wall at x = 0 get
// a master shape in the folded view and a rebuilt one in the flat pattern: at y = 0 a corner of one
// face, at y = 50 a corner of two faces, the first made from the wall's bottom face and the second from
// its top face. The rebuilt faces' journal must lead back to the master's faces and border edges.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"
#include "ReportSteps.h"
#include "SheetFixtures.h"
#include "SlaveBuilder.h"
#include "StockParts.h"

namespace {

constexpr double Close = 1e-5;

// One corner as an operator builds it: its shell and the orders that made it.
struct Corner {
  QRVBody* body = nullptr;
  QRVListPtrQRVCell faces;
  QRVListPtrQRVCell borders;
};

class SlaveJournal : public BracketSuite {
 protected:
  static QRVGeoFactory& Factory() { return *Bracket().Folded()->GetFactory(); }

  // The corner at y (0 or 50) of the wall's bottom, 10 deep along x and y: a shell of one face, or of
  // two side by side. Its faces are made from the view's wall faces (the bottom one, then the top one)
  // and its edges are numbered from `number`, in the same order in both views.
  static Corner MakeCorner(const char* view, double y, bool twoFaces, int number,
                           QRVKBWJournalList& journal) {
    const double inward = y == 0 ? 1 : -1;
    std::vector<QRVMathPoint> profile{{0, y, 0}, {10, y, 0}};
    if (twoFaces) profile.push_back({20, y, 0});
    Corner corner;
    corner.body = Sweep(Factory(), Polyline(Factory(), profile), {0, y, 0}, {0, y + 10 * inward, 0});
    QRVFace* origins[] = {Bracket().FaceAt(view, {50, 25, 0}), Bracket().FaceAt(view, {50, 25, 2})};
    corner.faces = corner.body->GetAllCells(2);
    for (int face = 1; face <= corner.faces.Size(); ++face)
      journal.ReportCreation({origins[(face - 1) % 2]}, corner.faces[face]);
    for (QRVCell* edge : corner.body->GetAllCells(1)) {
      const QRVKBWJournalInfo info(number++);
      journal.ReportCreation({}, edge, &info);
      if (edge->IsBorder(corner.body)) corner.borders.Append(edge);
    }
    return corner;
  }

  // The thickness edge of the view's wall at its corner (0, y).
  static QRVEdge* ThicknessEdge(const char* view, double y) {
    for (QRVCell* cell : Bracket().Result(view)->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint ends[] = {edge->GetVertex(QRVEdge::Start)->GetMathPoint(),
                                   edge->GetVertex(QRVEdge::End)->GetMathPoint()};
      const QRVMathPoint low(0, y, 0), high(0, y, 2);
      if ((ends[0].DistanceTo(low) < Close && ends[1].DistanceTo(high) < Close) ||
          (ends[1].DistanceTo(low) < Close && ends[0].DistanceTo(high) < Close))
        return edge;
    }
    return nullptr;
  }

  // The master's two corners, stored as the folded shape of a feature and named there from the
  // bracket's folded result.
  void SetUp() override {
    corner = Bracket().Host().AddSheet("Corner", QRVTestSheetType, false);
    ASSERT_TRUE(corner);
    auto journal = std::make_unique<QRVKBWJournalList>();
    masterOne = MakeCorner(QRVFoldedView, 0, false, 1, *journal);
    masterTwo = MakeCorner(QRVFoldedView, 50, true, 11, *journal);
    masterShape = Factory().CreateBody();
    for (const Corner* master : {&masterOne, &masterTwo})
      for (QRVDomain* domain : master->body->GetDomains()) masterShape->AddDomain(*domain);
    QRVList<QRVBaseUnknown_var> inputs;
    inputs.Append(QRVBaseUnknown_var(QRVStorage(Bracket().Last().Get(), QRVFoldedView, "result").Get()));
    Report(QRVStorage(corner.Get(), QRVFoldedView, "shape").Get(), masterShape, std::move(journal), inputs);
    for (const double y : {0.0, 50.0}) {
      masterEdges.Append(ThicknessEdge(QRVFoldedView, y));
      slaveEdges.Append(ThicknessEdge(QRVFlatView, y));
    }
    ASSERT_FALSE(masterEdges.Contains(nullptr) || slaveEdges.Contains(nullptr));
  }

  std::unique_ptr<SlaveBuilder> Builder() {
    auto builder = std::make_unique<SlaveBuilder>(Bracket(), QRVZLPVueFlat, configuration.Get());
    builder->SetMasterShape(QRVStorage(corner.Get(), QRVFoldedView, "shape"), masterShape);
    return builder;
  }

  // The cells at which the journal's orders leading to the cell begin.
  static QRVListPtrQRVGeometry Origins(const QRVKBWJournalList& journal, QRVCell* cell) {
    QRVListPtrQRVGeometry origins;
    journal.FindFirsts(cell, origins);
    return origins;
  }
  // The journal of a slave corner rewritten by the builder against the master corner's edge `index` alone:
  // a new journal, which the caller owns.
  void Rewrite(const Corner& slaveCorner, int index, QRVKBWJournalList* journal,
               std::unique_ptr<QRVKBWJournalList>& owned) {
    QRVBody_var& result = results.emplace_back(slaveCorner.body);
    QRVListPtrQRVEdge master, slave;
    master.Append(masterEdges[index]);
    slave.Append(slaveEdges[index]);
    const std::unique_ptr<SlaveBuilder>& builder = builders.emplace_back(Builder());
    QRVKBWJournalList* rewritten = journal;
    ASSERT_EQ(builder->ManageSlaveShapeFaceJournal(rewritten, master, slave, result), S_OK);
    ASSERT_NE(rewritten, journal);
    owned.reset(rewritten);
  }
  static int Creations(const QRVKBWJournalList& journal) {
    int count = 0;
    for (const QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
      count += entry->GetType() == QRVKBWJournal::Creation;
    return count;
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVISpecObject_var corner;
  Corner masterOne, masterTwo;
  QRVBody* masterShape = nullptr;
  QRVListPtrQRVEdge masterEdges, slaveEdges;
  // The results and the builders of the rewrites, kept for the test's checks.
  std::list<QRVBody_var> results;
  std::list<std::unique_ptr<SlaveBuilder>> builders;
};

// Stored before the journal of slave corners was rewritten, the operator's orders stay and each slave
// face is also said to come from all faces of the master corner at the same thickness edge, whatever
// order the shells come in.
TEST_F(SlaveJournal, AnOlderCornerModifiesEachSlaveFaceFromItsWholeMasterCorner) {
  auto* journal = new QRVKBWJournalList(configuration.Get());
  const Corner two = MakeCorner(QRVFlatView, 50, true, 11, *journal);
  const Corner one = MakeCorner(QRVFlatView, 0, false, 1, *journal);
  QRVBody_var result(Factory().CreateBody());
  for (const Corner* slave : {&two, &one})
    for (QRVDomain* domain : slave->body->GetDomains()) result->AddDomain(*domain);
  const int entries = journal->GetEntryCount();

  const std::unique_ptr<SlaveBuilder> builder = Builder();
  builder->SetLevels(331, 20);
  QRVKBWJournalList* rewritten = journal;
  ASSERT_EQ(builder->ManageSlaveShapeFaceJournal(rewritten, masterEdges, slaveEdges, result), S_OK);
  ASSERT_EQ(rewritten, journal);
  EXPECT_EQ(journal->GetEntryCount(), entries + 3);
  for (const auto& [slave, master] : {std::pair{&one, &masterOne}, std::pair{&two, &masterTwo}})
    for (QRVCell* face : slave->faces) {
      QRVListPtrQRVKBWJournal about;
      journal->SearchReportsAbout(face, about);
      int fromMaster = 0;
      for (QRVKBWJournal* entry : about)
        if (entry->GetType() == QRVKBWJournal::Modification) {
          const QRVListPtrQRVGeometry& firsts = entry->CastToReportItem()->GetFirstObjs();
          EXPECT_EQ(firsts.Size(), master->faces.Size());
          for (QRVCell* masterFace : master->faces) EXPECT_TRUE(firsts.Contains(masterFace));
          ++fromMaster;
        }
      EXPECT_EQ(fromMaster, 1);
    }

  // With one corner less in this view nothing pairs, and the journal is left alone.
  QRVListPtrQRVEdge oneEdge;
  oneEdge.Append(slaveEdges[1]);
  const int before = journal->GetEntryCount();
  EXPECT_EQ(builder->ManageSlaveShapeFaceJournal(rewritten, masterEdges, oneEdge, result), S_OK);
  EXPECT_EQ(journal->GetEntryCount(), before);
  delete journal;
}

// The older rule holds only below both gates: from the corner level 21, or from the level 332, the
// journal is rebuilt from the master's cells and replaces the operator's.
TEST_F(SlaveJournal, TheOlderRuleHoldsOnlyBelowBothLevels) {
  struct Case {
    short level;
    unsigned short cornerLevel;
    bool rebuilt;
  };
  for (const Case& c : {Case{331, 20, false}, Case{332, 20, true}, Case{331, 21, true}, Case{332, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", corner level " << c.cornerLevel);
    auto* journal = new QRVKBWJournalList(configuration.Get());
    const Corner one = MakeCorner(QRVFlatView, 0, false, 1, *journal);
    QRVBody_var result(one.body);
    const int entries = journal->GetEntryCount();
    QRVListPtrQRVEdge master, slave;
    master.Append(masterEdges[1]);
    slave.Append(slaveEdges[1]);
    const std::unique_ptr<SlaveBuilder> builder = Builder();
    builder->SetLevels(c.level, c.cornerLevel);
    QRVKBWJournalList* rewritten = journal;
    EXPECT_EQ(builder->ManageSlaveShapeFaceJournal(rewritten, master, slave, result), S_OK);
    EXPECT_EQ(rewritten != journal, c.rebuilt);
    if (rewritten != journal) {
      EXPECT_EQ(Creations(*rewritten), 0);
      delete rewritten;
    } else {
      // The operator's orders and one modification of the slave face from the master's.
      EXPECT_EQ(journal->GetEntryCount(), entries + one.faces.Size());
      delete journal;
    }
  }
}

// A master corner of one face: the slave face is modified from it directly, and each free border edge
// from the master border edge that carries its order's label.
TEST_F(SlaveJournal, ASlaveCornerOfOneFaceLeadsBackToTheMastersFaceAndBorders) {
  auto* journal = new QRVKBWJournalList(configuration.Get());
  const Corner one = MakeCorner(QRVFlatView, 0, false, 1, *journal);
  std::unique_ptr<QRVKBWJournalList> owned;
  ASSERT_NO_FATAL_FAILURE(Rewrite(one, 1, journal, owned));
  QRVKBWJournalList* rewritten = owned.get();

  ASSERT_EQ(one.faces.Size(), 1);
  const QRVListPtrQRVGeometry faceOrigins = Origins(*rewritten, one.faces[1]);
  ASSERT_EQ(faceOrigins.Size(), 1);
  EXPECT_EQ(faceOrigins[1], masterOne.faces[1]);
  ASSERT_EQ(one.borders.Size(), masterOne.borders.Size());
  for (int edge = 1; edge <= one.borders.Size(); ++edge) {
    SCOPED_TRACE(edge);
    const QRVListPtrQRVGeometry origins = Origins(*rewritten, one.borders[edge]);
    ASSERT_EQ(origins.Size(), 1);
    EXPECT_EQ(origins[1], masterOne.borders[edge]);
  }
  EXPECT_EQ(Creations(*rewritten), 0);
}

// A master corner of several faces: each slave face comes from the master face whose origin in the
// folded wall is, in the flat pattern, the slave face's own origin.
TEST_F(SlaveJournal, EachSlaveFaceLeadsBackToTheMasterFaceMadeFromTheSameWallFace) {
  auto* journal = new QRVKBWJournalList(configuration.Get());
  const Corner two = MakeCorner(QRVFlatView, 50, true, 11, *journal);
  std::unique_ptr<QRVKBWJournalList> owned;
  ASSERT_NO_FATAL_FAILURE(Rewrite(two, 2, journal, owned));
  QRVKBWJournalList* rewritten = owned.get();
  ASSERT_EQ(two.faces.Size(), 2);
  for (int face = 1; face <= 2; ++face) {
    SCOPED_TRACE(face);
    const QRVListPtrQRVGeometry origins = Origins(*rewritten, two.faces[face]);
    ASSERT_EQ(origins.Size(), 1);
    EXPECT_EQ(origins[1], masterTwo.faces[face]);
  }
  for (int edge = 1; edge <= two.borders.Size(); ++edge) {
    const QRVListPtrQRVGeometry origins = Origins(*rewritten, two.borders[edge]);
    ASSERT_EQ(origins.Size(), 1);
    EXPECT_EQ(origins[1], masterTwo.borders[edge]);
  }
  EXPECT_EQ(Creations(*rewritten), 0);
}

// Without the naming of the master's input the faces of a corner of several faces cannot be related:
// that failure stands, though the border edges were found, and the operator's journal stays as it was,
// compacted.
TEST_F(SlaveJournal, AFaceTableThatCannotBeMadeFailsTheRewriteAndKeepsTheJournal) {
  auto* journal = new QRVKBWJournalList(configuration.Get());
  const Corner two = MakeCorner(QRVFlatView, 50, true, 11, *journal);
  const std::unique_ptr<QRVKBWJournalList> owned(journal);
  QRVBody_var result(two.body);
  QRVListPtrQRVEdge master, slave;
  master.Append(masterEdges[2]);
  slave.Append(slaveEdges[2]);
  const int creations = Creations(*journal);

  const std::unique_ptr<SlaveBuilder> builder = Builder();
  builder->SetMasterInput(QRVISpecObject_var());
  QRVKBWJournalList* rewritten = journal;
  EXPECT_EQ(builder->ManageSlaveShapeFaceJournal(rewritten, master, slave, result), E_FAIL);
  EXPECT_EQ(rewritten, journal);
  EXPECT_EQ(Creations(*journal), creations);
}

// Master and slave corners that do not pair one for one cannot be related at all.
TEST_F(SlaveJournal, UnpairedCornersFailTheRewrite) {
  auto* journal = new QRVKBWJournalList(configuration.Get());
  const std::unique_ptr<QRVKBWJournalList> owned(journal);
  const Corner one = MakeCorner(QRVFlatView, 0, false, 1, *journal);
  QRVBody_var result(one.body);
  QRVListPtrQRVEdge slave;
  slave.Append(slaveEdges[1]);
  const std::unique_ptr<SlaveBuilder> builder = Builder();
  QRVKBWJournalList* rewritten = journal;
  EXPECT_EQ(builder->ManageSlaveShapeFaceJournal(rewritten, masterEdges, slave, result), E_FAIL);
  EXPECT_EQ(rewritten, journal);
}

// A slave corner whose shell has no free border (here a closed box at the corner y = 0) contributes no
// border edges. The search of free borders answers for the edge step only through its last run: the
// closed shell fails the rewrite when it is the last slave shell searched, and is passed over when the
// open corner comes after it, whose border edges still lead back to the master's.
TEST_F(SlaveJournal, OnlyTheLastShellSearchedForFreeBordersDecidesTheEdgeStep) {
  for (const bool closedLast : {false, true}) {
    SCOPED_TRACE(closedLast ? "closed shell last" : "closed shell first");
    auto* journal = new QRVKBWJournalList(configuration.Get());
    const Corner two = MakeCorner(QRVFlatView, 50, true, 11, *journal);
    const Sheet box = MakeSheet(Factory(), {.first = 10, .width = 10, .thickness = 2});
    QRVBody_var result(Factory().CreateBody());
    QRVTopData quiet(nullptr, nullptr);
    ASSERT_EQ(QRVCreateTopCreateDomains(&Factory(), result.Get(), box.solid->GetAllCells(2), nullptr, nullptr,
                                        &quiet),
              S_OK);
    ASSERT_EQ(result->GetDomainCount(), 1);
    for (QRVCell* edge : result->GetAllCells(1)) ASSERT_EQ(edge->GetCellsAboveCount(result.Get()), 2);
    for (QRVDomain* domain : two.body->GetDomains()) result->AddDomain(*domain);

    // The shells pair in the order of the edges.
    QRVListPtrQRVEdge master, slave;
    for (const int corner : closedLast ? std::vector{2, 1} : std::vector{1, 2}) {
      master.Append(masterEdges[corner]);
      slave.Append(slaveEdges[corner]);
    }
    const std::unique_ptr<SlaveBuilder> builder = Builder();
    QRVKBWJournalList* rewritten = journal;
    const HRESULT code = builder->ManageSlaveShapeFaceJournal(rewritten, master, slave, result);
    if (closedLast) {
      EXPECT_EQ(code, E_FAIL);
      EXPECT_EQ(rewritten, journal);
      delete journal;
      continue;
    }
    ASSERT_EQ(code, S_OK);
    ASSERT_NE(rewritten, journal);
    const std::unique_ptr<QRVKBWJournalList> owned(rewritten);
    for (int edge = 1; edge <= two.borders.Size(); ++edge) {
      const QRVListPtrQRVGeometry origins = Origins(*rewritten, two.borders[edge]);
      ASSERT_EQ(origins.Size(), 1);
      EXPECT_EQ(origins[1], masterTwo.borders[edge]);
    }
  }
}

}  // namespace
