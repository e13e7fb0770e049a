// The remove-face transformation: the faces beyond the bend are carried flat, the flat neighbours by the
// bend's motion, and laid back on the fixed wall's plane as one face; a bend of no flat length, or a
// further bend without a K factor, cannot be removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QRVDomain.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldRemoveAttribute.h"
#include "QRVSmValuesCells.h"
#include "QRVSurface.h"
#include "QRVZLPFoldUnfoldRemoveData.h"
#include "TransformShapeFixture.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr short kRemoveFace = QRVSmFoldUnfoldTransformShapeOperator::RemoveFaceBit;

// Types both skins' faces and links them across the thickness, as a feature would.
void TypeAndLink(const std::vector<QRVFace*>& bottoms, const std::vector<QRVFace*>& tops) {
  for (std::size_t i = 0; i < bottoms.size(); ++i) {
    if (bottoms[i]) QRVSmExtractTools::SetFaceType(bottoms[i], QRVSmBottomFace);
    if (tops[i]) QRVSmExtractTools::SetFaceType(tops[i], QRVSmTopFace);
    if (bottoms[i] && tops[i]) QRVSmExtractTools::SetBottomTopLinkedFaces(bottoms[i], tops[i]);
  }
}

class RemoveFace : public TransformShapeTest {
 protected:
  // The profile swept 50 along y and thickened by the sheet's thickness, with the bottom faces, from the
  // profile's end back to its start, and their tops; the bottom faces alone make one shell of `bottom`.
  struct Thickened {
    std::unique_ptr<QRVThickenOperator> op;
    QRVBody* solid = nullptr;
    QRVBody* bottom = nullptr;
    std::vector<QRVFace*> bottoms, tops;
  };
  void Thicken(QRVBody* profile, Thickened& out) {
    QRVBody* skin = Sweep(*factory, profile, {0, 0, 0}, {0, 50, 0});
    out.op.reset(QRVCreateThickenOp(factory.Get(), nullptr, skin, 0, shape.thickness));
    out.op->Run();
    out.solid = out.op->GetResult();
    ASSERT_TRUE(out.solid);
    std::vector<QRVFace*> skinFaces = FacesOf(*skin);
    std::reverse(skinFaces.begin(), skinFaces.end());
    out.bottom = factory->CreateBody();
    QRVShell* shell = out.bottom->CreateShell();
    for (QRVFace* face : skinFaces) {
      QRVFace *near = nullptr, *far = nullptr;
      out.op->GetThickFaces(face, near, far);
      out.bottoms.push_back(near);
      out.tops.push_back(far);
      shell->AddCell(*near, 1);
    }
    out.bottom->AddDomain(*shell);
  }

  // The operator that removes the bend whose face is `bend`, with every bottom face from it on.
  std::unique_ptr<QRVSmFoldUnfoldTransformShapeOperator> Remove(QRVTopData& data, QRVBody* solid,
                                                                const std::vector<QRVFace*>& bottoms) {
    QRVListPtrQRVCell beyond;
    for (std::size_t i = 1; i < bottoms.size(); ++i) beyond.Append(bottoms[i]);
    QRVBody* toTransform = Oriented(beyond, sheet.bottom);
    fixEdge = CommonEdge(bottoms[0], bottoms[1]);
    const int mapMode = 0, foldMode = 0;
    auto op = std::make_unique<QRVSmFoldUnfoldTransformShapeOperator>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, solid, bottoms[1], toTransform,
        Oriented({bottoms[0]}, sheet.bottom), nullptr, QRVListPtrQRVEdge{fixEdge}, QRVListPtrQRVEdge(),
        nullptr, nullptr, foldMode, nullptr);
    op->SetThickness(shape.thickness);
    op->SetFoldUnfoldMode(kRemoveFace);
    return op;
  }
};

