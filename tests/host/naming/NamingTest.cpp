// Reports label the cells they store from their journals; labels match across views and features.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "NamingSteps.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVStartUps.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"

namespace {

// A plate of 100 x 60 x 2: the folded skin is made from nothing, the flat one is a clone of it, and each
// view thickens its own skin, declaring the skin as the result's input.
class Naming : public ::testing::Test {
 protected:
  void SetUp() override {
    plate = part.AddSheet("Plate");
    for (const char* view : {QRVFoldedView, QRVFlatView})
      QRVTestPart::On("Plate", view,
                      [this](QRVISpecObject* feature, const char* built) { BuildPlate(feature, built); });
  }

  void BuildPlate(QRVISpecObject* feature, const char* view) {
    QRVGeoFactory* factory = part.Factory();
    auto journal = std::make_unique<QRVKBWJournalList>();
    QRVTopData data(nullptr, journal.get());
    QRVBody* skin = nullptr;
    if (std::string_view(view) == QRVFoldedView) {
      const QRVSurLimits limits{0, 100, 0, 60};
      skin = RunOperator(QRVCreateTopSkin(factory, &data, factory->CreatePlane(QRVMathPlane()), &limits));
      // The border edges are told apart by their infos, as a profile's own edges would be.
      int border = 0;
      for (QRVCell* edge : skin->GetAllCells(1)) {
        const QRVKBWJournalInfo info(++border);
        journal->ReportCreation({}, edge, &info);
      }
    } else {
      QRVBody* folded = Body(QRVStorage(feature, QRVFoldedView, "shape"));
      skin = RunOperator(QRVCreateDynTransformation(factory, &data, folded));
    }
    Report(QRVStorage(feature, view, "shape"), skin, std::move(journal));
    auto thick = std::make_unique<QRVKBWJournalList>();
    QRVTopData thickData(nullptr, thick.get());
    QRVBody* solid = RunOperator(QRVCreateTopPrism(factory, &thickData, skin, {0, 0, 1}, 0, thickness));
    QRVList<QRVBaseUnknown_var> inputs;
    inputs.Append(QRVBaseUnknown_var(QRVStorage(feature, view, "shape").Get()));
    Report(QRVStorage(feature, view, "result"), solid, std::move(thick), inputs);
  }

  QRVList<QRVCell*> Faces(const char* view) {
    return Body(QRVStorage(plate, view, "result"))->GetAllCells(2);
  }

  QRVTestPart part;
  QRVISpecObject_var plate;
  double thickness = 2;
};

}  // namespace

TEST_F(Naming, EveryFaceOfTheFoldedPlateMatchesOneFlatFaceAndTheLabelsSurviveAThicknessChange) {
  ASSERT_EQ(part.Update(), "");
  const auto folded = Faces(QRVFoldedView);
  ASSERT_EQ(folded.Size(), 6);
  QRVISpecObject_var flat = QRVStorage(plate, QRVFlatView, "result");
  QRVBrpScope* flatScope = QRVMfGetScope(flat);
  ASSERT_TRUE(flatScope);
  EXPECT_EQ(flatScope->GetOrphanCount(), 0);
  std::vector<const QRVCell*> matched;
  for (QRVCell* face : folded) {
    QRVListPtrQRVCell same;
    EXPECT_EQ(
        QRVMfBRepServices::GetCellsOfSameLabel(face, QRVStorage(plate, QRVFoldedView, "result"), flat, same),
        1);
    ASSERT_FALSE(same.IsEmpty());
    EXPECT_NE(same[1], face) << "the flat face is a cell of its own";
    matched.push_back(same[1]);
  }
  std::sort(matched.begin(), matched.end());
  EXPECT_EQ(std::unique(matched.begin(), matched.end()), matched.end())
      << "bottom and top do not share a label";

  QRVBrpScope_var before(QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result")));
  std::vector<const QRVBrpLabel*> labels;
  for (int position = 1; position <= before->GetNbNodes(); ++position)
    if (before->GetNode(position)->GetAssociatedObject()->GetDimension() == 2)
      labels.push_back(before->GetNode(position)->GetLabels().front());
  thickness = 3;
  QRVISpecAttrAccess_var access(plate.Get());
  access->SetDouble(access->GetAttrKey("TestValue"), 3);
  ASSERT_EQ(part.Update(), "");
  QRVBrpScope* after = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result"));
  ASSERT_NE(after, before.Get());
  std::vector<const QRVBrpLabel*> again;
  for (int position = 1; position <= after->GetNbNodes(); ++position)
    if (after->GetNode(position)->GetAssociatedObject()->GetDimension() == 2)
      again.push_back(after->GetNode(position)->GetLabels().front());
  EXPECT_EQ(again, labels) << "labels hold no geometry";
}

TEST_F(Naming, AResultReportWithAnEmptyJournalAndTheBasesOwnLumpsMakesNoNewNodeAndNoOrphan) {
  QRVISpecObject_var next = part.AddSheet("Next");
  QRVTestPart::On("Next", QRVFoldedView, [](QRVISpecObject* feature, const char* view) {
    QRVBody* base = Body(QRVStorage(feature, view, "input"));
    QRVBody* same = base->GetFactory()->CreateBody();
    for (QRVDomain* domain : base->GetDomains()) same->AddDomain(*domain);
    Report(QRVStorage(feature, view, "result"), same, std::make_unique<QRVKBWJournalList>());
  });
  ASSERT_EQ(part.Update(), "");
  QRVBrpScope* base = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "result"));
  QRVBrpScope* scope = QRVMfGetScope(QRVStorage(next, QRVFoldedView, "result"));
  ASSERT_TRUE(base && scope);
  ASSERT_EQ(scope->GetNbNodes(), base->GetNbNodes());
  for (int position = 1; position <= scope->GetNbNodes(); ++position)
    EXPECT_EQ(scope->GetNode(position), base->GetNode(position)) << "a shared cell keeps its node";
  EXPECT_EQ(scope->GetOrphanCount(), 0);
}

