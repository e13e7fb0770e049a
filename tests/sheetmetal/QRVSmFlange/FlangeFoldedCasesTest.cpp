// Flanges on the plate 100 x 50 x 2 with R = 4 and the standard K factor, on the short edge at x = 100
// unless said otherwise, folded and then laid flat: each predefined kind, a change of angle, length and
// trim types, limits with their closing wires, planes as limits and as plane support, the older operator
// of early flanges, a user profile of two bends and a flange on a flange; then the input errors that
// stop the build, and a preview that cannot thicken.
//
// Flat, a bend of angle a is (R + K t) a long, which for the standard K and a quarter turn is B below.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISketch.h"
#include "QRVISmFlange.h"
#include "QRVISmManageKFactor.h"
#include "QRVISmParameter.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTechnoFlangeOperator.h"
#include "QRVTestParamNames.h"
#include "QRVTopologyChecks.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double PlateVolume = 100 * 50 * 2;
// The default bend, a quarter of the ring between R = 4 and R + T = 6, and its leg, over a width.
constexpr double QuarterBend(double width = 50) { return width * Pi * (36 - 16) / 4; }
constexpr double Leg(double length, double width = 50) { return length * 2 * width; }
constexpr double B = 7.541440;
constexpr double FlatTolerance = 1e-6;

using EdgeTest = std::function<bool(const QRVMathPoint& middle, double length)>;

