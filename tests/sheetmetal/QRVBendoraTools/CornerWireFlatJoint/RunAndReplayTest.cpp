// A run of the flat-joint corner wire: the compute mode chooses the skins, and each wire gets its orders
// numbered from the corner; and its replay record, which rebuilds the same joint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CornerBendSkins.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmCreateWire.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "Replayed.h"
#include "SheetFixtures.h"

namespace {

constexpr double neutral = 4 + 0.4 * 2;
constexpr double allowance = neutral * QRVPI / 2;

double LengthOf(QRVBody* wire) {
  double length = 0;
  if (wire)
    for (QRVCell* edge : wire->GetAllCells(1)) length += static_cast<QRVEdge*>(edge)->GetLength();
  return length;
}

// The orders of the type at any depth: an operator nests its own journal in the one it was given.
void CollectOrders(const QRVKBWJournalList& journal, QRVKBWJournal::Type type,
                   std::vector<const QRVKBWJournalItem*>& orders) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      CollectOrders(*nested, type, orders);
    else if (const QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetType() == type)
      orders.push_back(item);
  }
}
std::vector<const QRVKBWJournalItem*> AllOrdersOf(const QRVKBWJournalList& journal,
                                                  QRVKBWJournal::Type type) {
  std::vector<const QRVKBWJournalItem*> orders;
  CollectOrders(journal, type, orders);
  return orders;
}

// An edge with an end at the vertex's point.
bool Touches(const QRVGeometry* object, const QRVVertex* vertex) {
  const auto* edge = dynamic_cast<const QRVEdge*>(object);
  if (!edge) return false;
  for (const int side : {QRVEdge::Start, QRVEdge::End})
    if (edge->GetPointAt(side).DistanceTo(vertex->GetMathPoint()) < 1e-9) return true;
  return false;
}

// The corner with both bends prolonged 4, a wall beyond the first bend's end and beyond the second bend's
// far line (their edges listed as lying inside the sheet), at level 180: the joint on the second bend is
// the diagonal and the border arc, two edges; on the first bend, the diagonal alone.
class CornerWireFlatJointRun : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  CornerBendSkins skins;
  QRVListPtrQRVEdge lying;
  double diagonal = std::sqrt(41.0);
  double arc = 6 * (QRVPI / 2 - 4 / neutral);

  void SetUp() override {
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 180);
    skins = MakeCornerBendSkins(*factory, {.prolongation = 4});
    ASSERT_NE(skins.drawn.corner, nullptr);
    lying.Append(EdgeBetween(*skins.drawn.bend1Skin, {104, 0, 0}, {104, -6, 6}));
    lying.Append(EdgeBetween(*skins.drawn.bend2Skin, {106, -4, 6}, {106, 60, 6}));
    ASSERT_NE(lying[1], nullptr);
    ASSERT_NE(lying[2], nullptr);
  }
  std::unique_ptr<QRVSmCreateWireIntersectionFlatJoint> Joint(QRVTopData& topData) {
    const CornerCells& cells = skins.drawn;
    return std::make_unique<QRVSmCreateWireIntersectionFlatJoint>(
        factory.Get(), topData, nullptr, cells.skin, cells.bend2Skin, cells.bend1Skin, cells.corner,
        cells.edge2, cells.edge1, 2.0, 0.4, 0.4, lying);
  }
};

