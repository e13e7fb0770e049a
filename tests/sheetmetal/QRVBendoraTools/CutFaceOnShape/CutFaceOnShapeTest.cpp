// The cut face at a vertex between two shapes, on skins made here: panels of a flat skin sharing their
// edges, the vertex between the shapes on the border of the first panel. The extremity shapes are run one
// by one and measured against the part they must cut away; the operator is recorded and rebuilt by its
// loader.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "../SheetFixture.h"
#include "CornerBendSkins.h"
#include "QRVKBWReplay.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopMeasures.h"

namespace {

constexpr double pi = std::numbers::pi;

// The shapes of the operator, reachable from the tests.
class ShapeCut : public QRVSmCuttingFaceOnShape {
 public:
  using QRVSmCuttingFaceOnShape::CreateDisconnectExtremity;
  using QRVSmCuttingFaceOnShape::CreateLinearExtremity;
  using QRVSmCuttingFaceOnShape::CreateMinExtremity;
  using QRVSmCuttingFaceOnShape::CreateMinRoundReliefExtremity;
  using QRVSmCuttingFaceOnShape::CreateMinSquareReliefExtremity;
  using QRVSmCuttingFaceOnShape::CreateNewShells;
  using QRVSmCuttingFaceOnShape::CreateSplineExtremity;
  using QRVSmCuttingFaceOnShape::DeleteLyingOnEdgesList;
  using QRVSmCuttingFaceOnShape::QRVSmCuttingFaceOnShape;
};

class CutFaceOnShape : public QualifiedPlateTest {
 protected:
  // A straight wire of the body from a to b, with vertices of its own unless the body has one at b; its edge.
  QRVEdge* AddWire(QRVBody& body, const QRVMathPoint& a, const QRVMathPoint& b) {
    QRVVertex* start = body.CreateVertex(a);
    QRVVertex* end = VertexAt(body, b);
    if (!end) end = body.CreateVertex(b);
    QRVEdge* edge = body.CreateEdge();
    edge->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(a, b), {0, a.DistanceTo(b)}), 1);
    edge->SetVertex(QRVEdge::Start, *start, 0);
    edge->SetVertex(QRVEdge::End, *end, a.DistanceTo(b));
    QRVWire* wire = body.CreateWire();
    wire->AddCell(*edge, 1);
    body.AddDomain(*wire);
    return edge;
  }

  double Area(QRVGeometry* object) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, object));
    mass->Run();
    return mass->GetArea();
  }
  static double EdgeLength(QRVEdge* edge) { return edge ? edge->GetLength() : -1; }

  // The edges of the body whose middles lie in the box [x0, x1] x [y0, y1].
  static std::vector<QRVEdge*> EdgesWithin(const QRVBody& body, double x0, double x1, double y0, double y1) {
    std::vector<QRVEdge*> found;
    for (QRVCell* cell : body.GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint middle = edge->GetOwnPoint();
      if (middle.GetX() > x0 && middle.GetX() < x1 && middle.GetY() > y0 && middle.GetY() < y1)
        found.push_back(edge);
    }
    return found;
  }

  // An operator on the skin with no vertex of its own, for the shapes alone.
  std::unique_ptr<ShapeCut> Cutter(QRVBody* skin, const QRVListPtrQRVSmLyingOnEdge& lying) {
    auto op = std::make_unique<ShapeCut>(factory.Get(), topData, plate, skin, lying,
                                         QRVListPtrQRVSmVertexLyingOnInside{}, nullptr, 2.0);
    op->SetFreezeMode(QRVBodyFreezeOff);
    return op;
  }
};

