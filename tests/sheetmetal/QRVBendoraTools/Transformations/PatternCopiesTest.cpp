// The copies a pattern makes of a disc's wall through the plate take the face types, the links and the
// maps of their source faces, each copy's map moved with its instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SheetFixture.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTransformationBuildTools.h"
#include "QRVTopCopies.h"
#include "SheetFixtures.h"

namespace {

// A sheet feature that answers the maps its faces carry.
class CarriedMaps : public virtual QRVIZLPTransformation {
  QRV_CLASS(CarriedMaps, QRVBaseUnknown)
 public:
  QRVGeoFactory* factory = nullptr;
  QRVIMapObject* GetMapObject(QRVFace* face) override {
    QRVIMapTransformation* map = nullptr;
    FindTransformation(face, map, 0);
    return map;
  }
  QRVFace* FindTransformation(QRVFace* face, QRVIMapTransformation*& map, int) override {
    QRVListPtrQRVIMapTransformation maps;
    QRVCreateMapContainer(factory)->GetMapObjects(face, maps);
    map = maps.IsEmpty() ? nullptr : maps[1];
    return map ? face : nullptr;
  }
  QRVFace* FindTransformation(QRVCell* cell, QRVBody*, QRVIMapTransformation*& map, int) override {
    return FindTransformation(dynamic_cast<QRVFace*>(cell), map, 0);
  }
};

class PatternCopies : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVSmTransformationBuildTools tools;
  QRVListPtrListPOfQRVFace sources, copies;
  QRVListPtrQRVIMapTransformation maps;

  ~PatternCopies() override {
    QRVSmTransformationBuildTools::CleanFaceList(&sources);
    QRVSmTransformationBuildTools::CleanFaceList(&copies);
    for (QRVIMapTransformation* map : maps) map->Release();
  }
  // The wall of a disc of radius 4 at (20, 25) through the plate: two half cylinders.
  QRVBody* Disc() {
    QRVBody* circle = Circle(*factory, {20, 25, 0}, {0, 0, 1}, 4, {1, 0, 0});
    return Sweep(*factory, circle, {20, 25, 0}, {20, 25, 2});
  }
  // Every vertex of the copy is a vertex of the source moved.
  static bool MovedFrom(QRVFace* source, QRVFace* copy, const QRVMathTransformation& move) {
    const QRVListPtrQRVCell from = source->GetAllCells(0), to = copy->GetAllCells(0);
    if (from.Size() != to.Size() || to.IsEmpty()) return false;
    for (QRVCell* vertex : to) {
      const QRVMathPoint point = static_cast<QRVVertex*>(vertex)->GetMathPoint();
      bool matched = false;
      for (QRVCell* original : from)
        matched =
            matched || (move * static_cast<QRVVertex*>(original)->GetMathPoint()).DistanceTo(point) < 1e-9;
      if (!matched) return false;
    }
    return true;
  }
  void CopyAndCheck(std::vector<QRVMathTransformation> moves);
  static QRVSmFaceType TypeOf(QRVFace* face) {
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    return type;
  }
};

// Three instances along x at a pitch of 30, and a mirror about the plane x = 50 beside the item left in
// place: whatever the motion X of an instance, its copy's map is X map X^-1.
TEST_F(PatternCopies, EachInstanceOfThePatternGetsTheTypesLinksAndMovedMapsOfTheItem) {
  const std::vector<std::vector<QRVMathTransformation>> patterns = {
      {QRVMathTransformation(), QRVMathTransformation(QRVMathVector(30, 0, 0)),
       QRVMathTransformation(QRVMathVector(60, 0, 0))},
      {QRVMathTransformation(
           QRVMathPlane(QRVMathPoint(50, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1))),
       QRVMathTransformation()}};
  for (const std::vector<QRVMathTransformation>& pattern : patterns) {
    SCOPED_TRACE(pattern.size());
    CopyAndCheck(pattern);
  }
}

