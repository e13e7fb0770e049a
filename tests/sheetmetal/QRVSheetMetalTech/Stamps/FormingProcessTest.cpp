// Hydroformed flanges and free forms on a plate 100 x 50 x 2: the joggle accesses and the face families
// of a hydroformed flange as the hydroforming tools give them, their stored record, and the faces of one
// side that a free form keeps along the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FeatureResults.h"
#include "QRVBody.h"
#include "QRVEnv.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVKBWStream.h"
#include "QRVSheetPart.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVStmHydroFormingProcess.h"
#include "QRVStmTechnologicalFreeForm.h"
#include "QRVStmTechnologicalStampAttr.h"
#include "QRVTestPart.h"
#include "QRVTestStamp.h"
#include "RecordReadBack.h"
#include "SheetFixtures.h"

namespace {

QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
  return type;
}

// The plate, and a feature after it that copies it in both views.
struct Copied {
  Copied() : part(Plate({100, 50, 2})) {
    copy = AddTestReshape(part, false);
    EXPECT_EQ(part.Update(), "");
  }
  // Of the copy's result in the view.
  QRVFace* Face(const char* view, const QRVMathPoint& point) const { return part.FaceAt(view, point); }
  QRVListPtrQRVCell Faces(const char* view, std::initializer_list<QRVMathPoint> points) const {
    QRVListPtrQRVCell faces;
    for (const QRVMathPoint& point : points) faces.Append(Face(view, point));
    return faces;
  }
  SheetPart part;
  QRVISpecObject_var copy;
};

const QRVMathPoint bottom{50, 25, 0}, top{50, 25, 2}, left{0, 25, 1}, right{100, 25, 1}, front{50, 0, 1},
    back{50, 50, 1};

}  // namespace

