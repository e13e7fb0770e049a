// The sketch, its elements and constraints as features.
#pragma once

#include <optional>

#include "QRVISketch.h"
#include "QRVSpecObjectImpl.h"

class QRVPlane;
class QRVSketchImpl;

class QRVSketchElementImpl : public QRVSpecObjectImpl,
                             public virtual QRVI2DElement,
                             public virtual QRVIPointGraphicProperties,
                             public virtual QRVI2DCurve,
                             public virtual QRVI2DProperties {
  QRV_CLASS(QRVSketchElementImpl, QRVSpecObjectImpl)
 public:
  QRVSketchElementImpl(QRVMetaClass* type, QRVFeatureContainer* container);
  static QRVSketchElementImpl* From(QRVBaseUnknown* object);

  // A point is wireframe geometry but no curve.
  HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out) override;
  using QRVSpecObjectImpl::QueryInterface;
  HRESULT GetConstructionMode(int& value) override {
    value = construction;
    return S_OK;
  }

  QRV2DKind GetKind() override { return kind; }
  int IsConstruction() override { return construction; }
  void SetConstruction(int value) override;
  void SetPointData(const QRVMathPoint2D& point) override {
    if (kind == QRV2DKind::Point) MoveTo(point);
  }
  QRVMathPoint2D GetStartPoint() override { return EndAt(false); }
  QRVMathPoint2D GetEndPoint() override { return EndAt(true); }
  QRVI2DElement_var GetStartElement() override { return QRVI2DElement_var(start.Get()); }
  QRVI2DElement_var GetEndElement() override { return QRVI2DElement_var(end.Get()); }
  QRVMathPoint2D GetCenter() override { return center; }
  double GetRadius() override { return radius; }
  double GetSweep() override { return sweep; }
  HRESULT SetPointSymbol(int value) override {
    symbol = value;
    return S_OK;
  }
  int GetPointSymbol() override { return symbol; }

  QRVMathPoint2D EndAt(bool atEnd) const;
  // The point on an arc or circle at an angle from H.
  QRVMathPoint2D PointAt(double angle) const;
  // Sets an arc from its centre, radius, start angle and signed sweep, and moves its end points.
  void SetArc(const QRVMathPoint2D& arcCenter, double arcRadius, double startAngle, double arcSweep);
  void MoveTo(const QRVMathPoint2D& position);

  // A pasted element has the geometry of its original; its end points are the copies of the original's,
  // or the axis elements of its own sketch where the original's ended on those of its sketch.
  void CopyStateFrom(const QRVSpecObjectImpl& original) override;
  void OnPasted(const QRVSpecObjectImpl& original, const CopyOf& copyOf) override;

  QRV2DKind kind = QRV2DKind::Point;
  int construction = 0;
  int symbol = 0;
  bool axis = false;
  QRVMathPoint2D position;                     // a point's
  QRVHandle<QRVSketchElementImpl> start, end;  // a curve's end points, or a circle's centre in start
  QRVMathPoint2D center;
  double radius = 0;
  double startAngle = 0;
  double sweep = 0;
  // Whether the arc was drawn sweeping more than a half turn, which fixes how an angle drives it.
  bool drawnBeyondHalfTurn = false;
};

class QRVSketchConstraintImpl : public QRVSpecObjectImpl,
                                public virtual QRVI2DConstraint,
                                public virtual QRVICst {
  QRV_CLASS(QRVSketchConstraintImpl, QRVSpecObjectImpl)
 public:
  using QRVSpecObjectImpl::QRVSpecObjectImpl;
  static QRVSketchConstraintImpl* From(QRVBaseUnknown* object);

  int GetKind() override { return kind; }
  QRVList<QRVBaseUnknown_var> GetElements() override;
  QRVICkeParm_var GetDimension() override { return dimension; }
  int GetCstType() override;

  // The element at that place among the constrained ones that is of the kind, or null.
  QRVSketchElementImpl* ElementOfKind(QRV2DKind wanted, int skip = 0) const;
  bool Involves(const QRVSketchElementImpl* element) const;
  // The dimension in millimetres, or in radians for an angle.
  double Value() const;

  int kind = 0;
  std::vector<QRVHandle<QRVSketchElementImpl>> elements;
  // The constrained elements that are not the sketch's own: features, selections and curves.
  std::vector<QRVBaseUnknown_var> outside;
  QRVICkeParm_var dimension;
};

