// The internal features of a multi corner relief, one per corner: the bare start-up, without view
// extensions, in the container of the multi corner relief.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmMultiCornerReliefInternalFeatureFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmMultiCornerReliefInternalFeatureFactory, QRVZLP_ForAllFactory)
 public:
  explicit QRVSmMultiCornerReliefInternalFeatureFactory(const QRVIContainer_var& container);
  // The container is the feature's own.
  QRVSmMultiCornerReliefInternalFeatureFactory(const QRVISpecObject_var& part,
                                               const QRVISpecObject_var& feature);
  QRVSmMultiCornerReliefInternalFeatureFactory(const QRVISpecObject_var& part,
                                               const QRVIContainer_var& container);
  QRVSmMultiCornerReliefInternalFeatureFactory(const QRVSmMultiCornerReliefInternalFeatureFactory&) = delete;
  QRVSmMultiCornerReliefInternalFeatureFactory& operator=(
      const QRVSmMultiCornerReliefInternalFeatureFactory&) = delete;
  ~QRVSmMultiCornerReliefInternalFeatureFactory() override;

  // 0 also when nothing was made; E_FAIL without container.
  virtual HRESULT InstanciateMultiCornerRelief();
  HRESULT Instanciate(QRVISpecObject_var& feature);
  // E_FAIL without part or when nothing was made; a feature made stays when its specs fail.
  HRESULT CreateMultiCornerRelief(QRVISpecObject_var& feature);
  HRESULT CreateMultiCornerReliefSpecs();
  QRVISpecObject_var GetPart() const { return _part; }

 private:
  QRVIContainer_var _container;
  QRVISpecObject_var _part;
  QRVISpecObject_var _created;
};
