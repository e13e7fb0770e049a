// Free-form makers. The spline between two points is a Bezier in Hermite form: with the chord L as the speed
// at both ends, the cubic has the poles P0, P0 + T0 L / 3, P1 - T1 L / 3, P1, and the quintic, which also
// meets the curvature vectors k0 and k1 (second derivatives L^2 k), the poles P0, P0 + T0 L / 5, P0 + 2 T0 L
// / 5 + k0 L^2 / 20, and their mirror at P1. On a support the same is done in (u, v), where the tangents and
// second derivatives are those of the surface's parametrisation.
#include "QRVOperatorSupport.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <cmath>

#include "QRVBody.h"
#include "QRVCellBuild.h"
#include "QRVDistanceMin.h"
#include "QRVEdge.h"
#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVTopSplines.h"

namespace {

const QRVTolerance& Tolerance = QRVGetDefaultTolerance();
// The number of steps, not of points: a spline on a support is sampled at t = k / 32 for k from 0
// to 32, so both ends are among the 33 samples.
const int SupportSamples = 32;

// Hermite data at the two ends, in any space of dimension N: value, first and second derivative.
template <class V>
struct Hermite {
  // Derivatives are taken over a parameter that runs from 0 to 1. The order of the members
  // matters, since both uses fill the struct by position.
  V p0, d0, s0, p1, d1, s1;
  // One flag serves both ends, as it sets the degree: an end without a curvature of its own then
  // takes part in the quintic with a null second derivative.
  bool curvature;
  // A Bezier of degree n leaves its first pole with derivative n (P1 - P0) and second derivative n
  // (n - 1) (P2 - 2 P1 + P0), hence the divisions by 3, 5 and 20. In one dimension, p0 = 0, d0 =
  // 10 and s0 = 20 give the quintic the poles 0, 2 and 4 + 1 = 5 at its start. At the other end
  // the first derivative counts backwards but the second keeps its sign.
  std::vector<V> Poles() const {
    if (!curvature) return {p0, p0 + d0 / 3, p1 - d1 / 3, p1};
    return {p0, p0 + d0 / 5, p0 + 2 * d0 / 5 + s0 / 20, p1 - 2 * d1 / 5 + s1 / 20, p1 - d1 / 5, p1};
  }
};

// The operators are just those Hermite::Poles needs: sum, difference, a factor on the left and a
// divisor on the right. Any other type given to Hermite must have the same four.
struct Vec2 {
  double u, v;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.u + b.u, a.v + b.v}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.u - b.u, a.v - b.v}; }
  friend Vec2 operator*(double k, Vec2 a) { return {k * a.u, k * a.v}; }
  friend Vec2 operator/(Vec2 a, double k) { return {a.u / k, a.v / k}; }
};
// Wraps the host's vector for Hermite. Points go in as vectors from QRVMathO and have to be added
// to it again on the way out.
struct Vec3 {
  QRVMathVector v;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.v + b.v}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.v - b.v}; }
  friend Vec3 operator*(double k, Vec3 a) { return {k * a.v}; }
  friend Vec3 operator/(Vec3 a, double k) { return {a.v / k}; }
};

// The (u, v) derivatives that give a 3D first derivative d1 and second derivative d2 through the surface: d1
// = Su u' + Sv v', and d2 = Su u'' + Sv v'' + Suu u'^2 + 2 Suv u' v' + Svv v'^2, each solved in the least
// squares sense.
void OnSurface(const Handle(Geom_Surface) & surface, double u, double v, const QRVMathVector& d1,
               const QRVMathVector& d2, Vec2& first, Vec2& second) {
  gp_Pnt p;
  gp_Vec su, sv, suu, svv, suv;
  surface->D2(u, v, p, su, sv, suu, svv, suv);
  // Normal equations of the least squares problem, solved by Cramer's rule; a part of rhs along
  // the surface normal drops out. With perpendicular derivatives of lengths 2 and 1, as on a
  // cylinder of radius 2, a = 4, b = 0 and c = 1; a rhs of length 6 along su gives e = 12, so u' =
  // 12 / 4 = 3.
  const auto solve = [&](const gp_Vec& rhs) {
    const double a = su * su, b = su * sv, c = sv * sv, e = su * rhs, f = sv * rhs, det = a * c - b * b;
    // The determinant is the squared length of su x sv. It vanishes where the two derivatives are
    // parallel or one is null, as at the pole of a sphere, and there no (u, v) direction can be
    // solved for.
    if (std::abs(det) <= Tolerance.EpsgForRelativeTest()) QRV_OPERATOR_FAIL(DegenerateSurface);
    return Vec2{(c * e - b * f) / det, (a * f - b * e) / det};
  };
  // The first derivative has to be solved before the second, which subtracts the bending that the
  // surface itself adds at that speed.
  first = solve(ToKernel(d1));
  second =
      solve(ToKernel(d2) - (first.u * first.u * suu + 2 * first.u * first.v * suv + first.v * first.v * svv));
}

}  // namespace

