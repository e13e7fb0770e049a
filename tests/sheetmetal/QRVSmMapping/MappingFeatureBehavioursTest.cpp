// The mapping feature as a mechanical feature of the part: sketches as elements, the kinds its attributes
// take, its main input, the replacement of its inputs, the children shown with it, the technological
// interfaces, and its deactivation. On a bent plate (t = 2, R = 4, K = 0.4, 90 degrees at x = 40).
#include <gtest/gtest.h>

#include <string>

#include "QRVBehaviours.h"
#include "QRVIInputDescription.h"
#include "QRVISketch.h"
#include "QRVIStmFactory.h"
#include "QRVIStmInternalTransformation.h"
#include "QRVIStmMapping.h"
#include "QRVIVisuChildren.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPMapping.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

// Each fixture test starts from an updated bent part and an empty mapping feature whose context is
// the part's last feature and whose definition view is the flat one. Tests append curves or
// sketches through the helpers, run Update, then read the body through Result or the inputs
// through Elements. The tests outside the fixture build their own plate, because they need the
// wall's folded result, faces as supports, or no mapping at all. Throughout, S_OK or a negative
// code tells acceptance from refusal, while a failed update arrives as an exception.
class MappingBehaviours : public testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so tests may use the mapping without
  // checking it again.
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4).Bend({.at = 40});
    ASSERT_EQ(part.Update(), "");
    void* made = nullptr;
    // The factory answers through an untyped pointer, so the class id passed here and the cast on
    // the next line must name the same interface.
    ASSERT_EQ(Factory()->CreateMapping(QRVIZLPMapping::ClassId(), &made), S_OK);
    mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
    ASSERT_TRUE(mapping);
    mapping->SetContext(part.Last());
    mapping->SetDefinitionView(QRVIZLPMapping::Flat);
  }
  QRVIZLP_Factory_var Factory() const { return QRVIZLP_Factory_var(part.Host().Container()); }
  // The polyline is built with the flat body's own factory and wrapped as a feature, since the
  // mapping takes features, not bare geometry. The caller still has to append it.
  QRVISpecObject_var Curve(std::initializer_list<QRVMathPoint> points) {
    return QRVISpecObject_var(
        Factory()->CreateFeatFor1DBodyStorage(Polyline(*part.Flat()->GetFactory(), points)).Get());
  }
  // A sketch on the flat plate's bottom with points at those places, built under the holder.
  QRVISpecObject_var SketchOfPoints(const QRVISpecObject_var& holder,
                                    std::initializer_list<QRVMathPoint2D> points) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
    for (const QRVMathPoint2D& at : points) QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
    QRVIDescendants_var(holder)->AddChild(QRVISpecObject_var(sketch.Get()).Get());
    sketch->CloseEdition();
    // The update gives the sketch its body. Without it Append refuses the sketch, as
    // ASketchNotYetBuiltIsRefused shows.
    QRVISpecObject_var(sketch.Get())->Update();
    return QRVISpecObject_var(sketch.Get());
  }
  // Turns the exception of a failed update into its text, so a test can compare with "" and see
  // the reason on a mismatch. Exceptions of other types pass through.
  std::string Update() {
    try {
      QRVISpecObject_var(mapping.Get())->Update();
    } catch (const QRVException& failure) {
      return failure.what();
    }
    return "";
  }
  // Read anew at each call, because a build can replace or drop the body; it is null when the
  // feature holds no result.
  QRVBody* Result() { return QRVIGeometricalElement_var(mapping.Get())->GetBodyResult(); }
  // The list counts from 1, so the first element is Elements()[1].
  QRVListValQRVISpecObject_var Elements() {
    QRVListValQRVISpecObject_var elements;
    mapping->GetElements(elements);
    return elements;
  }

  // Declared before the mapping on purpose: members are destroyed in reverse order, so the mapping
  // handle is let go while the part still exists.
  SheetPart part = Plate({100, 50, 2});
  QRVIZLPMapping_var mapping;
};

