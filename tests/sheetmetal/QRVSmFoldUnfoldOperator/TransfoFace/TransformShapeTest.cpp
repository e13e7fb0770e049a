// The bracket unfolded through its transfo face: a wall 100 x 50 x 2 with a flange of leg 30 on its edge
// x = 100, bent up 90 degrees with R = 4 and the standard K factor. The test caller makes the transfo face
// of the bend's outer face on the folded sheet, moves the leg flat by the exit motion of the bend's map as
// a shape operator moves the part beyond a bend, and asks the face to transform the shape: the bend's face
// becomes the flat strip 100 <= x <= 107.541440 of its skin, between its two cutting edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVFoldUnfoldCaller.h"
#include "QRVGeoFactory.h"
#include "QRVISmParameter.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTopTools.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "ReportSteps.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2;
constexpr double flatLength = 7.541440;

// Either skin: the bottom one with the bend's outer face (radius 6), or the top one with its inner face
// (radius 4). A map gives every layer the same flat length, so both unfold to the same strip, each at its
// own height.
class BracketShape : public testing::TestWithParam<QRVSmFaceType> {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  double k = 0;
  QRVFace* wall = nullptr;
  QRVFace* bend = nullptr;
  QRVFace* leg = nullptr;
  double z = 0;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
    const bool bottom = GetParam() == QRVSmBottomFace;
    const double r = bottom ? 6 : 4;
    z = bottom ? 0 : 2;
    wall = Folded({50, 25, z});
    bend = Folded({100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
    leg = Folded({100 + r, 25, 20});
    ASSERT_TRUE(wall && bend && leg);
  }
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }

