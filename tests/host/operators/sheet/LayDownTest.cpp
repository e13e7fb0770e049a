#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QRVCellBuild.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWJournalItem.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVTrimByThick.h"

namespace {
// The straight line between the points posed on the body with the lay-down's tolerance, sqrt(3) times the
// resolution, or null.
QRVBody* PoseLine(QRVGeoFactory& factory, QRVBody* body, const QRVMathPoint& from, const QRVMathPoint& to) {
  const double tolerance = std::sqrt(3.0) * 0.001;
  std::unique_ptr<QRVHybProject> pose(
      QRVCreateTopPoseSur(&factory, nullptr, Polyline(factory, {from, to}), body, tolerance));
  pose->Run();
  return pose->GetResult();
}

TEST(LayDown, CutsALineAcrossAHoleIntoTwoWiresOnTheBottomFace) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* line = Polyline(factory, {{-10, 30, 0}, {110, 30, 0}});
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, &topData, line, plate));
  layDown->Run();
  QRVBody* laid = layDown->GetResult();

  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(layDown->GetAnalysis(), QRVLayDownOperator::PartlyLaid);
  ASSERT_EQ(laid->GetDomainCount(), 2);
  const double ends[2][2] = {{0, 45}, {55, 100}};
  for (int k = 0; k < 2; ++k) {
    auto* wire = static_cast<QRVWire*>(laid->GetDomain(k + 1));
    QRVVertex *start, *end;
    QRVMathDirection tangent;
    wire->GetExtremities(start, end, &tangent);
    EXPECT_NEAR(start->GetMathPoint().GetX(), ends[k][0], 1e-9);
    EXPECT_NEAR(end->GetMathPoint().GetX(), ends[k][1], 1e-9);
    EXPECT_NEAR(tangent.GetX(), 1, 1e-12);
    // The edge lies on the bottom face, its ends on the border and on the hole's arcs.
    const QRVEdge* edge = wire->GetEdge(1);
    ASSERT_EQ(edge->GetCarriers(plate).Size(), 1);
    EXPECT_EQ(edge->GetCarriers(plate)[1]->GetDimension(), 2);
    for (QRVVertex* vertex : {start, end}) {
      ASSERT_EQ(vertex->GetCarriers(plate).Size(), 1);
      EXPECT_EQ(vertex->GetCarriers(plate)[1]->GetDimension(), 1);
    }
    EXPECT_EQ(QRVLaidSourceOf(*edge), EdgesOf(*line).front());
  }
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Creation).size(), 6u);
}

// A laid edge's source is noted in its factory while the edge lives: laying the line again and again
// leaves nothing behind once each result is freed.
TEST(LayDown, ForgetsTheSourceOfALaidEdgeWhenTheEdgeIsFreed) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* line = Polyline(factory, {{-10, 30, 0}, {110, 30, 0}});
  for (int run = 0; run < 3; ++run) {
    QRVBody* laid = nullptr;
    {
      std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, line, plate));
      layDown->Run();
      laid = layDown->GetResult();
    }
    ASSERT_NE(laid, nullptr);
    for (const QRVEdge* edge : EdgesOf(*laid)) EXPECT_EQ(QRVLaidSourceOf(*edge), EdgesOf(*line).front());
    EXPECT_EQ(factory.State().laidSources.size(), 2u);
    factory.Remove(laid);
    factory.Collect();
    EXPECT_TRUE(factory.State().laidSources.empty()) << "run " << run;
  }
}

TEST(LayDown, GivesNullForAWireOffTheSupportAndWholeForOneOnIt) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* below = Polyline(factory, {{-10, 30, -0.01}, {110, 30, -0.01}});
  const auto bodies = [&] {
    factory.Collect();
    return factory.GetObjectCount(QRVTypeCode::Body);
  };
  const int before = bodies();
  std::unique_ptr<QRVLayDownOperator> off(QRVCreateTopLayDown(&factory, nullptr, below, plate));
  off->Run();
  EXPECT_EQ(off->GetResult(), nullptr);
  // Nothing laid leaves no body behind.
  EXPECT_EQ(bodies(), before);

  // A closed wire that fits stays closed.
  QRVBody* square = Polyline(factory, {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 10, 0}});
  std::unique_ptr<QRVLayDownOperator> on(QRVCreateTopLayDown(&factory, nullptr, square, plate));
  on->Run();
  ASSERT_NE(on->GetResult(), nullptr);
  EXPECT_EQ(on->GetAnalysis(), QRVLayDownOperator::WhollyLaid);
  ASSERT_EQ(on->GetResult()->GetDomainCount(), 1);
  EXPECT_TRUE(static_cast<QRVWire*>(on->GetResult()->GetDomain(1))->IsClosed());
}

