// The small answers about the limits of a bend, on the standard sheet and on a line cut in three: the
// ends of a chain on one curve, the edges of a loop beyond a limit, the edge with the same ends, the
// neutral offset of a bend face, the widening of an extrusion and the switching off of orders.
#include <gtest/gtest.h>

#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVSmExtractTools.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPManageUnfoldData.h"
#include "TransformShapeFixture.h"

namespace {

class HelperProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::CollectLoopEdges;
  using QRVSmFoldUnfoldTransformShapeOperator::DeactivateOrders;
  using QRVSmFoldUnfoldTransformShapeOperator::ExtendSurfaceU;
  using QRVSmFoldUnfoldTransformShapeOperator::FindEdgeWithSameEnds;
  using QRVSmFoldUnfoldTransformShapeOperator::GetChainExtremities;
  using QRVSmFoldUnfoldTransformShapeOperator::GetCommonBoundingCell;
  using QRVSmFoldUnfoldTransformShapeOperator::GetCommonVertex;
  using QRVSmFoldUnfoldTransformShapeOperator::GetNeutralOffset;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::ShareBothVertices;
};

class EdgeHelpers : public TransformShapeTest {
 protected:
  std::unique_ptr<HelperProbe> Probe(QRVTopData& data) {
    const int mapMode = 0, foldMode = 0;
    auto probe = std::make_unique<HelperProbe>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, nullptr,
        nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode, nullptr);
    probe->SetThickness(shape.thickness);
    return probe;
  }

  // An edge of the body on the edge curve between the two vertices, at those parameters.
  static QRVEdge* On(QRVBody& body, QRVEdgeCurve& curve, short sign, QRVVertex* start, double from,
                     QRVVertex* end, double to) {
    QRVEdge* edge = body.CreateEdge();
    edge->SetEdgeCurve(curve, sign);
    edge->SetVertex(QRVEdge::Start, *start, from);
    edge->SetVertex(QRVEdge::End, *end, to);
    return edge;
  }
};

TEST_F(EdgeHelpers, AChainOnOneCurveEndsAtItsLowestAndHighestParameters) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* body = factory->CreateBody();
  QRVEdgeCurve* curve =
      factory->CreateEdgeCurve(*factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(30, 0, 0)), {0, 30});
  QRVVertex* v0 = body->CreateVertex({0, 0, 0});
  QRVVertex* v10 = body->CreateVertex({10, 0, 0});
  QRVVertex* v20 = body->CreateVertex({20, 0, 0});
  QRVVertex* v30 = body->CreateVertex({30, 0, 0});
  QRVEdge* middle = On(*body, *curve, 1, v10, 10, v20, 20);
  QRVEdge* last = On(*body, *curve, -1, v30, 30, v20, 20);  // against the curve
  QRVEdge* first = On(*body, *curve, 1, v0, 0, v10, 10);

  double low = -1, high = -1;
  QRVVertex *lowVertex = nullptr, *highVertex = nullptr;
  QRVEdge *lowEdge = nullptr, *highEdge = nullptr;
  QRVCurve* on = nullptr;
  QRVListPtrQRVCell inner;
  ASSERT_EQ(probe->GetChainExtremities({middle, last, first}, low, lowVertex, lowEdge, high, highVertex,
                                       highEdge, on, inner),
            S_OK);
  EXPECT_NEAR(low, 0, 1e-9);
  EXPECT_NEAR(high, 30, 1e-9);
  EXPECT_EQ(lowVertex, v0);
  EXPECT_EQ(lowEdge, first);
  EXPECT_EQ(highVertex, v30);
  EXPECT_EQ(highEdge, last);
  EXPECT_EQ(on, curve->GetCurve());
  EXPECT_EQ(inner.Size(), 2);
  EXPECT_TRUE(inner.Contains(v10) && inner.Contains(v20));

  // One edge is no chain; an edge of another curve breaks it.
  EXPECT_EQ(
      probe->GetChainExtremities({middle}, low, lowVertex, lowEdge, high, highVertex, highEdge, on, inner),
      S_FALSE);
  EXPECT_EQ(on, nullptr);
  QRVEdgeCurve* other =
      factory->CreateEdgeCurve(*factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(30, 0, 0)), {0, 30});
  QRVEdge* apart = On(*body, *other, 1, v20, 20, v30, 30);
  EXPECT_EQ(probe->GetChainExtremities({middle, apart}, low, lowVertex, lowEdge, high, highVertex, highEdge,
                                       on, inner),
            E_FAIL);
  EXPECT_EQ(on, nullptr);
}

