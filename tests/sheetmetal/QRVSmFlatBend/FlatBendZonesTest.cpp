// Bend zones of a flat bend drawn on the flat pattern of the plate 100 x 50 x 2 (R 4, standard K, fixed
// point at the origin): the strip of each bend between its two limit lines, its width and its place by
// axis type, the marks of its mobile limit line, and the flat-pattern build that makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "FlatBendFixture.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmKeepSideUtilities.h"
#include "QRVSmMobileBTL.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPTransformation.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

constexpr const char* FlatView = "MfUnfoldedView";

using flatbend::KeyOf;

class FlatBendZones : public flatbend::FlatBendPart {
 public:
  QRVISmFlatBend_var bend;
  // The flat sheet before the flat bend.
  QRVBody* flat = nullptr;

  void SetUp() override {
    part.WithRadius(4);
    FlatBendPart::SetUp();
    BeforeTheBend();
    flat = part.Flat();
    ASSERT_TRUE(flat);
    bend = NewFlatBend();
    ASSERT_TRUE(bend);
  }
  // Features that come before the flat bend.
  virtual void BeforeTheBend() {}

  // A flat bend drawn on the flat pattern, after the last feature.
  QRVISmFlatBend_var NewFlatBend() const { return Instantiate(1); }
  // Sets every bend line's angle, axis type or K factor, as stored (degrees).
  void SetParameters(double angle, int axisType) const {
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
    bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
    for (const QRVISpecObject_var& parameter : angles)
      QRVIParmAsStored_var(parameter.Get())->ValuateStored(angle);
    for (const QRVISpecObject_var& parameter : axisTypes)
      QRVIParmAsStored_var(parameter.Get())->ValuateStored(axisType);
  }
};

using flatbend::Zones;

constexpr double Developed = 4.80103 * std::numbers::pi / 2;

TEST_F(FlatBendZones, ALineAt60MakesAZoneCentredOnIt) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  const HRESULT built = zones.Build();
  ASSERT_EQ(built, S_OK) << KeyOf(built);
  ASSERT_EQ(zones.tools._WidthList.Size(), 1);
  EXPECT_NEAR(zones.tools._WidthList[1], 7.541440, 1e-5);
  ASSERT_EQ(zones.tools._hShapeBody->GetDomainCount(), 1);
  const auto [low, high] = zones.Zone(1);
  EXPECT_NEAR(low, 56.229280, 1e-5);
  EXPECT_NEAR(high, 63.770720, 1e-5);
  // Its limit lines end on the border of the sheet, where they should.
  EXPECT_EQ(zones.tools._BendCellList.Size(), 2);

  // The zone descends from the sheet face it was cut from and from the axis drawn on it.
  QRVBody_var axisBody;
  QRVListValQRVISpecObject_var axes;
  bend->GetAxisList(axes);
  ASSERT_EQ(QRVBendoraTools::GetBodyFromSpec(axes[1], axisBody), S_OK);
  QRVListPtrQRVGeometry origins;
  zones.shapeJournal.FindFirsts(zones.tools._hShapeBody->GetAllCells(2)[1], origins);
  bool fromAxis = false, fromSheet = false;
  for (QRVGeometry* origin : origins) {
    fromAxis =
        fromAxis || (dynamic_cast<QRVCell*>(origin) && axisBody->Contains(static_cast<QRVCell*>(origin)));
    fromSheet =
        fromSheet || (dynamic_cast<QRVCell*>(origin) && flat->Contains(static_cast<QRVCell*>(origin)));
  }
  EXPECT_TRUE(fromAxis);
  EXPECT_TRUE(fromSheet);

  ASSERT_EQ(zones.tools.TrimByThick(0, 1), S_OK);
  ASSERT_TRUE(zones.tools._hResultBody);
  EXPECT_VOLUME(zones.tools._hResultBody.Get(), 10000);
}

// The axis type places the zone: from the axis away from the fixed side, from the inner or outer tangent
// of the folded bend, up to the axis, or centred; the angle and the K factor give its width.
TEST_F(FlatBendZones, TheAxisTypeAndTheAngleGiveThePlaceAndWidthOfTheZone) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  struct Case {
    double angle;
    int axisType;
    double low, width;
  };
  const double narrow = 4.80103 * std::numbers::pi / 3;
  for (const Case& c : {Case{90, 1, 60, Developed}, Case{90, 2, 56, Developed}, Case{90, 3, 54, Developed},
                        Case{90, 4, 60 - Developed, Developed}, Case{120, 0, 60 - narrow / 2, narrow}}) {
    SCOPED_TRACE(testing::Message() << c.angle << " deg, axis type " << c.axisType);
    SetParameters(c.angle, c.axisType);
    Zones zones(bend, part.Host().Factory(), flat);
    const HRESULT built = zones.Build();
    ASSERT_EQ(built, S_OK) << KeyOf(built);
    const auto [low, high] = zones.Zone(1);
    EXPECT_NEAR(low, c.low, 1e-4);
    EXPECT_NEAR(high - low, c.width, 1e-4);
    EXPECT_NEAR(zones.tools._WidthList[1], c.width, 1e-4);
  }
}

