#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QRVError.h"
#include "QRVKBWJournalItem.h"
#include "QRVTestParamNames.h"
#include "QRVTopOpInError.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"
#include "sheet/QRVTrimByThick.h"

namespace {
// The trim of a sheet by a shape laid on one of its skins, run with a journal.
struct Trim {
  QRVKBWJournalList journal;
  QRVTopData topData{nullptr, &journal};
  std::unique_ptr<QRVTrimByThick> op;
  QRVBody* result = nullptr;

  Trim(QRVBody* shape, const Sheet& sheet, bool fromTop = false) {
    const double t = sheet.shape.thickness;
    op.reset(QRVCreateTrimByThick(&topData, shape, sheet.solid, fromTop ? sheet.top : sheet.bottom,
                                  fromTop ? t : 0, fromTop ? 0 : t));
  }
  Trim& Keep(QRVBody* wires, short side, QRVShell* shell = nullptr) {
    for (QRVEdge* edge : EdgesOf(*wires)) op->SetSideForSplittingEdge(edge, shell, side);
    return *this;
  }
  // A failure names the place that raised it.
  QRVBody* Run() {
    try {
      op->Run();
    } catch (const QRVException& failure) {
      ADD_FAILURE() << failure.what() << " at " << failure.Error()->GetSource() << ":"
                    << failure.Error()->GetLine();
      throw;
    }
    return result = op->GetResult();
  }
  std::size_t Count(QRVKBWJournal::Type type) const { return OrdersOf(journal, type).size(); }
};

constexpr double kHoleVolume = 12000 - QRVPI * 25 * 2;

TEST(TrimByThick, CutsAHoleWithTwoHalfCylindersAndKeepsTheSideFaces) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* hole = Circle(factory, {50, 30, 0}, {0, 0, 1}, 5, {1, 0, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(hole, sheet);
  QRVBody* result = trim.Keep(hole, -1).Run();

  ExpectSoundSolid(*result, kHoleVolume);
  EXPECT_EQ(result->GetCellCount(2), 8);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Modification), 2u);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Creation), 2u);
  int shared = 0;
  for (QRVFace* face : FacesOf(*sheet.solid)) shared += result->Contains(face);
  EXPECT_EQ(shared, 4);
}

TEST(TrimByThick, KeepsTheDiscWithSideOne) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* hole = Circle(factory, {50, 30, 0}, {0, 0, 1}, 5, {1, 0, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(hole, sheet);
  QRVBody* result = trim.Keep(hole, 1).Run();

  ExpectSoundSolid(*result, QRVPI * 25 * 2);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Deletion), 4u);
}
// A circle in the first wall that touches the edge between the wall and the bend at one point: the
// wall's boundary passes that vertex twice, and keeps its outline and the circle as two loops through it.
TEST(TrimByThick, CutsACircleThatTouchesAnEdgeOfTheSkinAtOnePoint) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {.angle = QRVPIBY2, .second = 20});
  QRVBody* hole = Circle(factory, {5, 30, 0}, {0, 0, 1}, 5, {-1, 0, 0});
  LayOn(*hole, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(hole, sheet);
  QRVBody* result = trim.Keep(hole, -1).Run();

  ExpectSoundSolid(*result, sheet.Volume() - QRVPI * 25 * 2);
  QRVFace* wall = FaceAt(*result, {50, 30, 0});
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->GetLoopCount(), 2);
}

// The solid is left as it was: same cells, still sound.
void ExpectUntouched(const Sheet& sheet, int faces, int edges) {
  EXPECT_EQ(sheet.solid->GetCellCount(2), faces);
  EXPECT_EQ(sheet.solid->GetCellCount(1), edges);
  ExpectSoundSolid(*sheet.solid, sheet.Volume());
}

// A trim of the plate along the wire, kept on one side, that throws the key, names the wire's one edge as
// the tricky cell, journals nothing and leaves the plate as it was. The codes of the tricky cells.
QRVRawCollint ExpectRefusedLeavingTheSolidAlone(QRVBody* wire, const Sheet& sheet, const char* key) {
  Trim trim(wire, sheet);
  trim.Keep(wire, 1);
  try {
    trim.op->Run();
    ADD_FAILURE() << "no throw";
  } catch (const QRVException& failure) {
    auto* error = dynamic_cast<QRVTopOpInError*>(failure.Error());
    EXPECT_NE(error, nullptr);
    if (error) {
      EXPECT_STREQ(error->GetMsgKey(), key);
    }
  }
  QRVListPtrQRVCell cells;
  QRVRawCollint codes;
  trim.op->GetTrickyCellsToThick(cells, codes);
  EXPECT_EQ(cells.Size(), 1);
  if (cells.Size() == 1) {
    EXPECT_EQ(cells[1], EdgesOf(*wire).front());
  }
  EXPECT_EQ(trim.journal.GetEntryCount(), 0);
  ExpectUntouched(sheet, 6, 12);
  return codes;
}

