#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QRVBodyIndex.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "QRVVolume.h"
#include "TopologyFixtures.h"

TEST(Wire, OnAFullCircleIsClosedOfTwoHalvesWithNullExtremities) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = CircleWire(*body, QRVMathPlane(), 10);

  EXPECT_TRUE(wire->IsClosed());
  EXPECT_EQ(body->GetCellCount(1), 2);
  EXPECT_EQ(body->GetCellCount(0), 2);
  QRVVertex* start = static_cast<QRVVertex*>(body->GetAllCells(0)[1]);
  EXPECT_EQ(start->GetMathPoint().DistanceTo({10, 0, 0}), 0);
  QRVVertex *first = start, *last = start;
  wire->GetExtremities(first, last);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(wire->GetVertex(0), start);
  EXPECT_FALSE(wire->IsSelfIntersecting());
}

TEST(Wire, CrossesItselfWhereTwoEdgesMeetAwayFromTheVertexTheyShare) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  EXPECT_TRUE(Polyline(*body, {{0, 0, 0}, {6, 6, 0}, {6, 0, 0}, {0, 6, 0}})->IsSelfIntersecting())
      << "a bow tie";
  EXPECT_TRUE(Polyline(*body, {{0, 0, 0}, {10, 0, 0}, {4, 0, 0}})->IsSelfIntersecting())
      << "back over itself";
  EXPECT_TRUE(Polyline(*body, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, 0, 0}})->IsSelfIntersecting())
      << "an end on an edge";
  EXPECT_FALSE(Polyline(*body, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}})->IsSelfIntersecting());
}

TEST(Wire, ReversedInPlaceKeepsItsEdgesWithNegatedSigns) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = Polyline(*body, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  QRVEdge* first = wire->GetEdge(1);
  QRVEdge* second = wire->GetEdge(2);
  wire->Reverse();

  short sign = 0;
  EXPECT_EQ(wire->GetEdge(1, &sign), second);
  EXPECT_EQ(sign, -1);
  EXPECT_EQ(wire->GetEdge(2, &sign), first);
  EXPECT_EQ(sign, -1);
  QRVVertex *start, *end;
  QRVMathDirection startTangent, endTangent;
  wire->GetExtremities(start, end, &startTangent, &endTangent);
  ExpectNear(start->GetMathPoint(), {10, 5, 0});
  ExpectNear(end->GetMathPoint(), {0, 0, 0});
  ExpectNear(startTangent, {0, -1, 0});
  ExpectNear(endTangent, {-1, 0, 0});
  // The edges themselves are untouched.
  ExpectNear(first->GetTangent(first->GetParam(QRVEdge::Start)), {1, 0, 0});
  EXPECT_EQ(wire->GetVertexPosition(end), 2);
  EXPECT_EQ(wire->GetVertexPosition(nullptr), -1);
}

TEST(Wire, AVertexIsSharpAtACornerAndSmoothWhereTheWireRunsOn) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = Polyline(*body, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 9, 0}});
  EXPECT_EQ(wire->GetVertex(1)->GetSharpness(body), QRVEdge::Sharp);
  EXPECT_EQ(wire->GetVertex(2)->GetSharpness(body), QRVEdge::Smooth);
  EXPECT_EQ(wire->GetVertex(0)->GetSharpness(body), 0);
  EXPECT_TRUE(wire->GetVertex(0)->IsBorder(body));
  EXPECT_FALSE(wire->GetVertex(1)->IsBorder(body));
}

TEST(Wire, ClosedOneRestartsAtAVertex) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVFace* bottom = FaceAt(*MakePlate(factory), {50, 30, 0});
  QRVLoop* loop = bottom->GetLoop(1);
  QRVVertex* third = loop->GetVertex(2);
  QRVEdge* edge = loop->GetEdge(3);
  ASSERT_TRUE(SUCCEEDED(loop->Restart(*third)));
  EXPECT_EQ(loop->GetVertex(0), third);
  EXPECT_EQ(loop->GetEdge(1), edge);
  EXPECT_TRUE(FAILED(Polyline(*body, {{0, 0, 0}, {1, 0, 0}})->Restart(*third)));
}

