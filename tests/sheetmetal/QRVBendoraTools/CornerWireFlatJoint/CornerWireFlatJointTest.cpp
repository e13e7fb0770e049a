// The flat-joint corner wire where two bends on neighbouring edges of a plate meet: the outer skins (radius
// 6) of bends t = 2, R = 4, K = 0.4 on the edges y = 0 and x = 100, prolonged past the corner (100, 0, 0).
// Unrolled about the plate's edges, the two bends lie in the plate's plane as strips BA = 4.8 pi / 2 wide;
// their far borders cross at (100 + BA, -BA), and the joint is the diagonal from the corner to there. The
// first bend is the inter skin, the second the support.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CornerBendSkins.h"
#include "QRVKBWReplay.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmStreamFactory.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "SheetFixtures.h"

namespace {

constexpr double neutral = 4 + 0.4 * 2;            // R + K t
constexpr double allowance = neutral * QRVPI / 2;  // 7.539822

// The slots that fold the flat wire back, which the compute mode chooses between in a run.
struct FlatJointWire : QRVSmCreateWireIntersectionFlatJoint {
  using QRVSmCreateWireIntersectionFlatJoint::CreateWireOnBodySupport;
  using QRVSmCreateWireIntersectionFlatJoint::CreateWireOnBothSupport;
  using QRVSmCreateWireIntersectionFlatJoint::CreateWireOnInterBody;
  using QRVSmCreateWireIntersectionFlatJoint::QRVSmCreateWireIntersectionFlatJoint;
};

std::vector<QRVEdge*> EdgesOfWire(QRVBody* wire) {
  std::vector<QRVEdge*> edges;
  if (wire)
    for (QRVCell* cell : wire->GetAllCells(1)) edges.push_back(static_cast<QRVEdge*>(cell));
  return edges;
}

double LengthOf(QRVBody* wire) {
  double length = 0;
  for (QRVEdge* edge : EdgesOfWire(wire)) length += edge->GetLength();
  return length;
}

// The end of the wire's edges farthest from the point.
QRVMathPoint FarEnd(QRVBody* wire, const QRVMathPoint& from) {
  QRVMathPoint far = from;
  for (QRVEdge* edge : EdgesOfWire(wire))
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (from.DistanceTo(edge->GetPointAt(side)) > from.DistanceTo(far)) far = edge->GetPointAt(side);
  return far;
}

QRVMathPoint PointOn(QRVEdge& edge, double ratio) {
  QRVCrvParam t;
  t.SetParam(ratio, edge.GetParamRange());
  return edge.GetEdgeCurve()->GetCurve()->Eval(t);
}

class CornerWireFlatJoint : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData{configuration.Get(), nullptr};

  void AtLevel(int level) {
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
  }
  std::unique_ptr<FlatJointWire> Joint(const CornerCells& cells, const QRVListPtrQRVEdge& lying = {}) {
    return std::make_unique<FlatJointWire>(factory.Get(), topData, nullptr, cells.skin, cells.bend2Skin,
                                           cells.bend1Skin, cells.corner, cells.edge2, cells.edge1, 2.0, 0.4,
                                           0.4, lying);
  }
};

