// Points of the factory: cartesian, on a surface, on an edge curve, and the macro point of a vertex.
#pragma once

#include "QRVGeoParams.h"
#include "QRVGeometry.h"

// Gives every kind of point one way to be read: callers ask GetMathPoint or GetCoord, and the
// concrete class answers. Two kinds store coordinates and return them directly; the other two hold
// a supporting geometry and a parameter on it, with no coordinates of their own. Supports and
// added points are kept as raw pointers, so the classes that hold them override
// DropDeadReferences.
class QRVSurface;
class QRVEdgeCurve;

class QRV_EXPORT QRVPoint : public QRVGeometry {
  QRV_CLASS(QRVPoint, QRVGeometry)
 public:
  unsigned int GetTypeCode() const override { return QRVTypeCode::Point; }
  virtual QRVMathPoint GetMathPoint() const = 0;
  // Goes through the virtual GetMathPoint, so a derived class overrides that alone and both
  // readings agree.
  void GetCoord(double& x, double& y, double& z) const { GetMathPoint().GetCoord(x, y, z); }

 protected:
  using QRVGeometry::QRVGeometry;
};

class QRV_EXPORT QRVCartesianPoint : public QRVPoint {
  QRV_CLASS(QRVCartesianPoint, QRVPoint)
 public:
  QRVCartesianPoint(QRVGeoFactory& factory, const QRVMathPoint& point) : QRVPoint(factory), _point(point) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::CartesianPoint; }
  QRVMathPoint GetMathPoint() const override { return _point; }
  void SetMathPoint(const QRVMathPoint& point);

 private:
  QRVMathPoint _point;
};

class QRV_EXPORT QRVPointOnSurface : public QRVPoint {
  QRV_CLASS(QRVPointOnSurface, QRVPoint)
 public:
  QRVPointOnSurface(QRVGeoFactory& factory, QRVSurface& surface, const QRVSurParam& param);
  unsigned int GetTypeCode() const override { return QRVTypeCode::PointOnSurface; }
  QRVMathPoint GetMathPoint() const override;
  QRVSurface* GetSurface() const { return _surface; }
  const QRVSurParam& GetParam() const { return _param; }
  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;

 private:
  QRVSurface* _surface;
  // Has meaning only with the surface above: the pair is the sole record of the position.
  QRVSurParam _param;
};

class QRV_EXPORT QRVPointOnEdgeCurve : public QRVPoint {
  QRV_CLASS(QRVPointOnEdgeCurve, QRVPoint)
 public:
  QRVPointOnEdgeCurve(QRVGeoFactory& factory, QRVEdgeCurve& curve, const QRVCrvParam& param);
  unsigned int GetTypeCode() const override { return QRVTypeCode::PointOnEdgeCurve; }
  QRVMathPoint GetMathPoint() const override;
  QRVEdgeCurve* GetEdgeCurve() const { return _curve; }
  const QRVCrvParam& GetParam() const { return _param; }
  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;

 private:
  QRVEdgeCurve* _curve;
  QRVCrvParam _param;
};

// The point of every vertex. Further points can be added and listed; its coordinates never change with
// them. Collections do not follow the added points: they are pruned when their geometry dies.
class QRV_EXPORT QRVMacroPoint : public QRVPoint {
  QRV_CLASS(QRVMacroPoint, QRVPoint)
 public:
  QRVMacroPoint(QRVGeoFactory& factory, const QRVMathPoint& point) : QRVPoint(factory), _point(point) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::MacroPoint; }
  QRVMathPoint GetMathPoint() const override { return _point; }
  void SetMathPoint(const QRVMathPoint& point);
  void AddPoint(QRVPoint& point);
  // The live list, not a copy: a later AddPoint or pruning shows through the reference.
  const QRVList<QRVPoint*>& GetPoints() const { return _points; }

 protected:
  // ForEachReference is left as inherited, which keeps the added points out of a collection's
  // walk; visiting them there would make the macro point hold them alive.
  void DropDeadReferences() override;

 private:
  QRVMathPoint _point;
  QRVList<QRVPoint*> _points;
};

QRV_HANDLE(QRVPoint);