// A 50 x 20 face cut square to its lying edge at 30, keeping the edge's start: the part behind the cut
// stays, and with a second panel in the shell that panel comes back untouched.
TEST_F(CutFaceOnShape, MinimumKeepsThePartBehindTheVertex) {
  struct Case {
    const char* name;
    std::vector<double> ys;
    double area;  // of the shape
  };
  const Case cases[] = {{"one face", {0, 20}, 600}, {"beside a second panel", {0, 20, 40}, 600 + 1000}};
  for (const auto& [name, ys, area] : cases) {
    SCOPED_TRACE(name);
    QRVBody* skin = Panels({0, 50}, ys);
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
    QRVFace* face = FaceAt(*skin, {25, 10, 0});
    ASSERT_NE(lyingEdge, nullptr);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    auto op = Cutter(skin, {&onPlate});
    QRVListPtrQRVCell newVertices;
    QRVBody *shape = nullptr, *minWire = nullptr;
    QRVListPtrQRVSmLyingOnEdge made;
    ASSERT_EQ(op->CreateMinExtremity(topData, skin, face, VertexAt(*skin, {0, 0, 0}), lyingEdge, {30, 0, 0},
                                     {1, 0, 0}, {}, newVertices, shape, minWire, made),
              S_OK);
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(Area(shape), area, 1e-6);
    EXPECT_NEAR(EdgeLength(EdgeBetween(*shape, {0, 0, 0}, {30, 0, 0})), 30, 1e-9);
    EXPECT_EQ(EdgeBetween(*shape, {30, 0, 0}, {50, 0, 0}), nullptr);
    // The cut leaves no other lying edge shortened: no minimum wire.
    EXPECT_EQ(minWire, nullptr);
    EXPECT_TRUE(made.IsEmpty());
    // The caller's journal leads the lying edge to its kept part.
    QRVListPtrQRVGeometry images;
    journal.FindLasts(lyingEdge, images);
    EXPECT_TRUE(images.Contains(EdgeBetween(*shape, {0, 0, 0}, {30, 0, 0})));
  }
}

// The relief cut beyond the minimum where the cut meets the border with the second panel, which lies on
// no support: the relief goes into that panel, radial 3 from the border and axial 4 along it.
TEST_F(CutFaceOnShape, ReliefIsCutIntoTheRestOfTheShell) {
  struct Case {
    const char* kind;
    double radial;
    double wire;   // the relief's edges in the second panel
    double reach;  // how far from the border the relief goes
    double lost;   // area the second panel loses
  };
  const Case cases[] = {{"square", 3, 3 + 4 + 3, 3, 12}, {"round", 3, 6 + 2 * pi, 5, 12 + 2 * pi}};
  for (const auto& [kind, radial, wire, reach, lost] : cases) {
    SCOPED_TRACE(kind);
    QRVBody* skin = Panels({0, 50}, {0, 20, 40});
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
    QRVFace* face = FaceAt(*skin, {25, 10, 0});
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    auto op = Cutter(skin, {&onPlate});
    const QRVBody_var vertexHolder = Point({30, 0, 0});
    auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
    QRVBody *shape = nullptr, *reliefWire = nullptr;
    QRVListPtrQRVSmLyingOnEdge made;
    const HRESULT status =
        std::string(kind) == "square"
            ? op->CreateMinSquareReliefExtremity(topData, ShellOf(*skin), face, vertex, lyingEdge, {&onPlate},
                                                 {1, 0, 0}, radial, 4, shape, reliefWire, made)
            : op->CreateMinRoundReliefExtremity(topData, ShellOf(*skin), face, vertex, lyingEdge, {&onPlate},
                                                {1, 0, 0}, radial, 4, shape, reliefWire, made);
    ASSERT_EQ(status, S_OK);
    ASSERT_NE(shape, nullptr);
    // Without a support the relief is no wire of its own but part of the shape.
    EXPECT_EQ(reliefWire, nullptr);
    EXPECT_TRUE(made.IsEmpty());
    EXPECT_NEAR(Area(shape), 600 + 1000 - lost, 1e-6);
    double length = 0, farthest = 0;
    for (QRVEdge* edge : EdgesWithin(*shape, 29.9, 34.1, 20 + 1e-6, 30)) {
      length += edge->GetLength();
      const QRVMathBox box = edge->GetBoundingBox();
      farthest = std::max(farthest, box.GetHigh().GetY() - 20);
    }
    EXPECT_NEAR(length, wire, 1e-6);
    EXPECT_NEAR(farthest, reach, 1e-6);
  }
}

