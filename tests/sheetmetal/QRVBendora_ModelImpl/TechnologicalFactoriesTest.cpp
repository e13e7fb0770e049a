// The creations and view access that the technological processes use, on a real part.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVICutOut.h"
#include "QRVIStmFactory.h"
#include "QRVIZLPHole.h"
#include "QRVSheetPart.h"

TEST(TechnologicalFactories, AFeatureGivesTheResultsOfItsViews) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIStmInternalBaseComponent_var wall(part.Wall().Get());
  ASSERT_TRUE(wall);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    void* out = nullptr;
    // The result comes back untyped, and the class asked for decides what the pointer is, so the
    // cast below must name the same class, QRVBody.
    ASSERT_EQ(wall->GetResultOfView(QRVBody::ClassId(), &out, view), S_OK) << view;
    QRVBody_var body;
    body.Adopt(static_cast<QRVBody*>(out));
    EXPECT_EQ(body.Get(), part.Result(view)) << view;
    // Starting from a non-null address shows that the call clears its output. Having no input is a
    // success with a null result, not an error.
    void* input = &out;
    EXPECT_EQ(wall->GetInputResultOfView(QRVISpecObject::ClassId(), &input, view), S_OK);
    EXPECT_FALSE(input) << "the first sheet has no input";
  }
}

TEST(TechnologicalFactories, AHoleAskedInTheFlatViewMakesItCurrentFirst) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIStmFactory_var factory(part.Host().Container());
  ASSERT_TRUE(factory);
  QRVISpecObject_var hole;
  // The folded view is already current, so this call must leave it so; the flat one further down
  // has to change it.
  EXPECT_EQ(factory->CreateHoleInView(hole, QRVFoldedView), S_OK);
  EXPECT_EQ(part.Host().Views()->GetCurrentView(), QRVString(QRVFoldedView)) << "no switch";
  ASSERT_TRUE(QRVIZLPHole_var(hole.Get())) << "a hole is made";
  // Comparing the implementations asks whether two handles stand for the same object.
  EXPECT_EQ(part.Last()->GetImpl(), hole->GetImpl()) << "and inserted after the wall";
  QRVISpecObject_var flatHole;
  EXPECT_EQ(factory->CreateHoleInView(flatHole, QRVFlatView), S_OK);
  EXPECT_EQ(part.Host().Views()->GetCurrentView(), QRVString(QRVFlatView));
  EXPECT_TRUE(QRVIZLPHole_var(flatHole.Get()));

  // The flat view is current since the last creation. Once it is made inactive, even a hole asked
  // for in the folded view fails, because the current view is tested first.
  part.Host().Views()->SetViewActive(QRVFlatView, 0);
  EXPECT_EQ(factory->CreateHoleInView(hole, QRVFoldedView), E_FAIL) << "a current view that fails its test";
}

TEST(TechnologicalFactories, WithoutAnIsometriesFactoryNoIsometryIsMade) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIStmFactory_var factory(part.Host().Container());
  // The element is a real wall, so the first argument is not what is lacking in these calls.
  const QRVIStmObject_var element(part.Wall().Get());
  EXPECT_FALSE(factory->CreateIsometryByFeature(element, nullptr));
  EXPECT_FALSE(factory->CreateIsometryByTwoFeatures(element, nullptr, nullptr));
  EXPECT_FALSE(factory->CreateIsometryByDirection(element, nullptr, nullptr));
  EXPECT_FALSE(factory->CreateIsometryByFeatureAndParameter(element, nullptr, nullptr));
}

// The processes' internal factory makes a cut-out in the part, inserted after the last feature, and
// refuses a fold/unfold feature whose start-up it is not told rather than handing out nothing with
// success.
TEST(TechnologicalFactories, TheInternalFactoryMakesACutOutAndRefusesAFoldUnfoldOfNoStartUp) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVIStmInternalFactory_var factory(part.Host().Container());
  ASSERT_TRUE(factory);
  // Both outputs start on the wall, so a call that left its output alone would be noticed: the
  // wall is no cut-out, and the refused fold/unfold must end up null.
  QRVISpecObject_var cutOut = part.Wall();
  EXPECT_EQ(factory->CreateCutOut(nullptr, cutOut), S_OK);
  ASSERT_TRUE(QRVICutOut_var(cutOut.Get())) << "a cut-out is made";
  EXPECT_EQ(part.Last()->GetImpl(), cutOut->GetImpl()) << "and inserted after the wall";

  QRVISpecObject_var foldUnfold = part.Wall();
  EXPECT_EQ(factory->CreateFoldUnfold(nullptr, nullptr, foldUnfold), E_FAIL);
  EXPECT_FALSE(foldUnfold) << "the output is cleared";
}
