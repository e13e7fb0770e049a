// Reports label the cells they store from their journals; labels match across views and features.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "NamingSteps.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybDisconnect.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVStartUps.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVTestPart.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"
#include "SheetFixtures.h"

namespace {

// A plate of 100 x 60 x 2: the folded skin is made from nothing, the flat one is a clone of it, and each
// view thickens its own skin, declaring the skin as the result's input.
class Naming : public ::testing::Test {
 protected:
  void SetUp() override { plate = AddBuiltInBothViews(part, "Plate", this, &Naming::BuildPlate); }

  // The border edges of the folded skin are told apart by their infos, as a profile's own edges would be.
  void BuildPlate(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVBody* skin = std::string_view(view) == QRVFoldedView
                        ? NumberedSkin(factory, *journal, {0, length, 0, 60}, false)
                        : CopyOfFoldedShape(factory, *journal, feature);
    Report(QRVStorage(feature, view, "shape"), skin, std::move(journal));
    auto thick = std::make_unique<QRVKBWJournalList>();
    QRVTopData thickData(nullptr, thick.get());
    QRVBody* solid = RunOperator(QRVCreateTopPrism(factory, &thickData, skin, {0, 0, 1}, 0, thickness));
    ReportResult(feature, view, solid, std::move(thick));
  }

  // A feature "Next" whose folded result holds its input's own lumps, stored with an empty journal.
  QRVISpecObject_var AddPassThrough() {
    QRVISpecObject_var next = part.AddSheet("Next");
    QRVTestPart::On("Next", QRVFoldedView, [](QRVISpecObject* feature, const char* view) {
      QRVBody* base = Body(QRVStorage(feature, view, "input"));
      QRVBody* same = base->GetFactory()->CreateBody();
      for (QRVDomain* domain : base->GetDomains()) same->AddDomain(*domain);
      Report(QRVStorage(feature, view, "result"), same, std::make_unique<QRVKBWJournalList>());
    });
    return next;
  }

  QRVList<QRVCell*> Faces(const char* view) {
    return Body(QRVStorage(plate, view, "result"))->GetAllCells(2);
  }

  // A feature that imprints a rectangle across the plate at x = cut, so that the bottom, the top and the
  // two long sides fall into two pieces. The pieces of the bottom and the top beyond the cut are created
  // from their old face and the cut's edge on it, so they are renamed: their stem is the old label.
  void AddSplit() { split = AddBuiltInBothViews(part, "Split", this, &Naming::BuildSplit); }

  void BuildSplit(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVBody* rectangle = nullptr;
    if (std::string_view(view) == QRVFoldedView) {
      rectangle = Polyline(
          *factory, {{cut, 0, 0}, {cut, 60, 0}, {cut, 60, thickness}, {cut, 0, thickness}, {cut, 0, 0}});
      ReportNumbered(*journal, EdgesOf(*rectangle));
    } else {
      rectangle = CopyOfFoldedShape(factory, *journal, feature);
    }
    Report(QRVStorage(feature, view, "shape"), rectangle, std::move(journal));
    QRVBody* base = Body(QRVStorage(feature, view, "input"));
    auto imprinted = std::make_unique<QRVKBWJournalList>();
    QRVTopData imprintData(nullptr, imprinted.get());
    QRVBody* pieces = RunOperator(QRVCreateTopDisconnectShell(factory, &imprintData, base, rectangle));
    ASSERT_TRUE(pieces);
    for (double z : {0.0, thickness}) {
      QRVFace* old = FaceAt(*base, {1, 1, z});
      QRVFace* beyond = FaceAt(*pieces, {length - 1, 1, z});
      QRVEdge* along = EdgeBetween(*rectangle, {cut, 0, z}, {cut, 60, z});
      ASSERT_TRUE(old && beyond && along);
      imprinted->ReportCreation({old, along}, beyond);
    }
    ReportResult(feature, view, pieces, std::move(imprinted));
  }

  // A feature that imprints two rectangles across the plate, at x = 30 and x = 70, and renames nothing: the
  // bottom, the top and the two long sides each fall into three pieces of one label.
  void AddStrips() { strips = AddBuiltInBothViews(part, "Strips", this, &Naming::BuildStrips); }

  void BuildStrips(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVBody* rectangles = nullptr;
    if (std::string_view(view) == QRVFoldedView) {
      rectangles = factory->CreateBody();
      for (double x : {30.0, 70.0}) {
        QRVBody* loop =
            Polyline(*factory, {{x, 0, 0}, {x, 60, 0}, {x, 60, thickness}, {x, 0, thickness}, {x, 0, 0}});
        for (QRVDomain* domain : loop->GetDomains()) rectangles->AddDomain(*domain);
      }
      ReportNumbered(*journal, EdgesOf(*rectangles));
    } else {
      rectangles = CopyOfFoldedShape(factory, *journal, feature);
    }
    Report(QRVStorage(feature, view, "shape"), rectangles, std::move(journal));
    auto imprinted = std::make_unique<QRVKBWJournalList>();
    QRVTopData imprintData(nullptr, imprinted.get());
    QRVBody* pieces = RunOperator(QRVCreateTopDisconnectShell(
        factory, &imprintData, Body(QRVStorage(feature, view, "input")), rectangles));
    ASSERT_TRUE(pieces);
    ReportResult(feature, view, pieces, std::move(imprinted));
  }

