// Part P: the wall 100 x 60 x 2 (0 <= x <= 100, 0 <= y <= 60) with R = 4, flange A of leg 20 on the edge
// x = 100 and flange B of leg 20 on the edge y = 60, both bent up a quarter turn. Bend A turns about the
// line x = 100, z = 6 and bend B about y = 60, z = 6: each has an inner quarter cylinder of radius 4 (the
// top skin) and an outer one of radius 6 (the bottom skin). The part is made once for the suite; each
// test adds its own multi corner relief after flange B, through the factory as a host command does.
#pragma once

#include <gtest/gtest.h>

#include "QRVFace.h"
#include "QRVISmMultiCornerRelief.h"
#include "QRVISmMultiCornerReliefInternalFeature.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "StockParts.h"

SheetPart MakeCornerPart();

class CornerPart : public SuitePartTest<MakeCornerPart> {
 protected:
  void SetUp() override;
  void TearDown() override;

  static SheetPart& Part() { return SuitePart(); }
  static QRVISpecObject_var FlangeA();
  static QRVISpecObject_var FlangeB();
  // The folded result of flange B, on which the relief's supports are picked.
  static QRVISpecObject_var Input(const char* view = QRVFoldedView);
  // The face of the input nearest the point, and a new face selection of it.
  static QRVFace* Face(const QRVMathPoint& point, const char* view = QRVFoldedView);
  static QRVISpecObject_var Select(QRVFace* face, const char* view = QRVFoldedView);
  static QRVIBRepAccess_var Access(QRVFace* face, const char* view = QRVFoldedView);
  // The bend faces halfway round the bends: inner (top skin) and outer (bottom skin).
  static QRVFace* InnerA() { return Face({102.828427, 30, 3.171573}); }
  static QRVFace* OuterA() { return Face({104.242641, 30, 1.757359}); }
  static QRVFace* InnerB() { return Face({50, 62.828427, 3.171573}); }
  static QRVFace* OuterB() { return Face({50, 64.242641, 1.757359}); }
  static QRVFace* WallTop() { return Face({50, 30, 2}); }

  // A new multi corner relief after flange B, made in the part's current view, inserted and active.
  QRVISpecObject_var NewRelief();
  // The corner at the index as its interface.
  QRVISmMultiCornerReliefInternalFeature_var Corner(int index) const;
  // A new sketch of the points on the wall's plane.
  static QRVISpecObject_var PointsSketch(std::initializer_list<QRVMathPoint2D> points);
  static QRVISpecObject_var Point(const QRVMathPoint& point);

  QRVISpecObject_var relief;
  QRVISmMultiCornerRelief_var multi;
};
