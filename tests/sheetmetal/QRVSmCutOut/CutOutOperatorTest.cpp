// The cut-out shape operator on the skins of the plate 100 x 60 x 2: the wires it leaves must cut the
// skin so that the side of each wire that the split keeps (its left, N x T) is the material that stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CutOutFixture.h"
#include "QRVError.h"
#include "QRVHybSplit.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmThickProfileOperator.h"
#include "QRVSurface.h"
#include "QRVTestParamNames.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "SheetFixtures.h"

namespace {

// The operator's own services, reached from a test.
struct Probe : QRVSmCutOutNewOperator {
  using QRVSmCutOutNewOperator::AnalyseInputBody;
  using QRVSmCutOutNewOperator::CreateCircleFrom;
  using QRVSmCutOutNewOperator::ExtrudeSkin;
  using QRVSmCutOutNewOperator::QRVSmCutOutNewOperator;
};

class CutOutOperator : public CutOutSkins {
 protected:
  QRVBody* Skin(bool top) const { return top ? sheet.top : sheet.bottom; }
  QRVSurface* SketchPlane(double z, double normalZ = 1) const {
    return factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, z), QRVMathVector(0, 0, normalZ)));
  }
  QRVBody* Rectangle(double x0, double y0, double x1, double y1, double z, bool counterClockwise) const {
    std::vector<QRVMathPoint> corners{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}};
    if (!counterClockwise) corners = {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, {x0, y0, z}};
    return Polyline(*factory, corners);
  }
  // A square face of side 10 on the plane through the origin with that normal.
  QRVBody* Face(const QRVMathPoint& origin, const QRVMathVector& normal) const {
    QRVTopData local(configuration.Get(), nullptr);
    const QRVSurLimits limits(0, 10, 0, 10);
    const std::unique_ptr<QRVFaceOperator> maker(
        QRVCreateTopSkin(factory.Get(), &local, factory->CreatePlane(QRVMathPlane(origin, normal)), &limits));
    maker->Run();
    return maker->GetResult();
  }
  // One body that shares the wires of all the bodies, in order.
  QRVBody* Together(const std::vector<QRVBody*>& bodies) const {
    QRVBody* together = factory->CreateBody();
    for (QRVBody* body : bodies)
      for (QRVDomain* domain : body->GetDomains()) together->AddDomain(*domain);
    return together;
  }

  std::unique_ptr<QRVSmCutOutNewOperator> Operator(QRVBody* skin, QRVBody* profile) {
    return std::unique_ptr<QRVSmCutOutNewOperator>(
        QRVSmCreateCutOutNewOperator(factory.Get(), &data, skin, profile));
  }
  // A sketch profile laid down on the skin.
  std::unique_ptr<QRVSmCutOutNewOperator> PosedSketch(QRVBody* skin, QRVBody* profile, double z,
                                                      double sketchNormalZ = 1) {
    auto op = Operator(skin, profile);
    op->SetProfileData(true, SketchPlane(z, sketchNormalZ));
    Offsets(*op, 0, 0);
    return op;
  }

  void ExpectCut(QRVSmCutOutNewOperator& op, QRVBody* skin, double kept) {
    ASSERT_EQ(op.Run(), 0) << KeyOf(op.GetLastError());
    ASSERT_NE(op.GetResult(), nullptr);
    EXPECT_NEAR(KeptArea(skin, op.GetResult(), QRVHybSelectionLeft), kept, AreaTolerance);
    EXPECT_NEAR(KeptArea(skin, op.GetResult(), QRVHybSelectionRight), SkinArea - kept, AreaTolerance);
  }
  void ExpectFailure(QRVSmCutOutNewOperator& op, const char* key) {
    EXPECT_EQ(op.Run(), 1);
    EXPECT_EQ(KeyOf(op.GetLastError()), key);
  }
};

// A closed sketch contour laid on either skin, drawn either way round on a sketch facing either way: the
// shape runs clockwise about the skin's normal, so that the split keeps the sheet around the hole and the
// other side is the slug.
struct PosedCase {
  const char* name;
  bool top;
  bool counterClockwise;
  double sketchNormalZ;
};
QRV_PARAM_PRINTER(PosedCase)

