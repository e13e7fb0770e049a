/*
 * Stores a text file as a representation or as a document, looks it up again by type with an
 * identifier or attributes, and checks what the found object reports. The fixture points
 * QRV_PLM_DIR at a directory of its own before anything is stored, so the tests share no stored
 * objects. Further tests cover names that must be refused, locking between separately looked up
 * handles, and the defaults that hold without the variable. Failures are recognised by a negative
 * code together with the key in the recorded error's message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PLMIRepresentationReferenceFactory.h"
#include "QRVAdpConnectionServices.h"
#include "QRVError.h"
#include "QRVKweServices.h"
#include "QRVPLMDocManager.h"
#include "QRVPLMServices.h"
#include "QRVTestParamNames.h"
#include "TestResources.h"

namespace {

namespace fs = std::filesystem;

// Compared as a whole after storing, so tabs and the last line end must survive the copy too.
constexpr char tableText[] = "Thickness (mm)\tRadius (mm)\n1\t2\n2\t4\n";

using Texts = QRVList<QRVUnicodeString>;

// A failed creation is recorded but does not stop the test, so the result can be null and a caller
// that depends on it asserts it first.
QRVIPsiRepresentationReference_var MakeRepresentation(const fs::path& file) {
  QRVIPsiRepresentationReference_var created;
  EXPECT_EQ(QRVGetRepresentationReferenceFactory()->CreateRepresentation(
                "Session", "ZeqRepReference", nullptr, "txt", file.c_str(), 0, created),
            S_OK);
  return created;
}
// Names and values pair up by position. With both lists empty the identifier comes from the file's
// stem, Bends for Bends.txt.
QRVIPLMDmtDocument_var MakeDocument(const fs::path& file, const Texts& names = {}, const Texts& values = {}) {
  QRVIPLMDmtDocument_var created;
  EXPECT_EQ(QRVPLMDocManager::CreatePLMDmtDocumentFromFile(names, values, "PLMDmtDocument", file.c_str(),
                                                           ".txt", 1, created),
            S_OK);
  return created;
}

// Each test has a store of its own below a directory of the test, which also holds the user's file
// that is stored, so that an escape from the store would be seen beside it.
class StoredFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestResources();
    // The process id keeps test processes that run at the same time apart; the removal below
    // clears what an interrupted run with the same id left behind.
    _work = fs::temp_directory_path() / ("qrv-plm-test-" + std::to_string(::getpid()));
    fs::remove_all(_work);
    fs::create_directories(_work / "user");
    // The directory is only named here, not created, so the tests start with a store that does not
    // exist yet.
    _store = _work / "store";
    ::setenv("QRV_PLM_DIR", _store.c_str(), 1);
    _source = _work / "user" / "Bends.txt";
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test stores it.
    std::ofstream(_source) << tableText;
  }
  void TearDown() override {
    ::unsetenv("QRV_PLM_DIR");
    fs::remove_all(_work);
  }

  // Expects success even when nothing matches; callers tell that case by the empty list. Positions
  // in the list start at 1.
  static QRVList<QRVBaseUnknown_var> Named(const char* type, const char* identifier) {
    QRVList<QRVBaseUnknown_var> found;
    EXPECT_EQ(QRVPLMServices::FindNamedElements(type, {identifier}, found), S_OK);
    return found;
  }
  static QRVList<QRVBaseUnknown_var> WithAttributes(const char* type, const Texts& names,
                                                    const Texts& values) {
    QRVList<QRVBaseUnknown_var> found;
    EXPECT_EQ(QRVPLMServices::GetElementsFromAttributes(type, names, values, found), S_OK);
    return found;
  }

  fs::path _work;
  fs::path _store;
  fs::path _source;
};

// Turns a failure code into the text of its recorded error. The fallback text contains no key, so
// a missing error shows up as a failed search and not as a null access.
std::string MessageOf(HRESULT code) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetNLSMessage().Std() : std::string("no error");
}

// Both kinds, each as its callers make it and as they look it up again.
struct Kind {
  const char* name;
  // Spelled in another case than the type the object is created with, so a lookup must ignore the
  // case of type names.
  const char* queriedType;
  std::function<QRVIPLMStoredObject_var(const fs::path&)> make;
  // What a caller does before it reads the document.
  std::function<void(QRVIPLMStoredObject*)> open;
};
QRV_PARAM_PRINTER(Kind)

class EitherKind : public StoredFiles, public ::testing::WithParamInterface<Kind> {};

TEST_P(EitherKind, IsACopyFoundAgainByIdentifierAndByAttributes) {
  const Kind& kind = GetParam();
  const QRVIPLMStoredObject_var made = kind.make(_source);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetIdentifier(), "Bends");
  // Overwrites the user's file after storing. Reading tableText below then proves that the store
  // holds a copy and no reference to the source.
  std::ofstream(_source) << "changed after storing";

  const auto byIdentifier = Named(kind.queriedType, "Bends");
  ASSERT_EQ(byIdentifier.Size(), 1);
  const QRVIPLMStoredObject_var found = byIdentifier[1];
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetIdentifier(), "Bends");
  // Has to come before GetDocument: a representation has no document until it is switched to
  // Authoring_Mode. For a document this step does nothing.
  kind.open(found);
  ASSERT_TRUE(found->GetDocument());
  EXPECT_EQ(found->GetDocument()->GetText(), tableText);
  EXPECT_TRUE(found->GetDocument()->GetPath().string().starts_with(_store.string()));

  QRVUnicodeString path;
  // The path given back is that of the user's file, although the document itself lies in the
  // store.
  EXPECT_EQ(QRVPLMServices::RetrievePathOfNonQelvoStream(found, path), S_OK);
  EXPECT_EQ(path, _source.string());

  // The object was made without a version, and the value --- is what finds it.
  const auto byAttributes =
      WithAttributes(kind.queriedType, {"PLM_ExternalID", "V_version"}, {"Bends", "---"});
  ASSERT_EQ(byAttributes.Size(), 1);
  EXPECT_EQ(QRVIPLMStoredObject_var(byAttributes[1])->GetIdentifier(), "Bends");
}

INSTANTIATE_TEST_SUITE_P(
    StoredFiles, EitherKind,
    ::testing::Values(Kind{"Representation", "zeqrepreference",
                           [](const fs::path& file) {
                             return QRVIPLMStoredObject_var(MakeRepresentation(file));
                           },
                           [](QRVIPLMStoredObject* object) {
                             QRVIPsiRepresentationReference_var(object)->SwitchToMode("Authoring_Mode");
                           }},
                      Kind{"Document", "PLMDMTDocument",
                           [](const fs::path& file) { return QRVIPLMStoredObject_var(MakeDocument(file)); },
                           [](QRVIPLMStoredObject*) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredFiles, ARepresentationIdentifiesItselfByTwoPairsAndIsAuthoredBeforeItHasADocument) {
  const auto representation = MakeRepresentation(_source);
  // Owner can be set and read back but is not listed below; just the two identifying properties
  // are.
  EXPECT_EQ(representation->SetValue("Owner", "Shop"), S_OK);
  QRVUnicodeString owner;
  EXPECT_EQ(representation->GetValue("Owner", owner), S_OK);
  EXPECT_EQ(owner, "Shop");

  Texts listed;
  representation->ListProperties(listed);
  EXPECT_EQ(listed, (Texts{"PLM_ExternalID", "V_version"}));
  EXPECT_EQ(representation->GetIdentificationText(), "PLM_ExternalID=Bends;V_version=---");

  EXPECT_FALSE(representation->GetDocument());
  // An unknown mode must fail without side effects: there is still no document after it, and the
  // valid switch that follows still works.
  const HRESULT unknownMode = representation->SwitchToMode("Visualization_Mode");
  EXPECT_LT(unknownMode, 0);
  EXPECT_NE(MessageOf(unknownMode).find("QRVSystemError_ERR_0207"), std::string::npos);
  EXPECT_FALSE(representation->GetDocument());
  EXPECT_EQ(representation->SwitchToMode("Authoring_Mode"), S_OK);
  ASSERT_TRUE(representation->GetDocument());
  EXPECT_EQ(representation->GetDocument()->GetText(), tableText);
}

TEST_F(StoredFiles, ADocumentIsFoundOnlyByAllItsAttributesAndAnEmptyVersionReadsAsDashes) {
  // Both documents come from the same file, so the identifiers given here must take precedence
  // over the stem Bends.
  MakeDocument(_source, {"PLM_ExternalID", "Standard"}, {"Deductions", "DIN"});
  MakeDocument(_source, {"PLM_ExternalID", "Standard", "V_version"}, {"Revised", "DIN", "B"});

  const auto identifiers = [](const QRVList<QRVBaseUnknown_var>& found) {
    Texts names;
    for (const QRVIPLMStoredObject_var object : found) names.Append(object->GetIdentifier());
    return names;
  };
  // The shared attribute alone finds both; each added V_version below narrows the result to one,
  // because all pairs have to match.
  EXPECT_EQ(identifiers(WithAttributes("PLMDmtDocument", {"Standard"}, {"DIN"})),
            (Texts{"Deductions", "Revised"}));
  EXPECT_EQ(identifiers(WithAttributes("PLMDmtDocument", {"Standard", "V_version"}, {"DIN", "---"})),
            (Texts{"Deductions"}));
  EXPECT_EQ(identifiers(WithAttributes("PLMDmtDocument", {"Standard", "V_version"}, {"DIN", ""})),
            (Texts{"Deductions"}));
  EXPECT_EQ(identifiers(WithAttributes("PLMDmtDocument", {"Standard", "V_version"}, {"DIN", "B"})),
            (Texts{"Revised"}));

  QRVUnicodeString revision;
  // The attribute name does not depend on an object, so null is accepted here.
  EXPECT_EQ(QRVPLMServices::GetMajorRevisionAttributeNameFromObject(nullptr, revision), S_OK);
  EXPECT_EQ(revision, "V_version");
}

TEST_F(StoredFiles, FindingNothingIsASuccessWithAnEmptyList) {
  MakeDocument(_source);
  // The list starts with one null element, so the lookup has to empty it and not merely add
  // nothing.
  QRVList<QRVBaseUnknown_var> found{QRVBaseUnknown_var()};
  EXPECT_EQ(QRVPLMServices::FindNamedElements("PLMDmtDocument", {"Absent"}, found), S_OK);
  EXPECT_TRUE(found.IsEmpty());
  // Bends exists as a document, but a lookup of another type must not return it. An unknown type
  // is an empty result too, not an error.
  EXPECT_TRUE(Named("ZeqRepReference", "Bends").IsEmpty());
  EXPECT_TRUE(Named("NoSuchType", "Bends").IsEmpty());
  EXPECT_TRUE(WithAttributes("PLMDmtDocument", {"Standard"}, {"ISO"}).IsEmpty());
}

TEST_F(StoredFiles, ANameThatWouldLeadOutOfTheStoreIsRefused) {
  const fs::path outside = _work / "outside";
  // Covers steps upwards, an absolute path, a subdirectory and names made of dots. From a
  // directory directly inside the store, ../../outside would land on the path checked at the end.
  for (const std::string& name : {std::string("../../outside"), outside.string(), std::string("sub/outside"),
                                  std::string(".."), std::string("."), std::string()}) {
    const char* identifier = name.c_str();
    SCOPED_TRACE(name);
    QRVList<QRVBaseUnknown_var> found;
    // A lookup refuses such a name with an error, which sets it apart from a valid name that finds
    // nothing.
    const HRESULT lookup = QRVPLMServices::FindNamedElements("PLMDmtDocument", {identifier}, found);
    EXPECT_LT(lookup, 0);
    EXPECT_NE(MessageOf(lookup).find("QRVSystemError_ERR_0200"), std::string::npos);

    QRVIPLMDmtDocument_var created;
    const HRESULT creation = QRVPLMDocManager::CreatePLMDmtDocumentFromFile(
        {"PLM_ExternalID"}, {identifier}, "PLMDmtDocument", _source.c_str(), "txt", 1, created);
    if (*identifier) {  // an empty identifier falls back on the file's stem
      EXPECT_LT(creation, 0);
      EXPECT_FALSE(created);
    }
  }
  // The type name and the file extension are held to the same rule as the identifier, each tried
  // here with the other one valid.
  QRVIPsiRepresentationReference_var representation;
  EXPECT_LT(QRVGetRepresentationReferenceFactory()->CreateRepresentation(
                "Session", "../ZeqRepReference", nullptr, "txt", _source.c_str(), 0, representation),
            0);
  EXPECT_LT(QRVGetRepresentationReferenceFactory()->CreateRepresentation(
                "Session", "ZeqRepReference", nullptr, "../txt", _source.c_str(), 0, representation),
            0);
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(_store / "outside"));
}

TEST_F(StoredFiles, SavingWritesBackAndALockKeepsOtherHoldersOut) {
  MakeDocument(_source, {"PLM_ExternalID"}, {"Shared"});
  const QRVIPLMStoredObject_var first = Named("PLMDmtDocument", "Shared")[1];
  // A second lookup gives a second holder of the same stored document. It is not const, because
  // the test lets it go later to release its lock.
  QRVIPLMStoredObject_var second = Named("PLMDmtDocument", "Shared")[1];

  EXPECT_EQ(first->Lock(), S_OK);
  // Locking again by the same holder succeeds and is not counted: the single Unlock below is
  // enough for the second holder to get the lock.
  EXPECT_EQ(first->Lock(), S_OK);
  // While the first holder has the lock, the second can neither save, lock nor release the lock it
  // does not own.
  const HRESULT refusedSave = second->Save();
  EXPECT_LT(refusedSave, 0);
  EXPECT_NE(MessageOf(refusedSave).find("QRVSystemError_ERR_0203"), std::string::npos);
  EXPECT_LT(second->Lock(), 0);
  EXPECT_LT(second->Unlock(), 0);

  first->SetValue("Standard", "ISO");
  first->GetDocument()->SetText("edited");
  EXPECT_EQ(first->Save(), S_OK);
  // A new lookup shows that Save wrote both the attribute and the text. It also shows that the
  // lock does not prevent others from reading.
  const QRVIPLMStoredObject_var reread = Named("PLMDmtDocument", "Shared")[1];
  QRVUnicodeString standard;
  EXPECT_EQ(reread->GetValue("Standard", standard), S_OK);
  EXPECT_EQ(standard, "ISO");
  EXPECT_EQ(reread->GetDocument()->GetText(), "edited");
  // The identifier cannot be changed once stored, and a value with a line break is refused.
  EXPECT_LT(first->SetValue("PLM_ExternalID", "Renamed"), 0);
  EXPECT_LT(first->SetValue("Note", "two\nlines"), 0);

  EXPECT_EQ(first->Unlock(), S_OK);
  EXPECT_EQ(second->Lock(), S_OK);
  // A holder that goes releases its lock.
  second = nullptr;
  // Would be refused if the lock of the second holder had outlived it.
  EXPECT_EQ(first->Lock(), S_OK);
}

// Does not use the fixture, since that would set QRV_PLM_DIR and hide the default root.
TEST(StoredFilesDefaults, OneProviderRepresentationsAndAStoreOfTheProcess) {
  QRVList<QRVUnicodeString> providers;
  EXPECT_EQ(QRVAdpConnectionServices::GetConnectedProviders(providers), S_OK);
  EXPECT_EQ(providers.Size(), 1);
  EXPECT_EQ(QRVKweServices::GetRepRefSetting(), QRVKweServices::representationReferences);
  EXPECT_EQ(QRVKweServices::representationReferences, 1);

  ::unsetenv("QRV_PLM_DIR");
  const fs::path root = QRVPLMStore::Root();
  // Without the variable the root lies directly in the temporary directory and carries the process
  // id in its name, so processes do not share a store.
  EXPECT_EQ(root.parent_path(), fs::temp_directory_path());
  EXPECT_NE(root.filename().string().find(std::to_string(::getpid())), std::string::npos);
}

}  // namespace
