// The closures and the minimum wire of the cut face on a shape, measured on their real curves: the tangent
// closure's spline at both its ends and the area it leaves, and the minimum wire that the cut draws on the
// support under a lying edge it shortens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "../SheetFixture.h"
#include "QRVCurve.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmExtractTools.h"
#include "QRVTopMeasures.h"

namespace {

class ShapeClosure : public QRVSmCuttingFaceOnShape {
 public:
  using QRVSmCuttingFaceOnShape::CreateDisconnectExtremity;
  using QRVSmCuttingFaceOnShape::CreateMinExtremity;
  using QRVSmCuttingFaceOnShape::CreateMinRoundReliefExtremity;
  using QRVSmCuttingFaceOnShape::CreateMinSquareReliefExtremity;
  using QRVSmCuttingFaceOnShape::CreateSplineExtremity;
  using QRVSmCuttingFaceOnShape::DeleteLyingOnEdgesList;
  using QRVSmCuttingFaceOnShape::QRVSmCuttingFaceOnShape;
};

class CutFaceOnShapeClosure : public QualifiedPlateTest {
 protected:
  double Area(QRVGeometry* object) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, object));
    mass->Run();
    return mass->GetArea();
  }

  std::unique_ptr<ShapeClosure> Cutter(QRVBody* skin, const QRVListPtrQRVSmLyingOnEdge& lying) {
    auto op = std::make_unique<ShapeClosure>(factory.Get(), topData, plate, skin, lying,
                                             QRVListPtrQRVSmVertexLyingOnInside{}, nullptr, 2.0);
    op->SetFreezeMode(QRVBodyFreezeOff);
    return op;
  }
};

// Half the integral of x dy - y dx along the edge's own curve from the vertex at `from` to its other end,
// by Gauss-Legendre on many stretches.
double HalfCrossIntegral(const QRVEdge& edge, const QRVMathPoint& from) {
  const QRVCurve& curve = *edge.GetEdgeCurve()->GetCurve();
  double a = edge.GetParam(QRVEdge::Start), b = edge.GetParam(QRVEdge::End);
  if (edge.GetPointAt(QRVEdge::End).DistanceTo(from) < edge.GetPointAt(QRVEdge::Start).DistanceTo(from))
    std::swap(a, b);
  const double nodes[] = {-0.9061798459386640, -0.5384693101056831, 0, 0.5384693101056831,
                          0.9061798459386640};
  const double weights[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                            0.2369268850561891};
  constexpr int stretches = 400;
  const double h = (b - a) / stretches;
  double sum = 0;
  for (int s = 0; s < stretches; ++s)
    for (int k = 0; k < 5; ++k) {
      const double t = a + h * (s + 0.5 + 0.5 * nodes[k]);
      const QRVMathPoint p = curve.Eval(t);
      const QRVMathVector d = curve.EvalFirstDeriv(t);
      sum += weights[k] * 0.5 * h * (p.GetX() * d.GetY() - p.GetY() * d.GetX());
    }
  return 0.5 * sum;
}

// The unit tangent of the edge at the end near the point, pointing away from that end into the edge.
QRVMathVector LeavingTangent(const QRVEdge& edge, const QRVMathPoint& at) {
  const bool atStart =
      edge.GetPointAt(QRVEdge::Start).DistanceTo(at) <= edge.GetPointAt(QRVEdge::End).DistanceTo(at);
  const QRVMathVector tangent(edge.GetTangent(edge.GetParam(atStart ? QRVEdge::Start : QRVEdge::End)));
  return atStart ? tangent : -1 * tangent;
}

void ExpectSameDirection(const QRVMathVector& got, const QRVMathVector& expected) {
  const QRVMathVector unit = (1 / std::sqrt(expected * expected)) * expected;
  EXPECT_NEAR(got.GetX(), unit.GetX(), 1e-9);
  EXPECT_NEAR(got.GetY(), unit.GetY(), 1e-9);
  EXPECT_NEAR(got.GetZ(), unit.GetZ(), 1e-9);
}

