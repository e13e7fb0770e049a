// Creation of a multi corner relief: the start-up with its two view extensions, defined in the view the
// part is in, with its profile type and dimension from the part's last-used values (a circle of radius
// thickness + bend radius when there are none). The caller inserts the feature and sets its activity
// through the base.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmMultiCornerReliefFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmMultiCornerReliefFactory, QRVZLP_ForAllFactory)
 public:
  // No reference: CreateMultiCornerRelief fails.
  explicit QRVSmMultiCornerReliefFactory(const QRVIContainer_var& container);
  // The feature is taken as already made; the container is its own.
  QRVSmMultiCornerReliefFactory(const QRVISpecObject_var& reference, const QRVISpecObject_var& feature);
  // The reference is a feature of the part, for its sheet-metal parameters.
  QRVSmMultiCornerReliefFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  QRVSmMultiCornerReliefFactory(const QRVSmMultiCornerReliefFactory&) = delete;
  QRVSmMultiCornerReliefFactory& operator=(const QRVSmMultiCornerReliefFactory&) = delete;
  ~QRVSmMultiCornerReliefFactory() override;

  // The feature with its profile type and dimension. When valuing them fails the feature stays in the
  // container and the output is null.
  HRESULT CreateMultiCornerRelief(QRVISpecObject_var& feature);
  HRESULT CreateMultiCornerReliefSpecs();
  // The part's thickness and default bend radius, 0 when unknown.
  void GetSMPValues(double& thickness, double& radius);
  QRVIContainer_var GetContainer() const { return _container; }

  // The start-up with its extensions; 0 also when nothing could be made (without container E_FAIL).
  virtual HRESULT InstanciateMultiCornerRelief();

 private:
  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
  QRVISpecObject_var _created;
};
