// Faces of the bracket put on new surfaces as the fold and unfold operators do it: a local journal and a
// top data on it, the operator made, given its faces and surfaces, run, its result and the faces it left
// read back, and the journal handed on. The bracket is a wall 100 x 50 x 2 with a flange of leg 30 bent
// up 90 degrees on its edge x = 100, R = 4: its bend turns about the line x = 100, z = 6.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "QRVKBWJournalItem.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMathAxis.h"
#include "QRVSheetPart.h"
#include "QRVSmChangeSurfaceOperator.h"
#include "QRVTopCopies.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVZLPChangeSurfaceOperator.h"
#include "StockParts.h"

namespace {

using std::numbers::pi;

// The suite's bracket keeps everything the runs left in its factory: the results and the p-curves their
// faces got on the new surfaces.
class ChangeSurface : public BracketSuite {
 protected:
  QRVGeoFactory* Factory() const { return Bracket().Folded()->GetFactory(); }

  double Measure(QRVGeometry* body, bool area) const {
    QRVTopData quiet(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(Factory(), &quiet, static_cast<QRVBody*>(body)));
    mass->Run();
    return area ? mass->GetArea() : mass->GetVolume();
  }
  double FaceArea(QRVFace* face) const {
    QRVBody* body = Factory()->CreateBody();
    QRVShell* shell = body->CreateShell();
    shell->AddCell(*face, 1);
    body->AddDomain(*shell);
    return Measure(body, true);
  }

  // What the fold and unfold operators do: run with a local journal handed on to the caller's.
  struct Outcome {
    int run = -1;
    QRVBody* result = nullptr;
    QRVListPtrQRVFace notModified;
  };
  Outcome Change(QRVBody* body, const QRVListPtrQRVFace& faces, const QRVListPtrQRVSurface& surfaces,
                 QRVKBWJournalList* callerJournal = nullptr) const {
    auto local = std::make_unique<QRVKBWJournalList>();
    const QRVTopData topData(nullptr, local.get());
    const std::unique_ptr<QRVZLPChangeSurfaceOperator> op(
        QRVCreateChangeSurfaceOperator(Factory(), topData, body));
    Outcome outcome;
    EXPECT_EQ(op->SetFacesAndSurfaces(faces, surfaces), S_OK);
    outcome.run = op->Run();
    if (outcome.run == 0) {
      outcome.result = op->GetResult();
      op->GetNotModifiedFaces(outcome.notModified);
    }
    if (callerJournal) callerJournal->InsertJournal(local.release());
    return outcome;
  }

  // The bend's outer face, on the bottom skin (radius 6), and the cylinder of radius 6 about the same axis
  // whose frame is turned a quarter turn about it.
  QRVFace* OuterBendFace() const {
    return Bracket().FaceAt(QRVFoldedView, {100 + 6 * std::sin(pi / 4), 25, 6 - 6 * std::cos(pi / 4)});
  }
  QRVCylinder* TurnedCylinder(QRVFace* face = nullptr) const {
    auto* current = dynamic_cast<QRVCylinder*>((face ? face : OuterBendFace())->GetSurface());
    EXPECT_TRUE(current);
    if (!current) return nullptr;
    const QRVMathAxis axis = current->GetAxis();
    const QRVMathAxis turned(axis.GetOrigin(), axis.GetSecondDirection(), -1.0 * axis.GetFirstDirection(),
                             axis.GetThirdDirection());
    return Factory()->CreateCylinder(turned, 6, -200, 200);
  }
};

TEST_F(ChangeSurface, TheBendFaceLiesOnATurnedCoaxialCylinderAndTheSolidKeepsItsShape) {
  QRVBody* folded = Bracket().Folded();
  QRVFace* bend = OuterBendFace();
  ASSERT_TRUE(bend);
  QRVCylinder* cylinder = TurnedCylinder();
  QRVListPtrQRVCell oldEdges = [&] {
    QRVBody* body = Factory()->CreateBody();
    QRVShell* shell = body->CreateShell();
    shell->AddCell(*bend, 1);
    body->AddDomain(*shell);
    return body->GetAllCells(1);
  }();
  ASSERT_EQ(oldEdges.Size(), 4);

  QRVKBWJournalList journal;
  const Outcome outcome = Change(folded, {bend}, {cylinder}, &journal);
  ASSERT_EQ(outcome.run, 0);
  ASSERT_TRUE(outcome.result);
  EXPECT_TRUE(outcome.notModified.IsEmpty());
  EXPECT_TRUE(QRVIsValidBody(*outcome.result));
  EXPECT_NEAR(Measure(outcome.result, false), 13785.398, 1e-3);
  EXPECT_EQ(outcome.result->GetCellCount(2), folded->GetCellCount(2));

  QRVFace* onCylinder = nullptr;
  for (QRVCell* cell : outcome.result->GetAllCells(2))
    if (static_cast<QRVFace*>(cell)->GetSurface() == cylinder) onCylinder = static_cast<QRVFace*>(cell);
  ASSERT_TRUE(onCylinder) << "no face of the result lies on the new cylinder";
  EXPECT_NEAR(FaceArea(onCylinder), 6 * pi / 2 * 50, 1e-3);

  // The journal leads from the face, and from each of its edges, to successors in the result.
  QRVListPtrQRVGeometry images;
  journal.FindLasts(bend, images, QRVKBWAllOrders);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], onCylinder);
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(bend, reports);
  bool modified = false;
  for (QRVKBWJournal* report : reports)
    if (report->GetType() == QRVKBWJournal::Modification) modified = true;
  EXPECT_TRUE(modified);
  for (QRVCell* edge : oldEdges) {
    QRVListPtrQRVGeometry successors;
    journal.FindLasts(edge, successors, QRVKBWAllOrders);
    ASSERT_FALSE(successors.IsEmpty()) << "an edge of the bend face has no successor";
    for (QRVGeometry* successor : successors)
      EXPECT_TRUE(outcome.result->Contains(static_cast<QRVCell*>(successor)));
  }
}