// A sketch is taken under the feature inside a hybrid body, hidden, and given back on removal.
TEST_F(MappingBehaviours, ASketchOfPointsIsAggregatedHiddenAndMapped) {
  const QRVISpecObject_var hybrid = part.Host().AddSheet("Hybrid", "HybridBody", false);
  QRVIDescendants_var(part.Host().Part())->AddChild(hybrid.Get());
  // The mapping and the sketch both start as children of the hybrid body. That makes the move
  // under the feature visible, and gives Remove a definite father to return the sketch to.
  QRVIDescendants_var(hybrid)->AddChild(QRVISpecObject_var(mapping.Get()).Get());
  const QRVISpecObject_var sketch = SketchOfPoints(hybrid, {{30, 25}, {45, 25}});

  ASSERT_EQ(mapping->Append(sketch), S_OK);
  // Starts at -1 so that the expected 0, the dimension of points, can only come from the call.
  short dimension = -1;
  EXPECT_EQ(mapping->GetDimension(dimension), S_OK);
  EXPECT_EQ(dimension, 0);
  EXPECT_EQ(QRVIGraphicProperties_var(sketch.Get())->GetShowMode(), 0) << "hidden";
  EXPECT_EQ(sketch->GetFather(), QRVISpecObject_var(mapping.Get())) << "aggregated under the feature";
  // The sketch has already set the dimension to 0, so a curve, of dimension 1, is refused with a
  // negative code.
  EXPECT_LT(mapping->Append(Curve({{10, 10, 0}, {20, 10, 0}})), 0) << "a curve among points";

  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  // One vertex for each sketch point; x = 30 and x = 45 lie on either side of the bend at x = 40.
  EXPECT_EQ(Result()->GetAllCells(0).Size(), 2);

  // Drawn before the feature: its children, the sketch among them.
  QRVListValQRVBaseUnknown_var *before = nullptr, *after = nullptr;
  ASSERT_EQ(QRVIVisuChildren_var(mapping.Get())
                ->GetChildrenToVisualizeBeforeAndAfterMyRep(&before, &after, QRVUnicodeString(QRVFoldedView)),
            S_OK);
  ASSERT_NE(before, nullptr);
  // Locate gives a position counted from 1, so anything above 0 means the sketch is in the list.
  EXPECT_GT(before->Locate(QRVBaseUnknown_var(sketch.Get())), 0);
  EXPECT_EQ(after, nullptr);
  // The list was allocated by the call and belongs to the caller.
  delete before;
  // Both output addresses are needed: a null one is refused with a failure code.
  EXPECT_LT(QRVIVisuChildren_var(mapping.Get())
                ->GetChildrenToVisualizeBeforeAndAfterMyRep(nullptr, &after, QRVUnicodeString(QRVFoldedView)),
            0);

  ASSERT_EQ(mapping->Remove(sketch), S_OK);
  EXPECT_EQ(QRVIGraphicProperties_var(sketch.Get())->GetShowMode(), 1) << "shown again";
  EXPECT_EQ(sketch->GetFather(), hybrid);
}

// A sketch that no update has built yet holds no body, whatever it holds, and is refused.
TEST_F(MappingBehaviours, ASketchNotYetBuiltIsRefused) {
  // Follows the steps of SketchOfPoints but leaves out the holder and the final update, so the
  // point exists in the sketch while no body does.
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch(QRVMathO, QRVMathI, QRVMathJ);
  QRVI2DWFFactory_var(sketch.Get())->CreatePoint({30, 25});
  sketch->CloseEdition();
  EXPECT_LT(mapping->Append(QRVISpecObject_var(sketch.Get())), 0);
  // The refusal must leave nothing behind: a failed Append does not enter the element in the list.
  EXPECT_TRUE(Elements().IsEmpty());
}

