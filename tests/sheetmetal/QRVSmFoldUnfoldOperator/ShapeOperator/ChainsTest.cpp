// The shape operator beyond a single unfold: the flat pattern's strip folded back into the bracket's bend,
// and a channel whose two flanges both hang on the start face, each transformed relative to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVISmFlange.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "ShapeOperatorFixture.h"

namespace {

using namespace shape_test;

class Parts : public SheetRun<> {
 protected:
  bool Bottom() const { return GetParam() == QRVSmBottomFace; }
  double Height() const { return Bottom() ? 0 : t; }
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVFace* wall, QRVFace* bend, QRVFace* leg,
                                                   double angle) const {
    return BendRecord(configuration.Get(), GetParam(), wall, bend, wall, leg, angle);
  }
  // A flange of leg 30 bent up 90 degrees on the edge x = 100, limited to from <= y <= to.
  void AddLimitedFlange(double from, double to) {
    const QRVISmFlange_var flange = part.Flange({.edge = {100, (from + to) / 2, 0}, .leg = 30, .angle = 90});
    ASSERT_TRUE(flange);
    const QRVIJWDFactory_var points(part.Host().Container());
    ASSERT_EQ(flange->SetLimit1(points->CreatePoint({100, from, 0})), S_OK);
    ASSERT_EQ(flange->SetLimit2(points->CreatePoint({100, to, 0})), S_OK);
    ASSERT_EQ(part.Update(), "");
  }
  // The records, at the angle 0 from the wall, of the bends of the two flanges over 0 <= y <= 20 and
  // 30 <= y <= 50, on this test's skin.
  void RecordsOfBothFlanges(QRVFace* wall, std::unique_ptr<QRVSmFoldUnfoldParamFace> (&records)[2]) const {
    const double r = Bottom() ? R + t : R;
    const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
    for (int i = 0; i < 2; ++i) {
      const double y = i == 0 ? 10 : 40;
      QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * s, y, 6 - r * c});
      QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, y, 20});
      ASSERT_TRUE(bend && leg);
      records[i] = Record(wall, bend, leg, 0);
    }
  }
};

// On the flat pattern, the strip with an angle of 90 degrees folds into the exact cylinder of its skin
// about the line x = 100, z = 6, and the leg beyond it stands up again at x = 100 + r.
TEST_P(Parts, TheFlatStripFoldsBackIntoTheBend) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  const double z = Height();
  QRVFace* wall = part.FaceAt(QRVFlatView, {50, 25, z});
  QRVFace* strip = part.FaceAt(QRVFlatView, {100 + zone / 2, 25, z});
  QRVFace* leg = part.FaceAt(QRVFlatView, {120, 25, z});
  ASSERT_TRUE(wall && strip && leg);
  const auto record = Record(wall, strip, leg, 90);
  QRVSmFoldUnfoldShapeOperator shape(part.Flat()->GetFactory(), topData, t, part.Flat(), {record.get()}, {},
                                     {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);

  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell faces = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  auto* bend = static_cast<QRVFace*>(faces[1]);
  EXPECT_FALSE(bend->IsPlanar());
  const double r = Bottom() ? R + t : R;
  const QRVMathBox box = bend->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + r, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 6, 1e-6);
  const QRVMathPoint middle = bend->GetOwnPoint();
  EXPECT_NEAR(std::hypot(middle.GetX() - 100, middle.GetZ() - 6), r, 1e-6) << "on the cylinder of its skin";

  // The leg beyond the bend stands where the folded part has it.
  QRVListPtrQRVCell fixSide, moveSide;
  shape.GetKeptTransfoFaces()[1]->GetPartFaces(fixSide, moveSide);
  QRVFace* standing = nullptr;
  for (QRVCell* cell : moveSide)
    if (static_cast<QRVFace*>(cell)->IsPlanar()) standing = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(standing);
  const QRVMathBox legBox = standing->GetBoundingBox();
  EXPECT_NEAR(legBox.GetLow().GetX(), 100 + r, 1e-6);
  EXPECT_NEAR(legBox.GetHigh().GetX(), 100 + r, 1e-6);
  EXPECT_NEAR(legBox.GetLow().GetZ(), 6, 1e-6);
  EXPECT_NEAR(legBox.GetHigh().GetZ(), 36, 1e-3);
}

