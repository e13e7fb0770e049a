// The nesting's small extensions on a real part: the previews, the build data kept between its two
// builds, its generative-copy and graphic behaviours, its publisher, its deactivation and the sheet's
// link back to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEZLPNesting.h"
#include "QRVICkeRelation.h"
#include "QRVICutAndPastable.h"
#include "QRVISmPreview.h"
#include "QRVIZLPGraphicPropBehavior.h"
#include "QRVIZLPNestingBuildData.h"
#include "QRVIZLPNestingPreview.h"
#include "QRVIZLPNestingSheet.h"
#include "QRVKBWJournalList.h"
#include "QRVMfShapeProperties.h"
#include "QRVNaming.h"
#include "QRVSheetPart.h"
#include "QRVSmParmPublisher.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"
#include "StockParts.h"

namespace {

// A nesting whose views are built by the test sheets' build: its flat result is a copy of its input,
// and its flat extension answers both previews as a view build would.
inline constexpr const char* PreviewedNestingType = "QRVTestPreviewedNesting";
// Both view extensions are the test sheets' own types, so their build runs this nesting too, and
// whatever is bound to QRVTestSheet_ExtFP below answers for its flat view. No creation view is
// named here; the preview test counts on flat being the own view.
const QRVStartUpDeclaration previewedNesting({.type = PreviewedNestingType,
                                              .parent = "QRVZLPNesting",
                                              .foldedExtension = "QRVTestSheet_ExtFD",
                                              .flatExtension = "QRVTestSheet_ExtFP"});

// What the flat extension's previews were asked, and answer.
struct Asked {
  int criteria = 0;
  int previews = 0;
};
// The previews are reached through the dictionary, so a test holds no pointer to the object that
// answers. A single static record lets it read the calls whichever instance was asked.
Asked& Calls() {
  static Asked asked;
  return asked;
}

// The two methods return different success codes, S_FALSE and S_OK, so a test can tell an answer
// passed on from here from a code the nesting made itself.
class QRVTestNestingExtensionPreview : public virtual QRVIZLPNestingPreview, public virtual QRVISmPreview {
  QRV_CLASS(QRVTestNestingExtensionPreview, QRVBaseUnknown)
 public:
  // The lists are appended to and not emptied first. Entries left in by the caller would therefore
  // stay in front, which is how the criteria test sees whether the nesting empties them before
  // asking.
  HRESULT ComputeCriteriaPreview(QRVRawCollint& criteria, QRVListPtrQRVBody& bodies, QRVRawCollint& counts,
                                 QRVRawColldouble& ratios, QRVRawCollint& codes) override {
    ++Calls().criteria;
    // The values follow from the criterion, so a mixed-up list shows at once: criterion 2 gives
    // count 20, ratio 0.2, a null body and code 0.
    for (int criterion : {1, 2, 3}) {
      criteria.Append(criterion);
      bodies.Append(nullptr);
      counts.Append(10 * criterion);
      ratios.Append(0.1 * criterion);
      codes.Append(0);
    }
    return S_FALSE;
  }
  // The view is ignored and the body comes back null with S_OK, the reverse of the nesting's own
  // copy, which gives a body with E_FAIL.
  HRESULT BuildPreview(const QRVZLPVueDefinitions&, QRVBody_var& body) override {
    ++Calls().previews;
    body = nullptr;
    return S_OK;
  }
};
// A binding answers for one interface, so the class is bound twice. The folded extension gets
// neither.
QRV_BOA(QRVIZLPNestingPreview, QRVTestNestingExtensionPreview, "QRVTestSheet_ExtFP");
QRV_BOA(QRVISmPreview, QRVTestNestingExtensionPreview, "QRVTestSheet_ExtFP");

// The flat result of a built nesting is a clone of the part's flat pattern, its input in that view.
void CopyInputToResult(QRVISpecObject* nesting, const char* view) {
  if (std::string(view) != QRVFlatView) return;
  const QRVBody* input = QRVStoredBody(QRVStorage(nesting, view, "input").Get());
  // A failed ASSERT leaves this function but not the test that triggered the build: the nesting
  // would then have no flat result, and later checks on that result would fail as well.
  ASSERT_TRUE(input);
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVBody_var clone;
  // The result has to be a body of its own, not the input stored a second time, so that the
  // nesting's input and result stay two separate bodies.
  ASSERT_EQ(QRVBendoraTools::CloneBody(QRVMfBRepServices::GetGeoFactory(nesting), const_cast<QRVBody*>(input),
                                       clone, &topData, 0),
            S_OK);
  QRVIBodyStorage_var(QRVStorage(nesting, view, "result").Get())->SetBodyResult(clone.Get());
}

class NestingExtensions : public testing::Test {
 protected:
  // The record is static and outlives the fixture, so without this reset the counts of one test
  // would run on into the next.
  void SetUp() override { Calls() = Asked(); }

