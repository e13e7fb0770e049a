// A feature's maps: stored in handles under it, found for the faces of a real sheet, preferred where
// several apply, and removed again.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVEZLPTransformation.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "SheetFixtures.h"

namespace {

// Checks how a sheet feature stores maps, how the map that applies to a face is looked up and
// ranked against others, and how stored maps move or resolve a body. Tests get a map either
// through the feature, which files it under a handle of its own, or straight from the map factory,
// which leaves it foreign to the feature. Attaching a map to a face of a real plate makes it
// findable, and the tests then ask the feature from that face, its linked face or an edge. SetUp
// must succeed first, since the tests use the feature, its map interface and the implementation
// pointer without checking them again.
class FeatureTransformations : public ::testing::Test {
 protected:
  void SetUp() override {
    feature = part.AddSheet("Sheet");
    maps = feature;
    ASSERT_TRUE(maps);
    // Solve is called on the implementation class here rather than through the interface, so the
    // concrete pointer is needed as well.
    implementation = dynamic_cast<QRVEZLPTransformation*>(maps.Get());
    ASSERT_NE(implementation, nullptr);
  }

  // Reads the attribute again on every call, so a test that wants a handle after the list is
  // emptied has to take it beforehand.
  QRVListValQRVISpecObject_var Stored(const char* key) const {
    return QRVISpecAttrAccess_var(feature.Get())
        ->GetList(QRVISpecAttrAccess_var(feature.Get())->GetAttrKey(key));
  }
  // Gives what Contains answers, which the caller reads as a truth value. The cross-cast is needed
  // because the list holds transformation pointers while the argument is the more general map
  // object; the const_cast only fits the list's element type.
  int CountIn(const QRVIMapObject* map) const {
    QRVListPtrQRVIMapTransformation all;
    maps->GetTransformation(all);
    return all.Contains(const_cast<QRVIMapTransformation*>(dynamic_cast<const QRVIMapTransformation*>(map)));
  }

  // A 100 x 60 x 2 plate whose bottom and top faces are typed and linked.
  Sheet Plate() {
    Sheet sheet = MakeSheet(*part.Factory(), {});
    // The link lets a question about the top face reach a map attached to the bottom face only,
    // which several tests rely on.
    QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]);
    return sheet;
  }

  // Declared first so that it is destroyed last: the feature and map handles below are released
  // while the part still exists.
  QRVTestPart part;
  QRVISpecObject_var feature;
  QRVIZLPTransformation_var maps;
  // Borrowed from maps and not released here.
  QRVEZLPTransformation* implementation = nullptr;
};

TEST_F(FeatureTransformations, CreatesEachKindInAHandleUnderTheFeature) {
  // Maps are created by number and checked by name, so a number that led to the wrong kind would
  // show.
  const struct {
    int type;
    const char* name;
  } kinds[] = {{QRVMapRigidType, "QRVMapRigid"},
               {QRVMapCylindricType, "QRVMapCylindric"},
               {QRVMapConicType, "QRVMapConic"}};
  int stored = 0;
  for (const auto& kind : kinds) {
    QRVIMapTransformation_var map;
    ASSERT_EQ(maps->CreateTransformation(kind.type, map), S_OK) << kind.name;
    ASSERT_TRUE(map);
    EXPECT_STREQ(map->GetMapTypeName(), kind.name);
    const QRVListValQRVISpecObject_var handles = Stored("Transformations");
    // The lists count from 1 and a new handle goes to the end: on the third pass the size is 3 and
    // handles[3] belongs to the map just created.
    ASSERT_EQ(handles.Size(), ++stored);
    const QRVISpecObject_var handle = handles[stored];
    EXPECT_TRUE(handle->IsSubTypeOf("ZLP_TransformationHandle"));
    EXPECT_TRUE(QRVINewDescendants_var(feature.Get())->IsChild(handle));
    // The handle's body result is the map's geometric object itself, not a copy, hence the
    // comparison of pointers.
    EXPECT_EQ(QRVIGeometricalElement_var(handle.Get())->GetBodyResult(), map->GetGeometricObject());
    EXPECT_TRUE(QRVIMapHolder_var(map->GetGeometricObject())->IsAggregated());
    EXPECT_TRUE(CountIn(map));
  }
  // Maps and deformations are kept under separate keys, so creating maps must leave this list
  // empty.
  EXPECT_EQ(Stored("Deformations").Size(), 0);
}