// A channel: flanges on x = 0 and x = 100. Both bends are neighbours of the start face, so both are
// transformed in the first step, each relative to the wall: two strips, one on each side.
TEST_P(Parts, BothBendsOfAChannelUnfoldFromTheStartFace) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  const double z = Height();
  const double r = Bottom() ? R + t : R;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, z});
  QRVFace* right = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
  QRVFace* rightLeg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
  QRVFace* left = part.FaceAt(QRVFoldedView, {-r * s, 25, 6 - r * c});
  QRVFace* leftLeg = part.FaceAt(QRVFoldedView, {-r, 25, 20});
  ASSERT_TRUE(wall && right && rightLeg && left && leftLeg);
  const auto first = Record(wall, right, rightLeg, 0);
  const auto second = Record(wall, left, leftLeg, 0);
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                     {first.get(), second.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.GetKeptTransfoFaces().Size(), 2);
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 2);
  double lows[2], highs[2];
  for (int i = 0; i < 2; ++i) {
    auto* strip = static_cast<QRVFace*>(strips[i + 1]);
    EXPECT_TRUE(strip->IsPlanar());
    const QRVMathBox box = strip->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-9);
    lows[i] = box.GetLow().GetX();
    highs[i] = box.GetHigh().GetX();
  }
  if (lows[0] > lows[1]) {
    std::swap(lows[0], lows[1]);
    std::swap(highs[0], highs[1]);
  }
  EXPECT_NEAR(lows[0], -zone, 1e-6);
  EXPECT_NEAR(highs[0], 0, 1e-6);
  EXPECT_NEAR(lows[1], 100, 1e-6);
  EXPECT_NEAR(highs[1], 100 + zone, 1e-6);
  QRVListPtrQRVSmCuttingEdge edges;
  QRVRawCollint sides;
  shape.GetResultCuttingEdges(edges, sides);
  EXPECT_EQ(edges.Size(), 4);
  for (QRVSmCuttingEdge* edge : edges) delete edge;
  // One moved lump for each bend beside the start lump.
  EXPECT_EQ(shape.Get3DResultBody()->GetDomains().Size(), 3);
}

// A flange on the flange: the second bend is a neighbour of the leg, not of the start face, so it is
// transformed in the step of the leg, relative to the leg already moved flat by the first bend. Both
// strips land where the flat pattern has them.
TEST_P(Parts, TheSecondBendOfAChainUnfoldsFromTheMovedLeg) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {106, 25, 36}, .leg = 20, .angle = 90}));
  const std::string updated = part.Update();
  ASSERT_EQ(updated, "");
  const double z = Height();
  const double r = Bottom() ? R + t : R;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, z});
  QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
  QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
  ASSERT_TRUE(wall && bend && leg);
  // The second bend is the skin's cylinder next to the leg's far end.
  QRVFace* second = nullptr;
  QRVFace* secondLeg = nullptr;
  for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (face == bend || !leg->GetNeighbours(part.Folded()).Contains(face) || face->IsPlanar()) continue;
    second = face;
  }
  ASSERT_TRUE(second);
  for (QRVCell* cell : second->GetNeighbours(part.Folded()))
    if (cell != leg && static_cast<QRVFace*>(cell)->IsPlanar() &&
        cell->GetBoundingBox().GetHigh().GetX() - cell->GetBoundingBox().GetLow().GetX() > 10)
      secondLeg = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(secondLeg);
  const auto first = Record(wall, bend, leg, 0);
  const auto next = Record(leg, second, secondLeg, 0);
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                     {first.get(), next.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.GetKeptTransfoFaces().Size(), 2);
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 2);
  const QRVListPtrQRVCell flat = part.Flat()->GetAllCells(0);
  for (QRVCell* strip : strips) {
    EXPECT_TRUE(static_cast<QRVFace*>(strip)->IsPlanar());
    for (QRVCell* vertex : strip->GetAllCells(0)) {
      const QRVMathPoint p = vertex->GetOwnPoint();
      double nearest = 1e9;
      for (QRVCell* other : flat) nearest = std::min(nearest, p.DistanceTo(other->GetOwnPoint()));
      EXPECT_LT(nearest, 1e-3) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
      EXPECT_NEAR(p.GetZ(), z, 1e-6);
    }
  }
}

