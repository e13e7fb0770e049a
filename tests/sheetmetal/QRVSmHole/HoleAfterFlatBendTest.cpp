// Holes drawn on the flat pattern of a plate 100 x 50 x 2 (R 4, K 0.4) that a flat bend at x = 50 folds
// by a quarter turn, the side x < 50 fixed: beside the zone, in it and across its limit lines, and again
// once the sheet is 3 thick and the zone wider. The folded view maps each circle through the maps of the
// faces under it. Flat, the plate keeps its area less the disc; folded, the zone's material, all but the
// disc's share of it, grows by t (0.5 - K) / (R + K t) of its flat volume.
#include <cmath>
#include <numbers>
#include <string>

#include "HoleFixture.h"
#include "QRVICkeParm.h"
#include "QRVISmFlatBend.h"
#include "QRVISmParameter.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double R = 4, K = 0.4;
// Where the zone's limit lines lie for a sheet t thick.
constexpr double FixedLimit(double t) { return 50 - (R + K * t) * std::numbers::pi / 4; }
constexpr double MobileLimit(double t) { return 50 + (R + K * t) * std::numbers::pi / 4; }

struct AfterBend {
  const char* name;
  const char* bendView;
  int side;
  double x, y, diameter;
};

void PrintTo(const AfterBend& c, std::ostream* out) { *out << c.name; }

class HoleAfterFlatBend : public Hole, public testing::WithParamInterface<AfterBend> {
 protected:
  void SetUp() override {
    part.WithRadius(R).WithOwnKFactor(K);
    Hole::SetUp();
  }
  // The volumes of the results of the feature, the plate less a disc of radius r at x.
  void ExpectVolumes(const QRVISpecObject_var& feature, double x, double r, double t) {
    const double zone = (R + K * t) * std::numbers::pi / 2, growth = t * (0.5 - K) / (R + K * t);
    const double disc = pi * r * r, inZone = r > 0 ? DiscBetween(x, r, 50 - zone / 2, 50 + zone / 2) : 0;
    EXPECT_VOLUME(QRVStoredBody(QRVStorage(feature, QRVFlatView, "result")), (5000 - disc) * t);
    EXPECT_VOLUME(QRVStoredBody(QRVStorage(feature, QRVFoldedView, "result")),
                  (5000 - disc) * t + (50 * zone - inZone) * t * growth);
  }
  void ExpectCut(const AfterBend& c, double t) {
    ASSERT_EQ(part.Host().Update(), "");
    ExpectSoundSheet(part);
    ExpectVolumes(part.Last(), c.x, c.diameter / 2, t);
  }
  QRVISpecObject_var Sketch(const std::function<void(QRVI2DWFFactory&)>& draw) const {
    return part.Sketch(draw);
  }
  // The flat bend of a quarter turn along x = 50, drawn in the view, folding to the side.
  void Bend(const char* view, int side) {
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var axis = Sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({50, 0}, {50, 50}); });
    const QRVISpecObject_var fixed = Sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({2, 2}); });
    QRVZLP_ForAllFactory factory;
    const QRVIContainer_var container(part.Host().Container());
    const QRVISmFlatBend_var bend(factory.InstanciateZLPStartUp(
        "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
        "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container,
        QRVZLPVueDefinitions(std::string(view) == QRVFoldedView ? 2 : 1)));
    ASSERT_TRUE(bend);
    ASSERT_EQ(factory.InsertionFeature(container, QRVISpecObject_var(bend.Get())), S_OK);
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    ASSERT_EQ(bend->SetAxis(axis, 0), S_OK);
    ASSERT_EQ(bend->SetFixedPoint(fixed), S_OK);
    QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
    bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
    ASSERT_EQ(orientations.Size(), 1);
    QRVIParmAsStored_var(orientations[1].Get())->ValuateStored(side);
  }
  // A hole drawn on the flat pattern, on the bottom face there under its centre.
  QRVIZLPHole_var FlatHole(double x, double y, double diameter) {
    part.Host().Views()->SetCurrentView(QRVFlatView);
    QRVListValQRVISpecObject_var points;
    points.Append(PointAt({x, y}));
    const QRVIZLPHole_var hole = AddHoleOn(QRVFlatView, {x, y, 0}, points, diameter);
    part.Host().Views()->SetCurrentView(QRVFoldedView);
    return hole;
  }
};

