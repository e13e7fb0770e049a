// Part-design holes and threads: a hole made on a plate answers its parameters and limits, its profile
// follows them, and a thread measures the cylindrical face it lies on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfGeometryAccess.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtThread.h"
#include "QRVISketch.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopRevol.h"
#include "QRVVertex.h"
#include "ReportSteps.h"
#include "SheetFixtures.h"

namespace {

// The callbacks of the creation, as the library gives them: a 3D hole start-up, inserted or not.
class TestHoleFactory : public QRVPrtFHole {
 public:
  explicit TestHoleFactory(QRVTestPart& part) : _part(part) {}
  QRVISpecObject_var InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var) override {
    // The two counters are exclusive: this one counts holes made without insertion, because
    // CreateAndInsertHole() takes its own call back out again.
    ++instantiated;
    feature = _part.AddSheet(("Hole." + std::to_string(++_count)).c_str(), "QRVSm_Hole3D", false);
    return feature;
  }
  // Makes the feature through InstanciateHole(), so both ways share one numbering (Hole.1, Hole.2
  // and so on), then lowers instantiated again. One inserted hole therefore leaves inserted at 1
  // and instantiated at 0, which the first test checks.
  QRVISpecObject_var CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var container) override {
    ++inserted;
    InstanciateHole(feature, container);
    --instantiated;
    return feature;
  }
  int instantiated = 0, inserted = 0;

 private:
  QRVTestPart& _part;
  int _count = 0;
};

// Gives its thread a fixed name, so a test that needs a second thread in the same part must first
// give this factory a counter as TestHoleFactory has.
class TestThreadFactory : public QRVPrtFThread {
 public:
  explicit TestThreadFactory(QRVTestPart& part) : _part(part) {}
  QRVISpecObject_var CreateInProceduralView(QRVISpecObject_var& feature, QRVIContainer_var) override {
    feature = _part.AddSheet("Thread.1", "QRVSmThread", false);
    return feature;
  }

 private:
  QRVTestPart& _part;
};

