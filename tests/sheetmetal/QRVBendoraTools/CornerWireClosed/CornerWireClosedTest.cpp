// The closed corner wire where two bends on neighbouring edges of a plate meet: the outer skins (radius 6)
// of bends t = 2, R = 4 on the edges y = 0 and x = 100, each prolonged 20 past the corner (100, 0, 0).
// Their inner skins meet in the mitre x - 100 = -y, so the wire on a bend's outer skin lies at angle psi
// 4 sin psi past the corner; from the inner skins, the outer ones meet 6 sin psi past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "CornerBendSkins.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWStream.h"
#include "QRVSmCreateWire.h"
#include "QRVSmExtractTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "Replayed.h"

namespace {

double AreaOf(QRVGeoFactory& factory, QRVGeometry* object) {
  QRVTopData quiet;
  std::unique_ptr<QRVDynMassProperties3D> measure(QRVDynCreateMassProperties3D(&factory, &quiet, object));
  measure->Run();
  return measure->GetArea();
}

// Every order of the type, nested journals walked into.
void CollectOrders(const QRVKBWJournalList& journal, QRVKBWJournal::Type type,
                   std::vector<const QRVKBWJournalItem*>& orders) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (const QRVKBWJournalList* nested = entry->CastToReportList())
      CollectOrders(*nested, type, orders);
    else if (const QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetType() == type)
      orders.push_back(item);
  }
}

std::vector<const QRVKBWJournalItem*> Orders(const QRVKBWJournalList& journal, QRVKBWJournal::Type type) {
  std::vector<const QRVKBWJournalItem*> orders;
  CollectOrders(journal, type, orders);
  return orders;
}

std::vector<QRVEdge*> EdgesOfWires(const QRVBody& wire) {
  std::vector<QRVEdge*> edges;
  for (QRVDomain* domain : wire.GetDomains())
    if (auto* path = dynamic_cast<QRVWire*>(domain))
      for (int i = 1; i <= path->GetCellCount(); ++i) edges.push_back(path->GetEdge(i));
  return edges;
}

// True when every edge of the wire runs on an ellipse, a circle or a line: nothing fitted.
bool AllConicsOrLines(const QRVBody& wire) {
  for (QRVEdge* edge : EdgesOfWires(wire)) {
    const QRVCurve* curve = edge->GetEdgeCurve()->GetCurve();
    if (!dynamic_cast<const QRVConic*>(curve) && !dynamic_cast<const QRVLine*>(curve)) return false;
  }
  return true;
}

// Points along every edge of the wire, both ends included.
std::vector<QRVMathPoint> Samples(const QRVBody& wire, int perEdge = 16) {
  std::vector<QRVMathPoint> points;
  for (QRVEdge* edge : EdgesOfWires(wire)) {
    QRVCrvParam low, high;
    edge->GetParamRange(low, high);
    for (int i = 0; i <= perEdge; ++i)
      points.push_back(edge->GetEdgeCurve()->Eval(low + (high - low) * i / perEdge));
  }
  return points;
}

// Where a wire lies on a bend at the corner: the distance of each point from the bend's axis, and how far
// it reaches past the corner along that axis.
struct OnBend {
  double minRadius = 1e300, maxRadius = 0, overhang = 0;
  double mitre = 0;  // the largest departure of along / across from c / r, c the radius of the far skins
};

