// The model services that frame every feature build: the bodies of its inputs, its configuration and
// level, and the procedural report that hands its result and journal to the naming.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "QRVBendoraTools.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWOutput.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVTestPart.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"

namespace {

// Takes ownership of the operator and destroys it on return, so the body handed back must outlive
// it; callers hold it as a plain pointer or put it in a handle. A nonzero Run is recorded as a
// failure without stopping, and GetResult is still called.
template <class Operator>
QRVBody* RunOperator(Operator* made) {
  std::unique_ptr<Operator> op(made);
  EXPECT_EQ(op->Run(), 0);
  return op->GetResult();
}

QRVBody* Body(QRVISpecObject* storage) { return QRVIGeometricalElement_var(storage)->GetBodyResult(); }

// A null pointer is appended like the others and keeps its position. Inputs({nullptr}) therefore
// has size 1 and needs one key, which is how a feature without a real input still reports a
// non-empty list.
QRVListValQRVBaseUnknown_var Inputs(std::initializer_list<QRVBaseUnknown*> inputs) {
  QRVListValQRVBaseUnknown_var list;
  for (QRVBaseUnknown* input : inputs) list.Append(QRVBaseUnknown_var(input));
  return list;
}

// The report compares the number of keys with the number of inputs, so only the count matters to
// these tests and each position gets the same key.
QRVListValQRVUnicodeString Keys(int count) {
  QRVListValQRVUnicodeString keys;
  for (int i = 0; i < count; ++i) keys.Append(QRVUnicodeString("MfKeyNone"));
  return keys;
}

// A plate of 100 x 60 x 2 built as a sheet feature builds: the configuration first, the skin made in
// the folded view and cloned into the flat one, each view thickening its own skin, and every body handed
// to the naming through a procedural report.
class ModelTools : public ::testing::Test {
 protected:
  // Only registers the two builders; nothing is built until a test calls part.Update(). A test
  // that needs empty storages can therefore still replace the builders with empty ones before
  // updating.
  void SetUp() override {
    plate = part.AddSheet("Plate");
    for (const char* view : {QRVFoldedView, QRVFlatView})
      QRVTestPart::On("Plate", view,
                      [this](QRVISpecObject* feature, const char* built) { BuildPlate(feature, built); });
  }

  // Reports the body on the storage with the inputs; the journal goes to the report.
  HRESULT Report(QRVISpecObject* storage, QRVBody* body, QRVSoftwareConfiguration* configuration,
                 std::unique_ptr<QRVKBWJournalList>& journal, const QRVListValQRVBaseUnknown_var& first,
                 const QRVListValQRVBaseUnknown_var& second = {}) {
    const QRVTopData data(configuration, journal.get());
    // The key lists are sized from the input lists, so they can't fall out of step here. The 1
    // after the last key arguments is the topological-report flag, which
    // AReportFailsOnItsArgumentsBeforeTouchingTheStorage tries both ways.
    const HRESULT code = QRVBendoraTools::CreateProcReport(
        QRVIMfProcReport_var(storage), part.Container(), QRVISpecObject_var(storage), QRVBody_var(body),
        &data, first, Keys(first.Size()), {}, second, Keys(second.Size()), {}, 1, 0, 0);
    // On success the report keeps the journal, so the unique_ptr must let go of it or it would be
    // deleted twice. On failure it stays with the caller, whose pointer frees it.
    if (SUCCEEDED(code)) journal.release();
    return code;
  }

  // Runs once per view, folded first. An ASSERT in here leaves only this function, so a failed
  // step skips the rest of the view's build, including the storing of the configuration.
  void BuildPlate(QRVISpecObject* feature, const char* view) {
    const QRVISpecObject_var self(feature);
    QRVSoftwareConfiguration_var configuration;
    QRVBendoraTools::GetClosedConfigIfPossible(self, 1, configuration);
    levels.push_back(QRVBendoraTools::GetLevel(configuration));
    QRVSoftwareConfiguration_var own;
    int justMade = -1;
    // Asked before anything is stored in this run. The folded build gets 1 because the
    // configuration has just been made; the flat build gets 0 because the folded one stored its
    // own at the end.
    QRVBendoraTools::GetConfiguration(self, own, justMade);
    justMadeAtBuild.push_back(justMade);

    QRVGeoFactory* factory = part.Factory();
    auto journal = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData data(configuration, journal.get());
    QRVBody_var skin;
    QRVListValQRVBaseUnknown_var shapeInputs;
    // Wrapping one side in a string_view compares the characters; two plain char pointers would
    // compare addresses.
    if (std::string_view(view) == QRVFoldedView) {
      const QRVSurLimits limits{0, 100, 0, 60};
      skin = RunOperator(QRVCreateTopSkin(factory, &data, factory->CreatePlane(QRVMathPlane()), &limits));
      int border = 0;
      for (QRVCell* edge : skin->GetAllCells(1)) {
        // The border edges have no parent cell, so the number in the info is what tells them
        // apart. The increment comes first, which numbers the four edges of the rectangle 1 to 4.
        const QRVKBWJournalInfo info(++border);
        journal->ReportCreation({}, edge, &info);
      }
      // A report with no inputs at all is refused, so the skin that starts the chain passes one
      // null input.
      shapeInputs = Inputs({nullptr});
    } else {
      QRVBody_var folded;
      // Reads the shape that the folded build has already put on its storage, so the flat view
      // can't be built first.
      ASSERT_EQ(QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, QRVFoldedView, "shape"), folded), S_OK);
      // The final 1 journals the cloned cells as modifications of the folded ones instead of
      // creations. The folded shape is then given as the report's input, so the journal's parents
      // and the input agree.
      ASSERT_EQ(QRVBendoraTools::CloneBody(factory, folded, skin, &data, 1), S_OK);
      shapeInputs = Inputs({QRVStorage(feature, QRVFoldedView, "shape").Get()});
    }
    ASSERT_EQ(Report(QRVStorage(feature, view, "shape"), skin, configuration, journal, shapeInputs), S_OK);