// A line tangent to the hole at the vertex where its arcs meet is cut there, and its two pieces, both on
// the bottom face, stay one wire through the vertex they share.
TEST(LayDown, KeepsOneWireThroughASupportVertexItPasses) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* line = Polyline(factory, {{10, 25, 0}, {90, 25, 0}});
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, line, plate));
  layDown->Run();
  ASSERT_NE(layDown->GetResult(), nullptr);
  ASSERT_EQ(layDown->GetResult()->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(layDown->GetResult()->GetDomain(1));
  ASSERT_EQ(wire->GetCellCount(), 2);
  QRVVertex* middle = wire->GetEdge(1)->GetVertex(QRVEdge::End);
  EXPECT_EQ(middle, wire->GetEdge(2)->GetVertex(QRVEdge::Start));
  EXPECT_LT(middle->GetMathPoint().DistanceTo({50, 25, 0}), 1e-9);
  ASSERT_EQ(middle->GetCarriers(plate).Size(), 1);
  EXPECT_EQ(middle->GetCarriers(plate)[1]->GetDimension(), 0);
}

// Lay-downs on one support share what they read of it while it stands; once its lump gives way to
// another, the next lay-down reads it again and lays on the new lump.
TEST(LayDown, ReadsTheSupportAgainOnceItIsEdited) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  const auto wiresLaid = [&] {
    QRVBody* line = Polyline(factory, {{-10, 30, 0}, {110, 30, 0}});
    std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, line, plate));
    layDown->Run();
    return layDown->GetResult() ? layDown->GetResult()->GetDomainCount() : 0;
  };
  EXPECT_EQ(wiresLaid(), 2);
  EXPECT_EQ(wiresLaid(), 2);
  const Sheet plain = MakeSheet(factory, {100, 60, 2});
  plate->RemoveDomain(*plate->GetDomain(1));
  plate->AddDomain(*plain.solid->GetDomain(1));
  EXPECT_EQ(wiresLaid(), 1);
}

// A circle over the border comes back open, as one wire that starts and ends on the border.
TEST(LayDown, OpensACircleThatOverhangsTheBorder) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVBody* circle = Circle(factory, {98, 30, 0}, {0, 0, 1}, 5, {0, 1, 0});
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, circle, plate));
  layDown->Run();
  ASSERT_NE(layDown->GetResult(), nullptr);
  ASSERT_EQ(layDown->GetResult()->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(layDown->GetResult()->GetDomain(1));
  EXPECT_FALSE(wire->IsClosed());
  QRVVertex *start, *end;
  wire->GetExtremities(start, end);
  EXPECT_NEAR(start->GetMathPoint().GetX(), 100, 1e-9);
  EXPECT_NEAR(end->GetMathPoint().GetX(), 100, 1e-9);
}
}  // namespace

namespace {
// The projection form lays only on its covered faces: the line on z = 0 finds nothing on the top face.
TEST(LayDown, ThePoseOperatorLaysOnItsCoveredFacesOnly) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  QRVFace *bottom = nullptr, *top = nullptr;
  for (QRVFace* face : FacesOf(*plate)) {
    const double z = face->GetOwnPoint().GetZ();
    if (face->IsPlanar() && std::abs(z) < 1e-9) bottom = face;
    if (face->IsPlanar() && std::abs(z - 2) < 1e-9) top = face;
  }
  for (QRVFace* covered : {top, bottom}) {
    std::unique_ptr<QRVHybProject> pose(
        QRVCreateTopPoseSur(&factory, nullptr, Polyline(factory, {{-10, 30, 0}, {110, 30, 0}}), plate));
    pose->SetCoveredFaces({covered});
    pose->Run();
    if (covered == top) {
      EXPECT_EQ(pose->GetResult(), nullptr);
    } else {
      ASSERT_NE(pose->GetResult(), nullptr);
      EXPECT_EQ(pose->GetResult()->GetDomainCount(), 2);
    }
  }
}

