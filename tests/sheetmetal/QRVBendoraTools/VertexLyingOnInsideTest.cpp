// Vertex records at the ends of cutting wires on a plate: their records read back kind by kind, modes out of
// range, the cutting direction out of a wire or across the face under the cut, the support tangent and the
// connection of two records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

using Record = QRVSmVertexLyingOnInside;

// The plate supplies the supports, and a separate wire body supplies the cutting edges and
// vertices. A streamed record names its cells by tag, and reading through the fixture's factory
// turns the tags back into the very pointers held here, so the tests can compare cells by address.
class VertexLyingOnInside : public SheetTest {
 protected:
  // Takes the first vertex closer than 1e-9 to the point and gives null when there is none.
  // Callers use the result unchecked, so the point has to be an exact corner of the body.
  static QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(point) < 1e-9)
        return static_cast<QRVVertex*>(cell);
    return nullptr;
  }
  // The cast is unchecked: domain 1 of the body must be a wire, as it is for the polylines passed
  // in here.
  static QRVWire* WireOf(const QRVBody& body) { return static_cast<QRVWire*>(body.GetDomain(1)); }

  // The record read back the way lists of them are read: its type code, then a default record of that type.
  std::unique_ptr<Record> ReadBack(const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    std::int16_t code = 0;
    // Reading the code moves the reader past the first 2 bytes. UnStream has to start right behind
    // them, because the code is needed beforehand to choose the class.
    reader.ReadShort(code);
    std::unique_ptr<Record> read;
    // A code outside the known kinds becomes None, falls to the default branch and gives null, so
    // callers have to check the pointer before using it.
    switch (Record::GetType(code)) {
      case Record::LyingOnFace:
        read = std::make_unique<QRVSmVertexLyingOnInsideFace>();
        break;
      case Record::LyingOnEdge:
        read = std::make_unique<QRVSmVertexLyingOnInsideEdge>();
        break;
      case Record::LyingOnVertex:
        read = std::make_unique<QRVSmVertexLyingOnInsideVertex>();
        break;
      case Record::InterShape:
        read = std::make_unique<QRVSmVertexInterShape>();
        break;
      default:
        return nullptr;
    }
    EXPECT_EQ(read->UnStream(reader, factory.Get()), S_OK);
    // A good return code alone would miss an UnStream that stops short of what Stream wrote, so
    // the end position is compared as well.
    EXPECT_EQ(reader.GetReadPosition(), bytes.size()) << "the whole record is read";
    return read;
  }
  static std::vector<std::uint8_t> Streamed(const Record& record) {
    QRVKBWStream stream;
    record.Stream(stream);
    return stream.GetBytes();
  }
  // The text shows stored values that a getter may hide, such as the mode of a face record, so
  // comparing two dumps finds differences the getters would not.
  static std::string Dumped(const Record& record) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    record.Dump(output);
    return text.str();
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // Members are initialised in the order they are declared, so the plate must stay ahead of the
  // cells looked up on it, and the wire ahead of its edges and start vertex.
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVFace* side = FaceAt(*plate, {100, 25, 1});
  QRVEdge* topFront = EdgeBetween(*plate, {0, 0, 2}, {100, 0, 2});
  QRVEdge* topLeft = EdgeBetween(*plate, {0, 0, 2}, {0, 50, 2});
  QRVVertex* corner = VertexAt(*plate, {0, 0, 2});
  // A cutting wire on the top face in three edges: into the plate from the front, along it, and out.
  QRVBody* wire = Polyline(*factory, {{20, 0, 2}, {20, 10, 2}, {60, 10, 2}, {60, 0, 2}});
  // The indices count on EdgesOf keeping the order of the points: edge 0 runs from (20,0) to
  // (20,10), edge 1 on to (60,10) and edge 2 out to (60,0).
  QRVEdge* first = EdgesOf(*wire)[0];
  QRVEdge* middle = EdgesOf(*wire)[1];
  QRVEdge* last = EdgesOf(*wire)[2];
  QRVVertex* start = VertexAt(*wire, {20, 0, 2});
};

