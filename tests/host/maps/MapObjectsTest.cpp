// Map objects live on the cells that carry them: attachments, removal, clones, graphs, holders and the
// collection that keeps them.
#include "MapFixtures.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"
#include "QRVMapHashTable.h"

namespace {
QRVFace* SquareFace(QRVGeoFactory& factory, QRVBody** body = nullptr) {
  Sketch sketch(factory);
  QRVFace* face = Rectangle(sketch, {0, 0, 0}, QRVMathI, QRVMathJ, 1, 1);
  sketch.Shell({face});
  if (body) *body = sketch.body;
  return face;
}

std::vector<int> IdsOn(const QRVIMapFactory& maps, const QRVCell* cell) {
  QRVListPtrQRVIMapTransformation found;
  maps.GetMapObjects(cell, found);
  std::vector<int> ids;
  for (QRVIMapTransformation* map : found) ids.push_back(map->GetMapId());
  return ids;
}
}  // namespace

TEST_F(MapTest, AttachmentsLiveOnTheCellOldestFirstWithoutDuplicates) {
  QRVFace* face = SquareFace(factory);
  const QRVIMapTransformation_var first = Rigid(), second = SampleBend();
  EXPECT_EQ(first->Attach(face), S_OK);
  EXPECT_EQ(second->Attach(face), S_OK);
  EXPECT_EQ(first->Attach(face), S_OK);
  EXPECT_EQ(first->Attach(nullptr), S_OK);
  EXPECT_EQ(IdsOn(*maps, face), (std::vector<int>{first->GetMapId(), second->GetMapId()}));
  ASSERT_TRUE(face->GetAttribute(QRVMapObjectId()));
  EXPECT_STREQ(QRVMapObjectId().GetTypeName(), "QRVMapLinkAttribute");
  EXPECT_EQ(first->GetAttachedCells().Size(), 1);

  EXPECT_EQ(first->Detach(face), S_OK);
  EXPECT_EQ(first->Detach(face), S_OK);
  EXPECT_EQ(second->Detach(nullptr), S_OK);
  EXPECT_EQ(IdsOn(*maps, face), std::vector<int>{second->GetMapId()});
  second->Detach(face);
  EXPECT_FALSE(face->GetAttribute(QRVMapObjectId()));
}

// The lookup gives a reference with each map when asked; graphs are never listed.
TEST_F(MapTest, LookupAddsReferencesOnlyWhenAsked) {
  QRVFace* face = SquareFace(factory);
  const auto map = Rigid();
  map->Attach(face);
  const ULONG held = map->ReferenceCount();
  QRVListPtrQRVIMapTransformation found;
  maps->GetMapObjects(face, found, 0);
  EXPECT_EQ(map->ReferenceCount(), held);
  maps->GetMapObjects(face, found, 1);
  EXPECT_EQ(map->ReferenceCount(), held + 1);
  found[2]->Release();
  EXPECT_EQ(found.Size(), 2);
}

// Removal takes the map off all its cells; the handles on it and a clone made before stay valid.
TEST_F(MapTest, RemovalDetachesFromEveryCellAndSparesReferences) {
  QRVFace* a = SquareFace(factory);
  QRVFace* b = SquareFace(factory);
  const auto bend = SampleBend();
  bend->Attach(a);
  bend->Attach(b);
  const QRVIMapTransformation_var clone = maps->Clone(bend);
  EXPECT_EQ(maps->Remove(bend), S_OK);
  EXPECT_TRUE(IdsOn(*maps, a).empty());
  EXPECT_TRUE(IdsOn(*maps, b).empty());
  EXPECT_TRUE(bend->GetAttachedCells().IsEmpty());
  EXPECT_NEAR(bend->GetFlatLength(), kSampleLength, 0);
  EXPECT_TRUE(clone->IsEqual(bend));
}

TEST_F(MapTest, CloneHasEqualValuesTheSameGraphANewIdentifierAndNoCells) {
  const auto bend = SampleBend();
  bend->SetPlacement(QRVMathTransformation(QRVMathVector(1, 2, 3)));
  const QRVIMapGraph_var graph = maps->CreateGraph();
  graph->AddMap(bend);
  graph->AddMap(bend);
  bend->Attach(SquareFace(factory));
  const QRVIMapCylindric_var clone = maps->Clone(bend);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->IsEqual(bend));
  EXPECT_NE(clone->GetMapId(), bend->GetMapId());
  EXPECT_TRUE(clone->GetAttachedCells().IsEmpty());
  const QRVIMapGraph_var cloneGraph(clone->GetGraph());
  cloneGraph->Release();
  EXPECT_EQ(cloneGraph.Get(), graph.Get());
  clone->SetAngle(1);
  EXPECT_FALSE(clone->IsEqual(bend));
  EXPECT_FALSE(clone->IsEqual(Rigid()));
}

