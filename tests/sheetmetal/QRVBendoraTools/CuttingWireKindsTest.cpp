// The kinds of cutting wire, each run on a plate whose skin carries a wall standing on its bottom face, the
// way a flange stands on its support: the wire is imprinted into the wall's skin at the wall's corner and
// reported as a lying-on edge on the support, after the wall's own lying-on edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRVBendoraFaceTypeAttr.h"
#include "QRVBendoraInputError.h"
#include "QRVError.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWReplay.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmStreamFactory.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

class CuttingWireKinds : public QualifiedPlateTest {
 protected:
  // A wall 10 high standing on the plate's bottom from (x, y0) to (x, y1), laid on the plate's cells.
  struct Wall {
    QRVBody* skin;
    std::unique_ptr<QRVSmLyingOnEdge> foot;  // its edge on the plate, material on side 1
    QRVVertex* corner;                       // at (x, y0, 0)
    QRVEdge* riser;                          // the wall's edge that ends at the corner
  };
  Wall MakeWall(double x, double y0, double y1) {
    QRVBody* skin = Sweep(*factory, Polyline(*factory, {{x, y0, 0}, {x, y1, 0}}), {0, 0, 0}, {0, 0, 10});
    LayOn(*skin, *bottom, *plate);
    Wall wall{skin, nullptr, VertexAt(*skin, {x, y0, 0}), EdgeBetween(*skin, {x, y0, 0}, {x, y0, 10})};
    QRVCell* support = bottom;
    if (QRVEdge* onPlate = EdgeBetween(*plate, {x, 0, 0}, {x, 50, 0})) support = onPlate;
    wall.foot =
        std::make_unique<QRVSmLyingOnEdge>(EdgeBetween(*skin, {x, y0, 0}, {x, y1, 0}), support, 1, nullptr);
    return wall;
  }
  static QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point) {
    return SheetTest::VertexAt(body, point, 1e-6);
  }
  static double LengthOf(const QRVWire& wire) {
    double length = 0;
    for (int i = 1; i <= wire.GetCellCount(); ++i) length += wire.GetEdge(i)->GetLength();
    return length;
  }

  // The outputs of a run: the lying-on edges and new vertices, owned here.
  struct Cut {
    QRVBody* body = nullptr;
    std::vector<std::unique_ptr<QRVSmLyingOnEdge>> edges;
    std::vector<std::unique_ptr<QRVSmVertexLyingOnInside>> vertices;
  };
  static Cut Outputs(QRVSmCuttingCellOperator& op) {
    Cut cut;
    cut.body = op.GetResult();
    QRVListPtrQRVSmLyingOnEdge edges;
    QRVListPtrQRVSmVertexLyingOnInside vertices;
    op.GetCuttingEdges(edges, vertices);
    for (QRVSmLyingOnEdge* edge : edges) cut.edges.emplace_back(edge);
    for (QRVSmVertexLyingOnInside* vertex : vertices) cut.vertices.emplace_back(vertex);
    return cut;
  }
};

// A wall's corner inside the bottom face: the line runs along the cutting direction to the plate's border,
// kept from the corner on, and ends on a side of the sheet, where it leaves no vertex to cut from.
TEST_F(CuttingWireKinds, LineRunsFromAVertexInsideAFaceToTheSheetsSide) {
  struct Case {
    QRVMathDirection direction;
    QRVMathPoint far;
    double length;
  };
  const Case cases[] = {{{0, -1, 0}, {80, 0, 0}, 10}, {{1, 0, 0}, {100, 10, 0}, 20}};
  for (const auto& [direction, far, length] : cases) {
    Wall wall = MakeWall(80, 10, 40);
    QRVSmCuttingWireLine line(factory.Get(), topData, plate, wall.skin, {wall.foot.get()}, direction,
                              wall.corner, wall.riser, bottom);
    EXPECT_EQ(line.GetOperatorId(), "QRVSmCuttingWireLine");
    line.SetFreezeMode(QRVBodyFreezeOff);
    ASSERT_EQ(line.Run(), 1);
    Cut cut = Outputs(line);
    ASSERT_NE(cut.body, nullptr);
    ASSERT_NE(cut.body, wall.skin);
    const std::vector<QRVWire*> wires = WiresOf(*cut.body);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_NEAR(LengthOf(*wires[0]), length, 1e-6);
    EXPECT_TRUE(wires[0]->GetVertexPosition(VertexAt(*cut.body, far)) >= 0);
    EXPECT_TRUE(wires[0]->GetVertexPosition(VertexAt(*cut.body, {80, 10, 0})) >= 0);

    // The new edge on the bottom face, then the wall's foot followed into the result.
    ASSERT_EQ(cut.edges.size(), 2u);
    EXPECT_EQ(cut.edges[0]->GetEdge(), wires[0]->GetEdge(1));
    EXPECT_EQ(cut.edges[0]->GetSupport(), bottom);
    EXPECT_NE(cut.edges[0]->GetSide(), 0);
    EXPECT_TRUE(cut.body->Contains(cut.edges[1]->GetEdge()));
    EXPECT_EQ(cut.edges[1]->GetSide(), 1);
    EXPECT_TRUE(cut.vertices.empty());
  }
}