  void Edit(const QRVISpecObject_var& feature, double value) {
    QRVISpecAttrAccess_var values(feature.Get());
    values->SetDouble(values->GetAttrKey("TestValue"), value);
  }

  QRVTestPart part;
  QRVISpecObject_var plate, split, strips;
  double thickness = 2, length = 100, cut = 50;
};

}  // namespace

TEST_F(Naming, EveryFaceOfTheFoldedPlateMatchesOneFlatFaceAndTheLabelsSurviveAChangeOfLengthAndThickness) {
  ASSERT_EQ(part.Update(), "");
  const auto folded = Faces(QRVFoldedView);
  ASSERT_EQ(folded.Size(), 6);
  QRVISpecObject_var flat = QRVStorage(plate, QRVFlatView, "result");
  QRVBrpScope* flatScope = QRVMfGetScope(flat);
  ASSERT_TRUE(flatScope);
  EXPECT_EQ(flatScope->GetOrphanCount(), 0);
  std::vector<const QRVCell*> matched;
  for (QRVCell* face : folded) {
    QRVListPtrQRVCell same;
    EXPECT_EQ(
        QRVMfBRepServices::GetCellsOfSameLabel(face, QRVStorage(plate, QRVFoldedView, "result"), flat, same),
        1);
    ASSERT_FALSE(same.IsEmpty());
    EXPECT_NE(same[1], face) << "the flat face is a cell of its own";
    matched.push_back(same[1]);
  }
  std::sort(matched.begin(), matched.end());
  EXPECT_EQ(std::unique(matched.begin(), matched.end()), matched.end())
      << "bottom and top do not share a label";

  QRVBrpScope_var before(QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result")));
  std::vector<const QRVBrpLabel*> labels;
  for (int position = 1; position <= before->GetNbNodes(); ++position)
    if (before->GetNode(position)->GetAssociatedObject()->GetDimension() == 2)
      labels.push_back(before->GetNode(position)->GetLabels().front());
  thickness = 3;
  length = 120;
  Edit(plate, 3);
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(Faces(QRVFoldedView).Size(), 6);
  EXPECT_NEAR(Body(QRVStorage(plate, QRVFlatView, "result"))->GetBoundingBox().GetHigh().GetX(), 120, 1e-6);
  QRVBrpScope* after = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result"));
  ASSERT_NE(after, before.Get());
  std::vector<const QRVBrpLabel*> again;
  for (int position = 1; position <= after->GetNbNodes(); ++position)
    if (after->GetNode(position)->GetAssociatedObject()->GetDimension() == 2)
      again.push_back(after->GetNode(position)->GetLabels().front());
  EXPECT_EQ(again, labels) << "labels hold no geometry";
  for (QRVCell* face : Faces(QRVFoldedView)) {
    QRVListPtrQRVCell same;
    EXPECT_EQ(
        QRVMfBRepServices::GetCellsOfSameLabel(face, QRVStorage(plate, QRVFoldedView, "result"), flat, same),
        1);
  }
}

namespace {

// The face of the body whose own point is nearest to the point, on the plane through it.
QRVCell* PieceAt(QRVISpecObject* storage, const QRVMathPoint& point) { return FaceAt(*Body(storage), point); }

std::vector<QRVCell*> SameLabel(QRVCell* cell, QRVISpecObject* from, QRVISpecObject* to) {
  QRVListPtrQRVCell same;
  const int found = QRVMfBRepServices::GetCellsOfSameLabel(cell, from, to, same);
  EXPECT_EQ(found, same.Size());
  return {same.begin(), same.end()};
}

}  // namespace

// A renaming is undone for a scope that has not passed it: before the split the bottom is one face, after
// it the piece beyond the cut has a label of its own, whose stem is the bottom's.
TEST_F(Naming, ARenamedPieceMatchesItsOldFaceBothWaysAndOnlyItsOwnKindAfterTheRenaming) {
  AddSplit();
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* scope = QRVMfGetScope(QRVStorage(split, view, "result"));
    ASSERT_EQ(scope->GetAssociatedObject()->GetCellCount(2), 10) << view;
    EXPECT_EQ(scope->GetOrphanCount(), 0) << view;
    std::vector<const QRVBrpLabel*> labels;
    for (QRVCell* face : scope->GetAssociatedObject()->GetAllCells(2)) {
      QRVBrpObject* node = nullptr;
      ASSERT_EQ(scope->FindNodesAssociatedToObject(face, node), 1);
      labels.insert(labels.end(), node->GetLabels().begin(), node->GetLabels().end());
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(std::unique(labels.begin(), labels.end()) - labels.begin(), 8)
        << view << ": the plate's six, and the renamed bottom and top";
  }
  for (const char* view : {QRVFoldedView, QRVFlatView})
    for (const char* other : {QRVFoldedView, QRVFlatView}) {
      QRVISpecObject_var before = QRVStorage(plate, view, "result");
      QRVISpecObject_var after = QRVStorage(split, other, "result");
      const std::string pair = std::string(view) + " to " + other;
      for (double z : {0.0, thickness}) {
        QRVCell* whole = PieceAt(before, {1, 1, z});
        QRVCell* fixed = PieceAt(after, {1, 1, z});
        QRVCell* mobile = PieceAt(after, {length - 1, 1, z});
        ASSERT_NE(fixed, mobile);
        auto both = SameLabel(whole, before, after);
        std::sort(both.begin(), both.end());
        std::vector<QRVCell*> pieces{fixed, mobile};
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(both, pieces) << pair << ": the old face matches both pieces";
        for (QRVCell* piece : {fixed, mobile})
          EXPECT_EQ(SameLabel(piece, after, before), std::vector<QRVCell*>{whole})
              << pair << ": either piece matches the old face";
        // Between the two views after the renaming, fixed matches only fixed and mobile only mobile.
        QRVISpecObject_var twin = QRVStorage(split, view, "result");
        EXPECT_EQ(SameLabel(fixed, after, twin), std::vector<QRVCell*>{PieceAt(twin, {1, 1, z})}) << pair;
        EXPECT_EQ(SameLabel(mobile, after, twin), std::vector<QRVCell*>{PieceAt(twin, {length - 1, 1, z})})
            << pair;
      }
    }
  // A renamed piece was made by the feature that made its old face, the oldest form of its label.
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var after = QRVStorage(split, view, "result");
    for (double z : {0.0, thickness}) {
      const QRVIBRepAccess_var mobile = QRVBRepDecode(PieceAt(after, {length - 1, 1, z}), after.Get());
      ASSERT_TRUE(mobile);
      EXPECT_TRUE(mobile->GetMaker() == plate) << view;
      EXPECT_TRUE(mobile->GetElement(MfMakerResult) == QRVStorage(plate, view, "result")) << view;
    }
  }
  // The bottom leads to both its pieces, which match its label as the later scope sees it.
  QRVBrpScope* plateScope = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result"));
  QRVBrpObject* bottom = nullptr;
  plateScope->FindNodesAssociatedToObject(PieceAt(QRVStorage(plate, QRVFoldedView, "result"), {1, 1, 0}),
                                          bottom);
  QRVBrpScope* splitScope = QRVMfGetScope(QRVStorage(split, QRVFoldedView, "result"));
  QRVListPtrQRVBrpObject pieces;
  ASSERT_EQ(QRVMfGNServices::UnGroup(bottom, splitScope, pieces), S_OK);
  ASSERT_EQ(pieces.Size(), 2);
  for (QRVBrpObject* piece : pieces) EXPECT_TRUE(piece->MatchesLabelOf(*bottom, splitScope, plateScope));
  EXPECT_FALSE(pieces[1]->MatchesLabelOf(*pieces[2], splitScope, splitScope))
      << "one scope sees the renaming";

  // A selection of the fixed bottom keeps seeing the renaming once the scope it was picked in is gone.
  QRVISpecObject_var folded = QRVStorage(split, QRVFoldedView, "result");
  QRVIMfBRep_var fixed(
      QRVIFeaturize_var(QRVBRepDecode(PieceAt(folded, {1, 1, 0}), folded).Get())->Featurize().Get());
  cut = 60;
  Edit(split, 60);
  ASSERT_EQ(part.Update(), "");
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var later = QRVStorage(split, view, "result");
    EXPECT_EQ(fixed->GetCells(later), QRVListPtrQRVCell({PieceAt(later, {1, 1, 0})})) << view;
  }
}

