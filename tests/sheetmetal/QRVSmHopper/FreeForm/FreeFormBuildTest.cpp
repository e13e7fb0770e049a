// A free-form surface through both views: as a separate sheet on a quarter cylinder of radius 50 and
// length 100, thickened on its side or about its fibre and unrolled about its fixed edge; and joined to a
// plate, continuing its skin round a quarter cylinder of radius 20. t 2, K 0.4. With the failures a user
// meets: a creased surface, a surface away from the sheet, turned over or at an angle to it, and fixed
// edges out of the tangent plane.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISmFreeFormSurface.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

// The quarter cylinder from (50, 0, z) to (0, 50, z), 0 <= z <= 100.
QRVBody* QuarterCylinder(QRVGeoFactory& factory) {
  Profile arc(factory, {50, 0, 0});
  arc.ArcTo({0, 0, 0}, {0, 50, 0});
  return Sweep(factory, arc.Body(), {0, 0, 0}, {0, 0, 100});
}

// Two half planes meeting at 90 degrees along the line x = 50, y = 0: a crease.
QRVBody* Creased(QRVGeoFactory& factory) {
  Profile corner(factory, {0, 0, 0});
  corner.LineTo({50, 0, 0}).LineTo({50, 50, 0});
  return Sweep(factory, corner.Body(), {0, 0, 0}, {0, 0, 100});
}

// The annulus sector of a quarter turn between the radii, 100 long.
double QuarterShell(double inner, double outer) {
  return std::numbers::pi / 4 * (outer * outer - inner * inner) * 100;
}

class FreeFormBuild : public testing::Test {
 public:
  SheetPart part{2};
  QRVISpecObject_var feature;
  QRVISmFreeFormSurface_var surface;

  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    feature = QRVIZLP_Factory_var(part.Host().Container())->CreateFreeFormSurface(part.Host().Part());
    surface = QRVISmFreeFormSurface_var(feature.Get());
    ASSERT_TRUE(surface);
  }

  QRVISpecObject_var Datum(QRVBody* body) const {
    const QRVISpecObject_var datum = QRVIJWDFactory_var(part.Host().Container())->CreateDatum(body);
    datum->Update();
    return datum;
  }
  static bool AlongZAt50(const QRVMathPoint& a, const QRVMathPoint& b) {
    return std::abs(a.GetX() - 50) < 1e-6 && std::abs(a.GetY()) < 1e-6 && std::abs(b.GetX() - 50) < 1e-6 &&
           std::abs(b.GetY()) < 1e-6;
  }
  static bool ArcAtZ0(const QRVMathPoint& a, const QRVMathPoint& b) {
    return std::abs(a.GetZ()) < 1e-6 && std::abs(b.GetZ()) < 1e-6 && a.DistanceTo(b) > 1;
  }
  // A separate sheet on the surface, fixed along its straight border at x = 50, y = 0 unless told.
  void Separate(QRVBody* body, bool (*isFixed)(const QRVMathPoint&, const QRVMathPoint&) = AlongZAt50) {
    const QRVISpecObject_var datum = Datum(body);
    ASSERT_EQ(surface->SetSurface(datum), S_OK);
    ASSERT_EQ(surface->SetSurfacicHopperType(2), S_OK);
    QRVEdge* fixed = nullptr;
    for (QRVCell* cell : QRVIGeometricalElement_var(datum.Get())->GetBodyResult()->GetAllCells(1)) {
      const QRVMathPoint a = static_cast<QRVEdge*>(cell)->GetPointAt(1);
      const QRVMathPoint b = static_cast<QRVEdge*>(cell)->GetPointAt(-1);
      if (isFixed(a, b)) fixed = static_cast<QRVEdge*>(cell);
    }
    ASSERT_TRUE(fixed) << "no such border";
    const QRVIFeaturize_var featurize(QRVBRepDecode(fixed, datum.Get()).Get());
    ASSERT_TRUE(featurize);
    ASSERT_EQ(surface->AddFixedEdge(featurize->Featurize(MfSelectingFeatureSupport)), S_OK);
  }
  // Updates the part and gives the folded result; the update error, if any, is kept.
  QRVBody* Folded() {
    lastError = part.Host().Update();
    return part.Result(QRVFoldedView);
  }
  std::string lastError;
};

