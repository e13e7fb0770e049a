// The width a ruled bend takes once laid flat, and the rigid motion that lays the part beyond it beside
// the fixed side. The width is measured on the neutral fibre: the length of the true parallel of the
// bend's directrix, drawn in the plane normal to the ruling at the neutral length from the skin.
#pragma once

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVMathTransformation.h"
#include "QRVSoftwareConfiguration.h"

// What the width falls back to when it cannot be measured: no factory, curve or wire, and no parallel
// or length.
inline constexpr double QRVSmNoDevelopedWidth = -2.0;
inline constexpr double QRVSmNoParallelWidth = 0.0;

namespace QRVSmRuledWidth {

// The developed width of the directrix between the feet of a and b, with the normals of the face there
// (oriented towards the neutral fibre), the ruling direction and the neutral length, measured from the
// face at a: a face off its directrix (on an offset of the surface that carries it) is measured from
// there.
double ComputeDevelopedWidth(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVCurve* curve,
                             const QRVCrvLimits& limits, const QRVMathPoint& a, const QRVMathPoint& b,
                             const QRVMathVector& normalA, const QRVMathVector& normalB,
                             const QRVMathVector& ruling, double neutralLength);

// The topological steps of the width, each in a protected frame: a thrown error becomes a code that
// names it, and no body is handed out.
HRESULT CreateCurveWire(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVCurve* curve,
                        const QRVCrvLimits& range, QRVBody*& wire);
HRESULT CreatePlaneSkin(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                        const QRVMathPoint& point, const QRVMathVector& normal, QRVBody*& skin);
// On the support, at the constant distance, on side 1: the left of the wire about the support's normal.
HRESULT CreateParallelWire(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVBody* wire,
                           QRVBody* support, double distance, QRVBody*& parallel);
// 0.0 for no wire or a length that cannot be measured.
double GetWireLength(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVBody* wire);

}  // namespace QRVSmRuledWidth

// What the ruled motion is made from: on the fix side, the middle point of the last fix edge with the
// edge's tangent as it runs in the face, and the face's normal there; on the move side, the middle point of
// the last move edge and the normal there; the face's orientation in its body, the ruling direction, and
// the directrix with its limits.
struct QRVSmRuledBendValues {
  double resolution = 0.0001;
  double neutralLength = 0;
  QRVMathPoint fixPoint, movePoint;
  QRVMathVector fixTangent;
  QRVMathVector fixNormal, moveNormal;  // as the face gives them, before its orientation
  int orientation = 1;
  QRVMathVector ruling;
  QRVCurve* directrix = nullptr;
  QRVCrvLimits limits;
};

// The rigid motion that carries the move side's frame onto its place laid flat beside the fix side, at the
// developed width across and shifted along the ruling as the move point is. A width not above the
// resolution lays nothing: E_FAIL and the identity.
HRESULT QRVSmComputeRuledMotion(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                                const QRVSmRuledBendValues& bend, QRVMathTransformation& motion,
                                double* width = nullptr);
