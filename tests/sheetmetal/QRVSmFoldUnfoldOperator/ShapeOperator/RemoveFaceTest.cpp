// The shape operator's remove-face runs on a channel (wall 100 x 50 x 2, flanges of leg 30 on x = 0 and
// x = 100, R = 4, K = 0.4): a bend whose face is to be removed gives its cutting edges to the removed
// faces' edges, and a plain bend of the same run does not, whichever of the two is done last.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSheetPart.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldShapeOperator.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2, k = 0.4, R = 4;
constexpr double zone = (R + k * t) * Pi / 2;  // 7.539822

std::string Why(const QRVSmFoldUnfoldShapeOperator& shape) {
  const QRVError_var error = shape.GetError();
  return error ? error->GetMsgKey() : "no error";
}

class RemoveFace : public testing::TestWithParam<QRVSmFaceType> {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVFace *wall = nullptr, *right = nullptr, *rightLeg = nullptr, *left = nullptr, *leftLeg = nullptr;

  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(k);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    const double z = Bottom() ? 0 : t;
    const double r = Bottom() ? R + t : R;
    const double s = std::sin(Pi / 4), c = std::cos(Pi / 4);
    wall = part.FaceAt(QRVFoldedView, {50, 25, z});
    right = part.FaceAt(QRVFoldedView, {100 + r * s, 25, 6 - r * c});
    rightLeg = part.FaceAt(QRVFoldedView, {100 + r, 25, 20});
    left = part.FaceAt(QRVFoldedView, {-r * s, 25, 6 - r * c});
    leftLeg = part.FaceAt(QRVFoldedView, {-r, 25, 20});
    ASSERT_TRUE(wall && right && rightLeg && left && leftLeg);
  }
  bool Bottom() const { return GetParam() == QRVSmBottomFace; }
  std::unique_ptr<QRVSmFoldUnfoldParamFace> Record(QRVFace* bend, QRVFace* leg, std::uint16_t mode) const {
    auto record = std::make_unique<QRVSmFoldUnfoldParamFace>(
        wall, bend, k, 0, QRVListPtrQRVCell{bend},
        Bottom() ? QRVSmFoldUnfoldFace::ExternalSide : QRVSmFoldUnfoldFace::InternalSide, nullptr);
    record->SetConfig(configuration.Get());
    record->SetSkinSide(GetParam());
    record->SetSupportFaces1({wall});
    record->SetSupportFaces2({leg});
    record->SetNaturalAngle(90);
    record->SetFoldUnfoldMode(mode);
    return record;
  }
};

// One bend of the channel with a remove-face mode, the other plain, in both orders: the removed faces'
// edges are the two ends of the removed bend's strip, on the side of x that bend lies on, and no edge of
// the plain bend, even when the plain bend is the last record of the run.
TEST_P(RemoveFace, OnlyTheRemovedBendsCuttingEdgesAreRemoveEdges) {
  const std::uint16_t mode = QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit;
  const struct {
    bool rightRemoved;
    bool rightFirst;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rightRemoved) + std::to_string(c.rightFirst));
    const auto rightRecord = Record(right, rightLeg, c.rightRemoved ? mode : 0);
    const auto leftRecord = Record(left, leftLeg, c.rightRemoved ? 0 : mode);
    const QRVListPtrQRVSmFoldUnfoldParamFace records =
        c.rightFirst ? QRVListPtrQRVSmFoldUnfoldParamFace{rightRecord.get(), leftRecord.get()}
                     : QRVListPtrQRVSmFoldUnfoldParamFace{leftRecord.get(), rightRecord.get()};
    QRVSmFoldUnfoldShapeOperator shape(part.Folded()->GetFactory(), topData, t, part.Folded(), records, {},
                                       {});
    ASSERT_EQ(shape.Run(), 1) << Why(shape);
    ASSERT_EQ(shape.GetKeptTransfoFaces().Size(), 2);

    QRVListPtrQRVSmCuttingEdge edges;
    QRVRawCollint sides;
    shape.GetResultCuttingEdges(edges, sides);
    EXPECT_EQ(edges.Size(), 4) << "both strips are cut at both ends";
    for (QRVSmCuttingEdge* edge : edges) delete edge;

    QRVListPtrQRVSmCuttingEdge removed;
    shape.GetRemoveCuttingEdges(removed);
    ASSERT_EQ(removed.Size(), 2);
    for (QRVSmCuttingEdge* edge : removed) {
      const double x = edge->GetEdge()->GetOwnPoint().GetX();
      if (c.rightRemoved)
        EXPECT_GT(x, 100 - 1e-6);
      else
        EXPECT_LT(x, 1e-6);
      EXPECT_NEAR(edge->GetEdge()->GetLength(), 50, 1e-6);
      delete edge;
    }
    // What the removed bend takes away: its moved skin and its strip.
    ASSERT_TRUE(shape.GetRemoveSkinBody());
    ASSERT_TRUE(shape.GetRemoveBodyShape());
    const QRVListPtrQRVCell strips = shape.GetRemoveBodyShape()->GetAllCells(2);
    ASSERT_EQ(strips.Size(), 1);
    const QRVMathBox box = strips[1]->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), c.rightRemoved ? 100 : -zone, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), c.rightRemoved ? 100 + zone : 0, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Skin, RemoveFace, testing::Values(QRVSmBottomFace, QRVSmTopFace),
                         [](const auto& info) { return info.param == QRVSmBottomFace ? "Bottom" : "Top"; });

}  // namespace