TEST(Adjacency, ASkinSharesThePlateFaceAndAnswersPerBody) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVFace* bottom = FaceAt(*plate, {50, 30, 0});
  QRVBody* skin = SkinOf(factory, *bottom);

  const QRVList<QRVCell*> edges = bottom->GetAllCells(1);
  ASSERT_EQ(edges.Size(), 4);
  for (QRVCell* edge : edges) {
    EXPECT_EQ(edge->GetCellsAboveCount(skin), 1);
    EXPECT_EQ(edge->GetCellsAboveCount(plate), 2);
    EXPECT_TRUE(edge->IsBorder(skin));
    EXPECT_FALSE(edge->IsBorder(plate));
    EXPECT_TRUE(edge->IsBorder(bottom));
  }
  EXPECT_EQ(bottom->GetNeighbours(plate).Size(), 4);
  EXPECT_EQ(bottom->GetNeighbours(skin).Size(), 0);
  // A cell that is not in the body bounds nothing there.
  QRVFace* top = FaceAt(*plate, {50, 30, 2});
  EXPECT_FALSE(top->BelongsTo(skin));
  EXPECT_EQ(top->GetAllCells(1)[1]->GetCellsAboveCount(skin), 0);
  EXPECT_EQ(static_cast<QRVShell*>(skin->GetDomain(1))->IsClosed(), 0);
  EXPECT_EQ(static_cast<QRVShell*>(plate->GetAllCells(3)[1]->GetBoundingDomains()[1])->IsClosed(), 1);
  // Two faces asked for dimension 2 give their shared edges.
  const QRVFace* side = static_cast<QRVFace*>(bottom->GetNeighbours(plate)[1]);
  EXPECT_EQ(QRVCell::GetCommonCells(bottom, side, 1).Size(), 1);
}

TEST(Adjacency, EveryEdgeOfThePlateIsSharpAndConvex) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  const auto* shell = static_cast<QRVShell*>(plate->GetAllCells(3)[1]->GetBoundingDomains()[1]);
  for (QRVCell* cell : plate->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    EXPECT_EQ(edge->GetSharpness(plate), QRVEdge::Sharp);
    const QRVList<QRVCellAbove> faces = edge->GetCellsAbove(plate);
    ASSERT_EQ(faces.Size(), 2);
    EXPECT_EQ(
        edge->GetConvexity(shell, static_cast<QRVFace*>(faces[1].cell), static_cast<QRVFace*>(faces[2].cell)),
        1);
  }
}

TEST(LyingOn, LinksOutliveTheSkinAndNameTheLowestCarrier) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVFace* bottom = FaceAt(*plate, {50, 30, 0});
  QRVBody* skin = SkinOf(factory, *bottom);
  QRVCell* corner = nullptr;
  for (QRVCell* vertex : bottom->GetAllCells(0))
    if (vertex->GetOwnPoint().DistanceTo(QRVMathO) < 1e-9) corner = vertex;
  ASSERT_TRUE(corner);

  // What the lay-down operator leaves: each cell linked to its lowest carrier.
  QRVBody* segment = factory.CreateBody();
  QRVWire* wire = Polyline(*segment, {{0, 0, 0}, {50, 30, 0}});
  QRVEdge* edge = wire->GetEdge(1);
  edge->GetVertex(QRVEdge::Start)->AddCarrier(*corner);
  edge->AddCarrier(*bottom);
  edge->GetVertex(QRVEdge::End)->AddCarrier(*bottom);
  factory.Remove(skin);
  factory.Collect();

  const QRVList<QRVCell*> start = edge->GetVertex(QRVEdge::Start)->GetCarriers(plate);
  ASSERT_EQ(start.Size(), 1);
  EXPECT_EQ(start[1], corner);
  EXPECT_EQ(edge->GetCarriers(plate), QRVList<QRVCell*>{bottom});
  EXPECT_EQ(edge->GetVertex(QRVEdge::End)->GetCarriers(plate), QRVList<QRVCell*>{bottom});
  EXPECT_EQ(segment->IsLyingOn(plate), 2);
  // A cell of the body lies on itself first, and no distance test stands in for a link.
  EXPECT_EQ(bottom->GetCarriers(plate), QRVList<QRVCell*>{bottom});
  EXPECT_TRUE(FaceAt(*plate, {50, 30, 2})->GetCarriers(segment).IsEmpty());
  // A point linked to a vertex and to the faces around it answers the vertex alone.
  QRVVertex* point = factory.CreateBody()->CreateVertex(QRVMathO);
  point->AddCarrier(*bottom);
  point->AddCarrier(*corner);
  EXPECT_EQ(point->GetCarriers(plate), QRVList<QRVCell*>{corner});
}

