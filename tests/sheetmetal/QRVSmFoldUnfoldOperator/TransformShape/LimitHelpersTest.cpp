// The answers about the ends of a bend's limits, on the standard sheet: the free edge that leaves a limit
// at a vertex, the vertex of an image that stands for a vertex of its origin, the faces and domains around
// the limits, the sorting of wires along the bend, the frame at an extremity and the point a vertex reaches
// across a distance on its face.
#include <gtest/gtest.h>

#include <memory>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVKBWJournalItem.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "TransformShapeFixture.h"

namespace {

constexpr double kTolerance = 1e-6;

class LimitProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::AssembleBodies;
  using QRVSmFoldUnfoldTransformShapeOperator::CollectFacesAtVertex;
  using QRVSmFoldUnfoldTransformShapeOperator::ComputeEdgeEndPosition;
  using QRVSmFoldUnfoldTransformShapeOperator::ComputeExtremityAxis;
  using QRVSmFoldUnfoldTransformShapeOperator::ComputeParallelPoint;
  using QRVSmFoldUnfoldTransformShapeOperator::CreateExtremityLines;
  using QRVSmFoldUnfoldTransformShapeOperator::CreateFace;
  using QRVSmFoldUnfoldTransformShapeOperator::DoBodiesIntersect;
  using QRVSmFoldUnfoldTransformShapeOperator::DomainHoldsSurfaceOf;
  using QRVSmFoldUnfoldTransformShapeOperator::FindFreeEdgeAtEnds;
  using QRVSmFoldUnfoldTransformShapeOperator::FindMatchingFace;
  using QRVSmFoldUnfoldTransformShapeOperator::FindOwningDomain;
  using QRVSmFoldUnfoldTransformShapeOperator::GetBendMiddleNormal;
  using QRVSmFoldUnfoldTransformShapeOperator::GetCorrespondingVertex;
  using QRVSmFoldUnfoldTransformShapeOperator::GetEdgesAlongAxis;
  using QRVSmFoldUnfoldTransformShapeOperator::GetFreeEdgeAtVertex;
  using QRVSmFoldUnfoldTransformShapeOperator::GetInvertedBodyIfNeeded;
  using QRVSmFoldUnfoldTransformShapeOperator::GetNewEdge;
  using QRVSmFoldUnfoldTransformShapeOperator::GetOtherEnd;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::SortOrderCellsByOrigin;
  using QRVSmFoldUnfoldTransformShapeOperator::SortWireExtremities;
  using QRVSmFoldUnfoldTransformShapeOperator::TouchesFacesAtFreeEnds;
};

class LimitHelpers : public TransformShapeTest {
 protected:
  std::unique_ptr<LimitProbe> Probe(QRVTopData& data) {
    const int mapMode = 0, foldMode = 0;
    fixEdge = CommonEdge(wall, bendFace);
    moveEdge = CommonEdge(bendFace, farWall);
    auto probe = std::make_unique<LimitProbe>(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength,
                                              sheet.solid, bendFace, nullptr, nullptr, nullptr,
                                              QRVListPtrQRVEdge{fixEdge}, QRVListPtrQRVEdge{moveEdge},
                                              nullptr, nullptr, foldMode, nullptr);
    probe->SetThickness(shape.thickness);
    return probe;
  }
  // The bend face's side edge at the vertex of its fixed limit.
  QRVEdge* SideAt(QRVVertex* vertex) const {
    for (QRVCell* cell : bendFace->GetAllCells(1))
      if (cell != fixEdge && cell != moveEdge && cell->GetAllCells(0).Contains(vertex))
        return static_cast<QRVEdge*>(cell);
    return nullptr;
  }
  static double Distance(const QRVMathPoint& a, const QRVMathPoint& b) { return (a - b).Norm(); }
};