TEST_F(VertexLyingOnInside, EachKindReadsBackWhatItWrote) {
  const QRVMathDirection along(0, 1, 0);
  QRVSmVertexLyingOnInsideFace onFace(start, first, along, top);
  QRVSmVertexLyingOnInsideEdge onEdge(start, first, along, top, topFront, side, Record::Tangent,
                                      Record::RelimitClosed, 3.5, 1.25, 0);
  QRVSmVertexLyingOnInsideVertex onVertex(start, first, along, corner, {topFront, topLeft}, top, {top, side});
  QRVSmVertexInterShape inter(start, first, top, middle, side, along, Record::Linear, Record::RelimitMini, 2,
                              4, 1);
  // 7 and 8 differ from every number given to the constructor, so a length read from the wrong
  // field fails its check.
  inter.SetInterAxialLength(7);
  inter.SetInterRadialLength(8);
  onVertex.SetKFactorSuppport(0.44);
  onVertex.SetKFactorInter(0.31);

  // Each check casts down without a test of its own. That holds because ReadBack picks the class
  // from the streamed code and Duplicate is called on the original record.
  const std::vector<std::pair<const Record*, std::function<void(const Record&)>>> cases = {
      {&onFace,
       [&](const Record& r) {
         EXPECT_EQ(static_cast<const QRVSmVertexLyingOnInsideFace&>(r).GetSupport(), top);
       }},
      {&onEdge,
       [&](const Record& r) {
         const auto& e = static_cast<const QRVSmVertexLyingOnInsideEdge&>(r);
         EXPECT_EQ(e.GetSupportEdge(), topFront);
         EXPECT_EQ(e.GetBoundingFace(), side);
         EXPECT_EQ(e.GetMode(), Record::Tangent);
         EXPECT_EQ(e.GetRelimitMode(), Record::RelimitClosed);
         EXPECT_EQ(e.GetAxialLength(), 3.5);
         EXPECT_EQ(e.GetComputationDirection(), 0);
       }},
      {&onVertex,
       [&](const Record& r) {
         const auto& v = static_cast<const QRVSmVertexLyingOnInsideVertex&>(r);
         QRVListPtrQRVCell edges, faces;
         v.GetSupportEdges(edges);
         v.GetBoundingFaces(faces);
         EXPECT_EQ(v.GetSupportVertex(), corner);
         // The lists are compared element by element, so the order of the cells has to survive the
         // copy too.
         EXPECT_EQ(edges, (QRVListPtrQRVCell{topFront, topLeft}));
         EXPECT_EQ(faces, (QRVListPtrQRVCell{top, side}));
         EXPECT_EQ(v.GetKFactorSuppport(), 0.44);
         EXPECT_EQ(v.GetKFactorInter(), 0.31);
       }},
      {&inter,
       [&](const Record& r) {
         const auto& i = static_cast<const QRVSmVertexInterShape&>(r);
         EXPECT_EQ(i.GetFace(), top);
         EXPECT_EQ(i.GetInterEdge(), middle);
         EXPECT_EQ(i.GetInterFace(), side);
         EXPECT_EQ(i.GetInterAxialLength(), 7);
         EXPECT_EQ(i.GetInterRadialLength(), 8);
         EXPECT_EQ(i.GetRelimitMode(), Record::RelimitMini);
       }},
  };
  for (const auto& [record, check] : cases) {
    // Every record is copied in two ways, through the stream and by Duplicate, and both copies
    // must pass the same checks. The loop binds by reference because a unique_ptr cannot be
    // copied; the list owns both copies until the loop ends.
    for (const auto& copy : {ReadBack(Streamed(*record)), std::unique_ptr<Record>(record->Duplicate())}) {
      ASSERT_TRUE(copy);
      // All four kinds are asked, and the copy has to answer as the original does, for the kinds
      // it is not as well as for the one it is.
      for (const auto type :
           {Record::LyingOnFace, Record::LyingOnEdge, Record::LyingOnVertex, Record::InterShape})
        EXPECT_EQ(copy->IsATypeOf(type), record->IsATypeOf(type));
      EXPECT_EQ(copy->GetVertex(), start);
      EXPECT_EQ(copy->GetEdge(), first);
      EXPECT_LT((copy->GetDirection() - along).Norm(), 1e-12);
      check(*copy);
      EXPECT_EQ(Dumped(*copy), Dumped(*record));
    }
  }
  // The line break in the searched text ends the label, so a longer name that merely begins with
  // LyingOnVertex would not match.
  EXPECT_NE(Dumped(onVertex).find("Vertex Type : LyingOnVertex\n"), std::string::npos);
  EXPECT_NE(Dumped(onVertex).find("Support Edges\n" + std::to_string(topFront->GetPersistentTag()) + "\n"),
            std::string::npos);
}