class QRVSketchImpl : public QRVSpecObjectImpl,
                      public virtual QRVISketch,
                      public virtual QRVI2DWFFactory,
                      public virtual QRVI2DConstraintFactory,
                      public virtual QRVI2DAxis {
  QRV_CLASS(QRVSketchImpl, QRVSpecObjectImpl)
 public:
  QRVSketchImpl(QRVMetaClass* type, QRVFeatureContainer* container);
  static QRVSketchImpl* From(QRVBaseUnknown* object);

  // QRVISketch
  HRESULT OpenEdition() override { return S_OK; }
  HRESULT CloseEdition() override;
  void SetSupport(QRVBaseUnknown* support) override { _support = QRVBaseUnknown_var(support); }
  QRVBaseUnknown_var GetSupport() override { return _support; }
  void SetAbsoluteAxis(const QRVMathPoint& origin, const QRVMathVector& h, const QRVMathVector& v) override;
  void GetAbsoluteAxis(QRVMathPoint& origin, QRVMathVector& h, QRVMathVector& v) override;
  QRVI2DAxis_var GetAxis() override { return QRVI2DAxis_var(static_cast<QRVI2DAxis*>(this)); }
  QRVList<QRVI2DElement_var> GetElements() override;
  QRVList<QRVI2DConstraint_var> GetConstraints() override;
  QRVMathPoint ToSpace(const QRVMathPoint2D& point) override;

  // QRVI2DWFFactory
  QRVI2DElement_var CreatePoint(const QRVMathPoint2D& point) override;
  QRVI2DElement_var CreateLine(QRVI2DElement* start, QRVI2DElement* end) override;
  QRVI2DElement_var CreateLine(const QRVMathPoint2D& start, const QRVMathPoint2D& end) override;
  QRVI2DElement_var CreateCircle(const QRVMathPoint2D& center, double radius) override;
  QRVI2DElement_var CreateArc(const QRVMathPoint2D& start, const QRVMathVector2D& startTangent,
                              const QRVMathPoint2D& end) override;

  // QRVI2DConstraintFactory
  QRVI2DConstraint_var CreateConstraint(int kind, QRVBaseUnknown* first, QRVBaseUnknown* second,
                                        QRVBaseUnknown* third, QRVICkeParm* value, int, int) override;

  // QRVI2DAxis
  QRVI2DElement_var GetOriginPoint() override { return QRVI2DElement_var(_origin.Get()); }
  QRVI2DElement_var GetHDirection() override { return QRVI2DElement_var(_hAxis.Get()); }
  QRVI2DElement_var GetVDirection() override { return QRVI2DElement_var(_vAxis.Get()); }

  // The drawn elements and the constraints, for the solver and the body.
  std::vector<QRVSketchElementImpl*> Elements() const;
  std::vector<QRVSketchConstraintImpl*> Constraints() const;
  bool IsAxisLine(const QRVSketchElementImpl* element) const {
    return element == _hAxis.Get() || element == _vAxis.Get();
  }
  const QRVMathPoint& Origin() const { return _originPoint; }
  const QRVMathVector& H() const { return _h; }
  const QRVMathVector& V() const { return _v; }
  // The sketch answers QRVPlane with a plane of its axis in the part's geometry factory.
  HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out) override;
  using QRVSpecObjectImpl::QueryInterface;

  // A change of a dimension puts the sketch out of date.
  void AddDependencies(std::vector<QRVSpecObjectImpl*>& inputs) override;

  // A pasted sketch has the axis and support of its original, and a copy of each of its constraints on
  // the copied elements, with a dimension of its own of the same value. It is built anew by its update.
  void CopyStateFrom(const QRVSpecObjectImpl& original) override;
  void OnPasted(const QRVSpecObjectImpl& original, const CopyOf& copyOf) override;
  // The element of this sketch that stands for the element of the original sketch: its copy, the
  // matching axis element, or the element itself when it lies outside the original.
  QRVSketchElementImpl* Counterpart(const QRVSketchImpl& original, QRVSketchElementImpl* element,
                                    const CopyOf& copyOf);

 private:
  QRVHandle<QRVSketchElementImpl> NewElement(const char* type, QRV2DKind kind, bool keep = true);

  QRVMathPoint _originPoint;
  QRVMathVector _h{1, 0, 0};
  QRVMathVector _v{0, 1, 0};
  QRVBaseUnknown_var _support;
  QRVHandle<QRVSketchElementImpl> _origin, _hAxis, _vAxis;
  // The plane of the axis, made when first asked for.
  // Held by count: asked for during a feature's build, the plane would otherwise be freed by the next
  // collection while the sketch still answers with it.
  QRVHandle<QRVPlane> _plane;
  std::vector<QRVHandle<QRVSketchConstraintImpl>> _constraints;
};

// Solves the constraints that the flange profiles need, and moves the points that are coincident or
// concentric with an element outside the sketch onto that element's projection; other constraints are
// only recorded.
void QRVSolveSketch(QRVSketchImpl& sketch);

// Where an element outside a sketch stands: a point feature's point, a vertex's, or the centre of a
// circular edge or curve; nothing for anything else.
std::optional<QRVMathPoint> QRVPositionOf(QRVBaseUnknown* element);
