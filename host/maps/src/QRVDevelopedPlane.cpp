#include "QRVDevelopedPlane.h"

#include <Geom_Plane.hxx>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QRVFaceDevelopmentStream.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"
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

// The memory, saved with the plane: the source by its link, the development in its own record.
class Memory final : public QRVKBWStreamAttribute {
 public:
  const QRVKBWAttrId& GetKBWAttrId() const override;
  // A copy of the plane remembers as well: the development holds on a plane moved with its parameters.
  int IsClonableAttribute() const override { return 1; }
  void Set(QRVSurface& source, std::shared_ptr<const QRVFaceDevelopment> development) {
    for (QRVGeometry* link : QRVListPtrQRVGeometry(GetLinks())) RemoveLink(link);
    AddLink(&source);
    _development = std::move(development);
  }
  QRVSurface* Source() const {
    return GetLinks().IsEmpty() ? nullptr : dynamic_cast<QRVSurface*>(GetLinks()[1]);
  }
  const std::shared_ptr<const QRVFaceDevelopment>& Development() const { return _development; }
  HRESULT Stream(QRVKBWStream& stream) const override {
    QRVWriteFaceDevelopment(stream, _development.get());
    return S_OK;
  }
  // Without its source, the record is read through.
  HRESULT UnStream(QRVKBWStream& stream) override {
    _development = QRVReadFaceDevelopment(stream, Source());
    return S_OK;
  }

 private:
  std::shared_ptr<const QRVFaceDevelopment> _development;
};

QRVKBWAttrId memoryId;
QRVKBWAttribute* CreateMemory() { return new Memory; }
const QRVKBWAttrId& MemoryId() {
  static const short registered = memoryId.SecureInit(
      "QRVPlaneDevelopmentAttribute", "", &QRVKBWStreamAttribute::GetId(), 1, CreateMemory, 0, nullptr);
  (void)registered;
  return memoryId;
}
const QRVKBWAttrId& Memory::GetKBWAttrId() const { return MemoryId(); }
// Known before any load looks for it by name.
const bool memoryRegistered = (MemoryId(), true);
}  // namespace

void QRVDevelopedPlane::Remember(QRVSurface& source, std::shared_ptr<const QRVFaceDevelopment> development) {
  _source = &source;
  _development = development;
  auto* memory = dynamic_cast<Memory*>(GetAttribute(MemoryId()));
  if (!memory) {
    memory = new Memory;
    PutAttribute(memory);
  }
  memory->Set(source, std::move(development));
}

QRVRememberedDevelopment QRVRememberedDevelopment::Of(const QRVSurface& surface) {
  if (const auto* plane = dynamic_cast<const QRVDevelopedPlane*>(&surface))
    return {plane->_source, plane->_development};
  if (const auto* memory = dynamic_cast<const Memory*>(surface.GetAttribute(MemoryId())))
    return {memory->Source(), memory->Development()};
  return {};
}

std::shared_ptr<const QRVFaceDevelopment> QRVRememberedDevelopment::For(const QRVSurface& surface,
                                                                        const QRVSurLimits& bounds) const {
  if (!source || !development) return nullptr;
  return source == &surface || QRVSameParameters(*source, surface, bounds) ||
                 Congruent(*source, surface, bounds)
             ? development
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

QRVSurface* QRVDevelopedPlane::MovedCopy(QRVGeoFactory& factory, QRVSurface& surface,
                                         const QRVMathTransformation& motion, QRVSurface* movedSource) {
  const QRVRememberedDevelopment remembered = QRVRememberedDevelopment::Of(surface);
  QRVSurface* source = movedSource ? movedSource : remembered.source;
  if (!remembered.development || !source || surface.Kernel().surface.IsNull())
    return factory.CreateTransformedSurface(surface, motion);
  auto kernel = std::make_unique<QRVKernelSurface>();
  kernel->surface =
      Handle(Geom_Surface)::DownCast(QRV_KERNEL(surface.Kernel().surface->Transformed(ToKernel(motion))));
  auto* moved = factory.Make<QRVDevelopedPlane>(std::move(kernel), surface.GetLimits());
  moved->Remember(*source, remembered.development);
  return moved;
}
