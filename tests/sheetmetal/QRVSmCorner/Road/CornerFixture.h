// Rounded corners on real parts: the plate, the L plate and the bracket, with corners made by the
// feature factory on the thickness edges picked in the view where each corner is defined.
#pragma once

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "QRVISmCorner.h"
#include "QRVSheetPart.h"

// What a convex corner of radius r loses, and a concave one gains, on a sheet of thickness t.
inline double CornerArea(double r) { return r * r * (1 - std::numbers::pi / 4); }

// 100 x 100 less the square 50 x 50 at the far corner: its inner corner is at (50, 50).
SheetPart LPlate();
// The plate 100 x 50 with a flange of leg 30 on its edge x = 100, bent up: folded 106 x 50 x 36.
SheetPart Bracket(double thickness = 2);

// The edge of the view's result nearest the point, on the last feature built.
QRVISpecObject_var EdgeIn(const SheetPart& part, const char* view, const QRVMathPoint& point);

// A rounded corner after the part's last feature, defined in the view, on the thickness edges nearest
// the points of that view's last result, with the radius when one is given.
QRVISmCorner_var AddCorner(SheetPart& part, const std::vector<QRVMathPoint>& edges, double radius = 0,
                           const char* view = "MfDefault3DView");

// The message of a key of the catalogue named by its prefix.
std::string MessageOf(const char* key);

// The number of faces and lumps of a body.
int FaceCount(const QRVBody* body);
int LumpCount(const QRVBody* body);
