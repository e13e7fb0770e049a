// The sheet body tool builds bodies from cells of a sheet with their orientations there, splits its
// domains, erases lying-on links and swaps or carries the face types of a sheet.
#include <gtest/gtest.h>

#include <memory>

#include "QRVBendoraLinkFacesAttr.h"
#include "QRVDomain.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Each test gets a fresh 100 x 50 x 2 plate, since gtest builds the fixture anew, so swapped types
// and erased links never reach the next test.
class SheetBodyBuilding : public SheetTest {
 protected:
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  // Members are initialised in the order they are declared, so the plate must stay above the faces
  // looked up on it and above the tool that works on it.
  QRVSmBody tool{plate, nullptr};

  // Linking the two faces also types them as bottom and top. The tests read those types without
  // setting them, while the side face stays untyped.
  void SetUp() override { ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK); }

  // The status is dropped on purpose: a face whose type cannot be read comes back as
  // QRVSmNoFaceType, the starting value.
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
  // Gives null when no linked face is found, which is how the tests tell an unlinked face from a
  // linked one.
  static QRVFace* Opposite(QRVFace* face) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    return linked;
  }
  // A body holding the domains of the bodies, in order.
  QRVBody* Joined(std::initializer_list<QRVBody*> bodies) {
    QRVBody* joined = factory->CreateBody();
    // The domains themselves are added, not copies, so a test can later compare a domain of a
    // split result with the plate's own domain by pointer.
    for (QRVBody* body : bodies)
      for (QRVDomain* domain : body->GetDomains()) joined->AddDomain(*domain);
    return joined;
  }
  // Only the first domain is searched, so the face must lie there; a face that is not located
  // leaves the sign at QRVDomain::Undetermined.
  static short SignInShell(const QRVBody& body, QRVFace* face) {
    short sign = QRVDomain::Undetermined;
    body.GetDomain(1)->Locate(face, &sign);
    return sign;
  }
};

TEST_F(SheetBodyBuilding, TheToolsBodyIsMadeOnceFromAFactoryAPointOrTheFirstCellAppended) {
  // A tool built with no body can still get one, but only once. The null factory must leave it
  // without a body, or the append below could not show that the cell's own factory is used.
  QRVSmBody empty;
  EXPECT_EQ(empty.CreateByFactory(nullptr), E_FAIL);
  QRVBody* vertexBody = Run(QRVCreateTopVertex(factory.Get(), &quiet, QRVMathPoint(1, 2, 3)));
  QRVCell* vertex = vertexBody->GetAllCells(0)[1];
  ASSERT_EQ(empty.Append(vertex), S_OK);
  ASSERT_TRUE(empty.GetBody());
  EXPECT_EQ(empty.GetBody()->GetFactory(), factory.Get()) << "made in the cell's factory";
  ASSERT_EQ(empty.GetBody()->GetDomainCount(), 1);
  EXPECT_EQ(empty.GetBody()->GetDomain(1)->GetDimension(), 0);
  EXPECT_EQ(empty.CreateByFactory(factory.Get()), E_FAIL) << "the tool has a body already";
  EXPECT_EQ(empty.Append(side), S_OK);
  EXPECT_EQ(empty.GetBody()->GetDomainCount(), 2) << "a face goes into a shell of its own";

  QRVSmBody point;
  ASSERT_EQ(point.CreateByPoint(factory.Get(), {4, 5, 6}, QRVBodyFreezeOff), S_OK);
  ASSERT_EQ(point.GetBody()->GetCellCount(0), 1);
  EXPECT_LT(point.GetBody()->GetAllCells(0)[1]->GetOwnPoint().DistanceTo({4, 5, 6}), 1e-12);
  EXPECT_TRUE(point.GetBody()->IsModifiable()) << "left in the freeze mode asked";
  EXPECT_EQ(point.CreateByPoint(factory.Get(), {0, 0, 0}, QRVBodyFreezeOff), E_FAIL);

  EXPECT_EQ(tool.Append(vertex), E_FAIL) << "a frozen body takes no domain";
  // The casts choose between the cell and the body overload; a bare nullptr would fit both.
  EXPECT_EQ(tool.Append(static_cast<QRVCell*>(nullptr)), E_FAIL);
  EXPECT_EQ(tool.Append(static_cast<QRVBody*>(nullptr)), E_FAIL);

  ASSERT_EQ(point.Remove(), S_OK);
  EXPECT_EQ(point.GetBody(), nullptr);
  EXPECT_EQ(point.Remove(), E_FAIL) << "nothing left to remove";
}