// On the support the wire's edges are modifications of the support's face, numbered 1 from the corner;
// on the inter skin they are created, with their two ends, numbered the same way.
TEST_F(CornerWireFlatJointRun, EachModeWritesTheOrdersOfTheSkinsItMakesTheWireOn) {
  struct Case {
    int mode;
    double length;         // of the result
    double interLength;    // of the inter result, 0 without one
    std::size_t modified;  // edges
    std::size_t created;   // cells
  };
  for (const Case c : {Case{1, diagonal + arc, diagonal, 2, 3}, Case{2, diagonal + arc, 0, 2, 0},
                       Case{3, diagonal, 0, 0, 3}}) {
    SCOPED_TRACE(c.mode);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData topData(configuration.Get(), &journal);
    const auto joint = Joint(topData);
    joint->SetComputeMode(c.mode);
    ASSERT_EQ(joint->Run(), 1);
    EXPECT_NEAR(LengthOf(joint->GetResult()), c.length, 1e-6);
    EXPECT_NEAR(LengthOf(joint->GetInterResultBody()), c.interLength, 1e-6);

    const auto modifications = AllOrdersOf(journal, QRVKBWJournal::Modification);
    ASSERT_EQ(modifications.size(), c.modified);
    for (const QRVKBWJournalItem* order : modifications) {
      ASSERT_EQ(order->GetOldObjects().Size(), 1);
      EXPECT_EQ(order->GetOldObjects()[1], skins.drawn.bend2);
      ASSERT_NE(order->GetAssociatedInfo(), nullptr);
      // Number 1 is the edge at the corner.
      EXPECT_EQ(order->GetAssociatedInfo()->GetNumber() == 1,
                Touches(order->GetConstructedObject(), skins.drawn.corner));
    }
    const auto creations = AllOrdersOf(journal, QRVKBWJournal::Creation);
    ASSERT_EQ(creations.size(), c.created);
    int numbered = 0;
    for (const QRVKBWJournalItem* order : creations) {
      EXPECT_TRUE(order->GetOldObjects().IsEmpty());
      if (order->GetAssociatedInfo()) {
        ++numbered;
        EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), 1);
      }
    }
    EXPECT_EQ(numbered, c.created ? 1 : 0);
  }
}

// The record holds the corner's cells, the shape, both K-factors and the lying edges after the values of
// every corner wire; read back, the operator writes the same record and makes the same joint. A record cut
// short fails to load.
TEST_F(CornerWireFlatJointRun, ARecordRebuildsTheSameJoint) {
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  const CornerCells& cells = skins.drawn;
  QRVSmCreateWireIntersectionFlatJoint joint(factory.Get(), topData, nullptr, cells.skin, cells.bend2Skin,
                                             cells.bend1Skin, cells.corner, cells.edge2, cells.edge1, 2.0,
                                             0.4, 0.45, lying);
  joint.SetComputeMode(QRVSmCreateWireIntersection::BothMode);

  const std::vector<std::uint8_t> bytes = RecordOf(joint);
  const std::unique_ptr<QRVTopOperator> read = Rebuilt(*factory, bytes);
  auto* rebuilt = dynamic_cast<QRVSmCreateWireIntersectionFlatJoint*>(read.get());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(std::string(rebuilt->GetOperatorId().ConvertToChar()), "QRVSmCreateWireIntersectionFlatJoint");
  EXPECT_EQ(RecordOf(*rebuilt), bytes);
  EXPECT_EQ(rebuilt->GetSupport(), cells.bend2Skin);
  EXPECT_EQ(rebuilt->GetInterBody(), cells.bend1Skin);
  EXPECT_EQ(rebuilt->GetStartVertex(), cells.corner);
  EXPECT_EQ(rebuilt->GetEdge(), cells.edge2);
  EXPECT_EQ(rebuilt->GetInterEdge(), cells.edge1);
  EXPECT_EQ(rebuilt->GetShapeBody(), cells.skin);
  EXPECT_DOUBLE_EQ(rebuilt->GetSupportKFactor(), 0.4);
  EXPECT_DOUBLE_EQ(rebuilt->GetInterKFactor(), 0.45);
  ASSERT_EQ(rebuilt->GetLyingEdges().Size(), 2);
  EXPECT_EQ(rebuilt->GetLyingEdges()[1], lying[1]);
  EXPECT_EQ(rebuilt->GetLyingEdges()[2], lying[2]);

  ASSERT_EQ(joint.Run(), 1);
  ASSERT_EQ(rebuilt->Run(), 1);
  EXPECT_NEAR(LengthOf(rebuilt->GetResult()), diagonal + arc, 1e-6);
  EXPECT_NEAR(LengthOf(rebuilt->GetResult()), LengthOf(joint.GetResult()), 1e-9);
  EXPECT_NEAR(LengthOf(rebuilt->GetInterResultBody()), LengthOf(joint.GetInterResultBody()), 1e-9);

  for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 30) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
    EXPECT_THROW(Rebuilt(*factory, cut), QRVException) << kept << " of " << bytes.size() << " bytes";
  }
}

}  // namespace
