// The axis of a hole in both views, as the technological processes read it, on a plate and on a bent
// sheet; and a hole across a bend.
#include <string>

#include "HoleFixture.h"
#include "QRVBody.h"
#include "QRVISketch.h"
#include "QRVIStmHole.h"
#include "QRVKeySetPartDesign.h"
#include "QRVNaming.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVStartUps.h"

namespace {

void ExpectAxis(QRVIStmHole* hole, bool creation, const QRVMathPoint& point, const QRVMathVector& direction) {
  QRVMathPoint at;
  QRVMathDirection along(1, 0, 0);
  const HRESULT found =
      creation ? hole->GetPositionInCreationView(at, along) : hole->GetPositionInDualView(at, along);
  ASSERT_EQ(found, S_OK) << (creation ? "creation view" : "other view");
  EXPECT_LT(at.DistanceTo(point), 1e-6) << at.GetX() << " " << at.GetY() << " " << at.GetZ();
  EXPECT_LT((QRVMathVector(along) - direction).Norm(), 1e-9)
      << along.GetX() << " " << along.GetY() << " " << along.GetZ();
}

TEST_F(Hole, ItsAxisRunsThroughItsCentreIntoTheSheetInBothViews) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(part.Update(), "");
  const QRVIStmHole_var process(hole.Get());
  ASSERT_TRUE(process);
  QRVUnicodeString view;
  ASSERT_EQ(process->GetViewCreation(view), S_OK);
  EXPECT_EQ(view, QRVFoldedView);
  ExpectAxis(process.Get(), true, {30, 25, 0}, {0, 0, 1});
  ExpectAxis(process.Get(), false, {30, 25, 0}, {0, 0, 1});
  // Held from the top skin, the axis runs down.
  const QRVIZLPHole_var top = AddHole({{70, 25}}, 10, QRVFoldedView, 2);
  ASSERT_EQ(part.Update(), "");
  ExpectAxis(QRVIStmHole_var(top.Get()).Get(), true, {70, 25, 2}, {0, 0, -1});
}

// Moving the hole moves its sketch point, and the axis follows at the next update.
TEST_F(Hole, MovedByTheProcessesItsAxisFollows) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(QRVIStmInternalHole_var(hole.Get())->SetPosition({60, 20, 0}), S_OK);
  QRVISpecObject_var(hole.Get())->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  ExpectAxis(QRVIStmHole_var(hole.Get()).Get(), true, {60, 20, 0}, {0, 0, 1});
}

// The bottom face of the wall becomes the pierced bottom face of the hole's result; a cell of no scope has
// no descendant.
TEST_F(Hole, ACellOfTheWallIsFollowedIntoTheHolesResult) {
  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(part.Update(), "");
  QRVFace* bottom = part.FaceAt(QRVFoldedView, {50, 25, 0});
  ASSERT_NE(bottom, nullptr);
  QRVCell* wallBottom = nullptr;
  for (QRVCell* face : QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result"))->GetAllCells(2))
    if (face->GetBoundingBox().GetHigh().GetZ() < 1e-9) wallBottom = face;
  ASSERT_NE(wallBottom, nullptr);
  QRVListPtrQRVCell cells;
  const QRVISpecObject_var wall = QRVStorage(part.Wall(), QRVFoldedView, "result");
  const QRVISpecObject_var holeResult = QRVStorage(QRVISpecObject_var(hole.Get()), QRVFoldedView, "result");
  ASSERT_EQ(QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(wallBottom), wall,
                                                                              holeResult, cells),
            S_OK);
  EXPECT_EQ(cells.Locate(bottom), 1);
  EXPECT_LT(QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(bottom), wall,
                                                                              holeResult, cells),
            0);
  EXPECT_TRUE(cells.IsEmpty());
}