// Both pieces of a cut side keep its label: in the other view each matches both, its counterpart first. A
// selection of one of them resolves to that piece alone, by its neighbours, after the cut moves.
TEST_F(Naming, BothPiecesOfACutSideMatchTheirCounterpartFirstAndASelectionKeepsItsOwnPiece) {
  AddSplit();
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var folded = QRVStorage(split, QRVFoldedView, "result");
  QRVISpecObject_var flat = QRVStorage(split, QRVFlatView, "result");
  for (double x : {1.0, length - 1}) {
    QRVCell* piece = PieceAt(folded, {x, 0, 1});
    const auto same = SameLabel(piece, folded, flat);
    ASSERT_EQ(same.size(), 2u) << x;
    EXPECT_EQ(same[0], PieceAt(flat, {x, 0, 1})) << x << ": its counterpart first";
  }
  QRVIMfBRep_var selection(
      QRVIFeaturize_var(QRVBRepDecode(PieceAt(folded, {length - 1, 0, 1}), folded).Get())->Featurize().Get());
  ASSERT_TRUE(selection);
  cut = 60;
  Edit(split, 60);
  ASSERT_EQ(part.Update(), "");
  for (QRVISpecObject* context : {folded.Get(), flat.Get()}) {
    const QRVListPtrQRVCell cells = selection->GetCells(context);
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(cells[1], PieceAt(context, {length - 1, 0, 1}));
    EXPECT_GT(cells[1]->GetBoundingBox().GetLow().GetX(), 60 - 1e-6) << "the piece beyond the moved cut";
  }
}