// The bend face's loop, walked from its fixed limit away from one of its ends up to the far limit.
TEST_F(EdgeHelpers, TheLoopIsWalkedAwayFromTheVertexUpToTheStopEdge) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVEdge* fix = CommonEdge(wall, bendFace);
  QRVEdge* move = CommonEdge(bendFace, farWall);
  QRVVertex* vertex = fix->GetVertex(QRVEdge::Start);
  QRVEdge* sideAtVertex = nullptr;
  QRVEdge* farSide = nullptr;
  for (QRVCell* cell : bendFace->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (edge == fix || edge == move) continue;
    (probe->GetCommonVertex(edge, fix) == vertex ? sideAtVertex : farSide) = edge;
  }
  ASSERT_TRUE(sideAtVertex && farSide);

  QRVListPtrQRVCell edges, walked;
  QRVRawCollint senses;
  ASSERT_EQ(probe->CollectLoopEdges(skinBody, bendFace, {}, vertex, fix, move, edges, senses, walked), S_OK);
  EXPECT_EQ(walked, (QRVListPtrQRVCell{farSide, move}));
  EXPECT_EQ(edges.Size(), 2);
  EXPECT_TRUE(edges.Contains(fix) && edges.Contains(sideAtVertex));
  EXPECT_EQ(senses.Size(), 2);

  // A stop cell ends the walk and is not walked; a loop without its stop fails.
  ASSERT_EQ(probe->CollectLoopEdges(skinBody, bendFace, {move}, vertex, fix, nullptr, edges, senses, walked),
            S_OK);
  EXPECT_EQ(walked, QRVListPtrQRVCell{farSide});
  EXPECT_EQ(edges.Size(), 3);
  EXPECT_EQ(probe->CollectLoopEdges(skinBody, bendFace, {}, vertex, fix, nullptr, edges, senses, walked),
            E_FAIL);
}

TEST_F(EdgeHelpers, TheUnfoldedStripsFixedEdgeHasTheEndsOfTheBendsFixedLimit) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto unfold = UnfoldOperator(data);
  ASSERT_TRUE(Runs(*unfold));
  QRVBody* strip = unfold->GetResult();
  ASSERT_TRUE(strip);
  auto probe = Probe(data);
  QRVListPtrQRVEdge fixCut, moveCut;
  QRVRawCollint sides;
  unfold->GetFixCuttingEdges(fixCut, sides);
  ASSERT_EQ(fixCut.Size(), 1);
  // The strip's edge on x = 0 is another edge over the same two points; the far limit has moved.
  EXPECT_EQ(probe->FindEdgeWithSameEnds(fixEdge, strip->GetAllCells(1)), fixCut[1]);
  EXPECT_NE(fixCut[1], fixEdge);
  EXPECT_EQ(probe->FindEdgeWithSameEnds(moveEdge, strip->GetAllCells(1)), nullptr);
  EXPECT_EQ(probe->ShareBothVertices(fixEdge, fixEdge), 1);
  EXPECT_EQ(probe->ShareBothVertices(fixEdge, moveEdge), 0);
  EXPECT_EQ(probe->GetCommonVertex(fixEdge, moveEdge), nullptr);
  // The fixed limit bounds the wall and the bend on the skin, the bend alone in the bend's own body.
  EXPECT_EQ(probe->GetCommonBoundingCell(skinBody, {fixEdge}), nullptr);
  EXPECT_EQ(probe->GetCommonBoundingCell(Oriented({bendFace}, skinBody), {fixEdge}), bendFace);
}

// From the outer face of a bend the neutral fibre is (1 - K) t away, from the inner one K t.
TEST_F(EdgeHelpers, TheNeutralOffsetOfABendFaceDependsOnWhichSideItIs) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVFace* outer = sheet.bottomFaces[1];
  QRVFace* inner = sheet.topFaces[1];
  EXPECT_DOUBLE_EQ(probe->GetNeutralOffset({outer}), neutralLength) << "no unfold data";
  for (QRVFace* face : {outer, inner})
    ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(face, QRVZLPUnfoldData(0.4, 1)), S_OK);
  EXPECT_DOUBLE_EQ(probe->GetNeutralOffset({outer}), 0.0) << "no linked face";
  QRVSmExtractTools::SetBottomTopLinkedFaces(outer, inner);
  EXPECT_NEAR(probe->GetNeutralOffset({outer}), 1.2, 1e-9);
  EXPECT_NEAR(probe->GetNeutralOffset({wall, inner}), 0.8, 1e-9) << "the first face with data counts";
  ASSERT_EQ(QRVZLPManageUnfoldData::SetUnfoldDataOnCell(outer, QRVZLPUnfoldData(-0.4, 1)), S_OK);
  EXPECT_NEAR(probe->GetNeutralOffset({outer}), -0.8, 1e-9) << "a negative K swaps the two";
}