TEST(Enumeration, DependsOnlyOnHowTheBodyWasBuilt) {
  const auto points = [](const QRVBody& body) {
    std::vector<std::pair<int, QRVMathPoint>> sequence;
    for (QRVCell* cell : body.GetAllCells(-1))
      sequence.emplace_back(cell->GetDimension(), cell->GetOwnPoint());
    return sequence;
  };
  QRVGeoFactory first;
  const auto expected = points(*MakePlate(first));
  // Other allocations first, so that the cells land at other addresses.
  std::vector<std::unique_ptr<char[]>> ballast;
  for (int i = 0; i < 1000; ++i) ballast.emplace_back(new char[37 * (i % 7 + 1)]);
  QRVGeoFactory second;
  second.CreateBody();
  EXPECT_EQ(points(*MakePlate(second)), expected);
  // The walk: the volume, then the faces with their loops' edges and vertices as they are met.
  EXPECT_EQ(expected.front().first, 3);
  EXPECT_EQ(expected[1].first, 2);
  EXPECT_EQ(expected[2].first, 1);
  EXPECT_EQ(expected[3].first, 0);
}

// A cell's own walk meets its cells as the body's walk does, each once, past the few it looks along.
TEST(Enumeration, BelowACellFollowsTheBodyWalk) {
  QRVGeoFactory factory;
  const QRVBody* plate = MakePlate(factory);
  QRVCell* volume = plate->GetAllCells(3)[1];
  for (int dimension = -1; dimension <= 2; ++dimension) {
    QRVList<QRVCell*> expected = plate->GetAllCells(dimension);
    expected.RemoveValue(volume);
    EXPECT_EQ(volume->GetAllCells(dimension), expected) << "dimension " << dimension;
  }
  EXPECT_EQ(volume->GetAllCells(-1).Size(), 8 + 12 + 6);
}

TEST(Adjacency, QueriesUseOneIndexThatEditsDrop) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  const QRVBodyIndex* index = &plate->Index();
  const QRVList<QRVCell*> cells = plate->GetAllCells(-1);
  for (int round = 0; round < 100; ++round)
    for (QRVCell* cell : cells) {
      EXPECT_TRUE(cell->BelongsTo(plate));
      cell->GetCellsAbove(plate);
    }
  EXPECT_EQ(&plate->Index(), index);
  EXPECT_EQ(index->Size(), 8u + 12u + 6u + 1u);
  // An edit of a cell the index has seen makes it stale.
  const unsigned long epoch = factory.GetEditEpoch();
  static_cast<QRVShell*>(plate->GetAllCells(3)[1]->GetBoundingDomains()[1])->Invert();
  EXPECT_GT(factory.GetEditEpoch(), epoch);
  // Building new objects does not.
  const unsigned long after = factory.GetEditEpoch();
  MakePlate(factory);
  EXPECT_EQ(factory.GetEditEpoch(), after);
}