// A relief of no radial length is no relief: refused, with nothing made.
TEST_F(CutFaceOnShape, ReliefWithoutRadialLengthFails) {
  for (const double radial : {0.0, 1e-4}) {
    for (const bool square : {true, false}) {
      SCOPED_TRACE(square ? "square" : "round");
      QRVBody* skin = Panels({0, 50}, {0, 20, 40});
      QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
      QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
      auto op = Cutter(skin, {&onPlate});
      const QRVBody_var vertexHolder = Point({30, 0, 0});
      auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
      QRVBody *shape = nullptr, *reliefWire = nullptr;
      QRVListPtrQRVSmLyingOnEdge made;
      const HRESULT status =
          square ? op->CreateMinSquareReliefExtremity(topData, ShellOf(*skin), FaceAt(*skin, {25, 10, 0}),
                                                      vertex, lyingEdge, {&onPlate}, {1, 0, 0}, radial, 4,
                                                      shape, reliefWire, made)
                 : op->CreateMinRoundReliefExtremity(topData, ShellOf(*skin), FaceAt(*skin, {25, 10, 0}),
                                                     vertex, lyingEdge, {&onPlate}, {1, 0, 0}, radial, 4,
                                                     shape, reliefWire, made);
      EXPECT_EQ(status, E_FAIL);
      EXPECT_EQ(shape, nullptr);
      EXPECT_EQ(reliefWire, nullptr);
    }
  }
}

// The linear closure: from the vertex on the lying edge straight to where the loop, walked forward from the
// edge, meets the next lying edge (the top border). The face keeps the trapezoid behind that segment.
TEST_F(CutFaceOnShape, LinearClosesTheFaceStraightToTheNextLyingEdge) {
  // Up to the older level the segment is the section of the face by a plane, since then a segment wire:
  // the closure is the same.
  for (const short level : {QRVZLPSoftwareModification::NewestLevel, short{279}}) {
    SCOPED_TRACE(level);
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
    QRVBody* skin = Panels({0, 50}, {0, 20});
    QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
    QRVEdge* top = EdgeBetween(*skin, {0, 20, 0}, {50, 20, 0});
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr), topOnPlate(top, bottom, -1, nullptr);
    auto op = Cutter(skin, {&onPlate, &topOnPlate});
    const QRVBody_var vertexHolder = Point({30, 0, 0});
    auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
    QRVBody* shape = nullptr;
    ASSERT_EQ(op->CreateLinearExtremity(topData, ShellOf(*skin), FaceAt(*skin, {25, 10, 0}), vertex,
                                        lyingEdge, {lyingEdge, top}, {1, 0, 0}, shape),
              S_OK);
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(Area(shape), 50 * 20 - 20 * 20 / 2.0, 1e-6);
    EXPECT_NEAR(EdgeLength(EdgeBetween(*shape, {30, 0, 0}, {50, 20, 0})), 20 * std::sqrt(2.0), 1e-6);
  }
}

// The tangent closure: with a second panel beside the face, the loop walked forward from the lying edge
// stops at the border between the panels; the spline from the vertex arrives there along the free border
// of the shell beyond it. The face keeps its part behind the spline, the second panel stays whole.
TEST_F(CutFaceOnShape, TangentClosesTheFaceAlongTheBorderItMeets) {
  QRVBody* skin = Panels({0, 50}, {0, 20, 40});
  QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
  QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
  auto op = Cutter(skin, {&onPlate});
  const QRVBody_var vertexHolder = Point({30, 0, 0});
  auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
  QRVBody* shape = nullptr;
  ASSERT_EQ(op->CreateSplineExtremity(topData, ShellOf(*skin), FaceAt(*skin, {25, 10, 0}), vertex, lyingEdge,
                                      {&onPlate}, {lyingEdge}, {1, 0, 0}, {0, 1, 0}, shape),
            S_OK);
  ASSERT_NE(shape, nullptr);
  EXPECT_NE(VertexAt(*shape, {30, 0, 0}, 1e-6), nullptr);
  EXPECT_NE(VertexAt(*shape, {50, 20, 0}, 1e-6), nullptr);
  EXPECT_EQ(VertexAt(*shape, {50, 0, 0}, 1e-6), nullptr);
  double face = 0;
  for (QRVCell* cell : shape->GetAllCells(2)) {
    const double area = Area(cell);
    if (std::abs(area - 1000) > 1e-6) face = area;
  }
  // Behind a closure from (30, 0) to (50, 20): more than the triangle's worth kept, less than the whole.
  EXPECT_GT(face, 600);
  EXPECT_LT(face, 1000);
  EXPECT_NEAR(Area(shape), 1000 + face, 1e-6);
}

