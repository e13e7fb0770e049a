// The cutting-wire operator on real skins: walls standing across a sheet the way a flange's end stands
// on its support, with corners on the sheet's border. The vertices no single wire serves are cut along
// the boundary of their support region; pairs of corners that must be cut by one wire are paired.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVBendoraFaceTypeAttr.h"
#include "QRVSmCuttingWireBoundSupport.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmErrorData.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVTopologyChecks.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

class CuttingWireSkins : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  // A wall 10 high standing on a face of the sheet along its foot from a to b, laid on the sheet's cells;
  // its foot keeps material on side 1 and lies on the face.
  struct Wall {
    QRVBody* skin = nullptr;
    std::unique_ptr<QRVSmLyingOnEdge> foot;
    QRVVertex *start = nullptr, *end = nullptr;  // its corners at a and b
    QRVEdge *startRiser = nullptr, *endRiser = nullptr;
  };
  Wall MakeWall(QRVBody& sheet, QRVFace& face, const QRVMathPoint& a, const QRVMathPoint& b,
                QRVBody* skin = nullptr, const QRVMathVector& up = {0, 0, 10}) {
    QRVBody* wall = Sweep(*factory, Polyline(*factory, {a, b}), a, a + up);
    LayOn(*wall, face, sheet);
    if (skin) {
      skin->AddDomain(*wall->GetDomain(1));
      wall = skin;
    }
    return {wall,
            std::make_unique<QRVSmLyingOnEdge>(EdgeBetween(*wall, a, b), &face, 1, nullptr),
            VertexAt(*wall, a),
            VertexAt(*wall, b),
            EdgeBetween(*wall, a, a + up),
            EdgeBetween(*wall, b, b + up)};
  }
  static QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    return SheetTest::VertexAt(body, point, 1e-6);
  }
  static double WireLength(const QRVBody& body) {
    double length = 0;
    for (QRVDomain* domain : body.GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain))
        for (int i = 1; i <= wire->GetCellCount(); ++i) length += wire->GetEdge(i)->GetLength();
    return length;
  }

  using Outcome = CuttingOutcome;
  Outcome Resolve(QRVBody* support, QRVBody* surface, const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                  const QRVListPtrQRVSmLyingOnEdge& lying) {
    QRVSmCuttingWireOperator op(factory.Get(), topData, support, surface, vertices, lying, 2);
    return Resolved(op);
  }

  // A bent sheet: its first wall's bottom lies on z = 0 for 0 <= x <= 100 and 0 <= y <= 60, the bend
  // rises from its tangent line x = 0. Its skin faces carry their types.
  Sheet BentSheet() {
    Sheet sheet = MakeSheet(*factory, {100, 60, 2, kHalfTurn / 2, 3, 30});
    for (QRVFace* face : sheet.bottomFaces) Typed(*face, QRVSmBottomFace);
    for (QRVFace* face : sheet.topFaces) Typed(*face, QRVSmTopFace);
    return sheet;
  }
  static void Typed(QRVFace& face, QRVSmFaceType type) {
    auto* attribute = new QRVBendoraFaceTypeAttr;
    attribute->SetType(type);
    face.PutAttribute(attribute);
  }

  // The bent sheet with a wall standing on its first wall along y = 20, from the bend's tangent line
  // x = 0 to x = 30, and the first wall's bottom face, the tangent line and the bend the wall's corner
  // on that line meets.
  struct WallOnTheTangentLine {
    Sheet sheet;
    QRVFace* first = nullptr;
    QRVEdge* tangentLine = nullptr;
    QRVFace* bend = nullptr;
    Wall wall;
  };
  void StandWallOnTheTangentLine(WallOnTheTangentLine& setup) {
    setup.sheet = BentSheet();
    setup.first = setup.sheet.bottomFaces.front();
    setup.tangentLine = EdgeBetween(*setup.sheet.solid, {0, 0, 0}, {0, 60, 0});
    setup.bend = FaceAt(*setup.sheet.solid, {-1, 30, 0.1});
    ASSERT_TRUE(setup.first && setup.tangentLine && setup.bend);
    setup.wall = MakeWall(*setup.sheet.solid, *setup.first, {0, 20, 0}, {30, 20, 0});
  }
};