// A wire edge declared for a cut that lies on no cell of the solid is a cut that cannot be made: left out,
// the trim would keep material that the shape removes.
TEST(TrimByThick, ThrowsOnAWireEdgeThatLiesOnNothingAndLeavesTheSolidAlone) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* wire = Polyline(factory, {{50, 0, 0}, {50, 60, 0}});
  ExpectRefusedLeavingTheSolidAlone(wire, sheet, "QRVSystemError_ERR_5507");
}

TEST(TrimByThick, ThrowsOnAWireThatStopsInsideAFaceAndLeavesTheSolidAlone) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* wire = Polyline(factory, {{50, 0, 0}, {50, 30, 0}});
  LayOn(*wire, *sheet.bottomFaces[0], *sheet.solid);
  const QRVRawCollint codes =
      ExpectRefusedLeavingTheSolidAlone(wire, sheet, "TopOpInShellInconsistentLyingOnSides_ERR_6577");
  ASSERT_EQ(codes.Size(), 1);
  EXPECT_EQ(codes[1], 1);
}

// Half a circle laid on the wall of a bent sheet, from its bottom border y = 0 round to the point 6.1e-4
// past the bend line x = 0 on that border, whose end is taken for the corner where the wall, the bend and
// the side meet, 6.1e-4 off: the arc crosses the bend line at 0.63 degrees, 0.11 from that corner, and
// comes back to it from the bend's side. Traced, the wall's piece outside the arc would cross itself
// there; the cut fails with the general error rather than hand back a face that the checker refuses.
TEST(TrimByThick, RefusesAnArcWhoseEndIsTakenForACornerBeyondTheLineItCrosses) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {.angle = QRVPIBY2, .second = 20});
  constexpr double centre = 10, overhang = 6.1e-4;
  WireDrawing arc(factory, {2 * centre + overhang, 0, 0});
  arc.ArcAbout({centre, 0, 0}, {0, 0, 1}, QRVPI);
  QRVBody* wire = arc.Body();
  LayOn(*wire, *sheet.bottomFaces[0], *sheet.solid);
  QRVVertex* corner = nullptr;
  for (QRVCell* vertex : sheet.bottomFaces[0]->GetAllCells(0))
    if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo({0, 0, 0}) < 1e-9)
      corner = static_cast<QRVVertex*>(vertex);
  ASSERT_NE(corner, nullptr);
  for (QRVCell* vertex : wire->GetAllCells(0))
    if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo({-overhang, 0, 0}) < 1e-9)
      vertex->AddCarrier(*corner);

  Trim trim(wire, sheet);
  QRVEdge* edge = EdgesOf(*wire).front();
  trim.op->SetSideForSplittingEdge(edge, nullptr, SideKeeping(*edge, {0, 0, 1}, {centre, 30, 0}));
  try {
    trim.op->Run();
    ADD_FAILURE() << "no throw";
    if (trim.op->GetResult()) {
      EXPECT_TRUE(QRVIsValidBody(*trim.op->GetResult()));
    }
  } catch (const QRVException& failure) {
    auto* error = dynamic_cast<QRVTopOpInError*>(failure.Error());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->GetMsgKey(), "TopOpInShellCurrentRestriction_ERR_6560");
  }
  EXPECT_EQ(trim.journal.GetEntryCount(), 0);
}

// A flange on the plate's bottom border, turning through 90 degrees towards +z: the profile runs from
// the guide outwards, along its outer skin, with an inner radius and a leg of 10. Set back, its root lies
// at x inside the bottom face and two closing wires run from the root's ends to the border.
struct FlangeCase {
  const char* name;
  double root, from, to, radius;
  bool reversed;  // the guide along -y
  double volume;
  int faces, modifications, deletions;
};
QRV_PARAM_PRINTER(FlangeCase)

QRVBody* FlangeShape(QRVGeoFactory& factory, const FlangeCase& flange, double t, QRVEdge*& rootEdge,
                     std::vector<QRVBody*>& closing) {
  const double outer = flange.radius + t, y = flange.reversed ? flange.to : flange.from;
  WireDrawing profile(factory, {flange.root, y, 0});
  profile.ArcAbout({flange.root, y, outer}, {0, -1, 0}, QRVPIBY2)
      .LineTo({flange.root + outer, y, outer + 10});
  QRVBody* shell = Sweep(factory, profile.Body(), {flange.root, y, 0},
                         {flange.root, flange.reversed ? flange.from : flange.to, 0});
  rootEdge = EdgeBetween(*shell, {flange.root, flange.from, 0}, {flange.root, flange.to, 0});
  QRVBody* shape = factory.CreateBody();
  shape->AddDomain(*ShellOf(*shell));
  if (flange.root < 100)
    for (double end : {flange.from, flange.to}) {
      closing.push_back(Polyline(factory, {{flange.root, end, 0}, {100, end, 0}}));
      shape->AddDomain(*closing.back()->GetDomain(1));
    }
  return shape;
}