TEST_F(FeatureTransformations, AnUnknownKindOrAnEmptyListStoresNothing) {
  QRVIMapTransformation_var map;
  // An unknown kind gives a negative result and leaves the output handle empty.
  EXPECT_LT(maps->CreateTransformation(5, map), 0);
  EXPECT_FALSE(map);
  EXPECT_EQ(maps->AppendTransformation(QRVListPtrQRVIMapTransformation()), S_OK);
  EXPECT_EQ(Stored("Transformations").Size(), 0);
  QRVListPtrQRVIMapTransformation all;
  // Having no map is a failure when reading, whereas appending an empty list or unsetting nothing
  // succeeds.
  EXPECT_LT(maps->GetTransformation(all), 0);
  EXPECT_EQ(maps->UnsetTransformations(), S_OK);
}

TEST_F(FeatureTransformations, UnsettingRemovesEveryHandleAndTheGraph) {
  QRVIMapTransformation_var map;
  QRVIMapGraph_var graph;
  ASSERT_EQ(maps->CreateTransformation("QRVMapRigid", map), S_OK);
  ASSERT_EQ(maps->CreateGraph(graph), S_OK);
  // The graph is a single object under its own key, not an entry of the transformation list.
  const QRVISpecObject_var graphHandle = QRVISpecAttrAccess_var(feature.Get())->GetSpecObject("UnfoldGraph");
  ASSERT_TRUE(graphHandle);
  EXPECT_TRUE(graphHandle->IsSubTypeOf("ZLP_UnfoldGraphHandle"));
  // Taken before unsetting, because afterwards the list no longer leads to it.
  const QRVISpecObject_var handle = Stored("Transformations")[1];

  EXPECT_EQ(maps->UnsetTransformations(), S_OK);
  EXPECT_EQ(Stored("Transformations").Size(), 0);
  EXPECT_FALSE(QRVISpecAttrAccess_var(feature.Get())->GetSpecObject("UnfoldGraph"));
  EXPECT_FALSE(QRVINewDescendants_var(feature.Get())->IsChild(handle));
  EXPECT_TRUE(LifeCycleObject_var(handle.Get())->IsDeleted());
  // The test's own handle keeps the map reachable after its feature handle is deleted, so it can
  // still be asked whether it is aggregated.
  EXPECT_FALSE(QRVIMapHolder_var(map->GetGeometricObject())->IsAggregated());
}

TEST_F(FeatureTransformations, AFaceFindsTheMapOfItsLinkedFace) {
  const Sheet sheet = Plate();
  QRVFace* bottom = sheet.bottomFaces[0];
  QRVFace* top = sheet.topFaces[0];
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, map), S_OK);
  map->Attach(bottom);

  QRVIMapTransformation* found = nullptr;
  // The returned face is the one that carries the map, here the linked bottom face and not the top
  // face asked about.
  EXPECT_EQ(maps->FindTransformation(top, found, 0), bottom);
  EXPECT_EQ(found, map.Get());
  EXPECT_EQ(maps->GetMapObject(top), map.Get());

  QRVIMapFactory_var factory;
  ASSERT_EQ(maps->GetMapFactory(factory), S_OK);
  QRVListPtrQRVIMapTransformation all;
  // This lookup does not follow the link: it gives 0 for the top face and 1 for the bottom face
  // that has the map attached.
  EXPECT_EQ(QRVEZLPTransformation::GetAllTransformations(factory, top, all), 0);
  EXPECT_EQ(QRVEZLPTransformation::GetAllTransformations(factory, bottom, all), 1);
}