// A wall standing on the first wall along y = 20 from the bend's tangent line: its corner on that line is
// left to the bound-support wire (compute mode 0), which cuts the skin along the tangent line from the
// corner to the sheet's border, the way the cutting direction goes. The wall's faces stay whole.
TEST_F(CuttingWireSkins, CornerOnATangentLineIsCutAlongItToTheBorder) {
  struct Case {
    QRVMathDirection direction;
    QRVMathPoint border;
    double length;
  };
  const Case cases[] = {{{0, 1, 0}, {0, 60, 0}, 40}, {{0, -1, 0}, {0, 0, 0}, 20}};
  for (const auto& [direction, border, length] : cases) {
    SCOPED_TRACE(length);
    WallOnTheTangentLine setup;
    ASSERT_NO_FATAL_FAILURE(StandWallOnTheTangentLine(setup));
    auto& [sheet, first, tangentLine, bend, wall] = setup;
    const double wallArea = QRVBodyArea(*wall.skin);
    // The direction is given, not computed: a skin without wires has nothing to compute it from, and the
    // computed one would be the same whichever way the corner cuts.
    using Vertex = QRVSmVertexLyingOnInside;
    QRVSmVertexLyingOnInsideEdge corner(wall.start, wall.startRiser, direction, first, tangentLine, bend,
                                        Vertex::Default, Vertex::NoRelimit, 0, 0, 0);

    const Outcome outcome = Resolve(sheet.solid, wall.skin, {&corner}, {wall.foot.get()});
    ASSERT_EQ(outcome.status, S_OK);
    ASSERT_TRUE(outcome.body);
    EXPECT_NE(outcome.body.Get(), wall.skin);
    EXPECT_NEAR(QRVBodyArea(*outcome.body), wallArea, 1e-6);
    EXPECT_NEAR(WireLength(*outcome.body), length, 1e-6);
    EXPECT_NE(VertexAt(*outcome.body, border), nullptr);
    EXPECT_TRUE(outcome.warnings.empty());

    // The foot, and the new edge on the first wall with the material on one side of it.
    ASSERT_EQ(outcome.edges.size(), 2u);
    int cut = 0;
    for (const auto& edge : outcome.edges) {
      EXPECT_TRUE(outcome.body->Contains(edge->GetEdge()));
      EXPECT_NE(edge->GetSide(), 0);
      if (std::abs(edge->GetEdge()->GetLength() - length) < 1e-6) ++cut;
    }
    EXPECT_EQ(cut, 1);
  }
}

// A closed end on the bend's tangent line whose cut face cannot be made (the wall stands alone: no
// neighbour's wall gives the mitre). Against an end that is not closed the corner falls back to the cut
// along the tangent line, with the warning that says so on the bend. Where both ends are closed there is
// no fallback: cut along the border, the corner would be left open where both walls ask for it closed,
// so the run fails saying the corner could not be cut, with no body and no warning.
TEST_F(CuttingWireSkins, AClosedEndWhoseCutFailsFallsBackOnlyAgainstAnEndThatIsNotClosed) {
  using Vertex = QRVSmVertexLyingOnInside;
  struct Case {
    Vertex::ComputeMode neighbour;
    const char* warning;  // the fallback's warning, or none where the run fails
  };
  for (const Case& c :
       {Case{Vertex::Default, "QRVBendoraInputError_ERR_0425"}, Case{Vertex::Closed, nullptr}}) {
    SCOPED_TRACE(c.neighbour);
    WallOnTheTangentLine setup;
    ASSERT_NO_FATAL_FAILURE(StandWallOnTheTangentLine(setup));
    auto& [sheet, first, tangentLine, bend, wall] = setup;
    QRVSmVertexLyingOnInsideEdge corner(wall.start, wall.startRiser, QRVMathDirection(0, -1, 0), first,
                                        tangentLine, bend, c.neighbour, Vertex::RelimitClosed, 0, 0, 0);
    QRVError::QRVCleanLastError();
    const Outcome outcome = Resolve(sheet.solid, wall.skin, {&corner}, {wall.foot.get()});
    if (c.warning) {
      ASSERT_EQ(outcome.status, S_OK);
      ASSERT_TRUE(outcome.body);
      EXPECT_NEAR(WireLength(*outcome.body), 20, 1e-6);
      ASSERT_EQ(outcome.warnings.size(), 1u);
      EXPECT_EQ(outcome.warnings[0]->GetErrorId(), c.warning);
      auto* onCell = dynamic_cast<QRVSmErrorDataCell*>(outcome.warnings[0].get());
      ASSERT_NE(onCell, nullptr);
      EXPECT_EQ(onCell->GetCell(), bend);
      EXPECT_FALSE(QRVError::TakePendingError());
    } else {
      ExpectFailedSaying(outcome, "QRVBendoraInputError_ERR_0429");
    }
  }
}

