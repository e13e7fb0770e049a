// The base wall through the host's own calls: deactivation and a failing rebuild.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVICkeParm.h"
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

}  // namespace