QRVStableSplineOperator::QRVStableSplineOperator(QRVGeoFactory* factory, QRVTopData* topData, int count,
                                                 QRVBody* const* points, const QRVMathVector* tangents,
                                                 const QRVMathVector* constraints, const int* types)
    : QRVTopOperator(factory, topData) {
  // The arrays are read here, entry by entry. Null points leave no ends, which RunOperator refuses
  // with BadArgument; missing tangents become default vectors, and missing types mean Tangent, for
  // which the constraint is not used.
  for (int i = 0; points && i < count; ++i)
    _ends.push_back({points[i], tangents ? tangents[i] : QRVMathVector(),
                     constraints ? constraints[i] : QRVMathVector(), types ? types[i] : Tangent});
}

// The spline runs on one face of the support: the one nearest its start point. A start on an edge or a
// vertex takes the first face of the support around that cell.
QRVFace* QRVStableSplineOperator::FaceUnder(QRVBody* point) const {
  // Null is returned just for a support without faces; RunOperator turns that into NoSupport.
  const auto faces = _support->GetAllCells(2);
  if (faces.IsEmpty()) return nullptr;
  // The distance run is a helper step, so it gets no journal and its work stays out of this
  // operator's own.
  const QRVTopData quiet(nullptr, nullptr);
  QRVDistanceMinTopo nearest(GetFactory(), &quiet, point, _support);
  nearest.Run();
  QRVCell *onPoint = nullptr, *cell = nullptr;
  nearest.GetSupportCells(onPoint, cell);
  // Climbs from the cell nearest the point, for example vertex to edge to face, taking the first
  // cell above at each step. Lists here count from 1.
  while (cell && !dynamic_cast<QRVFace*>(cell)) {
    const auto above = cell->GetCellsAbove(_support);
    cell = above.IsEmpty() ? nullptr : above[1].cell;
  }
  // The climb can end without a face, as on an edge of the support that bounds none; the support's
  // first face then serves.
  return cell ? static_cast<QRVFace*>(cell) : static_cast<QRVFace*>(faces[1]);
}

