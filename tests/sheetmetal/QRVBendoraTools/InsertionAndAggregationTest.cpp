// The tools that place sheet-metal features and their inputs in the part's history: where a sheet
// feature may be inserted, which feature comes before another, and which inputs stand under the feature
// that uses them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraInsertionTools.h"
#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVISketch.h"
#include "QRVMechanicalSets.h"
#include "QRVTestPart.h"

namespace {

// Builds small parts and checks where the tools let a sheet feature go and which inputs they move
// under it. The helpers make a feature, point or sketch and hang it under a holder through
// AddChild, so a test sets up a history simply by the order of its calls. Insertion folds a result
// code, an answer byte and the last error into one string that a table can compare. The
// aggregation tests then judge a call by the father and the position it leaves behind, since S_OK
// is also returned when nothing was moved.
class InsertionAndAggregation : public ::testing::Test {
 protected:
  // A feature of the type under the holder, at its end.
  QRVISpecObject_var Add(const char* name, const char* type, const QRVISpecObject_var& holder) {
    const QRVISpecObject_var feature = part.AddSheet(name, type, false);
    QRVIDescendants_var(holder)->AddChild(feature.Get());
    return feature;
  }
  // A null holder leaves the point without a father, which the test of the previous feature uses
  // for its refusal.
  QRVISpecObject_var Point(const QRVISpecObject_var& holder) {
    const QRVISpecObject_var point = QRVIJWDFactory_var(part.Container())->CreatePoint({0, 0, 0});
    if (holder) QRVIDescendants_var(holder)->AddChild(point.Get());
    return point;
  }
  QRVISpecObject_var Sketch(const QRVISpecObject_var& holder) {
    const QRVISpecObject_var sketch(
        QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}).Get());
    if (holder) QRVIDescendants_var(holder)->AddChild(sketch.Get());
    return sketch;
  }
  // "" when the insertion is allowed, else the key of its refusal.
  std::string Insertion(const QRVISpecObject_var& after, bool needSheetMetal, bool refuseSolids) {
    // 7 is neither yes nor no: on a failure the check below expects 0, so a call that left the
    // answer alone would show.
    unsigned char answer = 7;
    const HRESULT result =
        QRVBendoraInsertionTools().CanBeInsertedAfter(after, needSheetMetal, refuseSolids, answer);
    // A success whose answer is 0 gets a text that no table entry expects, so it cannot pass for
    // an allowed insertion.
    if (SUCCEEDED(result)) return answer ? "" : "refused without a key";
    EXPECT_EQ(answer, 0);
    // The error belongs to the result code just returned, so it is fetched before any other call.
    // A failure without an error still gets a text of its own, apart from "".
    const QRVError_var error = QRVError::QRVGetLastError(result);
    return error ? error->GetMsgKey() : "plain failure";
  }
  // The feature must have a father, as the position is asked of it. Positions count from 1.
  int Position(const QRVISpecObject_var& feature) {
    return QRVIDescendants_var(feature->GetFather())->GetPosition(feature.Get());
  }

  QRVTestPart part;
  // Initialised from part, so it has to stay declared after it.
  const QRVISpecObject_var body = part.MainBody();
};

}  // namespace