    // The first journal now belongs to the shape's report and its pointer is empty, so the
    // thickening needs a list of its own.
    auto thick = std::make_unique<QRVKBWJournalList>(configuration);
    QRVTopData thickData(configuration, thick.get());
    QRVBody* solid = RunOperator(QRVCreateTopPrism(factory, &thickData, skin, {0, 0, 1}, 0, 2));
    for (QRVCell* face : solid->GetAllCells(2)) {
      const QRVMathBox box = face->GetBoundingBox();
      // Only a face lying flat in z has a box without height. The four sides run from z = 0 to z =
      // 2 and stay untyped; the face at 0 is below 1 and becomes the bottom, the one at 2 the top.
      if (box.GetHigh().GetZ() - box.GetLow().GetZ() < 1e-9)
        QRVSmExtractTools::SetFaceType(static_cast<QRVFace*>(face),
                                       box.GetLow().GetZ() < 1 ? QRVSmBottomFace : QRVSmTopFace);
    }
    // The input is the shape's storage, not the skin body, so the solid's names are built on those
    // the first report has just made.
    ASSERT_EQ(Report(QRVStorage(feature, view, "result"), solid, configuration, thick,
                     Inputs({QRVStorage(feature, view, "shape").Get()})),
              S_OK);
    QRVBendoraTools::StoreConfiguration(self, configuration, 0);
  }

  QRVTestPart part;
  QRVISpecObject_var plate;
  // One entry per view in the order of building, filled by BuildPlate during part.Update(). Both
  // vectors stay empty in tests that replace the builders.
  std::vector<short> levels;
  std::vector<int> justMadeAtBuild;
};

}  // namespace

TEST_F(ModelTools, ABuildFramedByTheToolsNamesEveryCellAndMatchesItsViews) {
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(levels, (std::vector<short>{400, 400}));
  EXPECT_EQ(justMadeAtBuild, (std::vector<int>{1, 0})) << "the folded build stores the configuration";
  QRVSoftwareConfiguration_var stored;
  int justMade = -1;
  // Asking again after the update finds the stored configuration, hence 0 and not 1.
  EXPECT_EQ(QRVBendoraTools::GetConfiguration(plate, stored, justMade), S_OK);
  EXPECT_EQ(justMade, 0);

  for (const char* role : {"shape", "result"}) {
    QRVISpecObject_var folded = QRVStorage(plate, QRVFoldedView, role);
    QRVISpecObject_var flat = QRVStorage(plate, QRVFlatView, role);
    QRVBrpScope* scope = QRVMfGetScope(flat);
    ASSERT_TRUE(scope && QRVMfGetScope(folded)) << role;
    EXPECT_EQ(scope->GetOrphanCount(), 0) << role << ": the journal reached the naming";
    for (QRVCell* face : Body(folded)->GetAllCells(2)) {
      QRVListPtrQRVCell same;
      EXPECT_EQ(QRVMfBRepServices::GetCellsOfSameLabel(face, folded, flat, same), 1) << role;
      // The count above is checked without stopping the test, so an empty list has to be kept from
      // the access to its first element. These lists count from 1.
      if (!same.IsEmpty()) {
        EXPECT_NE(same[1], face) << role << ": each view has cells of its own";
      }
    }
  }
  // Top, bottom and four sides.
  EXPECT_EQ(Body(QRVStorage(plate, QRVFlatView, "result"))->GetAllCells(2).Size(), 6);
}

