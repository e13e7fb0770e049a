#include "LayingFixtures.h"
#include "QRVExtrapolSurface.h"
#include "QRVSkinExtrapol.h"
#include "SheetFixtures.h"

class ExtendSkin : public LayingTest {
 protected:
  static QRVEdge* EdgeAt(const QRVBody* body, const QRVMathPoint& point) { return NearestEdge(*body, point); }
  QRVBody* Pushed(QRVBody* skin, const std::vector<QRVEdge*>& edges, double length, int propagation = 1) {
    auto* extend = QRVCreateSkinExtrapol(factory.Get(), &data, skin);
    for (QRVEdge* edge : edges) extend->Append(edge, length);
    extend->SetPropagationMode(propagation);
    return Run(extend);
  }
  QRVKBWJournal::Type OrderType(const QRVCell* cell) {
    const auto orders = OrdersOf(cell);
    EXPECT_EQ(orders.size(), 1u);
    return orders.empty() ? QRVKBWJournal::Deletion : orders[0]->GetType();
  }
};

// The edge x = 100 moves to x = 110 and the sheet grows onto its own plane: the edges y = 0 and y = 60 go
// straight on that way and are lengthened on their own curves; the face and the three edges are modified.
TEST_F(ExtendSkin, ASquareEdgeLengthensItsNeighbours) {
  QRVBody* sheet = Sheet();
  QRVEdge* right = EdgeAt(sheet, {100, 30, 0});
  QRVBody* wider = Pushed(sheet, {right}, 10);
  ASSERT_TRUE(wider);
  EXPECT_NEAR(SoundArea(*wider), 6600, 1e-6);
  ASSERT_EQ(wider->GetCellCount(2), 1);
  EXPECT_EQ(wider->GetCellCount(1), 4);
  auto* face = static_cast<QRVFace*>(wider->GetAllCells(2)[1]);
  EXPECT_EQ(face->GetSurface(), static_cast<QRVFace*>(sheet->GetAllCells(2)[1])->GetSurface());
  EXPECT_EQ(OrderType(face), QRVKBWJournal::Modification);
  QRVEdge* moved = EdgeAt(wider, {110, 30, 0});
  EXPECT_NEAR(moved->GetOwnPoint().DistanceTo({110, 30, 0}), 0, 1e-9);
  EXPECT_EQ(OrderType(moved), QRVKBWJournal::Modification);
  EXPECT_EQ(OrdersOf(moved)[0]->GetFirstObjs()[1], right);
  for (const double y : {0.0, 60.0}) {
    QRVEdge* longer = EdgeAt(wider, {55, y, 0});
    EXPECT_NEAR(longer->GetLength(), 110, 1e-9);
    EXPECT_EQ(longer->GetEdgeCurve(), EdgeAt(sheet, {50, y, 0})->GetEdgeCurve());
    EXPECT_EQ(OrderType(longer), QRVKBWJournal::Modification);
  }
  EXPECT_EQ(EdgeAt(wider, {0, 30, 0}), EdgeAt(sheet, {0, 30, 0}));

  QRVBody* same = Pushed(sheet, {right}, 0);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->GetDomain(1), sheet->GetDomain(1));
}

// Two neighbouring edges meet at (110, 70); a half of a disc's border goes out alone with radial sides
// created from its old vertices, or with its tangent other half when the propagation is on.
TEST_F(ExtendSkin, EdgesMeetAndPropagateAlongTangents) {
  QRVBody* sheet = Sheet();
  QRVBody* corner = Pushed(sheet, {EdgeAt(sheet, {100, 30, 0}), EdgeAt(sheet, {50, 60, 0})}, 10, 0);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(SoundArea(*corner), 110 * 70, 1e-6);

  QRVBody* disc = Disc({50, 30, 0}, 10, {0, 0, 1});
  QRVEdge* half = static_cast<QRVEdge*>(disc->GetAllCells(1)[1]);
  QRVBody* alone = Pushed(disc, {half}, 5, 0);
  ASSERT_TRUE(alone);
  EXPECT_NEAR(SoundArea(*alone), QRVPI * (100 + 225) / 2, 1e-6);
  int sides = 0;
  for (QRVCell* edge : alone->GetAllCells(1))
    if (!edge->BelongsTo(disc) && OrdersOf(edge).size() == 1 &&
        OrdersOf(edge)[0]->GetType() == QRVKBWJournal::Creation) {
      ++sides;
      EXPECT_NEAR(static_cast<QRVEdge*>(edge)->GetLength(), 5, 1e-9);
    }
  EXPECT_EQ(sides, 2);

  QRVBody* whole = Pushed(disc, {half}, 5);
  ASSERT_TRUE(whole);
  EXPECT_NEAR(SoundArea(*whole), QRVPI * 225, 1e-6);
  for (QRVCell* edge : whole->GetAllCells(1)) {
    const auto* circle =
        dynamic_cast<const QRVCircle*>(static_cast<QRVEdge*>(edge)->GetEdgeCurve()->GetCurve());
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->GetRadius(), 15, 1e-12);
  }
}