TEST_F(FlatBendZones, EachLineOfOneFeatureMakesItsOwnZone) {
  ASSERT_EQ(bend->SetAxis(Lines({30, 70}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  const HRESULT built = zones.Build();
  ASSERT_EQ(built, S_OK) << KeyOf(built);
  ASSERT_EQ(zones.tools._hShapeBody->GetDomainCount(), 2);
  for (const int i : {1, 2}) {
    const auto [low, high] = zones.Zone(i);
    const double axis = i == 1 ? 30 : 70;
    EXPECT_NEAR(low, axis - Developed / 2, 1e-4) << i;
    EXPECT_NEAR(high, axis + Developed / 2, 1e-4) << i;
  }
  EXPECT_EQ(zones.tools._BendCellList.Size(), 4);
  EXPECT_EQ(zones.tools._WidthList.Size(), 2);
  ASSERT_EQ(zones.tools.TrimByThick(0, 1), S_OK);
  EXPECT_VOLUME(zones.tools._hResultBody.Get(), 10000);
}

// The limit lines of an oblique axis run along it, one developed length apart across it.
TEST_F(FlatBendZones, AnObliqueLineMakesAZoneAsWideAcrossItsAxis) {
  ASSERT_EQ(bend->SetAxis(Sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({30, 0}, {70, 50}); }), 0),
            S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  const HRESULT built = zones.Build();
  ASSERT_EQ(built, S_OK) << KeyOf(built);
  const QRVListPtrQRVCell& limits = zones.tools._BendCellList;
  ASSERT_EQ(limits.Size(), 2);
  const QRVMathDirection axis(QRVMathVector(40, 50, 0));
  const auto* first = static_cast<QRVEdge*>(limits[1]);
  const auto* second = static_cast<QRVEdge*>(limits[2]);
  for (const QRVEdge* limit : {first, second})
    EXPECT_NEAR(
        (QRVMathVector(axis) ^ (limit->GetPointAt(QRVEdge::End) - limit->GetPointAt(QRVEdge::Start))).Norm(),
        0, 1e-6);
  const QRVMathVector across = second->GetPointAt(QRVEdge::Start) - first->GetPointAt(QRVEdge::Start);
  EXPECT_NEAR((QRVMathVector(axis) ^ across).Norm(), Developed, 1e-4);
  ASSERT_EQ(zones.tools.TrimByThick(0, 1), S_OK);
  EXPECT_VOLUME(zones.tools._hResultBody.Get(), 10000);
}

// A bend of neither radius nor K factor folds along a line: without a zone of its own it is refused,
// unless the feature was made to allow it.
TEST_F(FlatBendZones, ABendWithoutRadiusOrKFactorIsRefusedUnlessTheFeatureAllowsIt) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    Zones zones(bend, part.Host().Factory(), flat);
    QRVSmFlatBendTools& tools = zones.tools;
    ASSERT_EQ(tools.ValidateInputs(), S_OK);
    ASSERT_EQ(tools.PoseAxis(), S_OK);
    ASSERT_EQ(tools.CreateExtract(), S_OK);
    tools._RadiusList[1] = tools._KFactorList[1] = 0;
    if (allowed) zones.configuration->AddModification(QRVSmModifBendFromFlat1);
    const std::string key = KeyOf(tools.CreateFlatBends());
    EXPECT_EQ(key == "QRVBendoraInternalError_ERR_0215", !allowed) << key;
  }
}

// The first build records on the feature the road that every later build takes; the environment can ask
// for the old road then, and only then.
class FlatBendRoad : public FlatBendZones, public testing::WithParamInterface<bool> {
 protected:
  std::tuple<int, short, short> Levels() const {
    QRVSoftwareConfiguration_var configuration;
    int justMade = 0;
    QRVBendoraTools::GetConfiguration(QRVISpecObject_var(bend.Get()), configuration, justMade);
    return {justMade, configuration->GetModificationLevel(QRVSmModifBendFromFlatNew1),
            configuration->GetModificationLevel(QRVSmModifBendFromFlat1)};
  }
  void UpdateWithOldBehaviour(bool old) const {
    if (old) setenv("QRVZLPBendFromFlatOldBehaviour", "", 1);
    part.Host().Update();
    unsetenv("QRVZLPBendFromFlatOldBehaviour");
  }
};

