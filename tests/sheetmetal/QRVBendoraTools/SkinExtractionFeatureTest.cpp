// The skin of a feature's result: the feature forms of the extraction find the body through the
// feature modeler and refuse what is not a typed face of a solid, naming the feature.
#include <gtest/gtest.h>

#include <string>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {

// The result storage of the feature's folded view holds the given body.
void StoreResult(const char* feature, QRVBody* body) {
  // Nothing is stored yet: the body goes into the result when the feature is built, so this must
  // come before the part's update, and the body, held by a plain pointer, must still exist then.
  QRVTestPart::On(feature, QRVFoldedView, [body](QRVISpecObject* built, const char* view) {
    QRVIBodyStorage_var(QRVStorage(built, view, "result").Get())->SetBodyResult(body);
  });
}

// The folded view's extension of the feature, which answers with its result's body.
QRVISpecObject_var FoldedExtension(const QRVISpecObject_var& feature) {
  // The extension comes out untyped, so the cast below must name the same class as the ClassId
  // asked for.
  void* extension = nullptr;
  EXPECT_EQ(QRVIZLPBaseComponent_var(feature)->GetViewExtension(QRVISpecObject::ClassId(), &extension,
                                                                QRVFoldedView),
            S_OK);
  QRVISpecObject_var held;
  held.Adopt(static_cast<QRVISpecObject*>(extension));
  return held;
}

// Gives the key of the error behind a failed code, or an empty string if the code has no error,
// which then matches none of the keys expected below. A code that succeeded fails the test here.
std::string KeyOf(HRESULT code) {
  EXPECT_LT(code, 0);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

class SkinOfFeature : public ::testing::Test {
 protected:
  // Members are built in this order: the sheet needs the part's factory and the wall needs the
  // part.
  QRVTestPart part;
  Sheet sheet = MakeSheet(*part.Factory(), {.first = 100, .width = 50, .thickness = 2});
  QRVISpecObject_var wall = part.AddSheet("Wall");
  QRVISpecObject_var result;
  QRVKBWJournalList journal;
  QRVTopData data{nullptr, &journal};
  QRVBody* skin = nullptr;
  double first = -1, second = -1;

  void SetUp() override {
    // The faces are typed and linked first, because a face without a type is refused. The handler
    // is then registered, and the update runs it; after that the extension has a result to answer
    // with.
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
    StoreResult("Wall", sheet.solid);
    ASSERT_EQ(part.Update(), "");
    result = FoldedExtension(wall);
  }
  // Handlers are registered on the class, not on the part, so they would outlast this test and
  // hand its body to the next feature named "Wall".
  void TearDown() override { QRVTestPart::Reset(); }
};

TEST_F(SkinOfFeature, ATypedFaceOfTheResultGivesItsSideOfTheSheet) {
  for (QRVFace* face : {sheet.bottomFaces[0], sheet.topFaces[0]}) {
    const HRESULT code = QRVSmExtractTools::Extract2DBody(result, face, 2, data, skin, first, second);
    ASSERT_EQ(code, S_OK) << QRVError::QRVGetLastError(code)->GetNLSMessage().ConvertToChar();
    ASSERT_NE(skin, nullptr);
    EXPECT_NEAR(QRVBodyArea(*skin), 100 * 50, 1e-6);
    EXPECT_EQ(skin->GetAllCells(2).Size(), 1);
    EXPECT_TRUE(skin->GetAllCells(2).Contains(face)) << "the skin is made of the solid's own face";
    // The offsets run from the face kept to the one opposite: 0 to 2 from the bottom gives 2, and
    // 2 to 0 from the top gives -2.
    EXPECT_NEAR(second - first, face == sheet.bottomFaces[0] ? 2 : -2, 1e-9);
  }
  // The form that takes a side instead of a face: 1 stands for the bottom.
  ASSERT_EQ(QRVSmExtractTools::Extract2DBody(result, 1, 2, data, skin, first, second), S_OK);
  EXPECT_TRUE(skin->GetAllCells(2).Contains(sheet.bottomFaces[0]));
}

TEST_F(SkinOfFeature, WhatIsNoTypedFaceOfASolidFailsWithItsKey) {
  const QRVISpecObject_var none;
  EXPECT_EQ(KeyOf(QRVSmExtractTools::Extract2DBody(none, sheet.bottomFaces[0], 2, data, skin, first, second)),
            "QRVBendoraInputError_ERR_0004");
  // A side is 1 or -1, so 0 names neither.
  EXPECT_EQ(KeyOf(QRVSmExtractTools::Extract2DBody(result, 0, 2, data, skin, first, second)),
            "QRVBendoraInputError_ERR_0001");

  // A face of another body, and a side face of this one.
  const Sheet other = MakeSheet(*part.Factory(), {});
  EXPECT_EQ(
      KeyOf(QRVSmExtractTools::Extract2DBody(result, other.bottomFaces[0], 2, data, skin, first, second)),
      "QRVBendoraInputError_ERR_0007");
  // The point is halfway up the end at x = 100. That face belongs to the solid but has no type,
  // which gives another key than a face of a foreign body.
  QRVFace* side = FaceAt(*sheet.solid, {100, 25, 1});
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(KeyOf(QRVSmExtractTools::Extract2DBody(result, side, 2, data, skin, first, second)),
            "QRVBendoraInputError_ERR_0008");
  // The skin has been null since the fixture was built, so this shows that none of the failed
  // calls handed over a body; none wrote to the journal either.
  EXPECT_EQ(skin, nullptr);
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

// The feature form treats a surface result as an error and names the feature in its message,
// whereas the form that takes a body succeeds with a null skin.
TEST(SkinOfFeatureSkin, AFeatureWhoseResultIsASkinHasNoSheetToExtract) {
  QRVTestPart part;
  const Sheet sheet = MakeSheet(*part.Factory(), {});
  const QRVISpecObject_var feature = part.AddSheet("Surface");
  StoreResult("Surface", sheet.bottom);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var result = FoldedExtension(feature);
  QRVTopData data{nullptr, nullptr};
  QRVBody* skin = nullptr;
  double first, second;
  const HRESULT code = QRVSmExtractTools::Extract2DBody(result, 1, 2, data, skin, first, second);
  EXPECT_EQ(KeyOf(code), "QRVBendoraInputError_ERR_0006");
  EXPECT_NE(std::string(QRVError::QRVGetLastError(code)->GetNLSMessage().ConvertToChar()).find("Surface"),
            std::string::npos)
      << QRVError::QRVGetLastError(code)->GetNLSMessage().ConvertToChar();
  EXPECT_EQ(skin, nullptr);
  // This test has no fixture to remove its handler, so it does so itself.
  QRVTestPart::Reset();
}

}  // namespace
