// Technological processes written into cell attributes and read back: the bracket's bend through a saved
// and reloaded part, the general attribute's version gates, and the cell lists a stream cannot carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureResults.h"
#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalBendAttr.h"
#include "QRVTestSolid.h"
#include "SavedGeometry.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Turns cells into persistent tags, position by position, with 0 for a null cell. Tags can be
// compared between a part and its reloaded copy, where the cells are different objects and
// pointers would not match.
std::vector<std::int32_t> Tags(const QRVListPtrQRVCell& cells) {
  std::vector<std::int32_t> tags;
  for (const QRVCell* cell : cells)
    tags.push_back(cell ? static_cast<std::int32_t>(cell->GetPersistentTag()) : 0);
  return tags;
}

// The bracket: a wall of 100 x 50 x 2 and a flange of leg 30 on its edge at x = 100 bent up by 90°,
// radius 4; its bend recorded on the bottom faces as the flange's factory records it.
class BracketBendAttribute : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  // Keeps the bend for the tests after the iterator that handed it out, which is local to SetUp,
  // is gone.
  QRVStmTechnologicalBend_var bend;

  // The radius is set before the flange is made, and the part is updated after each step because
  // the flange is built on the wall's computed edge. Update returns an error text, which is empty
  // on success.
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    // The bend as the request hands it out, its data computed.
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    QRVStmTechnologicalIterator_var bends;
    ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                  ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), bends, part.Last()),
              S_OK);
    QRVIStmTechnologicalProcess* process = bends->Next();
    ASSERT_TRUE(process);
    bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    EXPECT_FALSE(bends->Next()) << "the bracket has one bend";
    QRVListPtrQRVCell folded;
    bend->GetCells(QRVFoldedView, folded);
    ASSERT_EQ(folded.Size(), 1);
    // The lists count from 1. The bottom face of the bend has radius 4 + 2 = 6 about an axis at x
    // = 100, z = 6; halfway round, at 45°, that gives x = 100 + 4.243 and z = 6 - 4.243 = 1.757,
    // the point used to find the face.
    EXPECT_EQ(folded[1],
              part.FaceAt(QRVFoldedView, {100 + 6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)}));
  }
};

struct ViewRecord {
  std::vector<std::int32_t> cells, supports1, supports2, btl;
  // Compares the four lists element by element, so the same tags in another order count as a
  // difference.
  bool operator==(const ViewRecord&) const = default;
};

// Reads what the bend records for one view. A failed read is reported but does not stop the test,
// and the record then holds whatever the lists contain.
ViewRecord RecordOf(QRVStmTechnologicalBend& bend, const char* view) {
  ViewRecord record;
  QRVListPtrQRVCell cells, supports1, supports2, btl;
  EXPECT_EQ(bend.GetCells(view, cells), S_OK);
  EXPECT_EQ(bend.GetSupports(view, supports1, supports2), S_OK);
  EXPECT_EQ(bend.GetBTL(view, btl), S_OK);
  return {Tags(cells), Tags(supports1), Tags(supports2), Tags(btl)};
}

