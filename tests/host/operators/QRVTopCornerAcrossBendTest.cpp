// Corners drawn on a skin of a flat run and a bend: the two develop as one plane, in which the arc is the
// circle tangent to the straight images of the edges, whatever face each contact falls on.
#include <cmath>

#include "LayingFixtures.h"
#include "QRVTopCorner.h"

namespace {

class CornersAcrossBend : public LayingTest {
 protected:
  // The corner at the origin between the skin's side edge x = 0 and its bottom edge y = 0, which runs
  // along the flat run and then round the bend.
  QRVBody* Corner(double radius) {
    std::vector<QRVCurve*> curves{
        factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(40, 0, 0)),
        factory->CreateCircle(QRVMathPlane({40, 0, -10}, QRVMathVector{0, 0, 1}, QRVMathVector{1, 0, 0}), 10,
                              0, QRVPI / 2)};
    QRVBody* bottom =
        Run(QRVCreateTopWire(factory.Get(), &quiet, static_cast<int>(curves.size()), curves.data()));
    QRVBody* side = Polyline({{0, 60, 0}, {0, 0, 0}});
    corner.reset(CreateTopCornerBiTgt(factory.Get(), &data, side, bottom, BentSkin(), radius));
    corner->SetSolutionChoice(0, 0, 0);
    corner->SetTangencyTolerances(0, 0, 0);
    corner->SetExtrapolationMode(0);
    EXPECT_EQ(corner->Run(), 0);
    return corner->GetResult();
  }
  std::unique_ptr<QRVTopCorner> corner;
};

// The point of the flat at (x, y) on the skin: the run for x up to 40, the bend beyond.
QRVMathPoint OnSkin(double x, double y) {
  if (x <= 40) return {x, y, 0};
  const double angle = (x - 40) / 10;
  return {40 + 10 * std::sin(angle), y, -10 + 10 * std::cos(angle)};
}

}  // namespace

TEST_F(CornersAcrossBend, TheArcIsTheDevelopedCircleWithItsContactsAtTheRadiusFromTheCorner) {
  // The bottom edge is 40 + 5 pi = 55.708 long in the flat: 20 stays on the run, 50 reaches into the bend,
  // where the arc goes on as a second edge.
  for (const double radius : {20.0, 50.0}) {
    SCOPED_TRACE(radius);
    QRVBody* result = Corner(radius);
    ASSERT_EQ(corner->GetNumberOfSolutions(), 1);
    ASSERT_TRUE(result);
    auto* wire = static_cast<QRVWire*>(result->GetDomain(1));
    const int edges = wire->GetCellCount();
    ASSERT_EQ(edges, radius < 40 ? 1 : 2);
    std::vector<QRVMathPoint> ends{wire->GetVertex(0)->GetMathPoint(),
                                   wire->GetVertex(edges)->GetMathPoint()};
    const QRVMathPoint onSide(0, radius, 0), onBottom = OnSkin(radius, 0);
    if (ends[0].DistanceTo(onSide) > ends[1].DistanceTo(onSide)) std::swap(ends[0], ends[1]);
    EXPECT_NEAR(ends[0].DistanceTo(onSide), 0, 1e-7);
    EXPECT_NEAR(ends[1].DistanceTo(onBottom), 0, 1e-7);
    EXPECT_NEAR(WireLength(*wire), radius * QRVPI / 2, 1e-6);
    // On the run the arc is the circle itself; every point of it, on the run or the bend, is that of the
    // developed circle about (R, R) carried there.
    auto* first = static_cast<QRVEdge*>(wire->GetCell(1));
    EXPECT_TRUE(first->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle) ||
                static_cast<QRVEdge*>(wire->GetCell(edges))
                    ->GetEdgeCurve()
                    ->GetCurve()
                    ->IsATypeOf(QRVTypeCode::Circle));
    for (int position = 1; position <= edges; ++position) {
      auto* arc = static_cast<QRVEdge*>(wire->GetCell(position));
      for (const double share : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        QRVCrvParam at;
        at.SetParam(share, arc->GetParamRange());
        const QRVMathPoint point = arc->GetEdgeCurve()->Eval(at);
        // The flat point of the skin's point: its distance from the centre is the radius.
        const double x =
            point.GetX() <= 40 ? point.GetX() : 40 + 10 * std::atan2(point.GetX() - 40, point.GetZ() + 10);
        EXPECT_NEAR(std::hypot(x - radius, point.GetY() - radius), radius, 1e-6) << position << " " << share;
        EXPECT_LE(x, radius + 1e-9);
      }
    }
  }
}

TEST_F(CornersAcrossBend, ARadiusLongerThanTheDevelopedEdgeHasNoSolution) {
  Corner(56);
  EXPECT_EQ(corner->GetNumberOfSolutions(), 0);
}
