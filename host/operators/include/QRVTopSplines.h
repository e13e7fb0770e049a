// Free-form makers: the spline between two points, curves chained into one, and their approximation.
#pragma once

#include <memory>
#include <vector>

#include "QRVCurve.h"
#include "QRVTolerance.h"
#include "QRVTopOperator.h"

class QRVFace;

class QRVSurface;

// A spline from the first point to the second with the tangents imposed at its ends (type 0), and also the
// constraint vectors as the curvature vectors there (type 2). It is a cubic, or a quintic with curvatures;
// the tangents' lengths do not count, the speed at the ends being the chord. On a support it is drawn in the
// (u, v) of the support's first face and lies on that face. The edge and the end vertices are created from
// the point vertices.
class QRV_EXPORT QRVStableSplineOperator : public QRVTopOperator {
 public:
  enum ConstraintType { Tangent = 0, TangentAndCurvature = 2 };
  QRVStableSplineOperator(QRVGeoFactory* factory, QRVTopData* topData, int count, QRVBody* const* points,
                          const QRVMathVector* tangents, const QRVMathVector* constraints, const int* types);
  void SetSupport(QRVBody* support) { _support = support; }

 protected:
  int RunOperator() override;

 private:
  QRVFace* FaceUnder(QRVBody* point) const;
  struct End {
    QRVBody* point;
    QRVMathVector tangent, constraint;
    int type;
  };
  std::vector<End> _ends;
  QRVBody* _support = nullptr;
};

QRV_EXPORT QRVStableSplineOperator* QRVCreateTopStableSplineOperator(
    QRVGeoFactory* factory, QRVTopData* topData, int count, QRVBody* const* points,
    const QRVMathVector* tangents, const QRVMathVector* constraints, const int* types);

// The cubic spline that runs through the points in their order, with the chord's length as its parameter:
// exact at every point, smooth between them. Null for fewer than two points or two that coincide.
QRV_EXPORT QRVCurve* QRVCreateCurveThroughPoints(QRVGeoFactory& factory,
                                                 const std::vector<QRVMathPoint>& points);

// One spline that runs through the stretches of the curves in order; each must start where the one before
// ends. A curve's parameter maps to the chain's by the point it gives.
class QRV_EXPORT QRVCompositeCurve {
 public:
  QRVCompositeCurve(QRVGeoFactory* factory, std::vector<QRVCurve*> curves,
                    std::vector<QRVCrvLimits> limits = {});
  // The chain, made on first need; throws when the stretches do not meet.
  QRVCurve* GetCurve();
  // The chain's parameter at the parameter of the curve of that index, counted from 0.
  QRVCrvParam ChainParam(int index, const QRVCrvParam& param);
  // The curves of its stretches, in order.
  const std::vector<QRVCurve*>& GetCurves() const { return _curves; }
  // Accepted and ignored: this host's chains do not depend on the level.
  void SetSoftwareConfiguration(class QRVSoftwareConfiguration*) {}

 private:
  QRVGeoFactory* _factory;
  std::vector<QRVCurve*> _curves;
  std::vector<QRVCrvLimits> _limits;
  std::vector<double> _breaks;  // the chain's parameter where each stretch starts, and where the last ends
  QRVCurve* _chain = nullptr;
};

QRV_EXPORT QRVCompositeCurve* CreateCompositeCurve(QRVGeoFactory* factory, std::vector<QRVCurve*> curves,
                                                   std::vector<QRVCrvLimits> limits = {});
QRV_EXPORT QRVCrvParam QRVPGMCreatePreciseCompositeCurveMapping(QRVCompositeCurve* chain, int index,
                                                                const QRVCrvParam& param);
// The chain of the first wire of a body: the 3D curves of its edges over their ranges, in running order.
// Null for a body without wire or edge. The trailing arguments are accepted and ignored.
QRV_EXPORT QRVCompositeCurve* CreateCompositeCurve(class QRVBody* wire, int = -1, int = -1);

// The parameter mapping of a chain, which it owns: where a point given on one of its curves lies along
// the chain. Removed with Remove.
class QRV_EXPORT QRVFrFCompositeCurveMapping {
 public:
  explicit QRVFrFCompositeCurveMapping(QRVCompositeCurve* chain) : _chain(chain) {}
  QRVFrFCompositeCurveMapping(const QRVFrFCompositeCurveMapping&) = delete;
  QRVFrFCompositeCurveMapping& operator=(const QRVFrFCompositeCurveMapping&) = delete;
  QRVCompositeCurve* GetCompositeCurve() const { return _chain.get(); }
  // The chain's parameter at the parameter of the curve of that index, counted from 0.
  double GetGlobalParam(int index, const QRVCrvParam& param) const;
  void Remove() { delete this; }

 private:
  ~QRVFrFCompositeCurveMapping() = default;
  std::unique_ptr<QRVCompositeCurve> _chain;
};
// Takes the chain over; null for a null chain.
QRV_EXPORT QRVFrFCompositeCurveMapping* QRVPGMCreatePreciseCompositeCurveMapping(QRVCompositeCurve* chain);

