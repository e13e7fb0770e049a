// The cells a process records per view, and the bend's supports beside them, on the faces of a real
// part: view selection, activities, comparisons, replacement and cloning.
#include <gtest/gtest.h>

#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalBend.h"

namespace {

// Builds one real plate, takes four of its faces as sample cells, and checks how technological
// processes and bends store, compare, copy and give back those cells. GoogleTest makes a new
// fixture for each test, so SetUp first updates the part and then looks the faces up, and no test
// updates the part again, which keeps the four raw pointers as found. A typical test fills a
// process through its setters, applies one operation and reads the lists back. As reads append to
// the caller's list, a list is either new, emptied, or filled on purpose to show what a call
// leaves in it.
class ProcessCells : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVCell *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;

  // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs with a null
  // face.
  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    // The points lie inside four different faces of the 100 x 50 x 2 plate: z = 0, z = 2, then the
    // sides x = 0 and x = 100 at half thickness, z = 1.
    a = part.FaceAt(QRVFoldedView, {50, 25, 0});
    b = part.FaceAt(QRVFoldedView, {50, 25, 2});
    c = part.FaceAt(QRVFoldedView, {0, 25, 1});
    d = part.FaceAt(QRVFoldedView, {100, 25, 1});
    ASSERT_TRUE(a && b && c && d);
    ASSERT_TRUE(a != b && b != c && c != d && a != d);
  }
  // Makes a process on the wall with the given cells. The flat list may be left out, and a braced
  // list such as {a, b} converts at the call.
  QRVStmTechnologicalProcess_var Process(const QRVListPtrQRVCell& folded,
                                         const QRVListPtrQRVCell& flat = {}) {
    auto process = QRVMake<QRVStmTechnologicalProcess>(part.Wall());
    process->SetCell(QRVFoldedView, folded);
    process->SetCell(QRVFlatView, flat);
    return process;
  }
};

TEST_F(ProcessCells, ViewNamesSelectBySubstringWithTheFlatTestFirst) {
  // View 2 is the folded one, 1 the flat one and 0 none. "Unfolded3D" contains both "Unfolded" and
  // "3D" and must give 1, which fixes the order of the two tests; "unfolded" gives 0 because case
  // counts.
  struct {
    const char* name;
    int view;
  } names[] = {{"MfDefault3DView", 2}, {"3D", 2},    {"MfUnfoldedView", 1}, {"UnfoldedView", 1},
               {"Unfolded3D", 1},      {"Other", 0}, {"unfolded", 0}};
  for (const auto& n : names) EXPECT_EQ(QRVStmTechnologicalProcess::SelectView(n.name), n.view) << n.name;
  auto process = Process({a});
  QRVListPtrQRVCell cells;
  // A name that selects no view is refused both for reading and for writing, and the caller's list
  // stays empty.
  EXPECT_EQ(process->GetCells("Other", cells), E_FAIL);
  EXPECT_EQ(process->SetCell("Other", b), E_FAIL);
  EXPECT_EQ(cells.Size(), 0);
}

TEST_F(ProcessCells, SetCellSkipsCellsAlreadyHeldAndGetCellsAppends) {
  auto process = Process({a, b});
  // Of {b, c, a}, the process already holds a and b, so only c is added and the order becomes a,
  // b, c. The call still succeeds when it skips cells.
  EXPECT_EQ(process->SetCell("3D", {b, c, a}), S_OK);
  // The list starts with d to show that reading appends: d stays in front of a, b, c.
  QRVListPtrQRVCell cells{d};
  EXPECT_EQ(process->GetCells(QRVFoldedView, cells), S_OK);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{d, a, b, c}));
}

TEST_F(ProcessCells, AnInactiveFlatViewRefusesItsCellsButCanBeEmptied) {
  auto process = Process({a}, {b, c});
  // Deactivating the flat view blocks reading and writing its cells, but RemoveAllCell still works
  // on it.
  ASSERT_EQ(process->SetViewActivity(QRVFlatView, false), S_OK);
  QRVListPtrQRVCell cells;
  EXPECT_EQ(process->GetCells(QRVFlatView, cells), E_FAIL);
  EXPECT_EQ(process->SetCell(QRVFlatView, d), E_FAIL);
  EXPECT_EQ(cells.Size(), 0);
  // The folded view serves whatever its activity.
  process->SetViewActivity(QRVFoldedView, false);
  EXPECT_EQ(process->GetCells(QRVFoldedView, cells), S_OK);
  EXPECT_EQ(cells.Size(), 1);
  EXPECT_EQ(process->RemoveAllCell(QRVFlatView), S_OK);
  // The view must be active again before its list can be read, and only then can the test see that
  // b and c are gone.
  process->SetViewActivity(QRVFlatView, true);
  // The list still holds the folded cell a from the read above; without this call the size would
  // be 1.
  cells.RemoveAll();
  EXPECT_EQ(process->GetCells(QRVFlatView, cells), S_OK);
  EXPECT_EQ(cells.Size(), 0);
}