// The quarter cylinder's normal points away from its axis: hopper type 0 thickens outwards, type 1
// towards the axis, by the thickness from the surface or, on the neutral fibre, K thicknesses on the
// material's far side and the rest on the other.
// Built as a hopper (type 0), the surface takes the hopper's road from a surface: thickened outwards from the
// quarter cylinder, and unrolled about its border at x = 50 onto the neutral plane x = 50.8.
TEST_F(FreeFormBuild, ASurfaceBuiltAsAHopperTakesTheHoppersRoad) {
  const QRVISpecObject_var datum = Datum(QuarterCylinder(*part.Host().Factory()));
  ASSERT_EQ(surface->SetSurface(datum), S_OK);
  ASSERT_EQ(surface->SetSurfacicHopperType(0), S_OK);
  QRVISpecObject_var border, corner;
  for (QRVCell* cell : QRVIGeometricalElement_var(datum.Get())->GetBodyResult()->GetAllCells(1))
    if (AlongZAt50(static_cast<QRVEdge*>(cell)->GetPointAt(1), static_cast<QRVEdge*>(cell)->GetPointAt(-1)))
      border =
          QRVIFeaturize_var(QRVBRepDecode(cell, datum.Get()).Get())->Featurize(MfSelectingFeatureSupport);
  for (QRVCell* cell : QRVIGeometricalElement_var(datum.Get())->GetBodyResult()->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({50, 0, 0}) < 1e-6)
      corner =
          QRVIFeaturize_var(QRVBRepDecode(cell, datum.Get()).Get())->Featurize(MfSelectingFeatureSupport);
  ASSERT_TRUE(border && corner);
  ASSERT_EQ(surface->SetReferenceEdge(border), S_OK);
  ASSERT_EQ(surface->SetInvariantPoint(corner), S_OK);
  ASSERT_EQ(surface->SetNeutralFiber(0), S_OK);
  QRVBody* folded = Folded();
  ASSERT_TRUE(folded) << lastError;
  EXPECT_EQ(lastError, "");
  EXPECT_VOLUME(folded, QuarterShell(50, 52));  // 16022.123
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, std::numbers::pi / 2 * 50.8 * 100 * 2);  // 15959.291
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 50, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 52, 1e-3);
}

TEST_F(FreeFormBuild, ASeparateSheetIsThickenedOnTheSideAndAboutTheFibreItIsGiven) {
  Separate(QuarterCylinder(*part.Host().Factory()));
  struct Case {
    int hopperType;
    unsigned char neutral;
    double inner, outer;
  };
  for (const Case c :
       {Case{0, 0, 50, 52}, Case{1, 0, 48, 50}, Case{0, 1, 49.2, 51.2}, Case{1, 1, 48.8, 50.8}}) {
    SCOPED_TRACE(testing::Message() << "hopper type " << c.hopperType << ", neutral fibre "
                                    << int(c.neutral));
    surface->SetHopperType(c.hopperType);
    surface->SetNeutralFiber(c.neutral);
    QRVBody* folded = Folded();
    ASSERT_TRUE(folded) << lastError;
    EXPECT_VOLUME(folded, QuarterShell(c.inner, c.outer));
    const QRVMathBox box = folded->GetBoundingBox();
    EXPECT_NEAR(box.GetHigh().GetX(), c.outer, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetY(), c.outer, 1e-3);
    EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 100, 1e-3);
  }
}

// Unrolled at its neutral radius 50.8 about the generatrix x = 50, y = 0, which stays where it was: the
// flat sheet stands on the tangent plane there and is thickened away from the axis.
TEST_F(FreeFormBuild, ASeparateSheetIsUnrolledAboutItsFixedEdge) {
  Separate(QuarterCylinder(*part.Host().Factory()));
  ASSERT_TRUE(Folded()) << lastError;
  EXPECT_EQ(lastError, "");
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, std::numbers::pi / 2 * 50.8 * 100 * 2);  // 15959.290
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), 50, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 52, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), std::numbers::pi / 2 * 50.8, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 100, 1e-3);
  ExpectSoundSheet(part, feature);
}

// The arc at z = 0 lies in a plane across the surface, not in its tangent plane: the sheet cannot lie
// flat on it.
TEST_F(FreeFormBuild, ASeparateSheetFixedOnACircularEdgeSaysWhy) {
  Separate(QuarterCylinder(*part.Host().Factory()), ArcAtZ0);
  EXPECT_TRUE(Folded()) << "the folded view does not depend on the fixed edges";
  EXPECT_FALSE(part.Result(QRVFlatView));
  EXPECT_NE(lastError.find("tangent to the surface"), std::string::npos) << lastError;
}

TEST_F(FreeFormBuild, ACreasedSurfaceSaysSoAndBuildsNoSheet) {
  Separate(Creased(*part.Host().Factory()));
  EXPECT_FALSE(Folded());
  EXPECT_NE(lastError.find("crease"), std::string::npos) << lastError;
}

TEST_F(FreeFormBuild, ASeparateSheetWithoutFixedEdgesIsNotBuilt) {
  ASSERT_EQ(surface->SetSurface(Datum(QuarterCylinder(*part.Host().Factory()))), S_OK);
  ASSERT_EQ(surface->SetSurfacicHopperType(2), S_OK);
  EXPECT_FALSE(Folded());
  EXPECT_NE(lastError, "");
}

