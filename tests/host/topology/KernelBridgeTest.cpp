#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKernelSamples.h"
#include "QRVSurface.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "TopologyFixtures.h"
#include "sheet/QRVThickenOp.h"

namespace {
constexpr double kHoleRadius = 5;
const QRVMathPoint kHoleCentre(50, 30, 0);
const double kHoleVolume = 12000 - QRVPI * kHoleRadius * kHoleRadius * 2;

QRVBody* Drill(QRVGeoFactory& factory, const QRVBody& plate) {
  const QRVMathAxis axis(kHoleCentre - QRVMathVector(0, 0, 1), QRVMathI, QRVMathJ, QRVMathK);
  return QRVKernelDrill(factory, plate, axis, kHoleRadius, 4);
}
}  // namespace

class PlateTwin : public testing::TestWithParam<std::pair<short, short>> {};

TEST_P(PlateTwin, IsValidWithPositiveVolumeWhateverTheSigns) {
  const auto [s, o] = GetParam();
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory, s, o);
  EXPECT_TRUE(QRVIsValidBody(*plate));
  EXPECT_NEAR(QRVBodyVolume(*plate), 12000, 1e-6);
  // N is +z on the face z = 0 and -z on the face z = 2.
  for (const auto& [point, normal] :
       {std::pair{QRVMathPoint(50, 30, 0), QRVMathK}, std::pair{QRVMathPoint(50, 30, 2), -QRVMathK}}) {
    QRVFace* face = FaceAt(*plate, point);
    short inShell = 2;
    plate->GetDomain(1)->GetCell(1);
    for (const QRVCellAbove& above : face->GetCellsAbove(plate)) inShell = above.sign;
    ExpectNear(inShell * face->GetOwnNormal(face->GetOwnParam()), normal);
  }
}

INSTANTIATE_TEST_SUITE_P(FourChoices, PlateTwin,
                         testing::Values(std::pair<short, short>{1, 1}, std::pair<short, short>{1, -1},
                                         std::pair<short, short>{-1, 1}, std::pair<short, short>{-1, -1}),
                         [](const testing::TestParamInfo<std::pair<short, short>>& info) {
                           const auto sign = [](short value) { return value > 0 ? "Plus" : "Minus"; };
                           return std::string("S") + sign(info.param.first) + "O" + sign(info.param.second);
                         });

TEST(KernelImport, ThroughHoleKeepsTheUntouchedCellsAndHalvesTheWall) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  const QRVList<QRVCell*> oldEdges = plate->GetAllCells(1);
  const QRVList<QRVCell*> oldVertices = plate->GetAllCells(0);
  QRVBody* drilled = Drill(factory, *plate);
  ASSERT_TRUE(drilled);

  EXPECT_EQ(drilled->GetCellCount(2), 8);
  EXPECT_EQ(drilled->GetCellCount(1), 18);
  EXPECT_EQ(drilled->GetCellCount(0), 12);
  EXPECT_TRUE(QRVIsValidBody(*drilled));
  EXPECT_NEAR(QRVBodyVolume(*drilled), kHoleVolume, 1e-6);
  EXPECT_NEAR(kHoleVolume, 11842.920, 5e-4);

  for (QRVCell* edge : oldEdges) EXPECT_TRUE(drilled->Contains(edge));
  for (QRVCell* vertex : oldVertices) EXPECT_TRUE(drilled->Contains(vertex));
  int sharedFaces = 0, wallFaces = 0;
  for (QRVCell* cell : drilled->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    sharedFaces += plate->Contains(face);
    if (!face->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder)) continue;
    ++wallFaces;
    // N points into the material: away from the hole's axis.
    const QRVSurParam uv = face->GetOwnParam();
    const QRVMathPoint p = face->GetSurface()->EvalPoint(uv);
    short o = 2;
    drilled->GetDomain(1)->GetCell(1);
    for (const QRVCellAbove& above : face->GetCellsAbove(drilled)) o = above.sign;
    const QRVMathVector radial(p.GetX() - kHoleCentre.GetX(), p.GetY() - kHoleCentre.GetY(), 0);
    EXPECT_GT((o * face->GetOwnNormal(uv)) * radial, 0.99 * kHoleRadius);
  }
  EXPECT_EQ(sharedFaces, 4);
  EXPECT_EQ(wallFaces, 2);
  // The own point of a face with the hole lies strictly inside it, off the hole and its border.
  for (const double z : {0.0, 2.0}) {
    const QRVMathPoint own = FaceAt(*drilled, {20, 20, z})->GetOwnPoint();
    EXPECT_GT(std::hypot(own.GetX() - kHoleCentre.GetX(), own.GetY() - kHoleCentre.GetY()), kHoleRadius + 1);
    EXPECT_TRUE(QRVMathBox({1, 1, z}, {99, 59, z}).IsContaining(own, 1e-9));
  }
}