class CornerWireClosed : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};

  // The closed wire at the corner of the cells: the second bend's skin (or wall) the support, the first
  // one's the inter skin.
  std::unique_ptr<QRVSmCreateWireIntersectionClosed> Closed(QRVTopData& data, const CornerBendSkins& skins,
                                                            const CornerCells& cells, int mode,
                                                            bool walls = false) {
    auto closed = std::make_unique<QRVSmCreateWireIntersectionClosed>(
        factory.Get(), data, skins.sheet.solid, walls ? cells.wall2Skin : cells.bend2Skin,
        walls ? cells.wall1Skin : cells.bend1Skin, cells.corner, cells.edge2, cells.edge1,
        skins.plateSupports, skins.plateSupports, skins.options.thickness);
    closed->SetComputeMode(mode);
    return closed;
  }

  // A flat skin over the limits of x and y at the height z.
  QRVBody* FlatSkinAt(double z, const QRVSurLimits& limits) {
    QRVTopData quiet;
    std::unique_ptr<QRVFaceOperator> skin(
        QRVCreateTopSkin(factory.Get(), &quiet,
                         factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, z), QRVMathVector(1, 0, 0),
                                                           QRVMathVector(0, 1, 0))),
                         &limits));
    skin->Run();
    return skin->GetResult();
  }

  // The second bend's axis runs along y through (100, 0, +-6); across it, x - 100 = r sin psi, and the wire
  // lies at y = -4 sin psi.
  static OnBend OnSecondBend(const QRVBody& wire, bool up, double far = 4) {
    OnBend on;
    for (const QRVMathPoint& p : Samples(wire)) {
      const double dx = p.GetX() - 100, dz = p.GetZ() - (up ? 6 : -6);
      const double r = std::hypot(dx, dz);
      on.minRadius = std::min(on.minRadius, r), on.maxRadius = std::max(on.maxRadius, r);
      on.overhang = std::max(on.overhang, -p.GetY());
      on.mitre = std::max(on.mitre, std::abs(-p.GetY() * r - far * dx));
    }
    return on;
  }
  static OnBend OnFirstBend(const QRVBody& wire, bool up, double far = 4) {
    OnBend on;
    for (const QRVMathPoint& p : Samples(wire)) {
      const double dy = -p.GetY(), dz = p.GetZ() - (up ? 6 : -6);
      const double r = std::hypot(dy, dz);
      on.minRadius = std::min(on.minRadius, r), on.maxRadius = std::max(on.maxRadius, r);
      on.overhang = std::max(on.overhang, p.GetX() - 100);
      on.mitre = std::max(on.mitre, std::abs((p.GetX() - 100) * r - far * dy));
    }
    return on;
  }
};

// The skins are what the wire is made from: the faces at their places and areas, the corner shared by the
// plate's two edges, the sheet's skins one thickness apart, typed and linked, whichever way the bends turn.
TEST_F(CornerWireClosed, TheCornerSkinsHoldTwoCrossingBendsOnAPlate) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "turned up" : "turned down");
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, {.up = up});
    ASSERT_NE(skins.sheet.solid, nullptr);
    for (const CornerCells* cells : {&skins.drawn, &skins.outer}) {
      ASSERT_NE(cells->corner, nullptr);
      EXPECT_LT(cells->corner->GetMathPoint().DistanceTo({100, 0, 0}), 1e-9);
      EXPECT_NEAR(AreaOf(*factory, cells->plate), 6000, 1e-6);
      EXPECT_NEAR(AreaOf(*factory, cells->bend1), 6 * QRVPI / 2 * 120, 1e-6);
      EXPECT_NEAR(AreaOf(*factory, cells->bend2), 6 * QRVPI / 2 * 80, 1e-6);
    }
    ASSERT_NE(skins.inner.corner, nullptr);
    EXPECT_LT(skins.inner.corner->GetMathPoint().DistanceTo({100, 0, up ? 2. : -2.}), 1e-9);
    EXPECT_NEAR(AreaOf(*factory, skins.inner.bend2), 4 * QRVPI / 2 * 80, 1e-6);
    QRVFace* linked = nullptr;
    EXPECT_EQ(QRVSmExtractTools::GetLinkedFace(skins.outer.bend2, linked), S_OK);
    EXPECT_EQ(linked, skins.inner.bend2);
    QRVSmFaceType type = QRVSmNoFaceType;
    EXPECT_EQ(QRVSmExtractTools::GetFaceType(skins.outer.plate, type), S_OK);
    EXPECT_EQ(type, up ? QRVSmBottomFace : QRVSmTopFace);
    EXPECT_NEAR(skins.bendAllowance, 7.539822, 1e-6);
  }
  // With legs of 30, each tangent to its bend's end: at 90 degrees the second one stands on x = 106; at
  // 45 degrees it reaches as far along x as the first bend does, and is still the second bend's leg.
  for (const double angle : {QRVPI / 2, QRVPI / 4}) {
    SCOPED_TRACE(::testing::Message() << "legs at " << angle * 180 / QRVPI << " deg");
    CornerBendOptions withLegs;
    withLegs.leg = 30, withLegs.angle = angle;
    const CornerBendSkins legs = MakeCornerBendSkins(*factory, withLegs);
    ASSERT_NE(legs.outer.leg2, nullptr);
    ASSERT_NE(legs.inner.leg2, nullptr);
    EXPECT_EQ(legs.drawn.skin->GetCellCount(2), 5);
    EXPECT_NEAR(AreaOf(*factory, legs.outer.leg1), 30 * 120, 1e-6);
    EXPECT_NEAR(AreaOf(*factory, legs.inner.leg2), 30 * 80, 1e-6);
    EXPECT_NEAR(AreaOf(*factory, legs.outer.bend2), 6 * angle * 80, 1e-6);
    const double s = std::sin(angle), c = std::cos(angle);
    EXPECT_NEAR(legs.outer.leg2->GetBoundingBox().GetLow().GetX(), 100 + 6 * s, 1e-9);
    EXPECT_NEAR(legs.inner.leg2->GetBoundingBox().GetHigh().GetX(), 100 + 4 * s + 30 * c, 1e-9);
    EXPECT_NEAR(legs.outer.leg1->GetBoundingBox().GetLow().GetY(), -(6 * s + 30 * c), 1e-9);
    EXPECT_EQ(legs.outer.wall2Skin->GetCellCount(2), 2);
  }
}