  // The faces on the move side moved flat, rigidly, by the exit motion of the bend's map, as the part
  // beyond a bend is moved before the bend is transformed; the journal of the move.
  struct MovedSide {
    QRVSmOwnedBody body;
    std::unique_ptr<QRVKBWJournalList> journal;
  };
  MovedSide MoveSideFlat(const QRVSmFoldUnfoldTransfoFace& face) const {
    const QRVSmBody tool(part.Folded(), configuration.Get());
    QRVRawCollint orientations;
    tool.GetCellsOrientation(face.GetMoveSideFaces(), orientations);
    QRVBody* moveSide = nullptr;
    QRVSmBody maker(nullptr, configuration.Get());
    maker.CreateBody(Factory(), face.GetMoveSideFaces(), orientations, moveSide);
    QRVSmOwnedBody moveSideBody(*Factory(), moveSide);
    QRVMapTopTools tools(Factory(), configuration.Get());
    MovedSide moved;
    moved.body = QRVSmOwnedBody(*Factory(), tools.SmartTransformation(face.GetFaceMapTransformation(),
                                                                      moveSide, nullptr, FoldToUnfold));
    moved.journal = tools.TakeJournal();
    return moved;
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  QRVSmFoldUnfoldParamFace Record() const {
    QRVSmFoldUnfoldParamFace record(
        wall, bend, k, 0, QRVListPtrQRVCell{bend},
        GetParam() == QRVSmBottomFace ? QRVSmFoldUnfoldFace::ExternalSide : QRVSmFoldUnfoldFace::InternalSide,
        nullptr);
    record.SetConfig(configuration.Get());
    record.SetSkinSide(GetParam());
    record.SetSupportFaces1({wall});
    record.SetSupportFaces2({leg});
    record.SetNaturalAngle(90);
    return record;
  }
};

TEST_P(BracketShape, TheBendsFaceUnfoldsIntoTheFlatStripBetweenItsCuttingEdges) {
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.facesA = {wall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);

  // The faces on the move side go flat first, rigidly, by the exit motion of the bend's map, as the part
  // beyond a bend is moved before the bend is transformed.
  const QRVSmBody tool(part.Folded(), configuration.Get());
  QRVRawCollint orientations;
  tool.GetCellsOrientation(face->GetMoveSideFaces(), orientations);
  QRVBody* moveSide = nullptr;
  QRVSmBody maker(nullptr, configuration.Get());
  ASSERT_EQ(maker.CreateBody(Factory(), face->GetMoveSideFaces(), orientations, moveSide), S_OK);
  QRVSmOwnedBody moveSideBody(*Factory(), moveSide);
  QRVMapTopTools tools(Factory(), configuration.Get());
  QRVSmOwnedBody flatSide(*Factory(), tools.SmartTransformation(face->GetFaceMapTransformation(), moveSide,
                                                                nullptr, FoldToUnfold));
  ASSERT_TRUE(flatSide);
  const std::unique_ptr<QRVKBWJournalList> moved = tools.TakeJournal();

  QRVKBWJournalList received(configuration.Get());
  QRVTopData callerData(configuration.Get(), &received);
  const double thickness = t;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  ASSERT_EQ(face->TransformShape(Factory(), moved.get(), &callerData, part.Folded(), &thickness, {}, {},
                                 nullptr, nullptr, axisIntersection, sameLine, additional),
            S_OK);
  EXPECT_EQ(axisIntersection, 0);
  EXPECT_EQ(sameLine, 0);
  EXPECT_TRUE(additional.IsEmpty());
  EXPECT_GT(received.GetEntryCount(), 0) << "the caller receives the transformation's journal";

  // One plane face, the strip 100 <= x <= 107.541440 at the skin's height.
  const QRVListPtrQRVCell& result = face->GetResultFaces();
  ASSERT_EQ(result.Size(), 1);
  auto* strip = static_cast<QRVFace*>(result[1]);
  EXPECT_TRUE(strip->IsPlanar());
  const QRVMathBox box = strip->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength, 1e-4);
  EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-4);
  EXPECT_EQ(face->GetResultOrientations().Size(), 1);

  ASSERT_EQ(face->GetFixCuttingEdges().Size(), 1);
  ASSERT_EQ(face->GetMoveCuttingEdges().Size(), 1);
  EXPECT_NEAR(face->GetFixCuttingEdges()[1]->GetOwnPoint().GetX(), 100, 1e-4);
  EXPECT_NEAR(face->GetMoveCuttingEdges()[1]->GetOwnPoint().GetX(), 100 + flatLength, 1e-4);
  EXPECT_NEAR(face->GetFixCuttingEdges()[1]->GetLength(), 50, 1e-4);

  // The strip moved with the wall, which stays: its motion is the identity, and the strip rides on the
  // face's move map.
  ASSERT_EQ(face->GetResultTransformations().Size(), 1);
  ASSERT_TRUE(face->GetResultTransformations()[1]);
  EXPECT_TRUE(face->GetResultTransformations()[1]->IsIdentity(1e-9));
  QRVIMapTransformation* move = face->GetMapTransformation();
  ASSERT_TRUE(move);
  EXPECT_TRUE(move->GetAttachedCells().Contains(strip));
  move->Release();

  // The flat leg, hung on the strip by the bend's line on the leg, is laid on the strip along that line.
  QRVCell* flatLeg = nullptr;
  for (QRVCell* cell : flatSide->GetAllCells(2))
    if (std::abs(cell->GetOwnPoint().GetZ() - z) < 1e-6) flatLeg = cell;
  ASSERT_TRUE(flatLeg);
  QRVSmFoldUnfoldAdditionalTransformation group;
  group.SetConfig(configuration.Get());
  group.AppendEdge(face->GetMoveEdges()[1], leg, bend);
  group.SetFaces({flatLeg}, {1});
  ASSERT_EQ(face->ApplyAdditionalTransformation(&received, nullptr, &group), S_OK);
  QRVListPtrQRVCell edges, references;
  QRVRawCollint sides;
  group.GetEdges(edges, sides, references);
  ASSERT_EQ(edges.Size(), 1) << "the edge was laid on the strip";
  EXPECT_NEAR(edges[1]->GetOwnPoint().GetX(), 100 + flatLength, 1e-4);
  EXPECT_TRUE(sides[1] == 1 || sides[1] == -1);
  EXPECT_EQ(face->GetResultFaces().Size(), 1);
}

