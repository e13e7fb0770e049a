// 3D holes on a real plate: the feature's own interface and its no-deformation option, the naming of its
// view extensions, its upgrade, and the hole cut through the sheet in both views by the update.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "QRVBehaviours.h"
#include "QRVDatums.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIMfGeometryAccess.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtHole.h"
#include "QRVIShapeInOutAccess.h"
#include "QRVISmHole3D.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHole3D.h"
#include "QRVSmHole3DLimits.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSm_DefaultValues.h"
#include "QRVTestHole3D.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QRVZLP_ForAllFactory.h"
#include "StockParts.h"

namespace {

class Hole3D : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    return SelectedFace(part, view, at);
  }
  // A simple hole of the diameter drilled from the bottom face at the point, selected in the view.
  QRVISpecObject_var AddHole(const QRVMathPoint& at, double diameter = 8, const char* view = QRVFoldedView) {
    return AddHoleOn(at, at, diameter, view);
  }
  // The same on the face found nearest the support point.
  QRVISpecObject_var AddHoleOn(const QRVMathPoint& support, const QRVMathPoint& at, double diameter = 8,
                               const char* view = QRVFoldedView) {
    Hole3DMaker maker;
    const QRVISpecObject_var face = Select(view, support);
    const QRVISpecObject_var hole = maker.CreateHole(part.Host().Container(), face.Get(), at);
    if (const QRVINewHole_var newHole(hole.Get()); newHole)
      newHole->GetDiameterParm()->Valuate(diameter / 1000);
    return hole;
  }
};

TEST(Hole3DExtensions, AreNamedBareOrByTheirCatalogue) {
  const struct {
    const char* id;
    bool folded, flat;
  } cases[] = {
      {"QRVSm_Hole3D_ExtFD", true, false},
      {Hole3DFoldedExtension, true, false},
      {"QRVSm_Hole3D_ExtFP", false, true},
      {Hole3DFlatExtension, false, true},
      {"QRVSm_Hole3D_ExtFD@QRVSmNewCatalogueExtensions.feat", false, false},
      {"QRVSmFoldedHole", false, false},
      {nullptr, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QRVSmHole3D::IsHole3DExtFD(c.id), c.folded) << (c.id ? c.id : "null");
    EXPECT_EQ(QRVSmHole3D::IsHole3DExtFP(c.id), c.flat) << (c.id ? c.id : "null");
  }
}

TEST_F(Hole3D, NoDeformationOptionIsAnEnumeratedParameterOfTheHole) {
  const QRVISmHole3D_var hole(AddHole({30, 25, 0}).Get());
  ASSERT_TRUE(hole);
  int option = 7;
  EXPECT_EQ(hole->GetNoDeformation(option), E_FAIL);
  EXPECT_EQ(option, 0);
  EXPECT_FALSE(hole->IsNoDeformation());

  EXPECT_EQ(hole->SetNoDeformation(1), S_OK);
  EXPECT_EQ(hole->GetNoDeformation(option), S_OK);
  EXPECT_EQ(option, 1);
  EXPECT_TRUE(hole->IsNoDeformation());
  QRVISpecObject_var parameter;
  EXPECT_EQ(hole->GetNoDeformationParm(parameter), S_OK);
  ASSERT_TRUE(QRVICkeParm_var(parameter.Get()));
  EXPECT_EQ(QRVICkeParm_var(parameter.Get())->Show(), QRVUnicodeString("QRVSmHole3DWithoutDeformation"));

  // The same parameter is valuated again, not replaced.
  EXPECT_EQ(hole->SetNoDeformation(0), S_OK);
  QRVISpecObject_var again;
  hole->GetNoDeformationParm(again);
  EXPECT_EQ(again.Get(), parameter.Get());
  EXPECT_FALSE(hole->IsNoDeformation());

  // The processes' access sets the option for 1 only.
  const QRVIStmInternalHole3D_var internal(hole.Get());
  ASSERT_TRUE(internal);
  for (const auto& [given, read] : {std::pair{1, 1}, {5, 0}, {1, 1}, {-1, 0}}) {
    EXPECT_EQ(internal->SetNoDeformation(given), S_OK);
    EXPECT_EQ(internal->GetNoDeformation(option), S_OK);
    EXPECT_EQ(option, read) << given;
  }

  QRVISpecObject_var profile;
  EXPECT_EQ(hole->GetHoleProfile(profile), S_OK);
  EXPECT_TRUE(profile);
}

