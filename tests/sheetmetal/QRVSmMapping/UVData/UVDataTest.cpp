// Texture coordinates of sheet-metal features, read from the flat pattern, with R = 4 and the standard K
// factor: a quarter bend is B long flat, so a point d up the folded leg of the default flange on the
// plate's edge x = 100 lies at x = 100 + B + d.
//
// The two switches are read once per process, when first needed: a case that defines one runs in a
// process of its own, and the others leave both undefined, so that the cases hold in any order, whether
// they run together or one by one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "InAProcessOfItsOwn.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVGeomVisu.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLP_Factory.h"
#include "QRVMapTransformation.h"
#include "QRVSheetPart.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSurface.h"
#include "QRVZLPFace.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double B = 7.541440;

// The plate 100 x 50 x 2 with the default flange on its edge x = 100.
SheetPart FlangedPlate() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

// The quarter disc of radius 50 about the origin, 2 thick, with the default flange on its arc: a flange
// on a curved edge, whose faces carry foreign maps.
SheetPart FlangedQuarterDisc() {
  SheetPart disc(2, [](QRVI2DWFFactory& draw) {
    draw.CreateLine({0, 0}, {50, 0});
    draw.CreateArc({50, 0}, {0, 1}, {0, 50});
    draw.CreateLine({0, 50}, {0, 0});
  });
  disc.WithRadius(4);
  EXPECT_EQ(disc.Update(), "");
  EXPECT_TRUE(disc.Flange({.edge = {50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0}}));
  EXPECT_EQ(disc.Update(), "");
  return disc;
}

QRVMathPoint2D Polar(double radius, double degrees) {
  return {radius * std::cos(degrees * Pi / 180), radius * std::sin(degrees * Pi / 180)};
}

// The same, then a cut-out drawn flat across the flange between 40 and 50 degrees from the radius 52 out:
// it notches the bend and cuts the leg in two pieces, each of whose faces keeps the leg face's label, so
// that each folded piece has two flat faces of its label.
SheetPart QuarterDiscWithASplitLeg() {
  SheetPart disc = FlangedQuarterDisc();
  disc.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(disc.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()),
              {Polar(52, 40), Polar(70, 40), Polar(70, 50), Polar(52, 50)});
  sketch->CloseEdition();
  QRVISpecObject_var feature;
  EXPECT_EQ(QRVIZLP_Factory_var(disc.Host().Container())->CreateCutOut(disc.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  EXPECT_TRUE(cutOut);
  if (!cutOut) return disc;
  EXPECT_EQ(cutOut->SetProfile(QRVISpecObject_var(sketch.Get())), S_OK);
  EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  EXPECT_EQ(disc.Update(), "");
  return disc;
}

QRVIVisUVData_var UVDataOf(const SheetPart& part) {
  QRVIVisUVData_var data(part.Last().Get());
  EXPECT_TRUE(data) << "the feature gives no texture data";
  return data;
}

// The texture data of the part's last feature, prepared for its bodies.
void Prepare(const SheetPart& part, QRVIVisUVData_var& data) {
  data = UVDataOf(part);
  ASSERT_TRUE(data);
  ASSERT_EQ(data->PrepareUVData(), S_OK);
}

// The same, and the face of the part that find gives.
template <class Find>
void Prepare(const SheetPart& part, QRVIVisUVData_var& data, QRVFace*& face, Find find) {
  ASSERT_NO_FATAL_FAILURE(Prepare(part, data));
  face = find(part);
  ASSERT_TRUE(face);
}

// The switches for the cells alone: UVs in model units, and no fallback to the mapping operator.
void WithTheCellsAlone() {
  unsetenv("QRVUnwrapZLPNormalized");
  setenv("QRVUnwrapZLPMappingOper", "0", 1);
}

struct UV {
  HRESULT code;
  std::vector<float> values;
};

UV Compute(QRVIVisUVData& data, QRVBody* body, QRVFace* face, const std::vector<QRVMathPoint>& points) {
  std::vector<float> xyz;
  for (const QRVMathPoint& point : points) {
    xyz.push_back(static_cast<float>(point.GetX()));
    xyz.push_back(static_cast<float>(point.GetY()));
    xyz.push_back(static_cast<float>(point.GetZ()));
  }
  UV uv{E_FAIL, std::vector<float>(2 * points.size(), -7.0f)};
  uv.code = data.ComputeUVData(static_cast<unsigned int>(points.size()), xyz.data(), uv.values.data(),
                               nullptr, body, face);
  return uv;
}

unsigned short QualityOf(QRVFace* face) { return face ? QRVZLPFace(nullptr, face).GetQuality() : 0; }

// A face of the body with the quality, the one nearest the point.
QRVFace* SkinFaceAt(const SheetPart& part, const char* view, const QRVMathPoint& point,
                    unsigned short quality) {
  QRVFace* face = part.FaceAt(view, point);
  EXPECT_TRUE(face) << "no face at the point";
  EXPECT_EQ(QualityOf(face), quality);
  return face;
}

}  // namespace