TEST_F(ModelTools, TheBodyOfAnInputASelectionAnEmptyStorageAndALostSelection) {
  QRVISpecObject_var next = part.AddSheet("Next");
  QRVBody_var input;
  // Starts as a failure code, so that a builder that never ran can't pass for a successful one.
  HRESULT inputCode = E_UNEXPECTED;
  // The input is read while Next is being built, since that is the moment a feature looks up its
  // predecessor's result. The builder stores no body, which leaves the "shape" storage empty for
  // the check further down.
  QRVTestPart::On("Next", QRVFoldedView, [&](QRVISpecObject* feature, const char* view) {
    inputCode = QRVBendoraTools::GetBodyFromSpec(QRVStorage(feature, view, "input"), input);
  });
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(inputCode, S_OK);
  EXPECT_EQ(input.Get(), Body(QRVStorage(plate, QRVFoldedView, "result")))
      << "the input is the previous result";

  // An extension answers with its result's body.
  QRVBody_var ofExtension;
  const QRVISpecObject_var extension = QRVIZLPBaseComponent_var(plate.Get())->ListExtensions()[1];
  EXPECT_EQ(QRVBendoraTools::GetBodyFromSpec(extension, ofExtension), S_OK);
  EXPECT_EQ(ofExtension.Get(), Body(QRVStorage(plate, QRVFoldedView, "result")));

  // A feature whose body result is empty succeeds with no body.
  QRVBody_var empty;
  EXPECT_EQ(QRVBendoraTools::GetBodyFromSpec(QRVStorage(next, QRVFoldedView, "shape"), empty), S_OK);
  EXPECT_FALSE(empty);
  // Something that holds no body at all fails.
  EXPECT_LT(QRVBendoraTools::GetBodyFromSpec(QRVISpecObject_var(part.SheetThickness().Get()), empty), 0);

  QRVISpecObject_var result = QRVStorage(plate, QRVFoldedView, "result");
  QRVCell* top = nullptr;
  // The lower end of the box is enough here: the sides and the bottom start at z = 0, so only the
  // top face has its low z at 2.
  for (QRVCell* face : Body(result)->GetAllCells(2))
    if (std::fabs(face->GetBoundingBox().GetLow().GetZ() - 2) < 1e-9) top = face;
  ASSERT_TRUE(top);
  QRVISpecObject_var selection = QRVIFeaturize_var(QRVBRepDecode(top, result).Get())->Featurize();
  QRVBody_var picked;
  // 7 is neither of the values a flag would be given, so finding it unchanged proves that the call
  // wrote nothing for a body that doesn't raise it.
  unsigned char polyhedral = 7;
  EXPECT_EQ(QRVBendoraTools::GetBodyFromSpec(selection, picked, &polyhedral), S_OK);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->GetAllCells(2), QRVListPtrQRVCell{top}) << "the very face of the result";
  EXPECT_EQ(polyhedral, 7) << "the flag is only ever raised";

  // Comes last because it empties the storage the checks above read. The selection was made while
  // the body existed and now points to an element that can't be resolved.
  QRVIBodyStorage_var(result.Get())->DeleteBodyAndScope();
  QRVBody_var lost;
  EXPECT_LT(QRVBendoraTools::GetBodyFromSpec(selection, lost), 0) << "a selected element without a body";
  EXPECT_FALSE(lost);
}

