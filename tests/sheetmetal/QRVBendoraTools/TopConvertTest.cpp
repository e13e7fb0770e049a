// Points, planes, lines and wire parameters read from or made as bodies.
#include <gtest/gtest.h>

#include "QRVCurve.h"
#include "QRVSmTopConvert.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// The members build on each other in this order: the top data takes the configuration, and the
// converter takes the address of the top data.
class TopConvert : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData{configuration.Get(), nullptr};
  QRVSmTopConvert convert{&topData, factory.Get()};
};

TEST_F(TopConvert, PointsGoIntoVertexBodiesAndComeBack) {
  QRVBody_var point;
  ASSERT_EQ(convert.CreatePoint({1, 2, 3}, point), S_OK);
  QRVVertex* vertex = nullptr;
  ASSERT_EQ(convert.GetPoint(point, vertex), S_OK);
  QRVMathPoint read;
  ASSERT_EQ(convert.GetPoint(point, read), S_OK);
  EXPECT_EQ(read, QRVMathPoint(1, 2, 3));

  QRVBody_var again;
  // The new body is built around the existing vertex and not a copy, so the vertex belongs to it
  // as well.
  ASSERT_EQ(convert.CreateBody(vertex, again), S_OK);
  EXPECT_EQ(again->GetDomainCount(), 1);
  EXPECT_EQ(again->GetDomain(1)->GetDimension(), 0);
  EXPECT_TRUE(vertex->BelongsTo(again.Get()));
  EXPECT_EQ(convert.CreateBody(nullptr, again), E_FAIL);

  // A body without vertex, and a context that is not ready.
  QRVBody_var empty = factory->CreateBody();
  // The vertex still points to the one read above; a failed read must reset it to null.
  EXPECT_EQ(convert.GetPoint(empty, vertex), E_FAIL);
  EXPECT_EQ(vertex, nullptr);
  // Top data alone is not enough: without a factory no body can be created.
  QRVSmTopConvert notReady(&topData);
  EXPECT_EQ(notReady.CreatePoint({0, 0, 0}, point), E_FAIL);
}

TEST_F(TopConvert, APlaneIsASkinThroughTheOriginWithTheNormal) {
  QRVBody_var plane;
  ASSERT_EQ(convert.CreatePlane({0, 0, 5}, QRVMathDirection(0, 0, 1), plane), S_OK);
  ASSERT_TRUE(plane);
  ASSERT_EQ(plane->GetCellCount(2), 1);
  auto* face = static_cast<QRVFace*>(plane->GetAllCells(2)[1]);
  // Only z is compared, because where the point lies within the plane is left open.
  const QRVMathPoint inside = face->GetOwnPoint();
  EXPECT_NEAR(inside.GetZ(), 5, 1e-9);
  EXPECT_NEAR(face->GetOwnNormal(face->GetOwnParam()).GetZ(), 1, 1e-9);
}

TEST_F(TopConvert, ALineIsReadOnlyFromOneStraightEdge) {
  QRVMathLine line;
  ASSERT_EQ(convert.GetLine(Polyline(*factory, {{0, 0, 0}, {10, 0, 0}}), line), S_OK);
  EXPECT_EQ(line.GetOrigin(), QRVMathPoint(0, 0, 0));
  EXPECT_NEAR(line.GetDirection().GetX(), 1, 1e-12);

  // Origin and direction differ from those of the bodies below, so writing to the line on failure
  // would show.
  const QRVMathLine untouched({1, 1, 1}, QRVMathVector(0, 1, 0));
  const struct {
    const char* what;
    QRVBody* body;
  } refused[] = {
      {"an arc", Circle(*factory, {0, 0, 0}, {0, 0, 1}, 5, {1, 0, 0})},
      {"two domains",
       [&] {
         // Both domains are straight lines, so it is their number that is refused and not their
         // shape.
         QRVBody* two = Polyline(*factory, {{0, 0, 0}, {10, 0, 0}});
         two->AddDomain(*Polyline(*factory, {{0, 5, 0}, {10, 5, 0}})->GetDomain(1));
         return two;
       }()},
  };
  for (const auto& [what, body] : refused) {
    QRVMathLine kept = untouched;
    EXPECT_EQ(convert.GetLine(body, kept), E_FAIL) << what;
    EXPECT_EQ(kept.GetOrigin(), untouched.GetOrigin()) << what;
  }
}

TEST_F(TopConvert, AParameterOnAPieceOfAWireBecomesItsParameterAlongTheWire) {
  // Three edges of lengths 30, 40 and 30, so a parameter on the second one has to be carried past
  // the first.
  QRVBody_var wire = Polyline(*factory, {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}, {0, 40, 0}});
  QRVFrFCompositeCurveMapping* mapping = nullptr;
  ASSERT_EQ(convert.CreateGlobalParmFromWire(wire, mapping), S_OK);
  ASSERT_NE(mapping, nullptr);

  // The middle of the second edge lies at (30, 20) on the chain.
  QRVEdge* second = EdgesOf(*wire)[1];
  QRVCrvParam low, high;
  second->GetParamRange(low, high);
  // A wire parameter is a pair of edge curve and local value; the middle of the range on a
  // straight edge is its middle point.
  const QRVPGMUnFoldedAeroTopoEval::WireParm middle{second->GetEdgeCurve(),
                                                    (low.GetParamValue() + high.GetParamValue()) / 2};
  double global = -1;
  ASSERT_EQ(convert.ConvertCCVParmFrom(mapping, middle, global), S_OK);
  // The result is judged by the point it evaluates to, which leaves the parametrization of the
  // composite curve free.
  const QRVMathPoint onChain = mapping->GetCompositeCurve()->GetCurve()->Eval(global);
  EXPECT_NEAR(onChain.DistanceTo({30, 20, 0}), 0, 1e-6);

  // A curve that is not a piece of the wire.
  const QRVPGMUnFoldedAeroTopoEval::WireParm foreign{
      factory->CreateLine(QRVMathPoint(0, 0, 9), QRVMathPoint(1, 0, 9)), 0.5};
  // The curve decides here: 0.5 is an ordinary value, but its line is no part of the wire.
  EXPECT_EQ(convert.ConvertCCVParmFrom(mapping, foreign, global), E_FAIL);
  EXPECT_EQ(convert.ConvertCCVParmFrom(nullptr, middle, global), E_FAIL);

  // Removing also clears the caller's pointer, and the repeated call below shows that a null
  // mapping is accepted.
  convert.Remove(mapping);
  EXPECT_EQ(mapping, nullptr);
  convert.Remove(mapping);
}

}  // namespace