// A wall standing on the plate's border x = 100 from y = 10 to 40, as a flange would: its corner at
// (100, 10) lies on the plate's edge, beside the bottom face.
TEST_F(CuttingWireKinds, WiresBesideASupportEdgeCrossTheNeighbourFace) {
  QRVEdge* border = EdgeBetween(*plate, {100, 0, 0}, {100, 50, 0});
  QRVFace* end = FaceAt(*plate, {100, 25, 1});
  ASSERT_NE(border, nullptr);
  ASSERT_NE(end, nullptr);
  struct Case {
    const char* kind;
    double length;      // of the wire's edges on the plate
    std::size_t edges;  // in the imprinted wire
  };
  const Case cases[] = {{"QRVSmCuttingWireMin", 100, 1},
                        {"QRVSmCuttingWireMinSupport", 100, 1},
                        {"QRVSmCuttingWireMinSquareRelief", 100, 1},  // no radial length: no relief
                        {"QRVSmCuttingWireLinear", 0, 0}};
  for (const auto& [kind, length, edges] : cases) {
    SCOPED_TRACE(kind);
    Wall wall = MakeWall(100, 10, 40);
    const QRVMathDirection cutting(-1, 0, 0);
    const QRVListPtrQRVSmLyingOnEdge lying{wall.foot.get()};
    std::unique_ptr<QRVSmCuttingWireSingle> wire;
    const std::string name = kind;
    if (name == "QRVSmCuttingWireMin")
      wire = std::make_unique<QRVSmCuttingWireMin>(factory.Get(), topData, plate, wall.skin, lying, cutting,
                                                   wall.corner, wall.riser, end, border, bottom);
    else if (name == "QRVSmCuttingWireMinSupport")
      wire =
          std::make_unique<QRVSmCuttingWireMinSupport>(factory.Get(), topData, plate, wall.skin, lying,
                                                       cutting, wall.corner, wall.riser, end, border, bottom);
    else if (name == "QRVSmCuttingWireMinSquareRelief")
      wire = std::make_unique<QRVSmCuttingWireMinSquareRelief>(factory.Get(), topData, plate, wall.skin,
                                                               lying, cutting, wall.corner, wall.riser, end,
                                                               border, bottom, 0, 0);
    else
      wire = std::make_unique<QRVSmCuttingWireLinear>(factory.Get(), topData, plate, wall.skin, lying,
                                                      cutting, wall.corner, wall.riser, end, border, bottom);
    EXPECT_EQ(wire->GetOperatorId(), name.c_str());
    wire->SetFreezeMode(QRVBodyFreezeOff);
    if (edges == 0) {
      // The plate's bottom meets no other top or bottom face: the linear wire has no target to run to.
      EXPECT_EQ(wire->Run(), 0);
      EXPECT_EQ(wire->GetResult(), nullptr);
      continue;
    }
    ASSERT_EQ(wire->Run(), 1);
    Cut cut = Outputs(*wire);
    ASSERT_NE(cut.body, nullptr);
    const std::vector<QRVWire*> wires = WiresOf(*cut.body);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(static_cast<std::size_t>(wires[0]->GetCellCount()), edges);
    EXPECT_NEAR(LengthOf(*wires[0]), length, 1e-6);
    EXPECT_TRUE(wires[0]->GetVertexPosition(VertexAt(*cut.body, {100, 10, 0})) >= 0);
    ASSERT_EQ(cut.edges.size(), edges + 1);
    EXPECT_EQ(cut.edges[0]->GetSupport(), bottom);
    EXPECT_NE(cut.edges[0]->GetSide(), 0);
    EXPECT_EQ(cut.edges.back()->GetSide(), 1);
    EXPECT_TRUE(cut.vertices.empty());
  }
}