// In the model-unit frame the UV is the flat X and Y, shifted (and mirrored for one skin): a point up the
// folded leg lies as far from a point of the plate in U as it does flat, at the same V; the flat pattern's
// own point there gets the same UV.
TEST(UVData, ModelUnitFrameFollowsTheFlatPatternAcrossTheBend) {
  unsetenv("QRVUnwrapZLPNormalized");
  SheetPart part = FlangedPlate();
  QRVIVisUVData_var data;
  ASSERT_NO_FATAL_FAILURE(Prepare(part, data));

  QRVFace* plate = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* leg = part.FaceAt(QRVFoldedView, {106, 25, 11});
  ASSERT_TRUE(plate && leg);
  const unsigned short quality = QualityOf(plate);
  ASSERT_TRUE(quality == 1 || quality == 2);
  ASSERT_EQ(QualityOf(leg), quality) << "the two points lie on one skin";

  const UV onPlate = Compute(*data, part.Folded(), plate, {{50, 25, 0}});
  const UV onLeg = Compute(*data, part.Folded(), leg, {{106, 25, 11}});
  ASSERT_EQ(onPlate.code, S_OK);
  ASSERT_EQ(onLeg.code, S_OK);
  EXPECT_NEAR(std::abs(onLeg.values[0] - onPlate.values[0]), 50 + B + 5, 1e-4);
  EXPECT_NEAR(onLeg.values[1], onPlate.values[1], 1e-4);

  QRVFace* flatLeg = SkinFaceAt(part, QRVFlatView, {100 + B + 5, 25, 0}, quality);
  const UV flat = Compute(*data, part.Flat(), flatLeg, {{100 + B + 5, 25, 0}});
  ASSERT_EQ(flat.code, S_OK);
  EXPECT_NEAR(flat.values[0], onLeg.values[0], 1e-4);
  EXPECT_NEAR(flat.values[1], onLeg.values[1], 1e-4);
}

// Normalized, the frame is the flat pattern's length, 100 + B + 10, since twice its width is less.
TEST(UVData, NormalizedFrameScalesByTheFlatLength) {
  InAProcessOfItsOwn([] {
    setenv("QRVUnwrapZLPNormalized", "", 1);
    SheetPart part = FlangedPlate();
    QRVIVisUVData_var data;
    ASSERT_NO_FATAL_FAILURE(Prepare(part, data));
    QRVFace* plate = part.FaceAt(QRVFoldedView, {50, 25, 0});
    QRVFace* leg = part.FaceAt(QRVFoldedView, {106, 25, 11});
    ASSERT_TRUE(plate && leg);
    const UV onPlate = Compute(*data, part.Folded(), plate, {{50, 25, 0}});
    const UV onLeg = Compute(*data, part.Folded(), leg, {{106, 25, 11}});
    ASSERT_EQ(onPlate.code, S_OK);
    ASSERT_EQ(onLeg.code, S_OK);
    ASSERT_NEAR((50 + B + 5) / (100 + B + 10), 0.532080, 1e-6);
    EXPECT_NEAR(std::abs(onLeg.values[0] - onPlate.values[0]), 0.532080, 1e-6);
    EXPECT_NEAR(onLeg.values[1], onPlate.values[1], 1e-6);
    // The plate's point sits in its skin's half of the texture.
    for (const float value : onPlate.values) {
      EXPECT_GE(value, -0.5f);
      EXPECT_LE(value, 0.5f);
    }
    unsetenv("QRVUnwrapZLPNormalized");
  });
}

