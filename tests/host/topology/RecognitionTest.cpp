// Splines sampled from analytic shapes are recognised within the resolution, a recognised arc begins at
// its circle's seam and runs its own turn, and the importer stores kernel extrusions of circles as
// cylinders.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKernelSamples.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVVertex.h"
#include "QRVZLPCurve.h"
#include "QRVZLPFace.h"
#include "TopologyFixtures.h"

namespace {
constexpr double kResolution = 0.001;
// A bump well above the resolution, at one sample of the spline.
constexpr double kBump = 0.02;
constexpr int kCurveSamples = 40;
constexpr int kSurfaceSamples = 12;

struct CurveCase {
  const char* name;
  std::function<QRVMathPoint(double)> at;  // over [0, 1]
  unsigned int type;
};
QRV_PARAM_PRINTER(CurveCase)

std::vector<QRVMathPoint> Sampled(const CurveCase& shape, bool bumped) {
  std::vector<QRVMathPoint> points;
  for (int i = 0; i <= kCurveSamples; ++i) points.push_back(shape.at(static_cast<double>(i) / kCurveSamples));
  if (bumped) points[kCurveSamples / 3] = points[kCurveSamples / 3] + QRVMathVector(0, 0, kBump);
  return points;
}

const CurveCase kCurves[] = {
    {"Line", [](double s) { return QRVMathPoint(1 + 30 * s, 2 + 10 * s, -5 * s); }, QRVTypeCode::Line},
    {"ArcOfRadiusFive",
     [](double s) { return QRVMathPoint(5 * std::cos(2.5 * s), 5 * std::sin(2.5 * s), 3); },
     QRVTypeCode::Circle},
    {"EllipticArc", [](double s) { return QRVMathPoint(8 * std::cos(3 * s), 3 * std::sin(3 * s), 0); },
     QRVTypeCode::Ellipse},
};
}  // namespace

class SampledCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(SampledCurve, IsRecognisedWithinTheResolutionUnlessBumped) {
  const CurveCase& shape = GetParam();
  QRVGeoFactory factory;
  const QRVZLPCurve spline(nullptr, QRVKernelSplineThrough(factory, Sampled(shape, false)));
  const QRVGeometry* found = spline.ExtractCanonicalGeometry();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetTypeCode(), shape.type);
  const auto* curve = static_cast<const QRVCurve*>(found);
  // The recognised curve runs between the same ends, the way the spline goes.
  const QRVCrvLimits limits = curve->GetLimits();
  ExpectNear(curve->Eval(limits.GetLow()), shape.at(0), kResolution);
  ExpectNear(curve->Eval(limits.GetHigh()), shape.at(1), kResolution);
  const QRVMathPoint middle = curve->Eval((limits.GetLow() + limits.GetHigh()) / 2);
  ExpectNear(spline.GetCurve()->Eval(spline.GetCurve()->GetParam(middle)), middle, kResolution);
  EXPECT_EQ(spline.IsALine(), shape.type == QRVTypeCode::Line);
  EXPECT_EQ(spline.IsACircle(), shape.type == QRVTypeCode::Circle);
  if (shape.type == QRVTypeCode::Circle) {
    EXPECT_NEAR(static_cast<const QRVCircle*>(curve)->GetRadius(), 5, kResolution);
  }

  const QRVZLPCurve bumped(nullptr, QRVKernelSplineThrough(factory, Sampled(shape, true)));
  EXPECT_EQ(bumped.ExtractCanonicalGeometry(), nullptr);
  EXPECT_FALSE(bumped.IsALine() || bumped.IsACircle());
}

INSTANTIATE_TEST_SUITE_P(Shapes, SampledCurve, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<CurveCase>& info) {
                           return std::string(info.param.name);
                         });

namespace {
struct SurfaceCase {
  const char* name;
  // The radius at height z, over the heights 0 to 10.
  std::function<double(double)> radius;
  unsigned int type;
};
QRV_PARAM_PRINTER(SurfaceCase)

// Rows across the turn, points up the axis: a spline with its circles along u.
std::vector<std::vector<QRVMathPoint>> Rows(const SurfaceCase& shape, bool bumped) {
  std::vector<std::vector<QRVMathPoint>> rows;
  for (int i = 0; i <= kSurfaceSamples; ++i) {
    const double angle = 2.0 * i / kSurfaceSamples;
    rows.emplace_back();
    for (int j = 0; j <= kSurfaceSamples; ++j) {
      const double z = 10.0 * j / kSurfaceSamples, r = shape.radius(z);
      rows.back().emplace_back(r * std::cos(angle), r * std::sin(angle), z);
    }
  }
  QRVMathPoint& middle = rows[kSurfaceSamples / 2][kSurfaceSamples / 2];
  if (bumped) middle = middle + QRVMathVector(middle.GetX(), middle.GetY(), 0) * (kBump / 5);
  return rows;
}

const SurfaceCase kSurfaces[] = {
    {"CylinderOfRadiusFive", [](double) { return 5.0; }, QRVTypeCode::Cylinder},
    {"Cone", [](double z) { return 4 + 0.5 * z; }, QRVTypeCode::Cone},
};
}  // namespace

class SampledSurface : public testing::TestWithParam<SurfaceCase> {};

