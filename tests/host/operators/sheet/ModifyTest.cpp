#include <gtest/gtest.h>

#include <memory>

#include "QRVCellBuild.h"
#include "QRVKBWJournalItem.h"
#include "QRVTopSplines.h"
#include "SheetFixtures.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVTopModify.h"

namespace {
// A flange shell whose root runs along the plate's bottom border at x = 100, from y0 to y1.
struct FlangeOnPlate {
  QRVGeoFactory factory;
  Sheet sheet = MakeSheet(factory, {});
  QRVBody* flange = nullptr;
  QRVEdge* root = nullptr;

  FlangeOnPlate(double y0, double y1) {
    WireDrawing profile(factory, {100, y0, 0});
    profile.ArcAbout({100, y0, 5}, {0, -1, 0}, QRVPIBY2).LineTo({105, y0, 15});
    flange = Sweep(factory, profile.Body(), {100, y0, 0}, {100, y1, 0});
    root = EdgeBetween(*flange, {100, y0, 0}, {100, y1, 0});
  }

  // The root laid on the plate, and the flange modified by it.
  QRVBody* Modify(QRVKBWJournalList* journal) {
    QRVBody* wire = factory.CreateBody();
    QRVWire* domain = wire->CreateWire();
    domain->AddCell(*root, 1);
    wire->AddDomain(*domain);
    std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, wire, sheet.solid));
    layDown->Run();
    const QRVTopData topData(nullptr, journal);
    std::unique_ptr<QRVTopModify> modify(QRVCreateModify(flange, &topData, 2));
    for (QRVEdge* laid : EdgesOf(*layDown->GetResult())) modify->AddLaidEdge(laid);
    modify->SetSupport(sheet.solid);
    modify->Run();
    return modify->GetResult();
  }
};

// The result of laying an edge of the curve over the range, between vertices at the two points, on the
// sheet and of replacing it by the edge that lies on the sheet; null when either step gives nothing.
QRVBody* LaidAndModified(QRVGeoFactory& factory, const Sheet& sheet, QRVCurve& curve,
                         const QRVCrvLimits& range, const QRVMathPoint& from, const QRVMathPoint& to,
                         QRVVertex*& start, QRVVertex*& end) {
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  start = body->CreateVertex(from);
  end = body->CreateVertex(to);
  wire->AddCell(*QRVCellBuild::Edge(*body, curve, range, *start, *end), 1);
  body->AddDomain(*wire);
  std::unique_ptr<QRVLayDownOperator> layDown(QRVCreateTopLayDown(&factory, nullptr, body, sheet.solid));
  layDown->Run();
  if (!layDown->GetResult()) return nullptr;
  std::unique_ptr<QRVTopModify> modify(QRVCreateModify(body, nullptr, 2));
  for (QRVEdge* laid : EdgesOf(*layDown->GetResult())) modify->AddLaidEdge(laid);
  modify->SetSupport(sheet.solid);
  modify->Run();
  return modify->GetResult();
}

TEST(Modify, ReplacesTheLaidEdgeByANewOneThatLiesOnTheSupport) {
  FlangeOnPlate part(0, 60);
  QRVKBWJournalList journal;
  QRVBody* result = part.Modify(&journal);

  const std::vector<QRVFace*> before = FacesOf(*part.flange), after = FacesOf(*result);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NE(after[0], before[0]);  // the bend held the root
  EXPECT_EQ(after[1], before[1]);  // the leg did not
  QRVEdge* root = EdgeBetween(*result, {100, 0, 0}, {100, 60, 0});
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root, part.root);
  EXPECT_EQ(root->GetVertex(QRVEdge::Start), part.root->GetVertex(QRVEdge::Start));
  EXPECT_EQ(root->GetTangent(root->GetParam(QRVEdge::Start)).GetY(),
            part.root->GetTangent(part.root->GetParam(QRVEdge::Start)).GetY());
  ASSERT_EQ(root->GetCarriers(part.sheet.solid).Size(), 1);
  EXPECT_EQ(root->GetCarriers(part.sheet.solid)[1]->GetDimension(), 1);
  // The existing vertices gain the links of the laid ones: the plate's corners.
  EXPECT_EQ(root->GetVertex(QRVEdge::Start)->GetCarriers(part.sheet.solid)[1]->GetDimension(), 0);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 2u);
}

// A root longer than the border is laid only in part: it is split to match, and only the piece on the
// support lies on it.
TEST(Modify, SplitsAnEdgeLaidOnlyInPart) {
  FlangeOnPlate part(-10, 70);
  QRVKBWJournalList journal;
  QRVBody* result = part.Modify(&journal);

  int linked = 0, pieces = 0;
  for (QRVEdge* edge : EdgesOf(*result)) {
    const QRVMathPoint middle = edge->GetOwnPoint();
    if (std::abs(middle.GetX() - 100) > 1e-9 || std::abs(middle.GetZ()) > 1e-9) continue;
    ++pieces;
    linked += !edge->GetCarriers(part.sheet.solid).IsEmpty();
  }
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 3u + 1);
}

