// A wall of 100 x 60 (t = 2, R = 4) with flanges of leg 20 on some of its edges, and the multi corner
// reliefs made on it, with the volumes that a relief takes out of each view worked out from the
// dimensions.
//
// With the standard K factor the flat zone of a bend is B = (R + K t) pi / 2 and a = B / 2 is how far the
// crossing of two bend axes lies beyond the wall's corner in both directions. A strip of a zone rolls onto
// its bend between the radii R and R + t, so its volume grows by f = (R + t / 2) / (R + K t).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "QRVISmMultiCornerRelief.h"
#include "QRVSheetPart.h"

inline constexpr double Thickness = 2;
inline constexpr double Radius = 4;
inline constexpr double Leg = 20;

// What a relief takes out of the flat pattern and out of the folded part.
struct Removed {
  double flat = 0;
  double folded = 0;
};

// The corner's bends at the part's K factor.
struct CornerBends {
  double k = 0;
  double Zone() const { return (Radius + k * Thickness) * M_PI / 2; }
  double A() const { return Zone() / 2; }
  double F() const { return (Radius + Thickness / 2) / (Radius + k * Thickness); }

  // A square of side s centred where the axes cross: of its area the corner beyond both bends is empty,
  // and each zone holds a strip B x (s / 2 - a).
  Removed SquareAtCrossing(double s) const {
    const double area = s * s - std::pow(s / 2 + A(), 2), zone = 2 * A() * (s / 2 - A());
    return {Thickness * area, Thickness * (area + 2 * (F() - 1) * zone)};
  }
  // A square of side s centred on the wall's corner: a quarter of it on the wall and on each zone.
  Removed SquareAtCorner(double s) const {
    const double quarter = s * s / 4;
    return {Thickness * 3 * quarter, Thickness * quarter * (1 + 2 * F())};
  }
  // A disc of radius r centred on the wall's corner, likewise.
  Removed CircleAtCorner(double r) const {
    const double quarter = M_PI * r * r / 4;
    return {Thickness * 3 * quarter, Thickness * quarter * (1 + 2 * F())};
  }
  // A disc of radius r centred where the axes cross: W on the wall and L on each leg (equal by symmetry),
  // Z on each zone.
  Removed CircleAtCrossing(double r) const {
    const double a = A(), h = std::sqrt(r * r - a * a), angle = std::asin(a / r);
    const double w = r * r * (M_PI / 4 - angle) - a * (h - a), z = a * h + r * r * angle - 2 * a * a;
    return {Thickness * (w + 2 * z + 2 * w), Thickness * (w + 2 * F() * z + 2 * w)};
  }
};

// The edges of the wall that may carry a flange, by the middle of the edge.
enum class Edge { East, North, West, South };

class CornerReliefPart {
 public:
  // The wall with flanges on the edges, each picked on the result of the feature before it.
  explicit CornerReliefPart(std::initializer_list<Edge> flanged)
      : CornerReliefPart(std::vector<Edge>(flanged)) {}
  explicit CornerReliefPart(const std::vector<Edge>& flanged);

  SheetPart& Sheet() { return _sheet; }
  QRVTestPart& Host() { return _sheet.Host(); }
  QRVISpecObject_var FlangeOn(Edge edge) const;
  CornerBends Bends() const;

  // A multi corner relief behind the last feature, defined in the view, with the factory's defaults.
  QRVISmMultiCornerRelief_var AddRelief(const char* view);

  // The volumes taken out of both views by the features after the flanges.
  Removed Measure() const;
  // The same on the input of the feature, in each view.
  Removed MeasureBefore(const QRVISmMultiCornerRelief_var& feature) const;
  // A selection of the flange's inner (radius R) or outer (R + t) bend face on its folded result.
  QRVISpecObject_var BendFace(Edge edge, bool inner = true) const;
  // A sketch on the XY plane.
  QRVISpecObject_var Sketch(const SheetPart::Drawing& drawing) const { return _sheet.Sketch(drawing); }
  // A datum point.
  QRVISpecObject_var Point(const QRVMathPoint& at) const;

  // Updates and gives the update error's message, empty without one.
  std::string Update() { return _sheet.Host().Update(); }

 private:
  SheetPart _sheet;
  QRVISpecObject_var _flanges[4];
  double _flat = 0;
  double _folded = 0;
};

// Both views of the last feature are sound sheets of one lump each.
void ExpectOneSoundSheet(CornerReliefPart& part);

// The figures measured against those worked out, to a thousandth.
#define EXPECT_REMOVED(measured, expected)               \
  do {                                                   \
    const Removed m_ = (measured), e_ = (expected);      \
    EXPECT_NEAR(m_.flat, e_.flat, 1e-3) << "flat";       \
    EXPECT_NEAR(m_.folded, e_.folded, 1e-3) << "folded"; \
  } while (0)