  // A nesting after the wall, built with the part by the test sheets' build.
  QRVISpecObject_var BuiltNesting() {
    // The build step is registered under the feature's name, so two nestings in one test need
    // different names to get a step each.
    const std::string name = "Nesting" + std::to_string(++_count);
    const QRVISpecObject_var nesting = _wall.Host().AddSheet(name.c_str(), PreviewedNestingType);
    // The step has to be registered before Update, because Update runs the build that calls it.
    // Registered later, the nesting would have been built without a flat result.
    QRVTestPart::On(name, QRVFlatView, CopyInputToResult);
    EXPECT_EQ(_wall.Update(), "");
    return nesting;
  }
  // A nesting without any extension.
  QRVISpecObject_var BareNesting() {
    // Instantiated straight from the catalogue's start-up, the feature is a plain QRVZLPNesting.
    // It skips AddSheet and the test type, whose declaration names the two extensions.
    return QRVICatalogManager_var(_wall.Host().Container())
        ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
        ->FindStartUp("QRVISpecObject", "QRVZLPNesting", "QRVZLPNesting", _wall.Host().Container())
        ->Instanciate("Bare", _wall.Host().Container());
  }
  QRVISpecObject_var Sheet() {
    // The counter is shared with BuiltNesting, so numbers run on across both kinds of feature: two
    // nestings and then a sheet are Nesting1, Nesting2 and Sheet3.
    return _wall.Host().AddSheet(("Sheet" + std::to_string(++_count)).c_str(), "QRVZLPNestingSheet", false);
  }

  // GoogleTest makes a new fixture object for each test, so every test has a part of its own and
  // starts numbering at 1.
  SheetPart _wall = RoundedPlate();
  int _count = 0;
};

TEST_F(NestingExtensions, PreviewOfTheOwnViewCopiesTheResultOfAnUpToDateNesting) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVISmPreview_var preview(nesting.Get());
  ASSERT_TRUE(preview);
  QRVBody* result = QRVStoredBody(QRVStorage(nesting.Get(), QRVFlatView, "result").Get());
  ASSERT_TRUE(result);
  EXPECT_VOLUME(result, 10000.0);

  // Another number, or the view the nesting was not created in, gives nothing.
  for (const auto view : {static_cast<QRVZLPVueDefinitions>(3), QRVZLPVueFolded, QRVZLPVueNone}) {
    // The body starts out as the real result, so finding it null afterwards proves that the
    // refusal emptied the output and did not merely leave it alone.
    QRVBody_var body(result);
    EXPECT_EQ(preview->BuildPreview(view, body), E_FAIL) << view;
    EXPECT_FALSE(body) << view;
  }

  // The result is handed out in a new body, and the preview still says it built none.
  QRVBody_var copy;
  // E_FAIL comes with a usable body here. A caller that looks at the code alone would throw the
  // copy away, so both have to be checked.
  EXPECT_EQ(preview->BuildPreview(QRVZLPVueFlat, copy), E_FAIL);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), result);
  EXPECT_TRUE(copy->IsCompleted());
  EXPECT_EQ(copy->GetDomainCount(), result->GetDomainCount());
  EXPECT_VOLUME(copy.Get(), 10000.0);
  EXPECT_EQ(Calls().previews, 0) << "an up-to-date nesting asks no view build";

  // Out of date, the nesting asks its first extension, whose answer it gives.
  nesting->SetUpToDate(0);
  // The S_OK can only be the extension's, since the same call on the up-to-date nesting returned
  // E_FAIL above. The counter going from 0 to 1 confirms it.
  EXPECT_EQ(preview->BuildPreview(QRVZLPVueFlat, copy), S_OK);
  EXPECT_EQ(Calls().previews, 1);
}