TEST_F(ChangeSurface, TwoFlatFacesGoOntoOnePlaneThatCoversThem) {
  QRVBody* flat = Bracket().Flat();
  QRVFace* wall = Bracket().FaceAt(QRVFlatView, {50, 25, 0});
  QRVFace* strip = Bracket().FaceAt(QRVFlatView, {103.77, 25, 0});
  ASSERT_TRUE(wall && strip && wall != strip);
  QRVPlane* plane = Factory()->CreatePlane(QRVMathPlane());

  const Outcome outcome = Change(flat, {wall, strip}, {plane, plane});
  ASSERT_EQ(outcome.run, 0);
  ASSERT_TRUE(outcome.result);
  EXPECT_TRUE(outcome.notModified.IsEmpty());
  EXPECT_TRUE(QRVIsValidBody(*outcome.result));
  EXPECT_NEAR(Measure(outcome.result, false), 13754.144, 1e-3);
  int onPlane = 0;
  for (QRVCell* cell : outcome.result->GetAllCells(2))
    if (static_cast<QRVFace*>(cell)->GetSurface() == plane) ++onPlane;
  EXPECT_EQ(onPlane, 2);
}

// Every lump of the body comes back, the one without a listed face as it was.
TEST_F(ChangeSurface, BothLumpsOfATwoLumpBodyComeBack) {
  QRVBody* folded = Bracket().Folded();
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVDynTransformation> move(
      QRVCreateDynTransformation(Factory(), &quiet, folded, QRVMathTransformation(QRVMathVector(0, 100, 0))));
  move->Run();
  QRVBody* copy = move->GetResult();
  ASSERT_TRUE(copy);
  QRVBody* both = Factory()->CreateBody();
  for (QRVDomain* domain : folded->GetDomains()) both->AddDomain(*domain);
  for (QRVDomain* domain : copy->GetDomains()) both->AddDomain(*domain);
  ASSERT_NEAR(Measure(both, false), 2 * 13785.398, 1e-3);

  auto* copyBend = dynamic_cast<QRVFace*>(move->GetImage(OuterBendFace()));
  ASSERT_TRUE(copyBend);
  QRVCylinder* cylinder = TurnedCylinder(copyBend);

  const Outcome outcome = Change(both, {copyBend}, {cylinder});
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->GetDomainCount(), 2);
  EXPECT_NEAR(Measure(outcome.result, false), 27570.796, 1e-3);
  EXPECT_TRUE(outcome.notModified.IsEmpty());
}

TEST_F(ChangeSurface, AFaceOfNoShellOfTheBodyStaysNotModifiedWhileTheOthersChange) {
  QRVBody* folded = Bracket().Folded();
  QRVFace* elsewhere = Bracket().FaceAt(QRVFlatView, {50, 25, 0});
  QRVPlane* plane = Factory()->CreatePlane(QRVMathPlane());
  const Outcome outcome = Change(folded, {elsewhere, OuterBendFace()}, {plane, TurnedCylinder()});
  ASSERT_TRUE(outcome.result);
  ASSERT_EQ(outcome.notModified.Size(), 1);
  EXPECT_EQ(outcome.notModified[1], elsewhere);
  EXPECT_NEAR(Measure(outcome.result, false), 13785.398, 1e-3);
}

