// Rounded corners built in the view where they are not defined, through the part's update. On the
// bracket (a wall 100 x 50 x 2 with a flange of leg 30 on x = 100; 13785.398 folded, 13754.144 flat) the
// leg's two free corners are cut by arcs carried through the bend. On the L plate (100 x 100 less
// 50 x 50; 15000) the inner corner is filled by a face that the other view builds again and names after
// the defining view's face. Concave corners on a flap that a flat bend folds down are filled where the
// bend has moved them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISmCorner.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "RoundedCorners.h"

namespace {

constexpr double FlatLength = 137.541440;

class SlaveView : public testing::TestWithParam<const char*> {
 protected:
  bool DefinedFlat() const { return std::string(GetParam()) == QRVFlatView; }
};

TEST_P(SlaveView, TheLegCornersAreCutAlikeInBothViews) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.leg = 30}));
  ASSERT_EQ(part.Update(), "");
  if (DefinedFlat())
    ASSERT_TRUE(RoundCorners(part, QRVFlatView, {{FlatLength, 0, 1}, {FlatLength, 50, 1}}));
  else
    ASSERT_TRUE(RoundCorners(part, QRVFoldedView, {{105, 0, 36}, {105, 50, 36}}));
  ASSERT_EQ(part.Update(), "");

  ExpectSoundSheet(part);
  EXPECT_EQ(part.Folded()->GetDomainCount(), 1);
  EXPECT_EQ(part.Flat()->GetDomainCount(), 1);
  EXPECT_VOLUME(part.Folded(), 13699.557);
  EXPECT_VOLUME(part.Flat(), 13668.303);
  // Both arcs are round in both views: across the bend they are not distorted.
  EXPECT_EQ(RoundFaces(part.Folded(), 10).Size(), 2);
  EXPECT_EQ(RoundFaces(part.Flat(), 10).Size(), 2);

  // A thicker sheet (t 3, K 0.356492: the flat leg ends at 137.963115) moves the leg's corners in the
  // flat pattern: they are carried there again.
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 20667.146);
  EXPECT_VOLUME(part.Flat(), 20565.706);
  EXPECT_EQ(RoundFaces(part.Flat(), 10).Size(), 2);
}

TEST_P(SlaveView, TheInnerCornerFaceIsBuiltAgainFromTheDefiningViewsFace) {
  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
  });
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmCorner_var corner = RoundCorners(part, GetParam(), {{50, 50, 1}});
  ASSERT_TRUE(corner);
  ASSERT_EQ(part.Update(), "");

  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 15000 + CornerVolume(10));
  EXPECT_VOLUME(part.Flat(), 15000 + CornerVolume(10));
  const QRVListPtrQRVCell folded = RoundFaces(part.Folded(), 10), flat = RoundFaces(part.Flat(), 10);
  ASSERT_EQ(folded.Size(), 1);
  ASSERT_EQ(flat.Size(), 1);
  const QRVISpecObject_var last = part.Last();
  QRVListPtrQRVCell same;
  QRVMfBRepServices::GetCellsOfSameLabel(folded[1], QRVStorage(last.Get(), QRVFoldedView, "result").Get(),
                                         QRVStorage(last.Get(), QRVFlatView, "result").Get(), same);
  ASSERT_EQ(same.Size(), 1);
  EXPECT_EQ(same[1], flat[1]);

  // In the shapes the corner face of the other view descends from the defining view's corner face.
  const char* defined = GetParam();
  const char* other = DefinedFlat() ? QRVFoldedView : QRVFlatView;
  const QRVISpecObject_var masterShape = QRVStorage(last.Get(), defined, "shape");
  const QRVISpecObject_var slaveShape = QRVStorage(last.Get(), other, "shape");
  QRVBody* master = QRVStoredBody(masterShape);
  QRVBody* slave = QRVStoredBody(slaveShape);
  ASSERT_TRUE(master && slave);
  const QRVListPtrQRVCell masterFaces = master->GetAllCells(2), slaveFaces = slave->GetAllCells(2);
  ASSERT_EQ(masterFaces.Size(), 1);
  ASSERT_EQ(slaveFaces.Size(), 1);
  QRVBrpScope* slaveScope = QRVMfGNServices::GetScope(slaveShape.Get());
  QRVBrpScope* masterScope = QRVMfGNServices::GetScope(masterShape.Get());
  ASSERT_TRUE(slaveScope && masterScope);
  QRVBrpObject* node = nullptr;
  ASSERT_TRUE(slaveScope->FindNodesAssociatedToObject(slaveFaces[1], node) && node);
  QRVListPtrQRVBrpObject ancestors;
  ASSERT_EQ(QRVMfGNServices::GetAncestors({node}, masterScope, QRVMfShapeLinks, ancestors), S_OK);
  ASSERT_EQ(ancestors.Size(), 1);
  EXPECT_EQ(QRVMfGNServices::GetAssociatedObject(ancestors[1]), masterFaces[1]);

  // A new radius is rebuilt in the other view too.
  ASSERT_EQ(corner->SetRadius(15), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 15000 + CornerVolume(15));
  EXPECT_VOLUME(part.Flat(), 15000 + CornerVolume(15));
}

