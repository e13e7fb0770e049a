// Sheets for the sheet operators' tests: skins swept from a profile along a straight guide, thickened
// into solids, placed anywhere by a rigid motion; wires drawn on them and linked to the cells they lie on.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathTransformation.h"
#include "QRVTopOperator.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

// A rigid motion of the sheet's own frame into the world.
struct Placement {
  QRVMathTransformation motion;
  QRVMathPoint operator()(double x, double y, double z) const { return motion * QRVMathPoint(x, y, z); }
  QRVMathVector Along(double x, double y, double z) const { return motion * QRVMathVector(x, y, z); }
  // A turn about an oblique axis and a shift far from the origin.
  static Placement Oblique();
};

// The profile of a sheet in its xz plane, swept along y over its width: a wall of length `first` along
// +x from the origin and, before it, a bend of inner radius `radius` through `angle` that rises towards
// +z as it goes back from x = 0, then a wall of length `second`. Without a bend, it is the plate
// 0 <= x <= first, 0 <= y <= width, 0 <= z <= thickness.
struct SheetShape {
  double first = 100;
  double width = 60;
  double thickness = 2;
  double angle = 0;
  double radius = 3;
  double second = 0;
};

// The solid and its two skins, each a body that shares the solid's faces. The bottom skin is the outer
// side of the bend; its N points into the material.
struct Sheet {
  QRVBody* solid = nullptr;
  QRVBody* bottom = nullptr;
  QRVBody* top = nullptr;
  std::vector<QRVFace*> bottomFaces, topFaces;  // the first wall, then the bend and the second wall;
                                                // null where the inner skin of a sharp bend collapses
  Placement place;
  SheetShape shape;

  // The exact volume of the material.
  double Volume() const;
};

Sheet MakeSheet(QRVGeoFactory& factory, const SheetShape& shape, const Placement& place = {});

// One solid of the two sheets' lumps, which may overlap, and one skin of their bottom skins.
struct SheetPair {
  QRVBody* solid;
  QRVBody* bottom;
};
SheetPair Together(QRVGeoFactory& factory, const Sheet& first, const Sheet& second);

// Draws one wire, edge after edge from a start point.
class WireDrawing {
 public:
  WireDrawing(QRVGeoFactory& factory, const QRVMathPoint& start);
  WireDrawing& LineTo(const QRVMathPoint& point);
  // An arc about the centre, counter-clockwise about the normal, through the angle.
  WireDrawing& ArcAbout(const QRVMathPoint& centre, const QRVMathVector& normal, double angle);
  // Closes the wire on its first vertex with a straight edge, or by the last arc when it ended there.
  WireDrawing& Close();
  QRVBody* Body() const { return _body; }

 private:
  QRVGeoFactory& _factory;
  QRVBody* _body;
  QRVWire* _wire;
  QRVVertex* _first;
  QRVVertex* _last;
};

// The plate with a flange on its whole bottom border at x = 100, turning towards +z with an inner radius
// of 3 and a leg of 10, trimmed into one solid. Its bottom skin is the plate's bottom face, then the
// bend's and the leg's outer faces.
struct FlangedPlate {
  QRVBody* solid = nullptr;
  std::vector<QRVFace*> bottomSkin;
};
FlangedPlate MakeFlangedPlate(QRVGeoFactory& factory, const Placement& place = {});

// The plate with a through hole of radius 5 at (50, 30), whose arcs meet at y = 25 and 35. With
// qualities, its faces on z = 0 get the quality 2 (bottom) and those on z = 2 the quality 1 (top).
QRVBody* MakeDrilledPlate(QRVGeoFactory& factory, bool qualities = false);
// The plate 0 <= x <= length, 0 <= y <= width, 0 <= z <= 2 whose face on z = 0 has the quality 2 (bottom)
// and whose face on z = 2 has the quality 1 (top).
QRVBody* MakeQualifiedPlate(QRVGeoFactory& factory, double length, double width);

// A wire through the points, straight between them; closed when the last point is the first.
QRVBody* Polyline(QRVGeoFactory& factory, const std::vector<QRVMathPoint>& points);
// A full circle as two half arcs from the start direction, counter-clockwise about the normal.
QRVBody* Circle(QRVGeoFactory& factory, const QRVMathPoint& centre, const QRVMathVector& normal,
                double radius, const QRVMathVector& start);
// The shell swept by the profile wire along the straight guide from one point to the other.
QRVBody* Sweep(QRVGeoFactory& factory, QRVBody* profile, const QRVMathPoint& from, const QRVMathPoint& to,
               QRVKBWJournalList* journal = nullptr);

// Links each cell of the body that lies on the face's surface to the lowest cell of the face (its vertex,
// its edge, or itself) on which it lies, as lay-down would.
void LayOn(QRVBody& body, QRVFace& face, const QRVBody& solid);

// The solid less the disc of the closed wire, laid on its bottom face, the face at (10, 10, 0), and cut
// through the thickness; the trim reports into the journal. Null, with a failure, when there is no such
// face or the trim fails.
QRVBody* PierceBottom(QRVGeoFactory& factory, QRVBody& solid, QRVBody& circle, double thickness,
                      QRVKBWJournalList& journal);

// The edge of the body between the two points, and the side that keeps the point about the normal.
QRVEdge* EdgeBetween(const QRVBody& body, const QRVMathPoint& a, const QRVMathPoint& b);
short SideKeeping(const QRVEdge& edge, const QRVMathVector& normal, const QRVMathPoint& kept);
// The edge of the body whose own point is nearest to the point; the first such when several are.
QRVEdge* NearestEdge(const QRVBody& body, const QRVMathPoint& point);
// The face of the body whose surface holds the point and whose own point is nearest to it.
QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point);
// The radius of a cylindrical face, 0 for any other.
double RadiusOf(const QRVFace& face);

// The faces of a body.
std::vector<QRVFace*> FacesOf(const QRVBody& body);
// The edges of a body's wires and shells, in order.
std::vector<QRVEdge*> EdgesOf(const QRVBody& body);
// The first shell of a body.
QRVShell* ShellOf(const QRVBody& body);

// Every order of a type in a journal, at its first level.
std::vector<const QRVKBWJournalItem*> OrdersOf(const QRVKBWJournalList& journal, QRVKBWJournal::Type type);

// The check every trimmed solid passes: the kernel's analyser accepts it and its volume is right to one
// part in a million.
void ExpectSoundSolid(const QRVBody& body, double volume);

// Runs the operator; a failure fails the test with the place that raised it, and gives false.
bool RunReporting(QRVTopOperator& op);
// Lays the shape on the skin by lay-down and trims the solid by the thickness along every laid edge,
// keeping that side of it: the solid itself when nothing is laid, null when the trim fails.
QRVBody* LayAndTrim(QRVGeoFactory& factory, QRVBody& solid, QRVBody& skin, QRVBody& shape, short side,
                    double thickness);
// A skin of one face on the surface of the face, with its sign, bounded by the closed wire's edges.
QRVBody* SkinOnSurfaceOf(QRVGeoFactory& factory, const QRVFace& face, const QRVBody& outline);
