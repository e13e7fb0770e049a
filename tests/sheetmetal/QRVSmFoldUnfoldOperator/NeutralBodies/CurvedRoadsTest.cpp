// The fold road where the neutral fibre is not a cylinder and a plane:
// - a conical bend: the cone about the z axis, apex at the origin, half apex angle 30 degrees, turning 90
//   degrees between the slant distances 40 and 100, and the fixed wall tangent to it along its ruling in
//   the plane y = 0, running towards -y. The offset skin is a cone of the same axis and half angle whose
//   apex moved d / sin 30 along the axis, and the wall's plane moved d along its normal;
// - a curved support: on the standard sheet, the fixed wall and the bend stay and only the far wall is
//   transformed, so the supports are carried across by extrapolation in place of a plane, past the bend
//   surface's angle 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVTopAssemble.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "SheetFixtures.h"

namespace {
constexpr double kBeta = QRVPI / 6;
constexpr double kNeutral = 0.8;

double Area(QRVGeoFactory& factory, QRVBody* body) {
  QRVTopData quiet{nullptr, nullptr};
  const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(&factory, &quiet, body));
  mass->Run();
  return mass->GetArea();
}

const QRVCone* ConeOf(const QRVFace& face) { return dynamic_cast<const QRVCone*>(face.GetSurface()); }
}  // namespace

class ConicalFoldRoad : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  QRVBody* skin = nullptr;
  QRVFace *wall = nullptr, *cone = nullptr;

  void SetUp() override {
    QRVTopData quiet;
    const QRVSurLimits slant(0, QRVPI / 2, 40, 100);
    std::unique_ptr<QRVFaceOperator> conical(QRVCreateTopSkin(
        factory.Get(), &quiet,
        factory->CreateCone(QRVMathAxis(), 0, QRVPI / 2 - kBeta, 0, QRVPI / 2, 40, 100), &slant));
    conical->Run();
    const QRVMathVector ruling(std::sin(kBeta), 0, std::cos(kBeta));
    const QRVSurLimits across(40, 100, 0, 30);
    std::unique_ptr<QRVFaceOperator> flat(QRVCreateTopSkin(
        factory.Get(), &quiet,
        factory->CreatePlane(QRVMathPlane(QRVMathPoint(), ruling, QRVMathVector(0, -1, 0))), &across));
    flat->Run();
    ASSERT_TRUE(conical->GetResult() && flat->GetResult());
    std::unique_ptr<QRVHybAssemble> assemble(
        QRVCreateTopAssemble(factory.Get(), &quiet, {conical->GetResult(), flat->GetResult()}));
    assemble->Run();
    skin = assemble->GetResult();
    ASSERT_NE(skin, nullptr);
    for (QRVCell* cell : skin->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      (face->GetOwnPoint().GetY() < 0 ? wall : cone) = face;
    }
    ASSERT_TRUE(wall && cone);
  }
};

