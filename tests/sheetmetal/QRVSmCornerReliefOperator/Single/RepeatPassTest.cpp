// On a folded sheet the relief is projected on a locally unfolded copy of the corner and folded back;
// when the folded wire still ends on a face that the copy does not hold, that face is unfolded too and the
// projection made again. The corner of two flanges gets a second flange on the end of flange A (leg 10,
// bent back over the wall): a circle about the crossing of radius 26 runs over A's leg into that second
// bend zone, which the first unfolding leaves out.
#include <algorithm>
#include <cmath>
#include <vector>

#include "QRVSmCenterCircleCornerReliefOperator.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "ReliefCorner.h"

using namespace relief;

namespace {

SheetPart MakeChainedCorner() {
  SheetPart part = MakeCornerPart();
  EXPECT_TRUE(part.Flange({.edge = {106, 30, 26}, .leg = 10, .angle = 90}));
  EXPECT_EQ(part.Update(), "");
  return part;
}

class ChainedCorner : public SuitePartTest<MakeChainedCorner> {
 protected:
  static SheetPart& Part() { return SuitePart(); }
};

// The projections a run leaves with the operator: the projected wire and one body per pass of the
// unfolding.
class CountedCircle : public QRVSmCircleCornerReliefOperator {
 public:
  using QRVSmCircleCornerReliefOperator::QRVSmCircleCornerReliefOperator;
  int KeptBodies() const { return GetInternalBodies().Size(); }
};

class CountedCenterCircle : public QRVSmCenterCircleCornerReliefOperator {
 public:
  using QRVSmCenterCircleCornerReliefOperator::QRVSmCenterCircleCornerReliefOperator;
  int KeptBodies() const { return GetInternalBodies().Size(); }
  // The faces of the unfolded copy, each with its one map.
  int UnfoldedFaces() const { return _transformedFaces.Size(); }
  int DistinctUnfoldedFaces() const {
    QRVListPtrQRVCell faces = _transformedFaces;
    faces.RemoveDuplicates();
    return faces.Size();
  }
};

// A face of the flat pattern and what a cut area of it removes folded, per unit of thickness: f in the
// zones of the corner's bends, and in the second zone too: it is no bending cell of the corner, yet it
// unrolls by the flat length its own bend map gives it, the sheet's K-factor.
struct Box {
  double x0, x1, y0, y1;
  double folded;
};

// The flat pattern: wall, zone and leg of A, the second zone and leg beyond it, zone and leg of B.
std::vector<Box> FlatSheet() {
  const double zone = 2 * a, legA = 100 + zone + 20;
  return {{0, 100, 0, 60, 1},
          {100, 100 + zone, 0, 60, f},
          {100 + zone, legA, 0, 60, 1},
          {legA, legA + zone, 0, 60, f},
          {legA + zone, legA + zone + 10, 0, 60, 1},
          {0, 100, 60, 60 + zone, f},
          {0, 100, 60 + zone, 80 + zone, 1}};
}

// The area of the disc over the box, summed strip by strip across x.
double DiscOver(const Box& box, const QRVMathPoint& c, double rho) {
  const double from = std::max(box.x0, c.GetX() - rho), to = std::min(box.x1, c.GetX() + rho);
  if (to <= from) return 0;
  const int steps = 200000;
  const double dx = (to - from) / steps;
  double area = 0;
  for (int i = 0; i < steps; ++i) {
    const double x = from + (i + 0.5) * dx;
    const double h = std::sqrt(std::max(0.0, rho * rho - (x - c.GetX()) * (x - c.GetX())));
    area += std::max(0.0, std::min(box.y1, c.GetY() + h) - std::max(box.y0, c.GetY() - h)) * dx;
  }
  return area;
}

}  // namespace

TEST_F(ChainedCorner, AReliefThatRunsOnToAFaceLeftFoldedUnfoldsItInAFurtherPass) {
  const QRVMathPoint crossing{100 + a, 60 + a, 0};
  struct Case {
    double rho;
    int passes;
  };
  for (const Case& c : {Case{6, 1}, Case{26, 2}}) {
    double flat = 0, folded = 0;
    for (const Box& box : FlatSheet()) {
      const double area = DiscOver(box, crossing, c.rho);
      flat += area;
      folded += box.folded * area;
    }
    if (c.passes > 1) {
      EXPECT_GT(DiscOver(FlatSheet()[3], crossing, c.rho), 1) << "it reaches the second zone";
    }
    for (const QRVMapTransformationMode mode : {UnfoldToFold, FoldToUnfold}) {
      Context context;
      QRVBody* sheet = Sheet(Part(), mode);
      CountedCircle circle(sheet->GetFactory(), context.topData, sheet, BendFaces(Part(), mode), KFactors(),
                           c.rho, t, mode);
      const ReliefRun run = RunAndCut(circle, sheet, context);
      ASSERT_EQ(run.ran, 1) << run.key << " radius " << c.rho << " mode " << mode;
      EXPECT_NEAR(run.removed, t * (mode == UnfoldToFold ? flat : folded), 1e-3)
          << "radius " << c.rho << " mode " << mode;
      EXPECT_TRUE(run.validCut);
      EXPECT_EQ(run.lumps, 1);
      EXPECT_EQ(circle.KeptBodies(), mode == UnfoldToFold ? 1 : 1 + c.passes) << "radius " << c.rho;
    }
  }
}

// A circle about (110, 30) of radius 20 dips into the second zone and comes back: both ends of the wire
// the first pass folds back stop on the same edge of A's leg, and the second zone is unfolded once.
TEST_F(ChainedCorner, AFaceReachedByBothEndsOfTheWireIsUnfoldedOnce) {
  const QRVMathPoint center{110, 30, 0};
  const double rho = 20;
  double flat = 0, folded = 0;
  for (const Box& box : FlatSheet()) {
    const double area = DiscOver(box, center, rho);
    flat += area;
    folded += box.folded * area;
  }
  EXPECT_NEAR(flat, pi * rho * rho, 1e-3) << "the disc lies on the sheet";
  for (const QRVMapTransformationMode mode : {UnfoldToFold, FoldToUnfold}) {
    Context context;
    QRVBody* sheet = Sheet(Part(), mode);
    CountedCenterCircle circle(sheet->GetFactory(), context.topData, sheet, BendFaces(Part(), mode),
                               KFactors(), rho, center, t, mode);
    const ReliefRun run = RunAndCut(circle, sheet, context);
    ASSERT_EQ(run.ran, 1) << run.key << " mode " << mode;
    EXPECT_NEAR(run.removed, t * (mode == UnfoldToFold ? flat : folded), 1e-3) << "mode " << mode;
    EXPECT_TRUE(run.validCut);
    EXPECT_EQ(run.lumps, 1);
    EXPECT_EQ(circle.KeptBodies(), mode == UnfoldToFold ? 1 : 3);
    EXPECT_EQ(circle.UnfoldedFaces(), circle.DistinctUnfoldedFaces());
  }
}