TEST_F(Hole3D, FullUpgradeMovesTheHoleOntoTheCurrentRelimitation) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  const auto relimitLevel = [&] {
    QRVSoftwareConfiguration_var configuration;
    QRVMfAlgoConfigServices::GetConfiguration(hole.Get(), configuration);
    return configuration ? configuration->GetModificationLevel(ModifHoleRelimit) : short(-1);
  };
  const auto storeAt = [&](short level) {
    QRVSoftwareConfiguration_var configuration;
    QRVMfAlgoConfigServices::GetConfiguration(hole.Get(), configuration);
    ASSERT_TRUE(configuration);
    configuration->SetModificationLevel(ModifHoleRelimit.GetGuid(), level);
    QRVMfAlgoConfigServices::StoreConfiguration(hole.Get(), configuration.Get());
  };
  const QRVIUpgrade_var upgrade(hole.Get());
  ASSERT_TRUE(upgrade);

  storeAt(0);
  const QRVUpgradeContext atOpen(1);
  upgrade->Upgrade(&atOpen);
  EXPECT_EQ(relimitLevel(), 0);

  // Below the relimitation's level the profile's body is taken through its elements: the same hole.
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  ASSERT_TRUE(hole->IsUpToDate());
  EXPECT_VOLUME(part.Folded(), 10000 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 32 * pi);
  const QRVUpgradeContext full(2);
  upgrade->Upgrade(&full);
  EXPECT_EQ(relimitLevel(), ModifHoleRelimit.GetLevel());
  QRVSoftwareConfiguration_var upgraded;
  QRVMfAlgoConfigServices::GetConfiguration(hole.Get(), upgraded);
  ASSERT_TRUE(upgraded);
  EXPECT_GE(upgraded->GetModificationLevel(QRVZLPSoftwareModification()), 1);
  EXPECT_FALSE(hole->IsUpToDate());
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 32 * pi);
}

// The simple hole through the plate, up to last, in both views.
TEST_F(Hole3D, SimpleHoleCutsThePlateInBothViews) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  const double removed = 16 * pi * 2;
  EXPECT_VOLUME(part.Folded(), 10000 - removed);
  EXPECT_VOLUME(part.Flat(), 10000 - removed);
  ExpectSoundSheet(part);
  // The axis starts on the bottom face into the material, and is the same in the flat view.
  QRVMathPoint origin, flatPoint;
  QRVMathDirection axis, unused, flatAxis;
  QRVINewHole_var(hole.Get())->GetOrigin(origin, axis);
  ASSERT_EQ(QRVSmHole3DUtilities::ComputeAxisInDualView(hole, origin, unused, flatPoint, flatAxis), S_OK);
  for (const auto& [point, direction] : {std::pair{origin, axis}, {flatPoint, flatAxis}}) {
    EXPECT_NEAR(QRVMathVector(point - QRVMathPoint(30, 25, 0)).Norm(), 0, 1e-9);
    EXPECT_NEAR(QRVMathVector(QRVMathVector(direction) - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-9);
  }
  printf("folded %.3f flat %.3f\n", QRVBodyVolume(*part.Folded()), QRVBodyVolume(*part.Flat()));
}

// Up to next along its axis, a hole is limited by the sheet it is drilled into: the result of the feature
// just before it in its creation view.
TEST_F(Hole3D, UpToNextIsLimitedByTheSheetBeforeTheHole) {
  const QRVISpecObject_var first = AddHole({30, 25, 0});
  ASSERT_TRUE(first);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var second = AddHole({70, 25, 0});
  ASSERT_TRUE(second);
  ASSERT_EQ(part.Update(), "");
  const auto unknown = [](const QRVISpecObject_var& object) {
    return static_cast<QRVBaseUnknown*>(object.Get());
  };
  for (const auto& [hole, before, volume] :
       {std::tuple{first, part.Wall(), 10000.0}, {second, first, 10000 - 16 * pi * 2}}) {
    const QRVIShapeInOutAccess_var access(hole.Get());
    ASSERT_TRUE(access);
    const QRVString view = QRVIZLPBaseComponent_var(hole.Get())->GetCreationView();
    const QRVISpecObject_var input = access->GetInputShape();
    ASSERT_TRUE(input);
    EXPECT_EQ(unknown(input), unknown(QRVStorage(before, view.c_str(), "result")));
    QRVBody* body = QRVIGeometricalElement_var(input.Get())->GetBodyResult();
    ASSERT_TRUE(body);
    EXPECT_VOLUME(body, volume);

    QRVSmHole3DEndLimit end;
    end.type = QrvLimNextAlongAxis;
    QRVBaseUnknown_var limitingFeature;
    EXPECT_EQ(QRVSmHole3DLimits::EndLimitTreatment(hole, body, QRVLimitUpToNext, limitingFeature, end), S_OK);
    EXPECT_EQ(limitingFeature.Get(), unknown(input)) << "not the hole itself";
    EXPECT_EQ(end.body.Get(), body);
    EXPECT_FALSE(end.geometry);
  }
}

struct PlateCase {
  const char* name;
  const char* view;
  bool undeformed;
};
class Hole3DOnThePlate : public Hole3D, public testing::WithParamInterface<PlateCase> {};

// Made in either view, deforming or not, the hole takes 16 pi x t from both views and follows a new
// thickness.
TEST_P(Hole3DOnThePlate, CutsBothViewsAndFollowsTheThickness) {
  const PlateCase& c = GetParam();
  part.Host().Views()->SetCurrentView(c.view);
  const QRVISpecObject_var hole = AddHole({30, 25, 0}, 8, c.view);
  ASSERT_TRUE(hole);
  EXPECT_EQ(QRVIZLPBaseComponent_var(hole.Get())->GetCreationView(), QRVString(c.view));
  if (c.undeformed) {
    ASSERT_EQ(QRVISmHole3D_var(hole.Get())->SetNoDeformation(1), S_OK);
  }
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 10000 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 32 * pi);
  ExpectSoundSheet(part);
  printf("%s: folded %.3f flat %.3f\n", c.name, QRVBodyVolume(*part.Folded()), QRVBodyVolume(*part.Flat()));

  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 15000 - 48 * pi);
  EXPECT_VOLUME(part.Flat(), 15000 - 48 * pi);
  ExpectSoundSheet(part);
  printf("%s t=3: folded %.3f flat %.3f\n", c.name, QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()));
}

