// Makers of points, edges, wires and faces. Every maker reports its cells as creations from its inputs: the
// point objects, curves and surfaces it was given, or the vertices of the point bodies. Unlimited lines and
// planes are taken within the model size.
#pragma once

#include <vector>

#include "QRVGeoParams.h"
#include "QRVMathBox.h"
#include "QRVTopOperator.h"

class QRVCurve;
class QRVPlane;
class QRVPoint;
class QRVSurface;
class QRVVertex;

// A body with one vertex domain.
class QRV_EXPORT QRVVertexOperator : public QRVTopOperator {
 public:
  QRVVertexOperator(QRVGeoFactory* factory, QRVTopData* topData, const QRVMathPoint& point);
  // The vertex is created from the point object.
  QRVVertexOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVPoint* point);

 protected:
  int RunOperator() override;

 private:
  QRVMathPoint _point;
  QRVPoint* _source = nullptr;
};

QRV_EXPORT QRVVertexOperator* QRVCreateTopVertex(QRVGeoFactory* factory, QRVTopData* topData,
                                                 const QRVMathPoint& point);
QRV_EXPORT QRVVertexOperator* QRVCreateTopVertex(QRVGeoFactory* factory, QRVTopData* topData,
                                                 QRVPoint* point);

// A straight edge from the vertex of the first point body: to the second one, or along a direction.
class QRV_EXPORT QRVLineOperator : public QRVTopOperator {
 public:
  QRVLineOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start, QRVBody* end);
  QRVLineOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start, const QRVMathVector& direction,
                  double length);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _start;
  QRVBody* _end = nullptr;
  QRVMathVector _direction;
  double _length = 0;
};

QRV_EXPORT QRVLineOperator* QRVCreateTopLineOperatorFromPoints(QRVGeoFactory* factory, QRVTopData* topData,
                                                               QRVBody* start, QRVBody* end);
// These two run the operator and return its body; they throw on failure.
QRV_EXPORT QRVBody* QRVCreateTopLineFromPoints(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start,
                                               QRVBody* end);
QRV_EXPORT QRVBody* QRVCreateTopLineFromDirection(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* start,
                                                  const QRVMathVector& direction, double length);

// Joins two existing vertices, which the new body shares.
class QRV_EXPORT QRVIBasicBodyFactory {
 public:
  QRVIBasicBodyFactory(QRVGeoFactory* factory, QRVTopData* topData);
  // A body with one wire of one straight edge; throws for coincident vertices.
  QRVBody* CreateLine(QRVVertex* start, QRVVertex* end, int freezeMode = 1);

 private:
  QRVGeoFactory* _factory;
  QRVTopData _topData;
};

// One wire in list order, with one edge per curve and two for a full turn of a closed curve. Missing limits
// are the curves' own, missing signs are 1, and a sign -1 runs the curve backwards. Consecutive curves must
// meet; the wire is closed when its ends meet.
class QRV_EXPORT QRVWireOperator : public QRVTopOperator {
 public:
  QRVWireOperator(QRVGeoFactory* factory, QRVTopData* topData, int count, QRVCurve* const* curves,
                  const QRVCrvLimits* limits = nullptr, const short* signs = nullptr);
  // Straight edges through the points, closed when the last one is the first.
  QRVWireOperator(QRVGeoFactory* factory, QRVTopData* topData, const std::vector<QRVMathPoint>& points);

 protected:
  int RunOperator() override;

 private:
  struct Piece {
    QRVCurve* curve;
    QRVCrvLimits range;
    short sign;
  };
  std::vector<Piece> _pieces;
  bool _polyline = false;
};

QRV_EXPORT QRVWireOperator* QRVCreateTopWire(QRVGeoFactory* factory, QRVTopData* topData, int count,
                                             QRVCurve* const* curves, const QRVCrvLimits* limits = nullptr,
                                             const short* signs = nullptr);
QRV_EXPORT QRVWireOperator* QRVCreateTopOldWire(QRVGeoFactory* factory, QRVTopData* topData, int count,
                                                QRVCurve* const* curves, const QRVCrvLimits* limits = nullptr,
                                                const short* signs = nullptr);
QRV_EXPORT QRVWireOperator* QRVPGMCreateWirePolyline(QRVGeoFactory* factory, QRVTopData* topData,
                                                     const std::vector<QRVMathPoint>& points);

// One edge that runs by rising parameter, even when the limits come reversed; a full turn of a closed curve
// comes as its two halves.
class QRV_EXPORT QRVEdgeOperator : public QRVWireOperator {
 public:
  QRVEdgeOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVCurve* curve,
                  const QRVCrvLimits* limits = nullptr);
};

QRV_EXPORT QRVEdgeOperator* QRVCreateEdgeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                  QRVCurve* curve, const QRVCrvLimits* limits = nullptr);
QRV_EXPORT QRVEdgeOperator* QRVPGMCreateEdgeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                     QRVCurve* curve, const QRVCrvLimits* limits = nullptr);

// One face on the given surface object over those limits or the surface's own, with the surface's normal and
// the sign 1 in its shell. A full turn of a closed surface gives two halves, the second on a clone of the
// surface limited to it. The face is created from the surface, and so is each edge.
class QRV_EXPORT QRVFaceOperator : public QRVTopOperator {
 public:
  QRVFaceOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVSurface* surface,
                  const QRVSurLimits* limits = nullptr);
  // The older form: no body, a freeze mode and a journal.
  QRVFaceOperator(QRVGeoFactory* factory, QRVSurface* surface, QRVBody* body, int freezeMode,
                  QRVKBWJournalList* journal);

 protected:
  int RunOperator() override;

 private:
  QRVSurface* _surface;
  bool _hasLimits = false;
  QRVSurLimits _limits;
};

QRV_EXPORT QRVFaceOperator* QRVCreateTopSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVSurface* surface,
                                             const QRVSurLimits* limits = nullptr);
// The face over a rectangle of the plane that covers the projection of the box.
QRV_EXPORT QRVFaceOperator* QRVCreateTopOldSkin(QRVGeoFactory* factory, QRVTopData* topData, QRVPlane* plane,
                                                const QRVMathBox& box);
