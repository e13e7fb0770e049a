/*
 * Checks how a sheet's characteristic curves are kept per view and curve id, through an adaptor
 * that says which curves each view has and which attribute holds each of them. SetUp adds a sheet
 * to a test part, gives its folded and flat view extensions the attributes that the adaptor will
 * name, and asks the sheet for the access interface. The tests then create, find, list, store and
 * remove curve storages through that interface. Adaptor and SetUp must agree on the attribute
 * names, so both build them with AttributeName.
 */
#include <gtest/gtest.h>

#include <string>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVESmCharacteristicCurvesAccessAdaptor.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIVisuChildren.h"
#include "QRVIVisualization.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVTestPart.h"

namespace {

// The curves of the test sheet: three folded (OML, IML, BTL of the support) and one flat (CLB), each in an
// attribute "CC_<view>_<id>" of the view extension; the user curves are the flat OML alone.
class TestCurvesAccess : public QRVESmCharacteristicCurvesAccessAdaptor {
  QRV_CLASS(TestCurvesAccess, QRVESmCharacteristicCurvesAccessAdaptor)
 public:
  // The order of the ids fixes the rows that the list calls give back, counted from 1: OML becomes
  // folded row 1, IML row 2 and the support's BTL row 3.
  HRESULT GetCCIDLists(QRVRawCollint& folded, QRVRawCollint& flat) override {
    for (const int id : {QRVSmCC_OML, QRVSmCC_IML, QRVSmCC_BTLSupport}) folded.Append(id);
    flat.Append(QRVSmCC_CLB);
    return S_OK;
  }
  // SetUp gives the flat view an attribute for CLB alone, so the OML named here has none and
  // GetUserCCSpecLists ends with empty lists. The folded list stays as it came.
  HRESULT GetUserCCIDLists(QRVRawCollint&, QRVRawCollint& flat) override {
    flat.Append(QRVSmCC_OML);
    return S_OK;
  }
  HRESULT GetCCAttrName(const QRVUnicodeString& view, const QRVSmCC_ID& id, QRVString& name) override {
    name = QRVString(AttributeName(view.c_str(), id).c_str());
    return S_OK;
  }
  // A view other than the folded one gets the prefix FP_. An id of value 3 thus gives "CC_FD_3" in
  // the folded view and "CC_FP_3" in the flat one.
  static std::string AttributeName(const char* view, int id) {
    return std::string("CC_") + (std::string(view) == QRVFoldedView ? "FD_" : "FP_") + std::to_string(id);
  }
};
QRV_BOA(QRVISmCharacteristicCurvesAccess, TestCurvesAccess, "QRVTestSheet");

class CurvesAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    _sheet = _part.AddSheet("Curved");
    // Every curve but the user curve of the flat OML has its attribute.
    const QRVIZLPBaseComponent_var component(_sheet);
    const auto addAttributes = [&](const char* view, std::initializer_list<int> ids) {
      void* answer = nullptr;
      // An ASSERT in a lambda leaves the lambda alone, not SetUp, and it compiles here because the
      // lambda returns void.
      ASSERT_EQ(component->GetViewExtension(QRVISpecObject::ClassId(), &answer, view), S_OK);
      QRVISpecObject_var extension;
      // The answer is an untyped pointer, so the cast has to name the same interface as the class
      // id passed above.
      extension.Adopt(static_cast<QRVISpecObject*>(answer));
      const QRVISpecAttrAccess_var access(extension);
      for (const int id : ids)
        access->AddAttribute(TestCurvesAccess::AttributeName(view, id).c_str(), tk_specobject, 2);
    };
    addAttributes(QRVFoldedView, {QRVSmCC_OML, QRVSmCC_IML, QRVSmCC_BTLSupport});
    addAttributes(QRVFlatView, {QRVSmCC_CLB});
    _access = _sheet;
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
    // _access without testing it again.
    ASSERT_NE(_access.Get(), nullptr);
  }

  QRVTestPart _part;
  QRVISpecObject_var _sheet;
  QRVISmCharacteristicCurvesAccess_var _access;
  const QRVUnicodeString _folded{QRVFoldedView};
  const QRVUnicodeString _flat{QRVFlatView};
};

