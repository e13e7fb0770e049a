// Standard files kept as stored objects: made from a table file as a representation reference or a
// document, found again by their identification, opened, locked, saved and read as knowledge sheets.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QRVIContainer.h"
#include "QRVIPLMDmtDocument.h"
#include "QRVIPsiRepresentationReference.h"
#include "QRVKweServices.h"
#include "QRVSmPLMServices.h"
#include "QRVTestPart.h"

namespace {

namespace fs = std::filesystem;

// A header and two rows, split by tabs. The units stand in the header, so the values are
// millimetres here and come out of the sheet in metres.
constexpr char tableText[] = "Thickness (mm)\tRadius (mm)\n1\t2\n2\t4\n";

// The store and the source file both live in one temporary directory per process, and QRV_PLM_DIR
// points the services there. Each test therefore starts with an empty store.
class StandardFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    _work = fs::temp_directory_path() / ("qrv-standards-test-" + std::to_string(::getpid()));
    // A run that broke off may have left a directory under the same process number, so it is
    // removed before the new one is made.
    fs::remove_all(_work);
    fs::create_directories(_work / "user");
    ::setenv("QRV_PLM_DIR", (_work / "store").c_str(), 1);
    _source = _work / "user" / "Bends.txt";
    std::ofstream(_source) << tableText;
  }
  void TearDown() override {
    ::unsetenv("QRV_PLM_DIR");
    fs::remove_all(_work);
  }

  // The standard's identification: its identifier, and an empty version.
  QRVBaseUnknown_var Create(int kind) {
    const QRVICkeParmFactory_var volatiles = QRVCkeGlobalFunctions::GetVolatileFactory();
    const QRVListValQRVString names{"PLM_ExternalID", "V_version"};
    const QRVListValQRVICkeParm_var values{volatiles->CreateString("PLM_ExternalID", "Bends"),
                                           volatiles->CreateString("V_version", "")};
    QRVBaseUnknown_var object;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the handle still goes back to the caller, which has to check it.
    EXPECT_EQ(QRVSmPLMServices::CreateDocFromNonQelvoFile(kind, _source.c_str(), names, values, object),
              S_OK);
    return object;
  }

  fs::path _work, _source;
};

}  // namespace

TEST(StandardFileKind, TheKnowledgeSettingDecidesUnlessTheTemporaryVariablesAreDefined) {
  struct Case {
    bool temporary, document;
    int expected;
  };
  // The document variable alone changes nothing, as the first case shows. Once the temporary
  // variable is defined the setting is ignored, and the document variable decides between 1
  // without it and 0 with it. Both are removed after each case so that the next starts without
  // them.
  for (const Case& c :
       {Case{false, true, QRVKweServices::GetRepRefSetting()}, Case{true, false, 1}, Case{true, true, 0}}) {
    if (c.temporary) ::setenv("ADL_ODT_TMP", "", 1);
    if (c.document) ::setenv("ZLP_PLMDmtDoc", "", 1);
    EXPECT_EQ(QRVSmPLMServices::GetRepRefSetting(), c.expected) << c.temporary << c.document;
    ::unsetenv("ADL_ODT_TMP");
    ::unsetenv("ZLP_PLMDmtDoc");
  }
  QRVListValQRVUnicodeString versions;
  QRVSmPLMServices::GetVersionAttributeNames(versions);
  EXPECT_EQ(versions.Size(), 2);
  EXPECT_EQ(versions[1], "V_version");
}

