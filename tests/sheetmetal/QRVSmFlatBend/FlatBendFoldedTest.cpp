// The flat bend in the folded view on the plate 100 x 50 x 2 (R 4, standard K, fixed point at the origin):
// the rigid motion read off a map of an earlier feature, whichever view measures it; the posing and the
// errors of the folded build; sharp bends; and the folded volumes, boxes and bend cylinders of lines
// folded in one feature or one after the other, made in either view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "FlatBendFixture.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVMathCurve.h"
#include "QRVSheetPart.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMobileBTL.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

// A turn of 30 degrees about a line off the plate, then a shift: nothing that a wrong sense or a missing
// inversion would leave unchanged.
QRVMathTransformation SomeMotion() {
  const QRVMathLine axis(QRVMathPoint(10, -5, 3), QRVMathDirection(QRVMathVector(1, 2, 2)));
  return QRVMathTransformation(QRVMathVector(7, -3, 11)) * QRVMathTransformation(std::numbers::pi / 6, axis);
}

void ExpectSameMotion(const QRVMathTransformation& actual, const QRVMathTransformation& expected) {
  for (const QRVMathPoint& p : {QRVMathPoint(0, 0, 0), QRVMathPoint(100, 0, 0), QRVMathPoint(0, 50, 2)}) {
    const QRVMathPoint a = actual * p, e = expected * p;
    EXPECT_NEAR(a.DistanceTo(e), 0, 1e-9) << p.GetX() << " " << p.GetY() << " " << p.GetZ();
  }
}

// The radii of the cylindrical faces of the body, each once.
std::vector<double> CylinderRadii(const QRVBody* body) {
  std::vector<double> radii;
  for (QRVCell* cell : body->GetAllCells(2))
    if (const auto* cylinder = dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface())) {
      const double radius = cylinder->GetRadius();
      if (std::none_of(radii.begin(), radii.end(), [&](double r) { return std::abs(r - radius) < 1e-9; }))
        radii.push_back(radius);
    }
  std::sort(radii.begin(), radii.end());
  return radii;
}

void ExpectBox(const QRVBody* body, double dx, double dy, double dz) {
  const QRVMathBox box = body->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), dx, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), dy, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), dz, 1e-5);
}

class InducedMotion : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVIMapFactory_var maps;

  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    maps = QRVCreateMapContainer(part.Host().Factory());
  }
  // The edges of the plate's face at height z.
  QRVListPtrQRVCell EdgesOfFaceAt(double z) const {
    for (QRVCell* cell : part.Folded()->GetAllCells(2)) {
      const QRVMathBox box = static_cast<QRVFace*>(cell)->GetBoundingBox();
      if (std::abs(box.GetLow().GetZ() - z) < 1e-9 && std::abs(box.GetHigh().GetZ() - z) < 1e-9)
        return cell->GetAllCells(1);
    }
    return {};
  }
  HRESULT Measure(const char* view, bool computing, QRVIMapTransformation* map,
                  const QRVListPtrQRVCell& edges, QRVMathTransformation& motion) {
    QRVSmFlatBendTools tools{QRVGeoFactory_var(part.Host().Factory())};
    tools.SetView(view, computing);
    tools.SetTopData(&topData, &topData);
    return tools.ComputeInducedRigidTransformation(map, edges, motion);
  }
};

// The answer carries the folded side onto the flat one in every view: the folded view that computes the
// bends measures from folded vertices, the others from flat ones and invert what they measure.
TEST_F(InducedMotion, ARigidMapGivesItsPlacementInEveryView) {
  const QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  const QRVIMapTransformation_var still = maps->CreateMapTransformation(QRVMapRigidType);
  rigid->SetPlacement(SomeMotion());
  struct Case {
    const char* view;
    bool computing;
  };
  for (const Case c : {Case{"MfDefault3DView", true}, Case{"MfDefault3DView", false},
                       Case{"MfUnfoldedView", true}, Case{"MfUnfoldedView", false}}) {
    SCOPED_TRACE(std::string(c.view) + (c.computing ? " computing" : ""));
    QRVMathTransformation motion;
    ASSERT_EQ(Measure(c.view, c.computing, rigid.Get(), EdgesOfFaceAt(0), motion), S_OK);
    ExpectSameMotion(motion, SomeMotion());
    ASSERT_EQ(Measure(c.view, c.computing, still.Get(), EdgesOfFaceAt(2), motion), S_OK);
    EXPECT_TRUE(motion.IsIdentity(1e-9));
  }
}