TEST_F(ModelTools, AReportFailsOnItsArgumentsBeforeTouchingTheStorage) {
  // Empty builders let the update succeed while leaving no body on the storages. Without them the
  // check that a refused report stores nothing would find the plate's solid there.
  QRVTestPart::On("Plate", QRVFoldedView, {});
  QRVTestPart::On("Plate", QRVFlatView, {});
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var storage = QRVStorage(plate, QRVFoldedView, "result");
  QRVGeoFactory* factory = part.Factory();
  QRVTopData quiet;
  QRVBody_var body = RunOperator(QRVCreateTopVertex(factory, &quiet, QRVMathPoint(1, 2, 3)));
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  const QRVIMfProcReport_var report(storage.Get());
  const QRVListValQRVBaseUnknown_var one = Inputs({plate.Get()});

  // The flags say which arguments are really passed, and the key counts are kept apart from the
  // input lists so that a row can make them disagree.
  struct Case {
    const char* what;
    bool report, body, configuration, journal;
    QRVListValQRVBaseUnknown_var first;
    int firstKeys;
    QRVListValQRVBaseUnknown_var second;
    int secondKeys;
  };
  // Each row breaks one condition. "No inputs" has zero keys for zero inputs, so its lists are in
  // step and it can fail only for being empty; "second keys out of step" has one second input and
  // no key.
  const Case cases[] = {
      {"no report", false, true, true, true, one, 1, {}, 0},
      {"no body", true, false, true, true, one, 1, {}, 0},
      {"no configuration", true, true, false, true, one, 1, {}, 0},
      {"no journal", true, true, true, false, one, 1, {}, 0},
      {"first keys out of step", true, true, true, true, one, 2, {}, 0},
      {"second keys out of step", true, true, true, true, {}, 0, one, 0},
      {"no inputs", true, true, true, true, {}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    // A refused report doesn't take the journal, so each round makes one and lets the unique_ptr
    // free it.
    auto journal = std::make_unique<QRVKBWJournalList>();
    const QRVTopData data(c.configuration ? configuration.Get() : nullptr,
                          c.journal ? journal.get() : nullptr);
    EXPECT_LT(QRVBendoraTools::CreateProcReport(c.report ? report : nullptr, part.Container(), storage,
                                                c.body ? body : nullptr, &data, c.first, Keys(c.firstKeys),
                                                {}, c.second, Keys(c.secondKeys), {}, 0, 0, 0),
              0)
        << c.what;
    EXPECT_FALSE(Body(storage)) << c.what;
  }

  // Only second inputs, one of them null with its key: stored.
  auto journal = std::make_unique<QRVKBWJournalList>();
  const QRVTopData data(configuration, journal.get());
  // The null input counts as a position, so two keys go with the two entries. The first list may
  // be empty as long as the second is not.
  ASSERT_EQ(QRVBendoraTools::CreateProcReport(report, part.Container(), storage, body, &data, {}, {}, {},
                                              Inputs({nullptr, plate.Get()}), Keys(2), {}, 0, 0, 0),
            S_OK);
  // Released only after the ASSERT: had the call failed, the test would have returned with the
  // pointer still owning the list.
  journal.release();
  EXPECT_EQ(Body(storage), body.Get());
  EXPECT_TRUE(QRVMfGetScope(storage));
  EXPECT_TRUE(report->GetProcReport()->GetTopReport()->GetSettings().empty())
      << "without the topological-report flag nothing is asked of it";

  // With the flag, the topological report is asked for creations with the setting 6.
  auto flagged = std::make_unique<QRVKBWJournalList>();
  const QRVTopData flaggedData(configuration, flagged.get());
  // Reports again on the same storage, this time with the flag set to 1. The settings were shown
  // to be empty just above, so the pair found below comes from this call.
  ASSERT_EQ(QRVBendoraTools::CreateProcReport(report, part.Container(), storage, body, &flaggedData,
                                              Inputs({plate.Get()}), Keys(1), {}, {}, {}, {}, 1, 0, 0),
            S_OK);
  flagged.release();
  EXPECT_EQ(report->GetProcReport()->GetTopReport()->GetSettings(),
            (std::vector<std::pair<int, int>>{{21, 6}}));
}

TEST_F(ModelTools, TheConfigurationABuildReplaysWithDependsOnTheStoredLevelAndTheMode) {
  const QRVZLPSoftwareModification sheetMetal;
  struct Case {
    short level;
    int mode;
    bool stored;
  };
  // The rows pin the boundary: in mode 1 level 175 is too old to be replayed and 176 is the first
  // that is. In mode 0 the stored configuration is passed over even at 400, and a new one at the
  // newest level comes back.
  for (const Case c : {Case{175, 1, false}, Case{176, 1, true}, Case{400, 0, false}}) {
    QRVSoftwareConfiguration_var own;
    int status = 0;
    ASSERT_EQ(QRVBendoraTools::GetConfiguration(plate, own, status), S_OK);
    // Changes the configuration the feature itself holds, not a copy: in the second row the replay
    // turns out to be this very object.
    own->SetModificationLevel(sheetMetal.GetGuid(), c.level);
    // Counted while own already holds its reference. The replay may add exactly one when it is the
    // same object and none when it is a new one, so a missing or surplus reference shows up either
    // way.
    const ULONG before = own->ReferenceCount();
    QRVSoftwareConfiguration_var replay;
    EXPECT_EQ(QRVBendoraTools::GetClosedConfigIfPossible(plate, c.mode, replay), S_OK);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay == own, c.stored) << c.level << " in mode " << c.mode;
    EXPECT_EQ(own->ReferenceCount(), before + (c.stored ? 1 : 0)) << "one reference for the caller";
    if (!c.stored) {
      EXPECT_EQ(QRVBendoraTools::GetLevel(replay), QRVZLPSoftwareModification::NewestLevel);
    }
  }
  QRVSoftwareConfiguration_var fresh;
  EXPECT_EQ(QRVBendoraTools::GetClosedConfigIfPossible(nullptr, 1, fresh), S_OK);
  EXPECT_EQ(QRVBendoraTools::GetLevel(fresh), QRVZLPSoftwareModification::NewestLevel);
  EXPECT_EQ(QRVBendoraTools::GetLevel(nullptr), -1);
  // The modification's own level is 1, as the table of identifiers further down has it, but a
  // fresh configuration still answers 0 for it.
  EXPECT_EQ(fresh->GetModificationLevel(QRVSmModifBendFromFlat1), 0) << "the library's own are not preset";
}

