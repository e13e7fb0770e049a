// The common base of the factories of the rounded corner and of the corner chamfer. A new feature is
// the start-up of its type with its two view extensions, defined in the view the part is in, with every
// attribute valued and the part's last-used values applied. The feature factory inserts it.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmCornerChamferFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmCornerChamferFactory, QRVZLP_ForAllFactory)
 public:
  // The reference object is held for the base; the container is where the feature is made.
  QRVSmCornerChamferFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  QRVSmCornerChamferFactory(const QRVSmCornerChamferFactory& other);
  QRVSmCornerChamferFactory& operator=(const QRVSmCornerChamferFactory& other);
  ~QRVSmCornerChamferFactory() override;

  // E_FAIL when no feature could be made, or when valuing its attributes or applying the defaults
  // failed; after a successful instantiation the output holds the feature in every case.
  HRESULT CreateCornerChamfer(QRVISpecObject_var& feature);

  // The feature of the start-up with its two extensions; E_FAIL without container or feature.
  virtual HRESULT Instanciate(QRVISpecObject_var& feature) = 0;
  // The parameters at creation, in SI units; the base's own body does nothing and succeeds.
  virtual HRESULT ValuateAllAttributes(const QRVISpecObject_var& feature) = 0;
  // The part's last-used values, in model units.
  virtual HRESULT ApplyDefaultValues(const QRVISpecObject_var& feature) = 0;

  const QRVISpecObject_var& Reference() const { return _reference; }
  const QRVIContainer_var& Container() const { return _container; }

 protected:
  // The start-up with its flat and folded extensions, in the view definition the part gives.
  HRESULT InstanciateStartUp(const char* startUp, const char* flatExtension, const char* foldedExtension,
                             QRVISpecObject_var& feature);

 private:
  QRVISpecObject_var _reference;
  QRVIContainer_var _container;
};