INSTANTIATE_TEST_SUITE_P(Holes, Hole3DOnThePlate,
                         testing::Values(PlateCase{"MadeFolded", QRVFoldedView, false},
                                         PlateCase{"MadeFlat", QRVFlatView, false},
                                         PlateCase{"UndeformedMadeFolded", QRVFoldedView, true},
                                         PlateCase{"UndeformedMadeFlat", QRVFlatView, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The half sections of each kind, up to last, each revolved into planes, cylinders and cones, on both views
// and through either thickness.
struct ProfileCase {
  const char* name;
  std::function<void(const QRVISpecObject_var&)> shape;
  double removed2, removed3;
};
class Hole3DProfiles : public Hole3D, public testing::WithParamInterface<ProfileCase> {};

TEST_P(Hole3DProfiles, RemoveTheirRevolvedVolumeFromBothViews) {
  const ProfileCase& c = GetParam();
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  c.shape(hole);
  QRVIPrismLimit_var(QRVINewHole_var(hole.Get())->GetBottomLimit().Get())
      ->SetLimit(QRVLimitUpToLast, 1, nullptr);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 10000 - c.removed2);
  EXPECT_VOLUME(part.Flat(), 10000 - c.removed2);
  ExpectSoundSheet(part);
  printf("%s: folded %.3f flat %.3f\n", c.name, QRVBodyVolume(*part.Folded()), QRVBodyVolume(*part.Flat()));
  if (c.removed3 <= 0) return;
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 15000 - c.removed3);
  EXPECT_VOLUME(part.Flat(), 15000 - c.removed3);
  printf("%s t=3: folded %.3f flat %.3f\n", c.name, QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()));
}

void Simple(const QRVISpecObject_var&) {}
void Countersink(const QRVISpecObject_var& hole) {
  QRVINewHole_var(hole.Get())->SetHoleType(QRVPrtHoleCountersunk);
  const QRVICounterSunkHole_var sink(hole.Get());
  sink->SetSinkMode(0);
  sink->GetSinkAngleParm()->Valuate(pi / 2);
  sink->GetSinkDiameterParm()->Valuate(0.010);
}

INSTANTIATE_TEST_SUITE_P(Holes, Hole3DProfiles,
                         testing::Values(ProfileCase{"Simple", Simple, 32 * pi, 48 * pi},
                                         ProfileCase{"Counterbore", Counterbore, 42 * pi, 58 * pi},
                                         ProfileCase{"Countersink", Countersink, 109 * pi / 3, 157 * pi / 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The depth parameter of the hole: what an up-to-last hole reached, through any thickness; a blind hole
// keeps its own length.
TEST_F(Hole3D, DepthParameterIsTheReachedDepthOrTheBlindLength) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  const QRVINewHole_var newHole(hole.Get());
  const QRVISpecObject_var limit = newHole->GetBottomLimit();
  const auto depth = [&] { return QRVIPrtLimit_var(limit.Get())->GetDepthParameter()->Value() * 1000; };

  QRVIPrismLimit_var(limit.Get())->SetLimit(QRVLimitLength, 1, nullptr);
  hole->SetUpToDate(0);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 10000 - 16 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 16 * pi);
  EXPECT_NEAR(depth(), 1, 1e-9);
  ExpectSoundSheet(part);
  printf("blind 1: folded %.3f flat %.3f depth %.6f\n", QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()), depth());

  // The drawn length stays: the revolution stretches the bore to the sheet's last face.
  QRVIPrismLimit_var(limit.Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  hole->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 32 * pi);
  EXPECT_NEAR(depth(), 2, 1e-9);
  ExpectSoundSheet(part);
  part.WithThickness(3);
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(depth(), 3, 1e-9);
  printf("up to last t=3: folded %.3f depth %.6f\n", QRVBodyVolume(*part.Folded()), depth());
}

// A drilled bottom of 118 degrees: up to last, the bore goes through the sheet and its point lies beyond
// it; blind of depth 1, the point starts at z = 1 and narrows by tan 59 per unit of depth until the top
// face cuts it at z = 2, a frustum of radii 4 and 4 - tan 59 and height 1 below the bore's 16 pi.
TEST_F(Hole3D, ADrilledBottomRemovesItsBoreAndThePartOfItsPointInTheSheet) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  const QRVINewHole_var newHole(hole.Get());
  newHole->SetBottomType(1);
  const QRVISpecObject_var limit = newHole->GetBottomLimit();
  const double r = 4 - std::tan(59 * pi / 180);
  const struct {
    const char* name;
    int kind;
    double removed;
  } cases[] = {{"up to last", QRVLimitUpToLast, 32 * pi},
               {"blind 1", QRVLimitLength, 16 * pi + pi / 3 * (16 + 4 * r + r * r)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRVIPrismLimit_var(limit.Get())->SetLimit(c.kind, 1, nullptr);
    hole->SetUpToDate(0);
    const std::string error = part.Update();
    ASSERT_EQ(error, "");
    EXPECT_VOLUME(part.Folded(), 10000 - c.removed);
    EXPECT_VOLUME(part.Flat(), 10000 - c.removed);
    ExpectSoundSheet(part);
    printf("drilled %s: folded %.6f flat %.6f expected %.6f\n", c.name, QRVBodyVolume(*part.Folded()),
           QRVBodyVolume(*part.Flat()), 10000 - c.removed);
  }
}

