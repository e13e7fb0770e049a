// The flat characteristic curves of the bends of the processes part (a wall 100 x 50 x 2, R = 4, the
// standard K factor; a flange at x = 100 and a flat bend at x = 60, both of 90 degrees, and a cut-out on
// the wall), built when the curves switch is on. From the tangent line of its first support, towards the
// other one, each bend's IML lies R tan 45 = 4, its OML (R + T) tan 45 = 6, its CLB half its flat length,
// 3.770720, and its OML2 (R + K T) pi / 2 - (R + T) tan 45 = 1.541440.
#include <gtest/gtest.h>

#include "ProcessMeasures.h"
#include "QRVEnv.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLP_Factory.h"

namespace {

constexpr double Tol = 1e-5;
constexpr const char* CurvesSwitch = "QRVZLPComputeCCForTechProcess";

class CurvesOfTheProcessesPart : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISpecObject_var feature;
    ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
    const QRVICutOut_var cutOut(feature.Get());
    ASSERT_TRUE(cutOut);
    cutOut->SetProfile(part.Sketch(
        [](QRVI2DWFFactory& draw) { DrawPolygon(draw, {{20, 20}, {40, 20}, {40, 30}, {20, 30}}); }));
    cutOut->SetDirection(QRVISpecObject_var());
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.FlatBend({.at = 60, .length = 50, .side = -1}));
    ASSERT_EQ(part.Update(), "");
  }
  void TearDown() override { QRVSheetMetal::SetActive(CurvesSwitch, false); }

  struct Curves {
    QRVListPtrQRVCell oml, iml, clb, oml2;
  };
  static Curves FlatCurves(const QRVStmTechnologicalBend& bend) {
    Curves curves;
    bend.GetOML(QRVFlatView, curves.oml);
    bend.GetIML(QRVFlatView, curves.iml);
    bend.GetCLB(QRVFlatView, curves.clb);
    bend.GetOML2(QRVFlatView, curves.oml2);
    return curves;
  }
};

TEST_F(CurvesOfTheProcessesPart, LieWhereTheirClosedFormsPutThemFromTheSupportsTangentLine) {
  QRVSheetMetal::SetActive(CurvesSwitch, true);
  const auto bends = Requested(part, QRVIStmBending::ClassId());
  ASSERT_EQ(bends.size(), 2u) << "the flange's bend, then the flat bend's";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "the flange's bend" : "the flat bend's bend");
    const QRVStmTechnologicalBend& bend = *AsBend(bends[i]);
    const QRVCell* support = SupportTangentLine(bend);
    ASSERT_TRUE(support);
    const QRVMathLine tangent = LineOf(support);
    // Towards the tangent line on the other side of the zone.
    QRVListPtrQRVCell lines;
    bend.GetBTL(QRVFlatView, lines);
    ASSERT_EQ(lines.Size(), 2);
    const QRVCell* other = lines[1] == support ? lines[2] : lines[1];
    QRVMathVector towards = Offset(tangent, Middle(QRVListPtrQRVCell{const_cast<QRVCell*>(other)}));
    ASSERT_NEAR(towards.Norm(), 7.541440, Tol);
    towards = towards / towards.Norm();

    const Curves curves = FlatCurves(bend);
    const struct {
      const char* name;
      const QRVListPtrQRVCell& cells;
      double from;
    } expected[] = {{"OML", curves.oml, 6},
                    {"IML", curves.iml, 4},
                    {"CLB", curves.clb, 3.770720},
                    {"OML2", curves.oml2, 1.541440}};
    for (const auto& curve : expected) {
      ASSERT_EQ(curve.cells.Size(), 1) << curve.name;
      const QRVCell* edge = curve.cells[1];
      EXPECT_EQ(edge->GetDimension(), 1) << curve.name;
      EXPECT_NEAR(Measure(curve.cells, false), 50, Tol) << curve.name;
      const QRVMathBox box = edge->GetBoundingBox();
      EXPECT_NEAR(box.GetLow().GetZ(), 0, Tol) << curve.name << ": on the bottom plane";
      EXPECT_NEAR(box.GetHigh().GetZ(), 0, Tol) << curve.name;
      EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 0, Tol) << curve.name << ": straight, along y";
      EXPECT_NEAR(Offset(tangent, Middle(curve.cells)) * towards, curve.from, Tol) << curve.name;
    }
    const double clbX = Middle(curves.clb).GetX();
    EXPECT_NEAR(clbX, i == 0 ? 103.770720 : 60, Tol) << "the flat bend's centre line lies on its line";
  }
}

TEST_F(CurvesOfTheProcessesPart, AreNotBuiltWithoutTheSwitch) {
  const auto bends = Requested(part, QRVIStmBending::ClassId());
  ASSERT_EQ(bends.size(), 2u);
  for (const auto& process : bends) {
    const Curves curves = FlatCurves(*AsBend(process));
    EXPECT_TRUE(curves.oml.IsEmpty());
    EXPECT_TRUE(curves.iml.IsEmpty());
    EXPECT_TRUE(curves.clb.IsEmpty());
    EXPECT_TRUE(curves.oml2.IsEmpty());
  }
}

}  // namespace
