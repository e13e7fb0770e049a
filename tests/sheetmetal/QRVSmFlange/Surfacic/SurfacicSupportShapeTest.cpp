// The support shape on which a surfacic flange lies, by kind of base feature, on the plate 100 x 50 x 2
// with R = 4 and a flange on the edge x = 100 whose outer (bottom) side is a quarter of radius 6 round the
// axis x = 100, z = 6 and a leg in the plane x = 106 from z = 6 to z = 16. Only a predefined flange with a
// real bend leaves out its bend and grows by R + t; the shared services keep the bend and grow by t.
#include <gtest/gtest.h>

#include <memory>

#include "../FlangeFixture.h"
#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISmBaseFeatureForSurfacicFlange.h"
#include "QRVISmFlange.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVTopMeasures.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr int Folded = 1, Flat = 2, Bottom = 2;
// The outer quarter and the leg grown by t = 2 across all their free edges: round the axis below the plate,
// above the leg and on both sides.
const double KeptBendGrownByThickness = (6 * Pi / 2 + 2 + 10 + 2) * 54;

double Area(QRVBody* body) {
  QRVTopData quiet{nullptr, nullptr};
  const std::unique_ptr<QRVDynMassProperties3D> mass(
      QRVDynCreateMassProperties3D(body->GetFactory(), &quiet, body));
  mass->Run();
  return mass->GetArea();
}

QRVMathBox Box(QRVBody* body) {
  QRVMathBox box;
  body->GetBoundingBox(box);
  return box;
}

// The leg's bottom face of the flange selected on its folded result, and an unbuilt sheet feature
// inserted after it, whose input in each view is the flange's result.
struct SurfacicCaller {
  QRVISpecObject_var support, user;
  SurfacicCaller(const SheetPart& part, const QRVISpecObject_var& flange) {
    const QRVISpecObject_var result = QRVStorage(flange.Get(), QRVFoldedView, "result");
    QRVFace* leg = part.FaceAt(QRVFoldedView, {106, 25, 11});
    if (leg) support = QRVIFeaturize_var(QRVBRepDecode(leg, result.Get()).Get())->Featurize();
    QRVZLP_ForAllFactory factory;
    user = factory.InstanciateZLPStartUp("QRVSm_Flange", SweptFlat, SweptFolded, part.Host().Container(),
                                         QRVZLPVueFolded);
    if (user) factory.InsertionFeature(part.Host().Container(), user);
  }
};

void ExpectKeptBendGrownByThickness(QRVBody* shape) {
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->GetDomainCount(), 1);
  EXPECT_EQ(shape->GetAllCells(2).Size(), 2) << "the bend's face stays";
  EXPECT_NEAR(Area(shape), KeptBendGrownByThickness, 1e-3);
  const QRVMathBox box = Box(shape);
  EXPECT_NEAR(box.GetLow().GetY(), -2, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 52, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 18, 1e-6);
}

}  // namespace

// A base feature without a support shape of its own (a hopper) answers with the shared one: the folded
// bottom support grown by the thickness, whatever view is asked.
TEST(SurfacicSupportShape, TheSharedServicesKeepTheBendAndGrowByTheThicknessInEitherView) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  const SurfacicCaller caller(part, flange);
  ASSERT_TRUE(caller.support && caller.user);
  QRVZLP_ForAllFactory factory;
  const QRVISpecObject_var hopper = factory.InstanciateZLPStartUp(
      "QRVSmHopper", "`QRVSmHopperExtFP`@`QRVSmNewCatalogueExtensions.feat`",
      "`QRVSmHopperExtFD`@`QRVSmNewCatalogueExtensions.feat`", part.Host().Container(), QRVZLPVueFolded);
  const QRVISmBaseFeatureForSurfacicFlange_var shared(hopper.Get());
  ASSERT_TRUE(shared);
  for (const int view : {Folded, Flat}) {
    SCOPED_TRACE(view);
    QRVBody_var shape;
    ASSERT_EQ(shared->GetSupportShape(caller.support, caller.user, view, shape), S_OK);
    ExpectKeptBendGrownByThickness(shape.Get());
  }
  // Both shapes lie on the bottom side with the support's own orientation: the top side is on the same
  // side of their normals.
  int kept = 0, flangeOwn = 0;
  ASSERT_EQ(shared->GetSupportShapeOrient(caller.support, caller.user, Folded, kept), S_OK);
  ASSERT_EQ(QRVISmBaseFeatureForSurfacicFlange_var(flange.Get())
                ->GetSupportShapeOrient(caller.support, caller.user, Folded, flangeOwn),
            S_OK);
  EXPECT_EQ(kept, flangeOwn);
  QRVBody_var none;
  EXPECT_EQ(shared->GetSupportShape(QRVISpecObject_var(), caller.user, Folded, none), E_FAIL);
  EXPECT_FALSE(none);
}

// A swept flange has no bend radius of its own, even when its profile turns round a quarter arc: nothing
// is taken away and the support grows by the thickness alone.
TEST(SurfacicSupportShape, ASweptFlangeKeepsItsArcAndGrowsByTheThickness) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var feature;
  ASSERT_NO_FATAL_FAILURE(InsertFeature(part, "QRVSm_Flange", SweptFlat, SweptFolded, feature));
  const QRVISmFlange_var flange(feature.Get());
  flange->SetType(QRVSmUserFlange);
  flange->AddGuide(WallEdgeAtX100(part));
  flange->SetProfile(QuarterArcUpAndLeg(part));
  ASSERT_EQ(part.Update(), "");
  const SurfacicCaller caller(part, feature);
  ASSERT_TRUE(caller.support && caller.user);
  const QRVISmBaseFeatureForSurfacicFlange_var services(feature.Get());
  ASSERT_TRUE(services);
  QRVBody_var relimited, shape;
  ASSERT_EQ(services->GetRelimitSupport(caller.support, caller.user, Folded, Bottom, relimited), S_OK);
  EXPECT_NEAR(Area(relimited.Get()), 6 * Pi / 2 * 50 + 500, 1e-3);
  ASSERT_EQ(services->GetSupportShape(caller.support, caller.user, 1, shape), S_OK);
  ExpectKeptBendGrownByThickness(shape.Get());
  QRVBody_var none;
  EXPECT_EQ(services->GetSupportShape(caller.support, caller.user, 2, none), E_FAIL);
  EXPECT_FALSE(none);
}