class FoldedCases : public testing::Test {
 public:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  // An edge of the folded result of a feature, chosen by its middle and length, as a selection.
  static QRVISpecObject_var EdgeOf(const QRVISpecObject_var& feature, const EdgeTest& pick) {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "result"), body);
    if (!body) return {};
    for (QRVCell* cell : body->GetAllCells(1))
      if (pick(cell->GetOwnPoint(), static_cast<QRVEdge*>(cell)->GetLength()))
        return QRVIFeaturize_var(QRVBRepDecode(cell, QRVStorage(feature, QRVFoldedView, "result")).Get())
            ->Featurize();
    return {};
  }
  static bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }
  // The bottom edges of the plate: at x = 100, x = 0 and y = 0.
  QRVISpecObject_var ShortEdge() const {
    return EdgeOf(part.Wall(), [](const QRVMathPoint& m, double l) {
      return Near(m.GetX(), 100) && Near(m.GetZ(), 0) && l > 49;
    });
  }
  QRVISpecObject_var FarEdge() const {
    return EdgeOf(part.Wall(), [](const QRVMathPoint& m, double l) {
      return Near(m.GetX(), 0) && Near(m.GetZ(), 0) && l > 49;
    });
  }
  QRVISpecObject_var LongEdge() const {
    return EdgeOf(part.Wall(), [](const QRVMathPoint& m, double l) {
      return Near(m.GetY(), 0) && Near(m.GetZ(), 0) && l > 99;
    });
  }

  QRVISpecObject_var NewFeature(const char* type, const char* flat, const char* folded) {
    QRVISpecObject_var feature;
    InsertFeature(part, type, flat, folded, feature);
    return feature;
  }

  // A predefined flange of the kind, length 10 at 90 degrees with the default codes, on the guides;
  // its profile is generated once the values are changed as asked.
  QRVISmPredefinedFlange_var Predefined(int type, std::initializer_list<QRVISpecObject_var> guides,
                                        const std::function<void(QRVISmPredefinedFlange&)>& change = {}) {
    const QRVISpecObject_var feature = NewFeature("PredefinedFlange", PredefinedFlat, PredefinedFolded);
    const QRVISmPredefinedFlange_var flange(feature.Get());
    double kFactor = 0;
    EXPECT_EQ(GiveFactoryValues(part, feature, type, 10, kFactor), S_OK);
    for (const QRVISpecObject_var& guide : guides) flange->AddGuide(guide);
    if (change) change(*flange);
    QRVISpecObject_var sketch;
    int edgeCode = 0, lengthCode = 0;
    EXPECT_EQ(flange->CreatePredefinedProfile(sketch, edgeCode, lengthCode), S_OK);
    return flange;
  }

  // A swept flange on the short edge whose profile, drawn in the plane y = 25 with H = +x and V = +z
  // from the guide, is given; its K factor is the standard one, as the flange factory gives it.
  QRVISmFlange_var Swept(const std::function<void(QRVI2DWFFactory&)>& profile) {
    const QRVISmFlange_var flange(NewFeature("QRVSm_Flange", SweptFlat, SweptFolded).Get());
    const QRVISmManageKFactor_var kFactor(flange.Get());
    EXPECT_EQ(kFactor->CreateKFactor(0.5, QRVISpecObject_var(), QRVISpecObject_var()), S_OK);
    EXPECT_EQ(kFactor->SetStandardKFactor(true), S_OK);
    flange->SetType(QRVSmUserFlange);
    flange->AddGuide(ShortEdge());
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({100, 25, 0}, {1, 0, 0}, {0, 0, 1});
    sketch->OpenEdition();
    QRVI2DWFFactory_var draw(sketch.Get());
    profile(*draw);
    sketch->CloseEdition();
    flange->SetProfile(QRVISpecObject_var(sketch.Get()));
    return flange;
  }

  QRVISpecObject_var Point(const QRVMathPoint& point) const {
    return QRVIJWDFactory_var(part.Host().Container())->CreatePoint(point);
  }
  QRVISpecObject_var Plane(const QRVMathPoint& origin, const QRVMathVector& u, const QRVMathVector& v) const {
    return QRVIJWDFactory_var(part.Host().Container())->CreatePlane(QRVMathPlane(origin, u, v));
  }

  // The folded result of a flange, checked sound.
  static QRVBody* Folded(QRVBaseUnknown* flange) {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(QRVISpecObject_var(flange), QRVFoldedView, "result"), body);
    if (body) {
      EXPECT_TRUE(QRVIsValidBody(*body)) << "the folded flange is a sound solid";
    }
    return body.Get();
  }

  // The flat pattern of a flange, checked a sound sheet with the folded view.
  QRVBody* Flat(QRVBaseUnknown* flange) const {
    ExpectSoundSheet(part, QRVISpecObject_var(flange));
    return FlatPattern(flange);
  }
  // The flat pattern alone: one solid of the sheet's thickness, each of whose faces has a face of its
  // label in the folded view.
  static QRVBody* FlatPattern(QRVBaseUnknown* flange) {
    const QRVISpecObject_var feature(flange);
    const QRVISpecObject_var flat = QRVStorage(feature, QRVFlatView, "result");
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(flat, body);
    if (!body) return nullptr;
    EXPECT_TRUE(QRVIsValidBody(*body)) << "the flat pattern is a sound solid";
    const QRVMathBox box = body->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetZ(), 0, FlatTolerance) << "on the flat plate";
    EXPECT_NEAR(box.GetHigh().GetZ(), 2, FlatTolerance) << "one sheet thick";
    const QRVISpecObject_var folded = QRVStorage(feature, QRVFoldedView, "result");
    for (QRVCell* face : body->GetAllCells(2)) {
      QRVListPtrQRVCell twins;
      QRVMfBRepServices::GetCellsOfSameLabel(face, flat, folded, twins);
      EXPECT_FALSE(twins.IsEmpty()) << "a flat face at " << face->GetOwnPoint().GetX() << ", "
                                    << face->GetOwnPoint().GetY() << ", " << face->GetOwnPoint().GetZ()
                                    << " without its folded face";
    }
    return body.Get();
  }
  // The length of a flat pattern laid along x from the plate's far edge.
  static double Length(const QRVBody* flat) { return flat ? flat->GetBoundingBox().GetHigh().GetX() : 0; }

  std::string UpdateError() { return part.Host().Update(); }
};

#define EXPECT_UPDATE_ERROR(key)                                       \
  do {                                                                 \
    const std::string error = UpdateError();                           \
    EXPECT_NE(error.find(key), std::string::npos) << "got: " << error; \
  } while (0)

struct KindCase {
  const char* name;
  int type, orientation;
  double volume, flatLength;
};
QRV_PARAM_PRINTER(KindCase)

class FoldedKinds : public FoldedCases, public testing::WithParamInterface<KindCase> {};

// The tear drop's arc turns by pi + 2 atan(R / L) before its leg.
const double TearDropBend = 50 * (Pi + 2 * std::atan(4.0 / 10)) * (36 - 16) / 2;

}  // namespace