// A cut that cannot be finished fails saying why, and leaves neither a body nor an error pending: the
// corner on the tangent line is left to the bound-support wire, but it names no support edge for that
// wire to start along, so that wire fails without an error of its own.
TEST_F(CuttingWireSkins, ACutThatCannotBeFinishedSaysWhy) {
  const Sheet sheet = BentSheet();
  QRVFace* first = sheet.bottomFaces.front();
  QRVFace* bend = FaceAt(*sheet.solid, {-1, 30, 0.1});
  ASSERT_TRUE(first && bend);
  Wall wall = MakeWall(*sheet.solid, *first, {0, 20, 0}, {30, 20, 0});
  using Vertex = QRVSmVertexLyingOnInside;
  QRVSmVertexLyingOnInsideFace inside(wall.end, wall.endRiser, QRVMathDirection(0, 1, 0), first);
  QRVSmVertexLyingOnInsideEdge onTangentLine(wall.start, wall.startRiser, QRVMathDirection(0, 1, 0), first,
                                             nullptr, bend, Vertex::Default, Vertex::NoRelimit, 0, 0, 0);
  QRVError::QRVCleanLastError();
  const Outcome outcome = Resolve(sheet.solid, wall.skin, {&inside, &onTangentLine}, {wall.foot.get()});
  ExpectFailedSaying(outcome, "QRVBendoraInternalError_ERR_0004");
  EXPECT_FALSE(QRVError::TakePendingError());
}

// The bound-support wire's own steps, to read the lying-on edges it makes of a wire body.
class BoundProbe : public QRVSmCuttingWireBoundSupport {
 public:
  using QRVSmCuttingWireBoundSupport::QRVSmCuttingWireBoundSupport;
  HRESULT Wires(QRVBody*& wire, QRVBody*& support) { return CreateWireBody(wire, support); }
  HRESULT Lying(QRVBody* support, const QRVListPtrQRVCell& images, QRVListPtrQRVSmLyingOnEdge& lying) {
    return CreateLyingOnEdges(support, {}, images, lying);
  }
};

