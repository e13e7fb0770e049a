// Generative features on a real part: the base wall is generated in the tool of a generative root,
// relayed once, and the root's results are those of the last feature in the tool, in both views.
#include <gtest/gtest.h>

#include "QRVFace.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "QRVZLPSpecObject.h"

namespace {

// Checks how a generative feature takes other features into its tool and passes on the outcome of
// the last one as its own. Each test starts from a plate whose body already holds an empty
// generative feature, then inserts or extracts features through the generative interface. The
// effects are read back through other interfaces: the holder, the relay list, the result storages
// and the in-work feature. Results are compared by storage identity, so many checks hold before an
// update has computed a solid.
class GenerativeFeatures : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests use the root and its
  // tool without checking them again.
  void SetUp() override {
    generative = QRVIZLP_Factory_var(part.Host().Container())->CreateNewGenerative(0);
    ASSERT_TRUE(generative);
    root = generative;
    tool = QRVZLPSpecObject(root.Get()).GetSpecObject("ZLP_GenTool");
    ASSERT_EQ(QRVIPrtProceduralView_var(root.Get())->InsertAfter(nullptr), S_OK);
  }

  HRESULT Insert(const QRVISpecObject_var& feature, const QRVISpecObject_var& after = nullptr) {
    return generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(feature), after);
  }
  QRVISpecObject_var CurrentFeature() const {
    return QRVIPrtPart_var(part.Host().Part().Get())->GetCurrentFeature();
  }
  // Reads the length of the stored list itself, so a relay counts until it is taken out, even when
  // its feature is gone.
  int Relays() const {
    const QRVISpecAttrAccess_var attributes(root);
    return attributes->GetListSize(attributes->GetAttrKey("ZLP_RelayList"));
  }
  // Whether the root's result in the view is the feature's own result storage.
  bool ResultsFollow(const QRVISpecObject_var& feature) const {
    // Both views have to agree; one differing storage is enough to answer no.
    for (const char* view : {QRVFoldedView, QRVFlatView})
      if (QRVStorage(root, view, "result") != QRVStorage(feature, view, "result")) return false;
    return true;
  }

  // Declared before the handles so that it is built first and destroyed last; SetUp and the
  // handles depend on its container.
  SheetPart part = Plate({100, 50, 2});
  // The same object as the root below, held through its generative interface.
  QRVIZLP_NewGenerative_var generative;
  QRVISpecObject_var root;
  QRVISpecObject_var tool;
};

}  // namespace

TEST_F(GenerativeFeatures, KeepTheBaseWallInTheirToolRelayItAndGiveItsResultsInBothViews) {
  const QRVISpecObject_var inWork = CurrentFeature();
  ASSERT_EQ(Insert(part.Wall()), S_OK);
  EXPECT_EQ(CurrentFeature(), inWork) << "the in-work feature is given back";
  EXPECT_EQ(QRVIMechanicalFeature_var(part.Wall())->GetHolder(), tool);
  QRVListValQRVISpecObject_var generated;
  ASSERT_EQ(generative->GetAllGeneratedFeatures(generated), S_OK);
  // Fatal, because the next line reads element 1, the first of this list.
  ASSERT_EQ(generated.Size(), 1);
  EXPECT_EQ(generated[1], part.Wall());
  EXPECT_EQ(generative->IsFeatureRelayed(part.Wall()), S_OK);
  EXPECT_EQ(Relays(), 1);
  // Checked ahead of the update: the insertion alone redirects the results.
  EXPECT_TRUE(ResultsFollow(part.Wall()));

  EXPECT_EQ(part.Update(), "");
  ASSERT_EQ(part.Last(), root) << "the root stands for the wall in the part's body";
  // 100 x 50 x 2 gives 10000 in both views, as a flat wall without bends has nothing to unfold.
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2);
  EXPECT_VOLUME(part.Flat(), 100 * 50 * 2);
  EXPECT_TRUE(root->IsUpToDate());

  // Taken over once: a second insertion makes no second relay.
  ASSERT_EQ(Insert(part.Wall()), S_OK);
  EXPECT_EQ(Relays(), 1);
  EXPECT_EQ(generative->RemoveUselessRelays(), S_OK);
  EXPECT_EQ(Relays(), 1) << "the relay leads to a feature";
}