// The relief where the cut shortens a lying edge that lies on a support face: the relief is drawn on that
// support for the caller to imprint, each of its edges a lying-on edge on the support's bottom face, and
// the face keeps only the minimum cut.
TEST_F(CutFaceOnShape, ReliefOnASupportIsHandedOverAsAWire) {
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace), S_OK);
  QRVBody* skin = Panels({0, 50}, {0, 20});
  QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
  QRVEdge* top = EdgeBetween(*skin, {0, 20, 0}, {50, 20, 0});
  QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr), topOnPlate(top, bottom, -1, nullptr);
  auto op = Cutter(skin, {&onPlate, &topOnPlate});
  const QRVBody_var vertexHolder = Point({30, 0, 0});
  auto* vertex = static_cast<QRVVertex*>(vertexHolder->GetAllCells(0)[1]);
  QRVBody *shape = nullptr, *reliefWire = nullptr;
  QRVListPtrQRVSmLyingOnEdge made;
  ASSERT_EQ(op->CreateMinSquareReliefExtremity(topData, ShellOf(*skin), FaceAt(*skin, {25, 10, 0}), vertex,
                                               lyingEdge, {&onPlate, &topOnPlate}, {1, 0, 0}, 3, 4, shape,
                                               reliefWire, made),
            S_OK);
  ASSERT_NE(shape, nullptr);
  EXPECT_NEAR(Area(shape), 600, 1e-6);
  ASSERT_NE(reliefWire, nullptr);
  const int edges = reliefWire->GetAllCells(1).Size();
  EXPECT_GE(edges, 3);
  EXPECT_EQ(made.Size(), edges);
  for (QRVSmLyingOnEdge* lying : made) {
    EXPECT_EQ(lying->GetSupport(), bottom);
    EXPECT_EQ(lying->GetSide(), 0);
    EXPECT_TRUE(reliefWire->Contains(lying->GetEdge()));
  }
  // From the end of the shortened edge, 3 out across it and 4 along it.
  EXPECT_NE(VertexAt(*reliefWire, {30, 20, 0}, 1e-6), nullptr);
  EXPECT_NE(VertexAt(*reliefWire, {30, 23, 0}, 1e-6), nullptr);
  EXPECT_NE(VertexAt(*reliefWire, {34, 23, 0}, 1e-6), nullptr);
  op->DeleteLyingOnEdgesList(made);
}

// A disconnection at an end of the edge opens nothing: the side comes back whole, keeping the whole edge.
TEST_F(CutFaceOnShape, DisconnectionAtAnEdgeEndKeepsTheSide) {
  QRVBody* skin = Panels({0, 50}, {0, 20});
  QRVEdge* lyingEdge = EdgeBetween(*skin, {0, 0, 0}, {50, 0, 0});
  auto op = Cutter(skin, {});
  QRVCell* kept = nullptr;
  QRVBody* shape = nullptr;
  ASSERT_EQ(op->CreateDisconnectExtremity(topData, skin, VertexAt(*skin, {50, 0, 0}), lyingEdge, {1, 0, 0},
                                          kept, shape),
            S_OK);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(kept, lyingEdge);
  EXPECT_NEAR(Area(shape), 1000, 1e-6);
  EXPECT_EQ(op->CreateDisconnectExtremity(topData, skin, nullptr, lyingEdge, {1, 0, 0}, kept, shape), E_FAIL);
  EXPECT_EQ(shape, nullptr);
}