// Compares by distance, so one bound of 1e-9 covers the three coordinates together. A miss is
// reported with the actual point and the test goes on.
void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected, const char* what) {
  EXPECT_LT(actual.DistanceTo(expected), 1e-9)
      << what << ": (" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

// Writes the value in the parameter's stored unit, so 8 on a diameter reads back as 8. A missing
// parameter ends just this helper, since ASSERT_TRUE returns from the function it stands in; the
// calling test continues with the parameter unset.
void Valuate(const QRVICkeParm_var& parameter, double stored) {
  ASSERT_TRUE(parameter);
  QRVIParmAsStored_var(parameter.Get())->ValuateStored(stored);
}

// Members are initialised in the order they are declared: datums needs the part's container, and
// plate needs both datums and the part's factory. Moving part below them would use it before it
// exists.
class PartDesignHole : public ::testing::Test {
 protected:
  QRVTestPart part;
  QRVIJWDFactory_var datums{part.Container()};
  // The plate is 100 by 50, and the tests count on its large faces lying at z = 0 and z = 2.
  QRVISpecObject_var plate = datums->CreateDatum(MakeQualifiedPlate(*part.Factory(), 100, 50));
  TestHoleFactory holes{part};

  // The plate needs its result before a test starts, because Pick() reads cells from that body.
  void SetUp() override { plate->Update(); }

  // A selection of the plate's cell that holds the point.
  QRVISpecObject_var Pick(int dimension, const QRVMathPoint& at) {
    // The body is fetched at each call, so a pick made after another update sees the cells of that
    // update.
    QRVBody* body = QRVIGeometricalElement_var(plate.Get())->GetBodyResult();
    for (QRVCell* cell : body->GetAllCells(dimension)) {
      QRVMathBox box;
      cell->GetBoundingBox(box);
      // Tests the bounding box and not the exact shape, and the first hit wins. This works for
      // cells parallel to the axes, whose boxes are flat: (50, 25, 0) lies in the box of the
      // bottom face but not in that of the top face at z = 2. Choose points away from borders
      // shared with a neighbour.
      if (box.IsContaining(at, 1e-6))
        return QRVIFeaturize_var(QRVBRepDecode(cell, plate.Get()).Get())->Featurize();
    }
    return nullptr;
  }
  QRVISpecObject_var Bottom() { return Pick(2, {50, 25, 0}); }

  // Leaves the last argument of CreateHole() at its default, which inserts the hole; passing false
  // there goes to InstanciateHole() instead.
  QRVISpecObject_var HoleAt(const QRVMathPoint& point) {
    return holes.CreateHole(QRVIContainer_var(part.Container()), Bottom().Get(), point);
  }

  // The ends of the profile's curve of that name, in space, through the profile's geometry access.
  static std::vector<QRVMathPoint> Curve(const QRVISpecObject_var& hole, const char* name) {
    // Stays empty when the profile has no geometry access, when the name is unknown, or when the
    // name gives anything but one element. Callers must therefore check the size before indexing,
    // or use at(), which throws.
    std::vector<QRVMathPoint> ends;
    const QRVIMfGeometryAccess_var access(QRVINewHole_var(hole.Get())->GetProfile().Get());
    QRVList<QRVHandle<QRVIBRepAccess>> elements;
    if (!access || FAILED(access->GetBRepElements(name, elements, 1)) || elements.Size() != 1) return ends;
    // Lists count from 1 here, while the returned vector counts from 0. Each edge adds its start
    // and then its end, so a curve of one edge gives exactly two points, in drawing order.
    for (QRVCell* cell : elements[1]->GetPickedCells()) {
      QRVVertex *start = nullptr, *end = nullptr;
      static_cast<QRVEdge*>(cell)->GetVertices(start, end);
      ends.push_back(start->GetMathPoint());
      ends.push_back(end->GetMathPoint());
    }
    return ends;
  }
};

// Checks the origin and axis from both sides of the plate: the axis follows the side of the
// material and not a fixed direction, so it is +z from the bottom face and -z from the top face.
TEST_F(PartDesignHole, AHoleAtAPointStartsOnTheSupportAndGoesIntoTheMaterial) {
  const QRVISpecObject_var hole = HoleAt({30, 25, 0});
  ASSERT_TRUE(hole);
  EXPECT_EQ(holes.inserted, 1);
  // Zero although InstanciateHole() did run, since an inserted hole is taken off this count.
  EXPECT_EQ(holes.instantiated, 0);
  const QRVINewHole_var newHole(hole.Get());
  const QRVIPrtHole_var prtHole(hole.Get());
  ASSERT_TRUE(newHole && prtHole);
  QRVMathPoint origin;
  QRVMathDirection direction;
  ASSERT_EQ(newHole->GetOrigin(origin, direction), S_OK);
  ExpectPoint(origin, {30, 25, 0}, "origin on the bottom face");
  // The norm of the difference checks the sense as well as the line: an axis pointing out of the
  // plate would give 2 here, not 0.
  EXPECT_LT((direction - QRVMathVector(0, 0, 1)).Norm(), 1e-12) << "into the plate";
  EXPECT_EQ(newHole->GetHoleType(), QRVPrtHoleSimple);
  EXPECT_EQ(newHole->GetThreadIndicator(), 0);
  EXPECT_EQ(prtHole->GetProfileKind(), 1);
  EXPECT_TRUE(prtHole->GetSketch());
  EXPECT_TRUE(QRVISketch_var(newHole->GetProfile().Get()));

  // The other face: the axis still points into the plate.
  const QRVISpecObject_var fromTop = holes.CreateHole(
      QRVIContainer_var(part.Container()), Pick(2, {50, 25, 2}).Get(), QRVMathPoint(20, 10, 2), false);
  ASSERT_TRUE(fromTop);
  // The last argument was false, so this second hole raises this count while the earlier one stays
  // in inserted.
  EXPECT_EQ(holes.instantiated, 1) << "only instantiated";
  ASSERT_EQ(QRVINewHole_var(fromTop.Get())->GetOrigin(origin, direction), S_OK);
  ExpectPoint(origin, {20, 10, 2}, "origin on the top face");
  EXPECT_LT((direction - QRVMathVector(0, 0, -1)).Norm(), 1e-12);
}

// Walks from the plain diameter through the bottom limit to the thread, on one hole whose values
// build on each other: the depth of 1 set for the limit is what the thread falls back to at the
// end.
TEST_F(PartDesignHole, EveryDimensionIsAParameterWithTolerancesAndTheLimitHoldsTheDepth) {
  const QRVISpecObject_var hole = HoleAt({30, 25, 0});
  const QRVINewHole_var newHole(hole.Get());
  const QRVICkeParm_var diameter = newHole->GetDiameterParm();
  ASSERT_TRUE(diameter);
  Valuate(diameter, 8);
  EXPECT_DOUBLE_EQ(newHole->GetDiameter(), 8);
  const QRVIParmTolerance_var tolerance(diameter.Get());
  ASSERT_TRUE(tolerance);
  tolerance->SetTolerances(-0.1, 0.2);
  // Reads the tolerance through a newly fetched parameter, which shows that it was kept on the
  // hole's own parameter and not just on the handle used to set it.
  EXPECT_DOUBLE_EQ(QRVIParmTolerance_var(newHole->GetDiameterParm().Get())->GetUpperTolerance(), 0.2);

  const QRVIPrtLimit_var limit(newHole->GetBottomLimit().Get());
  const QRVIHoleLimit_var holeLimit(newHole->GetBottomLimit().Get());
  ASSERT_TRUE(limit && holeLimit);
  EXPECT_EQ(limit->GetLimitMode(), QRVLimitLength);
  EXPECT_FALSE(QRVIPrtHole_var(hole.Get())->GetLimitFlag()) << "blind";
  EXPECT_EQ(holeLimit->GetLimitKind(), 0);
  // Setting the depth through QRVIPrtLimit must show in QRVIHoleLimit as well, since both are
  // interfaces of the same bottom limit.
  Valuate(limit->GetDepthParameter(), 1);
  EXPECT_DOUBLE_EQ(holeLimit->GetLimitValue(), 1);
  // The full angle of the drill tip in degrees, present by default even while the bottom is flat.
  // Half of it, 59, gives the cone height in the drilled-bottom test.
  EXPECT_DOUBLE_EQ(QRVIParmAsStored_var(holeLimit->GetBottomAngleParm().Get())->ValueStored(), 118);

  // Threaded: the thread's parameters exist and give the lengths that the checks compare.
  newHole->SetThreadIndicator(1);
  ASSERT_TRUE(newHole->GetThreadParameter());
  // The thread diameter of 10 is chosen to differ from the bore's 8, so the two lengths read below
  // cannot be swapped unnoticed: the first is the bore, the second the thread.
  Valuate(newHole->GetThreadDiameterParm(), 10);
  Valuate(newHole->GetThreadDepthParm(), 1.5);
  ASSERT_TRUE(newHole->GetThreadPitchParm());
  double first = 0, second = 0;
  newHole->GetThreadLengths(first, second);
  EXPECT_DOUBLE_EQ(first, 8);
  EXPECT_DOUBLE_EQ(second, 10);
  // With the indicator on, the limit length is the thread's own depth of 1.5 and not the hole's
  // depth of 1.
  EXPECT_DOUBLE_EQ(newHole->GetLimitLength(), 1.5);
  // Mode 1 ties the thread to the hole's depth. After UpdateThreadDepth() the length drops from
  // 1.5 to the 1 that was set on the bottom limit.
  newHole->SetThreadDepthMode(1);
  QRVIPrtHole_var(hole.Get())->UpdateThreadDepth();
  EXPECT_DOUBLE_EQ(newHole->GetLimitLength(), 1) << "down to the hole's depth";
}

// Each type draws its half section from the axis outwards, the bore named as the callers look for it.
TEST_F(PartDesignHole, TheProfileIsTheHalfSectionOfEachTypeAndFollowsItsParameters) {
  // One row for each hole type: the name under which its bore is found, and the points its profile
  // must pass through. The entry is the start of curve "1", which lies on the support face;
  // boreStart and boreEnd are the ends of the named bore curve.
  struct Case {
    int type;
    const char* what;
    const char* bore;
    // With the axis at x = 30, a radius of 4 puts the bore at x = 34. The taper of 2 degrees is a
    // full angle, so each side leans by 1 degree and the bore ends at 34 - 2 * tan(1 deg), about
    // 33.965. The countersink starts at radius 5 and, at 45 degrees a side, needs a depth of 1 to
    // come down to radius 4. The counterdrill goes straight for 0.5 and then narrows from 6 to 4
    // over a depth of 2, so its bore starts at 2.5.
    QRVMathPoint entry, boreStart, boreEnd;
  };
  // Diameter 8, depth 2, at (30, 25) on the bottom face; the profile's plane holds +x.
  const Case cases[] = {
      {QRVPrtHoleSimple, "simple", "1", {34, 25, 0}, {34, 25, 0}, {34, 25, 2}},
      {QRVPrtHoleTapered,
       "tapered -2 deg",
       "1",
       {34, 25, 0},
       {34, 25, 0},
       {34 - 2 * std::tan(M_PI / 180), 25, 2}},
      {QRVPrtHoleCounterbored, "counterbore 12 x 0.5", "98", {36, 25, 0}, {34, 25, 0.5}, {34, 25, 2}},
      {QRVPrtHoleCountersunk, "countersink 90 deg to 10", "98", {35, 25, 0}, {34, 25, 1}, {34, 25, 2}},
      {QRVPrtHoleCounterdrilled,
       "counterdrill 12 x 0.5, 90 deg",
       "98",
       {36, 25, 0},
       {34, 25, 2.5},
       {34, 25, 4}},
  };
  for (const Case& test : cases) {
    // A new hole for each row, so no value set for one type can leak into the next.
    const QRVISpecObject_var hole = HoleAt({30, 25, 0});
    const QRVINewHole_var newHole(hole.Get());
    Valuate(newHole->GetDiameterParm(), 8);
    // The counterdrill, type 4, needs the greater depth: its bore starts at 2.5 and would have no
    // length with a depth of 2. The depth counts from the support face, not from the shoulder, so
    // the bore ends at z = 4.
    Valuate(QRVIPrtLimit_var(newHole->GetBottomLimit().Get())->GetDepthParameter(), test.type == 4 ? 4 : 2);
    // Must come before the switch, because the interfaces used there depend on the hole's current
    // type.
    newHole->SetHoleType(test.type);
    switch (test.type) {
      case QRVPrtHoleTapered:
        // A negative angle narrows the hole towards its bottom; the diameter of 8 stays the one at
        // the entry.
        Valuate(QRVITaperedHole_var(hole.Get())->GetTaperAngleParm(), -2);
        break;
      case QRVPrtHoleCounterbored:
        Valuate(QRVICounterBoredHole_var(hole.Get())->GetCounterDiameterParm(), 12);
        Valuate(QRVICounterBoredHole_var(hole.Get())->GetCounterDepthParm(), 0.5);
        break;
      case QRVPrtHoleCounterdrilled:
        EXPECT_FALSE(QRVICounterBoredHole_var(hole.Get())) << "only its own type's interface";
        Valuate(QRVICounterDrilledHole_var(hole.Get())->GetCounterDiameterParm(), 12);
        Valuate(QRVICounterDrilledHole_var(hole.Get())->GetCounterDepthParm(), 0.5);
        break;
      case QRVPrtHoleCountersunk:
        // Neither the sink's angle nor its depth is set: the angle keeps its default, and the
        // depth of 1 expected in the table follows from it and the two diameters.
        Valuate(QRVICounterSunkHole_var(hole.Get())->GetSinkDiameterParm(), 10);
        break;
      default:
        break;
    }
    // Taken before the refresh and asked again after it, so the profile has to be redrawn in
    // place: a handle that a caller already holds must see the new geometry.
    const QRVIMfGeometryAccess_var access(newHole->GetProfile().Get());
    ASSERT_TRUE(access) << test.what;
    if (test.type != QRVPrtHoleSimple && test.type != QRVPrtHoleCountersunk) {  // their defaults differ
      EXPECT_FALSE(access->IsGeometryUpToDate()) << test.what << ": not refreshed";
    }
    // Valuated parameters reach the drawn curves at this call. Reading the curves before it could
    // still give the old section.
    QRVIPrtHole_var(hole.Get())->Refresh();
    EXPECT_TRUE(access->IsGeometryUpToDate()) << test.what;

    const std::vector<QRVMathPoint> bore = Curve(hole, test.bore);
    ASSERT_EQ(bore.size(), 2u) << test.what;
    ExpectPoint(bore[0], test.boreStart, test.what);
    ExpectPoint(bore[1], test.boreEnd, test.what);
    const std::vector<QRVMathPoint> first = Curve(hole, test.type <= 1 ? "1" : "1");
    ASSERT_EQ(first.size(), 2u) << test.what;
    // For the simple and tapered types curve "1" is the bore itself, so its start equals
    // boreStart. For the others it is the first segment at the mouth, such as the counterbore's
    // wall at radius 6.
    ExpectPoint(first[0], test.entry, test.what);
    QRVList<QRVHandle<QRVIBRepAccess>> none;
    // A name that this type does not draw is reported as a failure, not as success with an empty
    // list. Curve() relies on the difference to return nothing.
    EXPECT_EQ(access->GetBRepElements(test.type <= 1 ? "98" : "5", none, 1), E_FAIL) << test.what;

    // The body the build revolves: one open wire from the entry to the bottom, in the plane y = 25.
    QRVBody* body = QRVIPrtProfile_var(newHole->GetProfile().Get())->GetBody(1);
    ASSERT_TRUE(body) << test.what;
    // The count follows the section: the bore alone for simple and tapered, cone and bore for the
    // countersink, and three for the rest, being wall, shoulder and bore for the counterbore, or
    // wall, cone and bore for the counterdrill. A flat bottom adds no edge.
    EXPECT_EQ(body->GetCellCount(1), test.type == 0 || test.type == 1 ? 1
                                     : test.type == 3                 ? 2
                                                                      : 3)
        << test.what;
  }
}

// Changes one hole in steps: a new diameter makes the drawn profile stale until Refresh(), and the
// bottom type then adds a curve of its own, named "99", after the bore.
TEST_F(PartDesignHole, AFollowedDiameterMovesTheBoreAndADrilledBottomAddsItsCone) {
  const QRVISpecObject_var hole = HoleAt({30, 25, 0});
  const QRVINewHole_var newHole(hole.Get());
  Valuate(newHole->GetDiameterParm(), 8);
  Valuate(QRVIPrtLimit_var(newHole->GetBottomLimit().Get())->GetDepthParameter(), 2);
  QRVIPrtHole_var(hole.Get())->Refresh();
  // at() throws when Curve() comes back empty, so a lost bore fails the test instead of reading
  // past the end.
  ExpectPoint(Curve(hole, "1").at(1), {34, 25, 2}, "bore end");
  Valuate(newHole->GetDiameterParm(), 6);
  EXPECT_FALSE(QRVIMfGeometryAccess_var(newHole->GetProfile().Get())->IsGeometryUpToDate());
  QRVIPrtHole_var(hole.Get())->Refresh();
  ExpectPoint(Curve(hole, "1").at(1), {33, 25, 2}, "bore end at radius 3");

  // No Refresh() follows here, unlike after a new diameter: the test requires the cone to be found
  // straight after the type is set.
  newHole->SetBottomType(1);
  const std::vector<QRVMathPoint> cone = Curve(hole, "99");
  ASSERT_EQ(cone.size(), 2u);
  // The cone starts at the end of the bore, at radius 3 and z = 2, and closes on the axis. With
  // half of 118 degrees its height is 3 / tan(59 deg), about 1.80, so the tip lies near z = 3.80.
  // The hole's depth is thus that of the full bore, without the tip, and the profile is not cut
  // off at the plate's far side.
  ExpectPoint(cone[1], {30, 25, 2 + 3 / std::tan(59 * M_PI / 180)}, "tip on the axis");
}

// Drives one bottom limit through its modes. An element gives a distance that can be computed from
// the support; the modes that depend on the material give a topological type and refuse to compute
// an offset.
TEST_F(PartDesignHole, ALimitUpToAPlaneGivesItsOffsetAndTheOtherModesTheirTopologicalTypes) {
  const QRVISpecObject_var hole = HoleAt({30, 25, 0});
  const QRVIPrtHole_var prtHole(hole.Get());
  const QRVISpecObject_var bottom = QRVINewHole_var(hole.Get())->GetBottomLimit();
  // Two interfaces of the same limit object: the mode and element go in through prism, while the
  // offset and the cells are handled through limit.
  const QRVIPrismLimit_var prism(bottom.Get());
  const QRVIPrtLimit_var limit(bottom.Get());
  const QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 1.5), QRVMathK));
  plane->Update();
  prism->SetLimit(QRVLimitUpToElement, 0, plane.Get());
  limit->SetOffsetValue(0.25);
  EXPECT_TRUE(prtHole->GetLimitFlag());
  EXPECT_EQ(QRVIHoleLimit_var(bottom.Get())->GetLimitKind(), 1);
  double offset = 0;
  ASSERT_EQ(prtHole->ComputeLimitOffset(QRVLimitUpToElement, 0, offset), S_OK);
  // The plane stands 1.5 from the support along the axis, and the limit's own offset of 0.25 is
  // added: 1.75.
  EXPECT_DOUBLE_EQ(offset, 1.75);
  EXPECT_EQ(prtHole->ComputeLimitOffset(QRVLimitUpToElement, 2, offset), E_FAIL) << "kept as it is";
  // The plane is brought to QRVBaseUnknown before comparing, since pointers to different
  // interfaces of one object need not be equal.
  EXPECT_EQ(limit->GetLimitingElement().Get(), QRVBaseUnknown_var(plane.Get()).Get());

  // A limit on the plate's top face gives that face as its cells.
  prism->SetLimit(QRVLimitUpToElement, 0, Pick(2, {50, 25, 2}).Get());
  QRVList<QRVCell*> cells;
  ASSERT_EQ(limit->GetLimitingCells(cells), S_OK);
  ASSERT_EQ(cells.Size(), 1);
  ASSERT_EQ(prtHole->ComputeLimitOffset(QRVLimitUpToElement, 0, offset), S_OK);
  // The new element is the top face at z = 2, and the offset of 0.25 set for the plane still
  // applies: changing the element does not clear it.
  EXPECT_DOUBLE_EQ(offset, 2.25);

  // Spelling out std::pair in the first entry gives the list its element type; the other braces
  // are converted to it.
  for (const auto& [mode, type] :
       {std::pair{QRVLimitUpToLast, 3}, {QRVLimitUpToNext, 2}, {QRVLimitThroughNext, 4}}) {
    // These modes take no element, so the null also drops the top face that was set before.
    prism->SetLimit(mode, 0, nullptr);
    // The topological type is read between OpenLimit() and CloseLimit(); keep the pair together
    // around the read.
    limit->OpenLimit();
    EXPECT_EQ(limit->GetTopologicalType(), type) << mode;
    limit->CloseLimit();
    EXPECT_EQ(prtHole->ComputeLimitOffset(mode, 0, offset), E_FAIL) << mode;
  }

  int flag = 1;
  prtHole->SetPendingOffset(1, 0.75);
  prtHole->GetPendingOffset(flag, offset);
  EXPECT_EQ(flag, 1);
  EXPECT_DOUBLE_EQ(offset, 0.75);
  // The variable flag still holds 1 from the previous read, so finding 0 below shows that the
  // default was restored and really written out.
  prtHole->RestoreDefaultValues();
  prtHole->GetPendingOffset(flag, offset);
  EXPECT_EQ(flag, 0);
}