TEST(StandardFileIdentification, SplitsPairsAndTakesIdentifierAndVersionFromExactlyTwo) {
  QRVListValQRVUnicodeString names, values;
  // A bar separates the pairs and an equals sign separates name from value; the two lists stay
  // parallel, so A goes with 1 and B with 2.
  QRVSmPLMServices::SplitDocSetOfIDIntoIdAttrLists("A=1|B=2", names, values);
  EXPECT_EQ(names, (QRVListValQRVUnicodeString{"A", "B"}));
  EXPECT_EQ(values, (QRVListValQRVUnicodeString{"1", "2"}));

  QRVUnicodeString identifier, version, name;
  // The version comes first here, so the identifier must be recognised by its name and not by its
  // place.
  QRVSmPLMServices::ExtractIdentifiers("V_version=---|PLM_ExternalID=Bends", identifier, version, &name);
  EXPECT_EQ(
      std::tuple(identifier, version, name),
      std::tuple(QRVUnicodeString("Bends"), QRVUnicodeString("---"), QRVUnicodeString("PLM_ExternalID")));
  // Both still hold the results of the call above. They are cleared so that their being empty
  // below shows that nothing was written.
  identifier = version = QRVUnicodeString();
  // Both known names are present, yet the third pair makes the whole text unusable. The last
  // argument is optional and is left out.
  QRVSmPLMServices::ExtractIdentifiers("PLM_ExternalID=Bends|V_version=A|Other=x", identifier, version);
  EXPECT_TRUE(identifier.IsEmpty());
  EXPECT_TRUE(version.IsEmpty());
}

TEST_F(StandardFiles, ARepresentationIsFoundByItsIdentificationAndReadAsItsOwnSheet) {
  const QRVBaseUnknown_var representation = Create(QRVKweServices::representationReferences);
  ASSERT_TRUE(representation);
  EXPECT_EQ(QRVSmPLMServices::GetPLMDocType(representation), 1);
  QRVUnicodeString text, path;
  EXPECT_EQ(QRVSmPLMServices::GetDocSetOfID(representation, text), S_OK);
  // The empty version given at creation reads back as three dashes, so a search has to use this
  // text and not the empty one.
  EXPECT_EQ(text, "PLM_ExternalID=Bends|V_version=---");
  EXPECT_EQ(QRVSmPLMServices::RetrieveDocOriginalFilePath(representation, path), S_OK);
  EXPECT_EQ(path, _source.string());

  QRVListValQRVUnicodeString names, values;
  // The text is taken apart and used to find the object again, so the identification written by
  // one service must be readable by the others.
  QRVSmPLMServices::SplitDocSetOfIDIntoIdAttrLists(text, names, values);
  QRVPLMID identifier;
  EXPECT_EQ(
      QRVSmPLMServices::GetElementFromAttributesWithKweType("ZeqRepReference", names, values, identifier),
      S_OK);
  EXPECT_EQ(identifier.identifier, "Bends");
  QRVBaseUnknown_var opened;
  EXPECT_EQ(QRVSmPLMServices::Open(identifier, opened), S_OK);
  EXPECT_EQ(QRVSmPLMServices::GetPLMDocType(opened), 1);
  QRVListValQRVBaseUnknown_var found;
  EXPECT_EQ(QRVSmPLMServices::FindNamedElementsWithKweType("ZeqRepReference", "Bends", found), S_OK);
  EXPECT_EQ(found.Size(), 1);
  // The name exists in the store, so it is the empty type that makes this search fail.
  EXPECT_EQ(QRVSmPLMServices::FindNamedElementsWithKweType("", "Bends", found), E_FAIL);

  QRVTestPart part;
  QRVICkeSheet_var sheet;
  // The sheet is made on the object opened again from the store, which is why the source checked
  // below is compared with opened.
  EXPECT_EQ(QRVSmPLMServices::CreateSheetOnDoc(QRVICkeRelationFactory_var(part.Container()), opened, sheet),
            S_OK);
  ASSERT_TRUE(sheet);
  // The header counts as a row: one header and two rows of values make 3.
  EXPECT_EQ(sheet->GetRowCount(), 3);
  double radius = 0;
  // Rows and columns count from 1, so row 3 and column 2 are the last radius: 4 mm, read as 0.004
  // m.
  EXPECT_TRUE(sheet->GetNumber(3, 2, radius));
  EXPECT_DOUBLE_EQ(radius, 0.004);
  QRVBaseUnknown_var source;
  // Starting from 7, which is none of the kinds expected here, shows that the call sets the kind.
  short kind = 7;
  EXPECT_EQ(QRVSmPLMServices::GetSourceDoc(sheet, source, kind), S_OK);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(source, opened);
}