TEST_P(FoldedKinds, FoldTheirBendAndLeg) {
  const KindCase c = GetParam();
  const QRVISmPredefinedFlange_var flange = Predefined(c.type, {ShortEdge()});
  flange->SetOrientation(c.orientation);
  ASSERT_EQ(UpdateError(), "");
  EXPECT_VOLUME(Folded(flange.Get()), c.volume);
  const QRVBody* flat = Flat(flange.Get());
  EXPECT_NEAR(Length(flat), c.flatLength, FlatTolerance);
  EXPECT_VOLUME(flat, c.flatLength * 50 * 2);

  // Row by row: the flat bend stands for the folded bend, the flat leg for the folded leg.
  const QRVISpecObject_var feature(flange.Get());
  const double bend = c.flatLength - 110;
  for (const auto& [x, planar] : {std::pair{100 + bend / 2, false}, std::pair{c.flatLength - 5, true}}) {
    SCOPED_TRACE(x);
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(part.FaceAt(QRVFlatView, {x, 25, 0}),
                                           QRVStorage(feature, QRVFlatView, "result"),
                                           QRVStorage(feature, QRVFoldedView, "result"), twins);
    ASSERT_EQ(twins.Size(), 1);
    EXPECT_EQ(static_cast<QRVFace*>(twins[1])->IsPlanar(), planar);
  }
}

// The hem turns by pi and the tear drop by pi + 2 atan(R / L) before their legs.
INSTANTIATE_TEST_SUITE_P(
    Predefined, FoldedKinds,
    testing::Values(
        KindCase{"FlangeUp", QRVSmNumFlange, 1, PlateVolume + QuarterBend() + Leg(10), 117.541440},
        KindCase{"FlangeDown", QRVSmNumFlange, -1, PlateVolume + QuarterBend() + Leg(10), 117.541440},
        KindCase{"Hem", QRVSmHemFlange, 1, PlateVolume + 2 * QuarterBend() + Leg(10), 125.082881},
        KindCase{"TearDrop", QRVSmTearDropFlange, 1, PlateVolume + TearDropBend + Leg(10), 128.736526}),
    [](const auto& info) { return std::string(info.param.name); });

// A hem or a tear drop folds back onto the sheet, where no outer length can be measured: its leg is
// its length whatever the length type, in both views.
TEST_F(FoldedCases, AHemOrATearDropKeepsItsLegWhateverTheLengthType) {
  for (const int type : {QRVSmHemFlange, QRVSmTearDropFlange})
    for (const int lengthType : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", length type " << lengthType);
      part = Plate({100, 50, 2});
      SetUp();
      const QRVISmPredefinedFlange_var flange =
          Predefined(type, {ShortEdge()}, [&](auto& flange) { flange.SetLengthType(lengthType); });
      double leg = 0;
      ASSERT_EQ(flange->GetLegLength(leg), S_OK);
      EXPECT_DOUBLE_EQ(leg, 10);
      ASSERT_EQ(UpdateError(), "");
      const double bend = type == QRVSmHemFlange ? 2 * QuarterBend() : TearDropBend;
      EXPECT_VOLUME(Folded(flange.Get()), PlateVolume + bend + Leg(10));
      EXPECT_NEAR(Length(Flat(flange.Get())), type == QRVSmHemFlange ? 125.082881 : 128.736526,
                  FlatTolerance);
    }
}

TEST_F(FoldedCases, AnEditedAngleRebuildsTheBend) {
  const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
  ASSERT_EQ(UpdateError(), "");
  flange->SetAngle(120);  // the angle between sheet and flange: the bend turns by 60 degrees
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  ASSERT_EQ(UpdateError(), "");
  EXPECT_VOLUME(Folded(flange.Get()), PlateVolume + QuarterBend() * 2 / 3 + Leg(10));
  EXPECT_NEAR(Length(Flat(flange.Get())), 100 + B * 2 / 3 + 10, FlatTolerance);
}

TEST_F(FoldedCases, LimitsCloseTheWallOnTheSheet) {
  for (const int trim : {0, 1}) {
    SCOPED_TRACE(trim);
    if (trim) {  // a fresh plate
      part = Plate({100, 50, 2});
      SetUp();
    }
    const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
    flange->SetLimit1(Point({100, 10, 0}));
    flange->SetLimit2(Point({100, 40, 0}));
    flange->SetTrimType(trim);
    ASSERT_EQ(UpdateError(), "");
    // Trimmed into the sheet, two closing wires cut the plate back by R + T between the limits.
    EXPECT_VOLUME(Folded(flange.Get()), PlateVolume - trim * 6 * 2 * 30 + QuarterBend(30) + Leg(10, 30));
    // Flat, the same wires cut the plate and the wall runs B + 10 beyond its edge between them.
    EXPECT_VOLUME(Flat(flange.Get()), PlateVolume - trim * 6 * 2 * 30 + (B + 10) * 2 * 30);
  }
}