TEST_F(SheetBodyBuilding, AMinimalSkinKeepsTheOrientationsOfItsFacesInTheSheet) {
  QRVBody* skin = nullptr;
  // Three entries name two faces, so the area expected below is 100 * 50 for the top plus 50 * 2
  // for the side, 5100 in all.
  ASSERT_EQ(tool.GetMinimalSkin({top, top, side}, skin), S_OK);
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->GetCellCount(2), 2) << "a face listed twice is taken once";
  EXPECT_TRUE(QRVIsValidBody(*skin));
  EXPECT_NEAR(QRVBodyArea(*skin), 100 * 50 + 50 * 2, 1e-6);
  // The top's normal is read once in the plate and once in the new skin. Both must give z = -1,
  // downwards from z = 2, or the skin would have lost the orientation the face has in the sheet.
  QRVMathDirection inSheet, inSkin;
  ASSERT_EQ(tool.GetNormalFaceInShell(top, inSheet), S_OK);
  ASSERT_EQ(QRVSmBody(skin, nullptr).GetNormalFaceInShell(top, inSkin), S_OK);
  EXPECT_NEAR(inSkin.GetZ(), -1, 1e-12) << "still pointing into the material";
  EXPECT_NEAR(inSheet.GetZ(), -1, 1e-12);

  QRVBody* inverse = nullptr;
  QRVSmBody onSkin(skin, nullptr);
  ASSERT_EQ(onSkin.CreateInverseOrientationBody(inverse), S_OK);
  // The faces are shared by both bodies, so each can be looked up in either one, and its sign must
  // be the exact opposite in the inverse.
  for (QRVCell* face : skin->GetAllCells(2))
    EXPECT_EQ(SignInShell(*inverse, static_cast<QRVFace*>(face)),
              -SignInShell(*skin, static_cast<QRVFace*>(face)));
  EXPECT_TRUE(QRVIsValidBody(*inverse));
  EXPECT_EQ(tool.GetBody(), plate) << "the tool's body is left as it is";

  QRVBody* foreign = nullptr;
  QRVBody* other = Plate(10, 10, 1);
  EXPECT_LT(tool.CreateOrientedBody({FaceAt(*other, {5, 5, 1})}, foreign), 0);
  EXPECT_EQ(foreign, nullptr) << "a face that is not in the body has no orientation there";
  EXPECT_EQ(tool.CreateBody(nullptr, {top}, {1}, foreign), E_FAIL);
}

TEST_F(SheetBodyBuilding, TheSkinWithNeighboursGrowsByTheFacesOfItsTypeThatTouchIt) {
  QRVBody* grid = Grid(3, 3, 10);
  // The whole grid is typed as top first and the middle square is changed afterwards; the other
  // way round the loop would overwrite it.
  for (QRVCell* face : grid->GetAllCells(2))
    QRVSmExtractTools::SetFaceType(static_cast<QRVFace*>(face), QRVSmTopFace);
  QRVFace* corner = FaceAt(*grid, {5, 5, 0});
  QRVSmExtractTools::SetFaceType(FaceAt(*grid, {15, 15, 0}), QRVSmBottomFace);
  QRVSmBody onGrid(grid, nullptr);
  QRVBody* skin = nullptr;
  // From the square centred on (5, 5) the growth reaches (15, 5) and (5, 15). The middle square
  // touches it only at the vertex (10, 10) and has the other type, so three faces remain.
  ASSERT_EQ(onGrid.GetMinimalSkinWithNeighbour({corner}, skin), S_OK);
  EXPECT_EQ(skin->GetCellCount(2), 3) << "the corner and its two top neighbours; the bottom one stays out";
  EXPECT_TRUE(QRVIsValidBody(*skin));
}