TEST(KernelImport, AnImportedBodyGoesBackToTheKernelForASecondHole) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  const QRVMathAxis second({20, 20, -1}, QRVMathI, QRVMathJ, QRVMathK);
  QRVBody* twice = QRVKernelDrill(factory, *drilled, second, kHoleRadius, 4);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->GetCellCount(2), 10);
  EXPECT_EQ(twice->GetCellCount(1), 24);
  EXPECT_EQ(twice->GetCellCount(0), 16);
  EXPECT_TRUE(QRVIsValidBody(*twice));
  EXPECT_NEAR(QRVBodyVolume(*twice), 12000 - 2 * (12000 - kHoleVolume), 1e-6);
  // The first hole's wall and all its edges come through untouched.
  for (QRVCell* cell : drilled->GetAllCells(-1)) {
    const bool wall = cell->GetDimension() == 2 &&
                      static_cast<QRVFace*>(cell)->GetSurface()->IsATypeOf(QRVTypeCode::Cylinder);
    if (cell->GetDimension() < 2 || wall) {
      EXPECT_TRUE(twice->Contains(cell));
    }
  }
}

TEST(KernelImport, TheHoleLoopRunsClockwiseOfTwoArcs) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  QRVFace* bottom = FaceAt(*drilled, {20, 20, 0});
  ASSERT_EQ(bottom->GetLoopCount(), 2);
  short inShell = 0;
  for (const QRVCellAbove& above : bottom->GetCellsAbove(drilled)) inShell = above.sign;
  EXPECT_EQ(inShell, 1);
  QRVLoop* hole = bottom->GetLoop(2);
  EXPECT_EQ(hole->GetLocation(), -1);
  EXPECT_EQ(bottom->GetLoop(1)->GetLocation(), 1);
  ASSERT_EQ(hole->GetCellCount(), 2);
  double turning = 0;
  for (int position = 1; position <= 2; ++position) {
    short sign;
    QRVEdge* arc = hole->GetEdge(position, &sign);
    EXPECT_TRUE(arc->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle));
    // The tangent of travel against the radius tells the sense about +z.
    const QRVMathPoint middle = arc->GetOwnPoint();
    const QRVMathVector travel = sign * arc->GetTangent((arc->GetParam(1) + arc->GetParam(-1)) / 2);
    turning += ((middle - kHoleCentre) ^ travel).GetZ();
  }
  EXPECT_LT(turning, 0);
  // Both arcs are halves of one circle.
  EXPECT_EQ(hole->GetEdge(1)->GetEdgeCurve()->GetCurve(), hole->GetEdge(2)->GetEdgeCurve()->GetCurve());
  EXPECT_NEAR(hole->GetEdge(1)->GetLength(), QRVPI * kHoleRadius, 1e-9);
}

TEST(KernelImport, ABodyThroughTheKernelAndBackIsTheSameCells) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  const QRVList<QRVCell*> cells = drilled->GetAllCells(-1);
  const QRVBody* again = QRVKernelReimport(factory, *drilled);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetAllCells(-1), cells);
  EXPECT_EQ(again->GetDomain(1)->GetCell(1), drilled->GetDomain(1)->GetCell(1));
}

