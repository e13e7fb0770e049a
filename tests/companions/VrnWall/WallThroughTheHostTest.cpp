// The base wall through the host's own calls: deactivation, a failing rebuild, copy and paste, and
// deletion.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVICkeParm.h"
#include "QRVICutAndPastable.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVMapObject.h"
#include "QRVSheetPart.h"
#include "QRVVrnWall.h"
#include "QRVZLPTransformation.h"

namespace {

void ExpectWallVolume(const QRVISpecObject_var& wall, double volume) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    EXPECT_VOLUME(QRVStoredBody(QRVStorage(wall, view, "result")), volume);
  }
}

class WallThroughTheHost : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }
  SheetPart part = Plate({100, 50, 2});
};

TEST_F(WallThroughTheHost, ADeactivatedWallLeavesNoResultAndComesBackWhenReactivated) {
  const QRVICkeParm_var activity = QRVGetActivityParameter(part.Wall().Get());
  ASSERT_TRUE(activity);
  activity->Valuate(0.0);
  EXPECT_FALSE(part.Wall()->IsUpToDate());
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(part.Folded(), nullptr);
  EXPECT_EQ(part.Flat(), nullptr);
  // The faces that carried the wall's map are gone, but the wall still holds the map in its graph.
  QRVListPtrQRVIMapTransformation maps;
  ASSERT_EQ(QRVIZLPTransformation_var(part.Wall().Get())->GetTransformation(maps), S_OK);
  ASSERT_EQ(maps.Size(), 1);
  EXPECT_TRUE(maps[1]->GetAttachedCells().IsEmpty());
  QRVIMapGraph_var graph;
  graph.Adopt(maps[1]->GetGraph());
  EXPECT_TRUE(graph);

  activity->Valuate(1.0);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ExpectWallVolume(part.Wall(), 10000);
}

TEST_F(WallThroughTheHost, AThicknessBelowTheResolutionFailsAndALaterOneRebuilds) {
  part.WithThickness(1e-4);
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVVrnWall_ERR_0004"), std::string::npos) << error;
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ExpectWallVolume(part.Wall(), 15000);
}

QRVListValQRVBaseUnknown_var List(std::initializer_list<QRVISpecObject_var> features) {
  QRVListValQRVBaseUnknown_var list;
  for (const QRVISpecObject_var& feature : features) list.Append(QRVBaseUnknown_var(feature.Get()));
  return list;
}

QRVISpecObject_var PastedWall(const QRVListValQRVBaseUnknown_var& pasted) {
  return pasted.Size() == 1 ? QRVISpecObject_var(pasted[1].Get()) : QRVISpecObject_var();
}

QRVISpecObject_var ProfileOf(const QRVISpecObject_var& wall) {
  return QRVISpecAttrAccess_var(wall.Get())->GetSpecObject("Wall_Profile");
}