// Planes across the guide limit the flange where the guide crosses them; each rebuild asks the planes
// for their surfaces again, after the part has freed what its earlier builds left.
TEST_F(FoldedCases, PlanesAcrossTheGuideLimitItAtEveryRebuild) {
  const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
  for (const double y : {10.0, 40.0}) {
    const QRVISpecObject_var plane = Plane({0, y, 0}, {1, 0, 0}, {0, 0, 1});
    y < 20 ? flange->SetLimit1(plane) : flange->SetLimit2(plane);
  }
  for (const double length : {10.0, 12.0, 14.0}) {
    SCOPED_TRACE(length);
    flange->SetLength(length);
    ASSERT_EQ(UpdateError(), "");
    EXPECT_VOLUME(Folded(flange.Get()), PlateVolume + QuarterBend(30) + Leg(length, 30));
    EXPECT_VOLUME(Flat(flange.Get()), PlateVolume + (B + length) * 2 * 30);
  }
}

// Stored before the sweep operator, a flange is made by the older operator in both views; with two
// limits its guide is cut between them first.
TEST_F(FoldedCases, AFlangeStoredAtLevel8IsSweptByTheOlderOperator) {
  for (const bool limited : {false, true}) {
    SCOPED_TRACE(limited);
    part = Plate({100, 50, 2});
    SetUp();
    const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
    if (limited) {
      flange->SetLimit1(Point({100, 10, 0}));
      flange->SetLimit2(Point({100, 40, 0}));
    }
    const QRVISpecObject_var feature(flange.Get());
    StoreAtLevel(feature, 8);
    ASSERT_EQ(UpdateError(), "");
    const double width = limited ? 30 : 50;
    EXPECT_VOLUME(Folded(feature.Get()), PlateVolume + QuarterBend(width) + Leg(10, width));
    EXPECT_VOLUME(Flat(feature.Get()), PlateVolume + (B + 10) * 2 * width);
  }
}

// Trimmed into the sheet up to a plane support square to it, the flange sets back by R + T less the
// plane's offset from the guide: a plane 5 inside the sheet takes 5 more of it.
TEST_F(FoldedCases, APlaneSupportSetsTheTrimmedFlangeBack) {
  for (const double at : {100.0, 95.0}) {
    SCOPED_TRACE(at);
    part = Plate({100, 50, 2});
    SetUp();
    const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()}, [&](auto& f) {
      f.SetTrimType(1);
      f.SetPlaneSupport(Plane({at, 0, 0}, {0, 1, 0}, {0, 0, 1}));
      EXPECT_EQ(f.FitAngleToPlaneSupport(), S_OK);
    });
    ASSERT_EQ(UpdateError(), "");
    const double cut = 6 + (100 - at);
    EXPECT_VOLUME(Folded(flange.Get()), PlateVolume - cut * 2 * 50 + QuarterBend() + Leg(10));
    const QRVBody* flat = Flat(flange.Get());
    EXPECT_NEAR(Length(flat), 100 - cut + B + 10, FlatTolerance);
    EXPECT_VOLUME(flat, (100 - cut + B + 10) * 50 * 2);
  }
}

TEST_F(FoldedCases, AUserProfileOfTwoOppositeBendsFoldsWhole) {
  const QRVISmFlange_var flange = Swept([](QRVI2DWFFactory& draw) {
    draw.CreateArc({0, 0}, {1, 0}, {6, 6});
    draw.CreateLine({6, 6}, {6, 16});
    draw.CreateArc({6, 16}, {0, 1}, {10, 20});
    draw.CreateLine({10, 20}, {18, 20});
  });
  ASSERT_EQ(UpdateError(), "");
  EXPECT_VOLUME(Folded(flange.Get()), PlateVolume + 2 * QuarterBend() + Leg(10) + Leg(8));
  // Both bends have the inner radius 4: drawn on the outer skin as 6, and on the inner one as 4.
  const QRVBody* flat = Flat(flange.Get());
  EXPECT_NEAR(Length(flat), 100 + 2 * B + 10 + 8, FlatTolerance);
  EXPECT_VOLUME(flat, (100 + 2 * B + 10 + 8) * 50 * 2);
}