// A corner on the first tangent line whose lying-on path runs across the bend to a vertex standing on
// the second tangent line: the wire copies the first tangent line from the corner on and the second one
// whole. The first is split at the corner, which puts its piece after the second in the wire body, yet
// each copy keeps the support face of the edge it copies.
TEST_F(CuttingWireSkins, BoundaryWireEdgesKeepTheFacesOfTheEdgesTheyCopy) {
  const Sheet sheet = BentSheet();
  QRVFace* first = sheet.bottomFaces.front();
  QRVEdge* firstLine = EdgeBetween(*sheet.solid, {0, 0, 0}, {0, 60, 0});
  QRVEdge* secondLine = EdgeBetween(*sheet.solid, {-5, 0, 5}, {-5, 60, 5});
  QRVFace* bend = FaceAt(*sheet.solid, {-1, 30, 0.1});
  ASSERT_TRUE(first && firstLine && secondLine && bend);
  QRVVertex* secondEnd = VertexAt(*sheet.solid, {-5, 60, 5});
  ASSERT_TRUE(secondEnd);
  Wall wall = MakeWall(*sheet.solid, *first, {0, 20, 0}, {-5, 60, 5});
  wall.foot->SetSupport(bend);
  using Vertex = QRVSmVertexLyingOnInside;
  QRVSmVertexLyingOnInsideEdge corner(wall.start, wall.startRiser, QRVMathDirection(0, 1, 0), first,
                                      firstLine, bend, Vertex::Default, Vertex::NoRelimit, 0, 0, 0);
  QRVSmVertexLyingOnInsideVertex stop(wall.end, wall.endRiser, QRVMathDirection(0, -1, 0), secondEnd,
                                      {secondLine}, bend, {});
  BoundProbe probe(factory.Get(), topData, sheet.solid, wall.skin, {wall.foot.get()}, {&corner, &stop}, {});
  QRVBody *wire = nullptr, *support = nullptr;
  probe.Wires(wire, support);
  ASSERT_TRUE(wire);
  QRVListPtrQRVSmLyingOnEdge lying;
  probe.Lying(support, wire->GetAllCells(1), lying);
  // The split piece of the first line comes after the second line in the wire body.
  const QRVListPtrQRVCell edges = wire->GetAllCells(1);
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_NEAR(static_cast<QRVEdge*>(edges[1])->GetOwnPoint().GetX(), -5, 1e-6);
  ASSERT_EQ(lying.Size(), 2);
  // The path leaves the corner with side -1 (the corner starts the foot, whose material is on side 1):
  // the first line runs the way the corner cuts and keeps it, the second is reached at its end and turns
  // it.
  for (QRVSmLyingOnEdge* edge : lying) {
    const bool onFirstLine = std::abs(edge->GetEdge()->GetOwnPoint().GetX()) < 1e-6;
    EXPECT_EQ(edge->GetSupport(), onFirstLine ? static_cast<QRVCell*>(first) : bend) << onFirstLine;
    EXPECT_EQ(edge->GetSide(), onFirstLine ? -1 : 1) << onFirstLine;
    EXPECT_NEAR(edge->GetEdge()->GetLength(), onFirstLine ? 40 : 60, 1e-6) << onFirstLine;
    delete edge;
  }
  factory->Remove(wire);
  if (support) factory->Remove(support);
}

// A tangent wire from a wall's corner on a border of the first wall runs to the corner where that border
// meets the bend's tangent line: it arrives along the line, coming from inside the sheet, so that the
// whole wire lies on the first wall, whether its target is the line's last vertex (border y = 60) or its
// first (border y = 0).
TEST_F(CuttingWireSkins, TangentWireArrivesAlongItsTargetEdgeFromInsideTheSheet) {
  for (const double y : {60.0, 0.0}) {
    SCOPED_TRACE(y);
    const Sheet sheet = BentSheet();
    QRVFace* first = sheet.bottomFaces.front();
    QRVEdge* border = EdgeBetween(*sheet.solid, {0, y, 0}, {100, y, 0});
    QRVFace* side = FaceAt(*sheet.solid, {50, y, 1});
    ASSERT_TRUE(first && border && side);
    Wall wall = MakeWall(*sheet.solid, *first, {30, y, 0}, {60, y, 0});
    wall.foot->SetSupport(border);
    QRVSmCuttingWireTangent wire(factory.Get(), topData, sheet.solid, wall.skin, {wall.foot.get()},
                                 QRVMathDirection(-1, 0, 0), wall.start, wall.startRiser, side, border,
                                 first);
    wire.SetFreezeMode(QRVBodyFreezeOff);
    ASSERT_EQ(wire.Run(), 1);
    QRVBody* cut = wire.GetResult();
    ASSERT_TRUE(cut);
    // The sheet spans 0 <= y <= 60: the wire's edges from the target bulge towards its middle.
    int pieces = 0;
    for (QRVDomain* domain : cut->GetDomains()) {
      auto* path = dynamic_cast<QRVWire*>(domain);
      if (!path || path->GetVertexPosition(VertexAt(*cut, {0, y, 0})) < 0) continue;
      for (int i = 1; i <= path->GetCellCount(); ++i, ++pieces) {
        EXPECT_LT(std::abs(path->GetEdge(i)->GetOwnPoint().GetY() - 30), 30 - 1e-3);
      }
    }
    EXPECT_GT(pieces, 0);
  }
}

