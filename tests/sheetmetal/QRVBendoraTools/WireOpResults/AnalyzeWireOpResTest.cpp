// A cyclic chain of wires closed by the wire-result analysis: each wire cut back to where it meets its
// neighbours, and where two do not meet, the modifiable one's end projected on the frozen one and bridged
// by a gap wire.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmAnalyzeWireOpRes.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMeasures.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

// The steps of the run, opened to the tests.
class Analysis : public QRVSmAnalyzeWireOpRes {
 public:
  using QRVSmAnalyzeWireOpRes::CompuetRelimitVertex;
  using QRVSmAnalyzeWireOpRes::QRVSmAnalyzeWireOpRes;
};

class WireOpResults : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  enum Mode { Modifiable = 0, Frozen = 1 };

  QRVBody* Line(const QRVMathPoint& from, const QRVMathPoint& to, Mode mode = Frozen) {
    QRVBody* line = Polyline(*factory, {from, to});
    line->Freeze(mode);
    return line;
  }
  double Length(QRVBody* body) {
    QRVTopData quiet(configuration.Get(), nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetLength();
  }
  static std::pair<QRVMathPoint, QRVMathPoint> Ends(const QRVBody* body) {
    QRVVertex *start = nullptr, *end = nullptr;
    static_cast<QRVWire*>(body->GetDomain(1))->GetExtremities(start, end);
    return {start->GetMathPoint(), end->GetMathPoint()};
  }
  static void ExpectEnds(const QRVBody* body, const QRVMathPoint& from, const QRVMathPoint& to) {
    const auto [start, end] = Ends(body);
    EXPECT_LT(start.DistanceTo(from), 1e-9) << start.GetX() << " " << start.GetY();
    EXPECT_LT(end.DistanceTo(to), 1e-9) << end.GetX() << " " << end.GetY();
  }
  static std::vector<QRVBody*> Listed(const QRVListPtrQRVBody& bodies) { return bodies.Std(); }
  static std::string DumpOf(QRVSmAnalyzeWireOpRes& op) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    op.Dump(output);
    return text.str();
  }

  // Four lines of 120 around the square 0 <= x, y <= 100, each reaching 10 past both its corners.
  std::vector<QRVBody*> SquareOfLines() {
    return {Line({-10, 0, 0}, {110, 0, 0}), Line({100, -10, 0}, {100, 110, 0}),
            Line({110, 100, 0}, {-10, 100, 0}), Line({0, 110, 0}, {0, -10, 0})};
  }
};

TEST_F(WireOpResults, FourLinesAroundASquareAreCutBackToItsCorners) {
  const std::vector<QRVBody*> lines = SquareOfLines();
  QRVSmAnalyzeWireOpRes analysis(factory.Get(), topData);
  analysis.SetFailedWireList(QRVListPtrQRVBody(lines));
  ASSERT_EQ(analysis.Run(), 0);

  QRVListPtrQRVBody relimited, gaps;
  analysis.GetRelimitedBodies(relimited);
  analysis.GetGAPBodies(gaps);
  EXPECT_TRUE(gaps.IsEmpty());
  ASSERT_EQ(relimited.Size(), 4);
  const QRVMathPoint corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Length(relimited[i + 1]), 100, 1e-9);
    ExpectEnds(relimited[i + 1], corners[i], corners[(i + 1) % 4]);
    EXPECT_NEAR(Length(lines[i]), 120, 1e-9) << "the chain's own wires stay as they were";
  }

  QRVBody* result = analysis.GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetDomainCount(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(result->GetDomain(i), relimited[i]->GetDomain(1));
  EXPECT_NEAR(Length(result), 400, 1e-9);

  // The journal carries each wire's edge onto its relimited piece.
  for (int i = 0; i < 4; ++i) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(EdgesOf(*lines[i])[0], images);
    EXPECT_TRUE(images.Contains(EdgesOf(*relimited[i + 1])[0])) << i;
  }
}

