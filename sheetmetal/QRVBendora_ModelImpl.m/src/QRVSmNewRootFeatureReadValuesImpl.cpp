// The read values of the root of the sheet-metal features, which every sheet feature inherits unless its
// type binds its own: the K factor is the feature's "ZLP_KFacteur" parameter, else the part's.
#include "QRVDictionary.h"
#include "QRVICkeParm.h"
#include "QRVSmRootFeatureReadValues.h"

HRESULT QRVSmNewRootFeatureReadValuesImpl::GetKFactorParam(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = access->GetAttrKey("ZLP_KFacteur");
  if (!key) return E_FAIL;
  parameter = access->GetSpecObject(key);
  return parameter ? S_OK : E_FAIL;
}

HRESULT QRVSmNewRootFeatureReadValuesImpl::GetKFactorParamValue(double& kFactor) {
  QRVISpecObject_var parameter;
  if (const HRESULT code = GetKFactorParam(parameter); FAILED(code)) return code;
  const QRVIParmAsStored_var stored(parameter.Get());
  if (!stored) return E_FAIL;
  kFactor = stored->ValueStored();
  return S_OK;
}

HRESULT QRVSmNewRootFeatureReadValuesImpl::GetKFactor(double& kFactor, const QRVISpecObject_var&,
                                                      const QRVFace*) {
  kFactor = 0.0;
  if (SUCCEEDED(GetKFactorParamValue(kFactor))) return S_OK;
  kFactor = GetParameterKFactor();
  return S_OK;
}

QRV_BOA(QRVISmFeatureReadValues, QRVSmNewRootFeatureReadValuesImpl, "ZLP_NewRoot");
