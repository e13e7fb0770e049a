// The corner of two flanges, A on the wall's edge x = 100 and B on its edge y = 60. In the flat pattern
// each bend zone is B = (R + K t) pi / 2 wide, and the axis lines halfway across the zones cross at
// (100 + B / 2, 60 + B / 2).
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVISmParameter.h"
#include "QRVSheetPart.h"
#include "TwoFlangeCornerPart.h"

class TwoFlangeCorner : public TwoFlangeCornerSuite {
 protected:
  static constexpr double Pi = 3.14159265358979323846;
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