TEST_F(RemoveFace, TheBendAndTheFarWallAreLaidBackOnTheFixedPlaneAsOneFace) {
  Make();
  TypeAndLink(sheet.bottomFaces, sheet.topFaces);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = Remove(data, sheet.solid, sheet.bottomFaces);
  ASSERT_TRUE(Runs(*op));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0]->IsPlanar());
  const double length = shape.FlatLength() + 30;
  EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-3);
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -length, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
  QRVListPtrQRVEdge fix;
  QRVRawCollint sides;
  op->GetFixCuttingEdges(fix, sides);
  ASSERT_EQ(fix.Size(), 1);
  EXPECT_NEAR(fix[1]->GetLength(), 50, 1e-6);
  QRVListPtrQRVCell removed;
  op->GetRemoveCells(removed);
  EXPECT_TRUE(removed.IsEmpty()) << "only the mode without propagation hands cells to remove";
}

// A bend of no flat length (R = 0, K = 0) has nothing to carry.
TEST_F(RemoveFace, ANullBendCannotBeRemoved) {
  Make({.radius = 0, .kFactor = 0});
  TypeAndLink(sheet.bottomFaces, sheet.topFaces);
  QRVTopData data(configuration.Get(), nullptr);
  auto op = Remove(data, sheet.solid, sheet.bottomFaces);
  EXPECT_TRUE(op->IsNullBend());
  EXPECT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->GetError());
  EXPECT_STREQ(op->GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
  EXPECT_FALSE(op->GetResult());
}

// A channel: the fixed wall of 40, a bend up, a wall of 30, a second bend back over the fixed wall and a
// wall of 20, every bend of inner radius 3 through 90 degrees; with no K factor for the second bend, the
// walk stops there.
TEST_F(RemoveFace, AFurtherBendWithoutAValueStopsTheRemoval) {
  Make();
  const double t = shape.thickness, outer = shape.radius + t;
  WireDrawing profile(*factory, {20, 0, 30 + 2 * outer});
  profile.LineTo({0, 0, 30 + 2 * outer}).ArcAbout({0, 0, 30 + outer}, {0, -1, 0}, M_PI / 2);
  profile.LineTo({-outer, 0, outer}).ArcAbout({0, 0, outer}, {0, -1, 0}, M_PI / 2).LineTo({40, 0, 0});
  Thickened thick;
  ASSERT_NO_FATAL_FAILURE(Thicken(profile.Body(), thick));
  QRVBody *solid = thick.solid, *bottom = thick.bottom;
  std::vector<QRVFace*>& bottoms = thick.bottoms;
  std::vector<QRVFace*>& tops = thick.tops;
  ASSERT_EQ(bottoms.size(), 5u);
  TypeAndLink(bottoms, tops);
  sheet.bottom = bottom;

  const std::unique_ptr<QRVSmValuesCells> first(QRVSmCreateValuesCells());
  first->SetCells({bottoms[1], tops[1]});
  first->SetValue(shape.kFactor);
  QRVTopData data(configuration.Get(), nullptr);
  // Up to the wall of 30 the channel is removed like the single bend.
  auto shorter = Remove(data, solid, {bottoms[0], bottoms[1], bottoms[2]});
  shorter->SetValuesCellsList({first.get()});
  ASSERT_TRUE(Runs(*shorter));
  ASSERT_TRUE(shorter->GetResult());
  EXPECT_NEAR(QRVBodyArea(*shorter->GetResult()), (shape.FlatLength() + 30) * 50, 1e-3);

  auto op = Remove(data, solid, bottoms);
  op->SetValuesCellsList({first.get()});
  EXPECT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->GetError());
  EXPECT_STREQ(op->GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
  EXPECT_FALSE(op->GetResult());

  // With its K factor the second bend is carried by its own map, placed where the wall of 30 went, and
  // the wall of 20 follows it: everything lies flat on the fixed wall's plane.
  const std::unique_ptr<QRVSmValuesCells> second(QRVSmCreateValuesCells());
  second->SetCells({bottoms[3], tops[3]});
  second->SetValue(shape.kFactor);
  auto whole = Remove(data, solid, bottoms);
  whole->SetValuesCellsList({first.get(), second.get()});
  ASSERT_TRUE(Runs(*whole));
  QRVBody* result = whole->GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  const double length = 2 * shape.FlatLength() + 30 + 20;
  EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-3);
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -length, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 0, 1e-6);
}