INSTANTIATE_TEST_SUITE_P(DefinedIn, SlaveView, testing::Values(QRVFoldedView, QRVFlatView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });

// Corners on a flap that a flat bend along x = at (R 4, t 2, BA 7.541440) folds down: flat, the
// flap starts at x = at + BA / 2; folded, its bottom face lies on x = at - BA / 2 + 4 and a flat point
// (x, y) of it hangs at z = -4 - (x - at - BA / 2). Each corner is known by its thickness edge's flat
// foot and the flat centre of its round, which the folded round's axis must meet at its image.
struct FlapCorner {
  QRVMathPoint foot;
  QRVMathPoint centre;
  // A concave corner is filled by a face of the shape; a convex one is cut along a wire.
  bool concave = true;
};
struct FlapCase {
  const char* name;
  // A D-shaped hole (its straight side from (45, 5) to (95, 5), a half circle of radius 25 above it),
  // whose two corners are concave and lie between the same two faces; else the L plate.
  bool dHole;
  double at;
  std::vector<FlapCorner> corners;
  // What the corners add, in both views.
  double added;
};

void PrintTo(const FlapCase& c, std::ostream* os) { *os << c.name; }

constexpr double BendAllowance = 7.541440;

QRVMathPoint FoldedOfFlap(double at, const QRVMathPoint& flat) {
  return {at - BendAllowance / 2 + 4 + flat.GetZ(), flat.GetY(), -4 - (flat.GetX() - at - BendAllowance / 2)};
}

// The round of radius 10 inside the D hole's corner, tangent to its straight side and to its half
// circle: its centre lies 10 above the side, 15 from the hole's centre (70, 5); what it fills is the
// hole's sector up to the centre's direction less the triangle and the round's sector.
const double DCentreRun = std::sqrt(15.0 * 15 - 10 * 10);
const double DAngle = std::atan2(10.0, DCentreRun);
const double DCornerArea =
    0.5 * 25 * 25 * DAngle - DCentreRun * 10 / 2 - 0.5 * 10 * 10 * (DAngle + std::numbers::pi / 2);

std::vector<FlapCase> FlapCases() {
  const FlapCorner inner{{50, 50, 0}, {60, 60, 0}};
  const FlapCorner right{{95, 5, 0}, {70 + DCentreRun, 15, 0}}, left{{45, 5, 0}, {70 - DCentreRun, 15, 0}};
  const FlapCorner outer{{100, 0, 0}, {90, 10, 0}, false};
  return {{"LPlateInnerCorner", false, 25, {inner}, CornerVolume(10)},
          {"LPlateInnerAndOuterCorners", false, 25, {inner, outer}, 0},
          {"DHoleRightCorner", true, 30, {right}, 2 * DCornerArea},
          {"DHoleLeftCorner", true, 30, {left}, 2 * DCornerArea},
          {"DHoleBothCorners", true, 30, {right, left}, 4 * DCornerArea}};
}

// The distance from the point to the axis of the face's cylinder.
double AxisDistance(QRVCell* face, const QRVMathPoint& point) {
  const QRVMathAxis axis = static_cast<QRVCylinder*>(static_cast<QRVFace*>(face)->GetSurface())->GetAxis();
  return ((point - axis.GetOrigin()) ^ axis.GetThirdDirection()).Norm();
}

// The face of the body whose own point is nearest the point.
QRVCell* NearestFace(QRVBody* body, const QRVMathPoint& point) {
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body->GetAllCells(2))
    if (const double distance = cell->GetOwnPoint().DistanceTo(point); distance < best)
      best = distance, nearest = cell;
  return nearest;
}

class FlapCorners : public testing::TestWithParam<std::tuple<const char*, FlapCase>> {};

