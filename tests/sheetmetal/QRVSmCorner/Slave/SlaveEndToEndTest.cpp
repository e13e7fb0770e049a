// Rounded corners built in the view where they are not defined, through the part's update. On the
// bracket (a wall 100 x 50 x 2 with a flange of leg 30 on x = 100; 13785.398 folded, 13754.144 flat) the
// leg's two free corners are cut by arcs carried through the bend. On the L plate (100 x 100 less
// 50 x 50; 15000) the inner corner is filled by a face that the other view builds again and names after
// the defining view's face.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISmCorner.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSurface.h"

namespace {

constexpr double FlatLength = 137.541440;
// What a corner of radius r takes from a convex corner, or adds to a concave one, at t = 2.
constexpr double CornerVolume(double r) { return r * r * (1 - std::numbers::pi / 4) * 2; }

QRVISpecObject_var EdgeIn(const SheetPart& part, const char* view, const QRVMathPoint& point) {
  const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
  QRVBody* body = QRVStoredBody(result);
  if (!body) return {};
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : body->GetAllCells(1))
    if (const double distance = cell->GetOwnPoint().DistanceTo(point); distance < best)
      best = distance, nearest = cell;
  if (!nearest) return {};
  return QRVIFeaturize_var(QRVBRepDecode(nearest, result).Get())->Featurize();
}

// A rounded corner of radius 10 after the last feature, defined in the view, on the thickness edges
// whose middles are the points of that view.
QRVISmCorner_var RoundCorners(SheetPart& part, const char* view, std::initializer_list<QRVMathPoint> edges) {
  QRVListValQRVISpecObject_var picked;
  for (const QRVMathPoint& point : edges) picked.Append(EdgeIn(part, view, point));
  part.Host().Views()->SetCurrentView(view);
  const QRVISmCorner_var corner(
      QRVIZLP_Factory_var(part.Host().Container())->CreateCorner(part.Last()).Get());
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  EXPECT_TRUE(corner);
  if (!corner) return corner;
  for (const QRVISpecObject_var& edge : picked) EXPECT_EQ(corner->AddEdge(edge), S_OK);
  EXPECT_EQ(corner->SetRadius(10), S_OK);
  return corner;
}

// The faces of the body on cylinders of the radius.
QRVListPtrQRVCell RoundFaces(QRVBody* body, double radius) {
  QRVListPtrQRVCell faces;
  for (QRVCell* cell : body->GetAllCells(2))
    if (auto* cylinder = dynamic_cast<QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface());
        cylinder && std::abs(cylinder->GetRadius() - radius) < 1e-6)
      faces.Append(cell);
  return faces;
}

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

}  // namespace