TEST_F(MappingBehaviours, ItsAttributesNameTheKindsTheyTake) {
  const QRVIAttrBehavior_var behaviour(mapping.Get());
  // Only the first entry spells out std::pair. The braced ones after it take no part in deducing
  // the list's type and are converted to the pair of the first. The number is how many alternative
  // kinds the role takes.
  for (const auto& [role, kinds] : {std::pair{"QRVZLPMappingObject", 6},
                                    {"QRVZLPMappingContext", 2},
                                    {"QRVZLPMappingMultiContext", 3},
                                    {"QRVZLPMappingType", 0}}) {
    QRVListPtrQRVListPV* list = nullptr;
    QRVUnicodeString attribute(role);
    ASSERT_EQ(behaviour->GetRequestedBehavior(&attribute, &list), S_OK) << role;
    // Even a role that takes no kind, the mapping type with 0, answers an empty list and not a
    // null one.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Size(), kinds) << role;
    for (void* alternative : *list) {
      // The answer is a list of lists: each alternative holds a single interface identifier. The
      // caller deletes the inner lists and then the outer one, but not the identifiers they point
      // to.
      auto* identifiers = static_cast<QRVListPtrQRVListPV*>(alternative);
      EXPECT_EQ(identifiers->Size(), 1);
      delete identifiers;
    }
    delete list;
  }
  // A face selection is a support kind; a curve is none.
  QRVListPtrQRVListPV* list = nullptr;
  QRVUnicodeString supports("QRVZLPMappingMultiContext");
  behaviour->GetRequestedBehavior(&supports, &list);
  // A candidate fits when it answers to any identifier listed. Looking for one match is enough, as
  // each alternative was just shown to hold one identifier.
  const auto accepts = [&](const QRVBaseUnknown_var& candidate) {
    for (void* alternative : *list)
      for (void* id : *static_cast<QRVListPtrQRVListPV*>(alternative))
        if (void* out = nullptr;
            SUCCEEDED(candidate->QueryInterface(*static_cast<QRVInterfaceId*>(id), &out))) {
          // The answer is an interface pointer, not the object: the reference goes back through the object.
          candidate->Release();
          return true;
        }
    return false;
  };
  // The face is taken from the flat body and decoded against the last feature's flat result, the
  // storage it belongs to, before it becomes a feature that can be selected.
  const QRVISpecObject_var face =
      QRVIFeaturize_var(QRVBRepDecode(part.Flat()->GetAllCells(2)[1],
                                      QRVStorage(part.Last().Get(), QRVFlatView, "result").Get())
                            .Get())
          ->Featurize();
  EXPECT_TRUE(accepts(QRVBaseUnknown_var(face.Get())));
  EXPECT_FALSE(accepts(QRVBaseUnknown_var(Curve({{10, 10, 0}, {20, 10, 0}}).Get())));
  // Freed only now, because the lambda reads the list by reference in both checks above.
  for (void* alternative : *list) delete static_cast<QRVListPtrQRVListPV*>(alternative);
  delete list;
}

TEST_F(MappingBehaviours, ItsMainInputIsItsFirstElement) {
  const QRVIInputDescription_var description(mapping.Get());
  QRVISpecObject_var input;
  // Having no element is not an error: the call succeeds and leaves the input empty.
  EXPECT_EQ(description->GetMainInput(input), S_OK);
  EXPECT_FALSE(input) << "no element, no main input";
  const QRVISpecObject_var first = Curve({{30, 25, 0}, {50, 25, 0}});
  ASSERT_EQ(mapping->Append(first), S_OK);
  ASSERT_EQ(mapping->Append(Curve({{30, 20, 0}, {50, 20, 0}})), S_OK);
  EXPECT_EQ(description->GetMainInput(input), S_OK);
  // The second curve does not displace the first; the order of appending decides.
  EXPECT_EQ(input, first);
  int kind = 0;
  EXPECT_EQ(description->GetFeatureType(kind), S_OK);
  EXPECT_EQ(kind, 2);
  QRVListValQRVISpecObject_var modified;
  // The list of modified features is refused with a failure code, not answered as an empty list.
  EXPECT_LT(description->GetListOfModifiedFeatures(modified), 0);
}