// An extrusion widens along its straight direction v, in its own limits and the given ones; a plane
// stays as it is.
TEST_F(EdgeHelpers, AnExtrusionWidensAlongItsStraightDirection) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVCurve* profile = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0));
  QRVExtrusion* extrusion = factory->CreateExtrusion(*profile, {0, 0, 1}, 0, 20);
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  extrusion->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  QRVSurLimits limits(lowU, highU, 5, 15);
  EXPECT_EQ(probe->ExtendSurfaceU(extrusion, limits, 3), extrusion);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  limits.GetExtremities(u0, u1, v0, v1);
  EXPECT_DOUBLE_EQ(u0, lowU);
  EXPECT_DOUBLE_EQ(u1, highU);
  EXPECT_DOUBLE_EQ(v0, 2);
  EXPECT_DOUBLE_EQ(v1, 18);
  extrusion->GetLimits().GetExtremities(u0, u1, v0, v1);
  EXPECT_DOUBLE_EQ(u0, lowU);
  EXPECT_DOUBLE_EQ(u1, highU);
  EXPECT_DOUBLE_EQ(v0, lowV - 3);
  EXPECT_DOUBLE_EQ(v1, highV + 3);
  EXPECT_NEAR((extrusion->EvalPoint({u0, v0}) - QRVMathPoint(0, 0, lowV - 3)).Norm(), 0, 1e-9);

  QRVSurface* plane = wall->GetSurface();
  const QRVSurLimits before = plane->GetLimits();
  QRVSurLimits given = before;
  EXPECT_EQ(probe->ExtendSurfaceU(plane, given, 3), plane);
  EXPECT_EQ(plane->GetLimits(), before);
  EXPECT_EQ(given, before);
}

TEST_F(EdgeHelpers, OrdersOfOneTypeAreSwitchedOffThroughNestedJournals) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVKBWJournalList journal(configuration.Get());
  EXPECT_EQ(probe->DeactivateOrders(&journal, QRVKBWJournal::Modification), E_FAIL) << "an empty journal";
  EXPECT_EQ(probe->DeactivateOrders(nullptr, QRVKBWJournal::Modification), E_FAIL);
  QRVKBWJournalItem* modified = journal.Report(QRVKBWJournal::Modification, wall, bendFace);
  QRVKBWJournalItem* created = journal.ReportCreation(QRVListPtrQRVGeometry{wall}, farWall);
  auto* nested = new QRVKBWJournalList(configuration.Get());
  QRVKBWJournalItem* deep = nested->Report(QRVKBWJournal::Modification, bendFace, farWall);
  journal.InsertJournal(nested);
  EXPECT_EQ(probe->DeactivateOrders(&journal, QRVKBWJournal::Modification), S_OK);
  EXPECT_EQ(modified->GetActiveMode(), 0);
  EXPECT_EQ(deep->GetActiveMode(), 0);
  EXPECT_NE(created->GetActiveMode(), 0);
}

}  // namespace

namespace {

class NeutralProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldNeutralBody;
};

// Face by face, each face of the fibre is laid flat from a seed edge at the bend's limits. A face that no
// seed reaches would be missing from a flat bend that passes for whole: the unfold fails instead.
TEST_F(TransformShapeTest, AFaceOfTheNeutralFibreThatNoSeedReachesFailsItsUnfold) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  NeutralProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
                     nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr,
                     foldMode, nullptr);
  probe.SetThickness(shape.thickness);
  QRVBody* body = Oriented({bendFace, farWall}, skinBody);
  QRVEdge* fix = CommonEdge(wall, bendFace);
  QRVBody* result = nullptr;
  EXPECT_EQ(probe.UnfoldNeutralBody(body, data, {fix}, neutralLength, 0, result), E_FAIL);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
