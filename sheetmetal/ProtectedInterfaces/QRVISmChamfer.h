// A chamfer of the sheet: on the thickness edges at its corners, by two lengths or by a length and an
// angle, or along ordinary edges of the solid. Everything it knows lives in the feature's attributes
// (QRVSmCornerChamferKeys.h) and in the knowledge parameters aggregated under it.
//
// Lengths and angles read and written as doubles are in model units as stored (millimetres, degrees).
// Every operation returns S_OK or E_FAIL, and E_FAIL when there is no feature behind the object, unless
// said.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVICkeParm.h"
#include "QRVISpecObject.h"
#include "QRVSmCornerChamferKeys.h"

class QRVEdge;

class QRV_EXPORT QRVISmChamfer : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmChamfer, QRVBaseUnknown)
 public:
  // 1 to 3: the selected edges. Adding an empty or present edge, or removing one that is not there,
  // changes nothing and succeeds.
  virtual HRESULT AddEdge(const QRVISpecObject_var& edge) = 0;
  virtual HRESULT RemoveEdge(const QRVISpecObject_var& edge) = 0;
  virtual HRESULT GetEdges(QRVListValQRVISpecObject_var& edges) = 0;
  // 4 to 7: the type, 0 two lengths, 1 a length and an angle. The setters of a parameter take it as a
  // feature object and fail without one.
  virtual HRESULT SetType(int type) = 0;
  virtual HRESULT SetTypeParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT GetTypeParm(QRVICkeParm_var& parameter) = 0;
  // 8 to 11: the two lengths. The getters leave their outputs unchanged when a parameter is missing.
  virtual HRESULT SetLengths(double first, double second) = 0;
  virtual HRESULT SetLengthsParms(const QRVISpecObject_var& first, const QRVISpecObject_var& second) = 0;
  virtual HRESULT GetLengths(double& first, double& second) = 0;
  virtual HRESULT GetLengthsParms(QRVICkeParm_var& first, QRVICkeParm_var& second) = 0;
  // 12 to 15: the first length and the angle.
  virtual HRESULT SetLengthAndAngle(double length, double angle) = 0;
  virtual HRESULT SetLengthAndAngleParms(const QRVISpecObject_var& length,
                                         const QRVISpecObject_var& angle) = 0;
  virtual HRESULT GetLengthAndAngle(double& length, double& angle) = 0;
  virtual HRESULT GetLengthAndAngleParms(QRVICkeParm_var& length, QRVICkeParm_var& angle) = 0;
  // 16 to 19: the side swap of the edge sets. Its parameter is made, false, on first access; GetReverse
  // always succeeds.
  virtual HRESULT SetReverse(unsigned char reverse) = 0;
  virtual HRESULT SetReverseParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetReverse(unsigned char& reverse) = 0;
  virtual HRESULT GetReverseParm(QRVICkeParm_var& parameter) = 0;
  // 20: 1 when the chamfer runs along at least one edge that is not a thickness edge, 2 when all its edges
  // are thickness edges; 0 and E_FAIL when concave thickness edges are mixed with other edges.
  virtual HRESULT GetEdgeMode(int& mode) = 0;
  // 21 to 24: the propagation, 1 or 2 (any other value is refused). GetPropagation gives 1 without a
  // parameter and always succeeds.
  virtual HRESULT SetPropagation(int propagation) = 0;
  virtual HRESULT GetPropagation(int& propagation) = 0;
  virtual HRESULT SetPropagationParm(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetPropagationParm(QRVICkeParm_var& parameter) = 0;
  // 25: 1 when the edge's length lies strictly between 0.98 and 1.02 times the thickness.
  virtual unsigned char IsThicknessEdge(QRVEdge* edge, double* thickness) = 0;

  // The edge mode, under the name the technological factories read it by.
  virtual HRESULT GetChamferKind(int& kind) = 0;
};
QRV_HANDLE(QRVISmChamfer);