// A 50 x 20 face closed from the vertex 30 along its lying edge y = 0 (own tangent +x, the other side's
// +y) up to where the loop, walked forward, meets its stop edge at y = 20. The spline leaves the vertex
// square to the bisector of the two reversed tangents, (-1, 1)/sqrt 2, and arrives along +y: along the
// shell's free border beyond the stop edge, or, when the stop edge lies on the plate, along the plate's
// border x = 100 under its end. Both faces keep the same area, the one the spline itself bounds.
TEST_F(CutFaceOnShapeClosure, TangentClosureLeavesAndArrivesOnItsTangents) {
  struct Case {
    const char* name;
    double x0;                // the face is x0 <= x <= x0 + 50, 0 <= y <= 20
    std::vector<double> ys;   // a second panel above the face, or none
    bool stopLiesOnThePlate;  // the stop edge y = 20 is a lying edge on the plate's bottom
  };
  const Case cases[] = {{"along the shell's border", 0, {0, 20, 40}, false},
                        {"along the support's border", 50, {0, 20}, true}};
  double keptArea = -1;
  for (const auto& [name, x0, ys, stopLiesOnThePlate] : cases) {
    SCOPED_TRACE(name);
    QRVBody* skin = Panels({x0, x0 + 50}, ys);
    QRVEdge* lyingEdge = EdgeBetween(*skin, {x0, 0, 0}, {x0 + 50, 0, 0});
    QRVEdge* stop = EdgeBetween(*skin, {x0, 20, 0}, {x0 + 50, 20, 0});
    ASSERT_NE(lyingEdge, nullptr);
    ASSERT_NE(stop, nullptr);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr), stopOnPlate(stop, bottom, -1, nullptr);
    QRVListPtrQRVSmLyingOnEdge lyingOn{&onPlate};
    QRVListPtrQRVCell lyingEdges{lyingEdge};
    if (stopLiesOnThePlate) lyingOn.Append(&stopOnPlate), lyingEdges.Append(stop);
    auto op = Cutter(skin, lyingOn);
    const QRVBody_var vertexHolder = Point({x0 + 30, 0, 0});
    auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
    QRVBody* shape = nullptr;
    ASSERT_EQ(op->CreateSplineExtremity(topData, ShellOf(*skin), FaceAt(*skin, {x0 + 25, 10, 0}), vertex,
                                        lyingEdge, lyingOn, lyingEdges, {1, 0, 0}, {0, 1, 0}, shape),
              S_OK);
    ASSERT_NE(shape, nullptr);
    const QRVMathPoint p1(x0 + 30, 0, 0), p2(x0 + 50, 20, 0);
    QRVEdge* spline = EdgeBetween(*shape, p1, p2);
    ASSERT_NE(spline, nullptr);
    ExpectSameDirection(LeavingTangent(*spline, p1), {-1, 1, 0});
    ExpectSameDirection(-1 * LeavingTangent(*spline, p2), {0, 1, 0});

    // The face behind the spline, one face still; a second panel stays whole.
    QRVFace* kept = nullptr;
    int faces = 0;
    for (QRVCell* cell : shape->GetAllCells(2)) {
      ++faces;
      if (cell->GetBoundingBox().GetHigh().GetY() < 20 + 1e-6) kept = static_cast<QRVFace*>(cell);
    }
    EXPECT_EQ(faces, static_cast<int>(ys.size()) - 1);
    ASSERT_NE(kept, nullptr);
    // Counterclockwise from (x0, 0): the straight sides, then the spline from p1 to p2.
    const double polygon = 0.5 * (0 + 0 + (p2.GetX() * 20 - x0 * 20) + (x0 * 0 - x0 * 20));
    const double bounded = polygon + HalfCrossIntegral(*spline, p1);
    EXPECT_NEAR(Area(kept), bounded, 1e-6);
    if (keptArea < 0)
      keptArea = bounded;
    else
      EXPECT_NEAR(bounded, keptArea, 1e-9);
  }
}

