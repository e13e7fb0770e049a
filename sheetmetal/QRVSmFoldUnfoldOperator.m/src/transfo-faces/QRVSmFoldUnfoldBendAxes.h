// The axes, angles and lengths that the maps of a bend are built on, from the values a transfo face
// reads on its bend: the refold of a cylindrical bend to a new angle in each fold mode, and the bend
// that folds a flat strip, a cylinder when its two edge lines are parallel and a cone when they meet.
//
// A mapping axis is (O; F, S, T): T is the bend axis, F points from the axis to the bend edge, and S
// away from the bend, towards the fixed wall, as the cylindrical map reads its frame.
#pragma once

#include <functional>

#include "QRVMathAxis.h"
#include "QRVTypes.h"

// The fix- and move-radius computations of a transfo face (fold modes 1 and 2): from the thickness,
// the radius, the bend angle, the target angle, a point and the direction the flat piece runs in, they
// give the length the bend keeps at the target angle and the origin of its axis, or fail with the
// error that says the bend has no room for it.
using QRVSmRadiusPlaneComputation = std::function<HRESULT(
    const double& thickness, const double& radius, const double& bendAngle, const double& targetAngle,
    const QRVMathPoint& point, const QRVMathDirection& direction, double& length, QRVMathPoint& origin)>;

// What a cylindrical bend face reads to be refolded.
struct QRVSmCylindricalBendValues {
  double resolution = 0.0001;
  double thickness = 0;
  double radius = 0;       // the inner radius
  double angle = 0;        // read on the face, radians
  double targetAngle = 0;  // radians
  double kFactor = 0;      // gives the flat length
  double foldKFactor = 0;  // gives the new radius: the fold K factor under mode bit 16, else the K factor
  int foldMode = 0;        // 0 normal, 1 fix radius, 2 move radius
  QRVMathAxis axis;        // the mapping axis at the bend edge
};

// The first map unrolls the bend on its own axis over its angle and flat length; when the target angle
// is above the resolution a second map refolds it on the second axis, through the target angle, over
// the length the bend keeps there.
struct QRVSmCylindricalRefold {
  double flatLength = 0;
  QRVMathAxis secondAxis;
  double targetAngle = 0;
  double secondLength = 0;
};

HRESULT QRVSmComputeCylindricalRefold(const QRVSmCylindricalBendValues& bend,
                                      const QRVSmRadiusPlaneComputation& fixRadius,
                                      const QRVSmRadiusPlaneComputation& moveRadius,
                                      QRVSmCylindricalRefold& refold);

// What a planar strip to fold reads: its fix and move edge lines on the skin and the way they lie.
struct QRVSmPlanarStripValues {
  double resolution = 0.0001;
  double thickness = 0;
  double kFactor = 0;
  double targetAngle = 0;   // radians
  double naturalAngle = 0;  // degrees, as the record keeps it
  int foldMode = 0;
  int side = 0;                      // on the skin: 1 external, -1 internal
  QRVMathPoint refPoint;             // the first vertex of the fix edges
  QRVMathDirection refDirection;     // the reference direction there
  QRVMathDirection fixTangent;       // the tangent to the fix edges
  int linesMeet = 0;                 // 1 when the two edge lines are not parallel
  double width = 0;                  // the distance between parallel lines
  QRVMathVector across;              // unit, across the strip
  QRVMathPoint fixPoint, movePoint;  // the fix and move edge lines
  QRVMathDirection fixDirection, moveDirection;
};

// The bend of the strip. None: a degenerate strip that no map can fold, which is a success.
struct QRVSmPlanarBend {
  enum Kind { None, Cylindrical, Conical };
  Kind kind = None;
  QRVMathAxis axis;
  double angle = 0;
  double length = 0;     // cylindrical: the flat length
  double halfAngle = 0;  // conical: between the axis and a ruling
  double sector = 0;     // conical: the flat sector angle
};

// Parallel edge lines.
HRESULT QRVSmComputePlanarCylindricalBend(const QRVSmPlanarStripValues& strip,
                                          const QRVSmRadiusPlaneComputation& fixRadius,
                                          const QRVSmRadiusPlaneComputation& moveRadius,
                                          QRVSmPlanarBend& bend);
// Edge lines that meet: the cone whose developed sector spans the target angle, with its apex where the
// lines meet. Success without a bend when the lines do not meet in a point or the sector is not below
// the angle.
HRESULT QRVSmComputePlanarConicalBend(const QRVSmPlanarStripValues& strip, QRVSmPlanarBend& bend);
