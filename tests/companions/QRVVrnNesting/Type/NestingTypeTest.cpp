// The installation's nesting on real parts: its factory, the fixed face and grain it finds in the part,
// the sheet axis and ratio they give, and the standard sheets of its resource file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmPreview.h"
#include "QRVIZLPNestingBuildData.h"
#include "QRVIZLPNestingSheet.h"
#include "QRVSheetPart.h"
#include "QRVTestPart.h"
#include "QRVVrnNestingFactory.h"
#include "QRVVrnNestingType.h"
#include "QRVVrnWall.h"
#include "StockParts.h"

namespace {

constexpr double Tolerance = 1e-6;

// Turns a result into text that a test can compare: empty for success, the message key of the last
// error for a failure, and "E_FAIL" when the failure left no error object.
std::string KeyOf(HRESULT code) {
  if (SUCCEEDED(code)) return "";
  const QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "E_FAIL";
}

// Compares coordinate by coordinate and not by distance, so that a failure shows which axis is
// off. Points and directions both come in as QRVMathXYZ.
void ExpectPoint(const QRVMathXYZ& actual, const QRVMathVector& expected, const std::string& what) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), Tolerance) << what;
  EXPECT_NEAR(actual.GetY(), expected.GetY(), Tolerance) << what;
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), Tolerance) << what;
}

// The volume of this plate, 100 x 50 x 2 = 10000, is the figure behind the expected ratio of 72
// copies.
SheetPart MakeWall() {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  // EXPECT and not ASSERT, because a googletest ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_EQ(part.Update(), "");
  return part;
}

// A resource directory of the test's own in front of the others, holding the standard sheets written.
class StandardSheets {
 public:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  StandardSheets()
      : _directory(std::filesystem::temp_directory_path() / ("nesting-sheets-" + std::to_string(getpid()))) {
    // The folder has to exist before Write, since std::ofstream creates a file but no directories.
    std::filesystem::create_directories(_directory / "standards");
    const char* others = getenv("QRV_RESOURCES");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    _others = others ? others : "";
    // The test's directory goes first and the former list stays behind it, so other resources can
    // still be found.
    setenv("QRV_RESOURCES", (_directory.string() + ":" + _others).c_str(), 1);
  }
  ~StandardSheets() {
    // The former list is put back before the directory goes, so that later tests of the same
    // process do not search a folder that no longer exists.
    setenv("QRV_RESOURCES", _others.c_str(), 1);
    std::filesystem::remove_all(_directory);
  }
  // A copy would delete the directory and reset the variable while the other object still needs
  // both.
  StandardSheets(const StandardSheets&) = delete;
  StandardSheets& operator=(const StandardSheets&) = delete;

  // Opening the stream truncates the file, so each call replaces the whole list of sheets. The
  // stream is a temporary, closed at the end of the statement, so the next read of the standard
  // sees the complete text.
  void Write(const std::string& text) const {
    std::ofstream(_directory / QRVVrnNestingStandardSheets) << text;
  }

 private:
  std::filesystem::path _directory;
  std::string _others;
};

class NestingType : public testing::Test {
 protected:
  // Passes on what the factory answers, null included: the tests of refused parameters check for
  // that null.
  static QRVISpecObject_var Create(SheetPart& part, const QRVVrnNestingParameters& parameters) {
    QRVHandle<QRVVrnNestingFactory> factory;
    factory.Adopt(new QRVVrnNestingFactory());
    return factory->CreateNesting(part.Host().Container(), parameters);
  }
  // The cast gives null when another class implements the interface, so a result that is not null
  // also proves which class answers. The pointer is raw: keep the nesting while using it.
  static QRVVrnNestingExt* Own(const QRVISpecObject_var& nesting) {
    return dynamic_cast<QRVVrnNestingExt*>(QRVIZLPNesting_var(nesting.Get()).Get());
  }
  // Margins of 10 on each side leave 980 x 480 for the copies. The fields not named keep their
  // defaults, and each test changes just those it is about.
  static QRVVrnNestingParameters Sheet1000x500() {
    return {.x = 1000, .y = 500, .gap = 5, .marginX = 10, .marginY = 10};
  }
};

