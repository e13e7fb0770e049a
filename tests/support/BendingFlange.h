// A bend-making feature for the tests of bend extremities: a flange whose bend has an extremity at each end
// of its guide, of a type of its own ("QRVTestBendingFlange"), built as the predefined flange builds.
//
// Each end of kind closed or flat joint prolongs the guide past that end, straight along its tangent, by
// the bend's inner radius, before the sweep, as a wall reaches past its corner; the wall is then closed
// through the cut of the support at the bend extremities, not by the flange's own closing wires.
//
//   const auto f1 = AddBendingFlange(part, {.edge = {50, 0, 0}, .ends = {{{100, 0, 0}, Closed}}});
//   part.Update();
#pragma once

#include <string>
#include <vector>

#include "QRVISmBendExtremity.h"
#include "QRVMathVector.h"
#include "QRVSheetPart.h"

inline constexpr const char* QRVTestBendingFlangeType = "QRVTestBendingFlange";

// The extremity of the guide's end nearest the point.
struct BendEnd {
  QRVMathPoint near;
  int type = QRVISmBendExtremity::Minimum;
  double radial = 0;
  double axial = 0;
};

struct BendingFlangeSpec {
  QRVMathPoint edge = {100, 25, 0};
  double leg = 30;
  double angle = 90;
  int side = 1;
  // The ends not named here have no extremity.
  std::vector<BendEnd> ends = {};
};

// Adds the feature after the last one; the part is out of date until the next update.
QRVISpecObject_var AddBendingFlange(SheetPart& part, const BendingFlangeSpec& spec);
// Gives the end of the feature's guide nearest the point another extremity, made by the feature factory.
void SetBendEnd(SheetPart& part, const QRVISpecObject_var& feature, const BendEnd& end);
// The extremity at the start (0) or the end (1) of the guide, or null.
QRVISpecObject_var BendExtremityOf(const QRVISpecObject_var& feature, int end);

// The material that the two bends of a flat joint at a right-angled corner share, inside the neutral
// fibre, for the inner radius r, the thickness t and the K factor k: what the folded view keeps once.
double FlatJointSliver(double r, double t, double k);

// The feature's alias, or an empty text.
std::string FeatureAlias(const QRVISpecObject_var& feature);
// The texts of the warnings that the part's last update left on the feature.
std::vector<std::string> FeatureWarnings(const SheetPart& part, const QRVISpecObject_var& feature);