// The bore curve of the hole's profile names the bore's faces: after the update the profile follows the
// depth the hole reached, its curve's one access holds the two half walls of the shape, and it leads
// to the two half walls of the result of either view, 16 pi each way.
TEST_F(Hole3D, TheBoreCurveOfTheProfileLeadsToTheBoreInBothViews) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  const QRVINewHole_var newHole(hole.Get());
  QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  ASSERT_EQ(part.Update(), "");
  const QRVIMfGeometryAccess_var access(newHole->GetProfile().Get());
  ASSERT_TRUE(access);
  EXPECT_TRUE(access->IsGeometryUpToDate(nullptr)) << "the profile is drawn to the depth reached";
  QRVList<QRVHandle<QRVIBRepAccess>> elements;
  ASSERT_EQ(access->GetBRepElements("1", elements, 3), S_OK);
  ASSERT_EQ(elements.Size(), 1);
  EXPECT_EQ(elements[1]->GetPickedCells().Size(), 2) << "the two half walls";
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    const QRVISpecObject_var result = QRVStorage(hole, view, "result");
    QRVListPtrQRVCell walls;
    for (const QRVHandle<QRVIBRepAccess>& found : QRVGetBRepAccessesIn(elements[1].Get(), result.Get(), 1))
      for (QRVCell* cell : found->GetPickedCells()) walls.Append(cell);
    ASSERT_EQ(walls.Size(), 2);
    QRVBody* body = QRVSmBodyOf(result).Get();
    ASSERT_NE(body, nullptr);
    double area = 0;
    for (QRVCell* cell : walls) {
      EXPECT_TRUE(body->GetAllCells(2).Contains(cell)) << "a face of the view's result";
      QRVTopData data(nullptr, nullptr);
      const std::unique_ptr<QRVDynMassProperties3D> mass(
          QRVDynCreateMassProperties3D(cell->GetFactory(), &data, cell));
      mass->Run();
      area += mass->GetArea();
    }
    EXPECT_NEAR(area, 16 * pi, 1e-6);
  }
}

// On the bracket: a hole drilled in the folded view through the leg lands on the flat leg beyond the
// bend; a hole drawn in the flat view across the bend zone follows the bend in the folded view.
class Hole3DOnTheBracket : public Hole3D {
 protected:
  void SetUp() override { part = MakeBracket(); }
};

TEST_F(Hole3DOnTheBracket, HoleInTheLegLandsBeyondTheBendInTheFlatView) {
  const QRVISpecObject_var hole = AddHole({106, 25, 21});
  ASSERT_TRUE(hole);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  EXPECT_VOLUME(part.Folded(), 13785.398163 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 13754.143749 - 32 * pi);
  ExpectSoundSheet(part);
  QRVMathPoint origin;
  QRVMathDirection axis;
  QRVINewHole_var(hole.Get())->GetOrigin(origin, axis);
  EXPECT_NEAR(QRVMathVector(origin - QRVMathPoint(106, 25, 21)).Norm(), 0, 1e-9);
  EXPECT_NEAR(QRVMathVector(QRVMathVector(axis) - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-9);
  // The axis is mapped from the view the hole was drawn in, whatever view the part shows.
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVMathDirection unused;
  QRVMathPoint flatPoint;
  QRVMathDirection flatAxis;
  ASSERT_EQ(QRVSmHole3DUtilities::ComputeAxisInDualView(hole, origin, unused, flatPoint, flatAxis), S_OK);
  EXPECT_NEAR(flatPoint.GetX(), 122.541440, 1e-5);
  EXPECT_NEAR(flatPoint.GetY(), 25, 1e-9);
  EXPECT_NEAR(flatPoint.GetZ(), 0, 1e-9);
  EXPECT_NEAR(flatAxis.GetZ(), 1, 1e-9);
  printf("leg: folded %.3f flat %.3f flat centre (%.6f, %.6f, %.6f)\n", QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()), flatPoint.GetX(), flatPoint.GetY(), flatPoint.GetZ());
}

void Threaded(const QRVISpecObject_var& hole, double diameter, double depth);