// The chain's flat pattern folded back, both strips at 90 degrees from the wall: the second strip folds
// about its own bend line as the first strip's fold carried it, so both bends land on the folded part's
// cylinders, and the last leg where the folded part has it.
TEST_P(Parts, BothStripsOfAChainFoldBackOntoTheFoldedBends) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {106, 25, 36}, .leg = 20, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  const double z = Height();
  const double r = Bottom() ? R + t : R;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  // The folded bends on this skin.
  QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
  QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
  ASSERT_TRUE(bend && leg);
  QRVFace* second = nullptr;
  for (QRVCell* cell : leg->GetNeighbours(part.Folded()))
    if (cell != bend && !static_cast<QRVFace*>(cell)->IsPlanar()) second = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(second);
  // The flat skin from the wall on: wall, strip, leg, strip, leg, in the order of x.
  std::vector<QRVFace*> flat;
  for (QRVCell* cell : part.Flat()->GetAllCells(2)) {
    const QRVMathBox box = cell->GetBoundingBox();
    if (std::abs(box.GetLow().GetZ() - z) < 1e-9 && std::abs(box.GetHigh().GetZ() - z) < 1e-9)
      flat.push_back(static_cast<QRVFace*>(cell));
  }
  ASSERT_EQ(flat.size(), 5u);
  std::sort(flat.begin(), flat.end(), [](QRVFace* a, QRVFace* b) {
    return a->GetBoundingBox().GetLow().GetX() < b->GetBoundingBox().GetLow().GetX();
  });
  const auto first = Record(flat[0], flat[1], flat[2], 90);
  const auto next = Record(flat[2], flat[3], flat[4], 90);
  QRVSmFoldUnfoldShapeOperator shape(part.Flat()->GetFactory(), topData, t, part.Flat(),
                                     {first.get(), next.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  ASSERT_EQ(shape.GetKeptTransfoFaces().Size(), 2);
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell bends = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(bends.Size(), 2);
  for (QRVFace* folded : {bend, second}) {
    const QRVMathBox want = folded->GetBoundingBox();
    double nearest = 1e9;
    for (QRVCell* cell : bends) {
      const QRVMathBox got = cell->GetBoundingBox();
      nearest = std::min(nearest,
                         got.GetLow().DistanceTo(want.GetLow()) + got.GetHigh().DistanceTo(want.GetHigh()));
    }
    EXPECT_LT(nearest, 1e-6) << want.GetLow().GetX() << " " << want.GetLow().GetZ() << " "
                             << want.GetHigh().GetX() << " " << want.GetHigh().GetZ();
  }
  // The last leg, moved by both folds, stands where the folded part has it.
  QRVFace* lastLeg = nullptr;
  for (QRVCell* cell : second->GetNeighbours(part.Folded()))
    if (cell != leg && static_cast<QRVFace*>(cell)->IsPlanar() &&
        cell->GetBoundingBox().GetHigh().GetX() - cell->GetBoundingBox().GetLow().GetX() > 10)
      lastLeg = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(lastLeg);
  QRVListPtrQRVCell fixSide, moveSide;
  shape.GetKeptTransfoFaces()[2]->GetPartFaces(fixSide, moveSide);
  const QRVMathBox want = lastLeg->GetBoundingBox();
  int found = 0;
  for (QRVCell* cell : moveSide) {
    const QRVMathBox got = cell->GetBoundingBox();
    if (got.GetLow().DistanceTo(want.GetLow()) < 1e-6 && got.GetHigh().DistanceTo(want.GetHigh()) < 1e-6)
      ++found;
  }
  EXPECT_EQ(found, 1);
}

// Two flanges on the edge x = 100, limited to 0 <= y <= 20 and 30 <= y <= 50: their bends share one
// motion, so they form one group whose leader moves the body once, and both strips unfold side by side.
TEST_P(Parts, TwoBendsOnOneLineMoveAsOneGroup) {
  for (const auto& [from, to] : {std::pair{0.0, 20.0}, std::pair{30.0, 50.0}}) {
    ASSERT_NO_FATAL_FAILURE(AddLimitedFlange(from, to));
  }
  const double z = Height();
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, z});
  ASSERT_TRUE(wall);
  std::unique_ptr<QRVSmFoldUnfoldParamFace> records[2];
  ASSERT_NO_FATAL_FAILURE(RecordsOfBothFlanges(wall, records));
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                     {records[0].get(), records[1].get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.GetKeptTransfoFaces().Size(), 2);
  EXPECT_EQ(shape.Get3DResultBody()->GetDomains().Size(), 2) << "the body moved once for the group";
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 2);
  double width = 0;
  for (QRVCell* strip : strips) {
    EXPECT_TRUE(static_cast<QRVFace*>(strip)->IsPlanar());
    const QRVMathBox box = strip->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 100 + zone, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-9);
    width += box.GetHigh().GetY() - box.GetLow().GetY();
  }
  EXPECT_NEAR(width, 40, 1e-6);
}

