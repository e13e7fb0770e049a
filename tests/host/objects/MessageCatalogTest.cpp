#include <gtest/gtest.h>

#include "QRVMsgCatalog.h"
#include "QRVTestParamNames.h"
#include "TestResources.h"

namespace {

struct Lookup {
  const char* catalog;
  const char* key;
  std::vector<QRVUnicodeString> parameters;
  const char* defaultText;
  const char* expected;
};
void PrintTo(const Lookup& lookup, std::ostream* out) {
  *out << (lookup.catalog ? lookup.catalog : "null") << "/" << lookup.key;
}

class MessageCatalog : public ::testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override { UseTestResources(); }
};

TEST_P(MessageCatalog, GivesTheTextOrElseTheDefaultOrElseTheKey) {
  const Lookup& lookup = GetParam();
  EXPECT_EQ(QRVMsgCatalog::BuildMessage(lookup.catalog, lookup.key, lookup.parameters, lookup.defaultText),
            lookup.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, MessageCatalog,
    ::testing::Values(
        Lookup{
            "QRVTestError", "QRVTestError_ERR_0001", {"F", "20mm"}, "", "The flange F is longer than 20mm."},
        Lookup{"QRVTestError",
               "QRVTestError_ERR_0003",
               {"1", "2", "", "", "", "", "", "", "", "", "", "twelve"},
               "",
               "Twelfth twelve, missing , not a placeholder /path."},
        Lookup{"QRVTestError",
               "QRVTestError_ERR_0003",
               {},
               "",
               "Twelfth /p12, missing /p3, not a placeholder /path."},
        Lookup{"QRVTestError", "QRVTestError_ERR_0004", {}, "", "a = b"},
        Lookup{"QRVTestError", "QRVTestError_ERR_9999", {}, "", "QRVTestError_ERR_9999"},
        Lookup{"QRVNoSuchCatalog", "K_1", {}, "", "K_1"},
        Lookup{"QRVNoSuchCatalog", "K_1", {}, "Fallback", "Fallback"}, Lookup{nullptr, "K_1", {}, "", "K_1"},
        Lookup{"QRVTestError", "QRVTestError_ERR_0002", {}, "Fallback", "Nothing to fill."}),
    [](const auto& info) {
      return QRVTestName(info.param.catalog ? info.param.catalog : "NoCatalog") + "_" +
             QRVTestName(info.param.key) + "_" + std::to_string(info.index);
    });

TEST(ShippedCatalogues, HaveATextForEveryKeyTheHostRaises) {
  for (const char* key : {"QRVSystemError_ERR_0001", "QRVSystemError_ERR_0002"})
    EXPECT_TRUE(QRVMsgCatalog::FindMessage("QRVSystemError", key)) << key;
}

}  // namespace
