// Sketches: the flange profile solved in closed form, and the wires that the sketch's body gives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVICutAndPastable.h"
#include "QRVISketch.h"
#include "QRVNaming.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"

namespace {

// One degree in radians, to bring the arc's sweep back to degrees.
constexpr double degree = std::numbers::pi / 180;

// Gives each test an empty sketch at the origin with H along X and V along Y. Curves are drawn
// through draw and held by constrain; nothing is built until Wires updates the sketch. The members
// depend on each other in the order they are declared: the sketch needs the part, and both
// factories need the sketch.
class Sketch : public ::testing::Test {
 protected:
  QRVTestPart part;
  QRVISketch_var sketch = QRVISketchFactory_var(part.Container())->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
  QRVI2DWFFactory_var draw{sketch.Get()};
  QRVI2DConstraintFactory_var constrain{sketch.Get()};

  // The vertices along each wire of the sketch's body, in the sketch's coordinates.
  std::vector<std::vector<QRVMathPoint2D>> Wires() { return Wires(sketch); }
  // Updates the sketch before reading its body, so a test only has to set a dimension and ask
  // again. No body gives an empty list. The points are the model's X and Y, which are the sketch's
  // coordinates only while H and V lie along X and Y.
  static std::vector<std::vector<QRVMathPoint2D>> Wires(const QRVISketch_var& of) {
    QRVISpecObject_var(of.Get())->Update();
    std::vector<std::vector<QRVMathPoint2D>> wires;
    QRVBody* body = QRVIGeometricalElement_var(of.Get())->GetBodyResult();
    if (!body) return wires;
    for (QRVDomain* domain : body->GetDomains()) {
      auto* wire = dynamic_cast<QRVWire*>(domain);
      // A free point gives a domain that is no wire, and it is left out of the result.
      if (!wire) continue;
      std::vector<QRVMathPoint2D> points;
      // A wire of n edges has n + 1 vertices, counted from 0, so a closed wire lists its first
      // point again at the end.
      for (int r = 0; r <= wire->GetCellCount(); ++r) {
        const QRVMathPoint p = wire->GetVertex(r)->GetMathPoint();
        points.emplace_back(p.GetX(), p.GetY());
      }
      wires.push_back(points);
    }
    return wires;
  }
  // Dimensions in millimetres and degrees.
  static void SetValue(QRVI2DConstraint* dimension, double stored) {
    // Stored values are millimetres and degrees, unlike CreateLength, which takes metres: a length
    // created as 0.006 reads 6 here.
    QRVIParmAsStored_var(dimension->GetDimension().Get())->ValuateStored(stored);
  }
  QRVI2DConstraint_var Dimension(int kind, QRVI2DElement* element, double stored) {
    QRVI2DConstraint_var dimension = constrain->CreateConstraint(kind, element);
    SetValue(dimension, stored);
    return dimension;
  }
};

// The expected points are rounded to four decimals, hence the tolerance. The size check stops the
// loop from reading past the shorter list, but it leaves only this function: the calling test goes
// on.
void ExpectPoints(const std::vector<QRVMathPoint2D>& actual, const std::vector<QRVMathPoint2D>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].GetX(), expected[i].GetX(), 1e-4) << "point " << i;
    EXPECT_NEAR(actual[i].GetY(), expected[i].GetY(), 1e-4) << "point " << i;
  }
}

}  // namespace

TEST_F(Sketch, AProfileDrawnLegFirstRunsFromTheArcAndFollowsItsAngle) {
  QRVI2DElement_var leg = draw->CreateLine({4, 4}, {4, 12});
  // The arc is given by its start, its tangent there and its end. The leg was drawn before it, yet
  // the wire has to start at the arc's free end, (0, 0).
  QRVI2DElement_var arc = draw->CreateArc({0, 0}, {1, 0}, {4, 4});
  QRVICkeParm_var initial = QRVICkeParmFactory_var(part.Container())->CreateLength("R", 0.006);
  QRVI2DConstraint_var radius = constrain->CreateConstraint(QRV2DRadius, arc, nullptr, nullptr, initial);
  QRVI2DConstraint_var length = Dimension(QRV2DLength, leg, 10);
  constrain->CreateConstraint(QRV2DTangent, arc, leg);
  QRVI2DConstraint_var angle =
      constrain->CreateConstraint(QRV2DAngle, leg, sketch->GetAxis()->GetHDirection());
  EXPECT_FALSE(radius->GetDimension() == initial) << "each dimension owns a new parameter";
  EXPECT_DOUBLE_EQ(QRVIParmAsStored_var(radius->GetDimension().Get())->ValueStored(), 6);
  EXPECT_EQ(QRVICst_var(angle.Get())->GetCstType(), 7);
  // Radius, length, tangency and angle. The refused constraint on the next line comes back null.
  EXPECT_EQ(sketch->GetConstraints().Size(), 4);
  EXPECT_FALSE(constrain->CreateConstraint(QRV2DLength, nullptr)) << "a constraint on a null element";

  SetValue(angle, 90);
  auto wires = Wires();
  ASSERT_EQ(wires.size(), 1u);
  // With radius 6 the centre is (0, 6). A quarter turn ends at (6, 6), and the leg of 10 goes
  // straight up to (6, 16).
  ExpectPoints(wires[0], {{0, 0}, {6, 6}, {6, 16}});
  SetValue(angle, 60);
  // Has to be asked before Wires, which would bring the sketch up to date again.
  EXPECT_FALSE(QRVISpecObject_var(sketch.Get())->IsUpToDate()) << "a dimension is an input of the sketch";
  wires = Wires();
  ASSERT_EQ(wires.size(), 1u);
  // The arc now turns by 60 degrees and ends at (6 sin 60, 6 - 6 cos 60) = (5.1962, 3). The leg
  // adds 10 (cos 60, sin 60) = (5, 8.6603).
  ExpectPoints(wires[0], {{0, 0}, {5.1962, 3}, {10.1962, 11.6603}});
}

