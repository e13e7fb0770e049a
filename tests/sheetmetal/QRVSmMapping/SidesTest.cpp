// The side of a profile on the bottom skin of a plate 100 x 60 x 2: a closed square on the one face
// comes back oriented along the piece it bounds, with the side read on its first edge; a profile over
// two faces comes back as a copy, its closed wires round what they cut out; a band on one face is cut
// out when its sides already say so; a body that is not a curve gives nothing.
#include <gtest/gtest.h>

#include <memory>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVHybDisconnect.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmStreamFactory.h"
#include "QRVZLPTopSides.h"
#include "SheetFixtures.h"

namespace {

class Sides : public testing::Test {
 protected:
  QRVBody* OnTheSkin(const std::vector<QRVMathPoint>& points, QRVBody* skin) {
    QRVBody* profile = Polyline(*factory, points);
    for (QRVCell* face : skin->GetAllCells(2)) LayOn(*profile, static_cast<QRVFace&>(*face), *skin);
    return profile;
  }
  std::unique_ptr<QRVZLPTopSides> Run(QRVBody* profile, QRVBody* support) {
    std::unique_ptr<QRVZLPTopSides> op(QRVCreateZLPTopSides(factory.Get(), &topData, profile, support));
    EXPECT_EQ(op->Run(), 0);
    return op;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet plate = MakeSheet(*factory, {.first = 100, .width = 60, .thickness = 2});
};

// The piece inside the square is the one its edges bound; they run against that piece's loop, so that
// the side, on the right of the first edge, points into the square.
TEST_F(Sides, AClosedProfileOnOneFaceIsOrientedAlongThePieceItBounds) {
  QRVBody* square =
      OnTheSkin({{20, 20, 0}, {40, 20, 0}, {40, 40, 0}, {20, 40, 0}, {20, 20, 0}}, plate.bottom);
  const auto op = Run(square, plate.bottom);
  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetDomainCount(), 1);
  const auto* wire = dynamic_cast<QRVWire*>(result->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_TRUE(wire->IsClosed());
  ASSERT_EQ(wire->GetCellCount(), 4);
  for (QRVCell* edge : wire->GetCells()) EXPECT_TRUE(edge->BelongsTo(square)) << "the profile's own edges";

  short sign = 1;
  auto* first = static_cast<QRVEdge*>(wire->GetCell(1, &sign));
  double point[3], direction[3];
  op->GetSideDirection(point, direction);
  const QRVMathPoint mid(point[0], point[1], point[2]);
  const QRVMathVector side(direction[0], direction[1], direction[2]);
  EXPECT_NEAR(mid.DistanceTo(first->GetOwnPoint()), 0, 1e-9) << "the mid-point of the first edge";
  EXPECT_NEAR(side.Norm(), 1, 1e-12);
  EXPECT_NEAR(side.GetZ(), 0, 1e-12) << "in the face's plane";
  const QRVMathVector along = (first->GetPointAt(QRVEdge::End) - first->GetPointAt(QRVEdge::Start)) * sign;
  EXPECT_NEAR(side * along, 0, 1e-9);
  EXPECT_LT((mid + side * 5.0).DistanceTo({30, 30, 0}), mid.DistanceTo({30, 30, 0}));

  // Every cell of the profile is kept.
  journal.Tass();
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Keep).size(), 8u);
  EXPECT_TRUE(OrdersOf(journal, QRVKBWJournal::Deletion).empty());
}

TEST_F(Sides, AProfileOverTwoFacesIsCopiedAsItIs) {
  QRVKBWJournalList cut(configuration);
  QRVTopData cutData(configuration, &cut);
  const std::unique_ptr<QRVHybDisconnect> split(QRVCreateTopDisconnectShell(
      factory.Get(), &cutData, plate.bottom, Polyline(*factory, {{50, 0, 0}, {50, 60, 0}})));
  split->Run();
  QRVBody* skin = split->GetResult();
  ASSERT_EQ(skin->GetCellCount(2), 2);
  QRVBody* across = OnTheSkin({{30, 30, 0}, {50, 30, 0}, {70, 30, 0}}, skin);
  const auto op = Run(across, skin);
  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, across);
  ASSERT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(result->GetDomain(1)->GetCellCount(), 2);
  EXPECT_EQ(result->IsLyingOn(skin), 2);
  journal.Tass();
  EXPECT_TRUE(OrdersOf(journal, QRVKBWJournal::Keep).empty());
  EXPECT_TRUE(OrdersOf(journal, QRVKBWJournal::Deletion).empty());
  double point[3], direction[3];
  op->GetSideDirection(point, direction);
  EXPECT_NEAR(QRVMathPoint(point[0], point[1], point[2]).DistanceTo({40, 30, 0}), 0, 1e-9);
  EXPECT_NEAR(std::abs(direction[1]), 1, 1e-12) << "across the first edge";
}

TEST_F(Sides, OnlyACurveBodyHasASide) {
  const auto op = Run(plate.bottom, plate.bottom);
  EXPECT_EQ(op->GetResult(), nullptr);
  QRVTopData bare(nullptr, nullptr);
  const std::unique_ptr<QRVZLPTopSides> unconfigured(QRVCreateZLPTopSides(
      factory.Get(), &bare, OnTheSkin({{30, 30, 0}, {50, 30, 0}}, plate.bottom), plate.bottom));
  try {
    unconfigured->Run();
    ADD_FAILURE() << "a run without configuration throws";
  } catch (const QRVException& caught) {
    EXPECT_STREQ(caught.Error()->GetMsgKey(), "QRVZLPMapping_ERR_0001");
  }
}