// The geometric object is an empty body that answers the holder interface and leads back to its map.
// A feature that drops it takes the map off the cells that carry another map too.
TEST_F(MapTest, HolderLeadsBackToItsMapAndDroppingItSparesLoneMaps) {
  const auto bend = SampleBend();
  QRVBody* body = bend->GetGeometricObject();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetDomainCount(), 0);
  EXPECT_EQ(bend->GetPersistentTag(), body->GetPersistentTag());
  const QRVIMapHolder_var holder(body);
  ASSERT_TRUE(holder);
  const QRVIMapTransformation_var back(holder->GetMapObject()->GetInterface(0));
  EXPECT_EQ(back.Get(), static_cast<QRVIMapTransformation*>(bend.Get()));
  const QRVIMapGraph_var graph = maps->CreateGraph();
  EXPECT_FALSE(QRVIMapHolder_var(graph->GetGeometricObject())->GetMapObject()->GetInterface(0));

  QRVFace* alone = SquareFace(factory);
  QRVFace* shared = SquareFace(factory);
  bend->Attach(alone);
  bend->Attach(shared);
  Rigid()->Attach(shared);
  holder->SetStoredByFeature(1);
  EXPECT_EQ(holder->IsAggregated(), 1);
  EXPECT_EQ(holder->IsPersistent(), 1);
  holder->SetStoredByFeature(0);
  EXPECT_EQ(IdsOn(*maps, alone), std::vector<int>{bend->GetMapId()});
  EXPECT_EQ(IdsOn(*maps, shared).size(), 1u);
  EXPECT_NE(IdsOn(*maps, shared)[0], bend->GetMapId());
}

// A face that a collection keeps keeps its maps, and their holders, without any other reference.
TEST_F(MapTest, CellsKeepTheirMapsThroughACollection) {
  QRVBody* body = nullptr;
  QRVFace* face = SquareFace(factory, &body);
  int id = 0;
  {
    const auto bend = SampleBend();
    bend->Attach(face);
    id = bend->GetMapId();
  }
  factory.Collect();
  QRVListPtrQRVIMapTransformation found;
  maps->GetMapObjects(face, found);
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1]->GetMapId(), id);
  QRVBody* holder = found[1]->GetGeometricObject();
  EXPECT_FALSE(holder->IsNull());
  EXPECT_TRUE(QRVIMapHolder_var(holder));
  // Once the face lets it go, the map and its holder go too.
  const int bodies = factory.GetObjectCount(QRVTypeCode::Body);
  found[1]->Detach(face);
  factory.Remove(body);
  factory.Collect();
  EXPECT_EQ(factory.GetObjectCount(QRVTypeCode::Body), bodies - 2);
}

// A collected face leaves its maps, also when its link attribute lives on with another face that shares
// it, and a map that outlives it can still leave every face it carries.
TEST_F(MapTest, ACollectedFaceLeavesItsMapsEvenWhenItsLinksLiveOn) {
  const auto bend = SampleBend();
  QRVBody* doomedBody = nullptr;
  QRVFace* doomed = SquareFace(factory, &doomedBody);
  QRVFace* kept = SquareFace(factory);
  bend->Attach(doomed);
  bend->Attach(kept);
  QRVFace* sharing = SquareFace(factory);
  sharing->PutAttribute(doomed->GetAttribute(QRVMapObjectId()));
  factory.Remove(doomedBody);
  factory.Collect();
  EXPECT_EQ(bend->GetAttachedCells().Size(), 1);
  EXPECT_EQ(bend->GetAttachedCells()[1], kept);
  QRVIMapHolder_var holder(bend->GetGeometricObject());
  holder->SetStoredByFeature(1);
  Rigid()->Attach(kept);
  holder->SetStoredByFeature(0);
  EXPECT_EQ(IdsOn(*maps, kept).size(), 1u) << "the map left the face it shared";
}

TEST_F(MapTest, HashTableHoldsMapsByIdentityInInsertionOrder) {
  const QRVIMapTransformation_var a = Rigid(), b = SampleBend();
  QRVMapHashTable table;
  EXPECT_NE(table.Insert(b), 0);
  EXPECT_NE(table.Insert(a), 0);
  EXPECT_EQ(table.Insert(b), 0);
  EXPECT_EQ(table.Size(), 2);
  EXPECT_EQ(table.Next(nullptr), static_cast<QRVIMapObject*>(b.Get()));
  EXPECT_EQ(table.Next(table.Next(nullptr)), static_cast<QRVIMapObject*>(a.Get()));
  EXPECT_FALSE(table.Locate(maps->Clone(a).Get()));
}

// Saved with the geometry and loaded into another factory, each face has its maps again, oldest first and
// with their values; a map that two faces shared is one map again.
TEST_F(MapTest, AttachmentsAreSavedWithTheGeometry) {
  QRVFace* a = SquareFace(factory);
  QRVFace* b = SquareFace(factory);
  const auto bend = SampleBend();
  const auto rigid = Rigid(QRVMathTransformation(QRVMathVector(0, 0, 2)));
  bend->Attach(a);
  rigid->Attach(a);
  bend->Attach(b);
  QRVKBWStream stream;
  ASSERT_EQ(factory.Save(stream), S_OK);

  QRVGeoFactory loaded;
  QRVKBWStream reader(stream.GetBytes());
  ASSERT_EQ(loaded.Load(reader), S_OK);
  const QRVIMapFactory_var loadedMaps = QRVCreateMapContainer(&loaded);
  const auto* loadedA = dynamic_cast<QRVCell*>(loaded.FindObjectFromTag(a->GetPersistentTag()));
  const auto* loadedB = dynamic_cast<QRVCell*>(loaded.FindObjectFromTag(b->GetPersistentTag()));
  ASSERT_TRUE(loadedA && loadedB);
  QRVListPtrQRVIMapTransformation onA, onB;
  loadedMaps->GetMapObjects(loadedA, onA);
  loadedMaps->GetMapObjects(loadedB, onB);
  ASSERT_EQ(onA.Size(), 2);
  ASSERT_EQ(onB.Size(), 1);
  EXPECT_TRUE(onA[1]->IsEqual(bend));
  EXPECT_TRUE(onA[2]->IsEqual(rigid));
  EXPECT_EQ(onB[1], onA[1]);
  EXPECT_EQ(onA[1]->GetAttachedCells().Size(), 2);
}