TEST_F(CurvesAccess, ACurveStorageIsCreatedFoundListedAndRemoved) {
  QRVBody_var body(_part.Factory()->CreateBody());
  QRVISpecObject_var made;
  ASSERT_EQ(_access->CreateAndInitializeCCSpec(_folded, QRVSmCC_BTLSupport, made, body), S_OK);
  ASSERT_NE(made.Get(), nullptr);
  QRVISpecObject_var found;
  ASSERT_EQ(_access->GetCCSpec(_folded, QRVSmCC_BTLSupport, found), S_OK);
  EXPECT_TRUE(found == made);
  QRVBody_var stored;
  EXPECT_EQ(_access->GetCCBody(_folded, QRVSmCC_BTLSupport, stored), S_OK);
  EXPECT_EQ(stored.Get(), body.Get());

  // The middle curve has no storage: listed with a null feature, the third with its own.
  QRVListValQRVISpecObject_var folded, flat;
  // The id lists run parallel to the feature lists: foldedIds[2] is the curve whose feature is
  // folded[2].
  QRVRawCollint foldedIds, flatIds;
  ASSERT_EQ(_access->GetCCSpecLists(folded, foldedIds, flat, flatIds), S_OK);
  ASSERT_EQ(folded.Size(), 3);
  EXPECT_EQ(foldedIds[2], QRVSmCC_IML);
  EXPECT_EQ(folded[1].Get(), nullptr);
  EXPECT_EQ(folded[2].Get(), nullptr);
  EXPECT_TRUE(folded[3] == made);
  ASSERT_EQ(flat.Size(), 1);
  EXPECT_EQ(flat[1].Get(), nullptr);
  // A curve whose attribute is not found is left out.
  ASSERT_EQ(_access->GetUserCCSpecLists(folded, foldedIds, flat, flatIds), S_OK);
  // Both lists came in with rows from the call before, three and one, so a size of 0 also shows
  // that the call empties what it is given.
  EXPECT_EQ(folded.Size(), 0);
  EXPECT_EQ(flat.Size(), 0);

  EXPECT_EQ(_access->RemoveCCSpec(_folded, QRVSmCC_IML), S_OK);  // nothing to remove
  EXPECT_EQ(_access->RemoveCCSpec(_folded, QRVSmCC_BTLSupport), S_OK);
  QRVISpecObject_var gone;
  // The lookup still answers S_OK after the removal; it is the null feature, not the result, that
  // tells a curve has no storage.
  EXPECT_EQ(_access->GetCCSpec(_folded, QRVSmCC_BTLSupport, gone), S_OK);
  EXPECT_EQ(gone.Get(), nullptr);
}

TEST_F(CurvesAccess, ACurveWithoutStorageOrOfAnotherViewHasNone) {
  QRVISpecObject_var feature = _sheet;  // left as passed
  EXPECT_EQ(_access->GetCCSpec(_folded, QRVSmCC_OML, feature), S_OK);
  EXPECT_TRUE(feature == _sheet);
  QRVBody_var body(_part.Factory()->CreateBody());
  // Where GetCCSpec succeeds and leaves its argument alone, GetCCBody fails and clears it: body
  // held a new body until this call.
  EXPECT_EQ(_access->GetCCBody(_folded, QRVSmCC_OML, body), E_FAIL);
  EXPECT_EQ(body.Get(), nullptr);
  for (const char* view : {"3D", "UnfoldedView", ""}) {
    QRVISpecObject_var none;
    EXPECT_EQ(_access->GetCCSpec(QRVUnicodeString(view), QRVSmCC_OML, none), E_FAIL) << view;
    QRVISpecObject_var made;
    EXPECT_EQ(_access->CreateAndInitializeCCSpec(QRVUnicodeString(view), QRVSmCC_OML, made, body), E_FAIL);
  }
  EXPECT_EQ(_access->StoreCC(nullptr, nullptr, QRVSmCC_OML, _folded, nullptr, nullptr, nullptr), E_FAIL);
}

TEST_F(CurvesAccess, StoringACurveCreatesItsStorageRecordsItsReportAndGivesItTheStandardLook) {
  QRVSoftwareConfiguration_var configuration;
  ASSERT_EQ(QRVBendoraTools::GetClosedConfigIfPossible(_sheet, 1, configuration), S_OK);
  // The unique_ptr deletes the journal if an assertion ends the test early. Once StoreCC has
  // succeeded it must let go, or the journal would be deleted twice.
  auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData data(configuration, journal.get());
  QRVBody_var curve(_part.Factory()->CreateBody());
  QRVBody_var input(_part.Factory()->CreateBody());
  ASSERT_EQ(_access->StoreCC(&data, curve, QRVSmCC_CLB, _flat, _part.Container(), input, _sheet), S_OK);
  journal.release();  // the report holds it now

  QRVISpecObject_var storage;
  ASSERT_EQ(_access->GetCCSpec(_flat, QRVSmCC_CLB, storage), S_OK);
  ASSERT_NE(storage.Get(), nullptr);
  QRVBody_var stored;
  EXPECT_EQ(_access->GetCCBody(_flat, QRVSmCC_CLB, stored), S_OK);
  EXPECT_EQ(stored.Get(), curve.Get());
  const QRVIVisProperties_var properties(storage);
  ASSERT_NE(properties.Get(), nullptr);
  // Show (7) is the storage's own once set; the others stay those its curve's standard fixes.
  for (const auto& [type, geometry] : {std::pair{7, 0}, std::pair{4, 3}, std::pair{0, 3}, std::pair{3, 3}}) {
    QRVVisPropertiesValues values;
    EXPECT_EQ(properties->GetPropertiesAtt(values, type, geometry),
              type == 7 ? S_OK : QRVVisPropertyFromStandard)
        << type;
  }

  // Without inputs the report has none, and a report needs one: the storage stays without new properties.
  QRVBody_var other(_part.Factory()->CreateBody());
  // This journal is not released, since the call is expected to fail; the unique_ptr deletes it at
  // the end of the test.
  auto second = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData secondData(configuration, second.get());
  EXPECT_EQ(_access->StoreCC(&secondData, other, QRVSmCC_OML, _folded, _part.Container(), nullptr, _sheet),
            E_FAIL);
  QRVISpecObject_var made;
  ASSERT_EQ(_access->GetCCSpec(_folded, QRVSmCC_OML, made), S_OK);
  ASSERT_NE(made.Get(), nullptr);  // created before the report
  QRVVisPropertiesValues values;
  // Type 7 answered S_OK for the curve stored above, so another result here shows that StoreCC
  // stopped before it set the property.
  EXPECT_NE(QRVIVisProperties_var(made)->GetPropertiesAtt(values, 7, 0), S_OK);
}

}  // namespace