// The left wire is modifiable and slanted: it stops 5 short of the top and of the bottom, and the foot of
// its upper end on the bottom falls past the bottom's end, a projection that fails.
TEST_F(WireOpResults, WiresThatDoNotMeetAreBridgedByGapWires) {
  QRVBody* bottom = Line({-10, 0, 0}, {110, 0, 0});
  QRVBody* right = Line({100, -10, 0}, {100, 110, 0});
  QRVBody* top = Line({110, 100, 0}, {-30, 100, 0});
  QRVBody* left = Line({-20, 95, 0}, {0, 5, 0}, Modifiable);
  QRVSmAnalyzeWireOpRes analysis(factory.Get(), topData);
  analysis.SetFailedWireList({bottom, right, top, left});
  ASSERT_EQ(analysis.Run(), 0);

  QRVListPtrQRVBody relimited, gaps;
  analysis.GetRelimitedBodies(relimited);
  analysis.GetGAPBodies(gaps);
  ASSERT_EQ(relimited.Size(), 4);
  ExpectEnds(relimited[1], {0, 0, 0}, {100, 0, 0});
  ExpectEnds(relimited[2], {100, 0, 0}, {100, 100, 0});
  ExpectEnds(relimited[3], {100, 100, 0}, {-20, 100, 0});
  ExpectEnds(relimited[4], {-20, 95, 0}, {0, 5, 0});
  ASSERT_EQ(gaps.Size(), 2);
  ExpectEnds(gaps[1], {-20, 95, 0}, {-20, 100, 0});
  ExpectEnds(gaps[2], {0, 5, 0}, {0, 0, 0});
  // The gap wires start on the left wire's own ends.
  EXPECT_EQ(Ends(gaps[1]).first, Ends(left).first);
  EXPECT_TRUE(EdgesOf(*left)[0]->GetVertex(QRVEdge::Start) ==
              EdgesOf(*gaps[1])[0]->GetVertex(QRVEdge::Start));
  EXPECT_TRUE(EdgesOf(*left)[0]->GetVertex(QRVEdge::End) == EdgesOf(*gaps[2])[0]->GetVertex(QRVEdge::Start));

  // The result is the closed chain: six wires whose every end meets the end of another.
  QRVBody* result = analysis.GetResult();
  ASSERT_EQ(result->GetDomainCount(), 6);
  EXPECT_NEAR(Length(result), 100 + 100 + 120 + std::hypot(20, 90) + 5 + 5, 1e-9);
  std::vector<QRVMathPoint> ends;
  for (QRVDomain* domain : result->GetDomains()) {
    QRVVertex *start = nullptr, *end = nullptr;
    static_cast<QRVWire*>(domain)->GetExtremities(start, end);
    ends.push_back(start->GetMathPoint());
    ends.push_back(end->GetMathPoint());
  }
  for (const QRVMathPoint& at : ends) {
    int meeting = 0;
    for (const QRVMathPoint& other : ends) meeting += at.DistanceTo(other) < 1e-9;
    EXPECT_EQ(meeting, 2) << at.GetX() << " " << at.GetY();
  }
}

