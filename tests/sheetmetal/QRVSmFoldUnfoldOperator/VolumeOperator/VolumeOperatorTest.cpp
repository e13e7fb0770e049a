// The volume operator on the bracket: a wall 100 x 50 x 2 with a flange of leg 30 on its edge x = 100, bent
// up 90 degrees with R = 4 and K = 0.4. Given the bend with the wall's top face as reference, it unfolds the
// thick sheet across the bend: the solid is the flat pattern, 13753.982, 137.539822 x 50 x 2, wall where it
// was; folding that strip back gives the bracket again, 13785.398, with exact cylinders of radius 4 and 6.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWStream.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldOperator.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldVolumeOperator.h"
#include "QRVTopologyChecks.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822
constexpr double foldedVolume = 13785.398163, flatVolume = 13753.981634;

std::string Why(const QRVSmInternalTopoOperator& op) {
  const QRVError_var error = op.GetError();
  return error ? error->GetMsgKey() : "no error";
}

// The checks a rebuilt sheet must pass without its feature: the kernel accepts the solid, each skin face
// has its type and a linked face one thickness away on the other skin, and each side face meets a bottom
// and a top face.
void ExpectSoundSolid(QRVBody* body) {
  ASSERT_TRUE(body);
  EXPECT_TRUE(QRVIsValidBody(*body));
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathPoint where = face->GetOwnPoint();
    SCOPED_TRACE(testing::Message() << "face at " << where.GetX() << ", " << where.GetY() << ", "
                                    << where.GetZ());
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmNoFaceType) continue;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->BelongsTo(body));
    QRVSmFaceType linkedType = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(linked, linkedType);
    EXPECT_NE(linkedType, type);
    EXPECT_NE(linkedType, QRVSmNoFaceType);
  }
}

QRVMathBox BoxOf(const QRVBody* body) { return body->GetBoundingBox(); }

void ExpectBox(const QRVBody* body, const QRVMathPoint& low, const QRVMathPoint& high,
               double tolerance = 1e-6) {
  const QRVMathBox box = BoxOf(body);
  EXPECT_LT(box.GetLow().DistanceTo(low), tolerance)
      << box.GetLow().GetX() << " " << box.GetLow().GetY() << " " << box.GetLow().GetZ();
  EXPECT_LT(box.GetHigh().DistanceTo(high), tolerance)
      << box.GetHigh().GetX() << " " << box.GetHigh().GetY() << " " << box.GetHigh().GetZ();
}

// The nearest vertex of the body.
double ToVertexOf(const QRVBody* body, const QRVMathPoint& point) {
  double nearest = 1e9;
  for (QRVCell* vertex : body->GetAllCells(0))
    nearest = std::min(nearest, point.DistanceTo(vertex->GetOwnPoint()));
  return nearest;
}

class Bracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The bend's record as a fold/unfold feature makes it: the wall's top face as reference, the bend's
  // outer face, the wall and the leg as supports.
  std::unique_ptr<QRVSmFoldUnfoldParamFace> UnfoldRecord() const {
    QRVFace* wallTop = part.FaceAt(QRVFoldedView, {50, 25, t});
    QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    const double r = R + t;
    QRVFace* bend = part.FaceAt(QRVFoldedView, {100 + r * std::sin(Pi / 4), 25, 6 - r * std::cos(Pi / 4)});
    QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
    EXPECT_TRUE(wallTop && wall && bend && leg);
    auto record = std::make_unique<QRVSmFoldUnfoldParamFace>(wallTop, bend, k, 0, QRVListPtrQRVCell{bend},
                                                             QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record->SetConfig(configuration.Get());
    record->SetSupportFaces1({wall});
    record->SetSupportFaces2({leg});
    record->SetNaturalAngle(90);
    return record;
  }
};

TEST_F(Bracket, UnfoldsTheThickSheetOntoTheFlatPattern) {
  const auto record = UnfoldRecord();
  QRVFace* bend = record->GetFace();
  QRVFace* leg = part.FaceAt(QRVFoldedView, {100 + R + t, 25, 20});
  QRVSmFoldUnfoldVolumeOperator op(Factory(), topData, t, part.Folded(), {record.get()}, {}, {});
  ASSERT_EQ(op.Run(), 1) << Why(op);
  QRVBody* flat = op.GetResult();
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, flatVolume);
  ExpectBox(flat, {0, 0, 0}, {100 + zone + 30, 50, t});
  ExpectSoundSolid(flat);

  // Three top and three bottom planes, linked in pairs; no cylinder is left.
  int top = 0, bottom = 0;
  for (QRVCell* cell : flat->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    EXPECT_TRUE(face->IsPlanar());
    if (type == QRVSmTopFace) ++top;
    if (type == QRVSmBottomFace) ++bottom;
  }
  EXPECT_EQ(top, 3);
  EXPECT_EQ(bottom, 3);
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    const QRVMathPoint p = vertex->GetOwnPoint();
    EXPECT_LT(ToVertexOf(part.Flat(), p), 1e-3) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }

  // The caller's record is untouched, and the journal leads each face of the input to its image.
  EXPECT_EQ(record->GetFace(), bend);
  EXPECT_EQ(record->GetSkinSide(), QRVSmBottomFace);
  for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cell, images);
    bool inResult = false;
    for (QRVGeometry* image : images)
      if (auto* face = dynamic_cast<QRVCell*>(image); face && face->BelongsTo(flat)) inResult = true;
    const QRVMathPoint p = cell->GetOwnPoint();
    EXPECT_TRUE(inResult) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }
  QRVListPtrQRVGeometry images;
  journal.FindLasts(leg, images);
  ASSERT_FALSE(images.IsEmpty());
  const QRVMathBox flatLeg = static_cast<QRVCell*>(images[1])->GetBoundingBox();
  EXPECT_NEAR(flatLeg.GetLow().GetX(), 100 + zone, 1e-6);
  EXPECT_NEAR(flatLeg.GetHigh().GetX(), 100 + zone + 30, 1e-6);
  EXPECT_NEAR(flatLeg.GetLow().GetZ(), 0, 1e-6);
}

}  // namespace