// Corners on the sheet's border lie beside its side faces: the bound-support wire drops them, and with
// nothing left to cut the run succeeds without a body.
TEST_F(CuttingWireSkins, CornersOnTheSheetsBorderAreDroppedSilently) {
  const Sheet sheet = BentSheet();
  QRVFace* first = sheet.bottomFaces.front();
  QRVEdge* near = EdgeBetween(*sheet.solid, {0, 0, 0}, {100, 0, 0});
  QRVEdge* far = EdgeBetween(*sheet.solid, {0, 60, 0}, {100, 60, 0});
  QRVFace* nearSide = FaceAt(*sheet.solid, {50, 0, 1});
  QRVFace* farSide = FaceAt(*sheet.solid, {50, 60, 1});
  ASSERT_TRUE(first && near && far && nearSide && farSide);
  Wall wall = MakeWall(*sheet.solid, *first, {50, 0, 0}, {50, 60, 0});
  using Vertex = QRVSmVertexLyingOnInside;
  QRVSmVertexLyingOnInsideEdge start(wall.start, wall.startRiser, QRVMathDirection(-1, 0, 0), first, near,
                                     nearSide, Vertex::Default, Vertex::NoRelimit, 0, 0, 0);
  QRVSmVertexLyingOnInsideEdge end(wall.end, wall.endRiser, QRVMathDirection(-1, 0, 0), first, far, farSide,
                                   Vertex::Default, Vertex::NoRelimit, 0, 0, 0);

  const Outcome outcome = Resolve(sheet.solid, wall.skin, {&start, &end}, {wall.foot.get()});
  EXPECT_EQ(outcome.status, S_OK);
  EXPECT_FALSE(outcome.body);
  EXPECT_TRUE(outcome.edges.empty());
  EXPECT_TRUE(outcome.warnings.empty());
}

// Two closed corners across the bend, one on each tangent line, both bounded by the bend's bottom and
// cutting the same way, on a skin of two walls: they must be cut by one wire, which the closed treatment
// cannot do; one warning names the bend, and the second corner gets no wire of its own.
TEST_F(CuttingWireSkins, ClosedCornersThatMustConnectAreReportedOnce) {
  const Sheet sheet = BentSheet();
  QRVFace* first = sheet.bottomFaces.front();
  QRVFace* bend = sheet.bottomFaces[1];
  QRVFace* second = sheet.bottomFaces.back();
  QRVEdge* firstLine = EdgeBetween(*sheet.solid, {0, 0, 0}, {0, 60, 0});
  QRVEdge* secondLine = EdgeBetween(*sheet.solid, {-5, 0, 5}, {-5, 60, 5});
  ASSERT_TRUE(firstLine && secondLine);
  Wall one = MakeWall(*sheet.solid, *first, {0, 20, 0}, {30, 20, 0});
  Wall other = MakeWall(*sheet.solid, *second, {-5, 20, 5}, {-5, 20, 35}, one.skin, {10, 0, 0});
  ASSERT_TRUE(other.start && other.startRiser);
  const QRVMathDirection along(0, -1, 0);
  using Vertex = QRVSmVertexLyingOnInside;
  QRVSmVertexLyingOnInsideEdge a(one.start, one.startRiser, along, first, firstLine, bend, Vertex::Closed,
                                 Vertex::NoRelimit, 0, 0, 0);
  QRVSmVertexLyingOnInsideEdge b(other.start, other.startRiser, along, second, secondLine, bend,
                                 Vertex::Closed, Vertex::NoRelimit, 0, 0, 0);

  const Outcome outcome = Resolve(sheet.solid, one.skin, {&a, &b}, {one.foot.get(), other.foot.get()});
  EXPECT_EQ(outcome.status, S_OK);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0]->GetErrorId(), "QRVBendoraInputError_ERR_0425");
  EXPECT_EQ(outcome.warnings[0]->GetErrorCatalog(), "QRVBendoraInputError");
  auto* onCell = dynamic_cast<QRVSmErrorDataCell*>(outcome.warnings[0].get());
  ASSERT_NE(onCell, nullptr);
  EXPECT_EQ(onCell->GetCell(), bend);
}

}  // namespace
