// Face selections on the bracket's flange result, found again, compared across the thickness, featurized,
// re-pointed and removed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FoldUnfoldFixture.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVIZLP_Factory.h"
#include "QRVMfErrUpdate.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmRSur.h"
#include "QRVTestPart.h"

namespace {

// Builds QRVSmRSur records from faces picked on the bracket and checks what each one resolves to:
// in the result where the pick was made, in a later feature's result, or with an empty context.
// The fixture supplies the faces inner, outer, wallTop and wallBottom, and Select turns a face
// into the selection a record is built on. Outputs are often passed in still holding an earlier
// answer, so the checks also show that a failed or empty search clears them. The last test needs a
// hole in the profile and builds its own part.
constexpr double Pi = std::numbers::pi;

// One record is asked before and after the sheet is rebuilt. The first answer must be the very
// pointer that was picked; the second is a cell of another body, so it is recognised by its angle
// and side instead.
TEST_F(FoldUnfoldBracket, ASelectionIsFoundDirectlyWhereItWasMadeAndByItsLabelInALaterResult) {
  const QRVISpecObject_var selection = Select(inner);
  const QRVSmRSur record(selection);
  QRVFace* face = nullptr;
  EXPECT_EQ(record.GetFace(FlangeResult(), face), S_OK);
  EXPECT_EQ(face, inner);
  QRVListPtrQRVCell faces;
  EXPECT_EQ(record.GetFacesOnResultOut(faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell({inner}));

  // Another flange on the edge x = 0 rebuilds the sheet: the selection is followed into its result.
  const QRVISpecObject_var later = part.Flange({.edge = {0, 25, 0}, .leg = 20});
  ASSERT_TRUE(later);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var laterResult = QRVStorage(later.Get(), QRVFoldedView, "result");
  QRVBody_var laterBody;
  QRVBendoraTools::GetBodyFromSpec(laterResult, laterBody);
  ASSERT_EQ(record.GetFace(laterResult, face), S_OK);
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->BelongsTo(laterBody.Get()));
  const QRVSmFoldUnfoldFace found(face);
  double angle = 0;
  found.GetAngleOnFace(angle);
  EXPECT_NEAR(angle, Pi / 2, 1e-9);
  EXPECT_EQ(found.GetSide(), QRVSmFoldUnfoldFace::InternalSide) << "the inner quarter cylinder";
  EXPECT_TRUE(record.IsSolvable(laterResult));
  EXPECT_TRUE(record.IsFaceFind(laterResult));
  QRVISpecObject_var initial;
  EXPECT_EQ(record.GetInitialFeature(initial), S_OK);
  EXPECT_TRUE(initial == flange);
  QRVISpecObject_var owner;
  EXPECT_EQ(QRVSmRSur::GetFaceSupport(face, laterResult, owner), S_OK);
  EXPECT_TRUE(owner == flange) << "the face is still the flange's";

  // An empty record gives nothing, and never tries labels.
  EXPECT_EQ(QRVSmRSur().GetFaces(laterResult, faces), E_FAIL);
  // The list still held inner from the first lookup, so the failing call has to empty it.
  EXPECT_TRUE(faces.IsEmpty());
}

// A cut-out that takes away the end of the leg takes the end face with it: the pick still gives its face
// where it was made, and in the cut-out's result it gives no face, with success, since no face there
// carries its label.
TEST_F(FoldUnfoldBracket, APickWhoseFaceALaterFeatureTookAwayGivesNoFaceThere) {
  QRVFace* end = nullptr;
  // Cells of dimension 2 are faces, which makes the cast below valid. The leg ends at z = 30, and
  // a side face reaching that height starts lower, so only a face lying wholly at the end passes.
  for (QRVCell* cell : QRVStoredBody(FlangeResult().Get())->GetAllCells(2))
    if (cell->GetBoundingBox().GetLow().GetZ() > 30 - 1e-6) end = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(end);
  const QRVSmRSur record(Select(end));

  // The rectangle is drawn in the flat pattern, where the leg lies along x. Taking away x from 120
  // to 200 there shortens the folded leg, which the check on the highest z confirms.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{120, -10}, {200, -10}, {200, 60}, {120, 60}});
  sketch->CloseEdition();
  QRVISpecObject_var made;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), made), S_OK);
  const QRVICutOut_var cutOut(made.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  const QRVISpecObject_var later = QRVStorage(made.Get(), QRVFoldedView, "result");
  ASSERT_TRUE(QRVStoredBody(later.Get()));
  EXPECT_LT(QRVStoredBody(later.Get())->GetBoundingBox().GetHigh().GetZ(), 30) << "the leg's end is gone";

  QRVListPtrQRVCell faces;
  EXPECT_EQ(record.GetFaces(FlangeResult(), faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell({end}));
  EXPECT_EQ(record.GetFaces(later, faces), S_OK);
  EXPECT_TRUE(faces.IsEmpty());
  // Starting from end rather than null makes the null below the work of GetFace.
  QRVFace* face = end;
  EXPECT_EQ(record.GetFace(later, face), S_OK);
  EXPECT_EQ(face, nullptr);
}

// The folded result of the pick's feature is asked first: a pick made on the flat pattern's strip is found
// there as the bend face it unrolls, and the folded result is handed back as the view.
TEST_F(FoldUnfoldBracket, APickIsLookedForInItsFeaturesFoldedResultFirst) {
  // The using-declarations make the overload with a view output callable from the test and let
  // Record be built from a selection like its base.
  struct Record : QRVSmRSur {
    using QRVSmRSur::GetFacesOnResultOut;
    using QRVSmRSur::QRVSmRSur;
  };
  // The point lies in the flat view at z = 2, the top of a sheet 2 thick. The pick is therefore
  // decoded against the flat result, while the lookup answers with a face of the folded one.
  QRVFace* strip = part.FaceAt(QRVFlatView, {101, 25, 2});
  ASSERT_TRUE(strip);
  const Record flatPick(
      QRVIFeaturize_var(QRVBRepDecode(strip, FlangeResult(QRVFlatView).Get()).Get())->Featurize());
  QRVListPtrQRVCell faces;
  QRVISpecObject_var view;
  EXPECT_EQ(flatPick.GetFacesOnResultOut(faces, view), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell({inner}));
  EXPECT_TRUE(view == FlangeResult());
  EXPECT_EQ(Record(Select(outer)).GetFacesOnResultOut(faces, view), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell({outer}));
  EXPECT_TRUE(view == FlangeResult());
  EXPECT_EQ(Record().GetFacesOnResultOut(faces, view), E_FAIL);
  EXPECT_TRUE(faces.IsEmpty());
  EXPECT_FALSE(view);
}

// The top and bottom faces of one bend, or of one wall, are one face of the sheet.
TEST_F(FoldUnfoldBracket, SelectionsCompareAcrossTheThicknessAndFindTheirPosition) {
  const QRVISpecObject_var top = Select(inner), bottom = Select(outer), wall = Select(wallTop),
                           wallUnder = Select(wallBottom);
  const QRVISpecObject_var context = FlangeResult();
  // The first two rows swap their operands, so the comparison has to be symmetric. The last row
  // uses two separate selections of one face, so equality cannot rest on the two handles being the
  // same object.
  struct Case {
    QRVISpecObject_var first, second;
    bool same;
  };
  for (const Case& c : {Case{top, bottom, true}, Case{bottom, top, true}, Case{wall, wallUnder, true},
                        Case{top, wall, false}, Case{top, Select(inner), true}}) {
    EXPECT_EQ(QRVSmRSur(c.first).IsEqual(c.second, context), c.same);
    EXPECT_EQ(QRVSmRSur(c.first).IsEqual(c.second), c.same) << "each in its own initial feature's result";
  }
  QRVListValQRVISpecObject_var list;
  list.Append(wall);
  list.Append(bottom);
  // Positions count from 1, and 0 means absent. In the list wall, bottom the record of top matches
  // bottom across the thickness and gives 2; the face picked at z = 20 matches neither entry.
  EXPECT_EQ(QRVSmRSur(top).GetPosition(list, context), 2);
  EXPECT_EQ(QRVSmRSur(Select(part.FaceAt(QRVFoldedView, {106, 25, 20}))).GetPosition(list, context), 0);
  // Unlike GetPosition, this lookup does not match across the thickness: with inner in the list it
  // answers 1, with outer in its place 0. The 1 is not inner's position counted from 1, which
  // would be 2.
  EXPECT_EQ(QRVSmRSur(top).GetFacePosition({wallTop, inner}, context), 1);
  EXPECT_EQ(QRVSmRSur(top).GetFacePosition({wallTop, outer}, context), 0);
  EXPECT_TRUE(QRVSmRSur(top).IsValid()) << "the bend face has its linked face";
}

TEST_F(FoldUnfoldBracket, ASelectionsRelimitedSurfacesAreFeaturizedOneByOne) {
  const QRVSmRSur record(Select(inner));
  QRVListValQRVISpecObject_var surfaces;
  ASSERT_EQ(record.GetRelimitedSur(FlangeResult(), surfaces), S_OK);
  ASSERT_EQ(surfaces.Size(), 1);
  QRVFace* face = nullptr;
  EXPECT_EQ(QRVSmRSur(surfaces[1]).GetFace(FlangeResult(), face), S_OK);
  EXPECT_EQ(face, inner);
  QRVISpecObject_var first;
  // The overload with a single output fails when the selection has just one surface, so its E_FAIL
  // must not be read as a lost face.
  EXPECT_EQ(record.GetRelimitedSur(FlangeResult(), first), E_FAIL) << "one surface is not several";
  EXPECT_FALSE(first);
  EXPECT_FALSE(QRVSmRSur::FeaturizeRsur(nullptr));
  EXPECT_EQ(QRVSmRSur().GetRelimitedSur(FlangeResult(), surfaces), E_FAIL);
  EXPECT_TRUE(surfaces.IsEmpty());
}

TEST_F(FoldUnfoldBracket, ASelectionTakesAnotherPickAndLeavesTheTreeWhenRemoved) {
  QRVSmRSur record(Select(wallTop));
  EXPECT_EQ(record.ChangeSur(QRVBRepDecode(outer, FlangeResult().Get()).Get()), S_OK);
  QRVFace* face = nullptr;
  EXPECT_EQ(record.GetFace(FlangeResult(), face), S_OK);
  EXPECT_EQ(face, outer);
  EXPECT_EQ(record.ChangeSur(nullptr), E_FAIL);
  EXPECT_EQ(record.GetFace(FlangeResult(), face), S_OK);
  EXPECT_EQ(face, outer) << "a refused pick changes nothing";

  const QRVISpecObject_var holder = NewFoldUnfold();
  const QRVINewDescendants_var children(holder.Get());
  ASSERT_TRUE(children);
  children->AddChild(record.GetFace().Get());
  ASSERT_TRUE(children->IsChild(record.GetFace().Get()));
  // Remove empties the record, so a second handle is needed to ask the parent about the selection
  // afterwards.
  const QRVISpecObject_var held = record.GetFace();
  record.Remove();
  EXPECT_FALSE(record.GetFace());
  EXPECT_FALSE(children->IsChild(held.Get()));
  QRVSmRSur().Remove();
}

// The side face of a hole that the profile then loses no longer resolves: the update error names it, and
// only it.
TEST(LostSelection, TheSelectionsThatNoLongerResolveAreNamedInAnUpdateError) {
  QRVI2DElement_var hole;
  SheetPart part(2, [&](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    hole = draw.CreateCircle({50, 25}, 10);
  });
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var result = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
  const auto select = [&](const QRVMathPoint& point) {
    return QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, point), result.Get()).Get())
        ->Featurize();
  };
  // The second point is on the side of the hole: with the centre at x = 50 and a radius of 10 the
  // rim passes through x = 60, and z = 1 is halfway through the sheet. The first point is on the
  // top face, clear of the hole.
  const QRVISpecObject_var kept = select({20, 25, 2}), lost = select({60, 25, 1});
  QRVListValQRVISpecObject_var list;
  list.Append(kept);
  list.Append(lost);
  EXPECT_EQ(QRVSmRSur::CreateSickFeatureError(list), nullptr) << "both resolve";
  // As construction geometry the circle no longer bounds the profile, so the wall is rebuilt
  // without the hole.
  part.Redraw([&](QRVI2DWFFactory&) { hole->SetConstruction(1); });
  ASSERT_EQ(part.Update(), "");
  EXPECT_TRUE(QRVSmRSur(kept).IsSolvable(QRVISpecObject_var()));
  EXPECT_FALSE(QRVSmRSur(lost).IsSolvable(QRVISpecObject_var()));
  EXPECT_FALSE(QRVSmRSur(lost).IsFaceFind(QRVISpecObject_var()));
  QRVMfErrUpdate_var error;
  error.Adopt(QRVSmRSur::CreateSickFeatureError(list));
  ASSERT_TRUE(error);
  // The list passed in holds two selections, so a size of 1 shows that kept was left out.
  ASSERT_EQ(error->GetSickFeatures().Size(), 1);
  EXPECT_TRUE(error->GetSickFeatures()[1] == QRVBaseUnknown_var(lost.Get()));

  // A fold/unfold feature reports it in its update error, under its own name.
  const QRVISpecObject_var feature = NewFoldUnfold(part, false);
  // The return code does two jobs: being negative it signals the failure, and it is also the key
  // with which QRVGetLastError hands back the error object.
  const HRESULT code = FoldUnfoldBracket::Impl(feature)->AddSickFeature(list);
  ASSERT_LT(code, 0);
  const QRVMfErrUpdate_var update(QRVError::QRVGetLastError(code).Get());
  ASSERT_TRUE(update);
  EXPECT_EQ(update->GetSickFeatures().Size(), 1);
  const std::string message = update->GetNLSMessage().ConvertToChar();
  EXPECT_NE(message.find("QRVBendoraInputError_ERR_0710"), std::string::npos) << message;
  EXPECT_NE(message.find(QRVIAlias_var(feature.Get())->GetAlias().ConvertToChar()), std::string::npos)
      << message;
  // Position 2 is lost, so only a selection that resolves remains.
  list.RemovePosition(2);
  EXPECT_EQ(FoldUnfoldBracket::Impl(feature)->AddSickFeature(list), S_OK);
}

}  // namespace
