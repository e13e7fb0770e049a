/*
 * The handle class forwards to a body set by a derived class's constructor. Add and Get assert
 * that it exists, and the destructor drops the one reference held.
 */
#include "QRVAssert.h"
#include "QRVZLPBuildData.h"

QRVZLPBuildTransaction::~QRVZLPBuildTransaction() {
  if (_pImplement) _pImplement->Release();
}

HRESULT QRVZLPBuildTransaction::Add(QRVZLPBuildData* item) {
  QRV_ASSERT(_pImplement);
  return _pImplement->Add(item);
}

HRESULT QRVZLPBuildTransaction::Get(const char* name, QRVZLPBuildData** item) const {
  QRV_ASSERT(_pImplement);
  return _pImplement->Get(name, item);
}

QRVZLPFeatureBuildTransaction::QRVZLPFeatureBuildTransaction(QRVISpecObject* feature) {
  _pImplement = new l_QRVZLPBuildTransaction(feature);
}