// A runout list set once stays through a later empty list, whatever the view and indexes; the views are
// exact and the indexes 1 or 2.
TEST(JoggleAccess, KeepsItsRunoutFacesWhenGivenAnEmptyList) {
  const Copied plate;
  QRVStmJoggleAccess access;
  const QRVListPtrQRVCell faces = plate.Faces(QRVFoldedView, {front, back});
  ASSERT_EQ(faces.Size(), 2);
  ASSERT_EQ(access.SetRunoutFaces(QRVFoldedView, 1, 1, faces), S_OK);
  QRVListPtrQRVCell read;
  for (const auto& [view, member, index] : std::vector<std::tuple<const char*, int, int>>{
           {QRVFoldedView, 1, 1}, {QRVFlatView, 2, 2}, {"Nowhere", 3, 0}}) {
    SCOPED_TRACE(::testing::Message() << view << " " << member << " " << index);
    EXPECT_EQ(access.SetRunoutFaces(view, member, index, {}), E_FAIL);
    ASSERT_EQ(access.GetRunoutFaces(QRVFoldedView, 1, 1, read), S_OK);
    EXPECT_EQ(read, faces);
  }
  for (const auto& [view, member, index] :
       std::vector<std::tuple<const char*, int, int>>{{"MfUnfoldedView ", 1, 1},
                                                      {"SomeUnfoldedView", 1, 1},
                                                      {QRVFoldedView, 3, 1},
                                                      {QRVFoldedView, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "'" << view << "' " << member << " " << index);
    EXPECT_EQ(access.SetRunoutFaces(view, member, index, faces), E_FAIL);
    read.Append(faces[1]);
    EXPECT_EQ(access.GetRunoutFaces(view, member, index, read), E_FAIL);
    EXPECT_TRUE(read.IsEmpty());
  }
  read.Append(faces[1]);
  EXPECT_EQ(access.GetRunoutFaces(QRVFlatView, 1, 2, read), E_FAIL) << "never set";
  EXPECT_TRUE(read.IsEmpty());

  QRVISpecObject_var joggle = plate.copy;
  EXPECT_EQ(access.GetJoggle(joggle), E_FAIL);
  EXPECT_EQ(joggle, plate.copy) << "left as it was";
  EXPECT_EQ(access.SetJoggle(nullptr), E_FAIL);
  ASSERT_EQ(access.SetJoggle(plate.part.Wall()), S_OK);
  ASSERT_EQ(access.GetJoggle(joggle), S_OK);
  EXPECT_EQ(joggle, plate.part.Wall());
}

// The sixteen face lists, in both views and for both members, come back with the radius, angle and K
// factor; the tangent-line supports and the joggles are not stored.
TEST(HydroFormingAttribute, ReadsBackItsSixteenFaceListsAndValues) {
  const Copied plate;
  QRVHandle<QRVStmHydroFormingProcess> process = QRVMake<QRVStmHydroFormingProcess>(plate.part.Wall());
  using Setter =
      HRESULT (QRVStmHydroFormingProcess::*)(const QRVUnicodeString&, int, const QRVListPtrQRVCell&);
  using Getter =
      HRESULT (QRVStmHydroFormingProcess::*)(const QRVUnicodeString&, int, QRVListPtrQRVCell&) const;
  const std::vector<std::pair<Setter, Getter>> families = {
      {&QRVStmHydroFormingProcess::SetBendingFaces, &QRVStmHydroFormingProcess::GetBendingFaces},
      {&QRVStmHydroFormingProcess::SetSupportFaces, &QRVStmHydroFormingProcess::GetSupportFaces},
      {&QRVStmHydroFormingProcess::SetSupportFacesWithJoggle,
       &QRVStmHydroFormingProcess::GetSupportFacesWithJoggle},
      {&QRVStmHydroFormingProcess::SetSupportBaseFeatFaces,
       &QRVStmHydroFormingProcess::GetSupportBaseFeatFaces}};
  const std::vector<QRVMathPoint> points = {bottom, top, left, right, front, back};
  // Each list its own pair of faces of its view.
  auto listOf = [&](std::size_t family, const char* view, int member) {
    const std::size_t at = (family * 4 + (member - 1) * 2 + (std::string(view) == QRVFlatView ? 1 : 0)) % 6;
    QRVListPtrQRVCell faces;
    faces.Append(plate.Face(view, points[at]));
    faces.Append(plate.Face(view, points[(at + 1) % 6]));
    return faces;
  };
  for (std::size_t f = 0; f < families.size(); ++f)
    for (const char* view : {QRVFoldedView, QRVFlatView})
      for (int member : {1, 2})
        ASSERT_EQ((process.Get()->*families[f].first)(view, member, listOf(f, view, member)), S_OK);
  process->SetRadius(4);
  process->SetAngle(90);
  process->SetKFactor(0.4);
  ASSERT_EQ(process->SetBTLSupport(QRVFoldedView, 1, plate.Faces(QRVFoldedView, {top})), S_OK);

  QRVStmTechnologicalHydroFormingAttr attribute;
  ASSERT_EQ(process->StreamProcessInKBWAttribute(&attribute), S_OK);
  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(plate.part.Host().Factory());
  QRVStmTechnologicalHydroFormingAttr read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  QRVStmHydroFormingProcess restored(plate.part.Wall());
  ASSERT_EQ(restored.StreamKBWAttributeInProcess(&read), S_OK);

  for (std::size_t f = 0; f < families.size(); ++f)
    for (const char* view : {QRVFoldedView, QRVFlatView})
      for (int member : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << f << " " << view << " " << member);
        QRVListPtrQRVCell faces;
        ASSERT_EQ((restored.*families[f].second)(view, member, faces), S_OK);
        EXPECT_EQ(faces, listOf(f, view, member));
      }
  EXPECT_EQ(restored.GetRadius(), 4);
  EXPECT_EQ(restored.GetAngle(), 90);
  EXPECT_EQ(restored.GetKFactor(), 0.4);
  QRVListPtrQRVCell btl;
  EXPECT_EQ(restored.GetBTLSupport(QRVFoldedView, 1, btl), E_FAIL);
  QRVListPtrQRVStmJoggleAccess joggles;
  EXPECT_EQ(restored.GetJoggles(joggles), E_FAIL);
  std::int32_t more = 0;
  EXPECT_ANY_THROW(reader.ReadLong(more, "")) << "nothing is left over";
}

