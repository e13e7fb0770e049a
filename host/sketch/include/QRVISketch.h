// Sketches: 2D points, lines, arcs and circles on a plane (O, H, V), constraints between them, and the
// body that each update makes of them.
//
// A sketch on (O, H, V) has the normal H x V, and its wires run the way its curves were drawn. Its body
// has one wire per connected chain of curves, one edge per curve (a full circle is two half arcs), and
// one vertex domain per free point; construction elements, the axis lines, end points of curves and
// curves shorter than the resolution are left out.
#pragma once

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVMathVector.h"

class QRVISketch;
class QRVI2DElement;
class QRVI2DConstraint;
QRV_HANDLE(QRVISketch);
QRV_HANDLE(QRVI2DElement);
QRV_HANDLE(QRVI2DConstraint);

enum class QRV2DKind { Point, Line, Arc, Circle };

// A sketch element. Coordinates are in millimetres along H and V.
class QRV_EXPORT QRVI2DElement : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DElement, QRVBaseUnknown)
 public:
  virtual QRV2DKind GetKind() = 0;
  virtual int IsConstruction() = 0;
  virtual void SetConstruction(int construction) = 0;
  // Moves a point element; the lines that end at it follow. Nothing for any other element.
  virtual void SetPointData(const QRVMathPoint2D& point) = 0;
  // A point's position, or a curve's start and end; a full circle starts and ends on its first point.
  virtual QRVMathPoint2D GetStartPoint() = 0;
  virtual QRVMathPoint2D GetEndPoint() = 0;
  // The point elements at a curve's ends, or a circle's centre; null for a point.
  virtual QRVI2DElement_var GetStartElement() = 0;
  virtual QRVI2DElement_var GetEndElement() = 0;
  // Arcs and circles: centre, radius, and the signed sweep (positive counter-clockwise about H x V).
  virtual QRVMathPoint2D GetCenter() = 0;
  virtual double GetRadius() = 0;
  virtual double GetSweep() = 0;
};

// How a sketch point is drawn: the number of its symbol, 0 until one is set.
class QRV_EXPORT QRVIPointGraphicProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPointGraphicProperties, QRVBaseUnknown)
 public:
  virtual HRESULT SetPointSymbol(int symbol) = 0;
  virtual int GetPointSymbol() = 0;
};
QRV_HANDLE(QRVIPointGraphicProperties);

// The wireframe geometry of a sketch, points and curves alike.
class QRV_EXPORT QRVI2DWFGeometry : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DWFGeometry, QRVBaseUnknown)
};
QRV_HANDLE(QRVI2DWFGeometry);
using QRVListValQRVI2DWFGeometry_var = QRVList<QRVI2DWFGeometry_var>;

// A curve of a sketch: a line, an arc or a circle. A point does not answer it.
class QRV_EXPORT QRVI2DCurve : public virtual QRVI2DWFGeometry {
  QRV_INTERFACE(QRVI2DCurve, QRVI2DWFGeometry)
};
QRV_HANDLE(QRVI2DCurve);

// The properties of a sketch element.
class QRV_EXPORT QRVI2DProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DProperties, QRVBaseUnknown)
 public:
  // 1 for a construction element, which helps to draw and is no part of the profile; 0 otherwise.
  virtual HRESULT GetConstructionMode(int& construction) = 0;
};
QRV_HANDLE(QRVI2DProperties);

// The sketch's absolute axis: an origin point and the two axis lines, for constraints. It also
// answers QRVPlane with a surface in the part's geometry factory.
class QRV_EXPORT QRVI2DAxis : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DAxis, QRVBaseUnknown)
 public:
  virtual QRVI2DElement_var GetOriginPoint() = 0;
  virtual QRVI2DElement_var GetHDirection() = 0;
  virtual QRVI2DElement_var GetVDirection() = 0;
};
QRV_HANDLE(QRVI2DAxis);

