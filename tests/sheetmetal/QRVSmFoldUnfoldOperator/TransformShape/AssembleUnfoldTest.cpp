// The unfolded bend and the pieces developed beside it are assembled on the images of the edges they
// shared. The bend reaches its result through two steps, each with its own journal: the edge it shared
// with the fixed wall is found on the result only by following its image in the first journal on into
// the second.
#include <gtest/gtest.h>

#include "QRVSmFoldUnfoldTransformShapeOperator.h"
#include "SheetFixtures.h"
#include "TransformShapeFixture.h"

namespace {

class AssembleProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::AssembleUnfoldBodies;
  using QRVSmFoldUnfoldTransformShapeOperator::CreateMoveBody;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
};

// The edges of the body bounded by two of its faces.
int SharedEdges(QRVBody* body) {
  int shared = 0;
  QRVSmBody tool(body, nullptr);
  for (QRVCell* edge : body->GetAllCells(1)) {
    QRVListPtrQRVCell faces;
    tool.GetBoundingCell(edge, faces);
    if (faces.Size() == 2) ++shared;
  }
  return shared;
}

TEST_F(TransformShapeTest, TheUnfoldedBendJoinsThePieceBesideItWhereItsEdgeWentThroughBothJournals) {
  Make();
  QRVKBWJournalList run(configuration.Get()), firstJournal(configuration.Get()),
      secondJournal(configuration.Get());
  QRVTopData data(configuration.Get(), &run);
  const int mapMode = 0, foldMode = 0;
  AssembleProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
                      nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr,
                      foldMode, nullptr);
  QRVBody* body = Oriented({wall, bendFace}, skinBody);
  // The bend goes to its result in two steps, each journalled on its own; the wall stays where it is.
  QRVTopData firstData(configuration.Get(), &firstJournal), secondData(configuration.Get(), &secondJournal);
  QRVBody *between = nullptr, *result = nullptr;
  ASSERT_EQ(
      probe.CreateMoveBody(Oriented({bendFace}, skinBody), QRVMathTransformation(), firstData, &between),
      S_OK);
  ASSERT_EQ(probe.CreateMoveBody(between, QRVMathTransformation(), secondData, &result), S_OK);
  // The piece beside it, developed on its own: a copy whose edges no journal given here relates to the
  // wall's, so that only the bend's image of the common edge can join the two.
  QRVKBWJournalList own(configuration.Get());
  QRVTopData ownData(configuration.Get(), &own);
  QRVBody* piece = nullptr;
  ASSERT_EQ(probe.CreateMoveBody(Oriented({wall}, skinBody), QRVMathTransformation(), ownData, &piece), S_OK);
  QRVBody* assembled = nullptr;
  ASSERT_EQ(probe.AssembleUnfoldBodies(&run, &firstJournal, &secondJournal, body, result, {piece}, {bendFace},
                                       {wall}, assembled),
            S_OK);
  ASSERT_TRUE(assembled);
  EXPECT_TRUE(QRVIsValidBody(*assembled));
  EXPECT_EQ(FacesOf(*assembled).size(), 2u);
  EXPECT_EQ(assembled->GetDomainCount(), 1);
  EXPECT_EQ(SharedEdges(assembled), 1) << "the bend and the wall share the image of their common edge";

  // Nothing to assemble: no result.
  EXPECT_EQ(probe.AssembleUnfoldBodies(&run, &firstJournal, &secondJournal, body, result, {}, {bendFace},
                                       {wall}, assembled),
            E_FAIL);
  EXPECT_EQ(assembled, nullptr);
}

}  // namespace
