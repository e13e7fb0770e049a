/*
 * Keeps K factors and their bend radii as parameters in feature attributes, either one pair for
 * the feature or one pair per bend. Both classes look up the parameters with KParm and RParm and
 * hand them to the same helpers for setting, linking and evaluating, so they differ mainly in how
 * a pair is found. In the per-bend class, position i in the K factor list and position i in the
 * radius list describe the same bend, so both lists must grow together. A null parameter handle
 * means that nothing is stored there.
 */
#include "QRVSmManageKFactorRootImpl.h"

namespace {
// The parameter's value as stored in the model: millimetres for a length.
double StoredValue(const QRVICkeParm_var& parameter) {
  // The parameter must not be null: without a stored value it is asked directly for its current
  // one.
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : parameter->Value();
}

// S_OK says only that the key and the feature were usable and the value was passed on, which is
// why AppendToList checks the list size itself.
HRESULT StoreInAttr(QRVBaseUnknown* feature, const QRVISpecAttrKey_var& key, QRVBaseUnknown* value,
                    int position) {
  const QRVISpecAttrAccess_var access(feature);
  if (!access || !key) return E_FAIL;
  access->SetSpecObject(key.Get(), value, position);
  return S_OK;
}

HRESULT StoreInAttr(QRVBaseUnknown* feature, const QRVString& attrName, QRVBaseUnknown* value, int position) {
  const QRVISpecAttrAccess_var access(feature);
  if (!access || attrName.IsEmpty()) return E_FAIL;
  return StoreInAttr(feature, access->GetAttrKey(attrName.c_str()), value, position);
}

// A missing feature, name or attribute counts as an empty list.
int ListSize(QRVBaseUnknown* feature, const QRVString& attrName) {
  const QRVISpecAttrAccess_var access(feature);
  if (!access || attrName.IsEmpty()) return 0;
  const QRVISpecAttrKey_var key = access->GetAttrKey(attrName.c_str());
  return key ? access->GetListSize(key.Get()) : 0;
}

// Appends to a list attribute; fails when the list did not grow.
HRESULT AppendToList(QRVBaseUnknown* feature, const QRVString& attrName, QRVBaseUnknown* value) {
  const int before = ListSize(feature, attrName);
  // Position 0 appends to a list; for a single-valued attribute the same 0 sets its value.
  if (FAILED(StoreInAttr(feature, attrName, value, 0))) return E_FAIL;
  return ListSize(feature, attrName) == before + 1 ? S_OK : E_FAIL;
}

void RemoveLastFromList(QRVBaseUnknown* feature, const QRVString& attrName) {
  const QRVISpecAttrAccess_var access(feature);
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(attrName.c_str()) : nullptr;
  // List positions start at 1, so the size is also the position of the last element.
  if (key) access->RemoveAt(key.Get(), access->GetListSize(key.Get()));
}
}  // namespace

// One K factor.

QRVICkeParm_var QRVSmManageKFactorImpl::KParm() {
  QRVISpecObject_var parameter;
  GetParmFromAttr(GetKFactorAttrName(), 0, parameter);
  return QRVICkeParm_var(parameter.Get());
}

QRVICkeParm_var QRVSmManageKFactorImpl::RParm() {
  QRVISpecObject_var parameter;
  GetKFactorRadiusParm(parameter);
  return QRVICkeParm_var(parameter.Get());
}

HRESULT QRVSmManageKFactorImpl::SetStandardKFactor(const unsigned char& force) {
  return SetStandard(KParm(), RParm(), force);
}

unsigned char QRVSmManageKFactorImpl::IsSetToStandard() { return IsStandard(KParm(), RParm()); }

HRESULT QRVSmManageKFactorImpl::DeactivateStandardKFactor() { return DeactivateStandard(KParm(), RParm()); }

