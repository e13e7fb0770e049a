// The surface hopper's folded shape operator on a quarter-cylinder skin of radius 50 and length 100 from
// (50, 0, z) to (0, 50, z), its normal outwards: cut along generatrices and at a point, offset, refused
// with the hopper's key, and recorded then replayed to the same body.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmHopperFDShapeOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr double kTight = 1e-6;
constexpr double kRadius = 50;
constexpr double kLength = 100;
const double kSkinArea = QRVPIBY2 * kRadius * kLength;  // 7853.982

bool Near(const QRVMathPoint& a, const QRVMathPoint& b) { return a.DistanceTo(b) < kTight; }

// The point of the cylinder at that angle from the x axis and that height.
QRVMathPoint OnCylinder(double degrees, double z, double radius = kRadius) {
  const double angle = degrees * QRVPI / 180;
  return {radius * std::cos(angle), radius * std::sin(angle), z};
}

using Operator = QRVSmHopperFDShapeOperator;

class HopperFoldedOperator : public testing::Test {
 protected:
  void SetUp() override {
    QRVCylinder* cylinder = factory->CreateCylinder(QRVMathOIJK, kRadius, 0, kLength, 0, QRVPIBY2);
    std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(factory.Get(), &topData, cylinder));
    ASSERT_EQ(face->Run(), 0);
    skin = face->GetResult();
    ASSERT_TRUE(skin);
    for (QRVCell* cell : skin->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if (std::abs(start.GetX() - kRadius) < kTight && std::abs(end.GetX() - kRadius) < kTight)
        reference = edge;
      if (std::abs(start.GetY() - kRadius) < kTight && std::abs(end.GetY() - kRadius) < kTight) tear = edge;
      if (std::abs(start.GetZ()) < kTight && std::abs(end.GetZ()) < kTight) bottomArc = edge;
    }
    for (QRVCell* cell : skin->GetAllCells(0))
      if (Near(static_cast<QRVVertex*>(cell)->GetMathPoint(), {kRadius, 0, 0}))
        invariant = static_cast<QRVVertex*>(cell);
    ASSERT_TRUE(reference && tear && bottomArc && invariant);
  }

  QRVBody* Point(const QRVMathPoint& point) {
    std::unique_ptr<QRVVertexOperator> op(QRVCreateTopVertex(factory.Get(), &topData, point));
    op->Run();
    return op->GetResult();
  }
  // The generatrix of the skin at that angle, as a wire body of its own.
  QRVBody* Generatrix(double degrees) {
    return QRVCreateTopLineFromPoints(factory.Get(), &topData, Point(OnCylinder(degrees, 0)),
                                      Point(OnCylinder(degrees, kLength)));
  }

  // On the skin's own cells: the border at x = 50, its vertex at z = 0 and the border at y = 50.
  std::unique_ptr<Operator> OnCellsOfTheSkin(QRVBody* refWire) {
    std::unique_ptr<Operator> op(
        CreateHopperFDShapeOperator(factory.Get(), &topData, skin, refWire, nullptr));
    op->SetRefWireEdges({reference});
    op->SetTearWireEdges({tear});
    op->SetInvariantVertex({invariant});
    return op;
  }
  // Cut along the generatrix at 45 degrees and at its middle.
  std::unique_ptr<Operator> CutAtMiddleOfGeneratrix(QRVBody* refWire = nullptr) {
    std::unique_ptr<Operator> op(CreateHopperFDShapeOperator(factory.Get(), &topData, skin,
                                                             refWire ? refWire : Generatrix(45), nullptr));
    op->SetIsDisconnectByRefWire(true);
    op->SetIsDisconnectByInvPoint(true);
    op->SetInvariantVertexBody(Point(OnCylinder(45, kLength / 2)));
    return op;
  }

  struct Carried {
    QRVListPtrQRVEdge reference, tear, fixed;
    QRVListPtrQRVVertex invariant;
  };
  static Carried Read(const Operator& op) {
    Carried carried;
    op.GetInputDataForUnfolding(carried.reference, carried.tear, carried.invariant, carried.fixed);
    return carried;
  }
  // Every carried cell is a cell of the result.
  static void ExpectOn(const Carried& carried, const QRVBody* result) {
    for (const QRVEdge* edge : carried.reference) EXPECT_TRUE(result->Contains(edge));
    for (const QRVEdge* edge : carried.tear) EXPECT_TRUE(result->Contains(edge));
    for (const QRVVertex* vertex : carried.invariant) EXPECT_TRUE(result->Contains(vertex));
  }
  static std::string KeyOfRun(Operator& op) {
    try {
      op.Run();
    } catch (const QRVException& e) {
      return e.Error()->GetMsgKey();
    }
    return "";
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* skin = nullptr;
  QRVEdge* reference = nullptr;
  QRVEdge* tear = nullptr;
  QRVEdge* bottomArc = nullptr;
  QRVVertex* invariant = nullptr;
};

