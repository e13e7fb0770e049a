// Measures: lengths, areas and volumes, lengths along wires and points at a length, and extreme coordinates
// along a direction. All are exact to the kernel's integration (relative precision 1e-9).
#pragma once

#include "QRVCurve.h"
#include "QRVTopOperator.h"

class QRVVertex;
class QRVWire;

// The length, area or volume of a curve (over its limits), a cell or a body, always positive.
class QRV_EXPORT QRVDynMassProperties3D : public QRVTopOperator {
 public:
  QRVDynMassProperties3D(QRVGeoFactory* factory, QRVTopData* topData, QRVGeometry* object);
  // What a run of a cell or a body measures, all three unless told: a measure left out reads 0, and each
  // one measured is what it would be among the others.
  enum Measures : unsigned { Length = 1, Area = 2, Volume = 4, All = Length | Area | Volume };
  void SetMeasures(unsigned measures) { _measures = measures; }
  double GetLength() const { return _length; }
  double GetArea() const { return _area; }
  double GetVolume() const { return _volume; }
  // Of the highest dimension measured.
  QRVMathPoint GetCenterOfGravity() const { return _centre; }

 protected:
  int RunOperator() override;

 private:
  QRVGeometry* _object;
  unsigned _measures = All;
  double _length = 0, _area = 0, _volume = 0;
  QRVMathPoint _centre;
};

QRV_EXPORT QRVDynMassProperties3D* QRVDynCreateMassProperties3D(QRVGeoFactory* factory, QRVTopData* topData,
                                                                QRVGeometry* object);
QRV_EXPORT QRVDynMassProperties3D* QRVPGMDynCreateMassProperties3D(QRVGeoFactory* factory,
                                                                   QRVTopData* topData, QRVGeometry* object);

// Lengths along one curve.
class QRV_EXPORT QRVDynMassProperties1D {
 public:
  explicit QRVDynMassProperties1D(QRVCurve* curve) : _curve(curve) {}
  // The length between two parameters, negative when the second comes first.
  double GetLength(const QRVCrvParam& from, const QRVCrvParam& to) const;
  // The parameter at a signed length from a parameter.
  QRVCrvParam GetParam(const QRVCrvParam& from, double length) const;

 private:
  QRVCurve* _curve;
};

QRV_EXPORT QRVDynMassProperties1D* QRVDynCreateMassProperties1D(QRVGeoFactory* factory, QRVTopData* topData,
                                                                QRVCurve* curve);

// The signed length along the wire from the first point to the second, which need only lie on the wire
// geometrically. On a closed wire it always measures forwards, so the two orders add up to the perimeter.
class QRV_EXPORT QRVLengthFromBodyOnWire : public QRVTopOperator {
 public:
  QRVLengthFromBodyOnWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first, QRVBody* second,
                          QRVBody* wire);
  double GetDistance() const { return _distance; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _first;
  QRVBody* _second;
  QRVBody* _wire;
  double _distance = 0;
};

QRV_EXPORT QRVLengthFromBodyOnWire* QRVCreateLengthFromBodyOnWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                                  QRVBody* first, QRVBody* second,
                                                                  QRVBody* wire);

// The point at a signed length (mode 0) or ratio of the length (mode 1) along the wire from a point on it. It
// wraps round a closed wire, and past an open end goes on along the tangent. The result is a body of one
// vertex, which can be read without Run. The skill is accepted and ignored.
class QRV_EXPORT QRVBodyFromLengthOnWire : public QRVTopOperator {
 public:
  enum Mode { Length = 0, Ratio = 1 };
  QRVBodyFromLengthOnWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire, QRVBody* from,
                          double length, int mode = Length, int skill = 0);
  QRVVertex* GetVertex();
  QRVBody* GetResult() override;

 protected:
  int RunOperator() override;

 private:
  QRVBody* _wire;
  QRVBody* _from;
  double _length;
  int _mode;
};

QRV_EXPORT QRVBodyFromLengthOnWire* QRVCreateBodyFromLengthOnWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                                  QRVBody* wire, QRVBody* from, double length,
                                                                  int mode = QRVBodyFromLengthOnWire::Length,
                                                                  int skill = 0);
QRV_EXPORT QRVBodyFromLengthOnWire* QRVCreateTopPointOnWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                            QRVBody* wire, QRVBody* from, double length,
                                                            int mode = QRVBodyFromLengthOnWire::Length);

// The smallest (0) or largest (1) coordinate of the body along the direction, measured from the origin. The
// result body stays null.
class QRV_EXPORT QRVDirBodyExtremum : public QRVTopOperator {
 public:
  enum Which { Minimum = 0, Maximum = 1 };
  QRVDirBodyExtremum(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body, int which,
                     const QRVMathVector& direction, const QRVMathPoint& origin);
  double GetValue() const { return _value; }
  double GetCoordinate() const { return _value; }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  int _which;
  QRVMathVector _direction;
  QRVMathPoint _origin;
  double _value = 0;
};

using QRVBodyExtremumCoord = QRVDirBodyExtremum;

QRV_EXPORT QRVDirBodyExtremum* QRVCreateDirBodyExtremumCoord(QRVGeoFactory* factory, QRVTopData* topData,
                                                             QRVBody* body, int which,
                                                             const QRVMathVector& direction,
                                                             const QRVMathPoint& origin);
QRV_EXPORT QRVDirBodyExtremum* QRVCreateDirNewBodyExtremum(QRVGeoFactory* factory, QRVTopData* topData,
                                                           QRVBody* body, int which,
                                                           const QRVMathVector& direction,
                                                           const QRVMathPoint& origin);
