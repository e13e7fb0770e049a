// A cell of one feature is found again by its label in the other view and in a later feature's body,
// narrowed by face type, by its neighbours' domain and by its own folded/flat transformation.
#include <gtest/gtest.h>

#include <memory>

#include "LabelledSheets.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSameLabelCellsManager.h"
#include "SheetFixture.h"

namespace {

// Keeps two features in one updated part: `plate`, seen flat and folded, and `later`, in whose
// folded body the plate's top has two images, at z = 2 and z = 12.
class SameLabelCells : public LabelledSheets {
 protected:
  // The base fixture runs first because the later feature is added to its part. A failed update is
  // fatal here, so no test body runs on stale results.
  void SetUp() override {
    LabelledSheets::SetUp();
    AddLater();
    ASSERT_EQ(part.Update(), "");
  }
  // These helpers search the current result on each call by a point on the face, so they must
  // follow the update in SetUp.
  QRVFace* FlatTop() const { return FaceAt(plate, QRVFlatView, {50, 30, 2}); }
  QRVFace* LaterTop() const { return FaceAt(later, QRVFoldedView, {50, 30, 2}); }
  QRVFace* LiftedTop() const { return FaceAt(later, QRVFoldedView, {50, 30, 12}); }
  QRVFace* MadeInLater() const { return FaceAt(later, QRVFoldedView, {50, 30, 10}); }
};

TEST_F(SameLabelCells, AFaceOfTheFlatViewFindsItsOneCounterpartInTheFoldedView) {
  QRVSmRetrieveSameLabelCells retrieve(Result(plate, QRVFlatView), Result(plate, QRVFoldedView), FlatTop());
  QRVCell* found = nullptr;
  QRVListPtrQRVCell candidates;
  ASSERT_EQ(retrieve.GetSameLabelCell(found, candidates), S_OK);
  EXPECT_EQ(found, FaceAt(plate, QRVFoldedView, {50, 30, 2}));
  EXPECT_TRUE(candidates.IsEmpty());
  for (QRVCell* face : Body(Result(plate, QRVFlatView))->GetAllCells(2)) {
    // A retriever is bound to one cell at construction, hence a new one for each face.
    QRVSmRetrieveSameLabelCells each(Result(plate, QRVFlatView), Result(plate, QRVFoldedView), face);
    QRVListPtrQRVCell same;
    EXPECT_EQ(each.GetSameLabelCells(same), S_OK);
    EXPECT_EQ(same.Size(), 1) << "every face of the plate has one counterpart";
  }
  // `found` still holds the face from the first search, so the null below shows that a failing
  // call clears it.
  QRVSmRetrieveSameLabelCells none(Result(plate, QRVFlatView), QRVISpecObject_var(), FlatTop());
  EXPECT_EQ(none.GetSameLabelCell(found, candidates), E_FAIL);
  EXPECT_EQ(found, nullptr);
}

TEST_F(SameLabelCells, ALabelSplitInALaterFeatureIsAmbiguousUnlessTheFaceTypeDecides) {
  QRVSmRetrieveSameLabelCells retrieve(Result(plate, QRVFlatView), Result(later, QRVFoldedView), FlatTop());
  // Starts as a real candidate, so that the null afterwards can only come from the call. S_OK
  // alone does not promise a cell: a caller has to test `found` and then read `candidates`.
  QRVCell* found = LaterTop();
  QRVListPtrQRVCell candidates;
  ASSERT_EQ(retrieve.GetSameLabelCell(found, candidates), S_OK) << "found, but not one";
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(candidates.Size(), 2);
  EXPECT_TRUE(candidates.Contains(LaterTop()) && candidates.Contains(LiftedTop()));

  // The mode acts on the next search of the same retriever, which need not be built again.
  retrieve.SetCheckFaceTypeMode(1);
  ASSERT_EQ(retrieve.GetSameLabelCell(found, candidates), S_OK);
  EXPECT_EQ(found, LaterTop()) << "the other image is a bottom face";
}

TEST_F(SameLabelCells, TheFacesOwnTransformationChoosesAmongTheCandidates) {
  QRVSmRetrieveSameLabelCells retrieve(Result(plate, QRVFlatView), Result(later, QRVFoldedView), FlatTop());
  // The direction has to match the constructor: the source is the flat view and the target the
  // folded one.
  retrieve.SetTransformationMode(UnfoldToFold);
  QRVCell* found = nullptr;
  // Taken before the search as the baseline for the count after it.
  const int bodies = part.Factory()->GetObjectCount(QRVTypeCode::Body);
  ASSERT_EQ(retrieve.GetSameLabelCellWithTransfo(found), S_OK);
  EXPECT_EQ(found, LaterTop())
      << "the identity carries the flat top onto the top in place, not the lifted one";
  // Collecting first drops the bodies nothing uses any more. The bound is not an equality, since
  // the collection may also remove bodies that were there before.
  part.Factory()->Collect();
  EXPECT_LE(part.Factory()->GetObjectCount(QRVTypeCode::Body), bodies) << "no temporary body is left";
  // A map whose flat side lies 10 below its folded side carries the flat top onto the lifted one.
  flatMap->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, -10)));
  // The flat top at z = 2 now goes to 2 + 10 = 12. The retriever was built before the map moved,
  // so the map is read at the call and not at construction.
  ASSERT_EQ(retrieve.GetSameLabelCellWithTransfo(found), S_OK);
  EXPECT_EQ(found, LiftedTop());

  // The map is still shifted by 10 here and would carry the top to z = 12, away from the expected
  // face at z = 2. The answer therefore comes from the label alone.
  QRVSmRetrieveSameLabelCells unique(Result(plate, QRVFlatView), Result(plate, QRVFoldedView), FlatTop());
  ASSERT_EQ(unique.GetSameLabelCellWithTransfo(found), S_OK);
  EXPECT_EQ(found, FaceAt(plate, QRVFoldedView, {50, 30, 2}))
      << "one same-label cell needs no transformation";

  QRVSmRetrieveSameLabelCells noCell(Result(plate, QRVFlatView), Result(later, QRVFoldedView));
  EXPECT_EQ(noCell.GetSameLabelCellWithTransfo(found), E_FAIL);
  // The folded top has two images in the later body, so the label cannot settle it and a map is
  // needed.
  QRVSmRetrieveSameLabelCells noMap(Result(plate, QRVFoldedView), Result(later, QRVFoldedView),
                                    FaceAt(plate, QRVFoldedView, {50, 30, 2}));
  EXPECT_EQ(noMap.GetSameLabelCellWithTransfo(found), E_FAIL) << "the folded top carries no map";
  EXPECT_EQ(found, nullptr);
}

