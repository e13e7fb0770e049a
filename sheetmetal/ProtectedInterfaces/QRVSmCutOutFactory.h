// Makes a new cut-out: the start-up with its two view extensions, its algorithm configuration, its
// limits, direction and knowledge parameters, and the values last used for a cut-out in the part. The
// profile and the supports are set afterwards; the feature factory inserts the cut-out.
#pragma once

#include "QRVIContainer.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmCutOutFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmCutOutFactory, QRVZLP_ForAllFactory)
 public:
  QRVSmCutOutFactory(const QRVIContainer_var& container, const QRVISpecObject_var& reference);
  ~QRVSmCutOutFactory() override;

  // The new feature stays in the output whether or not its attributes could all be valued.
  HRESULT Create(QRVISpecObject_var& feature);
  virtual HRESULT Instanciate(QRVISpecObject_var& feature);
  // Under the creation flag the thicknesses default to 0.5 mm, no stored type is read and a start limit
  // without stored default is a length.
  virtual HRESULT SetAllAttribute(const QRVISpecObject_var& cutOut, bool creation);

 private:
  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
};