class Flange : public testing::TestWithParam<FlangeCase> {};

TEST_P(Flange, IsSewnToThePlateAlongItsRoot) {
  const FlangeCase& flange = GetParam();
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVEdge* root = nullptr;
  std::vector<QRVBody*> closing;
  QRVBody* shape = FlangeShape(factory, flange, 2, root, closing);
  LayOn(*shape, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(shape, sheet);
  QRVShell* skin = ShellOf(*sheet.bottom);
  const QRVMathPoint plate(50, 30, 0);
  trim.op->SetSideForSplittingEdge(root, skin, SideKeeping(*root, {0, 0, 1}, plate));
  trim.op->SetCoefOriForShellToThick(ShellOf(*shape), flange.reversed ? -1 : 1);
  // A closing wire keeps the sheet beside the notch.
  for (QRVBody* wire : closing)
    for (QRVEdge* edge : EdgesOf(*wire)) {
      const QRVMathPoint beside =
          edge->GetOwnPoint() + QRVMathVector(0, edge->GetOwnPoint().GetY() < 30 ? -5 : 5, 0);
      trim.op->SetSideForSplittingEdge(edge, skin, SideKeeping(*edge, {0, 0, 1}, beside));
    }
  QRVBody* result = trim.Run();

  ExpectSoundSolid(*result, flange.volume);
  EXPECT_EQ(result->GetCellCount(2), flange.faces);
  EXPECT_EQ(trim.Count(QRVKBWJournal::Modification), static_cast<std::size_t>(flange.modifications));
  EXPECT_EQ(trim.Count(QRVKBWJournal::Deletion), static_cast<std::size_t>(flange.deletions));
  // Info 1 is on the outer radius and info 2 on the inner one, which a bend of radius 0 lacks.
  for (const QRVKBWJournalItem* order : OrdersOf(trim.journal, QRVKBWJournal::Creation)) {
    const int info = order->GetAssociatedInfo()->GetNumber();
    const auto* face = static_cast<const QRVFace*>(order->GetConstructedObject());
    if (RadiusOf(*face) > 0) {
      EXPECT_DOUBLE_EQ(RadiusOf(*face), info == 1 ? flange.radius + 2 : flange.radius);
    }
  }
}

constexpr double kBend(double radius, double width) {
  return QRVPI / 4 * ((radius + 2) * (radius + 2) - radius * radius) * width;
}

INSTANTIATE_TEST_SUITE_P(
    OnThePlate, Flange,
    testing::Values(FlangeCase{"WholeEdge", 100, 0, 60, 3, false, 12000 + kBend(3, 60) + 1200, 14, 0, 1},
                    FlangeCase{"WholeEdgeAlongMinusY", 100, 0, 60, 3, true, 12000 + kBend(3, 60) + 1200, 14,
                               0, 1},
                    FlangeCase{"Limited", 100, 10, 40, 3, false, 12000 + kBend(3, 30) + 600, 16, 4, 0},
                    FlangeCase{"SetBack", 95, 10, 40, 3, false, 12000 - 300 + kBend(3, 30) + 600, 18, 4, 0},
                    FlangeCase{"RadiusZero", 100, 0, 60, 0, false, 12000 + kBend(0, 60) + 1200, 13, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// A flat bend of 90 degrees centred on x = 60, of inner radius 3 and K = 0.5: its developed length is
// 4 pi / 2, so its fences lie at 60 -+ pi.
constexpr double kFixedFence = 60 - QRVPI, kMovingFence = 60 + QRVPI;

// The folded view: the sheet and a whole moved copy of it, turned about the bend's axis after the
// bend's length is taken out; one straight edge of the bend's outer cylinder lies on each.
TEST(TrimByThick, JoinsASheetAndItsMovedCopyThroughAThickenedBend) {
  QRVGeoFactory factory;
  const Sheet fixed = MakeSheet(factory, {});
  const QRVMathTransformation turn(QRVPIBY2,
                                   QRVMathLine(QRVMathPoint(kFixedFence, 0, 5), QRVMathVector(0, -1, 0)));
  const Placement moving{turn * QRVMathTransformation(QRVMathVector(kFixedFence - kMovingFence, 0, 0))};
  const Sheet copy = MakeSheet(factory, {}, moving);
  const auto [solid, skin] = Together(factory, fixed, copy);

  WireDrawing profile(factory, {kFixedFence, 0, 0});
  profile.ArcAbout({kFixedFence, 0, 5}, {0, -1, 0}, QRVPIBY2);
  QRVBody* bend = Sweep(factory, profile.Body(), {kFixedFence, 0, 0}, {kFixedFence, 60, 0});
  LayOn(*bend, *fixed.bottomFaces[0], *solid);
  LayOn(*bend, *copy.bottomFaces[0], *solid);
  QRVEdge* start = EdgeBetween(*bend, {kFixedFence, 0, 0}, {kFixedFence, 60, 0});
  QRVEdge* end = EdgeBetween(*bend, {kFixedFence + 5, 0, 5}, {kFixedFence + 5, 60, 5});

  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(&topData, bend, solid, skin, 0, 2));
  // The shell given for the second edge is the first one's, and only breaks ties.
  trim->SetSideForSplittingEdge(start, ShellOf(*fixed.bottom), SideKeeping(*start, {0, 0, 1}, {10, 30, 0}));
  trim->SetSideForSplittingEdge(end, ShellOf(*fixed.bottom),
                                SideKeeping(*end, moving.Along(0, 0, 1), moving(kMovingFence + 10, 30, 0)));
  trim->SetCoefOriForShellToThick(ShellOf(*bend), 1);
  trim->Run();
  QRVBody* result = trim->GetResult();

  EXPECT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(result->GetCellCount(2), 14);
  ExpectSoundSolid(*result, 12000);
}

// The flat view: a strip on the skin takes the place of the sheet's old material, and its ends, which
// lie on borders, get side faces of their own.
TEST(TrimByThick, RebuildsAStripOfTheSkinAsSeparateFaces) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* strip = Sweep(factory, Polyline(factory, {{kFixedFence, 0, 0}, {kMovingFence, 0, 0}}),
                         {kFixedFence, 0, 0}, {kFixedFence, 60, 0});
  LayOn(*strip, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(strip, sheet);
  for (double x : {kFixedFence, kMovingFence}) {
    QRVEdge* edge = EdgeBetween(*strip, {x, 0, 0}, {x, 60, 0});
    trim.op->SetSideForSplittingEdge(edge, ShellOf(*sheet.bottom),
                                     SideKeeping(*edge, {0, 0, 1}, {x < 60 ? 0.0 : 100.0, 30, 0}));
  }
  QRVBody* result = trim.Run();

  EXPECT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(result->GetCellCount(2), 14);
  ExpectSoundSolid(*result, 12000);
}
}  // namespace

namespace {
// Unfolding a whole-edge flange with K = 0.5: its bend develops to 2 pi, between a flanged plate and a
// copy of it whose leg lies flat beyond the bend. The fences are the existing tangent edges and
// thickness edges, so nothing is split: each flood takes the rest of its own lump.
TEST(TrimByThick, UnfoldsAFlangeBetweenTwoLumpsOnTheirOwnTangentEdges) {
  QRVGeoFactory factory;
  constexpr double kDeveloped = 2 * QRVPI;
  const FlangedPlate folded = MakeFlangedPlate(factory);
  const QRVMathTransformation flatten(QRVPIBY2, QRVMathLine(QRVMathPoint(100, 0, 5), QRVMathVector(0, 1, 0)));
  const Placement moving{QRVMathTransformation(QRVMathVector(kDeveloped, 0, 0)) * flatten};
  const FlangedPlate copy = MakeFlangedPlate(factory, moving);
  QRVBody* solid = factory.CreateBody();
  solid->AddDomain(*folded.solid->GetDomain(1));
  solid->AddDomain(*copy.solid->GetDomain(1));
  QRVBody* skin = factory.CreateBody();
  QRVShell* shell = skin->CreateShell();
  for (const FlangedPlate* part : {&folded, &copy})
    for (QRVFace* face : part->bottomSkin) shell->AddCell(*face, 1);
  skin->AddDomain(*shell);

  QRVBody* strip =
      Sweep(factory, Polyline(factory, {{100, 0, 0}, {100 + kDeveloped, 0, 0}}), {100, 0, 0}, {100, 60, 0});
  LayOn(*strip, *folded.bottomSkin[0], *solid);
  LayOn(*strip, *copy.bottomSkin[2], *solid);
  QRVKBWJournalList journal;
  const QRVTopData topData(nullptr, &journal);
  std::unique_ptr<QRVTrimByThick> trim(QRVCreateTrimByThick(&topData, strip, solid, skin, 0, 2));
  QRVEdge* fixed = EdgeBetween(*strip, {100, 0, 0}, {100, 60, 0});
  QRVEdge* moved = EdgeBetween(*strip, {100 + kDeveloped, 0, 0}, {100 + kDeveloped, 60, 0});
  trim->SetSideForSplittingEdge(fixed, nullptr, SideKeeping(*fixed, {0, 0, 1}, {50, 30, 0}));
  trim->SetSideForSplittingEdge(moved, nullptr, SideKeeping(*moved, {0, 0, 1}, {110, 30, 0}));
  trim->Run();
  QRVBody* result = trim->GetResult();

  EXPECT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(result->GetCellCount(2), 14);
  ExpectSoundSolid(*result, (100 + kDeveloped + 10) * 60 * 2);
  int same = 0;
  for (QRVFace* face : FacesOf(*solid)) same += result->Contains(face);
  EXPECT_EQ(same, 10);
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Deletion).size(), 18u);
}
}  // namespace