// A slot across the whole wall and the bend (cut on the flat pattern over 20 <= y <= 30, from beyond the
// wall's far edge to 5 past the zone) leaves two walls joined only through the leg, and the bend in two
// pieces on one line. From the first wall the walk reaches the first piece; the second is only reached
// from the leg, in a later step, and is laid down on what the first piece made. Both strips, the leg and
// the second wall land where the flat pattern has them.
TEST_P(Parts, ABendPieceReachedInALaterStepGoesOnFromItsLinesFirstPiece) {
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVISpecObject_var feature;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  ASSERT_TRUE(cutOut);
  ASSERT_EQ(cutOut->SetProfile(part.Sketch([](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{-5, 20}, {105 + zone, 20}, {105 + zone, 30}, {-5, 30}});
  })),
            S_OK);
  ASSERT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");

  const double z = Height();
  const double r = Bottom() ? R + t : R;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* near = part.FaceAt(QRVFoldedView, {50, 10, z});
  QRVFace* far = part.FaceAt(QRVFoldedView, {50, 40, z});
  QRVFace* first = part.FaceAt(QRVFoldedView, {100 + r * s, 10, 6 - r * c});
  QRVFace* second = part.FaceAt(QRVFoldedView, {100 + r * s, 40, 6 - r * c});
  QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 40, 20});
  ASSERT_TRUE(near && far && first && second && leg);
  ASSERT_NE(near, far) << "the slot parts the wall";
  ASSERT_NE(first, second) << "the slot parts the bend";
  ASSERT_EQ(leg, part.FaceAt(QRVFoldedView, {100 + r, 10, 20})) << "the leg joins both sides";
  ASSERT_FALSE(near->GetNeighbours(part.Folded()).Contains(second));

  const auto firstRecord = Record(near, first, leg, 0);
  const auto secondRecord = Record(near, second, leg, 0);
  secondRecord->SetSupportFaces1({far});
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                     {firstRecord.get(), secondRecord.get()}, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.GetKeptTransfoFaces().Size(), 2);
  EXPECT_TRUE(shape.GetSetAsideTransfoFaces().IsEmpty());
  QRVListPtrQRVSmFoldUnfoldParamFace left;
  shape.GetLeftParamFaces(left);
  EXPECT_TRUE(left.IsEmpty());

  const QRVListPtrQRVCell flat = part.Flat()->GetAllCells(0);
  auto expectOnFlat = [&](QRVCell* face, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(static_cast<QRVFace*>(face)->IsPlanar());
    for (QRVCell* vertex : face->GetAllCells(0)) {
      const QRVMathPoint p = vertex->GetOwnPoint();
      double nearest = 1e9;
      for (QRVCell* other : flat) nearest = std::min(nearest, p.DistanceTo(other->GetOwnPoint()));
      EXPECT_LT(nearest, 1e-3) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
      EXPECT_NEAR(p.GetZ(), z, 1e-6);
    }
  };
  ASSERT_TRUE(shape.GetResult());
  const QRVListPtrQRVCell strips = shape.GetResult()->GetAllCells(2);
  ASSERT_EQ(strips.Size(), 2);
  double width = 0;
  for (QRVCell* strip : strips) {
    expectOnFlat(strip, "strip");
    const QRVMathBox box = strip->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 100 + zone, 1e-6);
    width += box.GetHigh().GetY() - box.GetLow().GetY();
  }
  EXPECT_NEAR(width, 40, 1e-6);

  // The leg, followed through the journal, lies flat beyond the strips.
  QRVListPtrQRVGeometry images;
  journal.FindLasts(leg, images);
  QRVCell* flatLeg = nullptr;
  for (QRVGeometry* geometry : images)
    if (auto* face = dynamic_cast<QRVFace*>(geometry); face && face->IsPlanar()) flatLeg = face;
  ASSERT_TRUE(flatLeg);
  expectOnFlat(flatLeg, "leg");

  // The second piece went on from the first piece's moved shell: the skin result holds three shells, the
  // walls' two as they were and the moved one that carries the leg; each wall's shell is cut at x = 100
  // and the moved shell at the far end of both strips, so that the second wall stays where it was.
  const QRVList<QRVDomain*> shells = shape.GetSkinResultBody()->GetDomains();
  ASSERT_EQ(shells.Size(), 3);
  QRVDomain* farShell = nullptr;
  QRVDomain* movedShell = nullptr;
  for (QRVDomain* shell : shells) {
    if (shell->GetAllCells(2).Contains(far)) farShell = shell;
    if (shell->GetAllCells(2).Contains(flatLeg)) movedShell = shell;
  }
  ASSERT_TRUE(farShell && movedShell);
  EXPECT_NE(farShell, movedShell);
  EXPECT_FALSE(farShell->GetAllCells(2).Contains(near)) << "each wall in a shell of its own";
  QRVListPtrQRVSmCuttingEdge edges;
  QRVRawCollint sides;
  shape.GetResultCuttingEdges(edges, sides);
  ASSERT_EQ(edges.Size(), 4);
  int onFar = 0, onMoved = 0;
  for (QRVSmCuttingEdge* edge : edges) {
    const QRVMathBox box = edge->GetEdge()->GetBoundingBox();
    EXPECT_NEAR(edge->GetEdge()->GetLength(), 20, 1e-6);
    EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-6);
    if (edge->GetShell() == movedShell) {
      ++onMoved;
      EXPECT_NEAR(box.GetLow().GetX(), 100 + zone, 1e-6);
    } else {
      EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
    }
    if (edge->GetShell() == farShell) {
      ++onFar;
      EXPECT_NEAR(box.GetLow().GetY(), 30, 1e-6);
    }
    delete edge;
  }
  EXPECT_EQ(onMoved, 2);
  EXPECT_EQ(onFar, 1);
}

