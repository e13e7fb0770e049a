// Flat bends as a designer uses them on the plate 100 x 50 x 2 (R 4, standard K, fixed point at the
// origin), drawn in either view: every result is a sound sheet, each bend adds 50 theta t^2 (0.5 - K) to
// the folded volume and the flat pattern stays 10000.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QRVISketch.h"
#include "QRVISmFlatBend.h"
#include "QRVSheetPart.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr const char* FoldedView = "MfDefault3DView";
constexpr const char* FlatView = "MfUnfoldedView";

// The plate with one bend of 90 degrees: the standard K of R 4 on 2 mm is 0.400515.
constexpr double OneBendFolded = 10031.254;

class EverydayFlatBend : public testing::TestWithParam<const char*> {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  // A flat bend made in the view, behind the last feature.
  QRVISmFlatBend_var Insert(const char* view) {
    part.Host().Views()->SetCurrentView(view);
    QRVZLP_ForAllFactory factory;
    const QRVIContainer_var container(part.Host().Container());
    const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
        "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
        "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container,
        QRVZLPVueDefinitions(std::string(view) == FoldedView ? 2 : 1));
    if (!feature || FAILED(factory.InsertionFeature(container, feature))) return {};
    return QRVISmFlatBend_var(feature.Get());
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
  QRVISpecObject_var Line(QRVMathPoint2D from, QRVMathPoint2D to) const {
    return Sketch([&](QRVI2DWFFactory& draw) { draw.CreateLine(from, to); });
  }
  QRVISpecObject_var Point(double x, double y) const {
    return Sketch([&](QRVI2DWFFactory& draw) { draw.CreatePoint({x, y}); });
  }
  // A flat bend on the line, fixed at the origin.
  QRVISmFlatBend_var Bend(QRVMathPoint2D from, QRVMathPoint2D to) {
    QRVISmFlatBend_var bend = Insert(GetParam());
    if (!bend) return bend;
    EXPECT_EQ(bend->SetAxis(Line(from, to), 0), S_OK);
    EXPECT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
    return bend;
  }
};

TEST_P(EverydayFlatBend, ALineAcrossThePlateGivesASoundSheet) {
  ASSERT_TRUE(Bend({60, 0}, {60, 50}));
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Flat(), 10000);
  EXPECT_VOLUME(part.Folded(), OneBendFolded);
  ExpectSoundSheet(part);
}

INSTANTIATE_TEST_SUITE_P(Views, EverydayFlatBend, testing::Values(FoldedView, FlatView),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == FoldedView ? "Folded" : "Flat";
                         });

}  // namespace
