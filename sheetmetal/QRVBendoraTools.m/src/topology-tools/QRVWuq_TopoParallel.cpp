// Parallels of wires on supports, their side towards a direction, and the law of distance between wires.
#include "QRVWuq_TopoParallel.h"

#include <memory>
#include <vector>

#include "QRVError.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_GeomOperator.h"
#include "QRVTopMeasures.h"
#include "QRVTopParallel.h"

namespace {
enum class Measure { Euclidian, Geodesic };

HRESULT Parallel(Measure measure, const QRVGeoFactory_var& factory, QRVTopData* topData,
                 const QRVBody_var& wire, const QRVBody_var& support, QRVCompositeLaw* law,
                 QRVBody_var& parallel, short side) {
  parallel = nullptr;
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVDistanceTool> distance(
            measure == Measure::Euclidian ? QRVCreateTopEuclidianDistanceTool(factory, topData, side, law)
                                          : QRVCreateTopGeodesicDistanceTool(factory, topData, side, law));
        const std::unique_ptr<QRVParallelTool> tool(
            CreateExtrapolParallelTool(factory, topData, distance.get(), support, 1));
        const std::unique_ptr<QRVTopParallel> make(QRVCreateTopParallel(factory, topData, tool.get(), wire));
        make->Run();
        parallel = make->GetResult();
        return parallel ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

HRESULT Parallel(Measure measure, const QRVGeoFactory_var& factory, QRVTopData* topData,
                 const QRVBody_var& wire, const QRVBody_var& support, QRVLaw* law, QRVBody_var& parallel,
                 short side) {
  if (!topData || !topData->GetSoftwareConfiguration() || !factory) return E_FAIL;
  parallel = nullptr;
  QRVCompositeLaw* composite = nullptr;
  if (const HRESULT code = QRVProtect(
          [&]() -> HRESULT {
            composite =
                QRVLawUtilities(factory, topData->GetSoftwareConfiguration()).ConvertToCompositeLaw(law, 1);
            return composite ? S_OK : E_FAIL;
          },
          QRV_HERE);
      FAILED(code))
    return code;
  const HRESULT code = Parallel(measure, factory, topData, wire, support, composite, parallel, side);
  factory->Remove(composite);
  return code;
}

HRESULT Parallel(Measure measure, const QRVGeoFactory_var& factory, QRVTopData* topData,
                 const QRVBody_var& wire, const QRVBody_var& support, double distance, QRVBody_var& parallel,
                 short side) {
  parallel = nullptr;
  if (!factory) return E_FAIL;
  QRVLaw* law = factory->CreateConstantLaw(distance);
  const HRESULT code = Parallel(measure, factory, topData, wire, support, law, parallel, side);
  factory->Remove(law);
  return code;
}

QRVMathPoint PointOf(QRVSmTopConvert& converter, const QRVBody_var& body) {
  QRVMathPoint point;
  converter.GetPoint(body, point);
  return point;
}
}  // namespace

HRESULT QRVWuq_TopoParallel::CreateEuclidianParallelCurve(const QRVGeoFactory_var& factory,
                                                          QRVTopData* topData, const QRVBody_var& wire,
                                                          const QRVBody_var& support, const double& distance,
                                                          QRVBody_var& parallel, const short& side) {
  return Parallel(Measure::Euclidian, factory, topData, wire, support, distance, parallel, side);
}

HRESULT QRVWuq_TopoParallel::CreateEuclidianParallelCurve(const QRVGeoFactory_var& factory,
                                                          QRVTopData* topData, const QRVBody_var& wire,
                                                          const QRVBody_var& support, QRVLaw* distance,
                                                          QRVBody_var& parallel, const short& side) {
  return Parallel(Measure::Euclidian, factory, topData, wire, support, distance, parallel, side);
}

HRESULT QRVWuq_TopoParallel::CreateEuclidianParallelCurve(const QRVGeoFactory_var& factory,
                                                          QRVTopData* topData, const QRVBody_var& wire,
                                                          const QRVBody_var& support,
                                                          QRVCompositeLaw* distance, QRVBody_var& parallel,
                                                          const short& side) {
  return Parallel(Measure::Euclidian, factory, topData, wire, support, distance, parallel, side);
}

HRESULT QRVWuq_TopoParallel::CreateGeodesicParallelCurve(const QRVGeoFactory_var& factory,
                                                         QRVTopData* topData, const QRVBody_var& wire,
                                                         const QRVBody_var& support, const double& distance,
                                                         QRVBody_var& parallel, const short& side) {
  return Parallel(Measure::Geodesic, factory, topData, wire, support, distance, parallel, side);
}

HRESULT QRVWuq_TopoParallel::CreateGeodesicParallelCurve(const QRVGeoFactory_var& factory,
                                                         QRVTopData* topData, const QRVBody_var& wire,
                                                         const QRVBody_var& support, QRVLaw* distance,
                                                         QRVBody_var& parallel, const short& side) {
  return Parallel(Measure::Geodesic, factory, topData, wire, support, distance, parallel, side);
}

HRESULT QRVWuq_TopoParallel::CreateGeodesicParallelCurve(const QRVGeoFactory_var& factory,
                                                         QRVTopData* topData, const QRVBody_var& wire,
                                                         const QRVBody_var& support,
                                                         QRVCompositeLaw* distance, QRVBody_var& parallel,
                                                         const short& side) {
  return Parallel(Measure::Geodesic, factory, topData, wire, support, distance, parallel, side);
}

HRESULT QRVWuq_TopoParallel::ComputeOrientationFromDir(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                                       const QRVBody_var& wire, const QRVBody_var& support,
                                                       const QRVBody_var& point,
                                                       const QRVMathDirection& direction, short& side) {
  if (!point) return E_FAIL;
  QRVBody_var foot;
  const HRESULT projected = QRVSmTopoTools::GetClosestProjection(factory, point, wire, foot, topData, -1.0);
  // The foot on the wire serves only to read the tangent there.
  const QRVSmOwnedBody footBody = factory && foot ? QRVSmOwnedBody(*factory, foot.Get()) : QRVSmOwnedBody();
  if (FAILED(projected)) return projected;
  QRVMathVector tangent;
  if (const HRESULT code = QRVSm_GeomOperator::TangentFromWirePt(factory, wire, foot, tangent, topData);
      FAILED(code))
    return code;
  QRVSmTopConvert converter(topData, factory);
  QRVMathDirection normal(1, 0, 0);
  if (const HRESULT code =
          QRVSmTopoTools::GetShellMathNormalAtVertex(support, PointOf(converter, point), normal);
      FAILED(code))
    return code;
  side = ((normal ^ tangent) * direction) > 0 ? 1 : -1;
  return S_OK;
}

HRESULT QRVWuq_TopoParallel::DistanceParallelWireToWire(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                                        const QRVBody_var& first, const QRVBody_var& second,
                                                        QRVLaw*& law, const unsigned int& samples) {
  if (!factory || !topData || !first || !second || samples < 3) return E_FAIL;
  law = nullptr;
  QRVSmTopConvert converter(topData, factory);
  const int n = static_cast<int>(samples);
  std::vector<double> parameters(n), distances(n, 0);
  for (int i = 0; i < n; ++i) parameters[i] = double(i) / (n - 1);

  auto* wire = first->GetDomainCount() ? dynamic_cast<QRVWire*>(first->GetDomain(1)) : nullptr;
  QRVVertex *start = nullptr, *end = nullptr;
  if (wire) {
    if (wire->IsClosed())
      start = wire->GetVertex(0);
    else
      wire->GetExtremities(start, end);
  }
  QRVBody_var originBody;
  if (!start || FAILED(converter.CreateBody(start, originBody))) return E_FAIL;
  const QRVSmOwnedBody origin(*factory, originBody);

  int firstMet = -1, lastMet = -1;
  bool runEnded = false;
  HRESULT code = S_OK;
  for (int i = 0; i < n && SUCCEEDED(code) && !runEnded; ++i) {
    // The sample's point, its projection, the plane there and the plane's crossing with the second wire.
    QRVBody_var sample, foot, plane, crossing;
    QRVSmOwnedBody made[4];
    const auto own = [&](QRVSmOwnedBody& owner, const QRVBody_var& body) {
      if (body) owner = QRVSmOwnedBody(*factory, body.Get());
    };
    code = QRVProtect(
        [&]() -> HRESULT {
          const std::unique_ptr<QRVBodyFromLengthOnWire> along(
              QRVCreateTopPointOnWire(factory, topData, first, originBody, parameters[i], 1));
          along->Run();
          own(made[0], sample = along->GetResult());
          HRESULT step = QRVSmTopoTools::GetClosestProjection(factory, sample, first, foot, topData, -1.0);
          own(made[1], foot);
          if (SUCCEEDED(step))
            step = QRVSm_GeomOperator::CreatePlaneNrmlToCrvPnt(factory, first, foot, plane, topData);
          own(made[2], plane);
          if (FAILED(step)) return step;
          // Beyond the second wire's ends the plane meets nothing: that is the end of the run, no error.
          const HRESULT crossed =
              QRVSmTopoTools::GetClosestIntersection(factory, plane, second, crossing, topData);
          own(made[3], crossing);
          if (FAILED(crossed) || !crossing) {
            if (firstMet >= 0) lastMet = i - 1, runEnded = true;
            return S_OK;
          }
          if (firstMet < 0) firstMet = i;
          QRVMathVector gap;
          step = QRVSm_GeomOperator::DistanceTo(crossing, foot, gap);
          distances[i] = gap.Norm();
          return step;
        },
        QRV_HERE);
  }
  if (FAILED(code)) return code;
  if (firstMet < 0) return E_FAIL;
  if (!runEnded) lastMet = n - 1;
  for (int i = 0; i < firstMet; ++i) distances[i] = distances[firstMet];
  for (int i = lastMet + 1; i < n; ++i) distances[i] = distances[lastMet];
  return QRVProtect(
      [&]() -> HRESULT {
        law = factory->CreateSampledLaw(parameters, distances);
        return law ? S_OK : E_FAIL;
      },
      QRV_HERE);
}
