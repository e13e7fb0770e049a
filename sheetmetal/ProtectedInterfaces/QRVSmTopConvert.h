// Conversions between mathematical objects and small bodies: a body of one vertex, a planar skin through
// a point, the point of a vertex or of a point body, the line of a one-edge body, and the parameter
// along a whole wire of a point given on one of its pieces.
//
// The operations that make geometry need the context to be ready (a factory and a top data); without
// it they fail with E_FAIL.
#pragma once

#include "QRVBody.h"
#include "QRVMathCurve.h"
#include "QRVSmTopOpe.h"
#include "QRVTopSplines.h"
#include "QRVVertex.h"

class QRV_EXPORT QRVSmTopConvert : public QRVSmTopOpe {
 public:
  QRVSmTopConvert();
  explicit QRVSmTopConvert(const QRVISpecObject_var& feature);
  explicit QRVSmTopConvert(QRVTopData* topData);
  QRVSmTopConvert(QRVTopData* topData, QRVGeoFactory* factory);
  ~QRVSmTopConvert() override;

  // A new body of the context's factory with one vertex domain holding the vertex.
  HRESULT CreateBody(QRVVertex* vertex, QRVBody_var& body);
  // A new body with a new vertex at the point.
  HRESULT CreatePoint(const QRVMathPoint& point, QRVBody_var& body);
  // A planar skin through the origin with that normal, over the plane's own limits.
  HRESULT CreatePlane(const QRVMathPoint& origin, const QRVMathDirection& normal, QRVBody_var& body);

  // The first vertex of the body, or its point.
  HRESULT GetPoint(const QRVBody_var& body, QRVVertex*& vertex);
  HRESULT GetPoint(const QRVBody_var& body, QRVMathPoint& point);
  HRESULT GetPoint(QRVVertex* vertex, QRVMathPoint& point);
  // The line of a body of one domain whose first cell is a straight edge; the line is left alone
  // otherwise.
  HRESULT GetLine(const QRVBody_var& body, QRVMathLine& line);

  // The parameter mapping of the wire's chain of curves, owned by the caller, who frees it with Remove.
  HRESULT CreateGlobalParmFromWire(const QRVBody_var& wire, QRVFrFCompositeCurveMapping*& mapping);
  // The parameter along the chain of a point given on one of its pieces.
  HRESULT ConvertCCVParmFrom(QRVFrFCompositeCurveMapping* mapping,
                             const QRVPGMUnFoldedAeroTopoEval::WireParm& parameter, double& globalParameter);
  void Remove(QRVFrFCompositeCurveMapping*& mapping);
};