TEST_F(BracketBendAttribute, ComesBackFromASavedPartWithItsValuesCellsAndSupportsPerView) {
  QRVListPtrQRVCell cells;
  ASSERT_EQ(bend->GetCells(QRVFoldedView, cells), S_OK);
  ASSERT_EQ(cells.Size(), 1);
  QRVGeoFactory* factory = cells[1]->GetFactory();
  ASSERT_TRUE(factory);

  auto* attribute = new QRVStmTechnologicalBendAttr;
  // The attribute is filled before it is put on the cell. The factory taken from that cell is the
  // one saved below, so the attribute is saved with the geometry it refers to.
  ASSERT_EQ(bend->StreamProcessInKBWAttribute(attribute), S_OK);
  ASSERT_EQ(cells[1]->PutAttribute(attribute), S_OK);
  // The reference records are taken from the original bend before the reload. The two sizes
  // checked next make sure that the later comparison is not one of empty lists.
  const ViewRecord folded = RecordOf(*bend, QRVFoldedView), flat = RecordOf(*bend, QRVFlatView);
  EXPECT_EQ(folded.btl.size(), 2u);
  EXPECT_EQ(flat.btl.size(), 2u);

  QRVGeoFactory_var loaded;
  QRVStmTechnologicalBendAttr* reread = nullptr;
  // A fatal failure inside a helper only leaves the helper, so the macro is needed to stop the
  // test before it uses a null attribute. The handle loaded keeps the reloaded geometry until the
  // test ends.
  ASSERT_NO_FATAL_FAILURE(ReloadAttribute(*factory, *cells[1], loaded, reread));

  // A new bend with no values of its own, so what it returns below has come through the attribute.
  auto restored = QRVMake<QRVStmTechnologicalBend>(part.Last());
  ASSERT_EQ(restored->StreamKBWAttributeInProcess(reread), S_OK);
  EXPECT_NEAR(restored->GetAngle(), 1.570796, 1e-6);
  double r1 = 0, r2 = 0;
  restored->GetRadius(r1, r2);
  EXPECT_NEAR(r1, 4, 1e-6);
  EXPECT_NEAR(r2, 4, 1e-6);
  EXPECT_NEAR(restored->GetKFactor(), 0.400515, 1e-6);
  EXPECT_EQ(restored->GetOrientation(), -1);
  EXPECT_EQ(RecordOf(*restored, QRVFoldedView), folded);
  EXPECT_EQ(RecordOf(*restored, QRVFlatView), flat);

  // What is computed again is not stored: the axes and mould lines are unset, the curve lists empty.
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVMathLine axis, iml, oml;
    restored->GetAxis(view, axis);
    restored->GetIML(view, iml);
    restored->GetOML(view, oml);
    for (const QRVMathLine* line : {&axis, &iml, &oml}) {
      // In the folded view the real axis lies at x = 100, z = 6, so an origin at zero shows that
      // nothing was stored for it.
      EXPECT_NEAR(line->GetOrigin().GetX(), 0, 1e-12) << view;
      EXPECT_NEAR(line->GetOrigin().GetZ(), 0, 1e-12) << view;
    }
    QRVListPtrQRVCell iml2, oml2, omlSecond, clb;
    // A list that was not stored is no error: the getters succeed and give an empty list.
    EXPECT_EQ(restored->GetIML(view, iml2), S_OK);
    EXPECT_EQ(restored->GetOML(view, oml2), S_OK);
    EXPECT_EQ(restored->GetOML2(view, omlSecond), S_OK);
    EXPECT_EQ(restored->GetCLB(view, clb), S_OK);
    EXPECT_TRUE(iml2.IsEmpty() && oml2.IsEmpty() && omlSecond.IsEmpty() && clb.IsEmpty()) << view;
  }
}

// The values of a general attribute, as its own text lists them.
std::vector<std::string> Lines(const QRVStmTechnologicalGeneralAttr& attribute) {
  // One entry per line of text; blank lines come as empty strings and count in a comparison.
  std::vector<std::string> lines;
  EXPECT_EQ(attribute.DumpTechnologicalAttr(lines), S_OK);
  return lines;
}

