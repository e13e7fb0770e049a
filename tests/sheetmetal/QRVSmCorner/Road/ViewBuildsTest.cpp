// What the dictionary binds on the two features: their start-ups build nothing of their own, and the
// extensions of a corner without edges yet fail with their key alone.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVBody.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"

namespace {

TEST(CornerChamferStartUps, BuildNothingOfTheirOwn) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVIZLP_Factory_var factory(part.Host().Container());
  for (const QRVISpecObject_var& feature :
       {factory->CreateCorner(part.Last()), factory->CreateChamfer(part.Last())}) {
    ASSERT_TRUE(feature);
    SCOPED_TRACE(feature->GetType());
    const QRVIBuild_var build(feature.Get());
    ASSERT_TRUE(build);
    EXPECT_EQ(build->Build(), S_OK);
    EXPECT_FALSE(part.Result(QRVFoldedView)) << "the start-up builds no view";
  }
}

// Nothing to round gives no shape, which the thickening refuses without a reason of its own: the update
// error says that the corner lacks an input, by its name. The first edge picked puts it right.
TEST(CornerWithoutEdges, SaysThatAnInputIsMissingUntilAnEdgeIsPicked) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var edge = EdgeIn(part, QRVFoldedView, {100, 0, 1});
  const QRVISmCorner_var corner = AddCorner(part, {}, 10);
  ASSERT_TRUE(corner);
  const QRVUnicodeString name = QRVIAlias_var(corner.Get())->GetAlias();
  ASSERT_FALSE(name.IsEmpty());
  const std::string error = part.Host().Update();
  EXPECT_TRUE(error.starts_with(MessageOf("QRVBendoraInternalError_ERR_0651") + "\n")) << error;
  const std::string reason = error.substr(error.find('\n') + 1);
  EXPECT_NE(reason.find(name.ConvertToChar()), std::string::npos) << reason;
  EXPECT_NE(reason.find("needs is missing"), std::string::npos) << reason;

  ASSERT_EQ(corner->AddEdge(edge), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 12000 - CornerArea(10) * 2);
}

}  // namespace
