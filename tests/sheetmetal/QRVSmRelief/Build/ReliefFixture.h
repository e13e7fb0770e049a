// Corner reliefs on the part P: a wall of 100 x 60 with a flange of leg 20 on its edge x = 100 (A) and
// one on its edge y = 60 (B), t = 2, R = 4 and the standard K, built by the update engine in both views.
//
// Figures are computed from the dimensions. The flat bend zone is B = (R + K t) pi / 2 and a = B / 2;
// a strip of a zone of width s maps to the angle s / (R + K t) and is cut radially between R and R + t,
// so an area Z of a zone weighs f = (R + t / 2) / (R + K t) times as much folded as flat.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QRVSheetPart.h"

struct PartP {
  double t = 2, r = 4, k = 0;
  double Zone() const { return (r + k * t) * std::numbers::pi / 2; }
  double HalfZone() const { return Zone() / 2; }
  double F() const { return (r + t / 2) / (r + k * t); }
  // The sheet: the wall, two zones and two legs; folded, the zones weigh f times their flat area.
  double Flat() const { return t * (100 * 60 + Zone() * (60 + 100) + 20 * (60 + 100)); }
  double Folded() const { return t * (100 * 60 + F() * Zone() * (60 + 100) + 20 * (60 + 100)); }
  // What a relief that takes the area w of the wall, z of each zone and l of each leg removes.
  double RemovedFlat(double w, double z, double l) const { return t * (w + 2 * z + 2 * l); }
  double RemovedFolded(double w, double z, double l) const { return t * (w + 2 * F() * z + 2 * l); }
};

class ReliefOnPartP : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});
  QRVISpecObject_var flangeA, flangeB;
  PartP p;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flangeA = part.Flange({.edge = {100, 30, 0}, .leg = 20});
    ASSERT_TRUE(flangeA);
    ASSERT_EQ(part.Update(), "");
    flangeB = part.Flange({.edge = {50, 60, 0}, .leg = 20});
    ASSERT_TRUE(flangeB);
    ASSERT_EQ(part.Update(), "");
  }
};