// A line a few thousandths long that ends on the border across it lies within the tolerance of the border
// over most of its length: it is laid on the bottom face, and only its end on the border edge. A line as
// short along the border is laid on the border edge.
TEST(LayDown, AShortLineThatMeetsTheBorderAcrossItLiesOnTheFace) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  for (const double length : {0.0025, 0.003}) {
    QRVBody* laid = PoseLine(factory, plate, {100 - length, 10, 0}, {100, 10, 0});
    ASSERT_NE(laid, nullptr) << length;
    ASSERT_EQ(laid->GetCellCount(1), 1) << length;
    auto* edge = static_cast<QRVEdge*>(EdgesOf(*laid).front());
    ASSERT_EQ(edge->GetCarriers(plate).Size(), 1) << length;
    EXPECT_EQ(edge->GetCarriers(plate)[1]->GetDimension(), 2) << length;
    const QRVList<QRVCell*> onEnd = edge->GetVertex(QRVEdge::End)->GetCarriers(plate);
    ASSERT_EQ(onEnd.Size(), 1) << length;
    EXPECT_EQ(onEnd[1]->GetDimension(), 1) << length;
  }
  QRVBody* along = PoseLine(factory, plate, {100, 10, 0}, {100, 10.003, 0});
  ASSERT_NE(along, nullptr);
  ASSERT_EQ(along->GetCellCount(1), 1);
  ASSERT_EQ(EdgesOf(*along).front()->GetCarriers(plate).Size(), 1);
  EXPECT_EQ(EdgesOf(*along).front()->GetCarriers(plate)[1]->GetDimension(), 1);
}
}  // namespace

namespace {
// A line that ends on the border of the plate's bottom face within rounding, or within the tolerance of
// it, lies on the face up to that end: it is laid whole, its end on the border edge, whichever way it runs
// and however steeply it meets the border. The tolerant crossing with the border would otherwise clip it
// up to tolerance / sin(angle) short, and leave a sliver between the clipped end and the border.
TEST(LayDown, ALineEndingOnTheBorderWithinRoundingIsLaidWhole) {
  struct Case {
    double degrees;  // the angle at which the line meets the border y = 0
    double offset;   // how far inside the face its end lies
  };
  for (const Case& c : {Case{45, 0}, Case{45, 1e-12}, Case{45, -1e-12}, Case{45, 9e-4}, Case{20, 1e-12},
                        Case{20, 5e-4}, Case{70, -1e-12}})
    for (const bool towardsTheBorder : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.offset << " inside, "
                                      << (towardsTheBorder ? "towards" : "away from") << " the border");
      QRVGeoFactory factory;
      QRVBody* plate = MakeQualifiedPlate(factory, 100, 50);
      const double angle = c.degrees * std::numbers::pi / 180;
      const QRVMathPoint onBorder{70, c.offset, 0};
      const QRVMathPoint inside{70 + 25 * std::cos(angle), c.offset + 25 * std::sin(angle), 0};
      QRVBody* line = Polyline(factory, towardsTheBorder ? std::vector<QRVMathPoint>{inside, onBorder}
                                                         : std::vector<QRVMathPoint>{onBorder, inside});
      std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, line, plate));
      layDown->Run();
      ASSERT_NE(layDown->GetResult(), nullptr);
      EXPECT_EQ(layDown->GetAnalysis(), QRVLayDownOperator::WhollyLaid);
      ASSERT_EQ(layDown->GetResult()->GetDomainCount(), 1);
      const std::vector<QRVEdge*> edges = EdgesOf(*layDown->GetResult());
      ASSERT_EQ(edges.size(), 1u);
      EXPECT_NEAR(edges.front()->GetLength(), 25, 1e-9);
      QRVVertex* end = nullptr;
      for (QRVCell* cell : edges.front()->GetAllCells(0))
        if (cell->GetOwnPoint().DistanceTo(onBorder) < 1e-9) end = static_cast<QRVVertex*>(cell);
      ASSERT_NE(end, nullptr);
      ASSERT_EQ(end->GetCarriers(plate).Size(), 1);
      EXPECT_EQ(end->GetCarriers(plate)[1]->GetDimension(), 1);
    }
}
}  // namespace

