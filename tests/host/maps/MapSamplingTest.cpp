// The sampled image of a curve under a map that gives no exact image: recognised as a line, a circle or
// an ellipse, it runs over the recognised form's own parameters between the images of the ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVMapAnalyticMaps.h"
#include "QRVMapBends.h"
#include "QRVMapCarrier.h"
#include "QRVMapSampling.h"

namespace {

// A turn of a quarter about the z axis, then a move: a rigid carrier that knows no exact image.
class TurnedAndMoved : public QRVMapCarrier {
 public:
  QRVMathPoint Map(const QRVMathPoint& p) const override {
    return {7 - p.GetY(), p.GetX() - 3, p.GetZ() + 2};
  }
};

void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected, double tolerance) {
  EXPECT_LT(actual.DistanceTo(expected), tolerance)
      << actual.GetX() << " " << actual.GetY() << " " << actual.GetZ();
}

}  // namespace

// Half a circle and half an ellipse from their vertices on the second axis: the image starts where the
// start goes and ends where the end goes, as long as the source, though a fitted ellipse puts its start
// wherever its own major axis falls.
TEST(MapSampling, ARecognisedImageRunsBetweenTheImagesOfTheEnds) {
  QRVGeoFactory factory;
  const QRVMathPlane plane(QRVMathPoint(0, 0, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0));
  const TurnedAndMoved carrier;
  for (const double second : {50.0, 30.0}) {
    SCOPED_TRACE(second);
    QRVCurve* source = second == 50 ? static_cast<QRVCurve*>(factory.CreateCircle(plane, 50))
                                    : static_cast<QRVCurve*>(factory.CreateEllipse(plane, 50, second));
    const QRVCrvLimits range(QRVPI / 2, 3 * QRVPI / 2);
    const QRVMapCurveImage image = QRVMapSampling::Curve(factory, *source, range, carrier);
    ASSERT_NE(image.curve, nullptr);
    EXPECT_FALSE(image.sameParameter) << "recognised";
    ExpectPoint(image.curve->Eval(image.range.GetLow()), carrier.Map(source->Eval(range.GetLow())), 1e-4);
    ExpectPoint(image.curve->Eval(image.range.GetHigh()), carrier.Map(source->Eval(range.GetHigh())), 1e-4);
    ExpectPoint(image.curve->Eval((image.range.GetLow() + image.range.GetHigh()) / 2),
                carrier.Map(source->Eval(QRVPI)), 1e-3);
    EXPECT_NEAR(image.curve->GetLength(image.range), source->GetLength(range), 1e-3);
  }
}

// A short arc of a flat circle near the line where a bend starts, rolled onto the bend's outer skin of
// radius 1.754824 (neutral layer 1.462143, a quarter turn): its image comes within a few millionths of a
// circle tilted to the bend's axis, which lies on no cylinder about that axis. The sampled image stays on
// the skin: a spline, or a form that is a section of the skin.
TEST(MapSampling, AnImageRolledOntoABendStaysOnItsLayer) {
  QRVGeoFactory factory;
  constexpr double Outer = 1.754824, Neutral = 1.462143, Rho = 4.7251, Centre = -0.286206;
  QRVCylindricBend bend;
  bend.SetFrame(QRVMathAxis(QRVMathPoint(0, 0, Outer), QRVMathVector(0, 0, -1), QRVMathVector(0, 1, 0),
                            QRVMathVector(1, 0, 0)));
  bend.theta = QRVPI / 2;
  bend.length = Neutral * QRVPI / 2;
  const std::unique_ptr<QRVMapCarrier> carrier = QRVMakeCylindricCarrier(bend, UnfoldToFold, QRVPI / 4);
  const QRVMathPlane plane(QRVMathPoint(0, Centre, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0));
  QRVCurve* source = factory.CreateCircle(plane, Rho);
  // From the widest point to the bend line y = 0.
  const QRVCrvLimits range(0, std::asin(-Centre / Rho));
  const QRVMapCurveImage image = QRVMapSampling::Curve(factory, *source, range, *carrier);
  ASSERT_NE(image.curve, nullptr);
  ExpectPoint(image.curve->Eval(image.range.GetLow()), carrier->Map(source->Eval(range.GetLow())), 1e-6);
  ExpectPoint(image.curve->Eval(image.range.GetHigh()), carrier->Map(source->Eval(range.GetHigh())), 1e-6);
  if (const auto* circle = dynamic_cast<const QRVCircle*>(image.curve)) {
    const QRVMathAxis axis = circle->GetAxis();
    EXPECT_NEAR(std::abs(axis.GetThirdDirection() * QRVMathVector(1, 0, 0)), 1, 1e-9)
        << "a circle on the skin turns about the bend's axis";
  }
  for (int i = 0; i <= 16; ++i) {
    QRVCrvParam t;
    t.SetParam(i / 16.0, image.range);
    const QRVMathPoint p = image.curve->Eval(t);
    EXPECT_NEAR(std::hypot(p.GetY(), p.GetZ() - Outer), Outer, 1e-5) << i;
  }
}