// In a body of two boxes, each cell answers the box's lump and the cells above it in the order of the
// walk: a face its volume, an edge the two faces whose loops run along it with its sign there, a vertex
// the three edges that end there with the side of each. A cell of another body answers nothing.
TEST(Adjacency, EachCellAnswersItsDomainAndTheCellsAboveIt) {
  QRVGeoFactory factory;
  QRVBody* boxes[] = {MakeBox(factory, {0, 0, 0}, {10, 10, 10}), MakeBox(factory, {20, 0, 0}, {30, 10, 10})};
  QRVBody* both = factory.CreateBody();
  for (QRVBody* box : boxes) both->AddDomain(*box->GetDomains()[1]);
  const QRVList<QRVCell*> walk = both->GetAllCells(-1);
  ASSERT_EQ(walk.Size(), 2 * 27);
  const int aboveCounts[] = {3, 2, 1, 0};
  for (QRVBody* box : boxes)
    for (QRVCell* cell : box->GetAllCells(-1)) {
      const int dimension = cell->GetDimension();
      EXPECT_EQ(cell->GetDomain(both), box->GetDomains()[1]);
      const QRVList<QRVCellAbove> above = cell->GetCellsAbove(both);
      ASSERT_EQ(above.Size(), aboveCounts[dimension]);
      EXPECT_EQ(cell->GetCellsAboveCount(both), above.Size());
      for (int at = 1; at <= above.Size(); ++at) {
        const QRVCellAbove& each = above[at];
        if (at > 1) {
          EXPECT_LT(walk.Locate(above[at - 1].cell), walk.Locate(each.cell));
        }
        if (dimension == 0) {
          EXPECT_EQ(static_cast<QRVEdge*>(each.cell)->GetVertex(each.sign), cell);
          EXPECT_TRUE(each.domain->Contains(each.cell));
        } else {
          short sign = 0;
          EXPECT_TRUE(each.cell->GetBoundingDomains().Contains(each.domain));
          EXPECT_GT(each.domain->Locate(cell, &sign), 0);
          EXPECT_EQ(sign, each.sign);
        }
      }
    }
  QRVCell* stranger = MakePlate(factory)->GetAllCells(1)[1];
  EXPECT_FALSE(stranger->BelongsTo(both));
  EXPECT_EQ(stranger->GetDomain(both), nullptr);
  EXPECT_TRUE(stranger->GetCellsAbove(both).IsEmpty());
  EXPECT_EQ(stranger->GetCellsAboveCount(both), 0);
}

// A face's neighbours are the faces it shares an edge with, an edge's the edges it shares a vertex with:
// each once, never the cell itself, and only those of the body asked about.
TEST(Adjacency, ACellsNeighboursShareABoundaryWithItEachOnce) {
  QRVGeoFactory factory;
  QRVBody* boxes[] = {MakeBox(factory, {0, 0, 0}, {10, 10, 10}), MakeBox(factory, {20, 0, 0}, {30, 10, 10})};
  QRVBody* both = factory.CreateBody();
  for (QRVBody* box : boxes) both->AddDomain(*box->GetDomains()[1]);
  for (const int dimension : {1, 2})
    for (QRVCell* cell : both->GetAllCells(dimension)) {
      const QRVList<QRVCell*> neighbours = cell->GetNeighbours(both);
      int expected = 0;
      for (QRVCell* other : both->GetAllCells(dimension)) {
        const bool shares = other != cell && !QRVCell::GetCommonCells(cell, other, dimension - 1).IsEmpty();
        expected += shares;
        EXPECT_EQ(neighbours.Contains(other), shares);
      }
      EXPECT_EQ(neighbours.Size(), expected) << "each neighbour once";
      EXPECT_EQ(neighbours.Size(), 4) << "four sides of a face, two more edges at each end of an edge";
      EXPECT_TRUE(cell->GetNeighbours(nullptr).IsEmpty());
    }
  QRVCell* face = boxes[0]->GetAllCells(2)[1];
  EXPECT_TRUE(face->GetNeighbours(MakePlate(factory)).IsEmpty()) << "a body the face is not in";
  EXPECT_TRUE(boxes[0]->GetAllCells(0)[1]->GetNeighbours(both).IsEmpty()) << "a vertex has none";
}

TEST(Factory, TagsAreNeverZeroNorReusedAndRemovalDestroysNothing) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVCell* face = plate->GetAllCells(2)[1];
  const unsigned int tag = face->GetPersistentTag();
  EXPECT_NE(tag, 0u);
  EXPECT_NE(tag, 0xFFFFFFFFu);
  EXPECT_EQ(factory.FindObjectFromTag(tag), face);
  EXPECT_EQ(factory.FindObjectFromTag(tag, 1, QRVTypeCode::Face), face);
  EXPECT_EQ(factory.FindObjectFromTag(tag, 1, QRVTypeCode::Edge), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(0), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(987654), nullptr);

  factory.Remove(plate);
  factory.Remove(plate);
  factory.Remove(nullptr);
  factory.Remove(reinterpret_cast<QRVGeometry*>(&factory));  // a stale or foreign address
  EXPECT_TRUE(plate->IsRemoved());
  EXPECT_EQ(plate->GetCellCount(2), 6);  // still fully usable until the next collection

  QRVCell_var held(face);
  const int before = factory.GetObjectCount();
  factory.Collect();
  EXPECT_LT(factory.GetObjectCount(), before);
  EXPECT_TRUE(face->IsNull());
  EXPECT_EQ(factory.FindObjectFromTag(tag), nullptr);
  const unsigned int next = MakePlate(factory)->GetPersistentTag();
  EXPECT_GT(next, tag);
}