TEST_F(VertexLyingOnInside, AFaceRecordStoresItsModeButGivesNone) {
  QRVSmVertexLyingOnInsideFace onFace(start, first, {0, 1, 0}, top);
  // The setter stores the mode, but the getter of a face record still answers Default. Only the
  // dump shows the stored value.
  onFace.SetMode(Record::Tangent);
  EXPECT_EQ(onFace.GetMode(), Record::Default);
  EXPECT_NE(Dumped(onFace).find("Compute Mode Tangent\n"), std::string::npos) << "it streams what it stores";
  const auto read = ReadBack(Streamed(onFace));
  EXPECT_NE(Dumped(*read).find("Compute Mode Tangent\n"), std::string::npos);
  // Stream and Duplicate part ways here: the stream carries the stored Tangent, the duplicate
  // starts again from Default. The dumps of a face record and its duplicate therefore agree only
  // while no mode is set, as in the test above.
  const std::unique_ptr<Record> copy(onFace.Duplicate());
  EXPECT_NE(Dumped(*copy).find("Compute Mode Default\n"), std::string::npos) << "its duplicate stores 0";
}

TEST_F(VertexLyingOnInside, ModesOutOfRangeReadAsNone) {
  QRVSmVertexLyingOnInsideEdge onEdge(start, first, {0, 1, 0}, top, topFront, nullptr);
  // FlatJoint2 is dumped under the label FlatJoint. Starting from a mode that is set also means
  // that the Default expected below can only come from the patched bytes.
  onEdge.SetMode(Record::FlatJoint2);
  EXPECT_NE(Dumped(onEdge).find("Compute Mode FlatJoint\n"), std::string::npos);

  // The two mode shorts follow the type code, two tags and the direction.
  std::vector<std::uint8_t> bytes = Streamed(onEdge);
  // The stream itself encodes the value, so the patch has the byte order the reader expects.
  const auto shortBytes = [](std::int16_t value) {
    QRVKBWStream s;
    s.WriteShort(value);
    return s.GetBytes();
  };
  // 2 bytes of type code, two tags of 4 and three doubles of 8 put the compute mode at byte 34 and
  // the relimit mode at byte 36.
  const std::size_t modeAt = 2 + 4 + 4 + 3 * 8;
  for (const auto& [offset, value] :
       {std::pair{modeAt, std::int16_t{9}}, std::pair{modeAt + 2, std::int16_t{8}}}) {
    const auto patch = shortBytes(value);
    // The bytes are overwritten in place and the length stays the same, so ReadBack's check on the
    // end position still applies.
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  const auto read = ReadBack(bytes);
  EXPECT_EQ(read->GetMode(), Record::Default);
  EXPECT_EQ(read->GetRelimitMode(), Record::NoRelimit);
  EXPECT_EQ(Record::GetType(5), Record::None);
}

TEST_F(VertexLyingOnInside, AListCountTheRecordCannotHoldFailsTheRead) {
  // With one support edge and no bounding faces, the tail of the record is the edge count, one
  // edge tag and a face count of zero. At 4 bytes each, that gives the 12 bytes used below.
  QRVSmVertexLyingOnInsideVertex onVertex(start, first, {0, 1, 0}, corner, {topFront}, top, {});
  std::vector<std::uint8_t> bytes = Streamed(onVertex);
  QRVKBWStream huge;
  // 0x10000000 is 268,435,456 entries, while only 8 bytes follow the count.
  huge.WriteULong(0x10000000);
  // The count of support edges sits after the support and support-vertex tags, 12 bytes from the end.
  std::copy(huge.GetBytes().begin(), huge.GetBytes().end(), bytes.end() - 12);
  // The steps of ReadBack are repeated by hand, because it expects UnStream to return S_OK and
  // here the call has to throw.
  QRVKBWStream reader(bytes);
  std::int16_t code = 0;
  reader.ReadShort(code);
  QRVSmVertexLyingOnInsideVertex read;
  EXPECT_THROW(read.UnStream(reader, factory.Get()), QRVException);
  // Without a factory nothing is read and the record stays as it was.
  QRVKBWStream again(Streamed(onVertex));
  again.ReadShort(code);
  // The target is a record that is already filled, so a changed field could be seen. The position
  // stays at 2, just behind the type code, and the call still counts as a success.
  EXPECT_EQ(onVertex.UnStream(again, nullptr), S_OK);
  EXPECT_EQ(again.GetReadPosition(), 2u);
  EXPECT_EQ(onVertex.GetSupportVertex(), corner);
}

// Without cells the cut leaves the wire where its edge is; a middle edge gives no direction.
TEST_F(VertexLyingOnInside, WithoutCellsTheCutLeavesTheWire) {
  QRVMathDirection startTangent, endTangent;
  QRVVertex *a = nullptr, *b = nullptr;
  // The expected directions come from the wire's own end tangents. The start tangent points into
  // the wire, so leaving there means reversing it; the end tangent already points out.
  WireOf(*wire)->GetExtremities(a, b, &startTangent, &endTangent);
  struct Case {
    QRVEdge* edge;
    HRESULT code;
    QRVMathVector direction;
  };
  // The plate's normal is a direction this flat wire can never give, so finding it afterwards
  // proves that the record was left alone.
  const QRVMathVector kept(0, 0, 1);
  for (const auto& [edge, code, direction] :
       {Case{first, S_OK, -1.0 * startTangent}, Case{last, S_OK, endTangent}, Case{middle, E_FAIL, kept}}) {
    // All three cases pass the same start vertex, yet the last edge gets the end tangent: the
    // edge's place in the wire decides, not the record's vertex.
    QRVSmVertexLyingOnInsideFace record(start, edge, QRVMathDirection(kept), top);
    EXPECT_EQ(record.SetCuttingDirection(configuration.Get(), plate, {}, {WireOf(*wire)}), code);
    EXPECT_LT((record.GetDirection() - direction).Norm(), 1e-12);
  }
  // The table is built from the same tangents the wire reports, so one direction is also pinned to
  // fixed numbers.
  EXPECT_LT((-1.0 * startTangent - QRVMathVector(0, -1, 0)).Norm(), 1e-12) << "out of the front of the plate";

  // A single edge is both the first and the last of its wire. The start rule gives (-1,0,0) and
  // the end rule would give (1,0,0), so the result tells which one wins.
  QRVBody* single = Polyline(*factory, {{10, 10, 2}, {30, 10, 2}});
  QRVSmVertexLyingOnInsideFace record(start, EdgesOf(*single)[0], {0, 0, 1}, top);
  EXPECT_EQ(record.SetCuttingDirection(configuration.Get(), plate, {}, {WireOf(*single)}), S_OK);
  EXPECT_LT((record.GetDirection() - QRVMathVector(-1, 0, 0)).Norm(), 1e-12) << "one edge: its start rule";

  QRVSmVertexLyingOnInsideFace off(start, first, {0, 0, 1}, top);
  // With the flag on, this same edge and wire gave (0,-1,0) above; with it off the call succeeds
  // without touching the direction.
  off.SetComputationDirection(0);
  EXPECT_EQ(off.SetCuttingDirection(configuration.Get(), plate, {}, {WireOf(*wire)}), S_OK);
  EXPECT_LT((off.GetDirection() - QRVMathVector(0, 0, 1)).Norm(), 1e-12) << "the flag off keeps it";
}

// With the edge among the cells the cut goes across the face under it, into that face.
TEST_F(VertexLyingOnInside, AcrossTheFaceUnderTheCut) {
  // The third edge lies on the underside, although the record still names the top face as its
  // support. The face has to be found among the plate's cells.
  for (QRVEdge* edge : {topFront, topLeft, EdgeBetween(*plate, {0, 0, 0}, {100, 0, 0})}) {
    QRVSmVertexLyingOnInsideFace record(edge->GetVertex(QRVEdge::Start), edge, {0, 0, 1}, top);
    ASSERT_EQ(record.SetCuttingDirection(configuration.Get(), plate, {edge}, {}), S_OK);
    // An edge of the plate bounds two faces, so the outcome depends on the order of the body's
    // cells. This loop takes the first face that holds the edge, which is the one the direction
    // must follow.
    QRVFace* face = nullptr;
    for (QRVCell* cell : plate->GetAllCells(2))
      if (cell->GetAllCells(1).Contains(edge)) {
        face = static_cast<QRVFace*>(cell);
        break;
      }
    const QRVMathVector d = record.GetDirection();
    // Square to the edge leaves two opposite directions, and the next check settles the sign. For
    // the top front edge the answer is (0,1,0) if the top face comes first, or (0,0,-1) if the
    // front face does.
    EXPECT_NEAR(d * edge->GetTangent(edge->GetParam(QRVEdge::Start)), 0, 1e-12);
    EXPECT_GT(d * (face->GetOwnPoint() - edge->GetOwnPoint()), 0)
        << "into the first face that holds the edge";
  }
}

TEST_F(VertexLyingOnInside, AVertexRecordTakesTheSupportEdgeAlongItsCut) {
  // The cut runs almost along x, with a unit tangent of about (0.999, 0.033, 0). Expecting exactly
  // (1,0,0) shows that the result is the support edge's tangent and not the cut's. The left edge
  // is listed first, so simply taking the first edge would fail.
  QRVBody* cut = Polyline(*factory, {{0, 0, 2}, {30, 1, 2}});
  QRVSmVertexLyingOnInsideVertex record(VertexAt(*cut, {0, 0, 2}), EdgesOf(*cut)[0], {0, 0, 1}, corner,
                                        {topLeft, topFront}, top, {top});
  QRVMathVector tangent;
  ASSERT_EQ(record.GetTangentOnSupport(configuration.Get(), tangent), S_OK);
  EXPECT_LT((tangent - QRVMathVector(1, 0, 0)).Norm(), 1e-12);

  QRVSmVertexLyingOnInsideVertex bare(VertexAt(*cut, {0, 0, 2}), EdgesOf(*cut)[0], {0, 0, 1}, corner, {}, top,
                                      {});
  // A negative HRESULT is a failure: with no support edges there is no tangent to take.
  EXPECT_LT(bare.GetTangentOnSupport(configuration.Get(), tangent), 0);
}

TEST_F(VertexLyingOnInside, RecordsConnectOnlyOnACommonFaceWithAMode) {
  QRVSmVertexLyingOnInsideEdge a(start, first, {0, 1, 0}, top, topFront, top);
  QRVSmVertexLyingOnInsideEdge b(start, last, {0, 1, 0}, top, topFront, top);
  QRVCell* common = nullptr;
  EXPECT_FALSE(a.IsNeedToConnnect(configuration.Get(), &b, common)) << "no mode";
  // The common cell is handed back even when the answer is no, so callers must go by the return
  // value and not by whether this pointer is set.
  EXPECT_EQ(common, top);

  // Both records share the top face as support, but the cell reported is the left edge from their
  // bounding lists. Both modes are set to Linear, so a missing mode cannot be the reason for the
  // refusal.
  QRVSmVertexLyingOnInsideVertex onEdgeOnly(start, first, {0, 1, 0}, corner, {topFront}, top, {topLeft});
  QRVSmVertexLyingOnInsideVertex other(start, last, {0, 1, 0}, corner, {topFront}, top, {topLeft});
  onEdgeOnly.SetMode(Record::Linear);
  other.SetMode(Record::Linear);
  EXPECT_FALSE(onEdgeOnly.IsNeedToConnnect(configuration.Get(), &other, common)) << "an edge is no face";
  EXPECT_EQ(common, topLeft);
}

}  // namespace

