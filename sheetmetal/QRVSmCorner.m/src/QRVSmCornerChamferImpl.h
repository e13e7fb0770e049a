// What the rounded corner and the corner chamfer share: the list of their selected edges, an extension
// without data of its own that works on the attributes of the feature it extends.
#pragma once

#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVSmCornerChamferKeys.h"

class QRV_EXPORT QRVSmCornerChamferImpl : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSmCornerChamferImpl, QRVBaseUnknown)
 public:
  // A set specification not yet in the list is appended and aggregated under the feature.
  virtual HRESULT AddEdge(const QRVISpecObject_var& edge);
  // The first value equal to the edge as a B-rep selection leaves the list and the feature's
  // aggregation. Succeeds in every case.
  virtual HRESULT RemoveEdge(const QRVISpecObject_var& edge);
  // The values in order, a value that is no feature object as an empty entry.
  virtual HRESULT GetEdges(QRVListValQRVISpecObject_var& edges);

 protected:
  QRVISpecObject_var Feature();
  QRVISpecAttrKey_var KeyOf(const char* name);
  // The parameter the attribute holds; null when the key or the parameter is missing.
  QRVICkeParm_var ParmOf(const char* name);
  // The value as stored (model units), or as an integer; E_FAIL without parameter.
  HRESULT GetStored(const char* name, double& value);
  HRESULT SetStored(const char* name, double value);
  // The parameter as the attribute's value; E_FAIL without key or without feature object.
  HRESULT SetParm(const char* name, const QRVISpecObject_var& parameter);
  // A new parameter of the feature's container valued in SI units, stored as the attribute and appended
  // to the feature's descendants; null when the container makes none.
  QRVICkeParm_var MakeParm(const char* name, QRVCkeParmKind kind, double value);
};