TEST_F(Sketch, ATearDropDrawnBeyondAHalfTurnTakesTheRestOfTheTurn) {
  // As drawn, the circle's centre is (0, 5.8) and the arc turns by about 223.6 degrees to reach
  // (-4, 10), so it is already past the half turn.
  QRVI2DElement_var arc = draw->CreateArc({0, 0}, {1, 0}, {-4, 10});
  QRVI2DElement_var leg = draw->CreateLine({-4, 10}, {-10, 4});
  Dimension(QRV2DRadius, arc, 6);
  Dimension(QRV2DLength, leg, 10);
  QRVI2DConstraint_var angle =
      constrain->CreateConstraint(QRV2DAngle, leg, sketch->GetAxis()->GetHDirection());
  // A leg at this angle to H, taken without a sense, fits a turn of 136.3972 degrees as well as
  // one of 360 - 136.3972 = 223.6028. The arc as drawn decides for the second.
  SetValue(angle, 136.3972);
  const auto wires = Wires();
  ASSERT_EQ(wires.size(), 1u);
  ASSERT_EQ(wires[0].size(), 3u) << "the arc, less than a full turn, stays one edge";
  EXPECT_NEAR(arc->GetSweep() / degree, 223.6028, 1e-4);
  // The arc ends at (-4.1379, 10.3448), and the leg runs 10 further along the arc's last
  // direction, (-0.7241, -0.6897).
  EXPECT_NEAR(wires[0].back().GetX(), -11.3793, 1e-4);
  EXPECT_NEAR(wires[0].back().GetY(), 3.4483, 1e-4);
}

TEST_F(Sketch, AParallelLegMakesAHemAndAZeroLengthLeavesTheLegOut) {
  QRVI2DElement_var arc = draw->CreateArc({0, 0}, {1, 0}, {2, 2});
  QRVI2DElement_var leg = draw->CreateLine({2, 2}, {2, 8});
  Dimension(QRV2DRadius, arc, 2);
  QRVI2DConstraint_var length = Dimension(QRV2DLength, leg, 5);
  // Parallel to H would allow no turn or a half turn. The half turn is taken: with radius 2 the
  // arc ends at (0, 4), and the leg of 5 runs back to (-5, 4).
  constrain->CreateConstraint(QRV2DParallel, leg, sketch->GetAxis()->GetHDirection());
  auto wires = Wires();
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_NEAR(wires[0].back().GetX(), -5, 1e-9);
  EXPECT_NEAR(wires[0].back().GetY(), 4, 1e-9);
  // A length of zero is no failure: the leg gives no edge and the wire keeps the two vertices of
  // the arc.
  SetValue(length, 0);
  wires = Wires();
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_EQ(wires[0].size(), 2u) << "the arc alone";
}

TEST_F(Sketch, WiresFollowTheirEarliestCurveAndStartAtTheChainsStart) {
  // A square drawn out of order and partly backwards, a circle, a free point and a construction line.
  draw->CreateLine({10, 0}, {10, 10});
  draw->CreateLine({0, 0}, {10, 0});
  draw->CreateLine({0, 10}, {10, 10});
  draw->CreateLine({0, 10}, {0, 0});
  draw->CreateCircle({30, 5}, 2);
  draw->CreatePoint({50, 50});
  // It starts on a corner of the square, yet as construction it must neither join the wire nor
  // make one of its own.
  draw->CreateLine({0, 0}, {50, 50})->SetConstruction(1);
  const auto wires = Wires();
  ASSERT_EQ(wires.size(), 2u);
  // The wire begins with the first line drawn, in that line's own sense. The top line was drawn
  // from (0, 10) to (10, 10) and is passed backwards.
  ExpectPoints(wires[0], {{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}});
  EXPECT_EQ(wires[1].size(), 3u) << "a full circle is two half arcs";
  QRVBody* body = QRVIGeometricalElement_var(sketch.Get())->GetBodyResult();
  // Two wires and the point. Wires reports only the first two, so the point has to be counted on
  // the body.
  EXPECT_EQ(body->GetDomainCount(), 3) << "and one vertex domain for the free point";
}

