// A hopper made from a surface through both views of a part: the quarter cylinder cut open along its
// reference edge, thickened outwards in the folded view and unrolled at its neutral fibre in the flat
// view; a surface whose faces do not meet is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "HopperWalls.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "QRVShellFixtures.h"
#include "QRVSmBody.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"
#include "SheetFixtures.h"

namespace {

// The quarter cylinder from (50, 0, z) to (0, 50, z), base <= z <= base + 100, its normal outwards.
QRVBody* QuarterCylinder(QRVGeoFactory& factory, double base = 0) {
  Profile arc(factory, {50, 0, base});
  arc.ArcTo({0, 0, base}, {0, 50, base});
  return Sweep(factory, arc.Body(), {0, 0, base}, {0, 0, base + 100});
}

class SurfaceHopper : public testing::Test {
 public:
  void SetUp() override {
    part.WithRadius(4).WithKFactor(0.4);
    hopper = NewHopper(part);
    ASSERT_TRUE(hopper);
    int hopperClass = -1;
    ASSERT_EQ(hopper->GetHopperClass(hopperClass), S_OK);
    ASSERT_EQ(hopperClass, 1) << "the factory makes a hopper from a surface";
  }
  QRVGeoFactory& Factory() const { return *part.Host().Factory(); }
  QRVISpecObject_var Datum(QRVBody* body) const { return SurfaceDatum(part, body); }
  QRVISpecObject_var PointDatum(const QRVMathPoint& point) const {
    const QRVISpecObject_var datum = QRVIJWDFactory_var(part.Host().Container())->CreatePoint(point);
    datum->Update();
    return datum;
  }
  // The edge of the surface at (x, y) as a feature of its own.
  static QRVISpecObject_var Border(const QRVISpecObject_var& surface, double x, double y) {
    for (QRVCell* cell : QRVIGeometricalElement_var(surface.Get())->GetBodyResult()->GetAllCells(1))
      if (IsAlongZ(static_cast<QRVEdge&>(*cell), x, y)) {
        const QRVIFeaturize_var featurize(QRVBRepDecode(static_cast<QRVEdge*>(cell), surface.Get()).Get());
        return featurize ? featurize->Featurize(MfSelectingFeatureSupport) : QRVISpecObject_var();
      }
    return {};
  }
  // The vertex of the surface at the point, as a feature of its own.
  static QRVISpecObject_var Corner(const QRVISpecObject_var& surface, const QRVMathPoint& at) {
    for (QRVCell* cell : QRVIGeometricalElement_var(surface.Get())->GetBodyResult()->GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo(at) < 1e-6) {
        const QRVIFeaturize_var featurize(QRVBRepDecode(static_cast<QRVVertex*>(cell), surface.Get()).Get());
        return featurize ? featurize->Featurize(MfSelectingFeatureSupport) : QRVISpecObject_var();
      }
    return {};
  }
  void Classic(const QRVISpecObject_var& surface) {
    ASSERT_EQ(hopper->SetSurface(surface), S_OK);
    ASSERT_EQ(hopper->SetSurfacicHopperType(0), S_OK);
    const QRVISpecObject_var border = Border(surface, 50, 0);
    ASSERT_TRUE(border);
    ASSERT_EQ(hopper->SetReferenceEdge(border), S_OK);
    const QRVISpecObject_var corner = Corner(surface, {50, 0, 0});
    ASSERT_TRUE(corner);
    ASSERT_EQ(hopper->SetInvariantPoint(corner), S_OK);
    ASSERT_EQ(hopper->SetNeutralFiber(0), S_OK);
  }

