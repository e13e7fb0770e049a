#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVKBWJournalItem.h"
#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVRelimitByVolume.h"
#include "sheet/QRVTopSewSkin.h"

namespace {
// A closed cylinder of radius 5 about (50, 30) from z = 0 to 9, in two halves, its N towards the axis.
QRVBody* Cylinder(QRVGeoFactory& factory) {
  return Sweep(factory, Circle(factory, {50, 30, 0}, {0, 0, -1}, 5, {1, 0, 0}), {50, 30, 0}, {50, 30, 9});
}

// The same faces with the opposite signs in their shells.
QRVBody* Inverted(QRVGeoFactory& factory, const QRVBody& skin) {
  QRVBody* inverted = factory.CreateBody();
  for (QRVDomain* domain : skin.GetDomains()) {
    QRVShell* shell = inverted->CreateShell();
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign;
      QRVCell* face = domain->GetCell(position, &sign);
      shell->AddCell(*face, static_cast<short>(-sign));
    }
    inverted->AddDomain(*shell);
  }
  return inverted;
}

TEST(RelimitAndSew, RelimitsACylinderToThePlateAndSewsItAsAHolesWall) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVKBWJournalList relimitJournal;
  std::unique_ptr<QRVRelimitByVolume> relimit(
      QRVCreateRelimitByVolume(&factory, nullptr, Cylinder(factory), sheet.solid));
  relimit->SetOption(1);
  relimit->Run();
  QRVBody* wall = relimit->GetResult(&relimitJournal);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetCellCount(2), 2);
  EXPECT_NEAR(QRVBodyArea(*wall), 2 * QRVPI * 5 * 2, 1e-6);
  EXPECT_TRUE(OrdersOf(relimitJournal, QRVKBWJournal::Subdivision).empty());

  QRVKBWJournalList journal;
  std::unique_ptr<QRVTopSewSkin> sew(
      QRVCreateSewSkin(&factory, nullptr, sheet.solid, Inverted(factory, *wall)));
  sew->SetGlobalOrientation(1);
  sew->Run();
  QRVBody* result = sew->GetResult(&journal);

  ExpectSoundSolid(*result, 12000 - QRVPI * 25 * 2);
  EXPECT_EQ(result->GetCellCount(2), 8);
  // The two cut faces keep one piece each; the wall's faces are used as they are.
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 2u);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Keep).size(), 2u);
  for (QRVFace* face : FacesOf(*wall)) EXPECT_TRUE(result->Contains(face));
}

// With the other orientation the material is on the axis' side: the sewing keeps the disc.
TEST(RelimitAndSew, TheOtherOrientationKeepsTheDisc) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  std::unique_ptr<QRVRelimitByVolume> relimit(
      QRVCreateRelimitByVolume(&factory, nullptr, Cylinder(factory), sheet.solid));
  relimit->Run();
  std::unique_ptr<QRVTopSewSkin> sew(
      QRVCreateSewSkin(&factory, nullptr, sheet.solid, Inverted(factory, *relimit->GetResult())));
  sew->SetGlobalOrientation(-1);
  sew->Run();
  ExpectSoundSolid(*sew->GetResult(), QRVPI * 25 * 2);
}

// The dynamic form relimits the shell by the solid itself and sews what is inside.
TEST(RelimitAndSew, TheDynamicFormRelimitsAndSewsInOneRun) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* cylinder = Inverted(factory, *Cylinder(factory));
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVDynTrimSew> sew(QRVCreateDynTrimSew(&factory, &topData, sheet.solid));
  sew->SetSewData({}, sheet.solid, nullptr, cylinder, ShellOf(*cylinder), 1);
  sew->Run();
  ASSERT_NE(sew->GetResult(), nullptr);
  ExpectSoundSolid(*sew->GetResult(), 12000 - QRVPI * 25 * 2);
  EXPECT_FALSE(OrdersOf(journal, QRVKBWJournal::Modification).empty());
}
}  // namespace