TEST_P(HoleAfterFlatBend, IsCutInBothViewsWhereverItLiesAgainstTheZone) {
  const AfterBend& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Bend(c.bendView, c.side));
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(FlatHole(c.x, c.y, c.diameter));
  ASSERT_NO_FATAL_FAILURE(ExpectCut(c, 2));
  part.WithThickness(3);
  ExpectCut(c, 3);
}

// The zone runs from 46.2 to 53.8, and from 45.9 to 54.1 when the sheet is 3 thick.
INSTANTIATE_TEST_SUITE_P(
    Holes, HoleAfterFlatBend,
    testing::Values(
        AfterBend{"OnTheFixedSide", QRVFlatView, 1, 30, 25, 10},
        AfterBend{"OnTheMobileSide", QRVFlatView, 1, 75, 25, 10},
        AfterBend{"OnTheMobileSideBentDown", QRVFlatView, -1, 75, 25, 10},
        AfterBend{"OnTheMobileSideOfABendDrawnFolded", QRVFoldedView, 1, 75, 25, 10},
        AfterBend{"InTheZone", QRVFlatView, 1, 50, 25, 4},
        AfterBend{"AcrossTheMobileLimit", QRVFlatView, 1, 55, 25, 6},
        AfterBend{"AcrossTheMobileLimitBentDown", QRVFlatView, -1, 55, 25, 6},
        AfterBend{"AcrossTheFixedLimit", QRVFlatView, 1, 45, 25, 6},
        AfterBend{"AcrossTheWholeZone", QRVFlatView, -1, 50, 25, 12},
        // Centres on the face beside the zone, which the wider zone then covers.
        AfterBend{"CentredOnTheMobileFaceThenInTheZone", QRVFlatView, 1, 54, 25, 6},
        AfterBend{"CentredOnTheMobileFaceOfABendDrawnFolded", QRVFoldedView, 1, 54, 25, 6},
        AfterBend{"CentredOnTheFixedFaceThenInTheZone", QRVFoldedView, -1, 46, 25, 6},
        // Circles of radius 5 from outside the zone that reach over a limit line by a hair,
        // leaving a sliver of the disc on the zone, while 2 thick and once 3 thick.
        AfterBend{"AHundredthOverTheFixedLimit", QRVFlatView, 1, FixedLimit(2) - 4.99, 25, 10},
        AfterBend{"AThousandthOverTheFixedLimit", QRVFlatView, -1, FixedLimit(2) - 4.999, 25, 10},
        AfterBend{"AHundredthOverTheMobileLimit", QRVFlatView, -1, MobileLimit(2) + 4.99, 25, 10},
        AfterBend{"AThousandthOverTheMobileLimit", QRVFlatView, 1, MobileLimit(2) + 4.999, 25, 10},
        AfterBend{"AThousandthOverTheMobileLimitOnceThicker", QRVFoldedView, -1, MobileLimit(3) + 4.999, 25,
                  10},
        // Circles of radius 5 that touch a limit line at one point: while 2 thick, and once
        // 3 thick after lying off the zone. The face they touch passes the point twice.
        AfterBend{"TangentToTheFixedLimit", QRVFlatView, 1, FixedLimit(2) - 5, 25, 10},
        AfterBend{"TangentToTheMobileLimit", QRVFlatView, -1, MobileLimit(2) + 5, 25, 10},
        AfterBend{"TangentToTheFixedLimitOfABendDrawnFolded", QRVFoldedView, -1, FixedLimit(2) - 5, 25, 10},
        AfterBend{"TangentToTheMobileLimitOfABendDrawnFolded", QRVFoldedView, 1, MobileLimit(2) + 5, 25, 10},
        AfterBend{"TangentToTheFixedLimitOnceThicker", QRVFlatView, -1, FixedLimit(3) - 5, 25, 10},
        AfterBend{"TangentToTheMobileLimitOnceThicker", QRVFoldedView, 1, MobileLimit(3) + 5, 25, 10},
        // Circles that stop 0.0006 short of a limit line, within the resolution, so touch it: in the zone,
        // whose folded wall then ends on the bend's border, and beside it.
        AfterBend{"WithinTheResolutionInsideTheMobileLimit", QRVFlatView, -1, MobileLimit(2) - 2.0006, 25, 4},
        AfterBend{"WithinTheResolutionInsideTheFixedLimit", QRVFlatView, 1, FixedLimit(2) + 2.0006, 25, 4},
        AfterBend{"WithinTheResolutionOutsideTheMobileLimit", QRVFlatView, -1, MobileLimit(2) + 5.0006, 25,
                  10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