// Alone, the bend face leaves its fixed limit at each end by its side edge, which leads to the far limit.
// On the skin the wall's side edge leaves there too: two free edges, none is the one.
TEST_F(LimitHelpers, TheFreeEdgeAtALimitsEndIsTheOneSideEdgeThere) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* bend = Oriented({bendFace}, skinBody);
  QRVVertex* start = fixEdge->GetVertex(QRVEdge::Start);
  QRVEdge* side = SideAt(start);
  ASSERT_TRUE(side);

  QRVEdge* found = nullptr;
  ASSERT_EQ(probe->GetFreeEdgeAtVertex(bend, start, {fixEdge}, found), S_OK);
  EXPECT_EQ(found, side);
  EXPECT_EQ(probe->GetFreeEdgeAtVertex(skinBody, start, {fixEdge}, found), E_FAIL);
  EXPECT_EQ(found, nullptr);

  QRVEdge* edge = nullptr;
  QRVVertex* other = nullptr;
  QRVMathPoint point;
  ASSERT_EQ(probe->GetOtherEnd(bend, start, {fixEdge}, edge, other, point), S_OK);
  EXPECT_EQ(edge, side);
  ASSERT_TRUE(other);
  EXPECT_TRUE(moveEdge->GetAllCells(0).Contains(other));
  EXPECT_NEAR(Distance(point, other->GetMathPoint()), 0, kTolerance);
  EXPECT_EQ(probe->GetOtherEnd(skinBody, start, {fixEdge}, edge, other, point), E_FAIL);
  EXPECT_EQ(other, nullptr);

  QRVEdge *freeEdge = nullptr, *from = nullptr;
  ASSERT_EQ(probe->FindFreeEdgeAtEnds(bend, {fixEdge}, freeEdge, from), S_OK);
  EXPECT_EQ(freeEdge, side);
  EXPECT_EQ(from, fixEdge);
  ASSERT_EQ(probe->FindFreeEdgeAtEnds(skinBody, {fixEdge}, freeEdge, from), S_OK);
  EXPECT_EQ(freeEdge, nullptr) << "no end of the limit has one free edge on the skin";
}

// The unfolded strip's edge on the fixed line has the ends of the bend's fixed limit: each end of the one
// stands for the end of the other at the same point, whichever way the two run.
TEST_F(LimitHelpers, TheCorrespondingVertexOfAnImageEdgeLiesWhereItsOriginsDoes) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto unfold = UnfoldOperator(data);
  ASSERT_TRUE(Runs(*unfold));
  QRVBody* strip = unfold->GetResult();
  ASSERT_TRUE(strip);
  QRVListPtrQRVEdge cut;
  QRVRawCollint sides;
  unfold->GetFixCuttingEdges(cut, sides);
  ASSERT_EQ(cut.Size(), 1);
  QRVFace* stripFace = FacesOf(*strip)[0];
  auto probe = Probe(data);
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = fixEdge->GetVertex(side);
    QRVVertex* image =
        probe->GetCorrespondingVertex(skinBody, vertex, fixEdge, bendFace, strip, cut[1], stripFace);
    ASSERT_TRUE(image);
    EXPECT_NEAR(Distance(image->GetMathPoint(), vertex->GetMathPoint()), 0, 1e-3);
  }
  EXPECT_EQ(probe->GetCorrespondingVertex(skinBody, moveEdge->GetVertex(QRVEdge::Start), fixEdge, bendFace,
                                          strip, cut[1], stripFace),
            nullptr)
      << "a vertex of neither end";
  EXPECT_EQ(probe->GetCorrespondingVertex(skinBody, fixEdge->GetVertex(QRVEdge::Start), fixEdge, bendFace,
                                          strip, cut[1], wall),
            nullptr)
      << "a face without the image edge";
}

