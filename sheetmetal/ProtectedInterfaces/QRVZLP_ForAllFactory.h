// The common base of the factories that create sheet features. It finds a start-up in the feature
// catalogues, opening them when it is not loaded yet; gives a new feature its two view extensions, the
// four storages of their shapes and results and its master view; inserts it behind the part's current
// feature; hooks its activity and exposes it to knowledge.
#pragma once

#include "QRVIContainer.h"
#include "QRVIMfViewManager.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLP_ForAllFactory : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVZLP_ForAllFactory, QRVBaseUnknown)
 public:
  QRVZLP_ForAllFactory() = default;
  QRVZLP_ForAllFactory(const QRVZLP_ForAllFactory&) : QRVBaseUnknown() {}
  QRVZLP_ForAllFactory& operator=(const QRVZLP_ForAllFactory&) { return *this; }
  ~QRVZLP_ForAllFactory() override = default;

  // A parameter start-up, from the parameter catalogues; null when it cannot be made.
  virtual QRVISpecObject_var InstanciateZLPParameterStartUp(const QRVUnicodeString& startUpName,
                                                            const QRVIContainer_var& container);
  // Opens the start-up catalogue in the container and the extension catalogue in the user container of
  // that name, made in the document the first time. A null name takes the sheet-metal catalogues.
  virtual HRESULT OpenCatalogue(const QRVIContainer_var& container, const char* startUpCatalogue = nullptr,
                                const char* extensionCatalogue = nullptr,
                                const char* userContainer = nullptr);
  // The two extensions, named "`Type`@`Catalogue.feat`", the four storages and the master view. Always 0.
  virtual HRESULT AddExtensionZLPStartUp(const QRVISpecObject_var& feature, const char* flatExtension,
                                         const char* foldedExtension, const QRVIContainer_var& container,
                                         const QRVZLPVueDefinitions& view);
  // As InstanciateZLPStartUp, with a generative tool for what the feature generates.
  virtual QRVISpecObject_var InstanciateZLPGenerativeStartUp(const QRVUnicodeString& startUpName,
                                                             const char* flatExtension,
                                                             const char* foldedExtension,
                                                             const QRVIContainer_var& container,
                                                             const QRVZLPVueDefinitions& view);
  // The new feature of the start-up, without extensions or storages; null when it cannot be made.
  virtual QRVISpecObject_var InstanciateZLPMiniStartUp(const QRVUnicodeString& startUpName,
                                                       const QRVIContainer_var& container);

  QRVISpecObject_var InstanciateZLPStartUp(const QRVUnicodeString& startUpName, const char* flatExtension,
                                           const char* foldedExtension, const QRVIContainer_var& container,
                                           const QRVZLPVueDefinitions& view);
  QRVISpecObject_var InstanciateZLPStartUpByOsm(const QRVUnicodeString& name,
                                                const QRVUnicodeString& secondName, const char* flatExtension,
                                                const char* foldedExtension,
                                                const QRVIContainer_var& container,
                                                const QRVZLPVueDefinitions& view);
  // Behind the part's current feature, in the body that holds it. Fails without part or body, and when
  // the part cannot place the feature there.
  HRESULT InsertionFeature(QRVIContainer_var container, QRVISpecObject_var feature);
  // The feature's activity is on, and follows its activity parameter.
  void SetActivityBidouille(const QRVISpecObject_var& feature);
  void ForKnowledgeExposition(QRVISpecObject_var& feature);
  // Activates the extensions of the user containers of the part's document.
  static HRESULT ActivationExtension(const QRVISpecObject_var& part);

 protected:
  QRVISpecObject_var InstanciateBasicZLPStartUp(const QRVUnicodeString& startUpName,
                                                const QRVIContainer_var& container);
  QRVISpecObject_var InstanciateBasicZLPStartUpByOsm(const QRVUnicodeString& name,
                                                     const QRVUnicodeString& secondName,
                                                     const QRVIContainer_var& container);
  HRESULT AddNewTopoStorageOnFeature(const QRVISpecObject_var& feature, const QRVIContainer_var& container,
                                     QRVISpecObject_var& storage);
  HRESULT SetShape(const QRVISpecObject_var& feature, const char* view,
                   const QRVISpecObject_var& storage) const;
  HRESULT SetResultOut(const QRVISpecObject_var& feature, const char* view,
                       const QRVISpecObject_var& storage) const;
  void DeleteSolid(const QRVISpecObject_var& feature);
  void SetActivityNotSeen(const QRVISpecObject_var& feature);
};