TEST_P(FlatBendRoad, IsRecordedAtTheFirstBuild) {
  const bool old = GetParam();
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  EXPECT_EQ(Levels(), std::tuple(1, 0, 0));
  UpdateWithOldBehaviour(old);
  EXPECT_EQ(Levels(), std::tuple(0, 1, old ? 1 : 0));
  UpdateWithOldBehaviour(!old);
  EXPECT_EQ(Levels(), std::tuple(0, 1, old ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Environment, FlatBendRoad, testing::Bool(),
                         [](const auto& info) { return info.param ? "OldBehaviour" : "CurrentBehaviour"; });

// The plate with a hole at (60, 25), across which the line at x = 60 runs.
class FlatBendAcrossAHole : public FlatBendZones, public testing::WithParamInterface<double> {
 protected:
  double Diameter() const { return GetParam(); }
  void BeforeTheBend() override {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint({60, 25});
    sketch->CloseEdition();
    const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
    const QRVISpecObject_var face =
        QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {50, 25, 0}), result).Get())->Featurize();
    QRVISpecObject_var feature;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var hole(feature.Get());
    ASSERT_TRUE(hole);
    ASSERT_EQ(hole->AddPoints({QRVISpecObject_var(sketch.Get())}), S_OK);
    ASSERT_EQ(hole->SetSupport(face), S_OK);
    ASSERT_EQ(hole->SetDiameter(Diameter()), S_OK);
    ASSERT_EQ(part.Update(), "");
  }
};

// The hole cuts the axis into two posed axes. A hole narrower than the zone leaves one strip around it,
// which the second axis would make again: that axis adds nothing, leaves every list that has an entry per
// posed axis, and its posed body goes. A hole wider than the zone parts it in two, one per posed axis.
TEST_P(FlatBendAcrossAHole, MakesTheZonesAroundTheHole) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  QRVSmFlatBendTools& tools = zones.tools;
  ASSERT_EQ(tools.ValidateInputs(), S_OK);
  const HRESULT posed = tools.PoseAxis();
  ASSERT_EQ(posed, S_OK) << KeyOf(posed);
  const HRESULT extracted = tools.CreateExtract();
  ASSERT_EQ(extracted, S_OK) << KeyOf(extracted);
  ASSERT_EQ(tools._PosedAxisBodyList.Size(), 2);
  QRVBody* second = tools._PosedAxisBodyList[2];
  const HRESULT built = tools.CreateFlatBends();
  ASSERT_EQ(built, S_OK) << KeyOf(built);
  const int kept = Diameter() < Developed ? 1 : 2;
  EXPECT_EQ(tools._hShapeBody->GetDomainCount(), kept);
  for (const int size : {tools._PosedAxisBodyList.Size(), tools._AxisTagList.Size(),
                         tools._RadiusParmList.Size(), tools._BTLSideList.Size(), tools._RadiusList.Size(),
                         tools._KFactorList.Size(), tools._AngleList.Size(), tools._WidthList.Size(),
                         tools._AxisTypeList.Size(), tools._OrientationList.Size()})
    EXPECT_EQ(size, kept);
  EXPECT_EQ(second->IsRemoved() != 0, kept == 1);
  for (int i = 1; i <= kept; ++i) {
    const auto [low, high] = zones.Zone(i);
    EXPECT_NEAR(low, 60 - Developed / 2, 1e-4);
    EXPECT_NEAR(high, 60 + Developed / 2, 1e-4);
  }
  ASSERT_EQ(tools.TrimByThick(0, 1), S_OK);
  EXPECT_VOLUME(tools._hResultBody.Get(), 10000 - std::numbers::pi * Diameter() * Diameter() / 2);
}

INSTANTIATE_TEST_SUITE_P(Diameters, FlatBendAcrossAHole, testing::Values(4.0, 10.0),
                         [](const auto& info) { return "Diameter" + QRVParamText(info.param); });

