// The split of the faces at a vertex, with a splitting body given straight: the side away from the vertex
// is kept and put back against the faces that do not touch it, the lying edge is shortened to the split,
// and a shell that no face of which touches the vertex goes into the result as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../SheetFixture.h"
#include "PolygonSkin.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFaceSplitCurve.h"

namespace {

// A split whose splitting body is a polyline on the skin's plane.
class StraightSplit : public QRVSmCuttingFaceSplit {
 public:
  StraightSplit(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVVertex* vertex,
                std::vector<QRVMathPoint> cut)
      : QRVSmCuttingFaceSplit(factory, topData, body3D, surface, lyingOnEdges, {}, vertex),
        _cut(std::move(cut)) {}

  int asked = 0;

 protected:
  HRESULT GetSplitBody(QRVTopData&, QRVBody*, QRVEdge*, QRVBody*& splitting) override {
    ++asked;
    splitting = Polyline(*GetFactory(), _cut);
    return S_OK;
  }

 private:
  std::vector<QRVMathPoint> _cut;
};

// A split against the neighbouring wall whose corner wires are given straight: the cut on the faces at the
// vertex, and a wire on the neighbouring wall kept as add wires. It notes the wall it was given.
class StraightCorner : public QRVSmCuttingFaceSplitCurve {
 public:
  StraightCorner(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                 const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVVertex* vertex, QRVFace* neighborFace,
                 std::vector<QRVMathPoint> cut, std::vector<QRVMathPoint> onWall)
      : QRVSmCuttingFaceSplitCurve(factory, topData, body3D, surface, lyingOnEdges, {}, vertex, nullptr,
                                   neighborFace, 2.0),
        _cut(std::move(cut)),
        _onWall(std::move(onWall)) {}

  std::vector<QRVCell*> wall;
  struct Made {
    QRVEdge* edge;
    QRVCell* support;
    int side;
    QRVShell* shell;
  };
  std::vector<Made> addWires;
  bool addWireKept = false;
  int wireEdges = 0;

 protected:
  using QRVSmCuttingFaceSplitCurve::GetSplitBody;
  HRESULT GetSplitBody(QRVTopData&, QRVBody*, QRVBody* neighbor, QRVEdge*, QRVBody*& splitting) override {
    for (QRVCell* face : neighbor->GetAllCells(2)) wall.push_back(face);
    splitting = Polyline(*GetFactory(), _cut);
    QRVBody* onWall = Polyline(*GetFactory(), _onWall);
    const HRESULT made = CreateAddWires(onWall);
    // The add wires as they are made, before the run carries them over to the new body.
    QRVBody* kept = nullptr;
    QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
    GetAddWires(kept, lyingOnEdges);
    addWireKept = kept == onWall;
    wireEdges = onWall->GetAllCells(1).Size();
    for (const QRVSmLyingOnEdge* lying : lyingOnEdges)
      addWires.push_back({lying->GetEdge(), lying->GetSupport(), lying->GetSide(), lying->GetShell()});
    return made;
  }