// Creates the pair with a radius of fixed value. An existing K factor is left as it is and
// reported with S_FALSE; a radius without a K factor is an error.
HRESULT QRVSmManageKFactorImpl::CreateKFactor(const double& kFactor, const double& radius,
                                              const QRVISpecObject_var& father) {
  if (KParm()) return S_FALSE;
  if (RParm()) return E_FAIL;
  const QRVICkeParm_var r = CreateKFactorRadius(radius, father);
  const QRVICkeParm_var k = r ? CreateKFactorParm(kFactor, father) : nullptr;
  // Nothing is in the attributes until both parameters exist, so a failure up to here removes them
  // both.
  if (!k || FAILED(StoreInAttr(GetImpl(), GetKFactorAttrName(), k.Get(), 0))) {
    RemoveParm(k);
    RemoveParm(r);
    return E_FAIL;
  }
  QRVISpecAttrKey_var radiusKey;
  GetKFactorRadiusAttrKey(radiusKey);
  if (FAILED(StoreInAttr(GetImpl(), radiusKey, r.Get(), 0))) {
    RemoveParm(r);
    return E_FAIL;
  }
  RestoreEvents();
  return S_OK;
}

// Creates the K factor with a radius linked to radiusSource. Without a source, only the K factor
// is created and the radius attribute is left alone.
HRESULT QRVSmManageKFactorImpl::CreateKFactor(const double& kFactor, const QRVISpecObject_var& radiusSource,
                                              const QRVISpecObject_var& father) {
  if (KParm()) return S_FALSE;
  // A radius already present is a conflict only if a new one is about to be stored.
  if (radiusSource && RParm()) return E_FAIL;
  QRVICkeParm_var r;
  if (radiusSource) {
    r = CreateLinkedRadius(radiusSource, father);
    if (!r) return E_FAIL;
  }
  const QRVICkeParm_var k = CreateKFactorParm(kFactor, father);
  if (!k || FAILED(StoreInAttr(GetImpl(), GetKFactorAttrName(), k.Get(), 0))) {
    RemoveParm(k);
    RemoveParm(r);
    return E_FAIL;
  }
  QRVISpecAttrKey_var radiusKey;
  if (r) GetKFactorRadiusAttrKey(radiusKey);
  if (r && FAILED(StoreInAttr(GetImpl(), radiusKey, r.Get(), 0))) {
    RemoveParm(r);
    return E_FAIL;
  }
  RestoreEvents();
  return S_OK;
}

HRESULT QRVSmManageKFactorImpl::SetKFactor(const double& value) {
  QRVISpecObject_var parameter(KParm().Get());
  return SetKFactor(parameter, value);
}

HRESULT QRVSmManageKFactorImpl::GetKFactorParm(QRVISpecObject_var& parameter) {
  return GetParmFromAttr(GetKFactorAttrName(), 0, parameter);
}

// The output is cleared first, so a failed key lookup leaves null there and not an earlier
// parameter.
HRESULT QRVSmManageKFactorImpl::GetKFactorRadiusParm(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  QRVISpecAttrKey_var key;
  if (const HRESULT found = GetKFactorRadiusAttrKey(key); FAILED(found)) return found;
  return GetParmFromAttr(key, 0, parameter);
}

// The three overloads give the radius a fixed value, a formula with its inputs, or a link to
// another parameter.
HRESULT QRVSmManageKFactorImpl::SetKFactorRadius(const double& radius) {
  return ValuateRadius(RParm(), radius);
}

HRESULT QRVSmManageKFactorImpl::SetKFactorRadius(const QRVUnicodeString& body,
                                                 const QRVListValQRVBaseUnknown_var& inputs) {
  return DriveRadius(RParm(), body, inputs);
}

HRESULT QRVSmManageKFactorImpl::SetKFactorRadius(const QRVISpecObject_var& source) {
  return LinkRadius(RParm(), QRVICkeParm_var(source.Get()));
}

// Evaluates the K factor for the given radius. While the standard is active, null parameters are
// passed, so the feature's own K factor and radius take no part in the result.
HRESULT QRVSmManageKFactorImpl::GetKFactor(const double& radius, double& kFactor) {
  if (IsSetToStandard()) return GetKFactorValue(nullptr, nullptr, radius, kFactor);
  return GetKFactorValue(KParm(), RParm(), radius, kFactor);
}

// Reads the stored value without evaluating it for a radius; gives 0 and E_FAIL when there is no
// parameter.
HRESULT QRVSmManageKFactorImpl::GetKFactor(double& kFactor) {
  const QRVICkeParm_var k = KParm();
  kFactor = k ? StoredValue(k) : 0.0;
  return k ? S_OK : E_FAIL;
}