// Three pieces of one face share its label, and in the other view each matches all three, its counterpart
// first: a middle piece, next to two cells of that label, does not outrank an end piece's counterpart by
// counting one of the end piece's neighbours twice.
TEST_F(Naming, EachOfThreePiecesOfOneLabelMatchesItsCounterpartFirst) {
  AddStrips();
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var folded = QRVStorage(strips, QRVFoldedView, "result");
  QRVISpecObject_var flat = QRVStorage(strips, QRVFlatView, "result");
  ASSERT_EQ(Body(folded)->GetAllCells(2).Size(), 14);
  for (const QRVMathPoint& at :
       {QRVMathPoint(0, 1, 0), QRVMathPoint(0, 1, 2), QRVMathPoint(0, 0, 1), QRVMathPoint(0, 60, 1)})
    for (double x : {15.0, 50.0, 85.0})
      for (const auto& [from, to] : {std::pair(folded, flat), std::pair(flat, folded)}) {
        const QRVMathPoint point(x, at.GetY(), at.GetZ());
        const auto same = SameLabel(PieceAt(from, point), from, to);
        ASSERT_EQ(same.size(), 3u) << x << " " << at.GetY() << " " << at.GetZ();
        EXPECT_EQ(same[0], PieceAt(to, point))
            << x << " " << at.GetY() << " " << at.GetZ() << ": its counterpart first";
      }
}

TEST_F(Naming, AResultReportWithAnEmptyJournalAndTheBasesOwnLumpsMakesNoNewNodeAndNoOrphan) {
  const QRVISpecObject_var next = AddPassThrough();
  ASSERT_EQ(part.Update(), "");
  QRVBrpScope* base = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result"));
  QRVBrpScope* scope = QRVMfGetScope(QRVStorage(next, QRVFoldedView, "result"));
  ASSERT_TRUE(base && scope);
  ASSERT_EQ(scope->GetNbNodes(), base->GetNbNodes());
  for (int position = 1; position <= scope->GetNbNodes(); ++position)
    EXPECT_EQ(scope->GetNode(position), base->GetNode(position)) << "a shared cell keeps its node";
  EXPECT_EQ(scope->GetOrphanCount(), 0);
}

TEST_F(Naming, ShapeCellsAreNamedFromTheirOrdersAndACellOutsideTheScopeFindsNothing) {
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(QRVMfBRepServices::GetGeoFactory(plate), part.Factory());
  QRVBrpScope* shape = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "shape"));
  ASSERT_TRUE(shape);
  QRVListPtrQRVCell followed;
  QRVMfJournalToolsBox::GetFollowedCells(shape->GetAssociatedObject(), followed);
  EXPECT_EQ(shape->GetNbNodes(), followed.Size()) << "one node per followed cell";
  for (int position = 1; position <= shape->GetNbNodes(); ++position)
    EXPECT_EQ(shape->GetNode(position)->GetReportType(), 1) << "a shape makes labels of its own";
  QRVTopData quiet;
  QRVCell* foreign =
      RunOperator(QRVCreateTopVertex(part.Factory(), &quiet, QRVMathPoint(1, 2, 3)))->GetAllCells(0)[1];
  QRVListPtrQRVCell same;
  EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(foreign, QRVStorage(plate, QRVFoldedView, "shape"),
                                                   QRVStorage(plate, QRVFlatView, "shape"), same),
            0);
}

