// Curves of the factory. Each wraps an untrimmed kernel curve that never changes, and keeps its current
// limits itself; evaluation is not restricted to them. Evaluated derivatives are not normalised.
#pragma once

#include <memory>

#include "QRVGeoParams.h"
#include "QRVGeometry.h"
#include "QRVMathCurve.h"

class QRVSurface;
struct QRVKernelCurve;

class QRV_EXPORT QRVCurve : public QRVGeometry {
  QRV_CLASS(QRVCurve, QRVGeometry)
 public:
  ~QRVCurve() override;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Curve; }

  void GetLimits(QRVCrvLimits& limits) const { limits = _limits; }
  QRVCrvLimits GetLimits() const { return _limits; }
  // Changes this curve only: edges on it keep their ranges.
  void SetLimits(const QRVCrvLimits& limits) { _limits = limits; }
  // The widest range the curve can take.
  virtual QRVCrvLimits GetMaxLimits() const;

  virtual QRVMathPoint Eval(const QRVCrvParam& t) const;
  virtual QRVMathVector EvalFirstDeriv(const QRVCrvParam& t) const;
  virtual QRVMathVector EvalSecondDeriv(const QRVCrvParam& t) const;
  // The parameter of the nearest point, within the maximum limits.
  virtual QRVCrvParam GetParam(const QRVMathPoint& point) const;
  double GetLength(const QRVCrvLimits& range) const;
  int IsClosed() const;
  // The exact form, which the caller owns: a QRVMathLine, QRVMathCircle, QRVMathEllipse or, for any
  // other curve, a QRVMathFreeCurve.
  virtual std::unique_ptr<QRVMathCurve> GetMathForm() const;

  // The kernel's curve, for the host's own sources.
  const QRVKernelCurve& Kernel() const { return *_kernel; }
  // Made by the factory, around kernel geometry.
  QRVCurve(QRVGeoFactory& factory, std::unique_ptr<QRVKernelCurve> kernel, const QRVCrvLimits& limits);

 private:
  std::unique_ptr<QRVKernelCurve> _kernel;
  QRVCrvLimits _limits;
};

// A line of unit speed: its point at t is origin + t * direction.
class QRV_EXPORT QRVLine : public QRVCurve {
  QRV_CLASS(QRVLine, QRVCurve)
 public:
  using QRVCurve::QRVCurve;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Line; }
  QRVMathPoint GetOrigin() const;
  QRVMathDirection GetDirection() const;
  QRVMathLine GetMathLine() const;
};

// Circles and ellipses, centred on the origin of their axis, starting on its first direction and running
// counter-clockwise about its third.
class QRV_EXPORT QRVConic : public QRVCurve {
  QRV_CLASS(QRVConic, QRVCurve)
 public:
  using QRVCurve::QRVCurve;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Conic; }
  QRVMathAxis GetAxis() const;
  QRVMathPlane GetPlane() const;
  QRVMathPoint GetCenter() const { return GetAxis().GetOrigin(); }
};

class QRV_EXPORT QRVCircle : public QRVConic {
  QRV_CLASS(QRVCircle, QRVConic)
 public:
  using QRVConic::QRVConic;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Circle; }
  double GetRadius() const;
};

class QRV_EXPORT QRVEllipse : public QRVConic {
  QRV_CLASS(QRVEllipse, QRVConic)
 public:
  using QRVConic::QRVConic;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Ellipse; }
  double GetFirstRadius() const;
  double GetSecondRadius() const;
};

class QRV_EXPORT QRVSplineCurve : public QRVCurve {
  QRV_CLASS(QRVSplineCurve, QRVCurve)
 public:
  using QRVCurve::QRVCurve;
  unsigned int GetTypeCode() const override { return QRVTypeCode::SplineCurve; }
};

// A curve in the (u, v) plane of one surface object. As a curve it evaluates to the 3D point on the
// surface.
class QRV_EXPORT QRVPCurve : public QRVCurve {
  QRV_CLASS(QRVPCurve, QRVCurve)
 public:
  QRVPCurve(QRVGeoFactory& factory, std::unique_ptr<QRVKernelCurve> kernel, const QRVCrvLimits& limits,
            QRVSurface& surface);
  unsigned int GetTypeCode() const override { return QRVTypeCode::PCurve; }
  QRVSurface* GetSurface() const { return _surface; }
  QRVSurParam EvalParam(const QRVCrvParam& t) const;
  QRVMathPoint Eval(const QRVCrvParam& t) const override;
  QRVMathVector EvalFirstDeriv(const QRVCrvParam& t) const override;
  QRVMathVector EvalSecondDeriv(const QRVCrvParam& t) const override;
  QRVCrvParam GetParam(const QRVMathPoint& point) const override;
  std::unique_ptr<QRVMathCurve> GetMathForm() const override;