int QRVStableSplineOperator::RunOperator() {
  if (_ends.size() != 2) QRV_OPERATOR_FAIL(BadArgument);
  QRVVertex* from = QRVCellBuild::PointVertex(_ends[0].point);
  QRVVertex* to = QRVCellBuild::PointVertex(_ends[1].point);
  const QRVMathPoint p0 = from->GetMathPoint(), p1 = to->GetMathPoint();
  // The chord is the speed at both ends and scales every derivative below, so coincident points
  // would leave a spline with no tangents to follow.
  const double chord = p0.DistanceTo(p1);
  if (chord <= Tolerance.GetResolution()) QRV_OPERATOR_FAIL(CoincidentPoints);
  // Has to come before the tangents are made into directions. Their length plays no part
  // afterwards: (0, 0, 1) and (0, 0, 5) give the same spline.
  for (const End& end : _ends)
    if (end.tangent.IsNull(Tolerance.EpsgForRelativeTest())) QRV_OPERATOR_FAIL(DegenerateDirection);
  // One end with curvature is enough to raise the whole spline to the quintic.
  const bool curvature = _ends[0].type == TangentAndCurvature || _ends[1].type == TangentAndCurvature;
  const auto second = [&](const End& end) {
    // At constant speed L the second derivative is L^2 times the curvature vector. A chord of 10
    // and a curvature of 0.1 give 100 * 0.1 = 10, which moves the third pole by 10 / 20 = 0.5.
    return end.type == TangentAndCurvature ? chord * chord * end.constraint : QRVMathVector();
  };
  const QRVMathVector d0 = chord * QRVMathDirection(_ends[0].tangent),
                      d1 = chord * QRVMathDirection(_ends[1].tangent);
  const int degree = curvature ? 5 : 3;
  const std::vector<double> knots{0, 1};
  // Full multiplicity at both knots makes the spline a single Bezier span through its end poles.
  // The count agrees with the poles: for degree 5, 6 + 6 = 12 multiplicities for 6 poles + 5 + 1.
  const std::vector<int> multiplicities{degree + 1, degree + 1};

  // The result has vertices of its own at the two positions; the input vertices are used as
  // sources in the journal.
  QRVBody* body = GetFactory()->CreateBody();
  QRVVertex* start = body->CreateVertex(p0);
  QRVVertex* end = body->CreateVertex(p1);
  QRVEdge* edge;
  if (!_support) {
    const Hermite<Vec3> h{{p0 - QRVMathO},    {d0},     {second(_ends[0])}, {p1 - QRVMathO}, {d1},
                          {second(_ends[1])}, curvature};
    std::vector<QRVMathPoint> poles;
    for (const Vec3& pole : h.Poles()) poles.push_back(QRVMathO + pole.v);
    QRVSplineCurve* curve = GetFactory()->CreateSplineCurve(poles, {}, knots, multiplicities, degree);
    edge = QRVCellBuild::Edge(*body, *curve, {0, 1}, *start, *end);
  } else {
    // The start point alone picks the face, and the end point gets its parameters on that same
    // surface, so the spline runs on one surface from end to end.
    QRVFace* face = FaceUnder(_ends[0].point);
    if (!face) QRV_OPERATOR_FAIL(NoSupport);
    QRVSurface& surface = *face->GetSurface();
    const Handle(Geom_Surface)& kernel = surface.Kernel().surface;
    const QRVSurParam uv0 = surface.GetParam(p0), uv1 = surface.GetParam(p1);
    Vec2 t0, s0, t1, s1;
    // Each end is solved at its own (u, v), because the surface's derivatives differ from point to
    // point.
    QRV_KERNEL(OnSurface(kernel, uv0.GetParamU(), uv0.GetParamV(), d0, second(_ends[0]), t0, s0));
    QRV_KERNEL(OnSurface(kernel, uv1.GetParamU(), uv1.GetParamV(), d1, second(_ends[1]), t1, s1));
    // From here the spline is built in the parameter plane, and the 3D curve is derived from it.
    const Hermite<Vec2> h{
        {uv0.GetParamU(), uv0.GetParamV()}, t0, s0, {uv1.GetParamU(), uv1.GetParamV()}, t1, s1, curvature};
    const std::vector<Vec2> poles = h.Poles();
    TColgp_Array1OfPnt2d poles2d(1, int(poles.size()));
    for (std::size_t i = 0; i < poles.size(); ++i)
      poles2d.SetValue(int(i) + 1, gp_Pnt2d(poles[i].u, poles[i].v));
    TColStd_Array1OfReal knotArray(1, 2);
    TColStd_Array1OfInteger multArray(1, 2);
    knotArray.SetValue(1, 0), knotArray.SetValue(2, 1);
    multArray.SetValue(1, degree + 1), multArray.SetValue(2, degree + 1);
    Handle(Geom2d_BSplineCurve) curve2d = new Geom2d_BSplineCurve(poles2d, knotArray, multArray, degree);
    // The 3D curve follows the p-curve's parameter: points of the surface at the same parameters.
    TColgp_Array1OfPnt points(1, SupportSamples + 1);
    TColStd_Array1OfReal params(1, SupportSamples + 1);
    // Giving the fit the same t as the p-curve is what makes equal parameters of both curves mean
    // the same point, up to the fit's tolerance. Spacing the samples by length instead would break
    // that match.
    for (int k = 0; k <= SupportSamples; ++k) {
      const double t = double(k) / SupportSamples;
      points.SetValue(k + 1, kernel->Value(curve2d->Value(t).X(), curve2d->Value(t).Y()));
      params.SetValue(k + 1, t);
    }
    // The fit may use degrees 3 to 8 with C2 continuity. As its parameters start at 0 and end at
    // 1, the curve can be wrapped on the same range as the p-curve.
    GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, Tolerance.LargeEpsgForLengthTest());
    if (!fit.IsDone()) QRV_OPERATOR_FAIL(Kernel);
    QRVCurve* curve = QRVKernelBridge::CurveOf(*GetFactory(), fit.Curve(), 0, 1);
    edge = QRVCellBuild::Edge(*body, *curve, {0, 1}, *start, *end);
    // The first member, the 3D curve, stays null: a p-curve is described by its 2D curve and the
    // surface passed with it.
    auto kernelCurve = std::make_unique<QRVKernelCurve>(QRVKernelCurve{nullptr, curve2d});
    edge->GetEdgeCurve()->AddPCurve(
        *GetFactory()->Make<QRVPCurve>(std::move(kernelCurve), QRVCrvLimits(0, 1), surface));
    // The face is recorded as carrier of the edge and of both vertices, so the point result cells
    // know the support as well as the curve does.
    for (QRVCell* laid :
         {static_cast<QRVCell*>(edge), static_cast<QRVCell*>(start), static_cast<QRVCell*>(end)})
      laid->AddCarrier(*face);
  }
  body->AddDomain(*QRVCellBuild::Wire(*body, {{edge, 1}}));
  const QRVJournalWriter journal(GetJournal());
  // The edge comes from both input vertices, and each new vertex from the one at its own end.
  journal.Created({from, to}, edge);
  journal.Created({from}, start);
  journal.Created({to}, end);
  journal.Commit();
  SetResult(body);
  return 0;
}