TEST_F(Naming, ASelectionResolvesToTheRebuiltCellsAndAnswersAsItsSurface) {
  ASSERT_EQ(part.Update(), "");
  auto topAt = [this](double z) -> QRVCell* {
    for (QRVCell* face : Faces(QRVFoldedView)) {
      const QRVMathBox box = face->GetBoundingBox();
      if (std::fabs(box.GetLow().GetZ() - z) < 1e-9 && std::fabs(box.GetHigh().GetZ() - z) < 1e-9)
        return face;
    }
    return nullptr;
  };
  QRVISpecObject_var result = QRVStorage(plate, QRVFoldedView, "result");
  QRVIBRepAccess_var access = QRVBRepDecode(topAt(2), result);
  ASSERT_TRUE(access);
  EXPECT_FALSE(QRVBRepDecode(Faces(QRVFlatView)[1], result)) << "a cell that is not there";
  QRVISpecObject_var selection = QRVIFeaturize_var(access.Get())->Featurize();
  ASSERT_TRUE(selection);
  EXPECT_FALSE(selection->GetFather()) << "a new selection has no father";
  QRVIMfBRep_var brep(selection.Get());
  EXPECT_EQ(brep->GetKind(), 1);
  EXPECT_EQ(brep->ResolutionTest(), 1);
  EXPECT_TRUE(QRVHandle<QRVPlane>(selection.Get())) << "a face selection answers as its surface";

  thickness = 3;
  QRVISpecAttrAccess_var values(plate.Get());
  values->SetDouble(values->GetAttrKey("TestValue"), 3);
  EXPECT_FALSE(selection->IsUpToDate()) << "a selection depends on its support";
  ASSERT_EQ(part.Update(), "");
  const QRVListPtrQRVCell cells = brep->GetCells();
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], topAt(3)) << "the very cell of the rebuilt body";
  QRVListPtrQRVCell flat = brep->GetCells(QRVStorage(plate, QRVFlatView, "result"));
  EXPECT_EQ(flat.Size(), 1) << "and its counterpart in the other view";
}

// Only an edge's access and selection are relimited edges, and a pasted selection keeps its pick.
TEST_F(Naming, AnEdgeSelectionIsARelimitedEdgeAndItsPastedCopyResolvesToTheSameEdge) {
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var result = QRVStorage(plate, QRVFoldedView, "result");
  QRVBody* body = Body(result);
  const QRVIBRepAccess_var edge = QRVBRepDecode(body->GetAllCells(1)[1], result);
  const QRVIBRepAccess_var face = QRVBRepDecode(body->GetAllCells(2)[1], result);
  ASSERT_TRUE(edge && face);
  EXPECT_TRUE(QRVHandle<QRVIREdge>(edge.Get()));
  EXPECT_FALSE(QRVHandle<QRVIREdge>(face.Get()));
  const QRVISpecObject_var edgeSelection = QRVIFeaturize_var(edge.Get())->Featurize();
  const QRVISpecObject_var faceSelection = QRVIFeaturize_var(face.Get())->Featurize();
  EXPECT_TRUE(QRVHandle<QRVIREdge>(edgeSelection.Get()));
  EXPECT_TRUE(edgeSelection->IsSubTypeOf("MfREDGE"));
  EXPECT_TRUE(edgeSelection->IsSubTypeOf("QRVMfBRepSelection"));
  EXPECT_FALSE(QRVHandle<QRVIREdge>(faceSelection.Get()));
  EXPECT_FALSE(faceSelection->IsSubTypeOf("MfREDGE"));

  QRVListValQRVBaseUnknown_var objects;
  objects.Append(QRVBaseUnknown_var(edgeSelection.Get()));
  const QRVListValQRVBaseUnknown_var pasted =
      QRVICutAndPastable_var(part.Container())->Paste(objects, nullptr);
  ASSERT_EQ(pasted.Size(), 1);
  const QRVIMfBRep_var copy(pasted[1].Get());
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy == QRVIMfBRep_var(edgeSelection.Get()));
  EXPECT_TRUE(copy->GetSupport() == result);
  EXPECT_EQ(copy->GetKind(), 2);
  EXPECT_TRUE(copy->GetCells() == edge->GetPickedCells());
}

TEST_F(Naming, ASelectionOnADeletedFeatureMovesToThatFeaturesInput) {
  const QRVISpecObject_var next = AddPassThrough();
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var result = QRVStorage(next, QRVFoldedView, "result");
  QRVISpecObject_var selection =
      QRVIFeaturize_var(QRVBRepDecode(Body(result)->GetAllCells(2)[1], result).Get())->Featurize();
  LifeCycleObject_var(next.Get())->remove();
  QRVIMfBRep_var brep(selection.Get());
  EXPECT_TRUE(brep->GetSupport() == QRVStorage(plate, QRVFoldedView, "result"));
  EXPECT_EQ(brep->ResolutionTest(), 1);
}