// Gives the factory values that differ from one another and reads them back through the
// interfaces, then follows the links between nesting and sheet, and at the end removes the nesting
// to see what goes with it.
TEST_F(NestingType, FactoryMakesTheNestingWithItsParametersAndItsSheet) {
  SheetPart bracket = MakeBracket();
  QRVVrnNestingParameters parameters = Sheet1000x500();
  // Different from marginX, so that swapped margins would show.
  parameters.marginY = 12;
  parameters.criterion = 2;
  parameters.upsideDown = true;
  parameters.grainConstraint = true;
  // Of length 3, so that the unit vector read back below proves the normalization.
  parameters.partGrain = {0, 3, 0};
  const QRVISpecObject_var nesting = Create(bracket, parameters);
  ASSERT_TRUE(nesting);
  EXPECT_TRUE(nesting->IsSubTypeOf("QRVZLPNesting"));
  EXPECT_TRUE(Own(nesting)) << "the installation's nesting answers the nesting interface";
  EXPECT_EQ(QRVIZLPBaseComponent_var(nesting.Get())->GetCreationView().Std(), QRVFlatView);
  EXPECT_EQ(QRVIZLPBaseComponent_var(nesting.Get())->ListExtensions().Size(), 2);
  EXPECT_TRUE(QRVIMechanicalTool_var(bracket.Host().MainBody().Get())->GetLastShapeFeature() == nesting)
      << "inserted behind the flange";

  const QRVIZLPNesting_var read(nesting.Get());
  // Zeros, and below them enum values other than the expected ones, so that a getter that writes
  // nothing fails its check.
  double x = 0, y = 0, gap = 0;
  read->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 500);
  read->GetMinDistanceBetweenParts(gap);
  EXPECT_DOUBLE_EQ(gap, 5);
  read->GetMinDistanceFromBoundaries(x, y);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, 12);
  QRVIZLPNesting::QRVZLPNestingCriterion criterion = QRVIZLPNesting::AutomaticCriterion;
  read->GetCriterion(criterion);
  EXPECT_EQ(criterion, QRVIZLPNesting::Criterion2);
  unsigned char upsideDown = 0;
  read->GetUpsideDown(upsideDown);
  EXPECT_EQ(upsideDown, 1);
  QRVIZLPNesting::QRVZLPNestingOrientationCstType orientation = QRVIZLPNesting::NoOrientationCst;
  read->GetOrientationCstType(orientation);
  EXPECT_EQ(orientation, QRVIZLPNesting::GrainDirectionCst);
  QRVMathDirection grain;
  EXPECT_EQ(read->GetPartBodyGrainDirection(QRVFlatView, grain), S_OK);
  ExpectPoint(grain, {0, 1, 0}, "the part's grain, unit");

  // The sheet is the nesting's, named in the part, and names its nesting back.
  QRVISpecObject_var sheet;
  read->GetNestingSheet(sheet);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->GetFather() == nesting);
  QRVISpecObject_var back;
  QRVIZLPNestingSheet_var(sheet.Get())->GetNesting(back);
  EXPECT_TRUE(back == nesting);
  EXPECT_FALSE(QRVIAlias_var(sheet.Get())->GetAlias().Std().empty());

  // The sheet and the part's grain go with their nesting.
  QRVISpecObject_var partGrain;
  // Fetched while the nesting still exists: after the removal these handles are what the test asks
  // whether the sheet and the grain are deleted.
  Own(nesting)->GetPartGrainDirection(partGrain);
  ASSERT_TRUE(partGrain);
  LifeCycleObject_var(nesting.Get())->remove();
  EXPECT_TRUE(LifeCycleObject_var(sheet.Get())->IsDeleted());
  EXPECT_TRUE(LifeCycleObject_var(partGrain.Get())->IsDeleted());
  // The body must not keep pointing at the removed nesting as its last shape feature.
  EXPECT_TRUE(QRVIMechanicalTool_var(bracket.Host().MainBody().Get())->GetLastShapeFeature() != nesting);
}

// Both refusals answer null. The second one must also leave the body as it was, with the same
// number of children and the same last feature.
TEST_F(NestingType, FactoryRefusesAPartWithoutSheetMetalAndABadParameter) {
  QRVTestPart bare;
  QRVHandle<QRVVrnNestingFactory> factory;
  factory.Adopt(new QRVVrnNestingFactory());
  EXPECT_FALSE(factory->CreateNesting(bare.Container(), Sheet1000x500()));

  SheetPart wall = MakeWall();
  QRVVrnNestingParameters parameters = Sheet1000x500();
  // A real object of the wrong type: a point where an axis system is expected. It is created
  // before the children are counted, so it cannot disturb the comparison.
  parameters.axisSystem = QRVIJWDFactory_var(wall.Host().Container())->CreatePoint({0, 0, 0});
  const int before = QRVIDescendants_var(wall.Host().MainBody().Get())->GetDirectChildren().Size();
  EXPECT_FALSE(Create(wall, parameters));
  EXPECT_EQ(QRVIDescendants_var(wall.Host().MainBody().Get())->GetDirectChildren().Size(), before)
      << "nothing is left of the refused nesting";
  EXPECT_TRUE(QRVIMechanicalTool_var(wall.Host().MainBody().Get())->GetLastShapeFeature() == wall.Wall());
}