HRESULT QRVSmManageKFactorImpl::GetKFactorRadius(double& radius) {
  const QRVICkeParm_var r = RParm();
  radius = r ? StoredValue(r) : 0.0;
  return r ? S_OK : E_FAIL;
}

// One K factor per bend.

unsigned char QRVSmManageMultiKFactorImpl::IsValidIndex(const int& i, const QRVString& attrName) {
  return i >= 0 && i <= ListSize(GetImpl(), attrName);
}

QRVICkeParm_var QRVSmManageMultiKFactorImpl::KParm(const int& i) {
  QRVISpecObject_var parameter;
  GetParmFromAttr(GetKFactorAttrName(), i, parameter);
  return QRVICkeParm_var(parameter.Get());
}

QRVICkeParm_var QRVSmManageMultiKFactorImpl::RParm(const int& i) {
  QRVISpecObject_var parameter;
  GetParmFromAttr(GetKFactorRadiusAttrName(), i, parameter);
  return QRVICkeParm_var(parameter.Get());
}

int QRVSmManageMultiKFactorImpl::GetNumberOfKFactors() { return ListSize(GetImpl(), GetKFactorAttrName()); }

// Stops at the first bend that fails and returns its code; the bends before it stay changed.
HRESULT QRVSmManageMultiKFactorImpl::SetStandardKFactor(const unsigned char& force) {
  HRESULT code = S_OK;
  for (int i = 1, n = GetNumberOfKFactors(); i <= n && SUCCEEDED(code); ++i)
    code = SetStandardKFactor(i, force);
  return code;
}

// True only if every bend is at standard. A feature without bends answers 0, where the loop alone
// would have answered 1.
unsigned char QRVSmManageMultiKFactorImpl::IsSetToStandard() {
  const int n = GetNumberOfKFactors();
  if (n == 0) return 0;
  for (int i = 1; i <= n; ++i)
    if (!IsSetToStandard(i)) return 0;
  return 1;
}

HRESULT QRVSmManageMultiKFactorImpl::DeactivateStandardKFactor() {
  HRESULT code = S_OK;
  for (int i = 1, n = GetNumberOfKFactors(); i <= n && SUCCEEDED(code); ++i)
    code = DeactivateStandardKFactor(i);
  return code;
}

// Records one bend in both lists and takes charge of the two parameters: if either list does not
// grow, both are removed, so the caller has nothing to clean up.
HRESULT QRVSmManageMultiKFactorImpl::AppendBend(const QRVICkeParm_var& kFactor,
                                                const QRVICkeParm_var& radius) {
  if (FAILED(AppendToList(GetImpl(), GetKFactorAttrName(), kFactor.Get()))) {
    RemoveParm(kFactor);
    RemoveParm(radius);
    return E_FAIL;
  }
  // The two lists stay in step: a bend whose radius cannot be recorded is not recorded at all.
  if (FAILED(AppendToList(GetImpl(), GetKFactorRadiusAttrName(), radius.Get()))) {
    // The K factor was just appended, so it is the last entry. It leaves the list before its
    // parameter is removed.
    RemoveLastFromList(GetImpl(), GetKFactorAttrName());
    RemoveParm(kFactor);
    RemoveParm(radius);
    return E_FAIL;
  }
  RestoreEvents();
  return S_OK;
}

// Adds a new bend on each call, unlike the single version, which refuses a second K factor. If the
// radius cannot be created, the K factor made just before is removed.
HRESULT QRVSmManageMultiKFactorImpl::CreateKFactor(const double& kFactor, const double& radius,
                                                   const QRVISpecObject_var& father) {
  const QRVICkeParm_var k = CreateKFactorParm(kFactor, father);
  if (!k) return E_FAIL;
  const QRVICkeParm_var r = CreateKFactorRadius(radius, father);
  if (!r) {
    RemoveParm(k);
    return E_FAIL;
  }
  return AppendBend(k, r);
}

HRESULT QRVSmManageMultiKFactorImpl::CreateKFactor(const double& kFactor,
                                                   const QRVISpecObject_var& radiusSource,
                                                   const QRVISpecObject_var& father) {
  const QRVICkeParm_var k = CreateKFactorParm(kFactor, father);
  if (!k) return E_FAIL;
  // Without a source the radius stays null but is still passed to AppendBend, which records the
  // bend only if the radius list grows by one as well.
  QRVICkeParm_var r;
  if (radiusSource) {
    r = CreateLinkedRadius(radiusSource, father);
    if (!r) {
      RemoveParm(k);
      return E_FAIL;
    }
  }
  return AppendBend(k, r);
}

