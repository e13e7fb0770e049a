// The trim's main cases on every kind of sheet: placed anywhere, cut from either skin, thin or thick, flat
// or with a bend hanging off its first wall. Shapes are drawn in the sheet's own frame, where the first
// wall is the plate 0 <= x <= 100, 0 <= y <= 60.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "QRVError.h"
#include "QRVTopOpInError.h"
#include "SheetFixtures.h"
#include "sheet/QRVTrimByThick.h"

namespace {
struct Variant {
  bool oblique;
  bool fromTop;
  double thickness;
  double angle;  // of the bend, in degrees; 0 for the plate
};

std::string NameOf(const Variant& v) {
  std::string name = v.oblique ? "Oblique" : "Placed";
  name += v.fromTop ? "Top" : "Bottom";
  name += "T" + std::to_string(static_cast<int>(v.thickness * 10));
  name += v.angle > 0 ? "Bend" + std::to_string(static_cast<int>(v.angle)) : "Flat";
  return name;
}

// One sheet of the variant, with the skin the shapes lie on.
class Variants : public testing::TestWithParam<std::tuple<bool, bool, double, double>> {
 protected:
  void SetUp() override {
    const auto [oblique, fromTop, thickness, angle] = GetParam();
    v = {oblique, fromTop, thickness, angle};
    place = oblique ? Placement::Oblique() : Placement{};
    sheet = MakeSheet(factory, {100, 60, thickness, angle * QRVDegreeToRadian, 3, 20}, place);
    skinFaces = v.fromTop ? sheet.topFaces : sheet.bottomFaces;
  }

  double t() const { return v.thickness; }
  double z() const { return v.fromTop ? v.thickness : 0; }
  QRVMathPoint At(double x, double y) const { return place(x, y, z()); }
  // The skin's N, into the material.
  QRVMathVector N() const { return place.Along(0, 0, v.fromTop ? -1 : 1); }
  int BaseFaces() const { return v.angle > 0 ? 14 : 6; }

  void Lay(QRVBody& shape) {
    for (QRVFace* face : skinFaces) LayOn(shape, *face, *sheet.solid);
  }
  std::unique_ptr<QRVTrimByThick> Trim(QRVBody* shape) {
    return std::unique_ptr<QRVTrimByThick>(QRVCreateTrimByThick(&topData, shape, sheet.solid,
                                                                v.fromTop ? sheet.top : sheet.bottom,
                                                                v.fromTop ? t() : 0, v.fromTop ? 0 : t()));
  }
  void Keep(QRVTrimByThick& trim, QRVBody& wires, const QRVMathPoint& kept) {
    for (QRVEdge* edge : EdgesOf(wires))
      trim.SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, N(), kept));
  }
  // Each edge keeps the side towards the direction, about the N of the skin face under it.
  void KeepTowards(QRVTrimByThick& trim, QRVBody& wires, const QRVMathVector& direction) {
    for (QRVEdge* edge : EdgesOf(wires)) {
      const QRVMathPoint middle = edge->GetOwnPoint();
      const QRVFace* face = FaceAt(v.fromTop ? *sheet.top : *sheet.bottom, middle);
      const QRVMathVector normal = face->GetOwnNormal(face->GetSurface()->GetParam(middle));
      trim.SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, normal, middle + direction));
    }
  }
  static QRVBody* Run(QRVTrimByThick& trim) { return RunReporting(trim) ? trim.GetResult() : nullptr; }

  // A flange on the first wall's border at x = 100, from the skin's side: from the bottom its profile
  // is the outer skin, from the top the inner one, and it turns towards +z either way.
  QRVBody* FlangeShape(double root, double from, double to, double radius, QRVEdge*& rootEdge) {
    const double rise = v.fromTop ? radius : radius + t();
    WireDrawing profile(factory, place(root, from, z()));
    profile.ArcAbout(place(root, from, z() + rise), place.Along(0, -1, 0), QRVPIBY2);
    profile.LineTo(place(root + rise, from, z() + rise + 10));
    QRVBody* shell = Sweep(factory, profile.Body(), At(root, from), At(root, to));
    rootEdge = EdgeBetween(*shell, At(root, from), At(root, to));
    return shell;
  }

  QRVGeoFactory factory;
  QRVKBWJournalList journal;
  QRVTopData topData{nullptr, &journal};
  Variant v{};
  Placement place;
  Sheet sheet;
  std::vector<QRVFace*> skinFaces;
};

TEST_P(Variants, HoleKeepsTheOutsideOrTheDisc) {
  for (const short side : {-1, 1}) {
    QRVBody* hole = Circle(factory, At(50, 30), N(), 5, place.Along(1, 0, 0));
    Lay(*hole);
    auto trim = Trim(hole);
    for (QRVEdge* edge : EdgesOf(*hole)) trim->SetSideForSplittingEdge(edge, nullptr, side);
    QRVBody* result = Run(*trim);
    ASSERT_NE(result, nullptr);
    const double disc = QRVPI * 25 * t();
    ExpectSoundSolid(*result, side < 0 ? sheet.Volume() - disc : disc);
    if (side < 0) {
      EXPECT_EQ(result->GetCellCount(2), BaseFaces() + 2);
    }
  }
}

