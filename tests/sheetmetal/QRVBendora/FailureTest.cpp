// Failures named by key: the error a code carries, its class, its catalogue and the feature it names.
#include <gtest/gtest.h>

#include "QRVSmFailure.h"
#include "QRVTestPart.h"

namespace {

// A code leads to its error through static state, so codes are forgotten on both sides of each
// test and none reaches the next.
class NamedFailures : public ::testing::Test {
 protected:
  void SetUp() override { QRVError::ForgetAllCodes(); }
  void TearDown() override { QRVError::ForgetAllCodes(); }
};

TEST_F(NamedFailures, AKeyGivesAnErrorOfItsOwnCatalogueAndClass) {
  struct Case {
    const char* key;
    const char* catalogue;
    const char* kind;
  };
  // In each row the catalogue is the part of the key before _ERR_, also where more than a number
  // follows, as in Hopper_FD_0603. The class is not spelled by every key: QRVSmHoleError goes with
  // the internal class and QRVSmThreadInpError with the input class. As kind is checked with
  // IsAKindOf, a derived class would pass too.
  const Case cases[] = {
      {"QRVBendoraInputError_ERR_0009", "QRVBendoraInputError", "QRVBendoraInputError"},
      {"QRVBendoraInputError_ERR_Hopper_FD_0603", "QRVBendoraInputError", "QRVBendoraInputError"},
      {"QRVBendoraInternalError_ERR_0508", "QRVBendoraInternalError", "QRVBendoraInternalError"},
      {"QRVSmHoleError_ERR_0003", "QRVSmHoleError", "QRVBendoraInternalError"},
      {"QRVSmThreadInpError_ERR_0001", "QRVSmThreadInpError", "QRVBendoraInputError"},
  };
  for (const Case& c : cases) {
    // The source and line are literals in place of QRV_HERE, so that the checks below can compare
    // them exactly.
    const HRESULT code = QRVSmFailure(c.key, "build.cpp", 12, {"Hole.1"});
    ASSERT_TRUE(FAILED(code)) << c.key;
    const QRVError_var error = QRVError::QRVGetLastError(code);
    ASSERT_TRUE(error) << c.key;
    EXPECT_STREQ(error->GetMsgKey(), c.key);
    EXPECT_STREQ(error->GetMsgCatalog(), c.catalogue);
    EXPECT_TRUE(error->IsAKindOf(c.kind)) << c.key;
    EXPECT_STREQ(error->GetSource(), "build.cpp");
    EXPECT_EQ(error->GetLine(), 12);
    EXPECT_EQ(error->GetNLSDiagnosticParams(), std::vector<QRVUnicodeString>{"Hole.1"});
  }
  // Without parameters the list is empty, and the message still takes its text from the key's
  // catalogue.
  const QRVError_var bare = QRVError::QRVGetLastError(QRVSmFailure("QRVSmHoleError_ERR_0004", QRV_HERE));
  EXPECT_TRUE(bare->GetNLSDiagnosticParams().empty());
  EXPECT_TRUE(bare->GetNLSMessage().Contains("carried into the other view")) << "the catalogue's text";
}

TEST_F(NamedFailures, AFailedCodeKeepsItsOwnErrorAndABareOneIsNamed) {
  // Success codes come back unchanged. S_FALSE is not zero, so a comparison with S_OK instead of a
  // test for failure would turn it into an error.
  EXPECT_EQ(QRVSmNamed(S_OK, "QRVSmHoleError_ERR_0003", QRV_HERE), S_OK);
  EXPECT_EQ(QRVSmNamed(S_FALSE, "QRVSmHoleError_ERR_0003", QRV_HERE), S_FALSE);

  // This code already carries ERR_0020. Naming it with ERR_0003 must not replace that error, or
  // the first cause would be lost to the caller.
  const HRESULT own = QRVSmFailure("QRVBendoraInputError_ERR_0020", QRV_HERE);
  const HRESULT passed = QRVSmNamed(own, "QRVSmHoleError_ERR_0003", QRV_HERE);
  ASSERT_TRUE(FAILED(passed));
  EXPECT_STREQ(QRVError::QRVGetLastError(passed)->GetMsgKey(), "QRVBendoraInputError_ERR_0020");

  // E_FAIL has no error of its own here, so the key and the parameter given with it make one.
  const HRESULT named = QRVSmNamed(E_FAIL, "QRVSmHoleError_ERR_0003", QRV_HERE, {"Hole.2"});
  const QRVError_var error = QRVError::QRVGetLastError(named);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSmHoleError_ERR_0003");
  EXPECT_TRUE(error->GetNLSMessage().Contains("Hole.2"));

  // A call that cannot be made answers a bare code, which is named like any other.
  const QRVError_var unmade =
      QRVError::QRVGetLastError(QRVSmNamed(E_NOTIMPL, "QRVSmHoleError_ERR_0003", QRV_HERE));
  ASSERT_TRUE(unmade);
  EXPECT_STREQ(unmade->GetMsgKey(), "QRVSmHoleError_ERR_0003");
}

TEST_F(NamedFailures, AMissingInputNamesTheFeatureWhenItHasAName) {
  QRVTestPart part;
  // The name given here is the one expected as the error's only parameter.
  const QRVISpecObject_var flange = part.AddSheet("Flange.1");
  const QRVError_var named = QRVError::QRVGetLastError(QRVSmMissingInput(flange, QRV_HERE));
  ASSERT_TRUE(named);
  EXPECT_STREQ(named->GetMsgKey(), "QRVBendoraInternalError_ERR_0004");
  EXPECT_TRUE(named->IsAKindOf("QRVBendoraInternalError"));
  EXPECT_EQ(named->GetNLSDiagnosticParams(), std::vector<QRVUnicodeString>{"Flange.1"});
  EXPECT_TRUE(named->GetNLSMessage().Contains("Flange.1 could not be built"));

  // A null feature is accepted: the failure keeps the same key and just has no name to give.
  const QRVError_var none = QRVError::QRVGetLastError(QRVSmMissingInput(nullptr, QRV_HERE));
  ASSERT_TRUE(none);
  EXPECT_STREQ(none->GetMsgKey(), "QRVBendoraInternalError_ERR_0004");
  EXPECT_TRUE(none->GetNLSDiagnosticParams().empty());

  // The flange is still a valid feature, so this case differs from the null one above and reaches
  // the check of the name itself.
  QRVIAlias_var(flange)->SetAlias("");
  const QRVError_var unnamed = QRVError::QRVGetLastError(QRVSmMissingInput(flange, QRV_HERE));
  ASSERT_TRUE(unnamed);
  EXPECT_TRUE(unnamed->GetNLSDiagnosticParams().empty()) << "an empty name is no parameter";
}

}  // namespace