TEST_F(NestingExtensions, CriteriaPreviewIsTheFirstExtensionsAndNothingWithoutOne) {
  // The stale 7s and the null body below are there to be cleared; with empty lists the checks for
  // emptiness would pass even if the call did nothing.
  QRVRawCollint criteria{7}, counts, codes{7};
  QRVRawColldouble ratios;
  QRVListPtrQRVBody bodies;
  bodies.Append(nullptr);

  const QRVIZLPNestingPreview_var bare(BareNesting().Get());
  ASSERT_TRUE(bare);
  // Having no extension to ask is not a failure: the call succeeds with empty lists, so a caller
  // has to look at the sizes to know that there is nothing to show.
  EXPECT_EQ(bare->ComputeCriteriaPreview(criteria, bodies, counts, ratios, codes), S_OK);
  EXPECT_TRUE(criteria.IsEmpty());
  EXPECT_TRUE(bodies.IsEmpty());
  EXPECT_TRUE(codes.IsEmpty());

  const QRVIZLPNestingPreview_var built(BuiltNesting().Get());
  // The call on the bare nesting emptied the list, so a stale entry is put back. If it were not
  // cleared again, the result would read 7, 1, 2, 3.
  criteria.Append(7);
  EXPECT_EQ(built->ComputeCriteriaPreview(criteria, bodies, counts, ratios, codes), S_FALSE)
      << "the extension's own code";
  EXPECT_EQ(Calls().criteria, 1);
  EXPECT_EQ(criteria, (QRVRawCollint{1, 2, 3})) << "emptied before the extension fills it";
  EXPECT_EQ(counts, (QRVRawCollint{10, 20, 30}));
  EXPECT_EQ(bodies.Size(), 3);
}

TEST_F(NestingExtensions, BuildDataKeepsCopiesOfTheResultsAndOfTheJournal) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVIZLPNestingBuildData_var data(nesting.Get());
  ASSERT_TRUE(data);

  QRVListValQRVMathTransformation transformations;
  transformations.Append(QRVMathTransformation());
  transformations.Append(QRVMathTransformation(QRVMathVector(105, 0, 0)));
  EXPECT_EQ(data->SetNestingResults(transformations, {2, 1}, {1, 2}, {1, 0}), S_OK);
  // Emptying the caller's list after handing it over shows that the build data holds its own copy:
  // the two transformations must still come back.
  transformations.RemoveAll();
  // The 9 must be gone after the read, which shows that the getter replaces the contents of the
  // lists and does not append to them.
  QRVRawCollint kinds{9}, firsts, seconds;
  EXPECT_EQ(data->GetNestingResults(transformations, kinds, firsts, seconds), S_OK);
  ASSERT_EQ(transformations.Size(), 2);
  EXPECT_NEAR(transformations[2].GetVectorTranslation().GetX(), 105, 1e-12);
  EXPECT_EQ(kinds, (QRVRawCollint{2, 1}));
  EXPECT_EQ(firsts, (QRVRawCollint{1, 2}));
  EXPECT_EQ(seconds, (QRVRawCollint{1, 0}));

  // The journal is duplicated: the original may go, the copy stays the build data's.
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // Declared outside the block below, so that the pointer handed out can still be read once the
  // journal it was copied from is destroyed. The test never deletes it, as the journal belongs to
  // the build data.
  QRVKBWJournalList* held = nullptr;
  const std::vector<QRVFace*> faces =
      FacesOf(*QRVStoredBody(QRVStorage(_wall.Wall(), QRVFlatView, "result").Get()));
  {
    QRVKBWJournalList journal(configuration.Get());
    // One entry per face makes the expected count known, so it can be checked again from the
    // number of faces when the source journal no longer exists.
    for (QRVFace* face : faces) journal.ReportKeeping(face);
    EXPECT_EQ(data->SetJournal(&journal), S_OK);
    data->GetJournal(held);
    ASSERT_TRUE(held);
    EXPECT_NE(held, &journal);
    EXPECT_EQ(held->GetEntryCount(), journal.GetEntryCount());
    EXPECT_EQ(held->GetSoftwareConfiguration(), configuration.Get());
  }
  // The source journal went out of scope with the block. Had the build data kept the caller's
  // pointer, this line would read a destroyed object.
  EXPECT_EQ(held->GetEntryCount(), static_cast<int>(faces.size()));

  // A journal made for the build data alone is held itself, in place of the copy, until it is dropped.
  auto made = std::make_unique<QRVKBWJournalList>(configuration.Get());
  made->ReportKeeping(faces.front());
  // The address is taken before the move, which leaves the unique_ptr empty. It is needed to check
  // that the very same object is held, and not a duplicate as with SetJournal.
  QRVKBWJournalList* const adopted = made.get();
  EXPECT_EQ(data->AdoptJournal(std::move(made)), S_OK);
  // The pointer is fetched again because adopting replaced the earlier copy, so the old value must
  // not be used any more.
  data->GetJournal(held);
  EXPECT_EQ(held, adopted);
  EXPECT_EQ(held->GetEntryCount(), 1);

  EXPECT_EQ(data->SetJournal(nullptr), S_OK);
  data->GetJournal(held);
  EXPECT_FALSE(held) << "a null journal drops the copy";

  QRVKBWJournalList journal(configuration.Get());
  // A journal is set once more because the null one above left nothing to drop, and Clean would
  // then pass without doing anything.
  data->SetJournal(&journal);
  EXPECT_EQ(data->Clean(), S_OK);
  data->GetJournal(held);
  EXPECT_FALSE(held);
  // The lists still hold the two results read earlier, so they are empty afterwards only if Clean
  // dropped the stored data and the getter overwrote them.
  data->GetNestingResults(transformations, kinds, firsts, seconds);
  EXPECT_TRUE(transformations.IsEmpty() && kinds.IsEmpty() && firsts.IsEmpty() && seconds.IsEmpty());
}