TEST_F(MappingBehaviours, AnElementIsReplacedThroughTheHostsReplaceAndMappedAnew) {
  const QRVISpecObject_var old = Curve({{30, 25, 0}, {50, 25, 0}});
  ASSERT_EQ(mapping->Append(old), S_OK);
  ASSERT_EQ(Update(), "");
  const QRVIReplacable_var ability(mapping.Get());
  for (const auto& [role, replaceable] :
       {std::pair{"QRVZLPMappingObject", 1}, {"QRVZLPMappingContext", 1}, {"QRVZLPMappingMultiContext", 0}}) {
    // Preset to -1, which is neither answer, so a 0 for the supports role shows that the call
    // wrote it.
    int answer = -1;
    ASSERT_EQ(ability->IsRoleReplaceable(role, nullptr, answer), S_OK);
    EXPECT_EQ(answer, replaceable) << role;
  }

  // The new curve has the dimension of the old one but lies at y = 10 instead of y = 25, so the
  // result shows which of them was mapped.
  QRVBaseUnknown_var replacement(Curve({{10, 10, 0}, {20, 10, 0}}).Get());
  ASSERT_EQ(QRVIReplace_var(mapping.Get())
                ->Replace("QRVZLPMappingObject", replacement, QRVBaseUnknown_var(old.Get())),
            S_OK);
  ASSERT_EQ(Elements().Size(), 1);
  EXPECT_EQ(QRVBaseUnknown_var(Elements()[1].Get()), replacement);
  // Marks the feature out of date by hand, so the next update rebuilds it whether or not Replace
  // did so itself.
  QRVISpecObject_var(mapping.Get())->SetUpToDate(0);
  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  // The bend is at constant x, so folding leaves y alone: every vertex must be at 10, where the
  // old curve would give 25.
  for (QRVCell* vertex : Result()->GetAllCells(0)) EXPECT_NEAR(vertex->GetOwnPoint().GetY(), 10, 1e-6);
}

TEST_F(MappingBehaviours, TheProcessesReadAndFillItAsMechanicalFeatures) {
  const QRVIStmMapping_var stm(mapping.Get());
  int view = 0;
  ASSERT_EQ(stm->GetDefinitionView(view), S_OK);
  // The flat view set in SetUp through the other interface reads as 2 here: both interfaces work
  // on the same feature.
  EXPECT_EQ(view, 2);
  ASSERT_EQ(stm->Append(QRVIMmiMechanicalFeature_var(Curve({{30, 25, 0}, {50, 25, 0}}).Get())), S_OK);
  // An empty handle is refused, so the count below stays at 1.
  EXPECT_LT(stm->Append(QRVIMmiMechanicalFeature_var()), 0);
  QRVListValQRVIMmiMechanicalFeature_var elements;
  EXPECT_EQ(stm->GetElements(elements), S_OK);
  EXPECT_EQ(elements.Size(), 1);
  QRVIMmiMechanicalFeature_var context;
  EXPECT_EQ(stm->GetContext(context), S_OK);
  EXPECT_EQ(QRVISpecObject_var(context.Get()), part.Last());
  mapping->SetContext(nullptr);
  // A missing context is a failure here, unlike the missing main input, which succeeds with an
  // empty handle.
  EXPECT_LT(stm->GetContext(context), 0) << "no context";

  const QRVIStmInternalMapping_var internal(mapping.Get());
  EXPECT_EQ(internal->SetAllowMappingOnCavity(1), S_OK);
  int allow = 0;
  EXPECT_EQ(internal->GetAllowMappingOnCavity(allow), S_OK);
  EXPECT_EQ(allow, 1);
  // No support was appended in this test, so clearing an empty set must succeed too.
  EXPECT_EQ(internal->RemoveAllSupport(), S_OK);
  EXPECT_FALSE(QRVIStmInternalMapping_var(part.Last().Get())) << "a sheet feature is no mapping";
}