// The minimum cut at 30 shortens the lying edge y = 20 too. Lying on the plate's bottom face, that edge
// gets the minimum wire from its new end across it into the face, on the side the cut edge leaves it:
// down the cut to the plate's border y = 0, 20 long, one lying-on edge on the face, full side, no shell.
// Lying on an edge of the plate, it gets none.
TEST_F(CutFaceOnShapeClosure, MinimumDrawsItsWireOnTheSupportFaceOfAShortenedLyingEdge) {
  struct Case {
    const char* name;
    bool onFace;
  };
  for (const auto& [name, onFace] : {Case{"on the support face", true}, Case{"on a support edge", false}}) {
    SCOPED_TRACE(name);
    QRVBody* skin = Panels({0, 50}, {0, 20});
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
    QRVEdge* top = EdgeBetween(*skin, {0, 20, 0}, {50, 20, 0});
    QRVCell* plateEdge = EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0});
    ASSERT_NE(plateEdge, nullptr);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr),
        topOnPlate(top, onFace ? static_cast<QRVCell*>(bottom) : plateEdge, -1, nullptr);
    auto op = Cutter(skin, {&onPlate, &topOnPlate});
    QRVListPtrQRVCell newVertices;
    QRVBody *shape = nullptr, *minWire = nullptr;
    QRVListPtrQRVSmLyingOnEdge made;
    ASSERT_EQ(op->CreateMinExtremity(topData, skin, FaceAt(*skin, {25, 10, 0}), VertexAt(*skin, {0, 0, 0}),
                                     lyingEdge, {30, 0, 0}, {1, 0, 0}, {}, newVertices, shape, minWire, made),
              S_OK);
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(Area(shape), 600, 1e-6);
    if (!onFace) {
      EXPECT_EQ(minWire, nullptr);
      EXPECT_TRUE(made.IsEmpty());
      continue;
    }
    ASSERT_NE(minWire, nullptr);
    const std::vector<QRVWire*> wires = WiresOf(*minWire);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_NEAR(Length(minWire), 20, 1e-9);
    EXPECT_NE(VertexAt(*minWire, {30, 20, 0}, 1e-9), nullptr);
    EXPECT_NE(VertexAt(*minWire, {30, 0, 0}, 1e-9), nullptr);
    ASSERT_EQ(made.Size(), wires[0]->GetCellCount());
    for (QRVSmLyingOnEdge* lying : made) {
      EXPECT_EQ(lying->GetSupport(), bottom);
      EXPECT_EQ(lying->GetSide(), 0);
      EXPECT_EQ(lying->GetShell(), nullptr);
      EXPECT_TRUE(minWire->Contains(lying->GetEdge()));
    }
    op->DeleteLyingOnEdgesList(made);
  }
}

// A disconnection inside the lying edge splits it at the vertex and keeps the piece behind the vertex
// along the side's tangent; the sheet loses nothing, and the caller's journal leads the edge to both pieces.
TEST_F(CutFaceOnShapeClosure, DisconnectionInsideTheEdgeKeepsThePieceBehindTheVertex) {
  struct Case {
    const char* name;
    QRVMathVector tangent;
    QRVMathPoint keptFrom, keptTo;
  };
  const Case cases[] = {{"forward", {1, 0, 0}, {0, 0, 0}, {30, 0, 0}},
                        {"backward", {-1, 0, 0}, {30, 0, 0}, {50, 0, 0}}};
  for (const auto& [name, tangent, keptFrom, keptTo] : cases) {
    SCOPED_TRACE(name);
    QRVBody* skin = Panels({0, 50}, {0, 20});
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
    auto op = Cutter(skin, {});
    const QRVBody_var vertexHolder = Point({30, 0, 0});
    auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
    QRVCell* kept = nullptr;
    QRVBody* shape = nullptr;
    ASSERT_EQ(op->CreateDisconnectExtremity(topData, skin, vertex, lyingEdge, tangent, kept, shape), S_OK);
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(Area(shape), 1000, 1e-6);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept, EdgeBetween(*shape, keptFrom, keptTo));
    QRVListPtrQRVGeometry images;
    journal.FindLasts(lyingEdge, images);
    EXPECT_TRUE(images.Contains(EdgeBetween(*shape, {0, 0, 0}, {30, 0, 0})));
    EXPECT_TRUE(images.Contains(EdgeBetween(*shape, {30, 0, 0}, {50, 0, 0})));
  }
}

