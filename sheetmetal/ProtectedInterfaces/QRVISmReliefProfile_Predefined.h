// The predefined relief profile: a type (1 circle; 2 and 3 are kept but cut nothing of their own), its
// dimension parameters (for the circle the radius "ReliefProfileRadius"), the user-given centre and
// supports.
#pragma once

#include "QRVISmReliefProfile.h"

class QRV_EXPORT QRVISmReliefProfile_Predefined : public virtual QRVISmReliefProfile {
  QRV_INTERFACE(QRVISmReliefProfile_Predefined, QRVISmReliefProfile)
 public:
  // 1 to 3; E_FAIL and the output unchanged when no type can be read.
  virtual HRESULT GetType(int& type) = 0;
  // The non-null parameters; E_FAIL when there is none.
  virtual HRESULT GetDimensions(QRVListValQRVISpecObject_var& dimensions) = 0;
  virtual HRESULT ClearDimensions() = 0;
  // The non-null position elements; E_FAIL when the attribute holds no entry.
  virtual HRESULT GetPositionsSpecs(QRVListValQRVISpecObject_var& positions) = 0;
  virtual HRESULT ClearPositionsSpecs() = 0;
  virtual HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) = 0;
  // 1 to 3; any other value stores type 1.
  virtual HRESULT SetType(int type) = 0;
  // A null entry unsets the attribute where it stands; E_FAIL for an empty list.
  virtual HRESULT SetDimensions(const QRVListValQRVISpecObject_var& dimensions) = 0;
  // The non-null entries; E_FAIL for an empty list or one with a null entry.
  virtual HRESULT SetPositionsSpecs(const QRVListValQRVISpecObject_var& positions) = 0;
  virtual HRESULT SetSupports(const QRVListValQRVISpecObject_var& supports) = 0;
};
QRV_HANDLE(QRVISmReliefProfile_Predefined);
