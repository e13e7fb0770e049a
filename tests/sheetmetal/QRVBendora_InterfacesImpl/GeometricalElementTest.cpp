// Sheet features and patterns as geometrical elements: their type, B-rep features and the scope that
// generic naming finds for them.
#include <gtest/gtest.h>

#include "QRVEnv.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"

namespace {

QRVIGeometricalElement_var ResultOf(const QRVISpecObject_var& feature, const char* view) {
  void* out = nullptr;
  QRVIZLPBaseComponent_var(feature.Get())->GetResult(QRVIGeometricalElement::ClassId(), &out, view);
  QRVIGeometricalElement_var result;
  result.Adopt(static_cast<QRVIGeometricalElement*>(out));
  return result;
}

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

  part.Host().Views()->SetCurrentView(QRVFlatView);
  EXPECT_EQ(wall->GetScope(), ResultOf(part.Wall(), QRVFlatView)->GetScope());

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

  QRVBody* wallBody = ResultOf(part.Wall(), QRVFoldedView)->GetBodyResult();
  ASSERT_EQ(pattern->CreateScopeAndNodes(wallBody), S_OK);
  const auto* scope = dynamic_cast<QRVBrpScope*>(pattern->GetScope());
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->GetAssociatedObject(), wallBody);
  EXPECT_GE(scope->GetNbNodes(), 6);
  pattern->DeleteScope();
  EXPECT_FALSE(pattern->GetScope());
}

TEST(GeometricalElement, TheScopeSwitchPrefersTheShapeOfTheCurrentView) {
  auto part = Plate({100, 50, 2});
  part.Update();
  QRVSheetMetal::SetActive("QRVZLPGetScope", true);
  const QRVIGeometricalElement_var wall(part.Wall().Get());
  void* out = nullptr;
  QRVIZLPBaseComponent_var(part.Wall().Get())
      ->GetShape(QRVIGeometricalElement::ClassId(), &out, QRVFoldedView);
  QRVIGeometricalElement_var shape;
  shape.Adopt(static_cast<QRVIGeometricalElement*>(out));
  QRVBaseUnknown* expected =
      shape && shape->GetScope() ? shape->GetScope() : ResultOf(part.Wall(), QRVFoldedView)->GetScope();
  EXPECT_EQ(wall->GetScope(), expected);
  QRVSheetMetal::SetActive("QRVZLPGetScope", false);
}