namespace {
// Four hundred holes in one pass: each gets its two half cylinders, and nothing else changes.
TEST(TrimByThick, CutsFourHundredHolesInOnePass) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {200, 200, 2});
  QRVBody* circles = factory.CreateBody();
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      QRVBody* circle = Circle(factory, {10.0 * i + 5, 10.0 * j + 5, 0}, {0, 0, 1}, 3, {1, 0, 0});
      for (QRVCell* cell : circle->GetAllCells(-1)) cell->AddCarrier(*sheet.bottomFaces[0]);
      circles->AddDomain(*circle->GetDomain(1));
    }
  Trim trim(circles, sheet);
  QRVBody* result = trim.Keep(circles, -1).Run();

  ExpectSoundSolid(*result, 200 * 200 * 2 - 400 * QRVPI * 9 * 2);
  EXPECT_EQ(result->GetCellCount(2), 6 + 800);
}
}  // namespace

namespace {
// A disconnecting edge across the plate splits both skins and the two side faces it reaches, removes
// nothing and keeps one lump; each piece is reported with the order type and info of its side.
TEST(TrimByThick, DisconnectsAlongAnEdgeWithTheOrdersOfEachSide) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* wire = Polyline(factory, {{50, 0, 0}, {50, 60, 0}});
  LayOn(*wire, *sheet.bottomFaces[0], *sheet.solid);
  QRVEdge* edge = EdgesOf(*wire).front();
  Trim trim(wire, sheet);
  const QRVKBWJournalInfo left(7), right(8);
  trim.op->SetDisconnectingEdge(edge, nullptr, QRVKBWJournal::Modification, &left, QRVKBWJournal::Creation,
                                &right);
  QRVBody* result = trim.Run();

