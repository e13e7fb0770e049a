// New features are exposed to knowledge once, under the type of their start-up, and keep the comment
// and links that a user attaches to them.
#include <gtest/gtest.h>

#include "QRVGlobalFunctions.h"
#include "QRVICkeRelation.h"
#include "QRVSheetPart.h"
#include "QRVZLP_ForAllFactory.h"

TEST(KnowledgeExposition, AFeatureIsCountedOnceUnderItsStartUpType) {
  auto part = Plate({100, 50, 2});
  QRVISpecObject_var wall = part.Wall();
  const QRVUnicodeString type(wall->GetType());
  QRVTypeDictionary* dictionary = QRVGlobalFunctions::GetTypeDictionary();
  const int before = dictionary->CountInstances(type);

  QRVZLP_ForAllFactory factory;
  // The factory that made the wall exposed it already.
  EXPECT_TRUE(QRVIInstance_var(wall.Get())->IsExposed());
  factory.ForKnowledgeExposition(wall);
  EXPECT_EQ(dictionary->CountInstances(type), before) << "exposed once";
  auto other = Plate({40, 30, 1});
  EXPECT_EQ(dictionary->CountInstances(type), before + 1);

  QRVISpecObject_var none;
  factory.ForKnowledgeExposition(none);
  EXPECT_EQ(dictionary->AddInstance(nullptr, type), E_FAIL);
}

TEST(KnowledgeExposition, TheAdapterKeepsTheUsersCommentAndLinks) {
  auto part = Plate({100, 50, 2});
  const QRVIAllowUserInfo_var info(part.Wall().Get());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetComment(), QRVUnicodeString(""));
  info->SetComment("bent by hand");
  info->AddURL("file:///a");
  info->AddURL("file:///b");
  info->AddURL("file:///a");
  EXPECT_EQ(QRVIAllowUserInfo_var(part.Wall().Get())->GetComment(), QRVUnicodeString("bent by hand"));
  ASSERT_EQ(info->GetURLs().Size(), 2);
  EXPECT_EQ(info->RemoveURL("file:///a"), S_OK);
  EXPECT_EQ(info->RemoveURL("file:///a"), E_FAIL);
  ASSERT_EQ(info->GetURLs().Size(), 1);
  EXPECT_EQ(info->GetURLs()[1], QRVUnicodeString("file:///b"));
}