// The families select their view exactly; an empty list clears the stored one and fails.
TEST(HydroFormingProcess, KeepsItsViewRulesAndClearsOnAnEmptyList) {
  const Copied plate;
  QRVStmHydroFormingProcess process(plate.part.Wall());
  const QRVListPtrQRVCell faces = plate.Faces(QRVFlatView, {bottom});
  ASSERT_EQ(process.SetBendingFaces(QRVFlatView, 2, faces), S_OK);
  QRVListPtrQRVCell read = faces;
  EXPECT_EQ(process.GetBendingFaces("MfUnfoldedView ", 2, read), E_FAIL);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_EQ(process.GetBendingFaces(QRVFlatView, 3, read), E_FAIL);
  EXPECT_EQ(process.SetBendingFaces("Unfolded", 2, {}), E_FAIL);
  ASSERT_EQ(process.GetBendingFaces(QRVFlatView, 2, read), S_OK) << "a refused view changes nothing";
  EXPECT_EQ(process.SetBendingFaces(QRVFlatView, 2, {}), E_FAIL);
  EXPECT_EQ(process.GetBendingFaces(QRVFlatView, 2, read), E_FAIL) << "cleared";
}

namespace {

// Tools that answer with faces of the copy: bending the top face of each view, supports its sides,
// base-feature supports the bottom face, and three joggles whose runout faces are the front and back
// faces; the second joggle's last runout list is given by the case.
struct HydroFormingCase : ::testing::Test {
  void SetUp() override {
    TestHydroFormingTools& tools = HydroFormingTools();
    tools = TestHydroFormingTools{};
    for (int slot = 0; slot < 4; ++slot) {
      const char* view = slot % 2 == 0 ? QRVFoldedView : QRVFlatView;
      tools.bending[slot] = plate.Faces(view, {top});
      tools.supports[slot] = plate.Faces(view, {slot < 2 ? left : right});
      tools.baseFeature[slot] = plate.Faces(view, {bottom});
      tools.btlSupport[slot] = plate.Faces(view, {front});
      tools.btlBaseFeature[slot] = plate.Faces(view, {back});
    }
    for (int name = 1; name <= 3; ++name) {
      TestHydroFormingTools::Joggle joggle;
      joggle.feature = plate.part.Wall();
      joggle.name = name;
      for (int k = 0; k < 8; ++k)
        joggle.runouts[k] = plate.Faces(k % 2 == 0 ? QRVFoldedView : QRVFlatView, {k < 4 ? front : back});
      tools.joggles.push_back(joggle);
    }
  }
  void TearDown() override { HydroFormingTools() = TestHydroFormingTools{}; }

  QRVListPtrQRVCell Get(HRESULT (QRVStmHydroFormingProcess::*get)(const QRVUnicodeString&, int,
                                                                  QRVListPtrQRVCell&) const,
                        const char* view, int member, HRESULT expected = S_OK) const {
    QRVListPtrQRVCell faces;
    EXPECT_EQ((process.*get)(view, member, faces), expected) << view << " " << member;
    return faces;
  }

  Copied plate;
  QRVStmHydroFormingProcess process{plate.part.Wall()};
};

}  // namespace