// A bend without flat length, as a sharp fold has, carries flat points back rigidly: those of the fixed
// wall by the bend's placement, those of the other by its exit motion. The folded view that does not
// compute the bends starts from flat vertices.
TEST_F(InducedMotion, AWallOfASharpBendMovesByItsPlacementOrItsExitMotion) {
  QRVMathTransformation back;
  ASSERT_EQ(SomeMotion().GetInverse(back), S_OK);
  struct Case {
    double towardsFixedWall;
    bool fixed;
  };
  for (const Case c : {Case{1, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.fixed ? "fixed wall" : "far wall");
    const QRVIMapTransformation_var map = maps->CreateMapTransformation(QRVMapCylindricType);
    const QRVIMapCylindric_var bend(map.Get());
    // Placed so that, brought back by the placement, the plate lies on one side of an axis along y at x =
    // -10, 4 below it.
    bend->SetFrame(QRVMathAxis(back * QRVMathPoint(-10, 0, -4), back * QRVMathVector(0, 0, 1),
                               back * QRVMathVector(c.towardsFixedWall, 0, 0),
                               back * QRVMathVector(0, c.towardsFixedWall, 0)));
    bend->SetAngle(std::numbers::pi / 2);
    bend->SetPlacement(SomeMotion());
    const QRVMathTransformation expected = c.fixed ? bend->GetPlacement() : bend->GetExitMotion();
    QRVMathTransformation motion;
    ASSERT_EQ(Measure("MfDefault3DView", false, map.Get(), EdgesOfFaceAt(2), motion), S_OK);
    ExpectSameMotion(motion, expected);
  }
}

// The loop's vertices come two per edge, so the first three are always on one line and the probe goes on
// to later vertices; points that all stay on one line leave the motion unknown.
TEST_F(InducedMotion, VerticesOnOneLineGiveNoMotion) {
  const QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  QRVListPtrQRVCell edges = EdgesOfFaceAt(0);
  ASSERT_GE(edges.Size(), 2);
  QRVListPtrQRVCell one;
  one.Append(edges[1]);
  QRVMathTransformation motion;
  EXPECT_EQ(Measure("MfDefault3DView", true, rigid.Get(), one, motion), E_FAIL);
  EXPECT_EQ(Measure("MfDefault3DView", true, nullptr, edges, motion), E_FAIL);
}

}  // namespace

namespace {

class FoldedFlatBend : public flatbend::FlatBendPart {
 protected:
  QRVISmFlatBend_var bend;

  void SetUp() override {
    part.WithRadius(4);
    FlatBendPart::SetUp();
    bend = Instantiate(2);
    ASSERT_TRUE(bend);
  }
  // The bend on the line x = 60, the fixed side that of the origin, made sharp: radius 0 and K factor 0.
  void MakeSharpAt60(QRVListValQRVISpecObject_var& lines) {
    ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
    ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
    QRVListValQRVISpecObject_var radii, angles, kFactors, orientations, axisTypes;
    ASSERT_EQ(bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes), S_OK);
    QRVIParmAsStored_var(radii[1].Get())->ValuateStored(0);
    QRVIParmAsStored_var(kFactors[1].Get())->ValuateStored(0);
  }
};

// Each posed axis takes the values and the tag of the featurized bend line it was posed from, not those of
// the sketch that holds the lines.
TEST_F(FoldedFlatBend, EachPosedAxisCarriesTheValuesOfItsOwnBendLine) {
  ASSERT_EQ(bend->SetAxis(Lines({30, 70}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  ASSERT_EQ(bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes), S_OK);
  ASSERT_EQ(lines.Size(), 2);
  QRVIParmAsStored_var(angles[2].Get())->ValuateStored(60);

  flatbend::Posing posing(bend, part.Host().Factory(), sheet);
  QRVSmFlatBendTools& tools = posing.tools;
  ASSERT_EQ(tools.ValidateInputs(), S_OK);
  ASSERT_EQ(tools.PoseAxis(), S_OK);

  ASSERT_EQ(tools._PosedAxisBodyList.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    const double x = tools._PosedAxisBodyList[i]->GetBoundingBox().GetLow().GetX();
    const int line = std::abs(x - 30) < 1e-6 ? 1 : 2;
    SCOPED_TRACE(x);
    EXPECT_EQ(tools._AxisTagList[i], QRVMfGetDiezele(lines[line].Get()));
    EXPECT_NEAR(tools._AngleList[i], line == 1 ? 90 : 60, 1e-9);
  }
}

// A broken input stops the folded build with the error the check names, before any axis is posed.
TEST_F(FoldedFlatBend, ABrokenInputFailsTheBuildWithItsOwnError) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  // No fixed point.
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0211"), std::string::npos) << error;
}

}  // namespace

