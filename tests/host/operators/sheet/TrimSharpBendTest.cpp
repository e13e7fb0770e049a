// Cuts across a bend of inner radius 0: the outer skin has a cylinder of radius t and the inner skin is
// two walls that meet at a sharp edge. From the outer skin every image of the bend falls on that edge;
// from the inner skin a vertex on the edge has two images, joined round the outer cylinder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QRVTestParamNames.h"
#include "SheetFixtures.h"
#include "sheet/QRVTrimByThick.h"

namespace {
struct SharpCase {
  const char* name;
  bool fromTop;
  double angle;  // of the bend, in degrees
};
QRV_PARAM_PRINTER(SharpCase)

class SharpBend : public testing::TestWithParam<SharpCase> {};

// A wire along y = 20 across the second wall, the bend and the first wall keeps the third y < 20.
TEST_P(SharpBend, ACutAcrossTheBendKeepsOneSideOfIt) {
  const SharpCase& c = GetParam();
  constexpr double t = 2;
  QRVGeoFactory factory;
  const Placement place = Placement::Oblique();
  const Sheet sheet = MakeSheet(factory, {100, 60, t, c.angle * QRVDegreeToRadian, 0, 20}, place);
  const double a = c.angle * QRVDegreeToRadian;
  // The bend's axis runs along y at height t above x = 0: the inner skin's walls meet there, and the
  // outer skin turns about it with radius t.
  const QRVMathPoint axis(0, 20, t);
  const QRVMathVector away(-std::cos(a), 0, std::sin(a));
  const QRVMathPoint bendEnd = axis + t * QRVMathVector(-std::sin(a), 0, -std::cos(a));
  const QRVMathPoint start = (c.fromTop ? axis : bendEnd) + 20 * away;
  WireDrawing across(factory, place(start.GetX(), start.GetY(), start.GetZ()));
  if (c.fromTop) {
    across.LineTo(place(0, 20, t)).LineTo(place(100, 20, t));
  } else {
    across.LineTo(place(bendEnd.GetX(), 20, bendEnd.GetZ()))
        .ArcAbout(place(0, 20, t), place.Along(0, -1, 0), a)
        .LineTo(place(100, 20, 0));
  }
  QRVBody* wire = across.Body();
  for (QRVFace* face : c.fromTop ? sheet.topFaces : sheet.bottomFaces)
    if (face) LayOn(*wire, *face, *sheet.solid);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(nullptr, wire, sheet.solid,
                                                            c.fromTop ? sheet.top : sheet.bottom,
                                                            c.fromTop ? t : 0, c.fromTop ? 0 : t));
  for (QRVEdge* edge : EdgesOf(*wire)) {
    const QRVMathPoint middle = edge->GetOwnPoint();
    const QRVFace* face = FaceAt(c.fromTop ? *sheet.top : *sheet.bottom, middle);
    ASSERT_NE(face, nullptr);
    const QRVMathVector normal = face->GetOwnNormal(face->GetSurface()->GetParam(middle));
    trim->SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, normal, middle + place.Along(0, -1, 0)));
  }
  ASSERT_TRUE(RunReporting(*trim));
  ExpectSoundSolid(*trim->GetResult(), sheet.Volume() / 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharpBend,
                         testing::Values(SharpCase{"OuterSkin90", false, 90},
                                         SharpCase{"OuterSkin135", false, 135},
                                         SharpCase{"InnerSkin90", true, 90},
                                         SharpCase{"InnerSkin45", true, 45}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