// A relief is cut into the panel across the new edge from the face, beyond the cut along that edge, 3
// across and 4 along, whichever way the new edge runs and whichever side of it the face lies on: from the
// start of the new edge when the face keeps x >= 30, and with the face above its new edge, whose loop then
// runs along that edge.
TEST_F(CutFaceOnShapeClosure, ReliefGoesIntoTheNeighbourBeyondTheCut) {
  struct Case {
    const char* name;
    double faceY, edgeY;      // a point of the face, and the lying edge through the vertex
    double direction;         // of the side's tangent along x
    double kept;              // the area the face keeps
    double reliefX, reliefY;  // the relief's corner at the cut, on the border with the neighbour
  };
  const Case cases[] = {{"from the start of its new edge", 10, 0, -1, 400, 30, 20},
                        {"with the face above its new edge", 30, 40, 1, 600, 30, 20}};
  for (const auto& [name, faceY, edgeY, direction, kept, reliefX, reliefY] : cases) {
    for (const bool square : {true, false}) {
      SCOPED_TRACE(testing::Message() << name << (square ? ", square" : ", round"));
      QRVBody* skin = Panels({0, 50}, {0, 20, 40});
      QRVEdge* lyingEdge = EdgeBetween(*skin, {0, edgeY, 0}, {50, edgeY, 0});
      QRVFace* face = FaceAt(*skin, {25, faceY, 0});
      ASSERT_NE(lyingEdge, nullptr);
      QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
      auto op = Cutter(skin, {&onPlate});
      const QRVBody_var vertexHolder = Point({30, edgeY, 0});
      auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
      QRVBody *shape = nullptr, *reliefWire = nullptr;
      QRVListPtrQRVSmLyingOnEdge made;
      const QRVMathVector tangent(direction, 0, 0);
      const HRESULT status =
          square ? op->CreateMinSquareReliefExtremity(topData, ShellOf(*skin), face, vertex, lyingEdge,
                                                      {&onPlate}, tangent, 3, 4, shape, reliefWire, made)
                 : op->CreateMinRoundReliefExtremity(topData, ShellOf(*skin), face, vertex, lyingEdge,
                                                     {&onPlate}, tangent, 3, 4, shape, reliefWire, made);
      ASSERT_EQ(status, S_OK);
      ASSERT_NE(shape, nullptr);
      EXPECT_EQ(reliefWire, nullptr);
      EXPECT_NEAR(Area(shape), kept + 1000 - (square ? 12 : 12 + 2 * std::numbers::pi), 1e-6);
      // The relief's edges: those inside the neighbour, off its border. They reach 4 along the border from
      // the cut, beyond it, and 3 (square) or 5 (round) across it, away from the face.
      const double across = faceY < reliefY ? 1 : -1;
      const double lowY = std::min(reliefY, reliefY + across * 20),
                   highY = std::max(reliefY, reliefY + across * 20);
      QRVMathBox reach;
      bool found = false;
      for (QRVCell* cell : shape->GetAllCells(1)) {
        const QRVMathBox box = cell->GetBoundingBox();
        const QRVMathPoint middle = static_cast<QRVEdge*>(cell)->GetOwnPoint();
        if (middle.GetY() < lowY + 1e-6 || middle.GetY() > highY - 1e-6) continue;
        if (middle.GetX() < 1e-6 || middle.GetX() > 50 - 1e-6) continue;
        reach = found ? QRVMathBox(QRVMathPoint(std::min(reach.GetLow().GetX(), box.GetLow().GetX()),
                                                std::min(reach.GetLow().GetY(), box.GetLow().GetY()), 0),
                                   QRVMathPoint(std::max(reach.GetHigh().GetX(), box.GetHigh().GetX()),
                                                std::max(reach.GetHigh().GetY(), box.GetHigh().GetY()), 0))
                      : box;
        found = true;
      }
      ASSERT_TRUE(found);
      const double alongFar = reliefX + 4 * direction, acrossFar = reliefY + across * (square ? 3 : 5);
      EXPECT_NEAR(reach.GetLow().GetX(), std::min(reliefX, alongFar), 1e-6);
      EXPECT_NEAR(reach.GetHigh().GetX(), std::max(reliefX, alongFar), 1e-6);
      EXPECT_NEAR(reach.GetLow().GetY(), std::min(reliefY, acrossFar), 1e-6);
      EXPECT_NEAR(reach.GetHigh().GetY(), std::max(reliefY, acrossFar), 1e-6);
    }
  }
}

