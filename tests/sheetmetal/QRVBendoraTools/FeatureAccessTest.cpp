// The tools reach a feature's alias, display name, result body and factory through the feature modeler.
#include <gtest/gtest.h>

#include "QRVBody.h"
#include "QRVSmFeatureAccess.h"
#include "QRVTestPart.h"

TEST(FeatureAccess, AnswersForARealFeatureAndFailsWithEmptyOutputsWithoutOne) {
  QRVTestPart part;
  const QRVISpecObject_var sheet = part.AddSheet("Wall");
  part.StoreBodies("Wall");
  ASSERT_EQ(part.Update(), "");

  QRVUnicodeString alias, name;
  EXPECT_EQ(QRVSmFeatureAccess::GetAlias(sheet.Get(), alias), S_OK);
  EXPECT_EQ(alias, "Wall");
  EXPECT_EQ(QRVSmFeatureAccess::GetDisplayName(sheet, name), S_OK);
  EXPECT_FALSE(name.IsEmpty());
  QRVGeoFactory* factory = nullptr;
  EXPECT_EQ(QRVSmFeatureAccess::GetGeoFactory(sheet, factory), S_OK);
  EXPECT_EQ(factory, part.Factory());

  // An extension answers with its result storage's body.
  const QRVISpecObject_var folded = QRVStorage(sheet.Get(), QRVFoldedView, "result");
  QRVBody* body = nullptr;
  EXPECT_EQ(QRVSmFeatureAccess::GetResultBody(folded, body), S_OK);
  EXPECT_EQ(body, part.Stored("Wall", QRVFoldedView, "result"));
  // The storage is shown to the user as the feature that owns it.
  QRVUnicodeString storageName;
  EXPECT_EQ(QRVSmFeatureAccess::GetDisplayName(folded, storageName), S_OK);
  EXPECT_EQ(storageName, name);

  const QRVISpecObject_var none;
  EXPECT_LT(QRVSmFeatureAccess::GetAlias(nullptr, alias), 0);
  EXPECT_TRUE(alias.IsEmpty());
  EXPECT_LT(QRVSmFeatureAccess::GetDisplayName(none, name), 0);
  EXPECT_LT(QRVSmFeatureAccess::GetGeoFactory(none, factory), 0);
  EXPECT_EQ(factory, nullptr);
  EXPECT_LT(QRVSmFeatureAccess::GetResultBody(none, body), 0);
  EXPECT_EQ(body, nullptr);
}
