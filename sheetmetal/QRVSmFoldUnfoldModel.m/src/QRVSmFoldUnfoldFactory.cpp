/*
 * Creates fold, unfold and internal-unfold features from catalogue start-ups, each with one
 * extension for the folded view and one for the flat view. The derived factories only choose the
 * catalogue, start-up and extension names; the base class does the work. Instanciate creates the
 * feature in the container and keeps it in the factory, and CreateFoldUnfoldSpecs then works on
 * that kept feature, so it must come second unless the factory was built on an existing feature.
 */
#include "QRVSmFoldUnfoldFactory.h"

#include "QRVIAlgorithmConfiguration.h"
#include "QRVIMfViewManager.h"

namespace {

// Start-up and extension names are keys into the catalogues: a change here must go with the same
// change in the catalogue files.
constexpr const char* StartUpCatalogue = "QRVSmNewCatalogueStartUps.feat";
constexpr const char* FoldFlat = "`QRVSm_Fold_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldFolded = "`QRVSm_Fold_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* UnfoldFlat = "`QRVSm_Unfold_ExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* UnfoldFolded = "`QRVSm_Unfold_ExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* InternalFolded = "`QRVSmInternalUnfoldExtFD`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* InternalFlat = "`QRVSmInternalUnfoldExtFP`@`QRVSmNewCatalogueExtensions.feat`";

}  // namespace

QRVSmFoldUnfoldFactory::QRVSmFoldUnfoldFactory(const QRVIContainer_var& container) : _container(container) {}

// Works on a feature that already exists, whose container is taken over. Without a feature the
// container stays empty and Instanciate fails.
QRVSmFoldUnfoldFactory::QRVSmFoldUnfoldFactory(const QRVISpecObject_var& reference,
                                               const QRVISpecObject_var& existing)
    : _reference(reference), _feature(existing) {
  if (_feature) _container = _feature->GetFeatContainer();
}

QRVSmFoldUnfoldFactory::QRVSmFoldUnfoldFactory(const QRVISpecObject_var& reference,
                                               const QRVIContainer_var& container,
                                               const QRVUnicodeString& catalogue,
                                               const QRVUnicodeString& startUp,
                                               const QRVUnicodeString& firstExtension,
                                               const QRVUnicodeString& secondExtension)
    : _container(container),
      _reference(reference),
      _catalogue(catalogue),
      _startUp(startUp),
      _firstExtension(firstExtension),
      _secondExtension(secondExtension) {}

QRVSmFoldUnfoldFactory::~QRVSmFoldUnfoldFactory() {
  _container = nullptr;
  _reference = nullptr;
  _feature = nullptr;
  _catalogue = _startUp = _firstExtension = _secondExtension = QRVUnicodeString();
}

// The kept feature is handed out whatever the outcome, so the caller has to go by the returned
// code.
HRESULT QRVSmFoldUnfoldFactory::Instanciate(QRVISpecObject_var& feature) {
  feature = nullptr;
  const HRESULT made = InstanciateFoldUnfold();
  feature = _feature;
  return made;
}

HRESULT QRVSmFoldUnfoldFactory::InstanciateFoldUnfold() {
  if (!_container) return E_FAIL;
  // The view definition "none": the master extension is the one of the part's current view.
  _feature = InstanciateZLPStartUpByOsm(_catalogue, _startUp, _firstExtension.c_str(),
                                        _secondExtension.c_str(), _container, QRVZLPVueNone);
  return _feature ? S_OK : E_FAIL;
}

// Adds the algorithm configuration data to the kept feature; E_FAIL means that the feature does
// not offer that interface.
HRESULT QRVSmFoldUnfoldFactory::CreateFoldUnfoldSpecs() {
  const QRVIAlgorithmConfiguration_var configuration(_feature.Get());
  if (!configuration) return E_FAIL;
  configuration->CreateConfigurationData();
  return S_OK;
}

// The flat extension is passed first and the folded one second, as for the unfold factory below.
QRVSmFoldFactory::QRVSmFoldFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container)
    : QRVSmFoldUnfoldFactory(reference, container, StartUpCatalogue, "QRVSm_Fold", FoldFlat, FoldFolded) {}

QRVSmUnfoldFactory::QRVSmUnfoldFactory(const QRVISpecObject_var& reference,
                                       const QRVIContainer_var& container)
    : QRVSmFoldUnfoldFactory(reference, container, StartUpCatalogue, "QRVSm_Unfold", UnfoldFlat,
                             UnfoldFolded) {}

// Unlike the other two, this factory lets the caller name the catalogue and start-up, and passes
// the folded extension before the flat one.
QRVSmInternalUnfoldFactory::QRVSmInternalUnfoldFactory(const QRVISpecObject_var& reference,
                                                       const QRVIContainer_var& container,
                                                       const QRVUnicodeString& catalogue,
                                                       const QRVUnicodeString& startUp)
    : QRVSmFoldUnfoldFactory(reference, container, catalogue, startUp, InternalFolded, InternalFlat) {}