// Without any cut, the result shares the skin's domains and the cells given come back as they were.
TEST_F(HopperFoldedOperator, CellsOfTheSkinComeBackUnchanged) {
  auto op = OnCellsOfTheSkin(Generatrix(0));
  op->Run();
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  ASSERT_NE(result, skin);
  EXPECT_EQ(result->GetDomains(), skin->GetDomains());
  EXPECT_NEAR(QRVBodyArea(*result), kSkinArea, 1e-6);
  const Carried carried = Read(*op);
  EXPECT_EQ(carried.reference, QRVListPtrQRVEdge({reference}));
  EXPECT_EQ(carried.tear, QRVListPtrQRVEdge({tear}));
  EXPECT_EQ(carried.invariant, QRVListPtrQRVVertex({invariant}));
  EXPECT_TRUE(carried.fixed.IsEmpty());
}

// The point splits the reference curve, the surface is cut along both pieces, and the split vertex is
// the invariant vertex of the cut surface. The caller's curve stays whole; the skin's tear border is
// carried onto the cut surface.
TEST_F(HopperFoldedOperator, CurveAndPointCutTheSurface) {
  QRVBody* refWire = Generatrix(45);
  auto op = CutAtMiddleOfGeneratrix(refWire);
  op->SetTearWireEdges({tear});
  op->Run();
  QRVBody* result = op->GetResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetCellCount(2), 2);
  EXPECT_NEAR(QRVBodyArea(*result), kSkinArea, 1e-6);
  // Thickened outwards by 2, the cut surface is the wall of radii 50 to 52, (pi/4)(52^2 - 50^2) 100.
  std::unique_ptr<QRVThickenOperator> thicken(QRVCreateThickenOp(factory.Get(), &topData, result, 0, 2));
  thicken->Run();
  ASSERT_TRUE(thicken->GetResult());
  EXPECT_NEAR(QRVBodyVolume(*thicken->GetResult()), 16022.123, 1e-3);

  const Carried carried = Read(*op);
  ExpectOn(carried, result);
  ASSERT_EQ(carried.reference.Size(), 2);
  double length = 0;
  for (QRVEdge* edge : carried.reference) {
    EXPECT_TRUE(Near(edge->GetVertex(QRVEdge::Start)->GetMathPoint(), OnCylinder(45, kLength / 2)) ||
                Near(edge->GetVertex(QRVEdge::End)->GetMathPoint(), OnCylinder(45, kLength / 2)));
    length += edge->GetVertex(QRVEdge::Start)
                  ->GetMathPoint()
                  .DistanceTo(edge->GetVertex(QRVEdge::End)->GetMathPoint());
  }
  EXPECT_NEAR(length, kLength, 1e-6);
  ASSERT_EQ(carried.invariant.Size(), 1);
  EXPECT_TRUE(Near(carried.invariant[1]->GetMathPoint(), OnCylinder(45, kLength / 2)));
  ASSERT_EQ(carried.tear.Size(), 1);
  EXPECT_NEAR(carried.tear[1]->GetOwnPoint().GetY(), kRadius, 1e-6);

  // The caller's reference curve is still wanted, in one piece.
  EXPECT_FALSE(refWire->IsRemoved());
  EXPECT_EQ(refWire->GetCellCount(1), 1);
}

// A tear curve cuts once more and the reference edges follow onto the new cut; a tear wire identical to
// the reference wire makes no cut and carries the reference edges.
TEST_F(HopperFoldedOperator, TearWireCutsOrRepeatsTheReferenceWire) {
  struct Case {
    bool identical;
    int faces;
  };
  for (const Case c : {Case{false, 3}, Case{true, 2}}) {
    SCOPED_TRACE(c.identical ? "identical" : "own curve");
    auto op = std::unique_ptr<Operator>(
        CreateHopperFDShapeOperator(factory.Get(), &topData, skin, Generatrix(30), Generatrix(60)));
    op->SetIsDisconnectByRefWire(true);
    op->SetIsDisconnectByTearWire(true);
    op->SetIsTearWireIdenticalToRefWire(c.identical);
    op->SetInvariantVertex({invariant});
    op->Run();
    QRVBody* result = op->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetCellCount(2), c.faces);
    const Carried carried = Read(*op);
    ExpectOn(carried, result);
    ASSERT_EQ(carried.reference.Size(), 1);
    EXPECT_TRUE(Near(carried.reference[1]->GetOwnPoint(),
                     OnCylinder(30, carried.reference[1]->GetOwnPoint().GetZ())));
    if (c.identical) {
      EXPECT_EQ(carried.tear, carried.reference);
    } else {
      ASSERT_EQ(carried.tear.Size(), 1);
      EXPECT_TRUE(
          Near(carried.tear[1]->GetOwnPoint(), OnCylinder(60, carried.tear[1]->GetOwnPoint().GetZ())));
    }
  }
}