class QRV_EXPORT QRVISketch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISketch, QRVBaseUnknown)
 public:
  virtual HRESULT OpenEdition() = 0;
  // Closing solves the constraints; the body is made by the next update.
  virtual HRESULT CloseEdition() = 0;
  // Setting the support does not move the sketch.
  virtual void SetSupport(QRVBaseUnknown* support) = 0;
  virtual QRVBaseUnknown_var GetSupport() = 0;
  // Moves the contents rigidly.
  virtual void SetAbsoluteAxis(const QRVMathPoint& origin, const QRVMathVector& h,
                               const QRVMathVector& v) = 0;
  virtual void GetAbsoluteAxis(QRVMathPoint& origin, QRVMathVector& h, QRVMathVector& v) = 0;
  virtual QRVI2DAxis_var GetAxis() = 0;
  // The drawn elements, in creation order; the axis is not among them.
  virtual QRVList<QRVI2DElement_var> GetElements() = 0;
  // In creation order.
  virtual QRVList<QRVI2DConstraint_var> GetConstraints() = 0;
  // The sketch coordinates of a point in space, and back.
  virtual QRVMathPoint ToSpace(const QRVMathPoint2D& point) = 0;
};

// The sketch as a part-design feature: the body its last update made (wires of its chains, vertices of
// its free points), held by the sketch. Null before the first update.
class QRV_EXPORT QRVIPrtSketch : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtSketch, QRVBaseUnknown)
 public:
  virtual QRVBody_var GetBody() = 0;
};
QRV_HANDLE(QRVIPrtSketch);

class QRV_EXPORT QRVISketchFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISketchFactory, QRVBaseUnknown)
 public:
  // A sketch of late type "PRTSketch", without a father.
  virtual QRVISketch_var CreateSketch(const QRVMathPoint& origin, const QRVMathVector& h,
                                      const QRVMathVector& v) = 0;
};
QRV_HANDLE(QRVISketchFactory);

// On the sketch. Elements become its children in creation order.
class QRV_EXPORT QRVI2DWFFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DWFFactory, QRVBaseUnknown)
 public:
  virtual QRVI2DElement_var CreatePoint(const QRVMathPoint2D& point) = 0;
  // Between two point elements, which become its ends.
  virtual QRVI2DElement_var CreateLine(QRVI2DElement* start, QRVI2DElement* end) = 0;
  virtual QRVI2DElement_var CreateLine(const QRVMathPoint2D& start, const QRVMathPoint2D& end) = 0;
  virtual QRVI2DElement_var CreateCircle(const QRVMathPoint2D& center, double radius) = 0;
  // From the start point in the direction of the start tangent to the end point, sweeping up to nearly 2 pi.
  virtual QRVI2DElement_var CreateArc(const QRVMathPoint2D& start, const QRVMathVector2D& startTangent,
                                      const QRVMathPoint2D& end) = 0;
};
QRV_HANDLE(QRVI2DWFFactory);

// The kinds of 2D constraints.
enum QRV2DConstraintKind {
  QRV2DDistance = 1,
  QRV2DAngle = 2,
  QRV2DConcentric = 3,
  QRV2DRadius = 4,
  QRV2DParallel = 5,
  QRV2DCoincident = 7,
  QRV2DTangent = 8,
  QRV2DLength = 10
};

class QRV_EXPORT QRVI2DConstraint : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DConstraint, QRVBaseUnknown)
 public:
  virtual int GetKind() = 0;
  virtual QRVList<QRVBaseUnknown_var> GetElements() = 0;
  // A dimension owns a new parameter: millimetres for lengths, degrees stored for angles. Null for a
  // constraint without a value.
  virtual QRVICkeParm_var GetDimension() = 0;
};

// The constraint in the other numbering, in which the angle is 7.
class QRV_EXPORT QRVICst : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICst, QRVBaseUnknown)
 public:
  virtual int GetCstType() = 0;
};
QRV_HANDLE(QRVICst);

class QRV_EXPORT QRVI2DConstraintFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DConstraintFactory, QRVBaseUnknown)
 public:
  // A constraint on a null element gives null. A value passed in gives only the dimension's initial
  // value; the trailing arguments are ignored.
  virtual QRVI2DConstraint_var CreateConstraint(int kind, QRVBaseUnknown* first,
                                                QRVBaseUnknown* second = nullptr,
                                                QRVBaseUnknown* third = nullptr, QRVICkeParm* value = nullptr,
                                                int = 0, int = 1) = 0;
};
QRV_HANDLE(QRVI2DConstraintFactory);
