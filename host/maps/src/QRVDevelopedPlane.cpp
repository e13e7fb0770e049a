#include "QRVDevelopedPlane.h"

#include <Geom_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QRVKernelBridge.h"
#include "QRVKernelMath.h"
#include "QRVMapDevelop.h"

namespace {
// Lengths that differ by less than this are equal.
constexpr double kCongruent = 1e-9;

// Whether the surfaces are of one kind and one is the other moved rigidly in the same parameters: the
// points of a grid over the bounds lie as far apart on both, and the derivatives there have the same
// lengths and angles. The development of a face depends on nothing else.
bool Congruent(const QRVSurface& a, const QRVSurface& b, const QRVSurLimits& over) {
  if (a.GetTypeCode() != b.GetTypeCode()) return false;
  double lowU, highU, lowV, highV;
  over.GetExtremities(lowU, highU, lowV, highV);
  std::vector<QRVMathPoint> onA, onB;
  for (const double i : {0.0, 0.5, 1.0})
    for (const double j : {0.0, 0.5, 1.0}) {
      const QRVSurParam param(lowU + i * (highU - lowU), lowV + j * (highV - lowV));
      QRVMathVector adu, adv, bdu, bdv;
      a.EvalFirstDeriv(param, adu, adv);
      b.EvalFirstDeriv(param, bdu, bdv);
      const double scale = std::max({1.0, adu.Norm(), adv.Norm()});
      for (const auto& [x, y] :
           {std::pair{adu * adu, bdu * bdu}, {adv * adv, bdv * bdv}, {adu * adv, bdu * bdv}})
        if (std::abs(x - y) > kCongruent * scale * scale) return false;
      onA.push_back(a.EvalPoint(param));
      onB.push_back(b.EvalPoint(param));
    }
  for (std::size_t i = 0; i < onA.size(); ++i)
    for (std::size_t j = i + 1; j < onA.size(); ++j) {
      const double da = onA[i].DistanceTo(onA[j]), db = onB[i].DistanceTo(onB[j]);
      if (std::abs(da - db) > kCongruent * std::max(1.0, da)) return false;
    }
  return true;
}
}  // namespace

// The source itself, a surface of its parameters, or one moved rigidly from it.
std::shared_ptr<const QRVFaceDevelopment> QRVDevelopedPlane::DevelopmentOf(const QRVSurface& surface,
                                                                           const QRVSurLimits& bounds) const {
  if (!_source || !_development) return nullptr;
  return _source == &surface || QRVSameParameters(*_source, surface, bounds) ||
                 Congruent(*_source, surface, bounds)
             ? _development
             : nullptr;
}

void QRVDevelopedPlane::ForEachReference(const Visitor& visit) const {
  QRVPlane::ForEachReference(visit);
  if (_source) visit(_source);
}

void QRVDevelopedPlane::DropDeadReferences() {
  QRVPlane::DropDeadReferences();
  if (_source && _source->IsNull()) _source = nullptr;
}

// The kernel's motion of a plane keeps its parameters: the point at (u, v) goes to the moved point at
// (u, v), so the development of the source's parameters holds on the moved plane as it is.
QRVDevelopedPlane* QRVDevelopedPlane::Moved(const QRVMathTransformation& motion,
                                            QRVSurface* movedSource) const {
  auto kernel = std::make_unique<QRVKernelSurface>();
  kernel->surface =
      Handle(Geom_Surface)::DownCast(Kernel().surface->Transformed(QRV_KERNEL(ToKernel(motion))));
  auto* moved = GetFactory()->Make<QRVDevelopedPlane>(std::move(kernel), GetLimits());
  QRVSurface* source = movedSource ? movedSource : _source;
  if (source) moved->Remember(*source, _development);
  return moved;
}

QRVSurface* QRVDevelopedPlane::MovedCopy(QRVGeoFactory& factory, QRVSurface& surface,
                                         const QRVMathTransformation& motion, QRVSurface* movedSource) {
  if (const auto* plane = dynamic_cast<const QRVDevelopedPlane*>(&surface);
      plane && plane->GetFactory() == &factory)
    return plane->Moved(motion, movedSource);
  return factory.CreateTransformedSurface(surface, motion);
}