// Against the frozen line 0 <= x <= 100 on y = 0, the relimit vertex of a single-edge wire: its end nearer
// the line (the later end on equal distances) with a gap wire to its foot, and for the line that foot.
TEST_F(WireOpResults, TheRelimitVertexIsTheNearerEndWhoseProjectionSucceeded) {
  const struct {
    const char* name;
    QRVMathPoint start, end;
    Mode lineMode, wireMode;
    bool found;
    QRVMathPoint chosenEnd, foot;
  } cases[] = {
      {"nearer start", {20, 10, 0}, {50, 30, 0}, Frozen, Modifiable, true, {20, 10, 0}, {20, 0, 0}},
      {"equal distances", {20, 10, 0}, {50, 10, 0}, Frozen, Modifiable, true, {50, 10, 0}, {50, 0, 0}},
      {"start's foot off the line",
       {-30, 40, 0},
       {10, 5, 0},
       Frozen,
       Modifiable,
       true,
       {10, 5, 0},
       {10, 0, 0}},
      {"end's foot off the line", {10, 5, 0}, {-30, 40, 0}, Frozen, Modifiable, true, {10, 5, 0}, {10, 0, 0}},
      {"both feet off the line", {-30, 5, 0}, {-20, 40, 0}, Frozen, Modifiable, false, {}, {}},
      {"both frozen", {20, 10, 0}, {50, 30, 0}, Frozen, Frozen, false, {}, {}},
      {"both modifiable", {20, 10, 0}, {50, 30, 0}, Modifiable, Modifiable, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* line = Line({0, 0, 0}, {100, 0, 0}, c.lineMode);
    QRVBody* wire = Line(c.start, c.end, c.wireMode);

    Analysis forLine(factory.Get(), topData);
    QRVVertex* foot = forLine.CompuetRelimitVertex(line, wire);
    QRVListPtrQRVBody gaps;
    forLine.GetGAPBodies(gaps);
    EXPECT_TRUE(gaps.IsEmpty()) << "the line's turn makes no gap wire";

    Analysis forWire(factory.Get(), topData);
    QRVVertex* end = forWire.CompuetRelimitVertex(wire, line);
    forWire.GetGAPBodies(gaps);
    if (!c.found) {
      EXPECT_EQ(foot, nullptr);
      EXPECT_EQ(end, nullptr);
      EXPECT_TRUE(gaps.IsEmpty());
      continue;
    }
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_LT(foot->GetMathPoint().DistanceTo(c.foot), 1e-9);
    EXPECT_TRUE(EdgesOf(*wire)[0]->GetVertex(QRVEdge::Start) == end ||
                EdgesOf(*wire)[0]->GetVertex(QRVEdge::End) == end)
        << "the wire's answer is its own vertex";
    EXPECT_LT(end->GetMathPoint().DistanceTo(c.chosenEnd), 1e-9);
    ASSERT_EQ(gaps.Size(), 1);
    ExpectEnds(gaps[1], c.chosenEnd, c.foot);
  }
}

// The foot on a frozen neighbour of more than one edge, or curved, is where the neighbour is nearest the
// end locally: the corner of a polyline for an end outside it, where no perpendicular falls on either
// edge, and the near side of a circle, not the far one where the distance is greatest.
TEST_F(WireOpResults, TheFootOnANeighbourIsWhereItIsLocallyNearest) {
  const struct {
    const char* name;
    bool circle;
    QRVMathPoint start, end;
    QRVMathPoint chosenEnd, foot;
  } cases[] = {
      {"outside a polyline's corner", false, {110, -10, 0}, {130, -40, 0}, {110, -10, 0}, {100, 0, 0}},
      {"outside a circle", true, {0, 90, 0}, {0, 60, 0}, {0, 60, 0}, {0, 50, 0}},
      {"inside a circle", true, {20, 0, 0}, {0, 40, 0}, {0, 40, 0}, {0, 50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* neighbour = c.circle ? Circle(*factory, {0, 0, 0}, {0, 0, 1}, 50, {1, 0, 0})
                                  : Polyline(*factory, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    neighbour->Freeze(Frozen);
    QRVBody* wire = Line(c.start, c.end, Modifiable);
    Analysis forNeighbour(factory.Get(), topData);
    const QRVVertex* foot = forNeighbour.CompuetRelimitVertex(neighbour, wire);
    Analysis forWire(factory.Get(), topData);
    const QRVVertex* end = forWire.CompuetRelimitVertex(wire, neighbour);
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_LT(foot->GetMathPoint().DistanceTo(c.foot), 1e-9);
    EXPECT_LT(end->GetMathPoint().DistanceTo(c.chosenEnd), 1e-9);
    QRVListPtrQRVBody gaps;
    forWire.GetGAPBodies(gaps);
    ASSERT_EQ(gaps.Size(), 1);
    ExpectEnds(gaps[1], c.chosenEnd, c.foot);
  }
}

// A circle between two lines that each cross it once keeps the longer of its two arcs between the
// crossings; with the crossings opposite, the arcs are equal and the one the second selection keeps, away
// from the circle's run from the first crossing to the second, is taken.
TEST_F(WireOpResults, AClosedWireKeepsTheLongerArcBetweenItsLimits) {
  const double r = 50, crossing = std::asin(0.6);
  const struct {
    const char* name;
    QRVMathPoint upperFrom, upperTo;
    double length;
    QRVMathPoint through;
  } cases[] = {
      {"same side", {0, 30, 0}, {100, 30, 0}, r * (2 * QRVPI - 2 * crossing), {-50, 0, 0}},
      {"opposite", {-100, 30, 0}, {0, 30, 0}, r * QRVPI, {0, 50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVBody* upper = Line(c.upperFrom, c.upperTo);
    QRVBody* circle = Circle(*factory, {0, 0, 0}, {0, 0, 1}, r, {1, 0, 0});
    QRVBody* lower = Line({0, -30, 0}, {100, -30, 0});
    QRVSmAnalyzeWireOpRes analysis(factory.Get(), topData);
    analysis.SetFailedWireList({upper, circle, lower});
    ASSERT_EQ(analysis.Run(), 0);
    QRVListPtrQRVBody relimited;
    analysis.GetRelimitedBodies(relimited);
    ASSERT_EQ(relimited.Size(), 3);
    // The lines are parallel and both frozen: where they do not meet nothing limits them.
    EXPECT_EQ(relimited[1], upper);
    EXPECT_EQ(relimited[3], lower);

    QRVBody* arc = relimited[2];
    EXPECT_NEAR(Length(arc), c.length, 1e-6);
    const auto [start, end] = Ends(arc);
    for (const QRVMathPoint& at : {start, end}) EXPECT_NEAR(std::fabs(at.GetY()), 30, 1e-9);
    const QRVMathBox box = arc->GetBoundingBox();
    EXPECT_TRUE(box.IsContaining(c.through, 1e-6))
        << "the kept arc runs through " << c.through.GetX() << " " << c.through.GetY();
  }
}

// A wire missing from the chain leaves its neighbours without one of their limits: they are skipped, and
// the run says that not every wire was relimited.
TEST_F(WireOpResults, AChainWithAMissingWireAnswersOne) {
  const std::vector<QRVBody*> lines = SquareOfLines();
  QRVSmAnalyzeWireOpRes analysis(factory.Get(), topData);
  analysis.SetFailedWireList({lines[0], lines[1], nullptr, lines[3]});
  EXPECT_EQ(analysis.Run(), 1);
  QRVListPtrQRVBody relimited;
  analysis.GetRelimitedBodies(relimited);
  ASSERT_EQ(relimited.Size(), 1);
  ExpectEnds(relimited[1], {0, 0, 0}, {100, 0, 0});
  EXPECT_EQ(analysis.GetResult()->GetDomainCount(), 1);
}

// Recorded, the chain reads back through the loader to an operator of the same wires, a null one among
// them, that runs to the same result; a record of another version loads nothing, and a tag that names no
// body fails the load.
TEST_F(WireOpResults, TheRecordReplaysToTheSameResult) {
  const std::vector<QRVBody*> lines = SquareOfLines();
  QRVSmAnalyzeWireOpRes recorded(factory.Get(), topData);
  recorded.SetFailedWireList(QRVListPtrQRVBody(lines));
  short level = 0, version = 0;
  delete recorded.IsRecordable(level, version);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(version, 1);
  recorded.RequireDefinitionOfInputAndOutputObjects();
  QRVKBWStream written;
  recorded.WriteInput(written);
  {
    QRVKBWStream reader(written.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    const std::unique_ptr<QRVSmAnalyzeWireOpRes> loaded(QRVLoadQRVSmAnalyzeWireOpRes(reader, nullptr, 1));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetOperatorId(), QRVString("QRVSmAnalyzeWireOpRes"));
    EXPECT_EQ(DumpOf(*loaded), DumpOf(recorded));
    EXPECT_EQ(Listed(loaded->GetInputBodies()), lines);
    ASSERT_EQ(loaded->Run(), 0);
    QRVListPtrQRVBody relimited;
    loaded->GetRelimitedBodies(relimited);
    ASSERT_EQ(relimited.Size(), 4);
    ExpectEnds(relimited[3], {100, 100, 0}, {0, 100, 0});
  }

  QRVSmAnalyzeWireOpRes withHole(factory.Get(), topData);
  withHole.SetFailedWireList({lines[0], nullptr, lines[2]});
  QRVKBWStream holeWritten;
  withHole.WriteInput(holeWritten);
  QRVKBWStream holeReader(holeWritten.GetBytes());
  holeReader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmAnalyzeWireOpRes> holeLoaded(
      QRVLoadQRVSmAnalyzeWireOpRes(holeReader, nullptr, 1));
  ASSERT_NE(holeLoaded, nullptr);
  EXPECT_EQ(DumpOf(*holeLoaded), DumpOf(withHole));
  EXPECT_NE(DumpOf(withHole).find("\n0\n"), std::string::npos) << "a null wire is written as tag 0";

  // The bytes of the record after the host's block: header, "iVersion", count and tags.
  auto Record = [&](short recordVersion, std::uint32_t tag) {
    QRVSmAnalyzeWireOpRes empty(factory.Get(), topData);
    QRVKBWStream stream;
    empty.QRVTopOperator::WriteInput(stream);
    QRVStreamPosition position = 0;
    short header = 1;
    stream.OpenWriteStreamHeader(position, header, 1);
    stream.WriteShort(recordVersion, "iVersion");
    stream.WriteUShort(1);
    stream.WriteULong(tag);
    stream.CloseWriteStreamHeader(position, header);
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    return std::unique_ptr<QRVSmAnalyzeWireOpRes>(QRVLoadQRVSmAnalyzeWireOpRes(reader, nullptr, 1));
  };
  EXPECT_NE(Record(1, lines[0]->GetPersistentTag()), nullptr);
  EXPECT_EQ(Record(2, lines[0]->GetPersistentTag()), nullptr);
  EXPECT_THROW(Record(1, EdgesOf(*lines[0])[0]->GetPersistentTag()), QRVException);
}

}  // namespace
