// The bend process of a bracket's flange: its cells and supports in both views, and the geometry it
// measures from them (tangent lines, axis, mould lines, angle, radius, orientation).
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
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

  // The flat mould lines are the folded ones carried by the placement of the bend's map: the wall is
  // fixed, so they lie R tan(theta / 2) and (R + T) tan(theta / 2) from the tangent line on the wall.
  QRVMathLine flatIML, flatOML;
  ASSERT_EQ(bend->GetIML(QRVFlatView, flatIML), S_OK);
  ASSERT_EQ(bend->GetOML(QRVFlatView, flatOML), S_OK);
  EXPECT_NEAR(flatIML.GetOrigin().GetX(), 100 + c.radius * std::tan(theta / 2), 1e-6);
  EXPECT_NEAR(flatOML.GetOrigin().GetX(), 100 + r * std::tan(theta / 2), 1e-6);
  EXPECT_NEAR(std::abs(flatIML.GetDirection().GetY()), 1, 1e-9);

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

namespace {

QRVISpecObject_var ViewExtension(const QRVISpecObject_var& feature, const char* view) {
  QRVISpecObject* out = nullptr;
  QRVIZLPBaseComponent_var(feature.Get())
      ->GetViewExtension(QRVISpecObject::ClassId(), reinterpret_cast<void**>(&out), view);
  QRVISpecObject_var extension;
  extension.Adopt(out);
  return extension;
}

// Two flanges on opposite edges of the wall, bent by 90 and by 60 degrees: a bend that holds both bend
// faces falls apart into two groups of different data, and the second becomes an additional bend.
TEST(BendSplitting, FacesOfDifferentDataMakeAnAdditionalBend) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 20, .angle = 120}));
  ASSERT_EQ(part.Update(), "");
  const double half = Pi / 4, sixth = Pi / 6;
  QRVFace* right = part.FaceAt(QRVFoldedView, {100 + 6 * std::sin(half), 25, 6 - 6 * std::cos(half)});
  QRVFace* left = part.FaceAt(QRVFoldedView, {-6 * std::sin(sixth), 25, 6 - 6 * std::cos(sixth)});
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* rightLeg = part.FaceAt(QRVFoldedView, {106, 25, 20});
  QRVFace* leftLeg = part.FaceAt(QRVFoldedView, {-6 * std::sin(2 * sixth) - 5, 25, 3 + 5 * std::sqrt(3.0)});
  ASSERT_TRUE(right && left && right != left && rightLeg != leftLeg);

  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Last());
  bend->SetCell(QRVFoldedView, {right, left});
  bend->SetSupports(QRVFoldedView, {wall}, {rightLeg, leftLeg});
  bend->SetSupports(QRVFlatView, {part.FaceAt(QRVFlatView, {50, 25, 0})},
                    {part.FaceAt(QRVFlatView, {120, 25, 0}), part.FaceAt(QRVFlatView, {-15, 25, 0})});
  bend->SetBodies(ViewExtension(part.Last(), QRVFoldedView), part.Folded(),
                  ViewExtension(part.Last(), QRVFlatView), part.Flat());
  QRVListPtrQRVIStmTechnologicalProcess found;
  ASSERT_EQ(bend->SearchAdditionnalProcesses(found), S_OK);
  ASSERT_EQ(found.Size(), 1);
  auto* additional = dynamic_cast<QRVStmTechnologicalBend*>(found[1].Get());
  ASSERT_TRUE(additional);
  QRVListPtrQRVCell folded, flat, s1, s2;
  additional->GetCells(QRVFoldedView, folded);
  additional->GetCells(QRVFlatView, flat);
  EXPECT_EQ(folded, (QRVListPtrQRVCell{left}));
  EXPECT_GE(flat.Size(), 1) << "its flat cells carry the labels of its folded ones";
  additional->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{wall})) << "the wall is beside both bends";
  EXPECT_EQ(s2, (QRVListPtrQRVCell{leftLeg})) << "only the supports beside its faces";
  EXPECT_TRUE(additional->IsConsistant());
  QRVMathLine axis;
  ASSERT_EQ(additional->GetAxis(QRVFoldedView, axis), S_OK);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 0, 1e-6);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 6, 1e-6);
  EXPECT_NEAR(additional->GetAngle(), Pi / 3, 1e-6);
  double r1 = 0, r2 = 0;
  additional->GetRadius(r1, r2);
  EXPECT_NEAR(r1, 4, 1e-6);

  // One connected group is never split.
  auto single = QRVMake<QRVStmTechnologicalBend>(part.Last());
  single->SetCell(QRVFoldedView, right);
  QRVListPtrQRVIStmTechnologicalProcess none;
  EXPECT_EQ(single->SearchAdditionnalProcesses(none), S_OK);
  EXPECT_EQ(none.Size(), 0);
}

}  // namespace