// A face beyond the bend that is neither planar nor cylindrical (here a conical one on the bend's far
// line) cannot be carried by any map of the walk.
TEST_F(RemoveFace, AConicalFaceBeyondTheBendStopsTheRemoval) {
  Make();
  TypeAndLink(sheet.bottomFaces, sheet.topFaces);
  QRVEdge* far = CommonEdge(bendFace, farWall);
  ASSERT_TRUE(far);
  QRVBody* body = factory->CreateBody();
  QRVShell* shell = body->CreateShell();
  shell->AddCell(*bendFace, 1);
  short sense = 1;
  for (QRVLoop* loop : bendFace->GetLoops())
    if (loop->Contains(far)) loop->GetCell(loop->Locate(far), &sense);
  QRVVertex* start = far->GetVertex(sense > 0 ? QRVEdge::End : QRVEdge::Start);
  QRVVertex* end = far->GetVertex(sense > 0 ? QRVEdge::Start : QRVEdge::End);
  auto line = [&](QRVVertex* from, QRVVertex* to) {
    const QRVMathPoint p = from->GetMathPoint(), q = to->GetMathPoint();
    QRVEdge* made = body->CreateEdge();
    made->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
    made->SetVertex(QRVEdge::Start, *from, 0);
    made->SetVertex(QRVEdge::End, *to, p.DistanceTo(q));
    return made;
  };
  QRVVertex* endUp = body->CreateVertex(end->GetMathPoint() + QRVMathVector(0, 0, 20));
  QRVVertex* startUp = body->CreateVertex(start->GetMathPoint() + QRVMathVector(0, 0, 20));
  QRVLoop* loop = body->CreateLoop();
  loop->AddCell(*far, static_cast<short>(-sense));
  loop->AddCell(*line(end, endUp), 1);
  loop->AddCell(*line(endUp, startUp), 1);
  loop->AddCell(*line(startUp, start), 1);
  QRVFace* conical = body->CreateFace();
  conical->SetSurface(*factory->CreateCone(QRVMathAxis({-5, -100, 5}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}), 0,
                                           M_PI / 2 - 0.1, 0, 2 * M_PI, 0, 300),
                      1);
  conical->AddLoop(*loop);
  shell->AddCell(*conical, 1);
  body->AddDomain(*shell);
  QRVSmExtractTools::SetFaceType(conical, QRVSmBottomFace);

  QRVTopData data(configuration.Get(), nullptr);
  fixEdge = CommonEdge(wall, bendFace);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
      Oriented(body->GetAllCells(2), body), Oriented({wall}, sheet.bottom), nullptr,
      QRVListPtrQRVEdge{fixEdge}, QRVListPtrQRVEdge(), nullptr, nullptr, foldMode, nullptr);
  op.SetThickness(shape.thickness);
  op.SetFoldUnfoldMode(kRemoveFace);
  EXPECT_EQ(op.Run(), 0);
  ASSERT_TRUE(op.GetError());
  EXPECT_STREQ(op.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
  EXPECT_FALSE(op.GetResult());
}