QRVStableSplineOperator* QRVCreateTopStableSplineOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                          int count, QRVBody* const* points,
                                                          const QRVMathVector* tangents,
                                                          const QRVMathVector* constraints,
                                                          const int* types) {
  return new QRVStableSplineOperator(factory, topData, count, points, tangents, constraints, types);
}

// Gives null, rather than an operator failure, for fewer than two points, for neighbours within
// the resolution, and when the kernel reports no result. Points that coincide without being
// neighbours pass, so a run may return to its start; the curve is still built as a non-periodic
// one.
QRVCurve* QRVCreateCurveThroughPoints(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points) {
  if (points.size() < 2) return nullptr;
  const double resolution = factory.GetTolerance().GetResolution();
  Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, int(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0 && points[i].DistanceTo(points[i - 1]) <= resolution) return nullptr;
    through->SetValue(int(i) + 1, ToKernel(points[i]));
  }
  const auto interpolate = [&]() -> QRVCurve* {
    // The kernel refuses neighbours closer than the tolerance it is given. A thousandth of the
    // resolution keeps that test looser than the one in the loop above, so points accepted there
    // are not refused here.
    GeomAPI_Interpolate interpolation(through, false, resolution * 1e-3);
    interpolation.Perform();
    if (!interpolation.IsDone()) return nullptr;
    const Handle(Geom_BSplineCurve) spline = interpolation.Curve();
    return QRVKernelBridge::CurveOf(factory, spline, spline->FirstParameter(), spline->LastParameter());
  };
  QRVCurve* curve = QRV_KERNEL(interpolate());
  return curve;
}

// --- chains

namespace {

// The trim limits the conversions to the wanted stretch. It is also what lets a line be converted
// at all, since an unbounded line has no spline form.
Handle(Geom_Curve) Stretch(const QRVCurve& curve, const QRVCrvLimits& limits) {
  return new Geom_TrimmedCurve(curve.Kernel().curve, limits.GetLow(), limits.GetHigh());
}

// A trimmed periodic curve takes its range on the turn the kernel chooses: a spline made from it is put
// back on the range asked for, which is only shifted by whole turns.
void OntoRange(const Handle(Geom_BSplineCurve) & spline, const QRVCrvLimits& limits) {
  // On a circle, a stretch asked for as [7, 8] may come back as about [0.717, 1.717]; the shift is
  // then 2 pi, and the knots land on [7, 8]. Poles and shape are untouched.
  const double shift = limits.GetLow() - spline->FirstParameter();
  if (std::abs(shift) <= Tolerance.EpsgForLengthTest()) return;
  TColStd_Array1OfReal knots(1, spline->NbKnots());
  spline->Knots(knots);
  for (int i = knots.Lower(); i <= knots.Upper(); ++i) knots(i) += shift;
  // All knots are set in one call, since moving them one by one could break their increasing order
  // midway. The caller's spline is changed in place.
  QRV_KERNEL(spline->SetKnots(knots));
}

// Looks for perpendicular feet within [low, high] and takes the nearest. The bounds let callers
// choose the right pass of a curve that comes by the point more than once.
double Foot(const gp_Pnt& point, const Handle(Geom_Curve) & curve, double low, double high) {
  GeomAPI_ProjectPointOnCurve foot(point, curve, low, high);
  if (foot.NbPoints() == 0) QRV_OPERATOR_FAIL(NotOnWire);
  return foot.LowerDistanceParameter();
}

}  // namespace

