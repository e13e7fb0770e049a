// Holes in real sheets, made through the feature factory as a host command makes them and built by the
// update engine in both views.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"

constexpr double pi = 3.14159265358979323846;

// The area of the disc of radius r centred at c between the lines u = low and u = high, across x or y.
inline double DiscBetween(double c, double r, double low, double high) {
  const auto below = [r](double u) {
    u = std::clamp(u, -r, r);
    return r * r * (pi - std::acos(u / r)) + u * std::sqrt(r * r - u * u);
  };
  return std::max(0.0, below(high - c) - below(low - c));
}

inline double PlateWithHoles(int holes, double diameter = 10, double t = 2) {
  return (5000 - holes * pi * diameter * diameter / 4) * t;
}

// The plate 100 x 50 x 2 unless a test gives it another form before adding its holes.
class Hole : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  // A face of the last sheet feature's result in the view, as a selection.
  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    const QRVISpecObject_var result = QRVStorage(part.Last(), view, "result");
    return QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
  }
  // A sketch holding one point, on the plane (origin, h, v); by default the plane of the plate's face at
  // that height.
  QRVISpecObject_var PointOn(const QRVMathPoint2D& at, const QRVMathPoint& origin,
                             const QRVMathVector& h = {1, 0, 0}, const QRVMathVector& v = {0, 1, 0}) const {
    const QRVISketch_var sketch = QRVISketchFactory_var(part.Host().Container())->CreateSketch(origin, h, v);
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  QRVISpecObject_var PointAt(const QRVMathPoint2D& at, double z = 0) const { return PointOn(at, {0, 0, z}); }
  // A hole on the face at the support point, positioned by the points.
  QRVIZLPHole_var AddHoleOn(const char* view, const QRVMathPoint& support,
                            const QRVListValQRVISpecObject_var& points, double diameter = 10) {
    const QRVISpecObject_var face = Select(view, support);
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Last(), feature), S_OK);
    const QRVIZLPHole_var hole(feature.Get());
    if (!hole) return hole;
    EXPECT_EQ(hole->AddPoints(points), S_OK);
    EXPECT_EQ(hole->SetSupport(face), S_OK);
    EXPECT_EQ(hole->SetDiameter(diameter), S_OK);
    return hole;
  }
  QRVIZLPHole_var AddHole(std::initializer_list<QRVMathPoint2D> centres, double diameter = 10,
                          const char* view = QRVFoldedView, double z = 0) {
    QRVListValQRVISpecObject_var points;
    for (const QRVMathPoint2D& centre : centres) points.Append(PointAt(centre, z));
    return AddHoleOn(view, {50, 25, z}, points, diameter);
  }
};
