// The shape of the bracket's bend carried into the flat view as the unfold-body operator does it: one shape
// operator made for the bend, given the bend's map and the shape, run, its result read. The bracket is a
// wall 100 x 50 x 2 with a flange of leg 30 bent up 90 degrees on its edge x = 100, R = 4 and the standard
// K = 0.400515: flat, its bend is the strip 100 <= x <= 107.541440, (R + K t) pi/2 wide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "QRVKBWJournal.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmRootUnfoldShape.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransfoVerticesEdge.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

using std::numbers::pi;

constexpr double flatLength = 7.541440;

class UnfoldShape : public testing::Test {
 protected:
  static SheetPart& Bracket() {
    static SheetPart* part = [] {
      auto* made = new SheetPart(Plate({100, 50, 2}));
      made->WithRadius(4);
      EXPECT_EQ(made->Update(), "");
      EXPECT_TRUE(made->Flange({.leg = 30}));
      EXPECT_EQ(made->Update(), "");
      return made;
    }();
    return *part;
  }
  QRVGeoFactory* Factory() const { return Bracket().Folded()->GetFactory(); }

  QRVFace* OuterBendFace() const {
    return Bracket().FaceAt(QRVFoldedView, {100 + 6 * std::sin(pi / 4), 25, 6 - 6 * std::cos(pi / 4)});
  }
  // A body of the face alone, as the shape of the bend.
  QRVBody* Shape(QRVFace* face) const {
    QRVBody* body = Factory()->CreateBody();
    QRVShell* shell = body->CreateShell();
    shell->AddCell(*face, 1);
    body->AddDomain(*shell);
    return body;
  }
  // The map that the bend's feature put on its face, or on its linked face.
  QRVIMapTransformation_var BendMap(QRVFace* face) const {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(Factory())->GetMapObjects(face, maps);
    EXPECT_FALSE(maps.IsEmpty());
    return maps.IsEmpty() ? nullptr : maps[1];
  }
  double Area(QRVBody* body) const {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(Factory(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
  // The faces of the result are planes in z = 0 between x = 100 and x = 100 + flat length.
  void ExpectFlatStrip(QRVBody* result) const {
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    EXPECT_NEAR(Area(result), flatLength * 50, 1e-3);
    ASSERT_EQ(result->GetCellCount(2), 1);
    auto* face = static_cast<QRVFace*>(result->GetAllCells(2)[1]);
    EXPECT_TRUE(dynamic_cast<QRVPlane*>(face->GetSurface())) << "the unfolded bend face is not a plane";
    const QRVMathBox box = result->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), 100, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 100 + flatLength, 1e-6);
    EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-6);
  }
};

TEST_F(UnfoldShape, TheBendFaceBecomesAPlaneStripOfItsFlatLengthRegisteredOnTheMap) {
  QRVFace* bend = OuterBendFace();
  ASSERT_TRUE(bend);
  QRVIMapTransformation_var map = BendMap(bend);
  ASSERT_TRUE(map);
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldShape op(Factory(), topData, map, Shape(bend), Bracket().Folded(), nullptr, {}, nullptr, nullptr,
                      1);
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? std::string(op.GetError()->GetNLSMessage().c_str())
                                           : std::string());
  ExpectFlatStrip(op.GetResult());
  const QRVList<QRVCell*> attached = map->GetAttachedCells();
  EXPECT_TRUE(attached.Contains(op.GetResult()->GetAllCells(2)[1]));
}

// The run's journal keeps no information on its orders: what the steps attached to them for their own use is
// cleared once the journal is compacted, so that a caller reads none of it as its own.
TEST_F(UnfoldShape, TheRunsJournalKeepsNoInformationOnItsOrders) {
  QRVFace* bend = OuterBendFace();
  ASSERT_TRUE(bend);
  QRVIMapTransformation_var map = BendMap(bend);
  ASSERT_TRUE(map);
  QRVKBWJournalList journal;
  const QRVKBWJournalInfo info(7, "step");
  QRVBody* shape = Shape(bend);
  journal.Report(QRVKBWJournal::Modification, bend, bend, &info);
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldShape op(Factory(), topData, map, shape, Bracket().Folded(), nullptr, {}, nullptr, nullptr, 1);
  ASSERT_EQ(op.Run(), 1);
  ExpectFlatStrip(op.GetResult());
  int orders = 0, informed = 0;
  const std::function<void(QRVKBWJournalList&)> walk = [&](QRVKBWJournalList& list) {
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      if (QRVKBWJournalList* nested = entry->CastToReportList()) {
        walk(*nested);
      } else if (QRVKBWJournalItem* item = entry->CastToReportItem()) {
        ++orders;
        if (item->GetAssociatedInfo()) ++informed;
      }
    }
  };
  walk(journal);
  EXPECT_GT(orders, 0);
  EXPECT_EQ(informed, 0);
  // The bend face still leads to the strip.
  QRVListPtrQRVGeometry lasts;
  journal.FindLasts(bend, lasts);
  EXPECT_TRUE(lasts.Contains(op.GetResult()->GetAllCells(2)[1]));
}