 private:
  std::vector<QRVMathPoint> _cut, _onWall;
};

class SplitAtVertex : public QualifiedPlateTest {
 protected:
  static Polygon Square(double x, double y, double size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  }
  std::unique_ptr<QRVSmLyingOnEdge> LyingOn(QRVEdge* edge) {
    return std::make_unique<QRVSmLyingOnEdge>(edge, bottom, 1, nullptr);
  }
  double Area(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
  double AreaOf(QRVDomain* shell) {
    double area = 0;
    for (QRVCell* face : shell->GetCells()) {
      QRVBody* alone = nullptr;
      QRVSmBody(nullptr, configuration.Get()).CreateBody(factory.Get(), {face}, {1}, alone);
      area += Area(alone);
    }
    return area;
  }

  struct Outcome {
    std::vector<std::unique_ptr<QRVSmLyingOnEdge>> edges;
    std::vector<std::unique_ptr<QRVSmVertexLyingOnInside>> vertices;
  };
  static Outcome Lists(const QRVSmCuttingCellOperator& op) {
    Outcome outcome;
    QRVListPtrQRVSmLyingOnEdge edges;
    QRVListPtrQRVSmVertexLyingOnInside vertices;
    op.GetCuttingEdges(edges, vertices);
    for (QRVSmLyingOnEdge* edge : edges) outcome.edges.emplace_back(edge);
    for (QRVSmVertexLyingOnInside* vertex : vertices) outcome.vertices.emplace_back(vertex);
    return outcome;
  }
};

// Two squares of 10 with the vertex at the far corner (20, 0) of the second, and a square of its own
// further on. The cut from (15, 0) to (20, 5) takes the corner triangle of 5 x 5 / 2 off the second
// square; the shell of the lone square stays, first in the result.
TEST_F(SplitAtVertex, KeepsTheSideAwayFromTheVertexAndLeavesOtherShellsAlone) {
  PolygonSkin skin(*factory, {{Square(0, 0, 10), Square(10, 0, 10)}, {Square(40, 0, 10)}});
  QRVDomain* lone = skin.Body()->GetDomain(2);
  const auto lying = LyingOn(skin.Edge({10, 0}, {20, 0}));
  StraightSplit split(factory.Get(), topData, plate, skin.Body(), {lying.get()}, skin.Vertex(20, 0),
                      {{14, -1, 0}, {21, 6, 0}});
  split.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(split.Run(), 1);
  QRVBody* result = split.GetResult();
  ASSERT_NE(result, nullptr);

  std::vector<QRVShell*> shells;
  for (QRVDomain* domain : result->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.push_back(shell);
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[0], lone);
  EXPECT_NEAR(AreaOf(shells[1]), 200 - 5 * 5 / 2.0, 1e-6);
  EXPECT_EQ(shells[1]->GetCellCount(), 2);

  // The lying edge now ends where the cut crosses it.
  const Outcome lists = Lists(split);
  ASSERT_EQ(lists.edges.size(), 1u);
  QRVEdge* shortened = lists.edges[0]->GetEdge();
  ASSERT_NE(shortened, nullptr);
  EXPECT_NEAR(shortened->GetLength(), 5, 1e-6);
  EXPECT_EQ(lists.edges[0]->GetSide(), 1);
}

// A vertex that no face of the surface body touches (its lying edge lies on another skin): no splitting
// body is asked for, every shell stays as it was and the result still holds them, in order.
TEST_F(SplitAtVertex, AVertexNoFaceTouchesLeavesEveryShellAsItWas) {
  PolygonSkin skin(*factory, {{Square(0, 0, 10), Square(10, 0, 10)}, {Square(40, 0, 10)}});
  PolygonSkin elsewhere(*factory, {{Square(100, 0, 10)}});
  const auto lying = LyingOn(elsewhere.Edge({100, 0}, {110, 0}));
  StraightSplit split(factory.Get(), topData, plate, skin.Body(), {lying.get()}, elsewhere.Vertex(110, 0),
                      {{105, -1, 0}, {111, 5, 0}});
  split.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(split.Run(), 1);
  QRVBody* result = split.GetResult();
  ASSERT_NE(result, nullptr);
  std::vector<QRVDomain*> shells;
  for (QRVDomain* domain : result->GetDomains())
    if (dynamic_cast<QRVShell*>(domain)) shells.push_back(domain);
  EXPECT_EQ(shells, (std::vector<QRVDomain*>{skin.Body()->GetDomain(1), skin.Body()->GetDomain(2)}));
  EXPECT_EQ(split.asked, 0);
}

// Three squares with the vertex at (20, 0), between the second and the third: a cut across the third at
// x = 25 keeps the piece beyond it, which no longer meets the first square; a shell cannot be made of the
// two, and the run fails. Without a lying edge at the vertex there is nothing to split from.
TEST_F(SplitAtVertex, FailsWhenTheShellCannotBeMadeAgain) {
  PolygonSkin skin(*factory, {{Square(0, 0, 10), Square(10, 0, 10), Square(20, 0, 10)}});
  const auto atVertex = LyingOn(skin.Edge({20, 0}, {30, 0}));
  StraightSplit apart(factory.Get(), topData, plate, skin.Body(), {atVertex.get()}, skin.Vertex(20, 0),
                      {{25, -1, 0}, {25, 11, 0}});
  apart.SetFreezeMode(QRVBodyFreezeOff);
  EXPECT_EQ(apart.Run(), 0);
  EXPECT_EQ(apart.GetResult(), nullptr);

  const auto elsewhere = LyingOn(skin.Edge({0, 0}, {10, 0}));
  StraightSplit nothing(factory.Get(), topData, plate, skin.Body(), {elsewhere.get()}, skin.Vertex(20, 0),
                        {{25, -1, 0}, {25, 11, 0}});
  nothing.SetFreezeMode(QRVBodyFreezeOff);
  EXPECT_EQ(nothing.Run(), 0);
}

// The corner wire is computed against the neighbour face held alone in a body of its own; the wire on the
// neighbouring wall stays in the result, its two edges lying on the neighbour face. Without a neighbour
// face there is no wall to compute against and the run fails.
TEST_F(SplitAtVertex, KeepsTheWireOnTheNeighbouringWallLyingOnItsFace) {
  PolygonSkin skin(*factory, {{Square(0, 0, 10), Square(10, 0, 10)}});
  const auto lying = LyingOn(skin.Edge({10, 0}, {20, 0}));
  QRVFace* wallFace = FaceAt(*plate, {100, 25, 1});
  StraightCorner corner(factory.Get(), topData, plate, skin.Body(), {lying.get()}, skin.Vertex(20, 0),
                        wallFace, {{14, -1, 0}, {21, 6, 0}}, {{20, 5, 0}, {25, 5, 0}, {25, 10, 0}});
  corner.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(corner.Run(), 1) << (corner.GetError() ? corner.GetError()->GetNLSMessage().ConvertToChar() : "");
  EXPECT_EQ(corner.wall, std::vector<QRVCell*>{wallFace});
  // Each edge of the wire on the wall gives a lying-on edge on the neighbour face, side 1, without shell.
  EXPECT_TRUE(corner.addWireKept);
  ASSERT_EQ(corner.addWires.size(), 2u);
  EXPECT_EQ(corner.wireEdges, 2);
  for (const auto& made : corner.addWires) {
    EXPECT_NE(made.edge, nullptr);
    EXPECT_EQ(made.support, wallFace);
    EXPECT_EQ(made.side, 1);
    EXPECT_EQ(made.shell, nullptr);
  }
  EXPECT_NE(corner.addWires[0].edge, corner.addWires[1].edge);
  QRVBody* result = corner.GetResult();
  ASSERT_NE(result, nullptr);
  double wireLength = 0;
  for (QRVWire* wire : WiresOf(*result))
    for (int i = 1; i <= wire->GetCellCount(); ++i) wireLength += wire->GetEdge(i)->GetLength();
  EXPECT_NEAR(wireLength, 5 + 5, 1e-6);

  const Outcome lists = Lists(corner);
  int onWall = 0;
  for (const auto& edge : lists.edges)
    if (edge->GetSupport() == wallFace) {
      ++onWall;
      EXPECT_TRUE(result->Contains(edge->GetEdge()));
    }
  EXPECT_EQ(onWall, 2);

  StraightCorner noWall(factory.Get(), topData, plate, skin.Body(), {lying.get()}, skin.Vertex(20, 0),
                        nullptr, {{14, -1, 0}, {21, 6, 0}}, {});
  noWall.SetFreezeMode(QRVBodyFreezeOff);
  EXPECT_EQ(noWall.Run(), 0);
  EXPECT_TRUE(noWall.wall.empty());
}

}  // namespace
