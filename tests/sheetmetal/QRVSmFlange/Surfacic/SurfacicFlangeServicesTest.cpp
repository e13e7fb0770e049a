// The services a surfacic flange asks of the flange it is built on, called as the surfacic flange calls
// them: on the plate 100 x 50 x 2 with R = 4 and the default flange on the edge x = 100, whose leg rises
// from z = 6 to z = 16 with its bottom (outer) face in the plane x = 106. The using feature is a sheet
// feature inserted after the flange, whose input in each view is the flange's result.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVICutOut.h"
#include "QRVIDescendants.h"
#include "QRVISmBaseFeatureForSurfacicFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Factory.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmRSur.h"
#include "QRVSmTopoTools.h"
#include "QRVTopMeasures.h"
#include "QRVZLP_ForAllFactory.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double B = 7.541440;  // (R + K t) pi / 2 with K = 0.400515
constexpr int Folded = 1, Flat = 2, Top = 1, Bottom = 2;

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

QRVISpecObject_var NewFeature(const SheetPart& part, const char* type, const char* flat, const char* folded,
                              bool insert) {
  QRVZLP_ForAllFactory factory;
  QRVISpecObject_var feature =
      factory.InstanciateZLPStartUp(type, flat, folded, part.Host().Container(), QRVZLPVueFolded);
  if (feature && insert) {
    EXPECT_EQ(factory.InsertionFeature(part.Host().Container(), feature), S_OK);
  }
  return feature;
}

class SurfacicFlangeServices : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVISpecObject_var flange, user, support;
  QRVISmBaseFeatureForSurfacicFlange_var services;
  // The leg's bottom face and the plate's bottom face in the flange's folded result.
  QRVFace* leg = nullptr;
  QRVFace* plate = nullptr;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    flange = part.Flange({});
    ASSERT_TRUE(flange);
    ASSERT_EQ(part.Update(), "");
    leg = part.FaceAt(QRVFoldedView, {106, 25, 11});
    plate = part.FaceAt(QRVFoldedView, {50, 25, 0});
    ASSERT_TRUE(leg && plate);
    const QRVISpecObject_var result = QRVStorage(flange.Get(), QRVFoldedView, "result");
    support = QRVIFeaturize_var(QRVBRepDecode(leg, result.Get()).Get())->Featurize();
    ASSERT_TRUE(support);
    user = NewFeature(part, "QRVSm_Flange", "`QRVSm_Flange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                      "`QRVSm_Flange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`", true);
    ASSERT_TRUE(user);
    services = QRVISmBaseFeatureForSurfacicFlange_var(flange.Get());
    ASSERT_TRUE(services) << "a flange answers the surfacic flange's questions";
  }

  QRVBody* FlangeResult(const char* view) const {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(flange.Get(), view, "result"), body);
    return body.Get();
  }
};

TEST_F(SurfacicFlangeServices, TheSupportIsTracedBackToTheFlangeThatMadeTheFace) {
  QRVISpecObject_var initial;
  EXPECT_EQ(QRVSmRSur(support).GetInitialFeature(initial), S_OK);
  EXPECT_TRUE(initial == flange);
  QRVFace* face = nullptr;
  EXPECT_EQ(QRVSmRSur(support).GetFace(QRVStorage(flange.Get(), QRVFoldedView, "result"), face), S_OK);
  EXPECT_EQ(face, leg);
  // The using feature has no result yet: the face is known, but no face of its label is found there.
  EXPECT_EQ(QRVSmRSur(support).GetFace(QRVStorage(user.Get(), QRVFoldedView, "result"), face), S_OK);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(QRVSmRSur(QRVISpecObject_var()).GetInitialFeature(initial), E_FAIL);
  EXPECT_FALSE(initial);
}

