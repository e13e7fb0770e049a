// The base wall in a part, through the host's own calls: a thickness chosen in the sheet table, a failing
// build, the replace of its profile and the map-graph warning.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QRVBehaviours.h"
#include "QRVBody.h"
#include "QRVFrmEditor.h"
#include "QRVICkeParm.h"
#include "QRVICutAndPastable.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVIZLP_Factory.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVMapObject.h"
#include "QRVSheetPart.h"
#include "QRVSmMapGraphWarning.h"
#include "QRVSmPLMServices.h"
#include "QRVStartUps.h"
#include "QRVZLPTransformation.h"

namespace {

namespace fs = std::filesystem;

// Each view's body is read from the wall's own "result" storage, so the folded and the flat body
// are both checked. A wall alone has no bend, so laying it flat changes nothing and one figure,
// length x width x thickness, serves for both.
void ExpectWallVolume(const QRVISpecObject_var& wall, double volume) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    EXPECT_VOLUME(QRVStoredBody(QRVStorage(wall, view, "result")), volume);
  }
}

// The closure copies length and width, so it can be kept and run after this call returns. Nothing
// is drawn until it is given a factory.
SheetPart::Drawing Rectangle(double length, double width) {
  return [=](QRVI2DWFFactory& d) { DrawPolygon(d, {{0, 0}, {length, 0}, {length, width}, {0, width}}); };
}

// Tests start from a plate that is built and up to date, 100 x 50 x 2 = 10000 in volume, so a wall
// found out of date later was made so by the test's own change. If the update in SetUp fails, the
// test body does not run.
class WallInThePart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  SheetPart part = Plate({100, 50, 2});
};

}  // namespace

TEST_F(WallInThePart, ARowChosenInTheThicknessTableRebuildsTheWallInBothViews) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const fs::path work = fs::temp_directory_path() / ("qrv-wall-sheets-" + std::to_string(::getpid()));
  fs::create_directories(work / "user");
  ::setenv("QRV_PLM_DIR", (work / "store").c_str(), 1);
  // The stream is a temporary, destroyed at the end of this statement, so the sheet is flushed and
  // closed before the call below reads it.
  std::ofstream(work / "user" / "Sheets.txt") << "Thickness (mm)\tRadius (mm)\n1\t2\n3\t5\n";
  const QRVICkeParmFactory_var volatiles = QRVCkeGlobalFunctions::GetVolatileFactory();
  QRVBaseUnknown_var stored;
  ASSERT_EQ(
      QRVSmPLMServices::CreateDocFromNonQelvoFile(
          1, (work / "user" / "Sheets.txt").c_str(), {"PLM_ExternalID", "V_version"},
          {volatiles->CreateString("PLM_ExternalID", "Sheets"), volatiles->CreateString("V_version", "")},
          stored),
      S_OK);
  const QRVISmParameter_var parameters(part.Host().Part().Get());
  ASSERT_EQ(parameters->CreateThicknessTable(stored.Get()), S_OK);
  ASSERT_EQ(part.Update(), "");
  // Attaching the table is enough to apply its first row: the thickness goes from the plate's 2 to
  // 1, and 100 x 50 x 1 = 5000.
  ExpectWallVolume(part.Wall(), 5000 * 1);

  QRVIDesignTable_var table;
  parameters->GetThicknessDesignTable(table);
  ASSERT_TRUE(table);
  // The configuration is a row number counted from 1 without the header line, so 2.0 picks the row
  // "3, 5". The thickness reads 3 at once, but the wall is only marked out of date and its bodies
  // follow at the next update.
  table->GetConfigurationParameter()->Valuate(2.0);
  EXPECT_EQ(part.Thickness(), 3);
  EXPECT_FALSE(part.Wall()->IsUpToDate());
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  ExpectWallVolume(part.Wall(), 5000 * 3);
  ::unsetenv("QRV_PLM_DIR");
  fs::remove_all(work);
}

// A thickness below the model's resolution fails the build, and the wall stores why.
TEST(WallBuild, AThicknessBelowTheResolutionStoresTheWallsReason) {
  // Built directly and not through the fixture, whose SetUp demands an update without error; here
  // the first build has to fail.
  SheetPart part(1e-4, Rectangle(100, 50));
  const std::string error = part.Host().Update();
  EXPECT_NE(error.find("QRVVrnWall_ERR_0004"), std::string::npos) << error;
  // The reason is read back from the wall itself, apart from the text the update returned, and
  // must carry the same key and speak of the thickness.
  const QRVMfErrUpdate_var stored = QRVIUpdateError_var(part.Wall().Get())->GetUpdateError();
  ASSERT_TRUE(stored);
  const std::string message = stored->GetNLSMessage().c_str();
  EXPECT_NE(message.find("QRVVrnWall_ERR_0004"), std::string::npos) << message;
  EXPECT_NE(message.find("thickness"), std::string::npos) << message;
  EXPECT_FALSE(part.Wall()->IsUpToDate());

  part.WithThickness(2);
  ASSERT_EQ(part.Update(), "");
  // A rebuild that succeeds must also clear the stored error, or the wall would still report the
  // old failure.
  EXPECT_FALSE(QRVIUpdateError_var(part.Wall().Get())->GetUpdateError());
  ExpectWallVolume(part.Wall(), 10000);
}