TEST(KernelImport, AKernelCopyOnTheSameGeometryIsTheSameCells) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  const QRVList<QRVCell*> cells = drilled->GetAllCells(-1);
  const int before = factory.GetObjectCount(QRVTypeCode::Cell);
  QRVBody* copy = QRVKernelCopyBack(factory, *drilled);
  ASSERT_TRUE(copy);
  // Every cell is found again, and so is the shell of unchanged faces and signs.
  EXPECT_EQ(copy->GetAllCells(-1), cells);
  EXPECT_EQ(factory.GetObjectCount(QRVTypeCode::Cell), before);
  EXPECT_EQ(copy->GetAllCells(3)[1]->GetBoundingDomains(), drilled->GetAllCells(3)[1]->GetBoundingDomains());
}

TEST(KernelImport, KernelFailuresBecomeErrorsThatNameTheirKey) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  try {
    QRVKernelDrill(factory, *plate, QRVMathOIJK, -1, 4);
    FAIL() << "a cylinder of negative radius was made";
  } catch (const QRVException& e) {
    EXPECT_NE(std::string(e.what()).find("QRVSystemError_ERR_1001"), std::string::npos);
  }
  EXPECT_EQ(plate->GetCellCount(2), 6);
  EXPECT_TRUE(QRVIsValidBody(*plate));
}

TEST(KernelImport, AHoleRebuiltAThousandTimesKeepsTheObjectCountsFlat) {
  QRVGeoFactory factory;
  QRVBody* plate = MakePlate(factory);
  std::shared_ptr<QRVBuildRecord> latest;
  std::vector<int> counts;
  for (int build = 1; build <= 1000; ++build) {
    auto record = factory.OpenBuildRecord();
    ASSERT_TRUE(Drill(factory, *plate));
    factory.CloseBuildRecord(record);
    // The feature keeps its latest build and lets the one before go; collections run between updates.
    if (latest) factory.ReleaseRecord(latest);
    factory.HoldRecord(latest = record);
    factory.Collect();
    if (build >= 2) counts.push_back(factory.GetObjectCount());
  }
  const int pcurves = factory.GetObjectCount(QRVTypeCode::PCurve);
  EXPECT_EQ(std::count(counts.begin(), counts.end(), counts.front()), static_cast<long>(counts.size()));
  int links = 0;
  for (QRVCell* cell : plate->GetAllCells(-1))
    links += cell->GetLyingCells().Size() + cell->GetAllCarriers().Size();
  EXPECT_EQ(links, 0);
  EXPECT_EQ(factory.GetObjectCount(QRVTypeCode::PCurve), pcurves);
  EXPECT_TRUE(QRVIsValidBody(*plate));
}

TEST(KernelChecks, BoxesAreTightAndAStepFileIsWritten) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  for (const QRVMathBox& box : {drilled->GetBoundingBox(), QRVBodyKernelBox(*drilled)}) {
    ExpectNear(box.GetLow(), {0, 0, 0}, 1e-9);
    ExpectNear(box.GetHigh(), {100, 60, 2}, 1e-9);
  }
  // The box of a half arc reaches exactly to its extreme point, with nothing added.
  for (QRVCell* cell : drilled->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (!edge->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle)) continue;
    const QRVMathBox box = edge->GetBoundingBox();
    EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 2 * kHoleRadius, 1e-9);
    EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), kHoleRadius, 1e-9);
  }
  const std::string path = testing::TempDir() + "drilled-plate.step";
  EXPECT_TRUE(SUCCEEDED(QRVWriteStep(*drilled, path)));
  EXPECT_NEAR(QRVBodyArea(*drilled), 2 * (6000 - 25 * QRVPI) + 2 * 320 + 2 * QRVPI * kHoleRadius * 2, 1e-6);
}

// The file written is read back by the kernel's reader as the same solid: its faces, in the order the
// writer puts them, and its volume.
namespace {
// Whether the body, written as a STEP file of that name in the test's folder, was read back into content.
bool WrittenAndReadBack(const QRVBody& body, const std::string& name, QRVStepContent& content) {
  const std::string path = testing::TempDir() + name;
  return SUCCEEDED(QRVWriteStep(body, path)) && SUCCEEDED(QRVReadStep(path, content));
}
}  // namespace

