// The bracket: a wall 100 x 50 x 2 on the XY plane with R = 4 and the standard K factor, and a flange of
// leg 30 on its edge x = 100, bent up. Its request for bends up to the last feature gives one bend,
// measured in both views from the faces it names.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVCell.h"
#include "QRVICkeParm.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVMathCurve.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVStmTechnologicalBend.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Tol = 1e-5;

double KFactorOf(const SheetPart& part) {
  double k = -1;
  QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  return k;
}

// The distance from a point to a line.
double Distance(const QRVMathLine& line, const QRVMathPoint& point) {
  const QRVMathVector d = point - line.GetOrigin();
  return (d ^ line.GetDirection()).Norm();
}

class Bracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange;

  void Build(double angle) {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = angle});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
  }
  // The bends that a new request on the body gives up to the last feature.
  std::vector<QRVHandle<QRVStmTechnologicalBend>> Bends() const {
    const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
    QRVStmTechnologicalIterator_var iterator;
    EXPECT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                  ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
              S_OK);
    std::vector<QRVHandle<QRVStmTechnologicalBend>> bends;
    if (!iterator) return bends;
    while (QRVIStmTechnologicalProcess* process = iterator->Next()) {
      auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
      EXPECT_TRUE(bend) << "a bending process that is no bend";
      if (bend) bends.emplace_back(bend);
    }
    return bends;
  }
};

TEST_F(Bracket, ARequestForBendsGivesExactlyOneBendMeasuredInBothViews) {
  Build(90);
  const double k = KFactorOf(part);
  EXPECT_NEAR(k, 0.400515, 1e-6);
  const auto bends = Bends();
  ASSERT_EQ(bends.size(), 1u);
  QRVStmTechnologicalBend& bend = *bends[0].Get();
  EXPECT_NEAR(bend.GetAngle(), Pi / 2, Tol);
  double r1 = 0, r2 = 0;
  bend.GetRadius(r1, r2);
  EXPECT_NEAR(r1, 4, Tol);
  EXPECT_NEAR(r2, 4, Tol);
  EXPECT_NEAR(bend.GetKFactor(), k, 1e-9);
  EXPECT_EQ(bend.GetOrientation(), -1) << "its outer face is a bottom face";

  // Folded: the bottom cylinder of radius 6, between the wall's and the leg's bottom faces.
  QRVListPtrQRVCell folded, supports1, supports2;
  ASSERT_EQ(bend.GetCells(QRVFoldedView, folded), S_OK);
  ASSERT_EQ(folded.Size(), 1);
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(folded[1]), type);
  EXPECT_EQ(type, QRVSmBottomFace);
  ASSERT_EQ(bend.GetSupports(QRVFoldedView, supports1, supports2), S_OK);
  ASSERT_EQ(supports1.Size(), 1);
  ASSERT_EQ(supports2.Size(), 1);
  EXPECT_EQ(supports1[1], part.FaceAt(QRVFoldedView, {50, 25, 0})) << "the wall's bottom face";
  EXPECT_EQ(supports2[1], part.FaceAt(QRVFoldedView, {106, 25, 20})) << "the leg's bottom face";
  QRVMathLine axis, iml, oml;
  ASSERT_EQ(bend.GetAxis(QRVFoldedView, axis), S_OK);
  EXPECT_NEAR(Distance(axis, {100, 0, 6}), 0, Tol);
  EXPECT_NEAR(std::abs(axis.GetDirection().GetY()), 1, Tol);
  ASSERT_EQ(bend.GetIML(QRVFoldedView, iml), S_OK);
  ASSERT_EQ(bend.GetOML(QRVFoldedView, oml), S_OK);
  EXPECT_NEAR(Distance(iml, {104, 0, 2}), 0, Tol);
  EXPECT_NEAR(Distance(oml, {106, 0, 0}), 0, Tol);
  EXPECT_NEAR(Distance(axis, {104, 0, 2}), 5.656854, 1e-5);
  EXPECT_NEAR(Distance(axis, {106, 0, 0}), 8.485281, 1e-5);

  // Flat: the strip 100 <= x <= 100 + (R + K T) pi / 2 of the bottom.
  const double length = (4 + k * 2) * Pi / 2;
  EXPECT_NEAR(length, 7.541440, 1e-6);
  QRVListPtrQRVCell flat;
  ASSERT_EQ(bend.GetCells(QRVFlatView, flat), S_OK);
  ASSERT_EQ(flat.Size(), 1);
  ASSERT_TRUE(flat[1]);
  const QRVMathBox box = flat[1]->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 100, Tol);
  EXPECT_NEAR(box.GetHigh().GetX(), 100 + length, Tol);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, Tol);
  ASSERT_EQ(bend.GetAxis(QRVFlatView, axis), S_OK);
  EXPECT_NEAR(Distance(axis, {100 + length / 2, 0, 0}), 0, Tol);
  ASSERT_EQ(bend.GetIML(QRVFlatView, iml), S_OK);
  ASSERT_EQ(bend.GetOML(QRVFlatView, oml), S_OK);
  // Across the strip, along y.
  EXPECT_NEAR(iml.GetOrigin().GetX(), 104, Tol);
  EXPECT_NEAR(oml.GetOrigin().GetX(), 106, Tol);
  EXPECT_NEAR(std::abs(iml.GetDirection().GetY()), 1, Tol);
  EXPECT_NEAR(std::abs(oml.GetDirection().GetY()), 1, Tol);
}