TEST(GeneralAttribute, OfVersionFourCarriesNoFreeFormCount) {
  QRVStmTechnologicalGeneralAttr attribute;
  ASSERT_EQ(attribute.GetAttrVersion(), 4);
  attribute.SetThickness(2.5);
  int count = 1;
  // The setters get 1 to 9 in turn, so two counts stored in each other's place would show. The
  // ninth, the free-form count, is set to 9 but comes back as 0 because this version does not
  // store it.
  for (auto setter : {&QRVStmTechnologicalGeneralAttr::SetNbCuttingTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbThreadingTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbBendingTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbStampingTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbCurvedFlangeTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbCutOutTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbChamferTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbHydroFormingTechProcess,
                      &QRVStmTechnologicalGeneralAttr::SetNbFreeFormTechProcess})
    (attribute.*setter)(count++);

  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  // Version, two activities, two empty lists, the thickness and eight 16-bit counts.
  EXPECT_EQ(stream.GetBytes().size(), 2u + 2 + 4 + 8 + 8 * 2);

  QRVGeoFactory_var container = QRVMake<QRVGeoFactory>();
  QRVKBWStream reader(stream.GetBytes());
  // The container must be set before UnStream; the next test shows that without it the thickness
  // and counts are not read.
  reader.SetAssociatedContainer(container.Get());
  QRVStmTechnologicalGeneralAttr read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  const std::vector<std::string> expected{"Thickness = 2.5 mm",
                                          "",
                                          "---------- Technological process ----------",
                                          "     - Number of hole TP: 1",
                                          "     - Number of threading TP: 2",
                                          "     - Number of bending TP: 3",
                                          "     - Number of stamping TP: 4",
                                          "",
                                          "     - Number of curved flange TP: 5",
                                          "",
                                          "     - Number of cutout TP: 6",
                                          "",
                                          "     - Number of chamfer TP: 7",
                                          "",
                                          "     - Number of hydro forming TP: 8",
                                          "",
                                          "     - Number of free form TP: 0",
                                          ""};
  EXPECT_EQ(Lines(read), expected);
}

// Read where no geometry exists, a general attribute keeps the values it had: the bytes after the base
// record are the activities and cells, which no thickness or count can be read from.
TEST(GeneralAttribute, ReadWithoutContainerKeepsItsValues) {
  QRVStmTechnologicalGeneralAttr attribute;
  attribute.SetThickness(2.5);
  attribute.SetNbBendingTechProcess(3);
  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  QRVKBWStream reader(stream.GetBytes());
  QRVStmTechnologicalGeneralAttr read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  // The attribute read into was never set, so the values it keeps are those of a new one, and
  // neither the 2.5 nor the 3 may appear. UnStream still reports success.
  EXPECT_EQ(Lines(read), Lines(QRVStmTechnologicalGeneralAttr()));
}

TEST(TechnologicalAttribute, TakesEachCellOnceAndNoFlatCellWhileTheFlatViewIsInactive) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVStmTechnologicalAttr attribute;
  QRVCell* a = factory->Make<QRVFace>();
  QRVCell* b = factory->Make<QRVFace>();
  EXPECT_EQ(attribute.SetCell("3D", {a, b, a}), S_OK);
  // Another name for the folded view: the cell goes to the same list as "3D", where it already
  // stands. The list therefore stays at two cells, although four were given in the two calls.
  EXPECT_EQ(attribute.SetCell("MfDefault3DView", {b}), S_OK);
  attribute.SetViewActivity("UnfoldedView", false);
  EXPECT_EQ(attribute.SetCell("MfUnfoldedView", {a}), E_FAIL);
  EXPECT_EQ(attribute.SetCell("Flat", {a}), E_FAIL);
  // Starts with a cell in it to show that GetCell replaces the content: appending would give
  // three. The two cells found are in turn gone after the call for the unfolded view.
  QRVListPtrQRVCell cells{b};
  attribute.GetCell("3D", cells);
  EXPECT_EQ(cells.Size(), 2);
  attribute.GetCell("UnfoldedView", cells);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_FALSE(attribute.GetViewActivity("UnfoldedView"));
}

// A list whose count a 16-bit value cannot hold is refused before anything is written.
TEST(TechnologicalAttribute, RefusesToWriteAListOfMoreThan32767Cells) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVCell* face = factory->Make<QRVFace>();
  QRVStmTechnologicalRevolAttr attribute;
  for (const auto& [size, result] : std::vector<std::pair<int, HRESULT>>{{32767, S_OK}, {32768, E_FAIL}}) {
    QRVListPtrQRVCell cells;
    // The same face is appended each time, so the list set here must keep repeats: reduced to
    // distinct cells, it would hold one and the larger size could not fail. 32767 is the largest
    // signed 16-bit value.
    for (int i = 0; i < size; ++i) cells.Append(face);
    attribute.SetBTL(QRVFlatView, cells);
    QRVKBWStream stream;
    EXPECT_EQ(attribute.Stream(stream), result) << size;
    if (FAILED(result)) {
      // The size has to be checked before the version is written, or a refused attribute would
      // leave part of a record in the stream.
      EXPECT_TRUE(stream.GetBytes().empty());
    }
  }
}