// The tools rebuild the flange: its families in both views, a joggle access per joggle, the supports
// with joggle being the supports followed by the first runout faces of each joggle, and the process cells.
TEST_F(HydroFormingCase, IsRebuiltFromTheTools) {
  HydroFormingTools().givesCells = 1;
  HydroFormingTools().foldedCells = plate.Faces(QRVFoldedView, {top, bottom});
  ASSERT_EQ(process.Update(plate.copy, plate.part.Wall(), false), S_OK);
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetBendingFaces, QRVFlatView, 2),
            plate.Faces(QRVFlatView, {top}));
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportFaces, QRVFoldedView, 2),
            plate.Faces(QRVFoldedView, {right}));
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportFacesWithJoggle, QRVFoldedView, 1),
            plate.Faces(QRVFoldedView, {left, front, front, front}));
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportFacesWithJoggle, QRVFlatView, 2),
            plate.Faces(QRVFlatView, {right, back, back, back}));
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportBaseFeatFaces, QRVFlatView, 1),
            plate.Faces(QRVFlatView, {bottom}));
  QRVListPtrQRVStmJoggleAccess joggles;
  ASSERT_EQ(process.GetJoggles(joggles), S_OK);
  EXPECT_EQ(joggles.Size(), 3);
  QRVListPtrQRVCell runouts;
  ASSERT_EQ(joggles[2]->GetRunoutFaces(QRVFlatView, 2, 2, runouts), S_OK);
  EXPECT_EQ(runouts, plate.Faces(QRVFlatView, {back}));
  for (QRVStmJoggleAccess* access : joggles) access->Release();
  QRVListPtrQRVCell cells;
  process.GetCells(QRVFoldedView, cells);
  EXPECT_EQ(cells, plate.Faces(QRVFoldedView, {top, bottom}));

  // The tangent-line supports come with the data; no curve is asked for.
  ASSERT_EQ(process.ComputeData(plate.copy, plate.part.Wall()), S_OK);
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetBTLSupport, QRVFlatView, 1),
            plate.Faces(QRVFlatView, {front}));
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetBTLBaseFeat, QRVFoldedView, 2),
            plate.Faces(QRVFoldedView, {back}));
  QRVListPtrQRVCell curves;
  for (auto get : {&QRVStmHydroFormingProcess::GetIML, &QRVStmHydroFormingProcess::GetOML,
                   &QRVStmHydroFormingProcess::GetCLB, &QRVStmHydroFormingProcess::GetOML2}) {
    EXPECT_EQ((process.*get)(curves), S_OK);
    EXPECT_TRUE(curves.IsEmpty());
  }
}

// A joggle whose last runout list is empty is not attached and stops the joggles after it; the supports
// with joggle are then left unset, but the base-feature supports are still asked for.
TEST_F(HydroFormingCase, StopsAtAJoggleWithoutItsLastRunoutFaces) {
  HydroFormingTools().joggles[1].runouts[7].RemoveAll();
  EXPECT_EQ(process.Update(plate.copy, plate.part.Wall(), false), S_OK);
  QRVListPtrQRVStmJoggleAccess joggles;
  ASSERT_EQ(process.GetJoggles(joggles), S_OK);
  EXPECT_EQ(joggles.Size(), 1);
  for (QRVStmJoggleAccess* access : joggles) access->Release();
  const std::vector<std::string>& calls = HydroFormingTools().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetRunoutFaces 3"), 0);
  Get(&QRVStmHydroFormingProcess::GetSupportFacesWithJoggle, QRVFoldedView, 1, E_FAIL);
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportBaseFeatFaces, QRVFoldedView, 1),
            plate.Faces(QRVFoldedView, {bottom}));
}

// Without a flat view only the folded families and runout faces are set, and no curve is built.
TEST_F(HydroFormingCase, SetsOnlyTheFoldedFamiliesWithoutAFlatView) {
  HydroFormingTools().flat = false;
  ASSERT_EQ(process.Update(plate.copy, plate.part.Wall(), false), S_OK);
  EXPECT_FALSE(process.GetFPViewExist());
  Get(&QRVStmHydroFormingProcess::GetBendingFaces, QRVFoldedView, 2);
  Get(&QRVStmHydroFormingProcess::GetBendingFaces, QRVFlatView, 1, E_FAIL);
  Get(&QRVStmHydroFormingProcess::GetSupportFacesWithJoggle, QRVFlatView, 1, E_FAIL);
  QRVListPtrQRVStmJoggleAccess joggles;
  ASSERT_EQ(process.GetJoggles(joggles), S_OK);
  ASSERT_EQ(joggles.Size(), 3);
  QRVListPtrQRVCell runouts;
  EXPECT_EQ(joggles[1]->GetRunoutFaces(QRVFoldedView, 2, 2, runouts), S_OK);
  EXPECT_EQ(joggles[1]->GetRunoutFaces(QRVFlatView, 1, 1, runouts), E_FAIL);
  for (QRVStmJoggleAccess* access : joggles) access->Release();
  ASSERT_EQ(process.ComputeData(plate.copy, plate.part.Wall()), S_OK);
  Get(&QRVStmHydroFormingProcess::GetBTLSupport, QRVFlatView, 1, E_FAIL);
}