// The flange's angle is the one between the wall and the leg: 120 degrees bends the sheet by 60.
TEST_F(Bracket, AtSixtyDegreesTheMouldLinesAndTheFlatLengthFollowTheAngle) {
  Build(120);
  const auto bends = Bends();
  ASSERT_EQ(bends.size(), 1u);
  QRVStmTechnologicalBend& bend = *bends[0].Get();
  EXPECT_NEAR(bend.GetAngle(), 1.047198, 1e-6);
  QRVMathLine axis, iml, oml;
  ASSERT_EQ(bend.GetAxis(QRVFoldedView, axis), S_OK);
  ASSERT_EQ(bend.GetIML(QRVFoldedView, iml), S_OK);
  ASSERT_EQ(bend.GetOML(QRVFoldedView, oml), S_OK);
  EXPECT_NEAR(Distance(axis, iml.GetOrigin()), 4.618802, 1e-5);
  EXPECT_NEAR(Distance(axis, oml.GetOrigin()), 6.928203, 1e-5);
  QRVListPtrQRVCell flat;
  ASSERT_EQ(bend.GetCells(QRVFlatView, flat), S_OK);
  ASSERT_EQ(flat.Size(), 1);
  const QRVMathBox box = flat[1]->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 5.027627, 1e-5);
}

// The built bracket edited: a new request after the update measures the new sheet, in both views.
TEST_F(Bracket, AfterEditingTheThicknessOrTheRadiusANewRequestMeasuresTheNewSheet) {
  struct Case {
    const char* what;
    double thickness, radius, k, flat, iml, oml;
  };
  const Case cases[] = {
      {"thickness 1", 1, 4, 0.475772, 7.030527, 5.656854, 7.071068},
      {"radius 6", 2, 6, 0.444538, 10.821335, 8.485281, 11.313708},
  };
  for (const Case& c : cases) {
    SheetPart edited = Plate({100, 50, 2});
    edited.WithRadius(4);
    ASSERT_EQ(edited.Update(), "");
    ASSERT_TRUE(edited.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(edited.Update(), "");
    edited.WithThickness(c.thickness).WithRadius(c.radius);
    ASSERT_EQ(edited.Update(), "") << c.what;
    EXPECT_NEAR(KFactorOf(edited), c.k, 1e-6) << c.what;
    std::swap(part, edited);
    const auto bends = Bends();
    ASSERT_EQ(bends.size(), 1u) << c.what;
    QRVStmTechnologicalBend& bend = *bends[0].Get();
    double r1 = 0, r2 = 0;
    bend.GetRadius(r1, r2);
    EXPECT_NEAR(r1, c.radius, Tol) << c.what;
    EXPECT_NEAR(bend.GetKFactor(), c.k, 1e-6) << c.what;
    QRVMathLine axis, iml, oml;
    ASSERT_EQ(bend.GetAxis(QRVFoldedView, axis), S_OK) << c.what;
    ASSERT_EQ(bend.GetIML(QRVFoldedView, iml), S_OK) << c.what;
    ASSERT_EQ(bend.GetOML(QRVFoldedView, oml), S_OK) << c.what;
    EXPECT_NEAR(Distance(axis, iml.GetOrigin()), c.iml, 1e-5) << c.what;
    EXPECT_NEAR(Distance(axis, oml.GetOrigin()), c.oml, 1e-5) << c.what;
    QRVListPtrQRVCell flat;
    ASSERT_EQ(bend.GetCells(QRVFlatView, flat), S_OK) << c.what;
    ASSERT_EQ(flat.Size(), 1) << c.what;
    const QRVMathBox box = flat[1]->GetBoundingBox();
    EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), c.flat, 1e-5) << c.what;
  }
}

// A bend handed out by an iterator that ignores data computes none: its lines answer 1.
TEST_F(Bracket, ABendWhoseDataAreIgnoredAnswersOneForItsAxis) {
  Build(90);
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  ASSERT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, nullptr),
            S_OK);
  dynamic_cast<QRVStmTechnologicalIteratorImpl*>(iterator->GetImpl())->SetIgnoreData();
  QRVIStmTechnologicalProcess* process = iterator->Next();
  ASSERT_TRUE(process);
  auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl());
  ASSERT_TRUE(bend);
  QRVMathLine axis;
  EXPECT_EQ(bend->GetAxis(QRVFoldedView, axis), S_FALSE);
  QRVListPtrQRVCell cells, supports1, supports2;
  EXPECT_EQ(bend->GetCells(QRVFoldedView, cells), S_OK);
  EXPECT_EQ(cells.Size(), 1) << "the cells still follow";
  EXPECT_EQ(iterator->Next(), nullptr);
}

