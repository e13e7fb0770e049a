// The layout engine on real solids: plates laid out in a sheet box, with and without turns, turned over,
// in groups, and the checks that every layout keeps the box and the gap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVPrintSetup.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Resolution = 1e-3;

class PrintSetup : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVTopData quiet{nullptr, nullptr};

  template <class Operator>
  QRVBody* Run(Operator* made) {
    std::unique_ptr<Operator> op(made);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }
  // A plate x0..x1 by y0..y1, from z = -t to 0: a part as the engine receives it.
  QRVBody* Plate(double x0, double x1, double y0, double y1, double t = 2) {
    const QRVSurLimits limits{x0, x1, y0, y1};
    QRVBody* face =
        Run(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    return Run(QRVCreateTopPrism(factory.Get(), &quiet, face, {0, 0, 1}, -t, 0));
  }

  struct Layout {
    HRESULT code = E_FAIL;
    int count = 0;
    std::vector<QRVMathTransformation> placements;
  };
  Layout Lay(const QRVListPtrQRVBody& parts, const QRVMathBox& box, double gap,
             const std::vector<double>* rotations, int upsideDown = 0, short criterion = 1, int group = 0) {
    std::unique_ptr<QRVIPGMPrintSetup> engine(QRVPGMCreatePrintSetup(factory.Get(), nullptr));
    QRVPrintSetupOrientationConstraint constraint;
    constraint.SetRotationList(QRVMath3x3Matrix(), rotations, upsideDown);
    engine->SetParts(parts, -1, 0, &constraint);
    engine->SetSheetBox(box);
    engine->SetMinimalGap(gap);
    engine->SetMode(4);
    engine->Initialize();
    if (group > 1) engine->SetNumberOfPartsInsidePattern(group);
    engine->SetCriterion(criterion);
    Layout layout;
    layout.code = engine->Run();
    layout.count = engine->GetNumberOfPlacedParts();
    if (group > 1) {
      std::vector<QRVMathTransformation> inside, groups;
      engine->GetPatternPlacements(inside, groups);
      for (const QRVMathTransformation& a : inside)
        for (const QRVMathTransformation& b : groups) layout.placements.push_back(b * a);
    } else {
      engine->GetPlacements(layout.placements);
    }
    return layout;
  }

  // The box of the plate's corners carried by the placement.
  static QRVMathBox Placed(const QRVMathTransformation& t, double x0, double x1, double y0, double y1,
                           double z0, double z1) {
    QRVMathBox box;
    for (double x : {x0, x1})
      for (double y : {y0, y1})
        for (double z : {z0, z1}) box.AddInBox(t * QRVMathPoint(x, y, z));
    return box;
  }

  // Every copy of the plate inside the box, lying on its bottom, and any two at least the gap apart; the
  // turns are quarter turns, so the boxes of the copies are their shapes.
  static void ExpectSound(const Layout& layout, const QRVMathBox& sheet, double gap, double length,
                          double width, double t) {
    std::vector<QRVMathBox> copies;
    for (const QRVMathTransformation& placement : layout.placements) {
      EXPECT_NEAR(placement.GetMatrix().Determinant(), 1, 1e-9) << "a placement is a motion";
      const QRVMathBox copy = Placed(placement, 0, length, 0, width, -t, 0);
      EXPECT_TRUE(sheet.IsContaining(copy, Resolution));
      EXPECT_NEAR(copy.GetLow().GetZ(), sheet.GetLow().GetZ(), 1e-9);
      copies.push_back(copy);
    }
    for (std::size_t i = 0; i < copies.size(); ++i)
      for (std::size_t j = i + 1; j < copies.size(); ++j)
        ASSERT_GE(copies[i].DistanceTo(copies[j]), gap - Resolution) << i << " and " << j;
  }
};

const QRVMathBox Sheet({10, 10, 0}, {990, 490, 2});

// With the half turn only, the plate of 100 x 50 fills the grid of 9 x 8 that the gap of 5 allows; the
// quarter turns add copies; the layout is the same from run to run.
TEST_F(PrintSetup, APlateFillsTheSheetAlongItsGrainOrTurned) {
  QRVListPtrQRVBody parts;
  parts.Append(Plate(0, 100, 0, 50));
  const std::vector<double> halfTurn{Pi};
  const Layout grain = Lay(parts, Sheet, 5, &halfTurn);
  ASSERT_EQ(grain.code, S_OK);
  EXPECT_EQ(grain.count, 72);
  EXPECT_EQ(int(grain.placements.size()), 72);
  ExpectSound(grain, Sheet, 5, 100, 50, 2);
  for (const QRVMathTransformation& placement : grain.placements)
    EXPECT_TRUE((placement * QRVMathVector(1, 0, 0)).IsParallel({1, 0, 0}, 1e-9));

  const Layout turned = Lay(parts, Sheet, 5, nullptr);
  ASSERT_EQ(turned.code, S_OK);
  EXPECT_GE(turned.count, 72);
  ExpectSound(turned, Sheet, 5, 100, 50, 2);

  const Layout again = Lay(parts, Sheet, 5, &halfTurn);
  ASSERT_EQ(again.placements.size(), grain.placements.size());
  for (std::size_t i = 0; i < again.placements.size(); ++i) {
    double a[12], b[12];
    grain.placements[i].GetCoef(a);
    again.placements[i].GetCoef(b);
    for (int k = 0; k < 12; ++k) ASSERT_EQ(a[k], b[k]);
  }
}

