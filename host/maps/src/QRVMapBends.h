// The formulas of the two bends, in their working frames. Angles are chosen within pi of a reference:
// for a whole cell, the branch at its middle, itself chosen within pi of the middle of the bend.
#pragma once

#include "QRVMapObject.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"

// The angle of that value mod 2 pi that lies within pi of the reference.
double QRVNearestTurn(double angle, double reference);
// The branch for a whole cell of a bend that spans the angles 0 to span, from the angle of the cell's own
// point (taken within pi of the middle of the bend). The own point lies anywhere inside the cell: on a bend
// of more than a half turn it may lie more than pi from one end, so a cell on the bend takes a branch
// strictly within pi of both ends, the nearest to its own point.
double QRVCellBranch(double ownAngle, double span);

// What both bends have: a working frame, a bend angle and the placement.
struct QRVBendFrame {
  QRVMathPoint origin;
  QRVMathVector x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  double theta = 0;
  QRVMathTransformation placement;

  void Move(const QRVMathTransformation& motion);
  // The same frame and angle, to rounding; the placement is not compared.
  bool IsSameAs(const QRVBendFrame& other) const;
};

// A cylindrical bend. The working frame keeps X, makes Y orthogonal to it and takes Z = X x Y; a frame
// moved by a reflection keeps its own hand.
struct QRVCylindricBend : QRVBendFrame {
  double length = 0;

  void SetFrame(const QRVMathAxis& frame);
  // Coordinates in the working frame.
  QRVMathVector Local(const QRVMathPoint& point) const;
  // The bend angle of a folded point, and the flat length it unrolls to.
  double AngleOf(const QRVMathPoint& folded, double reference) const;
  double MiddleAngle(const QRVMathPoint& folded) const { return AngleOf(folded, theta / 2); }
  // Where a formula would divide by zero, the map moves rigidly.
  bool IsRigidIn(QRVMapTransformationMode mode) const;
  QRVMathPoint Unroll(const QRVMathPoint& folded, double reference) const;
  QRVMathPoint Roll(const QRVMathPoint& flat) const;
  // Turns by the angle about the axis and translates by the flat length it unrolls to along -Y.
  QRVMathTransformation Unbend(double phi) const;
  // For the rigid stand-in: P on the fixed side (y >= -resolution in the frame), E beyond.
  bool IsOnFixedSide(const QRVMathVector& local) const;
};

// A conical bend, with its frame used as given.
struct QRVConicBend : QRVBendFrame {
  double beta = 0;

  void SetFrame(const QRVMathAxis& frame);
  double Sigma() const;
  QRVMathVector Radial(double phi) const;
  QRVMathVector Ruling(double phi) const;
  QRVMathVector Normal(double phi) const;
  // The flat direction of the ruling at the flat angle psi.
  QRVMathVector FlatRuling(double psi) const;
  bool IsRigidIn(QRVMapTransformationMode mode) const;
  double AngleOf(const QRVMathPoint& folded, double reference) const;
  double FlatAngleOf(const QRVMathPoint& flat, double reference) const;
  QRVMathPoint Unroll(const QRVMathPoint& folded, double reference) const;
  QRVMathPoint Roll(const QRVMathPoint& flat, double reference) const;
  // The rotation about O that takes the ruling and normal at phi to their flat places.
  QRVMathTransformation Unbend(double phi) const;
  bool IsOnFixedSide(const QRVMathPoint& point) const;
};