// The bottom side is the bend's outer quarter cylinder (radius R + t = 6) and the leg's outer face; the top
// side the inner quarter (radius 4) and the leg's inner face; laid flat both are the bend zone and the leg.
TEST_F(SurfacicFlangeServices, RelimitedSupportIsTheFlangesFacesOfTheSideInEitherView) {
  const struct {
    int view, side;
    double area;
  } cases[] = {{Folded, Bottom, 6 * Pi / 2 * 50 + 500},
               {Folded, Top, 4 * Pi / 2 * 50 + 500},
               {Flat, Bottom, (B + 10) * 50},
               {Flat, Top, (B + 10) * 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " side " << c.side);
    QRVBody_var relimited;
    ASSERT_EQ(services->GetRelimitSupport(support, user, c.view, c.side, relimited), S_OK);
    ASSERT_TRUE(relimited);
    EXPECT_EQ(relimited->GetDomainCount(), 1);
    EXPECT_EQ(relimited->GetAllCells(2).Size(), 2);
    EXPECT_NEAR(Area(relimited.Get()), c.area, 1e-3);
    for (QRVCell* face : relimited->GetAllCells(2))
      EXPECT_TRUE(face->BelongsTo(FlangeResult(c.view == Folded ? QRVFoldedView : QRVFlatView)))
          << "the faces are those of the using feature's input result";
  }
  QRVBody_var none;
  EXPECT_EQ(services->GetRelimitSupport(support, user, Folded, 3, none), E_FAIL);
  EXPECT_EQ(services->GetRelimitSupport(support, user, 3, Bottom, none), E_FAIL);
  EXPECT_EQ(services->GetRelimitSupport(QRVISpecObject_var(), user, Folded, Bottom, none), E_FAIL);
  EXPECT_FALSE(none);
}

TEST_F(SurfacicFlangeServices, SupportShapeIsTheLegWithoutTheBendExtendedByRadiusPlusThickness) {
  QRVBody_var shape;
  ASSERT_EQ(services->GetSupportShape(support, user, 1, shape), S_OK);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->GetAllCells(2).Size(), 1) << "the bend's face is taken away";
  EXPECT_NEAR(Area(shape.Get()), 62 * 22, 1e-3);
  const QRVMathBox box = Box(shape.Get());
  EXPECT_NEAR(box.GetLow().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetX(), 106, 1e-6);
  EXPECT_NEAR(box.GetLow().GetY(), -6, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetY(), 56, 1e-6);
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-6);
  EXPECT_NEAR(box.GetHigh().GetZ(), 22, 1e-6);

  QRVBody_var none;
  EXPECT_EQ(services->GetSupportShape(support, user, 2, none), E_FAIL);
  EXPECT_FALSE(none);
  EXPECT_EQ(services->GetSupportShape(QRVISpecObject_var(), user, 1, none), E_FAIL);
  EXPECT_FALSE(none);
}

// The top side of the leg lies at x = 104, the support shape in the plane x = 106: the orientation says on
// which side of the shape's normal the top side lies.
TEST_F(SurfacicFlangeServices, SupportShapeOrientationPointsTowardsTheTopSide) {
  QRVBody_var shape;
  ASSERT_EQ(services->GetSupportShape(support, user, 1, shape), S_OK);
  QRVMathPoint point;
  QRVMathDirection normal;
  ASSERT_EQ(QRVSmTopoTools::GetShellMathNormal(shape, point, normal), S_OK);
  ASSERT_NEAR(std::abs(normal.GetX()), 1, 1e-9) << "the leg's plane";
  int orientation = 0;
  ASSERT_EQ(services->GetSupportShapeOrient(support, user, 1, orientation), S_OK);
  EXPECT_EQ(orientation, normal.GetX() < 0 ? 1 : -1);
  EXPECT_EQ(services->GetSupportShapeOrient(QRVISpecObject_var(), user, 1, orientation), E_FAIL);
}

