// The sampled image of a curve under a map that gives no exact image: recognised as a line, a circle or
// an ellipse, it runs over the recognised form's own parameters between the images of the ends.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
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
