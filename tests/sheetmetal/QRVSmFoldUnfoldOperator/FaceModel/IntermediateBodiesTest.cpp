// The intermediate bodies a face record makes with the host's operators, on the bracket's bottom skin:
// a skin of a surface, a thick body, an intersection test, an assembly and a lay-down.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldFace.h"

namespace {

// The protected builders, as the transfo faces call them.
class Builders : public QRVSmFoldUnfoldFace {
 public:
  using QRVSmFoldUnfoldFace::AssembleBodies;
  using QRVSmFoldUnfoldFace::CreateBodySurf;
  using QRVSmFoldUnfoldFace::CreateLayDownBody;
  using QRVSmFoldUnfoldFace::CreateThickBody;
  using QRVSmFoldUnfoldFace::IntersectSurf;
  using QRVSmFoldUnfoldFace::IsIntersecting;
  using QRVSmFoldUnfoldFace::QRVSmFoldUnfoldFace;
};

// Folds one 90 degree flange with inner radius 4 onto a plate of thickness 2, and keeps the three
// faces met in a row across the bend: flat wall, cylindrical bend, upright leg.
class BracketSkin : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVFace* wall = nullptr;
  QRVFace* bend = nullptr;
  QRVFace* leg = nullptr;
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
    // The outer radius is 4 + 2 = 6 about the line x = 100, z = 6, so the middle of the bend is at
    // x = 100 + 6 sin 45 = 104.242641 and z = 6 - 6 cos 45 = 1.757359. The leg then stands at x =
    // 106.
    bend = part.FaceAt(QRVFoldedView, {104.242641, 25, 1.757359});
    leg = part.FaceAt(QRVFoldedView, {106, 25, 20});
    // A fatal failure here keeps the test body from running, so the tests can use the three faces
    // without checking them for null.
    ASSERT_TRUE(wall && bend && leg);
  }
  // A failure is only recorded, since a fatal assertion cannot stand in a function that returns a
  // value; the caller goes on with whatever body holds.
  QRVBody* BodyOf(const QRVListPtrQRVCell& faces) const {
    QRVBody* body = nullptr;
    EXPECT_EQ(QRVSmBody(part.Folded(), nullptr).CreateOrientedBody(faces, body), S_OK);
    return body;
  }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }
};

TEST_F(BracketSkin, TheBuildersMakeSkinsOffsetsIntersectionsAndAssemblies) {
  const Builders builders(bend);
  const QRVTopData topData;
  QRVBody* skin = nullptr;
  ASSERT_EQ(builders.CreateBodySurf(Factory(), topData, bend->GetSurface(), skin), S_OK);
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->GetCellCount(2), 1) << "one face over the surface's limits";
  // skin still holds the body made above, so the null check after this call shows that a failure
  // clears the output.
  EXPECT_EQ(builders.CreateBodySurf(Factory(), topData, nullptr, skin), E_FAIL);
  EXPECT_FALSE(skin);

  QRVBody* thick = nullptr;
  ASSERT_EQ(builders.CreateThickBody(Factory(), topData, 1, BodyOf({wall}), thick), S_OK);
  ASSERT_TRUE(thick);
  const QRVMathBox box = thick->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 0, 1e-9) << "the offset of a plane is a plane";
  // The wall lies at z = 0, so an offset of 1 puts it at z = 1 or z = -1; the absolute value
  // accepts either side.
  EXPECT_NEAR(std::abs(box.GetLow().GetZ()), 1, 1e-9);

  EXPECT_TRUE(builders.IsIntersecting(BodyOf({wall}), BodyOf({bend}))) << "they share the bend's line";
  // The wall ends at x = 100 and the leg stands at x = 106, with the bend between them.
  EXPECT_FALSE(builders.IsIntersecting(BodyOf({wall}), BodyOf({leg})));
  QRVBody* meeting = nullptr;
  EXPECT_TRUE(builders.IsIntersecting(BodyOf({wall}), BodyOf({bend}), &meeting));
  EXPECT_TRUE(meeting);

  QRVBody* assembled = nullptr;
  // One face and two faces make the three counted below; bodies merely put side by side would
  // leave more than one domain.
  ASSERT_EQ(builders.AssembleBodies({BodyOf({wall}), BodyOf({bend, leg})}, {}, topData, assembled), S_OK);
  ASSERT_TRUE(assembled);
  EXPECT_EQ(assembled->GetCellCount(2), 3);
  EXPECT_EQ(assembled->GetDomainCount(), 1) << "joined along the bend's line";

  QRVBody* laid = nullptr;
  unsigned char whole = 0;
  QRVBody* edge = nullptr;
  // The wall and the bend must share exactly one edge, so that the body made from this list is the
  // bend's line alone.
  QRVListPtrQRVCell common = QRVCell::GetCommonCells(wall, bend, 1);
  ASSERT_EQ(common.Size(), 1);
  ASSERT_EQ(QRVSmBody(part.Folded(), nullptr).CreateBody(Factory(), common, QRVRawCollint{1}, edge), S_OK);
  ASSERT_EQ(builders.CreateLayDownBody(Factory(), topData, edge, BodyOf({wall}), laid, whole), S_OK);
  EXPECT_TRUE(laid);
  EXPECT_TRUE(whole) << "the bend's line lies wholly on the wall";
}

}  // namespace