// Up to last, threaded or not, the hole drilled in the folded view on the leg, or drawn flat where the leg
// lies, goes through the leg's thickness in both views.
TEST_F(Hole3DOnTheBracket, UpToLastHoleOnTheLegGoesThroughItInBothViews) {
  const struct {
    const char* view;
    QRVMathPoint at;
    bool threaded;
  } cases[] = {
      {QRVFoldedView, {106, 25, 21}, false},
      {QRVFoldedView, {106, 25, 21}, true},
      {QRVFlatView, {122.541440, 25, 0}, false},
      {QRVFlatView, {122.541440, 25, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.view) + (c.threaded ? " threaded" : ""));
    part = MakeBracket();
    ASSERT_EQ(part.Update(), "");
    part.Host().Views()->SetCurrentView(c.view);
    const QRVISpecObject_var hole = AddHole(c.at, 8, c.view);
    ASSERT_TRUE(hole);
    QRVIPrismLimit_var(QRVINewHole_var(hole.Get())->GetBottomLimit().Get())
        ->SetLimit(QRVLimitUpToLast, 1, nullptr);
    if (c.threaded) Threaded(hole, 10, 1.5);
    const std::string error = part.Update();
    EXPECT_EQ(error, "");
    if (!error.empty()) continue;
    EXPECT_VOLUME(part.Folded(), 13785.398163 - 32 * pi);
    EXPECT_VOLUME(part.Flat(), 13754.143749 - 32 * pi);
    ExpectSoundSheet(part);
    EXPECT_NEAR(
        QRVIPrtLimit_var(QRVINewHole_var(hole.Get())->GetBottomLimit().Get())->GetDepthParameter()->Value() *
            1000,
        2, 1e-9);
    // The axis in the view the hole was made in, and mapped into the other one.
    QRVMathPoint origin, dualPoint;
    QRVMathDirection axis, unused, dualAxis;
    QRVINewHole_var(hole.Get())->GetOrigin(origin, axis);
    ASSERT_EQ(QRVSmHole3DUtilities::ComputeAxisInDualView(hole, origin, unused, dualPoint, dualAxis), S_OK);
    const bool folded = c.view == QRVFoldedView;
    const QRVMathPoint foldedPoint = folded ? origin : dualPoint, flatPoint = folded ? dualPoint : origin;
    const QRVMathDirection foldedAxis = folded ? axis : dualAxis, flatAxis = folded ? dualAxis : axis;
    EXPECT_NEAR(QRVMathVector(foldedPoint - QRVMathPoint(106, 25, 21)).Norm(), 0, 1e-5);
    EXPECT_NEAR(QRVMathVector(QRVMathVector(foldedAxis) - QRVMathVector(-1, 0, 0)).Norm(), 0, 1e-9);
    EXPECT_NEAR(QRVMathVector(flatPoint - QRVMathPoint(122.541440, 25, 0)).Norm(), 0, 1e-5);
    EXPECT_NEAR(QRVMathVector(QRVMathVector(flatAxis) - QRVMathVector(0, 0, 1)).Norm(), 0, 1e-9);
    printf("leg up to last %s%s: folded %.3f flat %.3f\n", c.view, c.threaded ? " threaded" : "",
           QRVBodyVolume(*part.Folded()), QRVBodyVolume(*part.Flat()));
  }
}

TEST_F(Hole3DOnTheBracket, HoleAcrossTheBendZoneFollowsTheBend) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var hole = AddHole({103.770720, 25, 0}, 6, QRVFlatView);
  ASSERT_TRUE(hole);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  // In the folded view the bore's walls are radial on the bend: the removed volume is that of the
  // bend's matter under the hole, (R + t/2) / (R + K t) times the flat one.
  EXPECT_VOLUME(part.Flat(), 13754.143749 - 18 * pi);
  EXPECT_VOLUME(part.Folded(), 13785.398163 - 18 * pi * 5 / (4 + 0.400515 * 2));
  ExpectSoundSheet(part);
  printf("bend: folded %.3f flat %.3f\n", QRVBodyVolume(*part.Folded()), QRVBodyVolume(*part.Flat()));
}

// The warnings the part holds for the hole, and the texts of the catalogue's warnings from first to last.
std::vector<std::string> WarningsOf(const SheetPart& part, const QRVISpecObject_var& feature) {
  std::vector<std::string> texts;
  const QRVIMfSynchroFailureReport_var reports(part.Host().Container());
  for (int i = 1; reports && i <= reports->GetFailureCount(); ++i)
    if (reports->GetFailureFeature(i).Get() == feature.Get())
      texts.emplace_back(reports->GetFailureText(i).c_str());
  return texts;
}
std::vector<std::string> Warnings(int first, int last) {
  std::vector<std::string> texts;
  for (int k = first; k <= last; ++k) {
    const std::string key = "Hole3D_WarningMessage_" + std::to_string(k);
    texts.emplace_back(
        QRVMsgCatalog::BuildMessage("QRVSmHole3DError", key.c_str(), {}, QRVUnicodeString()).c_str());
    EXPECT_NE(texts.back(), "") << key;
  }
  return texts;
}

void Threaded(const QRVISpecObject_var& hole, double diameter, double depth);

// A threaded hole that the bend deforms between the views is warned of, on the hole and twice for it; an
// unthreaded one, or one on a flat stretch of the sheet, is not.
TEST_F(Hole3DOnTheBracket, AThreadedHoleAcrossTheBendZoneIsWarnedOf) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var acrossTheBend = AddHole({103.770720, 25, 0}, 6, QRVFlatView);
  ASSERT_TRUE(acrossTheBend);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var onTheWall = AddHole({60, 25, 0}, 6, QRVFlatView);
  ASSERT_TRUE(onTheWall);
  ASSERT_EQ(part.Update(), "");
  EXPECT_TRUE(WarningsOf(part, acrossTheBend).empty());

  for (const QRVISpecObject_var& hole : {acrossTheBend, onTheWall}) {
    Threaded(hole, 7, 1.5);
    hole->SetUpToDate(0);
  }
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(WarningsOf(part, acrossTheBend), Warnings(4, 6));
  EXPECT_TRUE(WarningsOf(part, onTheWall).empty());
  EXPECT_VOLUME(part.Flat(), 13754.143749 - 2 * 18 * pi);
  EXPECT_VOLUME(part.Folded(), 13785.398163 - 18 * pi - 18 * pi * 5 / (4 + 0.400515 * 2));
}