TEST_F(FeatureTransformations, TheFeaturesOwnMapIsPreferred) {
  const Sheet sheet = Plate();
  QRVFace* bottom = sheet.bottomFaces[0];
  QRVIMapFactory_var factory;
  ASSERT_EQ(maps->GetMapFactory(factory), S_OK);
  QRVIMapTransformation_var foreign = factory->CreateMapTransformation(QRVMapRigidType);
  QRVIMapTransformation_var own;
  foreign->Attach(bottom);
  int rank = 0;
  QRVIMapTransformation_var loose = factory->CreateMapTransformation(QRVMapRigidType);
  QRVListPtrQRVIMapTransformation both{foreign.Get(), loose.Get()};
  // The feature stores neither map, so the choice falls back to the first; ranks count from 1.
  EXPECT_EQ(implementation->Solve(both, rank), S_OK);
  EXPECT_EQ(rank, 1);
  // With no candidates there is no rank to give, so the call fails.
  EXPECT_LT(implementation->Solve({}, rank), 0);

  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, own), S_OK);
  // Attached after the foreign map, so the order of attachment cannot be what makes the feature's
  // own map win.
  own->Attach(bottom);
  QRVIMapTransformation* found = nullptr;
  EXPECT_EQ(maps->FindTransformation(bottom, found, 0), bottom);
  EXPECT_EQ(found, own.Get());
  // The own map stands second on purpose: rank 2 cannot be mistaken for the fallback of 1.
  both = {foreign.Get(), own.Get()};
  EXPECT_EQ(implementation->Solve(both, rank), S_OK);
  EXPECT_EQ(rank, 2);
}

TEST_F(FeatureTransformations, AnEarlierFeatureDecidesWhenThisOneStoresNeither) {
  const Sheet sheet = Plate();
  QRVIMapTransformation_var earlierMap;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, earlierMap), S_OK);
  const QRVIZLPTransformation_var later = part.AddSheet("Later");
  auto* laterImplementation = dynamic_cast<QRVEZLPTransformation*>(later.Get());
  QRVIMapFactory_var factory;
  later->GetMapFactory(factory);
  QRVIMapTransformation_var other = factory->CreateMapTransformation(QRVMapRigidType);
  int rank = 0;
  EXPECT_EQ(laterImplementation->Solve({earlierMap.Get(), other.Get()}, rank), S_OK);
  EXPECT_EQ(rank, 1);
  // The same pair in reverse order shows that the rank follows the earlier feature's map and not
  // the position in the list.
  EXPECT_EQ(laterImplementation->Solve({other.Get(), earlierMap.Get()}, rank), S_OK);
  EXPECT_EQ(rank, 2);
  // An inactive feature no longer has a say, so with the same list the rank drops from 2 to the
  // fallback of 1.
  QRVIMechanicalProperties_var(feature.Get())->InActivate();
  EXPECT_EQ(laterImplementation->Solve({other.Get(), earlierMap.Get()}, rank), S_OK);
  EXPECT_EQ(rank, 1);
}

