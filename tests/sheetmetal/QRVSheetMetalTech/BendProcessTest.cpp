// The bend process of a bracket's flange: its cells and supports in both views, and the geometry it
// measures from them (tangent lines, axis, mould lines, angle, radius, orientation).
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmParameter.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalBend.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

double KFactorOf(const SheetPart& part) {
  double k = -1;
  QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  return k;
}

struct Case {
  const char* name;
  double angleDegrees;
  double thickness;
  double radius;
  double kFactor;      // the part's standard K factor
  double flatLength;   // the distance between the flat tangent lines
  double imlDistance;  // from the folded axis
  double omlDistance;
};

// The bracket: a wall of 100 x 50 and a flange of leg 30 on its edge at x = 100, bent up by the bend
// angle.
class BracketBend : public testing::TestWithParam<Case> {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;

  void Build(const Case& c) {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    // The flange's angle is the opening between the wall and the leg.
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 180 - c.angleDegrees});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    if (c.thickness != 2) {
      part.WithThickness(c.thickness);
      ASSERT_EQ(part.Update(), "");
    }
    if (c.radius != 4) {
      part.WithRadius(c.radius);
      ASSERT_EQ(part.Update(), "");
    }
  }

  // A point of the folded bottom (outer) skin of the bend at its middle, and of the leg's bottom face.
  QRVMathPoint OuterMiddle(const Case& c) const {
    const double half = c.angleDegrees * Pi / 360, r = c.radius + c.thickness;
    return {100 + r * std::sin(half), 25, r - r * std::cos(half)};
  }
  QRVMathPoint LegBottom(const Case& c) const {
    const double a = c.angleDegrees * Pi / 180, r = c.radius + c.thickness;
    const QRVMathPoint end{100 + r * std::sin(a), 25, r - r * std::cos(a)};
    return {end.GetX() + 10 * std::cos(a), 25, end.GetZ() + 10 * std::sin(a)};
  }

  // The bend as the flange's factory records it: the bottom faces of the bend and of the walls on
  // both sides, in each view.
  QRVStmTechnologicalBend_var MakeBend(const Case& c) {
    auto bend = QRVMake<QRVStmTechnologicalBend>(part.Last());
    QRVFace* foldedBend = part.FaceAt(QRVFoldedView, OuterMiddle(c));
    QRVFace* foldedWall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    QRVFace* foldedLeg = part.FaceAt(QRVFoldedView, LegBottom(c));
    QRVFace* flatBend = part.FaceAt(QRVFlatView, {100 + c.flatLength / 2, 25, 0});
    QRVFace* flatWall = part.FaceAt(QRVFlatView, {50, 25, 0});
    QRVFace* flatLeg = part.FaceAt(QRVFlatView, {100 + c.flatLength + 10, 25, 0});
    EXPECT_TRUE(foldedBend && foldedWall && foldedLeg && flatBend && flatWall && flatLeg);
    EXPECT_EQ(bend->SetCell(QRVFoldedView, foldedBend), S_OK);
    EXPECT_EQ(bend->SetCell(QRVFlatView, flatBend), S_OK);
    EXPECT_EQ(bend->SetSupports(QRVFoldedView, {foldedWall}, {foldedLeg}), S_OK);
    EXPECT_EQ(bend->SetSupports(QRVFlatView, {flatWall}, {flatLeg}), S_OK);
    bend->SetKFactor(KFactorOf(part));
    return bend;
  }
};

double LineLength(const QRVListPtrQRVCell& edges) {
  double length = 0;
  for (int i = 1; i <= edges.Size(); ++i) length += dynamic_cast<QRVEdge*>(edges[i])->GetLength();
  return length;
}