// A generative copy reports the graphic properties on the own view's extension from level 386 on, and
// with the translation rule before.
TEST_F(NestingExtensions, GraphicBehaviourFollowsTheNestingsLevel) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVIZLPGraphicPropBehavior_var graphics(nesting.Get());
  ASSERT_TRUE(graphics);
  const QRVISpecObject_var flat = QRVStorage(nesting.Get(), QRVFlatView, "result");
  QRVISpecObject_var own, folded;
  // Extensions are told apart by type: one derived from ZLP_BaseExtensionFD is the folded one, and
  // anything else is taken as the own view's. Both must turn up, or the checks below would ask
  // about null.
  for (const QRVISpecObject_var& extension : QRVIZLPBaseComponent_var(nesting.Get())->ListExtensions())
    (extension->IsSubTypeOf("ZLP_BaseExtensionFD") ? folded : own) = extension;
  ASSERT_TRUE(own && folded);

  struct Case {
    short level;
    unsigned char translate, onOwn, onFolded;
  };
  // 385 and 386 lie on either side of the change, and 400 shows that the new rule holds further
  // on. The two answers swap: translation 1 and own view 0 at 385, then 0 and 1 from 386.
  for (const Case& c : {Case{385, 1, 0, 0}, Case{386, 0, 1, 0}, Case{400, 0, 1, 0}}) {
    // The level is rewritten on the same nesting without a new build, so the behaviour has to read
    // it at each question and may not keep the one it first saw.
    StoreAtLevel(nesting, c.level);
    // 9 is neither of the two valid answers, so an output that was never written would show.
    unsigned char answer = 9;
    EXPECT_EQ(graphics->IsGenerCopyReportWithTranslateRule(answer), S_OK);
    EXPECT_EQ(answer, c.translate) << c.level;
    EXPECT_EQ(graphics->IsGenerCopyReportOnFeatureTopoStorage(own, answer), S_OK);
    EXPECT_EQ(answer, c.onOwn) << c.level << ": the flat extension, the nesting's own view";
    // The answer is deliberately not reset: at level 386 it still holds the 1 of the own
    // extension, so the 0 expected here has to be written by this call.
    graphics->IsGenerCopyReportOnFeatureTopoStorage(folded, answer);
    EXPECT_EQ(answer, c.onFolded) << c.level;
    graphics->IsGenerCopyReportOnFeatureTopoStorage(flat, answer);
    EXPECT_EQ(answer, 0) << c.level << ": a storage is no extension";
    answer = 9;
    // A null extension is an error, unlike a feature that is no extension, yet the output is still
    // set to 0 and the 9 does not survive.
    EXPECT_EQ(graphics->IsGenerCopyReportOnFeatureTopoStorage(nullptr, answer), E_FAIL);
    EXPECT_EQ(answer, 0);
  }

  // A generative copy takes the nesting as it is, whatever it is asked about.
  const QRVIMmiGenerCopyBehavior_var copy(nesting.Get());
  int behavior = 0;
  EXPECT_EQ(copy->GetBehavior(nullptr, behavior), S_OK);
  EXPECT_EQ(behavior, 1);
}