// The fixed side of the wall is its bottom face, on its sketch: in each view the nesting finds the face of
// its input that carries it, after the wall itself and after a flange.
TEST_F(NestingType, FixedFaceIsTheWallsBottomFaceInEachView) {
  SheetPart wall = MakeWall();
  SheetPart bracket = MakeBracket();
  for (SheetPart* part : {&wall, &bracket}) {
    // Taken before the nesting is created, so that they are the faces and bodies of its input. The
    // point is the middle of the 100 x 50 bottom at z = 0; the top of the plate lies at z = 2.
    // Both arrays hold the flat view first, which is the order k follows below.
    QRVFace* bottoms[] = {part->FaceAt(QRVFlatView, {50, 25, 0}), part->FaceAt(QRVFoldedView, {50, 25, 0})};
    QRVBody* inputs[] = {part->Flat(), part->Folded()};
    const QRVISpecObject_var nesting = Create(*part, Sheet1000x500());
    ASSERT_TRUE(nesting);
    for (int k : {0, 1}) {
      const char* view = k == 0 ? QRVFlatView : QRVFoldedView;
      // Declared inside the loop, so the folded view starts without the face found in the flat
      // one.
      QRVFace_var face;
      EXPECT_EQ(QRVIZLPNesting_var(nesting.Get())->GetPartBodyFixedFace(view, face), S_OK) << view;
      ASSERT_TRUE(face) << view;
      // Compares pointers: the nesting has to return the very face of its input, not another face
      // of the same shape.
      EXPECT_TRUE(face.Get() == bottoms[k]) << view;
      EXPECT_TRUE(inputs[k]->Contains(face.Get())) << view << ": a face of the nesting's input";
    }
  }
}

// Walks one nesting through its states: no direction, an empty one, a valued one, a refused one
// and none again. The order matters, because each step checks what the step before has left.
TEST_F(NestingType, PartGrainIsADirectionOfTheFlatPattern) {
  SheetPart wall = MakeWall();
  const QRVISpecObject_var nesting = Create(wall, Sheet1000x500());
  QRVVrnNestingExt* own = Own(nesting);
  ASSERT_TRUE(own);
  // Starts along Z, so the X read back must have been written by the call.
  QRVMathDirection grain(0, 0, 1);
  EXPECT_EQ(own->GetPartBodyGrainDirection(QRVFlatView, grain), S_OK);
  ExpectPoint(grain, {1, 0, 0}, "without a direction the grain runs along X");

  const QRVIJWDFactory_var datums(wall.Host().Container());
  const QRVISpecObject_var direction = datums->CreateDirection();
  // The setter accepts a direction without a vector; the error comes when the grain is read.
  EXPECT_EQ(own->SetPartGrainDirection(direction), S_OK);
  EXPECT_EQ(KeyOf(own->GetPartBodyGrainDirection(QRVFlatView, grain)), "QRVZLPNestingError_ERR_0003")
      << "an empty direction is no grain";
  QRVIJWDDirection_var(direction.Get())->SetVector({1, 1, 0});
  EXPECT_EQ(own->GetPartBodyGrainDirection(QRVFlatView, grain), S_OK);
  // (1, 1, 0) has the length √2, so each of its coordinates becomes 1/√2, about 0.7071.
  ExpectPoint(grain, {std::sqrt(0.5), std::sqrt(0.5), 0}, "the held direction, unit");
  EXPECT_EQ(KeyOf(own->GetPartBodyGrainDirection(QRVFoldedView, grain)), "QRVZLPNestingError_ERR_0003")
      << "the grain is read in the flat pattern only";
  // The diagonal from the read before is overwritten: on failure the output is reset to X and not
  // left as it was.
  ExpectPoint(grain, {1, 0, 0}, "the default on failure");

  EXPECT_EQ(KeyOf(own->SetPartGrainDirection(datums->CreatePoint({0, 0, 0}))), "QRVZLPNestingError_ERR_0012");
  QRVISpecObject_var held;
  own->GetPartGrainDirection(held);
  EXPECT_TRUE(held == direction) << "a refused direction keeps the previous one";
  // Null is a valid argument that takes the direction away, unlike the point refused above.
  EXPECT_EQ(own->SetPartGrainDirection(nullptr), S_OK);
  own->GetPartGrainDirection(held);
  EXPECT_FALSE(held);
}