// On the support alone: the wire runs on the second bend's skin from the corner to the bend's end, where
// the far skins meet: from the outer skin (radius 6), 4 sin psi past the corner at angle psi; from the
// inner one (radius 4), 6 sin psi. One modification of the support face per edge, numbered from the
// corner. The same whether the bends turn up or down (the skin's normals then point into the material or
// out of it), and whether the skins are the sheet's own (the inter skin's far side is then the sheet's
// linked face) or drawn apart from it (offset across).
TEST_F(CornerWireClosed, OnTheSupportTheWireOverhangsTheCornerWhereTheFarSkinsMeet) {
  enum Skin { Outer, Drawn, Inner };
  struct Case {
    bool up;
    double angle;
    Skin skin;
    double overhang;
  };
  const double s45 = std::sqrt(0.5);
  const Case cases[] = {
      {true, QRVPI / 2, Outer, 4},       {false, QRVPI / 2, Outer, 4},
      {true, QRVPI / 4, Outer, 4 * s45}, {false, QRVPI / 4, Outer, 4 * s45},
      {true, QRVPI / 2, Drawn, 4},       {false, QRVPI / 4, Drawn, 4 * s45},
      {true, QRVPI / 2, Inner, 6},       {false, QRVPI / 4, Inner, 6 * s45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.up ? "up " : "down ") << c.angle * 180 / QRVPI << " deg, "
                                      << (c.skin == Outer   ? "the sheet's outer skin"
                                          : c.skin == Inner ? "the sheet's inner skin"
                                                            : "a drawn skin"));
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, {.angle = c.angle, .up = c.up});
    ASSERT_NE(skins.sheet.solid, nullptr);
    const CornerCells& cells = c.skin == Outer ? skins.outer : c.skin == Inner ? skins.inner : skins.drawn;
    const double radius = c.skin == Inner ? 4 : 6, far = 10 - radius;
    QRVKBWJournalList orders(configuration.Get());
    QRVTopData data(configuration.Get(), &orders);
    auto closed = Closed(data, skins, cells, QRVSmCreateWireIntersection::SupportMode);
    QRVBody* wire = nullptr;
    ASSERT_EQ(closed->Resolve(&wire), S_OK)
        << (closed->GetError() ? closed->GetError()->GetNLSMessage().c_str() : "");
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(closed->GetInterResultBody(), nullptr);
    const OnBend on = OnSecondBend(*wire, c.up, far);
    EXPECT_NEAR(on.minRadius, radius, 1e-9);
    EXPECT_NEAR(on.maxRadius, radius, 1e-9);
    EXPECT_NEAR(on.overhang, c.overhang, 1e-9);
    EXPECT_LT(on.mitre, 1e-9);
    EXPECT_TRUE(AllConicsOrLines(*wire)) << "the wire is exact";

    const std::vector<QRVEdge*> edges = EdgesOfWires(*wire);
    ASSERT_FALSE(edges.empty());
    const auto modified = Orders(orders, QRVKBWJournal::Modification);
    ASSERT_EQ(modified.size(), edges.size());
    EXPECT_TRUE(Orders(orders, QRVKBWJournal::Creation).empty());
    const QRVMathPoint corner = cells.corner->GetMathPoint();
    for (std::size_t i = 0; i < edges.size(); ++i) {
      EXPECT_EQ(modified[i]->GetOldObjects(), QRVListPtrQRVGeometry{cells.bend2});
      EXPECT_EQ(modified[i]->GetNewObjects(), QRVListPtrQRVGeometry{edges[i]});
      ASSERT_NE(modified[i]->GetAssociatedInfo(), nullptr);
      const bool atCorner = edges[i]->GetPointAt(QRVEdge::Start).DistanceTo(corner) < 1e-6 ||
                            edges[i]->GetPointAt(QRVEdge::End).DistanceTo(corner) < 1e-6;
      EXPECT_EQ(modified[i]->GetAssociatedInfo()->GetNumber() == 1, atCorner) << "edge " << i + 1;
    }
  }
}