// Each tie adapter answers one interface of the nesting: one adapter per nesting, an extension of it
// that counts its references on the nesting.
TEST_F(NestingExtensions, EachInterfaceIsAnsweredByItsOwnTieAdapterMadeOncePerNesting) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVISpecObject_var other = BuiltNesting();
  struct Case {
    const QRVInterfaceId& interfaceId;
    const char* adapter;
  };
  for (const Case& c :
       {Case{QRVIAllowUserInfo::ClassId(), "TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher"},
        Case{QRVIParmPublisher::ClassId(), "TIEQRVIParmPublisherQRVEZLPNestingParmPublisher"},
        Case{QRVIMechanicalActivity::ClassId(), "TIEQRVIMechanicalActivityQRVZLPNestingMfProperties"},
        Case{QRVIMechanicalProperties::ClassId(), "TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties"}}) {
    const auto adapterOf = [&](const QRVISpecObject_var& feature) -> QRVBaseUnknown* {
      void* out = nullptr;
      EXPECT_EQ(feature->QueryInterface(c.interfaceId, &out), S_OK) << c.adapter;
      // The query proves that the interface is answered, while the dictionary gives the adapter
      // object behind it, whose class name and address can be compared.
      QRVBaseUnknown* adapter = QRVDictionary::Answer(feature.Get(), c.interfaceId);
      // The query added a reference, which the adapter counts on the nesting, so releasing the
      // feature gives it back. The pointer returned is borrowed and lives as long as the nesting.
      if (out) feature->Release();
      return adapter;
    };
    QRVBaseUnknown* adapter = adapterOf(nesting);
    ASSERT_TRUE(adapter) << c.adapter;
    EXPECT_STREQ(adapter->GetMetaObject()->ClassName(), c.adapter);
    EXPECT_EQ(adapter->GetImpl(), nesting->GetImpl()) << c.adapter << " is an extension of the nesting";
    EXPECT_EQ(adapterOf(nesting), adapter) << c.adapter << ": made once";
    QRVBaseUnknown* another = adapterOf(other);
    EXPECT_NE(another, adapter) << c.adapter;
    EXPECT_STREQ(another->GetMetaObject()->ClassName(), c.adapter);

    // The count is read after all the queries, so that the adapter's AddRef and Release are the
    // only changes between here and the last check.
    const ULONG before = nesting->GetImpl()->ReferenceCount();
    EXPECT_EQ(adapter->AddRef(), before + 1) << c.adapter << " counts on the nesting";
    EXPECT_EQ(nesting->GetImpl()->ReferenceCount(), before + 1);
    adapter->Release();
    EXPECT_EQ(nesting->GetImpl()->ReferenceCount(), before);
  }
}

// Made alone, outside any nesting, an adapter has no implementation to pass to: it gives nothing and
// fails.
extern "C" QRVBaseUnknown* CreateTIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher();
extern "C" QRVBaseUnknown* CreateTIEQRVIParmPublisherQRVEZLPNestingParmPublisher();
extern "C" QRVBaseUnknown* CreateTIEQRVIMechanicalActivityQRVZLPNestingMfProperties();
extern "C" QRVBaseUnknown* CreateTIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties();

