// A bend carried by a develop map unfolds through its neutral fibre. Laying the fibre flat is the shell
// unfolder's work, which is not there yet: the run stops saying that the bend could not be transformed,
// never with a result.
#include <gtest/gtest.h>

#include <memory>

#include "QRVMathTransformation.h"
#include "QRVSurface.h"
#include "TransformShapeFixture.h"

namespace {

TEST_F(TransformShapeTest, ADevelopedBendStopsWithoutResultUntilTheShellUnfolderComes) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVSurface* cylinder = bendFace->GetSurface();
    QRVSurface* plane = wall->GetSurface();
    QRVIMapTransformation_var develop;
    ASSERT_EQ(maps->CreateMapTransformation(cylinder, cylinder->GetLimits(), plane, plane->GetLimits(),
                                            QRVMathTransformation2D(), 1, develop),
              S_OK);
    ASSERT_TRUE(develop->IsKindOf(QRVMapDevelopType));
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const int mapMode = 0, foldMode = 0;
    QRVSmFoldUnfoldTransformShapeOperator op(
        factory.Get(), data, develop.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace,
        Oriented({bendFace}, skinBody), Oriented({wall}, skinBody), Oriented({farWall}, skinBody),
        QRVListPtrQRVEdge{CommonEdge(wall, bendFace)}, QRVListPtrQRVEdge{CommonEdge(bendFace, farWall)},
        nullptr, nullptr, foldMode, nullptr);
    op.SetThickness(shape.thickness);
    EXPECT_EQ(op.Run(), 0);
    EXPECT_EQ(op.GetResult(), nullptr);
    ASSERT_TRUE(op.GetError());
    EXPECT_STREQ(op.GetError()->GetMsgKey(), "QRVBendoraInputError_ERR_0724");
  }
}

}  // namespace