TEST_F(Naming, TheSkinUngroupsIntoTheBottomAndTopOfEitherViewWhichDescendFromIt) {
  ASSERT_EQ(part.Update(), "");
  QRVBrpScope* shape = QRVMfGNServices::GetScope(QRVStorage(plate, QRVFoldedView, "shape"));
  ASSERT_TRUE(shape);
  QRVBrpObject* skin = nullptr;
  ASSERT_EQ(shape->FindNodesAssociatedToObject(shape->GetAssociatedObject()->GetAllCells(2)[1], skin), 1);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* result = QRVMfGNServices::GetScope(QRVStorage(plate, view, "result"));
    QRVListPtrQRVBrpObject nodes;
    ASSERT_EQ(QRVMfGNServices::UnGroup(skin, result, nodes), S_OK) << view;
    ASSERT_EQ(nodes.Size(), 2) << view;
    std::vector<double> heights;
    for (QRVBrpObject* node : nodes) {
      ASSERT_TRUE(result->Contains(node));
      EXPECT_TRUE(QRVMfGNServices::IsDescendantOf(node, skin));
      EXPECT_FALSE(QRVMfGNServices::IsDescendantOf(skin, node));
      heights.push_back(node->GetAssociatedObject()->GetOwnPoint().GetZ());
      QRVListPtrQRVBrpObject ancestors;
      QRVList<int> weights;
      ASSERT_EQ(QRVMfGNServices::GetAncestors({node}, shape, QRVMfResultLinks, ancestors, &weights), S_OK);
      EXPECT_EQ(ancestors, QRVListPtrQRVBrpObject({skin}));
      EXPECT_EQ(weights, QRVList<int>({1}));
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 0, 1e-9);
    EXPECT_NEAR(heights[1], thickness, 1e-9);
  }
  QRVListPtrQRVBrpObject own;
  ASSERT_EQ(QRVMfGNServices::UnGroup(skin, shape, own), S_OK);
  EXPECT_EQ(own[1], skin) << "a node of the scope comes first";
  QRVListPtrQRVBrpObject none;
  EXPECT_EQ(QRVMfGNServices::GetAncestors({skin}, QRVMfGetScope(QRVStorage(plate, QRVFlatView, "result")),
                                          QRVMfResultLinks, none),
            E_FAIL);
  EXPECT_TRUE(none.IsEmpty());
}

// Edges and corners of a solid are followed by no journal; they are known by the faces around them.
TEST_F(Naming, EveryEdgeAndCornerOfThePlateMatchesOneCellOfTheOtherViewBeforeAndAfterAnEdit) {
  auto derivedLabels = [this](const char* view) {
    QRVBrpScope* scope = QRVMfGetScope(QRVStorage(plate, view, "result"));
    std::vector<const QRVBrpLabel*> labels;
    for (int dimension : {0, 1})
      for (QRVCell* cell : scope->GetAssociatedObject()->GetAllCells(dimension)) {
        QRVBrpObject* node = nullptr;
        EXPECT_EQ(scope->FindNodesAssociatedToObject(cell, node), 1);
        EXPECT_TRUE(node && node->IsDerived() && node->GetReportType() == 0);
        labels.push_back(node ? node->GetLabels().front() : nullptr);
      }
    std::sort(labels.begin(), labels.end());
    return labels;
  };
  std::vector<const QRVBrpLabel*> first;
  for (double edit : {2.0, 3.0}) {
    thickness = edit;
    QRVISpecAttrAccess_var values(plate.Get());
    values->SetDouble(values->GetAttrKey("TestValue"), edit);
    ASSERT_EQ(part.Update(), "");
    QRVISpecObject_var folded = QRVStorage(plate, QRVFoldedView, "result");
    QRVISpecObject_var flat = QRVStorage(plate, QRVFlatView, "result");
    for (int dimension : {0, 1}) {
      std::vector<QRVCell*> matched;
      for (QRVCell* cell : Body(folded)->GetAllCells(dimension)) {
        QRVListPtrQRVCell same;
        ASSERT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(cell, folded, flat, same), 1) << dimension;
        EXPECT_TRUE(same[1]->BelongsTo(Body(flat)));
        EXPECT_EQ(same[1]->GetOwnPoint().DistanceTo(cell->GetOwnPoint()), 0) << "both views lie alike";
        matched.push_back(same[1]);
      }
      std::sort(matched.begin(), matched.end());
      EXPECT_EQ(std::unique(matched.begin(), matched.end()), matched.end());
      EXPECT_EQ(matched.size(), dimension == 0 ? 8u : 12u);
    }
    EXPECT_EQ(derivedLabels(QRVFoldedView), derivedLabels(QRVFlatView));
    if (first.empty())
      first = derivedLabels(QRVFoldedView);
    else
      EXPECT_EQ(derivedLabels(QRVFoldedView), first) << "derived labels hold no geometry either";
  }
}

