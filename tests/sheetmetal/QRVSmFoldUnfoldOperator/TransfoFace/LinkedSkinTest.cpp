// Whether a bend with faces beyond its side planes must transform its opposite skin too: not when the
// result skin's cutting edges, offset across the thickness, lie down whole on the opposite skin's faces.
// The bracket's bottom skin stands for the result: its wall, with the wall's top face as the opposite
// skin of the fixed side.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldCylindricalTransfoFace.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSoftwareModifications.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double t = 2;

// A bend whose move side carries faces beyond its side planes.
class BendWithImpactedFaces : public QRVSmFoldUnfoldCylindricalTransfoFace {
 public:
  void SetImpactedFaces(const QRVListPtrQRVCell& faces) { _extraFaces2 = faces; }
};

class LinkedSkin : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVFace *wall = nullptr, *bend = nullptr, *topWall = nullptr;
  BendWithImpactedFaces face;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    bend = part.FaceAt(QRVFoldedView, {100 + 6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)});
    topWall = part.FaceAt(QRVFoldedView, {50, 25, 2});
    ASSERT_TRUE(wall && bend && topWall);
    configuration->SetModificationLevel(QRVSmFoldUnfoldImprovementR19SP2.GetGuid(), 1);
    face.SetConfig(configuration.Get());
    face.SetImpactedFaces({bend});
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The faces turned as the sheet's shell turns them: so turned, their offset by the thickness lands on the
  // top skin.
  QRVSmOwnedBody Skin(const QRVListPtrQRVCell& faces) const {
    const QRVSmBody tool(part.Folded(), configuration.Get());
    QRVRawCollint signs;
    for (QRVCell* cell : faces) {
      short sign = 1;
      tool.GetCellOrientation(cell, sign);
      signs.Append(sign);
    }
    QRVBody* body = nullptr;
    QRVSmBody(nullptr, configuration.Get()).CreateBody(Factory(), faces, signs, body);
    return QRVSmOwnedBody(*Factory(), body);
  }
  QRVSmOwnedBody Support(QRVFace* linked) const {
    QRVBody* body = nullptr;
    QRVSmBody(part.Folded(), configuration.Get()).CreateOrientedBody({linked}, body);
    return QRVSmOwnedBody(*Factory(), body);
  }
  // The edge of the face whose middle is near the point.
  static QRVEdge* EdgeOf(QRVFace* of, const QRVMathPoint& point) {
    for (QRVCell* cell : of->GetAllCells(1))
      if (cell->GetOwnPoint().DistanceTo(point) < 1e-3) return static_cast<QRVEdge*>(cell);
    return nullptr;
  }
};

TEST_F(LinkedSkin, CuttingEdgesOffsetWholeOntoTheOppositeSkinNeedNoSecondRun) {
  QRVEdge* onBendLine = EdgeOf(wall, {100, 25, 0});
  QRVEdge* alongWall = EdgeOf(wall, {50, 0, 0});
  ASSERT_TRUE(onBendLine && alongWall);
  QRVEdge* alongBend = nullptr;
  for (QRVCell* cell : bend->GetAllCells(1))
    if (std::abs(cell->GetOwnPoint().GetY()) < 1e-6) alongBend = static_cast<QRVEdge*>(cell);
  ASSERT_TRUE(alongBend);
  const QRVSmOwnedBody result = Skin({wall, bend});
  const QRVSmOwnedBody opposite = Support(topWall);
  ASSERT_TRUE(result && opposite);

  struct Case {
    const char* what;
    QRVListPtrQRVEdge fix;
    unsigned char needed;
  };
  const Case cases[] = {
      {"the wall's edge on the bend line lands on the top wall's", {onBendLine}, 0},
      {"the wall's side edge lands on the top wall's", {alongWall}, 0},
      // Offset, the bend's side arc runs on the top skin's bend, off the top wall: only the wall's edge is
      // laid.
      {"the side of the wall and of the bend lands partly on the top wall", {alongWall, alongBend}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(face.NeedsLinkedShapeTransformation(t, result.Get(), c.fix, {}, nullptr, nullptr,
                                                  opposite.Get(), nullptr),
              c.needed);
  }
  // Without faces beyond the side planes the opposite skin never needs it.
  face.SetImpactedFaces({});
  EXPECT_EQ(face.NeedsLinkedShapeTransformation(t, result.Get(), {alongWall, alongBend}, {}, nullptr, nullptr,
                                                opposite.Get(), nullptr),
            0);
}

}  // namespace
