// Makes a new fold, unfold or internal-unfold feature: its start-up from the start-up catalogue with its
// two view extensions, whose shapes and results get their storages. The feature's faces and angles start
// empty; the feature factory inserts the feature and then makes its algorithm configuration.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVString.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmFoldUnfoldFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmFoldUnfoldFactory, QRVZLP_ForAllFactory)
 public:
  explicit QRVSmFoldUnfoldFactory(const QRVIContainer_var& container);
  // The container is that of the existing feature, when there is one.
  QRVSmFoldUnfoldFactory(const QRVISpecObject_var& reference, const QRVISpecObject_var& existing);
  QRVSmFoldUnfoldFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container,
                         const QRVUnicodeString& catalogue, const QRVUnicodeString& startUp,
                         const QRVUnicodeString& firstExtension, const QRVUnicodeString& secondExtension);
  ~QRVSmFoldUnfoldFactory() override;

  // The new feature, or none with the failure.
  HRESULT Instanciate(QRVISpecObject_var& feature);
  // The algorithm configuration of the new feature; E_FAIL when it has none.
  HRESULT CreateFoldUnfoldSpecs();

 protected:
  // E_FAIL without container, or when the start-up or its extensions cannot be instantiated.
  virtual HRESULT InstanciateFoldUnfold();

 private:
  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
  QRVISpecObject_var _feature;
  QRVUnicodeString _catalogue;
  QRVUnicodeString _startUp;
  QRVUnicodeString _firstExtension;
  QRVUnicodeString _secondExtension;
};

// The fold and the unfold name their flat-view extension first.
class QRV_EXPORT QRVSmFoldFactory : public QRVSmFoldUnfoldFactory {
  QRV_CLASS(QRVSmFoldFactory, QRVSmFoldUnfoldFactory)
 public:
  QRVSmFoldFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
};

class QRV_EXPORT QRVSmUnfoldFactory : public QRVSmFoldUnfoldFactory {
  QRV_CLASS(QRVSmUnfoldFactory, QRVSmFoldUnfoldFactory)
 public:
  QRVSmUnfoldFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
};

// The start-up and its catalogue are the caller's; the folded-view extension comes first.
class QRV_EXPORT QRVSmInternalUnfoldFactory : public QRVSmFoldUnfoldFactory {
  QRV_CLASS(QRVSmInternalUnfoldFactory, QRVSmFoldUnfoldFactory)
 public:
  QRVSmInternalUnfoldFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container,
                             const QRVUnicodeString& catalogue, const QRVUnicodeString& startUp);
};