// Covers the other ways to place a hole, and then the two cases that must return a null handle: no
// support, and callbacks that make no feature.
TEST_F(PartDesignHole, AHoleIsPlacedFromTwoEdgesOrAtAPointFeature) {
  const QRVIContainer_var container(part.Container());
  // The edges are picked at their middles, because a corner lies in the boxes of several edges and
  // Pick() would take the first. Each length belongs to the edge before it: 25 from the edge along
  // y = 0 and 30 from the edge along x = 0.
  const QRVISpecObject_var fromEdges = holes.CreateHole(container, Bottom().Get(), Pick(1, {50, 0, 0}).Get(),
                                                        25, Pick(1, {0, 25, 0}).Get(), 30);
  ASSERT_TRUE(fromEdges);
  QRVMathPoint origin;
  QRVMathDirection direction;
  ASSERT_EQ(QRVINewHole_var(fromEdges.Get())->GetOrigin(origin, direction), S_OK);
  ExpectPoint(origin, {30, 25, 0}, "25 from y = 0, 30 from x = 0");

  const QRVISpecObject_var point = datums->CreatePoint({70, 10, 0});
  const QRVISpecObject_var atPoint = holes.CreateHole(container, Bottom().Get(), point.Get(), true);
  ASSERT_TRUE(atPoint);
  ASSERT_EQ(QRVINewHole_var(atPoint.Get())->GetOrigin(origin, direction), S_OK);
  ExpectPoint(origin, {70, 10, 0}, "at the point");

  EXPECT_FALSE(holes.CreateHole(container, nullptr, QRVMathPoint(1, 1, 0))) << "no support";
  TestHoleFactory none{part};
  // The library's factory used without overrides: its own callbacks deliver no feature, and
  // CreateHole() must pass that on as a null handle.
  QRVPrtFHole nothing;
  EXPECT_FALSE(nothing.CreateHole(container, Bottom().Get(), QRVMathPoint(1, 1, 0)))
      << "callbacks made nothing";
}