// The joint is a line of the flat state and a helix of either skin: on a bend's skin of radius r about the
// axis (100, y, h), the point at angle psi lies psi (R + K t) past the corner along y. So the wire is
// sqrt((r pi / 2)^2 + BA^2) long (12.069605 on the outer skins) and overhangs the corner by BA where the
// bend ends, at 90 degrees. Both turns of the bends; the outer skin drawn alone, and both skins of a
// sheet, whose faces are linked across it: the inner one unrolls to the same flat lengths.
TEST_F(CornerWireFlatJoint, TheFlatDiagonalFoldsBackOntoEachBendAsAHelixOfItsSkin) {
  for (const bool up : {true, false}) {
    CornerBendOptions options;
    options.up = up;
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, options);
    struct Skin {
      const char* name;
      const CornerCells* cells;
      double radius;
    };
    for (const Skin& skin : {Skin{"drawn skin", &skins.drawn, 6}, Skin{"sheet's outer skin", &skins.outer, 6},
                             Skin{"sheet's inner skin", &skins.inner, 4}}) {
      SCOPED_TRACE(std::string(up ? "turned up, " : "turned down, ") + skin.name);
      const CornerCells& cells = *skin.cells;
      ASSERT_NE(cells.corner, nullptr);
      const double r = skin.radius, h = up ? 6 : -6;
      const QRVMathPoint corner = cells.corner->GetMathPoint();
      const std::unique_ptr<FlatJointWire> joint = Joint(cells);

      QRVBody *flat = nullptr, *supportBorder = nullptr, *interBorder = nullptr;
      QRVIMapFactory_var maps;
      QRVIMapTransformation_var supportMap, interMap;
      ASSERT_EQ(
          joint->CreateFlatJointIntersection(flat, supportBorder, interBorder, maps, supportMap, interMap),
          S_OK);
      EXPECT_EQ(supportBorder, nullptr);
      EXPECT_EQ(interBorder, nullptr);
      ASSERT_EQ(EdgesOfWire(flat).size(), 1u);
      EXPECT_NEAR(LengthOf(flat), 10.662919, 1e-6);
      EXPECT_NEAR(allowance * std::sqrt(2.0), 10.662919, 1e-6);
      EXPECT_LT(FarEnd(flat, corner).DistanceTo(corner + QRVMathVector(allowance, -allowance, 0)), 1e-6);

      QRVBody *onSupport = nullptr, *onInter = nullptr;
      ASSERT_EQ(joint->CreateWireOnBothSupport(onSupport, onInter), S_OK);
      ASSERT_EQ(EdgesOfWire(onSupport).size(), 1u);
      ASSERT_EQ(EdgesOfWire(onInter).size(), 1u);
      const double length = std::sqrt(r * r * QRVPI * QRVPI / 4 + allowance * allowance);
      if (r == 6) {
        EXPECT_NEAR(length, 12.069605, 1e-6);
      }
      EXPECT_NEAR(LengthOf(onSupport), length, 1e-6);
      EXPECT_NEAR(LengthOf(onInter), length, 1e-6);
      EXPECT_LT(FarEnd(onSupport, corner).DistanceTo({100 + r, -allowance, h}), 1e-6);
      EXPECT_LT(FarEnd(onInter, corner).DistanceTo({100 + allowance, -r, h}), 1e-6);

      // On the support's bend, the point at y lies on the radius r at the angle -y / (R + K t).
      QRVEdge* helix = EdgesOfWire(onSupport)[0];
      for (int i = 1; i < 8; ++i) {
        const QRVMathPoint p = PointOn(*helix, i / 8.0);
        const double psi = -p.GetY() / neutral;
        EXPECT_NEAR(std::hypot(p.GetX() - 100, p.GetZ() - h), r, 1e-7) << i;
        EXPECT_NEAR(p.GetX(), 100 + r * std::sin(psi), 1e-7) << i;
        EXPECT_NEAR(std::abs(p.GetZ()), 6 - r * std::cos(psi), 1e-7) << i;
      }

      QRVBody* alone = nullptr;
      ASSERT_EQ(joint->CreateWireOnBodySupport(alone), S_OK);
      EXPECT_NEAR(LengthOf(alone), length, 1e-6);
      ASSERT_EQ(joint->CreateWireOnInterBody(alone), S_OK);
      EXPECT_NEAR(LengthOf(alone), length, 1e-6);
    }
  }
}

