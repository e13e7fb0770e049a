// Surfaces of the factory, with the kernel's parametrisation. With the axis system (O; I, J, K) and
// e(u) = I cos u + J sin u:
//
//   plane      O + u I + v J
//   cylinder   O + R e(u) + v K
//   cone       O + (R + v cos a) e(u) + v sin a K, a measured from the base plane; apex O - K R tan a
//   extrusion  C(u) + v D
//
// Each surface wraps an untrimmed kernel surface that never changes, and keeps its own finite limits,
// which do not restrict evaluation. The natural normal is dS/du x dS/dv, normalised.
#pragma once

#include <memory>

#include "QRVGeoParams.h"
#include "QRVGeometry.h"
#include "QRVMathAxis.h"
#include "QRVMathPlane.h"
#include "QRVMathTransformation.h"

class QRVCurve;
struct QRVKernelSurface;

class QRV_EXPORT QRVSurface : public QRVGeometry {
  QRV_CLASS(QRVSurface, QRVGeometry)
 public:
  ~QRVSurface() override;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Surface; }
  int IsATypeOf(unsigned int code) const override;

  void GetLimits(QRVSurLimits& limits) const { limits = _limits; }
  QRVSurLimits GetLimits() const { return _limits; }
  void SetLimits(const QRVSurLimits& limits) { _limits = limits; }
  // Setting 7 restores the limits the surface was made with.
  enum LimitSetting { RestoreCreationLimits = 7 };
  void SetLimits(int setting);

  QRVMathPoint EvalPoint(const QRVSurParam& param) const;
  void EvalFirstDeriv(const QRVSurParam& param, QRVMathVector& du, QRVMathVector& dv) const;
  // The natural unit normal.
  QRVMathDirection EvalNormal(const QRVSurParam& param) const;
  // The parameter of the foot of the point, in closed form on planes and elementary surfaces; of the
  // turns of u, the one nearest the limits.
  virtual QRVSurParam GetParam(const QRVMathPoint& point) const;

  // The basic (base, underlying) surface is the surface itself.
  QRVSurface* GetBasicSurface() { return this; }
  // The source of an offset, or null.
  QRVSurface* GetReferenceSurface() const { return _reference; }
  double GetOffsetValue() const { return _offset; }
  // True for planes, cylinders, cones and extrusions.
  virtual int IsRuled() const { return 0; }
  int IsUClosed() const;
  // The same point set under the transformation, within the resolution.
  int IsCoincident(const QRVSurface& other, const QRVMathTransformation& transformation = {}) const;

  // The kernel's surface, for the host's own sources.
  const QRVKernelSurface& Kernel() const { return *_kernel; }

  void ForEachReference(const Visitor& visit) const override;
  // Made by the factory, around kernel geometry.
  QRVSurface(QRVGeoFactory& factory, std::unique_ptr<QRVKernelSurface> kernel, const QRVSurLimits& limits);

 protected:
  void DropDeadReferences() override;

 private:
  friend class QRVGeoFactory;
  friend struct QRVGeoStreamer;
  std::unique_ptr<QRVKernelSurface> _kernel;
  QRVSurLimits _limits;
  QRVSurLimits _creationLimits;
  QRVSurface* _reference = nullptr;
  double _offset = 0;
};

// A plane has +- the model size about its own origin as limits when made.
class QRV_EXPORT QRVPlane : public QRVSurface {
  QRV_CLASS(QRVPlane, QRVSurface)
 public:
  using QRVSurface::QRVSurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Plane; }
  int IsRuled() const override { return 1; }
  QRVMathPlane GetMathPlane() const;
  QRVSurParam GetParam(const QRVMathPoint& point) const override;
};

// Cylinders, cones and tori: surfaces of revolution about the third direction of their axis. A plane is
// not one of them.
class QRV_EXPORT QRVElementarySurface : public QRVSurface {
  QRV_CLASS(QRVElementarySurface, QRVSurface)
 public:
  using QRVSurface::QRVSurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::ElementarySurface; }
  QRVMathAxis GetAxis() const;
  QRVSurParam GetParam(const QRVMathPoint& point) const override;
  // The profile: the iso-curve u = 0, a curve the caller may remove.
  QRVCurve* GetProfile() const;
};

// A cylinder's start and end angles are its u limits.
class QRV_EXPORT QRVCylinder : public QRVElementarySurface {
  QRV_CLASS(QRVCylinder, QRVElementarySurface)
 public:
  using QRVElementarySurface::QRVElementarySurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Cylinder; }
  int IsRuled() const override { return 1; }
  double GetRadius() const;
};

class QRV_EXPORT QRVCone : public QRVElementarySurface {
  QRV_CLASS(QRVCone, QRVElementarySurface)
 public:
  using QRVElementarySurface::QRVElementarySurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Cone; }
  int IsRuled() const override { return 1; }
  // The radius at v = 0.
  double GetRadius() const;
  // pi/2 less the half apex angle.
  double GetAngle() const;
  QRVMathPoint GetApex() const;
};

class QRV_EXPORT QRVTorus : public QRVElementarySurface {
  QRV_CLASS(QRVTorus, QRVElementarySurface)
 public:
  using QRVElementarySurface::QRVElementarySurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Torus; }
  double GetMajorRadius() const;
  double GetMinorRadius() const;
};

// A profile swept along a direction: C(u) + v D, v being the straight direction.
class QRV_EXPORT QRVExtrusion : public QRVSurface {
  QRV_CLASS(QRVExtrusion, QRVSurface)
 public:
  QRVExtrusion(QRVGeoFactory& factory, std::unique_ptr<QRVKernelSurface> kernel, const QRVSurLimits& limits,
               QRVCurve& profile);
  unsigned int GetTypeCode() const override { return QRVTypeCode::Extrusion; }
  int IsRuled() const override { return 1; }
  QRVCurve* GetProfile() const { return _profile; }
  QRVMathDirection GetDirection() const;
  void ForEachReference(const Visitor& visit) const override;

 private:
  QRVCurve* _profile;
};

class QRV_EXPORT QRVSplineSurface : public QRVSurface {
  QRV_CLASS(QRVSplineSurface, QRVSurface)
 public:
  using QRVSurface::QRVSurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::SplineSurface; }
};

// The offset of a surface that has no offset of its own kind.
class QRV_EXPORT QRVOffsetSurface : public QRVSurface {
  QRV_CLASS(QRVOffsetSurface, QRVSurface)
 public:
  using QRVSurface::QRVSurface;
  unsigned int GetTypeCode() const override { return QRVTypeCode::OffsetSurface; }
};

// Recognition of ruled surfaces.
class QRV_EXPORT QRVSurfaceToCanonic {
 public:
  // Of its own kind: a plane, cylinder, cone or extrusion.
  static int IsRuledSurface(const QRVSurface* surface) { return surface && surface->IsRuled(); }
  // Ruled within the (u, v) bounds to the resolution: a surface of a ruled kind, or any other whose
  // iso-curves of one direction are straight within the bounds, none leaving the chord between its ends by
  // more than the resolution. Bounds empty in one direction are ruled in it.
  static int IsRuledSurface(const QRVSurface* surface, const QRVSurLimits& bounds, double resolution);
};

QRV_HANDLE(QRVSurface);
QRV_LIST_PTR(QRVSurface);