QRVCompositeCurve::QRVCompositeCurve(QRVGeoFactory* factory, std::vector<QRVCurve*> curves,
                                     std::vector<QRVCrvLimits> limits)
    : _factory(factory), _curves(std::move(curves)), _limits(std::move(limits)) {
  // Afterwards _limits runs parallel to _curves. With three curves and one given range, the first
  // curve keeps that range and the other two use their own limits.
  for (std::size_t i = _limits.size(); i < _curves.size(); ++i) _limits.push_back(_curves[i]->GetLimits());
}

// The breaks are found by projecting each joint onto the chain beyond the break before, so a chain that
// passes a point twice still maps each stretch to its own span.
QRVCurve* QRVCompositeCurve::GetCurve() {
  // Built on the first call and kept. As _chain is set last, a failure on the way leaves it null,
  // and the next call starts afresh.
  if (_chain) return _chain;
  if (_curves.empty()) QRV_OPERATOR_FAIL(NullInput);
  const double resolution = Tolerance.GetResolution();
  GeomConvert_CompCurveToBSplineCurve concatenation;
  for (std::size_t i = 0; i < _curves.size(); ++i) {
    if (!_curves[i]) QRV_OPERATOR_FAIL(NullInput);
    const Handle(Geom_BoundedCurve) piece =
        QRV_KERNEL(GeomConvert::CurveToBSplineCurve(Stretch(*_curves[i], _limits[i])));
    // A piece that does not meet the chain within the resolution stops the build. The last
    // argument asks for the piece to go after the chain when it would fit at either end, as when
    // it closes a loop.
    if (!QRV_KERNEL(concatenation.Add(piece, resolution, true))) QRV_OPERATOR_FAIL(DisconnectedCurves);
  }
  const Handle(Geom_BSplineCurve) chain = concatenation.BSplineCurve();
  // Joining lays the pieces' knots one after another, shifted and possibly scaled, so a piece's
  // own parameters say nothing on the chain. For n curves there are n + 1 breaks, and curve i
  // spans _breaks[i] to _breaks[i + 1]: three curves give four breaks.
  _breaks = {chain->FirstParameter()};
  for (std::size_t i = 1; i < _curves.size(); ++i) {
    // The low limit of each curve is taken as its joint with the curve before, evaluated on the
    // curve as given.
    const QRVMathPoint joint = _curves[i]->Eval(_limits[i].GetLow());
    _breaks.push_back(QRV_KERNEL(Foot(ToKernel(joint), chain, _breaks.back(), chain->LastParameter())));
  }
  _breaks.push_back(chain->LastParameter());
  _chain = QRVKernelBridge::CurveOf(*_factory, chain, chain->FirstParameter(), chain->LastParameter());
  return _chain;
}

QRVCrvParam QRVCompositeCurve::ChainParam(int index, const QRVCrvParam& param) {
  // Has to come first: it fills both _chain and _breaks, which the projection below reads.
  GetCurve();
  if (index < 0 || index >= int(_curves.size())) QRV_OPERATOR_FAIL(BadArgument);
  // The mapping goes through the point in space: evaluated on the original curve, then projected
  // back within that curve's own span. The index counts from 0.
  const QRVMathPoint point = _curves[index]->Eval(param);
  return QRV_KERNEL(Foot(ToKernel(point), _chain->Kernel().curve, _breaks[index], _breaks[index + 1]));
}

QRVCompositeCurve* CreateCompositeCurve(QRVGeoFactory* factory, std::vector<QRVCurve*> curves,
                                        std::vector<QRVCrvLimits> limits) {
  return new QRVCompositeCurve(factory, std::move(curves), std::move(limits));
}