// A linear wire whose record names the neighbour face where the neighbour edge is due.
class MisrecordedLinear : public QRVSmCuttingWireLinear {
 public:
  using QRVSmCuttingWireLinear::QRVSmCuttingWireLinear;
  void WriteInputValues(QRVKBWStream& stream) override {
    QRVSmCuttingWireSingle::WriteInputValues(stream);
    StreamGeometry(stream, GetNeighborFace());
    StreamGeometry(stream, GetNeighborFace());
    StreamGeometry(stream, nullptr);
  }
};

// The kinds beside the plate's border, each recorded by the modeler's replay and rebuilt by its exported
// loader: the rebuilt kind records what the first one did, with its own values. A record cut short, or
// one whose tag names an object of another type than its field, fails to load.
TEST_F(CuttingWireKinds, RecordsRebuildThroughTheirLoaders) {
  QRVEdge* border = EdgeBetween(*plate, {100, 0, 0}, {100, 50, 0});
  QRVFace* end = FaceAt(*plate, {100, 25, 1});
  ASSERT_NE(border, nullptr);
  ASSERT_NE(end, nullptr);
  Wall wall = MakeWall(100, 10, 40);
  const QRVMathDirection cutting(-1, 0, 0);
  const QRVListPtrQRVSmLyingOnEdge lying{wall.foot.get()};
  QRVVertex* far = VertexAt(*wall.skin, {100, 40, 0});
  QRVEdge* farRiser = EdgeBetween(*wall.skin, {100, 40, 0}, {100, 40, 10});

  std::vector<std::unique_ptr<QRVSmCuttingWireSingle>> kinds;
  kinds.push_back(std::make_unique<QRVSmCuttingWireLinear>(factory.Get(), topData, plate, wall.skin, lying,
                                                           cutting, wall.corner, wall.riser, end, border,
                                                           bottom));
  kinds.push_back(std::make_unique<QRVSmCuttingWireTangent>(factory.Get(), topData, plate, wall.skin, lying,
                                                            cutting, wall.corner, wall.riser, end, border,
                                                            bottom));
  kinds.push_back(std::make_unique<QRVSmCuttingWireClosed>(factory.Get(), topData, plate, wall.skin, lying,
                                                           cutting, wall.corner, wall.riser, end, border,
                                                           bottom, 2.0));
  kinds.push_back(std::make_unique<QRVSmCuttingWireFlatJoint>(factory.Get(), topData, plate, wall.skin, lying,
                                                              cutting, wall.corner, wall.riser, end, border,
                                                              bottom, 2.0, 0.3, 0.45));
  kinds.push_back(std::make_unique<QRVSmCuttingWireMinRoundRelief>(factory.Get(), topData, plate, wall.skin,
                                                                   lying, cutting, wall.corner, wall.riser,
                                                                   end, border, bottom, 3.0, 1.5));
  // The linear wire runs to a connection, whose cells its record carries too.
  kinds[0]->SetConnectVertex(far, farRiser);
  kinds[0]->SetConnectCuttingDirection(QRVMathDirection(0, 1, 0));
  static_cast<QRVSmCuttingWireNeighbor&>(*kinds[0]).SetConnectNeighborEdge(border);

  const auto record = [](QRVTopOperator& op) {
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(op.IsRecordable(level, version));
    EXPECT_TRUE(replay);
    QRVKBWStream stream;
    replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                          [&](QRVKBWStream& out) { op.WriteInput(out); });
    return stream.GetBytes();
  };
  const auto rebuild = [&](const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    return QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  };
  for (const auto& kind : kinds) {
    const std::string id = kind->GetOperatorId().ConvertToChar();
    SCOPED_TRACE(id);
    const std::vector<std::uint8_t> bytes = record(*kind);
    const std::unique_ptr<QRVTopOperator> rebuilt = rebuild(bytes);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(std::string(rebuilt->GetOperatorId().ConvertToChar()), id);
    EXPECT_EQ(record(*rebuilt), bytes);
    auto* single = dynamic_cast<QRVSmCuttingWireNeighbor*>(rebuilt.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetSurfVertex(), wall.corner);
    EXPECT_EQ(single->GetNeighborEdge(), border);
    EXPECT_EQ(single->GetNeighborFace(), bottom);
    if (auto* thick = dynamic_cast<QRVSmCuttingWireWithThickness*>(single)) {
      EXPECT_DOUBLE_EQ(thick->GetThickness(), 2.0);
    }
    if (auto* relief = dynamic_cast<QRVSmCuttingWireMinRelief*>(single)) {
      EXPECT_DOUBLE_EQ(relief->GetAxialLength(), 3.0);
      EXPECT_DOUBLE_EQ(relief->GetRadialLength(), 1.5);
    }
    if (id == "QRVSmCuttingWireLinear") {
      EXPECT_EQ(single->GetConnectSurfVertex(), far);
      EXPECT_EQ(single->GetConnectSurfEdge(), farRiser);
      EXPECT_EQ(single->GetConnectNeighborEdge(), border);
    }
    for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 30) {
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_THROW(rebuild(cut), QRVException) << kept << " of " << bytes.size() << " bytes";
    }
  }

  MisrecordedLinear misrecorded(factory.Get(), topData, plate, wall.skin, lying, cutting, wall.corner,
                                wall.riser, end, border, bottom);
  QRVKBWStream stream;
  misrecorded.WriteInputValues(stream);
  QRVKBWStream reader(stream.GetBytes());
  QRVSmCuttingWireLinear read(factory.Get(), topData);
  // As a loader reads it: in replay mode, the operator owns what it has read when the load fails.
  short version = 2;
  EXPECT_THROW(read.ReadInput(reader, version), QRVException);
}