  ASSERT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(result->GetCellCount(2), 10);
  ExpectSoundSolid(*result, 12000);
  // Left of an edge along +y on the bottom face is -x.
  for (const auto type : {QRVKBWJournal::Modification, QRVKBWJournal::Creation}) {
    const std::vector<const QRVKBWJournalItem*> orders = OrdersOf(trim.journal, type);
    ASSERT_EQ(orders.size(), 4u);
    for (const QRVKBWJournalItem* order : orders) {
      const auto* piece = static_cast<const QRVCell*>(order->GetConstructedObject());
      EXPECT_EQ(piece->GetOwnPoint().GetX() < 50, type == QRVKBWJournal::Modification);
      EXPECT_EQ(order->GetAssociatedInfo()->GetNumber(), type == QRVKBWJournal::Modification ? 7 : 8);
      const auto* from = static_cast<const QRVCell*>(order->GetFirstObjs()[order->GetFirstObjs().Size()]);
      if (type == QRVKBWJournal::Creation) {
        EXPECT_EQ(order->GetFirstObjs().Size(), 2);
        // From the old face and the edge, or on a side face the edge's vertex.
        EXPECT_EQ(from->GetDimension(), std::abs(piece->GetOwnPoint().GetZ() - 1) < 1e-9 ? 0 : 1);
      }
    }
  }
}
}  // namespace