namespace {
// Along the border of the bottom face: a line within the resolution of it runs on the border edge, ends
// and all; one a little further off, still within the tolerance, runs beside it in the face, its ends in
// the face too. A line across the border shorter than the tolerance keeps two vertices.
TEST(LayDown, ALineRunsOnTheBorderOnlyWithinTheResolution) {
  QRVGeoFactory factory;
  QRVBody* plate = MakeDrilledPlate(factory);
  for (const auto& [offset, dimension] : {std::pair{0.0005, 1}, std::pair{0.0015, 2}}) {
    SCOPED_TRACE(testing::Message() << offset << " inside");
    QRVBody* laid = PoseLine(factory, plate, {100 - offset, 10, 0}, {100 - offset, 20, 0});
    ASSERT_NE(laid, nullptr);
    ASSERT_EQ(laid->GetCellCount(1), 1);
    auto* edge = static_cast<QRVEdge*>(EdgesOf(*laid).front());
    ASSERT_EQ(edge->GetCarriers(plate).Size(), 1);
    EXPECT_EQ(edge->GetCarriers(plate)[1]->GetDimension(), dimension);
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      const QRVList<QRVCell*> onEnd = edge->GetVertex(side)->GetCarriers(plate);
      ASSERT_EQ(onEnd.Size(), 1);
      EXPECT_EQ(onEnd[1]->GetDimension(), dimension);
    }
  }
  QRVBody* across = PoseLine(factory, plate, {100 - 0.0015, 10, 0}, {100, 10, 0});
  ASSERT_NE(across, nullptr);
  ASSERT_EQ(across->GetCellCount(1), 1);
  auto* edge = static_cast<QRVEdge*>(EdgesOf(*across).front());
  EXPECT_NE(edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End));
  EXPECT_NEAR(edge->GetLength(), 0.0015, 1e-12);
}
}  // namespace

