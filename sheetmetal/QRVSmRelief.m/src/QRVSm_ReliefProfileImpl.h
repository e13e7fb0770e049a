// The relief profiles' common interface and the two kinds of profile: predefined (type, dimensions,
// given centre, supports) and user (a sketch). Extensions without data of their own that work on the
// attributes of the profile they extend.
#pragma once

#include "QRVISmReliefProfile.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"

class QRV_EXPORT QRVSm_ReliefProfileImpl : public virtual QRVISmReliefProfile {
  QRV_CLASS(QRVSm_ReliefProfileImpl, QRVBaseUnknown)
 public:
  HRESULT GetProfileType(int& type) override;
  HRESULT GetPredefinedType(int& type) override;
  HRESULT GetPositionMode(int& mode) override;
  HRESULT GetDefinitionView(int& view) override;
  HRESULT GetFlatPatternStorageBody(QRVBody_var& body) override;
  HRESULT SetPositionMode(int mode) override;
  HRESULT SetDefinitionView(int view) override;
  HRESULT CreateProfilePlaneBody(QRVBody_var& body) override;

 protected:
  QRVISpecObject_var Feature() const;
  QRVISpecAttrAccess_var Access() const;
  // The non-null values of a list attribute; E_FAIL without access or when the attribute holds none.
  HRESULT GetListAttribute(const char* name, QRVListValQRVISpecObject_var& values) const;
  // Empties a list attribute when it has a value; succeeds also without access.
  HRESULT ClearListAttribute(const char* name) const;
  // Empties the attribute, then appends the non-null entries; E_FAIL for an empty list or a null entry.
  HRESULT SetListAttribute(const char* name, const QRVListValQRVISpecObject_var& values) const;
  HRESULT GetBooleanAttribute(const char* name, bool& value) const;
  HRESULT SetBooleanAttribute(const char* name, bool value) const;
};

class QRV_EXPORT QRVSm_ReliefProfile_PredefinedImpl : public QRVSm_ReliefProfileImpl,
                                                      public virtual QRVISmReliefProfile_Predefined {
  QRV_CLASS(QRVSm_ReliefProfile_PredefinedImpl, QRVSm_ReliefProfileImpl)
 public:
  HRESULT GetType(int& type) override;
  HRESULT SetType(int type) override;
  HRESULT GetDimensions(QRVListValQRVISpecObject_var& dimensions) override;
  HRESULT SetDimensions(const QRVListValQRVISpecObject_var& dimensions) override;
  HRESULT ClearDimensions() override;
  HRESULT GetPositionsSpecs(QRVListValQRVISpecObject_var& positions) override;
  HRESULT SetPositionsSpecs(const QRVListValQRVISpecObject_var& positions) override;
  HRESULT ClearPositionsSpecs() override;
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override;
  HRESULT SetSupports(const QRVListValQRVISpecObject_var& supports) override;
};

class QRV_EXPORT QRVSm_ReliefProfile_UserImpl : public QRVSm_ReliefProfileImpl,
                                                public virtual QRVISmReliefProfile_User {
  QRV_CLASS(QRVSm_ReliefProfile_UserImpl, QRVSm_ReliefProfileImpl)
 public:
  HRESULT GetSketch(QRVISpecObject_var& sketch) override;
  HRESULT SetSketch(const QRVISpecObject_var& sketch) override;
};
