// Real sheet-metal parts for feature tests: a part with its sheet-metal parameters and a base wall on a
// sketch, built by the update engine in both views.
//
//   auto part = Plate({100, 50, t}).WithRadius(r).WithKFactor(k);
//   part.Update();
//   ExpectSoundSheet(part);
//   EXPECT_VOLUME(part.Folded(), 100 * 50 * t);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "QRVISketch.h"
#include "QRVTestPart.h"

class QRVBody;
class QRVFace;

struct PlateSize {
  double length = 100;
  double width = 50;
  double thickness = 2;
};

// A bend of the sheet across its length, at the fixed tangent line x = at of the flat sheet, rising
// towards the material side; its inner radius is the part's default radius unless given.
struct BendSpec {
  double at = 50;
  double angle = 1.5707963267948966;
  double radius = 0;
};

// A predefined flange (type 2 flange, 3 hem, 4 tear drop) on the sheet edge nearest the point, made
// through the feature factory with the part's defaults and then given its leg, angle and side.
struct FlangeSpec {
  QRVMathPoint edge = {100, 25, 0};
  int type = 2;
  double leg = 10;
  double angle = 90;
  int side = 1;
};

// A flat bend along the line x = at, from y = 0 to y = length, with the point (2, 2) on its fixed side, drawn
// in the flat pattern or in the folded part and folding by the turn (radians) to the side: side 1 folds the
// far side towards the bottom skin.
struct FlatBendSpec {
  double at = 50;
  double length = 50;
  double turn = 1.5707963267948966;
  int side = 1;
  bool drawnFlat = false;
};

class SheetPart {
 public:
  // Draws the wall's profile on the sketch (on the XY plane unless moved) between the opening and the
  // closing of its edition.
  using Drawing = std::function<void(QRVI2DWFFactory& draw)>;
  SheetPart(double thickness, const Drawing& profile, int side = 1);
  // A part with its sheet-metal parameters and no wall yet.
  explicit SheetPart(double thickness);

  SheetPart& WithRadius(double radius);
  // A K factor of the part's own, as a user gives it: the standard relation that drives it from the
  // thickness goes out of force first, since a driven K factor refuses a value.
  SheetPart& WithKFactor(double kFactor);
  SheetPart& WithOwnKFactor(double kFactor);
  SheetPart& WithThickness(double thickness);
  // Adds a bend after the last feature; the part is out of date until the next update.
  SheetPart& Bend(const BendSpec& spec);
  // Adds a predefined flange after the last feature, with its generated profile; the part is out of date
  // until the next update. Gives the feature, or null when the factory made none.
  QRVISpecObject_var Flange(const FlangeSpec& spec);
  // Adds a flat bend after the last feature; the part is out of date until the next update. Gives the
  // feature, or null when the factory made none.
  QRVISpecObject_var FlatBend(const FlatBendSpec& spec);
  // The feature of the edge nearest the point on the last folded result built (the wall's before any update).
  QRVISpecObject_var EdgeAt(const QRVMathPoint& point) const;
  // A new sketch of the drawing on the plane z = 0 with the axes x and y, updated so that its body is there
  // to read.
  QRVISpecObject_var Sketch(const Drawing& drawing) const;
  // Replaces the profile; the wall is out of date until the next update.
  SheetPart& Redraw(const Drawing& profile);

  // Updates the part, failing the test with the update error, if any; gives that error's message.
  std::string Update();

  QRVTestPart& Host() const { return *_host; }
  QRVISpecObject_var Wall() const { return _wall; }
  QRVISketch_var Profile() const { return _sketch; }
  // The last sheet feature, whose results are the part's.
  QRVISpecObject_var Last() const;
  double Thickness() const;
  // The result body of the last sheet feature in the view, or null.
  QRVBody* Result(const char* view) const;
  QRVBody* Folded() const;
  QRVBody* Flat() const;
  // The face of the view's result whose box is nearest the point.
  QRVFace* FaceAt(const char* view, const QRVMathPoint& point) const;

 private:
  std::unique_ptr<QRVTestPart> _host;
  QRVISketch_var _sketch;
  QRVISpecObject_var _wall;
};

// A wall on a length x width rectangle with a corner at the origin of the XY plane.
SheetPart Plate(const PlateSize& size);
// The face of the body nearest the point: by the distance to its surface, then to its box.
QRVFace* NearestFace(const QRVBody& body, const QRVMathPoint& point);
// A face feature on the face of the feature's result in the view nearest the point, or null.
QRVISpecObject_var FaceFeatureNear(const QRVISpecObject_var& feature, const char* view,
                                   const QRVMathPoint& point);
// The closed polyline through the points.
void DrawPolygon(QRVI2DWFFactory& draw, std::initializer_list<QRVMathPoint2D> points);

// A rectangle of arc centres (+-a, +-b), its corners rounded by arcs of radius r, drawn counter-clockwise
// from the left end of its lower side.
SheetPart::Drawing RoundedRectangle(double a, double b, double r);
// The feature as if it had been stored at that sheet-metal level: its configuration, made and stored
// when it has none, carries the level.
void StoreAtLevel(const QRVISpecObject_var& feature, short level);

// The check every feature test shares, in both views: the kernel's analyser accepts the solid; each
// skin face has a type, a linked face one thickness away, a map (its own or its linked face's) and a face
// of the same label in the other view; side faces join a bottom and a top face; no untyped face goes on
// smoothly from a skin face, nor a skin face into one of the other type; and the flat view lies
// between two parallel planes one thickness apart. A bend of inner radius zero is sharp inside: its outer
// face has no linked face, the side faces beside it meet that face alone, and the inner face of its flat
// zone has no face of its label folded (nor, with a K factor of zero, is there a zone at all).
void ExpectSoundSheet(const SheetPart& part);
// The same on the results of a given last sheet feature of the part, in any of its bodies.
void ExpectSoundSheet(const SheetPart& part, const QRVISpecObject_var& last);

#define EXPECT_VOLUME(body, volume) ExpectVolume((body), (volume), #body)
void ExpectVolume(const QRVBody* body, double volume, const char* what);
