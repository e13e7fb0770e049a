// The analysis of real sketches: profile count, closure, centre, tangent continuity and their lines and
// circles, from the body that each sketch's update makes.
#include <gtest/gtest.h>

#include "QRVISketch.h"
#include "QRVISmSketchAnalysis.h"
#include "QRVTestPart.h"

namespace {

// Draws lines, arcs and points in a real sketch and checks what the analysis says of the profiles
// they form. Each test draws first and then calls Analysis, which updates the sketch before it
// hands out the interface. Curves drawn later need another call. Status codes and output values
// are checked separately, because some calls fail and still write their output.
class SketchAnalysis : public ::testing::Test {
 protected:
  QRVISmSketchAnalysis_var Analysis() {
    QRVISpecObject_var(sketch.Get())->Update();
    return QRVISmSketchAnalysis_var(sketch.Get());
  }
  // Each line starts where the previous one ended and the last returns to the first corner; these
  // shared end points make the profile closed.
  void Rectangle(double x0, double y0, double x1, double y1) {
    draw->CreateLine({x0, y0}, {x1, y0});
    draw->CreateLine({x1, y0}, {x1, y1});
    draw->CreateLine({x1, y1}, {x0, y1});
    draw->CreateLine({x0, y1}, {x0, y0});
  }
  int Count(const char* kind, QRVListPtrQRVGeometry& curves) {
    const HRESULT result = Analysis()->GetCurvesOfKind(kind, curves, nullptr);
    // The code is judged by the whole list, not by what this call added. "Spline" adds nothing to
    // a list that already holds 8 lines, and S_OK is still expected.
    EXPECT_EQ(result, curves.IsEmpty() ? E_FAIL : S_OK) << kind;
    return curves.Size();
  }

  QRVTestPart part;
  // Members are initialised in the order they are declared, so part must stay before sketch, and
  // sketch before draw. The origin at z = 5 makes the third coordinate of a centre testable.
  QRVISketch_var sketch =
      QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, 5}, QRVMathI, QRVMathJ);
  QRVI2DWFFactory_var draw{sketch.Get()};
};

}  // namespace

TEST_F(SketchAnalysis, ARectangleIsOneClosedProfileThatIsNotTangentContinuous) {
  Rectangle(0, 0, 40, 20);
  const QRVISmSketchAnalysis_var analysis = Analysis();
  ASSERT_TRUE(analysis);
  int count = -1;
  // Neither flag can be 7 as an answer, so the checks also show that both are written, the second
  // one even on failure.
  unsigned char closed = 7, tangent = 7;
  EXPECT_EQ(analysis->GetNumberOfProfiles(count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(analysis->AreProfilesClosed(closed), S_OK);
  EXPECT_EQ(closed, 1);
  // The walk stops at the first corner.
  EXPECT_EQ(analysis->AreProfilesTangentContinuous(tangent), E_FAIL);
  EXPECT_EQ(tangent, 0);
  QRVMathPoint center;
  EXPECT_EQ(analysis->GetCenter(center), S_OK);
  EXPECT_NEAR(center.GetX(), 20, 1e-6);
  EXPECT_NEAR(center.GetY(), 10, 1e-6);
  EXPECT_NEAR(center.GetZ(), 5, 1e-6);

  QRVListPtrQRVGeometry curves;
  EXPECT_EQ(Count("2DCircle", curves), 0);
  EXPECT_EQ(Count("2DLine", curves), 4);
  EXPECT_EQ(Count("2DLine", curves), 8) << "the list is not emptied first";
  EXPECT_EQ(Count("Spline", curves), 8) << "an unknown kind adds nothing and keeps the caller's list";
}

TEST_F(SketchAnalysis, ASlotOfTwoHalfCirclesAndTwoLinesIsTangentContinuous) {
  draw->CreateLine({0, 0}, {30, 0});
  // The arc leaves (30, 0) along +x and ends at (30, 10), a half circle of radius 5 that continues
  // the line without a corner. The other one mirrors it on the left.
  draw->CreateArc({30, 0}, {1, 0}, {30, 10});
  draw->CreateLine({30, 10}, {0, 10});
  draw->CreateArc({0, 10}, {-1, 0}, {0, 0});
  const QRVISmSketchAnalysis_var analysis = Analysis();
  unsigned char closed = 0, tangent = 0;
  EXPECT_EQ(analysis->AreProfilesClosed(closed), S_OK);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(analysis->AreProfilesTangentContinuous(tangent), S_OK);
  EXPECT_EQ(tangent, 1);
  QRVMathPoint center;
  ASSERT_EQ(analysis->GetCenter(center), S_OK);
  // The arcs widen the slot to x from -5 to 35, whose middle is 15; y runs from 0 to 10.
  EXPECT_NEAR(center.GetX(), 15, 1e-6);
  EXPECT_NEAR(center.GetY(), 5, 1e-6);
  QRVListPtrQRVGeometry circles, lines;
  EXPECT_EQ(Count("2DCircle", circles), 2);
  EXPECT_EQ(Count("2DLine", lines), 2);
}

TEST_F(SketchAnalysis, AnOpenTangentChainSucceedsAfterItsJunctionsAndAKinkFails) {
  draw->CreateLine({0, 0}, {10, 0});
  draw->CreateArc({10, 0}, {1, 0}, {15, 5});
  const QRVISmSketchAnalysis_var analysis = Analysis();
  // Both start values are the opposite of what is expected, so an output left unwritten fails the
  // test.
  unsigned char closed = 1, tangent = 0;
  EXPECT_EQ(analysis->AreProfilesClosed(closed), S_OK);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(analysis->AreProfilesTangentContinuous(tangent), S_OK);
  EXPECT_EQ(tangent, 1);

  // A second, kinked profile: the first one passes, the second stops the answer.
  draw->CreateLine({0, 20}, {10, 20});
  draw->CreateLine({10, 20}, {10, 30});
  draw->CreateLine({10, 30}, {20, 30});
  const QRVISmSketchAnalysis_var again = Analysis();
  int count = 0;
  EXPECT_EQ(again->GetNumberOfProfiles(count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(again->AreProfilesTangentContinuous(tangent), E_FAIL);
  EXPECT_EQ(tangent, 0);
}

TEST_F(SketchAnalysis, ASketchWithoutWiresHasNoTangencyAndAnEmptyOneNoCentre) {
  QRVMathPoint center(1, 2, 3);
  unsigned char tangent = 0, closed = 0;
  int count = -1;
  const QRVISmSketchAnalysis_var empty = Analysis();
  EXPECT_EQ(empty->GetCenter(center), E_FAIL);
  EXPECT_DOUBLE_EQ(center.GetX(), 1) << "the centre is left unchanged";
  EXPECT_EQ(empty->AreProfilesTangentContinuous(tangent), E_FAIL);
  // With no junction to look at, the flag is 1 although the call fails. At a corner it fails with
  // 0, so the code alone does not tell the two apart.
  EXPECT_EQ(tangent, 1);

  draw->CreatePoint({3, 4});
  const QRVISmSketchAnalysis_var point = Analysis();
  EXPECT_EQ(point->GetNumberOfProfiles(count), S_OK);
  EXPECT_EQ(count, 1) << "a free point is a domain of its own";
  EXPECT_EQ(point->AreProfilesClosed(closed), S_OK);
  EXPECT_EQ(closed, 1) << "a domain that is no wire is skipped";
  // The previous call left a 1 here; without the reset the last check would pass even if nothing
  // were written.
  tangent = 0;
  EXPECT_EQ(point->AreProfilesTangentContinuous(tangent), E_FAIL);
  EXPECT_EQ(tangent, 1);
}
