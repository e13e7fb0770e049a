#include "LayingFixtures.h"
#include "QRVDynThickness.h"

class Thickness : public LayingTest {
 protected:
  QRVBody* Offset(QRVBody* skin, double offset) {
    auto* thickness = QRVCreateDynThickness(factory.Get(), &data, skin);
    thickness->SetOffset(offset);
    return Run(thickness);
  }
};

// The sheet moves by 2 along +z onto the offset of its plane: new cells in the same order, one modification
// for the face and for each free edge, and no links.
TEST_F(Thickness, TheSheetMovesAlongItsNormal) {
  QRVBody* sheet = Sheet();
  QRVBody* offset = Offset(sheet, 2);
  ASSERT_TRUE(offset);
  ASSERT_EQ(offset->GetCellCount(2), 1);
  EXPECT_EQ(offset->GetCellCount(1), 4);
  auto* face = static_cast<QRVFace*>(offset->GetAllCells(2)[1]);
  EXPECT_EQ(face->GetSurface()->GetReferenceSurface(),
            static_cast<QRVFace*>(sheet->GetAllCells(2)[1])->GetSurface());
  EXPECT_NEAR(OrientedNormal(*face, *offset).GetZ(), 1, 1e-12);
  EXPECT_NEAR(SoundArea(*offset), 6000, 1e-6);
  for (int i = 1; i <= 4; ++i) {
    QRVCell* edge = offset->GetAllCells(1)[i];
    EXPECT_FALSE(edge->BelongsTo(sheet));
    EXPECT_FALSE(edge->HasCarriers());
    const auto orders = OrdersOf(edge);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Modification);
    EXPECT_EQ(orders[0]->GetFirstObjs()[1], sheet->GetAllCells(1)[i]);
  }
  for (QRVCell* vertex : offset->GetAllCells(0)) EXPECT_NEAR(vertex->GetOwnPoint().GetZ(), 2, 1e-12);
  ASSERT_EQ(OrdersOf(face).size(), 1u);
}

// A bend offset by 1 along N: the cylinder's radius changes by 1, its border circles are exact, and the area
// is that of the flat run and the new quarter turn.
TEST_F(Thickness, ABendChangesItsRadius) {
  QRVBody* bent = BentSkin();
  const QRVFace* bend = nullptr;
  for (QRVCell* cell : bent->GetAllCells(2))
    if (dynamic_cast<QRVCylinder*>(static_cast<QRVFace*>(cell)->GetSurface()))
      bend = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(bend);
  // N on the bend points away from its axis or towards it, and the radius follows.
  const QRVMathPoint middle = bend->GetOwnPoint();
  const double outwards =
      OrientedNormal(*bend, *bent) * (middle - QRVMathPoint(40, middle.GetY(), -10)) > 0 ? 1 : -1;
  QRVBody* offset = Offset(bent, 1);
  ASSERT_TRUE(offset);
  ASSERT_EQ(offset->GetCellCount(2), 2);
  const double radius = 10 + outwards;
  EXPECT_NEAR(SoundArea(*offset), 60 * (40 + radius * QRVPI / 2), 1e-6);
  int circles = 0;
  for (QRVCell* cell : offset->GetAllCells(1)) {
    const auto* circle =
        dynamic_cast<const QRVCircle*>(static_cast<QRVEdge*>(cell)->GetEdgeCurve()->GetCurve());
    if (!circle) continue;
    EXPECT_NEAR(circle->GetRadius(), radius, 1e-12);
    ++circles;
  }
  EXPECT_EQ(circles, 2);
  // The edge between the run and the bend is inner and gets no order.
  for (QRVCell* cell : offset->GetAllCells(1)) EXPECT_EQ(OrdersOf(cell).empty(), !cell->IsBorder(offset));
}

TEST_F(Thickness, RefusesWhatItCannotOffset) {
  const auto fails = [&](QRVBody* skin, double offset) {
    std::unique_ptr<QRVDynThickness> thickness(QRVCreateDynThickness(factory.Get(), &data, skin));
    thickness->SetOffset(offset);
    EXPECT_THROW(thickness->Run(), QRVException);
  };
  QRVBody* cylinder = CylinderAlongY(50, 10, 10);
  const double outwards = OrientedNormal(*static_cast<QRVFace*>(cylinder->GetAllCells(2)[1]), *cylinder) *
                                      (cylinder->GetAllCells(2)[1]->GetOwnPoint() - QRVMathPoint(50, 0, 10)) >
                                  0
                              ? 1
                              : -1;
  fails(cylinder, -12 * outwards);                                                     // past the axis
  fails(Prism(Polyline({{0, 0, 0}, {40, 0, 0}, {40, 0, -20}}), {0, 1, 0}, 0, 60), 1);  // a sharp inner edge
  fails(Line(), 1);
  fails(nullptr, 1);
  EXPECT_TRUE(Offset(cylinder, 3 * outwards));
}
