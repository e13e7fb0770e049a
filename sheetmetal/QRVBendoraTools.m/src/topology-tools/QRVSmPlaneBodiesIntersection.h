// Two bodies measured along a line, the trace of a section plane: the range they share and the range they
// cover together, as points on the line.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVMathCurve.h"

class QRVDirBodyExtremum;
using QRVBodyExtremumCoord = QRVDirBodyExtremum;

class QRV_EXPORT QRVSmPlaneBodiesIntersection {
 public:
  QRVSmPlaneBodiesIntersection();
  QRVSmPlaneBodiesIntersection(const QRVMathLine& line, const QRVBody_var& first, const QRVBody_var& second);
  QRVSmPlaneBodiesIntersection(const QRVSmPlaneBodiesIntersection&) = delete;
  QRVSmPlaneBodiesIntersection& operator=(const QRVSmPlaneBodiesIntersection&) = delete;
  virtual ~QRVSmPlaneBodiesIntersection();

  // The low and the high end of the common range; when the bodies do not overlap along the line, the low
  // end lies beyond the high end.
  HRESULT ComputeExtremum(QRVMathPoint& low, QRVMathPoint& high);
  // The common range, then the whole range.
  HRESULT ComputeExtremumLowHigh(QRVMathPoint& innerLow, QRVMathPoint& innerHigh, QRVMathPoint& outerLow,
                                 QRVMathPoint& outerHigh);

  // The kinds of extreme: lowest or highest coordinate along the line.
  enum QRVMinMax { Min = 0, Max = 1 };

 protected:
  // The extreme coordinate of the body along the line, measured from its origin.
  HRESULT ComputeExtremum(const QRVBody_var& body, int kind, const QRVMathLine& line, double& value);
  // The inner and the outer extreme of that kind of the two bodies, as points on the line.
  HRESULT ComputeExtremum(int kind, const QRVMathLine& line, QRVMathPoint& inner, QRVMathPoint& outer);

 private:
  QRVBody_var _first;
  QRVBody_var _second;
  QRVMathLine _line;
  std::unique_ptr<QRVBodyExtremumCoord> _extremum;
};