  SheetPart part{2};
  QRVISmHopper_var hopper;
};

TEST_F(SurfaceHopper, QuarterCylinderIsThickenedOutwardsAndUnrolledAboutItsNeutralPlane) {
  Classic(Datum(QuarterCylinder(Factory())));
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(folded, std::numbers::pi / 4 * (52 * 52 - 50 * 50) * 100);  // 16022.123
  const QRVMathBox foldedBox = folded->GetBoundingBox();
  EXPECT_NEAR(foldedBox.GetHigh().GetX(), 52, 1e-3);
  EXPECT_NEAR(foldedBox.GetHigh().GetY(), 52, 1e-3);
  EXPECT_NEAR(foldedBox.GetLow().GetX(), 0, 1e-3);

  const double length = std::numbers::pi / 2 * 50.8;  // 79.796
  EXPECT_VOLUME(flat, length * 100 * 2);              // 15959.291
  const QRVMathBox flatBox = flat->GetBoundingBox();
  // The wall lies flat on the neutral plane x = 50.8 through its reference edge, 0.8 under it and 1.2 over.
  EXPECT_NEAR(flatBox.GetLow().GetX(), 50.8 - 0.8, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetX(), 50.8 + 1.2, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetY() - flatBox.GetLow().GetY(), length, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetZ() - flatBox.GetLow().GetZ(), 100, 1e-3);
  EXPECT_TRUE(QRVIsValidBody(*folded));
  EXPECT_TRUE(QRVIsValidBody(*flat));
  // The maps of the unfold stay on the hopper for the features after it.
  QRVListPtrQRVIMapTransformation maps;
  EXPECT_EQ(QRVIZLPTransformation_var(hopper.Get())->GetTransformation(maps), S_OK);
  EXPECT_FALSE(maps.IsEmpty());
}

// An invariant point that is no cell of the surface cuts the reference edge there; the wall lies flat
// as from the corner of the surface.
TEST_F(SurfaceHopper, InvariantPointOnTheReferenceEdgeCutsItThere) {
  Classic(Datum(QuarterCylinder(Factory())));
  ASSERT_EQ(hopper->SetInvariantPoint(PointDatum({50, 0, 50})), S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(flat);
  EXPECT_VOLUME(flat, std::numbers::pi / 2 * 50.8 * 100 * 2);
  const QRVMathBox flatBox = flat->GetBoundingBox();
  EXPECT_NEAR(flatBox.GetLow().GetX(), 50, 1e-3);
  EXPECT_NEAR(flatBox.GetHigh().GetX(), 52, 1e-3);
}

// The skin is the inner face, the outer face or the neutral fibre of the sheet: the folded wall lies
// between the radii of the table and the flat wall is as long as the quarter of its neutral radius. A
// wall thickened towards the axis keeps its neutral fibre K thicknesses under its outer face.
TEST_F(SurfaceHopper, NeutralFibreAndSideChooseTheRadiiOfBothViews) {
  struct Case {
    unsigned char neutralFiber;
    int hopperType;
    double kFactor, inner, outer, neutral;
  };
  for (const Case& c : {Case{0, 1, 0.4, 48, 50, 49.2}, Case{1, 0, 0.33, 49.34, 51.34, 50},
                        Case{1, 1, 0.33, 48.66, 50.66, 50}}) {
    SCOPED_TRACE(testing::Message() << "neutral fibre " << int(c.neutralFiber) << " type " << c.hopperType);
    part.WithKFactor(c.kFactor);
    Classic(Datum(QuarterCylinder(Factory())));
    ASSERT_EQ(hopper->SetNeutralFiber(c.neutralFiber), S_OK);
    ASSERT_EQ(hopper->SetHopperType(c.hopperType), S_OK);
    EXPECT_EQ(part.Host().Update(), "");
    QRVBody* folded = part.Result(QRVFoldedView);
    QRVBody* flat = part.Result(QRVFlatView);
    ASSERT_TRUE(folded);
    ASSERT_TRUE(flat);
    EXPECT_VOLUME(folded, std::numbers::pi / 4 * (c.outer * c.outer - c.inner * c.inner) * 100);
    EXPECT_NEAR(folded->GetBoundingBox().GetHigh().GetX(), c.outer, 1e-3);
    const double neutral = c.neutral;
    const QRVMathBox flatBox = flat->GetBoundingBox();
    EXPECT_NEAR(flatBox.GetHigh().GetY() - flatBox.GetLow().GetY(), std::numbers::pi / 2 * neutral, 1e-3);
    EXPECT_VOLUME(flat, std::numbers::pi / 2 * neutral * 100 * 2);
  }
}

// The crease of the tube is torn open by a tear wire of its own and the folded wall is made along it;
// updating again adds no second tear wire for the same crease.
TEST_F(SurfaceHopper, CreaseBecomesOneTearWireWhateverTheUpdates) {
  const QRVISpecObject_var surface = Datum(Creased(Factory()));
  ASSERT_EQ(hopper->SetSurface(surface), S_OK);
  ASSERT_EQ(hopper->SetSurfacicHopperType(0), S_OK);
  const QRVISpecObject_var crease = Border(surface, 40, 0), corner = Corner(surface, {40, 0, 0});
  ASSERT_TRUE(crease && corner);
  ASSERT_EQ(hopper->SetReferenceEdge(crease), S_OK);
  ASSERT_EQ(hopper->SetInvariantPoint(corner), S_OK);
  for (int update = 1; update <= 2; ++update) {
    SCOPED_TRACE(update);
    const std::string message = part.Host().Update();
    EXPECT_EQ(message.find("ERR_Hopper_FD"), std::string::npos) << message;
    QRVListValQRVISpecObject_var wires;
    ASSERT_EQ(hopper->GetTearWires(wires), S_OK);
    EXPECT_EQ(wires.Size(), 1);
  }
}

// Two planes meeting at a right angle: cut along its crease, the wall falls apart, so the crease cannot
// be torn and the surface is refused.
TEST_F(SurfaceHopper, CreaseThatPartsTheSurfaceIsRefused) {
  Profile angle(Factory(), {0, 50, 0});
  angle.LineTo({50, 50, 0}).LineTo({50, 0, 0});
  const QRVISpecObject_var surface = Datum(Sweep(Factory(), angle.Body(), {0, 0, 0}, {0, 0, 100}));
  ASSERT_EQ(hopper->SetSurface(surface), S_OK);
  ASSERT_EQ(hopper->SetSurfacicHopperType(0), S_OK);
  ASSERT_EQ(hopper->SetReferenceEdge(Border(surface, 50, 0)), S_OK);
  ASSERT_EQ(hopper->SetInvariantPoint(Corner(surface, {50, 0, 0})), S_OK);
  const std::string message = part.Host().Update();
  EXPECT_NE(message.find("QRVBendoraInputError_ERR_Hopper_FD_0605"), std::string::npos) << message;
  QRVListValQRVISpecObject_var wires;
  ASSERT_EQ(hopper->GetTearWires(wires), S_OK);
  EXPECT_TRUE(wires.IsEmpty());
}

// Stored at an older level, a wall thickened towards its axis gives its offsets in the other order: the
// solids of both views are the same, between the surface and 2 under it.
TEST_F(SurfaceHopper, InwardWallIsTheSameSolidAtOlderLevels) {
  for (const short level : {75, 76}) {
    SCOPED_TRACE(level);
    Classic(Datum(QuarterCylinder(Factory())));
    ASSERT_EQ(hopper->SetHopperType(1), S_OK);
    StoreAtLevel(QRVISpecObject_var(hopper.Get()), level);
    EXPECT_EQ(part.Host().Update(), "");
    QRVBody* folded = part.Result(QRVFoldedView);
    QRVBody* flat = part.Result(QRVFlatView);
    ASSERT_TRUE(folded);
    ASSERT_TRUE(flat);
    EXPECT_VOLUME(folded, std::numbers::pi / 4 * (50 * 50 - 48 * 48) * 100);
    EXPECT_VOLUME(flat, std::numbers::pi / 2 * 49.2 * 100 * 2);
    const QRVMathBox flatBox = flat->GetBoundingBox();
    EXPECT_NEAR(flatBox.GetLow().GetX(), 48, 1e-3);
    EXPECT_NEAR(flatBox.GetHigh().GetX(), 50, 1e-3);
    EXPECT_TRUE(QRVIsValidBody(*flat));
  }
}

// The far corner moved half a millimetre off the ends of its edges leaves a gap in the surface.
TEST_F(SurfaceHopper, SurfaceWithAGapIsRefusedAndUpdatesOnceMended) {
  QRVBody* body = QuarterCylinder(Factory());
  QRVVertex* corner = nullptr;
  for (QRVCell* cell : body->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({0, 50, 100}) < 1e-6)
      corner = static_cast<QRVVertex*>(cell);
  ASSERT_TRUE(corner);
  corner->SetPoint(*Factory().CreateMacroPoint({0, 50.5, 100}));
  Classic(Datum(body));
  const std::string message = part.Host().Update();
  EXPECT_NE(message.find("QRVBendoraInputError_ERR_Hopper_FD_0607"), std::string::npos) << message;
  EXPECT_NE(message.find("Hopper"), std::string::npos) << "the message names the feature";
  EXPECT_FALSE(part.Result(QRVFoldedView));

  Classic(Datum(QuarterCylinder(Factory())));
  EXPECT_EQ(part.Host().Update(), "");
  EXPECT_VOLUME(part.Result(QRVFoldedView), std::numbers::pi / 4 * (52 * 52 - 50 * 50) * 100);
}

// Before the gap check came, a surface with a gap went on to be cut open.
TEST_F(SurfaceHopper, OlderLevelsDoNotCheckTheSurfaceForGaps) {
  QRVBody* body = QuarterCylinder(Factory());
  for (QRVCell* cell : body->GetAllCells(0))
    if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({0, 50, 100}) < 1e-6)
      static_cast<QRVVertex*>(cell)->SetPoint(*Factory().CreateMacroPoint({0, 50.5, 100}));
  Classic(Datum(body));
  StoreAtLevel(QRVISpecObject_var(hopper.Get()), 250);
  const std::string message = part.Host().Update();
  EXPECT_EQ(message.find("ERR_Hopper_FD_0607"), std::string::npos) << message;
}

// Beside an earlier sheet the surface hopper stays a lump of its own in both views.
TEST(SurfaceHopperAfterAPlate, JoinsThePlateAsASecondLump) {
  SheetPart part = Plate({100, 50, 2});
  part.WithRadius(4).WithKFactor(0.4);
  part.Update();
  const QRVISmHopper_var hopper = NewHopper(part);
  ASSERT_TRUE(hopper);
  QRVGeoFactory& factory = *part.Host().Factory();
  const QRVISpecObject_var surface = SurfaceDatum(part, QuarterCylinder(factory, 200));
  ASSERT_EQ(hopper->SetSurface(surface), S_OK);
  ASSERT_EQ(hopper->SetSurfacicHopperType(0), S_OK);
  ASSERT_EQ(hopper->SetReferenceEdge(SurfaceHopper::Border(surface, 50, 0)), S_OK);
  ASSERT_EQ(hopper->SetInvariantPoint(SurfaceHopper::Corner(surface, {50, 0, 200})), S_OK);
  EXPECT_EQ(part.Host().Update(), "");
  QRVBody* folded = part.Result(QRVFoldedView);
  QRVBody* flat = part.Result(QRVFlatView);
  ASSERT_TRUE(folded);
  ASSERT_TRUE(flat);
  EXPECT_EQ(folded->GetDomainCount(), 2);
  EXPECT_EQ(flat->GetDomainCount(), 2);
  EXPECT_VOLUME(folded, 10000 + std::numbers::pi / 4 * (52 * 52 - 50 * 50) * 100);
  EXPECT_VOLUME(flat, 10000 + std::numbers::pi / 2 * 50.8 * 100 * 2);
}

}  // namespace
