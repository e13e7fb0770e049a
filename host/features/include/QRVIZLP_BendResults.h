// The bends that a bending feature leaves in the sheet, as the corner reliefs read them.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVMathPlane.h"

class QRV_EXPORT QRVIZLP_BendResults : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_BendResults, QRVBaseUnknown)
 public:
  // Bookkeeping of the bend results of a feature; a flange keeps none.
  virtual HRESULT InitBendResults() = 0;
  virtual HRESULT UpdateBendResults() = 0;
  virtual HRESULT ResetBendResults() = 0;
  // A wire body of the axis lines of the feature's bends in the flat pattern; null when it has none.
  virtual HRESULT GetAxisBody(const QRVISpecObject_var& feature, QRVGeoFactory* factory,
                              QRVBody_var& body) = 0;
  // The plane of the feature's first bend face in the flat pattern; E_FAIL, leaving the plane, when that
  // face is not planar or there is none.
  virtual HRESULT GetBendPlane(const QRVISpecObject_var& feature, QRVGeoFactory* factory,
                               QRVMathPlane& plane) = 0;
};
QRV_HANDLE(QRVIZLP_BendResults);