TEST(NestingTieAdapters, CreatorsMakeTheAdaptersWhichFailWithoutANesting) {
  QRVBaseUnknown_var info, publisher, activity, properties;
  // Adopt takes over the reference that the creator returns without adding one, so each adapter is
  // released when its variable goes.
  info.Adopt(CreateTIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher());
  publisher.Adopt(CreateTIEQRVIParmPublisherQRVEZLPNestingParmPublisher());
  activity.Adopt(CreateTIEQRVIMechanicalActivityQRVZLPNestingMfProperties());
  properties.Adopt(CreateTIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties());
  EXPECT_STREQ(info->GetMetaObject()->ClassName(), "TIEQRVIAllowUserInfoQRVEZLPNestingParmPublisher");
  EXPECT_STREQ(publisher->GetMetaObject()->ClassName(), "TIEQRVIParmPublisherQRVEZLPNestingParmPublisher");
  EXPECT_STREQ(activity->GetMetaObject()->ClassName(), "TIEQRVIMechanicalActivityQRVZLPNestingMfProperties");
  EXPECT_STREQ(properties->GetMetaObject()->ClassName(),
               "TIEQRVIMechanicalPropertiesQRVZLPNestingMfProperties");

  const QRVIAllowUserInfo_var user(info.Get());
  ASSERT_TRUE(user);
  // The setters return no code, so the loss shows only by reading back: the comment is empty and
  // there are no links.
  user->SetComment("lost");
  user->AddURL("file:///lost");
  EXPECT_EQ(user->GetComment(), QRVUnicodeString(""));
  EXPECT_EQ(user->GetURLs().Size(), 0);
  QRVUnicodeString name("stale");
  EXPECT_EQ(user->GetNameOfURL("file:///lost", name), E_FAIL);
  EXPECT_EQ(name, QRVUnicodeString(""));
  EXPECT_EQ(user->RemoveURL(1), E_FAIL);

  const QRVIParmPublisher_var parameters(publisher.Get());
  ASSERT_TRUE(parameters);
  QRVListValQRVBaseUnknown_var children;
  parameters->GetDirectChildren(nullptr, children);
  EXPECT_TRUE(children.IsEmpty());
  // This visitor would answer S_OK to any child, so the E_FAIL below has to come from the adapter
  // and not from the visit.
  struct Counting : QRVIParmVisitor {
    HRESULT Visit(QRVBaseUnknown*) override { return S_OK; }
  } visitor;
  EXPECT_EQ(parameters->VisitChildren(&visitor, 0), E_FAIL);

  EXPECT_EQ(QRVIMechanicalActivity_var(activity.Get())->ReactWhenInActivated(), E_FAIL);
  EXPECT_EQ(QRVIMechanicalActivity_var(activity.Get())->ReactWhenActivated(), E_FAIL);
  // InActivate has no code to check either; the state read next stays 0 because there is no
  // feature to change.
  QRVIMechanicalProperties_var(properties.Get())->InActivate();
  EXPECT_EQ(QRVIMechanicalProperties_var(properties.Get())->IsInactive(), 0);
}

// A publisher of any sheet feature, with nothing of its own removed, made on a nesting to compare with.
class QRVTestSheetParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVTestSheetParmPublisher, QRVSmParmPublisher)
 public:
  // Nothing is taken out of what the base class collects. If the nesting's publisher gives the
  // same list, it removes nothing either.
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}
};
// The class is bound under its own identifier instead of QRVIParmPublisher, so it sits on the same
// nesting without taking the place of the publisher under test.
const QRVBinding<QRVTestSheetParmPublisher, QRVTestSheetParmPublisher> testSheetPublisher{
    [] { return static_cast<QRVBaseUnknown*>(new QRVTestSheetParmPublisher); }, {PreviewedNestingType}};