// A wall on a sketch at z = 5 whose first direction is Y: its bottom face lies on the sketch's plane, with
// the normal (0, 0, 1) and the in-plane direction (0, 1, 0). Laid against the sketch's normal, the face is
// negatively oriented in its shell, and the sheet turns over with it.
TEST_F(NestingType, DefaultSheetAxisLiesOnTheDerivedFixedFace) {
  // The side of the sketch on which the wall's material lies, and the three sheet axes expected
  // for it.
  struct Case {
    int side;
    QRVMathVector first, second, third;
  };
  // The second direction is the same in both cases and the third turns over, so the first must
  // turn too to keep the axes right-handed: (0, 1, 0) x (0, 0, 1) = (1, 0, 0), and (0, 1, 0) x (0,
  // 0, -1) = (-1, 0, 0).
  for (const Case& c : {Case{QRVWallAlongNormal, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                        Case{QRVWallAgainstNormal, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}) {
    SheetPart part(2);
    part.WithRadius(4);
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 5}, {0, 1, 0}, {-1, 0, 0});
    sketch->OpenEdition();
    // Sketch coordinates (u, v) become (-v, u, 5) in the model, so the outline spans x from -100
    // to 0 and y from 0 to 50.
    DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{0, 0}, {50, 0}, {50, 100}, {0, 100}});
    sketch->CloseEdition();
    QRVHandle<QRVVrnWallFactory> walls;
    walls.Adopt(new QRVVrnWallFactory());
    ASSERT_TRUE(walls->CreateWall(part.Host().Container(), QRVISpecObject_var(sketch.Get()), c.side));
    ASSERT_EQ(part.Update(), "");
    // The middle of the outline, u = 25 and v = 50, is (-50, 25, 5) in the model.
    QRVFace* onSketch = part.FaceAt(QRVFlatView, {-50, 25, 5});
    const QRVISpecObject_var nesting = Create(part, Sheet1000x500());
    const QRVIZLPNesting_var read(nesting.Get());
    const std::string side = "side " + std::to_string(c.side);

    QRVFace_var face;
    ASSERT_EQ(read->GetPartBodyFixedFace(QRVFlatView, face), S_OK);
    EXPECT_TRUE(face.Get() == onSketch) << side << ": the face on the sketch";
    QRVMathAxis axis;
    ASSERT_EQ(read->ComputeDefaultSheetAxisSystem(nullptr, axis), S_OK) << side;
    ExpectPoint(axis.GetOrigin(), {0, 0, 5}, side + ": the model's origin projected on z = 5");
    ExpectPoint(axis.GetFirstDirection(), c.first, side + ": X");
    ExpectPoint(axis.GetSecondDirection(), c.second, side + ": Y, the face plane's own direction");
    ExpectPoint(axis.GetThirdDirection(), c.third, side + ": the normal");
  }
}

// The ratio is measured on the part's flat pattern, the nesting's input; the library's own nesting finds
// no fixed face to lay its sheet on.
TEST_F(NestingType, RatioReadsTheFlatPatternAndTheLibrarysNestingHasNoAxis) {
  SheetPart wall = MakeWall();
  const QRVIZLPNesting_var nesting(Create(wall, Sheet1000x500()).Get());
  // Set by hand: the part is not updated after the nesting is made, so no build has laid out
  // copies or counted them.
  nesting->SetNumberOfResultingParts(72);
  double ratio = 0;
  EXPECT_EQ(nesting->ComputeNestingRatio(nullptr, ratio), S_OK);
  EXPECT_NEAR(ratio, 0.72, 1e-9) << "72 x 10000 / (2 x 1000 x 500)";
  QRVMathAxis axis;
  EXPECT_EQ(nesting->GetSheetAxisSystem(nullptr, axis), S_OK);
  ExpectPoint(axis.GetThirdDirection(), {0, 0, 1}, "on the wall's bottom face");

  // A feature of the base type, added without the installation's factory, so the library's own
  // answers are tested.
  const QRVIZLPNesting_var library(wall.Host().AddSheet("Library", "QRVZLPNesting").Get());
  EXPECT_EQ(KeyOf(library->GetSheetAxisSystem(nullptr, axis)), "QRVZLPNestingError_ERR_0004");
  EXPECT_EQ(KeyOf(library->SetDimensionType(QRVIZLPNesting::StandardDimensions)),
            "QRVZLPNestingError_ERR_0014");
  // Filled beforehand, so that empty lists afterwards prove that a successful read with no sheets
  // still clears its outputs.
  QRVListValQRVUnicodeString names{"stale"}, units{"stale"};
  QRVRawColldouble xs{1}, ys{1};
  EXPECT_EQ(library->ReadDimensionsFromStandard(names, units, xs, ys), S_OK);
  EXPECT_TRUE(names.IsEmpty() && units.IsEmpty() && xs.IsEmpty() && ys.IsEmpty())
      << "the library's own nesting knows no standard sheet";
}

