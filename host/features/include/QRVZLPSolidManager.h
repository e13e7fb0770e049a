// Gives a new sheet-metal solid the thickness and sheet-metal parameters of the feature it is made from.
// The manager without link does so for a solid made from a feature of the part rather than by import.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLPSolidManager {
 public:
  QRVZLPSolidManager(const QRVISpecObject_var& source, const QRVISpecObject_var& solid);
  virtual ~QRVZLPSolidManager();

  // The parameters of the source's part are copied, attribute by attribute, onto the parameters of the
  // solid's part, made when that part has none; the same feature is left alone. E_FAIL without source
  // or solid, or when either part or the source's parameters are missing.
  virtual HRESULT ManageSolidThicknessAndSheetmetalParameters();

 protected:
  QRVISpecObject_var _source, _solid;
};

class QRV_EXPORT QRVZLPSolidManagerWithoutLink : public QRVZLPSolidManager {
 public:
  using QRVZLPSolidManager::QRVZLPSolidManager;

  // Copies the source's parameters onto the solid's part, gives the solid the source as the feature its
  // sheet comes from, and has it take the copied values as its own. E_FAIL when the copy fails, or when
  // the solid is no sheet-metal solid; else what the solid answers.
  HRESULT RunMigration();
};