// The tangent lines as their (x, z) positions, sorted by x.
std::vector<std::pair<double, double>> Positions(const QRVListPtrQRVCell& edges) {
  std::vector<std::pair<double, double>> positions;
  for (int i = 1; i <= edges.Size(); ++i) {
    const QRVMathPoint p = dynamic_cast<QRVEdge*>(edges[i])->GetPointAt(QRVEdge::Start);
    positions.emplace_back(p.GetX(), p.GetZ());
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

TEST_P(BracketBend, MeasuresItsGeometryInBothViews) {
  const Case c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Build(c));
  EXPECT_NEAR(KFactorOf(part), c.kFactor, 1e-6);
  QRVStmTechnologicalBend_var bend = MakeBend(c);
  ASSERT_EQ(bend->ComputeData(part.Last(), part.Last()), S_OK);

  const double theta = c.angleDegrees * Pi / 180;
  EXPECT_NEAR(bend->GetAngle(), theta, 1e-6);
  double r1 = 0, r2 = 0;
  bend->GetRadius(r1, r2);
  EXPECT_NEAR(r1, c.radius, 1e-6);
  EXPECT_NEAR(r2, c.radius, 1e-6);
  EXPECT_EQ(bend->GetOrientation(), -1) << "the outer face of the bend is a bottom face";
  EXPECT_NEAR(bend->GetKFactor(), c.kFactor, 1e-6);

  // Folded: the tangent lines on the wall at x = 100 and on the leg, one line of 50 each.
  QRVListPtrQRVCell btl;
  ASSERT_EQ(bend->GetBTL(QRVFoldedView, btl), S_OK);
  ASSERT_EQ(btl.Size(), 2);
  EXPECT_NEAR(LineLength(btl), 100, 1e-6);
  const auto folded = Positions(btl);
  const double r = c.radius + c.thickness;
  EXPECT_NEAR(folded[0].first, 100, 1e-6);
  EXPECT_NEAR(folded[0].second, 0, 1e-6);
  EXPECT_NEAR(folded[1].first, 100 + r * std::sin(theta), 1e-6);
  EXPECT_NEAR(folded[1].second, r - r * std::cos(theta), 1e-6);

  QRVMathLine axis, iml, oml;
  ASSERT_EQ(bend->GetAxis(QRVFoldedView, axis), S_OK);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 100, 1e-6);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), r, 1e-6);
  EXPECT_NEAR(std::abs(axis.GetDirection().GetY()), 1, 1e-9);
  EXPECT_NEAR(axis.GetScale(), 50, 1e-6);
  ASSERT_EQ(bend->GetIML(QRVFoldedView, iml), S_OK);
  ASSERT_EQ(bend->GetOML(QRVFoldedView, oml), S_OK);
  EXPECT_NEAR(axis.DistanceTo(iml.GetOrigin()), c.imlDistance, 1e-6);
  EXPECT_NEAR(axis.DistanceTo(oml.GetOrigin()), c.omlDistance, 1e-6);
  int diagnostic = -1;
  axis.DistanceTo(iml, diagnostic);
  EXPECT_EQ(diagnostic, QRVMathLine::ParallelDistinct);
  // The mould lines are where the extended skins of the wall and of the leg meet.
  EXPECT_NEAR(iml.GetOrigin().GetZ(), c.thickness, 1e-6);
  EXPECT_NEAR(oml.GetOrigin().GetZ(), 0, 1e-6);
  EXPECT_NEAR(oml.GetOrigin().GetX(), 100 + r * std::tan(theta / 2), 1e-6);

  // Flat: the strip of the bend between its two tangent lines, the axis halfway.
  btl.RemoveAll();
  ASSERT_EQ(bend->GetBTL(QRVFlatView, btl), S_OK);
  ASSERT_EQ(btl.Size(), 2);
  const auto flat = Positions(btl);
  EXPECT_NEAR(flat[0].first, 100, 1e-6);
  EXPECT_NEAR(flat[1].first - flat[0].first, c.flatLength, 1e-6);
  ASSERT_EQ(bend->GetAxis(QRVFlatView, axis), S_OK);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 100 + c.flatLength / 2, 1e-6);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 0, 1e-6);
  EXPECT_NEAR(std::abs(axis.GetDirection().GetY()), 1, 1e-9);

  QRVListPtrQRVCell s1, s2;
  ASSERT_EQ(bend->GetSupports(QRVFoldedView, s1, s2), S_OK);
  EXPECT_EQ(s1.Size(), 1);
  EXPECT_EQ(s2.Size(), 1);

  // Without the curves switch no characteristic curve is built.
  QRVListPtrQRVCell curves;
  for (auto get : {&QRVStmTechnologicalRevol::GetOML2, &QRVStmTechnologicalRevol::GetCLB})
    EXPECT_EQ(((*bend).*get)(QRVFlatView, curves), S_OK);
  EXPECT_EQ(curves.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bracket, BracketBend,
                         testing::Values(Case{"Right", 90, 2, 4, 0.400515, 7.541440, 5.656854, 8.485281},
                                         Case{"Sixty", 60, 2, 4, 0.400515, 5.027627, 4.618802, 6.928203},
                                         Case{"Thinner", 90, 1, 4, 0.475772, 7.030527, 5.656854, 7.071068},
                                         Case{"Wider", 90, 2, 6, 0.444538, 10.821335, 8.485281, 11.313708}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