namespace {

// Two cuts that reach the middle face of three from its two sides, cutting the same way with one mode, are
// joined across it; another mode or an opposite cut keeps them apart.
TEST_F(VertexLyingOnInside, RecordsReachingAFaceFromBothSidesConnect) {
  // Three faces of 10 by 10 lie in a row along x, so the middle one spans 10 to 20 and shares an
  // edge with each neighbour. The local first, middle and last hide the fixture's wire edges of
  // the same names.
  QRVBody* strip = Grid(3, 1, 10);
  QRVFace* first = FaceAt(*strip, {5, 5, 0});
  QRVFace* middle = FaceAt(*strip, {15, 5, 0});
  QRVFace* last = FaceAt(*strip, {25, 5, 0});
  QRVEdge* leftEdge = EdgeBetween(*strip, {10, 0, 0}, {10, 10, 0});
  QRVEdge* rightEdge = EdgeBetween(*strip, {20, 0, 0}, {20, 10, 0});
  QRVBody* points = factory->CreateBody();
  QRVVertex* a = points->CreateVertex({10, 5, 0});
  QRVVertex* b = points->CreateVertex({20, 5, 0});
  struct Case {
    Record::ComputeMode otherMode;
    QRVMathDirection otherDirection;
    bool connect;
  };
  // The first case matches in both mode and direction. Each of the other two changes just one of
  // them, so either difference alone is enough to keep the records apart.
  for (const auto& [otherMode, otherDirection, connect] :
       {Case{Record::Linear, {0, 1, 0}, true}, Case{Record::Tangent, {0, 1, 0}, false},
        Case{Record::Linear, {0, -1, 0}, false}}) {
    // No cutting edge is given; the direction is set by hand. Each record has its own outer face
    // as support and the middle face as its bounding face, the only face the two have in common.
    QRVSmVertexLyingOnInsideEdge fromLeft(a, nullptr, {0, 1, 0}, first, leftEdge, middle);
    QRVSmVertexLyingOnInsideEdge fromRight(b, nullptr, otherDirection, last, rightEdge, middle);
    fromLeft.SetMode(Record::Linear);
    fromRight.SetMode(otherMode);
    // Reset for each case, so the middle face found below was set by this call, including the two
    // cases that do not connect.
    QRVCell* common = nullptr;
    EXPECT_EQ(fromLeft.IsNeedToConnnect(configuration.Get(), &fromRight, common), connect) << otherMode;
    EXPECT_EQ(common, middle);
  }
}

}  // namespace