// The index is checked against the K factor list; the radius is then taken from the same position
// in its own list.
HRESULT QRVSmManageMultiKFactorImpl::SetStandardKFactor(const int& i, const unsigned char& force) {
  if (!IsValidIndex(i, GetKFactorAttrName())) return E_FAIL;
  return SetStandard(KParm(i), RParm(i), force);
}

unsigned char QRVSmManageMultiKFactorImpl::IsSetToStandard(const int& i) {
  if (!IsValidIndex(i, GetKFactorAttrName())) return 0;
  return IsStandard(KParm(i), RParm(i));
}

HRESULT QRVSmManageMultiKFactorImpl::DeactivateStandardKFactor(const int& i) {
  if (!IsValidIndex(i, GetKFactorAttrName())) return E_FAIL;
  return DeactivateStandard(KParm(i), RParm(i));
}

HRESULT QRVSmManageMultiKFactorImpl::SetKFactor(const int& i, const double& value) {
  if (!IsValidIndex(i, GetKFactorAttrName())) return E_FAIL;
  QRVISpecObject_var parameter(KParm(i).Get());
  return SetKFactor(parameter, value);
}

// The radius setters and getters check the index against the radius list, since that is the list
// they read.
HRESULT QRVSmManageMultiKFactorImpl::SetKFactorRadius(const int& i, const double& radius) {
  if (!IsValidIndex(i, GetKFactorRadiusAttrName())) return E_FAIL;
  return ValuateRadius(RParm(i), radius);
}

HRESULT QRVSmManageMultiKFactorImpl::SetKFactorRadius(const int& i, const QRVISpecObject_var& source) {
  if (!IsValidIndex(i, GetKFactorRadiusAttrName())) return E_FAIL;
  return LinkRadius(RParm(i), QRVICkeParm_var(source.Get()));
}

// Follows the single version for bend i: at standard, the bend's own parameters are left out of
// the evaluation. An index out of range gives 0 and E_FAIL.
HRESULT QRVSmManageMultiKFactorImpl::GetKFactor(const int& i, const double& radius, double& kFactor) {
  kFactor = 0;
  if (!IsValidIndex(i, GetKFactorAttrName())) return E_FAIL;
  if (IsSetToStandard(i)) return GetKFactorValue(nullptr, nullptr, radius, kFactor);
  return GetKFactorValue(KParm(i), RParm(i), radius, kFactor);
}

HRESULT QRVSmManageMultiKFactorImpl::GetKFactor(const int& i, double& kFactor) {
  kFactor = 0;
  if (!IsValidIndex(i, GetKFactorAttrName())) return E_FAIL;
  // A valid position can still yield no parameter, so the handle is tested before its value is
  // read.
  const QRVICkeParm_var k = KParm(i);
  if (!k) return E_FAIL;
  kFactor = StoredValue(k);
  return S_OK;
}

HRESULT QRVSmManageMultiKFactorImpl::GetKFactorParm(const int& i, QRVISpecObject_var& parameter) {
  parameter = nullptr;
  if (!IsValidIndex(i, GetKFactorAttrName())) return E_FAIL;
  return GetParmFromAttr(GetKFactorAttrName(), i, parameter);
}

HRESULT QRVSmManageMultiKFactorImpl::GetKFactorRadiusParm(const int& i, QRVISpecObject_var& parameter) {
  parameter = nullptr;
  if (!IsValidIndex(i, GetKFactorRadiusAttrName())) return E_FAIL;
  return GetParmFromAttr(GetKFactorRadiusAttrName(), i, parameter);
}

// Fails with a radius of 0 when the position is out of range or holds no parameter, as for a bend
// created without a radius source.
HRESULT QRVSmManageMultiKFactorImpl::GetKFactorRadius(const int& i, double& radius) {
  radius = 0;
  if (!IsValidIndex(i, GetKFactorRadiusAttrName())) return E_FAIL;
  const QRVICkeParm_var r = RParm(i);
  if (!r) return E_FAIL;
  radius = StoredValue(r);
  return S_OK;
}
