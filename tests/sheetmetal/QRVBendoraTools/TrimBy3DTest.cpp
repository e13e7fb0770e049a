// The trim by 3D on a plate 100 x 50 x 2 whose bottom and top faces are typed and linked: walls that cross
// the sheet are sewn into it, and the bottom and top faces of the result come back paired.
#include <gtest/gtest.h>

#include <memory>

#include "QRVSmExtractTools.h"
#include "QRVSmTrimBy3D.h"
#include "SheetFixtures.h"

namespace {

class TrimBy3D : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = MakeSheet(*factory, {.first = 100, .width = 50, .thickness = 2});

  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
  }
  // The skin's borders laid on the sheet.
  QRVBody* Laid(QRVBody* skin) const {
    for (const std::vector<QRVFace*>* faces : {&sheet.bottomFaces, &sheet.topFaces})
      LayOn(*skin, *faces->front(), *sheet.solid);
    return skin;
  }
  // A wall x = constant across the plate, whose N points along `normal` x.
  QRVBody* Wall(double x, double normal) const {
    const QRVMathPoint low(x, 0, 0), high(x, 0, 2);
    QRVBody* profile = normal < 0 ? Polyline(*factory, {low, high}) : Polyline(*factory, {high, low});
    return Sweep(*factory, profile, {x, 0, 0}, {x, 50, 0});
  }
  struct Faces {
    QRVListPtrQRVFace bottoms, tops, aloneBottoms, aloneTops;
  };
  Faces Cut(QRVBody* skin, QRVBody*& result) {
    const std::unique_ptr<QRVSmTrimBy3D> trim(QRVSmCreateTrimBy3D(&topData, factory, sheet.solid, skin, 1));
    EXPECT_NE(trim, nullptr);
    EXPECT_EQ(trim->Run(), 1);
    result = trim->GetResult();
    Faces faces;
    trim->GetBottomTopFaces(faces.bottoms, faces.tops, faces.aloneBottoms, faces.aloneTops);
    return faces;
  }
};

// The wall of a hole has its N pointing away from the axis: the material stays outside.
TEST_F(TrimBy3D, CutsAHoleWithACylinderWall) {
  QRVBody* wall =
      Laid(Sweep(*factory, Circle(*factory, {50, 25, 0}, {0, 0, 1}, 5, {1, 0, 0}), {50, 25, 0}, {50, 25, 2}));
  QRVBody* result = nullptr;
  const Faces faces = Cut(wall, result);
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, 10000 - QRVPI * 25 * 2);
  ASSERT_EQ(faces.bottoms.Size(), 1);
  ASSERT_EQ(faces.tops.Size(), 1);
  EXPECT_NEAR(faces.bottoms[1]->GetOwnPoint().GetZ(), 0, 1e-9);
  EXPECT_NEAR(faces.tops[1]->GetOwnPoint().GetZ(), 2, 1e-9);
  EXPECT_TRUE(faces.aloneBottoms.IsEmpty());
}

// Two walls that keep the outside part the plate: each bottom piece is paired with the top piece above it,
// and the two paired lists stay in step.
TEST_F(TrimBy3D, PairsEachBottomPieceWithItsOwnTopPiece) {
  QRVBody* skin = factory->CreateBody();
  skin->AddDomain(*Wall(40, -1)->GetDomain(1));
  skin->AddDomain(*Wall(60, 1)->GetDomain(1));
  QRVBody* result = nullptr;
  const Faces faces = Cut(Laid(skin), result);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetDomainCount(), 2);
  ExpectSoundSolid(*result, 8000);
  ASSERT_EQ(faces.bottoms.Size(), 2);
  ASSERT_EQ(faces.tops.Size(), 2);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(faces.bottoms[k]->GetOwnPoint().GetX() < 50, faces.tops[k]->GetOwnPoint().GetX() < 50) << k;
    EXPECT_NE(faces.bottoms[k], faces.bottoms[3 - k]);
  }
  EXPECT_NE(faces.tops[1], faces.tops[2]);
}

// A domain sewn on its own, longer than the sheet is thick: it is relimited by the sheet and sewn.
TEST_F(TrimBy3D, SewsAChosenDomainOntoItsFaces) {
  QRVBody* wall =
      Sweep(*factory, Circle(*factory, {50, 25, -1}, {0, 0, 1}, 5, {1, 0, 0}), {50, 25, -1}, {50, 25, 3});
  const std::unique_ptr<QRVSmSewSkin> sewing(QRVSmCreateSewSkin(&topData, factory, sheet.solid, wall, 0));
  ASSERT_NE(sewing, nullptr);
  EXPECT_LT(sewing->SetDomain(2, {sheet.bottomFaces[0]}), 0);
  ASSERT_EQ(sewing->SetDomain(1, {sheet.bottomFaces[0], sheet.topFaces[0]}), S_OK);
  ASSERT_EQ(sewing->Run(), 1);
  QRVBody* result = sewing->GetResult();
  ASSERT_NE(result, nullptr);
  ExpectSoundSolid(*result, 10000 - QRVPI * 25 * 2);
  QRVListPtrQRVFace bottoms, tops;
  sewing->GetBottomTopLinkedFaces(bottoms, tops);
  EXPECT_EQ(bottoms.Size(), 1);
  EXPECT_EQ(tops.Size(), 1);
}

TEST_F(TrimBy3D, CreatorsNeedAFactoryABodyAndASkin) {
  QRVBody* wall = Wall(40, -1);
  EXPECT_EQ(QRVSmCreateTrimBy3D(&topData, factory, nullptr, wall, 0), nullptr);
  EXPECT_EQ(QRVSmCreateTrimBy3D(&topData, factory, sheet.solid, nullptr, 0), nullptr);
  EXPECT_EQ(QRVSmCreateSewSkin(&topData, nullptr, sheet.solid, wall, 0), nullptr);
}

}  // namespace