// Whether an address is an object of the factory is told from the address alone: an object of another
// factory, one that a collection freed and an address of no object are none, and removing what is none
// leaves it as it was.
TEST(Factory, KnowsItsObjectsUntilACollectionFreesThem) {
  QRVGeoFactory factory, other;
  QRVBody* plate = MakePlate(factory);
  QRVBody* kept = MakePlate(factory);
  QRVBody* foreign = MakePlate(other);
  std::vector<const QRVGeometry*> doomed{plate};
  for (QRVCell* cell : plate->GetAllCells()) doomed.push_back(cell);
  for (const QRVGeometry* object : doomed) EXPECT_TRUE(factory.IsKnown(object));
  EXPECT_FALSE(factory.IsKnown(foreign));
  EXPECT_FALSE(other.IsKnown(plate));
  EXPECT_FALSE(factory.IsKnown(nullptr));
  factory.Remove(foreign);
  EXPECT_FALSE(foreign->IsRemoved());

  factory.Remove(plate);
  EXPECT_TRUE(factory.IsKnown(plate)) << "removed, but not yet collected";
  factory.Collect();
  for (const QRVGeometry* object : doomed) EXPECT_FALSE(factory.IsKnown(object));
  EXPECT_TRUE(factory.IsKnown(kept));
  for (QRVCell* cell : kept->GetAllCells()) EXPECT_TRUE(factory.IsKnown(cell));
  EXPECT_TRUE(other.IsKnown(foreign));
}

// A held record keeps everything made while it was open, and what that reaches outside any record: here
// the shell of a removed plate, shared by a body made in the record, lives with its cells while the plate's
// own body goes. A record let go frees what it made.
TEST(Factory, KeepsWhatAHeldRecordMadeAndReaches) {
  QRVGeoFactory factory;
  QRVBody* removed = MakePlate(factory);
  factory.Remove(removed);
  std::vector<const QRVGeometry*> shared{removed->GetDomain(1)};
  for (QRVCell* cell : removed->GetAllCells()) shared.push_back(cell);

  const auto held = factory.OpenBuildRecord();
  QRVBody* kept = MakePlate(factory);
  QRVBody* holder = factory.CreateBody();
  holder->AddDomain(*removed->GetDomain(1));
  factory.CloseBuildRecord(held);
  factory.HoldRecord(held);

  std::vector<const QRVGeometry*> freed;
  {
    const auto dropped = factory.OpenBuildRecord();
    QRVBody* gone = MakePlate(factory);
    freed.push_back(gone);
    for (QRVCell* cell : gone->GetAllCells()) freed.push_back(cell);
    factory.CloseBuildRecord(dropped);
  }
  factory.Collect();

  EXPECT_TRUE(factory.IsKnown(kept));
  for (QRVCell* cell : kept->GetAllCells()) EXPECT_TRUE(factory.IsKnown(cell));
  EXPECT_TRUE(factory.IsKnown(holder));
  for (const QRVGeometry* object : shared) EXPECT_TRUE(factory.IsKnown(object));
  EXPECT_FALSE(factory.IsKnown(removed));
  for (const QRVGeometry* object : freed) EXPECT_FALSE(factory.IsKnown(object));
}

