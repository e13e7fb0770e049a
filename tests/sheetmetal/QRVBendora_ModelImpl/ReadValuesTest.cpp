// What a sheet feature reads of the faces of its results: on the base wall of a real plate, the K factor,
// the faces' history and the refusal of planar faces; on a bent sheet, the side and angle of its bend; on
// a plate pierced by a later feature, and on a bent plate, which feature made each face and what it was
// in the earlier results.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVICutAndPastable.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVTopCopies.h"
#include "SheetFixtures.h"
#include "sheet/QRVTrimByThick.h"

namespace {

using Values = QRVISmFeatureReadValues;

class ReadValues : public ::testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }

  QRVISmFeatureReadValues_var Of(const QRVISpecObject_var& feature) const {
    return QRVISmFeatureReadValues_var(feature.Get());
  }
  QRVISpecObject_var Result() const { return QRVStorage(part.Wall(), QRVFoldedView, "result"); }

  SheetPart part = Plate({100, 50, 2});
};

}  // namespace

TEST_F(ReadValues, TheWallAnswersThePartsKFactorUntilItHoldsOneOfItsOwn) {
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  ASSERT_TRUE(values);
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});
  double k = 0;
  EXPECT_EQ(values->GetKFactor(k, Result(), top), S_OK);
  EXPECT_NEAR(k, 0.400515, 1e-6) << "the part's DIN relation for T = 2, R = 4";

  const QRVISpecAttrAccess_var attributes(part.Wall().Get());
  const QRVICkeParm_var own = QRVICkeParmFactory_var(part.Host().Container())->CreateReal("KFactor", 0.35);
  attributes->SetSpecObject(attributes->GetAttrKey("ZLP_KFacteur"), own.Get());
  EXPECT_EQ(values->GetKFactor(k, Result(), top), S_OK);
  EXPECT_DOUBLE_EQ(k, 0.35);
}

TEST_F(ReadValues, APlanarFaceHasNoBendValue) {
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  for (const QRVMathPoint& at :
       {QRVMathPoint(50, 25, 2), QRVMathPoint(50, 25, 0), QRVMathPoint(100, 25, 1)}) {
    Values::FaceType type = Values::ExternalFace;
    Values::FaceGeometricType geometry = Values::ConicalBendFace;
    double value = 1;
    QRVListPtrQRVCell supports1{nullptr}, supports2{nullptr};
    EXPECT_LT(values->GetFaceValue(part.FaceAt(QRVFoldedView, at), Result(), type, value, supports1,
                                   supports2, geometry),
              0);
    EXPECT_EQ(type, Values::UndeterminedFace);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(geometry, Values::NoBendValue);
    EXPECT_TRUE(supports1.IsEmpty() && supports2.IsEmpty());
    EXPECT_FALSE(values->IsComeFromTransformedFace(part.FaceAt(QRVFoldedView, at), Result(), geometry))
        << "the first feature has no earlier bend to come from";
  }
}

TEST_F(ReadValues, TheWallsFacesStartWithItAndHaveNoPreviousFace) {
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  QRVFace* top = part.FaceAt(QRVFoldedView, {50, 25, 2});

  QRVISpecObject_var initialResult;
  QRVFace* initial = nullptr;
  EXPECT_EQ(values->GetInitialFace(top, Result(), initialResult, &initial), S_OK);
  EXPECT_EQ(initial, top);
  EXPECT_TRUE(initialResult == Result());

  QRVISpecObject_var previousResult;
  QRVFace* previous = top;
  EXPECT_LT(values->GetPreviousFace(top, Result(), previousResult, &previous), 0);
  EXPECT_EQ(previous, nullptr);
  EXPECT_FALSE(previousResult);
  EXPECT_LT(values->GetPreviousFace(top, Result(), previousResult, nullptr), 0);

  QRVFace* inContext = nullptr;
  EXPECT_EQ(values->GetPreviousFaceInContext(top, Result(), Result(), &inContext), S_OK);
  EXPECT_EQ(inContext, top);
  const QRVISpecObject_var flat = QRVStorage(part.Wall(), QRVFlatView, "result");
  EXPECT_LT(values->GetPreviousFaceInContext(top, Result(), flat, &inContext), 0);
  EXPECT_EQ(inContext, nullptr);
}

TEST_F(ReadValues, ABendFaceGivesItsSideItsKindAndItsAngle) {
  // The bottom skin is the outer side of the bend.
  const Sheet sheet =
      MakeSheet(*part.Host().Factory(), {.angle = std::numbers::pi / 3, .radius = 3, .second = 20});
  for (std::size_t i = 0; i < sheet.bottomFaces.size(); ++i)
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[i], sheet.topFaces[i]), S_OK);
  const QRVISmFeatureReadValues_var values = Of(part.Wall());
  const struct {
    QRVFace* face;
    Values::FaceType side;
  } bends[] = {{sheet.bottomFaces[1], Values::ExternalFace}, {sheet.topFaces[1], Values::InternalFace}};
  for (const auto& [face, side] : bends) {
    Values::FaceType type = Values::UndeterminedFace;
    Values::FaceGeometricType geometry = Values::NoBendValue;
    double angle = 0;
    EXPECT_EQ(values->GetFaceValue(face, Result(), type, angle, geometry), S_OK);
    EXPECT_EQ(type, side);
    EXPECT_EQ(geometry, Values::CylindricalBendFace);
    EXPECT_NEAR(angle, std::numbers::pi / 3, 1e-9);
  }
}