TEST_F(Naming, AStorageTakesOverAnotherResultStoresABodyWithoutNodesOrIsEmptied) {
  QRVISpecObject_var next = part.AddSheet("Next");
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var result = QRVStorage(next, QRVFoldedView, "result");
  QRVISpecObject_var plateResult = QRVStorage(plate, QRVFoldedView, "result");
  QRVIMfScopeAccess_var access(result.Get());
  ASSERT_TRUE(access);
  EXPECT_TRUE(QRVIMfScopeAccess_var(QRVStorage(next, QRVFlatView, "shape").Get()));

  ASSERT_EQ(access->TakeOverScope(plateResult), S_OK);
  EXPECT_EQ(Body(result), Body(plateResult));
  EXPECT_EQ(QRVMfGetScope(result), QRVMfGetScope(plateResult)) << "the very nodes";
  QRVListPtrQRVCell same;
  EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(Faces(QRVFoldedView)[1], plateResult, result, same), 1);

  ASSERT_EQ(access->SetScopeBody(Body(plateResult)), S_OK);
  ASSERT_TRUE(QRVMfGetScope(result));
  EXPECT_EQ(QRVMfGetScope(result)->GetNbNodes(), 0);
  EXPECT_EQ(QRVMfGetScope(result)->GetAssociatedObject(), Body(plateResult));

  ASSERT_EQ(access->EmptyScope(), S_OK);
  EXPECT_FALSE(Body(result));
  EXPECT_FALSE(QRVMfGetScope(result));
  EXPECT_EQ(access->TakeOverScope(result), E_FAIL) << "nothing to take over";
  EXPECT_EQ(access->SetScopeBody(nullptr), E_FAIL);
  EXPECT_FALSE(Body(result));
}

// A handle stores a map's holder body with a scope without nodes, and tells the map when it lets go of
// it, whether its scope is emptied, replaced or the handle deleted.
TEST_F(Naming, AHandleHoldsAMapsBodyWithoutNodesAndLetsTheMapKnowWhenItDropsIt) {
  QRVISpecObject_var handle = QRVICatalogManager_var(part.Container())
                                  ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
                                  ->FindStartUp("QRVISpecObject", "ZLP_TransformationHandle",
                                                "ZLP_TransformationHandle", part.Container())
                                  ->Instanciate("", part.Container());
  QRVIMapFactory_var maps = QRVCreateMapContainer(part.Factory());
  QRVIMapRigid_var first = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMapRigid_var second = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMfScopeAccess_var access(handle.Get());
  ASSERT_TRUE(access);
  auto store = [&](QRVIMapRigid* map) {
    QRVBody* holder = map->GetGeometricObject();
    ASSERT_EQ(access->SetScopeBody(holder), S_OK);
    QRVIMapHolder_var(holder)->SetStoredByFeature(1);
    EXPECT_EQ(QRVMfGetScope(handle)->GetAssociatedObject(), holder);
    EXPECT_EQ(QRVMfGetScope(handle)->GetNbNodes(), 0);
  };
  auto stored = [](QRVIMapRigid* map) {
    return QRVIMapHolder_var(map->GetGeometricObject())->IsAggregated();
  };
  store(first);
  store(second);
  EXPECT_EQ(stored(first), 0) << "replaced";
  EXPECT_EQ(stored(second), 1);
  ASSERT_EQ(access->EmptyScope(), S_OK);
  EXPECT_EQ(stored(second), 0) << "emptied";
  store(first);
  LifeCycleObject_var(handle.Get())->remove();
  EXPECT_EQ(stored(first), 0) << "deleted";
}

// A handle keeps the holder it stores, and through it the map, after the build that made them is
// collected and no face carries the map any more; once emptied, both go with the next collection.
TEST_F(Naming, AHandleKeepsItsMapAndHolderAliveUntilItLetsGo) {
  QRVISpecObject_var handle = QRVICatalogManager_var(part.Container())
                                  ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
                                  ->FindStartUp("QRVISpecObject", "ZLP_TransformationHandle",
                                                "ZLP_TransformationHandle", part.Container())
                                  ->Instanciate("", part.Container());
  QRVGeoFactory& factory = *part.Factory();
  QRVIMapObject* stored = nullptr;
  {
    const auto record = factory.OpenBuildRecord();
    QRVIMapTransformation_var map = QRVCreateMapContainer(&factory)->CreateMapTransformation(QRVMapRigidType);
    map->Attach(MakeDrilledPlate(factory)->GetAllCells(2)[1]);
    QRVBody* holder = map->GetGeometricObject();
    ASSERT_EQ(QRVIMfScopeAccess_var(handle.Get())->SetScopeBody(holder), S_OK);
    QRVIMapHolder_var(holder)->SetStoredByFeature(1);
    stored = map.Get();
    factory.CloseBuildRecord(record);
  }
  factory.Collect();
  QRVBody* holder = Body(handle);
  ASSERT_TRUE(holder);
  EXPECT_FALSE(holder->IsNull());
  QRVIMapHolder_var kept(holder);
  ASSERT_TRUE(kept && kept->GetMapObject());
  EXPECT_EQ(static_cast<QRVIMapObject*>(kept->GetMapObject()), stored);
  EXPECT_TRUE(kept->GetMapObject()->GetAttachedCells().IsEmpty()) << "its face was collected";

  ASSERT_EQ(QRVIMfScopeAccess_var(handle.Get())->EmptyScope(), S_OK);
  EXPECT_FALSE(kept->GetMapObject()) << "the map went with the last reference";
  kept = nullptr;
  factory.Collect();
  EXPECT_FALSE(factory.IsKnown(holder));
}