// A journal that keeps an edge as itself while both its faces change: the edge the two new faces share.
TEST_F(LimitHelpers, AnEdgeKeptBetweenTwoChangedFacesIsTheEdgeTheirImagesShare) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVKBWJournalList journal(configuration.Get());
  journal.ReportKeeping(fixEdge);
  // The images are the wall and the bend of the other skin, which share their own fixed limit.
  QRVFace* otherWall = sheet.topFaces[0];
  QRVFace* otherBend = sheet.topFaces[1];
  journal.Report(QRVKBWJournal::Modification, wall, otherWall);
  journal.Report(QRVKBWJournal::Modification, bendFace, otherBend);
  EXPECT_EQ(probe->GetNewEdge(&journal, skinBody, fixEdge), CommonEdge(otherWall, otherBend));
  QRVKBWJournalList moved(configuration.Get());
  moved.Report(QRVKBWJournal::Modification, fixEdge, moveEdge);
  EXPECT_EQ(probe->GetNewEdge(&moved, skinBody, fixEdge), moveEdge);
}

// The body to turn over comes back inverted only for a face that runs against its surface in the body.
TEST_F(LimitHelpers, ABodyIsTurnedOverForAFaceAgainstItsSurface) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* bend = Oriented({bendFace}, skinBody);
  short sense = 1;
  bendFace->GetSurface(&sense);
  QRVSmBody tool(bend, configuration.Get());
  short orientation = 1;
  ASSERT_EQ(tool.GetCellOrientation(bendFace, orientation), S_OK);
  QRVBody* inverted = probe->GetInvertedBodyIfNeeded(bend, bendFace, bend);
  QRVBody* turned = bend;
  ASSERT_EQ(tool.CreateInverseOrientationBody(turned), S_OK);
  QRVBody* back = probe->GetInvertedBodyIfNeeded(turned, bendFace, turned);
  // Exactly one of the two orientations runs against the surface.
  EXPECT_NE(inverted == nullptr, back == nullptr);
  EXPECT_EQ(orientation * sense < 0, inverted != nullptr);
  EXPECT_EQ(probe->GetInvertedBodyIfNeeded(bend, nullptr, bend), nullptr);
}

// The edges along an extrusion's direction: the straight sides of a face on it, not its curved ends.
TEST_F(LimitHelpers, OnlyTheStraightEdgesAlongAnExtrusionRunAlongItsAxis) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVListPtrQRVCell along;
  EXPECT_EQ(probe->GetEdgesAlongAxis(skinBody, bendFace, bendFace->GetSurface(), along), E_FAIL)
      << "a cylinder is no extrusion";
  // A face on an extrusion of a slanted segment along y, bounded by two rulings and two profile ends.
  QRVCurve* profile = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 5));
  QRVExtrusion* surface = factory->CreateExtrusion(*profile, {0, 1, 0}, 0, 20);
  QRVBody* swept = nullptr;
  ASSERT_EQ(probe->CreateFace(surface, nullptr, QRVBodyFreezeOff, &swept), S_OK);
  ASSERT_TRUE(swept);
  int extrusions = 0;
  for (QRVFace* face : FacesOf(*swept)) {
    auto* extrusion = dynamic_cast<QRVExtrusion*>(face->GetSurface());
    if (!extrusion) continue;
    ++extrusions;
    ASSERT_EQ(probe->GetEdgesAlongAxis(swept, face, extrusion, along), S_OK);
    for (QRVCell* cell : along) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathVector chord = edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start);
      EXPECT_NEAR(std::fabs(chord.GetY()), 20, kTolerance);
    }
    for (QRVCell* cell : face->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathVector chord = edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start);
      if (std::fabs(std::fabs(chord.GetY()) - 20) < kTolerance) {
        EXPECT_TRUE(along.Contains(edge));
      }
    }
    EXPECT_EQ(along.Size(), 2);
  }
  EXPECT_EQ(extrusions, 1);
}