// When the tools do not rebuild the flange, its families follow their labels into the new feature.
TEST_F(HydroFormingCase, FollowsItsFacesWhenTheToolsDoNotRebuildIt) {
  HydroFormingTools().rebuild = false;
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    QRVBody* wall = ResultBody(plate.part.Wall(), view);
    ASSERT_NE(wall, nullptr);
    QRVListPtrQRVCell faces;
    faces.Append(FaceAt(*wall, top));
    faces.Append(FaceAt(*wall, left));
    ASSERT_NE(faces[1], plate.Face(view, top)) << "the copy's faces are its own";
    ASSERT_EQ(process.SetBendingFaces(view, 1, faces), S_OK);
    ASSERT_EQ(process.SetSupportBaseFeatFaces(view, 2, faces), S_OK);
  }
  ASSERT_EQ(process.Update(plate.copy, plate.part.Wall(), false), S_OK);
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetBendingFaces, view, 1), plate.Faces(view, {top, left}));
    EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportBaseFeatFaces, view, 2),
              plate.Faces(view, {top, left}));
  }
  EXPECT_EQ(HydroFormingTools().calls, std::vector<std::string>({"IsToBeRebuilt"}));
}

// On the flat view of a real flange (wall 100 x 50 x 2, R = 4, a leg at x = 100 bent by 90 degrees), the
// curves asked for lie where their closed forms put them from the tangent line at x = 100: the IML
// R tan 45 = 4, the OML (R + T) tan 45 = 6, the CLB half the flat length, 3.770720, and the OML2
// (R + K T) pi / 2 - (R + T) = 1.541440; none is built unless asked for.
TEST(HydroFormingCurves, LieWhereTheirClosedFormsPutThem) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  double kFactor = 0;
  QRVSmSMParameters(QRVIPrtContainer_var(part.Host().Container())->GetPart()).GetKFactor(kFactor);

  TestHydroFormingTools& tools = HydroFormingTools();
  tools = TestHydroFormingTools{};
  auto faces = [&](const char* view, double x) {
    QRVListPtrQRVCell found;
    for (const double z : {0.0, 2.0}) found.Append(part.FaceAt(view, {x, 25, z}));
    return found;
  };
  for (int slot = 0; slot < 4; ++slot) {
    // The folded lists are not read by the curves; the flat ones are the zone, the leg and the wall.
    const char* view = slot % 2 == 0 ? QRVFoldedView : QRVFlatView;
    tools.bending[slot] = faces(view, slot % 2 == 0 ? 50 : 103.77072);
    tools.supports[slot] = faces(view, slot % 2 == 0 ? 50 : 120);
    tools.baseFeature[slot] = faces(view, 50);
    tools.btlSupport[slot] = tools.supports[slot];
    tools.btlBaseFeature[slot] = tools.baseFeature[slot];
  }
  QRVStmHydroFormingProcess process(flange);
  process.SetRadius(4);
  process.SetAngle(std::acos(-1.0) / 2);
  process.SetKFactor(kFactor);
  ASSERT_EQ(process.Update(flange, part.Wall(), false), S_OK);

  const struct {
    const char* name;
    HRESULT (QRVStmHydroFormingProcess::*get)(QRVListPtrQRVCell&) const;
    double at;
  } expected[] = {{"IML", &QRVStmHydroFormingProcess::GetIML, 104},
                  {"OML", &QRVStmHydroFormingProcess::GetOML, 106},
                  {"CLB", &QRVStmHydroFormingProcess::GetCLB, 103.770720},
                  {"OML2", &QRVStmHydroFormingProcess::GetOML2, 101.541440}};
  struct Case {
    const char* what;
    bool oml, oml2, iml, clb, curvesSwitch;
    std::vector<std::string> built;
  };
  for (const Case& c : std::vector<Case>{
           {"none asked", false, false, false, false, false, {}},
           {"the CLB and OML2 asked", false, true, false, true, false, {"CLB", "OML2"}},
           {"all asked", true, true, true, true, false, {"IML", "OML", "CLB", "OML2"}},
           {"the switch on", false, false, false, false, true, {"IML", "OML", "CLB", "OML2"}}}) {
    SCOPED_TRACE(c.what);
    process.SetComputeCCMode(c.oml, c.oml2, c.iml, c.clb);
    QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", c.curvesSwitch);
    const HRESULT computed = process.ComputeData(flange, part.Wall());
    QRVSheetMetal::SetActive("QRVZLPComputeCCForTechProcess", false);
    ASSERT_EQ(computed, S_OK);
    for (const auto& curve : expected) {
      SCOPED_TRACE(curve.name);
      QRVListPtrQRVCell curves;
      ASSERT_EQ((process.*curve.get)(curves), S_OK);
      if (std::find(c.built.begin(), c.built.end(), curve.name) == c.built.end()) {
        EXPECT_TRUE(curves.IsEmpty());
        continue;
      }
      ASSERT_FALSE(curves.IsEmpty());
      for (QRVCell* edge : curves) {
        const QRVMathBox box = edge->GetBoundingBox();
        EXPECT_NEAR(box.GetLow().GetX(), curve.at, 1e-5);
        EXPECT_NEAR(box.GetHigh().GetX(), curve.at, 1e-5);
      }
    }
  }
}