// Side faces have no texture; bodies other than the prepared ones and empty calls are refused.
TEST(UVData, SideFacesForeignBodiesAndEmptyCalls) {
  unsetenv("QRVUnwrapZLPNormalized");
  SheetPart part = FlangedPlate();
  QRVIVisUVData_var data = UVDataOf(part);
  ASSERT_TRUE(data);
  QRVFace* plate = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVFace* side = part.FaceAt(QRVFoldedView, {0, 25, 1});
  ASSERT_TRUE(plate && side);
  ASSERT_EQ(QualityOf(side), 0);

  // Before any preparation no body is known.
  UV before = Compute(*data, part.Folded(), plate, {{50, 25, 0}, {60, 25, 0}});
  EXPECT_TRUE(FAILED(before.code));
  for (const float value : before.values) EXPECT_EQ(value, 0.5f);

  ASSERT_EQ(data->PrepareUVData(), S_OK);
  const UV onSide = Compute(*data, part.Folded(), side, {{0, 25, 1}, {0, 10, 0.5}});
  EXPECT_EQ(onSide.code, S_OK);
  for (const float value : onSide.values) EXPECT_EQ(value, 0.5f);

  // The wall's own result is neither of the flange's bodies.
  QRVBody* wall = QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result"));
  ASSERT_TRUE(wall);
  ASSERT_NE(wall, part.Folded());
  const UV foreign = Compute(*data, wall, plate, {{50, 25, 0}});
  EXPECT_TRUE(FAILED(foreign.code));
  EXPECT_EQ(foreign.values[0], 0.5f);

  float xyz[3] = {50, 25, 0};
  float untouched[2] = {-7, -7};
  EXPECT_TRUE(FAILED(data->ComputeUVData(0, xyz, untouched, nullptr, part.Folded(), plate)));
  EXPECT_TRUE(FAILED(data->ComputeUVData(1, xyz, untouched, nullptr, part.Folded(), nullptr)));
  EXPECT_EQ(untouched[0], -7);
  EXPECT_EQ(untouched[1], -7);

  ASSERT_EQ(data->ClearUVData(), S_OK);
  const UV cleared = Compute(*data, part.Folded(), plate, {{50, 25, 0}});
  EXPECT_TRUE(FAILED(cleared.code));
  EXPECT_EQ(cleared.values[1], 0.5f);
}

namespace {

// The outer face of the quarter disc's folded leg: the cylinder of radius 50 + R + t.
QRVFace* OuterLegFace(const SheetPart& part) {
  const QRVMathPoint inside(56 * std::cos(Pi / 5), 56 * std::sin(Pi / 5), 11);
  QRVFace* face = part.FaceAt(QRVFoldedView, inside);
  EXPECT_TRUE(face);
  const auto* cylinder = face ? dynamic_cast<const QRVCylinder*>(face->GetSurface()) : nullptr;
  EXPECT_TRUE(cylinder && std::abs(cylinder->GetRadius() - 56) < 1e-6) << "not the leg's outer face";
  return face;
}

QRVMathPoint OnLeg(double degrees, double height) {
  const double a = degrees * Pi / 180;
  return {56 * std::cos(a), 56 * std::sin(a), height};
}

QRVMathPoint Flat(double radius, double degrees) {
  const double a = degrees * Pi / 180;
  return {radius * std::cos(a), radius * std::sin(a), 0};
}

}  // namespace