// Follows the sheets from the text of the file to the feature: first reading and choosing them,
// then a file that changes after the choice, then lines that must be refused.
TEST_F(NestingType, StandardSheetsComeFromTheResourceFile) {
  const StandardSheets standards;
  // Two sheets among what the reader has to skip: a comment line, an empty line, spaces around the
  // fields and a comment behind the values.
  standards.Write("# test sheets\nA;mm;1000;2000\n\nB ; in ; 40 ; 80  # inches\n");
  SheetPart wall = MakeWall();
  QRVVrnNestingParameters parameters = Sheet1000x500();
  // The name takes precedence over the 1000 x 500 that the parameters also carry.
  parameters.standardName = "B";
  const QRVIZLPNesting_var nesting(Create(wall, parameters).Get());
  ASSERT_TRUE(nesting);

  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xs, ys;
  EXPECT_EQ(nesting->ReadDimensionsFromStandard(names, units, xs, ys), S_OK);
  ASSERT_EQ(names.Size(), 2);
  // The lists count from 1, so index 2 is the second sheet of the file.
  EXPECT_EQ(names[2].Std(), "B");
  EXPECT_EQ(units[2].Std(), "in");
  EXPECT_DOUBLE_EQ(xs[2], 40);
  EXPECT_DOUBLE_EQ(ys[2], 80);

  // B is made of inches, and its dimensions are locked.
  QRVIZLPNesting::QRVZLPNestingDimensionType type = QRVIZLPNesting::UserDimensions;
  nesting->GetDimensionType(type);
  EXPECT_EQ(type, QRVIZLPNesting::StandardDimensions);
  double x = 0, y = 0;
  nesting->GetDimensions(x, y);
  // 40 x 25.4 = 1016 and 80 x 25.4 = 2032: the list gives the values in the sheet's unit, the
  // feature holds millimetres.
  EXPECT_NEAR(x, 1016, 1e-9);
  EXPECT_NEAR(y, 2032, 1e-9);
  QRVICkeParm_var xParm, yParm;
  nesting->GetDimensionsParm(xParm, yParm);
  // 1 is the access of a locked parameter here; user dimensions bring it back to 3.
  EXPECT_EQ(xParm->GetUserAccess(), 1);
  EXPECT_EQ(yParm->GetUserAccess(), 1);
  // The file has no sheet of that name.
  EXPECT_EQ(KeyOf(nesting->SetDimensionsStandardName("C")), "QRVZLPNestingError_ERR_0013");

  // A stored A of 1000 x 2000 while the standard now says 1000 x 2500.
  ASSERT_EQ(nesting->SetDimensionsStandardName("A"), S_OK);
  standards.Write("A;mm;1000;2500\nB;in;40;80\n");
  EXPECT_EQ(nesting->ReadDimensionsFromStandardAndFeature(names, units, xs, ys), S_OK);
  // The two sheets of the file and, behind them, the feature's A with the size it was chosen with.
  // The name A thus appears twice, as 1000 x 2500 and as 1000 x 2000.
  ASSERT_EQ(names.Size(), 3);
  EXPECT_EQ(names[3].Std(), "A");
  EXPECT_DOUBLE_EQ(xs[3], 1000);
  EXPECT_DOUBLE_EQ(ys[3], 2000);
  EXPECT_EQ(units[3].Std(), "mm");

  // A line that is no sheet fails the whole list, with a message that says what a line must be.
  for (const char* bad : {"A;mm;1000\n", "A;furlong;1000;2000\n", "A;mm;-1;2000\n", ";mm;1;2\n",
                          "A;mm;1e3x;2\n", "A;mm;inf;2000\n", "A;mm;1000;nan\n", "A;mm;1e999;2000\n"}) {
    // The valid B comes first, so an empty list shows that sheets read before the bad line are
    // dropped as well. The bad lines have a missing field, an unknown unit, a negative size, an
    // empty name, characters after the number, an infinity, a NaN and a number too large for a
    // double.
    standards.Write(std::string("B;in;40;80\n") + bad);
    const QRVError_var error =
        QRVError::QRVGetLastError(nesting->ReadDimensionsFromStandard(names, units, xs, ys));
    ASSERT_TRUE(error) << bad;
    EXPECT_STREQ(error->GetMsgKey(), "QRVVrnNestingType_ERR_0001") << bad;
    EXPECT_NE(error->GetNLSMessage().Std().find("name;unit;X;Y"), std::string::npos) << bad;
    // In the first round the list still held three sheets from the read above, so it must have
    // been emptied despite the failure.
    EXPECT_TRUE(names.IsEmpty()) << bad;
  }
}

