// The map factory is a view without state: what it makes belongs to nobody but its references, and what
// it lists lives on the cells.
#include <cstring>

#include "QRVMapAnalyticMaps.h"
#include "QRVMapChains.h"
#include "QRVMapDevelop.h"
#include "QRVMapFactory.h"
#include "QRVMapForeign.h"
#include "QRVMapGraph.h"

namespace {
// Makes the maps, each with this container's factory and configuration, and passes the remaining
// work to the maps, the cells' links and the chain splitter. Arguments it rejects itself come back
// as a null result or as E_INVALIDARG.
class QRVMapContainer final : public virtual QRVIMapFactory {
  QRV_CLASS(QRVMapContainer, QRVBaseUnknown)
 public:
  QRVMapContainer(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration)
      : _factory(&factory), _configuration(configuration) {}

  QRVGeoFactory* GetGeoFactory() const override { return _factory; }

  QRVIMapTransformation_var CreateMapTransformation(int kind) override {
    switch (kind) {
      case QRVMapRigidType:
        return QRVMake<QRVMapRigid>(*_factory, _configuration);
      case QRVMapCylindricType:
        return QRVMake<QRVMapCylindric>(*_factory, _configuration);
      case QRVMapConicType:
        return QRVMake<QRVMapConic>(*_factory, _configuration);
      default:
        // Maps defined by surfaces or by foreign data need more than a number and have their own
        // methods, so another kind yields null here.
        return nullptr;
    }
  }

  QRVIMapTransformation_var CreateMapTransformation(const char* typeName) override {
    if (!typeName) return nullptr;
    // The match is exact and case-sensitive; a name in the table goes on to the overload by
    // number, so both ways make the same object.
    for (const auto& [name, kind] : kKinds)
      if (!std::strcmp(name, typeName)) return CreateMapTransformation(kind);
    return nullptr;
  }

  HRESULT CreateMapTransformation(QRVSurface* surface, const QRVSurLimits& limits, QRVSurface* imageSurface,
                                  const QRVSurLimits& imageLimits, const QRVMathTransformation2D& uv,
                                  int sign, QRVIMapTransformation_var& map) override {
    // Cleared before the checks, so a caller who passes in an old map never finds it there after a
    // failure.
    map = nullptr;
    if (!surface || !imageSurface) return E_INVALIDARG;
    auto develop = QRVMake<QRVMapDevelop>(*_factory, _configuration);
    // The map is handed out only once it has accepted its definition; a refused one never reaches
    // the caller.
    if (!develop->Define(*surface, limits, *imageSurface, imageLimits, uv, sign)) return E_INVALIDARG;
    map = develop;
    return S_OK;
  }

  QRVIMapForeign_var CreateForeignMap(QRVMapForeignData* data) override {
    if (!data) return nullptr;
    return QRVMake<QRVMapForeign>(*_factory, _configuration, *data);
  }

  QRVIMapGraph_var CreateGraph() override { return QRVMake<QRVMapGraph>(*_factory, _configuration); }

  QRVIMapTransformation_var Clone(const QRVIMapTransformation* map) override {
    // The cast turns a null argument into null as well, so this one test covers both a missing map
    // and one of another implementation.
    const auto* impl = dynamic_cast<const QRVMapTransformationImpl*>(map);
    if (!impl) return nullptr;
    return impl->Copy();
  }

  HRESULT Remove(QRVIMapObject* map) override {
    auto* impl = dynamic_cast<QRVMapObjectImpl*>(map);
    if (!impl) return E_INVALIDARG;
    // Only the links are undone here; the object itself lives on as long as somebody holds a
    // reference to it.
    impl->DetachAll();
    return S_OK;
  }

  HRESULT GetMapObjects(const QRVCell* cell, QRVListPtrQRVIMapTransformation& maps,
                        int addReference) const override {
    if (!cell) return E_INVALIDARG;
    // The list is appended to, not cleared, so a caller who wants this cell's maps alone must pass
    // an empty one. Linked objects that are not transformations are skipped.
    for (QRVMapObjectImpl* map : QRVMapLinks::On(*cell))
      if (auto* transformation = dynamic_cast<QRVIMapTransformation*>(map)) {
        // With the flag set, the caller owes one release for each entry; without it, the pointers
        // are good only while something else keeps the maps alive.
        if (addReference) transformation->AddRef();
        maps.Append(transformation);
      }
    return S_OK;
  }

  HRESULT CreateConstraintChains(QRVBody* wire, QRVBody* imageWire, const QRVListPtrQRVCell& edges,
                                 const QRVListPtrQRVCell& imageEdges,
                                 const std::vector<QRVIMapTransformation*>& maps, QRVBody* shell,
                                 QRVBody* target, QRVListPtrQRVBody& wires, QRVListPtrQRVBody& images,
                                 std::vector<QRVGeometry*>& wireObjects,
                                 std::vector<QRVBaseUnknown_var>& constraints) override {
    return QRVMapSplitChains(*_factory, wire, imageWire, edges, imageEdges, maps, shell, target, wires,
                             images, wireObjects, constraints);
  }

 private:
  static constexpr std::pair<const char*, int> kKinds[] = {{"QRVMapRigid", QRVMapRigidType},
                                                           {"QRVMapCylindric", QRVMapCylindricType},
                                                           {"QRVMapConic", QRVMapConicType}};

  // A plain pointer that holds no reference: the factory must outlive the container.
  QRVGeoFactory* _factory;
  QRVSoftwareConfiguration_var _configuration;
};
}  // namespace

QRVIMapFactory_var QRVCreateMapContainer(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration) {
  // Tested before the constructor call, which dereferences the pointer; the configuration is
  // passed on unchecked.
  if (!factory) return nullptr;
  return QRVMake<QRVMapContainer>(*factory, configuration);
}
