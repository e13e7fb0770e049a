// Datums: points, planes, directions, axis systems and bodies supplied by their creator, each with a
// body and a scope after its update; and the limits of part-design features.
//
// Datums do not answer QRVIMfBRep. They answer the marker of their dimension.
#pragma once

#include "QRVICkeParm.h"
#include "QRVMathAxis.h"
#include "QRVMathPlane.h"

class QRVBody;
class QRVCell;

class QRV_EXPORT QRVIMfZeroDimResult : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfZeroDimResult, QRVBaseUnknown)
};
class QRV_EXPORT QRVIMfMonoDimResult : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfMonoDimResult, QRVBaseUnknown)
};
class QRV_EXPORT QRVIMfBiDimResult : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfBiDimResult, QRVBaseUnknown)
};
// An output element of a sketch, offered on its own; asked for by name only, and answered by no host
// object.
class QRV_EXPORT QRVI2DOutput : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVI2DOutput, QRVBaseUnknown)
};
// A line and a point of the wireframe.
class QRV_EXPORT QRVIMfLine : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfLine, QRVBaseUnknown)
};
class QRV_EXPORT QRVIMfPoint : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfPoint, QRVBaseUnknown)
};
// A vertex picked on the border of a face.
class QRV_EXPORT QRVIMfBorderFvertex : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfBorderFvertex, QRVBaseUnknown)
};

// The kinds of plane and point datum, and the extrusion of the wireframe, by what they answer.
class QRV_EXPORT QRVIMfPlane : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfPlane, QRVBaseUnknown)
};
class QRV_EXPORT QRVIJWDPlane : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDPlane, QRVBaseUnknown)
};
class QRV_EXPORT QRVIJWDPointOnPlane : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDPointOnPlane, QRVBaseUnknown)
};
class QRV_EXPORT QRVIJWDExtrude : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDExtrude, QRVBaseUnknown)
};

// A direction follows its element: along a line, or normal to a plane or sketch. An empty one is not
// valid and gives the zero vector.
class QRV_EXPORT QRVIJWDDirection : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDDirection, QRVBaseUnknown)
 public:
  virtual QRVMathVector GetDirection() = 0;
  virtual int IsValid() = 0;
  // The element it follows, or null.
  virtual QRVBaseUnknown_var GetElement() = 0;
  // A new element replaces the vector; null leaves the vector.
  virtual void SetElement(QRVBaseUnknown* element) = 0;
  // The vector of a direction without element; it is dropped by a new element.
  virtual QRVMathVector GetVector() = 0;
  virtual void SetVector(const QRVMathVector& vector) = 0;
};
QRV_HANDLE(QRVIJWDDirection);

class QRV_EXPORT QRVIMf3DAxisSystem : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMf3DAxisSystem, QRVBaseUnknown)
 public:
  virtual QRVMathAxis GetMathAxis() = 0;
};
QRV_HANDLE(QRVIMf3DAxisSystem);

// On the container. Point coordinates are in millimetres. A point answers QRVPoint and a plane
// QRVPlane, with geometry in the part's factory.
class QRV_EXPORT QRVIJWDFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDFactory, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var CreatePoint(const QRVMathPoint& point) = 0;
  // Its body is one face large enough to cross the whole part.
  virtual QRVISpecObject_var CreatePlane(const QRVMathPlane& plane) = 0;
  virtual QRVISpecObject_var CreateDirection() = 0;
  // From three length parameters, read at each update.
  virtual QRVISpecObject_var CreateDirection(QRVICkeParm* x, QRVICkeParm* y, QRVICkeParm* z) = 0;
  // Along a line of a sketch, normal to a plane datum or to a sketch.
  virtual QRVISpecObject_var CreateDirection(QRVBaseUnknown* element) = 0;
  // A point on the support's surface: the point feature moved by the length along the direction, then
  // projected on the surface. The support is a face selection or a feature with a face; the point
  // follows all four inputs.
  virtual QRVISpecObject_var CreatePointOnSurface(QRVBaseUnknown* support, QRVBaseUnknown* point,
                                                  QRVBaseUnknown* direction, QRVICkeParm* length) = 0;
  // The plane tangent to the support's surface where the point feature projects on it; its normal is
  // the face's own normal there.
  virtual QRVISpecObject_var CreateTangentPlane(QRVBaseUnknown* support, QRVBaseUnknown* point) = 0;
  virtual QRVISpecObject_var CreateAxisSystem(const QRVMathAxis& axis) = 0;
  // A wire, surface or solid datum that holds the body its creator supplies.
  virtual QRVISpecObject_var CreateDatum(QRVBody* body) = 0;
};
QRV_HANDLE(QRVIJWDFactory);

// Limits. The modes of QRVIPrismLimit and QRVIPrtLimit are 0 length, 1 up to next, 2 up to last, 3 or 4
// until an element and 5 through next; the topological types are numbered differently.
enum QRVLimitMode {
  QRVLimitLength = 0,
  QRVLimitUpToNext = 1,
  QRVLimitUpToLast = 2,
  QRVLimitUpToElement = 3,
  QRVLimitUpToOffset = 4,
  QRVLimitThroughNext = 5
};

class QRV_EXPORT QRVIPrismLimit : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrismLimit, QRVBaseUnknown)
 public:
  // The value in millimetres, and the limiting element, which may be null.
  virtual void GetLimit(int& mode, double& value, QRVBaseUnknown_var& element) = 0;
  virtual void SetLimit(int mode, double value, QRVBaseUnknown* element) = 0;
  // The length parameter that the limit owns.
  virtual QRVICkeParm_var GetLengthParameter() = 0;
};
QRV_HANDLE(QRVIPrismLimit);

class QRV_EXPORT QRVIPrtLimit : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtLimit, QRVBaseUnknown)
 public:
  virtual int GetLimitMode() = 0;
  // The topological type is read between the opening and the closing: 0 length, 2 up to next, 3 up to
  // last, 1 until an element, 4 through next; -1 outside.
  virtual void OpenLimit() = 0;
  virtual int GetTopologicalType() = 0;
  virtual void CloseLimit() = 0;
  // The limiting element's body, or null without an element.
  virtual QRVBody* GetLimitingGeometry() = 0;
  // 0 single (the default), 1 extrapolated, 2 closing.
  virtual int GetPropagation() = 0;
  virtual void SetPropagation(int propagation) = 0;
  // The offset (mm) of a limit by element beyond its element, 0 at first; the value of a length limit
  // is its QRVIPrismLimit value.
  virtual double GetOffsetValue() = 0;
  virtual void SetOffsetValue(double offset) = 0;
  // The limiting element's cells in its support, emptied first; none without an element.
  virtual HRESULT GetLimitingCells(QRVList<QRVCell*>& cells) = 0;
  // The limiting element itself, null without one.
  virtual QRVBaseUnknown_var GetLimitingElement() = 0;
  // The depth that the limit gives its feature: the length parameter (mm), the limit's value for a
  // length and the reached depth, written by the feature's build, for the others.
  virtual QRVICkeParm_var GetDepthParameter() = 0;
};
QRV_HANDLE(QRVIPrtLimit);

class QRV_EXPORT QRVIPrtFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtFactory, QRVBaseUnknown)
 public:
  // A limit of the length in millimetres; the text is its name.
  virtual QRVISpecObject_var CreateLimit(double length, const char* text) = 0;
  // A new site: where a shape feature such as a pattern stands in the part.
  virtual QRVISpecObject_var CreateSite() = 0;
};
QRV_HANDLE(QRVIPrtFactory);