// The feature's own sheet is listed after the standard's unless the standard still holds it: compared in
// millimetres within the resolution, whatever unit the standard gives it in.
TEST_F(NestingType, FeaturesSheetIsListedUnlessTheStandardStillHoldsIt) {
  const StandardSheets standards;
  standards.Write("A;mm;1000;2000\nB;in;40;80\n");
  SheetPart wall = MakeWall();
  QRVVrnNestingParameters parameters = Sheet1000x500();
  parameters.standardName = "B";
  const QRVIZLPNesting_var nesting(Create(wall, parameters).Get());
  ASSERT_TRUE(nesting);

  // The text of the standard file and the number of sheets expected in the combined list.
  struct Case {
    const char* standard;
    int listed;
  };
  // The feature keeps B as 1016 x 2032. The same size in inches or 0.0004 mm off counts as held,
  // so 2 are listed; 0.002 mm off, or 81 inches (2057.4 mm), counts as changed, so the feature's
  // own sheet makes 3. In the last case B has left the file, and A plus the feature's own sheet
  // give 2.
  for (const Case& c :
       {Case{"A;mm;1000;2000\nB;in;40;80\n", 2}, Case{"A;mm;1000;2000\nB;mm;1016.0004;2032\n", 2},
        Case{"A;mm;1000;2000\nB;mm;1016.002;2032\n", 3}, Case{"A;mm;1000;2000\nB;in;40;81\n", 3},
        Case{"A;mm;1000;2000\n", 2}}) {
    standards.Write(c.standard);
    QRVListValQRVUnicodeString names, units;
    QRVRawColldouble xs, ys;
    EXPECT_EQ(nesting->ReadDimensionsFromStandardAndFeature(names, units, xs, ys), S_OK) << c.standard;
    ASSERT_EQ(names.Size(), c.listed) << c.standard;
    ASSERT_EQ(units.Size(), c.listed) << c.standard;
    // B is last in each case, either as the standard's second sheet or as the feature's own behind
    // it.
    EXPECT_EQ(names[c.listed].Std(), "B") << c.standard << ": the chosen sheet is always listed";
    if (c.listed == 3) {
      EXPECT_EQ(units[3].Std(), "mm") << c.standard << ": the feature's own sheet, in millimetres";
      EXPECT_NEAR(xs[3], 1016, 1e-9) << c.standard;
      EXPECT_NEAR(ys[3], 2032, 1e-9) << c.standard;
    }
  }

  // Choosing the sheet already chosen changes nothing, even though the standard's B has changed.
  standards.Write("A;mm;1000;2000\nB;in;40;81\n");
  // Reading B again would give 81 x 25.4 = 2057.4 for Y; the 2032 checked below shows that the
  // stored size stays.
  EXPECT_EQ(nesting->SetDimensionsStandardName("B"), S_OK);
  double x = 0, y = 0;
  nesting->GetDimensions(x, y);
  EXPECT_NEAR(x, 1016, 1e-9);
  EXPECT_NEAR(y, 2032, 1e-9);
}