TEST_F(Sketch, ItsScopeNamesEachEdgeAfterItsCurveSoThatCellsAreFoundAgainAfterAnEdit) {
  QRVI2DElement_var arc = draw->CreateArc({0, 0}, {1, 0}, {4, 4});
  QRVI2DElement_var leg = draw->CreateLine({4, 4}, {4, 12});
  Dimension(QRV2DRadius, arc, 6);
  Dimension(QRV2DLength, leg, 10);
  QRVI2DConstraint_var angle =
      constrain->CreateConstraint(QRV2DAngle, leg, sketch->GetAxis()->GetHDirection());
  SetValue(angle, 90);
  Wires();
  // Held in a _var across the second update, because the comparison at the end needs the old scope
  // together with the new one.
  QRVBrpScope_var before(QRVMfGetScope(sketch));
  ASSERT_TRUE(before);
  QRVBody* first = before->GetAssociatedObject();
  QRVBrpObject* node = nullptr;
  // Edges count from 1 along the wire: 1 is the arc and 2 the leg. The node found for the leg's
  // edge must carry the number of the leg in the sketch as its label.
  ASSERT_TRUE(before->FindNodesAssociatedToObject(first->GetAllCells(1)[2], node));
  EXPECT_EQ(std::string(node->GetLabel()), std::to_string(QRVMfGetDiezele(leg)))
      << "the leg's persistent number";
  SetValue(angle, 60);
  Wires();
  QRVBrpScope* after = QRVMfGetScope(sketch);
  ASSERT_NE(after, before.Get());
  // Both edges changed shape when the angle went from 90 to 60, so only their labels can match
  // them. Each old edge must find exactly one new one: none would lose it, two would make it
  // ambiguous.
  for (QRVCell* edge : first->GetAllCells(1)) {
    QRVListPtrQRVCell same;
    EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(edge, before, after, same), 1);
  }
}

TEST_F(Sketch, TheAbsoluteAxisAnswersAsAPlaneAndItsNormalIsHCrossV) {
  // H is Y and V is Z, so the normal is X. Wires drops the model's Z and does not give sketch
  // coordinates on this axis, so below it serves to update and to count, and the end is read in
  // space.
  sketch->SetAbsoluteAxis({0, 0, 5}, QRVMathJ, QRVMathK);
  QRVHandle<QRVPlane> plane(sketch.Get());
  ASSERT_TRUE(plane);
  draw->CreateLine({0, 0}, {3, 0});
  const auto wires = Wires();
  ASSERT_EQ(wires.size(), 1u);
  QRVBody* body = QRVIGeometricalElement_var(sketch.Get())->GetBodyResult();
  const QRVMathPoint end = dynamic_cast<QRVWire*>(body->GetDomain(1))->GetVertex(1)->GetMathPoint();
  // Three along H from the origin (0, 0, 5) is (0, 3, 5).
  EXPECT_EQ(end, QRVMathPoint(0, 3, 5)) << "H is the sketch's first direction";
}

// A flange's profile check asks its sketch for the plane during the flange's build, inside the build's
// record; the sketch keeps answering with that plane after a collection.
TEST_F(Sketch, ThePlaneAskedDuringABuildOutlivesTheCollection) {
  QRVGeoFactory* factory = part.Factory();
  unsigned int tag = 0;
  {
    // The sketch is empty and has not been updated when it is asked, so the plane comes from its
    // axis alone. The handle ends with the block, and only the tag goes on to the collection.
    const auto record = factory->OpenBuildRecord();
    const QRVHandle<QRVPlane> plane(sketch.Get());
    ASSERT_TRUE(plane);
    tag = plane->GetPersistentTag();
    factory->CloseBuildRecord(record);
  }
  factory->Collect();
  const QRVHandle<QRVPlane> again(sketch.Get());
  ASSERT_TRUE(again);
  EXPECT_EQ(static_cast<QRVGeometry*>(again.Get()), factory->FindObjectFromTag(tag)) << "still alive";
}