TEST_F(NestingExtensions, PublishesWhatAnySheetFeaturePublishes) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVIParmPublisher_var publisher(nesting.Get());
  ASSERT_TRUE(publisher);
  auto* base = dynamic_cast<QRVTestSheetParmPublisher*>(
      QRVDictionary::Answer(nesting.Get(), QRVTestSheetParmPublisher::ClassId()));
  ASSERT_TRUE(base);
  QRVICkeParm_var x, y;
  QRVIZLPNesting_var(nesting.Get())->GetDimensionsParm(x, y);
  ASSERT_TRUE(x && y);

  for (const char* interfaceName : {static_cast<const char*>(nullptr), "QRVICkeParm"}) {
    QRVListValQRVBaseUnknown_var children, expected;
    publisher->GetDirectChildren(interfaceName, children);
    base->GetDirectChildren(interfaceName, expected);
    // The sizes are asserted because the loop reads both lists by the same index and would
    // otherwise run past the end of the shorter one.
    ASSERT_EQ(children.Size(), expected.Size()) << (interfaceName ? interfaceName : "all");
    for (int i = 1; i <= children.Size(); ++i) EXPECT_TRUE(children[i] == expected[i]) << i;
    // Locate gives a position counted from 1, and 0 for an object that is not in the list.
    EXPECT_GE(children.Locate(QRVBaseUnknown_var(x.Get())), 1)
        << "the sheet's size is a parameter of the nesting";
    EXPECT_GE(children.Locate(QRVBaseUnknown_var(y.Get())), 1);
    EXPECT_EQ(children.Locate(QRVBaseUnknown_var(QRVStorage(nesting.Get(), QRVFlatView, "result").Get())), 0)
        << "its storages are not";
  }
  EXPECT_EQ(publisher->GetRelativeName(x.Get()), base->GetRelativeName(x.Get()));
  EXPECT_NE(publisher->GetRelativeName(x.Get()), QRVUnicodeString(""));

  // A visit meets the children in their order, and ends with the visitor's code.
  struct Recording : QRVIParmVisitor {
    QRVListValQRVBaseUnknown_var met;
    HRESULT Visit(QRVBaseUnknown* child) override {
      met.Append(QRVBaseUnknown_var(child));
      // The second child is answered with S_FALSE. If the visit went on regardless, a third child
      // would be recorded and the later code would be S_OK, so both the count and the code would
      // give it away.
      return met.Size() == 2 ? S_FALSE : S_OK;
    }
  } visitor;
  QRVListValQRVBaseUnknown_var all;
  publisher->GetDirectChildren(nullptr, all);
  // With fewer than two children the visitor would never answer S_FALSE, and the checks below
  // would say nothing about stopping.
  ASSERT_GE(all.Size(), 2);
  EXPECT_EQ(publisher->VisitChildren(&visitor, 0), S_FALSE);
  ASSERT_EQ(visitor.met.Size(), 2);
  EXPECT_TRUE(visitor.met[1] == all[1] && visitor.met[2] == all[2]);
  EXPECT_EQ(publisher->VisitChildren(nullptr, 0), E_FAIL);
}

// The user's comment and links live in the nesting's one publisher: a second query finds them, another
// nesting has its own.
TEST_F(NestingExtensions, UserInformationIsTheNestingsOwn) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVISpecObject_var other = BuiltNesting();
  const QRVIAllowUserInfo_var info(nesting.Get());
  ASSERT_TRUE(info);
  info->SetComment("laid out by hand");
  // A link added without a name is listed under its own address, which the lookup of the name of
  // sheet.pdf relies on further down.
  info->AddURL("file:///sheet.pdf");
  info->SetURL("file:///grain.pdf", "grain");
  info->AddURL("file:///old.pdf");

  const QRVIAllowUserInfo_var again(nesting.Get());
  EXPECT_EQ(again->GetComment(), QRVUnicodeString("laid out by hand"));
  ASSERT_EQ(again->GetURLs().Size(), 3);
  EXPECT_EQ(again->GetNameOfURLs()[2], QRVUnicodeString("grain"));
  QRVUnicodeString text;
  EXPECT_EQ(again->GetURL("grain", text), S_OK);
  EXPECT_EQ(text, QRVUnicodeString("file:///grain.pdf"));
  EXPECT_EQ(again->GetNameOfURL("file:///sheet.pdf", text), S_OK);
  EXPECT_EQ(text, QRVUnicodeString("file:///sheet.pdf"));
  // Position 3 is old.pdf, the last of the three, so removing it leaves the others in place. After
  // grain goes by name, its address is no longer found and the third removal fails.
  EXPECT_EQ(again->RemoveURL(3), S_OK);
  EXPECT_EQ(again->RemoveURLByName("grain"), S_OK);
  EXPECT_EQ(again->RemoveURL("file:///grain.pdf"), E_FAIL);
  // This reads through the first pointer although the removals went through the second, so both
  // must reach the same data.
  ASSERT_EQ(info->GetURLs().Size(), 1);
  EXPECT_EQ(info->GetURLs()[1], QRVUnicodeString("file:///sheet.pdf"));

  const QRVIAllowUserInfo_var elsewhere(other.Get());
  EXPECT_EQ(elsewhere->GetComment(), QRVUnicodeString(""));
  EXPECT_EQ(elsewhere->GetURLs().Size(), 0);
}