namespace {

// The bottom faces beside a face in the body, but the given one.
QRVFace* BottomNeighbour(QRVFace* face, QRVBody* body, QRVFace* but) {
  const QRVListPtrQRVCell neighbours = face->GetNeighbours(body);
  for (int i = 1; i <= neighbours.Size(); ++i) {
    auto* other = dynamic_cast<QRVFace*>(neighbours[i]);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (other && other != but && SUCCEEDED(QRVSmExtractTools::GetFaceType(other, type)) &&
        type == QRVSmBottomFace)
      return other;
  }
  return nullptr;
}

struct FoldedMouldLines {
  bool set = false;
  double imlX = 0, imlZ = 0, omlX = 0, omlZ = 0;
};

// The mould lines of a bend of half a turn or more, measured in the folded view alone.
FoldedMouldLines MeasureBeyondRightAngle(int flangeType, double& angle, QRVMathLine& axis) {
  FoldedMouldLines lines;
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {100, 25, 0}, .type = flangeType, .leg = 10}));
  EXPECT_EQ(part.Update(), "");
  QRVFace* outer = part.FaceAt(QRVFoldedView, {106, 25, 6});
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* leg = outer ? BottomNeighbour(outer, part.Folded(), wall) : nullptr;
  EXPECT_TRUE(outer && wall && leg);
  if (!outer || !wall || !leg) return lines;
  auto bend = QRVMake<QRVStmTechnologicalBend>(part.Last());
  bend->SetCell(QRVFoldedView, outer);
  bend->SetSupports(QRVFoldedView, {wall}, {leg});
  bend->SetViewActivity(QRVFlatView, false);
  EXPECT_EQ(bend->ComputeData(part.Last(), part.Last()), S_OK);
  angle = bend->GetAngle();
  bend->GetAxis(QRVFoldedView, axis);
  QRVMathLine iml, oml;
  bend->GetIML(QRVFoldedView, iml);
  bend->GetOML(QRVFoldedView, oml);
  // A line never set is the default one, the x axis.
  const bool set = iml.GetOrigin().DistanceTo({0, 0, 0}) > 0 || oml.GetOrigin().DistanceTo({0, 0, 0}) > 0;
  lines = {set, iml.GetOrigin().GetX(), iml.GetOrigin().GetZ(), oml.GetOrigin().GetX(),
           oml.GetOrigin().GetZ()};
  return lines;
}

// A hem has parallel walls: its axis stands, its mould lines are left unset. Beyond half a turn (a
// tear drop) the walls meet behind the axis, and the mould lines lie there on the extended skins.
TEST(BendBeyondRightAngle, HemHasNoMouldLinesAndTearDropHasThemBehindTheAxis) {
  double angle = 0;
  QRVMathLine axis;
  const FoldedMouldLines hem = MeasureBeyondRightAngle(3, angle, axis);
  EXPECT_NEAR(angle, Pi, 1e-6);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 100, 1e-6);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 6, 1e-6);
  EXPECT_FALSE(hem.set);

  const FoldedMouldLines drop = MeasureBeyondRightAngle(4, angle, axis);
  ASSERT_GT(angle, Pi + 0.1);
  ASSERT_TRUE(drop.set);
  const double c = std::abs(std::cos(angle / 2));
  EXPECT_NEAR(drop.imlZ, 2, 1e-6) << "on the top skin of the wall, extended";
  EXPECT_NEAR(drop.omlZ, 0, 1e-6) << "on the bottom skin of the wall, extended";
  EXPECT_NEAR(100 - drop.imlX, std::sqrt(std::pow(4 / c, 2) - 16), 1e-6);
  EXPECT_NEAR(100 - drop.omlX, std::sqrt(std::pow(6 / c, 2) - 36), 1e-6);
}

}  // namespace

namespace {

// A bend made on the bracket's flange, with that flange's faces, carried through a later flange on the
// opposite edge to the last result: its faces follow by label in both views and its data are measured
// there again.
TEST(BendUpdate, FollowsALaterFeatureInBothViews) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  const double s = 6 * std::sin(Pi / 4);
  auto bend = QRVMake<QRVStmTechnologicalBend>(flange);
  bend->SetCell(QRVFoldedView, part.FaceAt(QRVFoldedView, {100 + s, 25, 6 - s}));
  bend->SetSupports(QRVFoldedView, {part.FaceAt(QRVFoldedView, {50, 25, 0})},
                    {part.FaceAt(QRVFoldedView, {106, 25, 20})});
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 20, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  ASSERT_FALSE(part.Last() == flange);

  ASSERT_EQ(bend->GlobalUpdate(part.Last()), S_OK);
  QRVListPtrQRVCell folded, flat, s1, s2;
  bend->GetCells(QRVFoldedView, folded);
  bend->GetCells(QRVFlatView, flat);
  ASSERT_EQ(folded.Size(), 1);
  ASSERT_EQ(flat.Size(), 1);
  EXPECT_EQ(folded[1], part.FaceAt(QRVFoldedView, {100 + s, 25, 6 - s}))
      << "the bend face of the last result";
  EXPECT_EQ(flat[1], part.FaceAt(QRVFlatView, {103.77072, 25, 0}));
  bend->GetSupports(QRVFoldedView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{part.FaceAt(QRVFoldedView, {50, 25, 0})}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{part.FaceAt(QRVFoldedView, {106, 25, 20})}));
  s1.RemoveAll(), s2.RemoveAll();
  bend->GetSupports(QRVFlatView, s1, s2);
  EXPECT_EQ(s1, (QRVListPtrQRVCell{part.FaceAt(QRVFlatView, {50, 25, 0})}));
  EXPECT_EQ(s2, (QRVListPtrQRVCell{part.FaceAt(QRVFlatView, {120, 25, 0})}));

  EXPECT_NEAR(bend->GetAngle(), Pi / 2, 1e-6);
  EXPECT_EQ(bend->GetOrientation(), -1);
  QRVMathLine axis;
  ASSERT_EQ(bend->GetAxis(QRVFlatView, axis), S_OK);
  EXPECT_NEAR(axis.GetOrigin().GetX(), 103.770720, 1e-5);
  QRVListPtrQRVCell btl;
  bend->GetBTL(QRVFoldedView, btl);
  EXPECT_EQ(btl.Size(), 2);
}

}  // namespace