TEST_F(Naming, ShapeCellsAreNamedFromTheirOrdersAndACellOutsideTheScopeFindsNothing) {
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(QRVMfBRepServices::GetGeoFactory(plate), part.Factory());
  QRVBrpScope* shape = QRVMfGetScope(QRVStorage(plate, QRVFoldedView, "shape"));
  ASSERT_TRUE(shape);
  QRVListPtrQRVCell followed;
  QRVMfJournalToolsBox::GetFollowedCells(shape->GetAssociatedObject(), followed);
  EXPECT_EQ(shape->GetNbNodes(), followed.Size()) << "one node per followed cell";
  for (int position = 1; position <= shape->GetNbNodes(); ++position)
    EXPECT_EQ(shape->GetNode(position)->GetReportType(), 1) << "a shape makes labels of its own";
  QRVTopData quiet;
  QRVCell* foreign =
      RunOperator(QRVCreateTopVertex(part.Factory(), &quiet, QRVMathPoint(1, 2, 3)))->GetAllCells(0)[1];
  QRVListPtrQRVCell same;
  EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(foreign, QRVStorage(plate, QRVFoldedView, "shape"),
                                                   QRVStorage(plate, QRVFlatView, "shape"), same),
            0);
}

TEST_F(Naming, ASelectionResolvesToTheRebuiltCellsAndAnswersAsItsSurface) {
  ASSERT_EQ(part.Update(), "");
  auto topAt = [this](double z) -> QRVCell* {
    for (QRVCell* face : Faces(QRVFoldedView)) {
      const QRVMathBox box = face->GetBoundingBox();
      if (std::fabs(box.GetLow().GetZ() - z) < 1e-9 && std::fabs(box.GetHigh().GetZ() - z) < 1e-9)
        return face;
    }
    return nullptr;
  };
  QRVISpecObject_var result = QRVStorage(plate, QRVFoldedView, "result");
  QRVIBRepAccess_var access = QRVBRepDecode(topAt(2), result);
  ASSERT_TRUE(access);
  EXPECT_FALSE(QRVBRepDecode(Faces(QRVFlatView)[1], result)) << "a cell that is not there";
  QRVISpecObject_var selection = QRVIFeaturize_var(access.Get())->Featurize();
  ASSERT_TRUE(selection);
  EXPECT_FALSE(selection->GetFather()) << "a new selection has no father";
  QRVIMfBRep_var brep(selection.Get());
  EXPECT_EQ(brep->GetKind(), 1);
  EXPECT_EQ(brep->ResolutionTest(), 1);
  EXPECT_TRUE(QRVHandle<QRVPlane>(selection.Get())) << "a face selection answers as its surface";

  thickness = 3;
  QRVISpecAttrAccess_var values(plate.Get());
  values->SetDouble(values->GetAttrKey("TestValue"), 3);
  EXPECT_FALSE(selection->IsUpToDate()) << "a selection depends on its support";
  ASSERT_EQ(part.Update(), "");
  const QRVListPtrQRVCell cells = brep->GetCells();
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], topAt(3)) << "the very cell of the rebuilt body";
  QRVListPtrQRVCell flat = brep->GetCells(QRVStorage(plate, QRVFlatView, "result"));
  EXPECT_EQ(flat.Size(), 1) << "and its counterpart in the other view";
}