// A wire edge whose end vertex lies a hair past the end of its curve, as a joint folded back onto a bend as
// a helix may end, is laid whole on the plate, and the edge that replaces it lies on the face all along.
// The foot of that vertex on a spline was sought inside the range alone and fell back on its start: the
// laid piece ran from the start to the start, and the new edge carried nothing.
TEST(Modify, AnEdgeEndingJustPastItsCurveLiesOnTheSupportAllAlong) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVCurve* curve = QRVCreateCurveThroughPoints(factory, {{20, 10, 0}, {35, 22, 0}, {50, 30, 0}});
  ASSERT_NE(curve, nullptr);
  const QRVCrvLimits range = curve->GetLimits();
  QRVMathVector along = curve->EvalFirstDeriv(range.GetHigh());
  along.Normalize();
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  QRVBody* result = LaidAndModified(factory, sheet, *curve, range, curve->Eval(range.GetLow()),
                                    curve->Eval(range.GetHigh()) + 5e-4 * along, start, end);
  ASSERT_NE(result, nullptr);

  const std::vector<QRVEdge*> edges = EdgesOf(*result);
  ASSERT_EQ(edges.size(), 1u);
  const QRVList<QRVCell*> carriers = edges.front()->GetCarriers(sheet.solid);
  ASSERT_EQ(carriers.Size(), 1);
  EXPECT_EQ(carriers[1], sheet.bottomFaces[0]);
  EXPECT_EQ(edges.front()->GetVertex(QRVEdge::End), end);
  EXPECT_FALSE(end->GetCarriers(sheet.solid).IsEmpty());
}

// So too on an arc: a vertex a hair past either end of the arc has its foot at that end, not a turn away,
// where the piece laid from it would run round the rest of the circle.
TEST(Modify, AnArcEndingJustPastEitherEndLiesOnTheSupportAllAlong) {
  for (const bool pastStart : {false, true}) {
    SCOPED_TRACE(pastStart ? "past its start" : "past its end");
    QRVGeoFactory factory;
    const Sheet sheet = MakeSheet(factory, {});
    QRVCurve* circle = factory.CreateCircle(
        QRVMathPlane({40, 30, 0}, QRVMathVector{1, 0, 0}, QRVMathVector{0, 1, 0}), 10, 0, 2 * QRVPI);
    const double hair = 5e-4 / 10;
    const QRVCrvLimits range(0, QRVPIBY2);
    QRVVertex* start = nullptr;
    QRVVertex* end = nullptr;
    QRVBody* result = LaidAndModified(factory, sheet, *circle, range, circle->Eval(pastStart ? -hair : 0),
                                      circle->Eval(pastStart ? QRVPIBY2 : QRVPIBY2 + hair), start, end);
    ASSERT_NE(result, nullptr);

    const std::vector<QRVEdge*> edges = EdgesOf(*result);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges.front()->GetVertex(QRVEdge::Start), start);
    EXPECT_EQ(edges.front()->GetVertex(QRVEdge::End), end);
    EXPECT_FALSE(edges.front()->GetCarriers(sheet.solid).IsEmpty());
  }
}

// A spline that loops back through one of its ends, its vertex there a hair from the curve's end and on
// the loop, is laid whole on the plate, and the edge that replaces it runs its whole range on the face. The
// piece was placed by the feet of its ends on the curve, and the foot of that vertex was on the loop: the
// piece then spanned only part of the range, and the new edge over it all carried nothing, or the new edge
// stopped where the loop passes the end.
TEST(Modify, ASplineThatLoopsBackThroughAnEndLiesOnTheSupportAllAlong) {
  const QRVMathPoint end{20, 20, 0}, vertex{20, 20 + 2e-6, 0};
  const struct {
    const char* name;
    std::vector<QRVMathPoint> points;
    bool atStart;
  } cases[] = {
      {"through its start", {end, {40, 10, 0}, {50, 30, 0}, {30, 40, 0}, vertex, {18, 16, 0}}, true},
      {"through its end", {{22, 24, 0}, vertex, {30, 40, 0}, {50, 30, 0}, {40, 10, 0}, end}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    QRVGeoFactory factory;
    const Sheet sheet = MakeSheet(factory, {});
    QRVCurve* curve = QRVCreateCurveThroughPoints(factory, each.points);
    ASSERT_NE(curve, nullptr);
    const QRVCrvLimits range = curve->GetLimits();
    QRVVertex* start = nullptr;
    QRVVertex* last = nullptr;
    QRVBody* result =
        LaidAndModified(factory, sheet, *curve, range, each.atStart ? vertex : curve->Eval(range.GetLow()),
                        each.atStart ? curve->Eval(range.GetHigh()) : vertex, start, last);
    ASSERT_NE(result, nullptr);

    const std::vector<QRVEdge*> edges = EdgesOf(*result);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges.front()->GetVertex(QRVEdge::Start), start);
    EXPECT_EQ(edges.front()->GetVertex(QRVEdge::End), last);
    EXPECT_NEAR(edges.front()->GetParamRange().GetLength(), range.GetLength(), 1e-12);
    const QRVList<QRVCell*> carriers = edges.front()->GetCarriers(sheet.solid);
    EXPECT_EQ(carriers.Size(), 1);
    EXPECT_TRUE(carriers.Locate(sheet.bottomFaces[0]));
  }
}
}  // namespace