TEST(KernelChecks, AStepFileIsReadBackAsTheSameSolid) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  QRVStepContent content;
  ASSERT_TRUE(WrittenAndReadBack(*drilled, "drilled-plate-read.step", content));
  EXPECT_EQ(content.solids, 1);
  EXPECT_EQ(content.faces, drilled->GetCellCount(2));
  EXPECT_NEAR(content.volume, QRVBodyVolume(*drilled), 1e-6 * QRVBodyVolume(*drilled));
  EXPECT_TRUE(content.valid);
  EXPECT_TRUE(FAILED(QRVReadStep(testing::TempDir() + "no-such-file.step", content)));
  // A file that cannot be made is a failure, not an empty file taken for written.
  EXPECT_TRUE(FAILED(QRVWriteStep(*drilled, testing::TempDir() + "no-such-folder/plate.step")));
}

TEST(KernelChecks, ABodyThatCannotBeMadeIsAnErrorAndStaysAsItWas) {
  QRVGeoFactory factory;
  QRVBody* body = factory.CreateBody();
  QRVWire* wire = body->CreateWire();
  QRVEdge* loose = body->CreateEdge();  // no curve, no vertices
  wire->AddCell(*loose, 1);
  body->AddDomain(*wire);
  EXPECT_THROW(QRVIsValidBody(*body), QRVException);
  EXPECT_EQ(body->GetCellCount(1), 1);
  EXPECT_EQ(loose->GetVertex(QRVEdge::Start), nullptr);
  // An empty body has an empty twin.
  EXPECT_DOUBLE_EQ(QRVBodyVolume(*factory.CreateBody()), 0);
  EXPECT_TRUE(QRVBodyKernelBox(*factory.CreateBody()).IsEmpty());
}

TEST(Enumeration, AKernelResultIsTheSameFromRunToRun) {
  const auto points = [](const QRVBody& body) {
    std::vector<QRVMathPoint> sequence;
    for (QRVCell* cell : body.GetAllCells(-1)) sequence.push_back(cell->GetOwnPoint());
    return sequence;
  };
  QRVGeoFactory first;
  const auto expected = points(*Drill(first, *MakePlate(first)));
  std::vector<std::unique_ptr<double[]>> ballast;
  for (int i = 0; i < 500; ++i) ballast.emplace_back(new double[i % 13 + 1]);
  QRVGeoFactory second;
  MakePlate(second);
  EXPECT_EQ(points(*Drill(second, *MakePlate(second))), expected);
}

// The mesh's triangles turn outwards: by the divergence theorem their signed volumes add up to the
// body's, which a triangle turned the wrong way would lower, and their areas to its area.
TEST(KernelMesh, TrianglesOfADrilledPlateEncloseItsVolumeAndTurnOutwards) {
  QRVGeoFactory factory;
  for (const auto& [s, o] : {std::pair<short, short>{1, 1}, std::pair<short, short>{-1, -1}}) {
    QRVBody* drilled = Drill(factory, *MakePlate(factory, s, o));
    ASSERT_TRUE(drilled);
    const auto triangles = QRVBodyTriangles(*drilled, 0.01);
    ASSERT_FALSE(triangles.empty());
    double volume = 0, area = 0;
    for (const auto& [a, b, c] : triangles) {
      const QRVMathVector u = b - a, v = c - a;
      const QRVMathVector normal = u ^ v;
      area += normal.Norm() / 2;
      volume += (QRVMathVector(a.GetX(), a.GetY(), a.GetZ()) * normal) / 6;
    }
    EXPECT_NEAR(volume, kHoleVolume, 1.0);
    EXPECT_NEAR(area, QRVBodyArea(*drilled), 1.0);
    EXPECT_TRUE(QRVIsValidBody(*drilled));
  }
}