void PatternCopies::CopyAndCheck(std::vector<QRVMathTransformation> moves) {
  QRVSmTransformationBuildTools::CleanFaceList(&sources);
  QRVSmTransformationBuildTools::CleanFaceList(&copies);
  for (QRVIMapTransformation* map : maps) map->Release();
  maps.RemoveAll();
  const int count = static_cast<int>(moves.size());
  // A journal of the pattern's own.
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody* disc = Disc();
  ASSERT_TRUE(disc);
  const QRVListPtrQRVCell halves = disc->GetAllCells(2);
  ASSERT_EQ(halves.Size(), 2);
  auto* first = static_cast<QRVFace*>(halves[1]);
  auto* second = static_cast<QRVFace*>(halves[2]);
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(first, QRVSmBottomFace), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetFaceType(second, QRVSmTopFace), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetLinkedFaces(first, second), S_OK);
  // A rigid map on the first half: a quarter turn about the line x = 20, z = 6, then a shift.
  QRVIMapFactory_var mapFactory = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var rigid = mapFactory->CreateMapTransformation(2);
  const QRVMathTransformation placement =
      QRVMathTransformation(QRVMathVector(7, 0, 0)) *
      QRVMathTransformation(1.5707963267948966, QRVMathLine(QRVMathPoint(20, 0, 6), QRVMathVector(0, 1, 0)));
  rigid->SetPlacement(placement);
  ASSERT_EQ(rigid->Attach(first), S_OK);

  // The instances, named in the journal by their infos.
  std::vector<QRVKBWJournalInfo*> named;
  std::vector<std::unique_ptr<QRVKBWJournalInfo>> alike;
  QRVListPtrQRVKBWJournalInfo infos;
  for (int k = 1; k <= count; ++k) {
    named.push_back(new QRVKBWJournalInfo(k, QRVString("Instance.") + std::to_string(k)));
    alike.push_back(std::make_unique<QRVKBWJournalInfo>(k, named.back()->GetName()));
    infos.Append(alike.back().get());
  }
  const std::unique_ptr<QRVTopPattern> pattern(
      QRVCreateTopPattern(factory.Get(), &topData, 0, disc, nullptr, nullptr, moves, named));
  ASSERT_EQ(pattern->Run(), 0);
  QRVBody* copied = pattern->GetResult();
  ASSERT_TRUE(copied);
  ASSERT_EQ(copied->GetAllCells(2).Size(), 2 * count);

  QRVListPtrQRVMathTransformation motions;
  for (QRVMathTransformation& move : moves) motions.Append(&move);
  auto sheet = QRVMake<CarriedMaps>();
  sheet->factory = factory.Get();
  ASSERT_EQ(tools.ReportAttributes(disc, &journal, QRVIZLPTransformation_var(sheet.Get()), 0, infos, motions,
                                   factory.Get(), &topData, &sources, &copies, maps),
            S_OK);
  ASSERT_EQ(sources.Size(), count);
  ASSERT_EQ(copies.Size(), count);
  ASSERT_EQ(maps.Size(), count);
  for (int k = 1; k <= count; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(sources[k]->Size(), 2);
    ASSERT_EQ(copies[k]->Size(), 2);
    const int at = sources[k]->Locate(first);
    ASSERT_GE(at, 1);
    QRVFace* firstCopy = (*copies[k])[at];
    QRVFace* secondCopy = (*copies[k])[at == 1 ? 2 : 1];
    EXPECT_TRUE(MovedFrom(first, firstCopy, moves[k - 1]));
    EXPECT_TRUE(MovedFrom(second, secondCopy, moves[k - 1]));
    EXPECT_EQ(TypeOf(firstCopy), QRVSmBottomFace);
    EXPECT_EQ(TypeOf(secondCopy), QRVSmTopFace);
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(firstCopy, linked);
    EXPECT_EQ(linked, secondCopy);
    // The instances come from the last to the first: the map of instance k is the (count + 1 - k)-th.
    QRVIMapTransformation* moved = maps[count + 1 - k];
    ASSERT_TRUE(moved->IsKindOf(QRVMapRigidType));
    QRVMathTransformation back;
    ASSERT_EQ(moves[k - 1].GetInverse(back), S_OK);
    const QRVMathTransformation expected = moves[k - 1] * placement * back;
    auto* movedRigid = dynamic_cast<QRVIMapAnalytic*>(moved);
    ASSERT_TRUE(movedRigid);
    for (const QRVMathPoint& p : {QRVMathPoint(50, 25, 0), QRVMathPoint(0, 0, 2), QRVMathPoint(-3, 7, 11)})
      EXPECT_NEAR((movedRigid->GetPlacement() * p).DistanceTo(expected * p), 0, 1e-9);
    const QRVList<QRVCell*> attached = moved->GetAttachedCells();
    EXPECT_NE(attached.Locate(firstCopy), 0) << "the moved map is the copy's";
  }
  // The item keeps its own map.
  EXPECT_NEAR((rigid->GetPlacement() * QRVMathPoint(0, 0, 0)).DistanceTo(placement * QRVMathPoint(0, 0, 0)),
              0, 1e-12);

  // With unfold data asked for, no map is moved.
  QRVListPtrListPOfQRVFace moreSources, moreCopies;
  QRVListPtrQRVIMapTransformation none;
  ASSERT_EQ(tools.ReportAttributes(disc, &journal, QRVIZLPTransformation_var(sheet.Get()), 1, infos, motions,
                                   factory.Get(), &topData, &moreSources, &moreCopies, none),
            S_OK);
  EXPECT_TRUE(none.IsEmpty());
  QRVSmTransformationBuildTools::CleanFaceList(&moreSources);
  QRVSmTransformationBuildTools::CleanFaceList(&moreCopies);
}

}  // namespace
