// Makes a new hopper in a part: the start-up "QRVSmHopper" with its two view extensions, built first in
// the folded view, and the attributes that every hopper carries from birth: its side and fixed-side
// parameters, its K factor and bend table, the part's thickness, the acceptance of surfaces that are not
// ruled and its neutral fibre parameter. Linking the thickness gives the hopper class 1, so a hopper
// between two profiles is set back to class 0 by its caller. The feature factory inserts it.
#pragma once

#include "QRVIContainer.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmHopperFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmHopperFactory, QRVZLP_ForAllFactory)
 public:
  // The part's sheet-metal parameters may be null: the hopper then has no thickness and no class.
  QRVSmHopperFactory(const QRVISpecObject_var& parameters, const QRVIContainer_var& container);
  ~QRVSmHopperFactory() override;

  // After a successful instantiation the output holds the new feature, whatever the valuation gives.
  HRESULT CreateHopper(QRVISpecObject_var& hopper);

 protected:
  // Makes the feature only; S_OK also when the start-up gave none.
  virtual HRESULT Instanciate(QRVISpecObject_var& hopper);

  const QRVIContainer_var& Container() const { return _container; }

 private:
  HRESULT ValuateAllAttributes(const QRVISpecObject_var& hopper);
  HRESULT ValuateAttributesG7R14(const QRVISpecObject_var& hopper);

  QRVIContainer_var _container;
  QRVISpecObject_var _parameters;
};
