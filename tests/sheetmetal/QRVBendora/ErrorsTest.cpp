/*
 * Checks the input and internal error classes as objects and as the content of failure codes:
 * their ancestry, what a clone keeps, and how an update error picks its text. Raising a failure
 * makes an error that can be reached in two ways, by looking up the returned code or by taking the
 * pending error. An update error uses the pending one first and falls back to the key it is given.
 * This state is reached through static calls, so the fixture forgets all codes before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "QRVBendoraErrorTools.h"
#include "QRVBendoraInputError.h"
#include "QRVBendoraInternalError.h"

namespace {

// The error tools with the form that takes a feature's name in reach.
struct ErrorTools : QRVBendoraErrorTools {
  using QRVBendoraErrorTools::GetLastInternalError;
};

class BendoraErrors : public ::testing::Test {
 protected:
  // The fallback test at the end needs to start with no pending error, and it clears none itself.
  void SetUp() override { QRVError::ForgetAllCodes(); }
  void TearDown() override { QRVError::ForgetAllCodes(); }
};

TEST_F(BendoraErrors, EachClassIsAKindOfItsPlatformAncestorsOnly) {
  const auto input = QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0001", "QRVBendoraInputError");
  const auto internal =
      QRVMake<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0004", "QRVBendoraInternalError");
  EXPECT_STREQ(input->IsA(), "QRVBendoraInputError");
  EXPECT_STREQ(internal->IsA(), "QRVBendoraInternalError");
  for (const char* ancestor : {"QRVBendoraInputError", "QRVZLPInputError", "QRVInputError", "QRVError"})
    EXPECT_TRUE(input->IsAKindOf(ancestor)) << ancestor;
  for (const char* ancestor :
       {"QRVBendoraInternalError", "QRVZLPInternalError", "QRVInternalError", "QRVError"})
    EXPECT_TRUE(internal->IsAKindOf(ancestor)) << ancestor;
  // In the lists above the two branches meet only at QRVError, so neither class may answer to a
  // name of the other branch.
  EXPECT_FALSE(input->IsAKindOf("QRVBendoraInternalError"));
  EXPECT_FALSE(internal->IsAKindOf("QRVInputError"));
  // Starting at -1 shows that the call writes the count: a table of null comes with 0, not with an
  // untouched variable.
  int count = -1;
  EXPECT_EQ(input->GetErrorTable(&count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(BendoraErrors, AClonedErrorKeepsItsClassKeyCatalogueIdentifierAndOrigin) {
  const auto input =
      QRVMake<QRVBendoraInputError>(7u, "QRVBendoraInputError_ERR_0002", "QRVBendoraInputError");
  const auto internal =
      QRVMake<QRVBendoraInternalError>(9u, "QRVBendoraInternalError_ERR_0004", "QRVBendoraInternalError");
  EXPECT_EQ(input->Setup("extract.cpp", 12), input.Get()) << "the context is set in the same expression";
  internal->Setup("build.cpp", 40);
  // Without the casts the braced list would hold two pointer types and the loop could not deduce
  // one.
  for (const QRVError* error :
       {static_cast<QRVError*>(input.Get()), static_cast<QRVError*>(internal.Get())}) {
    QRVError_var clone;
    clone.Adopt(error->CloneSelf());
    EXPECT_STREQ(clone->IsA(), error->IsA());
    EXPECT_STREQ(clone->GetMsgKey(), error->GetMsgKey());
    EXPECT_STREQ(clone->GetMsgCatalog(), error->GetMsgCatalog());
    EXPECT_EQ(clone->GetId(), error->GetId());
    EXPECT_STREQ(clone->GetSource(), error->GetSource());
    EXPECT_EQ(clone->GetLine(), error->GetLine());
  }
}

TEST_F(BendoraErrors, AFailureCodeCarriesItsErrorAndFailsEvenWithoutOne) {
  const HRESULT code = QRVBendoraInputFailure("QRVBendoraInputError_ERR_0007", QRV_HERE, {"Pad.1"});
  ASSERT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->IsAKindOf("QRVBendoraInputError"));
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0007");
  EXPECT_TRUE(error->GetNLSMessage().Contains("Pad.1"));
  // With null pointers in place of an error the code must still fail, or a caller that tests
  // FAILED would carry on.
  EXPECT_TRUE(FAILED(QRVError::GetReturn(2, nullptr, nullptr, QRV_HERE)));
}

TEST_F(BendoraErrors, AnUpdateErrorTellsThePendingErrorRatherThanTheFallbackKey) {
  // The returned code is dropped, so the update error below can find this error only as the
  // pending one.
  QRVBendoraInputFailure("QRVBendoraInputError_ERR_0008", QRV_HERE);
  // The fallback key differs from the pending error's key, so the start of the message tells which
  // of them was used.
  const QRVMfErrUpdate_var update =
      ErrorTools().GetLastInternalError("Flange.1", "QRVSm_Relief_ERR_0200", "QRVSmReliefError");
  EXPECT_TRUE(update->GetNLSMessage().StartsWith("QRVBendoraInputError_ERR_0008"));
  EXPECT_FALSE(QRVError::TakePendingError()) << "the pending error is taken";
}

TEST_F(BendoraErrors, WithoutAPendingErrorTheFallbackKeyNamesTheFeatureWhenThereIsAName) {
  const QRVMfErrUpdate_var named = ErrorTools().GetLastInternalError(
      "Flange.1", "QRVBendoraInternalError_ERR_0004", "QRVBendoraInternalError");
  EXPECT_TRUE(named->GetNLSMessage().StartsWith("QRVBendoraInternalError_ERR_0004"));
  EXPECT_TRUE(named->GetNLSMessage().Contains("Flange.1"));

  // The message is compared in full, since StartsWith would let through anything added for the
  // empty name.
  const QRVMfErrUpdate_var unnamed =
      ErrorTools().GetLastInternalError("", "QRVSm_Relief_ERR_0999", "QRVSmReliefError");
  EXPECT_EQ(unnamed->GetNLSMessage(), "QRVSm_Relief_ERR_0999") << "no catalogue text, no parameter";
}

}  // namespace