// A lone wire keeps no face to tell a later cut where it lies, so the joint is drawn on the bend's own
// surface: its edge carries, on the surface of the skin's bend face, the straight line between the
// parameters of its ends, the exact image of the flat line, and its curve in space keeps to that line.
TEST_F(CornerWireFlatJoint, TheFoldedJointIsALineInTheParametersOfTheBendsOwnSurface) {
  for (const bool up : {true, false}) {
    CornerBendOptions options;
    options.up = up;
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, options);
    for (const auto& [name, cells, r] :
         {std::tuple{"drawn skin", &skins.drawn, 6.0}, std::tuple{"sheet's inner skin", &skins.inner, 4.0}}) {
      SCOPED_TRACE(std::string(up ? "turned up, " : "turned down, ") + name);
      ASSERT_NE(cells->corner, nullptr);
      const double h = up ? 6 : -6;
      const std::unique_ptr<FlatJointWire> joint = Joint(*cells);
      QRVBody *onSupport = nullptr, *onInter = nullptr;
      ASSERT_EQ(joint->CreateWireOnBothSupport(onSupport, onInter), S_OK);
      // What the wires carry lives on through a collection, as it must until a later cut uses it.
      factory->Collect();
      const double length = std::sqrt(r * r * QRVPI * QRVPI / 4 + allowance * allowance);
      // The support's bend turns about the line x = 100, the inter's about y = 0: a point at angle psi
      // lies psi (R + K t) along the axis from the corner.
      struct Side {
        QRVBody* wire;
        QRVFace* face;
        bool second;
      };
      for (const Side& side : {Side{onSupport, cells->bend2, true}, Side{onInter, cells->bend1, false}}) {
        SCOPED_TRACE(side.second ? "support" : "inter");
        ASSERT_EQ(EdgesOfWire(side.wire).size(), 1u);
        QRVEdge* helix = EdgesOfWire(side.wire)[0];
        EXPECT_NEAR(helix->GetLength(), length, 1e-9);
        ASSERT_NE(side.face, nullptr);
        QRVPCurve* pcurve = helix->GetEdgeCurve()->FindPCurve(*side.face->GetSurface());
        ASSERT_NE(pcurve, nullptr);
        const QRVCrvLimits range = helix->GetParamRange();
        QRVCrvParam low, high;
        low.SetParam(0.0, range), high.SetParam(1.0, range);
        const QRVSurParam a = pcurve->EvalParam(low), b = pcurve->EvalParam(high);
        for (int i = 0; i <= 16; ++i) {
          QRVCrvParam t;
          t.SetParam(i / 16.0, range);
          const QRVSurParam uv = pcurve->EvalParam(t);
          // On the line between the ends' parameters.
          const double cross = (uv.GetParamU() - a.GetParamU()) * (b.GetParamV() - a.GetParamV()) -
                               (uv.GetParamV() - a.GetParamV()) * (b.GetParamU() - a.GetParamU());
          EXPECT_NEAR(cross, 0, 1e-12) << i;
          const QRVMathPoint p = helix->GetEdgeCurve()->GetCurve()->Eval(t);
          const double across = side.second ? p.GetX() - 100 : -p.GetY();
          const double along = side.second ? -p.GetY() : p.GetX() - 100;
          const double psi = along / neutral;
          EXPECT_NEAR(std::hypot(across, p.GetZ() - h), r, 1e-9) << i;
          EXPECT_NEAR(across, r * std::sin(psi), 1e-9) << i;
          EXPECT_NEAR(std::abs(p.GetZ()), 6 - r * std::cos(psi), 1e-9) << i;
        }
      }
    }
  }
}