TEST(BendoraTools, ACloneIsReportedCreatedOrModifiedFromEachFollowedCell) {
  QRVTestPart part;
  QRVGeoFactory* factory = part.Factory();
  QRVTopData quiet;
  const QRVSurLimits limits{0, 10, 0, 5};
  QRVBody_var skin =
      RunOperator(QRVCreateTopSkin(factory, &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
  // Runs the same clone with both values of the flag: 0 must give creation entries only, 1
  // modification entries only. The number of entries is the same in both cases.
  for (const int toModification : {0, 1}) {
    QRVKBWJournalList journal;
    QRVTopData data(nullptr, &journal);
    QRVBody_var clone;
    ASSERT_EQ(QRVBendoraTools::CloneBody(factory, skin, clone, &data, toModification), S_OK);
    ASSERT_TRUE(clone);
    const QRVListPtrQRVCell faces = clone->GetAllCells(2);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_NE(faces[1], skin->GetAllCells(2)[1]);
    EXPECT_TRUE(clone->IsCompleted());
    // One face and four free edges.
    int orders = 0;
    // Next without an argument gives the first entry, and with an entry the one after it, until it
    // returns null. The total of 5 shows that the skin's corner vertices get no entry.
    for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      ++orders;
      EXPECT_EQ(entry->CastToReportItem()->GetType(),
                toModification ? QRVKBWJournal::Modification : QRVKBWJournal::Creation);
    }
    EXPECT_EQ(orders, 5);
  }
  QRVBody_var none;
  // This data carries no journal, and without one the clone is refused.
  QRVTopData noJournal;
  EXPECT_LT(QRVBendoraTools::CloneBody(factory, skin, none, &noJournal, 0), 0);
}

TEST(BendoraTools, AProfileIsExactlyOneWire) {
  QRVTestPart part;
  QRVGeoFactory* factory = part.Factory();
  QRVTopData quiet;
  QRVBody* start = RunOperator(QRVCreateTopVertex(factory, &quiet, QRVMathPoint(0, 0, 0)));
  QRVBody* end = RunOperator(QRVCreateTopVertex(factory, &quiet, QRVMathPoint(10, 0, 0)));
  QRVBody* wire = QRVCreateTopLineFromPoints(factory, &quiet, start, end);
  // Puts the domains of two bodies into one, which gives a body that does contain a wire but not
  // alone.
  QRVBody* wireAndVertex = factory->CreateBody();
  wireAndVertex->AddDomain(*wire->GetDomain(1));
  wireAndVertex->AddDomain(*start->GetDomain(1));
  const QRVSurLimits limits{0, 10, 0, 5};
  QRVBody* skin =
      RunOperator(QRVCreateTopSkin(factory, &quiet, factory->CreatePlane(QRVMathPlane()), &limits));

  EXPECT_EQ(QRVBendoraTools::VerifyProfile(wire), S_OK);
  EXPECT_LT(QRVBendoraTools::VerifyProfile(wireAndVertex), 0);
  // The skin also has a single domain, so it is refused for the kind of domain and not for the
  // number. The body after it has no domain at all.
  EXPECT_LT(QRVBendoraTools::VerifyProfile(skin), 0);
  EXPECT_LT(QRVBendoraTools::VerifyProfile(factory->CreateBody()), 0);
  EXPECT_LT(QRVBendoraTools::VerifyProfile(nullptr), 0);
}

TEST(BendoraTools, AnUpdateErrorIsThrownWithTheTextAndAJournalDumpsWithoutItsTitle) {
  // Returning normally would skip the catch block and its checks, so the line after the call
  // reports a failure of its own.
  try {
    QRVBendoraTools::ThrowErrorUpdate(1, "QRVBendoraInternalError_ERR_0004: no body");
    ADD_FAILURE() << "no error thrown";
  } catch (const QRVException& e) {
    ASSERT_TRUE(e.Error()->IsAKindOf("QRVMfErrUpdate"));
    EXPECT_EQ(e.Error()->GetNLSMessage(), "QRVBendoraInternalError_ERR_0004: no body");
  }

  std::ostringstream dump;
  // The output is shared by the whole program and keeps a pointer to this local stream. It has to
  // be set back to null before the stream goes out of scope.
  QRVKBWOutput::SetOut(&dump);
  QRVKBWJournalList journal;
  QRVTestPart part;
  QRVTopData quiet;
  // One entry gives the dump something to write, so an empty stream afterwards would mean that the
  // journal was not printed.
  journal.ReportCreation({}, RunOperator(QRVCreateTopVertex(part.Factory(), &quiet, QRVMathPoint())));
  EXPECT_EQ(QRVBendoraTools::DumpKBWJournal("Title of the dump", &journal), S_OK);
  EXPECT_EQ(QRVBendoraTools::DumpKBWJournal("Nothing", nullptr), S_OK);
  QRVKBWOutput::SetOut(nullptr);
  EXPECT_FALSE(dump.str().empty());
  EXPECT_EQ(dump.str().find("Title"), std::string::npos);
}

TEST(BendoraTools, TheLibrarysModificationsKeepTheirStoredIdentifiersAndLevels) {
  struct Row {
    const QRVSoftwareModification& modification;
    const char* guid;
    short level;
  };
  // Saved configurations are looked up by identifier and level, as the level tests above do, so
  // changing a value here changes which behaviour a stored model replays.
  const Row rows[] = {
      {QRVSmModifPunch1, "87C95746-E7B2-4D8F-94F5-B347505E1732", 2},
      {QRVSmModifStamp1, "771D206F-35A6-4CDE-AEA2-BC8C81800B8D", 3},
      {QRVSmModifFlange1, "7E06245A-C2E6-45CB-94A4-5D08061D1F2A", 4},
      {QRVSmModifCorner1, "E534492A-EFA9-4B56-A8C0-86BA476E273D", 22},
      {QRVSmModifChamfer1, "F50B95EF-D8EE-4F56-A8D6-909725C0C1BE", 24},
      {QRVSmModifRecognize1, "6DBF37BB-9599-4847-A857-EF8CA1B08275", 3},
      {QRVSmOrlanisR18SP2CornerRelief1, "5166CE29-4047-4D37-857B-703939888F81", 1},
      {QRVSmFoldUnfoldImprovementR19SP2, "973E7CF5-1C0F-48C7-9060-FCCB80B8C97F", 1},
      {QRVSmModifBendFromFlat1, "177751D6-032C-4AD2-9B22-4FDECACE5997", 1},
      {QRVSmModifCutOut1, "1C646674-F2C3-4FA2-97AE-A879FFF863FA", 3},
      {QRVSmModifJoggle1, "481AFD92-D549-4BB7-82F6-E22120762B8F", 1},
      {QRVSmModifSurfacicFlange1, "940F8096-AEF4-4471-BC5C-C2C1817568A1", 1},
      {QRVSmModifExtrusion1, "9645E3F0-F66C-460E-AC5C-F95722CCC3A5", 2},
      {QRVSmModifPatternMirror1, "C50B3547-6D6A-4FBB-999E-440A16ADD5B0", 5},
      {QRVSmModifBendFromFlatNew1, "2433E668-70D1-486A-9A32-9BDA982D455E", 1},
      {QRVSmModifCutOut2, "E032DE86-25B5-45B0-B06F-546C05C5B956", 3},
      {QRVSmModifZLPMapping1, "FAD50927-1A79-4DD3-A38F-53D7532AED4D", 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.modification.GetGuid(), QRVGuid::Parse(row.guid)) << row.guid;
    EXPECT_EQ(row.modification.GetLevel(), row.level) << row.guid;
  }
}

namespace {
// The face of the result at the height, or the side face at x = 100.
QRVCell* FaceAt(QRVBody* body, double z) {
  // A height of 0 or more selects by z, and a negative one switches to the side at x = 100. Both
  // ends of the box are compared: for z = 0 the sides also start at 0, but they end at 2 and are
  // rejected. Returns null when no face fits.
  for (QRVCell* face : body->GetAllCells(2)) {
    const QRVMathBox box = face->GetBoundingBox();
    if (z >= 0 ? std::fabs(box.GetLow().GetZ() - z) < 1e-9 && std::fabs(box.GetHigh().GetZ() - z) < 1e-9
               : std::fabs(box.GetLow().GetX() - 100) < 1e-9 && std::fabs(box.GetHigh().GetX() - 100) < 1e-9)
      return face;
  }
  return nullptr;
}
constexpr double Side = -1;
}  // namespace

TEST_F(ModelTools, CellsOfOneViewAreFoundInTheOtherByTheirLabels) {
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var folded = QRVStorage(plate, QRVFoldedView, "result");
  QRVISpecObject_var flat = QRVStorage(plate, QRVFlatView, "result");
  QRVBody* foldedBody = Body(folded);
  QRVBody* flatBody = Body(flat);
  QRVCell* top = FaceAt(foldedBody, 2);
  QRVCell* side = FaceAt(foldedBody, Side);
  ASSERT_TRUE(top && side);
  // Top and side share one edge, the line x = 100 at z = 2, so taking the first common cell is
  // unambiguous.
  QRVCell* edge = QRVCell::GetCommonCells(top, side, 1)[1];
  QRVCell* vertex = edge->GetAllCells(0)[1];

  // The null at the end must be skipped without an error, and the vertex gives no dual. The order
  // of the results follows the input, so the face comes first and the edge second.
  QRVListPtrQRVCell cells{top, edge, vertex, nullptr}, duals;
  ASSERT_EQ(QRVBendoraTools::GetDualCells(cells, folded, flat, duals), S_OK);
  ASSERT_EQ(duals.Size(), 2) << "a face and an edge; a vertex gives nothing";
  EXPECT_EQ(duals[1], FaceAt(flatBody, 2));
  EXPECT_EQ(duals[2], QRVCell::GetCommonCells(FaceAt(flatBody, 2), FaceAt(flatBody, Side), 1)[1]);

  // The edge borders the top and the side face, so it leads to two faces with the flag at 0 and to
  // the top alone at 1. The second half shows that the filter doesn't apply to a face given
  // directly: the side keeps its dual in both rounds.
  for (const unsigned char topAndBottomOnly : {0, 1}) {
    QRVListPtrQRVCell across{edge}, faces;
    ASSERT_EQ(QRVBendoraTools::GetDualFaces(across, folded, flat, faces, topAndBottomOnly), S_OK);
    EXPECT_EQ(faces.Size(), topAndBottomOnly ? 1 : 2) << "the side face is dropped across an edge";
    EXPECT_TRUE(faces.Locate(FaceAt(flatBody, 2)));
    QRVListPtrQRVCell sideFace{side}, sideDuals;
    QRVBendoraTools::GetDualFaces(sideFace, folded, flat, sideDuals, topAndBottomOnly);
    EXPECT_EQ(sideDuals, QRVListPtrQRVCell{FaceAt(flatBody, Side)}) << "an input face keeps its duals";
  }

  QRVFace_var dual;
  EXPECT_EQ(QRVBendoraTools::GetFaceInDualView(QRVFace_var(static_cast<QRVFace*>(top)), folded, foldedBody,
                                               flat, flatBody, 0, dual),
            S_OK);
  EXPECT_EQ(dual.Get(), FaceAt(flatBody, 2));
  QRVTopData quiet;
  const QRVSurLimits limits{0, 1, 0, 1};
  // A face from a skin that was never reported on any storage, so the naming has no label for it.
  QRVFace_var foreign = static_cast<QRVFace*>(
      RunOperator(
          QRVCreateTopSkin(part.Factory(), &quiet, part.Factory()->CreatePlane(QRVMathPlane()), &limits))
          ->GetAllCells(2)[1]);
  QRVFace_var mapped;
  EXPECT_EQ(QRVBendoraTools::GetFaceInDualView(foreign, folded, foldedBody, flat, flatBody, 0, mapped),
            E_FAIL)
      << "a face without a label is carried by the mapping, which finds it on no face with a map";

  // Plate is the first feature and has no predecessor, so its input storage holds no body.
  QRVISpecObject_var empty = QRVStorage(plate, QRVFoldedView, "input");
  EXPECT_LT(QRVBendoraTools::GetDualCells(cells, empty, flat, duals), 0) << "a feature without a body";
}

TEST_F(ModelTools, TheSkinOfTheOtherViewUnderWiresDrawnOnASheet) {
  ASSERT_EQ(part.Update(), "");
  QRVIGeometricalElement_var folded(QRVStorage(plate, QRVFoldedView, "result").Get());
  QRVIGeometricalElement_var flat(QRVStorage(plate, QRVFlatView, "result").Get());
  QRVGeoFactory* factory = part.Factory();
  QRVTopData quiet;
  // Draws a line from (10, 10) to (30, 20) at the given height, inside the outline of the plate.
  // At z = 2 it lies on the top face; at z = 5 it floats above the solid.
  auto lineAt = [&](double z) {
    QRVBody* start = RunOperator(QRVCreateTopVertex(factory, &quiet, QRVMathPoint(10, 10, z)));
    QRVBody* end = RunOperator(QRVCreateTopVertex(factory, &quiet, QRVMathPoint(30, 20, z)));
    return QRVCreateTopLineFromPoints(factory, &quiet, start, end);
  };
  QRVBody_var wire = lineAt(2);
  QRVCell* top = FaceAt(folded->GetBodyResult(), 2);
  // Ties the wire's cells to the top face, as a wire drawn on the sheet would be. The loose wire
  // below gets no such link, so nothing leads from it to a face of the source.
  for (QRVCell* cell : wire->GetAllCells(-1)) cell->AddCarrier(*top);
  QRVBody_var skin;
  ASSERT_EQ(QRVBendoraTools::GetNecessaryTargetSkin(folded, flat, wire, quiet, skin), S_OK);
  ASSERT_TRUE(skin);
  // The skin contains the flat result's own face, not a copy of it.
  EXPECT_EQ(skin->GetAllCells(2), QRVListPtrQRVCell{FaceAt(flat->GetBodyResult(), 2)});

  QRVBody_var loose = lineAt(5), none;
  EXPECT_LT(QRVBendoraTools::GetNecessaryTargetSkin(folded, flat, loose, quiet, none), 0)
      << "a wire on nothing of the source";
  EXPECT_FALSE(none);
}

TEST(BendoraTools, OffsetImagesAndNearestVerticesComeFromTheJournalAndThePoints) {
  QRVTestPart part;
  QRVGeoFactory* factory = part.Factory();
  QRVTopData quiet;
  const QRVSurLimits limits{0, 10, 0, 5};
  // Builds the same 10 x 5 rectangle at a chosen height, so the three skins are parallel copies of
  // each other without any journal linking them.
  auto skinAt = [&](double z) {
    return RunOperator(
        QRVCreateTopSkin(factory, &quiet,
                         factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, z), QRVMathVector(1, 0, 0),
                                                           QRVMathVector(0, 1, 0))),
                         &limits));
  };
  QRVBody* source = skinAt(0);
  QRVBody* offset = skinAt(1);
  QRVBody* other = skinAt(2);
  auto faceOf = [](QRVBody* body) { return QRVFace_var(static_cast<QRVFace*>(body->GetAllCells(2)[1])); };

  QRVKBWJournalList journal;
  journal.Report(QRVKBWJournal::Modification, faceOf(source).Get(), faceOf(offset).Get());
  QRVFace_var image;
  EXPECT_EQ(QRVBendoraTools::FindOffsetFaceImage(&journal, faceOf(source), image), S_OK);
  EXPECT_EQ(image, faceOf(offset));
  // Adds a second image for the same source face. A creation counts as much as the modification
  // before it, so the answer is now ambiguous. The entry stays in the journal for the rest of the
  // test.
  journal.Report(QRVKBWJournal::Creation, faceOf(source).Get(), faceOf(other).Get());
  QRVFace_var ambiguous;
  EXPECT_LT(QRVBendoraTools::FindOffsetFaceImage(&journal, faceOf(source), ambiguous), 0) << "two images";
  EXPECT_LT(QRVBendoraTools::FindOffsetFaceImage(nullptr, faceOf(source), ambiguous), 0);

  // The corners at (0, 0) and (10, 0) of the offset are equally near (5, 0, 1): the first one met wins.
  QRVVertex_var middle = static_cast<QRVVertex*>(
      RunOperator(QRVCreateTopVertex(factory, &quiet, QRVMathPoint(5, 0, 1)))->GetAllCells(0)[1]);
  QRVVertex_var nearest;
  ASSERT_EQ(QRVBendoraTools::FindVertexImageOfVertex(middle, offset, nearest), S_OK);
  EXPECT_EQ(nearest.Get(), offset->GetAllCells(0)[1]);
  double distance = -1;
  EXPECT_EQ(QRVBendoraTools::DistanceTo(middle, nearest, distance), S_OK);
  EXPECT_DOUBLE_EQ(distance, 5);
  QRVVertex_var none;
  // With a missing vertex the call fails and also sets the distance to 0, so the 5 measured before
  // doesn't survive.
  EXPECT_LT(QRVBendoraTools::DistanceTo(middle, none, distance), 0);
  EXPECT_EQ(distance, 0);
  EXPECT_LT(QRVBendoraTools::FindVertexImageOfVertex(middle, factory->CreateBody(), nearest), 0);

  QRVGeoFactory_var factoryHandle(factory);
  QRVListPtrQRVEdge images;
  // An empty list of edges is refused, not answered with an empty list of images.
  EXPECT_LT(QRVBendoraTools::FindOffsetImageEdges(factoryHandle, &journal, source, offset, {}, images), 0);
  // A border edge that the journal does not mention is its own image.
  const QRVListPtrQRVEdge edges{static_cast<QRVEdge*>(source->GetAllCells(1)[1])};
  EXPECT_EQ(QRVBendoraTools::FindOffsetImageEdges(factoryHandle, &journal, source, offset, edges, images),
            S_OK);
  EXPECT_EQ(images, edges);
}