// A deactivated feature maps nothing and keeps no result of an earlier build.
TEST_F(MappingBehaviours, AnInactiveFeatureDropsItsResult) {
  // Built once while active, so that there is a result for the deactivation to drop.
  ASSERT_EQ(mapping->Append(Curve({{30, 25, 0}, {50, 25, 0}})), S_OK);
  ASSERT_EQ(Update(), "");
  ASSERT_NE(Result(), nullptr);
  QRVIMechanicalProperties_var(mapping.Get())->InActivate();
  // Build is called directly, and an inactive feature answers S_OK: being deactivated is no
  // failure, hence no update error below.
  EXPECT_EQ(QRVIBuild_var(mapping.Get())->Build(), S_OK);
  EXPECT_EQ(Result(), nullptr);
  EXPECT_FALSE(QRVIUpdateError_var(mapping.Get())->GetUpdateError());
}

// The process factory makes mapping features in the view its mode names, or as made for another mode.
TEST_F(MappingBehaviours, TheProcessFactoryMakesMappingFeatures) {
  const QRVIStmFactory_var factory(part.Host().Container());
  ASSERT_TRUE(factory);
  for (const auto& [mode, view] : {std::pair{1, 1}, {2, 2}, {3, -1}}) {
    // The mode is passed by address, so the constant from the list is copied into a variable
    // first.
    int given = mode;
    void* made = nullptr;
    ASSERT_EQ(factory->CreateMapping(&given, QRVIStmMapping::ClassId(), &made), S_OK) << mode;
    QRVIStmMapping_var created;
    created.Adopt(static_cast<QRVIStmMapping*>(made));
    ASSERT_TRUE(created);
    int read = -1;
    // A failed read is turned into -1. Modes 1 and 2 must read back as views 1 and 2, while mode 3
    // gives a feature whose view cannot be read.
    EXPECT_EQ(SUCCEEDED(created->GetDefinitionView(read)) ? read : -1, view) << mode;
  }
  EXPECT_LT(factory->CreateMapping(nullptr, QRVIStmMapping::ClassId(), nullptr), 0);
}

// Without a geometric factory the faces of the supports cannot be taken out of the sheet: the mapping
// answers its failure by key.
TEST(MappingSelections, AMappingOnSupportsWithoutFactoryFailsByKey) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Factory_var factory(part.Host().Container());
  void* made = nullptr;
  ASSERT_EQ(factory->CreateMapping(QRVIZLPMapping::ClassId(), &made), S_OK);
  QRVIZLPMapping_var mapping;
  mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
  mapping->SetContext(part.Wall());
  mapping->SetDefinitionView(QRVIZLPMapping::Folded);
  const QRVISpecObject_var result = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
  QRVCell* skin = QRVIGeometricalElement_var(result.Get())->GetBodyResult()->GetAllCells(2)[1];
  const QRVISpecObject_var support = QRVIFeaturize_var(QRVBRepDecode(skin, result.Get()).Get())->Featurize();
  ASSERT_EQ(mapping->AppendSupport(support), S_OK);
  ASSERT_EQ(
      mapping->Append(QRVISpecObject_var(
          factory
              ->CreateFeatFor1DBodyStorage(Polyline(*part.Folded()->GetFactory(), {{10, 10, 0}, {20, 10, 0}}))
              .Get())),
      S_OK);

  QRVKBWJournalList journal;
  QRVTopData data(nullptr, &journal);
  QRVBody_var mapped;
  // Apply is called directly, with null as the geometric factory, so the failure comes back as a
  // code and not as an exception from an update.
  const HRESULT code = mapping->Apply(nullptr, &data, mapped);
  ASSERT_LT(code, 0);
  EXPECT_FALSE(mapped);
  // The code leads to the error object kept for it; the test compares the message key, which does
  // not depend on the message's wording.
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_EQ(std::string(error->GetMsgKey()), "QRVZLPMapping_ERR_0010");
}