TEST_F(NestingExtensions, DeactivatingDropsTheSheetsResultAndOnlyThat) {
  const QRVISpecObject_var lone = BuiltNesting();
  const QRVIMechanicalProperties_var loneActivity(lone.Get());
  ASSERT_TRUE(loneActivity);
  loneActivity->InActivate();
  EXPECT_EQ(loneActivity->IsInactive(), 1) << "without a sheet only the feature changes";
  EXPECT_EQ(QRVIMechanicalActivity_var(lone.Get())->ReactWhenInActivated(), S_OK);
  loneActivity->Activate();
  EXPECT_EQ(loneActivity->IsInactive(), 0);

  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVISpecObject_var sheet = Sheet();
  ASSERT_EQ(QRVIZLPNesting_var(nesting.Get())->SetNestingSheet(sheet), S_OK);
  const auto showOutline = [&] {
    QRVBody* outline = _wall.Host().Factory()->CreateBody();
    QRVIBodyStorage_var(sheet.Get())->SetBodyResult(outline);
    // The sheet is marked out of date on purpose. When it later reads as up to date, the nesting's
    // reaction must have done it.
    sheet->SetUpToDate(0);
    return outline;
  };
  QRVBody* outline = showOutline();

  // Activating again leaves the sheet alone: its next build shows the outline again.
  QRVIMechanicalProperties_var(nesting.Get())->Activate();
  EXPECT_EQ(QRVIGeometricalElement_var(sheet.Get())->GetBodyResult(), outline);
  EXPECT_EQ(QRVIMechanicalActivity_var(nesting.Get())->ReactWhenActivated(), S_OK);
  EXPECT_EQ(QRVIGeometricalElement_var(sheet.Get())->GetBodyResult(), outline);

  QRVIMechanicalProperties_var(nesting.Get())->InActivate();
  EXPECT_EQ(QRVIMechanicalProperties_var(nesting.Get())->IsInactive(), 1);
  EXPECT_FALSE(QRVIGeometricalElement_var(sheet.Get())->GetBodyResult()) << "the outline is dropped";
  EXPECT_EQ(sheet->IsUpToDate(), 1) << "and the sheet stands up to date without it";

  // The nesting's own reaction, asked directly, does the same.
  QRVIMechanicalProperties_var(nesting.Get())->Activate();
  // The deactivation above dropped the outline, so a new one is needed. The reaction is then
  // called directly while the nesting itself stays active.
  showOutline();
  EXPECT_EQ(QRVIMechanicalActivity_var(nesting.Get())->ReactWhenInActivated(), S_OK);
  EXPECT_FALSE(QRVIGeometricalElement_var(sheet.Get())->GetBodyResult());
  EXPECT_EQ(sheet->IsUpToDate(), 1);
}

TEST_F(NestingExtensions, SheetNamesItsNestingWithoutOwningIt) {
  const QRVISpecObject_var nesting = BuiltNesting();
  const QRVISpecObject_var other = BuiltNesting();
  const QRVIZLPNestingSheet_var sheet(Sheet().Get());
  ASSERT_TRUE(sheet);
  // The output starts as a real nesting, so the null expected next shows that a sheet without a
  // link clears it.
  QRVISpecObject_var linked(nesting);
  EXPECT_EQ(sheet->GetNesting(linked), S_OK);
  EXPECT_FALSE(linked) << "a new sheet names none";

  EXPECT_EQ(sheet->SetNesting(nesting), S_OK);
  // Naming the same nesting twice is accepted and leaves the link as it was.
  EXPECT_EQ(sheet->SetNesting(nesting), S_OK);
  sheet->GetNesting(linked);
  EXPECT_TRUE(linked == nesting);
  EXPECT_NE(nesting->GetFather(), QRVISpecObject_var(sheet.Get())) << "no aggregation under the sheet";
  // Another nesting replaces the first directly; the link need not be cleared in between.
  EXPECT_EQ(sheet->SetNesting(other), S_OK);
  sheet->GetNesting(linked);
  EXPECT_TRUE(linked == other);

  EXPECT_EQ(sheet->SetNesting(nullptr), S_OK);
  sheet->GetNesting(linked);
  EXPECT_FALSE(linked);
  const QRVISpecAttrAccess_var access(sheet.Get());
  // A null nesting must unset the attribute and not store an empty value in it. GetNesting gives
  // null either way, so the attribute's state is read directly.
  EXPECT_EQ(access->GetAttrState(access->GetAttrKey("ZLPNestingSheetNesting")), QRVAttrUnset);
}

}  // namespace
