// The part of the `processes` sample, built on the host as a user would: a wall 100 x 50 x 2 on the XY
// plane with R = 4 and the standard K factor, a flange of leg 30 on its edge x = 100 bent up, a cut-out
// of 20 x 10 from (20, 20), then a flat bend of the wall at x = 60 with the side x = 0 fixed, folding the
// flange's side up. Its request hands out the flange's bend, the cut-out and the flat bend's bend, each
// brought to the last results and measured from the cells it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "ProcessMeasures.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVICutOut.h"
#include "QRVIMfViewManager.h"
#include "QRVISmParameter.h"
#include "QRVIZLP_Factory.h"
#include "QRVSmExtractTools.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tol = 1e-5;

QRVISpecObject_var AddCutOut(SheetPart& part, std::initializer_list<QRVMathPoint2D> corners,
                             const char* view = QRVFoldedView) {
  part.Host().Views()->SetCurrentView(view);
  QRVISpecObject_var feature;
  EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), feature), S_OK);
  const QRVICutOut_var cutOut(feature.Get());
  EXPECT_TRUE(cutOut);
  if (cutOut) {
    EXPECT_EQ(cutOut->SetProfile(part.Sketch([&](QRVI2DWFFactory& draw) { DrawPolygon(draw, corners); })),
              S_OK);
    EXPECT_EQ(cutOut->SetDirection(QRVISpecObject_var()), S_OK);
  }
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  return feature;
}

double KFactorOf(const SheetPart& part) {
  double k = -1;
  QRVISpecObject_var owner = part.Host().Part();
  QRVISmParameter_var(owner.Get())->GetKFactor(k);
  return k;
}

struct ProcessesPart {
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange, cutOut, flatBend;

  // The bend turns by the angle (degrees) at the flange and at the flat bend.
  explicit ProcessesPart(double angle = 90) {
    part.WithRadius(4);
    EXPECT_EQ(part.Update(), "");
    flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 180 - angle});
    EXPECT_EQ(part.Update(), "");
    cutOut = AddCutOut(part, {{20, 20}, {40, 20}, {40, 30}, {20, 30}});
    EXPECT_EQ(part.Update(), "");
    flatBend = part.FlatBend({.at = 60, .length = 50, .turn = angle * Pi / 180, .side = -1});
    // A flat bend after a cut-out is built like any other.
    EXPECT_EQ(part.Update(), "");
  }
};

// The measures of one bend that the request hands out on the processes part.
struct BendFigures {
  double angle, radius, k, thickness;
  double flat, iml, oml;  // as the issue of the figures states them
};

void ExpectBend(QRVStmTechnologicalBend& bend, const BendFigures& f, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(bend.GetAngle(), f.angle, 1e-6);
  double r1 = 0, r2 = 0;
  bend.GetRadius(r1, r2);
  EXPECT_NEAR(r1, f.radius, Tol);
  EXPECT_NEAR(r2, f.radius, Tol);
  EXPECT_NEAR(bend.GetKFactor(), f.k, 1e-6);
  EXPECT_EQ(bend.GetOrientation(), -1) << "its outer face is a bottom face";
  // The figures are those of the closed forms: (R + K T) theta flat, R / cos(theta / 2) and
  // (R + T) / cos(theta / 2) from the axis.
  EXPECT_NEAR(f.flat, (f.radius + f.k * f.thickness) * f.angle, 1e-6);
  EXPECT_NEAR(f.iml, f.radius / std::cos(f.angle / 2), 1e-6);
  EXPECT_NEAR(f.oml, (f.radius + f.thickness) / std::cos(f.angle / 2), 1e-6);

  const std::vector<double> xs = FlatTangentLinesX(bend);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(std::abs(xs[1] - xs[0]), f.flat, Tol);
  QRVMathLine axis, iml, oml;
  ASSERT_EQ(bend.GetAxis(QRVFoldedView, axis), S_OK);
  ASSERT_EQ(bend.GetIML(QRVFoldedView, iml), S_OK);
  ASSERT_EQ(bend.GetOML(QRVFoldedView, oml), S_OK);
  EXPECT_NEAR(Offset(axis, iml.GetOrigin()).Norm(), f.iml, Tol);
  EXPECT_NEAR(Offset(axis, oml.GetOrigin()).Norm(), f.oml, Tol);

  QRVListPtrQRVCell folded, flat, supports1, supports2;
  ASSERT_EQ(bend.GetCells(QRVFoldedView, folded), S_OK);
  ASSERT_EQ(bend.GetCells(QRVFlatView, flat), S_OK);
  EXPECT_EQ(folded.Size(), 1);
  EXPECT_EQ(flat.Size(), 1);
  ASSERT_EQ(bend.GetSupports(QRVFoldedView, supports1, supports2), S_OK);
  EXPECT_FALSE(supports1.IsEmpty());
  EXPECT_FALSE(supports2.IsEmpty());
  for (QRVCell* cell : supports1) EXPECT_FALSE(supports2.Contains(cell)) << "supports are disjoint";
}