namespace {
// A strip of the bottom face on the bottom face's own surface object, from x0 to x1 across the plate.
QRVBody* StripOnTheSkin(QRVGeoFactory& factory, const Sheet& sheet, double x0, double x1) {
  return SkinOnSurfaceOf(factory, *sheet.bottomFaces[0],
                         *Polyline(factory, {{x0, 0, 0}, {x1, 0, 0}, {x1, 60, 0}, {x0, 60, 0}, {x0, 0, 0}}));
}

struct SimplifyCase {
  const char* name;
  short mode;
  int faces, edges, merges;
};
QRV_PARAM_PRINTER(SimplifyCase)

class SimplifyAroundTheBorder : public testing::TestWithParam<SimplifyCase> {};

// Mode 1 merges the strip's near and far faces with the sheet's across its splitting edges, since they
// share a surface object; modes 2 and 3 also merge the side faces at the ends of those edges and drop the
// vertices left inside the border lines, which gives the plate's box back.
TEST_P(SimplifyAroundTheBorder, MergesWhatTheModeAsksFor) {
  const SimplifyCase& mode = GetParam();
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* strip = StripOnTheSkin(factory, sheet, kFixedFence, kMovingFence);
  LayOn(*strip, *sheet.bottomFaces[0], *sheet.solid);
  Trim trim(strip, sheet);
  for (double x : {kFixedFence, kMovingFence}) {
    QRVEdge* edge = EdgeBetween(*strip, {x, 0, 0}, {x, 60, 0});
    trim.op->SetSideForSplittingEdge(edge, nullptr,
                                     SideKeeping(*edge, {0, 0, 1}, {x < 60 ? 0.0 : 100.0, 30, 0}));
  }
  trim.op->SetSimplifyAroundBorderLyingOn(mode.mode);
  QRVBody* result = trim.Run();

  ExpectSoundSolid(*result, 12000);
  EXPECT_EQ(result->GetCellCount(2), mode.faces);
  EXPECT_EQ(result->GetCellCount(1), mode.edges);
  const std::vector<const QRVKBWJournalItem*> merges = OrdersOf(trim.journal, QRVKBWJournal::Merge);
  ASSERT_EQ(merges.size(), static_cast<std::size_t>(mode.merges));
  // The skins merge from the shape's face and the sheet's pieces, with info 1 below and 2 above.
  for (const QRVKBWJournalItem* merge : merges) {
    EXPECT_EQ(merge->GetFirstObjs()[1], FacesOf(*strip).front());
    const double z = static_cast<const QRVCell*>(merge->GetConstructedObject())->GetOwnPoint().GetZ();
    EXPECT_EQ(merge->GetAssociatedInfo()->GetNumber(), z < 1 ? 1 : 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SimplifyAroundTheBorder,
                         testing::Values(SimplifyCase{"None", 0, 14, 28, 0},
                                         SimplifyCase{"SkinFaces", 1, 10, 24, 2},
                                         SimplifyCase{"AllFaces", 2, 6, 12, 2},
                                         SimplifyCase{"AllFacesAndVertices", 3, 6, 12, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// Two overlapping plates, 0 <= x <= 100 and 50 <= x <= 150: one solid of their lumps and one skin of their
// bottom skins.
struct OverlappingPlates {
  QRVGeoFactory factory;
  const Sheet left = MakeSheet(factory, {});
  const Sheet right = MakeSheet(factory, {}, {QRVMathTransformation(QRVMathVector(50, 0, 0))});
  const SheetPair both = Together(factory, left, right);

  std::unique_ptr<QRVTrimByThick> TrimBy(QRVBody* shape) const {
    return std::unique_ptr<QRVTrimByThick>(
        QRVCreateTrimByThick(nullptr, shape, both.solid, both.bottom, 0, 2));
  }
  // The two cuts, the first keeping x < 75 and the second x > 75, are sewn to each other without a wall,
  // which makes one lump of the two.
  static void ExpectJoined(QRVTrimByThick& trim) {
    trim.Run();
    QRVBody* result = trim.GetResult();
    ASSERT_EQ(result->GetDomainCount(), 1);
    EXPECT_EQ(result->GetCellCount(2), 10);
    ExpectSoundSolid(*result, 150 * 60 * 2);
  }
};

// A wire at x = 75 on both bottom faces, declared once for each plate.
TEST(TrimByThick, JoinsTwoLumpsAlongAnEdgeDeclaredTwice) {
  OverlappingPlates plates;
  QRVBody* wire = Polyline(plates.factory, {{75, 0, 0}, {75, 60, 0}});
  LayOn(*wire, *plates.left.bottomFaces[0], *plates.both.solid);
  LayOn(*wire, *plates.right.bottomFaces[0], *plates.both.solid);
  QRVEdge* edge = EdgesOf(*wire).front();

  const std::unique_ptr<QRVTrimByThick> trim = plates.TrimBy(wire);
  trim->SetSideForSplittingEdge(edge, ShellOf(*plates.left.bottom),
                                SideKeeping(*edge, {0, 0, 1}, {0, 30, 0}));
  trim->SetSideForSplittingEdge(edge, ShellOf(*plates.right.bottom),
                                SideKeeping(*edge, {0, 0, 1}, {150, 30, 0}));
  OverlappingPlates::ExpectJoined(*trim);
}

// The same join from two coincident wires, one laid on each plate, with opposite kept sides.
TEST(TrimByThick, JoinsTwoLumpsAlongCoincidentWiresWithOppositeSides) {
  OverlappingPlates plates;
  QRVBody* first = Polyline(plates.factory, {{75, 0, 0}, {75, 60, 0}});
  QRVBody* second = Polyline(plates.factory, {{75, 60, 0}, {75, 0, 0}});
  LayOn(*first, *plates.left.bottomFaces[0], *plates.both.solid);
  LayOn(*second, *plates.right.bottomFaces[0], *plates.both.solid);
  QRVBody* shape = plates.factory.CreateBody();
  shape->AddDomain(*first->GetDomain(1));
  shape->AddDomain(*second->GetDomain(1));

  const std::unique_ptr<QRVTrimByThick> trim = plates.TrimBy(shape);
  QRVEdge* a = EdgesOf(*first).front();
  QRVEdge* b = EdgesOf(*second).front();
  trim->SetSideForSplittingEdge(a, nullptr, SideKeeping(*a, {0, 0, 1}, {0, 30, 0}));
  trim->SetSideForSplittingEdge(b, nullptr, SideKeeping(*b, {0, 0, 1}, {150, 30, 0}));
  OverlappingPlates::ExpectJoined(*trim);
}

// Two rectangles side by side on one plate, each keeping its outside, share the edge x = 50: there each
// keeps what the other discards. The two cuts there cancel and the rectangles open into one, 40 x 20,
// with no wall between them.
TEST(TrimByThick, TwoContoursSharingAnEdgeOpenIntoOne) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* shape = factory.CreateBody();
  std::vector<std::pair<QRVBody*, QRVMathPoint>> contours;
  for (const double x : {30.0, 50.0}) {
    QRVBody* contour =
        Polyline(factory, {{x, 20, 0}, {x + 20, 20, 0}, {x + 20, 40, 0}, {x, 40, 0}, {x, 20, 0}});
    LayOn(*contour, *sheet.bottomFaces[0], *sheet.solid);
    shape->AddDomain(*contour->GetDomain(1));
    contours.emplace_back(contour, QRVMathPoint(x + 10, 30, 0));
  }
  Trim trim(shape, sheet);
  for (const auto& [contour, centre] : contours)
    for (QRVEdge* edge : EdgesOf(*contour)) {
      const QRVMathPoint middle = edge->GetOwnPoint();
      trim.op->SetSideForSplittingEdge(edge, nullptr,
                                       SideKeeping(*edge, {0, 0, 1}, middle + (middle - centre)));
    }
  QRVBody* result = trim.Run();
  ASSERT_EQ(result->GetDomainCount(), 1);
  ExpectSoundSolid(*result, 12000 - 40 * 20 * 2);
  for (QRVCell* face : result->GetAllCells(2)) {
    QRVMathPoint low, high;
    face->GetBoundingBox().GetExtremities(low, high);
    EXPECT_FALSE(std::abs(low.GetX() - 50) < 1e-9 && std::abs(high.GetX() - 50) < 1e-9)
        << "a wall between the two rectangles";
  }
}
}  // namespace

namespace {
// A face declared with its opposite gives its bottom and top pieces in matching order: here a band parts
// the plate, and each bottom piece is paired with the top piece above it.
TEST(TrimByThick, MapsTheOffsetFacesPieceByPiece) {
  QRVGeoFactory factory;
  const Sheet sheet = MakeSheet(factory, {});
  QRVBody* band = Polyline(factory, {{40, 0, 0}, {60, 0, 0}, {60, 60, 0}, {40, 60, 0}, {40, 0, 0}});
  LayOn(*band, *sheet.bottomFaces[0], *sheet.solid);
  QRVBody* shape = factory.CreateBody();
  for (QRVEdge* edge : EdgesOf(*band)) {
    const QRVMathPoint middle = edge->GetOwnPoint();
    if (std::abs(middle.GetY()) < 1e-9 || std::abs(middle.GetY() - 60) < 1e-9)
      continue;  // the ends lie on borders
    QRVWire* wire = shape->CreateWire();
    wire->AddCell(*edge, 1);
    shape->AddDomain(*wire);
  }
  Trim trim(shape, sheet);
  for (QRVEdge* edge : EdgesOf(*shape))
    trim.op->SetSideForSplittingEdge(
        edge, nullptr, SideKeeping(*edge, {0, 0, 1}, {edge->GetOwnPoint().GetX() < 50 ? 0.0 : 100.0, 30, 0}));
  QRVFace *bottom = sheet.bottomFaces[0], *top = sheet.topFaces[0];
  trim.op->SetOffsetFaces(bottom, bottom, top);
  QRVBody* result = trim.Run();

  EXPECT_EQ(result->GetDomainCount(), 2);
  ExpectSoundSolid(*result, 12000 * 0.8);
  QRVListPtrQRVFace bottoms, tops;
  trim.op->GetOffsetMappings(bottom, bottoms, tops);
  ASSERT_EQ(bottoms.Size(), 2);
  ASSERT_EQ(tops.Size(), 2);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NEAR(bottoms[k]->GetOwnPoint().GetZ(), 0, 1e-9);
    EXPECT_NEAR(tops[k]->GetOwnPoint().GetZ(), 2, 1e-9);
    EXPECT_EQ(bottoms[k]->GetOwnPoint().GetX() < 50, tops[k]->GetOwnPoint().GetX() < 50);
  }
}

// Two plates side by side, the second one of the given width, with a wire along their common border at
// x = 100 on both bottom skins, declared once for each plate.
struct SideBySide {
  explicit SideBySide(double width) {
    SheetShape narrower;
    narrower.width = width;
    right = MakeSheet(factory, narrower, {QRVMathTransformation(QRVMathVector(100, 0, 0))});
    both = Together(factory, left, right);
    LayOn(*wire, *left.bottomFaces[0], *both.solid);
    LayOn(*wire, *right.bottomFaces[0], *both.solid);
    trim.reset(QRVCreateTrimByThick(&topData, wire, both.solid, both.bottom, 0, 2));
    for (QRVEdge* edge : EdgesOf(*wire)) {
      trim->SetSideForSplittingEdge(edge, ShellOf(*left.bottom), 1);
      trim->SetSideForSplittingEdge(edge, ShellOf(*right.bottom), -1);
    }
  }
  QRVGeoFactory factory;
  const Sheet left = MakeSheet(factory, {});
  Sheet right;
  SheetPair both{};
  QRVBody* wire = Polyline(factory, {{100, 0, 0}, {100, 60, 0}});
  QRVKBWJournalList journal;
  const QRVTopData topData{nullptr, &journal};
  std::unique_ptr<QRVTrimByThick> trim;
};

// The side faces at the border go, and every other face of both plates is made again in one lump.
TEST(TrimByThick, JoinsTwoLumpsThatMeetAtABorderOfTheShape) {
  SideBySide plates(60);
  plates.trim->Run();
  QRVBody* result = plates.trim->GetResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetDomainCount(), 1);
  EXPECT_EQ(result->GetCellCount(2), 10);
  ExpectSoundSolid(*result, 200 * 60 * 2);
  EXPECT_EQ(OrdersOf(plates.journal, QRVKBWJournal::Modification).size(), 10u);
  EXPECT_EQ(OrdersOf(plates.journal, QRVKBWJournal::Deletion).size(), 2u);
  for (const Sheet* sheet : {&plates.left, static_cast<const Sheet*>(&plates.right)})
    EXPECT_FALSE(result->Contains(sheet->bottomFaces[0]));
}

// A narrower plate leaves part of the other's side face bare: no join, and the solid is left as it was.
TEST(TrimByThick, RefusesToJoinSideFacesThatDoNotCoverEachOther) {
  SideBySide plates(40);
  EXPECT_THROW(plates.trim->Run(), QRVException);
  EXPECT_FALSE(plates.trim->GetResult());
  EXPECT_EQ(plates.both.solid->GetDomainCount(), 2);
  ExpectSoundSolid(*plates.both.solid, 100 * 60 * 2 + 100 * 40 * 2);
}
}  // namespace

namespace {
// A join remakes the faces of both lumps, which no wire of another cut lies on any more: a cut across
// the first plate given with the junction would be lost, so the run refuses it and leaves the solid be.
TEST(TrimByThick, RefusesAJoinThatComesWithAnotherCut) {
  SideBySide plates(60);
  QRVBody* cut = Polyline(plates.factory, {{50, 0, 0}, {50, 60, 0}});
  LayOn(*cut, *plates.left.bottomFaces[0], *plates.both.solid);
  for (QRVEdge* edge : EdgesOf(*cut)) {
    QRVWire* wire = plates.wire->CreateWire();
    wire->AddCell(*edge, 1);
    plates.wire->AddDomain(*wire);
    plates.trim->SetSideForSplittingEdge(edge, ShellOf(*plates.left.bottom),
                                         SideKeeping(*edge, {0, 0, 1}, {75, 30, 0}));
  }
  EXPECT_THROW(plates.trim->Run(), QRVException);
  EXPECT_FALSE(plates.trim->GetResult());
  EXPECT_TRUE(OrdersOf(plates.journal, QRVKBWJournal::Modification).empty());
  EXPECT_EQ(plates.both.solid->GetDomainCount(), 2);
  ExpectSoundSolid(*plates.both.solid, 200 * 60 * 2);
}
}  // namespace