// The supports are the faces the elements are laid on: a curve on the bottom skin maps with that skin as
// its support, and fails with the top skin, on which it does not lie.
TEST(MappingSelections, ElementsAreLaidOnTheirSupportsAlone) {
  // The plate is 2 thick, so its skins lie at z = 0 and z = 2. Each pass builds a new part and
  // mapping, so nothing carries over from the first support to the second.
  for (const double supportHeight : {0.0, 2.0}) {
    SCOPED_TRACE(supportHeight);
    SheetPart part = Plate({100, 50, 2});
    ASSERT_EQ(part.Update(), "");
    const QRVIZLP_Factory_var factory(part.Host().Container());
    void* made = nullptr;
    ASSERT_EQ(factory->CreateMapping(QRVIZLPMapping::ClassId(), &made), S_OK);
    QRVIZLPMapping_var mapping;
    mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
    mapping->SetContext(part.Wall());
    mapping->SetDefinitionView(QRVIZLPMapping::Folded);
    const QRVISpecObject_var result = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
    QRVFace* skin = nullptr;
    // Finds the skin by its distance from the plate's centre at the wanted height. For height 0
    // the bottom skin is at distance 0, the top skin at 2 and the nearest side faces at 25, so one
    // face passes the tolerance.
    for (QRVCell* face : QRVIGeometricalElement_var(result.Get())->GetBodyResult()->GetAllCells(2))
      if (face->GetBoundingBox().DistanceTo(QRVMathBox({50, 25, supportHeight}, {50, 25, supportHeight})) <
          1e-6)
        skin = static_cast<QRVFace*>(face);
    ASSERT_NE(skin, nullptr);
    const QRVISpecObject_var support =
        QRVIFeaturize_var(QRVBRepDecode(skin, result.Get()).Get())->Featurize();
    ASSERT_EQ(mapping->AppendSupport(support), S_OK);
    ASSERT_EQ(
        mapping->Append(QRVISpecObject_var(factory
                                               ->CreateFeatFor1DBodyStorage(Polyline(
                                                   *part.Folded()->GetFactory(), {{10, 10, 0}, {20, 10, 0}}))
                                               .Get())),
        S_OK);
    bool updated = true;
    try {
      QRVISpecObject_var(mapping.Get())->Update();
    } catch (const QRVException&) {
      updated = false;
    }
    // Comparing doubles exactly is sound here, because the height comes unchanged from the literal
    // in the loop's list.
    EXPECT_EQ(updated, supportHeight == 0.0);
    // With the top skin the failed update was the expected outcome, and there is no mapped body to
    // look at.
    if (!updated) continue;
    QRVBody* mapped = QRVIGeometricalElement_var(mapping.Get())->GetBodyResult();
    ASSERT_NE(mapped, nullptr);
    for (QRVCell* vertex : mapped->GetAllCells(0)) EXPECT_NEAR(vertex->GetOwnPoint().GetY(), 10, 1e-6);
  }
}

