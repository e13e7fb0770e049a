// Bend zones of a flat bend drawn on the flat pattern of the plate 100 x 50 x 2 (R 4, standard K, fixed
// point at the origin): the strip of each bend between its two limit lines, its width and its place by
// axis type, the marks of its mobile limit line, and the flat-pattern build that makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVISmFlatBend.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMobileBTL.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* FlatView = "MfUnfoldedView";

std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? std::string(error->GetMsgKey()) : std::string();
}

class FlatBendZones : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISmFlatBend_var bend;
  // The flat sheet before the flat bend.
  QRVBody* flat = nullptr;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flat = part.Flat();
    QRVZLP_ForAllFactory factory;
    const QRVIContainer_var container(part.Host().Container());
    const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
        "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
        "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container, QRVZLPVueDefinitions(1));
    ASSERT_TRUE(feature);
    ASSERT_EQ(factory.InsertionFeature(container, feature), S_OK);
    bend = QRVISmFlatBend_var(feature.Get());
    ASSERT_TRUE(bend);
  }

  QRVISpecObject_var Sketch(const std::function<void(QRVI2DWFFactory&)>& draw) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    draw(*QRVI2DWFFactory_var(sketch.Get()));
    sketch->CloseEdition();
    const QRVISpecObject_var drawn(sketch.Get());
    drawn->Update();
    return drawn;
  }
  QRVISpecObject_var Lines(std::initializer_list<double> xs) const {
    return Sketch([&](QRVI2DWFFactory& draw) {
      for (const double x : xs) draw.CreateLine({x, 0}, {x, 50});
    });
  }
  QRVISpecObject_var Point(double x, double y) const {
    return Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({x, y}); });
  }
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

// The worker of the flat view, driven through the zone step as the flat-pattern build drives it.
struct Zones {
  QRVSoftwareConfiguration_var configuration;
  QRVKBWJournalList shapeJournal, resultJournal;
  QRVTopData shapeTopData, resultTopData;
  QRVSmFlatBendTools tools;
  static QRVSoftwareConfiguration_var ConfigurationOf(const QRVISmFlatBend_var& bend) {
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(QRVISpecObject_var(bend.Get()), configuration, status);
    return configuration;
  }
  Zones(const QRVISmFlatBend_var& bend, QRVGeoFactory* factory, QRVBody* flat)
      : configuration(ConfigurationOf(bend)),
        shapeJournal(configuration.Get()),
        resultJournal(configuration.Get()),
        shapeTopData(configuration.Get(), &shapeJournal),
        resultTopData(configuration.Get(), &resultJournal),
        tools(QRVGeoFactory_var(factory)) {
    tools.SetView(FlatView, false);
    tools.SetFlatBendObj(QRVISpecObject_var(bend.Get()));
    tools.Set3DBody(flat, flat);
    tools.SetTopData(&shapeTopData, &resultTopData);
    QRVListValQRVISpecObject_var axes;
    bend->GetAxisList(axes);
    tools.SetAxisObj(axes);
    tools.SetView(FlatView, true);
  }
  HRESULT Build() {
    for (const auto step : {&QRVSmFlatBendTools::ValidateInputs, &QRVSmFlatBendTools::PoseAxis,
                            &QRVSmFlatBendTools::CreateExtract, &QRVSmFlatBendTools::CreateFlatBends})
      if (const HRESULT status = (tools.*step)(); FAILED(status)) return status;
    return S_OK;
  }
  // The x range of bend zone i.
  std::pair<double, double> Zone(int i) const {
    QRVMathBox box;
    tools._hShapeBody->GetDomain(i)->GetBoundingBox(box);
    return {box.GetLow().GetX(), box.GetHigh().GetX()};
  }
};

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
  EXPECT_EQ(zones.tools._BendCellList.Size(), 2);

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

}  // namespace