// A plate of 100 x 60 x 2 on the plane z = 0 with its material above, and a free-form surface joined to
// it by default.
class JoinedFreeForm : public testing::Test {
 public:
  SheetPart part = Plate({100, 60, 2});
  QRVISmFreeFormSurface_var surface;

  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    part.Update();
    surface = QRVISmFreeFormSurface_var(
        QRVIZLP_Factory_var(part.Host().Container())->CreateFreeFormSurface(part.Host().Part()).Get());
    ASSERT_TRUE(surface);
  }
  // The surface swept along y over the plate's width from the drawing in the plane y = 0.
  void Surface(const std::function<void(Profile&)>& drawing, const QRVMathPoint& start) {
    QRVGeoFactory& factory = *part.Host().Factory();
    Profile profile(factory, start);
    drawing(profile);
    const QRVISpecObject_var datum = QRVIJWDFactory_var(part.Host().Container())
                                         ->CreateDatum(Sweep(factory, profile.Body(), {0, 0, 0}, {0, 60, 0}));
    datum->Update();
    ASSERT_EQ(surface->SetSurface(datum), S_OK);
  }
  QRVBody* Folded() {
    lastError = part.Host().Update();
    return part.Result(QRVFoldedView);
  }
  std::string lastError;
};

// The bottom skin goes on past x = 100 round a quarter cylinder of radius 20 that turns away from the
// material, down to (120, y, -20): the sheet follows it outside, as one lump with the plate.
TEST_F(JoinedFreeForm, ASurfaceContinuingTheSkinIsThickenedIntoTheSheet) {
  ASSERT_EQ(surface->GetSurfacicHopperType(), 1);
  Surface([](Profile& p) { p.ArcTo({100, 0, -20}, {120, 0, -20}); }, {100, 0, 0});
  QRVBody* folded = Folded();
  ASSERT_TRUE(folded) << lastError;
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, 12000 + std::numbers::pi / 4 * (22 * 22 - 20 * 20) * 60);  // 15958.407
  const QRVMathBox box = folded->GetBoundingBox();
  EXPECT_NEAR(box.GetHigh().GetX(), 122, 1e-3);
  EXPECT_NEAR(box.GetLow().GetZ(), -20, 1e-3);

  // Unrolled at its neutral radius 20.8, the quarter turn lies flat beyond the plate's edge.
  EXPECT_EQ(lastError, "");
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  const double length = 100 + std::numbers::pi / 2 * 20.8;  // 132.673
  EXPECT_VOLUME(flat, length * 60 * 2);                     // 15920.708
  const QRVMathBox flatBox = flat->GetBoundingBox();
  EXPECT_NEAR(flatBox.GetHigh().GetX() - flatBox.GetLow().GetX(), length, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetZ() - flatBox.GetLow().GetZ(), 2, 1e-3);
  ExpectSoundSheet(part);
}

// Given on its neutral fibre, K thicknesses inside the material, the surface is first moved to the skin:
// the same sheet as from the skin itself.
TEST_F(JoinedFreeForm, ASurfaceOnTheNeutralFibreIsMovedToTheSkinFirst) {
  surface->SetNeutralFiber(1);
  Surface([](Profile& p) { p.ArcTo({100, 0, -20}, {120.8, 0, -20}); }, {100, 0, 0.8});
  QRVBody* folded = Folded();
  ASSERT_TRUE(folded) << lastError;
  EXPECT_EQ(lastError, "");
  EXPECT_EQ(folded->GetDomainCount(), 1);
  EXPECT_VOLUME(folded, 12000 + std::numbers::pi / 4 * (22 * 22 - 20 * 20) * 60);
  EXPECT_NEAR(folded->GetBoundingBox().GetHigh().GetX(), 122, 1e-3);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, (100 + std::numbers::pi / 2 * 20.8) * 60 * 2);
}

// What a user meets with a surface that does not continue the skin: each failure names its reason.
TEST_F(JoinedFreeForm, ASurfaceThatDoesNotContinueTheSkinSaysWhy) {
  struct Case {
    const char* what;
    QRVMathPoint start;
    std::function<void(Profile&)> drawing;
    int hopperType;
    const char* says;
  };
  const Case cases[] = {
      {"away from the sheet",
       {150, 0, 0},
       [](Profile& p) { p.ArcTo({150, 0, -20}, {170, 0, -20}); },
       0,
       "does not touch the sheet"},
      {"material turned over",
       {100, 0, 0},
       [](Profile& p) { p.ArcTo({100, 0, -20}, {120, 0, -20}); },
       1,
       "other side"},
      {"at an angle", {100, 0, 0}, [](Profile& p) { p.LineTo({120, 0, -20}); }, 0, "at an angle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface->SetHopperType(c.hopperType);
    Surface(c.drawing, c.start);
    EXPECT_FALSE(Folded());
    EXPECT_NE(lastError.find(c.says), std::string::npos) << lastError;
  }
}

// Features older than the tangency rule are not asked for it: the thickening meets the corner itself and
// says why it cannot go round it.
TEST_F(JoinedFreeForm, AnOlderSurfaceAtAnAngleIsNotCheckedForTangency) {
  StoreAtLevel(QRVISpecObject_var(surface.Get()), 305);
  Surface([](Profile& p) { p.LineTo({120, 0, -20}); }, {100, 0, 0});
  EXPECT_FALSE(Folded());
  EXPECT_EQ(lastError.find("FreeFormSurface_FD_1005"), std::string::npos) << lastError;
  EXPECT_NE(lastError.find("cannot be cut or thickened"), std::string::npos) << lastError;
}

}  // namespace