// At every level an axis that lies on no face of the sheet fails the zones; it never passes as built.
TEST_F(FlatBendZones, AnAxisOnNoFaceOfTheSheetFailsTheZones) {
  ASSERT_EQ(bend->SetAxis(Lines({60}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  ASSERT_EQ(zones.tools.ValidateInputs(), S_OK);
  ASSERT_EQ(zones.tools.PoseAxis(), S_OK);
  ASSERT_EQ(zones.tools.CreateExtract(), S_OK);
  ASSERT_GE(zones.tools._Level, 240);
  // The posed axis lifted off the sheet: it lies on nothing.
  zones.tools._PosedAxisBodyList[1] = Polyline(*part.Host().Factory(), {{60, 0, 10}, {60, 50, 10}});
  EXPECT_LT(zones.tools.CreateFlatBends(), 0);
}

// What is wrong with the inputs stops the update of the flat pattern with its message.
struct BrokenInput {
  const char* what;
  std::function<QRVISpecObject_var(const FlatBendZones&)> axis;
  std::optional<double> fixedX;
  const char* key;
};
std::string QRVParamText(const BrokenInput& c) { return QRVTestName(c.what); }
QRV_PARAM_PRINTER(BrokenInput)
class BrokenFlatBend : public FlatBendZones, public testing::WithParamInterface<BrokenInput> {};

TEST_P(BrokenFlatBend, StopsTheUpdateWithItsError) {
  const BrokenInput& c = GetParam();
  ASSERT_EQ(bend->SetAxis(c.axis(*this), 0), S_OK);
  if (c.fixedX) {
    ASSERT_EQ(bend->SetFixedPoint(Point(*c.fixedX, 0)), S_OK);
  }
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find(c.key), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenFlatBend,
    testing::Values(BrokenInput{"FixedPointOnTheLine", [](const FlatBendZones& t) { return t.Lines({60}); },
                                60, "QRVBendoraInternalError_ERR_0205"},
                    BrokenInput{"NoFixedPoint", [](const FlatBendZones& t) { return t.Lines({60}); },
                                std::nullopt, "QRVBendoraInternalError_ERR_0211"},
                    BrokenInput{"LineOffTheSheet", [](const FlatBendZones& t) { return t.Lines({150}); }, 0,
                                "QRVBendoraInternalError_ERR_0207"},
                    BrokenInput{"AnArc",
                                [](const FlatBendZones& t) {
                                  return t.Sketch([](QRVI2DWFFactory& draw) {
                                    draw.CreateLine({60, 0}, {60, 20});
                                    draw.CreateCircle({30, 25}, 5);
                                  });
                                },
                                0, "QRVBendoraInternalError_ERR_0212"}),
    QRVParamName());

// The flat pattern as the update builds it: the plate with a zone centred on each line, as thick as
// before, each zone parting both skins and the two sides it crosses; the lines in one feature or in one
// feature each, the later drawn on the flat pattern of the earlier.
struct FlatPatternCase {
  const char* name;
  std::vector<std::vector<double>> features;
};
QRV_PARAM_PRINTER(FlatPatternCase)
class FlatPattern : public FlatBendZones, public testing::WithParamInterface<FlatPatternCase> {};

TEST_P(FlatPattern, HoldsAZoneCentredOnEachLine) {
  std::vector<double> all;
  QRVISmFlatBend_var flatBend = bend;
  for (const std::vector<double>& lines : GetParam().features) {
    if (!all.empty()) flatBend = NewFlatBend();
    ASSERT_EQ(flatBend->SetAxis(Sketch([&](QRVI2DWFFactory& draw) {
                                  for (const double x : lines) draw.CreateLine({x, 0}, {x, 50});
                                }),
                                0),
              S_OK);
    ASSERT_EQ(flatBend->SetFixedPoint(Point(0, 0)), S_OK);
    all.insert(all.end(), lines.begin(), lines.end());
  }
  ASSERT_EQ(part.Update(), "");
  QRVBody* result = part.Flat();
  ASSERT_TRUE(result);
  EXPECT_VOLUME(result, 10000);
  EXPECT_EQ(result->GetCellCount(2), 6 + 8 * int(all.size()));
  for (const double x : all) {
    SCOPED_TRACE(x);
    const QRVFace* zone = FaceAt(*result, {x, 25, 0});
    ASSERT_NE(zone, nullptr);
    const QRVMathBox box = zone->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), x - Developed / 2, 1e-5);
    EXPECT_NEAR(box.GetHigh().GetX(), x + Developed / 2, 1e-5);
  }
  EXPECT_TRUE(QRVIsValidBody(*result));
  // Outside the zones the skins keep the maps they had before the flat bend, so that a later feature,
  // another flat bend among them, folds them too.
  const QRVIZLPTransformation_var maps(part.Last().Get());
  ASSERT_TRUE(maps);
  for (QRVCell* cell : result->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    const double x = face->GetOwnPoint().GetX();
    bool inZone = false;
    for (const double line : all) inZone = inZone || std::abs(x - line) < Developed / 2;
    if (type == QRVSmNoFaceType || inZone) continue;
    QRVIMapTransformation* map = nullptr;
    EXPECT_NE(maps->FindTransformation(face, map, 0), nullptr)
        << "a skin face at x = " << x << " without a map";
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, FlatPattern,
                         testing::Values(FlatPatternCase{"OneAt60", {{60}}},
                                         FlatPatternCase{"TwoInOneFeature", {{30, 70}}},
                                         FlatPatternCase{"OneFeatureEach", {{70}, {30}}}),
                         [](const testing::TestParamInfo<FlatPatternCase>& info) {
                           return std::string(info.param.name);
                         });

// Mobile limit lines: the tag marked on an edge, read back edge by edge and gathered per wire of a shape.
class MobileLimitLines : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVBody* plate = MakeQualifiedPlate(*factory, 100, 50);
  QRVSmFlatBendTools tools{factory};

  // A wire across the plate at x, laid on its bottom face.
  QRVBody* LaidWire(double x) {
    QRVBody* wire = Polyline(*factory, {{x, 0, 0}, {x, 50, 0}});
    LayOn(*wire, *FaceAt(*plate, {50, 25, 0}), *plate);
    return wire;
  }
  QRVEdge* EdgeOf(QRVBody* wire) const { return static_cast<QRVEdge*>(wire->GetAllCells(1)[1]); }
};

TEST_F(MobileLimitLines, AnEdgeReadsTheTagMarkedOnIt) {
  QRVEdge* edge = EdgeOf(LaidWire(60));
  int tag = -1;
  EXPECT_LT(tools.GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag), 0);
  EXPECT_EQ(tag, 0);
  // Edges marked before the marks existed carry the keep-side number; a mark wins over it.
  ASSERT_EQ(QRVSmKeepSideUtilities(QRVGeometry_var(edge)).CreateIntegerAttribute(3), S_OK);
  EXPECT_EQ(tools.GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag), S_OK);
  EXPECT_EQ(tag, 3);
  ASSERT_EQ(tools.MarkMobileBTL(QRVGeometry_var(edge), 7), S_OK);
  EXPECT_EQ(tools.GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag), S_OK);
  EXPECT_EQ(tag, 7);
  EXPECT_LT(tools.MarkMobileBTL(QRVGeometry_var(), 7), 0);

  const auto* mark =
      static_cast<const QRVZLPMobileBTLAttribute*>(edge->GetAttribute(QRVZLPMobileBTLAttribute::GetId()));
  ASSERT_NE(mark, nullptr);
  QRVKBWStream stream;
  ASSERT_EQ(mark->Stream(stream), S_OK);
  QRVKBWStream reader(stream.GetBytes());
  QRVZLPMobileBTLAttribute read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  EXPECT_EQ(read.GetTag(), 7);
}