// The short edge split at y = 25: the wall has a column of faces along each guide edge, which the flat
// pattern follows from the two start faces of the folded wall.
TEST_F(FoldedCases, AGuideOfTwoEdgesGivesAWallOfTwoColumns) {
  part = SheetPart(
      2, [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 25}, {100, 50}, {0, 50}}); });
  SetUp();
  const auto half = [&](double y) {
    return EdgeOf(part.Wall(), [y](const QRVMathPoint& m, double l) {
      return Near(m.GetX(), 100) && Near(m.GetY(), y) && Near(m.GetZ(), 0) && Near(l, 25);
    });
  };
  const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {half(12.5), half(37.5)});
  ASSERT_EQ(UpdateError(), "");
  EXPECT_VOLUME(Folded(flange.Get()), PlateVolume + QuarterBend() + Leg(10));
  const QRVBody* flat = Flat(flange.Get());
  EXPECT_NEAR(Length(flat), 117.541440, FlatTolerance);
  EXPECT_VOLUME(flat, 117.541440 * 50 * 2);
}

// Without radius and K factor the bend develops to nothing: the flat wall is its leg alone, whose faces
// stand for the folded leg's while the folded bend's outer face has no flat image (nor, with an inner
// radius of zero, a linked face, which the sheet check allows for such a bend).
TEST_F(FoldedCases, ASharpBendLaysItsLegAloneFlat) {
  part = Plate({100, 50, 2});
  part.WithRadius(0);
  ASSERT_EQ(part.Update(), "");
  const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
  ASSERT_EQ(UpdateError(), "");
  double bend = -1;
  flange->GetBendLength(bend);
  ASSERT_EQ(bend, 0);
  const QRVBody* flat = Flat(flange.Get());
  EXPECT_NEAR(Length(flat), 110, FlatTolerance);
  EXPECT_VOLUME(flat, 110 * 50 * 2);
  const QRVISpecObject_var feature(flange.Get());
  QRVListPtrQRVCell twins;
  QRVMfBRepServices::GetCellsOfSameLabel(part.FaceAt(QRVFlatView, {105, 25, 0}),
                                         QRVStorage(feature, QRVFlatView, "result"),
                                         QRVStorage(feature, QRVFoldedView, "result"), twins);
  ASSERT_EQ(twins.Size(), 1);
  EXPECT_TRUE(static_cast<QRVFace*>(twins[1])->IsPlanar()) << "the flat leg stands for the folded leg";
}

// Stored before the walk of followed geometries, a flange pairs the cells of its folded and flat walls
// in the order in which each body gives them; both walls come from one sweep, so the order agrees.
TEST_F(FoldedCases, AFlangeStoredAtLevel26PairsItsWallsCellByCell) {
  const QRVISpecObject_var feature(Predefined(QRVSmNumFlange, {ShortEdge()}).Get());
  StoreAtLevel(feature, 26);
  ASSERT_EQ(UpdateError(), "");
  EXPECT_VOLUME(Folded(feature.Get()), PlateVolume + QuarterBend() + Leg(10));
  EXPECT_NEAR(Length(Flat(feature.Get())), 100 + B + 10, FlatTolerance);
}

// Stored before skins were taken around the guide, a flange extracts the skin of each view from the whole
// sheet, on the side of the face that holds its guide (the other side when it is turned down), and builds
// the same wall in both views.
TEST_F(FoldedCases, AFlangeStoredBeforeSkinsAroundTheGuideExtractsThemFromTheSheet) {
  for (const int orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    part = Plate({100, 50, 2});
    SetUp();
    const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
    flange->SetOrientation(orientation);
    const QRVISpecObject_var feature(flange.Get());
    StoreAtLevel(feature, 10);
    ASSERT_EQ(UpdateError(), "");
    int topBottom = 0;
    QRVISmFlange_var(feature.Get())->GetTopBottomInformation(topBottom);
    EXPECT_EQ(topBottom, 1) << "the guide lies on the bottom skin";
    EXPECT_VOLUME(Folded(feature.Get()), PlateVolume + QuarterBend() + Leg(10));
    EXPECT_NEAR(Length(Flat(feature.Get())), 100 + B + 10, FlatTolerance);
    EXPECT_VOLUME(Flat(feature.Get()), (100 + B + 10) * 50 * 2);
  }
}