// The first feature a generative feature makes stands in the body as the generative feature: the walk
// back starts there, not in the tool, and finds the map of the sheet before it.
TEST_F(FeatureTransformations, AFeatureInTheToolOfAGenerativeFeatureWalksBackFromIt) {
  QRVIMapTransformation_var earlierMap;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, earlierMap), S_OK);
  const QRVIZLP_NewGenerative_var generative = QRVIZLP_Factory_var(part.Container())->CreateNewGenerative(0);
  ASSERT_TRUE(generative);
  ASSERT_EQ(QRVIPrtProceduralView_var(QRVISpecObject_var(generative).Get())->InsertAfter(nullptr), S_OK);
  const QRVISpecObject_var generated = part.AddSheet("Generated", QRVTestSheetType, false);
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(generated), nullptr), S_OK);
  auto* inTool = dynamic_cast<QRVEZLPTransformation*>(QRVIZLPTransformation_var(generated).Get());
  ASSERT_NE(inTool, nullptr);

  QRVIMapFactory_var factory;
  maps->GetMapFactory(factory);
  QRVIMapTransformation_var other = factory->CreateMapTransformation(QRVMapRigidType);
  int rank = 0;
  // This order is the telling one, since a walk back that found nothing would answer 1.
  EXPECT_EQ(inTool->Solve({other.Get(), earlierMap.Get()}, rank), S_OK);
  EXPECT_EQ(rank, 2) << "the sheet before the generative feature stores the second map";
  EXPECT_EQ(inTool->Solve({earlierMap.Get(), other.Get()}, rank), S_OK);
  EXPECT_EQ(rank, 1);

  // The generative feature's own map decides before the sheet's.
  QRVIMapTransformation_var ownMap;
  ASSERT_EQ(QRVIZLPTransformation_var(generative)->CreateTransformation(QRVMapRigidType, ownMap), S_OK);
  // Both maps are stored by features on the way back. If the sheet were asked first the rank would
  // be 2, so 1 shows that the generative feature comes before it.
  EXPECT_EQ(inTool->Solve({ownMap.Get(), earlierMap.Get()}, rank), S_OK);
  EXPECT_EQ(rank, 1);
}

TEST_F(FeatureTransformations, AroundAnEdgeTheSideFacesMapComesWithoutFace) {
  const Sheet sheet = Plate();
  QRVFace* top = sheet.topFaces[0];
  QRVFace* side = FaceAt(*sheet.solid, {100, 30, 1});
  ASSERT_NE(side, nullptr);
  // The edge at x = 100, z = 2 is shared by the top face and the side face, so both maps are met
  // around it.
  QRVEdge* edge = EdgeBetween(*sheet.solid, {100, 0, 2}, {100, 60, 2});
  ASSERT_NE(edge, nullptr);
  QRVIMapFactory_var factory;
  maps->GetMapFactory(factory);
  QRVIMapTransformation_var foreign = factory->CreateMapTransformation(QRVMapCylindricType);
  QRVIMapTransformation_var onTop = factory->CreateMapTransformation(QRVMapRigidType);
  foreign->Attach(side);
  onTop->Attach(top);

  // Both are analytic: the first met around the edge wins.
  QRVIMapTransformation* found = nullptr;
  QRVFace* carrier = maps->FindTransformation(edge, sheet.solid, found, 0);
  ASSERT_NE(found, nullptr);
  // Either map may be met first. The side face's map comes with a null carrier, the top face's map
  // with the top face.
  EXPECT_EQ(carrier, found == foreign.Get() ? nullptr : top);
  // A null edge gives no face.
  EXPECT_EQ(maps->FindTransformation(nullptr, sheet.solid, found, 0), nullptr);
}

TEST_F(FeatureTransformations, ARigidMapGivesItsPlacementAndTheOppositeFace) {
  const Sheet sheet = Plate();
  QRVFace* bottom = sheet.bottomFaces[0];
  QRVFace* top = sheet.topFaces[0];
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, map), S_OK);
  const QRVMathTransformation shift(QRVMathVector(5, -3, 0));
  map->SetPlacement(shift);
  map->Attach(bottom);

  QRVMathTransformation motion;
  QRVFace* opposite = nullptr;
  ASSERT_EQ(maps->GetRigidAbsoluteMathTransformation(bottom, 1, motion, &opposite), S_OK);
  EXPECT_EQ(opposite, top);
  // The 1 passed above asks for the inverse motion: the placement shifts by (5, -3, 0), so the
  // result brings that point back to the origin.
  const QRVMathPoint back = motion * QRVMathPoint(5, -3, 0);
  EXPECT_NEAR(back.DistanceTo(QRVMathPoint(0, 0, 0)), 0, 1e-12);
  ASSERT_EQ(maps->GetRigidAbsoluteMathTransformation(top, 0, motion, &opposite), S_OK);
  EXPECT_EQ(opposite, bottom);

  // The rigid map has to come off first, or the face would still have one to answer with.
  map->Detach(bottom);
  QRVIMapTransformation_var bend;
  maps->CreateTransformation(QRVMapCylindricType, bend);
  bend->Attach(bottom);
  EXPECT_LT(maps->GetRigidAbsoluteMathTransformation(bottom, 0, motion, &opposite), 0);
  // Both outputs still hold values from the call before, so a failure must reset them, to null and
  // to the identity.
  EXPECT_EQ(opposite, nullptr);
  EXPECT_TRUE(motion.IsIdentity());
}