TEST_F(MobileLimitLines, EachWireOfAShapeGivesARecordOfItsMarkedEdges) {
  QRVBody* shape = factory->CreateBody();
  int tag = 0;
  for (const double x : {20.0, 50.0, 80.0}) {
    QRVBody* wire = LaidWire(x);
    const QRVSmMobileBTL record(wire->GetAllCells(1), ++tag);
    tools.MarkMobileBTL(&record);
    shape->AddDomain(*wire->GetDomain(1));
  }
  shape->Completed();
  QRVListPtrQRVSmMobileBTL records;
  QRVList<int> tags;
  ASSERT_EQ(tools.ReadMobileBTLs(QRVGeometry_var(shape), QRVBody_var(plate), records, tags), S_OK);
  ASSERT_EQ(records.Size(), 3);
  EXPECT_EQ(tags, (QRVList<int>{1, 2, 3}));
  for (int i = 1; i <= 3; ++i) {
    QRVListPtrQRVCell edges;
    int read = 0;
    records[i]->GetEdgesAndDiezele(edges, read);
    EXPECT_EQ(read, i);
    EXPECT_EQ(edges, shape->GetDomain(i)->GetAllCells(1));
    delete records[i];
  }

  // A marked wire that lies on nothing of the body fails the whole reading.
  QRVBody* floating = Polyline(*factory, {{30, 0, 10}, {30, 50, 10}});
  tools.MarkMobileBTL(QRVGeometry_var(EdgeOf(floating)), 4);
  shape->AddDomain(*floating->GetDomain(1));
  records.RemoveAll();
  EXPECT_LT(tools.ReadMobileBTLs(QRVGeometry_var(shape), QRVBody_var(plate), records, tags), 0);
  EXPECT_TRUE(records.IsEmpty());
}

}  // namespace
