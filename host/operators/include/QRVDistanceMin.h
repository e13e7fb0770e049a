// Distances between bodies, and from a point to a curve or a surface.
#pragma once

#include <vector>

#include "QRVFace.h"
#include "QRVGeoParams.h"
#include "QRVTopOperator.h"

class QRVCurve;
class QRVEdge;
class QRVPoint;
class QRVSoftwareConfiguration;
class QRVSurface;
class QRVVertex;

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

// The distance from a point to a curve or a surface within its limits, the parameter of the nearest point
// and that point. The nearest point may be an end of the curve or lie on the border of the surface, where
// no normal foot exists. It is computed when made.
class QRV_EXPORT QRVDistanceMin {
 public:
  QRVDistanceMin(const QRVMathPoint& point, const QRVCurve& curve);
  QRVDistanceMin(const QRVMathPoint& point, const QRVSurface& surface);
  double GetDistance() const { return _distance; }
  void GetParam(QRVCrvParam& param) const { param = _onCurve; }
  void GetParam(QRVSurParam& param) const { param = _onSurface; }
  QRVMathPoint GetPoint() const { return _point; }

 private:
  void Consider(double distance, const QRVMathPoint& point, double onCurve, const QRVSurParam& onSurface);
  double _distance = QRVMathInfinite;
  QRVCrvParam _onCurve;
  QRVSurParam _onSurface;
  QRVMathPoint _point;
};

// Throw when the point or the geometry is missing. The configuration and the skill are accepted and ignored.
QRV_EXPORT QRVDistanceMin* QRVCreateDistanceMin(QRVGeoFactory* factory,
                                                QRVSoftwareConfiguration* configuration, QRVPoint* point,
                                                QRVCurve* curve, int skill = 0);
QRV_EXPORT QRVDistanceMin* QRVCreateDistanceMin(QRVGeoFactory* factory,
                                                QRVSoftwareConfiguration* configuration, QRVPoint* point,
                                                QRVSurface* surface, int skill = 0);
QRV_EXPORT QRVDistanceMin* QRVDynCreateDistanceMin(QRVGeoFactory* factory, QRVPoint* point, QRVCurve* curve);
QRV_EXPORT QRVDistanceMin* QRVDynCreateDistanceMin(QRVGeoFactory* factory, QRVPoint* point,
                                                   QRVSurface* surface);
// The mode is accepted and ignored.
QRV_EXPORT QRVDistanceMin* CreateDistanceMin(QRVGeoFactory* factory, QRVPoint* point, QRVSurface* surface,
                                             int mode = 1, int skill = 0);
QRV_EXPORT QRVDistanceMin* CreateDistanceMin(QRVGeoFactory* factory, QRVPoint* point, QRVCurve* curve,
                                             int mode = 1, int skill = 0);

// The position, from 1, of the first face that holds the vertex (on its surface, inside or on its border),
// with the vertex's parameter there; 0 when none does. When the vertex lies on an edge of that face, the
// edge and the parameter on its curve come too, and null otherwise. The distance, when asked for, is that
// from the vertex to the face's surface. Fails only for a missing vertex.
QRV_EXPORT HRESULT QRVNewTopoSearchPointOnFaces(QRVGeoFactory* factory,
                                                QRVSoftwareConfiguration* configuration,
                                                const QRVListPtrQRVFace& faces, QRVVertex* vertex,
                                                QRVSurParam& param, int& index, QRVCrvParam& curveParam,
                                                QRVEdge*& edge, double* distance = nullptr);