// On the inter skin alone: the wire runs on the first bend's outer skin, 4 sin psi past the corner along
// its axis, and is new: its ends are created, then its edges, numbered from the corner.
TEST_F(CornerWireClosed, OnTheInterSkinTheWireIsCreatedAndNumberedFromTheCorner) {
  for (const bool up : {true, false}) {
    SCOPED_TRACE(up ? "turned up" : "turned down");
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, {.up = up});
    ASSERT_NE(skins.sheet.solid, nullptr);
    QRVKBWJournalList orders(configuration.Get());
    QRVTopData data(configuration.Get(), &orders);
    auto closed = Closed(data, skins, skins.outer, QRVSmCreateWireIntersection::InterMode);
    QRVBody* wire = nullptr;
    ASSERT_EQ(closed->Resolve(&wire), S_OK);
    const OnBend on = OnFirstBend(*wire, up);
    EXPECT_NEAR(on.minRadius, 6, 1e-9);
    EXPECT_NEAR(on.maxRadius, 6, 1e-9);
    EXPECT_NEAR(on.overhang, 4, 1e-9);
    EXPECT_LT(on.mitre, 1e-9);
    EXPECT_TRUE(AllConicsOrLines(*wire)) << "the wire is exact";

    const std::vector<QRVEdge*> edges = EdgesOfWires(*wire);
    const auto created = Orders(orders, QRVKBWJournal::Creation);
    ASSERT_EQ(created.size(), edges.size() + 2);
    EXPECT_TRUE(Orders(orders, QRVKBWJournal::Modification).empty());
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const QRVKBWJournalItem* order = created[i + 2];
      EXPECT_EQ(order->GetNewObjects(), QRVListPtrQRVGeometry{edges[i]});
      EXPECT_TRUE(order->GetOldObjects().IsEmpty());
      ASSERT_NE(order->GetAssociatedInfo(), nullptr);
      const int number = order->GetAssociatedInfo()->GetNumber();
      // The edge numbered 1 is the one at the corner.
      const bool atCorner = edges[i]->GetPointAt(QRVEdge::Start).DistanceTo({100, 0, 0}) < 1e-6 ||
                            edges[i]->GetPointAt(QRVEdge::End).DistanceTo({100, 0, 0}) < 1e-6;
      EXPECT_EQ(number == 1, atCorner) << "edge " << i + 1 << " numbered " << number;
    }
  }
}