// Two shapes meeting at (30, 0): the first a 50 x 20 panel whose lying edge y = 0 passes through the
// vertex, the second a 30 x 20 panel beside it whose edge x = 30 ends there. The first is cut square to
// its lying edge on the side away from the second (relimit minimum), the second only disconnected at the
// vertex, which is its corner: it comes back whole. The record of the operator rebuilds an operator that
// makes the same cut.
TEST_F(CutFaceOnShape, RunRebuildsBothShellsAndReplaysToTheSameCut) {
  QRVBody* surface = Panels({0, 50}, {0, 20});
  AddPanels(*surface, {30, 60}, {-20, 0});
  QRVEdge* lyingEdge = EdgeBetween(*surface, {0, 0, 0}, {50, 0, 0});
  QRVEdge* interEdge = EdgeBetween(*surface, {30, -20, 0}, {30, 0, 0});
  QRVFace* face = FaceAt(*surface, {25, 10, 0});
  QRVFace* interFace = FaceAt(*surface, {45, -10, 0});
  QRVVertex* corner = VertexAt(*surface, {30, 0, 0});
  ASSERT_NE(lyingEdge, nullptr);
  ASSERT_NE(interEdge, nullptr);
  ASSERT_NE(corner, nullptr);
  QRVSmVertexInterShape vertex(corner, lyingEdge, face, interEdge, interFace, QRVMathDirection(0, -1, 0),
                               QRVSmVertexLyingOnInside::Default, QRVSmVertexLyingOnInside::RelimitMini, 0, 0,
                               0);
  QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);

  const auto cut = [&](QRVSmCuttingFaceOnShape& op) {
    op.SetFreezeMode(QRVBodyFreezeOff);
    EXPECT_EQ(op.Run(), 1);
    QRVBody* result = op.GetResult();
    EXPECT_NE(result, nullptr);
    if (!result) return std::pair<double, int>{0, 0};
    QRVListPtrQRVSmLyingOnEdge edges;
    QRVListPtrQRVSmVertexLyingOnInside vertices;
    op.GetCuttingEdges(edges, vertices);
    // The lying edge goes on, shortened to the part behind the vertex.
    EXPECT_EQ(edges.Size(), 1);
    if (edges.Size() == 1) {
      EXPECT_NEAR(EdgeLength(edges[1]->GetEdge()), 30, 1e-9);
    }
    for (QRVSmLyingOnEdge* edge : edges) delete edge;
    for (QRVSmVertexLyingOnInside* record : vertices) delete record;
    return std::pair<double, int>{Area(result), result->GetDomainCount()};
  };
  QRVSmCuttingFaceOnShape op(factory.Get(), topData, plate, surface, {&onPlate}, {}, &vertex, 2.0);
  EXPECT_EQ(op.GetOperatorId(), "QRVSmCuttingFaceOnShape");
  const auto [area, shells] = cut(op);
  EXPECT_NEAR(area, 600 + 600, 1e-6);
  EXPECT_EQ(shells, 2);

  // A later vertex on the same edges moves onto their images. One that lacks an edge of its pair keeps its
  // edges, though its faces move; a list of such vertices only is refused.
  QRVSmVertexInterShape later(corner, lyingEdge, face, interEdge, interFace, QRVMathDirection(0, -1, 0), 0);
  QRVSmVertexInterShape apart(corner, lyingEdge, face, nullptr, interFace, QRVMathDirection(0, -1, 0), 0);
  EXPECT_EQ(op.UpdateVerticesInterShape({&later, &apart}), S_OK);
  EXPECT_NEAR(EdgeLength(later.GetEdge()), 30, 1e-9);
  EXPECT_TRUE(op.GetResult()->Contains(later.GetEdge()));
  EXPECT_TRUE(op.GetResult()->Contains(later.GetInterEdge()));
  EXPECT_TRUE(op.GetResult()->Contains(later.GetFace()));
  EXPECT_EQ(apart.GetEdge(), lyingEdge);
  EXPECT_TRUE(op.GetResult()->Contains(apart.GetFace()));
  apart.SetFace(face);
  EXPECT_EQ(op.UpdateVerticesInterShape({&apart}), E_FAIL);
  EXPECT_NE(apart.GetFace(), face);

  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  ASSERT_TRUE(replay);
  QRVKBWStream stream;
  replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                        [&](QRVKBWStream& out) { op.WriteInput(out); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVTopOperator> rebuilt(
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader));
  auto* again = dynamic_cast<QRVSmCuttingFaceOnShape*>(rebuilt.get());
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->GetInterShapeVertex(), nullptr);
  EXPECT_NE(again->GetInterShapeVertex(), &vertex);
  EXPECT_EQ(again->GetInterShapeVertex()->GetInterEdge(), interEdge);
  EXPECT_EQ(again->GetInterShapeVertex()->GetRelimitMode(), QRVSmVertexLyingOnInside::RelimitMini);
  EXPECT_DOUBLE_EQ(again->GetThickness(), 2.0);
  const auto [replayedArea, replayedShells] = cut(*again);
  EXPECT_NEAR(replayedArea, area, 1e-9);
  EXPECT_EQ(replayedShells, shells);

  // Without a vertex there is nothing a record could rebuild.
  QRVSmCuttingFaceOnShape bare(factory.Get(), topData);
  QRVHandle<QRVExtKBWReplay> none;
  none.Adopt(bare.IsRecordable(level, version));
  EXPECT_FALSE(none);
}