namespace {
constexpr double kRho = 4.801;

// The arc x = x0 - 4 + 4 sin u, y = y0 + 4.801 (pi / 2 - u), u from 0 to `last`, as a spline of 32 cubic
// spans through points of it with its tangents there, the way a cut carried onto a face comes, with the
// tangent at one node tilted in x by `tilt` (per 4.801 along y) as such a cut's may be: a curvature radius
// of 5.76 where it touches the line x = x0 at u = pi / 2.
QRVCurve* SineSpline(QRVGeoFactory& factory, double x0, double y0, double last, double tilt = 0,
                     int tilted = 32) {
  constexpr int spans = 32;
  std::vector<QRVMathPoint> poles;
  std::vector<double> knots;
  std::vector<int> multiplicities;
  const double step = last / spans;
  const auto at = [&](double u) {
    return QRVMathPoint(x0 - 4 + 4 * std::sin(u), y0 + kRho * (QRVPI / 2 - u), 0);
  };
  const auto along = [&](int node) {
    const double u = step * node;
    return QRVMathVector(4 * std::cos(u) + (node == tilted ? tilt : 0), -kRho, 0) * (step / 3);
  };
  for (int i = 0; i < spans; ++i) {
    const double u = step * i;
    poles.push_back(at(u));
    poles.push_back(at(u) + along(i));
    poles.push_back(at(u + step) - along(i + 1));
    knots.push_back(i);
    multiplicities.push_back(i ? 3 : 4);
  }
  poles.push_back(at(last));
  knots.push_back(spans);
  multiplicities.push_back(4);
  return factory.CreateSplineCurve(poles, {}, knots, multiplicities, 3);
}

// The spline (a range of 0 to 32) as a wire, after a straight edge from `from` to its start when given.
QRVBody* SplineWire(QRVGeoFactory& factory, QRVCurve& spline, const QRVMathPoint* from = nullptr) {
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  QRVVertex* start = body->CreateVertex(spline.Eval(QRVCrvParam(0.0)));
  if (from) {
    QRVVertex* first = body->CreateVertex(*from);
    wire->AddCell(*QRVCellBuild::Edge(*body, *factory.CreateLine(*from, start->GetMathPoint()),
                                      {0, from->DistanceTo(start->GetMathPoint())}, *first, *start),
                  1);
  }
  QRVVertex* end = body->CreateVertex(spline.Eval(QRVCrvParam(32.0)));
  wire->AddCell(*QRVCellBuild::Edge(*body, spline, {0, 32}, *start, *end), 1);
  body->AddDomain(*wire);
  return body;
}

// A curve that touches a straight border of the bottom face, as a circle touches its tangent, comes
// within the tolerance of it over a stretch without running along it: it is laid whole on the face, cut
// at the touching point alone, whose vertex lies on the border. Breaking it where the touch comes within
// the tolerance laid a stretch on the border edge and left the rest ending a little off it.
TEST(LayDown, ACurveTouchingAStraightBorderLiesOnTheFaceAndMeetsTheBorderAtOnePoint) {
  struct Case {
    const char* what;
    double x0, y0, last, tilt;  // the sine's, or a circle when last is 0
    QRVMathPoint touch;
    int touchDimension;  // of the border cell that carries the touching point
  };
  const Case cases[] = {
      {"a circle touching the side", 0, 0, 0, 0, {100, 10, 0}, 1},
      {"a sine touching the side", 100, 10, QRVPI, 0, {100, 10, 0}, 1},
      {"a sine ending tangent to the side at the corner", 100, 0, QRVPI / 2, 0, {100, 0, 0}, 0},
      // Its closest approach lies just short of its end, closer than the resolution: the end has no rise
      // to show, and the stretch from where it comes within the tolerance was laid on the side.
      {"a sine reaching the corner just past its touch",
       100,
       kRho * 1e-4,
       QRVPI / 2 + 1e-4,
       0,
       {100, 0, 0},
       0},
      {"a sine ending tangent to the side of a strip at its corner",
       104,
       0,
       QRVPI / 2,
       -1e-4,
       {104, 0, 0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QRVGeoFactory factory;
    QRVBody* plate =
        c.x0 == 104 ? MakeQualifiedPlate(factory, 104, kRho * QRVPI / 2) : MakeDrilledPlate(factory);
    QRVBody* source = c.last ? SplineWire(factory, *SineSpline(factory, c.x0, c.y0, c.last, c.tilt))
                             : Circle(factory, {95, 10, 0}, {0, 0, 1}, 5, {0, 1, 0});
    double length = 0;
    for (QRVEdge* edge : EdgesOf(*source)) length += edge->GetLength();

    std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, source, plate));
    layDown->Run();
    ASSERT_NE(layDown->GetResult(), nullptr);
    EXPECT_EQ(layDown->GetAnalysis(), QRVLayDownOperator::WhollyLaid);
    ASSERT_EQ(layDown->GetResult()->GetDomainCount(), 1) << "the pieces stay one wire through the touch";
    EXPECT_EQ(static_cast<QRVWire*>(layDown->GetResult()->GetDomain(1))->IsClosed(), !c.last);
    double laid = 0;
    for (QRVEdge* edge : EdgesOf(*layDown->GetResult())) {
      laid += edge->GetLength();
      ASSERT_EQ(edge->GetCarriers(plate).Size(), 1);
      EXPECT_EQ(edge->GetCarriers(plate)[1]->GetDimension(), 2) << "no piece runs on the border";
    }
    EXPECT_NEAR(laid, length, 1e-4);
    QRVVertex* touch = nullptr;
    for (QRVCell* cell : layDown->GetResult()->GetAllCells(0))
      if (cell->GetOwnPoint().DistanceTo(c.touch) < 1e-7) touch = static_cast<QRVVertex*>(cell);
    ASSERT_NE(touch, nullptr) << "a vertex at the touching point";
    ASSERT_EQ(touch->GetCarriers(plate).Size(), 1);
    EXPECT_EQ(touch->GetCarriers(plate)[1]->GetDimension(), c.touchDimension);
  }
}

// Such a cut, ending tangent to the plate's side at its corner, its tangent there tilted a little out of
// the plate, is cut through the thickness: the side face goes up to the corner, and the plate loses what
// lies beyond the cut, 4 x (60 - 4.801 pi / 2) + 4 x 4.801 (pi / 2 - 1) of its area.
TEST(LayDown, ACutLaidTangentToTheBorderAtACornerIsCutThroughTheThickness) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  const QRVMathPoint top{96, 60, 0};
  QRVBody* cut = SplineWire(factory, *SineSpline(factory, 100, 0, QRVPI / 2, -1e-4), &top);
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, cut, sheet.solid));
  layDown->Run();
  QRVBody* laid = layDown->GetResult();
  ASSERT_NE(laid, nullptr);
  ASSERT_EQ(layDown->GetAnalysis(), QRVLayDownOperator::WhollyLaid);
  QRVKBWJournalList journal;
  const QRVTopData data(nullptr, &journal);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(&data, laid, sheet.solid, sheet.bottom, 0, 2));
  for (QRVEdge* edge : EdgesOf(*laid))
    trim->SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, {0, 0, 1}, {50, 30, 0}));
  ASSERT_EQ(trim->Run(), 0);
  const double lost = 4 * (60 - kRho * QRVPI / 2) + 4 * kRho * (QRVPI / 2 - 1);
  ExpectSoundSolid(*trim->GetResult(), sheet.Volume() - 2 * lost);
}
}  // namespace

