// Cuts whose far side differs from their near side. On a plate whose border at x = 100 is a chamfer, the
// top face ends at another x than the bottom face: the far edge of a cut ends where it meets the top
// face's border, not at the image of its near end, and the cut closes across the chamfer along the
// intersection of its wall with it. On a plate whose top face is parted by an imprint, a far edge runs
// through several far faces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVTopFill.h"
#include "QRVTopPrism.h"
#include "SheetFixtures.h"
#include "sheet/QRVSheetKernelChecks.h"
#include "sheet/QRVTopSewSkin.h"

namespace {
constexpr double kThickness = 2;

// The prism along y over 0 <= y <= 60 of the section from (0, 0) to (100, 0) on the bottom, up to
// (top, 2) and back to (0, 2), with its bottom face as the skin.
struct ChamferedPlate {
  QRVBody* solid;
  QRVBody* bottom;
  double section;  // the area of the section in xz
};

ChamferedPlate MakeChamferedPlate(QRVGeoFactory& factory, double top) {
  QRVBody* outline =
      Polyline(factory, {{0, 0, 0}, {100, 0, 0}, {top, 0, kThickness}, {0, 0, kThickness}, {0, 0, 0}});
  QRVListPtrQRVBody wires;
  wires.Append(outline);
  std::unique_ptr<QRVShellFromClosedWire> fill(QRVCreateShellFromClosedWire(
      &factory, nullptr, wires,
      factory.CreatePlane(QRVMathPlane(QRVMathO, QRVMathVector(1, 0, 0), QRVMathVector(0, 0, 1)))));
  fill->Run();
  std::unique_ptr<QRVTopPrism> prism(
      QRVCreateTopPrism(&factory, nullptr, fill->GetResult(), {0, 1, 0}, 0, 60));
  prism->Run();
  ChamferedPlate plate{prism->GetResult(), factory.CreateBody(), (100 + top) / 2 * kThickness};
  QRVShell* shell = plate.bottom->CreateShell();
  for (QRVFace* face : FacesOf(*plate.solid))
    if (face->IsPlanar() && std::abs(face->GetOwnPoint().GetZ()) < 1e-9) shell->AddCell(*face, 1);
  plate.bottom->AddDomain(*shell);
  return plate;
}

class InclinedSide : public testing::TestWithParam<double> {};

// A line along +x at y = 20 keeps its left, y > 20, with side 1.
TEST_P(InclinedSide, ALineAcrossEndsOnTheTopFacesBorder) {
  QRVGeoFactory factory;
  const ChamferedPlate plate = MakeChamferedPlate(factory, GetParam());
  ExpectSoundSolid(*plate.solid, plate.section * 60);
  QRVBody* result = LayAndTrim(factory, *plate.solid, *plate.bottom,
                               *Polyline(factory, {{-5, 20, 0}, {110, 20, 0}}), 1, kThickness);
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, plate.section * 40);
}

// A circle over the chamfer removes what the kernel's boolean removes with the same cylinder.
TEST_P(InclinedSide, ACircleOverTheChamferRemovesWhatTheBooleanRemoves) {
  QRVGeoFactory factory;
  const ChamferedPlate plate = MakeChamferedPlate(factory, GetParam());
  QRVBody* circle = Circle(factory, {99, 30, 0}, {0, 0, 1}, 5, {1, 0, 0});
  QRVBody* result = LayAndTrim(factory, *plate.solid, *plate.bottom, *circle, -1, kThickness);
  ASSERT_NE(result, nullptr);
  const double expected = QRVKernelVolumeAfterCut(*plate.solid, *circle, {0, 0, -1}, {0, 0, kThickness + 2});
  ExpectSoundSolid(*result, expected);
}

// The top face ends 1 or 2 short of the bottom face's border, or 1 beyond it.
INSTANTIATE_TEST_SUITE_P(Chamfers, InclinedSide, testing::Values(99.0, 98.0, 101.0), [](const auto& info) {
  const double over = info.param - 100;
  return (over < 0 ? "Narrower" : "Wider") + std::to_string(static_cast<int>(std::abs(over)));
});
}  // namespace

namespace {
// The plate whose top face is parted by a rectangle 40 <= x <= 60, 10 <= y <= 50 imprinted on it, so that
// its far skin has edges that the bottom face lacks: a hole from the bottom across the rectangle's side
// has a far circle that runs through both top faces.
TEST(FarOutline, AHoleAcrossAnEdgeOfTheFarSkinOnly) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVFace* top = sheet.topFaces[0];
  QRVBody* patch = SkinOnSurfaceOf(
      factory, *top, *Polyline(factory, {{40, 10, 2}, {40, 50, 2}, {60, 50, 2}, {60, 10, 2}, {40, 10, 2}}));
  std::unique_ptr<QRVTopSewSkin> imprint(QRVCreateSewSkin(&factory, nullptr, sheet.solid, patch));
  ASSERT_TRUE(RunReporting(*imprint));
  QRVBody* solid = imprint->GetResult();
  ASSERT_EQ(solid->GetCellCount(2), 7);
  ExpectSoundSolid(*solid, 12000);

  for (const QRVMathPoint& centre : {QRVMathPoint(40, 30, 0), QRVMathPoint(60, 10, 0)}) {
    SCOPED_TRACE(testing::Message() << "centre " << centre.GetX() << ", " << centre.GetY());
    QRVBody* circle = Circle(factory, centre, {0, 0, 1}, 5, {1, 0, 0});
    QRVBody* result = LayAndTrim(factory, *solid, *sheet.bottom, *circle, -1, kThickness);
    ASSERT_NE(result, nullptr);
    ExpectSoundSolid(*result, 12000 - QRVPI * 25 * 2);
  }
}
}  // namespace