TEST_F(FoldedCases, AFlangeOnTheTipOfAFlange) {
  const QRVISmPredefinedFlange_var first = Predefined(QRVSmNumFlange, {ShortEdge()});
  ASSERT_EQ(UpdateError(), "");
  const QRVISpecObject_var tip = EdgeOf(QRVISpecObject_var(first.Get()), [](const QRVMathPoint& m, double l) {
    return Near(m.GetX(), 106) && Near(m.GetZ(), 16) && l > 49;
  });
  ASSERT_TRUE(tip);
  const QRVISmPredefinedFlange_var second = Predefined(QRVSmNumFlange, {tip});
  ASSERT_EQ(UpdateError(), "");
  EXPECT_VOLUME(Folded(second.Get()), PlateVolume + 2 * (QuarterBend() + Leg(10)));
  // The second flange's guide and profile reach the flat view through the first flange's maps.
  const QRVBody* flat = Flat(second.Get());
  EXPECT_NEAR(Length(flat), 100 + 2 * (B + 10), FlatTolerance);
  EXPECT_VOLUME(flat, (100 + 2 * (B + 10)) * 50 * 2);
}

TEST_F(FoldedCases, InputErrorsStopTheBuild) {
  struct Case {
    const char* name;
    const char* key;
    std::function<void(FoldedCases&)> make;
  };
  const Case cases[] = {
      {"guides apart", "QRVBendoraInternalError_ERR_0551",
       [](FoldedCases& t) { t.Predefined(QRVSmNumFlange, {t.ShortEdge(), t.FarEdge()}); }},
      {"guides at a corner", "QRVBendoraInternalError_ERR_0551",
       [](FoldedCases& t) { t.Predefined(QRVSmNumFlange, {t.ShortEdge(), t.LongEdge()}); }},
      {"one limit", "QRVBendoraInternalError_ERR_0558",
       [](FoldedCases& t) {
         t.Predefined(QRVSmNumFlange, {t.ShortEdge()})->SetLimit1(t.Point({100, 10, 0}));
       }},
      {"negative leg", "QRVBendoraInternalError_ERR_0561",
       [](FoldedCases& t) {
         const QRVISmPredefinedFlange_var flange = t.Predefined(QRVSmNumFlange, {t.ShortEdge()});
         flange->SetLengthType(2);
         flange->SetLength(1);
       }},
      {"profile off the sheet", "QRVBendoraInternalError_ERR_0554",
       [](FoldedCases& t) {
         t.Swept([](QRVI2DWFFactory& draw) {
           draw.CreateArc({0, 5}, {1, 0}, {6, 11});
           draw.CreateLine({6, 11}, {6, 21});
         });
       }},
      {"profile with a kink", "QRVBendoraInternalError_ERR_0553",
       [](FoldedCases& t) {
         t.Swept([](QRVI2DWFFactory& draw) {
           draw.CreateLine({0, 0}, {6, 0});
           draw.CreateLine({6, 0}, {6, 10});
         });
       }},
      {"limits at one point", "QRVBendoraInternalError_ERR_0559",
       [](FoldedCases& t) {
         const QRVISmPredefinedFlange_var flange = t.Predefined(QRVSmNumFlange, {t.ShortEdge()});
         flange->SetLimit1(t.Point({100, 10, 0}));
         flange->SetLimit2(t.Point({100, 10, 0}));
       }},
      {"limit along the guide", "QRVBendoraInternalError_ERR_0557",
       [](FoldedCases& t) {
         const QRVISmPredefinedFlange_var flange = t.Predefined(QRVSmNumFlange, {t.ShortEdge()});
         flange->SetLimit1(t.Plane({100, 0, 0}, {0, 1, 0}, {0, 0, 1}));
         flange->SetLimit2(t.Point({100, 10, 0}));
       }},
      {"plane support beyond the edge", "QRVBendoraInternalError_ERR_0578",
       [](FoldedCases& t) {
         t.Predefined(QRVSmNumFlange, {t.ShortEdge()}, [&](auto& flange) {
           flange.SetPlaneSupport(t.Plane({105, 0, 0}, {0, 1, 0}, {0, 0, 1}));
         });
       }},
      {"plane support parallel to the sheet", "QRVBendoraInternalError_ERR_0576",
       [](FoldedCases& t) {
         t.Predefined(QRVSmNumFlange, {t.ShortEdge()}, [&](auto& flange) {
           flange.SetPlaneSupport(t.Plane({0, 0, 5}, {1, 0, 0}, {0, 1, 0}));
         });
       }},
      {"plane support across the guide", "QRVBendoraInternalError_ERR_0577",
       [](FoldedCases& t) {
         t.Predefined(QRVSmNumFlange, {t.ShortEdge()}, [&](auto& flange) {
           flange.SetPlaneSupport(t.Plane({100, 0, 0}, {1, 1, 0}, {0, 0, 1}));
         });
       }},
      {"angle beyond a flat continuation", "QRVBendoraInternalError_ERR_0580",
       [](FoldedCases& t) { t.Predefined(QRVSmNumFlange, {t.ShortEdge()})->SetAngle(181); }},
      {"guides apart before the checks", "QRVBendoraInternalError_ERR_0702",
       [](FoldedCases& t) {
         const QRVISmPredefinedFlange_var flange = t.Predefined(QRVSmNumFlange, {t.ShortEdge(), t.FarEdge()});
         StoreAtLevel(QRVISpecObject_var(flange.Get()), 50);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    part = Plate({100, 50, 2});
    SetUp();
    c.make(*this);
    EXPECT_UPDATE_ERROR(c.key);
  }
}

// A flange edited, since it was folded, into a straight continuation of the sheet with a leg too short
// to measure has no flat profile: its flat build fails with an update error of the flange that names
// the cause, after the build has opened its journals.
TEST_F(FoldedCases, AFlatPatternThatCannotBeMadeIsAnUpdateErrorOfTheFlange) {
  const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()});
  ASSERT_EQ(UpdateError(), "");
  flange->SetAngle(180);
  flange->SetLengthType(2);
  flange->SetLength(1);
  double bend = -1, leg = 1;
  flange->GetBendLength(bend);
  flange->GetLegLength(leg);
  ASSERT_TRUE(bend <= 0 && leg <= 0) << "neither a bend nor a leg to lay flat";

  QRVSmFlangeFPBuildAdaptor build;
  EXPECT_THROW(build.BuildFlange(QRVISpecObject_var(flange.Get())), QRVException);
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(flange.Get())->GetUpdateError();
  ASSERT_TRUE(error);
  const std::string message = error->GetNLSMessage().ConvertToChar();
  EXPECT_NE(message.find("QRVBendoraInternalError_ERR_0004"), std::string::npos);
  // The text names the flange that could not be built.
  EXPECT_EQ(message.find("/p1"), std::string::npos) << message;
  const QRVIAlias_var alias(flange.Get());
  ASSERT_TRUE(alias);
  EXPECT_NE(message.find(alias->GetAlias().ConvertToChar()), std::string::npos) << message;
}