 protected:
  void DropDeadReferences() override;

 private:
  QRVSurface* _surface;  // not followed by collections: a p-curve dies with its surface
};

// The curve of an edge: a 3D curve and the p-curves on the surfaces of the faces the edge bounds. All
// components have the same parameter. P-curves are computed on first need and then kept.
class QRV_EXPORT QRVEdgeCurve : public QRVGeometry {
  QRV_CLASS(QRVEdgeCurve, QRVGeometry)
 public:
  QRVEdgeCurve(QRVGeoFactory& factory, QRVCurve& curve, double tolerance);
  unsigned int GetTypeCode() const override { return QRVTypeCode::EdgeCurve; }

  QRVCurve* GetCurve() const { return _curve; }
  // The 3D curve first, then the p-curves in the order they were made.
  QRVList<QRVCurve*> GetComponents() const;
  // The p-curve on that surface, made now when missing; null when it cannot be made. On a surface closed
  // in u it is made on the turn that puts the range (by default the curve's limits) within the
  // surface's limits.
  QRVPCurve* GetPCurve(QRVSurface& surface, const QRVCrvLimits* range = nullptr);
  QRVPCurve* FindPCurve(const QRVSurface& surface) const;
  // Of the p-curves on that surface that are defined over the whole range, the one made over most of it:
  // pieces of one curve that lie on one surface may each have brought a p-curve of their own stretch, and
  // one approximated over another edge's stretch ends there.
  QRVPCurve* FindPCurve(const QRVSurface& surface, const QRVCrvLimits& range) const;
  // Keeps a p-curve made elsewhere, which must have the parameter of the 3D curve.
  void AddPCurve(QRVPCurve& pcurve);
  int GetPCurveCount() const { return _pcurves.Size(); }
  // Hands each component that is a p-curve to `visit`, in the order of the components, without making
  // their list.
  template <class Visit>
  void ForEachPCurve(Visit&& visit) const {
    if (_curve && _curve->GetTypeCode() == QRVTypeCode::PCurve) visit(static_cast<QRVPCurve*>(_curve));
    for (QRVPCurve* pcurve : _pcurves) visit(pcurve);
  }
  double GetTolerance() const { return _tolerance; }

  QRVMathPoint Eval(const QRVCrvParam& t) const { return _curve->Eval(t); }
  // Conversion between components is the identity.
  QRVCrvParam ConvertParam(const QRVCrvParam& t, const QRVCurve& from, const QRVCurve& to) const;

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;
  void Empty() override;

 private:
  QRVCurve* _curve;
  QRVList<QRVPCurve*> _pcurves;
  double _tolerance;
};

// Walks the components of an edge curve that answer a type code.
class QRV_EXPORT QRVEdgeCurveIterator {
 public:
  QRVEdgeCurveIterator(const QRVEdgeCurve& edgeCurve, unsigned int typeCode = QRVTypeCode::Curve);
  QRVCurve* Next();
  void Restart() { _position = 0; }

 private:
  QRVList<QRVCurve*> _components;
  unsigned int _type;
  int _position = 0;
};

QRV_HANDLE(QRVCurve);

// A curve's local values at a parameter, as an evaluation command leaves them.
struct QRVCrvEvalLocal {
  QRVMathPoint point;
  QRVMathVector firstDerivative;
  const QRVMathVector& GetFirstDerivative() const { return firstDerivative; }
};
class QRVCrvEvalCommand {
 public:
  static void EvalFirstDerivative(const QRVCurve& curve, const QRVCrvParam& t, QRVCrvEvalLocal& local) {
    local.point = curve.Eval(t);
    local.firstDerivative = curve.EvalFirstDeriv(t);
  }
  // A p-curve's point in the (u, v) plane of its surface and its derivative there.
  static void EvalUpToFirstDerivative(const QRVPCurve& curve, const QRVCrvParam& t, QRVSurParam& param,
                                      QRVMathVector2D& derivative);
};
QRV_HANDLE(QRVEdgeCurve);
QRV_LIST_PTR(QRVCurve);