// The loader takes the first referred object as the support: a record that names an edge there is of
// something else and gives no operator, while the stream goes on after it.
TEST_F(Sides, ARecordWhoseSupportIsNotABodyGivesNoOperator) {
  QRVBody* profile = OnTheSkin({{30, 30, 0}, {50, 30, 0}}, plate.bottom);
  const struct {
    bool edgeFirst;
    bool loads;
  } rows[] = {{false, true}, {true, false}};
  for (const auto& [edgeFirst, loads] : rows) {
    const std::unique_ptr<QRVZLPTopSides> op(
        QRVCreateZLPTopSides(factory.Get(), &topData, profile, plate.bottom));
    if (edgeFirst) op->AddInputObject(plate.bottom->GetAllCells(1)[1], QRVTopOperator::Referred);
    op->RequireDefinitionOfInputAndOutputObjects();
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(op->IsRecordable(level, version));
    QRVKBWStream stream;
    replay->WriteOperator(stream, "QRVZLPTopSides", version,
                          [&](QRVKBWStream& record) { op->WriteInput(record); });
    QRVKBWStream reader(stream.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    const std::unique_ptr<QRVTopOperator> rebuilt(
        QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader));
    EXPECT_EQ(rebuilt != nullptr, loads) << edgeFirst;
    EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());
  }
}

}  // namespace

namespace {

// What the profile cuts out lies on the right of every edge of the result, about the skin's normal +z: a
// square over the two halves of the skin split at x = 50, drawn either way round, and the band between
// x = 29 and x = 31 on the one face, its two sides running against each other as a thickened line brings
// them. Two sides that leave the band on their left bound a piece that is kept.
struct CutCase {
  const char* name;
  bool split;                                    // the skin in two faces at x = 50
  std::vector<std::vector<QRVMathPoint>> wires;  // the profile's wires
  QRVMathPoint inside;                           // a point of the piece cut out, or of the one kept
  bool cutOut;
};
void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }
class SidesOfACut : public Sides, public testing::WithParamInterface<CutCase> {};

TEST_P(SidesOfACut, PutWhatIsCutOutOnTheRight) {
  const CutCase& c = GetParam();
  QRVBody* skin = plate.bottom;
  if (c.split) {
    QRVKBWJournalList cut(configuration);
    QRVTopData cutData(configuration, &cut);
    const std::unique_ptr<QRVHybDisconnect> split(QRVCreateTopDisconnectShell(
        factory.Get(), &cutData, plate.bottom, Polyline(*factory, {{50, 0, 0}, {50, 60, 0}})));
    split->Run();
    skin = split->GetResult();
    ASSERT_EQ(skin->GetCellCount(2), 2);
  }
  QRVBody* profile = factory->CreateBody();
  for (const auto& points : c.wires)
    for (QRVDomain* domain : OnTheSkin(points, skin)->GetDomains()) profile->AddDomain(*domain);
  const auto op = Run(profile, skin);
  QRVBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetDomainCount(), static_cast<int>(c.wires.size()));
  int edges = 0;
  for (QRVDomain* domain : result->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign = 1;
      auto* edge = static_cast<QRVEdge*>(domain->GetCell(position, &sign));
      const QRVMathPoint mid = edge->GetOwnPoint();
      const QRVMathVector along = (edge->GetPointAt(QRVEdge::End) - edge->GetPointAt(QRVEdge::Start)) * sign;
      const QRVMathVector right = along ^ QRVMathVector(0, 0, 1);
      const bool towards =
          (mid + right * (0.5 / right.Norm())).DistanceTo(c.inside) < mid.DistanceTo(c.inside);
      EXPECT_EQ(towards, c.cutOut) << "edge at " << mid.GetX() << ", " << mid.GetY();
      ++edges;
    }
  EXPECT_GT(edges, 0);
  double point[3], direction[3];
  op->GetSideDirection(point, direction);
  const QRVMathPoint at(point[0], point[1], point[2]);
  const QRVMathVector side(direction[0], direction[1], direction[2]);
  EXPECT_EQ((at + side * 0.5).DistanceTo(c.inside) < at.DistanceTo(c.inside), c.cutOut) << "the side arrow";
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, SidesOfACut,
    testing::Values(
        CutCase{"SquareOverTwoFacesAnticlockwise",
                true,
                {{{40, 20, 0}, {50, 20, 0}, {60, 20, 0}, {60, 40, 0}, {50, 40, 0}, {40, 40, 0}, {40, 20, 0}}},
                {50, 30, 0},
                true},
        CutCase{"SquareOverTwoFacesClockwise",
                true,
                {{{40, 20, 0}, {40, 40, 0}, {50, 40, 0}, {60, 40, 0}, {60, 20, 0}, {50, 20, 0}, {40, 20, 0}}},
                {50, 30, 0},
                true},
        CutCase{"BandOnOneFace",
                false,
                {{{29, 0, 0}, {29, 60, 0}}, {{31, 60, 0}, {31, 0, 0}}},
                {30, 30, 0},
                true},
        CutCase{"TwoSidesKeepingTheBand",
                false,
                {{{29, 60, 0}, {29, 0, 0}}, {{31, 0, 0}, {31, 60, 0}}},
                {30, 30, 0},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