// A torus patch, as a bend's skin along a curved edge, is meshed on its surface: every corner on the
// torus, every triangle's middle within the deflection of it, turned alike, and the triangles' area the
// patch's r (u1 - u0) (R (v1 - v0) + r (sin v1 - sin v0)), to the chords' shortfall. The patches lie on
// the outer side of the tube, across its outer equator, on its inner side and round a whole turn of u.
TEST(KernelMesh, TorusPatchesAreMeshedOnTheirSurfaceWithinTheDeflection) {
  constexpr double R = 30, r = 5, deflection = 0.01;
  struct Patch {
    double u0, u1, v0, v1;
  };
  for (const Patch& patch : {Patch{0, QRVPIBY2, 0, QRVPIBY2}, Patch{0.3, 2.5, -QRVPIBY2, QRVPIBY2},
                             Patch{0, 1, QRVPIBY2, QRVPI}, Patch{0, 2 * QRVPI, 0.2, 1.2}}) {
    SCOPED_TRACE(testing::Message() << "u " << patch.u0 << " to " << patch.u1 << ", v " << patch.v0 << " to "
                                    << patch.v1);
    QRVGeoFactory factory;
    QRVTopData quiet{nullptr, nullptr};
    const QRVSurLimits limits{patch.u0, patch.u1, patch.v0, patch.v1};
    const std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(&factory, &quiet, factory.CreateTorus(QRVMathAxis(), R, r), &limits));
    ASSERT_EQ(skin->Run(), 0);
    const auto triangles = QRVBodyTriangles(*skin->GetResult(), deflection);
    ASSERT_FALSE(triangles.empty());
    // The distance of a point from the torus, and the torus's outward normal nearest it.
    const auto offset = [&](const QRVMathPoint& p, QRVMathVector* outwards = nullptr) {
      const double across = std::hypot(p.GetX(), p.GetY());
      const QRVMathVector fromCircle(p.GetX() - R * p.GetX() / across, p.GetY() - R * p.GetY() / across,
                                     p.GetZ());
      if (outwards) *outwards = fromCircle * (1 / fromCircle.Norm());
      return fromCircle.Norm() - r;
    };
    double area = 0;
    int outwards = 0;
    for (const auto& [a, b, c] : triangles) {
      for (const QRVMathPoint* corner : {&a, &b, &c}) EXPECT_NEAR(offset(*corner), 0, 1e-9);
      QRVMathVector normal;
      const QRVMathPoint middle((a.GetX() + b.GetX() + c.GetX()) / 3, (a.GetY() + b.GetY() + c.GetY()) / 3,
                                (a.GetZ() + b.GetZ() + c.GetZ()) / 3);
      EXPECT_LE(std::abs(offset(middle, &normal)), deflection);
      const QRVMathVector turn = (b - a) ^ (c - a);
      area += turn.Norm() / 2;
      outwards += turn * normal > 0 ? 1 : -1;
    }
    EXPECT_EQ(std::abs(outwards), int(triangles.size()));
    const double expected = r * (patch.u1 - patch.u0) *
                            (R * (patch.v1 - patch.v0) + r * (std::sin(patch.v1) - std::sin(patch.v0)));
    EXPECT_NEAR(area, expected, 2e-3 * expected);
  }
}

// A torus patch thickened into a solid, either way: torus faces turned both ways on their surfaces, and
// an edge face on a cylinder, a strip long round its axis and as high as the thickness, which a fan of long
// triangles would cut through. The triangles turn outwards and lie on the faces: by the divergence theorem
// their signed volumes add up to the solid's volume, and their areas to its area.
TEST(KernelMesh, AThickenedTorusPatchIsMeshedOnItsFacesTurningOutwards) {
  QRVGeoFactory factory;
  QRVTopData quiet{nullptr, nullptr};
  const QRVSurLimits limits{0, QRVPIBY2, 0, QRVPIBY2};
  const std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(&factory, &quiet, factory.CreateTorus(QRVMathAxis(), 30, 5), &limits));
  ASSERT_EQ(skin->Run(), 0);
  for (const double offset : {1.0, -1.0}) {
    SCOPED_TRACE(testing::Message() << "thickened by " << offset);
    const std::unique_ptr<QRVThickenOperator> thicken(
        QRVCreateThickenOp(&factory, &quiet, skin->GetResult(), 0, offset));
    thicken->Run();
    QRVBody* solid = thicken->GetResult();
    ASSERT_TRUE(solid);
    ASSERT_TRUE(QRVIsValidBody(*solid));
    double volume = 0, area = 0;
    for (const auto& [a, b, c] : QRVBodyTriangles(*solid, 0.001)) {
      const QRVMathVector normal = (b - a) ^ (c - a);
      volume += QRVMathVector(a.GetX(), a.GetY(), a.GetZ()) * normal / 6;
      area += normal.Norm() / 2;
    }
    EXPECT_NEAR(volume, QRVBodyVolume(*solid), 1e-3 * QRVBodyVolume(*solid));
    EXPECT_NEAR(area, QRVBodyArea(*solid), 1e-3 * QRVBodyArea(*solid));
  }
}