// A line wire that hands its new vertices a fixed direction, so that the ends of any wires can be checked.
class EndChecker : public QRVSmCuttingWireLine {
 public:
  using QRVSmCuttingWireLine::CheckNewWiresExtremities;
  using QRVSmCuttingWireLine::QRVSmCuttingWireLine;

 protected:
  HRESULT GetNewInternalVertexCuttingDir(QRVCell*, QRVVertex*, QRVCell*,
                                         QRVMathDirection& direction) override {
    direction = QRVMathDirection(0, 1, 0);
    return S_OK;
  }
};

// A line wire that writes the creation orders of any wire body.
class OrderWriter : public QRVSmCuttingWireLine {
 public:
  using QRVSmCuttingWireLine::InsertCreateOrderInJournal;
  using QRVSmCuttingWireLine::QRVSmCuttingWireLine;
};

// A wire's edges are numbered from the end that meets the wire's vertex, whichever end of the wire that
// is; a wire that meets it at neither end carries no numbers.
TEST_F(CuttingWireKinds, WireEdgesAreNumberedFromTheVertex) {
  const Wall wall = MakeWall(80, 10, 40);
  OrderWriter writer(factory.Get(), topData, plate, wall.skin, {wall.foot.get()}, QRVMathDirection(0, -1, 0),
                     wall.corner, wall.riser, bottom);
  struct Case {
    std::vector<QRVMathPoint> points;
    std::vector<int> numbers;  // of the edges in the wire's order
  };
  const Case cases[] = {{{{80, 10, 0}, {80, 5, 0}, {80, 0, 0}}, {1, 2}},
                        {{{80, 0, 0}, {80, 5, 0}, {80, 10, 0}}, {2, 1}},
                        {{{90, 0, 0}, {90, 5, 0}, {90, 10, 0}}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers[0]);
    QRVBody* line = Polyline(*factory, c.points);
    QRVKBWJournalList orders(configuration.Get());
    ASSERT_EQ(writer.InsertCreateOrderInJournal(&orders, line), S_OK);
    const std::vector<QRVWire*> wires = WiresOf(*line);
    ASSERT_EQ(wires.size(), 1u);
    ASSERT_EQ(wires[0]->GetCellCount(), 2);
    for (int i = 1; i <= 2; ++i) {
      QRVListPtrQRVKBWJournal reports;
      orders.SearchReportsAbout(wires[0]->GetEdge(i), reports);
      ASSERT_FALSE(reports.IsEmpty());
      const QRVKBWJournalItem* item = reports[1]->CastToReportItem();
      const int number = item && item->GetAssociatedInfo() ? item->GetAssociatedInfo()->GetNumber() : 0;
      EXPECT_EQ(number, c.numbers[i - 1]) << i;
    }
    factory->Remove(line);
  }
}

// A line wire whose build fails with an error of its own.
class NotBuiltWire : public QRVSmCuttingWireLine {
 public:
  using QRVSmCuttingWireLine::QRVSmCuttingWireLine;