TEST_P(SampledSurface, IsRecognisedWithItsNormalUnlessBumped) {
  const SurfaceCase& shape = GetParam();
  QRVGeoFactory factory;
  QRVSurface* spline = QRVKernelSplineThrough(factory, Rows(shape, false));
  const QRVGeometry* found = QRVZLPGeometry(nullptr, spline).ExtractCanonicalGeometry();
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->GetTypeCode(), shape.type);
  const auto* surface = static_cast<const QRVElementarySurface*>(found);
  // Points of the spline lie on it, with the same normal.
  const QRVSurLimits limits = spline->GetLimits();
  for (const double ratio : {0.1, 0.5, 0.9}) {
    const QRVSurParam param(limits.GetLow().GetParamU() * (1 - ratio) + limits.GetHigh().GetParamU() * ratio,
                            limits.GetLow().GetParamV() * (1 - ratio) + limits.GetHigh().GetParamV() * ratio);
    const QRVMathPoint point = spline->EvalPoint(param);
    const QRVSurParam foot = surface->GetParam(point);
    ExpectNear(surface->EvalPoint(foot), point, kResolution);
    EXPECT_GT(surface->EvalNormal(foot) * spline->EvalNormal(param), 0.999);
  }
  if (shape.type == QRVTypeCode::Cylinder) {
    EXPECT_NEAR(static_cast<const QRVCylinder*>(surface)->GetRadius(), 5, kResolution);
  }
  // The sampled span of two radians, from the start of the circles.
  EXPECT_NEAR(surface->GetLimits().GetHigh().GetParamU() - surface->GetLimits().GetLow().GetParamU(), 2,
              kResolution);

  EXPECT_EQ(
      QRVZLPGeometry(nullptr, QRVKernelSplineThrough(factory, Rows(shape, true))).ExtractCanonicalGeometry(),
      nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SampledSurface, testing::ValuesIn(kSurfaces),
                         [](const testing::TestParamInfo<SurfaceCase>& info) {
                           return std::string(info.param.name);
                         });

// The circle recognised in a spline is made through the spline's start and begins there at 0. Samples a
// little off one plane, as a curve developed from a bend brings, tilt the circle's plane against the
// start, which may then read a rounding below the seam: taken as a whole turn, it would put the end a turn
// too far, and an edge that takes the arc from 0 would run once round the circle and more. Arcs of
// several sizes from starts all round, in both senses.
TEST(SampledArc, BeginsAtItsCirclesSeamAndRunsItsOwnTurn) {
  QRVGeoFactory factory;
  for (const double sweep : {0.4, 2.42, 4.5})
    for (int k = 0; k < 12; ++k)
      for (const double sense : {1.0, -1.0}) {
        const double from = 2 * QRVPI * k / 12 + 0.1;
        std::vector<QRVMathPoint> points;
        for (int i = 0; i <= kCurveSamples; ++i) {
          const double s = static_cast<double>(i) / kCurveSamples, angle = from + sense * sweep * s;
          points.push_back(QRVMathPoint(4.1 * std::cos(angle) - 3, 4.1 * std::sin(angle) + 55.7,
                                        1e-6 * std::sin(3 * QRVPI * s + k)));
        }
        const QRVZLPCurve spline(nullptr, QRVKernelSplineThrough(factory, points));
        const auto* circle = dynamic_cast<const QRVCircle*>(spline.ExtractCanonicalGeometry());
        ASSERT_NE(circle, nullptr) << sweep << " from " << from;
        const QRVCrvLimits limits = circle->GetLimits();
        EXPECT_NEAR(limits.GetLow(), 0, 1e-9) << sweep << " from " << from << " sense " << sense;
        EXPECT_NEAR(limits.GetHigh() - limits.GetLow(), sweep, kResolution)
            << sweep << " from " << from << " sense " << sense;
      }
}

// The kernel sweeps each half arc into an extrusion; both come back as half cylinders of radius 5 on
// surfaces of their own, spanning half a turn, and the wall is round.
TEST(KernelImport, ExtrusionOfACircleComesBackAsCylinders) {
  QRVGeoFactory factory;
  QRVBody* profile = factory.CreateBody();
  CircleWire(*profile, QRVMathPlane(QRVMathPoint(10, 0, 0), QRVMathK), 5);

  QRVBody* tube = QRVKernelExtrude(factory, *profile, {0, 0, 20});
  ASSERT_NE(tube, nullptr);
  const QRVList<QRVCell*> faces = tube->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 2);
  for (QRVCell* cell : faces) {
    const auto* face = static_cast<QRVFace*>(cell);
    ASSERT_EQ(face->GetSurface()->GetTypeCode(), QRVTypeCode::Cylinder);
    const auto* cylinder = static_cast<const QRVCylinder*>(face->GetSurface());
    EXPECT_NEAR(cylinder->GetRadius(), 5, 1e-9);
    EXPECT_NEAR(cylinder->GetLimits().GetHigh().GetParamU() - cylinder->GetLimits().GetLow().GetParamU(),
                QRVPI, 1e-9);
    EXPECT_TRUE(QRVZLPFace(nullptr, const_cast<QRVFace*>(face)).IsCylindrical());
  }
  EXPECT_NE(static_cast<QRVFace*>(faces[1])->GetSurface(), static_cast<QRVFace*>(faces[2])->GetSurface());
}