class PosedClosedSketch : public CutOutOperator, public ::testing::WithParamInterface<PosedCase> {};

TEST_P(PosedClosedSketch, LeavesTheSheetAroundTheRectangle) {
  const auto [name, top, counterClockwise, sketchNormalZ] = GetParam();
  const double z = top ? 2 : 0;
  auto op = PosedSketch(Skin(top), Rectangle(40, 20, 60, 30, z, counterClockwise), z, sketchNormalZ);
  ExpectCut(*op, Skin(top), SkinArea - 200);
}

INSTANTIATE_TEST_SUITE_P(BothSkinsBothSenses, PosedClosedSketch,
                         ::testing::Values(PosedCase{"BottomCounterClockwise", false, true, 1},
                                           PosedCase{"BottomClockwise", false, false, 1},
                                           PosedCase{"TopCounterClockwise", true, true, 1},
                                           PosedCase{"TopClockwise", true, false, 1},
                                           PosedCase{"BottomOnADownwardSketch", false, true, -1},
                                           PosedCase{"TopOnADownwardSketch", true, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutOutOperator, APosedCircleCutsItsDisc) {
  auto op = PosedSketch(sheet.bottom, Circle(*factory, {50, 30, 0}, {0, 0, 1}, 5, {1, 0, 0}), 0);
  ExpectCut(*op, sheet.bottom, SkinArea - 25 * QRVPI);
}

// The part of the rectangle beyond the edge x = 100 is dropped: an open wire from border to border.
TEST_F(CutOutOperator, ARectangleHalfOverTheBorderCutsTheHalfOnTheSheet) {
  auto op = PosedSketch(sheet.bottom, Rectangle(90, 20, 110, 30, 0, true), 0);
  ExpectCut(*op, sheet.bottom, SkinArea - 100);
}

// The island keeps its material whichever contour comes first: the contours run opposite ways about the
// skin normal, and the side that the trim keeps is the sheet around the ring between them.
TEST_F(CutOutOperator, AnIslandInsideTheContourStays) {
  for (const bool outerFirst : {true, false}) {
    QRVBody* outer = Rectangle(30, 15, 70, 45, 0, true);
    QRVBody* island = Rectangle(45, 25, 55, 35, 0, true);
    auto op =
        PosedSketch(sheet.bottom, outerFirst ? Together({outer, island}) : Together({island, outer}), 0);
    const double ring = 1200 - 100;
    SCOPED_TRACE(outerFirst ? "outer first" : "island first");
    ExpectCut(*op, sheet.bottom, SkinArea - ring);
  }
}

// An open line across the sheet splits it; the side reference points to the right of the line, away
// from the side that the split keeps.
TEST_F(CutOutOperator, AnOpenLineAcrossSplitsTheSkinAndPointsToItsRight) {
  auto op = Operator(sheet.bottom, Polyline(*factory, {{30, 0, 0}, {30, 60, 0}}));
  Offsets(*op, 0, 0);
  ExpectCut(*op, sheet.bottom, 1800);
  QRVMathPoint point;
  QRVMathDirection direction;
  op->GetSideReference(point, direction);
  EXPECT_NEAR(point.DistanceTo({30, 30, 0}), 0, 1e-9);
  EXPECT_NEAR(direction.GetX(), 1, 1e-9);
  EXPECT_EQ(op->IsValidCuttingVertices(nullptr), S_OK);
}

TEST_F(CutOutOperator, AnOpenLineMustEndOnTheBorder) {
  auto op = Operator(sheet.bottom, Polyline(*factory, {{30, -10, 0}, {30, 30, 0}}));
  Offsets(*op, 0, 0);
  ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
  EXPECT_EQ(KeyOf(op->IsValidCuttingVertices(nullptr)), "QRVSmCutOutError_ERR_0310");
}

TEST_F(CutOutOperator, AProfileThatCannotBeCutFailsWithItsKey) {
  struct Case {
    const char* key;
    QRVBody* profile;
    bool thick;
  };
  QRVBody* point = factory->CreateBody();
  QRVDomain* lone = point->CreateDomain(0);
  lone->AddCell(*point->CreateVertex({50, 30, 0}));
  point->AddDomain(*lone);
  const Case cases[] = {
      {"QRVSmCutOutError_ERR_0470", Together({Rectangle(10, 10, 20, 20, 0, true), point}), false},
      {"QRVSmCutOutError_ERR_0540", Rectangle(10, 10, 20, 20, 0, true), true},
      // The band of an open bow tie crosses itself.
      {"QRVSmCutOutError_ERR_0230", Polyline(*factory, {{20, 20, 0}, {50, 40, 0}, {50, 20, 0}, {20, 40, 0}}),
       true},
  };
  for (const Case& c : cases) {
    auto op = Operator(sheet.bottom, c.profile);
    Offsets(*op, 0, 0);
    op->SetThickProfileData(c.thick, true, 1, 1);
    ExpectFailure(*op, c.key);
  }
}

// An open profile given a thickness of 1 on each side cuts a band of width 2 along it: 2 x 40 for the
// straight line, also in context (offset on the plane normal to the skin at its laid start), and
// 31 x 31 - 29 x 29 for the bent one, mitred at its corner in the profile's plane.
TEST_F(CutOutOperator, AThickOpenProfileCutsItsBand) {
  struct Case {
    std::vector<QRVMathPoint> points;
    bool inContext;
    double band;
  };
  const Case cases[] = {{{{30, 10, 0}, {30, 50, 0}}, false, 80},
                        {{{30, 10, 0}, {30, 50, 0}}, true, 80},
                        {{{20, 10, 0}, {20, 40, 0}, {50, 40, 0}}, false, 120}};
  for (const Case& c : cases) {
    auto op = Operator(sheet.bottom, Polyline(*factory, c.points));
    Offsets(*op, 0, 0);
    op->SetInContextType(c.inContext ? 1 : 0);
    op->SetThickProfileData(true, true, 1, 5);
    ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
    const double left = KeptArea(sheet.bottom, op->GetResult(), QRVHybSelectionLeft);
    const double right = KeptArea(sheet.bottom, op->GetResult(), QRVHybSelectionRight);
    EXPECT_NEAR(std::min(left, right), c.band, AreaTolerance);
    EXPECT_NEAR(std::max(left, right), SkinArea - c.band, AreaTolerance);
  }
}

// The band runs round as one contour: at the start of the line it comes back from the parallel on the
// right (x = 31) to the one on the left (x = 29).
TEST_F(CutOutOperator, TheBandClosesFromTheRightParallelToTheLeftOne) {
  auto op = Operator(sheet.bottom, Polyline(*factory, {{30, 10, 0}, {30, 50, 0}}));
  Offsets(*op, 0, 0);
  op->SetThickProfileData(true, true, 1, 1);
  ASSERT_EQ(op->Run(), 0) << KeyOf(op->GetLastError());
  QRVEdge* closing = nullptr;
  for (QRVCell* cell : op->GetResult()->GetAllCells(1))
    if (cell->GetOwnPoint().DistanceTo({30, 10, 0}) < 1e-9) closing = static_cast<QRVEdge*>(cell);
  ASSERT_NE(closing, nullptr);
  EXPECT_NEAR(closing->GetPointAt(QRVEdge::Start).GetX(), 31, 1e-9);
  EXPECT_NEAR(closing->GetPointAt(QRVEdge::End).GetX(), 29, 1e-9);
}

// The inner parallel of the quarter circle of radius 5 would shrink by 6 and vanish: the run fails rather
// than cutting the line's band alone.
TEST_F(CutOutOperator, AWireWithoutBandFailsTheThickProfile) {
  WireDrawing arc(*factory, {55, 30, 0});
  arc.ArcAbout({50, 30, 0}, {0, 0, 1}, QRVPIBY2);
  auto op = Operator(sheet.bottom, Together({arc.Body(), Polyline(*factory, {{20, 10, 0}, {20, 50, 0}})}));
  Offsets(*op, 0, 0);
  op->SetThickProfileData(true, true, 6, 6);
  ExpectFailure(*op, "QRVSmCutOutError_ERR_0550");
}

// A closed sketch above the sheet, extruded down through it between two offsets.
TEST_F(CutOutOperator, AnExtrudedSketchCutsItsOutline) {
  auto op = Operator(sheet.bottom, Rectangle(40, 20, 60, 30, 10, true));
  op->SetProfileData(true, SketchPlane(10));
  op->SetDirection({0, 0, -1});
  Offsets(*op, 0, 20);
  ExpectCut(*op, sheet.bottom, SkinArea - 200);
  EXPECT_NE(op->GetExtrudeBody(), nullptr);
}

// An open line above the sheet extruded both ways up to the last face: every wire of the intersection
// is kept. The intersection runs along N(skin) x N(extrusion), against the line, so the split keeps the
// side x > 30, and the side reference, the tangent x the direction, points to the other side.
TEST_F(CutOutOperator, AnExtrudedOpenLineSplitsTheSkin) {
  auto op = Operator(sheet.bottom, Polyline(*factory, {{30, 0, 10}, {30, 60, 10}}));
  op->SetDirection({0, 0, -1});
  op->SetLimit(QrvStartLimit, QrvLimLastAlongAxis, 0, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
  op->SetLimit(QrvEndLimit, QrvLimLastAlongAxis, 0, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
  ExpectCut(*op, sheet.bottom, 4200);
  QRVMathPoint point;
  QRVMathDirection direction;
  op->GetSideReference(point, direction);
  EXPECT_NEAR(direction.GetX(), -1, 1e-9);
  EXPECT_EQ(op->GetExtrudeBody(), nullptr);
}

// The second contour lies in a plane along the direction and cannot be extruded: the run fails with the
// extrusion's key.
TEST_F(CutOutOperator, AContourThatCannotBeExtrudedFailsTheRun) {
  configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 391);
  QRVBody* flat = Rectangle(40, 20, 60, 30, 10, true);
  QRVBody* standing = Polyline(*factory, {{70, 20, 5}, {70, 30, 5}, {70, 30, 15}, {70, 20, 15}, {70, 20, 5}});
  auto op = Operator(sheet.bottom, Together({flat, standing}));
  op->SetProfileData(true, SketchPlane(10));
  op->SetDirection({0, 0, -1});
  Offsets(*op, 0, 20);
  ExpectFailure(*op, "QRVSmCutOutError_ERR_0250");
}

// After a prism that fails, the extrusion of the skin answers nothing, not the previous face's solid.
TEST_F(CutOutOperator, AFailedExtrusionLeavesNoSolidBehind) {
  Probe op(factory.Get(), &data, sheet.bottom, Rectangle(40, 20, 60, 30, 10, true));
  op.SetDirection({0, 0, -1});
  Offsets(op, 0, 20);
  ASSERT_NE(op.ExtrudeSkin(Face({40, 20, 10}, {0, 0, 1})), nullptr);
  EXPECT_EQ(op.ExtrudeSkin(Face({70, 20, 5}, {1, 0, 0})), nullptr);
  EXPECT_EQ(KeyOf(op.GetLastError()), "QRVSmCutOutError_ERR_0250");
}

// Below level 143 the extrusion is answered when one limit is an offset; from 143 only when both are.
TEST_F(CutOutOperator, TheExtrusionIsAnsweredAfterTheLimitsAndTheLevel) {
  for (const short level : {142, 143}) {
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
    Probe op(factory.Get(), &data, sheet.bottom, Rectangle(40, 20, 60, 30, 10, true));
    op.SetDirection({0, 0, -1});
    op.SetLimit(QrvStartLimit, QrvLimOffsetFromProfile, 0, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
    op.SetLimit(QrvEndLimit, QrvLimUntil, 0, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
    QRVBody* extruded = op.ExtrudeSkin(Face({40, 20, 10}, {0, 0, 1}));
    ASSERT_NE(extruded, nullptr);
    EXPECT_EQ(op.GetExtrudeBody(), level < 143 ? extruded : nullptr) << level;
  }
}

// The circle of a split grows by the tolerance about the reversed normal, and is refused when the
// tolerance would eat it.
TEST_F(CutOutOperator, ASplitCircleGrowsByTheTolerance) {
  Probe op(factory.Get(), &data, sheet.bottom, nullptr);
  op.SetSplitTolerance(0.01);
  QRVMathPoint centre(50, 30, 0);
  QRVMathDirection normal(0, 0, 1);
  double radius = 1.0;
  QRVBody* circle = op.CreateCircleFrom(centre, radius, normal);
  ASSERT_NE(circle, nullptr);
  EXPECT_DOUBLE_EQ(radius, 1.01);
  EXPECT_DOUBLE_EQ(normal.GetZ(), -1);
  EXPECT_NEAR(circle->GetAllCells(0)[1]->GetOwnPoint().DistanceTo(centre), 1.01, 1e-9);

  double tooSmall = 0.01;
  EXPECT_EQ(op.CreateCircleFrom(centre, tooSmall, normal), nullptr);
  EXPECT_EQ(KeyOf(op.GetLastError()), "QRVSmCutOutError_ERR_0520");
}

TEST_F(CutOutOperator, AProfileIsClassifiedByItsContours) {
  Probe op(factory.Get(), &data, sheet.bottom, nullptr);
  QRVBody* closed = Rectangle(10, 10, 20, 20, 0, true);
  QRVBody* open = Polyline(*factory, {{30, 0, 0}, {30, 60, 0}});
  QRVBody* shell = Face({0, 0, 5}, {0, 0, 1});
  struct Case {
    QRVBody* profile;
    int expected;
  };
  const Case cases[] = {{nullptr, 1},
                        {closed, 2},
                        {open, 3},
                        {Together({closed, Rectangle(30, 10, 40, 20, 0, true)}), 4},
                        {Together({open, Polyline(*factory, {{40, 0, 0}, {40, 60, 0}})}), 5},
                        {Together({closed, open}), 6},
                        // A shell is a domain but not a closed contour.
                        {Together({closed, shell}), 6}};
  for (const Case& c : cases) EXPECT_EQ(op.AnalyseInputBody(c.profile), c.expected);
}

// The record holds every field, an absent body as 0, so that what is read is what was written.
TEST_F(CutOutOperator, TheRecordRoundTrips) {
  for (const bool withBodies : {true, false}) {
    auto op =
        withBodies ? Operator(sheet.bottom, Rectangle(40, 20, 60, 30, 0, true)) : Operator(nullptr, nullptr);
    op->SetProfileData(true, withBodies ? SketchPlane(0) : nullptr);
    op->SetDirection({0, 0, -1});
    op->SetInContextType(2);
    op->SetSplitContext(true);
    op->SetSplitTolerance(-0.25);
    op->SetLimit(QrvStartLimit, QrvLimNextAlongAxis, 1.5, QRVListPtrQRVCell(), nullptr, QrvPropagClosing);
    op->SetLimit(QrvEndLimit, QrvLimOffsetFromProfile, 7, QRVListPtrQRVCell(), nullptr,
                 static_cast<QRVTopPropagationType>(9));
    op->SetSecondExtractSkin(withBodies ? sheet.top : nullptr);
    op->SetThickProfileData(true, true, 1.25, 3.5);

    QRVKBWStream written;
    op->WriteInput(written);
    QRVKBWStream reader(written.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    const std::unique_ptr<QRVSmCutOutNewOperator> loaded(QRVLoadQRVSmCutOutNewOperator(reader, nullptr, 3));
    ASSERT_NE(loaded, nullptr);
    QRVKBWStream second;
    loaded->WriteInputValues(second);
    // The in-context type reads back as 1, and an unknown propagation as the initial one.
    op->SetInContextType(1);
    op->SetLimit(QrvEndLimit, QrvLimOffsetFromProfile, 7, QRVListPtrQRVCell(), nullptr, QrvPropagSingle);
    QRVKBWStream expected;
    op->WriteInputValues(expected);
    EXPECT_EQ(second.GetBytes(), expected.GetBytes()) << (withBodies ? "with bodies" : "without bodies");
  }
}

// The thick profile's record holds both body tags, 0 for an absent one, and reads back whole.
TEST_F(CutOutOperator, TheThickProfileRecordRoundTrips) {
  for (const bool withBodies : {true, false}) {
    QRVBody* profile = withBodies ? Polyline(*factory, {{30, 10, 0}, {30, 50, 0}}) : nullptr;
    const std::unique_ptr<QRVSmThickProfileOperator> op(
        QRVSmCreateThickProfileOperator(factory.Get(), &data, withBodies ? sheet.bottom : nullptr, profile));
    op->SetThickProfileData(true, true, false, 1.5, 2.5);
    op->SetSketchPlaneSurface(withBodies ? SketchPlane(0) : nullptr);
    QRVKBWStream written;
    op->WriteInput(written);
    QRVKBWStream reader(written.GetBytes());
    reader.SetAssociatedContainer(factory.Get());
    const std::unique_ptr<QRVSmThickProfileOperator> loaded(
        QRVLoadQRVSmThickProfileOperator(reader, nullptr, 2));
    ASSERT_NE(loaded, nullptr);
    QRVKBWStream expected, actual;
    op->WriteInputValues(expected);
    loaded->WriteInputValues(actual);
    EXPECT_EQ(actual.GetBytes(), expected.GetBytes()) << (withBodies ? "with bodies" : "without bodies");
  }
}

TEST_F(CutOutOperator, ARecordOfAnOlderVersionLeavesTheThickProfileAlone) {
  auto op = Operator(sheet.bottom, Rectangle(40, 20, 60, 30, 0, true));
  op->SetThickProfileData(true, true, 1.25, 3.5);
  QRVKBWStream written;
  op->WriteInput(written);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmCutOutNewOperator> loaded(QRVLoadQRVSmCutOutNewOperator(reader, nullptr, 2));
  ASSERT_NE(loaded, nullptr);
  op->SetThickProfileData(false, false, 0, 0);
  QRVKBWStream expected, actual;
  op->WriteInputValues(expected);
  loaded->WriteInputValues(actual);
  EXPECT_EQ(actual.GetBytes(), expected.GetBytes());
}

// A record cut short, or whose profile tag names something that is no body, is refused.
TEST_F(CutOutOperator, ARecordTheDataCannotBearIsRefused) {
  QRVBody* profile = Rectangle(40, 20, 60, 30, 0, true);
  auto op = Operator(sheet.bottom, profile);
  QRVKBWStream written;
  op->WriteInput(written);
  std::vector<std::uint8_t> record = written.GetBytes();

  QRVKBWStream shortened(std::vector<std::uint8_t>(record.begin(), record.end() - 6));
  shortened.SetAssociatedContainer(factory.Get());
  EXPECT_THROW(QRVLoadQRVSmCutOutNewOperator(shortened, nullptr, 3), QRVException);

  const auto tagBytes = [](std::uint32_t tag) {
    return std::vector<std::uint8_t>{std::uint8_t(tag), std::uint8_t(tag >> 8), std::uint8_t(tag >> 16),
                                     std::uint8_t(tag >> 24)};
  };
  const std::vector<std::uint8_t> from = tagBytes(profile->GetPersistentTag());
  const std::vector<std::uint8_t> to = tagBytes(SketchPlane(0)->GetPersistentTag());
  const auto found = std::search(record.begin(), record.end(), from.begin(), from.end());
  ASSERT_NE(found, record.end());
  ASSERT_EQ(std::search(found + 1, record.end(), from.begin(), from.end()), record.end());
  std::copy(to.begin(), to.end(), found);
  QRVKBWStream reader(record);
  reader.SetAssociatedContainer(factory.Get());
  EXPECT_EQ(QRVLoadQRVSmCutOutNewOperator(reader, nullptr, 3), nullptr);
}

}  // namespace