 protected:
  HRESULT CreateCuttingWire(QRVBody*, QRVTopData&, const QRVMathPoint&, const QRVMathDirection&,
                            QRVBody*& wire) override {
    wire = nullptr;
    const QRVHandle<QRVBendoraInputError> error =
        QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0761", "QRVBendoraInputError");
    return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE);
  }
};

// A wire whose kind cannot be made fails holding the error that says so, so that releasing the wire's
// error leaves none pending behind it.
TEST_F(CuttingWireKinds, AWireNotBuiltKeepsTheErrorThatSaysSo) {
  const Wall wall = MakeWall(80, 10, 40);
  QRVError::QRVCleanLastError();
  NotBuiltWire wire(factory.Get(), topData, plate, wall.skin, {wall.foot.get()}, QRVMathDirection(0, -1, 0),
                    wall.corner, wall.riser, bottom);
  wire.SetFreezeMode(QRVBodyFreezeOff);
  EXPECT_EQ(wire.Run(), 0);
  EXPECT_FALSE(wire.GetResult());
  ASSERT_TRUE(wire.GetError());
  EXPECT_STREQ(wire.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0761");
  EXPECT_FALSE(QRVError::TakePendingError());
}

// A bottom skin of two faces meeting along x = 50, and wires laid on its first face from (20, 25): a wire
// end left on the inner edge starts a vertex lying on that edge, one on the skin's border does not, and a
// wire with both or neither ends among the start vertices leaves none.
TEST_F(CuttingWireKinds, NewWireEndsInsideTheSupportStartVertices) {
  QRVBody* skin =
      Sweep(*factory, Polyline(*factory, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}), {0, 0, 0}, {0, 50, 0});
  for (QRVCell* face : skin->GetAllCells(2)) {
    auto* type = new QRVBendoraFaceTypeAttr;
    type->SetType(QRVSmBottomFace);
    face->PutAttribute(type);
  }
  QRVFace* first = FaceAt(*skin, {25, 25, 0});
  QRVEdge* inner = EdgeBetween(*skin, {50, 0, 0}, {50, 50, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(inner, nullptr);
  struct Case {
    QRVMathPoint end;
    bool startAtStart, startAtEnd;
    bool makesVertex;
  };
  const Case cases[] = {{{50, 25, 0}, true, false, true},
                        {{50, 25, 0}, false, true, false},  // the far end lies inside the first face
                        {{0, 25, 0}, true, false, false},   // the far end is on the skin's border
                        {{50, 25, 0}, true, true, false},
                        {{50, 25, 0}, false, false, false}};
  for (const auto& [end, startAtStart, startAtEnd, makesVertex] : cases) {
    SCOPED_TRACE(testing::Message() << end.GetX() << " " << startAtStart << startAtEnd);
    QRVBody* wire = Polyline(*factory, {{20, 25, 0}, end});
    LayOn(*wire, *first, *skin);
    auto* path = static_cast<QRVWire*>(WiresOf(*wire)[0]);
    QRVEdge* edge = path->GetEdge(1);
    QRVListPtrQRVCell starts;
    if (startAtStart) starts.Append(path->GetVertex(0));
    if (startAtEnd) starts.Append(path->GetVertex(1));
    QRVSmLyingOnEdge lying(edge, first, 1, nullptr);
    EndChecker checker(factory.Get(), topData, skin, skin, {}, QRVMathDirection(1, 0, 0), nullptr, nullptr,
                       first);
    QRVListPtrQRVDomain wires;
    wires.Append(path);
    QRVListPtrQRVSmVertexLyingOnInside made;
    EXPECT_EQ(checker.CheckNewWiresExtremities(wires, starts, {&lying}, made), S_OK);
    std::vector<std::unique_ptr<QRVSmVertexLyingOnInside>> owned;
    for (QRVSmVertexLyingOnInside* vertex : made) owned.emplace_back(vertex);
    if (!makesVertex) {
      EXPECT_TRUE(owned.empty());
      continue;
    }
    ASSERT_EQ(owned.size(), 1u);
    auto* onEdge = dynamic_cast<QRVSmVertexLyingOnInsideEdge*>(owned[0].get());
    ASSERT_NE(onEdge, nullptr);
    EXPECT_EQ(onEdge->GetVertex(), path->GetVertex(1));
    EXPECT_EQ(onEdge->GetEdge(), edge);
    EXPECT_EQ(onEdge->GetSupportEdge(), inner);
    EXPECT_NEAR(onEdge->GetDirection().GetY(), 1, 1e-12);
  }
}

}  // namespace
