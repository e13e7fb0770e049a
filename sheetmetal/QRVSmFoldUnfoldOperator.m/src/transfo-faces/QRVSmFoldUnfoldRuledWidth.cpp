#include "QRVSmFoldUnfoldRuledWidth.h"

#include <memory>

#include "QRVError.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopParallel.h"

namespace {

QRVMathVector Normalised(QRVMathVector v) {
  v.Normalize();
  return v;
}

// Runs the operator that the maker gives and hands out its result; a thrown error becomes a code that
// names it, with no body.
template <class Maker>
HRESULT RunForBody(Maker&& make, QRVBody*& result) {
  result = nullptr;
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVTopOperator> op(make());
        if (!op) return E_FAIL;
        if (op->Run() != 0) return E_FAIL;
        result = op->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

void RemoveBody(QRVGeoFactory* factory, QRVBody* body) {
  if (factory && body) factory->Remove(body);
}

}  // namespace

HRESULT QRVSmRuledWidth::CreateCurveWire(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                         QRVCurve* curve, const QRVCrvLimits& range, QRVBody*& wire) {
  wire = nullptr;
  if (!factory || !curve) return E_FAIL;
  QRVTopData topData(configuration, nullptr);
  return RunForBody(
      [&] {
        QRVWireOperator* op = QRVCreateTopWire(factory, &topData, 1, &curve, &range);
        if (op) op->SetFreezeMode(QRVBodyFreezeOff);
        return op;
      },
      wire);
}

HRESULT QRVSmRuledWidth::CreatePlaneSkin(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                         const QRVMathPoint& point, const QRVMathVector& normal,
                                         QRVBody*& skin) {
  skin = nullptr;
  if (!factory) return E_FAIL;
  // Two directions of the plane, with their product along the normal.
  const QRVMathVector n = Normalised(normal);
  const QRVMathVector seed = std::abs(n.GetX()) < 0.9 ? QRVMathVector(1, 0, 0) : QRVMathVector(0, 1, 0);
  const QRVMathVector u = Normalised(seed - (seed * n) * n);
  const QRVMathVector v = n ^ u;
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(point, u, v));
  if (!plane) return E_FAIL;
  QRVTopData topData(configuration, nullptr);
  const QRVSurLimits limits = plane->GetLimits();
  return RunForBody([&] { return QRVCreateTopSkin(factory, &topData, plane, &limits); }, skin);
}

HRESULT QRVSmRuledWidth::CreateParallelWire(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                            QRVBody* wire, QRVBody* support, double distance,
                                            QRVBody*& parallel) {
  parallel = nullptr;
  if (!factory || !wire || !support) return E_FAIL;
  QRVTopData topData(configuration, nullptr);
  const double parameters[] = {-QRVMathInfinite, QRVMathInfinite};
  const double values[] = {distance};
  QRVLaw* law = QRVLawUtilities(factory, configuration).CreatePiecewiseConstantLaw(2, parameters, values);
  std::unique_ptr<QRVDistanceTool> tool(QRVCreateTopEuclidianDistanceTool(factory, &topData, 1, law));
  const HRESULT made = RunForBody(
      [&] { return QRVCreateTopParallel(factory, &topData, wire, support, tool.get()); }, parallel);
  tool.reset();
  if (law) factory->Remove(law);
  return made;
}

double QRVSmRuledWidth::GetWireLength(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                      QRVBody* wire) {
  if (!factory || !wire) return 0.0;
  QRVTopData topData(configuration, nullptr);
  double length = 0.0;
  const HRESULT measured = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVDynMassProperties3D> op(
            QRVDynCreateMassProperties3D(factory, &topData, wire));
        if (!op || op->Run() != 0) return E_FAIL;
        length = op->GetLength();
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(measured)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(measured)) error->Flush();
    return 0.0;
  }
  return length;
}