// This overload maps one parameter at once and fails on a null chain; the overload with the chain
// alone returns a mapping object, or null for a null chain.
QRVCrvParam QRVPGMCreatePreciseCompositeCurveMapping(QRVCompositeCurve* chain, int index,
                                                     const QRVCrvParam& param) {
  if (!chain) QRV_OPERATOR_FAIL(NullInput);
  return chain->ChainParam(index, param);
}

// --- approximation

QRVFrFApproxCurve::QRVFrFApproxCurve(QRVGeoFactory* factory, QRVCurve* curve, const QRVCrvLimits& limits,
                                     double tolerance, int continuity, int maxSegments, int maxDegree)
    : _factory(factory),
      _curve(curve),
      _limits(limits),
      _tolerance(tolerance),
      _continuity(continuity),
      _maxSegments(maxSegments),
      _maxDegree(maxDegree) {}

int QRVFrFApproxCurve::Run() {
  if (!_curve || !_curve->Kernel().curve) QRV_OPERATOR_FAIL(NullInput);
  const GeomAbs_Shape shapes[] = {GeomAbs_C0, GeomAbs_C1, GeomAbs_C2};
  // A continuity outside 0 to 2 is brought to the nearest end: -1 gives C0 and 5 gives C2.
  GeomConvert_ApproxCurve approximation(Stretch(*_curve, _limits), _tolerance,
                                        shapes[std::clamp(_continuity, 0, 2)], _maxSegments, _maxDegree);
  // HasResult also holds for a curve that misses the tolerance within the allowed segments and
  // degree. Success here therefore does not promise the tolerance; _error tells how far off the
  // curve is.
  if (!approximation.HasResult()) QRV_OPERATOR_FAIL(Kernel);
  const Handle(Geom_BSplineCurve) spline = approximation.Curve();
  // Comes before the curve is wrapped, because the wrapper's range is read from the shifted knots.
  OntoRange(spline, _limits);
  _error = approximation.MaxError();
  _result = QRVKernelBridge::CurveOf(*_factory, spline, spline->FirstParameter(), spline->LastParameter());
  return 0;
}

QRVFrFApproxCurve* QRVCreateFrFApproxCurve(QRVGeoFactory* factory, QRVCurve* curve,
                                           const QRVCrvLimits& limits, double tolerance, int continuity,
                                           int maxSegments, int maxDegree) {
  return new QRVFrFApproxCurve(factory, curve, limits, tolerance, continuity, maxSegments, maxDegree);
}

// --- multi-forms

struct QRVFrFNurbsMultiForm::Kernel {
  // Carries a spline between Make and Read: an operation that needs the kernel makes one from the
  // arrays, changes it, and reads the arrays back.
  Handle(Geom_BSplineCurve) spline;
};

QRVFrFNurbsMultiForm::QRVFrFNurbsMultiForm(QRVCurve* curve, const QRVTolerance& tolerance)
    : _resolution(tolerance.GetResolution()) {
  if (!curve || !curve->Kernel().curve) QRV_OPERATOR_FAIL(NullInput);
  Kernel kernel{QRV_KERNEL(GeomConvert::CurveToBSplineCurve(Stretch(*curve, curve->GetLimits())))};
  // Keeps the form on the parameters of the source curve, so ranges given later for that curve
  // also hold on the form.
  OntoRange(kernel.spline, curve->GetLimits());
  Read(kernel);
}

QRVFrFNurbsMultiForm::~QRVFrFNurbsMultiForm() = default;

// Replaces the degree, the flags, the poles and the knots together, so they stay consistent. The
// knot vector holds a copy of the periodic flag, which is renewed here too. _offset is left alone,
// so pole numbering starts at the same index after a split.
void QRVFrFNurbsMultiForm::Read(const Kernel& kernel) {
  const Handle(Geom_BSplineCurve)& spline = kernel.spline;
  _degree = spline->Degree();
  _rational = spline->IsRational();
  _periodic = spline->IsPeriodic();
  _knotVector._periodic = _periodic;
  // Read also runs on a form that is already filled, after a split or an opening; without this the
  // new poles and knots would be added behind the old.
  _poles.clear(), _weights.clear(), _knots.clear(), _multiplicities.clear();
  for (int i = 1; i <= spline->NbPoles(); ++i) {
    const gp_Pnt p = spline->Pole(i);
    _poles.emplace_back(p.X(), p.Y(), p.Z());
    // Weights are kept for a polynomial spline as well, where the kernel gives 1 for each, so
    // _weights always has the length of _poles.
    _weights.push_back(spline->Weight(i));
  }
  for (int i = 1; i <= spline->NbKnots(); ++i) {
    _knots.push_back(spline->Knot(i));
    _multiplicities.push_back(spline->Multiplicity(i));
  }
}

