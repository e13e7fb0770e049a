// Shells to lay flat, made as a part's are: profiles swept by the host's own operators.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVShellFixtures.h"
#include "QRVTopShellUnfold.h"
#include "QRVVertex.h"

// Cells made by hand in one body.
struct Sketch : SketchCells {
  using SketchCells::SketchCells;
  // The arc of the circle of that radius about the axis's third direction, between two angles.
  QRVEdge* Arc(const QRVMathAxis& axis, double radius, double from, double to, QRVVertex* start,
               QRVVertex* end);
  // Each face with its sign in the shell, 1 where none is given.
  QRVShell* Shell(const std::vector<QRVFace*>& faces, const std::vector<short>& signs = {});
};

// The frustum about z between the radii r0 at z = 0 and r1 at z = h: two half cones that meet along the
// rulings at the angles 0 and pi, normals outwards.
QRVBody* Frustum(QRVGeoFactory& factory, double r0, double r1, double h);
// The disc of that radius on z = 0, bounded by two half circles, its normal up.
QRVBody* Disc(QRVGeoFactory& factory, double radius);

// The profile swept along the direction by that length.
QRVBody* Extruded(QRVGeoFactory& factory, QRVBody* profile, const QRVMathVector& direction, double length);

QRVShell* OnlyShell(const QRVBody& body);
std::vector<QRVFace*> FacesOf(const QRVBody& body);
std::vector<QRVEdge*> EdgesOf(const QRVBody& body);
// The faces of the body whose surface answers the type code.
std::vector<QRVFace*> FacesOfType(const QRVBody& body, unsigned int typeCode);
// The edges of the body along which two of its faces meet.
std::vector<QRVEdge*> SharedEdges(const QRVBody& body);
// The edge whose middle is nearest the point.
QRVEdge* EdgeNear(const QRVBody& body, const QRVMathPoint& point);
QRVFace* FaceNear(const QRVBody& body, const QRVMathPoint& point);

// Whether every face of the body lies on a plane and all those planes are one.
bool IsOneFlatPlane(const QRVBody& body, QRVMathPlane& plane);