// The neutral cone keeps the axis and the half angle; its apex a on the axis fixes the side of the offset:
// the wall's neutral plane is -a sin 30 along the cone's normal on the ruling, (cos 30, 0, -sin 30). The
// reference wire is the neutral ruling, and the flat neutral body is the wall's neutral plane on the
// cone's side of it (y >= 0).
TEST_F(ConicalFoldRoad, GivesTheNeutralConeItsRulingAndTheFlatNeutralPlane) {
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, skin, kNeutral, {wall}, {cone}, {});
  ASSERT_TRUE(RunReporting(op));

  QRVBody* result = op.GetResult();
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  const QRVCone* neutral = ConeOf(*faces[0]);
  ASSERT_NE(neutral, nullptr) << "the neutral fibre of a conical bend is a cone";
  EXPECT_NEAR(neutral->GetAngle(), QRVPI / 2 - kBeta, 1e-9);
  const QRVMathPoint apex = neutral->GetApex();
  EXPECT_NEAR(apex.GetX(), 0, 1e-9);
  EXPECT_NEAR(apex.GetY(), 0, 1e-9);
  EXPECT_NEAR(std::abs(apex.GetZ()), kNeutral / std::sin(kBeta), 1e-9);
  // The slant range of the neutral cone is that of the skin moved by -a cos 30. At the near end the
  // boundary arc bulges beyond the plane across the ruling by the arc's radius times sin 30: the plane
  // moves that far and 10 resolutions more, and the cone and its ruling are carried on to it.
  const double shift = -apex.GetZ() * std::cos(kBeta);
  const double bulge = (40 + shift) * std::sin(kBeta) * std::sin(kBeta) + 10 * 0.001;
  const double near = 40 + shift - bulge, far = 100 + shift;
  EXPECT_NEAR(Area(*factory, result), QRVPI / 2 * std::sin(kBeta) * (far * far - near * near) / 2, 1e-3);

  const QRVMathVector normal(std::cos(kBeta), 0, -std::sin(kBeta));
  const double offset = -apex.GetZ() * std::sin(kBeta);
  QRVBody* reference = op.GetRefWireBody();
  ASSERT_NE(reference, nullptr);
  const std::vector<QRVEdge*> edges = EdgesOf(*reference);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_NEAR(edges[0]->GetLength(), 60 + bulge, 1e-6);
  for (int side : {QRVEdge::Start, QRVEdge::End}) {
    const QRVMathPoint p = edges[0]->GetPointAt(side);
    EXPECT_NEAR(p.GetY(), 0, 1e-9);
    EXPECT_NEAR(QRVMathVector(p.GetX(), p.GetY(), p.GetZ()) * normal, offset, 1e-9);
  }

  QRVBody* flat = op.GetFlatNeutralBody();
  ASSERT_NE(flat, nullptr);
  ASSERT_FALSE(FacesOf(*flat).empty());
  for (QRVFace* face : FacesOf(*flat)) {
    EXPECT_TRUE(face->IsPlanar());
    const auto* plane = dynamic_cast<const QRVPlane*>(face->GetSurface());
    ASSERT_NE(plane, nullptr);
    const QRVMathPoint o = plane->GetMathPlane().GetOrigin();
    EXPECT_NEAR(QRVMathVector(o.GetX(), o.GetY(), o.GetZ()) * normal, offset, 1e-9);
    const QRVMathBox box = face->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-9);
    EXPECT_GT(box.GetHigh().GetY(), 100);
  }
}

class CurvedSupport : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
};

// With the fixed wall and the bend as supports and the far wall transformed, the support side is not
// planar: it is extended across the bend's edge at the far wall by the diagonal of the result's box, and
// split at the reference wire there. The sheet bends by 45 degrees on an inner radius of 40, so the
// neutral bend is the cylinder of radius 40.8 about the axis x = 0, z = 42, and a point of it at the angle
// a from the bottom is (-40.8 sin a, y, 42 - 40.8 cos a). The wire lies at a = 45 degrees. What remains is
// that cylinder carried on beyond the wire, on the far wall's side, by the extension length, 50 wide: it
// runs from a = 45 degrees past a = 90, where the bend's surface passes its angle 0.
TEST_F(CurvedSupport, SupportsAreCarriedAcrossByExtrapolationAndSplitAtTheWire) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 4, .radius = 40, .second = 30});
  QRVSmCreateNeutralBodiesOperator op(factory.Get(), topData, sheet.top, kNeutral,
                                      {sheet.topFaces[0], sheet.topFaces[1]}, {sheet.topFaces[2]}, {});
  ASSERT_EQ(op.Run(), 1) << (op.GetError() ? op.GetError()->GetNLSMessage().ConvertToChar() : "no error");
  constexpr double neutral = 40.8;
  const double wireX = -neutral * std::sin(QRVPI / 4), wireZ = 42 - neutral * std::cos(QRVPI / 4);

  // The result: the far wall's neutral plane, 30 by 50; the extension length is its box's diagonal.
  QRVBody* result = op.GetResult();
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0]->IsPlanar());
  EXPECT_NEAR(Area(*factory, result), 30 * 50, 1e-6);
  const double length = std::hypot(30.0, 50.0);
  ASSERT_GT(QRVPI / 4 + length / neutral, QRVPI / 2) << "the extension passes the surface's angle 0";

  QRVBody* reference = op.GetRefWireBody();
  ASSERT_NE(reference, nullptr);
  const std::vector<QRVEdge*> edges = EdgesOf(*reference);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_NEAR(edges[0]->GetLength(), 50, 1e-9);
  for (int side : {QRVEdge::Start, QRVEdge::End}) {
    const QRVMathPoint p = edges[0]->GetPointAt(side);
    EXPECT_NEAR(p.GetX(), wireX, 1e-9);
    EXPECT_NEAR(p.GetZ(), wireZ, 1e-9);
  }

  QRVBody* flat = op.GetFlatNeutralBody();
  ASSERT_NE(flat, nullptr);
  const std::vector<QRVFace*> pieces = FacesOf(*flat);
  ASSERT_FALSE(pieces.empty());
  for (QRVFace* face : pieces) {
    EXPECT_NEAR(RadiusOf(*face), neutral, 1e-9) << "the extended support stays on the neutral bend's surface";
    const QRVMathBox piece = face->GetBoundingBox();
    EXPECT_NEAR(piece.GetHigh().GetY() - piece.GetLow().GetY(), 50, 1e-6);
    EXPECT_LT(piece.GetHigh().GetX(), wireX + 1e-6) << "on the far wall's side of the wire";
    EXPECT_GT(piece.GetLow().GetZ(), wireZ - 1e-6);
  }
  EXPECT_NEAR(Area(*factory, flat), length * 50, 1e-3);
}