// Curved faces grow on their own surfaces: a quarter of a cylinder of radius 10 pushed by 5 across its
// generatrix turns 0.5 rad further; a bent skin pushed at y = 60 grows by 10 over its run and its bend, and
// the edge between them is lengthened for both.
TEST_F(ExtendSkin, CurvedFacesGrowOnTheirSurfaces) {
  const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  QRVBody* quarter = Skin(factory->CreateCylinder(axis, 10, 0, 60), {0, QRVPI / 2, 0, 60});
  QRVBody* turned = Pushed(quarter, {EdgeAt(quarter, {0, 10, 30})}, 5);
  ASSERT_TRUE(turned);
  EXPECT_NEAR(SoundArea(*turned), 10 * (QRVPI / 2 + 0.5) * 60, 1e-6);
  QRVEdge* moved = EdgeAt(turned, {10 * std::cos(QRVPI / 2 + 0.5), 10 * std::sin(QRVPI / 2 + 0.5), 30});
  EXPECT_STREQ(moved->GetEdgeCurve()->GetCurve()->IsA(), "QRVLine");

  QRVBody* bent = BentSkin();
  QRVBody* longer = Pushed(bent, {EdgeAt(bent, {20, 60, 0})}, 10);
  ASSERT_TRUE(longer);
  EXPECT_NEAR(SoundArea(*longer), 70 * (40 + 5 * QRVPI), 1e-6);
  QRVEdge* inner = EdgeAt(longer, {40, 35, 0});
  EXPECT_NEAR(inner->GetLength(), 70, 1e-9);
  EXPECT_EQ(inner->GetCellsAboveCount(longer), 2);
  EXPECT_EQ(OrderType(inner), QRVKBWJournal::Modification);
}

TEST_F(ExtendSkin, OnlyFreeEdgesGoOutwards) {
  QRVBody* bent = BentSkin();
  const auto fails = [&](QRVEdge* edge, double length) {
    std::unique_ptr<QRVSkinExtrapol> extend(QRVCreateSkinExtrapol(factory.Get(), &data, bent));
    extend->Append(edge, length);
    EXPECT_THROW(extend->Run(), QRVException);
  };
  fails(EdgeAt(bent, {40, 30, 0}), 5);  // the inner edge
  fails(EdgeAt(bent, {20, 60, 0}), -5);
  fails(nullptr, 5);
  std::unique_ptr<QRVSkinExtrapol> none(QRVCreateSkinExtrapol(factory.Get(), &data, nullptr));
  EXPECT_THROW(none->Run(), QRVException);
}