// The relimit mode of the vertex's own side chooses its shape in the run: with a second panel beside the
// face, the reliefs go into that panel, square or round, and the other shape stays whole.
TEST_F(CutFaceOnShape, RunShapesTheVertexSideByItsRelimitMode) {
  using Record = QRVSmVertexLyingOnInside;
  struct Case {
    Record::RelimitMode relimit;
    double area;
  };
  for (const auto& [relimit, area] : {Case{Record::RelimitMini, 600 + 1000 + 600},
                                      Case{Record::RelimitMiniSquareRelief, 600 + 1000 - 12 + 600},
                                      Case{Record::RelimitMiniRoundRelief, 600 + 1000 - 12 - 2 * pi + 600}}) {
    SCOPED_TRACE(relimit);
    QRVBody* surface = Panels({0, 50}, {0, 20, 40});
    AddPanels(*surface, {30, 60}, {-20, 0});
    QRVEdge* lyingEdge = EdgeBetween(*surface, {0, 0, 0}, {50, 0, 0});
    QRVEdge* interEdge = EdgeBetween(*surface, {30, -20, 0}, {30, 0, 0});
    QRVSmVertexInterShape vertex(VertexAt(*surface, {30, 0, 0}), lyingEdge, FaceAt(*surface, {25, 10, 0}),
                                 interEdge, FaceAt(*surface, {45, -10, 0}), QRVMathDirection(0, -1, 0),
                                 Record::Default, relimit, 4, 3, 0);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    QRVSmCuttingFaceOnShape op(factory.Get(), topData, plate, surface, {&onPlate}, {}, &vertex, 2.0);
    op.SetFreezeMode(QRVBodyFreezeOff);
    ASSERT_EQ(op.Run(), 1);
    ASSERT_NE(op.GetResult(), nullptr);
    EXPECT_NEAR(Area(op.GetResult()), area, 1e-6);
    EXPECT_EQ(op.GetResult()->GetDomainCount(), 2);
  }
}

// When the other shape ends on a wire, with no face at the vertex, a relief has nothing to open beside it:
// the vertex's side gets the plain minimum, and the wire is cut at the vertex.
TEST_F(CutFaceOnShape, WithoutABoundingFaceAReliefIsReducedToTheMinimum) {
  using Record = QRVSmVertexLyingOnInside;
  for (const auto relimit :
       {Record::RelimitMini, Record::RelimitMiniSquareRelief, Record::RelimitMiniRoundRelief}) {
    SCOPED_TRACE(relimit);
    QRVBody* surface = Panels({0, 50}, {0, 20, 40});
    QRVEdge* lyingEdge = EdgeBetween(*surface, {0, 0, 0}, {50, 0, 0});
    QRVEdge* interEdge = AddWire(*surface, {30, 0, 0}, {30, -20, 0});
    QRVSmVertexInterShape vertex(interEdge->GetVertex(QRVEdge::Start), lyingEdge,
                                 FaceAt(*surface, {25, 10, 0}), interEdge, nullptr, QRVMathDirection(1, 0, 0),
                                 Record::Default, relimit, 4, 3, 0);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    QRVSmCuttingFaceOnShape op(factory.Get(), topData, plate, surface, {&onPlate}, {}, &vertex, 2.0);
    op.SetFreezeMode(QRVBodyFreezeOff);
    ASSERT_EQ(op.Run(), 1);
    ASSERT_NE(op.GetResult(), nullptr);
    EXPECT_NEAR(Area(op.GetResult()), 600 + 1000, 1e-6);
  }
}

// Two shapes that both end on wires at the vertex: no shell changes. The wire through the vertex, hung on
// the panel's corner, is cut there and keeps its part on the panel's side; the wire that ends there stays.
TEST_F(CutFaceOnShape, WithoutFacesOnlyTheWiresAreCut) {
  QRVBody* surface = Panels({0, 50}, {0, 20});
  QRVEdge* through = AddWire(*surface, {80, 0, 0}, {50, 0, 0});
  QRVEdge* ending = AddWire(*surface, {70, 0, 0}, {70, -10, 0});
  QRVSmVertexInterShape vertex(ending->GetVertex(QRVEdge::Start), through, nullptr, ending, nullptr,
                               QRVMathDirection(1, 0, 0), QRVSmVertexLyingOnInside::Mini,
                               QRVSmVertexLyingOnInside::RelimitMini, 0, 0, 0);
  QRVSmCuttingFaceOnShape op(factory.Get(), topData, plate, surface, {}, {}, &vertex, 2.0);
  op.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(op.Run(), 1);
  QRVBody* result = op.GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(Area(result), 1000, 1e-6);
  double length = 0;
  for (QRVWire* wire : WiresOf(*result))
    for (int i = 1; i <= wire->GetCellCount(); ++i) length += wire->GetEdge(i)->GetLength();
  EXPECT_NEAR(length, 20 + 10, 1e-6);
  EXPECT_EQ(VertexAt(*result, {80, 0, 0}, 1e-6), nullptr);
}