TEST_F(ProcessCells, EqualsIgnoresOrderAndInclusionIsStrict) {
  auto ab = Process({a, b}, {c});
  auto ba = Process({b, a}, {c});
  auto abc = Process({a, b, c});
  auto none = Process({});
  EXPECT_EQ(ab->Equals(ba.Get()), 1);
  // The folded cells match here, but the flat cell is d instead of c: equality needs both views to
  // agree.
  EXPECT_EQ(ab->Equals(Process({a, b}, {d}).Get()), 0);
  EXPECT_EQ(ab->Equals(nullptr), 0);
  // ab has the flat cell c and abc has no flat cell, yet ab counts as included, so the flat cells
  // do not prevent it here.
  EXPECT_EQ(ab->IsIncludedIn(abc.Get()), 1);
  EXPECT_EQ(ab->IsIncludedIn(ba.Get()), 0) << "the same cells are not a strict inclusion";
  EXPECT_EQ(abc->IsIncludedIn(ab.Get()), 0);
  // A process without cells is not included in another one, although an empty set would be a
  // subset.
  EXPECT_EQ(none->IsIncludedIn(abc.Get()), 0);
  // Fewer cells are not enough: a is in abc, but d is not.
  EXPECT_EQ(Process({a, d})->IsIncludedIn(abc.Get()), 0);
}

TEST_F(ProcessCells, ReplacedByAProcessWithAnInactiveFlatViewKeepsNoFlatCells) {
  auto process = Process({a}, {b});
  auto other = QRVMake<QRVStmTechnologicalProcess>(part.Last());
  other->SetCell(QRVFoldedView, {c, d});
  // The flat cell has to be set before the view is deactivated, since an inactive flat view
  // refuses SetCell.
  other->SetCell(QRVFlatView, a);
  other->SetViewActivity(QRVFlatView, false);
  EXPECT_EQ(process->ReplacedBy(nullptr), E_FAIL);
  ASSERT_EQ(process->ReplacedBy(other.Get()), S_OK);
  QRVListPtrQRVCell folded, flat;
  process->GetCells(QRVFoldedView, folded);
  process->GetCells(QRVFlatView, flat);
  EXPECT_EQ(folded, (QRVListPtrQRVCell{c, d}));
  // Neither the old flat cell b nor the other's hidden cell a may be left.
  EXPECT_EQ(flat.Size(), 0);
  EXPECT_TRUE(process->GetContext() == part.Last());
}

TEST_F(ProcessCells, CloneCopiesFlatCellsBeforeTheFlatActivity) {
  auto process = Process({a}, {b});
  process->SetViewActivity(QRVFlatView, false);
  process->SetOrderProcessDraftingMode(true);
  auto clone = QRVMake<QRVStmTechnologicalProcess>(part.Wall());
  // The base Clone fills the object that this pointer already refers to, so the results are read
  // through the clone handle. A null pointer here is refused, as the last check shows.
  QRVStmTechnologicalProcess* out = clone.Get();
  ASSERT_EQ(process->Clone(part.Wall(), nullptr, out), S_OK);
  EXPECT_FALSE(clone->GetViewActivity(QRVFlatView));
  EXPECT_TRUE(clone->GetOrderProcessDraftingMode());
  // The clone ends up inactive like its source, so its flat cells show only after reactivation.
  // Had the activity been copied first, the clone would have refused b.
  clone->SetViewActivity(QRVFlatView, true);
  QRVListPtrQRVCell flat;
  clone->GetCells(QRVFlatView, flat);
  EXPECT_EQ(flat, (QRVListPtrQRVCell{b}));
  QRVStmTechnologicalProcess* none = nullptr;
  EXPECT_EQ(process->Clone(part.Wall(), nullptr, none), E_FAIL);
}

TEST_F(ProcessCells, AProcessIsKnownByTheAliasOfItsFeature) {
  // The old text shows that the identifier is emptied even when the call fails for want of a
  // feature.
  QRVUnicodeString id = "stale";
  EXPECT_EQ(QRVMake<QRVStmTechnologicalProcess>(nullptr)->GetProcessId(id), E_FAIL);
  EXPECT_EQ(id.GetLength(), 0);
}

TEST_F(ProcessCells, AdditionalProcessesAreHeldAndListed) {
  auto process = Process({a});
  process->AppendAdditionalProcess(nullptr);
  process->AppendAdditionalProcess(QRVIStmTechnologicalProcess_var(Process({b}).Get()));
  QRVListPtrQRVIStmTechnologicalProcess list;
  list.Append(QRVIStmTechnologicalProcess_var(Process({c}).Get()));
  EXPECT_EQ(process->GetAdditionalProcess(list), 2);
}