// Without an analytic map, the points of the folded leg are carried by the cells of the same label: those
// on its top and bottom edges along the flat arcs, the one inside between them, each onto the flat point
// on the same half-line. The mapping operator is kept out, so that the cells alone must carry them.
TEST(UVData, PointsOfACurvedFlangesLegFollowTheCellsOfTheFlatPattern) {
  InAProcessOfItsOwn([] {
    WithTheCellsAlone();
    SheetPart disc = FlangedQuarterDisc();
    QRVIVisUVData_var data;
    QRVFace* leg = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(disc, data, leg, OuterLegFace));

    // The leg's faces carry foreign maps, so the cells decide.
    QRVIMapTransformation* map = nullptr;
    QRVIZLPTransformation_var(disc.Last().Get())->FindTransformation(leg, map, 0);
    EXPECT_EQ(dynamic_cast<QRVIMapAnalytic*>(map), nullptr);

    const double top = 60 + B, bottom = 50 + B, inside = 61.541440;
    const struct {
      QRVMathPoint folded;
      QRVMathPoint flat;
    } cases[] = {
        {OnLeg(30, 16), Flat(top, 30)},
        {OnLeg(45, 16), Flat(top, 45)},
        {OnLeg(30, 6), Flat(bottom, 30)},
        {OnLeg(45, 6), Flat(bottom, 45)},
        {OnLeg(30, 10), Flat(inside, 30)},
        // The corners of the leg, on vertices of the face.
        {OnLeg(0, 16), Flat(top, 0)},
        {OnLeg(90, 6), Flat(bottom, 90)},
    };
    ASSERT_NEAR(cases[0].flat.GetX(), 58.4926, 1e-4);
    ASSERT_NEAR(cases[0].flat.GetY(), 33.7707, 1e-4);
    ASSERT_NEAR(cases[1].flat.GetX(), 47.7590, 1e-4);
    ASSERT_NEAR(cases[2].flat.GetX(), 49.8323, 1e-4);
    ASSERT_NEAR(cases[3].flat.GetY(), 40.6879, 1e-4);
    ASSERT_NEAR(cases[4].flat.GetX(), 53.2965, 1e-4);
    ASSERT_NEAR(cases[4].flat.GetY(), 30.7707, 1e-4);

    std::vector<QRVMathPoint> folded, flat;
    for (const auto& each : cases) folded.push_back(each.folded), flat.push_back(each.flat);
    const UV mapped = Compute(*data, disc.Folded(), leg, folded);
    ASSERT_EQ(mapped.code, S_OK);

    // The flat points, given on the flat pattern's skin of the same quality, get their UV from their own X
    // and Y: the folded points must get the same.
    QRVFace* flatSkin = SkinFaceAt(disc, QRVFlatView, Flat(62, 40), QualityOf(leg));
    const UV expected = Compute(*data, disc.Flat(), flatSkin, flat);
    ASSERT_EQ(expected.code, S_OK);
    for (std::size_t i = 0; i < flat.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(mapped.values[2 * i], expected.values[2 * i], 1e-3);
      EXPECT_NEAR(mapped.values[2 * i + 1], expected.values[2 * i + 1], 1e-3);
    }
  });
}

// With the fallback to the mapping operator switched off, points that the cells cannot carry (here one
// that lies off the face, which the lay-down does not put on it) make the call fail, with the UVs at the
// middle of the texture.
TEST(UVData, WithoutTheMappingOperatorUnmappedPointsFail) {
  InAProcessOfItsOwn([] {
    WithTheCellsAlone();
    SheetPart disc = FlangedQuarterDisc();
    QRVIVisUVData_var data;
    QRVFace* leg = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(disc, data, leg, OuterLegFace));
    const UV good = Compute(*data, disc.Folded(), leg, {OnLeg(30, 16), OnLeg(45, 16)});
    EXPECT_EQ(good.code, S_OK);
    const UV off = Compute(*data, disc.Folded(), leg, {OnLeg(30, 16), {20, 20, 30}});
    EXPECT_EQ(off.code, E_FAIL);
    for (const float value : off.values) EXPECT_EQ(value, 0.5f);
    unsetenv("QRVUnwrapZLPMappingOper");
  });
}