// An offset of the factory's resolution is none; one above it moves the surface and the carried cells.
TEST_F(HopperFoldedOperator, OffsetAboveTheResolutionMovesTheCells) {
  const double resolution = factory->GetTolerance().GetResolution(QRVTolerance::Length);
  struct Case {
    double offset;
    bool applied;
    double area;
  };
  // The area of the skin at radius 50 + offset.
  const auto at = [](double offset) { return QRVPIBY2 * (kRadius + offset) * kLength; };
  for (const Case c : {Case{resolution, false, at(0)}, Case{1.5 * resolution, true, at(1.5 * resolution)},
                       Case{2, true, at(2)}}) {
    SCOPED_TRACE(c.offset);
    auto op = OnCellsOfTheSkin(Generatrix(0));
    op->SetOffsetValueToOffsetHopper(c.offset);
    op->Run();
    QRVBody* result = op->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetDomains() == skin->GetDomains(), !c.applied);
    EXPECT_NEAR(QRVBodyArea(*result), c.area, 1e-6);
    const Carried carried = Read(*op);
    ASSERT_EQ(carried.reference.Size(), 1);
    ASSERT_EQ(carried.tear.Size(), 1);
    ASSERT_EQ(carried.invariant.Size(), 1);
    ExpectOn(carried, result);
    EXPECT_TRUE(skin->Contains(carried.invariant[1]) != c.applied);
    if (c.offset == 2) {
      EXPECT_TRUE(Near(carried.invariant[1]->GetMathPoint(), {52, 0, 0}));
      EXPECT_NEAR(carried.reference[1]->GetOwnPoint().GetX(), 52, 1e-6);
      EXPECT_NEAR(carried.tear[1]->GetOwnPoint().GetY(), 52, 1e-6);
    }
  }
}

