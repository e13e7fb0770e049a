// The common base of the per-feature factories: instantiation of start-ups from the feature catalogue
// and exposure of new features to knowledge.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLP_ForAllFactory : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVZLP_ForAllFactory, QRVBaseUnknown)
 public:
  QRVZLP_ForAllFactory() = default;
  QRVZLP_ForAllFactory(const QRVZLP_ForAllFactory&) : QRVBaseUnknown() {}
  QRVZLP_ForAllFactory& operator=(const QRVZLP_ForAllFactory&) { return *this; }
  ~QRVZLP_ForAllFactory() override = default;

  // The new feature of the start-up, without extensions or storages; null when it cannot be made.
  virtual QRVISpecObject_var InstanciateZLPMiniStartUp(const QRVUnicodeString& startUpName,
                                                       const QRVIContainer_var& container);
  void ForKnowledgeExposition(QRVISpecObject_var& feature);

 protected:
  QRVISpecObject_var InstanciateBasicZLPStartUp(const QRVUnicodeString& startUpName,
                                                const QRVIContainer_var& container);
};
