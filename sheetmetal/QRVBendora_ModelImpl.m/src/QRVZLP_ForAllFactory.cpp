#include "QRVZLP_ForAllFactory.h"

#include "QRVStartUps.h"

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateBasicZLPStartUp(const QRVUnicodeString& startUpName,
                                                                    const QRVIContainer_var& container) {
  const QRVICatalogManager_var catalogs(container.Get());
  const QRVICatalog_var catalog =
      catalogs ? catalogs->OpenCatalog("QRVSmNewCatalogueStartUps.feat") : nullptr;
  if (!catalog) return nullptr;
  const QRVISpecObject_var startUp =
      catalog->FindStartUp("QRVISpecObject", startUpName.c_str(), startUpName.c_str(), container.Get());
  return startUp ? startUp->Instanciate("", container.Get(), 0) : nullptr;
}

QRVISpecObject_var QRVZLP_ForAllFactory::InstanciateZLPMiniStartUp(const QRVUnicodeString& startUpName,
                                                                   const QRVIContainer_var& container) {
  return InstanciateBasicZLPStartUp(startUpName, container);
}

// The host's knowledge type dictionary keeps nothing, so a feature is exposed as it is made.
void QRVZLP_ForAllFactory::ForKnowledgeExposition(QRVISpecObject_var&) {}
