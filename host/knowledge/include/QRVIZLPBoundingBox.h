// The bounding-box feature: its type (0 computed, 1 fixed), the element that gives its direction and
// that element's orientation, and its two dimensions as length parameters in millimetres.
#pragma once

#include "QRVICkeParm.h"

class QRV_EXPORT QRVIZLPBoundingBox : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPBoundingBox, QRVBaseUnknown)
 public:
  virtual HRESULT SetType(int type) = 0;
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT SetTypeParameter(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetTypeParameter(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetDirectionElement(QRVISpecObject_var& element) = 0;
  virtual HRESULT GetDirectionElement(QRVISpecObject_var& element) = 0;
  virtual HRESULT SetXDimension(double value) = 0;
  virtual HRESULT GetXDimension(double& value) = 0;
  virtual HRESULT GetXDimensionParameter(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetYDimension(double value) = 0;
  virtual HRESULT GetYDimension(double& value) = 0;
  virtual HRESULT GetYDimensionParameter(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT SetDirectionElementOrientation(int orientation) = 0;
  virtual HRESULT GetDirectionElementOrientation(int& orientation) = 0;
};
QRV_HANDLE(QRVIZLPBoundingBox);

// A standard of the part (of stamps, of holes): the entry that its table gives for the feature.
class QRV_EXPORT QRVISmStandardEntry : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStandardEntry, QRVBaseUnknown)
 public:
  virtual HRESULT GetIdentifier(QRVUnicodeString& identifier) = 0;
};
QRV_HANDLE(QRVISmStandardEntry);

class QRV_EXPORT QRVISmStandard : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStandard, QRVBaseUnknown)
 public:
  virtual QRVISmStandardEntry_var GetEntry() = 0;
};
QRV_HANDLE(QRVISmStandard);

// The standard name of a sheet-metal feature, a text parameter that the feature holds.
class QRV_EXPORT QRVISmStandardManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmStandardManager, QRVBaseUnknown)
 public:
  virtual HRESULT GetStandardNameParameter(QRVICkeParm_var& parameter) = 0;
  virtual HRESULT GetStandardName(QRVUnicodeString& name) = 0;
  virtual HRESULT SetStandardName(const QRVUnicodeString& name) = 0;
  virtual HRESULT CreateStandardName(const QRVUnicodeString& value) = 0;
  // The standard in use, null when none is selected; selecting one by its name. A manager that keeps
  // only the name has no standard object.
  virtual QRVHandle<QRVISmStandard> GetCurrentStandard() { return nullptr; }
  virtual HRESULT SelectStandard(const QRVUnicodeString& name) { return SetStandardName(name); }
};
QRV_HANDLE(QRVISmStandardManager);