// Two bends crossing at a plate's corner, each prolonged 20 past it. Closed on each other, each bend's outer
// skin is relimited where the far skins meet, 4 sin psi past the corner at angle psi; in a flat joint, where
// they meet unrolled, psi (R + K t) = 4.8 psi past it. Each keeps its side of the corner. On one side only,
// the second bend is just disconnected at the corner, its end, and stays whole. The first bend runs 100
// along the plate, the second 60.
TEST_F(CutFaceOnShape, CornerRelimitsOneBendOrBoth) {
  using Record = QRVSmVertexLyingOnInside;
  // The kept part of a bend's outer skin (radius 6) of the given length up to the corner, relimited past it
  // by p(psi) at angle psi: the integral of (length + p(psi)) 6 dpsi over the quarter turn, through the mean
  // of p over it.
  const double closedMean = 8 / pi, flatMean = 4.8 * pi / 4;  // of 4 sin psi and of 4.8 psi
  const auto kept = [](double length, double mean) { return 6 * (length + mean) * pi / 2; };
  const double whole2 = kept(80, 0);
  struct Case {
    Record::RelimitMode relimit;
    Record::ComputeMode compute;
    double first, second;
  };
  const Case cases[] = {
      {Record::RelimitClosed, Record::Closed, kept(100, closedMean), kept(60, closedMean)},
      {Record::RelimitClosed, Record::Default, kept(100, closedMean), whole2},
      {Record::RelimitFlatJoint, Record::FlatJoint, kept(100, flatMean), kept(60, flatMean)},
      {Record::RelimitFlatJoint, Record::Default, kept(100, flatMean), whole2}};
  for (const auto& [relimit, compute, first, second] : cases) {
    SCOPED_TRACE(testing::Message() << relimit << " " << compute);
    const CornerBendSkins skins = MakeCornerBendSkins(*factory);
    ASSERT_NE(skins.sheet.solid, nullptr);
    const CornerCells& cells = skins.outer;
    QRVSmBody holder(configuration.Get());
    holder.Append(cells.bend1Skin);
    holder.Append(cells.bend2Skin);
    QRVSmLyingOnEdge onPlate1(cells.edge1, skins.plateSupports[1], 1, nullptr),
        onPlate2(cells.edge2, skins.plateSupports[1], 1, nullptr);
    QRVSmVertexInterShape vertex(cells.corner, cells.edge1, cells.bend1, cells.edge2, cells.bend2,
                                 QRVMathDirection(0, -1, 0), compute, relimit, 0, 0, 0);
    vertex.SetKFactorSuppport(skins.options.kFactor);
    vertex.SetKFactorInter(skins.options.kFactor);
    ShapeCut op(factory.Get(), topData, skins.sheet.solid, holder.GetBody(), {&onPlate1, &onPlate2}, {},
                &vertex, 2.0);
    QRVListPtrQRVDomain newShells, unchanged;
    ASSERT_EQ(op.CreateNewShells(QRVListPtrQRVDomain{ShellOf(*cells.bend1Skin), ShellOf(*cells.bend2Skin)},
                                 newShells, unchanged),
              S_OK);
    EXPECT_TRUE(unchanged.IsEmpty());
    ASSERT_EQ(newShells.Size(), 2);
    const double areas[] = {first, second};
    for (int k = 1; k <= 2; ++k) {
      double area = 0;
      for (QRVCell* face : newShells[k]->GetAllCells(2)) area += Area(face);
      EXPECT_NEAR(area, areas[k - 1], 1e-6) << "bend " << k;
    }
  }
}