// Records let go together free what each of them made, and no more: a record held twice goes wholly, and
// one held beside them keeps what it made.
TEST(Factory, RecordsLetGoTogetherFreeWhatEachMade) {
  QRVGeoFactory factory;
  const auto build = [&factory] {
    const auto record = factory.OpenBuildRecord();
    QRVBody* plate = MakePlate(factory);
    factory.CloseBuildRecord(record);
    return std::pair{record, plate};
  };
  const auto [first, firstPlate] = build();
  const auto [second, secondPlate] = build();
  const auto [kept, keptPlate] = build();
  for (const auto& record : {first, second, second, kept}) factory.HoldRecord(record);
  for (QRVBody* plate : {firstPlate, secondPlate, keptPlate}) factory.Remove(plate);

  factory.ReleaseRecords({first, second});
  factory.Collect();

  EXPECT_FALSE(factory.IsKnown(firstPlate));
  EXPECT_FALSE(factory.IsKnown(secondPlate));
  EXPECT_TRUE(factory.IsKnown(keptPlate));
  for (QRVCell* cell : keptPlate->GetAllCells()) EXPECT_TRUE(factory.IsKnown(cell));
}

TEST(Factory, RemovalWithAJournalReportsTheDeletionOfACell) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  QRVCell* face = plate->GetAllCells(2)[1];
  QRVKBWJournalList journal;
  factory.Remove(face, &journal);
  factory.Remove(plate, &journal);  // a body is no cell: nothing to report
  factory.Remove(nullptr, &journal);
  ASSERT_EQ(journal.GetEntryCount(), 1);
  EXPECT_EQ(journal.Next()->GetType(), QRVKBWJournal::Deletion);
  EXPECT_TRUE(face->IsRemoved());
}

TEST(Factory, DegenerateGeometryGivesNull) {
  QRVGeoFactory factory;
  EXPECT_EQ(factory.CreateLine(QRVMathPoint(1, 1, 1), QRVMathPoint(1, 1, 1)), nullptr);
  EXPECT_EQ(factory.CreateLine(QRVMathPoint(1, 1, 1), QRVMathVector()), nullptr);
  EXPECT_EQ(factory.CreateCircle(QRVMathPlane(), 0), nullptr);
  EXPECT_EQ(factory.CreateCylinder(QRVMathOIJK, 0, 0, 1), nullptr);
  EXPECT_EQ(factory.CreateCone(QRVMathOIJK, 10, QRVPIBY2, 0, 1, 0, 1), nullptr);
  EXPECT_EQ(factory.CreatePlane({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), nullptr);
  EXPECT_EQ(factory.GetObjectCount(), 0);
}

TEST(Body, ReportsItsDimensionsFreezesOnCompletionAndSeesEditsOfSharedDomains) {
  QRVGeoFactory factory;
  EXPECT_EQ(factory.CreateBody()->GetHighestDimension(), -1);
  QRVBody* plate = MakePlate(factory);
  int homogeneous = 0;
  EXPECT_EQ(plate->GetHighestDimension(&homogeneous), 3);
  EXPECT_EQ(homogeneous, 1);
  Polyline(*plate, {{0, 0, 5}, {1, 0, 5}});
  EXPECT_EQ(plate->GetHighestDimension(&homogeneous), 3);
  EXPECT_EQ(homogeneous, 0);

  QRVCell* face = plate->GetAllCells(2)[1];
  plate->Completed(0);
  EXPECT_TRUE(plate->IsCompleted());
  EXPECT_TRUE(face->IsModifiable());
  plate->Completed();
  EXPECT_FALSE(plate->IsModifiable());
  EXPECT_FALSE(face->IsModifiable());

  face->SetDuplicationMark(plate);
  EXPECT_TRUE(face->HasDuplicationMark(plate));
  plate->ClearDuplicationMarks();
  EXPECT_FALSE(face->HasDuplicationMark(plate));

  // Inverting the shared shell is seen through the twin: the normals now point out of the material.
  QRVBody* solid = MakePlate(factory);
  EXPECT_NEAR(QRVBodyVolume(*solid), 12000, 1e-6);
  static_cast<QRVShell*>(solid->GetAllCells(3)[1]->GetBoundingDomains()[1])->Invert();
  EXPECT_NEAR(QRVBodyVolume(*solid), -12000, 1e-6);
}

// A body frozen whole keeps its index while other bodies are edited, and still sees an edit of its own
// frozen domains, and a domain added after it was thawed.
TEST(Body, FrozenWholeKeepsItsIndexAcrossOtherEditsAndSeesItsOwn) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  plate->Completed();
  QRVCell* face = plate->GetAllCells(2)[1];
  const QRVList<QRVCellAbove> before = face->GetCellsAbove(plate);
  ASSERT_EQ(before.Size(), 1);
  const QRVBodyIndex* index = &plate->Index();

  QRVBody* other = MakePlate(factory);
  QRVShell* otherShell = static_cast<QRVShell*>(other->GetAllCells(3)[1]->GetBoundingDomains()[1]);
  const unsigned long epoch = factory.GetEditEpoch();
  otherShell->Invert();
  EXPECT_GT(factory.GetEditEpoch(), epoch);
  EXPECT_EQ(&plate->Index(), index);
  EXPECT_EQ(face->GetCellsAbove(plate)[1].sign, before[1].sign);

  // Its own shell inverted: the face lies in it with the other sign.
  static_cast<QRVShell*>(before[1].domain)->Invert();
  ASSERT_EQ(face->GetCellsAbove(plate).Size(), 1);
  EXPECT_EQ(face->GetCellsAbove(plate)[1].sign, -before[1].sign);

  // Thawed, given a wire, frozen again: the wire's cells are in it.
  const int count = plate->GetAllCells(-1).Size();
  plate->Freeze(0);
  Polyline(*plate, {{0, 0, 5}, {1, 0, 5}});
  plate->Freeze();
  EXPECT_EQ(plate->GetAllCells(-1).Size(), count + 3);
}