TEST_F(SheetBodyBuilding, TheCellsThatAJournalMadeFormABodyAtAnyDepth) {
  QRVKBWJournalList journal;
  journal.ReportCreation({}, top);
  auto nested = std::make_unique<QRVKBWJournalList>();
  nested->ReportCreation({}, side);
  // This entry is a modification while the call below asks for creations, so bottom must not be
  // counted: top and side make two.
  nested->Report(QRVKBWJournal::Modification, bottom, bottom);
  // The list takes over the nested journal, hence the release; keeping it in the unique_ptr as
  // well would delete it twice.
  journal.InsertJournal(nested.release());
  QRVBody* made = nullptr;
  ASSERT_EQ(tool.CreateOrientedBodyWithType(&journal, QRVKBWJournal::Creation, made), S_OK);
  EXPECT_EQ(made->GetCellCount(2), 2) << "faces, the highest cells below volumes";
  EXPECT_TRUE(made->Contains(top) && made->Contains(side));
  QRVKBWJournalList empty;
  // The variable still holds the body of the call before, so the null checked next proves that a
  // failing call clears it.
  EXPECT_EQ(tool.CreateOrientedBodyWithType(&empty, QRVKBWJournal::Creation, made), E_FAIL);
  EXPECT_EQ(made, nullptr);
}

TEST_F(SheetBodyBuilding, DomainsAreSplitByTheCellsTheyHold) {
  QRVBody* second = Plate(10, 10, 1);
  QRVBody* both = Joined({plate, second});
  QRVSmBody onBoth(both, nullptr);
  QRVBody *with = nullptr, *without = nullptr;
  // The first argument is the dimension of the listed cells, 2 for faces. The plate's domain holds
  // top and goes to the first body, and the other plate's domain goes to the second.
  ASSERT_EQ(onBoth.DisconnectCellsFromBody(2, {top}, with, without), S_OK);
  ASSERT_TRUE(with && without);
  EXPECT_EQ(with->GetDomain(1), plate->GetDomain(1));
  EXPECT_EQ(without->GetDomain(1), second->GetDomain(1));
  ExpectSoundSolid(*with, 100 * 50 * 2);
  ExpectSoundSolid(*without, 10 * 10 * 1);
  // Both outputs are still set from the split above, so a null first body shows that the call
  // resets it rather than leaving it alone.
  ASSERT_EQ(onBoth.DisconnectCellsFromBody(2, QRVListPtrQRVCell(), with, without), S_OK);
  EXPECT_EQ(with, nullptr);
  EXPECT_EQ(without->GetDomainCount(), 2) << "with no cell every domain goes to the second body";
  // No cell has dimension 4, so the request is refused even though the listed face is in the body.
  EXPECT_EQ(onBoth.DisconnectCellsFromBody(4, {top}, with, without), E_FAIL);

  // Three ways: holding cells of the first body, of the second, or of neither.
  QRVBody* third = Plate(5, 5, 1);
  QRVSmBody onThree(Joined({plate, second, third}), nullptr);
  QRVBody *first = nullptr, *other = nullptr, *rest = nullptr;
  // The picked cells are passed as bodies, so an empty tool collects them: its first append makes
  // the body that GetBody hands over.
  QRVSmBody picked;
  picked.Append(top);
  QRVSmBody pickedSecond;
  pickedSecond.Append(FaceAt(*second, {5, 5, 1}));
  ASSERT_EQ(onThree.DisconnectCellsFromBody(2, picked.GetBody(), pickedSecond.GetBody(), first, other, rest),
            S_OK);
  EXPECT_EQ(first->GetDomain(1), plate->GetDomain(1));
  EXPECT_EQ(other->GetDomain(1), second->GetDomain(1));
  EXPECT_EQ(rest->GetDomain(1), third->GetDomain(1));
  pickedSecond.Append(side);  // now the second also touches the plate, the first's only domain
  // The plate is now held by both selections, through top and through side. As the first selection
  // holds no other domain, the overlap is complete and is accepted.
  ASSERT_EQ(onThree.DisconnectCellsFromBody(2, picked.GetBody(), pickedSecond.GetBody(), first, other, rest),
            S_OK);
  EXPECT_EQ(first, other) << "every domain of the first is shared";
  picked.Append(FaceAt(*third, {2, 2, 1}));  // the first now also holds a domain the second does not touch
  // Now the first selection holds the plate and the third body, but only the plate is shared with
  // the second. Such a partial overlap has no clear split, so the call fails and gives no body.
  EXPECT_EQ(onThree.DisconnectCellsFromBody(2, picked.GetBody(), pickedSecond.GetBody(), first, other, rest),
            E_FAIL);
  EXPECT_TRUE(!first && !other && !rest);
}