namespace {

// The folded shape of a sharp bend (radius 0, K factor 0): one fillet whose radius is the thickness, between
// the plate and its copy turned about the axis, its edge on the turned copy a mobile limit line.
TEST_F(FoldedFlatBend, ASharpBendFoldsAboutAFilletOfTheThickness) {
  QRVListValQRVISpecObject_var lines;
  ASSERT_NO_FATAL_FAILURE(MakeSharpAt60(lines));

  flatbend::Posing posing(bend, part.Host().Factory(), sheet);
  QRVSoftwareConfiguration* configuration = posing.configuration.Get();
  QRVKBWJournalList resultJournal(configuration);
  QRVTopData resultData(configuration, &resultJournal);
  QRVSmFlatBendTools& tools = posing.tools;
  tools.SetTopData(&posing.topData, &resultData);
  ASSERT_TRUE(tools._IsZeroWidth);
  ASSERT_EQ(tools.ValidateInputs(), S_OK);
  ASSERT_EQ(tools.PoseAxis(), S_OK);
  ASSERT_EQ(tools.CreateExtract(), S_OK);
  tools._hBodyToTrim = part.Host().Factory()->CreateBody(0);
  for (QRVDomain* domain : sheet->GetDomains()) tools._hBodyToTrim->AddDomain(*domain);
  ASSERT_EQ(tools.BuildShapeForBendWithZeroWidth(), S_OK);

  ASSERT_TRUE(tools._hShapeBody);
  const QRVListPtrQRVCell faces = tools._hShapeBody->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 1);
  const auto* cylinder = dynamic_cast<const QRVCylinder*>(static_cast<QRVFace*>(faces[1])->GetSurface());
  ASSERT_NE(cylinder, nullptr);
  EXPECT_NEAR(cylinder->GetRadius(), 2, 1e-9);
  // The fillet turns a quarter about the axis line on the inner face, from the top of the plate to the
  // outer face of the turned copy.
  const QRVMathBox box = tools._hShapeBody->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 60, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 62, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 2, 1e-6);
  // The sheet to cut holds the plate and its turned copy.
  EXPECT_EQ(tools._hBodyToTrim->GetDomainCount(), 2);
  ASSERT_EQ(tools._MobileBTLList.Size(), 1);
  QRVListPtrQRVCell mobile;
  int tag = 0;
  tools._MobileBTLList[1]->GetEdgesAndDiezele(mobile, tag);
  EXPECT_FALSE(mobile.IsEmpty());
  EXPECT_EQ(tag, QRVMfGetDiezele(lines[1].Get()));
  ASSERT_TRUE(tools._hExtractedShellBody);

  // Cut through the thickness from the top skin, the fillet joins the plate and its turned copy into
  // one sheet: a quarter cylinder of the thickness added at the sharp fold.
  QRVKBWJournalList trimJournal(configuration);
  QRVTopData trimData(configuration, &trimJournal);
  tools._TrimOffset1 = 2;
  tools._TrimOffset2 = 0;
  tools.SetTopData(nullptr, &trimData);
  ASSERT_EQ(tools.TrimByThick(true, false), S_OK);
  ASSERT_TRUE(tools._hResultBody);
  EXPECT_EQ(tools._hResultBody->GetDomainCount(), 1);
  EXPECT_VOLUME(tools._hResultBody.Get(), 10157.080);
  EXPECT_EQ(CylinderRadii(tools._hResultBody.Get()), (std::vector<double>{2}));
}

}  // namespace