namespace {

// The faces of the wall's two skins in its flat result, the top one first.
std::pair<QRVFace*, QRVFace*> FlatSkins(const SheetPart& part, double x, double y) {
  QRVFace* low = part.FaceAt(QRVFlatView, {x, y, 0});
  QRVFace* high = part.FaceAt(QRVFlatView, {x, y, part.Thickness()});
  EXPECT_TRUE(low && high);
  if (QualityOf(low) == QRVZLPFace::Top) std::swap(low, high);
  EXPECT_EQ(QualityOf(high), QRVZLPFace::Top);
  EXPECT_EQ(QualityOf(low), QRVZLPFace::Bottom);
  return {high, low};
}

}  // namespace

// Normalized, the frame is the larger of the flat length and twice the width: the skins read the flat
// pattern from opposite sides, so U is mirrored between them, and each takes its own half of V.
TEST(UVData, NormalizedFrameOfAPlateAndItsTwoSkins) {
  InAProcessOfItsOwn([] {
    setenv("QRVUnwrapZLPNormalized", "", 1);
    const struct {
      double length, width, frame;
    } plates[] = {{100, 30, 100}, {40, 30, 60}};
    for (const auto& plate : plates) {
      SCOPED_TRACE(plate.length);
      SheetPart part = Plate({plate.length, plate.width, 2});
      ASSERT_EQ(part.Update(), "");
      QRVIVisUVData_var data;
      ASSERT_NO_FATAL_FAILURE(Prepare(part, data));
      const auto [top, bottom] = FlatSkins(part, plate.length / 2, plate.width / 2);
      ASSERT_TRUE(top && bottom);
      const double t = part.Thickness();
      const double high = plate.length / plate.frame - 0.5;
      const UV onTop = Compute(*data, part.Flat(), top, {{0, 0, t}, {plate.length, plate.width, t}});
      const UV onBottom = Compute(*data, part.Flat(), bottom, {{0, 0, 0}, {plate.length, plate.width, 0}});
      ASSERT_EQ(onTop.code, S_OK);
      ASSERT_EQ(onBottom.code, S_OK);
      // V: the top skin from -0.5, the bottom one from 0.
      EXPECT_NEAR(onTop.values[1], -0.5, 1e-6);
      EXPECT_NEAR(onTop.values[3], plate.width / plate.frame - 0.5, 1e-6);
      EXPECT_NEAR(onBottom.values[1], 0, 1e-6);
      EXPECT_NEAR(onBottom.values[3], plate.width / plate.frame, 1e-6);
      // U: one skin runs from -0.5 at x = 0, the other from there at the far end.
      const bool topRising = onTop.values[0] < onTop.values[2];
      EXPECT_NEAR(onTop.values[0], topRising ? -0.5 : high, 1e-6);
      EXPECT_NEAR(onTop.values[2], topRising ? high : -0.5, 1e-6);
      EXPECT_NEAR(onBottom.values[0], topRising ? high : -0.5, 1e-6);
      EXPECT_NEAR(onBottom.values[2], topRising ? -0.5 : high, 1e-6);
    }
    unsetenv("QRVUnwrapZLPNormalized");
  });
}

