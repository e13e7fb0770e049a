// A rounded corner of the sheet: an arc of one radius on each thickness edge it is given. Everything it
// knows lives in the feature's attributes (QRVSmCornerChamferKeys.h) and in the radius parameter
// aggregated under it. The radius read and written as a double is in model units as stored.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVSmCornerChamferKeys.h"

class QRV_EXPORT QRVISmCorner : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmCorner, QRVBaseUnknown)
 public:
  // The selected edges, as the chamfer's.
  virtual HRESULT AddEdge(const QRVISpecObject_var& edge) = 0;
  virtual HRESULT RemoveEdge(const QRVISpecObject_var& edge) = 0;
  virtual HRESULT GetEdges(QRVListValQRVISpecObject_var& edges) = 0;
  // E_FAIL when the radius parameter is missing (the getter then leaves its output unchanged), or, for
  // SetRadiusParm, when the parameter is not a feature object.
  virtual HRESULT SetRadius(double radius) = 0;
  virtual HRESULT SetRadiusParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetRadius(double& radius) = 0;
  virtual HRESULT GetRadiusParm(QRVICkeParm_var& parameter) = 0;
};
QRV_HANDLE(QRVISmCorner);