// A new bend: nothing measured yet, orientation undetermined.
TEST_F(ProcessCells, ANewBendHasNoDataAndItsLinesUseTheExactViewNames) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  EXPECT_EQ(bend->GetOrientation(), 2);
  EXPECT_EQ(bend->GetAngle(), 0);
  EXPECT_EQ(bend->GetKFactor(), 0);
  // The flags start as true, so reading false proves that the getter wrote all four.
  bool oml = true, oml2 = true, iml = true, clb = true;
  bend->GetComputeCCMode(oml, oml2, iml, clb);
  EXPECT_FALSE(oml || oml2 || iml || clb);
  const QRVMathLine line({1, 2, 3}, {0, 1, 0}, 50);
  // "Unfolded" would select the flat view for cells, where a substring is enough, but the lines
  // need the exact view name, so this call stores nothing.
  bend->SetOML("Unfolded", line);
  QRVMathLine out;
  EXPECT_EQ(bend->GetOML("Unfolded", out), E_FAIL);
  EXPECT_EQ(bend->GetOML(QRVFlatView, out), S_OK);
  EXPECT_EQ(out.GetOrigin().GetX(), 0) << "the inexact name changed nothing";
  bend->SetOML(QRVFlatView, line);
  bend->GetOML(QRVFlatView, out);
  EXPECT_EQ(out.GetScale(), 50);
  // Data ignored: every per-view getter answers 1 and gives nothing.
  bend->SetBTL(QRVFlatView, {a});
  bend->SetIgnoreData();
  // The list starts with b, so both an added a and a cleared list would be noticed.
  QRVListPtrQRVCell cells{b};
  EXPECT_EQ(bend->GetBTL(QRVFlatView, cells), S_FALSE);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{b}));
  EXPECT_EQ(bend->GetAxis(QRVFoldedView, out), S_FALSE);
}

TEST_F(ProcessCells, BendSupportsByListAndByCell) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  bend->SetCell(QRVFlatView, {a, b, c});
  EXPECT_EQ(bend->SetSupports("Other", {a}, {b}), E_FAIL);
  ASSERT_EQ(bend->SetSupports(QRVFlatView, {a, b}, {c}), S_OK);
  // The list form adds to what is held and skips duplicates: {a, b} with {b, d} gives a, b, d, and
  // {c} with {c, a} gives c, a. Here, unlike for the lines, the shorter view name is accepted.
  ASSERT_EQ(bend->SetSupports("UnfoldedView", {b, d}, {c, a}), S_OK);
  QRVListPtrQRVCell s1, s2;
  bend->GetSupports(QRVFlatView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{a, b, d}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{c, a}));
  // The third flat cell with two second supports: no pair at that position.
  QRVCell *first = nullptr, *second = nullptr;
  EXPECT_EQ(bend->GetSupports(QRVFlatView, c, first, second), E_FAIL);
  // Supports are paired with cells by position: b is the second flat cell, so it gets the second
  // entry of each list, b from {a, b, d} and a from {c, a}.
  ASSERT_EQ(bend->GetSupports(QRVFlatView, b, first, second), S_OK);
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, a);
  EXPECT_EQ(bend->GetSupports(QRVFlatView, d, first, second), E_FAIL) << "not a flat cell";
}

TEST_F(ProcessCells, SupportsByCellAreInsertedOnlyWhereTheListsReach) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  bend->SetCell(QRVFoldedView, {a, b, c});
  // The third cell while both lists are empty: refused, nothing inserted.
  EXPECT_EQ(bend->SetSupports(QRVFoldedView, c, d, d), E_FAIL);
  EXPECT_EQ(bend->SetSupports(QRVFoldedView, d, a, b), E_FAIL) << "not a folded cell";
  // The cell's position decides where its supports go. The first cell fills the empty lists, and
  // the second then goes right behind it, so the calls have to follow the order of the cells.
  ASSERT_EQ(bend->SetSupports(QRVFoldedView, a, c, d), S_OK);
  ASSERT_EQ(bend->SetSupports(QRVFoldedView, b, d, c), S_OK);
  QRVListPtrQRVCell s1, s2;
  bend->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{c, d}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{d, c}));
}

TEST_F(ProcessCells, BendRemoveAllCellEmptiesTheViewSupports) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  bend->SetCell(QRVFoldedView, a);
  bend->SetSupports(QRVFoldedView, {b}, {c});
  // The list form needs no cells in the view: the flat supports are accepted although no flat cell
  // was set.
  bend->SetSupports(QRVFlatView, {b}, {c});
  ASSERT_EQ(bend->RemoveAllCell(QRVFoldedView), S_OK);
  QRVListPtrQRVCell cells, s1, s2;
  bend->GetCells(QRVFoldedView, cells);
  bend->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(cells.Size() + s1.Size() + s2.Size(), 0);
  // The lists are still empty from the folded read, so the total of 2 is the one flat support on
  // each side.
  bend->GetSupports(QRVFlatView, s1, s2);
  EXPECT_EQ(s1.Size() + s2.Size(), 2);
}