// Faces, domains and bodies around the bend: the skin holds the bend's surface, the bend's loop holds its
// limits, the wall meets the bend and not the far wall.
TEST_F(LimitHelpers, TheSkinsDomainsHoldTheBendsSurfaceAndItsLimits) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVDomain* shell = skinBody->GetDomain(1);
  EXPECT_EQ(probe->DomainHoldsSurfaceOf(shell, bendFace), 1);
  EXPECT_EQ(probe->DomainHoldsSurfaceOf(Oriented({wall}, skinBody)->GetDomain(1), bendFace), 0);
  EXPECT_EQ(probe->DomainHoldsSurfaceOf(shell, nullptr), 0);

  int position = 0;
  QRVDomain* loop = probe->FindOwningDomain(shell, fixEdge, position);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->GetDimension(), 1);
  EXPECT_EQ(loop->GetCell(position), fixEdge);
  EXPECT_EQ(probe->FindOwningDomain(shell, bendFace, position), shell);
  EXPECT_EQ(shell->GetCell(position), bendFace);
  EXPECT_EQ(probe->FindOwningDomain(Oriented({farWall}, skinBody)->GetDomain(1), fixEdge, position), nullptr);
  EXPECT_EQ(position, 0);

  EXPECT_EQ(probe->DoBodiesIntersect(Oriented({wall}, skinBody), Oriented({bendFace}, skinBody)), 1);
  EXPECT_EQ(probe->DoBodiesIntersect(Oriented({wall}, skinBody), Oriented({farWall}, skinBody)), 0);
  EXPECT_EQ(probe->DoBodiesIntersect(nullptr, skinBody), 0);

  // The bend's face is the one of the wall's body bounded by the image of its shared limit.
  QRVFace* matched = nullptr;
  ASSERT_EQ(probe->FindMatchingFace(skinBody, Oriented({bendFace}, skinBody), {moveEdge}, {fixEdge}, matched),
            S_OK);
  EXPECT_EQ(matched, nullptr) << "the fixed limit bounds two faces of the skin";
  ASSERT_EQ(probe->FindMatchingFace(Oriented({wall}, skinBody), Oriented({bendFace}, skinBody), {moveEdge},
                                    {fixEdge}, matched),
            S_OK);
  EXPECT_EQ(matched, wall);
  EXPECT_EQ(probe->FindMatchingFace(skinBody, skinBody, {moveEdge}, {}, matched), E_FAIL);
}

// The free ends of the bend's fixed limit touch the side faces of the solid; a closed chain has no end.
TEST_F(LimitHelpers, AChainTouchesFacesOnlyAtItsFreeEnds) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVListPtrQRVCell faces;
  for (QRVFace* face : FacesOf(*sheet.solid)) faces.Append(face);
  QRVFace* bottom = FaceAt(*sheet.solid, {20, 25, 0});
  QRVFace* bend = FaceAt(*sheet.solid, bendFace->GetOwnPoint());
  ASSERT_TRUE(bottom && bend);
  QRVEdge* limit =
      EdgeBetween(*sheet.solid, fixEdge->GetPointAt(QRVEdge::Start), fixEdge->GetPointAt(QRVEdge::End));
  ASSERT_TRUE(limit);
  EXPECT_EQ(probe->TouchesFacesAtFreeEnds(sheet.solid, bottom, bend, faces, {limit}), 1);
  EXPECT_EQ(probe->TouchesFacesAtFreeEnds(sheet.solid, bottom, bend, {bottom, bend}, {limit}), 0);
  QRVListPtrQRVCell loop = bend->GetAllCells(1);
  EXPECT_EQ(probe->TouchesFacesAtFreeEnds(sheet.solid, bottom, bend, faces, loop), 0);
}

