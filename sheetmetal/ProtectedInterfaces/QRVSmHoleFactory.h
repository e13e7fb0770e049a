// Makes a new hole: the start-up with its two view extensions, its algorithm configuration, its radius and
// diameter parameters, its standard's name and the part's last-used values. The feature factory inserts it.
#pragma once

#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVIZLPHole.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmHoleFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmHoleFactory, QRVZLP_ForAllFactory)
 public:
  QRVSmHoleFactory(const QRVIContainer_var& container, const QRVISpecObject_var& reference);
  ~QRVSmHoleFactory() override;

  HRESULT Create(QRVISpecObject_var& feature);
  HRESULT Instanciate(QRVISpecObject_var& feature);
  HRESULT ValuateAllAttributes(const QRVISpecObject_var& feature);

 private:
  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
  QRVIZLPHole_var _hole;
  QRVICkeParmFactory_var _parameterFactory;
};
