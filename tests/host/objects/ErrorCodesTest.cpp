/*
 * Checks how QRVError turns error objects into HRESULT codes and finds them again. GetReturn files
 * an error under a code, QRVGetLastError looks it up by that code, and TakePendingError hands out
 * the latest error if its code has not been asked for. Codes and the pending error outlive a
 * single test, so the fixture forgets them before and after each one. QRVProtect reaches the same
 * codes from errors thrown inside a callable.
 */
#include <gtest/gtest.h>

#include "QRVError.h"
#include "QRVList.h"

namespace {

// Makes a new object at each call, so tests can tell errors apart by address even when their keys
// match.
QRVError_var MakeError(const char* key) { return QRVMake<QRVInputError>(key, "QRVTestError"); }

class ErrorCodes : public ::testing::Test {
 protected:
  void SetUp() override { QRVError::ForgetAllCodes(); }
  void TearDown() override { QRVError::ForgetAllCodes(); }
};

TEST_F(ErrorCodes, KindsGiveSuccessPlainFailureOrACodeThatNamesTheError) {
  // The first argument picks the result: 1 is success even with an error at hand, 0 is a plain
  // E_FAIL, and 2 files the error. Without an error to file, 2 falls back to E_FAIL. None of these
  // three leaves a pending error.
  EXPECT_EQ(QRVError::GetReturn(1, MakeError("K")), S_OK);
  EXPECT_EQ(QRVError::GetReturn(0, MakeError("K")), E_FAIL);
  EXPECT_EQ(QRVError::GetReturn(2, nullptr), E_FAIL);
  EXPECT_FALSE(QRVError::TakePendingError());

  const HRESULT code = QRVError::GetReturn(2, MakeError("K"));
  EXPECT_TRUE(FAILED(code));
  EXPECT_NE(code, E_FAIL);
  // The top digit 0xA sets bit 31, which makes FAILED true, and bit 29, which HRESULT reserves for
  // customer codes. E_FAIL is 0x80004005, with top digit 8, so it cannot be mistaken for such a
  // code.
  EXPECT_EQ(static_cast<std::uint32_t>(code) & 0xF0000000u, 0xA0000000u);
}

TEST_F(ErrorCodes, EachCodeKeepsItsErrorAfterLaterOnesAndAfterCleaning) {
  const auto a = MakeError("A"), b = MakeError("B");
  const HRESULT codeA = QRVError::GetReturn(2, a);
  const HRESULT codeB = QRVError::GetReturn(2, b);
  // Cleaning drops only the pending error; both codes must still find theirs.
  QRVError::QRVCleanLastError();
  EXPECT_FALSE(QRVError::TakePendingError());

  // The second round shows that a lookup does not use up the code.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(QRVError::QRVGetLastError(codeA).Get(), a.Get());
    EXPECT_EQ(QRVError::QRVGetLastError(codeB).Get(), b.Get());
  }
  EXPECT_FALSE(QRVError::QRVGetLastError(E_FAIL));
  EXPECT_FALSE(QRVError::QRVGetLastError(E_NOTIMPL));
}

TEST_F(ErrorCodes, TheLatestErrorIsPendingUntilItsCodeIsAsked) {
  const auto a = MakeError("A"), b = MakeError("B");
  QRVError::GetReturn(2, a);
  EXPECT_EQ(QRVError::TakePendingError().Get(), a.Get());
  EXPECT_FALSE(QRVError::TakePendingError());

  QRVError::GetReturn(2, a);
  const HRESULT codeB = QRVError::GetReturn(2, b);
  // Asking for the latest code settles the pending error, and the earlier error `a` does not come
  // back in its place.
  QRVError::QRVGetLastError(codeB);
  EXPECT_FALSE(QRVError::TakePendingError());
}

TEST_F(ErrorCodes, ACodeHoldsItsErrorAndFlushingEndsBoth) {
  QRVError* error = new QRVInputError("A", "QRVTestError");
  const HRESULT code = QRVError::GetReturn(2, error);
  error->Release();  // the code's own reference keeps it
  EXPECT_STREQ(QRVError::QRVGetLastError(code)->GetMsgKey(), "A");

  // Flush works on the error itself, yet it must end the code and the pending error too.
  QRVError::QRVGetLastError(code)->Flush();
  EXPECT_FALSE(QRVError::QRVGetLastError(code));
  EXPECT_FALSE(QRVError::TakePendingError());
}

TEST_F(ErrorCodes, TheRingKeepsTheLatest4096ErrorsAndExpiredCodesNameNothing) {
  constexpr int ringSize = 4096;
  const auto first = MakeError("First");
  const HRESULT oldest = QRVError::GetReturn(2, first);
  const auto other = MakeError("Other");
  // Adds 4095 errors to the first one, which fills the ring exactly, so the oldest code still
  // works.
  for (int i = 1; i < ringSize; ++i) QRVError::GetReturn(2, other);
  EXPECT_EQ(QRVError::QRVGetLastError(oldest).Get(), first.Get());

  // Error number 4097 pushes out the first. The old code must then name nothing, not the error
  // that came in later.
  const HRESULT newest = QRVError::GetReturn(2, other);
  EXPECT_FALSE(QRVError::QRVGetLastError(oldest));
  EXPECT_EQ(QRVError::QRVGetLastError(newest).Get(), other.Get());
}

TEST_F(ErrorCodes, ForgettingAllCodesEmptiesTheRing) {
  const HRESULT code = QRVError::GetReturn(2, MakeError("A"));
  QRVError::ForgetAllCodes();
  EXPECT_FALSE(QRVError::QRVGetLastError(code));
  EXPECT_FALSE(QRVError::TakePendingError());
}

TEST_F(ErrorCodes, AProtectedFrameTurnsAnEmptyHandleIntoACodeButLetsAFatalErrorThrough) {
  const HRESULT code = QRVProtect(
      [] {
        // Using the empty handle raises an error that QRVProtect files under a code; its message
        // names QRVError, the class the handle was meant to hold.
        QRVHandle<QRVError> none;
        return static_cast<HRESULT>(none->GetId());
      },
      QRV_HERE);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->IsAKindOf("QRVSystemError"));
  EXPECT_STREQ(error->GetMsgKey(), "QRVSystemError_ERR_0001");
  EXPECT_TRUE(error->GetNLSMessage().Contains("QRVError"));
  EXPECT_STREQ(error->GetSource(), __FILE__);

  // The list is empty, so reading an element is a fatal error, which must leave QRVProtect as an
  // exception and not become a code.
  QRVRawCollint list;
  EXPECT_THROW(QRVProtect([&] { return static_cast<HRESULT>(list[0]); }, QRV_HERE), QRVFatalError);
}

// A failure that says what is missing is made quietly: its text reaches whoever asks its code, not the
// standard streams.
TEST_F(ErrorCodes, AFailureThatSaysWhatIsMissingWritesNothing) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const QRVHandle<QRVSystemError> missing =
      QRVMake<QRVSystemError>("QRVSystemError_ERR_0002", "QRVSystemError");
  missing->SetNLSDiagnosticParams({QRVUnicodeString("unfolding of a cone")});
  const HRESULT code = QRVError::GetReturn(2, missing.Get(), nullptr, QRV_HERE);
  // Reading the captured text also ends the capture, so later failure reports reach the console
  // again.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  EXPECT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSystemError_ERR_0002");
  EXPECT_TRUE(error->GetNLSMessage().Contains("unfolding of a cone"));
}

}  // namespace
