/*
 * Follows error objects from their making to the text and data that callers read from them. A
 * message is built from the key, the catalogue text and the diagnostic parameters, and it has to
 * survive throwing, cloning and conversion into an update error. Diagnoses group bodies under
 * message keys and keep them alive. The fixture selects the test resources before each test, since
 * the expected texts come from there, and clears the error codes around it.
 */
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVMfErrUpdate.h"
#include "QRVTopOpInError.h"
#include "TestResources.h"

namespace {

class Errors : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestResources();
    QRVError::ForgetAllCodes();
  }
  void TearDown() override { QRVError::ForgetAllCodes(); }
};

TEST_F(Errors, TheMessageIsTheKeyThenTheCatalogueTextWithItsParameters) {
  auto error = QRVMake<QRVInputError>("QRVTestError_ERR_0001", "QRVTestError");
  // The parameters fill the catalogue text in the order given: first the flange name, then the
  // length.
  error->SetNLSDiagnosticParams({"Flange.1", "20mm"});
  EXPECT_EQ(error->GetNLSMessage(), "QRVTestError_ERR_0001: The flange Flange.1 is longer than 20mm.");
  EXPECT_EQ(error->GetMessageText(), error->GetNLSMessage());
}

TEST_F(Errors, WithoutACatalogueTextTheMessageIsTheKeyAndTheDiagnosticParameters) {
  QRVHandle<QRVError> error;
  // The function returns a bare pointer, and Adopt makes the handle its owner. No text is found
  // for K_1 in "Cat", so the message has to start from the key.
  error.Adopt(QRVZLPCreateError("Cat", "K_1", "source.cpp", 12));
  EXPECT_TRUE(error->GetNLSMessage().StartsWith("K_1"));
  EXPECT_TRUE(error->IsAKindOf("QRVInputError"));
  EXPECT_STREQ(error->GetMsgCatalog(), "Cat");
  EXPECT_STREQ(error->GetSource(), "source.cpp");

  error->SetNLSDiagnosticParams({"edge 3", "face 7"});
  // With no text to fill, the parameters follow the key, joined by semicolons.
  EXPECT_EQ(error->GetNLSMessage(), "K_1: edge 3; face 7");
}

TEST_F(Errors, AThrownErrorIsTheSameObjectAndKeepsItsOriginWhenThrownAgain) {
  auto error = QRVMake<QRVZLPInternalError>("QRVTestError_ERR_0002", "QRVTestError");
  try {
    // What is thrown is a QRVException that carries this very error, and its what() gives the full
    // message.
    error->Throw("first.cpp", 1);
  } catch (const QRVException& thrown) {
    EXPECT_EQ(thrown.Error(), error.Get());
    EXPECT_STREQ(thrown.what(), "QRVTestError_ERR_0002: Nothing to fill.");
  }
  try {
    // Throwing again without a source must not erase the place recorded by the first throw.
    error->Throw(nullptr, 0);
  } catch (const QRVException& thrown) {
    EXPECT_STREQ(thrown.Error()->GetSource(), "first.cpp");
  }
  EXPECT_THROW(QRVThrow<QRVStmInputError>("K", QRV_HERE), QRVException);
}

TEST_F(Errors, AClonedErrorKeepsItsClassAndState) {
  auto error = QRVMake<QRVZLPInputError>(110, "K", "Cat");
  error->SetNLSRequestParams({"r"});
  QRVError_var clone;
  // CloneSelf hands over a new object, which the handle adopts and later releases.
  clone.Adopt(error->CloneSelf());
  EXPECT_TRUE(clone->IsAKindOf("QRVZLPInputError"));
  EXPECT_EQ(clone->GetId(), 110u);
  EXPECT_EQ(clone->GetNLSRequestParams(), error->GetNLSRequestParams());
  EXPECT_NE(clone.Get(), error.Get());
}