TEST_F(ProcessCells, UpdateCellsSubstitutesSupportsOnlyForListsOfEqualLength) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  bend->SetSupports(QRVFoldedView, {a}, {b});
  bend->SetBTL(QRVFoldedView, {c});
  // Two old cells against one new cell cannot be paired, so the call fails and the supports stay
  // as they were.
  EXPECT_EQ(bend->UpdateCells({a, b}, {}, {c}, {}), E_FAIL);
  QRVListPtrQRVCell s1, s2, btl;
  bend->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{a}));
  bend->GetBTL(QRVFoldedView, btl);
  EXPECT_EQ(btl.Size(), 0) << "the tangent lines are emptied whatever the lengths";
  // Old and new cells are paired by position, a with c and b with d, and the supports in both
  // lists are replaced accordingly.
  ASSERT_EQ(bend->UpdateCells({a, b}, {}, {c, d}, {}), S_OK);
  s1.RemoveAll(), s2.RemoveAll();
  bend->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{c}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{d}));
}

TEST_F(ProcessCells, BendCloneCopiesDataAndRefusesOtherKinds) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  bend->SetCell(QRVFoldedView, a);
  bend->SetSupports(QRVFoldedView, {b}, {c});
  bend->SetAngle(1.5);
  bend->SetRadius(4, 4);
  bend->SetKFactor(0.4);
  bend->SetOrientation(-1);
  bend->SetAxis(QRVFoldedView, QRVMathLine({100, 0, 6}, {0, 1, 0}, 50));
  QRVStmTechnologicalProcess* clone = nullptr;
  auto plain = QRVMake<QRVStmTechnologicalProcess>(part.Wall());
  // The second argument has to be a bend: with a plain process the call fails and the output
  // pointer stays null.
  EXPECT_EQ(bend->Clone(part.Last(), plain.Get(), clone), E_FAIL);
  EXPECT_EQ(clone, nullptr);
  // Unlike the base process, a bend accepts a null output pointer and returns a new object through
  // it.
  ASSERT_EQ(bend->Clone(part.Last(), bend.Get(), clone), S_OK);
  QRVStmTechnologicalBend_var copy;
  // The clone comes back as a raw pointer, and Adopt hands it to a handle for the rest of the
  // test.
  copy.Adopt(dynamic_cast<QRVStmTechnologicalBend*>(clone));
  ASSERT_TRUE(copy);
  // The copy belongs to the feature passed as the first argument, while its cells and measures
  // come from the source bend.
  EXPECT_TRUE(copy->GetAssociatedFeature() == part.Last());
  EXPECT_EQ(copy->GetAngle(), 1.5);
  EXPECT_EQ(copy->GetOrientation(), -1);
  EXPECT_EQ(copy->GetKFactor(), 0.4);
  QRVMathLine axis;
  copy->GetAxis(QRVFoldedView, axis);
  EXPECT_EQ(axis.GetScale(), 50);
  QRVListPtrQRVCell cells, s1, s2;
  copy->GetCells(QRVFoldedView, cells);
  copy->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{a}));
  EXPECT_EQ(s1, (QRVListPtrQRVCell{b}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{c}));
  // A plain revolution process is not cloned.
  EXPECT_EQ(bend->QRVStmTechnologicalRevol::Clone(part.Wall(), bend.Get(), clone), E_FAIL);
}

TEST_F(ProcessCells, BendReplacedByAnotherTakesItsCellsAndSupports) {
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Wall());
  bend->SetCell(QRVFoldedView, a);
  bend->SetSupports(QRVFoldedView, {b}, {c});
  auto other = QRVMake<QRVStmTechnologicalBend>(part.Last());
  other->SetCell(QRVFoldedView, d);
  // The cell c was a second support of the replaced bend and becomes a first one, so merged or
  // leftover lists would show in the checks below.
  other->SetSupports(QRVFoldedView, {c}, {a});
  other->SetDraftingMode(true);
  ASSERT_EQ(bend->ReplacedBy(other.Get()), S_OK);
  QRVListPtrQRVCell cells, s1, s2;
  bend->GetCells(QRVFoldedView, cells);
  bend->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(cells, (QRVListPtrQRVCell{d}));
  EXPECT_EQ(s1, (QRVListPtrQRVCell{c}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{a}));
  EXPECT_TRUE(bend->GetDraftingMode());
}

}  // namespace