TEST_F(SheetBodyBuilding, ErasingTheCuttingUnlinksACellAndItsVerticesFromTheBody) {
  // The segment runs from (10, 10, 0) to (20, 10, 0), well inside the bottom face, so laying it
  // down gives the edge a single carrier.
  QRVBody* segment = Run(QRVPGMCreateWirePolyline(factory.Get(), &quiet, {{10, 10, 0}, {20, 10, 0}}));
  QRVCell* laid = nullptr;
  ASSERT_EQ(tool.LyingOnCell(segment->GetAllCells(1)[1], quiet, laid), S_OK);
  ASSERT_EQ(laid->GetCarriers(plate).Size(), 1);
  // The end vertices are listed before the links are erased, because their own links must be
  // checked again afterwards.
  const QRVListPtrQRVCell ends = laid->GetAllCells(0);
  ASSERT_FALSE(ends[1]->GetCarriers(plate).IsEmpty());

  // The list is spelled out to reach the overload for lists; the last call of this test goes
  // through the one for a single cell.
  ASSERT_EQ(tool.DestroyCutting(QRVListPtrQRVCell{laid}), S_OK);
  EXPECT_TRUE(laid->GetCarriers(plate).IsEmpty());
  for (QRVCell* end : ends) EXPECT_TRUE(end->GetCarriers(plate).IsEmpty());
  EXPECT_TRUE(bottom->GetLyingCells().IsEmpty()) << "the link is gone from both sides";

  EXPECT_EQ(tool.DestroyCutting(QRVListPtrQRVCell()), E_FAIL);
  EXPECT_EQ(tool.DestroyCutting(plate->GetAllCells(3)[1]), E_FAIL) << "a volume carries no cutting";
}