// Two wires sorted along the first one's direction, whatever their order in the body; each gives a point
// body at its start and one at its end.
TEST_F(LimitHelpers, WiresAreSortedAlongTheFirstAndGiveTheirEnds) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* wires = nullptr;
  ASSERT_EQ(probe->AssembleBodies(
                {Polyline(*factory, {{0, 0, 0}, {10, 0, 0}}), Polyline(*factory, {{30, 0, 0}, {40, 0, 0}}),
                 Polyline(*factory, {{15, 0, 0}, {25, 0, 0}})},
                data, &wires),
            S_OK);
  ASSERT_TRUE(wires);
  ASSERT_EQ(wires->GetDomainCount(), 3);
  QRVListPtrQRVBody starts, ends;
  ASSERT_EQ(probe->SortWireExtremities(wires, starts, ends), S_OK);
  ASSERT_EQ(starts.Size(), 3);
  ASSERT_EQ(ends.Size(), 3);
  const double expected[] = {0, 15, 30};
  for (int i = 1; i <= 3; ++i) {
    const QRVListPtrQRVCell start = starts[i]->GetAllCells(0), end = ends[i]->GetAllCells(0);
    ASSERT_EQ(start.Size(), 1);
    ASSERT_EQ(end.Size(), 1);
    EXPECT_NEAR(static_cast<QRVVertex*>(start[1])->GetMathPoint().GetX(), expected[i - 1], kTolerance);
    EXPECT_NEAR(static_cast<QRVVertex*>(end[1])->GetMathPoint().GetX(), expected[i - 1] + 10, kTolerance);
  }
  EXPECT_EQ(probe->SortWireExtremities(nullptr, starts, ends), E_FAIL);
}

// Orders made from an edge give edge-born cells, orders made from vertices alone vertex-born ones, through
// nested journals; deletions give nothing.
TEST_F(LimitHelpers, TheCellsOfOrdersAreSortedByWhatTheyWereMadeFrom) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVKBWJournalList journal(configuration.Get());
  QRVVertex* vertex = fixEdge->GetVertex(QRVEdge::Start);
  journal.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{fixEdge, vertex}, {moveEdge});
  journal.ReportCreation(QRVListPtrQRVGeometry{vertex}, wall);
  auto* nested = new QRVKBWJournalList(configuration.Get());
  nested->Report(QRVKBWJournal::Modification, fixEdge, bendFace);
  nested->ReportDeletion(moveEdge);
  nested->Report(QRVKBWJournal::Modification, wall, farWall);
  journal.InsertJournal(nested);
  QRVListPtrQRVCell fromEdges, fromVertices;
  ASSERT_EQ(probe->SortOrderCellsByOrigin(&journal, fromEdges, fromVertices), S_OK);
  EXPECT_EQ(fromEdges, (QRVListPtrQRVCell{moveEdge, bendFace}));
  EXPECT_EQ(fromVertices, QRVListPtrQRVCell{wall});
  EXPECT_EQ(probe->SortOrderCellsByOrigin(nullptr, fromEdges, fromVertices), E_FAIL);
}

// At an end of the fixed limit: the frame of the limit and the side edge there, and the point the end
// reaches 5 beyond the wall along the limit's parallel on the wall's plane.
TEST_F(LimitHelpers, TheExtremityFrameAndTheParallelPointOfALimitsEnd) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* bend = Oriented({bendFace}, skinBody);
  QRVVertex* start = fixEdge->GetVertex(QRVEdge::Start);
  QRVEdge* side = SideAt(start);
  ASSERT_TRUE(side);
  QRVMathAxis axis;
  QRVMathVector inward;
  unsigned char common = 0;
  ASSERT_EQ(probe->ComputeExtremityAxis(bend, fixEdge, side, bendFace, axis, inward, common), S_OK);
  EXPECT_EQ(common, 1);
  EXPECT_NEAR(Distance(axis.GetOrigin(), start->GetMathPoint()), 0, kTolerance);
  // X runs to the farthest end: the far end of the limit, 50 along y.
  EXPECT_NEAR(std::fabs(axis.GetFirstDirection().GetY()), 1, kTolerance);
  // Z is the bend face's normal there, square to the limit.
  EXPECT_NEAR(axis.GetThirdDirection() * axis.GetFirstDirection(), 0, kTolerance);
  EXPECT_NEAR(axis.GetThirdDirection().Norm(), 1, kTolerance);
  EXPECT_NEAR(inward.Norm(), 1, kTolerance) << "the side edge bounds the face";
  EXPECT_EQ(probe->ComputeExtremityAxis(bend, fixEdge, moveEdge, bendFace, axis, inward, common), E_FAIL)
      << "the two limits share no vertex";
  EXPECT_EQ(probe->ComputeExtremityAxis(bend, fixEdge, side, nullptr, axis, inward, common), E_FAIL);

  QRVBody* wallBody = Oriented({wall}, skinBody);
  QRVMathPoint point;
  const QRVMathPoint at = start->GetMathPoint();
  // The parallel lies beyond the face, on its surface: across the limit, away from the wall.
  ASSERT_EQ(probe->ComputeParallelPoint(wallBody, start, fixEdge, {-1, 0, 0}, 5, point), S_OK);
  EXPECT_NEAR(Distance(point, {at.GetX() - 5, at.GetY(), at.GetZ()}), 0, 1e-3);
  EXPECT_EQ(probe->ComputeParallelPoint(wallBody, start, fixEdge, {1, 0, 0}, 5, point), E_FAIL)
      << "the line into the wall meets no parallel";
  EXPECT_EQ(probe->ComputeParallelPoint(skinBody, start, fixEdge, {-1, 0, 0}, 5, point), E_FAIL)
      << "the limit bounds two faces of the skin";
}