TEST_F(ChangeSurface, NothingListedGivesNoResult) {
  const Outcome outcome = Change(Bracket().Folded(), {}, {});
  EXPECT_EQ(outcome.run, 0);
  EXPECT_FALSE(outcome.result);
}

// A face that its new surface cannot carry (a plane far from its boundary) is left as it is, in the list of
// the faces not modified; its shell is sewn again from the faces it keeps.
TEST_F(ChangeSurface, AFaceItsSurfaceCannotCarryStaysAsItIs) {
  QRVBody* folded = Bracket().Folded();
  QRVFace* bend = OuterBendFace();
  QRVPlane* far = Factory()->CreatePlane(
      QRVMathPlane(QRVMathPoint(0, 0, 500), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)));
  const Outcome outcome = Change(folded, {bend}, {far});
  EXPECT_EQ(outcome.run, 0);
  EXPECT_FALSE(outcome.result);
  ASSERT_EQ(outcome.notModified.Size(), 1);
  EXPECT_EQ(outcome.notModified[1], bend);
}

TEST_F(ChangeSurface, ListsOfUnequalLengthAreRefusedAndLeaveNothing) {
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVZLPChangeSurfaceOperator> op(
      QRVCreateChangeSurfaceOperator(Factory(), quiet, Bracket().Folded()));
  ASSERT_EQ(op->SetFacesAndSurfaces({OuterBendFace()}, {TurnedCylinder()}), S_OK);
  EXPECT_EQ(op->SetFacesAndSurfaces({OuterBendFace()}, {}), E_FAIL);
  QRVListPtrQRVFace faces;
  QRVListPtrQRVSurface surfaces;
  EXPECT_EQ(op->GetFacesAndSurfaces(faces, surfaces), S_OK);
  EXPECT_TRUE(faces.IsEmpty());
  EXPECT_TRUE(surfaces.IsEmpty());
  EXPECT_EQ(op->GetBody(), Bracket().Folded());
}

TEST_F(ChangeSurface, ARecordLoadedByItsLoaderRunsToTheSameResult) {
  QRVBody* folded = Bracket().Folded();
  QRVCylinder* cylinder = TurnedCylinder();
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  QRVSmChangeSurfaceOperator op(Factory(), topData, folded);
  op.AddFaceAndSurface(OuterBendFace(), cylinder);

  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  replay.Adopt(op.IsRecordable(level, version));
  ASSERT_TRUE(replay);
  EXPECT_EQ(version, 2);
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmChangeSurfaceOperator", version,
                        [&](QRVKBWStream& s) { op.WriteInput(s); });
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(Factory());
  const auto rebuilt = replay->ReadOperator<QRVSmChangeSurfaceOperator>(reader);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->GetBody(), folded);
  QRVListPtrQRVFace faces;
  QRVListPtrQRVSurface surfaces;
  rebuilt->GetFacesAndSurfaces(faces, surfaces);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], OuterBendFace());
  EXPECT_EQ(surfaces[1], cylinder);

  EXPECT_EQ(op.Run(), 0);
  EXPECT_EQ(rebuilt->Run(), 0);
  ASSERT_TRUE(op.GetResult() && rebuilt->GetResult());
  EXPECT_NEAR(Measure(rebuilt->GetResult(), false), Measure(op.GetResult(), false), 1e-9);
  EXPECT_EQ(rebuilt->GetResult()->GetCellCount(2), op.GetResult()->GetCellCount(2));

  // A record cut short fails to load.
  const std::vector<std::uint8_t> bytes = stream.GetBytes();
  const std::vector<std::uint8_t> kept(bytes.begin(), bytes.end() - 3);
  QRVKBWStream cut(kept);
  cut.SetAssociatedContainer(Factory());
  EXPECT_THROW(replay->ReadOperator<QRVSmChangeSurfaceOperator>(cut), QRVException);
}

TEST_F(ChangeSurface, TheDumpShowsEachFaceWithItsSurfaceAndNamesWhatIsMissing) {
  QRVTopData quiet(nullptr, nullptr);
  QRVSmChangeSurfaceOperator op(Factory(), quiet, Bracket().Folded());
  op.AddFaceAndSurface(OuterBendFace(), TurnedCylinder());
  op.AddFaceAndSurface(nullptr, nullptr);
  std::ostringstream text;
  QRVKBWOutput output(text);
  op.Dump(output);
  EXPECT_NE(text.str().find("Number of faces : 2\n  Face      Surface\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("No Face     No Surface\n"), std::string::npos) << text.str();
}

}  // namespace