// In model units the origin of one skin is the middle of the flat pattern's far edge, that of the other
// the middle of its near edge.
TEST(UVData, ModelUnitOriginsOfThePlatesTwoSkins) {
  unsetenv("QRVUnwrapZLPNormalized");
  SheetPart part = Plate({100, 30, 2});
  ASSERT_EQ(part.Update(), "");
  QRVIVisUVData_var data;
  ASSERT_NO_FATAL_FAILURE(Prepare(part, data));
  const auto [top, bottom] = FlatSkins(part, 50, 15);
  ASSERT_TRUE(top && bottom);
  const UV onTop = Compute(*data, part.Flat(), top, {{50, 30, 2}, {50, 0, 2}});
  const UV onBottom = Compute(*data, part.Flat(), bottom, {{50, 30, 0}, {50, 0, 0}});
  ASSERT_EQ(onTop.code, S_OK);
  ASSERT_EQ(onBottom.code, S_OK);
  // The skin whose origin is on the far edge has V = -30 on the near one.
  const bool topFromFar = std::abs(onTop.values[1]) < 1e-6;
  const std::vector<float>& far = topFromFar ? onTop.values : onBottom.values;
  const std::vector<float>& near = topFromFar ? onBottom.values : onTop.values;
  EXPECT_NEAR(far[0], 0, 1e-6);
  EXPECT_NEAR(far[1], 0, 1e-6);
  EXPECT_NEAR(far[3], -30, 1e-6);
  EXPECT_NEAR(near[2], 0, 1e-6);
  EXPECT_NEAR(near[3], 0, 1e-6);
  EXPECT_NEAR(near[1], 30, 1e-6);
}

// A face with an analytic map carries any point through it, with no cell to find: even a point off the
// folded leg, which the cells could not place, gets the UV of its image.
TEST(UVData, AnalyticMapsCarryPointsWithoutTheCells) {
  InAProcessOfItsOwn([] {
    WithTheCellsAlone();
    SheetPart part = FlangedPlate();
    QRVIVisUVData_var data;
    ASSERT_NO_FATAL_FAILURE(Prepare(part, data));
    QRVFace* leg = part.FaceAt(QRVFoldedView, {106, 25, 11});
    ASSERT_TRUE(leg);
    QRVIMapTransformation* map = nullptr;
    QRVIZLPTransformation_var(part.Last().Get())->FindTransformation(leg, map, 0);
    ASSERT_NE(dynamic_cast<QRVIMapAnalytic*>(map), nullptr);

    const UV folded = Compute(*data, part.Folded(), leg, {{106, 25, 30}});
    ASSERT_EQ(folded.code, S_OK);
    QRVFace* flatLeg = SkinFaceAt(part, QRVFlatView, {100 + B + 5, 25, 0}, QualityOf(leg));
    const UV flat = Compute(*data, part.Flat(), flatLeg, {{100 + B + 24, 25, 0}});
    ASSERT_EQ(flat.code, S_OK);
    EXPECT_NEAR(folded.values[0], flat.values[0], 1e-4);
    EXPECT_NEAR(folded.values[1], flat.values[1], 1e-4);
    unsetenv("QRVUnwrapZLPMappingOper");
  });
}

namespace {

// A piece of the split leg's outer face, with its two flat faces of the label.
QRVFace* SplitLegPiece(const SheetPart& disc) {
  QRVFace* piece = disc.FaceAt(QRVFoldedView, OnLeg(20, 11));
  EXPECT_TRUE(piece);
  if (!piece) return nullptr;
  QRVListPtrQRVCell twins;
  QRVSmRetrieveSameLabelCells(QRVStorage(disc.Last(), QRVFoldedView, "result"),
                              QRVStorage(disc.Last(), QRVFlatView, "result"), piece)
      .GetSameLabelCells(twins);
  EXPECT_EQ(twins.Size(), 2) << "the fixture no longer splits the leg under one label";
  return piece;
}

}  // namespace

// Two flat faces of the label leave the cells nothing to go by: without the mapping operator the call
// fails, with every UV at the middle of the texture.
TEST(UVData, AFaceWithTwoFlatFacesOfItsLabelFailsWithoutTheMappingOperator) {
  InAProcessOfItsOwn([] {
    WithTheCellsAlone();
    SheetPart disc = QuarterDiscWithASplitLeg();
    QRVIVisUVData_var data;
    QRVFace* piece = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(disc, data, piece, SplitLegPiece));
    const UV mapped = Compute(*data, disc.Folded(), piece, {OnLeg(20, 11), OnLeg(30, 16)});
    EXPECT_EQ(mapped.code, E_FAIL);
    for (const float value : mapped.values) EXPECT_EQ(value, 0.5f);
    unsetenv("QRVUnwrapZLPMappingOper");
  });
}