TEST_P(Variants, OpenWireInsideAFaceThrowsAndLeavesTheSolidAlone) {
  QRVBody* wire = Polyline(factory, {At(50, 0), At(50, 30)});
  Lay(*wire);
  auto trim = Trim(wire);
  Keep(*trim, *wire, At(60, 10));
  EXPECT_THROW(trim->Run(), QRVException);
  QRVListPtrQRVCell cells;
  QRVRawCollint codes;
  trim->GetTrickyCellsToThick(cells, codes);
  ASSERT_EQ(codes.Size(), 1);
  EXPECT_EQ(codes[1], 1);
  EXPECT_EQ(sheet.solid->GetCellCount(2), BaseFaces());
  ExpectSoundSolid(*sheet.solid, sheet.Volume());
}

struct FlangeCase {
  const char* name;
  double root, from, to, radius;
  int addedFaces;
};

TEST_P(Variants, FlangesAreSewnToTheBorder) {
  for (const FlangeCase& flange :
       {FlangeCase{"whole", 100, 0, 60, 3, 8}, FlangeCase{"limited", 100, 10, 40, 3, 10},
        FlangeCase{"set back", 95, 10, 40, 3, 12}, FlangeCase{"radius 0", 100, 0, 60, 0, 7}}) {
    if (v.fromTop && flange.radius == 0) continue;  // the inner skin of a sharp bend is a line
    SCOPED_TRACE(flange.name);
    QRVEdge* root = nullptr;
    QRVBody* shell = FlangeShape(flange.root, flange.from, flange.to, flange.radius, root);
    QRVBody* shape = factory.CreateBody();
    shape->AddDomain(*ShellOf(*shell));
    std::vector<QRVBody*> closing;
    if (flange.root < 100)
      for (double end : {flange.from, flange.to}) {
        closing.push_back(Polyline(factory, {At(flange.root, end), At(100, end)}));
        shape->AddDomain(*closing.back()->GetDomain(1));
      }
    Lay(*shape);
    auto trim = Trim(shape);
    trim->SetSideForSplittingEdge(root, nullptr, SideKeeping(*root, N(), At(50, 30)));
    // The shell continues the sheet's N at the root, where its own normal is +z.
    trim->SetCoefOriForShellToThick(ShellOf(*shape), v.fromTop ? -1 : 1);
    for (std::size_t k = 0; k < closing.size(); ++k)
      Keep(*trim, *closing[k], At(97.5, k == 0 ? flange.from - 5 : flange.to + 5));
    QRVBody* result = Run(*trim);
    ASSERT_NE(result, nullptr);

    const double width = flange.to - flange.from, r = flange.radius, T = t();
    const double notch = (100 - flange.root) * width * T;
    const double bend = QRVPI / 4 * ((r + T) * (r + T) - r * r) * width;
    ExpectSoundSolid(*result, sheet.Volume() - notch + bend + 10 * T * width);
    EXPECT_EQ(result->GetCellCount(2), BaseFaces() + flange.addedFaces);
  }
}

// A wire along y = 20 across the whole sheet, over the bend too, keeps the part y < 20; on a bent sheet
// a line along the middle of the bend keeps the first wall and half the bend.
TEST_P(Variants, CutsAcrossTheSheetAndAlongTheBend) {
  const double outer = 3 + t(), rise = v.fromTop ? 3 : outer, a = v.angle * QRVDegreeToRadian;
  const double base = v.fromTop ? t() + 3 : outer;  // the bend's axis above z = 0
  const auto onBend = [&](double phi, double y) {
    return place(-rise * std::sin(phi), y, base - rise * std::cos(phi));
  };
  {
    WireDrawing across(
        factory, v.angle > 0 ? onBend(a, 20) + 20 * place.Along(-std::cos(a), 0, std::sin(a)) : At(0, 20));
    if (v.angle > 0) across.LineTo(onBend(a, 20)).ArcAbout(place(0, 20, base), place.Along(0, -1, 0), a);
    across.LineTo(At(100, 20));
    QRVBody* wire = across.Body();
    Lay(*wire);
    auto trim = Trim(wire);
    KeepTowards(*trim, *wire, place.Along(0, -1, 0));
    QRVBody* result = Run(*trim);
    ASSERT_NE(result, nullptr);
    ExpectSoundSolid(*result, sheet.Volume() / 3);
  }
  if (v.angle == 0) return;
  QRVBody* ruling = Polyline(factory, {onBend(a / 2, 0), onBend(a / 2, 60)});
  Lay(*ruling);
  auto trim = Trim(ruling);
  KeepTowards(*trim, *ruling, place.Along(std::cos(a / 2), 0, -std::sin(a / 2)));
  QRVBody* result = Run(*trim);
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, 60 * t() * (100 + a / 2 * (3 + t() / 2)));
}

std::string VariantName(const testing::TestParamInfo<Variants::ParamType>& info) {
  const auto& [oblique, fromTop, thickness, angle] = info.param;
  return NameOf({oblique, fromTop, thickness, angle});
}

INSTANTIATE_TEST_SUITE_P(Sheets, Variants,
                         testing::Combine(testing::Bool(), testing::Bool(), testing::Values(0.5, 6.0),
                                          testing::Values(0.0, 30.0, 90.0, 135.0, 180.0)),
                         VariantName);
}  // namespace