// The line across the wall between the ends of its edge on the fixed limit lies on that edge.
TEST_F(LimitHelpers, AnExtremityLineJoinsTheVerticesAroundAnEdge) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVBody* wallBody = Oriented({wall}, skinBody);
  QRVBody* lines = nullptr;
  ASSERT_EQ(probe->CreateExtremityLines(wallBody, wallBody, {}, {fixEdge}, lines), S_OK);
  ASSERT_TRUE(lines);
  double length = 0;
  for (QRVEdge* edge : EdgesOf(*lines)) length += edge->GetLength();
  EXPECT_NEAR(length, 50, 1e-3);
  for (QRVEdge* edge : EdgesOf(*lines))
    for (const int side : {QRVEdge::Start, QRVEdge::End}) EXPECT_NEAR(edge->GetPointAt(side).GetX(), 0, 1e-3);
  // With the wall's side edges excluded no end has its one neighbour: no line.
  QRVListPtrQRVCell sides;
  for (QRVCell* edge : wall->GetAllCells(1))
    if (edge != fixEdge) sides.Append(edge);
  ASSERT_EQ(probe->CreateExtremityLines(wallBody, wallBody, sides, {fixEdge}, lines), S_OK);
  EXPECT_EQ(lines, nullptr);
}

// An edge whose tangent runs along the direction leaves the axis where it was.
TEST_F(LimitHelpers, AnEdgeAlongTheDirectionLeavesTheEndPositionAsItWas) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  const QRVMathVector along = fixEdge->GetPointAt(QRVEdge::End) - fixEdge->GetPointAt(QRVEdge::Start);
  QRVMathAxis axis(QRVMathPoint(1, 2, 3), {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  ASSERT_EQ(probe->ComputeEdgeEndPosition(skinBody, skinBody, 0, nullptr, nullptr, {}, nullptr, nullptr,
                                          nullptr, fixEdge, fixEdge->GetVertex(QRVEdge::Start),
                                          along * (1 / along.Norm()), {0, 0, 1}, 2, 4, axis),
            S_OK);
  EXPECT_NEAR(Distance(axis.GetOrigin(), {1, 2, 3}), 0, kTolerance);
  EXPECT_EQ(probe->ComputeEdgeEndPosition(skinBody, skinBody, 0, nullptr, nullptr, {}, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, {1, 0, 0}, {0, 0, 1}, 2, 4, axis),
            E_FAIL);
}

// The bend's middle normal at its fixed limit, on either side.
TEST_F(LimitHelpers, TheBendsMiddleNormalTurnsWithTheSide) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVMathVector one, other;
  ASSERT_EQ(probe->GetBendMiddleNormal(1, one), S_OK);
  ASSERT_EQ(probe->GetBendMiddleNormal(-1, other), S_OK);
  EXPECT_NEAR(one.Norm(), 1, kTolerance);
  EXPECT_NEAR((one + other).Norm(), 0, kTolerance);
  // At the fixed limit the bend is tangent to the wall: its normal is the wall's, along z.
  EXPECT_NEAR(std::fabs(one.GetZ()), 1, kTolerance);
}