TEST_F(FoldedCases, AnOuterLengthTrimmedIntoTheSheetEndsOnItsEdge) {
  const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()}, [](auto& flange) {
    flange.SetLengthType(2);
    flange.SetLength(20);
    flange.SetTrimType(1);
  });
  ASSERT_EQ(UpdateError(), "");
  // The leg is 20 - R - T = 14 high; the sheet gives up R + T = 6 under the bend.
  QRVBody* folded = Folded(flange.Get());
  EXPECT_VOLUME(folded, PlateVolume - 6 * 2 * 50 + QuarterBend() + Leg(14));
  ASSERT_NE(folded, nullptr);
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX(), 100, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 20, 1e-6);
  const QRVBody* flat = Flat(flange.Get());
  EXPECT_NEAR(Length(flat), 100 - 6 + B + 14, FlatTolerance);
  EXPECT_VOLUME(flat, (100 - 6 + B + 14) * 50 * 2);
}

TEST_F(FoldedCases, APreviewThatCannotThickenHandsOutTheSweptWallAlive) {
  // A bend of radius 1 thickens by 2 away from its axis, not towards it.
  const QRVISmFlange_var flange = Swept([](QRVI2DWFFactory& draw) {
    draw.CreateArc({0, 0}, {1, 0}, {1, 1});
    draw.CreateLine({1, 1}, {1, 11});
  });
  UpdateError();  // the profile is solved; the flange's own build does not matter here
  QRVBody_var plate;
  QRVBendoraTools::GetBodyFromSpec(QRVStorage(part.Wall(), QRVFoldedView, "result"), plate);
  ASSERT_TRUE(plate);
  const QRVGeoFactory_var factory(plate->GetFactory());
  QRVBody_var guide(factory->CreateBody());
  ASSERT_EQ(flange->BuildGuideBody(guide), S_OK);
  QRVISpecObject_var profile;
  flange->GetProfile(profile);
  QRVBody_var profileBody;
  QRVBendoraTools::GetBodyFromSpec(profile, profileBody);
  ASSERT_TRUE(profileBody);
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(QRVISpecObject_var(flange.Get()), configuration, status);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);

  int walls = 0;
  for (const int orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    unsigned int tag = 0;
    {
      QRVSmTechnoFlangeOperator preview(factory, guide, {}, profileBody, 2, flange, plate,
                                        QRVISpecObject_var(flange.Get()), &topData, 1);
      preview.SetOrientation(orientation);
      preview.Run();
      QRVBody* result = preview.GetResult();
      ASSERT_NE(result, nullptr);
      tag = result->GetPersistentTag();
      walls += result->GetHighestDimension() == 2;
    }
    const QRVGeometry* result = factory->FindObjectFromTag(tag);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->IsRemoved()) << "the result outlives the operator";
  }
  EXPECT_EQ(walls, 1) << "one side thickens, the other falls back on the swept wall";
}