// Standard dimensions always start from the first sheet of the list; user dimensions drop the name and
// free the dimensions, which keep their values.
TEST_F(NestingType, DimensionTypeSwitchesBetweenTheFirstStandardSheetAndFreeDimensions) {
  const StandardSheets standards;
  standards.Write("A;mm;1000;2000\nB;in;40;80\n");
  SheetPart wall = MakeWall();
  QRVVrnNestingParameters parameters = Sheet1000x500();
  // The second sheet, so that a switch to the first one can be seen.
  parameters.standardName = "B";
  const QRVIZLPNesting_var nesting(Create(wall, parameters).Get());
  ASSERT_TRUE(nesting);
  QRVICkeParm_var xParm, yParm;
  // Fetched once and used through both switches below, so the locking is checked on the same two
  // parameters.
  nesting->GetDimensionsParm(xParm, yParm);
  ASSERT_TRUE(xParm && yParm);

  // The type is already standard, because the factory was given a sheet name, yet the call chooses
  // again.
  ASSERT_EQ(nesting->SetDimensionType(QRVIZLPNesting::StandardDimensions), S_OK);
  QRVUnicodeString name;
  EXPECT_EQ(nesting->GetDimensionsStandardName(name), S_OK);
  EXPECT_EQ(name.Std(), "A") << "type 2 again still takes the first sheet";
  double x = 0, y = 0;
  nesting->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 2000);
  EXPECT_EQ(xParm->GetUserAccess(), 1);
  EXPECT_EQ(yParm->GetUserAccess(), 1);

  ASSERT_EQ(nesting->SetDimensionType(QRVIZLPNesting::UserDimensions), S_OK);
  QRVIZLPNesting::QRVZLPNestingDimensionType type = QRVIZLPNesting::StandardDimensions;
  nesting->GetDimensionType(type);
  EXPECT_EQ(type, QRVIZLPNesting::UserDimensions);
  nesting->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 2000);
  EXPECT_EQ(xParm->GetUserAccess(), 3);
  EXPECT_EQ(yParm->GetUserAccess(), 3);
  // Asks for the state of the attribute itself, which tells a name without a value from one that
  // is set.
  const QRVISpecAttrAccess_var access(nesting.Get());
  EXPECT_NE(access->GetAttrState(access->GetAttrKey("ZLPNestingDimensionStandardName")), QRVAttrValued)
      << "the name is dropped";
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xs, ys;
  EXPECT_EQ(nesting->ReadDimensionsFromStandardAndFeature(names, units, xs, ys), S_OK);
  EXPECT_EQ(names.Size(), 2) << "user dimensions add no sheet of their own";

  // Standard dimensions whose name has no value: the list stands without the feature's sheet.
  QRVICkeParm_var typeParm;
  nesting->GetDimensionTypeParm(typeParm);
  // Valuing the parameter directly goes round SetDimensionType, which would have chosen a sheet.
  // This gives standard dimensions without a name.
  typeParm->Valuate(2.0);
  EXPECT_EQ(KeyOf(nesting->ReadDimensionsFromStandardAndFeature(names, units, xs, ys)),
            "QRVZLPNestingError_ERR_0015");
  // The error concerns the feature's own sheet; the two sheets of the file are still delivered.
  EXPECT_EQ(names.Size(), 2);
  ASSERT_EQ(nesting->SetDimensionType(QRVIZLPNesting::StandardDimensions), S_OK);
  EXPECT_EQ(nesting->GetDimensionsStandardName(name), S_OK);
  EXPECT_EQ(name.Std(), "A") << "the name is valued again";
}

// Creates no StandardSheets object, so the file is looked up through the resource directories the
// process was started with.
TEST_F(NestingType, ShippedStandardSheetsAreFound) {
  SheetPart wall = MakeWall();
  const QRVIZLPNesting_var nesting(Create(wall, Sheet1000x500()).Get());
  QRVListValQRVUnicodeString names, units;
  QRVRawColldouble xs, ys;
  ASSERT_EQ(nesting->ReadDimensionsFromStandard(names, units, xs, ys), S_OK);
  ASSERT_GE(names.Size(), 1);
  EXPECT_EQ(names[1].Std(), "1000 x 2000");
  EXPECT_EQ(units[1].Std(), "mm");
  // Positions count from 1, so any answer of at least 1 means that a sheet in inches was found.
  EXPECT_EQ(units.Locate("in") >= 1, true) << "sheets in inches too";
  // No sheet name was given to the factory, so this is the first choice, and it takes the first
  // sheet of the list.
  ASSERT_EQ(nesting->SetDimensionType(QRVIZLPNesting::StandardDimensions), S_OK);
  double x = 0, y = 0;
  nesting->GetDimensions(x, y);
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 2000);
}

}  // namespace