// The same two flanges, one bend's face removed with what lies beyond it and the other plain, whichever
// comes first: the removed one has nothing to move, so it does not lead the plain one, which moves its leg
// and unfolds to its strip.
TEST_P(Parts, ABendRemovedWithWhatLiesBeyondDoesNotLeadAPlainOneOnItsLine) {
  for (const auto& [from, to] : {std::pair{0.0, 20.0}, std::pair{30.0, 50.0}}) {
    ASSERT_NO_FATAL_FAILURE(AddLimitedFlange(from, to));
  }
  const double z = Height();
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, z});
  ASSERT_TRUE(wall);
  for (const int removed : {0, 1}) {
    SCOPED_TRACE(removed);
    std::unique_ptr<QRVSmFoldUnfoldParamFace> records[2];
    ASSERT_NO_FATAL_FAILURE(RecordsOfBothFlanges(wall, records));
    records[removed]->SetFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
    QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(),
                                       {records[0].get(), records[1].get()}, {}, {});
    ASSERT_EQ(shape.Run(), 1) << Why(shape);
    ASSERT_EQ(shape.GetKeptTransfoFaces().Size(), 2);
    EXPECT_EQ(shape.Get3DResultBody()->GetDomains().Size(), 2) << "the plain bend's leg moved once";
    // The plain bend's strip lies flat on the bend zone, and its cutting edges are at both of its ends.
    ASSERT_TRUE(shape.GetResult());
    int plainStrips = 0;
    for (QRVCell* strip : shape.GetResult()->GetAllCells(2)) {
      const QRVMathBox box = strip->GetBoundingBox();
      if ((box.GetLow().GetY() > 25) != (removed == 0)) continue;
      ++plainStrips;
      EXPECT_TRUE(static_cast<QRVFace*>(strip)->IsPlanar());
      EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
      EXPECT_NEAR(box.GetHigh().GetX(), 100 + zone, 1e-6);
      EXPECT_NEAR(box.GetLow().GetZ(), z, 1e-9);
      EXPECT_NEAR(box.GetHigh().GetZ(), z, 1e-9);
    }
    EXPECT_EQ(plainStrips, 1);
    QRVListPtrQRVSmCuttingEdge edges;
    QRVRawCollint sides;
    shape.GetResultCuttingEdges(edges, sides);
    int plainEnds = 0;
    for (QRVSmCuttingEdge* edge : edges) {
      const QRVMathPoint p = edge->GetEdge()->GetOwnPoint();
      if ((p.GetY() > 25) == (removed == 0)) ++plainEnds;
      delete edge;
    }
    EXPECT_EQ(plainEnds, 2);
  }
}