void Countersink(const QRVISpecObject_var& hole);

// A hole drilled into the cone of a countersink while the flat view is off meets a face of the sheet that
// is neither planar nor cylindrical, with nothing yet to carry it into the other view: it is warned of, on
// the hole and twice for it.
TEST_F(Hole3D, AHoleOnAConeOfTheSheetIsWarnedOf) {
  const QRVISpecObject_var sunk = AddHole({30, 25, 0});
  ASSERT_TRUE(sunk);
  Countersink(sunk);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var intoTheCone = AddHoleOn({60, 25, 0}, {34.5, 25, 0}, 0.6);
  ASSERT_TRUE(intoTheCone);
  part.Host().Views()->SetViewActive(QRVFlatView, 0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_EQ(WarningsOf(part, intoTheCone), Warnings(1, 3));
  EXPECT_LT(QRVBodyVolume(*part.Folded()), 10000 - 109 * pi / 3);
}

// The area two discs of radii r and R share, their centres d apart (d between R - r and R + r).
double LensArea(double r, double R, double d) {
  const double a = std::acos((d * d + r * r - R * R) / (2 * d * r));
  const double b = std::acos((d * d + R * R - r * r) / (2 * d * R));
  return r * r * a + R * R * b - std::sqrt((-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R)) / 2;
}

// What a disc of radius r about (41, 25) keeps of the sheet between the holes of radius 10 about (30, 25)
// and (52, 25): the disc less the two lenses.
double WebArea(double r) { return pi * r * r - 2 * LensArea(r, 10, 11); }

// Two holes of diameter 20 leave a web of 2 between them; a hole drilled across the web crosses both
// holes' edges, so its bore, its counterbore or its countersink meets the sheet in two pieces, one on
// each side of the axis. Each piece is cut: the hole takes the web's part of each of its sections.
struct WebCase {
  const char* name;
  std::function<void(const QRVISpecObject_var&)> shape;
  std::function<double()> removed;
};
class Hole3DAcrossAWeb : public Hole3D, public testing::WithParamInterface<WebCase> {};

TEST_P(Hole3DAcrossAWeb, CutsEveryPieceOfTheWebInBothViews) {
  const WebCase& c = GetParam();
  for (const double x : {30.0, 52.0}) {
    const QRVISpecObject_var wide = AddHole({x, 25, 0}, 20);
    ASSERT_TRUE(wide);
    ASSERT_EQ(part.Update(), "");
  }
  const double before = 10000 - 2 * 100 * pi * 2;
  EXPECT_VOLUME(part.Folded(), before);
  const QRVISpecObject_var hole = AddHole({41, 25, 0});
  ASSERT_TRUE(hole);
  if (c.shape) c.shape(hole);
  const std::string error = part.Update();
  ASSERT_EQ(error, "");
  const double removed = c.removed();
  EXPECT_VOLUME(part.Folded(), before - removed);
  EXPECT_VOLUME(part.Flat(), before - removed);
  ExpectSoundSheet(part);
  printf("%s: removed %.6f folded %.3f flat %.3f\n", c.name, removed, QRVBodyVolume(*part.Folded()),
         QRVBodyVolume(*part.Flat()));
}

// The countersink narrows from radius 5 on the bottom face to the bore's 4 at z = 1: Simpson's rule over
// its sections, then the bore above it.
double CountersunkAcrossTheWeb() {
  constexpr int steps = 2000;
  double sum = 0;
  for (int k = 0; k <= steps; ++k) {
    const double weight = k == 0 || k == steps ? 1 : k % 2 ? 4 : 2;
    sum += weight * WebArea(5 - static_cast<double>(k) / steps);
  }
  return sum / (3 * steps) + WebArea(4);
}

INSTANTIATE_TEST_SUITE_P(Holes, Hole3DAcrossAWeb,
                         testing::Values(WebCase{"Simple", nullptr, [] { return WebArea(4) * 2; }},
                                         WebCase{"Counterbored", Counterbore,
                                                 [] { return WebArea(6) * 0.5 + WebArea(4) * 1.5; }},
                                         WebCase{"Countersunk", Countersink, CountersunkAcrossTheWeb}),
                         [](const auto& info) { return std::string(info.param.name); });

// Inputs the hole cannot be made from: the update names the hole's error, the wall's results stay as
// they were, and the corrected hole updates.
struct BadCase {
  const char* name;
  QRVMathPoint at;
  std::function<void(const QRVISpecObject_var&)> spoil, mend;
  const char* key;
};
class Hole3DBadInputs : public Hole3D, public testing::WithParamInterface<BadCase> {};

TEST_P(Hole3DBadInputs, FailWithTheHolesErrorAndUpdateOnceMended) {
  const BadCase& c = GetParam();
  const QRVISpecObject_var hole = AddHoleOn({30, 25, 0}, c.at);
  ASSERT_TRUE(hole);
  c.spoil(hole);
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), c.key) << error;
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFoldedView, "result")), 10000);
  EXPECT_VOLUME(QRVStoredBody(QRVStorage(part.Wall(), QRVFlatView, "result")), 10000);

  if (!c.mend) return;
  c.mend(hole);
  hole->SetUpToDate(0);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 32 * pi);
}