// Where the section reaches an inner edge of one face and not of the other (here the end of one bend, as
// a wall would prolong it), the joint turns there along the other face's border, its bend's end, up to
// that face's own inner edge, its far line: the flat wire from the corner to (104, -4), and the border
// wire from there on to (100 + BA, -4) on the second bend, or to (104, -BA) on the first, which folds back
// as the arc of that bend's end from 4 / 4.8 rad to its end. Reaching inner edges of both faces, or below
// level 180, the plain diagonal alone.
TEST_F(CornerWireFlatJoint, FromLevel180TheJointFollowsTheBorderOfTheFaceWhoseInnerEdgeItMissed) {
  CornerBendOptions options;
  options.prolongation = 4;
  const CornerBendSkins skins = MakeCornerBendSkins(*factory, options);
  const CornerCells& cells = skins.drawn;
  ASSERT_NE(cells.corner, nullptr);
  QRVEdge* firstEnd = EdgeBetween(*cells.bend1Skin, {104, 0, 0}, {104, -6, 6});
  QRVEdge* firstFar = EdgeBetween(*cells.bend1Skin, {0, -6, 6}, {104, -6, 6});
  QRVEdge* secondEnd = EdgeBetween(*cells.bend2Skin, {100, -4, 0}, {106, -4, 6});
  QRVEdge* secondFar = EdgeBetween(*cells.bend2Skin, {106, -4, 6}, {106, 60, 6});
  ASSERT_TRUE(firstEnd && firstFar && secondEnd && secondFar);
  const double diagonal = std::sqrt(6 * 6 * (4 / neutral) * (4 / neutral) + 16);  // sqrt(41)
  const double arc = 6 * (QRVPI / 2 - 4 / neutral);
  const double psi = 4 / neutral;
  const QRVMathPoint diagonalOnSecond(100 + 6 * std::sin(psi), -4, 6 - 6 * std::cos(psi));
  const QRVMathPoint diagonalOnFirst(104, -6 * std::sin(psi), 6 - 6 * std::cos(psi));

  struct Side {
    std::size_t edges;
    QRVMathPoint end;
  };
  struct Case {
    const char* name;
    int level;
    QRVListPtrQRVEdge lying;
    Side support, inter;  // the second bend, the first
  };
  const Side plainSecond{1, diagonalOnSecond}, plainFirst{1, diagonalOnFirst};
  const std::vector<Case> cases = {
      {"the first bend's end inside", 180, {firstEnd, secondFar}, {2, {106, -4, 6}}, plainFirst},
      {"the first bend's end inside, level 179", 179, {firstEnd, secondFar}, plainSecond, plainFirst},
      {"the second bend's end inside", 180, {secondEnd, firstFar}, plainSecond, {2, {104, -6, 6}}},
      {"both ends inside", 180, {firstEnd, secondEnd, firstFar, secondFar}, plainSecond, plainFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtLevel(c.level);
    const std::unique_ptr<FlatJointWire> joint = Joint(cells, c.lying);
    EXPECT_EQ(joint->IsCreateInterOnBorder(), c.level >= 180);
    QRVBody *flat = nullptr, *supportBorder = nullptr, *interBorder = nullptr;
    QRVIMapFactory_var maps;
    QRVIMapTransformation_var supportMap, interMap;
    ASSERT_EQ(
        joint->CreateFlatJointIntersection(flat, supportBorder, interBorder, maps, supportMap, interMap),
        S_OK);
    EXPECT_NEAR(LengthOf(flat), 4 * std::sqrt(2.0), 1e-6);
    EXPECT_LT(FarEnd(flat, {100, 0, 0}).DistanceTo({104, -4, 0}), 1e-6);
    EXPECT_EQ(supportBorder != nullptr, c.support.edges == 2);
    EXPECT_EQ(interBorder != nullptr, c.inter.edges == 2);
    if (supportBorder) {
      EXPECT_NEAR(LengthOf(supportBorder), allowance - 4, 1e-6);
      EXPECT_LT(FarEnd(supportBorder, {100, 0, 0}).DistanceTo({100 + allowance, -4, 0}), 1e-6);
    }
    if (interBorder) {
      EXPECT_NEAR(LengthOf(interBorder), allowance - 4, 1e-6);
      EXPECT_LT(FarEnd(interBorder, {100, 0, 0}).DistanceTo({104, -allowance, 0}), 1e-6);
    }

    QRVBody *onSupport = nullptr, *onInter = nullptr;
    ASSERT_EQ(joint->CreateWireOnBothSupport(onSupport, onInter), S_OK);
    for (const auto& [wire, side, face] :
         {std::tuple{onSupport, c.support, cells.bend2}, std::tuple{onInter, c.inter, cells.bend1}}) {
      EXPECT_EQ(EdgesOfWire(wire).size(), side.edges);
      // The piece along the border, too, is drawn on the bend's surface.
      for (QRVEdge* edge : EdgesOfWire(wire))
        EXPECT_NE(edge->GetEdgeCurve()->FindPCurve(*face->GetSurface()), nullptr);
      EXPECT_NEAR(LengthOf(wire), side.edges == 2 ? diagonal + arc : diagonal, 1e-6);
      EXPECT_LT(FarEnd(wire, {100, 0, 0}).DistanceTo(side.end), 1e-6);
    }
  }
}

// Bends prolonged by their inner radius, as a wall reaches past its corner, with the standard K of t = 2,
// R = 4 (log10(min(100, 20 R / t)) / 4): the bends' ends meet in the flat state at (104, -4), so the joint
// is the segment from the corner to there, 4 sqrt 2 = 5.656854 long, and on the second bend it climbs to
// 4 / (R + K t) = 0.833155 rad, 6.402287 long.
TEST_F(CornerWireFlatJoint, BendsProlongedByTheirRadiusMeetOnTheSegmentToTheirEnds) {
  CornerBendOptions options;
  options.prolongation = 4;
  const CornerBendSkins skins = MakeCornerBendSkins(*factory, options);
  const CornerCells& cells = skins.drawn;
  ASSERT_NE(cells.corner, nullptr);
  const double k = std::log10(std::min(100.0, 20 * 4 / 2.0)) / 4;
  EXPECT_NEAR(k, 0.400515, 1e-6);
  FlatJointWire joint(factory.Get(), topData, nullptr, cells.skin, cells.bend2Skin, cells.bend1Skin,
                      cells.corner, cells.edge2, cells.edge1, 2.0, k, k, {});
  QRVBody *flat = nullptr, *supportBorder = nullptr, *interBorder = nullptr;
  QRVIMapFactory_var maps;
  QRVIMapTransformation_var supportMap, interMap;
  ASSERT_EQ(joint.CreateFlatJointIntersection(flat, supportBorder, interBorder, maps, supportMap, interMap),
            S_OK);
  EXPECT_NEAR(LengthOf(flat), 5.656854, 1e-6);
  EXPECT_LT(FarEnd(flat, {100, 0, 0}).DistanceTo({104, -4, 0}), 1e-6);

  QRVBody* wire = nullptr;
  ASSERT_EQ(joint.CreateWireOnBodySupport(wire), S_OK);
  EXPECT_NEAR(LengthOf(wire), 6.402287, 1e-6);
  const QRVMathPoint end = FarEnd(wire, {100, 0, 0});
  EXPECT_NEAR(end.GetY(), -4, 1e-6);
  EXPECT_NEAR(std::atan2(end.GetX() - 100, 6 - end.GetZ()), 0.833155, 1e-6);
}

// The far end of the flat wire is the farthest point of the section, but for a straight piece of it (its
// end tangents and its chord along one line), whatever its length, and the ends of the unrolled inter
// boundary.
TEST_F(CornerWireFlatJoint, TheFlatWireSkipsStraightPiecesOfTheSectionHoweverLong) {
  const CornerBendSkins skins = MakeCornerBendSkins(*factory);
  ASSERT_NE(skins.drawn.corner, nullptr);
  const std::unique_ptr<FlatJointWire> joint = Joint(skins.drawn);
  const QRVMathPoint nearer(110, -10, 0);

  struct Case {
    const char* name;
    std::vector<QRVMathPoint> piece;
    QRVListValQRVMathPoint avoided;
    QRVMathPoint chosen;
  };
  const std::vector<Case> cases = {
      // Straight and short: skipped, so the point is the end.
      {"a straight piece half a unit long", {{140, -40, 0}, {140.5, -40, 0}}, {}, nearer},
      // Bent, with parallel end tangents and a long chord nearly along them: its far end is taken.
      {"a long step", {{130, -40, 0}, {134, -40, 0}, {136, -39, 0}, {140, -39, 0}}, {}, {140, -39, 0}},
      // The same step, its far end avoided: the next farthest of its vertices.
      {"a long step whose end is avoided",
       {{130, -40, 0}, {134, -40, 0}, {136, -39, 0}, {140, -39, 0}},
       {QRVMathPoint(140, -39, 0)},
       {136, -39, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* point = nullptr;
    ASSERT_EQ(joint->CreateBodyVertex(nearer, point), S_OK);
    QRVSmBody section(nullptr, configuration.Get());
    section.Append(Polyline(*factory, c.piece));
    section.Append(point);
    QRVBody* flat = nullptr;
    ASSERT_EQ(joint->CreateFlatWire(section.GetBody(), c.avoided, flat), S_OK);
    ASSERT_EQ(EdgesOfWire(flat).size(), 1u);
    EXPECT_LT(FarEnd(flat, {100, 0, 0}).DistanceTo(c.chosen), 1e-9);
  }

  // A lone point as far from the corner as a wire's end, and held before it: the wire's end is chosen.
  {
    QRVBody* point = nullptr;
    ASSERT_EQ(joint->CreateBodyVertex({110, -10, 0}, point), S_OK);
    QRVSmBody section(nullptr, configuration.Get());
    section.Append(point);
    section.Append(Polyline(*factory, {{104, 2, 0}, {106, 8, 0}, {110, 10, 0}}));
    QRVBody* flat = nullptr;
    ASSERT_EQ(joint->CreateFlatWire(section.GetBody(), {}, flat), S_OK);
    EXPECT_LT(FarEnd(flat, {100, 0, 0}).DistanceTo({110, 10, 0}), 1e-9);
  }

  // Nothing left to choose.
  QRVBody* straight = Polyline(*factory, {{140, -40, 0}, {150, -40, 0}});
  QRVBody* flat = nullptr;
  EXPECT_EQ(joint->CreateFlatWire(straight, {}, flat), E_FAIL);
  EXPECT_EQ(flat, nullptr);
  EXPECT_EQ(joint->CreateFlatWire(nullptr, {}, flat), E_FAIL);
}

// What the joint unrolls, intersects and draws is removed again, and the maps with their factory
// released: the bodies left are the wires handed out. A face without a bend map to unroll it (the plate)
// or a corner without an inter edge makes no wire and leaves nothing.
TEST_F(CornerWireFlatJoint, TheJointLeavesOnlyItsWiresAndFailsWithoutABendToUnroll) {
  const CornerBendSkins skins = MakeCornerBendSkins(*factory);
  const CornerCells& cells = skins.drawn;
  ASSERT_NE(cells.corner, nullptr);
  const auto bodies = [&] {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  };

  const std::unique_ptr<FlatJointWire> joint = Joint(cells);
  int before = bodies();
  QRVBody *onSupport = nullptr, *onInter = nullptr;
  ASSERT_EQ(joint->CreateWireOnBothSupport(onSupport, onInter), S_OK);
  EXPECT_EQ(bodies(), before + 2);
  before = bodies();
  ASSERT_EQ(joint->CreateWireOnInterBody(onInter), S_OK);
  EXPECT_EQ(bodies(), before + 1);

  QRVSmBody plate(nullptr, configuration.Get());
  plate.Append(cells.plate);
  ASSERT_NE(plate.GetBody(), nullptr);
  FlatJointWire onPlate(factory.Get(), topData, nullptr, cells.skin, plate.GetBody(), cells.bend1Skin,
                        cells.corner, cells.edge2, cells.edge1, 2.0, 0.4, 0.4, {});
  FlatJointWire noInterEdge(factory.Get(), topData, nullptr, cells.skin, cells.bend2Skin, cells.bend1Skin,
                            cells.corner, cells.edge2, nullptr, 2.0, 0.4, 0.4, {});
  for (FlatJointWire* failing : {&onPlate, &noInterEdge}) {
    before = bodies();
    QRVBody *wire = nullptr, *inter = nullptr;
    EXPECT_TRUE(FAILED(failing->CreateWireOnBothSupport(wire, inter)));
    EXPECT_EQ(wire, nullptr);
    EXPECT_EQ(inter, nullptr);
    EXPECT_TRUE(FAILED(failing->CreateWireOnBodySupport(wire)));
    EXPECT_EQ(wire, nullptr);
    EXPECT_EQ(bodies(), before);
  }
}

}  // namespace