// The copy carries the one map that applies to each face, on the face and on its linked face alike.
TEST_F(FeatureTransformations, ResolvingGivesEachFollowedFaceOneMap) {
  const Sheet sheet = Plate();
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, map), S_OK);
  map->Attach(sheet.bottomFaces[0]);
  QRVSoftwareConfiguration_var configuration =
      QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration();
  QRVKBWJournalList journal(configuration);
  QRVTopData data(configuration, &journal);
  QRVBody* copy = nullptr;
  ASSERT_EQ(maps->ResolveTransformationOnBody(sheet.solid, &data, copy, nullptr), S_OK);
  ASSERT_NE(copy, nullptr);
  QRVIMapFactory_var factory;
  maps->GetMapFactory(factory);
  int carrying = 0;
  for (QRVCell* face : copy->GetAllCells(2)) {
    QRVListPtrQRVIMapTransformation on;
    factory->GetMapObjects(face, on);
    EXPECT_LE(on.Size(), 1);
    carrying += on.Size();
    if (!on.IsEmpty()) {
      EXPECT_EQ(on[1], map.Get());
    }
  }
  // The map was attached to the bottom face alone; the second face carrying it is the linked top
  // face of the copy.
  EXPECT_EQ(carrying, 2);
  // One modification order for each of the six faces of the box-shaped plate.
  EXPECT_EQ(OrdersOf(journal, QRVKBWJournal::Modification).size(), 6u);

  QRVTopData unconfigured(nullptr, &journal);
  EXPECT_LT(maps->ResolveTransformationOnBody(sheet.solid, &unconfigured, copy, nullptr), 0);
  // The failure clears the pointer left by the successful call above.
  EXPECT_EQ(copy, nullptr);
}

// Moving a wall by its map sets the other maps of its face aside, and gives them back afterwards.
TEST_F(FeatureTransformations, ASmartTransformationMovesByTheExitMotion) {
  const Sheet sheet = Plate();
  QRVIMapTransformation_var map;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, map), S_OK);
  map->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 10)));
  QRVIMapFactory_var factory;
  maps->GetMapFactory(factory);
  QRVIMapTransformation_var other = factory->CreateMapTransformation(QRVMapRigidType);
  // A second map on the same face, there to be set aside during the move and counted again
  // afterwards.
  other->Attach(sheet.bottomFaces[0]);
  map->Attach(sheet.bottomFaces[0]);
  QRVKBWJournalList journal;
  // No configuration is given here, and the move still succeeds, unlike the resolving of a body.
  QRVTopData data(nullptr, &journal);
  QRVBody* moved = nullptr;
  ASSERT_EQ(maps->SmartTransformation(map, &data, sheet.solid, nullptr, 0, moved), S_OK);
  ASSERT_NE(moved, nullptr);
  // The plate's bottom lies at z = 0 and the placement lifts by 10, so the lowest point of the
  // moved body is at 10.
  EXPECT_NEAR(moved->GetBoundingBox().GetLow().GetZ(), 10, 1e-9);
  QRVListPtrQRVIMapTransformation back;
  factory->GetMapObjects(sheet.bottomFaces[0], back);
  // Both maps are back on the original face, the one that moved the body and the one set aside.
  EXPECT_EQ(back.Size(), 2);
  EXPECT_LT(maps->SmartTransformation(nullptr, &data, sheet.solid, nullptr, 0, moved), 0);
}

}  // namespace