// The cells of a process are replaced position by position in every family of their view.
TEST_F(HydroFormingCase, ReplacesItsCellsByPosition) {
  const QRVListPtrQRVCell oldFolded = plate.Faces(QRVFoldedView, {top, bottom});
  const QRVListPtrQRVCell newFolded = plate.Faces(QRVFoldedView, {front, back});
  ASSERT_EQ(process.SetBendingFaces(QRVFoldedView, 1, plate.Faces(QRVFoldedView, {bottom, left})), S_OK);
  ASSERT_EQ(process.SetSupportFaces(QRVFoldedView, 2, plate.Faces(QRVFoldedView, {top})), S_OK);
  ASSERT_EQ(process.UpdateCells(oldFolded, {}, newFolded, {}), S_OK);
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetBendingFaces, QRVFoldedView, 1),
            plate.Faces(QRVFoldedView, {back, left}));
  EXPECT_EQ(Get(&QRVStmHydroFormingProcess::GetSupportFaces, QRVFoldedView, 2),
            plate.Faces(QRVFoldedView, {front}));
  EXPECT_EQ(process.UpdateCells(oldFolded, {}, plate.Faces(QRVFoldedView, {front}), {}), E_FAIL);
}

// A free form made on the top face of the plate keeps, after the next feature, the bottom faces of both
// views; after a feature that turns the sheet over, the face that was on top is the bottom one it keeps.
TEST(FreeFormProcess, KeepsTheBottomFacesOfTheFormedArea) {
  for (const bool turnOver : {false, true}) {
    SCOPED_TRACE(turnOver);
    SheetPart part = Plate({100, 50, 2});
    const QRVISpecObject_var freeForm = AddTestFreeForm(part, {{top}, 0.35, -1});
    const QRVISpecObject_var next = AddTestReshape(part, turnOver);
    ASSERT_EQ(part.Update(), "");
    QRVListPtrQRVIStmTechnologicalProcess processes;
    ASSERT_EQ(QRVIStmTechnologicalFactory_var(freeForm.Get())->CreateTechProcess(processes), S_OK);
    ASSERT_EQ(processes.Size(), 1);
    auto* process = dynamic_cast<QRVStmTechnologicalFreeForm*>(processes[1]->GetImpl());
    ASSERT_NE(process, nullptr);
    QRVListPtrQRVCell cells;
    process->GetCells(QRVFoldedView, cells);
    ASSERT_EQ(cells.Size(), 1);
    ASSERT_EQ(TypeOf(cells[1]), QRVSmTopFace);

    ASSERT_EQ(process->Update(next, freeForm, false), S_OK);
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      SCOPED_TRACE(view);
      cells.RemoveAll();
      process->GetCells(view, cells);
      ASSERT_EQ(cells.Size(), 1);
      EXPECT_EQ(TypeOf(cells[1]), QRVSmBottomFace);
      EXPECT_EQ(cells[1], part.FaceAt(view, turnOver ? top : bottom));
    }
    EXPECT_EQ(process->GetKFactor(), 0.35);
    EXPECT_EQ(process->GetOrientation(), -1);
  }
}

