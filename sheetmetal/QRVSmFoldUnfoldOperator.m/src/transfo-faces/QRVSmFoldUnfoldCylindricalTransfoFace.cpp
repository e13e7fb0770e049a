/*
 * Builds the maps of a cylindrical bend in three steps: read the bend's values from the face, let
 * QRVSmComputeCylindricalRefold work out lengths and axes, then pass these to
 * CreateCylindricalTransformations. A maker registered at load time lets the base class create
 * this face for cylindrical geometry.
 */
#include "QRVSmFoldUnfoldCylindricalTransfoFace.h"

#include "QRVSmFoldUnfoldBendAxes.h"
#include "QRVSmRevolFace.h"

namespace {

const bool registered = (QRVSmFoldUnfoldTransfoFace::RegisterMaker(
                             QRVSmFoldUnfoldTransfoFace::Geometry::Cylindrical,
                             [](const QRVSmFoldUnfoldParamFace&) -> QRVSmFoldUnfoldTransfoFace* {
                               return new QRVSmFoldUnfoldCylindricalTransfoFace();
                             }),
                         true);

}  // namespace

QRVSmFoldUnfoldCylindricalTransfoFace::~QRVSmFoldUnfoldCylindricalTransfoFace() {
  ReleaseMapTransformations();
}

QRVUnicodeString QRVSmFoldUnfoldCylindricalTransfoFace::GetClassName() {
  return "QRVSmFoldUnfoldCylindricalTransfoFace";
}

unsigned char QRVSmFoldUnfoldCylindricalTransfoFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldRevolTransfoFace::IsATypeOf(name);
}

HRESULT QRVSmFoldUnfoldCylindricalTransfoFace::CreateTransformation(QRVIMapFactory* mapFactory,
                                                                    const double* thickness) {
  if (!mapFactory || !thickness) return E_FAIL;
  QRVSmCylindricalBendValues bend;
  GetRadius(bend.radius);  // 0 without a linked face
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
  GetBendEdge(edge, face);
  if (!edge || !face) return E_FAIL;
  if (FAILED(QRVSmRevolFace(face, GetConfig()).GetMappingAxis(edge, bend.axis))) return E_FAIL;

  bend.resolution = GetResolution(0);
  bend.thickness = *thickness;
  bend.angle = GetTransformationAngle();
  bend.targetAngle = GetAngleInRad();
  bend.kFactor = GetKFactor();
  // The fold K factor only affects the new radius; the flat length is computed from kFactor in
  // either case.
  bend.foldKFactor = IsFoldUnfoldMode(FoldKFactorBit) ? GetFoldKFactor() : GetKFactor();
  bend.foldMode = GetFoldMode();

  // The parameters are passed on as lvalues, so the length and origin that the plane computation
  // writes reach the caller's variables. Both lambdas hold this and are used only during the call
  // below.
  const QRVSmRadiusPlaneComputation fixRadius = [this](auto&&... a) { return ComputeFixRadiusPlane(a...); };
  const QRVSmRadiusPlaneComputation moveRadius = [this](auto&&... a) { return ComputeMoveRadiusPlane(a...); };
  QRVSmCylindricalRefold refold;
  // In normal mode, with radius 3, thickness 2, both K factors 0.5 and angle 1.5, the flat length
  // is (1 + 3) * 1.5 = 6; a target of 1 then gives radius 6 / 1 - 1 = 5.
  const HRESULT computed = QRVSmComputeCylindricalRefold(bend, fixRadius, moveRadius, refold);
  if (FAILED(computed)) return computed;
  // The first map rolls the whole bend out; the second refolds only the length the bend keeps at the
  // target angle, which in the fix- and move-radius modes leaves a flat piece beside it.
  return CreateCylindricalTransformations(mapFactory, bend.axis, bend.angle, refold.flatLength,
                                          refold.secondAxis, refold.targetAngle, refold.secondLength);
}
