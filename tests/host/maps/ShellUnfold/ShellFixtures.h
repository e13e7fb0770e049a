// Shells to lay flat, made as a part's are: profiles swept by the host's own operators.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVTopShellUnfold.h"
#include "QRVVertex.h"

// A wire of lines and arcs drawn from point to point.
struct Profile {
  explicit Profile(QRVGeoFactory& factory, const QRVMathPoint& start);
  Profile& LineTo(const QRVMathPoint& end);
  // The arc about the centre, in the plane of the centre, the current point and the end, the short way.
  Profile& ArcTo(const QRVMathPoint& centre, const QRVMathPoint& end);
  QRVBody* Body();

  QRVGeoFactory& factory;
  QRVBody* body;
  QRVVertex* last;
  std::vector<QRVEdge*> edges;
};

// The profile swept along the direction by that length.
QRVBody* Extruded(QRVGeoFactory& factory, QRVBody* profile, const QRVMathVector& direction, double length);
// The profile turned about the axis by the angle.
QRVBody* Revolved(QRVGeoFactory& factory, QRVBody* profile, const QRVMathAxis& axis, double angle);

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