// A flat bend of the wall at x = 60, drawn flat with the side x = 0 fixed, comes after the flange: the
// flange's bend is followed by its labels into the last results, with the same measures.
TEST_F(Bracket, TheFlangesBendIsFollowedThroughALaterFlatBend) {
  Build(90);
  ASSERT_TRUE(part.FlatBend({.at = 60, .length = 50, .drawnFlat = true}));
  ASSERT_EQ(part.Update(), "");
  const auto bends = Bends();
  ASSERT_GE(bends.size(), 1u);
  QRVStmTechnologicalBend* flangeBend = nullptr;
  for (const auto& bend : bends)
    if (bend->GetAssociatedFeature() == flange) flangeBend = bend.Get();
  ASSERT_TRUE(flangeBend);
  EXPECT_NEAR(flangeBend->GetAngle(), Pi / 2, Tol);
  QRVListPtrQRVCell folded, flat, supports1, supports2;
  ASSERT_EQ(flangeBend->GetCells(QRVFoldedView, folded), S_OK);
  ASSERT_EQ(flangeBend->GetCells(QRVFlatView, flat), S_OK);
  ASSERT_EQ(folded.Size(), 1);
  ASSERT_EQ(flat.Size(), 1);
  EXPECT_TRUE(folded[1]->BelongsTo(part.Folded())) << "a cell of the last results";
  EXPECT_TRUE(flat[1]->BelongsTo(part.Flat()));
  const QRVMathBox box = flat[1]->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 7.541440, 1e-5);
  ASSERT_EQ(flangeBend->GetSupports(QRVFoldedView, supports1, supports2), S_OK);
  ASSERT_EQ(supports1.Size(), 1);
  EXPECT_TRUE(supports1[1]->BelongsTo(part.Folded()));
  EXPECT_GT(supports1[1]->GetBoundingBox().GetLow().GetX(), 60 - Tol) << "the mobile piece of the wall only";
}

// A line never set is the default one, the x axis.
bool IsSet(const QRVMathLine& line) {
  return line.GetOrigin().DistanceTo({0, 0, 0}) > 0 || std::abs(line.GetDirection().GetX() - 1) > Tol;
}

// The flange's bend carried through a later flat bend at x = 60 that moves it: its flat mould lines are
// its folded ones laid on the flat pattern by the map, there at x = 104 and 106 as without the flat
// bend. A hem's walls never meet: it has no mould line in the folded view, and none on the flat
// pattern either.
TEST_F(Bracket, AFlangesBendHasFlatMouldLinesOnlyWhereItHasFoldedOnes) {
  for (const double angle : {90.0, 0.0}) {
    SCOPED_TRACE(angle);
    part = Plate({100, 50, 2});
    Build(angle);
    ASSERT_TRUE(part.FlatBend({.at = 60, .length = 50, .drawnFlat = true}));
    ASSERT_EQ(part.Update(), "");
    QRVStmTechnologicalBend* flangeBend = nullptr;
    const auto bends = Bends();
    for (const auto& bend : bends)
      if (bend->GetAssociatedFeature() == flange) flangeBend = bend.Get();
    ASSERT_TRUE(flangeBend);
    EXPECT_NEAR(flangeBend->GetAngle(), Pi - angle * Pi / 180, Tol);
    QRVMathLine iml, oml, flatIML, flatOML;
    ASSERT_EQ(flangeBend->GetIML(QRVFoldedView, iml), S_OK);
    ASSERT_EQ(flangeBend->GetOML(QRVFoldedView, oml), S_OK);
    ASSERT_EQ(flangeBend->GetIML(QRVFlatView, flatIML), S_OK);
    ASSERT_EQ(flangeBend->GetOML(QRVFlatView, flatOML), S_OK);
    if (angle == 0) {
      EXPECT_FALSE(IsSet(iml));
      EXPECT_FALSE(IsSet(oml));
      EXPECT_FALSE(IsSet(flatIML)) << "no mould line is made up on the flat pattern";
      EXPECT_FALSE(IsSet(flatOML));
    } else {
      EXPECT_NEAR(Distance(flatIML, {104, 0, 2}), 0, Tol);
      EXPECT_NEAR(Distance(flatOML, {106, 0, 0}), 0, Tol);
      EXPECT_NEAR(std::abs(flatIML.GetDirection().GetY()), 1, Tol);
    }
  }
}

TEST(BracketFlange, RequestedUpToTheWallGivesNothing) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var body = QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody();
  QRVStmTechnologicalIterator_var iterator;
  EXPECT_EQ(QRVIStmTechnologicalRequest_var(body.Get())
                ->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, part.Wall()),
            E_FAIL);
  EXPECT_FALSE(iterator);
}

}  // namespace