// A count below zero, or beyond the tags that follow, fails the load.
TEST(TechnologicalAttribute, FailsTheLoadOfANegativeOrUnbearableCount) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVStmTechnologicalAttr attribute;
  ASSERT_EQ(attribute.SetCell("3D", {factory->Make<QRVFace>()}), S_OK);
  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  const std::vector<std::uint8_t> sound = stream.GetBytes();
  // Version, two activities, the folded count, one tag of four bytes and the flat count make 12
  // bytes. The folded count thus sits at bytes 4 and 5, low byte first, where the loop overwrites
  // it.
  ASSERT_EQ(sound.size(), 2u + 2 + 2 + 4 + 2);
  // After the count only 6 bytes remain, a tag and the flat count. A count of 2 already needs 8,
  // so it fails as 1000 does; -1 is written as ff ff. These loads throw and do not return a
  // failure code.
  for (const std::int16_t count : {std::int16_t{-1}, std::int16_t{2}, std::int16_t{1000}}) {
    std::vector<std::uint8_t> bytes = sound;
    bytes[4] = static_cast<std::uint8_t>(count & 0xff);
    bytes[5] = static_cast<std::uint8_t>((count >> 8) & 0xff);
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    QRVStmTechnologicalAttr read;
    EXPECT_ANY_THROW(read.UnStream(reader)) << count;
  }
  // The unchanged bytes load with the same container, so the failures above come from the count
  // alone.
  QRVKBWStream reader(sound);
  reader.SetAssociatedContainer(factory.Get());
  QRVStmTechnologicalAttr read;
  EXPECT_EQ(read.UnStream(reader), S_OK);
  QRVListPtrQRVCell cells;
  read.GetCell("3D", cells);
  EXPECT_EQ(cells.Size(), 1);
}

}  // namespace

namespace {

// The bracket followed by a solid whose results are the bracket's, carrying its bend as an attribute on
// the bend's faces of both views.
class SolidOfTheBracket : public BracketBendAttribute {
 protected:
  QRVISpecObject_var solid;
  QRVFace* foldedBend = nullptr;
  QRVFace* flatBend = nullptr;