// The other view finds the corner's edge on the flap where the bend has moved it (for the D hole among
// two edges between the same faces, by carrying the edge's ends across), fills the corner there alike,
// and names each filled face after the defining view's face of the same corner. A convex corner of the
// same feature is cut along the wire carried across.
TEST_P(FlapCorners, AreFilledAlikeInBothViewsWhereTheBendMovesThem) {
  const auto& [defined, c] = GetParam();
  const bool definedFlat = std::string(defined) == QRVFlatView;
  SheetPart part(2, [&](QRVI2DWFFactory& draw) {
    if (c.dHole) {
      DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
      draw.CreateLine({45, 5}, {95, 5});
      draw.CreateArc({95, 5}, {0, 1}, {45, 5});
    } else {
      DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
    }
  });
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.FlatBend({.at = c.at, .length = c.dHole ? 50.0 : 100.0}));
  ASSERT_EQ(part.Update(), "");
  const double folded = QRVBodyVolume(*part.Folded()), flat = QRVBodyVolume(*part.Flat());

  std::vector<QRVMathPoint> picks;
  for (const FlapCorner& corner : c.corners) {
    const QRVMathPoint middle = corner.foot + QRVMathVector(0, 0, 1);
    picks.push_back(definedFlat ? middle : FoldedOfFlap(c.at, middle));
  }
  ASSERT_TRUE(c.corners.size() == 1 ? RoundCorners(part, defined, {picks[0]})
                                    : RoundCorners(part, defined, {picks[0], picks[1]}));
  ASSERT_EQ(part.Update(), "");

  ExpectSoundSheet(part);
  EXPECT_EQ(part.Folded()->GetDomainCount(), 1);
  EXPECT_EQ(part.Flat()->GetDomainCount(), 1);
  EXPECT_VOLUME(part.Folded(), folded + c.added);
  EXPECT_VOLUME(part.Flat(), flat + c.added);
  const QRVListPtrQRVCell foldedRounds = RoundFaces(part.Folded(), 10),
                          flatRounds = RoundFaces(part.Flat(), 10);
  ASSERT_EQ(foldedRounds.Size(), static_cast<int>(c.corners.size()));
  ASSERT_EQ(flatRounds.Size(), static_cast<int>(c.corners.size()));

  const QRVISpecObject_var last = part.Last();
  const char* other = definedFlat ? QRVFoldedView : QRVFlatView;
  QRVBody* master = QRVStoredBody(QRVStorage(last.Get(), defined, "shape"));
  const QRVISpecObject_var slaveShape = QRVStorage(last.Get(), other, "shape");
  QRVBody* slave = QRVStoredBody(slaveShape);
  ASSERT_TRUE(master && slave);
  QRVBrpScope* slaveScope = QRVMfGNServices::GetScope(slaveShape.Get());
  QRVBrpScope* masterScope = QRVMfGNServices::GetScope(QRVStorage(last.Get(), defined, "shape").Get());
  ASSERT_TRUE(slaveScope && masterScope);
  for (const FlapCorner& corner : c.corners) {
    SCOPED_TRACE(testing::Message() << "corner at " << corner.foot.GetX() << ", " << corner.foot.GetY());
    const QRVMathPoint foldedCentre = FoldedOfFlap(c.at, corner.centre);
    int onAxis = 0;
    for (QRVCell* face : flatRounds) onAxis += AxisDistance(face, corner.centre) < 1e-6;
    EXPECT_EQ(onAxis, 1);
    onAxis = 0;
    for (QRVCell* face : foldedRounds) onAxis += AxisDistance(face, foldedCentre) < 1e-6;
    EXPECT_EQ(onAxis, 1);

    if (!corner.concave) continue;
    const QRVMathPoint foldedFoot = FoldedOfFlap(c.at, corner.foot);
    QRVCell* slaveFace = NearestFace(slave, definedFlat ? foldedFoot : corner.foot);
    QRVCell* masterFace = NearestFace(master, definedFlat ? corner.foot : foldedFoot);
    ASSERT_TRUE(slaveFace && masterFace);
    QRVBrpObject* node = nullptr;
    ASSERT_TRUE(slaveScope->FindNodesAssociatedToObject(slaveFace, node) && node);
    QRVListPtrQRVBrpObject ancestors;
    ASSERT_EQ(QRVMfGNServices::GetAncestors({node}, masterScope, QRVMfShapeLinks, ancestors), S_OK);
    ASSERT_EQ(ancestors.Size(), 1);
    EXPECT_EQ(QRVMfGNServices::GetAssociatedObject(ancestors[1]), masterFace);
  }
}

INSTANTIATE_TEST_SUITE_P(DefinedIn, FlapCorners,
                         testing::Combine(testing::Values(QRVFoldedView, QRVFlatView),
                                          testing::ValuesIn(FlapCases())),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) +
                                  (std::string(std::get<0>(info.param)) == QRVFlatView ? "Flat" : "Folded");
                         });

}  // namespace
