// The corner of two flanges: a wall of 100 x 60 x 2 (0 <= x <= 100, 0 <= y <= 60), R = 4, with a flange
// of leg 20 bent up 90 degrees on its edge x = 100 (A) and another on its edge y = 60 (B). In the flat
// pattern each bend zone is B = (R + K t) pi / 2 wide, and the axis lines halfway across the zones cross
// at (100 + B / 2, 60 + B / 2).
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVISmParameter.h"
#include "QRVSheetPart.h"
#include "StockParts.h"

inline SheetPart MakeTwoFlangeCorner() {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {100, 30, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  EXPECT_TRUE(part.Flange({.edge = {50, 60, 0}, .leg = 20, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

class TwoFlangeCorner : public SuitePartTest<MakeTwoFlangeCorner> {
 protected:
  static constexpr double Pi = 3.14159265358979323846;
  static SheetPart& Part() { return SuitePart(); }
  static double KFactor() {
    double k = 0;
    QRVISmParameter_var(Part().Host().Part().Get())->GetKFactor(k);
    return k;
  }
  // Half the flat bend zone: 3.770720 with the standard K factor.
  static double HalfZone() { return (4 + KFactor() * 2) * Pi / 4; }

  // Faces of the flat pattern, on the skin at z (0 or 2).
  static QRVFace* Flat(double x, double y, double z) { return Part().FaceAt(QRVFlatView, {x, y, z}); }
  static QRVFace* Wall(double z = 2) { return Flat(50, 30, z); }
  static QRVFace* ZoneA(double z = 2) { return Flat(100 + HalfZone(), 30, z); }
  static QRVFace* ZoneB(double z = 2) { return Flat(50, 60 + HalfZone(), z); }
  static QRVFace* LegA(double z = 2) { return Flat(100 + 2 * HalfZone() + 8, 30, z); }
  static QRVFace* LegB(double z = 2) { return Flat(50, 60 + 2 * HalfZone() + 8, z); }
};