// By default the mapping operator takes the points over, onto the same half-lines as the cells would.
TEST(UVData, AFaceWithTwoFlatFacesOfItsLabelGoesThroughTheMappingOperator) {
  unsetenv("QRVUnwrapZLPNormalized");
  unsetenv("QRVUnwrapZLPMappingOper");
  SheetPart disc = QuarterDiscWithASplitLeg();
  QRVIVisUVData_var data;
  QRVFace* piece = nullptr;
  ASSERT_NO_FATAL_FAILURE(Prepare(disc, data, piece, SplitLegPiece));
  const UV mapped = Compute(*data, disc.Folded(), piece, {OnLeg(20, 11), OnLeg(30, 16)});
  ASSERT_EQ(mapped.code, S_OK);
  QRVFace* flatSkin = SkinFaceAt(disc, QRVFlatView, Flat(62, 20), QualityOf(piece));
  const UV expected = Compute(*data, disc.Flat(), flatSkin, {Flat(55 + B, 20), Flat(60 + B, 30)});
  ASSERT_EQ(expected.code, S_OK);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(mapped.values[i], expected.values[i], 1e-3) << i;
}

// A point inside the face with no boundary points beside it is placed between lines fitted along five
// iso-curves of the leg's cylinder, a quarter of its angle apart (from 0 to 90 degrees): on the line at 45
// degrees exactly, and at 30 degrees on the chord between the lines at 22.5 and 45 degrees, a third of the
// way along.
TEST(UVData, AnInteriorPointAloneIsPlacedAlongIsoCurves) {
  InAProcessOfItsOwn([] {
    WithTheCellsAlone();
    SheetPart disc = FlangedQuarterDisc();
    QRVIVisUVData_var data;
    QRVFace* leg = nullptr;
    ASSERT_NO_FATAL_FAILURE(Prepare(disc, data, leg, OuterLegFace));
    const double r = 54 + B;
    const QRVMathPoint a = Flat(r, 22.5), b = Flat(r, 45);
    const QRVMathPoint chord((2 * a.GetX() + b.GetX()) / 3, (2 * a.GetY() + b.GetY()) / 3, 0);
    QRVFace* flatSkin = SkinFaceAt(disc, QRVFlatView, Flat(62, 40), QualityOf(leg));
    const struct {
      QRVMathPoint folded, flat;
    } cases[] = {{OnLeg(45, 10), Flat(r, 45)}, {OnLeg(30, 10), chord}};
    for (const auto& each : cases) {
      const UV mapped = Compute(*data, disc.Folded(), leg, {each.folded});
      ASSERT_EQ(mapped.code, S_OK);
      const UV expected = Compute(*data, disc.Flat(), flatSkin, {each.flat});
      ASSERT_EQ(expected.code, S_OK);
      EXPECT_NEAR(mapped.values[0], expected.values[0], 1e-3);
      EXPECT_NEAR(mapped.values[1], expected.values[1], 1e-3);
    }
    unsetenv("QRVUnwrapZLPMappingOper");
  });
}

// The texture data answers on every type of sheet-metal root, and so does the transformation extension
// that it asks for the maps of the feature's faces: the patterns too.
TEST(UVData, AnswersOnTheTypesOfTheTransformations) {
  const std::vector<std::string> uv = QRVDictionary::LateTypesBoundTo(QRVIVisUVData::ClassId());
  const std::vector<std::string> maps = QRVDictionary::LateTypesBoundTo(QRVIZLPTransformation::ClassId());
  for (const char* type :
       {"ZLP_NewRoot", "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern", "QRVSm_Hole3D",
        "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis", "QRVSmUserFeature",
        "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread"}) {
    EXPECT_NE(std::find(uv.begin(), uv.end(), type), uv.end()) << type;
    EXPECT_NE(std::find(maps.begin(), maps.end(), type), maps.end()) << type;
  }
  EXPECT_EQ(uv.size(), 13u);
  EXPECT_NE(dlsym(RTLD_DEFAULT, "CreateBOAQRVIVisUVDataQRVEZLPUVData"), nullptr);
}