// A point on a wire given by a parameter on one of its pieces: a curve, or an edge curve whose 3D curve is
// the reference.
struct QRV_EXPORT QRVPGMUnFoldedAeroTopoEval {
  struct WireParm {
    QRVGeometry* geometry = nullptr;
    QRVCrvParam param;
  };
};

// A spline within the tolerance of a stretch of a curve, of at most that degree and so many segments, and of
// that continuity (0 for C0, 1 for C1, 2 for C2).
class QRV_EXPORT QRVFrFApproxCurve {
 public:
  QRVFrFApproxCurve(QRVGeoFactory* factory, QRVCurve* curve, const QRVCrvLimits& limits, double tolerance,
                    int continuity = 2, int maxSegments = 100, int maxDegree = 8);
  int Run();
  QRVCurve* GetCurve() const { return _result; }
  double GetMaxError() const { return _error; }

 private:
  QRVGeoFactory* _factory;
  QRVCurve* _curve;
  QRVCrvLimits _limits;
  double _tolerance;
  int _continuity, _maxSegments, _maxDegree;
  QRVCurve* _result = nullptr;
  double _error = 0;
};

QRV_EXPORT QRVFrFApproxCurve* QRVCreateFrFApproxCurve(QRVGeoFactory* factory, QRVCurve* curve,
                                                      const QRVCrvLimits& limits, double tolerance,
                                                      int continuity = 2, int maxSegments = 100,
                                                      int maxDegree = 8);

// The rational spline form of a curve: degree, poles, weights, distinct knots and their multiplicities. It
// can be edited: split to a range, its control points moved, and turned into a p-curve of a plane.
class QRVPCurve;
class QRVTolerance;

// The knot vector of a multi-form, and whether it is periodic. Clearing the flag opens the form: its
// poles and knots become those of the same curve as an open spline, the first and last poles its ends.
class QRV_EXPORT QRVFrFKnotVector {
 public:
  short IsPeriodic() const { return _periodic; }
  void SetPeriodic(short periodic);
  const std::vector<double>& GetKnots() const;
  const std::vector<int>& GetMultiplicities() const;

 private:
  friend class QRVFrFNurbsMultiForm;
  explicit QRVFrFKnotVector(class QRVFrFNurbsMultiForm& form) : _form(form) {}
  QRVFrFNurbsMultiForm& _form;
  short _periodic = 0;
};

class QRV_EXPORT QRVFrFNurbsMultiForm {
 public:
  // The form of the curve over its limits. Knots within the tolerance's resolution of a split's ends are
  // taken as those ends.
  explicit QRVFrFNurbsMultiForm(QRVCurve* curve, const QRVTolerance& tolerance = QRVGetDefaultTolerance());
  QRVFrFNurbsMultiForm(const QRVFrFNurbsMultiForm&) = delete;
  QRVFrFNurbsMultiForm& operator=(const QRVFrFNurbsMultiForm&) = delete;
  ~QRVFrFNurbsMultiForm();

  int GetDegree() const { return _degree; }
  bool IsRational() const { return _rational; }
  const std::vector<QRVMathPoint>& GetPoles() const { return _poles; }
  const std::vector<double>& GetWeights() const { return _weights; }
  const std::vector<double>& GetKnots() const { return _knots; }
  const std::vector<int>& GetMultiplicities() const { return _multiplicities; }
  // The parameter range the form covers.
  QRVCrvLimits GetRange() const;

  // Control points are numbered from the offset + 1: from 0 by default, from 1 with an offset of 0.
  void SetIndexOffset(int offset) { _offset = offset; }
  int GetIndexOffset() const { return _offset; }
  int GetNumberOfCPs() const { return int(_poles.size()); }
  // Fail with a bad argument for an index outside the numbering.
  QRVMathPoint GetOneControlPoint(int index) const;
  void SetOneControlPoint(int index, const QRVMathPoint& point);
  QRVFrFKnotVector* GetKnotVector() { return &_knotVector; }

  // Keeps only the stretch over the range, which must lie inside the form's; the parameter is kept.
  void ActiveSplit(const QRVCrvLimits& range);
  // The p-curve on the plane whose (u, v) are the first two coordinates of the control points, over the
  // form's range and with its parameter. The third coordinates must be 0 within the resolution, and the
  // surface a plane.
  QRVPCurve* ConvertToPNurbs(QRVGeoFactory* factory, QRVSurface* plane) const;

 private:
  friend class QRVFrFKnotVector;
  struct Kernel;
  std::unique_ptr<Kernel> Make() const;
  void Read(const Kernel& kernel);
  int Position(int index) const;

  int _degree = 0;
  bool _rational = false;
  std::vector<QRVMathPoint> _poles;
  std::vector<double> _weights, _knots;
  std::vector<int> _multiplicities;
  bool _periodic = false;
  int _offset = -1;
  double _resolution;
  QRVFrFKnotVector _knotVector{*this};
};
