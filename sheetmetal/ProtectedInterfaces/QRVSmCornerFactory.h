// Makes a new rounded corner: the start-up "QRVSmCorner" with its radius parameter, 10 mm at creation,
// then the part's last-used radius.
#pragma once

#include "QRVSmCornerChamferFactory.h"

class QRV_EXPORT QRVSmCornerFactory : public QRVSmCornerChamferFactory {
  QRV_CLASS(QRVSmCornerFactory, QRVSmCornerChamferFactory)
 public:
  QRVSmCornerFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  QRVSmCornerFactory(const QRVSmCornerFactory& other);
  QRVSmCornerFactory& operator=(const QRVSmCornerFactory& other);
  ~QRVSmCornerFactory() override;

  HRESULT Instanciate(QRVISpecObject_var& feature) override;
  HRESULT ValuateAllAttributes(const QRVISpecObject_var& feature) override;
  HRESULT ApplyDefaultValues(const QRVISpecObject_var& feature) override;
};