// The inverse of Read, from vectors counted from 0 to kernel arrays counted from 1. _rational is
// not passed, since the kernel works it out from the weights. The spline is a separate object, so
// changes to it reach the form through Read alone.
std::unique_ptr<QRVFrFNurbsMultiForm::Kernel> QRVFrFNurbsMultiForm::Make() const {
  const int n = int(_poles.size()), k = int(_knots.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal weights(1, n), knots(1, k);
  TColStd_Array1OfInteger multiplicities(1, k);
  for (int i = 0; i < n; ++i) {
    poles(i + 1) = gp_Pnt(_poles[i].GetX(), _poles[i].GetY(), _poles[i].GetZ());
    weights(i + 1) = _weights[i];
  }
  for (int i = 0; i < k; ++i) knots(i + 1) = _knots[i], multiplicities(i + 1) = _multiplicities[i];
  return std::make_unique<Kernel>(
      Kernel{QRV_KERNEL(new Geom_BSplineCurve(poles, weights, knots, multiplicities, _degree, _periodic))});
}

QRVCrvLimits QRVFrFNurbsMultiForm::GetRange() const {
  // A form without knots gives default limits, as there is no first or last knot to read.
  if (_knots.empty()) return {};
  return {_knots.front(), _knots.back()};
}

int QRVFrFNurbsMultiForm::Position(int index) const {
  // The first pole has the index _offset + 1. With an offset of 3, index 4 is position 0 and index
  // 3 gives -1, which is refused.
  const int position = index - _offset - 1;
  if (position < 0 || position >= int(_poles.size())) QRV_OPERATOR_FAIL(BadArgument);
  return position;
}

QRVMathPoint QRVFrFNurbsMultiForm::GetOneControlPoint(int index) const { return _poles[Position(index)]; }

void QRVFrFNurbsMultiForm::SetOneControlPoint(int index, const QRVMathPoint& point) {
  // Changes just the stored pole; the next Make takes it into a kernel spline.
  _poles[Position(index)] = point;
}

// A periodic form is opened through the kernel, which gives the poles of the same curve unwrapped; the
// flag cannot be set again on an open form, whose ends need not meet.
void QRVFrFKnotVector::SetPeriodic(short periodic) {
  if (periodic) {
    // Asking a periodic form to be periodic changes nothing.
    if (!_form._periodic) QRV_OPERATOR_FAIL(BadArgument);
    return;
  }
  if (_form._periodic) {
    std::unique_ptr<QRVFrFNurbsMultiForm::Kernel> kernel = _form.Make();
    QRV_KERNEL(kernel->spline->SetNotPeriodic());
    // Opening changes poles, knots and multiplicities together, so the whole form is read again
    // and not just the flag.
    _form.Read(*kernel);
  }
  _periodic = 0;
}

// A reference into the form, not a copy. Opening or splitting the form refills the vector, so
// iterators and element references taken before that no longer hold.
const std::vector<double>& QRVFrFKnotVector::GetKnots() const { return _form._knots; }
const std::vector<int>& QRVFrFKnotVector::GetMultiplicities() const { return _form._multiplicities; }

void QRVFrFNurbsMultiForm::ActiveSplit(const QRVCrvLimits& range) {
  const QRVCrvLimits own = GetRange();
  double low = range.GetLow(), high = range.GetHigh();
  if (!_periodic && (low < own.GetLow() - _resolution || high > own.GetHigh() + _resolution))
    QRV_OPERATOR_FAIL(BadArgument);
  // Written as a negation so that a NaN limit is refused too, along with an empty, reversed or too
  // short range.
  if (!(high - low > _resolution)) QRV_OPERATOR_FAIL(DegenerateCurve);
  // Takes up the slack allowed above: on a form over [0, 10] with a resolution of 0.001, a low of
  // -0.0005 is accepted and becomes 0.
  low = std::max(low, own.GetLow().GetParamValue());
  high = std::min(high, own.GetHigh().GetParamValue());
  std::unique_ptr<Kernel> kernel = Make();
  // Cuts a spline made for the purpose. If the kernel throws, Read is not reached and the form
  // keeps its former state.
  QRV_KERNEL(kernel->spline->Segment(low, high, _resolution));
  Read(*kernel);
}

// The poles' x and y are taken directly as u and v, without projection, so the form must already
// be drawn in the plane's parameters. The plane is the surface the p-curve is attached to, and its
// position in space is not consulted here.
QRVPCurve* QRVFrFNurbsMultiForm::ConvertToPNurbs(QRVGeoFactory* factory, QRVSurface* plane) const {
  if (!factory || !plane || _poles.empty()) QRV_OPERATOR_FAIL(NullInput);
  if (!plane->IsATypeOf(QRVTypeCode::Plane)) QRV_OPERATOR_FAIL(BadArgument);
  const int n = int(_poles.size()), k = int(_knots.size());
  TColgp_Array1OfPnt2d poles(1, n);
  TColStd_Array1OfReal weights(1, n), knots(1, k);
  TColStd_Array1OfInteger multiplicities(1, k);
  for (int i = 0; i < n; ++i) {
    // A pole (3, 4, 0) becomes (3, 4); one whose height exceeds the resolution is refused, since
    // dropping its z would change the curve.
    if (std::abs(_poles[i].GetZ()) > _resolution) QRV_OPERATOR_FAIL(BadArgument);
    poles(i + 1) = gp_Pnt2d(_poles[i].GetX(), _poles[i].GetY());
    weights(i + 1) = _weights[i];
  }
  for (int i = 0; i < k; ++i) knots(i + 1) = _knots[i], multiplicities(i + 1) = _multiplicities[i];
  Handle(Geom2d_BSplineCurve) curve =
      QRV_KERNEL(new Geom2d_BSplineCurve(poles, weights, knots, multiplicities, _degree, _periodic));
  auto kernel = std::make_unique<QRVKernelCurve>(QRVKernelCurve{nullptr, curve});
  // Poles, knots and range are carried over, so a parameter means the same on the p-curve as on
  // this form.
  return factory->Make<QRVPCurve>(std::move(kernel), GetRange(), *plane);
}

QRVCompositeCurve* CreateCompositeCurve(QRVBody* wire, int, int) {
  QRVWire* first = nullptr;
  // Takes the first wire among the body's domains and leaves later ones aside. A null body counts
  // as one without domains and gives null.
  for (QRVDomain* domain : wire ? wire->GetDomains() : QRVList<QRVDomain*>{})
    if ((first = dynamic_cast<QRVWire*>(domain))) break;
  if (!first || first->GetCellCount() == 0) return nullptr;
  std::vector<QRVCurve*> curves;
  std::vector<QRVCrvLimits> limits;
  for (int position = 1; position <= first->GetCellCount(); ++position) {
    const QRVEdge* edge = first->GetEdge(position);
    QRVEdgeCurve* edgeCurve = edge ? edge->GetEdgeCurve() : nullptr;
    // One edge without a curve gives up the whole chain, rather than leaving a gap in it.
    if (!edgeCurve) return nullptr;
    curves.push_back(edgeCurve->GetCurve());
    // The range of the edge, not of its curve, so that the chain covers just the part the edge
    // uses, as with a short edge on a long line.
    limits.push_back(edge->GetParamRange());
  }
  return new QRVCompositeCurve(wire->GetFactory(), std::move(curves), std::move(limits));
}

double QRVFrFCompositeCurveMapping::GetGlobalParam(int index, const QRVCrvParam& param) const {
  // The index counts the chain's curves from 0, and the first call may build the chain.
  return _chain->ChainParam(index, param).GetParamValue();
}

QRVFrFCompositeCurveMapping* QRVPGMCreatePreciseCompositeCurveMapping(QRVCompositeCurve* chain) {
  // The mapping works through the chain at each call, so the chain has to outlive it.
  return chain ? new QRVFrFCompositeCurveMapping(chain) : nullptr;
}