TEST_F(UnfoldShape, AShapeWithoutAMapFailsBeforeAnythingIsMade) {
  QRVTopData quiet(nullptr, nullptr);
  QRVSmUnfoldShape op(Factory(), quiet, nullptr, Shape(OuterBendFace()), Bracket().Folded(), nullptr, {},
                      nullptr, nullptr, 1);
  QRVBody* result = Factory()->CreateBody();
  EXPECT_EQ(op.UnFoldedShape(Shape(OuterBendFace()), result), E_FAIL);
  EXPECT_FALSE(result);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_FALSE(op.GetResult());
}

// A bend of null flat length keeps only the shape's edges on its transfo edges: with none of them, nothing,
// and no face of the shape is reported deleted.
TEST_F(UnfoldShape, ANullLengthShapeWithNoEdgeOnItsTransfoEdgesGivesNothingAndReportsNothing) {
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldNullLengthShape op(Factory(), topData, BendMap(OuterBendFace()), Shape(OuterBendFace()),
                                Bracket().Folded(), nullptr, {}, nullptr, nullptr);
  QRVBody* result = nullptr;
  EXPECT_EQ(op.UnFoldedShape(Shape(OuterBendFace()), result), E_FAIL);
  EXPECT_FALSE(result);
  EXPECT_EQ(journal.GetEntryCount(), 0);
  EXPECT_EQ(op.Run(), 0);
  EXPECT_FALSE(op.GetResult());
}

// A shape of the bend's face and a wire that leaves the face's corner (106, 50, 6) across the leg: the wire
// is carried by the leg's map onto the flat leg, laid on the flat skin there, and imprinted into the unfolded
// strip at the corner it left, (100 + L, 50, 0).
TEST_F(UnfoldShape, AWireLeavingTheShapeIsCarriedFlatAndJoinsTheStripAtItsCorner) {
  QRVFace* bend = OuterBendFace();
  QRVFace* leg = Bracket().FaceAt(QRVFoldedView, {106, 25, 21});
  QRVFace* wallFP = Bracket().FaceAt(QRVFlatView, {50, 25, 0});
  QRVFace* stripFP = Bracket().FaceAt(QRVFlatView, {100 + flatLength / 2, 25, 0});
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(bend && leg && wallFP && stripFP && legFP);
  QRVVertex* corner = nullptr;
  for (QRVCell* cell : Shape(bend)->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({106, 50, 6}) < 1e-6)
      corner = static_cast<QRVVertex*>(cell);
  ASSERT_TRUE(corner);

  QRVBody* shape = Shape(bend);
  QRVVertex* far = shape->CreateVertex({106, 40, 16});
  const QRVMathPoint p = corner->GetMathPoint(), q = far->GetMathPoint();
  QRVEdge* across = shape->CreateEdge();
  across->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
  across->SetVertex(QRVEdge::Start, *corner, 0);
  across->SetVertex(QRVEdge::End, *far, p.DistanceTo(q));
  QRVWire* wire = shape->CreateWire();
  wire->AddCell(*across, 1);
  shape->AddDomain(*wire);

  QRVBody* skin = Factory()->CreateBody();
  QRVShell* shell = skin->CreateShell();
  for (QRVFace* face : {wallFP, stripFP, legFP}) shell->AddCell(*face, 1);
  skin->AddDomain(*shell);
  QRVSmTransfoEdge onLeg(across, legFP, 1, nullptr, BendMap(leg), legFP->GetPersistentTag());

  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldShape op(Factory(), topData, BendMap(bend), shape, Bracket().Folded(), skin, {&onLeg}, nullptr,
                      nullptr, 1);
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? std::string(op.GetError()->GetNLSMessage().c_str())
                                           : std::string());
  QRVBody* result = op.GetResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetCellCount(2), 1);
  EXPECT_NEAR(Area(result), flatLength * 50, 1e-3);
  // The wire's edge, flat on the leg, from the strip's corner.
  QRVEdge* laid = nullptr;
  for (QRVCell* cell : result->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVMathPoint a = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
    const QRVMathPoint b = edge->GetVertex(QRVEdge::End)->GetMathPoint();
    if (std::abs(a.DistanceTo(b) - p.DistanceTo(q)) < 1e-6 && std::abs(a.GetY() - b.GetY()) > 1) laid = edge;
  }
  ASSERT_TRUE(laid) << "the wire is not in the unfolded shape";
  QRVVertex* start = laid->GetVertex(QRVEdge::Start);
  QRVVertex* end = laid->GetVertex(QRVEdge::End);
  if (start->GetMathPoint().GetY() < end->GetMathPoint().GetY()) std::swap(start, end);
  EXPECT_NEAR(start->GetMathPoint().DistanceTo({100 + flatLength, 50, 0}), 0, 1e-6);
  EXPECT_NEAR(end->GetMathPoint().DistanceTo({100 + flatLength + 10, 40, 0}), 0, 1e-6);
  // Imprinted at the corner: the wire's end is a vertex of the strip's face.
  bool joined = false;
  for (QRVCell* cell : result->GetAllCells(2)[1]->GetAllCells(0)) joined = joined || cell == start;
  EXPECT_TRUE(joined) << "the wire is not joined to the strip at its corner";
  // Every face of the result is registered on the bend's map; the wire lies on the flat leg.
  EXPECT_TRUE(BendMap(bend)->GetAttachedCells().Contains(result->GetAllCells(2)[1]));
  QRVListPtrQRVSmLyingOnEdge lying;
  ASSERT_EQ(op.GetLyingOnEdgesResult(lying), S_OK);
  ASSERT_FALSE(lying.IsEmpty());
  for (QRVSmLyingOnEdge* edge : lying) {
    EXPECT_EQ(edge->GetSupport(), legFP);
    delete edge;
  }
}