TEST_F(Naming, ASelectionOnADeletedFeatureMovesToThatFeaturesInput) {
  QRVISpecObject_var next = part.AddSheet("Next");
  QRVTestPart::On("Next", QRVFoldedView, [](QRVISpecObject* feature, const char* view) {
    QRVBody* base = Body(QRVStorage(feature, view, "input"));
    QRVBody* same = base->GetFactory()->CreateBody();
    for (QRVDomain* domain : base->GetDomains()) same->AddDomain(*domain);
    Report(QRVStorage(feature, view, "result"), same, std::make_unique<QRVKBWJournalList>());
  });
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var result = QRVStorage(next, QRVFoldedView, "result");
  QRVISpecObject_var selection =
      QRVIFeaturize_var(QRVBRepDecode(Body(result)->GetAllCells(2)[1], result).Get())->Featurize();
  LifeCycleObject_var(next.Get())->remove();
  QRVIMfBRep_var brep(selection.Get());
  EXPECT_TRUE(brep->GetSupport() == QRVStorage(plate, QRVFoldedView, "result"));
  EXPECT_EQ(brep->ResolutionTest(), 1);
}

TEST_F(Naming, TheSkinUngroupsIntoTheBottomAndTopOfEitherViewWhichDescendFromIt) {
  ASSERT_EQ(part.Update(), "");
  QRVBrpScope* shape = QRVMfGNServices::GetScope(QRVStorage(plate, QRVFoldedView, "shape"));
  ASSERT_TRUE(shape);
  QRVBrpObject* skin = nullptr;
  ASSERT_EQ(shape->FindNodesAssociatedToObject(shape->GetAssociatedObject()->GetAllCells(2)[1], skin), 1);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBrpScope* result = QRVMfGNServices::GetScope(QRVStorage(plate, view, "result"));
    QRVListPtrQRVBrpObject nodes;
    ASSERT_EQ(QRVMfGNServices::UnGroup(skin, result, nodes), S_OK) << view;
    ASSERT_EQ(nodes.Size(), 2) << view;
    std::vector<double> heights;
    for (QRVBrpObject* node : nodes) {
      ASSERT_TRUE(result->Contains(node));
      EXPECT_TRUE(QRVMfGNServices::IsDescendantOf(node, skin));
      EXPECT_FALSE(QRVMfGNServices::IsDescendantOf(skin, node));
      heights.push_back(node->GetAssociatedObject()->GetOwnPoint().GetZ());
      QRVListPtrQRVBrpObject ancestors;
      QRVList<int> weights;
      ASSERT_EQ(QRVMfGNServices::GetAncestors({node}, shape, QRVMfResultLinks, ancestors, &weights), S_OK);
      EXPECT_EQ(ancestors, QRVListPtrQRVBrpObject({skin}));
      EXPECT_EQ(weights, QRVList<int>({1}));
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 0, 1e-9);
    EXPECT_NEAR(heights[1], thickness, 1e-9);
  }
  QRVListPtrQRVBrpObject own;
  ASSERT_EQ(QRVMfGNServices::UnGroup(skin, shape, own), S_OK);
  EXPECT_EQ(own[1], skin) << "a node of the scope comes first";
  QRVListPtrQRVBrpObject none;
  EXPECT_EQ(QRVMfGNServices::GetAncestors({skin}, QRVMfGetScope(QRVStorage(plate, QRVFlatView, "result")),
                                          QRVMfResultLinks, none),
            E_FAIL);
  EXPECT_TRUE(none.IsEmpty());
}

// Edges and corners of a solid are followed by no journal; they are known by the faces around them.
TEST_F(Naming, EveryEdgeAndCornerOfThePlateMatchesOneCellOfTheOtherViewBeforeAndAfterAnEdit) {
  auto derivedLabels = [this](const char* view) {
    QRVBrpScope* scope = QRVMfGetScope(QRVStorage(plate, view, "result"));
    std::vector<const QRVBrpLabel*> labels;
    for (int dimension : {0, 1})
      for (QRVCell* cell : scope->GetAssociatedObject()->GetAllCells(dimension)) {
        QRVBrpObject* node = nullptr;
        EXPECT_EQ(scope->FindNodesAssociatedToObject(cell, node), 1);
        EXPECT_TRUE(node && node->IsDerived() && node->GetReportType() == 0);
        labels.push_back(node ? node->GetLabels().front() : nullptr);
      }
    std::sort(labels.begin(), labels.end());
    return labels;
  };
  std::vector<const QRVBrpLabel*> first;
  for (double edit : {2.0, 3.0}) {
    thickness = edit;
    QRVISpecAttrAccess_var values(plate.Get());
    values->SetDouble(values->GetAttrKey("TestValue"), edit);
    ASSERT_EQ(part.Update(), "");
    QRVISpecObject_var folded = QRVStorage(plate, QRVFoldedView, "result");
    QRVISpecObject_var flat = QRVStorage(plate, QRVFlatView, "result");
    for (int dimension : {0, 1}) {
      std::vector<QRVCell*> matched;
      for (QRVCell* cell : Body(folded)->GetAllCells(dimension)) {
        QRVListPtrQRVCell same;
        ASSERT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(cell, folded, flat, same), 1) << dimension;
        EXPECT_TRUE(same[1]->BelongsTo(Body(flat)));
        EXPECT_EQ(same[1]->GetOwnPoint().DistanceTo(cell->GetOwnPoint()), 0) << "both views lie alike";
        matched.push_back(same[1]);
      }
      std::sort(matched.begin(), matched.end());
      EXPECT_EQ(std::unique(matched.begin(), matched.end()), matched.end());
      EXPECT_EQ(matched.size(), dimension == 0 ? 8u : 12u);
    }
    EXPECT_EQ(derivedLabels(QRVFoldedView), derivedLabels(QRVFlatView));
    if (first.empty())
      first = derivedLabels(QRVFoldedView);
    else
      EXPECT_EQ(derivedLabels(QRVFoldedView), first) << "derived labels hold no geometry either";
  }
}