TEST_F(SurfacicFlangeServices, MappingDataOfAFlangeKeepsItsSupportUnextended) {
  QRVBody_var foldedInput, foldedSupport, flatInput, flatSupport;
  ASSERT_EQ(services->GetMappingData(support, user, foldedInput, foldedSupport, flatInput, flatSupport, 1),
            S_OK);
  EXPECT_EQ(foldedInput.Get(), FlangeResult(QRVFoldedView));
  EXPECT_EQ(flatInput.Get(), FlangeResult(QRVFlatView));
  EXPECT_NEAR(Area(foldedSupport.Get()), 6 * Pi / 2 * 50 + 500, 1e-3);
  EXPECT_NEAR(Area(flatSupport.Get()), (B + 10) * 50, 1e-3);
}

// Another base feature than a flange (a hopper) extends the folded support by 2 R + t = 10 when asked; the
// flat support never.
TEST_F(SurfacicFlangeServices, MappingDataOfAnotherBaseFeatureExtendsTheFoldedSupportWhenAsked) {
  const QRVISpecObject_var hopper =
      NewFeature(part, "QRVSmHopper", "`QRVSmHopperExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                 "`QRVSmHopperExtFD`@`QRVSmNewCatalogueExtensions.feat`", false);
  ASSERT_TRUE(hopper);
  const QRVISmBaseFeatureForSurfacicFlange_var base(hopper.Get());
  ASSERT_TRUE(base) << "a hopper answers with the shared services";
  for (const int extrapolate : {0, 1}) {
    SCOPED_TRACE(extrapolate);
    QRVBody_var foldedInput, foldedSupport, flatInput, flatSupport;
    ASSERT_EQ(
        base->GetMappingData(support, user, foldedInput, foldedSupport, flatInput, flatSupport, extrapolate),
        S_OK);
    const QRVMathBox box = Box(foldedSupport.Get());
    EXPECT_NEAR(box.GetLow().GetY(), extrapolate ? -10 : 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), extrapolate ? 60 : 50, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetZ(), extrapolate ? 26 : 16, 1e-6);
    // The bend's quarter of radius 6 runs on by 10 round its axis, both grow 10 along it, the leg 10 up.
    EXPECT_NEAR(Area(foldedSupport.Get()),
                extrapolate ? (6 * Pi / 2 + 10) * 70 + 20 * 70 : 6 * Pi / 2 * 50 + 500, 1e-3);
    EXPECT_NEAR(Area(flatSupport.Get()), (B + 10) * 50, 1e-3);
  }
}

TEST_F(SurfacicFlangeServices, ASupportIsKeptOrMadeOnTheFirstFoldedBottomFace) {
  QRVISpecObject_var valid;
  ASSERT_EQ(services->SupportIsValid(support, user, valid), S_OK);
  EXPECT_TRUE(valid == support);

  const int children = QRVINewDescendants_var(flange.Get())->GetDirectChildren().Size();
  ASSERT_EQ(services->SupportIsValid(flange, user, valid), S_OK);
  ASSERT_TRUE(valid);
  EXPECT_FALSE(valid == flange);
  EXPECT_TRUE(QRVIMfBRep_var(valid.Get())) << "a face selection";
  EXPECT_EQ(QRVINewDescendants_var(flange.Get())->GetDirectChildren().Size(), children + 1);
  QRVFace* face = nullptr;
  QRVSmRSur(valid).GetFace(QRVStorage(flange.Get(), QRVFoldedView, "result"), face);
  ASSERT_TRUE(face);
  QRVBody_var bottom;
  services->GetRelimitSupport(support, user, Folded, Bottom, bottom);
  EXPECT_TRUE(face->BelongsTo(bottom.Get())) << "one of the flange's bottom faces";

  EXPECT_EQ(services->SupportIsValid(QRVISpecObject_var(), user, valid), E_FAIL);
  EXPECT_FALSE(valid);
}

