// A sheet feature keeps bodies by name during a build; names whose hash keys collide stay apart.
#include <gtest/gtest.h>

#include <string>

#include "QRVAssert.h"
#include "QRVBody.h"
#include "QRVDataTransaction.h"
#include "QRVGeoFactory.h"
#include "QRVIBuildTransaction.h"
#include "QRVString.h"
#include "QRVTestPart.h"

namespace {

class BuildTransaction : public testing::Test {
 protected:
  QRVTestPart part;
  QRVIBuildTransaction_var transaction = part.AddSheet("Sheet").Get();
  QRVBody* first = part.Factory()->CreateBody();
  QRVBody* second = part.Factory()->CreateBody();
};

TEST_F(BuildTransaction, KeepsBodiesByNameUntilTheNextStart) {
  ASSERT_TRUE(transaction);
  transaction->BeginTransaction();
  EXPECT_EQ(transaction->IsTransactionOpen(), 1);
  EXPECT_EQ(transaction->AddData(first, "skin"), 1);
  EXPECT_EQ(transaction->AddData(second, "skin"), -1);
  EXPECT_EQ(transaction->FindData("skin"), first);
  EXPECT_EQ(transaction->FindData("never kept"), nullptr);

  transaction->BeginTransaction();
  EXPECT_EQ(transaction->FindData("skin"), nullptr);
  transaction->AddData(first, "skin");
  transaction->EndTransaction();
  EXPECT_EQ(transaction->IsTransactionOpen(), 0);
  EXPECT_EQ(transaction->FindData("skin"), nullptr);
}

// "costarring" and "liquid" have the same hash key.
TEST_F(BuildTransaction, NamesOfOneHashKeyAreFoundAndRemovedApart) {
  ASSERT_EQ(QRVString("costarring").ComputeHashKey(), QRVString("liquid").ComputeHashKey());
  transaction->BeginTransaction();
  EXPECT_EQ(transaction->AddData(first, "costarring"), 1);
  EXPECT_EQ(transaction->AddData(second, "liquid"), 1);
  EXPECT_EQ(transaction->FindData("liquid"), second);
  EXPECT_EQ(transaction->FindData("costarring"), first);

  transaction->RemoveData("liquid");
  EXPECT_EQ(transaction->FindData("liquid"), nullptr);
  EXPECT_EQ(transaction->FindData("costarring"), first);
}

// A data object kept by name belongs to the transaction: it dies with its entry, whichever way the
// entry goes, and a refused one is not left to leak. Bodies are never deleted.
struct CountedData : QRVSmBuildTransactionData {
  explicit CountedData(int& deleted) : deleted(deleted) {}
  ~CountedData() override { ++deleted; }
  int& deleted;
};

TEST_F(BuildTransaction, OwnsTheDataObjectsItKeepsButNotTheBodies) {
  int deleted = 0;
  transaction->BeginTransaction();
  auto* journal = new CountedData(deleted);
  EXPECT_EQ(transaction->AddData(journal, "SmChamfer"), 1);
  EXPECT_EQ(transaction->AddData(new CountedData(deleted), "SmChamfer"), -1);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(transaction->GetData("SmChamfer"), journal);
  EXPECT_EQ(transaction->FindData("SmChamfer"), nullptr);
  EXPECT_EQ(transaction->AddData(first, "skin"), 1);
  EXPECT_EQ(transaction->GetData("skin"), nullptr);

  transaction->RemoveData("SmChamfer");
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(transaction->GetData("SmChamfer"), nullptr);

  transaction->AddData(new CountedData(deleted), "SmChamfer");
  transaction->BeginTransaction();
  EXPECT_EQ(deleted, 3);
  transaction->AddData(new CountedData(deleted), "SmChamfer");
  transaction->RemoveData("skin");
  transaction->EndTransaction();
  EXPECT_EQ(deleted, 4);
}

// A record missing where the table hashes or compares is a fault of the caller, which the assertion
// names by the argument it found null.
TEST(BuildTransactionRecords, ANullRecordIsAnAssertionNamingTheArgument) {
  QRVDataTransaction record(static_cast<QRVBody*>(nullptr), "skin");
  EXPECT_EQ(QRVDataTransactionHash(&record), QRVString("skin").ComputeHashKey());
  const auto failure = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const QRVFatalError& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(failure([] { QRVDataTransactionHash(nullptr); }).rfind("AssertionFailed:ipToHash (", 0), 0u);
  EXPECT_EQ(failure([&] {
              QRVDataTransactionCompare(&record, nullptr);
            }).rfind("AssertionFailed:ipObject && ipToCompare (", 0),
            0u);
}

}  // namespace
