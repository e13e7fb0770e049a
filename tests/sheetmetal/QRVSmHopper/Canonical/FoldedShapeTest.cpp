// The folded wall between two profiles, face by face, on real sketches: its faces' kinds and geometry,
// its area, and the closure of walls whose opening point splits an edge.
#include <cmath>
#include <memory>

#include "HopperProfiles.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"

namespace {

double AreaOf(QRVGeometry* object) {
  QRVTopData topData;
  const std::unique_ptr<QRVDynMassProperties3D> mass(
      QRVDynCreateMassProperties3D(object->GetFactory(), &topData, object));
  mass->Run();
  return mass->GetArea();
}

struct Kinds {
  int planes = 0, cylinders = 0, cones = 0;
};

Kinds KindsOf(const QRVBody* skin) {
  Kinds kinds;
  for (QRVCell* cell : skin->GetAllCells(2)) {
    QRVSurface* surface = static_cast<QRVFace*>(cell)->GetSurface();
    if (dynamic_cast<QRVCylinder*>(surface))
      ++kinds.cylinders;
    else if (dynamic_cast<QRVCone*>(surface))
      ++kinds.cones;
    else if (dynamic_cast<QRVPlane*>(surface))
      ++kinds.planes;
  }
  return kinds;
}

// The free edges of the skin: its borders.
int FreeEdges(const QRVBody* skin) {
  int count = 0;
  for (QRVCell* edge : skin->GetAllCells(1))
    if (edge->GetCellsAboveCount(skin) == 1) ++count;
  return count;
}

class FoldedShape : public HopperProfiles {};

TEST_F(FoldedShape, TwoHalfCirclesSpanOneHalfCylinderOfTheirRadius) {
  Inputs(0, HalfCircle(50), 100, HalfCircle(50), {50, 0, 0}, {50, 0, 100});
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->GetDomainCount(), 1);
  const Kinds kinds = KindsOf(skin);
  EXPECT_EQ(kinds.cylinders, 1);
  EXPECT_EQ(kinds.planes + kinds.cones, 0);
  const auto* face = static_cast<QRVFace*>(skin->GetAllCells(2)[1]);
  EXPECT_NEAR(static_cast<QRVCylinder*>(face->GetSurface())->GetRadius(), 50, 1e-9);
  EXPECT_NEAR(AreaOf(skin), QRVPI * 50 * 100, 1e-6);
  // The wall lies on the side of the half circles: y >= 0.
  const QRVMathBox box = skin->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 100, 1e-6);
  EXPECT_TRUE(QRVIsValidBody(*skin));
}

TEST_F(FoldedShape, TheSampleFunnelIsFourPlanesAndFourQuarterConesOfRulingsAtAsinOfSixTenths) {
  Inputs(0, RoundedRectangle(60, 20, 40), 40, RoundedRectangle(60, 20, 10), {60, 60, 0}, {60, 30, 40});
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->GetDomainCount(), 1);
  const Kinds kinds = KindsOf(skin);
  EXPECT_EQ(kinds.planes, 4);
  EXPECT_EQ(kinds.cones, 4);
  EXPECT_EQ(kinds.cylinders, 0);
  for (QRVCell* cell : skin->GetAllCells(2))
    if (auto* cone = dynamic_cast<QRVCone*>(static_cast<QRVFace*>(cell)->GetSurface())) {
      // The angle is taken from the base plane, the ruling's angle with the axis is its complement.
      EXPECT_NEAR(QRVPI / 2 - cone->GetAngle(), std::asin(0.6), 1e-9);
      EXPECT_NEAR(AreaOf(cell), QRVPI * (40 + 10) * 50 / 4, 1e-6);
    }
  // Planes: 2 x 120 x 50 and 2 x 40 x 50; quarter cones: pi (40 + 10) 50 in all.
  EXPECT_NEAR(AreaOf(skin), 16000 + QRVPI * 50 * 50, 1e-5);
  // One closed band: its borders are the two profiles, nothing is open along the seam.
  EXPECT_EQ(FreeEdges(skin), 16);
  EXPECT_TRUE(QRVIsValidBody(*skin));
}

// Two coaxial circles of radii 50 and 30, 60 apart, opened inside an edge or at a vertex, and the rounded
// rectangles opened inside a line: a split edge gives one face more and the band still closes.
struct Opening {
  const char* name;
  Drawing firstDrawing, secondDrawing;
  double height;
  QRVMathPoint firstAt, secondAt;
  int faces;
  double area;
};

void PrintTo(const Opening& c, std::ostream* os) { *os << c.name; }

class OpenedWall : public HopperProfiles, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpenedWall, ClosesWhereverTheProfilesAreOpened) {
  const Opening& o = GetParam();
  Inputs(0, o.firstDrawing, o.height, o.secondDrawing, o.firstAt, o.secondAt);
  QRVBody* skin = Skin(Turn());
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->GetDomainCount(), 1);
  EXPECT_EQ(skin->GetCellCount(2), o.faces);
  EXPECT_NEAR(AreaOf(skin), o.area, 1e-5);
  // Only the two profiles remain free: the seam at the opening is joined.
  for (QRVCell* edge : skin->GetAllCells(1))
    if (edge->GetCellsAboveCount(skin) == 1) {
      const double z = edge->GetOwnPoint().GetZ();
      EXPECT_TRUE(std::abs(z) < 1e-6 || std::abs(z - o.height) < 1e-6) << "a free edge at z = " << z;
    }
  EXPECT_TRUE(QRVIsValidBody(*skin));
}

