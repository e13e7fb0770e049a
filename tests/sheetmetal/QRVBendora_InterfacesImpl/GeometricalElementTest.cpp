// Sheet features and patterns as geometrical elements: their type, B-rep features and the scope that
// generic naming finds for them, their result taken from another element, and their place in the part
// as mechanical features.
#include <gtest/gtest.h>

#include "QRVEnv.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"

namespace {

// Compares what a wall and a rectangular pattern answer as geometrical elements with the results
// stored for the folded and flat views. One helper fetches the wall's result for a named view, and
// the other creates a pattern of the wall that has no body yet. Most comparisons are of pointers,
// so they check that the same body or scope is handed on, not an equal one. Tests update the part
// before asking for results, because bodies and scopes are taken from the built wall.
QRVIGeometricalElement_var ResultOf(const QRVISpecObject_var& feature, const char* view) {
  void* out = nullptr;
  QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVIGeometricalElement::ClassId(), &out, view);
  QRVIGeometricalElement_var result;
  result.Adopt(static_cast<QRVIGeometricalElement*>(out));
  return result;
}

// The pattern is created but not updated. The tests need it that way: it has neither body nor
// scope until one is given to it.
QRVISpecObject_var PatternOf(const SheetPart& part) {
  return QRVISpecObject_var(
      QRVIZLP_Factory_var(part.Host().Container())->CreateRectPattern(part.Wall(), 0).Get());
}

}  // namespace

TEST(GeometricalElement, ASheetFeatureIsASolidWhoseScopeIsThatOfItsViewsResult) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIGeometricalElement_var wall(part.Wall().Get());
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->GetGeometricalType(), 3);
  EXPECT_EQ(wall->GetBRepFeatures().Size(), 0);
  EXPECT_EQ(wall->GetBodyResult(), part.Folded());
  ASSERT_TRUE(wall->GetScope());
  EXPECT_EQ(wall->GetScope(), ResultOf(part.Wall(), QRVFoldedView)->GetScope());

  // The same wall handle now answers with the flat scope, so the view is looked up at the time of
  // the call and not fixed when the handle is made.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  EXPECT_EQ(wall->GetScope(), ResultOf(part.Wall(), QRVFlatView)->GetScope());

  // Done last, after the wall has shown a scope in both views, so the null can come from nothing
  // but the deactivation.
  QRVIMechanicalProperties_var(part.Wall().Get())->InActivate();
  EXPECT_FALSE(wall->GetScope()) << "an inactive feature has no scope";
}

TEST(GeometricalElement, AFeatureWithoutAResultScopeFindsTheOneItsGraphHolds) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIGeometricalElement_var pattern(PatternOf(part).Get());
  ASSERT_TRUE(pattern);
  EXPECT_EQ(pattern->GetGeometricalType(), 3);
  EXPECT_FALSE(pattern->GetScope()) << "the pattern is not built";
  EXPECT_EQ(pattern->CreateScope(), E_FAIL) << "no result body to name";

  // The pattern has no body of its own to name, as the failure above shows, so the wall's folded
  // body is lent to it.
  QRVBody* wallBody = ResultOf(part.Wall(), QRVFoldedView)->GetBodyResult();
  ASSERT_EQ(pattern->CreateScopeAndNodes(wallBody), S_OK);
  const auto* scope = dynamic_cast<QRVBrpScope*>(pattern->GetScope());
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->GetAssociatedObject(), wallBody);
  // A plain plate has six faces, and the scope must hold at least that many nodes.
  EXPECT_GE(scope->GetNbNodes(), 6);
  // Deleting brings the pattern back to where it started, without a scope.
  pattern->DeleteScope();
  EXPECT_FALSE(pattern->GetScope());
}

TEST(GeometricalElement, TheScopeSwitchPrefersTheShapeOfTheCurrentView) {
  auto part = Plate({100, 50, 2});
  part.Update();
  // The switch belongs to no part or feature, so it would stay on for later tests unless it is
  // turned off again at the end.
  QRVSheetMetal::SetActive("QRVZLPGetScope", true);
  const QRVIGeometricalElement_var wall(part.Wall().Get());
  void* out = nullptr;
  QRVIZLPBaseComponent_var(part.Wall().Get())
      ->GetShape(QRVIGeometricalElement::ClassId(), &out, QRVFoldedView);
  QRVIGeometricalElement_var shape;
  shape.Adopt(static_cast<QRVIGeometricalElement*>(out));
  // The expected scope is that of the folded shape if there is one with a scope, and otherwise
  // that of the folded result, so the test holds in either case.
  QRVBaseUnknown* expected =
      shape && shape->GetScope() ? shape->GetScope() : ResultOf(part.Wall(), QRVFoldedView)->GetScope();
  EXPECT_EQ(wall->GetScope(), expected);
  // The checks above are EXPECTs, which go on after a failure, so a wrong scope does not keep this
  // line from running.
  QRVSheetMetal::SetActive("QRVZLPGetScope", false);
}

