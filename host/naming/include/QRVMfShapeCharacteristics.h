// What a mechanical feature shows of itself to the commands that place or chain shape features: the
// point and normal that characterise its result, and its plugs, the features through which its body
// comes in and goes out.
#pragma once

#include "QRVMathVector.h"
#include "QRVMfGeometricalElement.h"

// The anchor of an element: where a command attaches to it, and the normal it is placed along.
class QRV_EXPORT QRVICharacteristicGeomElem : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICharacteristicGeomElem, QRVBaseUnknown)
 public:
  // E_FAIL when the element has no characteristic point (or direction); the output is kept then.
  virtual HRESULT GetAnchorPoint(QRVMathPoint& point) = 0;
  virtual HRESULT GetReferenceNormal(QRVMathVector& normal) = 0;
};
QRV_HANDLE(QRVICharacteristicGeomElem);

// The plugs of a shape feature. An in plug is a feature whose result the shape takes in, an out plug
// one that holds what it gives out; in the part's current view for a sheet feature.
class QRV_EXPORT QRVIShapeInOutPlugs : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIShapeInOutPlugs, QRVBaseUnknown)
 public:
  // Each fills the emptied list(s).
  virtual HRESULT GetInPlugs(QRVListValQRVISpecObject_var& plugs) = 0;
  virtual HRESULT GetOutPlugs(QRVListValQRVISpecObject_var& plugs) = 0;
  virtual HRESULT GetInOutPlugs(QRVListValQRVISpecObject_var& in, QRVListValQRVISpecObject_var& out) = 0;
  // The plugs that join the feature to another: its in plugs that are the other's out plugs, and its out
  // plugs that are the other's in plugs. E_FAIL for no other feature.
  virtual HRESULT GetInOutPlugsWith(QRVISpecObject* other, QRVListValQRVISpecObject_var& in,
                                    QRVListValQRVISpecObject_var& out) = 0;
  // Once the feature has been inserted among others, its input has changed: it is put out of date.
  virtual HRESULT UpdateAfterInsertion() = 0;
};
QRV_HANDLE(QRVIShapeInOutPlugs);

// The default anchor: the first characteristic point and direction of the feature's geometrical
// element.
class QRV_EXPORT QRVEZLPCharacteristicGeomElem : public virtual QRVICharacteristicGeomElem {
  QRV_CLASS(QRVEZLPCharacteristicGeomElem, QRVBaseUnknown)
 public:
  HRESULT GetAnchorPoint(QRVMathPoint& point) override;
  HRESULT GetReferenceNormal(QRVMathVector& normal) override;
};

// The default plugs: for a sheet feature its input and its result in the part's current view; for any
// other shape feature the input and output that its shape-feature body names.
class QRV_EXPORT QRVEZLPInOutPlugs : public virtual QRVIShapeInOutPlugs {
  QRV_CLASS(QRVEZLPInOutPlugs, QRVBaseUnknown)
 public:
  HRESULT GetInPlugs(QRVListValQRVISpecObject_var& plugs) override;
  HRESULT GetOutPlugs(QRVListValQRVISpecObject_var& plugs) override;
  HRESULT GetInOutPlugs(QRVListValQRVISpecObject_var& in, QRVListValQRVISpecObject_var& out) override;
  HRESULT GetInOutPlugsWith(QRVISpecObject* other, QRVListValQRVISpecObject_var& in,
                            QRVListValQRVISpecObject_var& out) override;
  HRESULT UpdateAfterInsertion() override;
};