namespace {

// A part stored before bends of one face took the newer maps: the bend is folded by its local map. The
// sheet folds about exact cylinders of the inner and outer radius, and its flat pattern is derived from
// the folded result.
TEST_F(FoldedFlatBend, ALineAt60FoldsTheSheet) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  QRVZLPSoftwareConfiguration(bend.Get(), nullptr)
      .GetConfiguration()
      ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 48);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10031.254);
  ExpectBox(part.Folded(), 62.229280, 50, 42.229280);
  EXPECT_EQ(CylinderRadii(part.Folded()), (std::vector<double>{4, 6}));
  ExpectBox(part.Flat(), 100, 50, 2);

  // The folded shape's mobile limit line carries the tag of its bend line: the merges that made it are
  // followed from the flat zone through the mapping.
  void* out = nullptr;
  ASSERT_EQ(
      QRVIZLPBaseComponent_var(bend.Get())->GetShape(QRVISpecObject::ClassId(), &out, "MfDefault3DView"),
      S_OK);
  QRVISpecObject_var storage;
  storage.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var shape;
  QRVBendoraTools::GetBodyFromSpec(storage, shape);
  ASSERT_TRUE(shape);
  QRVListValQRVISpecObject_var lines;
  bend->GetAxisLines(lines);
  ASSERT_EQ(lines.Size(), 1);
  QRVSmFlatBendTools tools;
  int marked = 0;
  for (QRVCell* edge : shape->GetAllCells(1)) {
    int tag = 0;
    if (SUCCEEDED(tools.GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag)) &&
        tag == QRVMfGetDiezele(lines[1].Get()))
      ++marked;
  }
  EXPECT_EQ(marked, 1);
}

// Two flat bends, the one at x = 70 first: the second folds the sheet that the first has already folded.
TEST_F(FoldedFlatBend, ASecondBendFoldsTheFoldedSheet) {
  ASSERT_EQ(bend->SetAxis(Lines({70}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);

  ASSERT_EQ(part.Update(), "");

  ASSERT_TRUE(InstantiateOnLines({30}, 2));

  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10062.508);
  ExpectBox(part.Folded(), 32.229280, 50, 44.458560);
}

struct FoldCase {
  const char* name;
  std::vector<double> lines;
  int orientation;
  double volume;
  double dx, dz;
  // The feature's level; 0 keeps the newest.
  short level = 0;
};
QRV_PARAM_PRINTER(FoldCase)

class FoldedFlatBendCases : public FoldedFlatBend, public testing::WithParamInterface<FoldCase> {};

// Each bend adds 50 t^2 (0.5 - K) theta to the folded sheet, whichever way it turns.
TEST_P(FoldedFlatBendCases, FoldsIntoItsVolumeAndBox) {
  const FoldCase& c = GetParam();
  std::vector<QRVISpecObject_var> sketches;
  ASSERT_EQ(bend->SetAxis(Sketch([&](QRVI2DWFFactory& draw) {
                            for (const double x : c.lines) draw.CreateLine({x, 0}, {x, 50});
                          }),
                          0),
            S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  ASSERT_EQ(bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes), S_OK);
  for (const QRVISpecObject_var& orientation : orientations)
    QRVIParmAsStored_var(orientation.Get())->ValuateStored(c.orientation);
  if (c.level)
    QRVZLPSoftwareConfiguration(bend.Get(), nullptr)
        .GetConfiguration()
        ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.level);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), c.volume);
  ExpectBox(part.Folded(), c.dx, 50, c.dz);
  EXPECT_EQ(CylinderRadii(part.Folded()), (std::vector<double>{4, 6}));
}

INSTANTIATE_TEST_SUITE_P(
    Bends, FoldedFlatBendCases,
    testing::Values(FoldCase{"Line", {60}, 1, 10031.254, 62.229280, 42.229280},
                    FoldCase{"Mirrored", {60}, -1, 10031.254, 62.229280, 42.229280},
                    FoldCase{"MirroredOld", {60}, -1, 10031.254, 62.229280, 42.229280, 48},
                    FoldCase{"TwoLines", {30, 70}, 1, 10062.508, 32.229280, 44.458560},
                    FoldCase{"TwoLinesOld", {30, 70}, 1, 10062.508, 32.229280, 44.458560, 48},
                    FoldCase{"TwoLinesLastFirstOld", {70, 30}, 1, 10062.508, 32.229280, 44.458560, 48}),
    [](const testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });
}  // namespace

