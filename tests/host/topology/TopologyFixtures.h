// Solids built cell by cell for the topology tests, and comparisons of math values.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVMathBox.h"
#include "QRVMathVector.h"

inline void ExpectNear(const QRVMathVector& actual, const QRVMathVector& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

inline void ExpectNear(const QRVMathPoint& actual, const QRVMathPoint& expected, double tolerance = 1e-12) {
  ExpectNear(actual - QRVMathO, expected - QRVMathO, tolerance);
}

// The box low..high as a solid: every face has the sign s on its surface and o in its shell, and its
// oriented normal points into the material. The plate is the box (0, 0, 0)..(100, 60, 2).
QRVBody* MakeBox(QRVGeoFactory& factory, const QRVMathPoint& low, const QRVMathPoint& high, short s = 1,
                 short o = 1);
inline QRVBody* MakePlate(QRVGeoFactory& factory, short s = 1, short o = 1) {
  return MakeBox(factory, {0, 0, 0}, {100, 60, 2}, s, o);
}

// An edge on the curve between two parameters, running with it, bounded by the given vertices.
QRVEdge* MakeEdge(QRVBody& body, QRVCurve& curve, double low, double high, QRVVertex& start, QRVVertex& end);

// A wire through the points, one line edge between each pair, added to the body.
QRVWire* Polyline(QRVBody& body, const std::vector<QRVMathPoint>& points);
// A wire on a full circle of the plane: two half arcs on one curve, cut at its start and half way round.
QRVWire* CircleWire(QRVBody& body, const QRVMathPlane& plane, double radius);

// A skin: a body of one shell that shares the face.
QRVBody* SkinOf(QRVGeoFactory& factory, QRVFace& face);

// The face of the body whose box is nearest the point.
QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point);