  void SetUp() override {
    // Without the macro a fatal failure in the base SetUp would only leave that function, and the
    // lines below would use a bend that was not set.
    ASSERT_NO_FATAL_FAILURE(BracketBendAttribute::SetUp());
    QRVListPtrQRVCell folded, flat;
    bend->GetCells(QRVFoldedView, folded);
    bend->GetCells(QRVFlatView, flat);
    ASSERT_EQ(folded.Size(), 1);
    ASSERT_EQ(flat.Size(), 1);
    foldedBend = dynamic_cast<QRVFace*>(folded[1]);
    flatBend = dynamic_cast<QRVFace*>(flat[1]);
    auto* attribute = new QRVStmTechnologicalBendAttr;
    ASSERT_EQ(bend->StreamProcessInKBWAttribute(attribute), S_OK);
    // One attribute object is put on both faces, so the solid meets the same bend twice, once in
    // each view.
    ASSERT_EQ(foldedBend->PutAttribute(attribute), S_OK);
    ASSERT_EQ(flatBend->PutAttribute(attribute), S_OK);
    // Taken before the solid is made, because afterwards Last gives the solid and no longer the
    // flange whose results are copied.
    const QRVISpecObject_var bracket = part.Last();
    solid = MakeTestSolid(part, ResultBody(bracket, QRVFoldedView), ResultBody(bracket, QRVFlatView));
    ASSERT_TRUE(solid);
    ASSERT_EQ(part.Update(), "");
    ASSERT_EQ(part.Last(), solid);
  }
};

TEST_F(SolidOfTheBracket, ItsFactoryRestoresTheBendFromTheAttribute) {
  const QRVIStmTechnologicalFactory_var factory(solid.Get());
  ASSERT_TRUE(factory);
  QRVListPtrQRVIStmTechnologicalProcess processes;
  ASSERT_EQ(factory->CreateTechnologicalProcesses(processes), S_OK);
  // Two faces carry the attribute, yet one process is expected: the factory must not make a bend
  // for each face it finds it on.
  ASSERT_EQ(processes.Size(), 1);
  auto* restored = dynamic_cast<QRVStmTechnologicalBend*>(processes[1]->GetImpl());
  ASSERT_TRUE(restored);
  EXPECT_NEAR(restored->GetAngle(), Pi / 2, 1e-6);
  EXPECT_NEAR(restored->GetKFactor(), 0.400515, 1e-6);
  EXPECT_EQ(restored->GetOrientation(), -1);
  // The solid's results are the bracket's own, so the restored bend must refer to cells with the
  // same tags as the original.
  EXPECT_EQ(RecordOf(*restored, QRVFoldedView), RecordOf(*bend, QRVFoldedView));
  EXPECT_EQ(RecordOf(*restored, QRVFlatView), RecordOf(*bend, QRVFlatView));
}

TEST_F(SolidOfTheBracket, ReadsTheValuesOfAFaceFromTheAttributes) {
  const QRVISmFeatureReadValues_var values(solid.Get());
  ASSERT_TRUE(values);
  const QRVISpecObject_var folded = ResultOf(solid, QRVFoldedView), flat = ResultOf(solid, QRVFlatView);
  QRVListPtrQRVCell bendSupports1, bendSupports2;
  bend->GetSupports(QRVFoldedView, bendSupports1, bendSupports2);

  QRVISmFeatureReadValues::FaceType type = QRVISmFeatureReadValues::UndeterminedFace;
  QRVISmFeatureReadValues::FaceGeometricType geometry = QRVISmFeatureReadValues::NoBendValue;
  double value = 0, k = 0;
  QRVListPtrQRVCell supports1, supports2;
  ASSERT_EQ(values->GetFaceValue(foldedBend, folded, type, value, supports1, supports2, geometry), S_OK);
  EXPECT_EQ(geometry, QRVISmFeatureReadValues::TechnologicalBendFace);
  EXPECT_NEAR(value, 1.570796, 1e-6);
  // InternalFace is here the bottom side, on which the bend is recorded, although it has the
  // larger radius of 6. It does not mean the inside of the bend.
  EXPECT_EQ(type, QRVISmFeatureReadValues::InternalFace);
  EXPECT_EQ(Tags(supports1), Tags(bendSupports1));
  EXPECT_EQ(Tags(supports2), Tags(bendSupports2));
  ASSERT_EQ(values->GetKFactor(k, folded, foldedBend), S_OK);
  EXPECT_NEAR(k, 0.400515, 1e-6);

  // The top face across the thickness: the other side, and the faces across the supports.
  QRVFace* top = nullptr;
  QRVSmExtractTools::GetLinkedFace(foldedBend, top);
  ASSERT_TRUE(top);
  // Emptied so that the sizes checked after the next call count only what that call adds.
  supports1.RemoveAll();
  supports2.RemoveAll();
  ASSERT_EQ(values->GetFaceValue(top, folded, type, value, supports1, supports2, geometry), S_OK);
  EXPECT_EQ(type, QRVISmFeatureReadValues::ExternalFace);
  EXPECT_EQ(geometry, QRVISmFeatureReadValues::TechnologicalBendFace);
  ASSERT_EQ(supports1.Size(), 1);
  ASSERT_EQ(supports2.Size(), 1);
  QRVFace* linked1 = nullptr;
  QRVFace* linked2 = nullptr;
  // The bend records supports on the bottom side only. For the top face the expected supports are
  // therefore found by going across the thickness from each recorded one.
  QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(bendSupports1[1]), linked1);
  QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(bendSupports2[1]), linked2);
  EXPECT_EQ(supports1[1], linked1);
  EXPECT_EQ(supports2[1], linked2);

  // A face the bend lists among its flat cells only: the K factor alone.
  k = 0;
  ASSERT_EQ(values->GetFaceValue(flatBend, flat, type, value, geometry), S_OK);
  EXPECT_EQ(geometry, QRVISmFeatureReadValues::NoBendValue);
  ASSERT_EQ(values->GetKFactor(k, flat, flatBend), S_OK);
  EXPECT_NEAR(k, 0.400515, 1e-6);

  // A wall face: no bend lists it nor the face across it.
  QRVFace* wall = part.FaceAt(QRVFoldedView, {50, 25, 0});
  ASSERT_TRUE(wall);
  // The failure code is also the key to its error: QRVGetLastError takes it and gives the object
  // with the message key. It is therefore kept and not just tested.
  const HRESULT none = values->GetFaceValue(wall, folded, type, value, geometry);
  ASSERT_TRUE(FAILED(none));
  const QRVError_var error = QRVError::QRVGetLastError(none);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVSmSolidError_ERR_0001");
}