TEST_F(Errors, DiagnosesComeInTheOrderOfTheirKeysAndHoldTheirBodies) {
  auto a = QRVObject("QRVTestBody"), b = QRVObject("QRVTestBody"), c = QRVObject("QRVTestBody");
  QRVZLPTopDiagnosisHelp help("QRVTestError");
  // With no diagnosis added there is nothing to report, so the handle is empty.
  EXPECT_FALSE(help.CreateError());
  // Bodies `a` and `c` share a key and form one diagnosis of two bodies, although `b` was added
  // between them. The error takes its own key from the first diagnosis.
  help.AddDiagnosis(a, "QRVTestError_ERR_0002");
  help.AddDiagnosis(b, "QRVTestError_ERR_0009");
  help.AddDiagnosis(c, "QRVTestError_ERR_0002");
  const QRVTopOpInError_var error = help.CreateError();
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVTestError_ERR_0002");

  // Kept only to compare addresses: once the handles are cleared, the error is what keeps the body
  // alive.
  const QRVBaseUnknown* bodyB = b.Get();
  a = b = c = nullptr;  // the caller removes the bodies from its factory
  QRVList<const QRVTopDiagnosis*> diagnoses;
  error->GetDiagnosisList(diagnoses, 0);
  // Three calls give two diagnoses, one for each key. These lists count from 1.
  ASSERT_EQ(diagnoses.Size(), 2);
  EXPECT_EQ(diagnoses[1]->GetKey(), "QRVTestError_ERR_0002");
  EXPECT_EQ(diagnoses[1]->GetMessage(), "Nothing to fill.");
  EXPECT_EQ(diagnoses[1]->GetLocationBodies().Size(), 2);
  // No catalogue text exists for this key, so the key itself serves as the message.
  EXPECT_EQ(diagnoses[2]->GetMessage(), "QRVTestError_ERR_0009");
  EXPECT_EQ(diagnoses[2]->GetLocationBodies()[1].Get(), bodyB);
}

TEST_F(Errors, AnUpdateErrorSaysExactlyItsDiagnosticAndTravelsAsOneObject) {
  auto feature = QRVObject("QRVTestFeature"), other = QRVObject("QRVTestFeature");
  auto update = QRVMake<QRVMfErrUpdate>(QRVListOfFeatures{feature});
  update->SetDiagnostic(1, "QRVSmFlangeError_ERR_0004: The flange is too short.");
  // The feature was already given at construction; the sick list must still count it once.
  update->AddSickFeature(feature);
  // Unresolved features are kept apart, so the search among sick features answers 0 for this one.
  update->AddSickUnresolved(other);
  update->SetAssociatedFeature(feature);

  // Unlike other errors, the diagnostic is the whole message, with no key put before it, because
  // the text already holds one.
  EXPECT_EQ(update->GetNLSMessage(), "QRVSmFlangeError_ERR_0004: The flange is too short.");
  EXPECT_EQ(update->GetSickFeatures().Size(), 1);
  EXPECT_EQ(update->SearchSickFeature(feature), 1);
  EXPECT_EQ(update->SearchSickFeature(other), 0);
  EXPECT_TRUE(update->GetAssociatedFeature() == feature);

  // Filing the error under a code must not copy it: the lookup gives back the same object.
  const HRESULT code = QRVError::GetReturn(2, update);
  EXPECT_EQ(QRVError::QRVGetLastError(code).Get(), update.Get());
}

TEST_F(Errors, AnInternalOperatorErrorBecomesAnUpdateErrorWithItsMessage) {
  auto internal = QRVMake<QRVTopOpIntError>("QRVTestError_ERR_0002", "QRVTestError");
  // The operator's key and full message both carry over, so the conversion loses nothing the user
  // would read.
  const QRVMfErrUpdate_var update = QRVMfErrUpdate::CreateTopoInternalError(internal);
  EXPECT_EQ(update->GetNLSMessage(), internal->GetNLSMessage());
  EXPECT_STREQ(update->GetMsgKey(), "QRVTestError_ERR_0002");
}

}  // namespace