namespace {

// A feature whose folded shape is a strip across the plate and whose flat shape is a line drawn from it;
// each result makes a face, the folded one from the strip and the flat one from the line, both with the
// info 1. A line carried from the strip's edge and the strip, or drawn between two of the strip's
// corners, names the flat face after the strip, so that the two faces share a label; a line carried from
// the edge alone names it after the edge.
enum class DrawnFrom { EdgeAndStrip, Corners, EdgeAlone };
struct DrawnCase {
  const char* name;
  DrawnFrom from;
  bool shared;
};
QRV_PARAM_PRINTER(DrawnCase)

class DrawnLine : public Naming, public testing::WithParamInterface<DrawnCase> {
 protected:
  void SetUp() override {
    Naming::SetUp();
    drawn = AddBuiltInBothViews(part, "Drawn", this, &DrawnLine::Build);
  }

  void Build(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    const bool folded = std::string_view(view) == QRVFoldedView;
    auto shapeJournal = std::make_unique<QRVKBWJournalList>();
    QRVBody* shape = nullptr;
    if (folded) {
      shape = NumberedSkin(factory, *shapeJournal, {40, 60, 0, 60}, true);
    } else {
      QRVBody* strip = Body(QRVStorage(feature, QRVFoldedView, "shape"));
      shape = Polyline(*factory, {{40, 0, 0}, {40, 60, 0}});
      QRVListPtrQRVGeometry origins;
      if (GetParam().from == DrawnFrom::Corners) {
        origins.Append(VertexNear(*strip, {40, 0, 0}));
        origins.Append(VertexNear(*strip, {40, 60, 0}));
      } else {
        origins.Append(EdgeBetween(*strip, {40, 0, 0}, {40, 60, 0}));
        if (GetParam().from == DrawnFrom::EdgeAndStrip) origins.Append(strip->GetAllCells(2)[1]);
      }
      shapeJournal->Report(QRVKBWJournal::Modification, origins, {shape->GetAllCells(1)[1]});
    }
    Report(QRVStorage(feature, view, "shape"), shape, std::move(shapeJournal));

    // The result is a face of its own, made from the strip or from the line.
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData quiet;
    const QRVSurLimits limits{0, 10, 0, 10};
    QRVBody* face =
        RunOperator(QRVCreateTopSkin(factory, &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    const QRVKBWJournalInfo one(1);
    journal->ReportCreation({folded ? shape->GetAllCells(2)[1] : shape->GetAllCells(1)[1]},
                            face->GetAllCells(2)[1], &one);
    ReportResult(feature, view, face, std::move(journal));
  }

  static QRVCell* VertexNear(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* vertex : body.GetAllCells(0))
      if (vertex->GetOwnPoint().DistanceTo(point) < 1e-6) return vertex;
    return nullptr;
  }

  QRVISpecObject_var drawn;
};

TEST_P(DrawnLine, NamesTheFaceMadeFromItAfterTheCellsOfTheOtherViewItWasDrawnFrom) {
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flat = QRVStorage(drawn, QRVFlatView, "result");
  const QRVISpecObject_var folded = QRVStorage(drawn, QRVFoldedView, "result");
  const std::vector<QRVCell*> same = SameLabel(Body(flat)->GetAllCells(2)[1], flat, folded);
  if (GetParam().shared)
    EXPECT_EQ(same, std::vector<QRVCell*>{Body(folded)->GetAllCells(2)[1]});
  else
    EXPECT_TRUE(same.empty());
  // The flat shape's line keeps the label of the strip's edge or a label of its own, never the strip's.
  const QRVISpecObject_var flatShape = QRVStorage(drawn, QRVFlatView, "shape");
  const QRVISpecObject_var foldedShape = QRVStorage(drawn, QRVFoldedView, "shape");
  const std::vector<QRVCell*> twins = SameLabel(Body(flatShape)->GetAllCells(1)[1], flatShape, foldedShape);
  for (QRVCell* twin : twins) EXPECT_EQ(twin->GetDimension(), 1);
}

INSTANTIATE_TEST_SUITE_P(Origins, DrawnLine,
                         testing::Values(DrawnCase{"EdgeAndStrip", DrawnFrom::EdgeAndStrip, true},
                                         DrawnCase{"Corners", DrawnFrom::Corners, true},
                                         DrawnCase{"EdgeAlone", DrawnFrom::EdgeAlone, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