namespace {

class FlatFirstFlatBend : public flatbend::FlatBendPart {
 protected:
  void SetUp() override {
    part.WithRadius(4);
    FlatBendPart::SetUp();
  }
};

// A flat bend drawn on the flat pattern: the folded view folds the shape that the flat pattern made.
TEST_F(FlatFirstFlatBend, TheFoldedViewFoldsTheFlatShape) {
  ASSERT_TRUE(InstantiateOnLines({60}, 1));

  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10031.254);
  ExpectBox(part.Folded(), 62.229280, 50, 42.229280);
  EXPECT_EQ(CylinderRadii(part.Folded()), (std::vector<double>{4, 6}));
}

}  // namespace

namespace {

// Radius 0 and K factor 0: the update folds the sheet about a quarter cylinder of the thickness, and the
// flat pattern keeps the axis line.
TEST_F(FoldedFlatBend, ASharpBendIsBuiltInBothViews) {
  QRVListValQRVISpecObject_var lines;
  ASSERT_NO_FATAL_FAILURE(MakeSharpAt60(lines));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10157.080);
  EXPECT_EQ(CylinderRadii(part.Folded()), (std::vector<double>{2}));
  ExpectBox(part.Flat(), 100, 50, 2);
}

}  // namespace

namespace {

struct SharpCase {
  const char* name;
  int viewDefinition;
  double k, angle;
  std::vector<double> lines = {60};
};
QRV_PARAM_PRINTER(SharpCase)

class SharpFlatBend : public flatbend::FlatBendPart, public testing::WithParamInterface<SharpCase> {};

// Radius 0 with a K factor that gives the bend a width: the flat zone is K t theta wide and the folded
// corner is sharp inside, about one cylinder of the thickness; each bend adds 50 theta t^2 (0.5 - K).
TEST_P(SharpFlatBend, FoldsSharpInsideAboutACylinderOfTheThickness) {
  const SharpCase& c = GetParam();
  const QRVISmFlatBend_var bend = Instantiate(c.viewDefinition);
  ASSERT_TRUE(bend);
  ASSERT_EQ(bend->SetAxis(Sketch([&](QRVI2DWFFactory& draw) {
                            for (const double x : c.lines) draw.CreateLine({x, 0}, {x, 50});
                          }),
                          0),
            S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  ASSERT_EQ(bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes), S_OK);
  for (int i = 1; i <= lines.Size(); ++i) {
    QRVIParmAsStored_var(radii[i].Get())->ValuateStored(0);
    QRVIParmAsStored_var(kFactors[i].Get())->ValuateStored(c.k);
    QRVIParmAsStored_var(angles[i].Get())->ValuateStored(c.angle);
  }

  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const double theta = std::numbers::pi * (180 - c.angle) / 180;
  const double bends = static_cast<double>(c.lines.size());
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), 10000 + bends * 50 * theta * 4 * (0.5 - c.k));
  EXPECT_EQ(CylinderRadii(part.Folded()), (std::vector<double>{2}));
  ExpectBox(part.Flat(), 100, 50, 2);
}

// The standard K of R 4 on 2 mm, kept when the radius goes to 0.
const double StandardK = std::log(40) / std::log(100) / 2;

INSTANTIATE_TEST_SUITE_P(
    Bends, SharpFlatBend,
    testing::Values(SharpCase{"FlatHalf", 1, 0.5, 90}, SharpCase{"FoldedHalf", 2, 0.5, 90},
                    SharpCase{"FlatStandard", 1, StandardK, 90},
                    SharpCase{"FoldedStandard", 2, StandardK, 90}, SharpCase{"FlatOpen", 1, 0.3, 150},
                    SharpCase{"FoldedClosed", 2, 0.44, 30},
                    SharpCase{"FlatTwoLines", 1, StandardK, 90, {30, 70}},
                    SharpCase{"FoldedTwoLines", 2, 0.3, 120, {30, 70}}),
    [](const testing::TestParamInfo<SharpCase>& info) { return std::string(info.param.name); });

}  // namespace