TEST_F(Naming, AStorageTakesOverAnotherResultStoresABodyWithoutNodesOrIsEmptied) {
  QRVISpecObject_var next = part.AddSheet("Next");
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var result = QRVStorage(next, QRVFoldedView, "result");
  QRVISpecObject_var plateResult = QRVStorage(plate, QRVFoldedView, "result");
  QRVIMfScopeAccess_var access(result.Get());
  ASSERT_TRUE(access);
  EXPECT_TRUE(QRVIMfScopeAccess_var(QRVStorage(next, QRVFlatView, "shape").Get()));

  ASSERT_EQ(access->TakeOverScope(plateResult), S_OK);
  EXPECT_EQ(Body(result), Body(plateResult));
  EXPECT_EQ(QRVMfGetScope(result), QRVMfGetScope(plateResult)) << "the very nodes";
  QRVListPtrQRVCell same;
  EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(Faces(QRVFoldedView)[1], plateResult, result, same), 1);

  ASSERT_EQ(access->SetScopeBody(Body(plateResult)), S_OK);
  ASSERT_TRUE(QRVMfGetScope(result));
  EXPECT_EQ(QRVMfGetScope(result)->GetNbNodes(), 0);
  EXPECT_EQ(QRVMfGetScope(result)->GetAssociatedObject(), Body(plateResult));

  ASSERT_EQ(access->EmptyScope(), S_OK);
  EXPECT_FALSE(Body(result));
  EXPECT_FALSE(QRVMfGetScope(result));
  EXPECT_EQ(access->TakeOverScope(result), E_FAIL) << "nothing to take over";
  EXPECT_EQ(access->SetScopeBody(nullptr), E_FAIL);
  EXPECT_FALSE(Body(result));
}

// A handle stores a map's holder body with a scope without nodes, and tells the map when it lets go of
// it, whether its scope is emptied, replaced or the handle deleted.
TEST_F(Naming, AHandleHoldsAMapsBodyWithoutNodesAndLetsTheMapKnowWhenItDropsIt) {
  QRVISpecObject_var handle = QRVICatalogManager_var(part.Container())
                                  ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
                                  ->FindStartUp("QRVISpecObject", "ZLP_TransformationHandle",
                                                "ZLP_TransformationHandle", part.Container())
                                  ->Instanciate("", part.Container());
  QRVIMapFactory_var maps = QRVCreateMapContainer(part.Factory());
  QRVIMapRigid_var first = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMapRigid_var second = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMfScopeAccess_var access(handle.Get());
  ASSERT_TRUE(access);
  auto store = [&](QRVIMapRigid* map) {
    QRVBody* holder = map->GetGeometricObject();
    ASSERT_EQ(access->SetScopeBody(holder), S_OK);
    QRVIMapHolder_var(holder)->SetStoredByFeature(1);
    EXPECT_EQ(QRVMfGetScope(handle)->GetAssociatedObject(), holder);
    EXPECT_EQ(QRVMfGetScope(handle)->GetNbNodes(), 0);
  };
  auto stored = [](QRVIMapRigid* map) {
    return QRVIMapHolder_var(map->GetGeometricObject())->IsAggregated();
  };
  store(first);
  store(second);
  EXPECT_EQ(stored(first), 0) << "replaced";
  EXPECT_EQ(stored(second), 1);
  ASSERT_EQ(access->EmptyScope(), S_OK);
  EXPECT_EQ(stored(second), 0) << "emptied";
  store(first);
  LifeCycleObject_var(handle.Get())->remove();
  EXPECT_EQ(stored(first), 0) << "deleted";
}