// Where the cut crosses no edge shared with the rest of the shell and no lying edge, there is nothing
// across which to open a relief: the side keeps the minimum cut, and its neighbour beyond its start stays
// whole.
TEST_F(CutFaceOnShapeClosure, ReliefWithNothingBeyondTheCutIsTheMinimum) {
  for (const bool square : {true, false}) {
    SCOPED_TRACE(square ? "square" : "round");
    QRVBody* skin = Panels({-20, 0, 50}, {0, 20});
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
    QRVFace* face = FaceAt(*skin, {25, 10, 0});
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    auto op = Cutter(skin, {&onPlate});
    const QRVBody_var vertexHolder = Point({30, 0, 0});
    auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
    QRVBody *shape = nullptr, *reliefWire = nullptr;
    QRVListPtrQRVSmLyingOnEdge made;
    const HRESULT status =
        square ? op->CreateMinSquareReliefExtremity(topData, ShellOf(*skin), face, vertex, lyingEdge,
                                                    {&onPlate}, {1, 0, 0}, 3, 4, shape, reliefWire, made)
               : op->CreateMinRoundReliefExtremity(topData, ShellOf(*skin), face, vertex, lyingEdge,
                                                   {&onPlate}, {1, 0, 0}, 3, 4, shape, reliefWire, made);
    ASSERT_EQ(status, S_OK);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(reliefWire, nullptr);
    EXPECT_TRUE(made.IsEmpty());
    EXPECT_NEAR(Area(shape), 600 + 400, 1e-6);
    EXPECT_EQ(shape->GetAllCells(2).Size(), 2);
  }
}

// On a support the relief is drawn the same way round: from the new end of the shortened lying edge,
// 3 away from the face and 4 on beyond the cut, whether the edge's start or its end is that new end.
TEST_F(CutFaceOnShapeClosure, ReliefOnASupportGoesAwayFromTheFaceBeyondTheCut) {
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace), S_OK);
  struct Case {
    const char* name;
    std::vector<double> ys;  // the face's rows
    double edgeY, otherY;    // the lying edge through the vertex, and the one the cut shortens
    double direction;        // of the side's tangent along x
    double kept;
    QRVMathPoint corners[3];  // of the relief, from the new end
  };
  const Case cases[] = {
      {"from the start of the new edge", {0, 20}, 0, 20, -1, 400, {{30, 20, 0}, {30, 23, 0}, {26, 23, 0}}},
      {"with the face above", {20, 40}, 40, 20, 1, 600, {{30, 20, 0}, {30, 17, 0}, {34, 17, 0}}}};
  for (const auto& [name, ys, edgeY, otherY, direction, kept, corners] : cases) {
    SCOPED_TRACE(name);
    QRVBody* skin = Panels({0, 50}, ys);
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, edgeY, 0}, {50, edgeY, 0});
    QRVEdge* other = EdgeBetween(*skin, {0, otherY, 0}, {50, otherY, 0});
    ASSERT_NE(lyingEdge, nullptr);
    ASSERT_NE(other, nullptr);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr), otherOnPlate(other, bottom, -1, nullptr);
    auto op = Cutter(skin, {&onPlate, &otherOnPlate});
    const QRVBody_var vertexHolder = Point({30, edgeY, 0});
    auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
    QRVBody *shape = nullptr, *reliefWire = nullptr;
    QRVListPtrQRVSmLyingOnEdge made;
    ASSERT_EQ(op->CreateMinSquareReliefExtremity(
                  topData, ShellOf(*skin), FaceAt(*skin, {25, (ys[0] + ys[1]) / 2, 0}), vertex, lyingEdge,
                  {&onPlate, &otherOnPlate}, {direction, 0, 0}, 3, 4, shape, reliefWire, made),
              S_OK);
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(Area(shape), kept, 1e-6);
    ASSERT_NE(reliefWire, nullptr);
    for (const QRVMathPoint& corner : corners) EXPECT_NE(VertexAt(*reliefWire, corner, 1e-6), nullptr);
    EXPECT_FALSE(made.IsEmpty());
    op->DeleteLyingOnEdgesList(made);
  }
}

}  // namespace