double QRVSmRuledWidth::ComputeDevelopedWidth(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                              QRVCurve* curve, const QRVCrvLimits& limits,
                                              const QRVMathPoint& a, const QRVMathPoint& b,
                                              const QRVMathVector& normalA, const QRVMathVector& normalB,
                                              const QRVMathVector& ruling, double neutralLength) {
  if (!factory || !curve) return QRVSmNoDevelopedWidth;
  const double eps = factory->GetTolerance().GetResolution(QRVTolerance::Length);
  auto paramOf = [&](const QRVMathPoint& point) {
    double p = curve->GetParam(point).GetParamValue();
    if (p < limits.GetLow().GetParamValue()) p = limits.GetLow().GetParamValue();
    if (p > limits.GetHigh().GetParamValue()) p = limits.GetHigh().GetParamValue();
    return p;
  };
  const double pa = paramOf(a), pb = paramOf(b);
  const bool forward = pa < pb;
  const QRVCrvLimits range = forward ? QRVCrvLimits(pa, pb) : QRVCrvLimits(pb, pa);
  const QRVMathVector n = forward ? normalA : normalB;

  QRVBody* wire = nullptr;
  if (FAILED(QRVSmRuledWidth::CreateCurveWire(factory, configuration, curve, range, wire)) || !wire)
    return QRVSmNoDevelopedWidth;

  // The plane normal to the ruling through the directrix's point at a, oriented so that the left of the
  // wire is the side of the normal: there the parallel is the neutral fibre's section.
  const QRVMathPoint q = curve->Eval(QRVCrvParam(pa));
  const QRVMathVector tau =
      Normalised(forward ? curve->EvalFirstDeriv(QRVCrvParam(pa)) : curve->EvalFirstDeriv(QRVCrvParam(pb)));
  // The face may lie off its directrix: the outer skin of a thickened bend lies on an offset of the
  // surface that carries the curve. The neutral fibre is at the neutral length from the face, so from
  // the directrix it is that length plus the face's own offset towards the material, on the side it
  // then falls.
  const QRVMathVector along = Normalised(ruling);
  const QRVMathVector offset = (a - q) - ((a - q) * along) * along;
  double distance = neutralLength + offset * Normalised(normalA);
  QRVMathVector side = n;
  if (distance < 0) distance = -distance, side = -n;
  // The wire runs from its low end, so the tangent to orient by is that of its start.
  const QRVMathVector across = Normalised(ruling ^ tau);
  const QRVMathVector planeNormal = across * side > eps ? ruling : -ruling;

  double width = QRVSmNoParallelWidth;
  QRVBody* skin = nullptr;
  QRVBody* parallel = nullptr;
  if (SUCCEEDED(QRVSmRuledWidth::CreatePlaneSkin(factory, configuration, q, planeNormal, skin)) &&
      SUCCEEDED(QRVSmRuledWidth::CreateParallelWire(factory, configuration, wire, skin, distance, parallel)))
    width = QRVSmRuledWidth::GetWireLength(factory, configuration, parallel);
  RemoveBody(factory, wire);
  RemoveBody(factory, skin);
  RemoveBody(factory, parallel);
  return width;
}

HRESULT QRVSmComputeRuledMotion(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                const QRVSmRuledBendValues& bend, QRVMathTransformation& motion,
                                double* width) {
  motion = QRVMathTransformation();
  if (width) *width = QRVSmNoDevelopedWidth;
  const QRVMathVector M = Normalised(bend.fixNormal ^ bend.fixTangent);
  const QRVMathVector Na = bend.orientation * bend.fixNormal;
  const QRVMathVector Nb = bend.orientation * bend.moveNormal;
  const QRVMathVector R = Normalised(bend.ruling);
  const double d =
      QRVSmRuledWidth::ComputeDevelopedWidth(factory, configuration, bend.directrix, bend.limits,
                                             bend.fixPoint, bend.movePoint, Na, Nb, R, bend.neutralLength);
  if (width) *width = d;
  // A width that could not be measured would lay the far side behind the fixed line, or on it.
  if (!(d > bend.resolution)) return E_FAIL;
  const double h = (bend.movePoint - bend.fixPoint) * R;
  const QRVMathPoint Q = bend.fixPoint + h * R + d * M;
  const QRVMathAxis from(bend.movePoint, R, Nb, R ^ Nb);
  const QRVMathAxis to(Q, R, Na, R ^ Na);
  motion = QRVMathTransformation(from, to);
  return S_OK;
}
