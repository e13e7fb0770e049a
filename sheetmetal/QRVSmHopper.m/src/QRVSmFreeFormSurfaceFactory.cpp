/*
 * Creates the free-form surface feature and gives it its first attributes. The feature is
 * instantiated from its start-up with a flat and a folded extension, in the folded view. It starts
 * as a joined surface with a zero length offset, and the offset's manipulator range and step
 * follow the scale of the container's model.
 */
#include "QRVSmFreeFormSurfaceFactory.h"

#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVServices.h"

namespace {

constexpr const char* StartUp = "QRVSmFreeFormSurface";
constexpr const char* FlatExtension = "`QRVSmFreeFormSurface_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmFreeFormSurface_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";

// The offset's manipulator, in millimetres before the model's scale: a lower bound of kind 2 and an
// upper bound of kind 0, as the hopper's own offset has.
constexpr double OffsetLowerBound = -99999;
constexpr double OffsetUpperBound = 99999;
constexpr double OffsetStep = 1;
constexpr int OffsetLowerKind = 2;
constexpr int OffsetUpperKind = 0;

}  // namespace

HRESULT QRVSmFreeFormSurfaceFactory::CreateFreeFormSurface(QRVISpecObject_var& surface) {
  const HRESULT created = CreateHopper(surface);
  SetAllAttribute(surface);
  return created;
}

HRESULT QRVSmFreeFormSurfaceFactory::Instanciate(QRVISpecObject_var& surface) {
  if (!Container()) return E_FAIL;
  surface = InstanciateZLPStartUp(StartUp, FlatExtension, FoldedExtension, Container(), QRVZLPVueFolded);
  return S_OK;
}

// The joined type is set before the parameter factory is asked for, so it stands even when that
// factory is missing and E_FAIL is returned.
HRESULT QRVSmFreeFormSurfaceFactory::SetAllAttribute(const QRVISpecObject_var& surface) {
  const QRVISmFreeFormSurface_var freeForm(surface.Get());
  if (!freeForm) return E_FAIL;
  freeForm->SetSurfacicHopperType(FreeFormSurfaceValues::Joined);
  const QRVICkeParmFactory_var parameters(Container().Get());
  if (!parameters) return E_FAIL;

  // Bounds and step pass through the same scaling, which keeps their proportions in a model of
  // another scale. The offset's own start value is 0 and needs none.
  const auto scaled = [&](double value) {
    return QRVExtremeScaleServices::ScaleTheValue(value, Container().Get());
  };
  const double lower = scaled(OffsetLowerBound), upper = scaled(OffsetUpperBound), step = scaled(OffsetStep);
  const QRVICkeParm_var offset = parameters->CreateLength(FreeFormSurfaceParms::Offset, 0);
  if (!offset) return S_OK;
  const QRVIParmManipulator_var manipulator = parameters->CreateManipulator(step);
  if (!manipulator) return S_OK;
  manipulator->SetRange(lower, OffsetLowerKind, upper, OffsetUpperKind);
  manipulator->SetStep(step);
  offset->SetManipulator(manipulator.Get());
  freeForm->SetOffset(QRVISpecObject_var(offset.Get()));
  if (const QRVINewDescendants_var children(surface.Get()); children) children->AddChild(offset.Get());
  return S_OK;
}