TEST_F(WallInThePart, ItsProfileIsReplacedByAnotherSketch) {
  const QRVISketch_var other =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  other->OpenEdition();
  // Rectangle only returns the drawing; the second pair of parentheses runs it on the new sketch,
  // which has to be open for edition.
  Rectangle(60, 40)(*QRVI2DWFFactory_var(other.Get()));
  other->CloseEdition();
  QRVBaseUnknown_var replacement(other.Get());
  const QRVIReplace_var replace(part.Wall().Get());
  ASSERT_EQ(replace->Replace(QRVUnicodeString("Wall_Profile"), replacement,
                             QRVBaseUnknown_var(part.Profile().Get())),
            S_OK);
  // The attribute points to the new sketch as soon as Replace returns, before any update; the
  // solid changes with the update below.
  EXPECT_TRUE(QRVISpecAttrAccess_var(part.Wall().Get())->GetSpecObject("Wall_Profile") ==
              QRVISpecObject_var(other.Get()));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  // 60 x 40 = 2400 is the area of the new profile, and the thickness of 2 is untouched by the
  // replace, which gives 4800.
  ExpectWallVolume(part.Wall(), 2400 * 2);
}

// The part being edited warns when its first sheet feature keeps a map outside any graph.
TEST_F(WallInThePart, ThePartWarnsOnlyWhenTheWallsMapHasNoGraph) {
  // The check takes no argument and works from the current editor. The three steps up to the
  // active part add one condition at a time, so each "no" has a different cause, named in its
  // message.
  EXPECT_FALSE(QRVSmMapGraphWarning::IsNecessaryToWarn()) << "no editor";
  const QRVHandle<QRVFrmEditor> editor = QRVMake<QRVFrmEditor>();
  QRVFrmEditor::SetCurrentEditor(editor.Get());
  EXPECT_FALSE(QRVSmMapGraphWarning::IsNecessaryToWarn()) << "no part on the active path";
  editor->SetUIActiveObject(QRVPathElement({QRVBaseUnknown_var(part.Host().Part().Get())}));
  EXPECT_FALSE(QRVSmMapGraphWarning::IsNecessaryToWarn()) << "the wall's map has its graph";

  const QRVIZLPTransformation_var maps(part.Wall().Get());
  // Dropping the wall's maps and creating one by itself leaves the wall with a map that no graph
  // holds, the one state that must warn.
  ASSERT_EQ(maps->ResetTransformations(), S_OK);
  QRVIMapTransformation_var alone;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, alone), S_OK);
  EXPECT_TRUE(QRVSmMapGraphWarning::IsNecessaryToWarn());
  // The current editor is shared by the whole process. Clearing it lets the next test start
  // without one and leaves no pointer to the editor released at the end of this scope.
  QRVFrmEditor::SetCurrentEditor(nullptr);
}

// A wall kept in the tool of a generative feature is the part's first sheet feature all the same.
TEST_F(WallInThePart, TheWarningLooksIntoTheToolOfAGenerativeFeature) {
  const QRVIZLP_NewGenerative_var generative =
      QRVIZLP_Factory_var(part.Host().Container())->CreateNewGenerative(0);
  ASSERT_TRUE(generative);
  // The generative feature takes its place in the part first, and then receives the wall among its
  // generated features.
  ASSERT_EQ(QRVIPrtProceduralView_var(QRVISpecObject_var(generative).Get())->InsertAfter(nullptr), S_OK);
  ASSERT_EQ(generative->InsertInGeneratedFeatures(QRVIZLPBaseComponent_var(part.Wall()), nullptr), S_OK);
  ASSERT_EQ(part.Update(), "");

  const QRVHandle<QRVFrmEditor> editor = QRVMake<QRVFrmEditor>();
  QRVFrmEditor::SetCurrentEditor(editor.Get());
  editor->SetUIActiveObject(QRVPathElement({QRVBaseUnknown_var(part.Host().Part().Get())}));
  EXPECT_FALSE(QRVSmMapGraphWarning::IsNecessaryToWarn()) << "the wall's map has its graph";
  const QRVIZLPTransformation_var maps(part.Wall().Get());
  ASSERT_EQ(maps->ResetTransformations(), S_OK);
  QRVIMapTransformation_var alone;
  ASSERT_EQ(maps->CreateTransformation(QRVMapRigidType, alone), S_OK);
  // This "yes" proves the search reaches the wall inside the tool; the "no" above could also come
  // from finding no sheet feature at all.
  EXPECT_TRUE(QRVSmMapGraphWarning::IsNecessaryToWarn());
  QRVFrmEditor::SetCurrentEditor(nullptr);
}