const double ConeArea = QRVPI * (50 + 30) * std::sqrt(60 * 60 + 20 * 20);
const double FunnelArea = 16000 + QRVPI * 50 * 50;

Drawing Circle(double r) {
  return [=](QRVI2DWFFactory& draw) { draw.CreateCircle({0, 0}, r); };
}

INSTANTIATE_TEST_SUITE_P(
    Walls, OpenedWall,
    ::testing::Values(
        Opening{
            "CirclesOpenedInsideAnEdge", Circle(50), Circle(30), 60, {0, 50, 0}, {0, 30, 60}, 3, ConeArea},
        Opening{"CirclesOpenedAtAVertex", Circle(50), Circle(30), 60, {50, 0, 0}, {30, 0, 60}, 2, ConeArea},
        Opening{"FunnelOpenedInsideALine",
                RoundedRectangle(60, 20, 40),
                RoundedRectangle(60, 20, 10),
                40,
                {0, 60, 0},
                {0, 30, 40},
                9,
                FunnelArea},
        // The second profile the larger: each cone stands on the first profile's arc.
        Opening{"FunnelTurnedOver",
                RoundedRectangle(60, 20, 10),
                RoundedRectangle(60, 20, 40),
                40,
                {60, 30, 0},
                {60, 60, 40},
                8,
                FunnelArea},
        Opening{"FunnelOpenedInsideAnArc",
                RoundedRectangle(60, 20, 40),
                RoundedRectangle(60, 20, 10),
                40,
                {60 + 40 * std::sqrt(0.5), 20 + 40 * std::sqrt(0.5), 0},
                {60 + 10 * std::sqrt(0.5), 20 + 10 * std::sqrt(0.5), 40},
                9,
                FunnelArea}),
    [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

// A closed profile of one edge, a full circle on one vertex, made by hand: the platform's own wires give
// a full turn as two halves.
QRVBody* OneEdgeCircle(QRVGeoFactory& factory, double radius, double height) {
  QRVBody* body = factory.CreateBody();
  QRVVertex* seam = body->CreateVertex({radius, 0, height});
  QRVCircle* circle = factory.CreateCircle(QRVMathPlane({0, 0, height}, QRVMathI, QRVMathJ), radius);
  QRVEdge* edge = body->CreateEdge();
  edge->SetEdgeCurve(*factory.CreateEdgeCurve(*circle, {0, 2 * QRVPI}), 1);
  edge->SetVertex(QRVEdge::Start, *seam, 0);
  edge->SetVertex(QRVEdge::End, *seam, 2 * QRVPI);
  QRVWire* wire = body->CreateWire();
  wire->AddCell(*edge, 1);
  body->AddDomain(*wire);
  body->Completed();
  return body;
}

QRVBody* PointBody(QRVGeoFactory& factory, const QRVMathPoint& at) {
  QRVTopData topData;
  const std::unique_ptr<QRVVertexOperator> vertex(QRVCreateTopVertex(&factory, &topData, at));
  vertex->Run();
  return vertex->GetResult();
}

TEST_F(FoldedShape, AClosedProfileOfOneEdgeOpenedInsideItGetsItsSecondFaceOnTheSameEdge) {
  QRVGeoFactory& factory = *part.Factory();
  QRVBody* lower = OneEdgeCircle(factory, 50, 0);
  QRVBody* upper = OneEdgeCircle(factory, 50, 100);
  QRVBody* p1 = PointBody(factory, {0, 50, 0});
  QRVBody* p2 = PointBody(factory, {0, 50, 100});
  QRVSmHopperCanonicData data;
  ASSERT_EQ(QRVSmHopperCanonicServices::GetCanonicInputBuildShapeData(nullptr, lower, upper, p1, p2,
                                                                      {-1, 0, 0}, 1, data),
            S_OK);
  EXPECT_EQ(data.edgeCount, 1u);
  QRVIContainer_var container(part.Container());
  QRVSmHopperExtFD folded(container, nullptr, &journal);
  ASSERT_EQ(folded.BuildShape(data, p1, p2), S_OK);
  QRVBody* skin = folded.GetShapeBody();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->GetCellCount(2), 2);
  EXPECT_NEAR(AreaOf(skin), 2 * QRVPI * 50 * 100, 1e-5);
}

TEST_F(FoldedShape, AFaceThatCannotBeMadeFailsTheWallInsteadOfLeavingAHole) {
  // Lines answer lines, but the arc of the first profile faces a line: no cone or cylinder spans them.
  const Drawing lineThenArc = [](QRVI2DWFFactory& draw) {
    draw.CreateLine({50, -50}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {-50, 0});
  };
  const Drawing twoLines = [](QRVI2DWFFactory& draw) {
    draw.CreateLine({50, -50}, {50, 0});
    draw.CreateLine({50, 0}, {-50, 0});
  };
  Inputs(0, lineThenArc, 100, twoLines, {50, -50, 0}, {50, -50, 100});
  QRVSmHopperCanonicData data;
  ASSERT_EQ(Data({0, 1, 0}, data), S_OK);
  QRVIContainer_var container(part.Container());
  QRVSmHopperExtFD folded(container, nullptr, &journal);
  EXPECT_EQ(folded.BuildShape(data, BodyOf(firstPoint), BodyOf(secondPoint)), E_FAIL);
  EXPECT_EQ(folded.GetShapeBody(), nullptr);
}

}  // namespace