TEST_F(GenerativeFeatures, FollowTheLastFeatureOfTheToolThroughInsertionAndExtraction) {
  ASSERT_EQ(Insert(part.Wall()), S_OK);
  const QRVISpecObject_var second = part.Host().AddSheet("Second", QRVTestSheetType, false);
  ASSERT_EQ(Insert(second, part.Wall()), S_OK);
  EXPECT_EQ(QRVIMechanicalFeature_var(second)->GetPreviousSibling(), part.Wall());
  // With two features in the tool the results have moved from the wall to the one behind it.
  EXPECT_TRUE(ResultsFollow(second));

  // Taking out the last feature first makes the results fall back to the wall, its previous
  // sibling.
  ASSERT_EQ(generative->ExtractFromGeneratedFeatures(second), S_OK);
  EXPECT_FALSE(QRVIMechanicalFeature_var(second)->GetHolder());
  EXPECT_TRUE(ResultsFollow(part.Wall()));
  ASSERT_EQ(generative->ExtractFromGeneratedFeatures(part.Wall()), S_OK);
  EXPECT_TRUE(ResultsFollow(part.Wall())) << "an empty tool leaves the results as they were";

  // The relay of a deleted feature is useless.
  LifeCycleObject_var(part.Wall())->remove();
  ASSERT_EQ(generative->RemoveUselessRelays(), S_OK);
  // Both features have left the tool by now, but only the wall was deleted; extraction alone does
  // not make a relay useless.
  EXPECT_EQ(Relays(), 1) << "only the relay of the second feature is left";
}

// A failed insertion used to leave the in-work feature aside and the guard set, so that the next
// valid insertion failed too.
TEST_F(GenerativeFeatures, GiveTheInWorkFeatureBackWhenAnInsertionFails) {
  const QRVISpecObject_var inWork = CurrentFeature();
  const QRVISpecObject_var loose = part.Host().AddSheet("Loose", QRVTestSheetType, false);
  const QRVISpecObject_var second = part.Host().AddSheet("Second", QRVTestSheetType, false);
  // Only the position is wrong here: the inserted sheet is of the same type as those accepted
  // elsewhere. Any negative HRESULT will do.
  EXPECT_LT(Insert(second, loose), 0) << "behind a feature that stands in no body";
  EXPECT_EQ(CurrentFeature(), inWork);
  // The refused insertion must leave no relay behind, or the list would name a feature that was
  // never taken over.
  EXPECT_EQ(Relays(), 0);
  EXPECT_EQ(Insert(part.Wall()), S_OK);
  EXPECT_EQ(CurrentFeature(), inWork);
}

TEST_F(GenerativeFeatures, TellTheRootsInsideThemWhichComponentStandsForThem) {
  // The precondition and the interface handle must agree: outside a generative feature the first
  // gives 0 and the second is null.
  EXPECT_EQ(QRVIZLP_InsideGenerative_PreCond(part.Wall()), 0);
  EXPECT_FALSE(QRVIZLP_InsideGenerative_var(part.Wall()));
  ASSERT_EQ(Insert(part.Wall()), S_OK);
  const QRVISpecObject_var second = part.Host().AddSheet("Second", QRVTestSheetType, false);
  ASSERT_EQ(Insert(second, part.Wall()), S_OK);
  EXPECT_EQ(QRVIZLP_InsideGenerative_PreCond(part.Wall()), 1);

  QRVISpecObject_var first, later;
  ASSERT_EQ(QRVIZLP_InsideGenerative_var(part.Wall())->GetComponentSpecFD(first), S_OK);
  ASSERT_EQ(QRVIZLP_InsideGenerative_var(second)->GetComponentSpecFD(later), S_OK);
  EXPECT_TRUE(QRVZLPSpecObject(first.Get()).IsAExtension());
  EXPECT_EQ(QRVZLPSpecObject(first.Get()).GetExtensionView(), QRVFoldedView);
  QRVISpecObject_var rootFeature, secondFeature;
  QRVIZLP_InsideGenerative_var(part.Wall())->GetComponentSpec(rootFeature);
  QRVIZLP_InsideGenerative_var(second)->GetComponentSpec(secondFeature);
  EXPECT_EQ(rootFeature, root) << "the first generated root stands for the generative feature";
  EXPECT_EQ(secondFeature, second);
  // The extension hangs under the component that stands for the feature: the root for the first
  // one, the feature itself for the later one.
  EXPECT_EQ(first->GetFather(), root);
  EXPECT_EQ(later->GetFather(), second);

  QRVIZLP_NewGenerative_var found;
  // Asked from the second feature, since the way back to the generative feature must not depend on
  // being first in the tool.
  ASSERT_EQ(QRVIZLP_InsideGenerative_var(second)->GetGenerative(found), S_OK);
  EXPECT_EQ(QRVISpecObject_var(found), root);
}