// A solid made by import reads the result of the last sheet-metal component of what it imports.
TEST_F(SolidOfTheBracket, MadeByImportGivesTheResultOfTheLastComponentOfItsSource) {
  // No source has been set yet, so the first request must fail and leave the result null.
  QRVISpecObject_var result;
  EXPECT_EQ(TestSolidResultINFromSource(solid, QRVFoldedView, result), E_FAIL);
  EXPECT_FALSE(result);
  // A source without sheet-metal components below it.
  SetTestSolidSource(solid, part.Wall());
  EXPECT_EQ(TestSolidResultINFromSource(solid, QRVFoldedView, result), E_FAIL);
  EXPECT_FALSE(result);
  // The part's body: its last component is the solid itself, placed last.
  const QRVISpecObject_var body = QRVIZLPMechanicalFeature_var(part.Wall().Get())->GetBody();
  ASSERT_TRUE(body);
  SetTestSolidSource(solid, body);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    ASSERT_EQ(TestSolidResultINFromSource(solid, view, result), S_OK) << view;
    EXPECT_EQ(result.Get(), ResultOf(solid, view).Get()) << view;
  }
  // Clears the source, which by now is the body that contains the solid itself.
  SetTestSolidSource(solid, nullptr);
}

}  // namespace

namespace {

// The first folded cell of a process, by tag.
std::int32_t FoldedTagOf(QRVIStmTechnologicalProcess* process) {
  QRVListPtrQRVCell cells;
  process->GetCells(QRVFoldedView, cells);
  return cells.IsEmpty() ? 0 : static_cast<std::int32_t>(cells[1]->GetPersistentTag());
}

// A wall with flanges on its edges at x = 100 and x = 0, and a solid after them whose folded result
// carries the bends that the request gives.
TEST(SolidOfTwoFlanges, ItsFactoryGivesTheStoredBendsAndTheRequestHandsThemOutInReverse) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_TRUE(part.Flange({.edge = {0, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  // Kept before the solid is added: a request up to this feature gives only the flanges' bends,
  // and its results are the ones copied into the solid.
  const QRVISpecObject_var flanges = part.Last();
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  const QRVIStmTechnologicalRequest_var request(body.Get());
  ASSERT_TRUE(request);

  QRVStmTechnologicalIterator_var bends;
  ASSERT_EQ(request->GetTechnologicalProcesses(QRVIStmBending::ClassId(), bends, flanges), S_OK);
  std::vector<std::int32_t> stored;
  while (QRVIStmTechnologicalProcess* process = bends->Next()) {
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    QRVListPtrQRVCell cells;
    bend->GetCells(QRVFoldedView, cells);
    ASSERT_FALSE(cells.IsEmpty());
    // Each bend gets an attribute of its own on its first folded cell. The flat result carries
    // none, so the solid has to find both bends from the folded result alone.
    auto* attribute = new QRVStmTechnologicalBendAttr;
    ASSERT_EQ(bend->StreamProcessInKBWAttribute(attribute), S_OK);
    ASSERT_EQ(cells[1]->PutAttribute(attribute), S_OK);
    stored.push_back(FoldedTagOf(process));
  }
  // The loop would also pass with no bends at all, so the number stored is checked here.
  ASSERT_EQ(stored.size(), 2u);

  const QRVISpecObject_var solid =
      MakeTestSolid(part, ResultBody(flanges, QRVFoldedView), ResultBody(flanges, QRVFlatView));
  ASSERT_TRUE(solid);
  ASSERT_EQ(part.Update(), "");

  QRVListPtrQRVIStmTechnologicalProcess made;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(solid.Get())->CreateTechnologicalProcesses(made), S_OK);
  std::vector<std::int32_t> restored;
  for (const QRVIStmTechnologicalProcess_var& process : made) {
    auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
    ASSERT_TRUE(bend);
    EXPECT_NEAR(bend->GetAngle(), Pi / 2, 1e-6);
    EXPECT_EQ(bend->GetOrientation(), -1);
    restored.push_back(FoldedTagOf(process.Get()));
  }
  // The sizes must be equal before the comparison, because is_permutation gets no end for the
  // second range. Only the set of bends is compared, since the factory need not give them in the
  // order in which they were stored.
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_TRUE(std::is_permutation(restored.begin(), restored.end(), stored.begin()));

  // Requested up to the solid: factory after factory, the flanges' first (they reach the solid's result
  // over the same cells), then the solid's, each factory's from its last.
  QRVStmTechnologicalIterator_var all;
  ASSERT_EQ(request->GetTechnologicalProcesses(QRVIStmBending::ClassId(), all, solid), S_OK);
  std::vector<std::int32_t> handed;
  std::vector<bool> ofSolid;
  while (QRVIStmTechnologicalProcess* process = all->Next()) {
    handed.push_back(FoldedTagOf(process));
    // The feature a process belongs to tells the two groups apart, which their tags cannot, as
    // both cover the same cells.
    ofSolid.push_back(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl())->GetFeature() == solid);
  }
  ASSERT_EQ(handed.size(), 4u);
  EXPECT_EQ(ofSolid, (std::vector<bool>{false, false, true, true}));
  // If the factory made its bends in the order A, B, the request hands them out as B, A, after the
  // two of the flanges.
  EXPECT_EQ(handed[2], restored[1]);
  EXPECT_EQ(handed[3], restored[0]);
}

}  // namespace

namespace {

// The debug text: each activity, then the tags of the view's non-empty cells, then the general values.
TEST(TechnologicalAttribute, DumpsItsActivitiesCellsAndCounts) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVFace* face = factory->Make<QRVFace>();
  QRVStmTechnologicalGeneralAttr attribute;
  // The null cell is accepted into the list but must leave no trace in the text.
  ASSERT_EQ(attribute.SetCell("3D", {face, nullptr}), S_OK);
  attribute.SetViewActivity("UnfoldedView", false);
  attribute.SetNbBendingTechProcess(3);
  std::ostringstream text;
  QRVKBWOutput output(text);
  attribute.Dump(output);
  const std::string tag = std::to_string(face->GetPersistentTag());
  // Searched as one piece from the first activity to the blank line after the thickness, so a line
  // for the null cell or for an unfolded cell would break the match. The tag is assigned at run
  // time and is therefore inserted.
  EXPECT_NE(text.str().find(" Is folded view active? : TRUE\n     folded cell : " + tag +
                            "\n Is unfolded view active? : FALSE\nThickness = 0 mm\n\n"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("     - Number of bending TP: 3\n"), std::string::npos);
}

}  // namespace