TEST_F(SameLabelCells, ACellWithoutLabelGivesTheDomainOfItsNeighbours) {
  // The search runs backwards here, from the later feature to the earlier one.
  QRVSmRetrieveSameLabelCells retrieve(Result(later, QRVFoldedView), Result(plate, QRVFoldedView),
                                       MadeInLater());
  QRVCell* found = nullptr;
  QRVDomain* domain = nullptr;
  // S_OK covers both kinds of answer; the caller learns which one it got from the pointer that is
  // not null.
  ASSERT_EQ(retrieve.GetSameLabelCellOrDomain(found, domain), S_OK);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(domain, Body(Result(plate, QRVFoldedView))->GetDomain(1))
      << "its neighbour in the shell is an image of the plate's top";

  // `domain` is still set from the search above, so its null below shows that a found cell clears
  // it.
  QRVSmRetrieveSameLabelCells known(Result(later, QRVFoldedView), Result(plate, QRVFoldedView), LaterTop());
  ASSERT_EQ(known.GetSameLabelCellOrDomain(found, domain), S_OK);
  EXPECT_EQ(found, FaceAt(plate, QRVFoldedView, {50, 30, 2}));
  EXPECT_EQ(domain, nullptr);
}

TEST_F(SameLabelCells, ATableHoldsTheSameLabelCellsOfEachCell) {
  QRVSmRetrieveSameLabelCells retrieve(Result(plate, QRVFlatView), Result(plate, QRVFoldedView));
  // The caller owns the returned table. An empty list gives a table with no entries, not a null
  // pointer.
  const std::unique_ptr<QRVSmSameLabelCellsManager> empty(retrieve.CreateSameLabelManager({}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetEntryCount(), 0);
  const QRVListPtrQRVCell faces = Body(Result(plate, QRVFlatView))->GetAllCells(2);
  const std::unique_ptr<QRVSmSameLabelCellsManager> table(retrieve.CreateSameLabelManager(faces));
  ASSERT_EQ(table->GetEntryCount(), faces.Size());
  for (QRVCell* face : faces) {
    const QRVListPtrQRVCell duals = table->GetDualCells(face);
    ASSERT_EQ(duals.Size(), 1);
    EXPECT_NEAR(duals[1]->GetOwnPoint().DistanceTo(face->GetOwnPoint()), 0, 1e-9)
        << "the flat plate lies where the folded one does";
    // Looking up the other way gives back just this face, so no two faces share a dual.
    EXPECT_EQ(table->GetMasterCells(duals[1]), QRVListPtrQRVCell{face});
  }
}

// Tables over two rows of four squares, masters A B C D and duals a b c d.
class SameLabelTable : public SheetTest {
 protected:
  QRVBody* masters = Grid(4, 1, 10);
  QRVBody* duals = Grid(4, 1, 10);
  // Square i is centred at x = 10 * i + 5, so square 3 is at 35. Both grids lie in the same place,
  // and only the body passed in tells a master from its dual.
  QRVCell* Square(QRVBody* row, int i) { return FaceAt(*row, {10.0 * i + 5, 5, 0}); }
  QRVSmSameLabelCellsManager table;
};

TEST_F(SameLabelTable, AFaceNextToAMasterWithOneDualSettlesWhichDualIsItsOwn) {
  QRVCell *A = Square(masters, 0), *B = Square(masters, 1), *D = Square(masters, 3);
  QRVCell *a = Square(duals, 0), *b = Square(duals, 1), *d = Square(duals, 3);
  // A and D get the same two duals, so their own entries cannot tell them apart.
  table.AddCells(A, {a, d});
  table.AddCells(D, {a, d});
  table.AddCells(nullptr, {a});
  table.AddCells(B, {});
  EXPECT_EQ(table.GetEntryCount(), 2) << "no entry without a master or duals";

  QRVListPtrQRVCell unresolved, withoutDual;
  // Resolving changes the entries, so this run works on a clone and `table` keeps both ambiguous
  // entries for the second run.
  std::unique_ptr<QRVSmSameLabelCellsManager> alone(table.Clone());
  ASSERT_EQ(alone->ResolveSeveralCellsInSameLabel(masters, duals, unresolved, withoutDual), 1);
  EXPECT_EQ(unresolved, (QRVListPtrQRVCell{A, D}));
  EXPECT_EQ(withoutDual, (QRVListPtrQRVCell{B, Square(masters, 2)})) << "the faces around them have no entry";

  // Squares 0 and 1 share the side at x = 10, while square 3 starts at x = 30. D borders only C,
  // which has no entry, but once A has taken a, only d is left for it.
  table.AddCells(B, {b});
  ASSERT_EQ(table.ResolveSeveralCellsInSameLabel(masters, duals, unresolved, withoutDual), 0);
  EXPECT_EQ(table.GetDualCells(A), QRVListPtrQRVCell{a}) << "b lies next to a, not to d";
  EXPECT_EQ(table.GetDualCells(D), QRVListPtrQRVCell{d});
  // Both lists were filled by the run on the clone, so a run replaces what they held. C is not
  // reported although it still has no entry.
  EXPECT_TRUE(unresolved.IsEmpty() && withoutDual.IsEmpty());
  EXPECT_EQ(table.ResolveSeveralCellsInSameLabel(nullptr, duals, unresolved, withoutDual), E_FAIL);
}

TEST_F(SameLabelTable, LookUpsTakeTheFirstEntryAndATableReadsBackAsWritten) {
  QRVCell *A = Square(masters, 0), *B = Square(masters, 1);
  QRVCell *a = Square(duals, 0), *b = Square(duals, 1);
  table.AddCells(A, {a, a, b});
  // A second call for the same master adds an entry of its own instead of merging, which is why
  // three entries are read back below.
  table.AddCells(A, {b});
  table.AddCells(B, {b});
  EXPECT_EQ(table.GetDualCells(A), (QRVListPtrQRVCell{a, b})) << "the first entry, without duplicates";
  // b stands in all three entries, two of them for A.
  EXPECT_EQ(table.GetMasterCells(b), (QRVListPtrQRVCell{A, B})) << "each master once";
  EXPECT_EQ(table.GetDualCells(QRVListPtrQRVCell{A, B}), (QRVListPtrQRVCell{a, b}));
  // The cast selects the overload that takes a single cell rather than a list.
  EXPECT_TRUE(table.GetDualCells(static_cast<QRVCell*>(nullptr)).IsEmpty());

  QRVKBWStream stream;
  ASSERT_EQ(table.Stream(stream, 0), S_OK);
  QRVKBWStream reader(stream.GetBytes());
  QRVSmSameLabelCellsManager read;
  // Would show up if reading appended: the count would be 4, and the first entry for B would give
  // a instead of b.
  read.AddCells(B, {a});
  // The cells come back as the same objects, found through the factory that holds them.
  ASSERT_EQ(read.UnStream(reader, 0, factory.Get()), S_OK);
  ASSERT_EQ(read.GetEntryCount(), 3) << "reading replaces the entries";
  EXPECT_EQ(read.GetDualCells(A), (QRVListPtrQRVCell{a, b}));
  EXPECT_EQ(read.GetDualCells(B), QRVListPtrQRVCell{b});
  EXPECT_NE(std::string_view(table.Dump()).find(" Nb LinkCells"), std::string_view::npos);

  QRVKBWStream forged;
  // The entry count comes first in the data, and here nothing follows it.
  forged.WriteULong(1000);
  QRVKBWStream forgedReader(forged.GetBytes());
  // Bad data is reported by an exception, not by a failing HRESULT, so a caller that only tests
  // the code does not handle it.
  EXPECT_THROW(read.UnStream(forgedReader, 0, factory.Get()), QRVException)
      << "a count the data cannot hold fails the read";
}

}  // namespace