namespace {
struct FlatSteps : QRVSmCreateNeutralBodiesOperator {
  using QRVSmCreateNeutralBodiesOperator::CreateFlatNeutral;
  using QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator;
};
}  // namespace

// A closed reference wire on a curved support: the bend of inner radius 40 turning 45 degrees, and on it
// the loop of two rulings and two arcs over 10 to 30 degrees and 10 <= y <= 40. The support is rebuilt on
// its surface in place of being extended, and split by the loop: one sense of the loop keeps the patch
// inside it, 40 x (20 degrees) x 30, the other the rest of the rebuilt face.
TEST_F(CurvedSupport, AClosedReferenceWireSplitsTheSupportRebuiltOnItsSurface) {
  const Sheet sheet = MakeSheet(
      *factory, {.first = 40, .width = 50, .thickness = 2, .angle = QRVPI / 4, .radius = 40, .second = 30});
  QRVSmBody tool(sheet.top, configuration.Get());
  QRVBody* support = nullptr;
  ASSERT_EQ(tool.CreateOrientedBody({sheet.topFaces[1]}, support), S_OK);
  const auto at = [](double degrees, double y) {
    const double a = degrees * QRVPI / 180;
    return QRVMathPoint(-40 * std::sin(a), y, 42 - 40 * std::cos(a));
  };
  WireDrawing loop(*factory, at(10, 10));
  loop.ArcAbout({0, 10, 42}, {0, 1, 0}, 20 * QRVPI / 180)
      .LineTo(at(30, 40))
      .ArcAbout({0, 40, 42}, {0, -1, 0}, 20 * QRVPI / 180)
      .Close();
  QRVBody* wire = loop.Body();
  QRVSmBody wireTool(wire, configuration.Get());
  QRVBody* reversed = nullptr;
  ASSERT_EQ(wireTool.CreateInverseOrientationBody(reversed), S_OK);

  const double patch = 40 * (20 * QRVPI / 180) * 30;
  const double whole = 40 * (QRVPI / 4) * 50;
  FlatSteps steps(factory.Get(), topData);
  std::vector<double> areas;
  for (QRVBody* reference : {wire, reversed}) {
    QRVBody *extrapol = nullptr, *second = nullptr, *flat = nullptr;
    ASSERT_EQ(
        steps.CreateFlatNeutral(support, reference, reference, nullptr, topData, extrapol, second, flat),
        S_OK);
    ASSERT_NE(extrapol, nullptr) << "the rebuilt support";
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(flat, nullptr);
    for (QRVFace* face : FacesOf(*flat)) EXPECT_NEAR(RadiusOf(*face), 40, 1e-9);
    areas.push_back(Area(*factory, flat));
  }
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], patch, 1e-3);
  EXPECT_NEAR(areas[1], whole - patch, 1e-3);
}