struct Case {
  const char* what;
  double angle;      // of the flange and of the flat bend, degrees
  double thickness;  // edited after the part is built, with the radius
  double radius;
  BendFigures bend;
  double sideArea;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ProcessesOfThePart : public testing::TestWithParam<Case> {};

// The request hands the processes out factory after factory in the order of the features; each bend
// measured from its cells in both views, the cut-out from its side faces and cutting lines, the flat
// tangent lines where the zones lie: the flange's from x = 100 (the flat pattern keeps the wall's place),
// the flat bend's about its line x = 60. A built part edited then updated is measured anew.
TEST_P(ProcessesOfThePart, ComeInTheOrderOfTheirFeaturesWithTheFiguresOfTheirSheet) {
  const Case& c = GetParam();
  ProcessesPart built(c.angle);
  SheetPart& part = built.part;
  if (c.thickness != 2 || c.radius != 4) {
    part.WithThickness(c.thickness).WithRadius(c.radius);
    ASSERT_EQ(part.Update(), "");
  }
  EXPECT_NEAR(KFactorOf(part), c.bend.k, 1e-6);
  if (c.angle == 90 && c.thickness == 2 && c.radius == 4) {
    EXPECT_VOLUME(part.Folded(), 13416.652);
    EXPECT_VOLUME(part.Flat(), 13354.144);
  }

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  ASSERT_EQ(processes.size(), 3u);
  EXPECT_EQ(processes[0]->GetAssociatedFeature(), built.flange);
  EXPECT_EQ(processes[1]->GetAssociatedFeature(), built.cutOut);
  EXPECT_EQ(processes[2]->GetAssociatedFeature(), built.flatBend);
  QRVStmTechnologicalBend* flangeBend = AsBend(processes[0]);
  QRVStmTechnologicalCutOut* cut = AsCutOut(processes[1]);
  QRVStmTechnologicalBend* flatBend = AsBend(processes[2]);
  ASSERT_TRUE(flangeBend && cut && flatBend);

  ExpectBend(*flangeBend, c.bend, "the flange's bend");
  ExpectBend(*flatBend, c.bend, "the flat bend's bend");
  std::vector<double> xs = FlatTangentLinesX(*flangeBend);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], 100, Tol);
  EXPECT_NEAR(xs[1], 100 + c.bend.flat, Tol);
  xs = FlatTangentLinesX(*flatBend);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], 60 - c.bend.flat / 2, Tol);
  EXPECT_NEAR(xs[1], 60 + c.bend.flat / 2, Tol);

  QRVUnicodeString type;
  cut->GetCutOutType(type);
  EXPECT_EQ(type.Std(), "Basic");
  bool closed = false;
  cut->GetClosedStatus(closed);
  EXPECT_TRUE(closed);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell cells, lines;
    ASSERT_EQ(cut->GetCells(view, cells), S_OK) << view;
    EXPECT_EQ(cells.Size(), 4) << view;
    EXPECT_NEAR(Measure(cells, true), c.sideArea, 1e-6) << view;
    ASSERT_EQ(cut->GetCuttingLines(view, lines), S_OK) << view;
    EXPECT_NEAR(Measure(lines, false), 120, 1e-6) << view << ": the outline on both skins";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ProcessesOfThePart,
    testing::Values(
        Case{"ninety degrees", 90, 2, 4, {Pi / 2, 4, 0.400515, 2, 7.541440, 5.656854, 8.485281}, 120},
        Case{"sixty degrees", 60, 2, 4, {Pi / 3, 4, 0.400515, 2, 5.027627, 4.618802, 6.928203}, 120},
        Case{"thickness edited to 1", 90, 1, 4, {Pi / 2, 4, 0.475772, 1, 7.030527, 5.656854, 7.071068}, 60},
        Case{"radius edited to 6", 90, 2, 6, {Pi / 2, 6, 0.444538, 2, 10.821335, 8.485281, 11.313708}, 120}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The flat bend splits the wall at x = 60: the flange's first support is then the wall's mobile piece
// alone, in both views, and the fixed piece is the flat bend's own first support.
TEST(ProcessesPartSupports, TheFlatBendLeavesTheFlangeTheMobilePieceOfTheWall) {
  ProcessesPart built;
  const SheetPart& part = built.part;
  const auto bends = Requested(part, QRVIStmBending::ClassId());
  ASSERT_EQ(bends.size(), 2u);
  QRVStmTechnologicalBend* flange = AsBend(bends[0]);
  QRVStmTechnologicalBend* flatBend = AsBend(bends[1]);
  ASSERT_TRUE(flange && flatBend);
  QRVFace* fixedFolded = part.FaceAt(QRVFoldedView, {10, 10, 0});
  QRVFace* fixedFlat = part.FaceAt(QRVFlatView, {10, 10, 0});
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVListPtrQRVCell first, second;
    ASSERT_EQ(flange->GetSupports(view, first, second), S_OK) << view;
    ASSERT_EQ(first.Size(), 1) << view;
    EXPECT_TRUE(first[1]->BelongsTo(view == QRVFoldedView ? part.Folded() : part.Flat())) << view;
    EXPECT_NE(first[1], view == QRVFoldedView ? fixedFolded : fixedFlat) << view;
    QRVListPtrQRVCell own1, own2;
    ASSERT_EQ(flatBend->GetSupports(view, own1, own2), S_OK) << view;
    EXPECT_TRUE(own1.Contains(view == QRVFoldedView ? fixedFolded : fixedFlat)) << view;
    EXPECT_TRUE(own2.Contains(first[1])) << view << ": the mobile piece lies between both bends";
  }
  // Flat, the mobile piece runs from the flat bend's zone to the flange's.
  QRVListPtrQRVCell first, second;
  flange->GetSupports(QRVFlatView, first, second);
  ASSERT_EQ(first.Size(), 1);
  const QRVMathBox box = first[1]->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 60 + 7.541440 / 2, Tol);
  EXPECT_NEAR(box.GetHigh().GetX(), 100, Tol);
}

