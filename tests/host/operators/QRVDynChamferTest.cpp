#include <cmath>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVDynChamfer.h"
#include "QRVDynFillet.h"
#include "QRVError.h"
#include "QRVTopRevol.h"

namespace {

class Chamfers : public OperatorTest {
 protected:
  // The box 0 <= x <= 100, 0 <= y <= 60, 0 <= z <= 20.
  QRVBody* Box() { return Prism(Sheet(), {0, 0, 1}, 0, 20); }
  static QRVCell* CellAt(const QRVBody& body, int dimension, const QRVMathPoint& point) {
    for (QRVCell* cell : body.GetAllCells(dimension))
      if (cell->GetOwnPoint().DistanceTo(point) < 1e-9) return cell;
    return nullptr;
  }
  // The box with its vertical edge at (100, 60) rounded at radius 10, or null if the round fails.
  QRVBody* RoundedBox() {
    QRVBody* box = Box();
    QRVDynFilletRadius radius(10);
    QRVListPtrQRVDynFilletRadius radii;
    radii.Append(&radius);
    QRVListPtrQRVCell vertical;
    vertical.Append(CellAt(*box, 1, At(100, 60, 10)));
    QRVDynEdgeFilletRibbon round(vertical, radii, 1);
    std::unique_ptr<QRVDynFillet> fillet(QRVCreateDynFillet(factory.Get(), &quiet, box));
    fillet->Append(&round);
    const int rc = fillet->Run();
    EXPECT_EQ(rc, 0);
    return rc == 0 ? fillet->GetResult() : nullptr;
  }
  // The last face of the body whose own point lies at the height z.
  static QRVCell* FaceAtHeight(const QRVBody& body, double z) {
    QRVCell* found = nullptr;
    for (QRVCell* face : body.GetAllCells(2))
      if (std::abs(face->GetOwnPoint().GetZ() - z) < 1e-9) found = face;
    return found;
  }
  QRVBody* Chamfer(QRVBody* solid, QRVCell* edge, QRVCell* reference, int kind, double first, double second,
                   int propagation = 1) {
    QRVListPtrQRVCell edges, faces;
    edges.Append(edge);
    faces.Append(reference);
    QRVDynChamferRibbon ribbon(edges, faces, kind, first, second, propagation);
    ribbon.SetSegmentationMode(1, 0);
    ribbon.SetRelimitationMode(0, 0);
    ribbon.SetMaxOption(1, 0);
    std::unique_ptr<QRVDynChamfer> chamfer(QRVCreateDynChamfer(factory.Get(), &data, solid));
    chamfer->Append(&ribbon);
    EXPECT_EQ(chamfer->Run(), 0);
    return chamfer->GetResult();
  }
};

// The strip's normal points away from the edge it replaces, into what is left of the solid.
void ExpectIntoTheMaterial(const QRVFace& strip, const QRVBody& result, const QRVMathPoint& edgePoint) {
  EXPECT_LT(OrientedNormal(strip, result) * (edgePoint - strip.GetOwnPoint()), 0);
}

}  // namespace

TEST_F(Chamfers, ABoxEdgeGetsAStripAtBothLengthsRunningOnToTheEndFaces) {
  struct Case {
    const char* name;
    bool topFirst;
    int kind;
    double first, second;
    double onTop, onSide;  // the lengths from the edge on the top z = 20 and on the side x = 100
  };
  const double tan30 = std::tan(QRVPI / 6);
  for (const Case& c : {Case{"two lengths on the top", true, 0, 3, 5, 3, 5},
                        Case{"two lengths on the side", false, 0, 3, 5, 5, 3},
                        Case{"a length and 30 degrees from the top", true, 2, 3, 30, 3, 3 * tan30},
                        Case{"a length and 30 degrees from the side", false, 2, 3, 30, 3 * tan30, 3}}) {
    SCOPED_TRACE(c.name);
    QRVBody* box = Box();
    QRVCell* edge = CellAt(*box, 1, At(100, 30, 20));
    QRVCell* top = CellAt(*box, 2, At(50, 30, 20));
    QRVCell* side = CellAt(*box, 2, At(100, 30, 10));
    ASSERT_TRUE(edge && top && side);
    QRVBody* result = Chamfer(box, edge, c.topFirst ? top : side, c.kind, c.first, c.second);
    ASSERT_TRUE(result);
    ASSERT_TRUE(QRVIsValidBody(*result));
    ASSERT_EQ(result->GetCellCount(2), 1) << "no cap: both ends reach an end face";
    auto* strip = static_cast<QRVFace*>(result->GetAllCells(2)[1]);
    EXPECT_TRUE(strip->GetSurface()->IsATypeOf(QRVTypeCode::Plane));
    EXPECT_NEAR(QRVBodyArea(*result), 60 * std::hypot(c.onTop, c.onSide), 1e-9);
    ExpectIntoTheMaterial(*strip, *result, At(100, 30, 20));
    // Its long edges lie on the top and the side, at the lengths; its short edges on the end faces.
    for (QRVCell* cell : result->GetAllCells(1)) {
      const QRVMathPoint p = cell->GetOwnPoint();
      const auto carriers = cell->GetAllCarriers();
      ASSERT_EQ(carriers.Size(), 1);
      if (std::abs(p.GetY() - 30) < 1e-9) {
        EXPECT_TRUE(carriers[1] == top || carriers[1] == side);
        if (carriers[1] == top) {
          EXPECT_NEAR(p.GetX(), 100 - c.onTop, 1e-9);
        } else {
          EXPECT_NEAR(p.GetZ(), 20 - c.onSide, 1e-9);
        }
      } else {
        EXPECT_NEAR(std::min(p.GetY(), 60 - p.GetY()), 0, 1e-9);
      }
      const auto orders = OrdersOf(cell);
      ASSERT_EQ(orders.size(), 1u);
      EXPECT_EQ(orders[0]->GetFirstObjs().Size(), 3);
    }
    EXPECT_EQ(Unreported(result, {box}), 0);
  }
}

