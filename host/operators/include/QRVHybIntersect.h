// The intersection of two bodies, and of a bare curve with a surface.
//
// Shells meet in wires that run along N(B) x N(A), so that on B the normal of A points to the right;
// a solid counts as its boundary. A wire meets a shell or a wire in one vertex domain per crossing, and
// in wires for the stretches that lie on the other operand, which keep the direction of the wire (of A
// when both are wires). No contact gives a null result, and so does an empty or null operand.
//
// Whatever comes within the resolution meets: faces that touch along border edges give that stretch,
// a plane tangent to a cylinder gives the line of contact, and faces that coincide give the border of
// their common zone. Lines, circles and ellipses between planes, cylinders, cones and spheres are
// computed in closed form. Every result edge and vertex is linked to its lowest carrier in both operands.
#pragma once

#include <vector>

#include "QRVGeoParams.h"
#include "QRVTopOperator.h"

class QRVCurve;
class QRVSurface;

class QRV_EXPORT QRVHybIntersect : public QRVTopOperator {
 public:
  QRVHybIntersect(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* first, QRVBody* second);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _first;
  QRVBody* _second;
};

QRV_EXPORT QRVHybIntersect* QRVCreateTopIntersect(QRVGeoFactory* factory, const QRVTopData* topData,
                                                  QRVBody* first, QRVBody* second);

// A point where a curve meets a surface, with its parameters on both.
struct QRVCurveSurfacePoint {
  QRVMathPoint point;
  QRVCrvParam onCurve;
  QRVSurParam onSurface;
};
// The points where the curve, within its limits, meets the surface within its own, by rising parameter on
// the curve. Its ends count when they lie on the surface; a curve that lies in the surface gives none.
QRV_EXPORT std::vector<QRVCurveSurfacePoint> QRVIntersectCurveSurface(const QRVCurve& curve,
                                                                      const QRVSurface& surface);