// Whatever fails inside, the caller sees the hopper's folded-shape key.
TEST_F(HopperFoldedOperator, FailuresThrowTheHopperKey) {
  struct Case {
    const char* what;
    std::function<void(Operator&)> set;
    bool withRefWire;
  };
  const Case cases[] = {
      {"classic without reference wire", [](Operator&) {}, false},
      {"no invariant vertex", [&](Operator& op) { op.SetInvariantVertex({}); }, true},
      {"no reference edge on the skin", [&](Operator& op) { op.SetRefWireEdges({}); }, true},
      {"point cut without point", [](Operator& op) { op.SetIsDisconnectByInvPoint(true); }, true},
      {"fixed edges without their body", [](Operator& op) { op.SetSurfacicHopperType(2); }, true},
      {"offset past the axis", [](Operator& op) { op.SetOffsetValueToOffsetHopper(-60); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto op = OnCellsOfTheSkin(c.withRefWire ? Generatrix(0) : nullptr);
    c.set(*op);
    EXPECT_EQ(KeyOfRun(*op), "QRVBendoraInputError_ERR_Hopper_FD_0603");
  }
}

// A run that leaves no folded shape fails: a reference curve beside the surface, which the cut does not
// cross, and a hopper without a surface, of each type.
TEST_F(HopperFoldedOperator, NoFoldedShapeIsAFailure) {
  QRVBody* beside = QRVCreateTopLineFromPoints(factory.Get(), &topData, Point(OnCylinder(45, 0, 60)),
                                               Point(OnCylinder(45, kLength, 60)));
  auto apart = CutAtMiddleOfGeneratrix(beside);
  apart->SetInvariantVertexBody(Point(OnCylinder(45, kLength / 2, 60)));
  EXPECT_EQ(KeyOfRun(*apart), "QRVBendoraInputError_ERR_Hopper_FD_0603");
  EXPECT_FALSE(beside->IsRemoved()) << "the caller's curve stays";

  for (const int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    std::unique_ptr<Operator> op(
        CreateHopperFDShapeOperator(factory.Get(), &topData, nullptr, Generatrix(0), nullptr));
    op->SetSurfacicHopperType(type);
    op->SetFixedEdgesBody(Generatrix(0));
    op->SetRefWireEdges({reference});
    op->SetInvariantVertex({invariant});
    EXPECT_EQ(KeyOfRun(*op), "QRVBendoraInputError_ERR_Hopper_FD_0603");
  }
}

// Reaches the offset step on its own.
struct OffsetStep : Operator {
  using Operator::ModifyShapeToOffsetShapeBody;
  using Operator::Operator;
};

// The offset replaces the body by one with faces, or fails and leaves it: a body whose offset has no
// face (a wire) is no offset hopper, and neither body nor journal may be missing.
TEST_F(HopperFoldedOperator, OffsetStepFailsWithoutAnOffsetSurface) {
  struct Case {
    const char* what;
    bool wire;
    bool withJournal;
    HRESULT code;
  };
  for (const Case c : {Case{"skin", false, true, S_OK}, Case{"wire", true, true, E_FAIL},
                       Case{"no journal", false, false, E_FAIL}}) {
    SCOPED_TRACE(c.what);
    OffsetStep op(factory.Get(), &topData, skin, nullptr, nullptr);
    op.SetOffsetValueToOffsetHopper(2);
    QRVBody* given = c.wire ? Generatrix(0) : skin;
    QRVBody_var body(given);
    EXPECT_EQ(op.ModifyShapeToOffsetShapeBody(body, c.withJournal ? &journal : nullptr), c.code);
    EXPECT_EQ(body.Get() == given, c.code != S_OK);
    if (c.code == S_OK) {
      EXPECT_NEAR(QRVBodyArea(*body), QRVPIBY2 * 52 * kLength, 1e-6);
    }
  }
}

// The connected and fixed-edges types need no reference wire and ignore the offset; a tear curve cuts
// them, and only the fixed-edges type carries its fixed edges onto the cut (here the bottom arc, which
// the tear curve parts).
TEST_F(HopperFoldedOperator, ConnectedAndFixedEdgesIgnoreReferenceAndOffset) {
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type);
    auto op = std::unique_ptr<Operator>(
        CreateHopperFDShapeOperator(factory.Get(), &topData, skin, nullptr, Generatrix(45)));
    op->SetSurfacicHopperType(type);
    op->SetIsDisconnectByTearWire(true);
    op->SetOffsetValueToOffsetHopper(2);
    op->SetFixedEdgesBody(Generatrix(0));
    op->SetFixedEdges({bottomArc});
    op->Run();
    QRVBody* result = op->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetCellCount(2), 2);
    EXPECT_NEAR(QRVBodyArea(*result), kSkinArea, 1e-6);
    const Carried carried = Read(*op);
    ASSERT_EQ(carried.tear.Size(), 1);
    EXPECT_TRUE(result->Contains(carried.tear[1]));
    ASSERT_EQ(carried.fixed.Size(), 1);
    EXPECT_EQ(result->Contains(carried.fixed[1]), type == 2);
  }
}

class HopperFoldedOperatorRecord : public HopperFoldedOperator {
 protected:
  static QRVKBWStream Record(Operator& op) {
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(op.IsRecordable(level, version));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(version, 2);
    QRVKBWStream stream;
    op.WriteInput(stream);
    return stream;
  }
  // The record as the modeler's replay writes it, and the operator rebuilt from it by the loader that its
  // identifier names.
  static std::vector<std::uint8_t> RecordByName(Operator& op) {
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(op.IsRecordable(level, version));
    QRVKBWStream stream;
    replay->WriteOperator(stream, op.GetOperatorId().ConvertToChar(), version,
                          [&](QRVKBWStream& record) { op.WriteInput(record); });
    return stream.GetBytes();
  }
  std::unique_ptr<Operator> RebuildByName(const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    return QRVMake<QRVSmStreamFactory>()->ReadOperator<Operator>(reader);
  }
  std::unique_ptr<Operator> Load(const QRVKBWStream& stream, short version) {
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    return std::unique_ptr<Operator>(QRVLoadQRVSmHopperFDShapeOperator(reader, nullptr, version));
  }
};

