// The factory's points, curves, surfaces and laws. Degenerate input gives null.
#include <Geom2d_Line.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
double ModelSize() { return QRVGetDefaultTolerance().GetModelSize(); }

template <class T>
T* MakeCurve(QRVGeoFactory& factory, Handle(Geom_Curve) curve, const QRVCrvLimits& limits) {
  // The kernel curve may run on without end or close on itself; the limits alone say which stretch
  // of it the new object covers.
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve = std::move(curve);
  return factory.Make<T>(std::move(kernel), limits);
}

template <class T>
T* MakeSurface(QRVGeoFactory& factory, Handle(Geom_Surface) surface, const QRVSurLimits& limits) {
  auto kernel = std::make_unique<QRVKernelSurface>();
  kernel->surface = std::move(surface);
  return factory.Make<T>(std::move(kernel), limits);
}

// A plane has no natural bounds, so it gets a square of twice the model size a side, centred on
// its own origin rather than the model's.
QRVSurLimits AboutOrigin() { return {-ModelSize(), ModelSize(), -ModelSize(), ModelSize()}; }

// The first direction becomes the kernel's X axis, so angle 0 of a circle or an ellipse lies along
// it and angles grow counter-clockwise about the normal.
gp_Ax2 PlaneSystem(const QRVMathPlane& plane) {
  return {ToKernel(plane.GetOrigin()), ToKernelDir(plane.GetNormal()),
          ToKernelDir(plane.GetFirstDirection())};
}

TColStd_Array1OfReal Reals(const std::vector<double>& values) {
  // Kernel arrays are indexed from 1 here and vectors from 0, hence the shift by one.
  TColStd_Array1OfReal array(1, static_cast<int>(values.size()));
  for (int i = 1; i <= array.Upper(); ++i) array(i) = values[i - 1];
  return array;
}

TColStd_Array1OfInteger Integers(const std::vector<int>& values) {
  TColStd_Array1OfInteger array(1, static_cast<int>(values.size()));
  for (int i = 1; i <= array.Upper(); ++i) array(i) = values[i - 1];
  return array;
}
}  // namespace

QRVCartesianPoint* QRVGeoFactory::CreateCartesianPoint(const QRVMathPoint& point) {
  return Make<QRVCartesianPoint>(point);
}

QRVMacroPoint* QRVGeoFactory::CreateMacroPoint(const QRVMathPoint& point) {
  return Make<QRVMacroPoint>(point);
}

QRVPointOnSurface* QRVGeoFactory::CreatePointOnSurface(QRVSurface& surface, const QRVSurParam& param) {
  return Make<QRVPointOnSurface>(surface, param);
}

QRVPointOnEdgeCurve* QRVGeoFactory::CreatePointOnEdgeCurve(QRVEdgeCurve& curve, const QRVCrvParam& param) {
  return Make<QRVPointOnEdgeCurve>(curve, param);
}

QRVLine* QRVGeoFactory::CreateLine(const QRVMathPoint& start, const QRVMathPoint& end) {
  const double length = start.DistanceTo(end);
  // The test comes before the direction is made, because a null vector has none. The kernel's line
  // has a unit direction, so its parameter is a length: from (0,0,0) to (3,4,0) the direction is
  // (0.6,0.8,0) and the limits are 0 to 5.
  if (length <= Resolution()) return nullptr;
  return MakeCurve<QRVLine>(*this, new Geom_Line(ToKernel(start), ToKernelDir(end - start)), {0, length});
}

QRVLine* QRVGeoFactory::CreateLine(const QRVMathPoint& origin, const QRVMathVector& direction) {
  if (direction.IsNull(GetTolerance().EpsgForRelativeTest())) return nullptr;
  return MakeCurve<QRVLine>(*this, new Geom_Line(ToKernel(origin), ToKernelDir(direction)),
                            {-ModelSize(), ModelSize()});
}