namespace {

// The read values as the library's classes see them, with the operations beyond the interface.
QRVSmRootFeatureReadValues* Root(const QRVISmFeatureReadValues_var& values) {
  auto* root = dynamic_cast<QRVSmRootFeatureReadValues*>(values.Get());
  EXPECT_TRUE(root);
  return root;
}

// A plate of 100 x 50 x 2 on its base wall, pierced by a later sheet feature: a round hole of radius 5
// about (50, 25) trimmed through the whole thickness. The pierced bottom and top keep the wall's labels,
// the two half walls are the hole's own, and the side faces are the wall's very faces.
class PiercedPlate : public ::testing::Test {
 protected:
  void SetUp() override {
    part.WithRadius(4);
    pierce = part.Host().AddSheet("Pierce");
    for (const char* view : {QRVFoldedView, QRVFlatView})
      QRVTestPart::On("Pierce", view,
                      [this](QRVISpecObject* feature, const char* built) { Pierce(feature, built); });
    ASSERT_EQ(part.Update(), "");
  }

  void Pierce(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Host().Factory();
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData data(nullptr, journal.get());
    QRVBody* circle = nullptr;
    if (std::string_view(view) == QRVFoldedView) {
      circle = Circle(*factory, {50, 25, 0}, {0, 0, 1}, 5, {0, 1, 0});
      int half = 0;
      for (QRVCell* arc : circle->GetAllCells(1)) {
        const QRVKBWJournalInfo info(++half);
        journal->ReportCreation({}, arc, &info);
      }
    } else {
      QRVBody* folded = QRVStoredBody(QRVStorage(feature, QRVFoldedView, "shape"));
      std::unique_ptr<QRVDynTransformation> clone(QRVCreateDynTransformation(factory, &data, folded));
      clone->Run();
      circle = clone->GetResult();
    }
    Store(QRVStorage(feature, view, "shape"), circle, std::move(journal), nullptr);

    auto trimmed = std::make_unique<QRVKBWJournalList>();
    QRVBody* pierced =
        PierceBottom(*factory, *QRVStoredBody(QRVStorage(feature, view, "input")), *circle, 2, *trimmed);
    ASSERT_TRUE(pierced);
    Store(QRVStorage(feature, view, "result"), pierced, std::move(trimmed),
          QRVStorage(feature, view, "shape"));
  }

  static void Store(const QRVISpecObject_var& storage, QRVBody* body,
                    std::unique_ptr<QRVKBWJournalList> journal, const QRVISpecObject_var& input) {
    const QRVIMfProcReport_var report(storage.Get());
    QRVList<QRVBaseUnknown_var> inputs;
    if (input) inputs.Append(QRVBaseUnknown_var(input.Get()));
    report->CreateProcReport(nullptr, inputs);
    report->AddJournal(journal.release());
    report->StoreProcReport(body);
    report->EndProcReport();
  }

  QRVISpecObject_var Result(const QRVISpecObject_var& feature, const char* view) const {
    return QRVStorage(feature.Get(), view, "result");
  }
  QRVFace* FaceOf(const QRVISpecObject_var& feature, const char* view, const QRVMathPoint& at) const {
    return FaceAt(*QRVStoredBody(Result(feature, view)), at);
  }
  QRVFace* AHalfWall(const char* view) const {
    for (QRVFace* face : FacesOf(*QRVStoredBody(Result(pierce, view))))
      if (RadiusOf(*face) > 0) return face;
    return nullptr;
  }

  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var pierce;
};

}  // namespace