// A feature that revolves a hole's profile into its result, as a hole's build does: the profile's bore
// then gives the faces it swept there.
TEST_F(PartDesignHole, TheBoreNameGivesTheFacesThatTheBoreSweptInTheHole) {
  const QRVISpecObject_var hole = part.AddSheet("Drilled");
  // Gives a plain sheet feature the attributes of a hole, so the test can supply the build itself.
  // From here on the values are reached through attribute keys and not through the hole
  // interfaces.
  ASSERT_EQ(QRVPrtInitializeHole(hole, Bottom().Get(), {30, 25, 0}), S_OK);
  const QRVISpecAttrAccess_var attributes(hole.Get());
  const QRVISpecObject_var profile = attributes->GetSpecObject(attributes->GetAttrKey("HoleProfile"));
  ASSERT_TRUE(profile);
  QRVIPrtLimit_var limit(attributes->GetSpecObject(attributes->GetAttrKey("BottomLimit")).Get());
  Valuate(attributes->GetSpecObject(attributes->GetAttrKey("Diameter")).Get(), 8);
  Valuate(limit->GetDepthParameter(), 2);
  const QRVIMfGeometryAccess_var access(profile.Get());
  ASSERT_FALSE(access->IsGeometryUpToDate());
  // Must run before the update below: the build revolves the profile's body, and the asserted
  // stale state shows that the diameter of 8 and depth of 2 are not drawn yet.
  access->RefreshGeometry();

  // The callback captures by reference, so it uses the profile and the part as they stand when it
  // runs, not as they are here.
  BuildInBothViews("Drilled", [&](QRVISpecObject* feature, const char* view) {
    // The operator writes to the journal through the raw pointer held in data, so ownership may
    // pass to Report() after the operator has run and not earlier.
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData data(nullptr, journal.get());
    // The hole's axis, through its origin and along +z. A full turn about it sweeps the bore line
    // at x = 34 into a cylinder of radius 4.
    const QRVMathAxis axis({30, 25, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    QRVBody* solid = RunOperator(QRVCreateTopRevol(
        part.Factory(), &data, QRVIGeometricalElement_var(profile.Get())->GetBodyResult(), axis, 0, 360));
    // Names the profile as the input of the result. The lookup below starts from the profile's
    // curve and has to arrive at faces of this result.
    QRVList<QRVBaseUnknown_var> inputs;
    inputs.Append(QRVBaseUnknown_var(profile.Get()));
    Report(QRVStorage(feature, view, "result"), solid, std::move(journal), inputs);
  });
  // An empty text means that the update raised no error.
  ASSERT_EQ(part.Update(), "");

  QRVList<QRVHandle<QRVIBRepAccess>> faces;
  // The same call as in Curve(), but with 3 it gives the faces swept from the curve, where 1 gave
  // the curve's edges.
  ASSERT_EQ(access->GetBRepElements("1", faces, 3), S_OK);
  ASSERT_EQ(faces.Size(), 1) << "one access for all that the curve made";
  int counted = 0;
  for (const QRVIBRepAccess_var& face : faces)
    for (QRVCell* cell : face->GetPickedCells()) {
      // Converting the surface to a cylinder handle gives null for any other kind of surface,
      // which the assertion then catches.
      const QRVHandle<QRVCylinder> cylinder{static_cast<QRVFace*>(cell)->GetSurface()};
      ASSERT_TRUE(cylinder) << "only the bore's faces";
      EXPECT_NEAR(cylinder->GetRadius(), 4, 1e-9);
      QRVMathBox box;
      cell->GetBoundingBox(box);
      EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 2, 1e-6);
      ++counted;
    }
  // The cylinder may be split into several faces, so their number is left open. Each one must
  // still have radius 4 and span the full depth of 2.
  EXPECT_GE(counted, 1);
}

class PartDesignThread : public ::testing::Test {
 protected:
  QRVTestPart part;
  QRVIJWDFactory_var datums{part.Container()};
  // The tests rely on this plate's bore having radius 5 about (50, 30) and running through a
  // thickness of 2.
  QRVISpecObject_var plate = datums->CreateDatum(MakeDrilledPlate(*part.Factory()));
  TestThreadFactory threads{part};

  void SetUp() override { plate->Update(); }

  // Returns the first face that the predicate accepts, or null when there is none. The parameter
  // is a plain function pointer, so a lambda passed here cannot capture.
  QRVISpecObject_var Face(bool (*wanted)(QRVFace*)) {
    QRVBody* body = QRVIGeometricalElement_var(plate.Get())->GetBodyResult();
    for (QRVCell* cell : body->GetAllCells(2))
      if (wanted(static_cast<QRVFace*>(cell)))
        return QRVIFeaturize_var(QRVBRepDecode(cell, plate.Get()).Get())->Featurize();
    return nullptr;
  }
  QRVISpecObject_var Bore() {
    return Face([](QRVFace* face) { return bool(QRVHandle<QRVCylinder>(face->GetSurface())); });
  }
  QRVISpecObject_var PlaneAt(double z) {
    // Static because the lambda may not capture, yet can still read a static local. Every call
    // overwrites it, and the search ends before the function returns, so two calls in a row do not
    // disturb each other.
    static double height;
    height = z;
    return Face([](QRVFace* face) {
      // Judges a face by the height of one of its points and does not look at its orientation.
      return face->IsPlanar() && std::abs(face->GetOwnPoint().GetZ() - height) < 1e-9;
    });
  }
};

// Follows a thread from creation with both faces, through the computed values, to a change of
// limit face and the attributes that are written back.
TEST_F(PartDesignThread, AThreadMeasuresTheAxisRadiusAndDepthOfItsBore) {
  const QRVISpecObject_var thread =
      threads.CreateThread(QRVIContainer_var(part.Container()), Bore(), PlaneAt(0));
  ASSERT_TRUE(thread);
  const QRVIThread_var input(thread.Get());
  const QRVIPrtThread_var derived(thread.Get());
  ASSERT_TRUE(input && derived && QRVIPrtThreadStandard_var(thread.Get()));
  EXPECT_EQ(input->GetLimitType(), QRVPrtThreadLimitSupport);
  // The status runs from -1 before any computation to 1 after success; the next test shows 0 after
  // a failure.
  EXPECT_EQ(derived->GetStatus(), -1);
  ASSERT_EQ(derived->ComputeAxis(), S_OK);
  EXPECT_EQ(derived->ComputeSupportRadius(), S_OK);
  EXPECT_EQ(derived->ComputeSupportDepth(), S_OK);
  EXPECT_EQ(derived->GetStatus(), 1);
  EXPECT_NEAR(derived->GetSupportRadius(), 5, 1e-9);
  // The bore runs through the whole plate, so its depth equals the thickness of 2.
  EXPECT_NEAR(derived->GetSupportDepth(), 2, 1e-9);
  QRVMathPoint origin;
  QRVMathDirection direction;
  ASSERT_EQ(derived->GetAxis(origin, direction), S_OK);
  // The origin is where the bore's axis meets the limit face, and the direction leads from that
  // face into the material.
  ExpectPoint(origin, {50, 30, 0}, "on the limit face");
  EXPECT_LT((direction - QRVMathVector(0, 0, 1)).Norm(), 1e-9);

  // From the other face, the axis runs the other way.
  input->SetLimitFace(PlaneAt(2).Get());
  // The axis is computed again because the limit face has changed since the last computation.
  ASSERT_EQ(derived->ComputeAxis(), S_OK);
  ASSERT_EQ(derived->GetAxis(origin, direction), S_OK);
  ExpectPoint(origin, {50, 30, 2}, "on the top face");
  EXPECT_LT((direction - QRVMathVector(0, 0, -1)).Norm(), 1e-9);

  // The diameter read and written back, and the support's set to twice the radius.
  Valuate(input->GetDiameterParm(), 10);
  // Writing back the value just read must change nothing. If reading and writing used different
  // units, the diameter would no longer be the 10 checked below.
  derived->SetThreadDiameter(derived->GetThreadDiameter());
  derived->SetSupportDiameter(2 * derived->GetSupportRadius());
  EXPECT_NEAR(QRVIParmAsStored_var(derived->GetSupportDiameterParm().Get())->ValueStored(), 10, 1e-9);
  EXPECT_DOUBLE_EQ(input->GetDiameter(), 10);
  derived->SetThreadType(1);
  EXPECT_EQ(derived->GetThreadType(), 1);

  QRVIPrtThreadStandard_var(thread.Get())->SetThreadKey("M10");
  EXPECT_EQ(std::string(QRVIPrtThreadStandard_var(thread.Get())->GetThreadKey().c_str()), "M10");
  EXPECT_EQ(QRVIPrtThreadStandard_var(thread.Get())->GetDisplayMode(), -1);
}

// Goes through the failures first and then supplies what was missing. A thread can be created
// without faces; the lack shows when something is computed, as E_FAIL and status 0.
TEST_F(PartDesignThread, APlanarFaceGivesNoAxisAndAPlaneLimitFailsWithoutItsPlane) {
  const QRVISpecObject_var thread =
      threads.CreateThread(QRVIContainer_var(part.Container()), nullptr, nullptr);
  ASSERT_TRUE(thread);
  const QRVIThread_var input(thread.Get());
  const QRVIPrtThread_var derived(thread.Get());
  EXPECT_FALSE(input->GetLateralFace());
  EXPECT_EQ(derived->ComputeAxis(), E_FAIL);
  EXPECT_EQ(derived->GetStatus(), 0);
  input->SetLateralFace(PlaneAt(0).Get());
  EXPECT_EQ(derived->ComputeAxis(), E_FAIL);
  EXPECT_EQ(derived->GetStatus(), 0) << "a plane is no support";

  input->SetLateralFace(Bore().Get());
  input->SetLimitFace(PlaneAt(0).Get());
  input->SetLimitType(QRVPrtThreadLimitPlane);
  // The limit type asks for a plane but no limit element has been given yet.
  EXPECT_EQ(derived->ComputeLimitingPlane(), E_FAIL);
  input->SetLimitElement(datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 1.25), QRVMathK)).Get());
  ASSERT_EQ(derived->ComputeLimitingPlane(), S_OK);
  // The depth from the limit is measured along the axis, so the limiting plane and the axis are
  // both computed before it.
  ASSERT_EQ(derived->ComputeAxis(), S_OK);
  ASSERT_EQ(derived->ComputeDepthFromLimit(), S_OK);
  // The plane at z = 1.25 is measured from the limit face at z = 0. The result is read through
  // QRVIThread, so the computation also sets the thread's own depth.
  EXPECT_NEAR(input->GetDepth(), 1.25, 1e-9);
}

// Needs no part: it reads the message catalogues directly, and fails with the name of the key when
// a text is missing.
TEST(PartDesignCatalogue, TheThreadWarningHasALineEndAndEveryKeyItsText) {
  const std::string warning = QRVMsgCatalog::BuildMessage("QRVPrtErrorMsg", "PrtThreadInp4").Std();
  EXPECT_NE(warning.find('\n'), std::string::npos) << warning;
  for (const char* key : {"PrtProfileInp1", "PrtInp1", "PrtInt4"})
    EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVPrtErrorMsg", key)) << key;
  // The hole warnings are numbered from 1 to 6 without gaps.
  for (int n = 1; n <= 6; ++n) {
    const std::string key = "Hole3D_WarningMessage_" + std::to_string(n);
    EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVSmHole3DError", key.c_str())) << key;
  }
  EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVSmThreadError", "QRVSmThreadInpError_ERR_009"));
}

}  // namespace
