// How a bend cut or a fillet ribbon ends: an extremity of the minimum kind (plain, or with a square or
// round relief) or of the maximum kind (plain, linear or curved).
//
// At the end point P an extremity builds its profile: a one-face shell added to a target body, which
// limits the ribbon there. A is the direction of the ribbon at P and B the second direction of the end,
// the side flag choosing the sense of the side direction. A relief also gives its outline projected on a
// support, for the cutting wires.
//
// An extremity streams as its type code (a short, 1 to 6), followed for a relief by its axial length,
// radial length and thickness (doubles). Extremities are plain values that their owner deletes.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVSoftwareConfiguration.h"

class QRVCurve;

class QRV_EXPORT QRVSmExtremity {
 public:
  enum Type : short {
    None = 0,
    Min = 1,
    MinSquareRelief = 2,
    MinRoundRelief = 3,
    Max = 4,
    MaxLinear = 5,
    MaxCurved = 6,
  };
  // The type of a stored code; None for a code of no type.
  static Type GetType(const short& code);
  // A default-constructed extremity of the type, to read its values into; null for None.
  static QRVSmExtremity* Create(Type type);

  QRVSmExtremity() = default;
  QRVSmExtremity(const QRVSmExtremity&) = default;
  QRVSmExtremity& operator=(const QRVSmExtremity&) = default;
  virtual ~QRVSmExtremity() = default;

  virtual unsigned char IsMin() const = 0;
  virtual unsigned char IsMax() const = 0;
  // The shell added to the target, its first face, the parameter of P on that face and the cutting
  // direction.
  virtual HRESULT CreateProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                const QRVMathVector& A, const QRVMathVector& B, unsigned char side,
                                const QRVBody* reference, QRVBody* target, QRVShell*& shell, QRVFace*& face,
                                QRVSurParam& param, QRVMathVector& direction) const = 0;
  // The type code, then the values.
  virtual void Stream(QRVKBWStream& stream) const;
  // The values after the type code, which the reader has read to choose the class.
  virtual void UnStream(QRVKBWStream& stream);
  virtual void Dump(QRVKBWOutput& output) const;
  // The type code, and its line in a dump.
  virtual void StreamType(QRVKBWStream& stream) const;
  virtual void DumpValues(QRVKBWOutput& output) const;
  virtual void DumpExtremityType(QRVKBWOutput& output) const;

  virtual Type GetExtremityType() const = 0;

  // The plane through P spanned by the checked direction and B, as far as the reference body reaches.
  static HRESULT CreateDefaultProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                      const QRVMathVector& A, const QRVMathVector& B,
                                      const unsigned char& side, const QRVBody* reference, QRVBody* target,
                                      QRVShell*& shell, QRVFace*& face, QRVSurParam& param,
                                      QRVMathVector& direction);

  // A list of extremities as its count and records; the reader gives back extremities that the caller
  // owns, and fails the load on a type of no class.
  static void StreamList(QRVKBWStream& stream, const QRVList<QRVSmExtremity*>& extremities);
  static void UnStreamList(QRVKBWStream& stream, QRVList<QRVSmExtremity*>& extremities);

 protected:
  // A bends A towards the normal N where P lies on the target's support projection, so that the plane
  // leaves the support's border edge there.
  static HRESULT CheckDirection(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                const QRVMathVector& A, const QRVMathVector& N, const QRVBody* body,
                                QRVMathVector& D);
  static HRESULT CreateInternalDefaultProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                                              const QRVMathVector& D, const QRVMathVector& B,
                                              const QRVBody* reference, QRVBody* target, QRVShell*& shell,
                                              QRVFace*& face, QRVSurParam& param, QRVMathVector& direction);
  // The edges of the body's planar faces that are not normal to the axis of its surface of revolution.
  static HRESULT CreateSupportProjection(QRVSoftwareConfiguration* configuration, QRVGeoFactory* factory,
                                         const QRVBody* body, QRVBody*& projection);
  // The vertex of the laid point body that lies within the resolution of the point; null when none.
  static HRESULT GetVertexOnBoundary(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* pointBody,
                                     QRVBody* boundaryBody, QRVVertex*& vertex);
};

QRV_LIST_PTR(QRVSmExtremity);

// --- Minimum extremities

class QRV_EXPORT QRVSmMinRootExtremity : public QRVSmExtremity {
 public:
  unsigned char IsMin() const override { return 1; }
  unsigned char IsMax() const override { return 0; }
  virtual unsigned char IsRelief() const = 0;
};

class QRV_EXPORT QRVSmMinExtremity : public QRVSmMinRootExtremity {
 public:
  unsigned char IsRelief() const override { return 0; }
  HRESULT CreateProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                        const QRVMathVector& A, const QRVMathVector& B, unsigned char side,
                        const QRVBody* reference, QRVBody* target, QRVShell*& shell, QRVFace*& face,
                        QRVSurParam& param, QRVMathVector& direction) const override;
  Type GetExtremityType() const override { return Min; }
};

// A minimum extremity with a relief: from P the outline runs back along A by the radial length, across
// along the side direction by the axial length (straight, or as a half circle of that diameter), and on
// along A out of the reference; the relief wall is that outline extruded by the thickness on both sides.
class QRV_EXPORT QRVSmReliefRootExtremity : public QRVSmMinRootExtremity {
 public:
  QRVSmReliefRootExtremity() = default;
  QRVSmReliefRootExtremity(double radialLength, double axialLength, double thickness)
      : _radialLength(radialLength), _axialLength(axialLength), _thickness(thickness) {}