// A support whose face is gone is named sick in the update error, beside the element.
TEST(MappingSelections, ASupportWhoseFaceIsGoneIsSick) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Factory_var factory(part.Host().Container());
  void* made = nullptr;
  ASSERT_EQ(factory->CreateMapping(QRVIZLPMapping::ClassId(), &made), S_OK);
  QRVIZLPMapping_var mapping;
  mapping.Adopt(static_cast<QRVIZLPMapping*>(made));
  mapping->SetContext(part.Wall());
  mapping->SetDefinitionView(QRVIZLPMapping::Folded);

  // The side face at x = 100 of the wall's folded result.
  const QRVISpecObject_var result = QRVStorage(part.Wall().Get(), QRVFoldedView, "result");
  QRVFace* side = nullptr;
  // The point (100, 25, 1) is the middle of the side face sought. Both skins are 1 away from it
  // and the other side faces farther, so no other face passes.
  for (QRVCell* face : QRVIGeometricalElement_var(result.Get())->GetBodyResult()->GetAllCells(2))
    if (face->GetBoundingBox().DistanceTo(QRVMathBox({100, 25, 1}, {100, 25, 1})) < 1e-6)
      side = static_cast<QRVFace*>(face);
  ASSERT_NE(side, nullptr);
  const QRVISpecObject_var support = QRVIFeaturize_var(QRVBRepDecode(side, result.Get()).Get())->Featurize();
  ASSERT_EQ(mapping->AppendSupport(support), S_OK);
  // The curve lies on that side face, at x = 100 and halfway up the lower half of the thickness,
  // so before the profile changes it fits its support.
  ASSERT_EQ(mapping->Append(
                QRVISpecObject_var(factory
                                       ->CreateFeatFor1DBodyStorage(Polyline(
                                           *part.Folded()->GetFactory(), {{100, 10, 0.5}, {100, 40, 0.5}}))
                                       .Get())),
            S_OK);

  // The plate becomes a triangle: its edge at x = 100 goes, with the wall's face there.
  const QRVISketch_var profile = part.Profile();
  profile->OpenEdition();
  for (const QRVI2DElement_var& element : profile->GetElements()) {
    const QRVMathPoint2D from = element->GetStartPoint(), to = element->GetEndPoint();
    // An edge goes only if both its ends are on x = 100 or both on y = 50. The edges along x = 0
    // and y = 0 stay, and the line added below joins (100, 0) to (0, 50) to close the triangle.
    if ((from.GetX() == 100 && to.GetX() == 100) || (from.GetY() == 50 && to.GetY() == 50))
      QRVIDescendants_var(profile.Get())->RemoveChild(QRVISpecObject_var(element.Get()).Get());
  }
  QRVI2DWFFactory_var(profile.Get())->CreateLine({100, 0}, {0, 50});
  profile->CloseEdition();
  // Marks the wall out of date so that the part's update rebuilds it from the changed profile.
  part.Wall()->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  // Checks the premise first: 0 means the support no longer resolves to a face, so the failure
  // below has the intended cause.
  ASSERT_EQ(QRVIMfBRep_var(support.Get())->ResolutionTest(), 0);
  try {
    QRVISpecObject_var(mapping.Get())->Update();
    // Reached only if the update does not throw, which would mean that the lost support went
    // unnoticed.
    ADD_FAILURE() << "a lost support updates";
  } catch (const QRVException&) {
  }
  const QRVMfErrUpdate_var error = QRVIUpdateError_var(mapping.Get())->GetUpdateError();
  ASSERT_TRUE(error);
  // The exception is not examined; the error kept on the feature is. A position above 0 means that
  // the support is among its sick features.
  EXPECT_GT(error->SearchSickFeature(support.Get()), 0);
}

}  // namespace

namespace {

// The wall, a root feature, answers its configuration and the processes' marker; a face it has no rigid
// map for moves by the identity.
TEST(RootExtensions, TheWallAnswersItsConfigurationMarkerAndFaceMotion) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_EQ(part.Update(), "");
  const QRVIZLPSoftConfiguration_var soft(part.Wall().Get());
  ASSERT_TRUE(soft);
  int justMade = -1;
  QRVSoftwareConfiguration_var configuration;
  configuration.Adopt(soft->GetConfiguration(justMade));
  EXPECT_TRUE(configuration);
  // The marker interface is tested only by whether the wall converts to it; an empty handle would
  // be false.
  EXPECT_TRUE(QRVIStmObject_var(part.Wall().Get()));

  const QRVIStmInternalTransformation_var motion(part.Wall().Get());
  ASSERT_TRUE(motion);
  // Both outputs start with values the call must overwrite: a translation by (1, 2, 3), and a
  // non-null dummy face pointer that is never dereferenced. Identity and null afterwards prove
  // that they are reset even though the call answers a failure.
  QRVMathTransformation moved(QRVMathVector(1, 2, 3));
  QRVFace* opposite = reinterpret_cast<QRVFace*>(1);
  const HRESULT answer = motion->GetRigidAbsoluteMathTransformation(nullptr, 1, moved, &opposite);
  EXPECT_LT(answer, 0);
  EXPECT_EQ(opposite, nullptr);
  EXPECT_TRUE(moved.IsIdentity());
}

}  // namespace
