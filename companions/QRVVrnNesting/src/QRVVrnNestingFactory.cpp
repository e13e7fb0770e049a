// The nesting's creation: its start-up in the flat pattern, where it is computed, its parameters, and
// the sheet feature that shows the stock sheet's outline.
#include "QRVVrnNestingFactory.h"

#include "QRVBendoraAggregationTools.h"
#include "QRVDatums.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPNesting.h"
#include "QRVIZLPNestingSheet.h"
#include "QRVSmSMParameters.h"
#include "QRVVrnNestingType.h"

namespace {

// The first name in this string and in the next has to match the extension names under which the
// build and the preview are declared with QRV_BOA; otherwise the nesting would carry extensions
// that those classes do not answer for.
constexpr const char* FlatExtension = "`QRVZLPNesting_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVZLPNesting_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* SheetType = "QRVZLPNestingSheet";

// Runs the steps in order and stops at the first that fails.
template <class... Steps>
HRESULT InOrder(Steps... steps) {
  // The fold goes from left to right, and once code holds a failure the remaining steps are not
  // called. With three steps of which the second returns E_FAIL, the third never runs and E_FAIL
  // is returned.
  HRESULT code = S_OK;
  ((SUCCEEDED(code) ? (code = steps(), 0) : 0), ...);
  return code;
}

}  // namespace

QRVISpecObject_var QRVVrnNestingFactory::CreateNesting(const QRVIContainer_var& container,
                                                       const QRVVrnNestingParameters& parameters) {
  const QRVIPrtContainer_var parts(container.Get());
  const QRVISpecObject_var part = parts ? parts->GetPart() : nullptr;
  if (!part || !QRVSmSMParameters(part).IsSheetMetalParameters()) return {};
  QRVISpecObject_var nesting = Instanciate(container);
  if (!nesting) return {};
  // Removes the nesting made so far and gives the null that tells the caller of the failure.
  const auto discard = [&] {
    LifeCycleObject_var(nesting.Get())->remove();
    return QRVISpecObject_var();
  };
  // The order counts: the attributes are valued before the nesting is inserted, and the sheet
  // comes last. The first failure skips the rest and discards the nesting.
  if (FAILED(ValuateAllAttributes(nesting, parameters)) || FAILED(InsertionFeature(container, nesting)) ||
      FAILED(CreateSheet(container, nesting)))
    return discard();
  SetActivityBidouille(nesting);
  ForKnowledgeExposition(nesting);
  return nesting;
}

QRVISpecObject_var QRVVrnNestingFactory::Instanciate(const QRVIContainer_var& container) {
  QRVISpecObject_var nesting =
      InstanciateZLPStartUp(QRVVrnNestingType, FlatExtension, FoldedExtension, container, QRVZLPVueFlat);
  // A feature without this interface is returned all the same, only without configuration data.
  if (const QRVIAlgorithmConfiguration_var configuration = nesting) configuration->CreateConfigurationData();
  return nesting;
}

// The sheet stands under its nesting, so that it goes with it.
HRESULT QRVVrnNestingFactory::CreateSheet(const QRVIContainer_var& container,
                                          const QRVISpecObject_var& nesting) {
  const QRVISpecObject_var sheet = InstanciateZLPMiniStartUp(SheetType, container);
  const QRVIZLPNestingSheet_var back(sheet.Get());
  const QRVIZLPNesting_var owner(nesting.Get());
  const QRVINewDescendants_var children(nesting.Get());
  // All three interfaces are checked before the first link is made, so a missing one leaves the
  // nesting without a half-linked sheet.
  if (!back || !owner || !children) return E_FAIL;
  children->AddChild(sheet.Get());
  // The link from the nesting is the one that ReportSheet follows to store the outline.
  return InOrder([&] { return owner->SetNestingSheet(sheet); }, [&] { return back->SetNesting(nesting); });
}

HRESULT QRVVrnNestingFactory::ValuateAllAttributes(const QRVISpecObject_var& nesting,
                                                   const QRVVrnNestingParameters& parameters) {
  const QRVIZLPNesting_var attributes(nesting.Get());
  // The part's grain is set through the extension class itself, so a nesting served by another
  // class is refused before an attribute is written.
  auto* own = dynamic_cast<QRVVrnNestingExt*>(attributes.Get());
  if (!attributes || !own) return E_FAIL;
  const bool standard = !parameters.standardName.Std().empty();
  const QRVIJWDFactory_var datums(nesting->GetFeatContainer().Get());

  // The sheet's own grain comes first, so that the constraint keeps it instead of making an empty one.
  const auto sheetGrain = [&] {
    return parameters.sheetGrain ? attributes->SetSheetGrainDirection(parameters.sheetGrain) : S_OK;
  };
  // Without the constraint no direction is created. With it, a container that offers no datum
  // factory leaves the direction null and ends in E_FAIL. The direction is aggregated under the
  // nesting only once the link has been accepted.
  const auto partGrain = [&]() -> HRESULT {
    if (!parameters.grainConstraint) return S_OK;
    const QRVISpecObject_var direction = datums ? datums->CreateDirection() : nullptr;
    const QRVIJWDDirection_var vector(direction.Get());
    if (!vector) return E_FAIL;
    vector->SetVector(parameters.partGrain);
    const HRESULT linked = own->SetPartGrainDirection(direction);
    if (SUCCEEDED(linked)) QRVBendoraAggregationTools().AggregateAnInput(direction, nesting, 1, 1);
    return linked;
  };
  // The plain size is written in both cases. A standard name then switches the dimension type
  // before the name itself is set; with an empty name those two steps return S_OK and write
  // nothing.
  return InOrder(
      [&] { return attributes->SetDimensions(parameters.x, parameters.y); },
      [&] { return standard ? attributes->SetDimensionType(QRVIZLPNesting::StandardDimensions) : S_OK; },
      [&] { return standard ? attributes->SetDimensionsStandardName(parameters.standardName) : S_OK; },
      [&] { return attributes->SetMinDistanceBetweenParts(parameters.gap); },
      [&] { return attributes->SetMinDistanceFromBoundaries(parameters.marginX, parameters.marginY); },
      [&] {
        return attributes->SetCriterion(
            static_cast<QRVIZLPNesting::QRVZLPNestingCriterion>(parameters.criterion));
      },
      [&] { return attributes->SetUpsideDown(parameters.upsideDown ? 1 : 0); },
      [&] { return attributes->SetCreatePattern(parameters.createPattern ? 1 : 0); },
      [&] {
        // A count of zero or less is not written: createPattern with partsInsidePattern at 0 turns
        // the pattern on and leaves the number as it was.
        return parameters.createPattern && parameters.partsInsidePattern > 0
                   ? attributes->SetNumberOfPartsInsidePattern(parameters.partsInsidePattern)
                   : S_OK;
      },
      [&] { return parameters.axisSystem ? attributes->SetAxisSystem(parameters.axisSystem) : S_OK; },
      sheetGrain,
      [&] {
        // Written in both cases, since CheckLinks reads it to decide whether the sheet's grain has
        // to be verified.
        return attributes->SetOrientationCstType(parameters.grainConstraint
                                                     ? QRVIZLPNesting::GrainDirectionCst
                                                     : QRVIZLPNesting::NoOrientationCst);
      },
      partGrain);
}