  unsigned char IsRelief() const override { return 1; }
  virtual unsigned char IsSquare() const = 0;
  virtual unsigned char IsRound() const = 0;

  HRESULT CreateProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                        const QRVMathVector& A, const QRVMathVector& B, unsigned char side,
                        const QRVBody* reference, QRVBody* target, QRVShell*& shell, QRVFace*& face,
                        QRVSurParam& param, QRVMathVector& direction) const override;
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream) override;
  void DumpValues(QRVKBWOutput& output) const override;

  // The outline from P along d1 then d2, projected on the support.
  HRESULT CreateReliefWire(QRVBody* support, QRVGeoFactory* factory, QRVTopData& topData,
                           const QRVMathPoint& P, const QRVMathDirection& d1, const QRVMathDirection& d2,
                           QRVBody** wire) const;

  double GetRadialLength() const { return _radialLength; }
  void SetRadialLength(double length) { _radialLength = length; }
  double GetAxialLength() const { return _axialLength; }
  void SetAxialLength(double length) { _axialLength = length; }
  double GetThickness() const { return _thickness; }
  void SetThickness(double thickness) { _thickness = thickness; }

  virtual HRESULT GetNewCuttingDirection(double tolerance, const QRVMathVector& A, const QRVMathVector& C,
                                         QRVMathVector& direction) const = 0;
  // The curve across the relief from Q to R.
  virtual HRESULT CreateAxialCurve(QRVGeoFactory* factory, const QRVMathPoint& Q, const QRVMathPoint& R,
                                   const QRVMathDirection& d1, const QRVMathDirection& d2,
                                   QRVCurve*& curve) const = 0;

 protected:
  HRESULT CreateCurveProfile(QRVGeoFactory* factory, QRVTopData& topData, double length,
                             const QRVMathPoint& P, const QRVMathDirection& d1, const QRVMathDirection& d2,
                             QRVBody*& profile) const;
  static HRESULT ProjectBody(QRVBody* profile, QRVTopData& topData, QRVBody* support, QRVBody*& projection);
  // Twice the largest extent of the body's box; 0 without a body.
  static double GetBodyMaxLength(const QRVBody* body);

 private:
  double _radialLength = 0;
  double _axialLength = 0;
  double _thickness = 0;
};

class QRV_EXPORT QRVSmSquareReliefExtremity : public QRVSmReliefRootExtremity {
 public:
  using QRVSmReliefRootExtremity::QRVSmReliefRootExtremity;
  unsigned char IsSquare() const override { return 1; }
  unsigned char IsRound() const override { return 0; }
  // Across, along C, when the relief has no radial length; otherwise back along A.
  HRESULT GetNewCuttingDirection(double tolerance, const QRVMathVector& A, const QRVMathVector& C,
                                 QRVMathVector& direction) const override;
  HRESULT CreateAxialCurve(QRVGeoFactory* factory, const QRVMathPoint& Q, const QRVMathPoint& R,
                           const QRVMathDirection& d1, const QRVMathDirection& d2,
                           QRVCurve*& curve) const override;
  Type GetExtremityType() const override { return MinSquareRelief; }
};

class QRV_EXPORT QRVSmRoundReliefExtremity : public QRVSmReliefRootExtremity {
 public:
  using QRVSmReliefRootExtremity::QRVSmReliefRootExtremity;
  unsigned char IsSquare() const override { return 0; }
  unsigned char IsRound() const override { return 1; }
  HRESULT GetNewCuttingDirection(double tolerance, const QRVMathVector& A, const QRVMathVector& C,
                                 QRVMathVector& direction) const override;
  // The half circle from Q to R that bulges away from P.
  HRESULT CreateAxialCurve(QRVGeoFactory* factory, const QRVMathPoint& Q, const QRVMathPoint& R,
                           const QRVMathDirection& d1, const QRVMathDirection& d2,
                           QRVCurve*& curve) const override;
  Type GetExtremityType() const override { return MinRoundRelief; }
};

// --- Maximum extremities, which all end on the default profile

class QRV_EXPORT QRVSmMaxRootExtremity : public QRVSmExtremity {
 public:
  unsigned char IsMin() const override { return 0; }
  unsigned char IsMax() const override { return 1; }
  virtual unsigned char IsLinear() const = 0;
  virtual unsigned char IsCurved() const = 0;
  HRESULT CreateProfile(QRVSoftwareConfiguration* configuration, const QRVMathPoint& P,
                        const QRVMathVector& A, const QRVMathVector& B, unsigned char side,
                        const QRVBody* reference, QRVBody* target, QRVShell*& shell, QRVFace*& face,
                        QRVSurParam& param, QRVMathVector& direction) const override;
};

class QRV_EXPORT QRVSmMaxExtremity : public QRVSmMaxRootExtremity {
 public:
  unsigned char IsLinear() const override { return 0; }
  unsigned char IsCurved() const override { return 0; }
  Type GetExtremityType() const override { return Max; }
};

class QRV_EXPORT QRVSmMaxLinearExtremity : public QRVSmMaxRootExtremity {
 public:
  unsigned char IsLinear() const override { return 1; }
  unsigned char IsCurved() const override { return 0; }
  Type GetExtremityType() const override { return MaxLinear; }
};

class QRV_EXPORT QRVSmMaxCurvedExtremity : public QRVSmMaxRootExtremity {
 public:
  unsigned char IsLinear() const override { return 0; }
  unsigned char IsCurved() const override { return 1; }
  Type GetExtremityType() const override { return MaxCurved; }
};