// A face made by the wall answers the wall from the hole's result, whether the hole pierced it or left it
// alone, and goes back to the wall's face of its label; a half wall answers the hole and has no earlier
// face.
TEST_F(PiercedPlate, EachFaceAnswersTheFeatureThatMadeItAndItsFaceInTheEarlierResult) {
  const QRVISmFeatureReadValues_var values(pierce.Get());
  ASSERT_TRUE(values);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const QRVISpecObject_var result = Result(pierce, view), wallResult = Result(part.Wall(), view);
    const struct {
      const char* what;
      QRVFace* face;
      QRVISpecObject_var maker;
      QRVFace* initial;
    } faces[] = {
        {"the pierced bottom", FaceOf(pierce, view, {10, 10, 0}), part.Wall(),
         FaceOf(part.Wall(), view, {10, 10, 0})},
        {"the pierced top", FaceOf(pierce, view, {10, 10, 2}), part.Wall(),
         FaceOf(part.Wall(), view, {10, 10, 2})},
        {"a side left alone", FaceOf(pierce, view, {100, 25, 1}), part.Wall(),
         FaceOf(part.Wall(), view, {100, 25, 1})},
        {"a half wall", AHalfWall(view), pierce, nullptr},
    };
    for (const auto& [what, face, maker, initial] : faces) {
      const std::string at = std::string(view) + ", " + what;
      ASSERT_TRUE(face) << at;
      QRVISpecObject_var making, masterResult;
      QRVFace* master = nullptr;
      EXPECT_EQ(Root(values)->GetMasterFace(face, result, making, masterResult, &master), S_OK) << at;
      EXPECT_TRUE(making == maker) << at;
      EXPECT_EQ(master, face) << at;

      QRVISpecObject_var initialResult, previousResult;
      QRVFace* first = nullptr;
      QRVFace* previous = nullptr;
      QRVFace* inContext = nullptr;
      EXPECT_EQ(values->GetInitialFace(face, result, initialResult, &first), S_OK) << at;
      const HRESULT back = values->GetPreviousFace(face, result, previousResult, &previous);
      const HRESULT context = values->GetPreviousFaceInContext(face, result, wallResult, &inContext);
      if (initial) {
        EXPECT_EQ(first, initial) << at;
        EXPECT_TRUE(initialResult == wallResult) << at;
        EXPECT_EQ(back, S_OK) << at;
        EXPECT_EQ(previous, initial) << at;
        EXPECT_TRUE(previousResult == wallResult) << at;
        EXPECT_EQ(context, S_OK) << at;
        EXPECT_EQ(inContext, initial) << at;
      } else {
        EXPECT_EQ(first, face) << at << " starts with the hole";
        EXPECT_TRUE(initialResult == result) << at;
        EXPECT_LT(back, 0) << at;
        EXPECT_EQ(previous, nullptr) << at;
        EXPECT_LT(context, 0) << at;
      }
    }
  }
}

// The bend rebuilds the whole sheet from a copy of the wall's skin, so every face of its results is its
// own: each answers the bend and starts there.
TEST(BentPlate, EveryFaceOfTheBendsResultsAnswersTheBendAndStartsThere) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4).Bend({.at = 40});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var bend = part.Last();
  ASSERT_FALSE(bend == part.Wall());
  const QRVISmFeatureReadValues_var values(bend.Get());
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    const QRVISpecObject_var result = QRVStorage(bend.Get(), view, "result");
    const std::vector<QRVFace*> faces = FacesOf(*QRVStoredBody(result));
    EXPECT_EQ(faces.size(), 14u) << view;
    for (QRVFace* face : faces) {
      QRVISpecObject_var making, masterResult, initialResult;
      QRVFace* master = nullptr;
      QRVFace* initial = nullptr;
      EXPECT_EQ(Root(values)->GetMasterFace(face, result, making, masterResult, &master), S_OK) << view;
      EXPECT_TRUE(making == bend) << view;
      EXPECT_EQ(values->GetInitialFace(face, result, initialResult, &initial), S_OK) << view;
      EXPECT_EQ(initial, face) << view;
      EXPECT_TRUE(initialResult == result) << view;
    }
  }
}

namespace {

// The storages of a feature as the walks over the history ask them.
struct Walker : QRVSmRootFeatureReadValues {
  using QRVSmRootFeatureReadValues::GetFeatureResultIN;
  using QRVSmRootFeatureReadValues::GetFeatureResultOUT;
};

}  // namespace

// A reading of the history holds what it asked of a feature only while the part stands still: a feature
// taken out of the history in the middle of a reading leaves the one after it reading the feature before,
// as a walk outside any reading does.
TEST(HistoryReading, AFeatureTakenOutInTheMiddleOfAReadingIsReadAfresh) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var first = part.Flange({.edge = {100, 25, 0}, .leg = 20});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var second = part.Flange({.edge = {0, 25, 0}, .leg = 20});
  ASSERT_EQ(part.Update(), "");
  ASSERT_FALSE(second == first);

  const QRVSmRootFeatureReadValues::HistoryReading reading(second);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var input, again, output;
    ASSERT_EQ(Walker::GetFeatureResultIN(second, view, input), S_OK) << view;
    ASSERT_TRUE(input) << view;
    EXPECT_TRUE(input == QRVStorage(first.Get(), view, "result")) << view;
    ASSERT_EQ(Walker::GetFeatureResultIN(second, view, again), S_OK) << view;
    EXPECT_TRUE(again == input) << view;
    ASSERT_EQ(Walker::GetFeatureResultOUT(second, view, output), S_OK) << view;
    EXPECT_TRUE(output == QRVStorage(second.Get(), view, "result")) << view;
  }

  QRVListValQRVBaseUnknown_var taken;
  taken.Append(QRVBaseUnknown_var(first.Get()));
  ASSERT_EQ(QRVICutAndPastable_var(part.Host().Container())->Remove(taken), S_OK);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVISpecObject_var input;
    ASSERT_EQ(Walker::GetFeatureResultIN(second, view, input), S_OK) << view;
    EXPECT_TRUE(input == QRVStorage(part.Wall().Get(), view, "result")) << view;
    EXPECT_FALSE(input == QRVStorage(first.Get(), view, "result")) << view;
  }
}