TEST_P(BracketShape, WithoutAMapThereIsNothingToTransform) {
  QRVFoldUnfoldCaller caller(part.Folded());
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(), t, code);
  ASSERT_TRUE(face);
  face->SetFaceMapTransformation(nullptr);
  const double thickness = t;
  unsigned char axisIntersection = 0, sameLine = 0;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  EXPECT_EQ(face->TransformShape(Factory(), nullptr, nullptr, part.Folded(), &thickness, {}, {}, nullptr,
                                 nullptr, axisIntersection, sameLine, additional),
            E_FAIL);
  EXPECT_EQ(face->TransformShape(nullptr, nullptr, nullptr, part.Folded(), &thickness, {}, {}, nullptr,
                                 nullptr, axisIntersection, sameLine, additional),
            E_FAIL);
  EXPECT_TRUE(face->GetResultFaces().IsEmpty());
}

// After the strip is rebuilt with a face on the same line, the side code says which side's cutting edges
// and side faces the face gives up: 1 the fix side, 2 the move side, 3 neither; 0 lets the skin tell, and
// the fix cutting edge on the border of the strip alone gives up the move side.
TEST_P(BracketShape, TheSideCodeTellsWhichSideTheRebuiltResultGivesUp) {
  const struct {
    int code;
    bool keepsFix, keepsMove;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {3, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    QRVFoldUnfoldCaller caller(part.Folded());
    caller.facesA = {wall};
    HRESULT code = E_FAIL;
    const auto face = caller.Make(Record(), t, code);
    ASSERT_TRUE(face);
    const MovedSide moved = MoveSideFlat(*face);
    const double thickness = t;
    unsigned char axisIntersection = 0, sameLine = 0;
    QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
    ASSERT_EQ(face->TransformShape(Factory(), moved.journal.get(), nullptr, part.Folded(), &thickness, {}, {},
                                   nullptr, nullptr, axisIntersection, sameLine, additional),
              S_OK);
    ASSERT_EQ(face->GetFixCuttingEdges().Size(), 1);
    ASSERT_EQ(face->GetMoveCuttingEdges().Size(), 1);
    QRVBody* skin = nullptr;
    QRVSmBody(nullptr, configuration.Get())
        .CreateBody(Factory(), face->GetResultFaces(), face->GetResultOrientations(), skin);
    QRVSmOwnedBody skinBody(*Factory(), skin);
    ASSERT_TRUE(skinBody);
    ASSERT_EQ(face->UpdateResultCells(skin, nullptr, nullptr, &c.code), S_OK);
    EXPECT_EQ(face->GetFixCuttingEdges().Size(), c.keepsFix ? 1 : 0);
    EXPECT_EQ(face->GetMoveCuttingEdges().Size(), c.keepsMove ? 1 : 0);
    EXPECT_EQ(face->GetFixSideFaces().IsEmpty(), !c.keepsFix);
    EXPECT_EQ(face->GetMoveSideFaces().IsEmpty(), !c.keepsMove);
    EXPECT_EQ(face->GetResultFaces().Size(), 1) << "the strip is its own current cell";
  }
}

INSTANTIATE_TEST_SUITE_P(Skin, BracketShape, testing::Values(QRVSmBottomFace, QRVSmTopFace),
                         [](const auto& info) { return info.param == QRVSmBottomFace ? "Bottom" : "Top"; });

}  // namespace