// Whatever order loops come in, the first one is outer and every other one inner, also after a loop goes
// in front of the outer one or an inner one is taken off; a loop's own earlier setting does not count.
// Completing a body that nothing has asked about yet freezes every cell of each of its domains, and an
// edit of anything reached then still makes the indexes stale.
TEST(Body, CompletedBeforeAnyQueryFreezesEveryCellAndSeesLaterEdits) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  Polyline(*plate, {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}});
  plate->Completed();
  const unsigned long epoch = factory.GetEditEpoch();
  QRVCell* volume = plate->GetDomains()[1]->GetCell(1);
  static_cast<QRVShell*>(volume->GetBoundingDomains()[1])->Invert();
  EXPECT_GT(factory.GetEditEpoch(), epoch);
  const QRVList<QRVCell*> cells = plate->GetAllCells(-1);
  EXPECT_EQ(cells.Size(), 27 + 2 + 3);
  for (QRVCell* cell : cells) EXPECT_TRUE(cell->IsFrozen()) << "a cell of dimension " << cell->GetDimension();
}

TEST(Face, ItsFirstLoopIsOuterAndAllOthersInnerHoweverTheyAreAdded) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVFace* face = body->CreateFace();
  std::vector<QRVLoop*> expected;
  const auto add = [&](int position, int stale) {
    QRVLoop* loop = body->CreateLoop();
    loop->SetLocation(stale);
    face->AddLoop(*loop, position);
    const int at = position <= 0 || position > int(expected.size()) ? int(expected.size()) : position - 1;
    expected.insert(expected.begin() + at, loop);
  };
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(face->GetLoopCount(), int(expected.size()));
    for (int i = 1; i <= face->GetLoopCount(); ++i) {
      EXPECT_EQ(face->GetLoop(i), expected[i - 1]) << "at " << i;
      EXPECT_EQ(face->GetLoop(i)->GetLocation(), i == 1 ? QRVLoop::Outer : QRVLoop::Inner) << "at " << i;
    }
  };

  add(0, QRVLoop::Inner);
  check("a first loop set inner");
  for (int i = 0; i < 500; ++i) add(0, QRVLoop::Outer);
  check("many loops appended");
  add(1, QRVLoop::Inner);
  check("a loop put in front of the outer one");
  add(250, QRVLoop::Outer);
  add(int(expected.size()), QRVLoop::Outer);
  add(int(expected.size()) + 5, QRVLoop::Outer);
  check("loops put in the middle, before the last and past the end");
  EXPECT_EQ(face->RemoveInnerLoop(*expected[0]), E_FAIL);
  ASSERT_EQ(face->RemoveInnerLoop(*expected[1]), S_OK);
  expected.erase(expected.begin() + 1);
  add(2, QRVLoop::Outer);
  add(1, QRVLoop::Outer);
  check("an inner loop taken off, then loops put second and first");
}
