/*
 * Gives the storages their shared GetBody, which hands the storage's own feature to
 * QRVBendoraTools and returns its result.
 */
#include "QRVZLP_FeatForTopoStorageImpl.h"

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"

HRESULT QRVZLP_FeatForTopoStorageImpl::GetBody(QRVBody_var& body) {
  return QRVBendoraTools::GetBodyFromSpec(QRVISpecObject_var(GetImpl()), body);
}

QRV_BOA(QRVIZLP_FeatForTopoStorage, QRVZLP_FeatForTopoStorageImpl, "QRVZLP_FeatForTopoStorage");