namespace {
// A chamfer of the plate's corner along x = 100, z = 0, over from <= y <= to: a plane face from that
// edge of the solid up to x = 98 on the top face and, where its ends lie inside the edge, triangles on the
// planes y = from and y = to, sharing their edges. Each loop runs counter-clockwise about N, which points
// into the plate.
QRVBody* ChamferSkin(QRVGeoFactory& factory, double from, double to) {
  QRVBody* skin = factory.CreateBody();
  std::vector<std::pair<QRVMathPoint, QRVVertex*>> vertices;
  const auto vertex = [&](const QRVMathPoint& point) {
    for (const auto& [at, known] : vertices)
      if (at.DistanceTo(point) < 1e-9) return known;
    return vertices.emplace_back(point, skin->CreateVertex(point)).second;
  };
  std::vector<QRVEdge*> edges;
  const auto half = [&](QRVVertex* a, QRVVertex* b) -> std::pair<QRVEdge*, short> {
    for (QRVEdge* edge : edges)
      if (edge->GetVertex(QRVEdge::Start) == b && edge->GetVertex(QRVEdge::End) == a) return {edge, -1};
    const double length = a->GetMathPoint().DistanceTo(b->GetMathPoint());
    QRVEdge* edge = skin->CreateEdge();
    edge->SetEdgeCurve(
        *factory.CreateEdgeCurve(*factory.CreateLine(a->GetMathPoint(), b->GetMathPoint()), {0, length}), 1);
    edge->SetVertex(QRVEdge::Start, *a, 0);
    edge->SetVertex(QRVEdge::End, *b, length);
    edges.push_back(edge);
    return {edge, 1};
  };
  QRVShell* shell = skin->CreateShell();
  const auto face = [&](const std::vector<QRVMathPoint>& corners, const QRVMathVector& first,
                        const QRVMathVector& second) {
    QRVFace* made = skin->CreateFace();
    made->SetSurface(*factory.CreatePlane(QRVMathPlane(corners.front(), first, second)), 1);
    QRVLoop* loop = skin->CreateLoop();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const auto [edge, sign] = half(vertex(corners[i]), vertex(corners[(i + 1) % corners.size()]));
      loop->AddCell(*edge, sign);
    }
    made->AddLoop(*loop);
    shell->AddCell(*made, 1);
  };
  face({{100, from, 0}, {98, from, 2}, {98, to, 2}, {100, to, 0}}, {0, -1, 0}, {-1, 0, 1});
  if (from > 0) face({{100, from, 0}, {100, from, 2}, {98, from, 2}}, {1, 0, 0}, {0, 0, 1});
  if (to < 60) face({{100, to, 0}, {98, to, 2}, {100, to, 2}}, {0, 0, 1}, {1, 0, 0});
  skin->AddDomain(*shell);
  return skin;
}

struct ChamferCase {
  const char* name;
  double from, to;
  int faces;
  std::size_t keeps;  // skin faces used as they are; the one along the edge is made again on its piece
};
QRV_PARAM_PRINTER(ChamferCase)

class SewAlongAnEdge : public testing::TestWithParam<ChamferCase> {};

// The border that runs along the solid's edge is sewn to that edge, or to its piece between the skin's
// ends: the wedge under the chamfer goes and the faces beside it keep the edge.
TEST_P(SewAlongAnEdge, ReplacesTheWedgeUnderTheSkin) {
  const ChamferCase& c = GetParam();
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVKBWJournalList journal;
  std::unique_ptr<QRVTopSewSkin> sew(
      QRVCreateSewSkin(&factory, nullptr, sheet.solid, ChamferSkin(factory, c.from, c.to)));
  sew->SetGlobalOrientation(1);
  ASSERT_TRUE(RunReporting(*sew));
  QRVBody* result = sew->GetResult(&journal);
  ExpectSoundSolid(*result, 12000 - 2 * (c.to - c.from));
  EXPECT_EQ(result->GetCellCount(2), c.faces);
  // The bottom face keeps its edge along the chamfer, or its pieces.
  EXPECT_EQ(result->Contains(sheet.bottomFaces[0]), c.from == 0 && c.to == 60);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Keep).size(), c.keeps);
}

INSTANTIATE_TEST_SUITE_P(Chamfers, SewAlongAnEdge,
                         testing::Values(ChamferCase{"WholeEdge", 0, 60, 6, 0},
                                         ChamferCase{"PartOfTheEdge", 10, 40, 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