// The plate bent up at x = 40 with the radius 4, K factor 0.4 and 90 degrees: the bottom skin is the outer
// one, and the moved leg stands at x = 40 + r + t from the height r + t.
class BentSheetHole : public Hole, public testing::WithParamInterface<const char*> {
 protected:
  static constexpr double r = 4, t = 2, k = 0.4;
  static constexpr double flatBend = (r + k * t) * pi / 2;
  void SetUp() override {
    part.WithRadius(r).WithKFactor(k).Bend({.at = 40});
    ASSERT_EQ(part.Update(), "");
  }
  // The bottom point of the moved leg that lies at x in the flat view.
  static QRVMathPoint Folded(double x, double y) { return {40 + r + t, y, r + t + x - 40 - flatBend}; }
};

TEST_P(BentSheetHole, OnTheMovedLegItsAxisTurnsWithTheLeg) {
  const char* view = GetParam();
  const bool flat = std::string(view) == QRVFlatView;
  part.Host().Views()->SetCurrentView(view);
  QRVListValQRVISpecObject_var points;
  const QRVMathPoint folded = Folded(80, 25);
  points.Append(flat ? PointAt({80, 25})
                     : PointOn({25, folded.GetZ()}, {folded.GetX(), 0, 0}, {0, 1, 0}, {0, 0, 1}));
  const QRVIZLPHole_var hole = AddHoleOn(view, flat ? QRVMathPoint(80, 25, 0) : folded, points, 8);
  // Whichever view is shown when the axes are asked for.
  part.Host().Views()->SetCurrentView(flat ? QRVFoldedView : QRVFlatView);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const QRVIStmHole_var process(hole.Get());
  ExpectAxis(process.Get(), flat, {80, 25, 0}, {0, 0, 1});
  ExpectAxis(process.Get(), !flat, folded, {-1, 0, 0});
}

// Related to the sheet's skin instead of the sheet itself, the point lands at the same place.
TEST_F(BentSheetHole, ThroughTheSkinAsAuxiliarySupportTheDualAxisIsTheSame) {
  // Drawn on the flat pattern: its point and support are the flat view's.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVListValQRVISpecObject_var points;
  points.Append(PointAt({80, 25}));
  const QRVIZLPHole_var hole = AddHoleOn(QRVFlatView, {80, 25, 0}, points, 8);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  const QRVISpecObject_var feature(hole.Get());
  for (const bool auxiliary : {false, true}) {
    SCOPED_TRACE(auxiliary ? "auxiliary support" : "the sheet");
    QRVMathPoint at;
    QRVMathDirection along(1, 0, 0);
    ASSERT_EQ(
        QRVSmHole3DUtilities::ComputeAxisFromView(feature, QRVFlatView, {80, 25, 0}, at, along, auxiliary),
        S_OK);
    EXPECT_LT(at.DistanceTo(Folded(80, 25)), 1e-6);
    EXPECT_LT((QRVMathVector(along) - QRVMathVector(-1, 0, 0)).Norm(), 1e-9);
  }
}

// Drawn in the folded view on the bend's outer face near its end, the circle runs onto the moved leg: the
// hole's wall there is split where the circle laid on the leg closes, and both views stay sound.
TEST_F(BentSheetHole, OnTheBendAcrossItsLimitLineItCutsBothViews) {
  const QRVMathPoint centre(40 + (r + t) * std::sin(1.4), 25, r + t - (r + t) * std::cos(1.4));
  QRVListValQRVISpecObject_var points;
  points.Append(PointOn({25, centre.GetZ()}, {centre.GetX(), 0, 0}, {0, 1, 0}, {0, 0, 1}));
  AddHoleOn(QRVFoldedView, centre, points, 8);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
}

INSTANTIATE_TEST_SUITE_P(CreatedInEitherView, BentSheetHole, testing::Values(QRVFlatView, QRVFoldedView),
                         [](const auto& info) {
                           return std::string(info.param) == QRVFlatView ? "Flat" : "Folded";
                         });

