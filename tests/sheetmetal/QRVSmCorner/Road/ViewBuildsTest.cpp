// What the dictionary binds on the two features: their start-ups build nothing of their own, and the
// extensions of a feature without edges yet say what is missing.
#include <gtest/gtest.h>

#include "CornerFixture.h"
#include "QRVBody.h"
#include "QRVISmChamfer.h"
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

// The message of a key whose text names a feature, with that feature's name.
std::string NamingMessage(const char* key, const QRVISpecObject_var& feature) {
  std::string text = MessageOf(key);
  const std::string name = QRVIAlias_var(feature.Get())->GetAlias().ConvertToChar();
  EXPECT_FALSE(name.empty());
  if (const auto at = text.find("/p1"); at != std::string::npos) text.replace(at, 3, name);
  return text;
}

// Nothing to round or chamfer gives no shape, which the thickening refuses without a reason of its own:
// the update error says that the feature lacks an input, by its name. The first edge picked puts it
// right.
TEST(CornerWithoutEdges, SaysThatAnInputIsMissingUntilAnEdgeIsPicked) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var edge = EdgeIn(part, QRVFoldedView, {100, 0, 1});
  const QRVISmCorner_var corner = AddCorner(part, {}, 10);
  ASSERT_TRUE(corner);
  EXPECT_EQ(part.Host().Update(), MessageOf("QRVBendoraInternalError_ERR_0651") + "\n" +
                                      NamingMessage("QRVBendoraInternalError_ERR_0004", corner));

  ASSERT_EQ(corner->AddEdge(edge), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 12000 - CornerArea(10) * 2);
}

TEST(ChamferWithoutEdges, SaysThatAnInputIsMissingUntilAnEdgeIsPicked) {
  SheetPart part = Plate({100, 60, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var edge = EdgeIn(part, QRVFoldedView, {100, 0, 1});
  const QRVISmChamfer_var chamfer(
      QRVIZLP_Factory_var(part.Host().Container())->CreateChamfer(part.Last()).Get());
  ASSERT_TRUE(chamfer);
  EXPECT_EQ(part.Host().Update(), MessageOf("QRVBendoraInternalError_ERR_0653") + "\n" +
                                      NamingMessage("QRVBendoraInternalError_ERR_0004", chamfer));

  // The new chamfer's defaults: 1 by 1 on the corner.
  ASSERT_EQ(chamfer->AddEdge(edge), S_OK);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), 12000 - 1.0 * 1.0 / 2 * 2);
}

}  // namespace