void Threaded(const QRVISpecObject_var& hole, double diameter, double depth) {
  const QRVINewHole_var newHole(hole.Get());
  newHole->SetThreadIndicator(1);
  newHole->GetThreadDiameterParm()->Valuate(diameter / 1000);
  newHole->GetThreadDepthParm()->Valuate(depth / 1000);
}
void Unthreaded(const QRVISpecObject_var& hole) { QRVINewHole_var(hole.Get())->SetThreadIndicator(0); }
void Undeformed(const QRVISpecObject_var& hole) { QRVISmHole3D_var(hole.Get())->SetNoDeformation(1); }

INSTANTIATE_TEST_SUITE_P(Holes, Hole3DBadInputs,
                         testing::Values(BadCase{"ThreadNarrowerThanTheHole",
                                                 {30, 25, 0},
                                                 [](const QRVISpecObject_var& h) { Threaded(h, 6, 1); },
                                                 Unthreaded,
                                                 "QRVSmHole3DError_ERR_0002"},
                                         BadCase{"ThreadDeeperThanTheHole",
                                                 {30, 25, 0},
                                                 [](const QRVISpecObject_var& h) {
                                                   QRVIPrismLimit_var(
                                                       QRVINewHole_var(h.Get())->GetBottomLimit().Get())
                                                       ->SetLimit(QRVLimitLength, 3, nullptr);
                                                   Threaded(h, 10, 5);
                                                 },
                                                 Unthreaded,
                                                 "QRVSmHole3DError_ERR_0003"},
                                         BadCase{"UndeformedCentreOffTheSheet",
                                                 {150, 25, 0},
                                                 Undeformed,
                                                 nullptr,
                                                 "QRVSmHole3DError_ERR_0014"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept undeformed with its centre on the edge of the plate, the hole is drilled again in the other view
// on the normal of the skin face beside that edge, and takes half its volume from both views.
TEST_F(Hole3D, AnUndeformedHoleCentredOnTheEdgeOfTheSheetIsDrilledAlongTheSkinBesideIt) {
  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    SCOPED_TRACE(view);
    part = Plate({100, 50, 2});
    ASSERT_EQ(part.Update(), "");
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var hole = AddHoleOn({60, 25, 0}, {100, 25, 0}, 8, view);
    ASSERT_TRUE(hole);
    ASSERT_EQ(QRVISmHole3D_var(hole.Get())->SetNoDeformation(1), S_OK);
    ASSERT_EQ(part.Update(), "");
    EXPECT_VOLUME(part.Folded(), 10000 - 16 * pi);
    EXPECT_VOLUME(part.Flat(), 10000 - 16 * pi);
    ExpectSoundSheet(part);
  }
}

// A preview only valuates the depth in the hole's creation view: the other view's build does nothing.
TEST_F(Hole3D, PreviewOfTheOtherViewBuildsNothing) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  QRVSmHole3D worker(QRVISmHole3D_var(hole.Get()), Hole3DFlatExtension);
  worker.ActivePreviewContext();
  ASSERT_EQ(worker.Initialize(), S_OK);
  EXPECT_FALSE(worker.IsCreationViewBuild());
  EXPECT_EQ(worker.BuildShape(), S_OK);
  EXPECT_EQ(worker.GetCuttingShape(), nullptr);
}

// A view build of the hole whose sheet-metal level the test chooses, which tells how many orders of its
// shape journal are marked as kept whole by the trim.
class LevelledWorker : public QRVSmHole3D {
 public:
  using QRVSmHole3D::QRVSmHole3D;
  HRESULT BuildAt(short level) {
    if (const HRESULT initialised = Initialize(); FAILED(initialised)) return initialised;
    _level = level;
    return Build();
  }
  int MarkedShapeOrders() const {
    int marked = 0;
    if (_shapeJournal) Count(*_shapeJournal, marked);
    return marked;
  }

 private:
  static void Count(const QRVKBWJournalList& journal, int& marked) {
    for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      if (QRVKBWJournalItem* item = entry->CastToReportItem()) {
        if (item->GetAssociatedInfo() && item->GetAssociatedInfo()->GetNumber() == 1) ++marked;
      } else if (const QRVKBWJournalList* nested = entry->CastToReportList()) {
        Count(*nested, marked);
      }
    }
  }
};