// The replayed operator makes the same body: the same faces, area and carried cells, with the offset
// only from stream version 2.
TEST_F(HopperFoldedOperatorRecord, ReplayMakesTheSameBody) {
  auto op = CutAtMiddleOfGeneratrix();
  op->SetOffsetValueToOffsetHopper(2);
  const QRVKBWStream stream = Record(*op);
  const std::vector<std::uint8_t> named = RecordByName(*op);
  op->Run();
  const double area = QRVBodyArea(*op->GetResult());
  EXPECT_NEAR(area, QRVPIBY2 * 52 * kLength, 1e-3);
  const Carried made = Read(*op);

  struct Case {
    short version;
    bool byName;
    double area;
  };
  for (const Case c : {Case{2, false, area}, Case{2, true, area}, Case{1, false, kSkinArea}}) {
    SCOPED_TRACE(testing::Message() << c.version << (c.byName ? " by name" : ""));
    auto loaded = c.byName ? RebuildByName(named) : Load(stream, c.version);
    ASSERT_TRUE(loaded);
    loaded->Run();
    QRVBody* result = loaded->GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetCellCount(2), op->GetResult()->GetCellCount(2));
    EXPECT_NEAR(QRVBodyArea(*result), c.area, 1e-3);
    const Carried replayed = Read(*loaded);
    ExpectOn(replayed, result);
    EXPECT_EQ(replayed.reference.Size(), made.reference.Size());
    ASSERT_EQ(replayed.invariant.Size(), 1);
    EXPECT_NEAR(replayed.invariant[1]->GetMathPoint().DistanceTo(made.invariant[1]->GetMathPoint()),
                c.version == 2 ? 0 : 2, 1e-6);
  }
}

// Absent bodies are recorded as none and replay as none; the skin's own cells are found again.
TEST_F(HopperFoldedOperatorRecord, AbsentBodiesReplayAsNone) {
  auto op = OnCellsOfTheSkin(Generatrix(0));
  const QRVKBWStream stream = Record(*op);
  auto loaded = Load(stream, 2);
  ASSERT_TRUE(loaded);
  std::ostringstream text;
  QRVKBWOutput output(text);
  loaded->Dump(output);
  const std::string dump = text.str();
  EXPECT_NE(dump.find(" Surface Body  : " + std::to_string(skin->GetPersistentTag())), std::string::npos);
  EXPECT_NE(dump.find(" Invariant vertex body  :  Reference Wire Body  : "), std::string::npos);
  EXPECT_NE(dump.find("Tear wire is not selected"), std::string::npos);
  loaded->Run();
  EXPECT_EQ(loaded->GetResult()->GetDomains(), skin->GetDomains());
  const Carried carried = Read(*loaded);
  EXPECT_EQ(carried.reference, QRVListPtrQRVEdge({reference}));
  EXPECT_EQ(carried.tear, QRVListPtrQRVEdge({tear}));
  EXPECT_EQ(carried.invariant, QRVListPtrQRVVertex({invariant}));
}

// A record of another version makes no operator; one whose cell list counts more cells than it holds,
// or names a face where a vertex is due, fails to load.
TEST_F(HopperFoldedOperatorRecord, BadRecordsDoNotReplay) {
  std::unique_ptr<Operator> op(QRVCreateQRVSmHopperFDShapeOperator(factory.Get(), &topData));
  const auto record = [&](short recordVersion, std::int32_t count, std::int32_t tag) {
    QRVKBWStream stream;
    op->QRVTopOperator::WriteInput(stream);
    QRVStreamPosition position = 0;
    short version = recordVersion;
    stream.OpenWriteStreamHeader(position, version, recordVersion);
    stream.WriteShort(recordVersion, "iVersion");
    for (int body = 0; body < 3; ++body) stream.WriteULong(0);
    for (int flag = 0; flag < 5; ++flag) stream.WriteBoolean(false);
    stream.WriteLong(count);
    if (count == 1) stream.WriteLong(tag);
    for (int list = 0; list < 2; ++list) stream.WriteLong(0);
    stream.WriteDouble(0);
    stream.CloseWriteStreamHeader(position, version);
    return stream;
  };
  EXPECT_FALSE(Load(record(2, 0, 0), 2));
  ASSERT_TRUE(Load(record(1, 0, 0), 2));
  EXPECT_THROW(Load(record(1, 1000, 0), 2), QRVException);
  const auto face = static_cast<std::int32_t>(skin->GetAllCells(2)[1]->GetPersistentTag());
  EXPECT_THROW(Load(record(1, 1, face), 2), QRVException);
  const auto vertex = static_cast<std::int32_t>(invariant->GetPersistentTag());
  auto loaded = Load(record(1, 1, vertex), 2);
  ASSERT_TRUE(loaded);
  const Carried carried = Read(*loaded);
  EXPECT_EQ(carried.invariant, QRVListPtrQRVVertex({invariant}));
}

}  // namespace