// Through the request: the flat pattern's plane on the bottom skin, and the thickness parameter in the
// storage unit of lengths, metres, read anew after an edit.
TEST(ProcessesPartSheet, ItsUnfoldedPlaneAndThicknessParameter) {
  ProcessesPart built;
  SheetPart& part = built.part;
  const QRVIStmTechnologicalRequest_var request = RequestOf(part);
  QRVMathPlane plane({9, 9, 9}, QRVMathVector(0, 0, 1));
  testing::internal::CaptureStdout();
  ASSERT_EQ(request->GetUnfoldedPlane(plane), S_OK);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("QRVSmTechnologicalDataTools - Unfolded Plane : ", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NEAR(plane.GetOrigin().DistanceTo({0, 0, 0}), 0, Tol);
  // The bottom face's normal in its shell points into the material (+z): the projected world axes keep
  // their sense.
  EXPECT_NEAR(plane.GetFirstDirection().GetX(), 1, Tol);
  EXPECT_NEAR(plane.GetSecondDirection().GetY(), 1, Tol);
  EXPECT_NEAR(plane.GetNormal().GetZ(), 1, Tol);

  QRVICkeParm_var thickness;
  ASSERT_EQ(request->GetThicknessParameter(thickness), S_OK);
  EXPECT_NEAR(thickness->Value(), 0.002, 1e-12);
  part.WithThickness(1);
  ASSERT_EQ(part.Update(), "");
  ASSERT_EQ(request->GetThicknessParameter(thickness), S_OK);
  EXPECT_NEAR(thickness->Value(), 0.001, 1e-12);
}

// A flat pattern whose faces name no bottom skin has no plane to give: the request says so with its
// input error, and leaves the plane as it was.
TEST(ProcessesPartSheet, AFlatPatternWithoutABottomFaceHasNoPlane) {
  ProcessesPart built;
  const SheetPart& part = built.part;
  int retyped = 0;
  for (QRVCell* cell : part.Flat()->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (SUCCEEDED(QRVSmExtractTools::GetFaceType(part.Flat(), face, type)) && type == QRVSmBottomFace) {
      ASSERT_EQ(QRVSmExtractTools::SetFaceType(face, QRVSmTopFace), S_OK);
      ++retyped;
    }
  }
  ASSERT_GT(retyped, 0);
  QRVMathPlane plane({9, 9, 9}, QRVMathVector(0, 0, 1));
  const HRESULT code = RequestOf(part)->GetUnfoldedPlane(plane);
  ASSERT_TRUE(FAILED(code));
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVZLPTechError_ERR_##Id");
  EXPECT_NEAR(plane.GetOrigin().DistanceTo({9, 9, 9}), 0, Tol);
}

// What a consumer of the processes part cannot have: a request up to a feature before every factory
// feature, cells of a view by a name that selects none or of an inactive flat view, the axis of a bend
// whose data are ignored.
TEST(ProcessesPartRefusals, SayNoWithoutChangingAnything) {
  ProcessesPart built;
  const SheetPart& part = built.part;
  QRVStmTechnologicalIterator_var iterator;
  EXPECT_EQ(RequestOf(part)->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, part.Wall()),
            E_FAIL);
  EXPECT_FALSE(iterator);

  const auto processes = Requested(part, QRVIStmTechnologicalProcess::ClassId());
  ASSERT_EQ(processes.size(), 3u);
  for (const auto& process : processes) {
    QRVListPtrQRVCell cells;
    EXPECT_EQ(process->GetCells("Flat", cells), E_FAIL);
    EXPECT_TRUE(cells.IsEmpty());
    process->SetViewActivity(QRVFlatView, false);
    EXPECT_EQ(process->GetCells(QRVFlatView, cells), E_FAIL);
    EXPECT_TRUE(cells.IsEmpty());
    process->SetViewActivity(QRVFlatView, true);
    EXPECT_EQ(process->GetCells(QRVFlatView, cells), S_OK) << "the cells were kept";
    EXPECT_FALSE(cells.IsEmpty());
  }

  const auto ignored = Requested(part, QRVIStmBending::ClassId(), nullptr, false, true);
  ASSERT_EQ(ignored.size(), 2u);
  for (const auto& process : ignored) {
    QRVMathLine axis;
    EXPECT_EQ(AsBend(process)->GetAxis(QRVFoldedView, axis), S_FALSE);
    QRVListPtrQRVCell cells;
    EXPECT_EQ(process->GetCells(QRVFoldedView, cells), S_OK);
    EXPECT_EQ(cells.Size(), 1) << "the cells still follow";
  }
}

}  // namespace
