/*
 * Builds the shared plate with its two flanges and gives each test the means to pick faces on it
 * and add a relief. The two flange handles are set while the part is made, and picks are then read
 * from flange B's stored result. A picked face is decoded against that same result and turned into
 * a selection. The relief is the part of this state that belongs to a single test.
 */
#include "CornerPartFixture.h"

#include <limits>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDistanceMin.h"
#include "QRVIDescendants.h"
#include "QRVSmMultiCornerReliefFactory.h"
#include "QRVTestPart.h"

namespace {

QRVISpecObject_var flangeA, flangeB;

}  // namespace

SheetPart MakeCornerPart() {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  flangeA = part.Flange({.edge = {100, 30, 0}, .leg = 20, .angle = 90});
  EXPECT_TRUE(flangeA);
  EXPECT_EQ(part.Update(), "");
  flangeB = part.Flange({.edge = {50, 60, 0}, .leg = 20, .angle = 90});
  EXPECT_TRUE(flangeB);
  EXPECT_EQ(part.Update(), "");
  return part;
}

// The flange handles are empty until the part has been made, so it is requested before a test
// reads them.
void CornerPart::SetUp() { Part(); }

// The relief leaves with its test, so that the next one starts after flange B again.
void CornerPart::TearDown() {
  // Some tests call this themselves before the framework does; the handle cleared below makes the
  // second call do nothing.
  if (const LifeCycleObject_var life(relief.Get()); life) life->remove(0);
  relief = nullptr;
  multi = nullptr;
}

QRVISpecObject_var CornerPart::FlangeA() { return flangeA; }
QRVISpecObject_var CornerPart::FlangeB() { return flangeB; }

QRVISpecObject_var CornerPart::Input(const char* view) { return QRVStorage(flangeB.Get(), view, "result"); }

// Read on flange B's result: once a relief follows it, the part's last result is the relief's.
QRVFace* CornerPart::Face(const QRVMathPoint& point, const char* view) {
  // Stays null when the view has no stored body. The box distance is added because coplanar faces
  // tie on surface distance: at (103.77, 30, 2) in the flat pattern, the wall top and bend zone A
  // both give 0, but the wall's box ends at x = 100, so it scores about 3.77 and loses.
  QRVFace* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  if (QRVBody* body = QRVStoredBody(Input(view).Get()))
    for (QRVCell* cell : body->GetAllCells(2))
      if (const double distance =
              QRVDistanceMin(point, *static_cast<QRVFace*>(cell)->GetSurface()).GetDistance() +
              cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
          distance < best)
        best = distance, nearest = static_cast<QRVFace*>(cell);
  return nearest;
}

QRVIBRepAccess_var CornerPart::Access(QRVFace* face, const char* view) {
  // The view must be the one the face was found in, since the face is decoded against that view's
  // result.
  return QRVBRepDecode(face, Input(view).Get());
}

QRVISpecObject_var CornerPart::Select(QRVFace* face, const char* view) {
  const QRVIFeaturize_var featurize(Access(face, view).Get());
  return featurize ? featurize->Featurize() : QRVISpecObject_var();
}

QRVISpecObject_var CornerPart::NewRelief() {
  QRVTestPart& host = Part().Host();
  const QRVIContainer_var container(host.Container());
  QRVSmMultiCornerReliefFactory factory(host.Part(), container);
  QRVISpecObject_var made;
  EXPECT_EQ(factory.CreateMultiCornerRelief(made), S_OK);
  if (!made) return nullptr;
  EXPECT_EQ(factory.InsertionFeature(container, made), S_OK);
  factory.SetActivityBidouille(made);
  // TearDown removes only the relief held here, so call it before making another in the same test.
  relief = made;
  multi = QRVISmMultiCornerRelief_var(made.Get());
  return made;
}

QRVISmMultiCornerReliefInternalFeature_var CornerPart::Corner(int index) const {
  QRVListValQRVISpecObject_var corners;
  const QRVISpecAttrAccess_var access(relief.Get());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(MultiCornerReliefKeys::Corners) : nullptr;
  // Positions count from 1: with two corners, 0 and 3 both give a null handle.
  if (!key || index < 1 || index > access->GetListSize(key)) return nullptr;
  return QRVISmMultiCornerReliefInternalFeature_var(access->GetSpecObject(key, index).Get());
}

QRVISpecObject_var CornerPart::PointsSketch(std::initializer_list<QRVMathPoint2D> points) {
  return Part().Sketch([&](QRVI2DWFFactory& draw) {
    for (const QRVMathPoint2D& point : points) draw.CreatePoint(point);
  });
}

QRVISpecObject_var CornerPart::Point(const QRVMathPoint& point) {
  const QRVIJWDFactory_var points(Part().Host().Container());
  return points ? points->CreatePoint(point) : QRVISpecObject_var();
}