// Up to a limit: the plane x = 130 takes the edge x = 100 there, and an oblique plane makes the sheet a
// trapezoid; a limit behind the edge is never met. The added piece alone is bounded by the old edge itself.
TEST_F(ExtendSkin, UpToALimitTheWholeSkinOrTheAddedPiece) {
  QRVBody* sheet = Sheet();
  QRVListPtrQRVEdge right;
  right.Append(EdgeAt(sheet, {100, 30, 0}));
  const auto upTo = [&](QRVBody* limit) {
    auto* extend = QRVCreateFuzzyExtrapolOpe(factory.Get(), &data, sheet);
    extend->Append(right, limit);
    return Run(extend);
  };
  const auto wall = [&](const QRVMathPoint& a, const QRVMathPoint& b) {
    return Skin(factory->CreatePlane(a, b, a + QRVMathVector{0, 0, 1}), {-200, 200, -200, 200});
  };
  QRVBody* square = upTo(wall({130, 0, 0}, {130, 60, 0}));
  ASSERT_TRUE(square);
  EXPECT_NEAR(SoundArea(*square), 130 * 60, 1e-6);
  QRVBody* trapezoid = upTo(wall({130, 0, 0}, {150, 60, 0}));
  ASSERT_TRUE(trapezoid);
  EXPECT_NEAR(SoundArea(*trapezoid), 6000 + 40 * 60, 1e-6);
  std::unique_ptr<QRVFuzzyExtrapolOpe> behind(QRVCreateFuzzyExtrapolOpe(factory.Get(), &data, sheet));
  behind->Append(right, wall({-10, 0, 0}, {-10, 60, 0}));
  EXPECT_THROW(behind->Run(), QRVException);

  QRVBody* wires = factory->CreateBody();
  wires->AddDomain(*QRVCellBuild::Wire(*wires, {{right[1], 1}}));
  auto* piece = QRVCreateSkinExtrapolation(factory.Get(), &data, sheet, wires);
  piece->SetUntilBody(wall({130, 0, 0}, {130, 60, 0}));
  QRVBody* added = Run(piece);
  ASSERT_TRUE(added);
  ASSERT_EQ(added->GetCellCount(2), 1);
  EXPECT_NEAR(SoundArea(*added), 30 * 60, 1e-6);
  EXPECT_TRUE(right[1]->BelongsTo(added));
  const auto orders = OrdersOf(added->GetAllCells(2)[1]);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0]->GetType(), QRVKBWJournal::Creation);
  EXPECT_EQ(orders[0]->GetFirstObjs()[1], sheet->GetAllCells(2)[1]);
}

// A cylinder turns further and runs longer within its own limits; a spline goes on past its border on a new
// kernel surface that keeps its old part, as the same object.
TEST_F(ExtendSkin, SurfacesExtendInPlace) {
  const QRVMathAxis axis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  QRVCylinder* cylinder = factory->CreateCylinder(axis, 10, 0, 60, 0, QRVPI / 2);
  std::unique_ptr<QRVExtrapolSurface> turned(
      CreateExtrapolation(factory.Get(), cylinder, {0, 0}, 2, {0.5, 7}));
  EXPECT_EQ(turned->GetResult(), cylinder);
  std::unique_ptr<QRVExtrapolSurface> longer(
      CreateExtrapolation(factory.Get(), cylinder, {0, 0}, 3, {1, -5}));
  EXPECT_EQ(cylinder->GetLimits(), QRVSurLimits(0, QRVPI / 2 + 0.5, -5, 60));

  std::vector<std::vector<QRVMathPoint>> poles(4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      poles[i].push_back({10.0 * i, 10.0 * j, (i == 1 || i == 2) && j == 1 ? 3.0 : 0.0});
  QRVSplineSurface* spline = factory->CreateSplineSurface(poles, {0, 1}, {4, 4}, {0, 1}, {4, 4}, 3, 3);
  const QRVMathPoint inside = spline->EvalPoint({0.4, 0.6});
  QRVMathVector du, dv;
  spline->EvalFirstDeriv({1, 0.5}, du, dv);
  std::unique_ptr<QRVExtrapolSurface> beyond(
      CreateExtrapolation(factory.Get(), spline, {1, 0.5}, 2, {0.2, 0}));
  const QRVSurLimits limits = spline->GetLimits();
  EXPECT_GT(limits.GetHigh().GetParamU(), 1);
  EXPECT_NEAR(spline->EvalPoint({0.4, 0.6}).DistanceTo(inside), 0, 1e-9);
  EXPECT_NEAR(spline->EvalPoint({limits.GetHigh().GetParamU(), 0.5}).DistanceTo(spline->EvalPoint({1, 0.5})),
              0.2 * du.Norm(), 0.01 * du.Norm());

  EXPECT_THROW(CreateExtrapolation(factory.Get(), cylinder, {0, 0}, 5, {1, 1}), QRVException);
  EXPECT_THROW(CreateExtrapolation(factory.Get(), nullptr, {0, 0}, 1, {1, 1}), QRVException);
  EXPECT_THROW(
      CreateExtrapolation(factory.Get(), factory->CreateOffsetSurface(*spline, 1), {0, 0}, 1, {1, 1}),
      QRVException);
}