TEST_F(GenerativeFeatures, UpdateTheToolAfterAnInsertionAndNameThemselvesAmongItsSickFeatures) {
  ASSERT_EQ(Insert(part.Wall()), S_OK);
  EXPECT_EQ(generative->UpdateInsertedFeature(part.Wall()), S_OK);
  EXPECT_TRUE(part.Wall()->IsUpToDate());
  EXPECT_VOLUME(part.Folded(), 100 * 50 * 2);
  QRVISpecObject_var plain;
  ASSERT_EQ(QRVOsmSUHandler("MfShapeFeature", "", "QRVSmNewCatalogueStartUps.feat")
                .Instanciate(plain, part.Host().Container(), "Plain"),
            S_OK);
  // Makes sure the feature really has no extensions, without which the next check would prove
  // nothing.
  ASSERT_TRUE(QRVIOsmExtendable_var(plain)->ListExtensions().IsEmpty());
  EXPECT_EQ(generative->UpdateInsertedFeature(plain), S_OK) << "a feature without extensions is no failure";

  const QRVISpecObject_var failing = part.Host().AddSheet("Failing", QRVTestSheetType, false);
  // The behaviour is tied to the name given to the sheet above, so the two strings must match.
  QRVTestPart::On("Failing", QRVFoldedView, [](QRVISpecObject*, const char*) {
    QRVThrow<QRVInputError>("QRVBendoraInputError_ERR_0512", QRV_HERE);
  });
  // Insertion succeeds because the error is thrown only when the folded view is built.
  ASSERT_EQ(Insert(failing, part.Wall()), S_OK);
  // Written out instead of using EXPECT_THROW, since the error carried by the exception is
  // examined.
  try {
    generative->UpdateInsertedFeature(failing);
    ADD_FAILURE() << "the tool's update error is let out";
  } catch (const QRVException& failure) {
    auto* update = dynamic_cast<QRVMfErrUpdate*>(failure.Error());
    ASSERT_TRUE(update);
    // Looks for the root, not for the sheet that failed: the generative feature must add itself to
    // the sick features.
    EXPECT_GT(update->SearchSickFeature(root->GetImpl()), 0);
  }
  QRVTestPart::Reset();
}

// The B-rep specifications a generative feature generates are listed and aggregated under it until
// they are taken out again; features are moved into and out of its tool.
TEST_F(GenerativeFeatures, KeepTheBRepSpecificationsTheyGenerateAndTheFeaturesOfTheirTool) {
  ASSERT_EQ(Insert(part.Wall()), S_OK);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var result = QRVStorage(part.Last(), QRVFoldedView, "result");
  // The point is the middle of the plate's upper face: half of 100, half of 50, and the full
  // thickness of 2.
  const QRVIMfBRep_var face(
      QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(QRVFoldedView, {50, 25, 2}), result).Get())
          ->Featurize()
          .Get());
  ASSERT_TRUE(face);
  const QRVISpecObject_var specification(face.Get());
  EXPECT_EQ(generative->InsertBRepSpecification(nullptr), E_FAIL);
  ASSERT_EQ(generative->InsertBRepSpecification(face), S_OK);
  QRVListValQRVISpecObject_var specifications;
  // Put in beforehand so that a call which merely appended would return two elements and fail the
  // comparison.
  specifications.Append(root);
  ASSERT_EQ(generative->GetAllBRepSpecifications(specifications), S_OK);
  EXPECT_EQ(specifications, QRVListValQRVISpecObject_var({specification})) << "the list is emptied first";
  EXPECT_EQ(specification->GetFather(), root);

  ASSERT_EQ(generative->ExtractBRepSpecification(face), S_OK);
  ASSERT_EQ(generative->GetAllBRepSpecifications(specifications), S_OK);
  EXPECT_TRUE(specifications.IsEmpty());
  // Leaving the list is not enough; the specification must also stop being a child of the root.
  EXPECT_FALSE(QRVIDescendants_var(root)->GetDirectChildren().Contains(specification));

  const QRVISpecObject_var loose = part.Host().AddSheet("Loose", QRVTestSheetType, false);
  EXPECT_EQ(generative->AppendInTool(nullptr), E_FAIL);
  ASSERT_EQ(generative->AppendInTool(loose), S_OK);
  EXPECT_EQ(QRVIMechanicalFeature_var(loose)->GetHolder(), tool);
  ASSERT_EQ(generative->RemoveFromTool(loose), S_OK);
  EXPECT_FALSE(QRVIDescendants_var(tool)->GetDirectChildren().Contains(loose));
}