namespace {

// The flat pattern's strip 100 <= x <= 107.541440 folded back by 90 degrees through its transfo face:
// the leg's flat faces go to their folded place first, and the strip becomes the exact cylinder face of
// its skin about the line x = 100, z = 6.
TEST_P(BracketShape, TheFlatStripFoldsIntoTheBendOfItsSkin) {
  const double z0 = GetParam() == QRVSmBottomFace ? 0 : 2;
  QRVFace* flatWall = part.FaceAt(QRVFlatView, {50, 25, z0});
  QRVFace* strip = part.FaceAt(QRVFlatView, {100 + flatLength / 2, 25, z0});
  QRVFace* flatLeg = part.FaceAt(QRVFlatView, {120, 25, z0});
  ASSERT_TRUE(flatWall && strip && flatLeg);
  QRVSmFoldUnfoldParamFace record(
      flatWall, strip, k, 90, QRVListPtrQRVCell{strip},
      GetParam() == QRVSmBottomFace ? QRVSmFoldUnfoldFace::ExternalSide : QRVSmFoldUnfoldFace::InternalSide,
      nullptr);
  record.SetConfig(configuration.Get());
  record.SetSkinSide(GetParam());
  record.SetSupportFaces1({flatWall});
  record.SetSupportFaces2({flatLeg});
  record.SetNaturalAngle(90);
  QRVFoldUnfoldCaller caller(part.Flat());
  caller.facesA = {flatWall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(record, t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  ASSERT_TRUE(face->IsFaceToFold());

  QRVGeoFactory* factory = part.Flat()->GetFactory();
  const QRVSmBody tool(part.Flat(), configuration.Get());
  QRVRawCollint orientations;
  tool.GetCellsOrientation(face->GetMoveSideFaces(), orientations);
  QRVBody* moveSide = nullptr;
  QRVSmBody maker(nullptr, configuration.Get());
  ASSERT_EQ(maker.CreateBody(factory, face->GetMoveSideFaces(), orientations, moveSide), S_OK);
  QRVSmOwnedBody moveSideBody(*factory, moveSide);
  QRVMapTopTools tools(factory, configuration.Get());
  QRVSmOwnedBody foldedSide(
      *factory, tools.SmartTransformation(face->GetFaceMapTransformation(), moveSide, nullptr, UnfoldToFold));
  ASSERT_TRUE(foldedSide);
  const std::unique_ptr<QRVKBWJournalList> moved = tools.TakeJournal();

  const double thickness = t;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  ASSERT_EQ(face->TransformShape(factory, moved.get(), nullptr, part.Flat(), &thickness, {}, {}, nullptr,
                                 nullptr, axisIntersection, sameLine, additional),
            S_OK);
  const QRVListPtrQRVCell& result = face->GetResultFaces();
  ASSERT_EQ(result.Size(), 1);
  auto* bendFace = static_cast<QRVFace*>(result[1]);
  EXPECT_FALSE(bendFace->IsPlanar());
  const double r = GetParam() == QRVSmBottomFace ? 6 : 4;
  EXPECT_NEAR(bendFace->GetBoundingBox().GetLow().GetX(), 100, 1e-4);
  EXPECT_NEAR(bendFace->GetBoundingBox().GetHigh().GetX(), 100 + r, 1e-4);
  EXPECT_NEAR(bendFace->GetBoundingBox().GetHigh().GetZ(), 6, 1e-4);
  const QRVMathPoint middle = bendFace->GetOwnPoint();
  EXPECT_NEAR(std::hypot(middle.GetX() - 100, middle.GetZ() - 6), r, 1e-4) << "on the cylinder of its skin";
}

}  // namespace

namespace {

// The opposite skin goes with the bend when the caller forces it: the bend's face on the other skin
// becomes the flat strip at the other skin's height, paired with the skin's strip across the thickness.
TEST_P(BracketShape, WhenForcedTheOppositeSkinUnfoldsIntoItsOwnStrip) {
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.facesA = {wall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  MovedSide moved = MoveSideFlat(*face);
  ASSERT_TRUE(moved.body);
  QRVKBWJournalList received(configuration.Get());
  QRVTopData callerData(configuration.Get(), &received);
  const double thickness = t;
  const unsigned char force = 1;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  code = face->TransformShape(Factory(), moved.journal.get(), &callerData, part.Folded(), &thickness, {}, {},
                              nullptr, &force, axisIntersection, sameLine, additional);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_EQ(code, S_OK) << (error ? error->GetMsgKey() : "no error");
  EXPECT_EQ(axisIntersection, 0);
  ASSERT_TRUE(face->HasRemoveFaces());

  const double other = GetParam() == QRVSmBottomFace ? 2 : 0;
  QRVListPtrQRVCell faces, skinSide, otherSide;
  QRVRawCollint orientations;
  face->GetRemoveResultFaces(faces, orientations, skinSide, otherSide);
  ASSERT_EQ(faces.Size(), 2) << "the skin's strip, then the opposite one";
  EXPECT_EQ(orientations.Size(), 2);
  EXPECT_EQ(skinSide.Size(), otherSide.Size());
  auto* opposite = static_cast<QRVFace*>(faces[2]);
  EXPECT_TRUE(opposite->IsPlanar());
  const QRVMathBox box = opposite->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength, 1e-4);
  EXPECT_NEAR(box.GetLow().GetZ(), other, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetZ(), other, 1e-4);

  // A face whose opposite skin went with it hands out no cells for additional transformations.
  QRVListPtrQRVCell cells, edges, supports;
  QRVRawCollint cellOrientations, edgeOrientations, sides;
  face->GetAdditionalTransformationCells(part.Folded(), cells, cellOrientations, edges, edgeOrientations,
                                         supports, sides);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_TRUE(edges.IsEmpty());
}

// Once the bend is transformed, the caller can have the opposite skin made from the bodies of the two
// sides of the part: the same strip at the other skin's height, with the skin's strip beside it.
TEST_P(BracketShape, TheOppositeSkinIsMadeAfterwardsFromTheBodiesOfBothSides) {
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.facesA = {wall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  MovedSide moved = MoveSideFlat(*face);
  ASSERT_TRUE(moved.body);
  const double thickness = t;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  ASSERT_EQ(face->TransformShape(Factory(), moved.journal.get(), nullptr, part.Folded(), &thickness, {}, {},
                                 nullptr, nullptr, axisIntersection, sameLine, additional),
            S_OK);
  ASSERT_FALSE(face->HasRemoveFaces());

  QRVKBWJournalList receiver(configuration.Get());
  code = face->CreateTransformBodies(moved.journal.get(), &receiver, &thickness, part.Folded(),
                                     moved.body.Get());
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_EQ(code, S_OK) << (error ? error->GetMsgKey() : "no error");
  ASSERT_TRUE(face->HasRemoveFaces());
  EXPECT_GT(receiver.GetEntryCount(), 0) << "the receiver gets the journal of the opposite skin";
  QRVListPtrQRVCell faces, skinSide, otherSide;
  QRVRawCollint orientations;
  face->GetRemoveResultFaces(faces, orientations, skinSide, otherSide);
  ASSERT_EQ(faces.Size(), 2);
  const QRVMathBox box = static_cast<QRVFace*>(faces[2])->GetBoundingBox();
  const double other = GetParam() == QRVSmBottomFace ? 2 : 0;
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength, 1e-4);
  EXPECT_NEAR(box.GetLow().GetZ(), other, 1e-4);
  EXPECT_NEAR(box.GetHigh().GetZ(), other, 1e-4);

  // Made once: a second call leaves the opposite skin as it is.
  QRVCell* opposite = faces[2];
  EXPECT_EQ(
      face->CreateTransformBodies(moved.journal.get(), nullptr, &thickness, part.Folded(), moved.body.Get()),
      S_OK);
  face->GetRemoveResultFaces(faces, orientations, skinSide, otherSide);
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_EQ(faces[2], opposite);
}

}  // namespace

namespace {

// A made face's move edges, for a case that gives it an edge of its own to lay down.
struct MoveEdgesAccess : QRVSmFoldUnfoldTransfoFace {
  static QRVListPtrQRVEdge& Of(QRVSmFoldUnfoldTransfoFace& face) {
    return face.*(&MoveEdgesAccess::_moveEdges);
  }
};
QRVListPtrQRVEdge& MoveEdgesOf(QRVSmFoldUnfoldTransfoFace& face) { return MoveEdgesAccess::Of(face); }

// The move edges of the flat strip, folded by its map, lie down on the folded leg exactly along the edge
// the folded bend shares with it: the journal takes each flat face to the folded face of its label. On
// the flat sheet itself they do not: the folded line is far from the flat leg.
TEST_P(BracketShape, TheFoldedMoveEdgesLieDownOnTheFoldedLegAlongTheBendsEdge) {
  const double z0 = GetParam() == QRVSmBottomFace ? 0 : 2;
  QRVFace* flatWall = part.FaceAt(QRVFlatView, {50, 25, z0});
  QRVFace* strip = part.FaceAt(QRVFlatView, {100 + flatLength / 2, 25, z0});
  QRVFace* flatLeg = part.FaceAt(QRVFlatView, {120, 25, z0});
  ASSERT_TRUE(flatWall && strip && flatLeg);
  QRVSmFoldUnfoldParamFace record(
      flatWall, strip, k, 90, QRVListPtrQRVCell{strip},
      GetParam() == QRVSmBottomFace ? QRVSmFoldUnfoldFace::ExternalSide : QRVSmFoldUnfoldFace::InternalSide,
      nullptr);
  record.SetConfig(configuration.Get());
  record.SetSkinSide(GetParam());
  record.SetSupportFaces1({flatWall});
  record.SetSupportFaces2({flatLeg});
  record.SetNaturalAngle(90);
  QRVFoldUnfoldCaller caller(part.Flat());
  caller.facesA = {flatWall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(record, t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);

  EXPECT_FALSE(face->CreateLayDownBodies(part.Flat(), nullptr, nullptr));
  EXPECT_FALSE(face->CreateLayDownBodies(nullptr, nullptr, nullptr));

  QRVKBWJournalList folding(configuration.Get());
  folding.Report(QRVKBWJournal::Modification, strip, bend);
  folding.Report(QRVKBWJournal::Modification, flatLeg, leg);
  folding.Report(QRVKBWJournal::Modification, flatWall, wall);
  EXPECT_TRUE(face->CreateLayDownBodies(part.Folded(), nullptr, &folding));

  // A leg taken for the wall: the folded line does not lie on it.
  QRVKBWJournalList wrong(configuration.Get());
  wrong.Report(QRVKBWJournal::Modification, strip, bend);
  wrong.Report(QRVKBWJournal::Modification, flatLeg, wall);
  EXPECT_FALSE(face->CreateLayDownBodies(part.Folded(), nullptr, &wrong));

  // A move edge run on 20 beyond the sheet's side: folded, it lies along the leg's edge only over the
  // sheet's width. The part laid is one edge on the shared edge alone, but the edge is not laid whole.
  QRVTopData quiet;
  QRVBody* from = RunOperator(QRVCreateTopVertex(Factory(), &quiet, QRVMathPoint(100 + flatLength, -20, z0)));
  QRVBody* to = RunOperator(QRVCreateTopVertex(Factory(), &quiet, QRVMathPoint(100 + flatLength, 50, z0)));
  const QRVSmOwnedBody ownedFrom(*Factory(), from), ownedTo(*Factory(), to);
  const QRVSmOwnedBody longer(*Factory(), QRVCreateTopLineFromPoints(Factory(), &quiet, from, to));
  ASSERT_TRUE(longer);
  QRVListPtrQRVEdge& moveEdges = MoveEdgesOf(*face);
  const QRVListPtrQRVEdge own = moveEdges;
  moveEdges = {static_cast<QRVEdge*>(longer->GetAllCells(1)[1])};
  EXPECT_FALSE(face->CreateLayDownBodies(part.Folded(), nullptr, &folding));
  moveEdges = own;
  EXPECT_TRUE(face->CreateLayDownBodies(part.Folded(), nullptr, &folding));
}

}  // namespace

namespace {

// Fix and move radius to 45 degrees: the bend keeps its radius, the first map rolls it out flat and the
// second refolds the length the bend needs at 45 degrees (3.770720), from the wall in fix radius, after a
// flat piece of the rest in move radius.
TEST_P(BracketShape, FixAndMoveRadiusTo45DegreesRefoldOneArcAndLeaveTheRestFlat) {
  for (const auto mode : {QRVSmFoldUnfoldFace::FixRadiusMode, QRVSmFoldUnfoldFace::MoveRadiusMode}) {
    SCOPED_TRACE(mode);
    QRVSmFoldUnfoldParamFace record = Record();
    record.SetAngle(45);
    record.SetFoldMode(mode);
    QRVFoldUnfoldCaller caller(part.Folded());
    caller.facesA = {wall};
    HRESULT code = E_FAIL;
    const auto face = caller.Make(record, t, code);
    ASSERT_EQ(code, S_OK);
    ASSERT_TRUE(face);
    ASSERT_TRUE(face->GetSecondTransformation());

    // The part beyond the bend goes where the two maps take it: flat, then refolded by 45 degrees.
    MovedSide moved = MoveSideFlat(*face);
    ASSERT_TRUE(moved.body);
    QRVMapTopTools back(Factory(), configuration.Get());
    QRVSmOwnedBody refolded(*Factory(), back.SmartTransformation(face->GetSecondTransformation(),
                                                                 moved.body.Get(), nullptr, UnfoldToFold));
    ASSERT_TRUE(refolded);
    moved.journal->InsertJournal(back.TakeJournal().release());

    const double thickness = t;
    unsigned char axisIntersection = 9, sameLine = 9;
    QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
    code = face->TransformShape(Factory(), moved.journal.get(), nullptr, part.Folded(), &thickness, {}, {},
                                nullptr, nullptr, axisIntersection, sameLine, additional);
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_EQ(code, S_OK) << (error ? error->GetMsgKey() : "no error");
    EXPECT_EQ(axisIntersection, 0);

    const double r = GetParam() == QRVSmBottomFace ? 6 : 4;
    const double s = std::sqrt(0.5);
    const double rest = flatLength - 3.770720;
    QRVFace* arc = nullptr;
    QRVFace* flat = nullptr;
    for (QRVCell* cell : face->GetResultFaces()) {
      auto* resultFace = static_cast<QRVFace*>(cell);
      (resultFace->IsPlanar() ? flat : arc) = resultFace;
    }
    ASSERT_EQ(face->GetResultFaces().Size(), 2);
    ASSERT_TRUE(arc && flat);
    const QRVMathBox arcBox = arc->GetBoundingBox(), flatBox = flat->GetBoundingBox();
    ASSERT_EQ(face->GetFixCuttingEdges().Size(), 1);
    EXPECT_NEAR(face->GetFixCuttingEdges()[1]->GetOwnPoint().GetX(), 100, 1e-4);
    if (mode == QRVSmFoldUnfoldFace::FixRadiusMode) {
      // The arc from the wall, then the rest along 45 degrees.
      EXPECT_NEAR(arcBox.GetLow().GetX(), 100, 1e-4);
      EXPECT_NEAR(arcBox.GetHigh().GetX(), 100 + r * s, 1e-4);
      EXPECT_NEAR(arcBox.GetLow().GetZ(), z, 1e-4);
      EXPECT_NEAR(arcBox.GetHigh().GetZ(), z + r * (1 - s), 1e-4);
      EXPECT_NEAR(flatBox.GetLow().GetX(), 100 + r * s, 1e-4);
      EXPECT_NEAR(flatBox.GetHigh().GetX(), 100 + r * s + rest * s, 1e-4);
      EXPECT_NEAR(flatBox.GetHigh().GetZ(), z + r * (1 - s) + rest * s, 1e-4);
    } else {
      // The rest flat on the wall's plane, then the arc.
      EXPECT_NEAR(flatBox.GetLow().GetX(), 100, 1e-4);
      EXPECT_NEAR(flatBox.GetHigh().GetX(), 100 + rest, 1e-4);
      EXPECT_NEAR(flatBox.GetHigh().GetZ(), z, 1e-4);
      EXPECT_NEAR(arcBox.GetLow().GetX(), 100 + rest, 1e-4);
      EXPECT_NEAR(arcBox.GetHigh().GetX(), 100 + rest + r * s, 1e-4);
      EXPECT_NEAR(arcBox.GetHigh().GetZ(), z + r * (1 - s), 1e-4);
    }
  }
}

}  // namespace

namespace {

// The pairs of a split reach the face through its own initialisation; here the leg is hung on the bend's
// line on the leg by hand, as a split gives such a pair.
struct PairMaker : QRVSmFoldUnfoldTransfoFace {
  using QRVSmFoldUnfoldTransfoFace::CreateAdditionalTransformations;
};

// A group hung on the bend learns its motion in the shape transformation: from the strip's far edge
// after the bend onto the bend's line on the leg before it, so that the flat leg's free edge goes back to
// its folded place.
TEST_P(BracketShape, AGroupHungOnTheBendLearnsTheMotionFromItsFlatEdgeBackOntoItsFoldedOne) {
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.facesA = {wall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  ASSERT_EQ(face->GetMoveEdges().Size(), 1);
  const auto create = &PairMaker::CreateAdditionalTransformations;
  QRVListPtrQRVCell firsts{face->GetMoveEdges()[1]}, seconds{leg};
  ASSERT_EQ((face.get()->*create)(part.Folded(), firsts, seconds), S_OK);
  ASSERT_EQ(face->GetAdditionalTransformationCount(), 1);
  EXPECT_EQ((face.get()->*create)(part.Folded(), firsts, {}), E_FAIL) << "pair lists of one length";
  ASSERT_EQ(face->GetAdditionalTransformationCount(), 0);
  ASSERT_EQ((face.get()->*create)(part.Folded(), firsts, seconds), S_OK);

  MovedSide moved = MoveSideFlat(*face);
  ASSERT_TRUE(moved.body);
  const double thickness = t;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  ASSERT_EQ(face->TransformShape(Factory(), moved.journal.get(), nullptr, part.Folded(), &thickness, {}, {},
                                 nullptr, nullptr, axisIntersection, sameLine, additional),
            S_OK);
  ASSERT_EQ(additional.Size(), 1) << "the face's own group, listed";
  const QRVMathTransformation motion = additional[1]->GetMathTransformation();
  const QRVMathPoint free = motion * QRVMathPoint(137.541440, 10, z);
  const double r = GetParam() == QRVSmBottomFace ? 6 : 4;
  EXPECT_NEAR(free.GetX(), 100 + r, 1e-4);
  EXPECT_NEAR(free.GetY(), 10, 1e-4);
  EXPECT_NEAR(free.GetZ(), 36, 1e-4);
  QRVListPtrQRVCell edges;
  additional[1]->GetEdges(edges);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_NEAR(edges[1]->GetOwnPoint().GetX(), 100 + flatLength, 1e-4) << "the edge followed onto the strip";
  EXPECT_NEAR(edges[1]->GetOwnPoint().GetZ(), z, 1e-4);
}

}  // namespace

namespace {

// A group whose edge holds no face of the bend has no motion to learn: the shape transformation fails
// and says why, rather than laying the group with no motion.
TEST_P(BracketShape, AGroupWithoutItsMotionFailsTheShapeTransformation) {
  QRVFoldUnfoldCaller caller(part.Folded());
  caller.facesA = {wall};
  HRESULT code = E_FAIL;
  const auto face = caller.Make(Record(), t, code);
  ASSERT_EQ(code, S_OK);
  ASSERT_TRUE(face);
  QRVCell* farEdge = nullptr;
  for (QRVCell* edge : wall->GetAllCells(1))
    if (edge->GetOwnPoint().GetX() < 1e-6 && std::abs(edge->GetOwnPoint().GetY() - 25) < 1e-6) farEdge = edge;
  ASSERT_TRUE(farEdge);
  const auto create = &PairMaker::CreateAdditionalTransformations;
  ASSERT_EQ((face.get()->*create)(part.Folded(), {farEdge}, {wall}), S_OK);
  ASSERT_EQ(face->GetAdditionalTransformationCount(), 1);

  MovedSide moved = MoveSideFlat(*face);
  ASSERT_TRUE(moved.body);
  const double thickness = t;
  unsigned char axisIntersection = 9, sameLine = 9;
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
  code = face->TransformShape(Factory(), moved.journal.get(), nullptr, part.Folded(), &thickness, {}, {},
                              nullptr, nullptr, axisIntersection, sameLine, additional);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
  EXPECT_TRUE(additional.IsEmpty());
}

}  // namespace