// On both skins: the support's wire modifies the support face, the inter skin's is created. When the
// wire cannot be laid on the inter skin, there is no wire on the support either.
TEST_F(CornerWireClosed, OnBothSkinsOrOnNeither) {
  const CornerBendSkins skins = MakeCornerBendSkins(*factory);
  ASSERT_NE(skins.sheet.solid, nullptr);
  QRVKBWJournalList orders(configuration.Get());
  QRVTopData data(configuration.Get(), &orders);
  const int faces = skins.sheet.solid->GetCellCount(2);
  auto closed = Closed(data, skins, skins.outer, QRVSmCreateWireIntersection::BothMode);
  QRVBody* wire = nullptr;
  ASSERT_EQ(closed->Resolve(&wire), S_OK);
  QRVBody* inter = closed->GetInterResultBody();
  ASSERT_NE(inter, nullptr);
  EXPECT_NEAR(OnSecondBend(*wire, true).overhang, 4, 1e-9);
  EXPECT_NEAR(OnSecondBend(*wire, true).maxRadius, 6, 1e-9);
  EXPECT_NEAR(OnFirstBend(*inter, true).overhang, 4, 1e-9);
  EXPECT_NEAR(OnFirstBend(*inter, true).maxRadius, 6, 1e-9);
  const auto modified = Orders(orders, QRVKBWJournal::Modification);
  const auto created = Orders(orders, QRVKBWJournal::Creation);
  EXPECT_EQ(modified.size(), EdgesOfWires(*wire).size());
  EXPECT_EQ(created.size(), EdgesOfWires(*inter).size() + 2);
  for (const QRVKBWJournalItem* order : modified)
    EXPECT_EQ(order->GetOldObjects(), QRVListPtrQRVGeometry{skins.outer.bend2});
  // The far side taken from the sheet was a body of the sheet's own faces: removing it left them.
  EXPECT_EQ(skins.sheet.solid->GetCellCount(2), faces);
  EXPECT_TRUE(factory->IsKnown(skins.inner.bend1));
  EXPECT_TRUE(skins.sheet.solid->Contains(skins.inner.bend1));

  // The inter skin's far side is still the first bend's inner skin, so the corner wire is made, but the
  // skin itself is a patch high above the plate, on which the wire has no foot.
  QRVBody* patch = FlatSkinAt(50, QRVSurLimits(0, 10, 50, 60));
  ASSERT_NE(patch, nullptr);
  auto* away = static_cast<QRVFace*>(patch->GetAllCells(2)[1]);
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(away, skins.inner.bend1), S_OK);
  QRVKBWJournalList none(configuration.Get());
  QRVTopData noneData(configuration.Get(), &none);
  QRVSmCreateWireIntersectionClosed lost(factory.Get(), noneData, skins.sheet.solid, skins.outer.bend2Skin,
                                         patch, skins.outer.corner, skins.outer.edge2, skins.outer.edge1,
                                         skins.plateSupports, skins.plateSupports, 2);
  QRVBody* onSupport = nullptr;
  QRVBody* closedWire = nullptr;
  ASSERT_EQ(lost.CreateClosedIntersection(closedWire), S_OK) << "the corner wire itself is made";
  factory->Remove(closedWire);
  EXPECT_TRUE(FAILED(lost.Resolve(&onSupport)));
  EXPECT_EQ(onSupport, nullptr);
  EXPECT_EQ(lost.GetResult(), nullptr);
  EXPECT_EQ(lost.GetInterResultBody(), nullptr);
  EXPECT_TRUE(Orders(none, QRVKBWJournal::Modification).empty());
}

// A support of the bend and its leg: the wire goes on along the leg where the walls' inner faces meet
// and, the support having two faces, its orders name no previous face. The far legs meet on the tangent
// of the far skins' ellipse at the bends' end, so at a distance l up the leg the wire lies 4 sin phi +
// l cos phi past the corner: 4 up to the leg's end at 90 degrees; at 45 degrees, until it leaves the leg
// at the end of the prolongation. The same whether the inter skin is the first bend alone or with its leg.
TEST_F(CornerWireClosed, AlongTheLegsTheWireGoesOnWhereTheLegsMeet) {
  for (const double angle : {QRVPI / 2, QRVPI / 4}) {
    const CornerBendSkins skins = MakeCornerBendSkins(*factory, {.angle = angle, .leg = 30});
    ASSERT_NE(skins.sheet.solid, nullptr);
    const double s = std::sin(angle), c = std::cos(angle);
    // The second leg starts at the bend's end line through (100 + 6 s, y, 6 - 6 c) and runs along
    // (c, 0, s); it ends at l = 30 or at y = -20, whichever comes first.
    const QRVMathPoint end(100 + 6 * s, 0, 6 - 6 * c);
    const QRVMathVector along(c, 0, s), across(s, 0, -c);
    const double reach = c < 1e-12 ? 30 : std::min(30., (20 - 4 * s) / c);
    for (const bool interWall : {false, true}) {
      SCOPED_TRACE(::testing::Message() << angle * 180 / QRVPI << " deg, "
                                        << (interWall ? "inter bend and leg" : "inter bend alone"));
      QRVKBWJournalList orders(configuration.Get());
      QRVTopData data(configuration.Get(), &orders);
      QRVSmCreateWireIntersectionClosed closed(factory.Get(), data, skins.sheet.solid, skins.outer.wall2Skin,
                                               interWall ? skins.outer.wall1Skin : skins.outer.bend1Skin,
                                               skins.outer.corner, skins.outer.edge2, skins.outer.edge1,
                                               skins.plateSupports, skins.plateSupports, 2);
      closed.SetComputeMode(QRVSmCreateWireIntersection::SupportMode);
      QRVBody* wire = nullptr;
      ASSERT_EQ(closed.Resolve(&wire), S_OK);
      double up = 0, offLeg = 0, offMitre = 0, bendOverhang = 0;
      for (const QRVMathPoint& p : Samples(*wire)) {
        const double l = (p - end) * along;
        if (l > 1e-9) {
          up = std::max(up, l);
          offLeg = std::max(offLeg, std::abs((p - end) * across));
          offMitre = std::max(offMitre, std::abs(-p.GetY() - 4 * s - l * c));
        } else {
          bendOverhang = std::max(bendOverhang, -p.GetY());
        }
      }
      EXPECT_NEAR(up, reach, 1e-9) << "up the leg";
      EXPECT_LT(offLeg, 1e-9) << "on the leg";
      EXPECT_LT(offMitre, 1e-9) << "where the legs meet";
      EXPECT_NEAR(bendOverhang, 4 * s, 1e-9) << "on the bend";
      EXPECT_TRUE(AllConicsOrLines(*wire)) << "the wire is exact";
      if (angle == QRVPI / 2) {
        EXPECT_NEAR(up, 30, 1e-9) << "up to the leg's end, along x = 106, y = -4";
      }
      const auto modified = Orders(orders, QRVKBWJournal::Modification);
      ASSERT_EQ(modified.size(), EdgesOfWires(*wire).size());
      for (const QRVKBWJournalItem* order : modified) EXPECT_TRUE(order->GetOldObjects().IsEmpty());
    }
  }
}