TEST_F(Chamfers, AStripThatStopsInsideTheMaterialIsClosedByACap) {
  // The box with its vertical edge at (100, 60) rounded: the top edge at x = 100 then ends on the round,
  // which continues the material beyond it.
  QRVBody* rounded = RoundedBox();
  ASSERT_TRUE(rounded);
  QRVCell* edge = CellAt(*rounded, 1, At(100, 25, 20));
  QRVCell* top = FaceAtHeight(*rounded, 20);
  ASSERT_TRUE(edge && top);
  QRVBody* result = Chamfer(rounded, edge, top, 0, 3, 5, 0);
  ASSERT_TRUE(result);
  ASSERT_TRUE(QRVIsValidBody(*result));
  ASSERT_EQ(result->GetCellCount(2), 2);
  EXPECT_NEAR(QRVBodyArea(*result), 50 * std::sqrt(34.0) + 7.5, 1e-9);
  for (QRVCell* cell : result->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathVector normal = OrientedNormal(*face, *result);
    if (std::abs(normal.GetY()) > 0.5)
      EXPECT_NEAR(normal.GetY(), 1, 1e-12) << "the cap faces the round beyond it";
    else
      ExpectIntoTheMaterial(*face, *result, At(100, 25, 20));
  }
}

TEST_F(Chamfers, AChainOfStraightAndCurvedEdgesGivesOneShellWithoutCaps) {
  // The box with its vertical edge at (100, 60) rounded at radius 10: the top edge at x = 100 runs on round
  // the round's top arc into the top edge at y = 60. The strip is 3 on the top and 5 down the sides: flat
  // over the straights 50 and 90, a quarter of the cone from radius 10 at z = 15 to 7 at z = 20 round the
  // arc.
  QRVBody* rounded = RoundedBox();
  ASSERT_TRUE(rounded);
  QRVCell* edge = CellAt(*rounded, 1, At(100, 25, 20));
  QRVCell* top = FaceAtHeight(*rounded, 20);
  ASSERT_TRUE(edge && top);
  QRVBody* result = Chamfer(rounded, edge, top, 0, 3, 5, 1);
  ASSERT_TRUE(result);
  ASSERT_TRUE(QRVIsValidBody(*result));
  EXPECT_EQ(result->GetDomains().Size(), 1) << "one shell";
  EXPECT_EQ(result->GetCellCount(2), 3) << "no cap where the straights meet the arc";
  EXPECT_NEAR(QRVBodyArea(*result), std::sqrt(34.0) * (50 + 90 + 17 * QRVPI / 4), 1e-3);
  // The pieces share the lines across where the straights meet the arc.
  int shared = 0;
  for (QRVCell* cell : result->GetAllCells(1))
    if (cell->GetCellsAbove(result).Size() == 2) ++shared;
  EXPECT_EQ(shared, 2);
}

TEST_F(Chamfers, ACurvedEdgeGetsTheKernelsStripAroundItsWholeTangentChain) {
  // A cylinder of radius 5 and height 10: its top rim is two half circles between the top and the wall.
  QRVBody* profile = Polyline({At(5, 0, 0), At(5, 0, 10)});
  std::unique_ptr<QRVTopRevol> revol(
      QRVCreateTopRevol(factory.Get(), &quiet, profile, QRVMathAxis(), 0, 360));
  ASSERT_EQ(revol->Run(), 0);
  QRVBody* cylinder = revol->GetResult();
  QRVCell *rim = nullptr, *top = nullptr;
  for (QRVCell* edge : cylinder->GetAllCells(1))
    if (std::abs(edge->GetOwnPoint().GetZ() - 10) < 1e-9 && !rim) rim = edge;
  for (QRVCell* face : cylinder->GetAllCells(2))
    if (static_cast<QRVFace*>(face)->GetSurface()->IsATypeOf(QRVTypeCode::Plane) &&
        std::abs(face->GetOwnPoint().GetZ() - 10) < 1e-9)
      top = face;
  ASSERT_TRUE(rim && top);
  QRVBody* result = Chamfer(cylinder, rim, top, 0, 1, 2);
  ASSERT_TRUE(result);
  EXPECT_TRUE(QRVIsValidBody(*result));
  // The frustum from radius 4 at the top to radius 5 two below it, around the whole rim.
  EXPECT_NEAR(QRVBodyArea(*result), QRVPI * (4 + 5) * std::sqrt(5.0), 1e-6);
  for (QRVCell* cell : result->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVMathPoint p = face->GetOwnPoint();
    EXPECT_LT(OrientedNormal(*face, *result) * (QRVMathVector(p.GetX(), p.GetY(), 0)), 0)
        << "into the material";
    ASSERT_EQ(OrdersOf(cell).size(), 1u);
  }
}

TEST_F(Chamfers, LengthsWithinTheResolutionAreRefused) {
  QRVBody* box = Box();
  QRVListPtrQRVCell edges, faces;
  edges.Append(CellAt(*box, 1, At(100, 30, 20)));
  QRVDynChamferRibbon ribbon(edges, faces, 0, 3, 0, 1);
  std::unique_ptr<QRVDynChamfer> chamfer(QRVCreateDynChamfer(factory.Get(), &data, box));
  chamfer->Append(&ribbon);
  EXPECT_THROW(chamfer->Run(), QRVException);
}
