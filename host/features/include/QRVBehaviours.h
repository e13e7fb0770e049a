// Behaviour bases that the library derives from and whose defaults it calls.
#pragma once

#include "QRVIDescendants.h"

// Replaces the value of an attribute, named by its role.
class QRV_EXPORT QRVIReplace : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIReplace, QRVBaseUnknown)
 public:
  virtual HRESULT Replace(const char* role, QRVBaseUnknown* value) = 0;
};
QRV_HANDLE(QRVIReplace);

// The default: the attribute of that name takes the value; null and absent attributes are refused.
class QRV_EXPORT QRVSpecReplaceExt : public virtual QRVIReplace {
  QRV_CLASS(QRVSpecReplaceExt, QRVBaseUnknown)
 public:
  HRESULT Replace(const char* role, QRVBaseUnknown* value) override;
};

// Deletes an object as LifeCycleObject::remove does on any feature.
QRV_EXPORT void QRVSpecDelete(QRVBaseUnknown* object);

class QRV_EXPORT QRVMfLifeCycleObjectAdapter : public virtual LifeCycleObject {
  QRV_CLASS(QRVMfLifeCycleObjectAdapter, QRVBaseUnknown)
 public:
  void remove(int = 0) override { QRVSpecDelete(GetImpl()); }
  int IsDeleted() override;
};

class QRV_EXPORT QRVSpecLifeCycleObjectExt : public QRVMfLifeCycleObjectAdapter {
  QRV_CLASS(QRVSpecLifeCycleObjectExt, QRVMfLifeCycleObjectAdapter)
};

// How a feature shows itself to a user feature that packs it: its children are its components, the
// inputs that are not children its external parents.
class QRV_EXPORT QRVIUdfExternalView : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUdfExternalView, QRVBaseUnknown)
 public:
  virtual QRVListValQRVBaseUnknown_var GetComponents() = 0;
  virtual QRVListValQRVBaseUnknown_var GetExternalParents() = 0;
  // A new list of the keys of the input attributes.
  virtual QRVList<QRVISpecAttrKey_var> GetUdfAttributes() = 0;
};
QRV_HANDLE(QRVIUdfExternalView);

class QRV_EXPORT QRVMmrUdfExternalViewAdapter : public virtual QRVIUdfExternalView {
  QRV_CLASS(QRVMmrUdfExternalViewAdapter, QRVBaseUnknown)
 public:
  QRVListValQRVBaseUnknown_var GetComponents() override;
  QRVListValQRVBaseUnknown_var GetExternalParents() override;
  QRVList<QRVISpecAttrKey_var> GetUdfAttributes() override;
};

// Brings a feature stored at an older level up to date.
class QRV_EXPORT QRVIUpgrade : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUpgrade, QRVBaseUnknown)
 public:
  virtual HRESULT Upgrade(int contextKind) = 0;
};
QRV_HANDLE(QRVIUpgrade);

// The default renews the feature's software configuration; the context kind 2 is the full upgrade.
class QRV_EXPORT QRVMmUpgradeAdapter : public virtual QRVIUpgrade {
  QRV_CLASS(QRVMmUpgradeAdapter, QRVBaseUnknown)
 public:
  HRESULT Upgrade(int contextKind) override;
};

// Geometry whose features are driven by a master geometry elsewhere.
class QRV_EXPORT QRVISlaveGeometry : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISlaveGeometry, QRVBaseUnknown)
 public:
  // Negative when the slave geometry cannot be used.
  virtual HRESULT CheckSlaveGeometry() = 0;
  // The geometry that drives this one; empty when there is none.
  virtual QRVISpecObject_var GetMasterGeometry() = 0;
};
QRV_HANDLE(QRVISlaveGeometry);