// At a vertex where two of the edges meet nothing is collected; at a free end of one edge the faces
// whose free edge lies on the image of the neighbour edge of a given face.
TEST_F(LimitHelpers, FacesAtAVertexAreThoseOnTheImageOfTheFaceEdgeThere) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  auto probe = Probe(data);
  QRVVertex* start = fixEdge->GetVertex(QRVEdge::Start);
  QRVEdge* side = SideAt(start);
  ASSERT_TRUE(side);
  QRVListPtrQRVCell faces;
  EXPECT_EQ(probe->CollectFacesAtVertex(nullptr, skinBody, start, {fixEdge, side}, {bendFace}, faces), S_OK);
  EXPECT_TRUE(faces.IsEmpty());
  // A journal leading the bend's side edge onto the wall's side edge at that vertex: the wall, whose free
  // side edge lies there, is collected; without it the bend's side edge leads to itself, on which no other
  // free edge lies.
  QRVEdge* wallSide = nullptr;
  for (QRVCell* cell : wall->GetAllCells(1))
    if (cell != fixEdge && cell->GetAllCells(0).Contains(start)) wallSide = static_cast<QRVEdge*>(cell);
  ASSERT_TRUE(wallSide);
  QRVBody* both = Oriented({wall, bendFace}, skinBody);
  QRVKBWJournalList journal(configuration.Get());
  journal.Report(QRVKBWJournal::Modification, side, wallSide);
  ASSERT_EQ(probe->CollectFacesAtVertex(&journal, both, start, {fixEdge}, {bendFace}, faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVCell{wall});
  faces.RemoveAll();
  QRVKBWJournalList keeping(configuration.Get());
  keeping.ReportKeeping(side);
  ASSERT_EQ(probe->CollectFacesAtVertex(&keeping, both, start, {fixEdge}, {bendFace}, faces), S_OK);
  EXPECT_TRUE(faces.IsEmpty());
}

}  // namespace

namespace {

class RestoreSupportProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::RestoreSupport;
};

// The wall taken as a support restored on its whole plane: cut by its three edges away from the bend and
// closed across its edge on the bend, it holds the wall again, 40 by 50; the journal leads the wall to
// the restored faces.
TEST_F(TransformShapeTest, ASupportIsRestoredOnItsWholeSurfaceAndCutBackToItsLoop) {
  Make();
  QRVTopData data(configuration.Get(), nullptr);
  const int mapMode = 0, foldMode = 0;
  RestoreSupportProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid,
                            bendFace, nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{},
                            nullptr, nullptr, foldMode, nullptr);
  probe.SetThickness(shape.thickness);
  QRVBody* wallBody = Oriented({wall}, skinBody);
  QRVEdge* limit = CommonEdge(wall, bendFace);
  QRVKBWJournalList journal(configuration.Get());
  QRVBody *restored = nullptr, *split = nullptr, *inside = nullptr;
  ASSERT_EQ(probe.RestoreSupport({wall}, wallBody, {limit}, &journal, restored, split, inside), S_OK);
  ASSERT_TRUE(restored && split && inside);
  QRVFace* piece = FaceAt(*inside, {20, 25, 0});
  ASSERT_TRUE(piece);
  EXPECT_NEAR(QRVBodyArea(*Oriented({piece}, inside)), 40 * 50, 1e-3);
  QRVListPtrQRVGeometry images;
  journal.FindLasts(wall, images);
  EXPECT_FALSE(images.IsEmpty());
  EXPECT_EQ(probe.RestoreSupport({}, wallBody, {limit}, &journal, restored, split, inside), E_FAIL);
  EXPECT_EQ(probe.RestoreSupport({wall}, wallBody, {moveEdge ? moveEdge : CommonEdge(bendFace, farWall)},
                                 &journal, restored, split, inside),
            E_FAIL)
      << "the wall's loop does not hold the far limit";
}

}  // namespace
