// Math curves: the exact forms that curves of the factory give of themselves, and lines.
#pragma once

#include <functional>
#include <memory>

#include "QRVMathAxis.h"
#include "QRVMathVector.h"

class QRVMathPlane;

// An exact curve, evaluated at a parameter. Its class name tells a line from a circle.
class QRV_EXPORT QRVMathCurve {
 public:
  virtual ~QRVMathCurve() = default;
  // "QRVMathLine", "QRVMathCircle", "QRVMathEllipse" or "QRVMathFreeCurve".
  virtual const char* IsA() const = 0;
  virtual QRVMathPoint Eval(double t) const = 0;
  virtual std::unique_ptr<QRVMathCurve> Clone() const = 0;
};

// A line: its point at t is origin + t * scale * direction.
class QRV_EXPORT QRVMathLine : public QRVMathCurve {
 public:
  // The x axis.
  QRVMathLine() = default;
  QRVMathLine(const QRVMathPoint& origin, const QRVMathVector& direction, double scale = 1);
  // Origin at the first point, their distance as scale: t = 1 gives the second.
  QRVMathLine(const QRVMathPoint& first, const QRVMathPoint& second);

  const char* IsA() const override { return "QRVMathLine"; }
  QRVMathPoint Eval(double t) const override { return _origin + (t * _scale) * _direction; }
  std::unique_ptr<QRVMathCurve> Clone() const override { return std::make_unique<QRVMathLine>(*this); }

  const QRVMathPoint& GetOrigin() const { return _origin; }
  const QRVMathDirection& GetDirection() const { return _direction; }
  double GetScale() const { return _scale; }
  void SetOrigin(const QRVMathPoint& origin) { _origin = origin; }
  void SetDirection(const QRVMathVector& direction) { _direction = direction; }
  void SetScale(double scale) { _scale = scale; }

  // The scaled parameter of the foot of the point.
  double Project(const QRVMathPoint& point) const;
  double DistanceTo(const QRVMathPoint& point) const;

  enum Diagnostic { ParallelDistinct = 0, Crossing = 1, Coincident = 2, Skew = 3 };
  // The distance between the lines; the diagnostic tells how they lie.
  double DistanceTo(const QRVMathLine& other, int& diagnostic) const;
  // The crossing of two lines within the tolerance, as the scaled parameter on each. A range, when
  // given, is [low, high] on that line. Answers 1 when they meet, 0 otherwise (parallel lines included).
  int Intersect(const QRVMathLine& other, double tolerance, double& t, double& otherT,
                const double* range = nullptr, const double* otherRange = nullptr) const;

 private:
  QRVMathPoint _origin;
  QRVMathDirection _direction;
  double _scale = 1;
};

// A circle of the given radius centred on the axis origin, starting on the first direction and running
// counter-clockwise about the third; the parameter is the angle.
class QRV_EXPORT QRVMathCircle : public QRVMathCurve {
 public:
  QRVMathCircle(const QRVMathAxis& axis, double radius) : _axis(axis), _radius(radius) {}
  const char* IsA() const override { return "QRVMathCircle"; }
  QRVMathPoint Eval(double angle) const override;
  std::unique_ptr<QRVMathCurve> Clone() const override { return std::make_unique<QRVMathCircle>(*this); }
  const QRVMathAxis& GetAxis() const { return _axis; }
  const QRVMathPoint& GetCenter() const { return _axis.GetOrigin(); }
  const QRVMathDirection& GetNormal() const { return _axis.GetThirdDirection(); }
  double GetRadius() const { return _radius; }

 private:
  QRVMathAxis _axis;
  double _radius;
};

// An ellipse whose first radius lies along the first direction of its axis.
class QRV_EXPORT QRVMathEllipse : public QRVMathCurve {
 public:
  QRVMathEllipse(const QRVMathAxis& axis, double firstRadius, double secondRadius)
      : _axis(axis), _first(firstRadius), _second(secondRadius) {}
  const char* IsA() const override { return "QRVMathEllipse"; }
  QRVMathPoint Eval(double angle) const override;
  std::unique_ptr<QRVMathCurve> Clone() const override { return std::make_unique<QRVMathEllipse>(*this); }
  const QRVMathAxis& GetAxis() const { return _axis; }
  double GetFirstRadius() const { return _first; }
  double GetSecondRadius() const { return _second; }

 private:
  QRVMathAxis _axis;
  double _first, _second;
};

// Any other curve, known by its evaluation.
class QRV_EXPORT QRVMathFreeCurve : public QRVMathCurve {
 public:
  explicit QRVMathFreeCurve(std::function<QRVMathPoint(double)> eval) : _eval(std::move(eval)) {}
  const char* IsA() const override { return "QRVMathFreeCurve"; }
  QRVMathPoint Eval(double t) const override { return _eval(t); }
  std::unique_ptr<QRVMathCurve> Clone() const override { return std::make_unique<QRVMathFreeCurve>(*this); }

 private:
  std::function<QRVMathPoint(double)> _eval;
};
