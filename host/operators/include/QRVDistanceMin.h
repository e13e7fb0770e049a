// Distances between bodies, and from a point to a curve or a surface.
#pragma once

#include <vector>

#include "QRVGeoParams.h"
#include "QRVTopOperator.h"

class QRVCurve;
class QRVSurface;

// The shortest distance between two bodies; with the nearest point on each and the lowest cell that
// holds it.
class QRV_EXPORT QRVDistanceMinTopo : public QRVTopOperator {
 public:
  QRVDistanceMinTopo(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first, QRVBody* second);
  double GetDistance() const { return _distance; }
  // The nearest points, on the first body and on the second.
  void GetPoints(QRVMathPoint& first, QRVMathPoint& second) const { first = _points[0], second = _points[1]; }
  // The lowest cells that hold them.
  void GetSupportCells(QRVCell*& first, QRVCell*& second) const { first = _cells[0], second = _cells[1]; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _bodies[2];
  double _distance = QRVMathInfinite;
  QRVMathPoint _points[2];
  QRVCell* _cells[2] = {nullptr, nullptr};
};
using QRVDistanceMinBodyBody = QRVDistanceMinTopo;

QRV_EXPORT QRVDistanceMinTopo* QRVCreateDistanceMinTopo(QRVGeoFactory* factory, const QRVTopData* topData,
                                                        QRVBody* first, QRVBody* second, int skill = 0);

// All normal feet of a point on a curve or surface within its limits, nearest first.
class QRV_EXPORT QRVProjection {
 public:
  struct Foot {
    double distance;
    QRVCrvParam onCurve;
    QRVSurParam onSurface;
    QRVMathPoint point;
  };
  QRVProjection(const QRVMathPoint& point, const QRVCurve& curve);
  QRVProjection(const QRVMathPoint& point, const QRVSurface& surface);
  const std::vector<Foot>& GetSolutions() const { return _feet; }
  int GetNumberOfSolutions() const { return static_cast<int>(_feet.size()); }

 private:
  std::vector<Foot> _feet;
};
QRV_EXPORT QRVProjection* QRVCreateProjection(const QRVMathPoint& point, const QRVCurve& curve);
QRV_EXPORT QRVProjection* QRVCreateProjection(const QRVMathPoint& point, const QRVSurface& surface);
