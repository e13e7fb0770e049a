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
  EXPECT_NE(error.find("QRVBendoraInternalError_ERR_0004"), std::string::npos) << error;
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

}  // namespace