TEST(GeometricalElement, AsMechanicalFeaturesTheyAnswerWhatTheFeatureItselfAnswers) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVISpecObject_var pattern = PatternOf(part);
  const QRVISpecObject_var body = part.Host().MainBody();
  for (const QRVISpecObject_var& feature : {part.Wall(), pattern}) {
    const QRVIMmiMechanicalFeature_var mechanical(feature.Get());
    ASSERT_TRUE(mechanical) << feature->GetType();
    EXPECT_EQ(mechanical->GetMechanicalPart(), part.Host().Part());
    EXPECT_EQ(mechanical->GetPart(), part.Host().Part());
    // Both sides are converted to the same interface before they are compared, since the two calls
    // are made on different kinds of object.
    EXPECT_EQ(QRVISpecObject_var(mechanical->GetPrtContainer().Get()),
              QRVISpecObject_var(part.Host().Container()));
    EXPECT_EQ(mechanical->GetMechanicalFather(), feature->GetFather());
    EXPECT_EQ(mechanical->GetHolder(), feature->GetFather());
  }
  EXPECT_EQ(QRVIMmiMechanicalFeature_var(part.Wall().Get())->GetMechanicalFather(), body);

  // A move is the feature's own, and lands it as the holder's last child.
  const QRVIMmiMechanicalFeature_var moved(pattern.Get());
  // A null father is refused with an error; the move that counts comes after it, with the main
  // body as the new father.
  EXPECT_EQ(moved->ChangeMechanicalFather(nullptr), E_FAIL);
  ASSERT_EQ(moved->ChangeMechanicalFather(QRVIMmiMechanicalFeature_var(body.Get()).Get()), S_OK);
  EXPECT_EQ(pattern->GetFather(), body);
  // The wall directly before the pattern and nothing after it together show that the pattern is
  // the last child; the next line checks the same link from the wall's side.
  EXPECT_EQ(moved->GetPreviousSibling(), part.Wall());
  EXPECT_FALSE(moved->GetNextSibling());
  EXPECT_EQ(QRVIMmiMechanicalFeature_var(part.Wall().Get())->GetNextSibling(), pattern);
}

TEST(GeometricalElement, TakesTheResultOfAnotherElement) {
  auto part = Plate({100, 50, 2});
  part.Update();
  // Both bodies are remembered before any copy, because the last copy changes what the folded
  // result returns.
  QRVBody* const sheet = part.Folded();
  QRVBody* const flat = part.Flat();
  const QRVISpecObject_var feature = PatternOf(part);
  const QRVIGeometricalElement_var pattern(feature.Get());
  const QRVIGeometricalElement_var wall(part.Wall().Get());
  EXPECT_EQ(pattern->CopyBodyResultOf(nullptr), E_FAIL);
  EXPECT_EQ(pattern->CopyGeometryResultOf(wall.Get()), E_FAIL) << "a solid has no geometry result";
  EXPECT_FALSE(pattern->GetGeometryResult());

  ASSERT_EQ(pattern->CopyBodyResultOf(wall.Get()), S_OK);
  // The pattern hands back the wall's own body pointer, so the body is shared and not duplicated.
  EXPECT_EQ(pattern->GetBodyResult(), sheet) << "kept as the pattern's scope";
  const QRVIMmiUseGeometricalElement_var used(feature.Get());
  ASSERT_TRUE(used);
  EXPECT_EQ(QRVIMmiUseGeometricalElement_var(part.Wall().Get())->GetBodyResult(), sheet);
  QRVList<QRVMathPoint> points;
  QRVList<QRVMathVector> directions;
  EXPECT_EQ(used->GetGeomCharacteristicPoints(points), S_OK);
  EXPECT_EQ(used->GetGeomCharacteristicDirections(directions), S_OK);
  EXPECT_EQ(points.Size(), 1) << "the centre of the body taken";
  EXPECT_EQ(directions.Size(), 1);

  // A sheet feature takes the body into the result of the part's current view.
  const QRVIGeometricalElement_var folded = ResultOf(part.Wall(), QRVFoldedView);
  // The current view is still the folded one, so the flat body goes into the folded result: it
  // held the sheet body before and must now return the flat one, with the flat scope.
  ASSERT_EQ(wall->CopyBodyResultOf(ResultOf(part.Wall(), QRVFlatView).Get()), S_OK);
  EXPECT_EQ(folded->GetBodyResult(), flat);
  EXPECT_EQ(folded->GetScope(), ResultOf(part.Wall(), QRVFlatView)->GetScope());
}