// A copy of the wall pasted into another body of the part, or into another part, updates to the same
// solid on its own copy of the sketch, which it aggregates as the original does.
TEST_F(WallThroughTheHost, APastedWallUpdatesToTheSameSolidOnItsOwnSketch) {
  const QRVISpecObject_var second = part.Host().AddSheet("Second body", "MechanicalTool", false);
  QRVIDescendants_var(part.Host().Part().Get())->AddChild(second.Get());
  SheetPart other(2);
  int answer = 0;
  QRVUnicodeString message;
  ASSERT_EQ(QRVICCPable_var(part.Wall().Get())->IsCopyable(nullptr, answer, message), S_OK);
  EXPECT_EQ(answer, 1);

  for (const auto& [target, into] : {std::pair{&part, second}, std::pair{&other, other.Host().MainBody()}}) {
    SCOPED_TRACE(target == &part ? "second body" : "second part");
    const QRVISpecObject_var copy = PastedWall(
        QRVICutAndPastable_var(target->Host().Container())->Paste(List({part.Wall()}), into.Get()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetFather() == into);
    const QRVISpecObject_var sketch = ProfileOf(copy);
    ASSERT_TRUE(QRVISketch_var(sketch));
    EXPECT_FALSE(sketch == ProfileOf(part.Wall())) << "the copy has its own sketch";
    EXPECT_TRUE(sketch->GetFather() == copy) << "under the copy, as the original stands under the wall";
    EXPECT_FALSE(QRVIUpdateError_var(copy.Get())->GetUpdateError());
    ASSERT_EQ(target->Update(), "");
    ExpectSoundSheet(*target, copy);
    ExpectWallVolume(copy, 10000);
  }
  ExpectWallVolume(part.Wall(), 10000);
}

bool IsDeleted(const QRVISpecObject_var& object) { return LifeCycleObject_var(object.Get())->IsDeleted(); }

// Deleting the wall takes its storages and the sketch it aggregates with it, and leaves the part
// without a sheet; a sketch the wall does not aggregate stays.
TEST_F(WallThroughTheHost, ADeletedWallTakesItsStoragesAndTheSketchItAggregates) {
  const QRVISpecObject_var wall = part.Wall();
  const QRVISpecObject_var sketch = ProfileOf(wall);
  const QRVISpecObject_var storages[] = {QRVStorage(wall, QRVFoldedView, "shape"),
                                         QRVStorage(wall, QRVFlatView, "result")};
  int answer = 0;
  QRVUnicodeString message;
  ASSERT_EQ(QRVICCPable_var(wall.Get())->IsDeletable(List({wall}), answer, message), S_OK);
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(QRVICutAndPastable_var(part.Host().Container())->Remove(List({wall})), S_OK);
  EXPECT_TRUE(IsDeleted(wall));
  EXPECT_TRUE(IsDeleted(sketch));
  for (const QRVISpecObject_var& storage : storages) EXPECT_TRUE(IsDeleted(storage));
  EXPECT_TRUE(
      QRVIDescendants_var(part.Host().MainBody().Get())->GetDirectChildren("QRVISpecObject").IsEmpty());
  ASSERT_EQ(part.Update(), "");

  // A sketch that stands in the body before the wall is only the wall's input.
  const QRVISketch_var free =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  free->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(free.Get()), {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  free->CloseEdition();
  QRVIDescendants_var(part.Host().MainBody().Get())->AddChild(free.Get());
  QRVHandle<QRVVrnWallFactory> factory;
  factory.Adopt(new QRVVrnWallFactory());
  const QRVISpecObject_var other =
      factory->CreateWall(part.Host().Container(), QRVISpecObject_var(free.Get()));
  ASSERT_TRUE(other);
  ASSERT_EQ(part.Update(), "");
  ExpectWallVolume(other, 10000);
  ASSERT_EQ(QRVICutAndPastable_var(part.Host().Container())->Remove(List({other})), S_OK);
  EXPECT_TRUE(IsDeleted(other));
  EXPECT_FALSE(IsDeleted(QRVISpecObject_var(free.Get())));
  EXPECT_TRUE(QRVISpecObject_var(free.Get())->GetFather() == part.Host().MainBody());
  ASSERT_EQ(part.Update(), "");
}

// The wall opens the main body: it goes only with every shape feature after it, and a refusal deletes
// nothing and gives no message.
TEST_F(WallThroughTheHost, TheWallGoesOnlyWithEverySheetFeatureAfterIt) {
  part.Bend({});
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var wall = part.Wall();
  const QRVISpecObject_var bend = part.Last();
  ASSERT_FALSE(bend == wall);
  int answer = 1;
  QRVUnicodeString message;
  ASSERT_EQ(QRVICCPable_var(wall.Get())->IsDeletable(List({wall}), answer, message), S_OK);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(std::string(message.c_str()), "");
  const QRVICutAndPastable_var container(part.Host().Container());
  EXPECT_EQ(container->Remove(List({wall})), E_FAIL);
  EXPECT_FALSE(IsDeleted(wall));
  EXPECT_FALSE(IsDeleted(bend));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);

  // The bend alone may go, and the wall then stands alone again.
  ASSERT_EQ(container->Remove(List({bend})), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ExpectWallVolume(wall, 10000);
  part.Bend({});
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(container->Remove(List({wall, part.Last()})), S_OK);
  EXPECT_TRUE(IsDeleted(wall));
  ASSERT_EQ(part.Update(), "");
}

}  // namespace