// Two flanges on the edge x = 100 (0 <= y <= 20 and 30 <= y <= 50), each with a second flange on the top
// of its leg. Asked for the angle they already have, the two first bends form one group whose motion is the
// identity: nothing moves, and the walk must still go on beyond each of them, in the start body, to unfold
// the second bend on either leg.
TEST_P(Parts, BeyondAnIdentityGroupTheWalkGoesOnPastEveryBendOfIt) {
  for (const auto& [from, to] : {std::pair{0.0, 20.0}, std::pair{30.0, 50.0}}) {
    ASSERT_NO_FATAL_FAILURE(AddLimitedFlange(from, to));
    ASSERT_TRUE(part.Flange({.edge = {106, (from + to) / 2, 36}, .leg = 20, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
  }
  const double z = Height();
  const double r = Bottom() ? R + t : R;
  const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, z});
  ASSERT_TRUE(wall);
  std::vector<std::unique_ptr<QRVSmFoldUnfoldParamFace>> records;
  QRVListPtrQRVSmFoldUnfoldParamFace faces;
  QRVListPtrQRVCell secondBends;
  for (const double y : {10.0, 40.0}) {
    QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * s, y, 6 - r * c});
    QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, y, 20});
    ASSERT_TRUE(bend && leg);
    QRVFace* second = nullptr;
    for (QRVCell* cell : leg->GetNeighbours(part.Folded()))
      if (cell != bend && !static_cast<QRVFace*>(cell)->IsPlanar()) second = static_cast<QRVFace*>(cell);
    ASSERT_TRUE(second);
    QRVFace* secondLeg = nullptr;
    for (QRVCell* cell : second->GetNeighbours(part.Folded()))
      if (cell != leg && static_cast<QRVFace*>(cell)->IsPlanar() &&
          cell->GetBoundingBox().GetHigh().GetX() - cell->GetBoundingBox().GetLow().GetX() > 10)
        secondLeg = static_cast<QRVFace*>(cell);
    ASSERT_TRUE(secondLeg);
    records.push_back(Record(wall, bend, leg, 90));
    records.push_back(Record(leg, second, secondLeg, 0));
    secondBends.Append(second);
  }
  for (const auto& record : records) faces.Append(record.get());
  QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(), faces, {}, {});
  ASSERT_EQ(shape.Run(), 1) << Why(shape);
  EXPECT_EQ(shape.GetKeptTransfoFaces().Size(), 4) << "both second bends were reached";
  ASSERT_TRUE(shape.GetResult());
  // The first bends stay the cylinders they are; each second bend is a strip that goes on in the plane of
  // its leg, which did not move, from the leg's top for the length of the zone.
  int cylinders = 0, strips = 0;
  for (QRVCell* cell : shape.GetResult()->GetAllCells(2)) {
    const QRVMathBox box = cell->GetBoundingBox();
    if (!static_cast<QRVFace*>(cell)->IsPlanar()) {
      ++cylinders;
      EXPECT_LT(box.GetHigh().GetZ(), 6 + 1e-6) << "a first bend";
      continue;
    }
    ++strips;
    EXPECT_NEAR(box.GetLow().GetX(), 100 + r, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 100 + r, 1e-6);
    EXPECT_NEAR(box.GetLow().GetZ(), 36, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), 36 + zone, 1e-6);
  }
  EXPECT_EQ(cylinders, 2);
  EXPECT_EQ(strips, 2);
}

INSTANTIATE_TEST_SUITE_P(Skin, Parts, testing::Values(QRVSmBottomFace, QRVSmTopFace),
                         [](const auto& info) { return info.param == QRVSmBottomFace ? "Bottom" : "Top"; });

}  // namespace