TEST_F(StandardFiles, ADocumentIsIdentifiedByItsIdentifierAndVersionAndIsASheetsSourceOnlyInternally) {
  const QRVBaseUnknown_var document = Create(QRVKweServices::documents);
  ASSERT_TRUE(document);
  EXPECT_EQ(QRVSmPLMServices::GetPLMDocType(document), 2);
  // A null object has the kind 0, apart from 1 for a representation and 2 for a document.
  EXPECT_EQ(QRVSmPLMServices::GetPLMDocType(QRVBaseUnknown_var()), 0);
  QRVUnicodeString text;
  QRVSmPLMServices::GetDocSetOfID(document, text);
  EXPECT_EQ(text, "PLM_ExternalID=Bends|V_version=---")
      << "the name and file attributes are no identification";

  QRVICkeSheet_var sheet;
  EXPECT_EQ(QRVSmPLMServices::GetSheetFromPLMComponent(document, sheet), S_OK);
  ASSERT_TRUE(sheet);
  // The unit is cut from the column's name: "Thickness (mm)" in the file becomes "Thickness".
  EXPECT_EQ(sheet->GetColumnNames(), (QRVList<QRVUnicodeString>{"Thickness", "Radius"}));
  QRVBaseUnknown_var source;
  short kind = 7;
  QRVSmPLMServices::GetSourceDoc(sheet, source, kind);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(source, document);
  // The sheet is still set from the call above, so the null check after it shows that a failing
  // call clears its result.
  EXPECT_EQ(QRVSmPLMServices::GetSheetFromPLMComponent(QRVBaseUnknown_var(), sheet), E_FAIL);
  EXPECT_FALSE(sheet);
}

TEST_F(StandardFiles, ALockedStandardIsSavedByItsHolderWhoReleasesItForOthers) {
  for (const int kind : {QRVKweServices::representationReferences, QRVKweServices::documents}) {
    SCOPED_TRACE(kind);
    // Only the identifier outlives this statement. The holder and the other are then two separate
    // openings of the stored object, which the lock has to tell apart.
    const QRVPLMID identifier = QRVPLMServices::GetPLMID(Create(kind).Get());
    QRVBaseUnknown_var holder, other;
    // The last argument asks for the lock, while the plain Open after it takes none and succeeds
    // although the object is locked.
    ASSERT_EQ(QRVSmPLMServices::OpenPLMDoc(identifier, holder, 1), S_OK);
    ASSERT_EQ(QRVSmPLMServices::Open(identifier, other), S_OK);
    EXPECT_EQ(QRVSmPLMServices::SavePLMDoc(other), E_FAIL) << "another holds the lock";
    EXPECT_EQ(QRVSmPLMServices::LockPLMDoc(holder), S_OK) << "locking twice is harmless";
    EXPECT_EQ(QRVSmPLMServices::SavePLMDoc(QRVListValQRVBaseUnknown_var{holder}), S_OK);
    // The holder locked twice, by opening and by LockPLMDoc, and one save was enough to release
    // it: locks are not counted.
    EXPECT_EQ(QRVSmPLMServices::SavePLMDoc(other), S_OK) << "the holder's save released the lock";
  }
  // An empty list is a failure, so a caller cannot take a save of nothing for a save that was
  // done.
  EXPECT_EQ(QRVSmPLMServices::SavePLMDoc(QRVListValQRVBaseUnknown_var()), E_FAIL);
  EXPECT_EQ(QRVSmPLMServices::Save(QRVListValQRVBaseUnknown_var()), E_FAIL);
  QRVBaseUnknown_var none;
  // An identifier that is not in the store and one that was never filled both fail, instead of
  // making a new object.
  EXPECT_EQ(QRVSmPLMServices::OpenPLMDoc(QRVPLMID{"ZeqRepReference", "Absent"}, none, 1), E_FAIL);
  EXPECT_EQ(QRVSmPLMServices::OpenPLMDoc(QRVPLMID(), none, 1), E_FAIL);
}

TEST(StandardFileProvider, IsConnectedOnlyForTheStore) {
  // The second argument is the same in both lines, so the provider's name alone decides.
  EXPECT_TRUE(QRVSmPLMTool("QRVPLMStore", "").IsConnected());
  EXPECT_FALSE(QRVSmPLMTool("Elsewhere", "").IsConnected());
}