// With K = 0.5 the neutral fibre is the middle of the sheet, so a cut made radially through the bend takes
// as much from the folded sheet as from the flat one.
TEST_F(Hole, ACircleAcrossTheBendLeavesASoundSheetInBothViews) {
  constexpr double r = 4, t = 2, k = 0.5, d = 10;
  part.WithRadius(r).WithKFactor(k).Bend({.at = 40});
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const double middle = 40 + (r + k * t) * pi / 4;
  QRVListValQRVISpecObject_var points;
  points.Append(PointAt({middle, 25}));
  AddHoleOn(QRVFlatView, {middle, 25, 0}, points, d);
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1, d, t));
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1, d, t));
}

}  // namespace

namespace {

// Every face of the folded plate has its counterpart in the flat plate, a copy built alike: the face of
// the same label. A cell of another feature's result has none.
TEST_F(Hole, ACellOfAResultIsFoundInACopyOfIt) {
  const QRVISpecObject_var folded = QRVStorage(part.Wall(), QRVFoldedView, "result");
  const QRVISpecObject_var flat = QRVStorage(part.Wall(), QRVFlatView, "result");
  const QRVList<QRVCell*> faces = QRVStoredBody(folded)->GetAllCells(2);
  ASSERT_EQ(faces.Size(), 6);
  for (QRVCell* face : faces) {
    QRVListValQRVBaseUnknown_var found;
    ASSERT_EQ(QRVSmHole3DUtilities::FindCorrespNodesInCopy(QRVCell_var(face), folded, flat, found), S_OK);
    ASSERT_EQ(found.Size(), 1);
    QRVListPtrQRVCell sameLabel;
    QRVMfBRepServices::GetCellsOfSameLabel(face, folded.Get(), flat.Get(), sameLabel);
    ASSERT_EQ(sameLabel.Size(), 1);
    EXPECT_EQ(found[1].Get(), static_cast<QRVBaseUnknown*>(sameLabel[1]));
  }

  const QRVIZLPHole_var hole = AddHole({{30, 25}});
  ASSERT_EQ(part.Update(), "");
  QRVFace* holeBottom = part.FaceAt(QRVFoldedView, {50, 25, 0});
  QRVListValQRVBaseUnknown_var found;
  found.Append(QRVBaseUnknown_var(holeBottom));
  EXPECT_EQ(QRVSmHole3DUtilities::FindCorrespNodesInCopy(QRVCell_var(holeBottom), folded, flat, found),
            E_FAIL);
  EXPECT_TRUE(found.IsEmpty());
}

// Of a part-design hole's profile, the curves that draw it: no point and no construction line.
TEST_F(Hole, APartDesignHolesProfileGivesItsDrawnCurves) {
  QRVIContainer* container = part.Host().Container();
  QRVISpecObject_var drilled;
  ASSERT_EQ(QRVOsmSUHandler(QRVPartDesignHoleType, "", "QRVSmNewCatalogueStartUps.feat")
                .Instanciate(drilled, container),
            S_OK);
  const QRVISketch_var sketch =
      QRVISketchFactory_var(container)->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  sketch->OpenEdition();
  const QRVI2DWFFactory_var draw(sketch.Get());
  const QRVI2DElement_var line = draw->CreateLine({0, 0}, {10, 0});
  const QRVI2DElement_var circle = draw->CreateCircle({5, 5}, 2);
  draw->CreateLine({0, 0}, {0, 10})->SetConstruction(1);
  draw->CreatePoint({3, 3});
  sketch->CloseEdition();

  QRVListValQRVI2DWFGeometry_var curves;
  curves.Append(QRVI2DWFGeometry_var(line.Get()));
  QRVSmHole3DUtilities::CleanProfile(drilled, curves);
  EXPECT_EQ(curves.Size(), 1) << "without a profile nothing is added";

  const QRVISpecAttrAccess_var access(drilled.Get());
  access->SetSpecObject(QRVKeySetPartDesign::GetKeyHoleProfile(access.Get()), sketch.Get());
  QRVSmHole3DUtilities::CleanProfile(drilled, curves);
  ASSERT_EQ(curves.Size(), 3) << "the list is not emptied first";
  EXPECT_EQ(curves[2]->GetImpl(), line->GetImpl());
  EXPECT_EQ(curves[3]->GetImpl(), circle->GetImpl());
}

}  // namespace