// A mirrored copy of the drilled plate lies on surfaces whose frames the mirror turned left-handed, which
// the writer turns right-handed before it writes them: the file is read back as the same solid as the
// plate's, turned outwards.
TEST(KernelChecks, AMirroredSolidIsWrittenAndReadBackWhole) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  QRVTopData quiet{nullptr, nullptr};
  const std::unique_ptr<QRVDynTransformation> mirror(QRVCreateDynTransformation(
      &factory, &quiet, drilled, QRVMathTransformation(QRVMathPlane({0, 0, 0}, QRVMathI, QRVMathK))));
  ASSERT_EQ(mirror->Run(), 0);
  QRVBody* mirrored = mirror->GetResult();
  ASSERT_TRUE(QRVIsValidBody(*mirrored));
  QRVStepContent content;
  ASSERT_TRUE(WrittenAndReadBack(*mirrored, "mirrored-plate.step", content));
  EXPECT_EQ(content.solids, 1);
  EXPECT_EQ(content.faces, drilled->GetCellCount(2));
  EXPECT_NEAR(content.volume, kHoleVolume, 1e-6 * kHoleVolume);
  EXPECT_TRUE(content.valid);
}

// Within a relative error, the volume is found by adaptive integration: the same volume, whatever the
// signs of the faces on their surfaces and in their shells.
TEST(KernelMeasure, AVolumeWithinARelativeErrorIsTheVolume) {
  QRVGeoFactory factory;
  for (const auto& [s, o] : {std::pair<short, short>{1, 1}, std::pair<short, short>{-1, 1},
                             std::pair<short, short>{1, -1}, std::pair<short, short>{-1, -1}}) {
    QRVBody* drilled = Drill(factory, *MakePlate(factory, s, o));
    ASSERT_TRUE(drilled);
    EXPECT_NEAR(QRVBodyVolume(*drilled, 1e-12), kHoleVolume, 1e-8);
    EXPECT_NEAR(QRVBodyVolume(*drilled, 1e-12), QRVBodyVolume(*drilled), 1e-8);
  }
}

// Each mesh is made on faces of its own: a coarse mesh after a fine one is the coarse mesh again, and
// the body meshed takes nothing of either, as a valid body that meshes to the same volume after.
TEST(KernelMesh, EachMeshIsMadeAfreshAtItsOwnDeflection) {
  QRVGeoFactory factory;
  QRVBody* drilled = Drill(factory, *MakePlate(factory));
  const auto coarse = QRVBodyTriangles(*drilled, 0.5);
  const auto fine = QRVBodyTriangles(*drilled, 0.005);
  EXPECT_GT(fine.size(), coarse.size());
  EXPECT_EQ(QRVBodyTriangles(*drilled, 0.5).size(), coarse.size());
  // Seen from above, only the top of the planes is meshed, with the walls of the hole.
  const auto seen = QRVBodyTriangles(*drilled, 0.5, QRVMathVector(0, 0, -1));
  EXPECT_LT(seen.size(), coarse.size());
  for (const auto& [a, b, c] : seen) EXPECT_LT(((b - a) ^ (c - a)) * QRVMathVector(0, 0, -1), 1e-9);
  EXPECT_TRUE(QRVIsValidBody(*drilled));
  EXPECT_NEAR(QRVBodyVolume(*drilled), kHoleVolume, 1e-6);
}