// From level 218 the faces of the carried shape that the trim keeps whole are marked in the shape
// journal; below it nothing is marked, and the cut is the same.
TEST_F(Hole3D, FromLevel218TheShapeFacesTheTrimKeepsAreMarked) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  ASSERT_EQ(part.Update(), "");
  for (const char* extension : {Hole3DFoldedExtension, Hole3DFlatExtension}) {
    std::vector<int> marked;
    for (short level : {short(217), short(218)}) {
      LevelledWorker worker(QRVISmHole3D_var(hole.Get()), extension);
      ASSERT_EQ(worker.BuildAt(level), S_OK) << extension << " " << level;
      ASSERT_TRUE(worker.GetTrimResult());
      EXPECT_VOLUME(worker.GetTrimResult(), 10000 - 32 * pi);
      marked.push_back(worker.MarkedShapeOrders());
    }
    EXPECT_EQ(marked[0], 0) << extension;
    // Carried into the flat view, the two halves of the bore are the hole's walls as they are; the
    // creation view's shape is the operator's own making, which no order modifies.
    EXPECT_EQ(marked[1], extension == Hole3DFlatExtension ? 2 : 0) << extension;
  }
}

void Threaded(const QRVISpecObject_var& hole, double diameter, double depth);

// A preview of the hole in its creation view only measures: it makes no shape, and writes the depth
// reached into the depth parameter of an unthreaded hole, or of a hole threaded with indicator 1, not with
// indicator 2.
TEST_F(Hole3D, APreviewWritesTheDepthReachedUnlessTheThreadSaysOtherwise) {
  const QRVISpecObject_var hole = AddHole({30, 25, 0});
  ASSERT_TRUE(hole);
  const QRVINewHole_var newHole(hole.Get());
  QRVIPrismLimit_var(newHole->GetBottomLimit().Get())->SetLimit(QRVLimitUpToLast, 1, nullptr);
  ASSERT_EQ(part.Update(), "");
  Threaded(hole, 10, 1);
  const QRVIParmAsStored_var depth(
      QRVIPrtLimit_var(newHole->GetBottomLimit().Get())->GetDepthParameter().Get());
  ASSERT_TRUE(depth);
  for (const auto& [indicator, written] : {std::pair{0, 2.0}, {1, 2.0}, {2, 5.0}}) {
    newHole->SetThreadIndicator(indicator);
    depth->ValuateStored(5);
    QRVSmHole3D worker(QRVISmHole3D_var(hole.Get()), Hole3DFoldedExtension);
    worker.ActivePreviewContext();
    ASSERT_EQ(worker.Initialize(), S_OK);
    ASSERT_TRUE(worker.IsCreationViewBuild());
    EXPECT_EQ(worker.BuildShape(), S_OK) << indicator;
    EXPECT_EQ(worker.GetCuttingShape(), nullptr) << indicator;
    EXPECT_NEAR(depth->ValueStored(), written, 1e-9) << indicator;
  }
}

// The feature factory makes 3D holes through the part-design hole's creation, each with the
// no-deformation option the user last chose (deforming without a choice).
TEST_F(Hole3D, TheFeatureFactoryMakesA3DHoleAtAPointOfItsSupport) {
  const QRVISpecObject_var face = Select(QRVFoldedView, {30, 25, 0});
  const QRVISpecObject_var hole =
      QRVIZLP_Factory_var(part.Host().Container())
          ->CreateHole3D(QRVMathPoint(30, 25, 0), face, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hole);
  ASSERT_TRUE(QRVISmHole3D_var(hole.Get()));
  int option = 7;
  EXPECT_EQ(QRVISmHole3D_var(hole.Get())->GetNoDeformation(option), S_OK);
  EXPECT_EQ(option, 0);
  QRVINewHole_var(hole.Get())->GetDiameterParm()->Valuate(0.008);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 32 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 32 * pi);

  int undeformed = 1;
  QRVSm_DefaultValues(hole).SetDefaultValue("QRVSmHole3DNoDeformation", undeformed);
  const QRVISpecObject_var next =
      QRVIZLP_Factory_var(part.Host().Container())
          ->CreateHole3D(QRVMathPoint(70, 25, 0), Select(QRVFoldedView, {70, 25, 0}), nullptr, nullptr,
                         nullptr);
  ASSERT_TRUE(next);
  EXPECT_TRUE(QRVISmHole3D_var(next.Get())->IsNoDeformation());
  QRVINewHole_var(next.Get())->GetDiameterParm()->Valuate(0.008);
  ASSERT_EQ(part.Update(), "");
  EXPECT_VOLUME(part.Folded(), 10000 - 64 * pi);
  EXPECT_VOLUME(part.Flat(), 10000 - 64 * pi);
  int deforming = 0;
  QRVSm_DefaultValues(hole).SetDefaultValue("QRVSmHole3DNoDeformation", deforming);
}

// Kept undeformed, the hole drawn flat across the bend zone is drilled straight at its mapped centre in
// the folded view, where it no longer meets the sheet as it did flat.
TEST_F(Hole3DOnTheBracket, UndeformedHoleAcrossTheBendZoneDoesNotMeetTheFoldedSheetAlike) {
  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var hole = AddHole({103.770720, 25, 0}, 6, QRVFlatView);
  ASSERT_TRUE(hole);
  ASSERT_EQ(QRVISmHole3D_var(hole.Get())->SetNoDeformation(1), S_OK);
  const std::string error = part.Host().Update();
  EXPECT_EQ(error.substr(0, error.find(':')), "QRVSmHole3DError_ERR_0015") << error;
}

}  // namespace