namespace {

// The bracket laid out by its own grain, with no axis system: the sheet lies on the wall's bottom face, the
// canonical XY plane, its X along the part's length. 48 copies, ⌊985 / 142.541440⌋ × ⌊485 / 55⌋, cover
// 48 × 13754.144 / (2 × 1000 × 500) of the sheet; the folded view shows the same layout.
TEST_F(NestingType, BracketNestedByItsGrainOnTheWallsBottomFaceInBothViews) {
  SheetPart bracket = MakeBracket();
  QRVVrnNestingParameters parameters = Sheet1000x500();
  parameters.grainConstraint = true;
  parameters.partGrain = {1, 0, 0};
  const QRVISpecObject_var nesting = Create(bracket, parameters);
  ASSERT_TRUE(nesting);
  // The build during this update values the count and the ratio and makes both results, so nothing
  // below can be read before it.
  ASSERT_EQ(bracket.Update(), "");

  const QRVIZLPNesting_var read(nesting.Get());
  int count = 0;
  double ratio = 0;
  read->GetNumberOfResultingParts(count);
  read->GetNestingRatio(ratio);
  // 985 is 1000 less two margins of 10 plus one gap of 5, as the last copy needs no gap behind it;
  // 485 follows from 500 in the same way. Each copy takes 137.541440 + 5 by 50 + 5, which gives 6
  // x 8 = 48.
  EXPECT_EQ(count, 48);
  EXPECT_NEAR(ratio, 0.660199, 1e-6);
  QRVBody* flat = QRVStoredBody(QRVStorage(nesting.Get(), QRVFlatView, "result").Get());
  QRVBody* folded = QRVStoredBody(QRVStorage(nesting.Get(), QRVFoldedView, "result").Get());
  ASSERT_TRUE(flat && folded);
  EXPECT_EQ(flat->GetDomainCount(), 48);
  EXPECT_EQ(folded->GetDomainCount(), 48);
  EXPECT_VOLUME(flat, 660198.913);
  // The folded copies hold slightly more material than the flat ones, about 13785.398 against
  // 13754.144 each, so the two views have volumes of their own.
  EXPECT_VOLUME(folded, 661699.112);
  QRVMathPoint low, high;
  flat->GetBoundingBox().GetExtremities(low, high);
  EXPECT_GT(low.GetX(), 10 - Tolerance);
  EXPECT_GT(low.GetY(), 10 - Tolerance);
  // The far limits are the sheet's size less the margin: 1000 - 10 and 500 - 10.
  EXPECT_LT(high.GetX(), 990 + Tolerance);
  EXPECT_LT(high.GetY(), 490 + Tolerance);
  EXPECT_NEAR(low.GetZ(), 0, Tolerance) << "on the wall's bottom face";
  EXPECT_NEAR(high.GetZ(), 2, Tolerance);
  ExpectSoundSheet(bracket, nesting);

  // The flat build leaves one placement a copy for the folded build, with the numbers that name it.
  QRVListValQRVMathTransformation transformations;
  QRVRawCollint kinds, firsts, seconds;
  const QRVIZLPNestingBuildData_var kept(nesting.Get());
  ASSERT_TRUE(kept);
  // The four lists run in parallel, with one entry per copy at the same index.
  kept->GetNestingResults(transformations, kinds, firsts, seconds);
  EXPECT_EQ(transformations.Size(), 48);
  EXPECT_EQ(kinds.Size(), 48);
  EXPECT_EQ(firsts.Size(), 48);
  EXPECT_EQ(seconds.Size(), 48);

  // The nesting previews its own view, the flat pattern, by a new body on the copies of its result.
  const QRVISmPreview_var preview(nesting.Get());
  ASSERT_TRUE(preview);
  QRVBody_var copy;
  // The result code alone does not tell whether there is a body: this call answers E_FAIL and
  // still fills copy.
  EXPECT_EQ(preview->BuildPreview(QRVZLPVueFlat, copy), E_FAIL) << "the result was there: nothing previewed";
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), flat);
  EXPECT_EQ(copy->GetDomainCount(), 48);
  EXPECT_VOLUME(copy.Get(), 660198.913);
  // copy still holds the flat preview here, so the null checked next proves that the call clears
  // its output.
  EXPECT_EQ(preview->BuildPreview(QRVZLPVueFolded, copy), E_FAIL);
  EXPECT_FALSE(copy) << "the folded view is not the nesting's own";

  // The sheet shows its outline, and a deactivated nesting drops it.
  QRVISpecObject_var sheet;
  read->GetNestingSheet(sheet);
  ASSERT_TRUE(QRVIGeometricalElement_var(sheet.Get())->GetBodyResult());
  // Zero in the activity parameter deactivates the nesting. The outline is gone without an update
  // in between, and the update that follows must still succeed.
  QRVGetActivityParameter(nesting.Get())->Valuate(0.0);
  EXPECT_EQ(QRVIMechanicalProperties_var(nesting.Get())->IsInactive(), 1);
  EXPECT_FALSE(QRVIGeometricalElement_var(sheet.Get())->GetBodyResult());
  EXPECT_EQ(bracket.Update(), "");
}

}  // namespace