// Skins whose offsets do not meet give no corner wire: nothing is prolonged, and the run fails.
TEST_F(CornerWireClosed, OffsetsThatDoNotMeetGiveNoWire) {
  const CornerBendSkins skins = MakeCornerBendSkins(*factory);
  ASSERT_NE(skins.sheet.solid, nullptr);
  QRVBody* inter = FlatSkinAt(50, QRVSurLimits(0, 100, 0, 60));
  ASSERT_NE(inter, nullptr);
  auto* roofEdge = static_cast<QRVEdge*>(inter->GetAllCells(1)[1]);
  QRVSmCreateWireIntersectionClosed closed(factory.Get(), topData, skins.sheet.solid, skins.drawn.bend2Skin,
                                           inter, skins.drawn.corner, skins.drawn.edge2, roofEdge,
                                           skins.plateSupports, skins.plateSupports, 2);
  QRVBody* wire = nullptr;
  EXPECT_TRUE(SUCCEEDED(closed.CreateClosedIntersection(wire)));
  EXPECT_EQ(wire, nullptr);
  closed.SetComputeMode(QRVSmCreateWireIntersection::SupportMode);
  EXPECT_TRUE(FAILED(closed.Resolve(&wire)));
  EXPECT_EQ(wire, nullptr);
}

// The record holds the support, the inter skin, the corner cells, the thickness, the volume, the mode and
// both face lists; the rebuilt operator writes the same record and makes the same wire. A mode outside
// 1 to 3 is written too, so the lists after it still read, and comes back as 1.
TEST_F(CornerWireClosed, ReplayRebuildsTheSameWire) {
  const CornerBendSkins skins = MakeCornerBendSkins(*factory);
  ASSERT_NE(skins.sheet.solid, nullptr);
  auto closed = Closed(topData, skins, skins.outer, QRVSmCreateWireIntersection::SupportMode);
  const std::vector<std::uint8_t> bytes = RecordOf(*closed);
  const auto rebuilt = Replayed<QRVSmCreateWireIntersectionClosed>(*factory, *closed);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(RecordOf(*rebuilt), bytes);
  EXPECT_EQ(rebuilt->GetInterBody(), skins.outer.bend1Skin);
  EXPECT_EQ(rebuilt->GetStartVertex(), skins.outer.corner);
  EXPECT_EQ(rebuilt->GetInterEdge(), skins.outer.edge1);
  EXPECT_EQ(rebuilt->GetVolumeBody(), skins.sheet.solid);
  EXPECT_EQ(rebuilt->GetComputeMode(), QRVSmCreateWireIntersection::SupportMode);
  QRVBody *wire = nullptr, *again = nullptr;
  ASSERT_EQ(closed->Resolve(&wire), S_OK);
  ASSERT_EQ(rebuilt->Resolve(&again), S_OK);
  const std::vector<QRVMathPoint> first = Samples(*wire), second = Samples(*again);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_LT(first[i].DistanceTo(second[i]), 1e-12);

  auto odd = Closed(topData, skins, skins.outer, 7);
  const auto read = Replayed<QRVSmCreateWireIntersectionClosed>(*factory, *odd);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetComputeMode(), QRVSmCreateWireIntersection::BothMode);
  auto both = Closed(topData, skins, skins.outer, QRVSmCreateWireIntersection::BothMode);
  EXPECT_EQ(RecordOf(*read), RecordOf(*both)) << "the face lists read in step";
}

}  // namespace