QRVCircle* QRVGeoFactory::CreateCircle(const QRVMathPlane& plane, double radius, double startAngle,
                                       double endAngle) {
  // Angles are in radians and must rise, so an arc across angle 0 needs an end beyond 2 pi: a half
  // circle from 3 pi/2 ends at 5 pi/2, not at pi/2.
  if (radius <= Resolution() || endAngle <= startAngle) return nullptr;
  return MakeCurve<QRVCircle>(*this, new Geom_Circle(PlaneSystem(plane), radius), {startAngle, endAngle});
}

QRVEllipse* QRVGeoFactory::CreateEllipse(const QRVMathPlane& plane, double firstRadius, double secondRadius,
                                         double startAngle, double endAngle) {
  // The kernel wants the larger radius first. Once the first is known to be no smaller than the
  // second, only the second has to be compared with the resolution. Equal radii pass.
  if (secondRadius <= Resolution() || firstRadius < secondRadius || endAngle <= startAngle) return nullptr;
  return MakeCurve<QRVEllipse>(*this, new Geom_Ellipse(PlaneSystem(plane), firstRadius, secondRadius),
                               {startAngle, endAngle});
}

QRVSplineCurve* QRVGeoFactory::CreateSplineCurve(const std::vector<QRVMathPoint>& poles,
                                                 const std::vector<double>& weights,
                                                 const std::vector<double>& knots,
                                                 const std::vector<int>& multiplicities, int degree) {
  // Only the counts are looked at here. Whether degree, multiplicities and poles agree is left to
  // the kernel's constructor, whose failure is caught below and gives null. Four poles of degree 3
  // with knots {0,1} and multiplicities {4,4} agree, since 4 + 4 = 4 + 3 + 1.
  if (poles.size() < 2 || knots.size() < 2 || knots.size() != multiplicities.size()) return nullptr;
  TColgp_Array1OfPnt points(1, static_cast<int>(poles.size()));
  for (int i = 1; i <= points.Upper(); ++i) points(i) = ToKernel(poles[i - 1]);
  try {
    // Without weights the curve is made non-rational.
    Handle(Geom_BSplineCurve) curve =
        weights.empty()
            ? new Geom_BSplineCurve(points, Reals(knots), Integers(multiplicities), degree)
            : new Geom_BSplineCurve(points, Reals(weights), Reals(knots), Integers(multiplicities), degree);
    return MakeCurve<QRVSplineCurve>(*this, curve, {curve->FirstParameter(), curve->LastParameter()});
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

QRVPCurve* QRVGeoFactory::CreatePCurveLine(QRVSurface& surface, const QRVSurParam& start,
                                           const QRVSurParam& end) {
  // The parameter is a length in the (u,v) plane, not in space: from (1,2) to (4,6) it runs from 0
  // to 5, whatever the surface makes of that stretch.
  const gp_Pnt2d a(start.GetParamU(), start.GetParamV()), b(end.GetParamU(), end.GetParamV());
  const double length = a.Distance(b);
  if (length <= GetTolerance().EpsgForLengthTest()) return nullptr;
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve2d = new Geom2d_Line(a, gp_Dir2d(gp_Vec2d(a, b)));
  return Make<QRVPCurve>(std::move(kernel), QRVCrvLimits(0, length), surface);
}

QRVPCurve* QRVGeoFactory::CreateIsoCurve(QRVSurface& surface, bool isoU, double value) {
  // The curve stays at the given value in one parameter and spans the surface's limits in the
  // other. Its line starts at 0 in the running parameter with a unit direction, so the curve's
  // parameter is the surface's own and the limits carry over unchanged. On a sphere, isoU at 1
  // gives the points (1,t) with t from -pi/2 to pi/2.
  const QRVSurLimits limits = surface.GetLimits();
  const double low = isoU ? limits.GetLow().GetParamV() : limits.GetLow().GetParamU();
  const double high = isoU ? limits.GetHigh().GetParamV() : limits.GetHigh().GetParamU();
  auto kernel = std::make_unique<QRVKernelCurve>();
  kernel->curve2d = isoU ? new Geom2d_Line(gp_Pnt2d(value, 0), gp_Dir2d(0, 1))
                         : new Geom2d_Line(gp_Pnt2d(0, value), gp_Dir2d(1, 0));
  return Make<QRVPCurve>(std::move(kernel), QRVCrvLimits(low, high), surface);
}

QRVEdgeCurve* QRVGeoFactory::CreateEdgeCurve(QRVCurve& curve, const QRVCrvLimits&, double tolerance) {
  return Make<QRVEdgeCurve>(curve, tolerance);
}

QRVPlane* QRVGeoFactory::CreatePlane(const QRVMathPlane& plane) {
  const gp_Ax3 system(ToKernel(plane.GetOrigin()), ToKernelDir(plane.GetNormal()),
                      ToKernelDir(plane.GetFirstDirection()));
  return MakeSurface<QRVPlane>(*this, new Geom_Plane(system), AboutOrigin());
}

QRVPlane* QRVGeoFactory::CreatePlane(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& c) {
  // The norm of the cross product is twice the area of the triangle, an area and no length, so it
  // is compared with the resolution squared. Points on one line or falling together give zero and
  // are refused.
  if (((b - a) ^ (c - a)).Norm() <= Resolution() * Resolution()) return nullptr;
  return CreatePlane(QRVMathPlane(a, b, c));
}

QRVCylinder* QRVGeoFactory::CreateCylinder(const QRVMathAxis& axis, double radius, double axialStart,
                                           double axialEnd, double startAngle, double endAngle) {
  if (radius <= Resolution()) return nullptr;
  // Surface limits are ordered low u, high u, low v, high v. On a cylinder u is the angle and v
  // the height, so the angles go first although they come last among the arguments.
  return MakeSurface<QRVCylinder>(*this, new Geom_CylindricalSurface(ToKernel(axis), radius),
                                  {startAngle, endAngle, axialStart, axialEnd});
}

// The kernel's cone takes the half apex angle, pi/2 less the angle from the base plane. A cone nearly
// upright is still one while its radius changes by more than the resolution over its slant, as between
// two circles of nearly equal radii far apart, and its apex lies within the model; one that cannot be
// told from a cylinder there is refused.
QRVCone* QRVGeoFactory::CreateCone(const QRVMathAxis& axis, double radius, double angle, double startAngle,
                                   double endAngle, double slantStart, double slantEnd) {
  const double semiAngle = QRVPIBY2 - angle;
  const double angular = GetTolerance().GetResolution(1);
  // For example, with a half apex angle of 1e-6, within the angular tolerance, and slant limits 0
  // to 10000, the radius changes by about 0.01, which has to exceed the resolution. With radius 1
  // the apex lies about 1e6 away, so the cone is refused when the model size is smaller than that.
  const bool upright =
      semiAngle <= 0 ||
      (semiAngle <= angular && (std::abs(slantEnd - slantStart) * std::sin(semiAngle) <= Resolution() ||
                                radius > GetTolerance().GetModelSize() * std::tan(semiAngle)));
  // Radius 0 is allowed and puts the apex at the origin of the slant. An angle near 0 would
  // flatten the cone into its base plane.
  if (radius < 0 || upright || angle <= angular) return nullptr;
  return MakeSurface<QRVCone>(*this, new Geom_ConicalSurface(ToKernel(axis), semiAngle, radius),
                              {startAngle, endAngle, slantStart, slantEnd});
}

QRVTorus* QRVGeoFactory::CreateTorus(const QRVMathAxis& axis, double majorRadius, double minorRadius,
                                     double startAngle, double endAngle) {
  if (minorRadius <= Resolution() || majorRadius <= Resolution()) return nullptr;
  // Only the turn about the axis can be limited; the tube keeps its full circle in v.
  return MakeSurface<QRVTorus>(*this, new Geom_ToroidalSurface(ToKernel(axis), majorRadius, minorRadius),
                               {startAngle, endAngle, 0, 2 * QRVPI});
}

QRVSurface* QRVGeoFactory::CreateSphere(const QRVMathAxis& axis, double radius) {
  if (radius <= Resolution()) return nullptr;
  // The object is a QRVSplineSurface, but the kernel surface in it is a sphere, so code that takes
  // the kernel surface of this class for a B-spline would go wrong. Its u is the longitude and its
  // v the latitude.
  return MakeSurface<QRVSplineSurface>(*this, new Geom_SphericalSurface(ToKernel(axis), radius),
                                       {0, 2 * QRVPI, -QRVPIBY2, QRVPIBY2});
}

QRVExtrusion* QRVGeoFactory::CreateExtrusion(QRVCurve& profile, const QRVMathVector& direction,
                                             double startLength, double endLength) {
  // A curve without a kernel curve in space, such as a p-curve made above with only curve2d set,
  // cannot be extruded.
  if (direction.IsNull(GetTolerance().EpsgForRelativeTest()) || !profile.Kernel().curve) return nullptr;
  auto kernel = std::make_unique<QRVKernelSurface>();
  // The direction is normalised, so the lengths are distances whatever the size of the vector:
  // (0,0,10) with lengths 0 to 5 gives a height of 5. The u parameter is that of the profile.
  kernel->surface = new Geom_SurfaceOfLinearExtrusion(profile.Kernel().curve, ToKernelDir(direction));
  const QRVCrvLimits range = profile.GetLimits();
  return Make<QRVExtrusion>(std::move(kernel),
                            QRVSurLimits(range.GetLow(), range.GetHigh(), startLength, endLength), profile);
}

QRVSplineSurface* QRVGeoFactory::CreateSplineSurface(const std::vector<std::vector<QRVMathPoint>>& poles,
                                                     const std::vector<double>& uKnots,
                                                     const std::vector<int>& uMultiplicities,
                                                     const std::vector<double>& vKnots,
                                                     const std::vector<int>& vMultiplicities, int uDegree,
                                                     int vDegree) {
  if (poles.size() < 2 || poles.front().size() < 2) return nullptr;
  // Rows run along u and columns along v. The first row sets the width, and every other row must
  // have at least as many poles.
  TColgp_Array2OfPnt points(1, static_cast<int>(poles.size()), 1, static_cast<int>(poles.front().size()));
  for (int i = 1; i <= points.UpperRow(); ++i)
    for (int j = 1; j <= points.UpperCol(); ++j) points(i, j) = ToKernel(poles[i - 1].at(j - 1));
  try {
    Handle(Geom_BSplineSurface) surface =
        new Geom_BSplineSurface(points, Reals(uKnots), Reals(vKnots), Integers(uMultiplicities),
                                Integers(vMultiplicities), uDegree, vDegree);
    double u0, u1, v0, v1;
    surface->Bounds(u0, u1, v0, v1);
    return MakeSurface<QRVSplineSurface>(*this, surface, {u0, u1, v0, v1});
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

QRVConstantLaw* QRVGeoFactory::CreateConstantLaw(double value) { return Make<QRVConstantLaw>(value); }

QRVSampledLaw* QRVGeoFactory::CreateSampledLaw(std::vector<double> parameters, std::vector<double> values) {
  // Equal neighbours pass, so {0,1,1,2} is accepted and {0,2,1} refused. Saving reads a value for
  // each parameter, so the two lists must be equally long.
  if (parameters.empty() || !std::is_sorted(parameters.begin(), parameters.end())) return nullptr;
  return Make<QRVSampledLaw>(std::move(parameters), std::move(values));
}

QRVCompositeLaw* QRVGeoFactory::CreateCompositeLaw(std::vector<double> parameters,
                                                   std::vector<double> values) {
  if (parameters.empty() || !std::is_sorted(parameters.begin(), parameters.end())) return nullptr;
  return Make<QRVCompositeLaw>(std::move(parameters), std::move(values));
}