TEST_F(Sketch, ASketchMovesUnderTheFeatureThatUsesItAndBackIntoTheBody) {
  QRVISpecObject_var flange = part.AddSheet("Flange");
  QRVISpecObject_var asFeature(sketch.Get());
  QRVIPrtAggregationServices_var aggregation(part.Part().Get());
  EXPECT_LT(aggregation->IsAggregatedInHybridBody(flange), 0) << "the default body is no hybrid body";
  aggregation->AggregateSketch(sketch, flange, -1);
  EXPECT_TRUE(asFeature->GetFather() == flange);
  // The same call works both ways: on a sketch that already lies under the feature it takes it out
  // again and puts it into the main body, right before the feature, so that it still precedes what
  // uses it.
  aggregation->AggregateSketch(sketch, flange, -1);
  EXPECT_TRUE(asFeature->GetFather() == part.MainBody());
  EXPECT_TRUE(QRVIMechanicalFeature_var(asFeature.Get())->GetNextSibling() == flange)
      << "just before the feature";

  QRVISpecAttrAccess_var access(flange.Get());
  QRVISpecAttrKey_var list = access->AddAttribute("_FtrList", tk_list, sp_IN);
  // Here no aggregation is called: putting the sketch into an input list of the feature is enough
  // to change its father from the body to the flange.
  access->SetSpecObject(list, sketch, 0);
  EXPECT_TRUE(asFeature->GetFather() == flange) << "attached to the feature's list, it is its child";
  EXPECT_EQ(QRVIMmiContextualManager_var(part.Part().Get())->GetState(), 0);
}

// A pasted sketch has its own elements, on the same axis, and its own constraints and dimensions: it
// builds the same wires and follows its own dimensions alone.
TEST_F(Sketch, APastedSketchBuildsTheSameWiresAndFollowsItsOwnDimensions) {
  sketch->SetAbsoluteAxis({0, 0, 5}, QRVMathI, QRVMathJ);
  QRVI2DElement_var leg = draw->CreateLine({4, 4}, {4, 12});
  QRVI2DElement_var arc = draw->CreateArc({0, 0}, {1, 0}, {4, 4});
  Dimension(QRV2DRadius, arc, 6);
  Dimension(QRV2DLength, leg, 10);
  constrain->CreateConstraint(QRV2DTangent, arc, leg);
  QRVI2DConstraint_var angle =
      constrain->CreateConstraint(QRV2DAngle, leg, sketch->GetAxis()->GetHDirection());
  SetValue(angle, 60);
  draw->CreateCircle({30, 0}, 2);
  // Taken before the copy is made, as the measure for the copy and, at the end, for the original.
  const auto drawn = Wires();

  QRVListValQRVBaseUnknown_var copied;
  copied.Append(QRVBaseUnknown_var(sketch.Get()));
  const QRVListValQRVBaseUnknown_var pasted =
      QRVICutAndPastable_var(part.Container())->Paste(copied, nullptr);
  ASSERT_EQ(pasted.Size(), 1);
  const QRVISketch_var copy(pasted[1].Get());
  ASSERT_TRUE(copy);
  ASSERT_FALSE(copy == sketch);
  EXPECT_EQ(copy->GetElements().Size(), sketch->GetElements().Size());
  ASSERT_EQ(copy->GetConstraints().Size(), 4);
  // The body is asked without an update by the test, so the paste itself has to leave the copy
  // built.
  QRVBody* body = QRVIGeometricalElement_var(copy.Get())->GetBodyResult();
  ASSERT_TRUE(body);
  // The sketch's plane is z = 5, so a copy that had lost the axis would show a low corner at
  // another height.
  EXPECT_NEAR(body->GetBoundingBox().GetLow().GetZ(), 5, 1e-9) << "on the original's axis";

  // Compares wire by wire in their order as well. A difference in number ends only this lambda,
  // not the test.
  const auto expectWires = [](const std::vector<std::vector<QRVMathPoint2D>>& actual,
                              const std::vector<std::vector<QRVMathPoint2D>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectPoints(actual[i], expected[i]);
  };
  expectWires(Wires(copy), drawn);
  // Constraints count from 1 in the order they were made: radius, length, tangency, angle. The
  // fourth of the copy is therefore its angle, which holds only as long as the paste keeps that
  // order.
  const QRVI2DConstraint_var copiedAngle = copy->GetConstraints()[4];
  EXPECT_FALSE(copiedAngle->GetDimension() == angle->GetDimension()) << "a dimension of its own";
  SetValue(copiedAngle, 90);
  const auto wires = Wires(copy);
  // The profile and the circle. Only the profile depends on the angle, and at 90 degrees it takes
  // the quarter turn to (6, 6).
  ASSERT_EQ(wires.size(), 2u);
  ExpectPoints(wires[0], {{0, 0}, {6, 6}, {6, 16}});
  SCOPED_TRACE("the original keeps its angle");
  // Updates the original once more before comparing: had the two shared the angle, its profile
  // would now stand at 90 degrees instead of 60.
  expectWires(Wires(), drawn);
}