// A free form on a face of neither side (a stamp's punch face here) finds no bottom face: it keeps every
// face it has in the folded view, and in the flat view only top faces, of which it has none.
TEST(FreeFormProcess, KeepsEveryFaceWhenNoneIsABottomFace) {
  SheetPart part = Plate({100, 50, 2});
  ASSERT_TRUE(AddTestStamp(part, TestPunchSpec{}));
  const QRVISpecObject_var freeForm = AddTestFreeForm(part, {{top}, 0.4, 1});
  const QRVISpecObject_var next = AddTestReshape(part, false);
  ASSERT_EQ(part.Update(), "");
  QRVListPtrQRVIStmTechnologicalProcess processes;
  ASSERT_EQ(QRVIStmTechnologicalFactory_var(freeForm.Get())->CreateTechProcess(processes), S_OK);
  auto* process = dynamic_cast<QRVStmTechnologicalFreeForm*>(processes[1]->GetImpl());
  ASSERT_NE(process, nullptr);
  QRVListPtrQRVCell cells;
  process->GetCells(QRVFoldedView, cells);
  ASSERT_EQ(cells.Size(), 1);
  ASSERT_EQ(TypeOf(cells[1]), QRVSmNoFaceType);
  ASSERT_EQ(process->Update(next, freeForm, false), S_OK);
  cells.RemoveAll();
  process->GetCells(QRVFoldedView, cells);
  EXPECT_EQ(cells, QRVListPtrQRVCell{part.FaceAt(QRVFoldedView, top)});
  cells.RemoveAll();
  process->GetCells(QRVFlatView, cells);
  EXPECT_TRUE(cells.IsEmpty());
}

// A null feature in either role changes nothing; a clone and a stored record keep the K factor and the
// orientation.
TEST(FreeFormProcess, KeepsItsValuesThroughCloneAndRecord) {
  const Copied plate;
  QRVHandle<QRVStmTechnologicalFreeForm> source = QRVMake<QRVStmTechnologicalFreeForm>(plate.part.Wall());
  source->SetCell(QRVFoldedView, plate.Face(QRVFoldedView, top));
  source->SetCell(QRVFlatView, plate.Face(QRVFlatView, top));
  source->SetKFactor(0.42);
  source->SetOrientation(-1);
  EXPECT_EQ(source->Update(nullptr, plate.part.Wall(), false), E_FAIL);
  EXPECT_EQ(source->Update(plate.copy, nullptr, false), E_FAIL);
  QRVListPtrQRVCell cells;
  source->GetCells(QRVFlatView, cells);
  EXPECT_EQ(cells.Size(), 1) << "nothing emptied";

  QRVStmTechnologicalProcess* clone = nullptr;
  ASSERT_EQ(source->Clone(plate.copy, source.Get(), clone), S_OK);
  QRVHandle<QRVStmTechnologicalFreeForm> cloned;
  cloned.Adopt(dynamic_cast<QRVStmTechnologicalFreeForm*>(clone));
  ASSERT_TRUE(cloned);
  EXPECT_EQ(cloned->GetKFactor(), 0.42);
  EXPECT_EQ(cloned->GetOrientation(), -1);
  EXPECT_EQ(source->Clone(plate.copy, nullptr, clone), E_FAIL);

  QRVStmTechnologicalFreeForm restored(plate.part.Wall());
  ASSERT_NO_FATAL_FAILURE(
      ReadBackInto<QRVStmTechnologicalFreeFormAttr>(*source, plate.part.Host().Factory(), restored));
  EXPECT_EQ(restored.GetKFactor(), 0.42);
  EXPECT_EQ(restored.GetOrientation(), -1);
  cells.RemoveAll();
  restored.GetCells(QRVFoldedView, cells);
  EXPECT_EQ(cells, plate.Faces(QRVFoldedView, {top}));
}