TEST_F(SheetBodyBuilding, TopAndBottomSwapWithTheirLinksAndTwiceRestoresThem) {
  ASSERT_EQ(tool.InverseTopBottomFaces(), S_OK);
  EXPECT_EQ(TypeOf(bottom), QRVSmTopFace);
  EXPECT_EQ(TypeOf(top), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(side), QRVSmNoFaceType);
  // The swap changes the types only: the two faces must remain each other's opposite.
  EXPECT_EQ(Opposite(bottom), top);
  ASSERT_EQ(tool.InverseTopBottomFaces(), S_OK);
  EXPECT_EQ(TypeOf(bottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(top), QRVSmTopFace);
  EXPECT_EQ(QRVSmBody().InverseTopBottomFaces(), E_FAIL);
}

TEST_F(SheetBodyBuilding, TheImagesOfTopAndBottomTakeTheirTypesAndTheirLink) {
  // The move writes into this journal through the data, and the report reads the same journal to
  // find the images, so the move has to run first.
  QRVKBWJournalList journal;
  QRVTopData data(nullptr, &journal);
  const std::unique_ptr<QRVDynTransformation> move(QRVCreateDynTransformation(
      factory.Get(), &data, plate, QRVMathTransformation(QRVMathVector(0, 0, 10))));
  ASSERT_EQ(move->Run(), 0);
  QRVBody* moved = move->GetResult();
  ASSERT_EQ(tool.ReportTopBottom(plate, &journal), S_OK);
  auto* newBottom = static_cast<QRVFace*>(move->GetImage(bottom));
  auto* newTop = static_cast<QRVFace*>(move->GetImage(top));
  EXPECT_EQ(TypeOf(newBottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(newTop), QRVSmTopFace);
  // The side face was centred on z = 1 and the move adds 10, so its image is found at z = 11.
  // Having no type to pass on, it must stay untyped.
  EXPECT_EQ(TypeOf(FaceAt(*moved, {100, 25, 11})), QRVSmNoFaceType);
  EXPECT_EQ(Opposite(newTop), newBottom);
  EXPECT_EQ(Opposite(bottom), top) << "the initial faces keep their own link";

  // A top face that was deleted has no image: nothing is typed or linked for it.
  QRVKBWJournalList partial;
  // This second plate only provides a face to serve as image; the journal below is written by hand
  // and no operator runs.
  QRVBody* copy = Plate(100, 50, 2);
  auto* lone = FaceAt(*copy, {50, 25, 0});
  partial.Report(QRVKBWJournal::Modification, bottom, lone);
  partial.ReportDeletion(top);
  // Bottom has an image and is carried over, but its partner has none, so the image gets a type
  // without a link.
  ASSERT_EQ(tool.ReportTopBottom(plate, &partial), S_OK);
  EXPECT_EQ(TypeOf(lone), QRVSmBottomFace);
  EXPECT_EQ(Opposite(lone), nullptr);
  EXPECT_EQ(tool.ReportTopBottom(plate, nullptr), E_FAIL);
}

// A move that copies only part of a body: the faces it leaves where they are have no image, and neither
// their types nor their links are touched, also when the face opposite was copied.
TEST_F(SheetBodyBuilding, FacesTheJournalLeavesAsTheyAreKeepTheirLink) {
  QRVKBWJournalList journal;
  QRVBody* copy = Plate(100, 50, 2);
  QRVFace* copyBottom = FaceAt(*copy, {50, 25, 0});
  // Top is not mentioned at all, unlike a deleted face, so it stays in use and must keep its link
  // to the initial bottom rather than be tied to the copy.
  journal.Report(QRVKBWJournal::Modification, bottom, copyBottom);
  ASSERT_EQ(tool.ReportTopBottom(plate, &journal), S_OK);
  EXPECT_EQ(TypeOf(copyBottom), QRVSmBottomFace);
  EXPECT_EQ(TypeOf(top), QRVSmTopFace);
  EXPECT_EQ(Opposite(top), bottom);
  EXPECT_EQ(Opposite(bottom), top);

  // With an empty journal no face has an image, and the report still succeeds without changing
  // anything.
  QRVKBWJournalList none;
  ASSERT_EQ(tool.ReportTopBottom(plate, &none), S_OK);
  EXPECT_EQ(Opposite(top), bottom);
  EXPECT_EQ(Opposite(bottom), top);
}

// Faces copied on the way (duplicated, then the copy moved): the images carry the link group of the
// copies, which names the copies only, and are linked to each other all the same.
TEST_F(SheetBodyBuilding, ImagesReachedThroughACopyAreLinkedToEachOther) {
  QRVBody* copy = Plate(100, 50, 2);
  QRVFace* copyBottom = FaceAt(*copy, {50, 25, 0});
  QRVFace* copyTop = FaceAt(*copy, {50, 25, 2});
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(copyBottom, copyTop), S_OK);
  QRVKBWJournalList journal;
  // The first step, initial face to copy, is written by hand. The move adds the second, copy to
  // moved face, to the same journal, so bottom leads to newBottom only through copyBottom.
  journal.Report(QRVKBWJournal::Modification, bottom, copyBottom);
  journal.Report(QRVKBWJournal::Modification, top, copyTop);
  QRVTopData data(nullptr, &journal);
  const std::unique_ptr<QRVDynTransformation> move(
      QRVCreateDynTransformation(factory.Get(), &data, copy, QRVMathTransformation(QRVMathVector(0, 0, 10))));
  ASSERT_EQ(move->Run(), 0);
  auto* newBottom = static_cast<QRVFace*>(move->GetImage(copyBottom));
  auto* newTop = static_cast<QRVFace*>(move->GetImage(copyTop));
  ASSERT_TRUE(newBottom && newTop);
  // As a copy that carries the attributes of its cells leaves them (the map manager's moves).
  QRVKBWAttribute* group = copyTop->GetAttribute(QRVBendoraLinkFacesAttr::GetId());
  ASSERT_TRUE(group);
  // An image that already has a link group keeps it; otherwise it gets the very group of the
  // copies. Either way the test starts with images whose group does not name them.
  for (QRVFace* image : {newBottom, newTop})
    if (!image->GetAttribute(QRVBendoraLinkFacesAttr::GetId())) image->PutAttribute(group);
  // The body given is the initial plate, not the copy, so the images must be found across both
  // steps of the journal.
  ASSERT_EQ(tool.ReportTopBottom(plate, &journal), S_OK);
  EXPECT_EQ(Opposite(newTop), newBottom);
  EXPECT_EQ(Opposite(newBottom), newTop);
  EXPECT_EQ(Opposite(copyTop), copyBottom) << "the copies keep their own link";
  EXPECT_EQ(Opposite(top), bottom);
}

}  // namespace