TEST_F(SurfacicFlangeServices, NearestSkinIsTheDomainUnderTheFace) {
  QRVBody* folded = FlangeResult(QRVFoldedView);
  QRVSmBody skin;
  skin.Append(static_cast<QRVCell*>(plate));
  QRVBody_var one(skin.GetBody());
  QRVSoftwareConfiguration_var configuration;
  QRVBendoraTools::GetClosedConfigIfPossible(flange, 1, configuration);
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody_var nearest;
  EXPECT_EQ(services->GetNearestSkinFromFace(QRVFace_var(leg), one, nearest, &topData), E_FAIL)
      << "a skin of one domain";

  QRVBody_var two(folded->GetFactory()->CreateBody());
  for (QRVFace* face : {plate, leg}) {
    QRVDomain* domain = two->CreateDomain(2);
    domain->AddCell(*face, 1);
    two->AddDomain(*domain);
  }
  two->Completed(0);
  ASSERT_EQ(services->GetNearestSkinFromFace(QRVFace_var(leg), two, nearest, &topData), S_OK);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->GetDomainCount(), 1);
  EXPECT_TRUE(leg->BelongsTo(nearest.Get()));
  EXPECT_NEAR(Area(nearest.Get()), 500, 1e-3);
  EXPECT_EQ(services->GetNearestSkinFromFace(QRVFace_var(leg), two, nearest, nullptr), E_FAIL);
}

// The leg's bottom face of a flange selected on its folded result, and a using feature inserted last.
struct Surfacic {
  QRVISpecObject_var support, user;
  Surfacic(const SheetPart& part, const QRVISpecObject_var& flange, const QRVMathPoint& leg) {
    const QRVISpecObject_var result = QRVStorage(flange.Get(), QRVFoldedView, "result");
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(result, body);
    QRVFace* face = nullptr;
    for (QRVCell* cell : body->GetAllCells(2))
      if (cell->GetBoundingBox().GetCenter().DistanceTo(leg) < 1e-6) face = static_cast<QRVFace*>(cell);
    if (face) support = QRVIFeaturize_var(QRVBRepDecode(face, result.Get()).Get())->Featurize();
    user = NewFeature(part, "QRVSm_Flange", "`QRVSm_Flange_ExtFP`@`QRVSmNewCatalogueExtensions.feat`",
                      "`QRVSm_Flange_ExtFD`@`QRVSmNewCatalogueExtensions.feat`", true);
  }
};

// A flange followed by another one on the edge x = 0: its faces are followed into the later result, where
// they keep their areas.
TEST(SurfacicFlangeLater, TheFlangesFacesAreFollowedIntoTheUsingFeaturesInput) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({});
  const QRVISpecObject_var other = part.Flange({.edge = {0, 25, 0}});
  ASSERT_TRUE(flange && other);
  ASSERT_EQ(part.Update(), "");
  const Surfacic surfacic(part, flange, {106, 25, 11});
  ASSERT_TRUE(surfacic.support && surfacic.user);
  const QRVISmBaseFeatureForSurfacicFlange_var services(flange.Get());
  for (const auto& [view, name, area] : {std::tuple{Folded, QRVFoldedView, 6 * Pi / 2 * 50 + 500},
                                         std::tuple{Flat, QRVFlatView, (B + 10) * 50}}) {
    SCOPED_TRACE(name);
    QRVBody_var relimited, shape, input;
    ASSERT_EQ(services->GetRelimitSupport(surfacic.support, surfacic.user, view, Bottom, relimited), S_OK);
    EXPECT_NEAR(Area(relimited.Get()), area, 1e-3);
    ASSERT_EQ(services->GetShapeInSurfFlgResultIn(flange, surfacic.user, view, Bottom, shape, input), S_OK);
    QRVBody_var later;
    QRVBendoraTools::GetBodyFromSpec(QRVStorage(other.Get(), name, "result"), later);
    EXPECT_EQ(input.Get(), later.Get()) << "the using feature's input is the later flange's result";
    for (QRVCell* face : shape->GetAllCells(2)) EXPECT_TRUE(face->BelongsTo(later.Get()));
  }
  QRVBody_var shape;
  ASSERT_EQ(services->GetSupportShape(surfacic.support, surfacic.user, 1, shape), S_OK);
  EXPECT_NEAR(Area(shape.Get()), 62 * 22, 1e-3);
}