// Each criterion gives a sound layout of its own; on a strip exactly as wide as a copy and its margins, all
// three find the one row.
TEST_F(PrintSetup, TheThreeCriteriaGiveSoundLayouts) {
  QRVListPtrQRVBody parts;
  parts.Append(Plate(0, 137.54144, 0, 50));
  const QRVMathBox strip({10, 10, 0}, {990, 60, 2});
  for (short criterion : {1, 2, 3}) {
    SCOPED_TRACE(criterion);
    const Layout layout = Lay(parts, strip, 5, nullptr, 0, criterion);
    ASSERT_EQ(layout.code, S_OK);
    EXPECT_EQ(layout.count, 6);
    ExpectSound(layout, strip, 5, 137.54144, 50, 2);
  }
  // A strip narrower than the plate holds none, and that is no failure.
  const Layout none = Lay(parts, QRVMathBox({10, 10, 0}, {990, 30, 2}), 5, nullptr);
  EXPECT_EQ(none.code, S_OK);
  EXPECT_EQ(none.count, 0);
}

// One engine runs the three criteria in turn to the layouts of three new engines, and lays out other parts
// once it is given them.
TEST_F(PrintSetup, AnEngineRunsAgainWithAnotherCriterionOnTheOutlineItReadOnce) {
  QRVListPtrQRVBody parts;
  parts.Append(Plate(0, 137.54144, 0, 50));
  std::unique_ptr<QRVIPGMPrintSetup> engine(QRVPGMCreatePrintSetup(factory.Get(), nullptr));
  QRVPrintSetupOrientationConstraint constraint;
  constraint.SetRotationList(QRVMath3x3Matrix(), nullptr, 0);
  engine->SetParts(parts, -1, 0, &constraint);
  engine->SetSheetBox(Sheet);
  engine->SetMinimalGap(5);
  engine->SetMode(4);
  QRVListPtrQRVBody wider;
  wider.Append(Plate(0, 300, 0, 50));
  for (short criterion : {1, 2, 3}) {
    SCOPED_TRACE(criterion);
    engine->Initialize();
    engine->SetCriterion(criterion);
    ASSERT_EQ(engine->Run(), S_OK);
    std::vector<QRVMathTransformation> placements;
    engine->GetPlacements(placements);
    const Layout fresh = Lay(parts, Sheet, 5, nullptr, 0, criterion);
    ASSERT_EQ(placements.size(), fresh.placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
      double a[12], b[12];
      placements[i].GetCoef(a);
      fresh.placements[i].GetCoef(b);
      for (int k = 0; k < 12; ++k) ASSERT_EQ(a[k], b[k]) << i;
    }
  }
  // Other parts are read again; the criterion stays the last one given.
  engine->SetParts(wider, -1, 0, &constraint);
  engine->Initialize();
  ASSERT_EQ(engine->Run(), S_OK);
  const Layout wide = Lay(wider, Sheet, 5, nullptr, 0, 3);
  EXPECT_NE(wide.count, Lay(parts, Sheet, 5, nullptr, 0, 3).count);
  EXPECT_EQ(engine->GetNumberOfPlacedParts(), wide.count);
}

// Turned over, a copy takes a half turn about an axis in the sheet's plane and still lies on the box's
// bottom; groups of two are repeated as one rigid pair.
TEST_F(PrintSetup, CopiesTurnOverAndGoInGroups) {
  QRVListPtrQRVBody parts;
  parts.Append(Plate(0, 100, 0, 50));
  const Layout over = Lay(parts, Sheet, 5, nullptr, 1);
  ASSERT_EQ(over.code, S_OK);
  EXPECT_GE(over.count, 72);
  ExpectSound(over, Sheet, 5, 100, 50, 2);

  const std::vector<double> halfTurn{Pi};
  const Layout groups = Lay(parts, Sheet, 5, &halfTurn, 0, 1, 2);
  ASSERT_EQ(groups.code, S_OK);
  EXPECT_EQ(groups.count, int(groups.placements.size()));
  EXPECT_GE(groups.count, 60);
  EXPECT_EQ(groups.count % 2, 0);
  ExpectSound(groups, Sheet, 5, 100, 50, 2);
}

// Two plates apart in one part move together: the part is their convex hull, so no copy of one comes
// between the two of another.
TEST_F(PrintSetup, APartOfTwoLumpsMovesAsOne) {
  QRVListPtrQRVBody parts;
  parts.Append(Plate(0, 40, 0, 50));
  parts.Append(Plate(60, 100, 0, 50));
  const std::vector<double> halfTurn{Pi};
  const Layout layout = Lay(parts, Sheet, 5, &halfTurn);
  ASSERT_EQ(layout.code, S_OK);
  EXPECT_EQ(layout.count, 72);
  ExpectSound(layout, Sheet, 5, 100, 50, 2);
}

TEST_F(PrintSetup, ABoxWithoutAreaOrAPartWithoutMaterialIsRefused) {
  QRVListPtrQRVBody parts;
  parts.Append(Plate(0, 100, 0, 50));
  EXPECT_EQ(Lay(parts, QRVMathBox({10, 10, 0}, {10, 490, 2}), 5, nullptr).code, E_INVALIDARG);
  EXPECT_EQ(Lay(QRVListPtrQRVBody(), Sheet, 5, nullptr).code, E_INVALIDARG);
  EXPECT_FALSE(QRVPGMCreatePrintSetup(nullptr, nullptr));
}

}  // namespace