// Limits on the leg of a flange, points on its tip or planes across it, reach the flat view through
// that flange's maps.
TEST_F(FoldedCases, AFlangeLimitedOnTheTipOfAFlange) {
  for (const bool planes : {false, true}) {
    SCOPED_TRACE(planes);
    part = Plate({100, 50, 2});
    SetUp();
    const QRVISmPredefinedFlange_var first = Predefined(QRVSmNumFlange, {ShortEdge()});
    ASSERT_EQ(UpdateError(), "");
    const QRVISpecObject_var tip = EdgeOf(
        QRVISpecObject_var(first.Get()),
        [](const QRVMathPoint& m, double l) { return Near(m.GetX(), 106) && Near(m.GetZ(), 16) && l > 49; });
    ASSERT_TRUE(tip);
    const QRVISmPredefinedFlange_var second = Predefined(QRVSmNumFlange, {tip});
    if (planes) {
      second->SetLimit1(Plane({0, 10, 0}, {1, 0, 0}, {0, 0, 1}));
      second->SetLimit2(Plane({0, 40, 0}, {1, 0, 0}, {0, 0, 1}));
    } else {
      second->SetLimit1(Point({106, 10, 16}));
      second->SetLimit2(Point({106, 40, 16}));
    }
    ASSERT_EQ(UpdateError(), "");
    EXPECT_VOLUME(Folded(second.Get()),
                  PlateVolume + QuarterBend() + Leg(10) + QuarterBend(30) + Leg(10, 30));
    EXPECT_VOLUME(Flat(second.Get()), (100 + B + 10) * 50 * 2 + (B + 10) * 2 * 30);
  }
}

// A flange of any opening angle, on either side, with its length measured in any of the four ways: the
// bend turns by pi - a, and the leg that the length gives runs on from it, in both views.
TEST_F(FoldedCases, EveryAngleSideAndLengthTypeFoldsAndLaysFlatItsLeg) {
  for (const double angle : {45.0, 135.0})
    for (const int orientation : {1, -1})
      for (const int lengthType : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << angle << " " << orientation << " " << lengthType);
        part = Plate({100, 50, 2});
        SetUp();
        const QRVISmPredefinedFlange_var flange = Predefined(QRVSmNumFlange, {ShortEdge()}, [&](auto& f) {
          f.SetAngle(angle);
          f.SetLengthType(lengthType);
          f.SetLength(20);
        });
        flange->SetOrientation(orientation);
        ASSERT_EQ(UpdateError(), "");
        // The straight leg of the length 20 as each length type measures it, with R + T = 6 and T = 2.
        const double a = angle * Pi / 180, rise = (1 + std::cos(a)) * 6;
        const double leg = lengthType == 0   ? 20
                           : lengthType == 1 ? (20 + 2 - rise) / std::sin(a)
                           : lengthType == 2 ? (20 - rise) / std::sin(a)
                                             : 20 - rise / std::sin(a);
        const double turn = Pi - a;
        EXPECT_VOLUME(Folded(flange.Get()), PlateVolume + 50 * 2 * (leg + 5 * turn));
        EXPECT_VOLUME(Flat(flange.Get()), PlateVolume + 50 * 2 * (leg + B * turn / (Pi / 2)));
      }
}