// Without a bend radius nothing is taken away: the outer quarter of radius t and the leg (its outer face at
// x = 102, from z = 2 to z = 12) are extended by t = 2 across all their free edges.
TEST(SurfacicFlangeSharp, AFlangeWithoutRadiusKeepsItsBendFaceAndIsExtendedByTheThickness) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISmPredefinedFlange_var flange(part.Flange({}).Get());
  ASSERT_TRUE(flange);
  ASSERT_EQ(flange->SetRadius(0), S_OK);
  int edgeCode = 0, lengthCode = 0;
  ASSERT_EQ(flange->UpdatePredefinedProfile(edgeCode, lengthCode), S_OK);
  ASSERT_EQ(part.Update(), "");
  const Surfacic surfacic(part, QRVISpecObject_var(flange.Get()), {102, 25, 7});
  ASSERT_TRUE(surfacic.support && surfacic.user);
  const QRVISmBaseFeatureForSurfacicFlange_var services(flange.Get());
  QRVBody_var relimited, shape;
  ASSERT_EQ(services->GetRelimitSupport(surfacic.support, surfacic.user, Folded, Bottom, relimited), S_OK);
  EXPECT_NEAR(Area(relimited.Get()), 2 * Pi / 2 * 50 + 500, 1e-3);
  ASSERT_EQ(services->GetSupportShape(surfacic.support, surfacic.user, 1, shape), S_OK);
  EXPECT_EQ(shape->GetAllCells(2).Size(), 2);
  EXPECT_NEAR(Area(shape.Get()), (2 * Pi / 2 + 2) * 54 + 12 * 54, 1e-3);
}

// A slot 10 wide drawn on the flat pattern across the whole flange, from y = 20 to y = 30, leaves its
// faces in two sheets of 20 each: the relimited support is the one that holds the selected leg face (one
// of its two halves, found by its label), folded or laid flat.
TEST(SurfacicFlangeSlotted, OfSeveralSheetsTheOneHoldingTheSupportFaceIsKept) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  const QRVISpecObject_var flange = part.Flange({});
  ASSERT_TRUE(flange);
  ASSERT_EQ(part.Update(), "");
  part.Host().Views()->SetCurrentView(QRVFlatView);
  QRVISpecObject_var slot;
  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateCutOut(part.Last(), slot), S_OK);
  ASSERT_EQ(QRVICutOut_var(slot.Get())->SetProfile(part.Sketch([](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{95, 20}, {125, 20}, {125, 30}, {95, 30}});
  })),
            S_OK);
  ASSERT_EQ(QRVICutOut_var(slot.Get())->SetDirection(QRVISpecObject_var()), S_OK);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_EQ(part.Update(), "");
  const Surfacic surfacic(part, flange, {106, 25, 11});
  ASSERT_TRUE(surfacic.support && surfacic.user);
  const QRVISmBaseFeatureForSurfacicFlange_var services(flange.Get());
  QRVBody_var faces;
  ASSERT_EQ(services->GetShapeInSurfFlgResultIn(flange, surfacic.user, Folded, Bottom, faces), S_OK);
  EXPECT_EQ(faces->GetDomainCount(), 2);
  QRVFace_var face;
  ASSERT_EQ(services->GetFaceFromBRep(surfacic.support, surfacic.user, face), S_OK);
  for (const auto& [view, area] :
       {std::pair{Folded, (6 * Pi / 2 + 10) * 20}, std::pair{Flat, (B + 10) * 20}}) {
    SCOPED_TRACE(view);
    QRVBody_var relimited;
    ASSERT_EQ(services->GetRelimitSupport(surfacic.support, surfacic.user, view, Bottom, relimited), S_OK);
    EXPECT_EQ(relimited->GetDomainCount(), 1);
    EXPECT_NEAR(Area(relimited.Get()), area, 1e-3);
    QRVFace_var held = face;
    if (view == Flat) {
      ASSERT_EQ(services->GetDualRefFace(surfacic.support, surfacic.user, face, held), S_OK);
    }
    EXPECT_TRUE(held->BelongsTo(relimited.Get()));
  }
}

}  // namespace
