// Rounded corners and corner chamfers made by their factories and inserted after the last feature of a
// real part, as the feature factory does.
#pragma once

#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVICkeParm.h"
#include "QRVISmChamfer.h"
#include "QRVISmCorner.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmChamferFactory.h"
#include "QRVSmCornerFactory.h"
#include "QRVTestPart.h"
#include "StockParts.h"

// The feature of the factory's kind, inserted after the part's last feature; null when either failed.
template <class Factory>
QRVISpecObject_var CreateCornerChamfer(const SheetPart& part) {
  Factory factory(part.Host().Part(), QRVIContainer_var(part.Host().Container()));
  QRVISpecObject_var feature;
  if (FAILED(factory.CreateCornerChamfer(feature)) || !feature) return {};
  if (FAILED(factory.InsertionFeature(QRVIContainer_var(part.Host().Container()), feature))) return {};
  factory.SetActivityBidouille(feature);
  return feature;
}

inline QRVICkeParm_var ParmOf(const QRVISpecObject_var& feature, const char* attribute) {
  const QRVISpecAttrAccess_var access(feature.Get());
  return access ? QRVICkeParm_var(access->GetSpecObject(attribute).Get()) : QRVICkeParm_var();
}

inline double Stored(const QRVICkeParm_var& parameter) {
  return QRVIParmAsStored_var(parameter.Get())->ValueStored();
}

inline bool IsChildOf(const QRVISpecObject_var& feature, const QRVBaseUnknown_var& object) {
  const QRVINewDescendants_var children(feature.Get());
  return children && object && children->IsChild(object.Get());
}

// The cells that an edge selection designates; empty when it designates none.
inline QRVListPtrQRVCell CellsOf(const QRVISpecObject_var& selection) {
  const QRVIMfBRep_var edge(selection.Get());
  if (!edge) return {};
  try {
    return edge->GetCells();
  } catch (const QRVException&) {
    return {};
  }
}

// The thickness edge at the corner (x, y) of a sheet of t 2 lying on z = 0.
inline QRVMathPoint Corner(double x, double y) { return {x, y, 1}; }

// The plate 100 x 60 x 2 with R 4, updated before each test.
class PlateTest : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }
};