// The same when it is the vertex's own shape that ends on a wire: the other side's relief is reduced to its
// minimum.
TEST_F(CutFaceOnShape, WithoutAFaceOnTheVertexSideTheOtherReliefIsReducedToo) {
  using Record = QRVSmVertexLyingOnInside;
  for (const auto compute : {Record::Mini, Record::MiniSquareRelief, Record::MiniRoundRelief}) {
    SCOPED_TRACE(compute);
    QRVBody* surface = Panels({0, 50}, {0, 20, 40});
    QRVEdge* lyingEdge = EdgeBetween(*surface, {0, 0, 0}, {50, 0, 0});
    QRVEdge* ownEdge = AddWire(*surface, {30, 0, 0}, {30, -20, 0});
    QRVSmVertexInterShape vertex(ownEdge->GetVertex(QRVEdge::Start), ownEdge, nullptr, lyingEdge,
                                 FaceAt(*surface, {25, 10, 0}), QRVMathDirection(1, 0, 0), compute,
                                 Record::RelimitMini, 0, 0, 0);
    vertex.SetInterAxialLength(4);
    vertex.SetInterRadialLength(3);
    QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
    QRVSmCuttingFaceOnShape op(factory.Get(), topData, plate, surface, {&onPlate}, {}, &vertex, 2.0);
    op.SetFreezeMode(QRVBodyFreezeOff);
    ASSERT_EQ(op.Run(), 1);
    ASSERT_NE(op.GetResult(), nullptr);
    EXPECT_NEAR(Area(op.GetResult()), 600 + 1000, 1e-6);
  }
}

// The cutting-wire pipeline on the same two shapes, lying on the plate's bottom: the vertex between them
// gets its cut face, and the cut shapes come back with the lying edge shortened to the part kept. A vertex
// between two shapes whose faces are not in the skin gets no cut face and leaves the skin as it was.
TEST_F(CutFaceOnShape, PipelineCutsAtTheVertexBetweenTwoShapes) {
  QRVBody* surface = Panels({0, 50}, {0, 20});
  AddPanels(*surface, {30, 60}, {-20, 0});
  QRVEdge* lyingEdge = EdgeBetween(*surface, {0, 0, 0}, {50, 0, 0});
  QRVEdge* interEdge = EdgeBetween(*surface, {30, -20, 0}, {30, 0, 0});
  QRVVertex* corner = VertexAt(*surface, {30, 0, 0});
  QRVSmVertexInterShape vertex(corner, lyingEdge, FaceAt(*surface, {25, 10, 0}), interEdge,
                               FaceAt(*surface, {45, -10, 0}), QRVMathDirection(0, -1, 0),
                               QRVSmVertexLyingOnInside::Default, QRVSmVertexLyingOnInside::RelimitMini, 0, 0,
                               0);
  QRVSmVertexInterShape elsewhere(corner, lyingEdge, bottom, interEdge, bottom, QRVMathDirection(0, -1, 0),
                                  QRVSmVertexLyingOnInside::Default, QRVSmVertexLyingOnInside::RelimitMini, 0,
                                  0, 0);
  QRVSmLyingOnEdge onPlate(lyingEdge, bottom, 1, nullptr);
  struct Case {
    const char* name;
    QRVSmVertexInterShape* vertex;
    double area;
    double lying;
  };
  for (const auto& [name, record, area, lying] : {Case{"between the shapes", &vertex, 600 + 600, 30},
                                                  Case{"faces elsewhere", &elsewhere, 1000 + 600, 0}}) {
    SCOPED_TRACE(name);
    QRVSmCuttingWireOperator op(factory.Get(), topData, plate, surface, {record}, {&onPlate}, 2);
    const CuttingOutcome outcome = Resolved(op);
    ASSERT_EQ(outcome.status, S_OK);
    if (lying == 0) {
      // Nothing was cut: no body, no cutting edges.
      EXPECT_FALSE(outcome.body);
      EXPECT_TRUE(outcome.edges.empty());
      EXPECT_NEAR(Area(surface), area, 1e-6);
      continue;
    }
    ASSERT_TRUE(outcome.body);
    EXPECT_NEAR(Area(outcome.body.Get()), area, 1e-6);
    ASSERT_EQ(outcome.edges.size(), 1u);
    EXPECT_NEAR(EdgeLength(outcome.edges[0]->GetEdge()), lying, 1e-9);
  }
}

}  // namespace
