/*
 * Makes a sheet-metal solid in the given container: it instantiates the start-up with a flat and a
 * folded extension, inserts it, and hands it out only when both steps succeed. Every failure
 * handled here comes back as a null handle.
 */
#include "QRVSmSolidFactory.h"

#include "QRVIDescendants.h"

namespace {

constexpr const char* StartUp = "QRVSmSolid";
constexpr const char* FlatExtension = "`QRVSmSolid_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmSolid_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

}  // namespace

QRVSmSolidFactory::QRVSmSolidFactory(const QRVIContainer_var& container) : _container(container) {}

QRVSmSolidFactory::~QRVSmSolidFactory() = default;

QRVISpecObject_var QRVSmSolidFactory::CreateSmSolid() {
  if (!_container) return nullptr;
  const QRVISpecObject_var solid =
      InstanciateZLPStartUp(StartUp, FlatExtension, FoldedExtension, _container, QRVZLPVueFolded);
  if (!solid) return nullptr;
  if (FAILED(InsertionFeature(_container, solid))) {
    // A solid that cannot be placed is not left in the container.
    if (const QRVISpecObject_var father = solid->GetFather()) father->Remove(solid.Get());
    if (const LifeCycleObject_var life(solid.Get()); life) life->remove();
    return nullptr;
  }
  // Comes after the insertion check, so a solid removed above never gets it.
  SetActivityBidouille(solid);
  return solid;
}