// The wire step as the run calls it.
class WireSteps : public QRVSmUnfoldShape {
 public:
  using QRVSmUnfoldShape::QRVSmUnfoldShape;
  using QRVSmUnfoldShape::UnFoldedWire;
};

// A wire edge across the bend whose two ends go to two supports, the wall's flat face and the flat leg, each
// by its own map: its ends' images are joined by a line. Ends that land on one point give no line, and a
// group of one initial support that moves more than two vertices is refused.
TEST_F(UnfoldShape, ATransfoEdgeThatMovesItsTwoVerticesBecomesTheLineBetweenTheirImages) {
  QRVFace* bend = OuterBendFace();
  QRVFace* wall = Bracket().FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* leg = Bracket().FaceAt(QRVFoldedView, {106, 25, 21});
  QRVFace* wallFP = Bracket().FaceAt(QRVFlatView, {50, 25, 0});
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(bend && wall && leg && wallFP && legFP);
  const auto wireOf = [&](const QRVMathPoint& p, const QRVMathPoint& q) {
    QRVBody* body = Factory()->CreateBody();
    QRVVertex* from = body->CreateVertex(p);
    QRVVertex* to = body->CreateVertex(q);
    QRVEdge* edge = body->CreateEdge();
    edge->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, p.DistanceTo(q));
    QRVWire* wire = body->CreateWire();
    wire->AddCell(*edge, 1);
    body->AddDomain(*wire);
    return body;
  };
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  struct Case {
    const char* what;
    QRVMathPoint start, end;
    bool both;
    int lines;
    HRESULT code;
  };
  for (const Case& c : {Case{"across the bend", {100, 10, 0}, {106, 20, 6}, true, 1, S_OK},
                        Case{"ends on one point", {100 + flatLength, 10, 0}, {106, 10, 6}, true, 0, S_OK},
                        Case{"one end moved", {100, 10, 0}, {106, 20, 6}, false, 0, S_OK}}) {
    QRVBody* wire = wireOf(c.start, c.end);
    auto* edge = static_cast<QRVEdge*>(wire->GetAllCells(1)[1]);
    QRVSmTransfoVerticesEdge across(edge, bend, wallFP, c.both ? legFP : nullptr, 1, nullptr, BendMap(wall),
                                    wallFP->GetPersistentTag(), c.both ? BendMap(leg) : nullptr,
                                    legFP->GetPersistentTag());
    WireSteps op(Factory(), topData, BendMap(bend), Shape(bend), Bracket().Folded(), nullptr, {&across},
                 nullptr, nullptr, 1);
    QRVBody* result = nullptr;
    EXPECT_EQ(op.UnFoldedWire(wire, result, 1), c.code) << c.what;
    const int lines = result ? result->GetCellCount(1) : 0;
    EXPECT_EQ(lines, c.lines) << c.what;
    if (!lines) continue;
    auto* line = static_cast<QRVEdge*>(result->GetAllCells(1)[1]);
    const QRVMathPoint a = line->GetVertex(QRVEdge::Start)->GetMathPoint();
    const QRVMathPoint b = line->GetVertex(QRVEdge::End)->GetMathPoint();
    EXPECT_NEAR(a.DistanceTo({100, 10, 0}), 0, 1e-6) << c.what;
    EXPECT_NEAR(b.DistanceTo({100 + flatLength, 20, 0}), 0, 1e-6) << c.what;
  }

  // Two edges of one initial support moving three vertices between them.
  QRVBody* first = wireOf({100, 10, 0}, {106, 20, 6});
  QRVBody* second = wireOf({100, 30, 0}, {106, 40, 6});
  QRVSmBody both(nullptr);
  both.Append(first);
  both.Append(second);
  QRVBody* wires = both.GetBody();
  QRVSmTransfoVerticesEdge one(static_cast<QRVEdge*>(first->GetAllCells(1)[1]), bend, wallFP, legFP, 1,
                               nullptr, BendMap(wall), 0, BendMap(leg), 0);
  QRVSmTransfoVerticesEdge other(static_cast<QRVEdge*>(second->GetAllCells(1)[1]), bend, wallFP, nullptr, 1,
                                 nullptr, BendMap(wall), 0, nullptr, 0);
  WireSteps op(Factory(), topData, BendMap(bend), Shape(bend), Bracket().Folded(), nullptr, {&one, &other},
               nullptr, nullptr, 1);
  QRVBody* result = nullptr;
  EXPECT_EQ(op.UnFoldedWire(wires, result, 1), E_FAIL);
}