TEST_F(InsertionAndAggregation,
       ASheetFeatureGoesAfterASheetFeatureBeforeItUnlessASolidOrASolidSetStandsInTheWay) {
  // The order of creation is part of the test: the pad is added to the body after the wall and the
  // set, which makes it the body's last child and the first one met when searching backwards.
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  const QRVISpecObject_var set = Add("Wireframe", "GeometricalSet", body);
  const QRVISpecObject_var point = Point(set);
  const QRVISpecObject_var pad = Add("Pad", "QRVMfSolidFeature", body);
  const QRVISpecObject_var solids = Add("Solids", "SolidSet", part.Part());
  const QRVISpecObject_var inSolids = Add("Boss", "QRVMfSolidFeature", solids);
  const QRVISpecObject_var sheetInSolids = Add("Stray", QRVTestSheetType, solids);
  const QRVISpecObject_var lone = Add("Lone", "GeometricalSet", part.Part());
  const QRVISpecObject_var lonePoint = Point(lone);

  struct Case {
    const char* what;
    QRVISpecObject_var after;
    bool needSheetMetal, refuseSolids;
    const char* expected;
  };
  // Neighbouring cases differ by little so that the cause shows. The point of the set in the body
  // is allowed with (true, false) and refused with (true, true), because of the pad. The refusal
  // for solid sets comes even with both flags off, yet a sheet feature standing in such a set is
  // accepted.
  const Case cases[] = {
      {"a sheet feature, even in a solid set", sheetInSolids, true, true, ""},
      {"a solid, with both flags off", pad, false, false, ""},
      {"a point of a set in the body: up to the body, whose last children are searched", point, true, false,
       ""},
      {"the point, refusing solids: the pad, last in the body, is met first", point, true, true,
       "QRVBendoraInputError_ERR_0020"},
      {"the pad, refusing solids", pad, true, true, "QRVBendoraInputError_ERR_0020"},
      {"the pad, refusing nothing but needing sheet metal", pad, true, false, ""},
      {"a feature of a solid set", inSolids, false, false, "QRVBendoraInputError_ERR_0022"},
      {"a solid set itself", solids, false, false, "QRVBendoraInputError_ERR_0022"},
      {"a set without sheet metal above it", lonePoint, true, false, "QRVBendoraInputError_ERR_0009"},
      {"the same without needing sheet metal", lonePoint, false, true, ""},
      {"the body: after its current feature", body, true, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Insertion(c.after, c.needSheetMetal, c.refuseSolids), c.expected) << c.what;

  // Starts at 0, so the 1 expected below can come only from the call.
  unsigned char answer = 0;
  EXPECT_EQ(
      QRVBendoraInsertionTools().CanBeInsertedAfterCurrentFeature(QRVIPrtPart_var(part.Part()), 1, answer),
      S_OK);
  EXPECT_EQ(answer, 1) << "the wall is the current feature";
  EXPECT_EQ(QRVBendoraInsertionTools().CanBeInsertedAfter(nullptr, 0, 0, answer), E_FAIL);
}

TEST_F(InsertionAndAggregation, ThePreviousFeatureIsTheShapeBeforeInABodyAndTheSiblingBeforeElsewhere) {
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  const QRVISpecObject_var flange = part.AddSheet("Flange");
  const QRVISpecObject_var set = Add("Wireframe", "GeometricalSet", part.Part());
  // Declarators of one statement are initialised from left to right, so first stands before second
  // in the set.
  const QRVISpecObject_var first = Point(set), second = Point(set);
  QRVBendoraInsertionTools tools;
  QRVISpecObject_var previous;
  EXPECT_EQ(tools.GetPreviousFeature(flange, previous), S_OK);
  EXPECT_EQ(previous, wall);
  EXPECT_EQ(tools.GetPreviousFeature(wall, previous), E_FAIL) << "the first shape of its body";
  // A body asked for its previous feature gives itself, with S_OK, and not the sibling before it.
  EXPECT_EQ(tools.GetPreviousFeature(body, previous), S_OK);
  EXPECT_EQ(previous, body);
  EXPECT_EQ(tools.GetPreviousFeature(second, previous), S_OK);
  EXPECT_EQ(previous, first);
  EXPECT_EQ(tools.GetPreviousFeature(first, previous), E_FAIL);
  EXPECT_EQ(tools.GetPreviousFeature(Point(nullptr), previous), E_FAIL) << "no father";
  // The last success left the first point here, so an empty handle shows that a failing call
  // clears its output.
  EXPECT_FALSE(previous);
}

TEST_F(InsertionAndAggregation, SimpleInputsGoUnderTheFeatureOnlyWhenTheyHaveNoFather) {
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  const QRVISpecObject_var parameter(
      QRVICkeParmFactory_var(part.Container())->CreateLength("Length", 0.01).Get());
  const QRVISpecObject_var direction = QRVIJWDFactory_var(part.Container())->CreateDirection();
  // The direction gets a father by hand while the parameter above has none; that is the one
  // difference the calls below turn on.
  QRVIDescendants_var(body)->AddChild(direction.Get());
  QRVBendoraAggregationTools tools;
  EXPECT_EQ(tools.AggregateAnInput(parameter, wall, 1, 1), S_OK);
  EXPECT_EQ(parameter->GetFather(), wall);
  // S_OK does not mean that the input was moved: the direction keeps the body as its father.
  EXPECT_EQ(tools.AggregateAnInput(direction, wall, 1, 1), S_OK);
  EXPECT_EQ(direction->GetFather(), body);
  EXPECT_EQ(tools.AggregateAnInput(wall, wall, 1, 1), E_FAIL);
  EXPECT_EQ(tools.AggregateAnInput(nullptr, wall, 1, 1), E_FAIL);

  EXPECT_EQ(tools.DisaggregateAnInput(parameter, wall), S_OK);
  EXPECT_FALSE(parameter->GetFather());
  // Taking out an input that does not stand under the wall succeeds and changes nothing.
  EXPECT_EQ(tools.DisaggregateAnInput(direction, wall), S_OK);
  EXPECT_EQ(direction->GetFather(), body);
}

TEST_F(InsertionAndAggregation, InAnHybridBodySketchesAndFeaturesMadeOnTheFlyGoUnderTheirFeatureAndBack) {
  // The children are made in the order before, sketch, wall, point, at positions 1 to 4. Once the
  // sketch and the point are under the wall, before and wall are left at 1 and 2. Taken back out
  // one after the other, they give before 1, sketch 2, point 3, wall 4.
  const QRVISpecObject_var hybrid = Add("Hybrid", "HybridBody", part.Part());
  const QRVISpecObject_var before = Point(hybrid);
  const QRVISpecObject_var sketch = Sketch(hybrid);
  const QRVISpecObject_var wall = Add("Wall", QRVTestSheetType, hybrid);
  const QRVISpecObject_var point = Point(hybrid);
  QRVIMmiContextualManager_var(point)->SetState(1);
  QRVBendoraAggregationTools tools;

  unsigned char answer = 0;
  EXPECT_EQ(tools.IsAggregatedInAnHybridTool(wall, answer), S_OK);
  EXPECT_EQ(answer, 1);

  // A sketch counts as a feature on the fly unless sketches are allowed.
  EXPECT_EQ(tools.AggregateAnInput(sketch, wall, 0, 1), S_OK);
  EXPECT_EQ(sketch->GetFather(), hybrid);
  EXPECT_EQ(tools.AggregateAnInput(sketch, wall, 1, 3), S_OK);
  EXPECT_EQ(sketch->GetFather(), wall);

  EXPECT_EQ(tools.AggregateAnInput(point, wall, 1, 1), S_OK);
  EXPECT_EQ(point->GetFather(), wall);
  // Going under the wall moves the point's state from the 1 set above to 2.
  EXPECT_EQ(QRVIMmiContextualManager_var(point)->GetState(), 2);

  // Drawn under the wall: the sketch, and the point once flagged as built on the fly.
  QRVListValQRVISpecObject_var drawn;
  EXPECT_EQ(tools.GetAggregatedInputsForVisu(wall, drawn), S_OK);
  EXPECT_EQ(drawn, QRVListValQRVISpecObject_var{sketch});
  QRVIMmiContextualManager_var(point)->SetFlag(1);
  // Emptied so that the second answer stands by itself, whatever the call does with entries
  // already in the list.
  drawn.RemoveAll();
  tools.GetAggregatedInputsForVisu(wall, drawn);
  EXPECT_EQ(drawn, (QRVListValQRVISpecObject_var{sketch, point}));

  // Back into the body, each just before the wall.
  EXPECT_EQ(tools.DisaggregateAnInput(sketch, wall), S_OK);
  EXPECT_EQ(sketch->GetFather(), hybrid);
  EXPECT_EQ(Position(sketch) + 1, Position(wall));
  EXPECT_EQ(tools.DisaggregateAnInput(point, wall), S_OK);
  EXPECT_EQ(point->GetFather(), hybrid);
  EXPECT_EQ(Position(point) + 1, Position(wall));
  EXPECT_EQ(Position(before), 1);
}

TEST_F(InsertionAndAggregation, ASketchOfTheDefaultBodyStaysWhereItWasMadeAndTheSwitchRefusesEveryPlacement) {
  const QRVISpecObject_var sketch = Sketch(body);
  const QRVISpecObject_var wall = part.AddSheet("Wall");
  QRVBendoraAggregationTools tools;
  // The call succeeds, but the sketch keeps the body as its father, unlike the sketch of a hybrid
  // body.
  EXPECT_EQ(tools.AggregateAnInput(sketch, wall, 1, 1), S_OK);
  EXPECT_EQ(sketch->GetFather(), body);
  unsigned char answer = 0;
  EXPECT_EQ(tools.IsToBeDrawnUnderElement(sketch, wall, answer), S_OK);
  EXPECT_EQ(answer, 1) << "the wall's body is no hybrid body";

  const QRVISpecObject_var hybrid = Add("Hybrid", "HybridBody", part.Part());
  const QRVISpecObject_var hybridWall = Add("HybridWall", QRVTestSheetType, hybrid);
  const QRVISpecObject_var hybridSketch = Sketch(hybrid);
  EXPECT_EQ(tools.IsToBeDrawnUnderElement(hybridSketch, hybridWall, answer), S_OK);
  EXPECT_EQ(answer, 0);

  ::setenv("ZLP_HYBRID_AGREGRATION_REFUSEE", "", 1);
  // The same pair of features gave 0 just above, so the new answers come from the switch alone,
  // and it acts on a tools object that was already in use. The checks up to the unsetenv are
  // EXPECT and not ASSERT: a failed one must not leave the test with the variable still set for
  // the whole process.
  EXPECT_EQ(tools.AggregateAnInput(hybridSketch, hybridWall, 1, 1), S_OK);
  EXPECT_EQ(hybridSketch->GetFather(), hybrid);
  EXPECT_EQ(tools.IsToBeDrawnUnderElement(hybridSketch, hybridWall, answer), S_OK);
  EXPECT_EQ(answer, 1);
  ::unsetenv("ZLP_HYBRID_AGREGRATION_REFUSEE");
}