// Without propagation the bend alone is unfolded onto the fixed wall's plane: the run hands back the
// bend's faces to remove, and every face of the result carries the wall as its folded reference.
TEST_F(RemoveFace, WithoutPropagationTheBendLiesOnTheWallsPlaneAndItsFacesAreToRemove) {
  Make();
  TypeAndLink(sheet.bottomFaces, sheet.topFaces);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto op = UnfoldOperator(data);
  const short mode = QRVSmFoldUnfoldTransformShapeOperator::RemoveFaceWithoutPropagationBit;
  op->SetFoldUnfoldMode(mode);
  ASSERT_TRUE(Runs(*op));
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(QRVBodyArea(*result), shape.FlatLength() * 50, 1e-3);
  EXPECT_EQ(faces[0]->GetSurface(), wall->GetSurface()) << "the strip lies on the wall's own plane";
  const std::unique_ptr<QRVZLPFoldUnfoldRemoveData> removeData(
      QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(faces[0]));
  ASSERT_TRUE(removeData);
  EXPECT_EQ(removeData->GetFoldedRefFace(), wall);

  QRVListPtrQRVCell removed;
  op->GetRemoveCells(removed);
  EXPECT_TRUE(removed.Contains(bendFace));
  EXPECT_TRUE(removed.Contains(sheet.topFaces[1])) << "and the face linked to it across the thickness";
  EXPECT_FALSE(removed.Contains(wall));
}

// The same bend met right after a bend that turns down (radius 20 on the bottom skin, then a wall of
// 20): the fixed side is a cylinder and gives no plane, so the strip goes onto the plane of the far wall,
// moved flat with it, on whose face the carried far edge lies. The face given back is still the fixed
// side's.
TEST_F(RemoveFace, WithoutPropagationAfterAnotherBendTheStripLiesOnTheMovedFarWallsPlane) {
  Make();
  const double t = shape.thickness, outer = shape.radius + t;
  WireDrawing profile(*factory, {-outer, 0, outer + 30});
  profile.LineTo({-outer, 0, outer}).ArcAbout({0, 0, outer}, {0, -1, 0}, M_PI / 2);
  profile.ArcAbout({0, 0, -20}, {0, 1, 0}, M_PI / 2).LineTo({20, 0, -40});
  Thickened thick;
  ASSERT_NO_FATAL_FAILURE(Thicken(profile.Body(), thick));
  QRVBody *solid = thick.solid, *bottom = thick.bottom;
  std::vector<QRVFace*>& bottoms = thick.bottoms;
  std::vector<QRVFace*>& tops = thick.tops;
  ASSERT_EQ(bottoms.size(), 4u);
  TypeAndLink(bottoms, tops);
  QRVFace *before = bottoms[1], *bend = bottoms[2], *farWall = bottoms[3];
  ASSERT_FALSE(before->IsPlanar());

  const QRVMapTopTools tools(factory.Get(), static_cast<QRVSoftwareConfiguration*>(nullptr));
  QRVBody* moveSkin = const_cast<QRVMapTopTools&>(tools).SmartTransformation(
      map.Get(), Oriented({farWall}, bottom), nullptr, FoldToUnfold);
  ASSERT_TRUE(moveSkin);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  QRVSmFoldUnfoldTransformShapeOperator op(
      factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, solid, bend, Oriented({bend}, bottom),
      Oriented({before}, bottom), moveSkin, QRVListPtrQRVEdge{CommonEdge(before, bend)},
      QRVListPtrQRVEdge{CommonEdge(bend, farWall)}, nullptr, nullptr, foldMode, nullptr);
  op.SetThickness(t);
  op.SetFoldUnfoldMode(QRVSmFoldUnfoldTransformShapeOperator::RemoveFaceWithoutPropagationBit);
  ASSERT_TRUE(Runs(op));
  QRVBody* result = op.GetResult();
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(QRVBodyArea(*result), shape.FlatLength() * 50, 1e-3);
  const QRVMathBox box = result->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), -shape.FlatLength(), 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
  const std::vector<QRVFace*> moved = FacesOf(*moveSkin);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(faces[0]->GetSurface(), moved[0]->GetSurface()) << "the strip lies on the far wall's own plane";
  const std::unique_ptr<QRVZLPFoldUnfoldRemoveData> removeData(
      QRVSmFoldUnfoldRemoveAttribute::GetCellRemoveData(faces[0]));
  ASSERT_TRUE(removeData);
  EXPECT_EQ(removeData->GetFoldedRefFace(), before);
  QRVListPtrQRVCell removed;
  op.GetRemoveCells(removed);
  EXPECT_TRUE(removed.Contains(bend));
}

}  // namespace