namespace {
// A skin that touches itself: the wall z = 0 (0 <= y <= 60) and a leg folded under it, down the edge
// y = 60, back along z = -6 and up the plane y = 50, whose free edge rests on the wall along y = 50. A
// line inside the wall 0.00075 beside that edge lies on the wall, its ends too, the one at x = 0 on the
// wall's border there and not on the leg's corner: the leg's edge cuts nothing of the wall. Laid on it, a
// relief's side inside the wall went with the leg's free border, and the wall was not cut along it. A
// line up the leg still ends on the leg's edge, which is its own border.
TEST(LayDown, AFaceThatHoldsALineInsideCarriesItBesideAnotherFacesEdgeThatRestsOnIt) {
  QRVGeoFactory factory;
  const QRVMathPoint tip{0, 50, 0};
  QRVBody* profile = Polyline(factory, {tip, {0, 50, -6}, {0, 60, -6}, {0, 60, 0}, {0, 0, 0}});
  QRVBody* skin = Sweep(factory, profile, {0, 0, 0}, {100, 0, 0});
  ASSERT_NE(skin, nullptr);
  const QRVFace* wall = FaceAt(*skin, {50, 30, 0});
  const QRVFace* leg = FaceAt(*skin, {50, 50, -3});
  ASSERT_TRUE(wall && leg && wall != leg);
  const double beside = 50.00075;
  for (const double from : {10.0, 0.0}) {
    SCOPED_TRACE(testing::Message() << "from x = " << from);
    QRVBody* laid = PoseLine(factory, skin, {from, beside, 0}, {40, beside, 0});
    ASSERT_NE(laid, nullptr);
    ASSERT_EQ(laid->GetCellCount(1), 1);
    const QRVEdge* edge = EdgesOf(*laid).front();
    ASSERT_EQ(edge->GetCarriers(skin).Size(), 1);
    EXPECT_EQ(edge->GetCarriers(skin)[1], wall);
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      const QRVList<QRVCell*> onEnd = edge->GetVertex(side)->GetCarriers(skin);
      ASSERT_EQ(onEnd.Size(), 1);
      const bool onBorder = edge->GetPointAt(side).GetX() < 1e-9;
      EXPECT_EQ(onEnd[1]->GetDimension(), onBorder ? 1 : 2);
      if (onBorder) {
        EXPECT_TRUE(onEnd[1]->IsBorder(wall));
      }
    }
  }
  QRVBody* up = PoseLine(factory, skin, {20, 50, -3}, {20, 50, 0});
  ASSERT_NE(up, nullptr);
  const QRVEdge* edge = EdgesOf(*up).front();
  ASSERT_EQ(edge->GetCarriers(skin).Size(), 1);
  EXPECT_EQ(edge->GetCarriers(skin)[1], leg);
  const QRVList<QRVCell*> onTip = edge->GetVertex(QRVEdge::End)->GetCarriers(skin);
  ASSERT_EQ(onTip.Size(), 1);
  EXPECT_EQ(onTip[1]->GetDimension(), 1);
  EXPECT_TRUE(onTip[1]->IsBorder(leg));
}
}  // namespace
