// Makes a new corner chamfer: the start-up "QRVSmChamfer" of type 1 (a length and an angle), its two
// lengths at half the sheet thickness, its angle at 45 degrees and propagation 1, then the part's
// last-used type, lengths, angle and propagation.
#pragma once

#include "QRVSmCornerChamferFactory.h"

class QRV_EXPORT QRVSmChamferFactory : public QRVSmCornerChamferFactory {
  QRV_CLASS(QRVSmChamferFactory, QRVSmCornerChamferFactory)
 public:
  QRVSmChamferFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  QRVSmChamferFactory(const QRVSmChamferFactory& other);
  ~QRVSmChamferFactory() override;

  HRESULT Instanciate(QRVISpecObject_var& feature) override;
  HRESULT ValuateAllAttributes(const QRVISpecObject_var& feature) override;
  HRESULT ApplyDefaultValues(const QRVISpecObject_var& feature) override;
};