TEST_F(ModelTools, AReportChecksItsJournalWhileTheSwitchIsDefined) {
  QRVTestPart::On("Plate", QRVFoldedView, {});
  QRVTestPart::On("Plate", QRVFlatView, {});
  ASSERT_EQ(part.Update(), "");
  QRVTopData quiet;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  std::ostringstream dump;
  QRVKBWOutput::SetOut(&dump);
  // The unchecked round has to come first: the stream is never cleared, so once the checked round
  // has written to it, it could no longer be found empty.
  for (const bool checked : {false, true}) {
    // Being defined is what counts, not the value: "0" still turns the check on.
    if (checked) ::setenv("SH_CHECK_JOURNAL", "0", 1);
    // A result that no order names and that shares nothing with an input.
    auto journal = std::make_unique<QRVKBWJournalList>();
    // The flag doubles as the x coordinate, 0 or 1, so each round reports a different point.
    QRVBody* lone = RunOperator(QRVCreateTopVertex(part.Factory(), &quiet, QRVMathPoint(checked, 0, 0)));
    // Succeeds in both rounds: the check only writes its findings to the output and doesn't refuse
    // the report.
    EXPECT_EQ(Report(QRVStorage(plate, QRVFoldedView, "result"), lone, configuration, journal,
                     Inputs({plate.Get()})),
              S_OK);
    EXPECT_EQ(dump.str().empty(), !checked) << "checked: " << checked;
  }
  ::unsetenv("SH_CHECK_JOURNAL");
  // Nothing in the loop can leave the test early, so both the variable and the output are put back
  // before other tests run.
  QRVKBWOutput::SetOut(nullptr);
}