// The senses of a wire edge on the folded leg and of its image on the flat leg: the image is inverted when it
// runs against its origin once the sense of its wire, told by where the wire's ends come from, is taken
// into account; an inverted image lies on the other side of its support. Each case draws the image edge
// one way and lays it in its wire with one sign.
class SenseSteps : public QRVSmUnfoldShape {
 public:
  using QRVSmUnfoldShape::CheckModifiedEdgeWire;
  using QRVSmUnfoldShape::CreateBodyWithDomains;
  using QRVSmUnfoldShape::QRVSmUnfoldShape;
};

TEST_F(UnfoldShape, AnImageEdgeThatRunsAgainstItsOriginLiesOnTheOtherSideOfItsSupport) {
  QRVFace* bend = OuterBendFace();
  QRVFace* leg = Bracket().FaceAt(QRVFoldedView, {106, 25, 21});
  QRVFace* legFP = Bracket().FaceAt(QRVFlatView, {120, 25, 0});
  ASSERT_TRUE(bend && leg && legFP);
  QRVIMapTransformation_var legMap = BendMap(leg);
  ASSERT_TRUE(legMap);
  const QRVMathTransformation legMotion = legMap->GetPlacement();
  // One edge from the first point to the second, in a wire with the sign.
  const auto wireOf = [&](const QRVMathPoint& p, const QRVMathPoint& q, short sign) {
    QRVBody* body = Factory()->CreateBody();
    QRVVertex* from = body->CreateVertex(p);
    QRVVertex* to = body->CreateVertex(q);
    QRVEdge* edge = body->CreateEdge();
    edge->SetEdgeCurve(*Factory()->CreateEdgeCurve(*Factory()->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, p.DistanceTo(q));
    QRVWire* wire = body->CreateWire();
    wire->AddCell(*edge, sign);
    body->AddDomain(*wire);
    return body;
  };
  const QRVMathPoint a(106, 10, 10), b(106, 30, 20);
  struct Case {
    const char* what;
    bool drawnBack;
    short sign;
    int side;
  };
  for (const Case& c : {Case{"drawn and laid as its origin", false, 1, 1},
                        Case{"drawn back, its wire running back", true, 1, -1},
                        Case{"drawn back, laid back in its wire", true, -1, -1},
                        Case{"drawn as its origin, laid back in its wire", false, -1, 1}}) {
    QRVBody* old = wireOf(a, b, 1);
    auto* origin = static_cast<QRVEdge*>(old->GetAllCells(1)[1]);
    QRVBody* made = c.drawnBack ? wireOf(legMotion * b, legMotion * a, c.sign)
                                : wireOf(legMotion * a, legMotion * b, c.sign);
    auto* image = static_cast<QRVEdge*>(made->GetAllCells(1)[1]);
    QRVVertex* imageOfA = image->GetVertex(c.drawnBack ? QRVEdge::End : QRVEdge::Start);
    QRVVertex* imageOfB = image->GetVertex(c.drawnBack ? QRVEdge::Start : QRVEdge::End);
    QRVKBWJournalList journal;
    journal.Report(QRVKBWJournal::Modification, origin, image);
    journal.Report(QRVKBWJournal::Modification, origin->GetVertex(QRVEdge::Start), imageOfA);
    journal.Report(QRVKBWJournal::Modification, origin->GetVertex(QRVEdge::End), imageOfB);
    QRVTopData topData(nullptr, &journal);
    QRVSmTransfoEdge onLeg(origin, legFP, 1, nullptr, legMap, legFP->GetPersistentTag());
    SenseSteps op(Factory(), topData, BendMap(bend), Shape(bend), Bracket().Folded(), nullptr, {&onLeg},
                  nullptr, nullptr, 1);
    ASSERT_EQ(op.CheckModifiedEdgeWire(old, made, &journal), S_OK) << c.what;
    QRVListPtrQRVSmLyingOnEdge lying;
    ASSERT_EQ(op.GetLyingOnEdgesResult(lying), S_OK) << c.what;
    ASSERT_EQ(lying.Size(), 1) << c.what;
    EXPECT_EQ(lying[1]->GetEdge(), image) << c.what;
    EXPECT_EQ(lying[1]->GetSide(), c.side) << c.what;
    for (QRVSmLyingOnEdge* edge : lying) delete edge;
    EXPECT_EQ(op.CheckModifiedEdgeWire(old, made, nullptr), E_FAIL) << "no journal";
  }
}

// The domains of several bodies gathered into one body of their own.
TEST_F(UnfoldShape, DomainsOfSeveralBodiesMakeOneBody) {
  QRVFace* bend = OuterBendFace();
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  SenseSteps op(Factory(), topData, BendMap(bend), Shape(bend), Bracket().Folded(), nullptr, {}, nullptr,
                nullptr, 1);
  QRVBody* first = Shape(bend);
  QRVBody* second = Shape(Bracket().FaceAt(QRVFoldedView, {50, 25, 0}));
  QRVListPtrQRVDomain domains;
  domains.Append(first->GetDomains()[1]);
  domains.Append(second->GetDomains()[1]);
  QRVBody* both = op.CreateBodyWithDomains(domains);
  ASSERT_TRUE(both);
  EXPECT_NE(both, first);
  EXPECT_EQ(both->GetDomainCount(), 2);
  EXPECT_EQ(both->GetCellCount(2), 2);
  EXPECT_EQ(op.CreateBodyWithDomains(QRVListPtrQRVDomain()), nullptr);
}

TEST_F(UnfoldShape, ARecordLoadedByItsLoaderRunsToTheSameStrip) {
  QRVFace* bend = OuterBendFace();
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmUnfoldShape op(Factory(), topData, BendMap(bend), Shape(bend), Bracket().Folded(), Bracket().Flat(),
                      {}, nullptr, nullptr, 1);
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  ASSERT_TRUE(replay);
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmUnfoldShape", version, [&](QRVKBWStream& s) { op.WriteInput(s); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const auto rebuilt = replay->ReadOperator<QRVSmUnfoldShape>(reader);
  ASSERT_TRUE(rebuilt);
  ASSERT_TRUE(rebuilt->GetMapTransfo());
  EXPECT_TRUE(rebuilt->GetMapTransfo()->IsEqual(BendMap(bend)));
  ASSERT_EQ(rebuilt->Run(), 1);
  ExpectFlatStrip(rebuilt->GetResult());

  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  const std::vector<std::uint8_t> kept(bytes.begin(), bytes.end() - 2);
  QRVKBWStream cut(kept);
  cut.SetAssociatedContainer(Factory());
  EXPECT_THROW(replay->ReadOperator<QRVSmUnfoldShape>(cut), QRVException);
}

}  // namespace
