// The maps that fold the bend zones of a flat bend drawn on the flat pattern of the plate 100 x 50 x 2.
#include <numbers>

#include "FlatBendFixture.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVISmManageKFactor.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapTransformation.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

namespace flatbend {
namespace {

constexpr const char* FlatView = "MfUnfoldedView";

class Maps : public FlatBendPart {
 protected:
  QRVBody* flat = nullptr;
  QRVISmFlatBend_var bend;
  void SetUp() override {
    part.WithRadius(4);
    FlatBendPart::SetUp();
    flat = part.Flat();
    part.Host().Views()->SetCurrentView(FlatView);
    QRVZLP_ForAllFactory factory;
    const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
        "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
        "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", Container(), QRVZLPVueDefinitions(1));
    ASSERT_TRUE(feature);
    ASSERT_EQ(factory.InsertionFeature(Container(), feature), S_OK);
    bend = QRVISmFlatBend_var(feature.Get());
  }
};

// The zone of a line at x = 60 (90 degrees, R 4, T 2, fixed point at the origin) lies between x =
// 56.229280 and 63.770720. Its map folds the far limit line onto the tangent of the bend: the skin that
// carries the zone at radius 6 from the axis, the other one at 4, a quarter turn from the fixed limit
// line; the fixed limit line stays where it is.
TEST_F(Maps, TheMapOfAZoneFoldsItsFarLimitLineToTheTangentOfTheBend) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  ASSERT_EQ(zones.Build(), S_OK);
  QRVSmFlatBendTools& tools = zones.tools;
  const HRESULT made = tools.CreateLocalTransformations();
  ASSERT_EQ(made, S_OK) << KeyOf(made);
  ASSERT_EQ(tools._hShapeBody->GetDomainCount(), 1);
  const QRVIMapCylindric_var map(tools.MapOfZone(tools._hShapeBody->GetDomain(1)));
  ASSERT_TRUE(map);
  EXPECT_NEAR(map->GetAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(map->GetFlatLength(), 7.541440, 1e-5);

  const QRVMathAxis frame = map->GetFrame();
  const QRVMathPoint origin = frame.GetOrigin();
  const QRVMathVector along(frame.GetThirdDirection());
  const auto radial = [&](const QRVMathPoint& p) {
    const QRVMathVector d = p - origin;
    return d - (d * along) * along;
  };
  struct Layer {
    double z, radius;
  };
  for (const Layer layer : {Layer{2, 6}, Layer{0, 4}}) {
    SCOPED_TRACE(layer.z);
    for (const double y : {0.0, 25.0, 50.0}) {
      const QRVMathPoint fixedLine = map->TransformPoint({56.229280, y, layer.z}, UnfoldToFold);
      EXPECT_NEAR(fixedLine.DistanceTo({56.229280, y, layer.z}), 0, 1e-5);
      const QRVMathPoint farLine = map->TransformPoint({63.770720, y, layer.z}, UnfoldToFold);
      EXPECT_NEAR(radial(farLine).Norm(), layer.radius, 1e-5);
      EXPECT_NEAR(radial(farLine) * radial(fixedLine), 0, 1e-5);
      EXPECT_NEAR(farLine.GetY(), y, 1e-9);
    }
  }
  // Beyond the bend the sheet moves rigidly by the inverse of the exit motion: its far end stands a quarter
  // turn away, 62.229280 from the origin across and 42.229280 from the top of the fixed wall down.
  QRVMathTransformation folding;
  ASSERT_EQ(map->GetExitMotion().GetInverse(folding), S_OK);
  const QRVMathPoint outer = folding * QRVMathPoint(100, 0, 2), inner = folding * QRVMathPoint(100, 0, 0);
  EXPECT_NEAR(outer.GetX(), 62.229280, 1e-5);
  EXPECT_NEAR(inner.GetX(), 60.229280, 1e-5);
  for (const QRVMathPoint& end : {outer, inner}) EXPECT_NEAR(2 - end.GetZ(), 42.229280, 1e-5);

  // The far limit line is the bend's mobile one, the near one its fixed one.
  ASSERT_EQ(tools._MobileBTLList.Size(), 1);
  ASSERT_EQ(tools._BTLEdgeList.Size(), 1);
  EXPECT_NEAR(static_cast<QRVEdge*>(tools._BTLEdgeList[1])->GetPointAt(QRVEdge::Start).GetX(), 56.229280,
              1e-5);
  EXPECT_EQ(tools._hFixedBTLEdge.Get(), tools._BTLEdgeList[1]);
  QRVListPtrQRVCell mobile;
  int tag = 0;
  ASSERT_EQ(tools._MobileBTLList[1]->GetEdgesAndDiezele(mobile, tag), S_OK);
  ASSERT_FALSE(mobile.IsEmpty());
  EXPECT_NEAR(static_cast<QRVEdge*>(mobile[1])->GetPointAt(QRVEdge::Start).GetX(), 63.770720, 1e-5);
  EXPECT_EQ(tag, tools._AxisTagList[1]);
}

// Two bends at x = 70 and x = 40, drawn in that order: the one at 70 lies beyond the one at 40 seen from
// the fixed point, so its map follows the first bend. Folded, the two meet where the first bend's exit
// motion puts the sheet between them, and the zone at 40 comes first in the rebuilt shape.
TEST_F(Maps, ABendBeyondAnotherFollowsItsMotion) {
  ASSERT_EQ(bend->SetAxis(Lines({70, 40}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  ASSERT_EQ(zones.Build(), S_OK);
  QRVSmFlatBendTools& tools = zones.tools;
  ASSERT_EQ(tools._hShapeBody->GetDomainCount(), 2);
  ASSERT_EQ(tools.CreateLocalTransformations(), S_OK);
  const auto zoneNear = [&](double x) -> QRVDomain* {
    for (QRVDomain* zone : tools._hShapeBody->GetDomains()) {
      QRVMathBox box;
      zone->GetBoundingBox(box);
      if (box.GetLow().GetX() < x && x < box.GetHigh().GetX()) return zone;
    }
    return nullptr;
  };
  QRVDomain* first = zoneNear(40);
  QRVDomain* second = zoneNear(70);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(tools._hShapeBody->GetDomain(1), second);
  const QRVIMapCylindric_var firstMap(tools.MapOfZone(first)), secondMap(tools.MapOfZone(second));
  ASSERT_TRUE(firstMap && secondMap);
  const QRVMathTransformation before = secondMap->GetPlacement();

  ASSERT_EQ(tools.TrimByThick(0, 1), S_OK);
  ASSERT_EQ(tools.FindFixedAndMobileFaces(), S_OK);
  const HRESULT global = tools.ComputeGlobalTransformations(true);
  ASSERT_EQ(global, S_OK) << KeyOf(global);

  ASSERT_EQ(tools._hShapeBody->GetDomainCount(), 2);
  EXPECT_EQ(tools._hShapeBody->GetDomain(1), first);
  EXPECT_EQ(tools._hShapeBody->GetDomain(2), second);
  EXPECT_TRUE(tools.IsIdentity(firstMap->GetPlacement()));
  EXPECT_FALSE(tools.IsIdentity(secondMap->GetPlacement()));
  QRVMathTransformation undo;
  ASSERT_EQ(before.GetInverse(undo), S_OK);
  const QRVMathTransformation crossed = undo * secondMap->GetPlacement();
  const QRVMathTransformation unbend = firstMap->GetUnbendMotion();
  for (const QRVMathPoint& p : {QRVMathPoint(0, 0, 0), QRVMathPoint(100, 50, 2)})
    EXPECT_NEAR((crossed * p).DistanceTo(unbend * p), 0, 1e-9);

  // Along the second bend's fixed limit line the two maps agree.
  QRVMathTransformation folding;
  ASSERT_EQ(firstMap->GetExitMotion().GetInverse(folding), S_OK);
  QRVMathBox box;
  second->GetBoundingBox(box);
  for (const double z : {0.0, 2.0})
    for (const double y : {0.0, 50.0}) {
      const QRVMathPoint q(box.GetLow().GetX(), y, z);
      EXPECT_NEAR(secondMap->TransformPoint(q, UnfoldToFold).DistanceTo(folding * q), 0, 1e-6)
          << y << " " << z;
    }
}

TEST_F(Maps, ASingleBendIsLeftAsItIs) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  ASSERT_EQ(zones.Build(), S_OK);
  ASSERT_EQ(zones.tools.CreateLocalTransformations(), S_OK);
  QRVBody* shape = zones.tools._hShapeBody.Get();
  EXPECT_EQ(zones.tools.ComputeGlobalTransformations(true), S_OK);
  EXPECT_EQ(zones.tools._hShapeBody.Get(), shape);
}

// Walked out from the face under the fixed point over the trimmed sheet, the same two bends: the first
// one met keeps the fixed face's placement, the next one takes the first one's exit motion, and both fold
// their zones as the bends alone would.
TEST_F(Maps, WalkedFromTheFixedFaceEachBendTakesTheMotionOfTheFaceBeforeIt) {
  ASSERT_EQ(bend->SetAxis(Lines({70, 40}), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Zones zones(bend, part.Host().Factory(), flat);
  ASSERT_EQ(zones.Build(), S_OK);
  QRVSmFlatBendTools& tools = zones.tools;
  ASSERT_EQ(tools.TrimByThick(0, 1), S_OK);
  const HRESULT walked = tools.ComputeTransformationsV2();
  ASSERT_EQ(walked, S_OK) << KeyOf(walked);

  // One shell per bend face, in the order the walk reached them: the bend at 40 first.
  ASSERT_EQ(tools._hShapeBody->GetDomainCount(), 2);
  const QRVIZLPTransformation_var transformations(bend.Get());
  QRVIMapCylindric_var maps[2];
  double lows[2] = {0, 0};
  for (int i = 1; i <= 2; ++i) {
    QRVFace* face = static_cast<QRVFace*>(tools._hShapeBody->GetDomain(i)->GetCell(1));
    QRVIMapTransformation* map = nullptr;
    transformations->FindTransformation(face, map, 0);
    maps[i - 1] = QRVIMapCylindric_var(map);
    ASSERT_TRUE(maps[i - 1]) << i;
    QRVMathBox box;
    tools._hShapeBody->GetDomain(i)->GetBoundingBox(box);
    lows[i - 1] = box.GetLow().GetX();
  }
  EXPECT_LT(lows[0], lows[1]);
  EXPECT_TRUE(tools.IsIdentity(maps[0]->GetPlacement()));
  const QRVMathTransformation exit = maps[0]->GetExitMotion();
  QRVMathTransformation back;
  ASSERT_EQ(exit.GetInverse(back), S_OK);
  EXPECT_TRUE(tools.IsIdentity(back * maps[1]->GetPlacement()));

  // Each zone folds its far limit line a quarter turn round its axis, and the second starts where the
  // first one's exit motion puts the sheet between them.
  for (int i = 0; i < 2; ++i) {
    const QRVMathAxis frame = maps[i]->GetFrame();
    const QRVMathVector along(frame.GetThirdDirection());
    const double width = maps[i]->GetFlatLength();
    for (const double z : {0.0, 2.0}) {
      const QRVMathVector near = maps[i]->TransformPoint({lows[i], 25, z}, UnfoldToFold) - frame.GetOrigin();
      const QRVMathVector far =
          maps[i]->TransformPoint({lows[i] + width, 25, z}, UnfoldToFold) - frame.GetOrigin();
      const QRVMathVector r0 = near - (near * along) * along, r1 = far - (far * along) * along;
      EXPECT_NEAR(r0.Norm(), z == 2 ? 6 : 4, 1e-5);
      EXPECT_NEAR(r1.Norm(), z == 2 ? 6 : 4, 1e-5);
      EXPECT_NEAR(r0 * r1, 0, 1e-5);
    }
  }
  for (const double z : {0.0, 2.0}) {
    const QRVMathPoint q(lows[1], 25, z);
    EXPECT_NEAR(maps[1]->TransformPoint(q, UnfoldToFold).DistanceTo(back * q), 0, 1e-6) << z;
  }
  EXPECT_EQ(tools._MobileBTLList.Size(), 2);
}

// Drawn on the folded sheet, the zone is sewn into the sheet and walked from the fixed face as in the flat
// pattern: its map folds its far limit line a quarter turn about the axis, 6 and 4 from it on the two skins.
// The K factor of a face of the flat bend's flat shape is the K factor of the bend line whose mobile limit
// line its zone carries; a face that owes nothing to the flat bend has none.
TEST_F(Maps, AFaceOfTheZoneReadsTheKFactorOfItsBendLine) {
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  bend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes);
  ASSERT_EQ(kFactors.Size(), 1);
  QRVISmManageMultiKFactor_var(bend.Get())->DeactivateStandardKFactor(1);
  QRVICkeParm_var(kFactors[1].Get())->Valuate(0.3);
  part.Host().Update();

  void* out = nullptr;
  ASSERT_EQ(QRVIZLPBaseComponent_var(bend.Get())->GetShape(QRVISpecObject::ClassId(), &out, FlatView), S_OK);
  QRVISpecObject_var shape;
  shape.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var body;
  ASSERT_EQ(QRVBendoraTools::GetBodyFromSpec(shape, body), S_OK);
  ASSERT_GE(body->GetCellCount(2), 1);
  const QRVISmFeatureReadValues_var values(bend.Get());
  double k = -1;
  ASSERT_EQ(values->GetKFactor(k, shape, static_cast<QRVFace*>(body->GetAllCells(2)[1])), S_OK);
  EXPECT_NEAR(k, 0.3, 1e-12);
  // The same face in the flat bend's result, as a later feature reads it.
  k = -1;
  QRVFace* inResult = part.FaceAt(FlatView, {60, 25, 0});
  ASSERT_NE(inResult, nullptr);
  ASSERT_EQ(values->GetKFactor(k, QRVStorage(part.Last(), FlatView, "result"), inResult), S_OK);
  EXPECT_NEAR(k, 0.3, 1e-12);

  k = -1;
  EXPECT_EQ(values->GetKFactor(k, shape, static_cast<QRVFace*>(flat->GetAllCells(2)[1])), E_FAIL);
  EXPECT_EQ(values->GetKFactor(k, shape, nullptr), E_FAIL);
  EXPECT_EQ(k, -1);
}

TEST_F(FlatBendPart, InTheFoldedViewTheZoneIsSewnIntoTheSheetAndWalkedFromTheFixedFace) {
  QRVISmFlatBend_var bend = Instantiate();
  ASSERT_EQ(bend->SetAxis(Line(60), 0), S_OK);
  ASSERT_EQ(bend->SetFixedPoint(Point(0, 0)), S_OK);
  Posing posing(bend, part.Host().Factory(), sheet);
  QRVKBWJournalList result(posing.configuration.Get());
  QRVTopData resultTopData(posing.configuration.Get(), &result);
  posing.tools.SetTopData(&posing.topData, &resultTopData);
  ASSERT_EQ(posing.Pose(), S_OK);
  ASSERT_EQ(posing.tools.CreateFlatBends(), S_OK);
  const HRESULT walked = posing.tools.ComputeTransformationsV2();
  ASSERT_EQ(walked, S_OK) << KeyOf(walked);
  ASSERT_TRUE(posing.tools._hDisconnectedBody);
  ASSERT_EQ(posing.tools._hShapeBody->GetDomainCount(), 1);
  QRVIMapTransformation* found = nullptr;
  QRVIZLPTransformation_var(bend.Get())
      ->FindTransformation(static_cast<QRVFace*>(posing.tools._hShapeBody->GetDomain(1)->GetCell(1)), found,
                           0);
  const QRVIMapCylindric_var map(found);
  ASSERT_TRUE(map);
  const QRVMathAxis frame = map->GetFrame();
  const QRVMathVector along(frame.GetThirdDirection());
  for (const double z : {0.0, 2.0}) {
    const QRVMathVector near = map->TransformPoint({56.229280, 25, z}, UnfoldToFold) - frame.GetOrigin();
    const QRVMathVector far = map->TransformPoint({63.770720, 25, z}, UnfoldToFold) - frame.GetOrigin();
    const QRVMathVector r0 = near - (near * along) * along, r1 = far - (far * along) * along;
    EXPECT_NEAR(r0.Norm(), z == 2 ? 6 : 4, 1e-5);
    EXPECT_NEAR(r1.Norm(), z == 2 ? 6 : 4, 1e-5);
    EXPECT_NEAR(r0 * r1, 0, 1e-5);
  }
}

// A plate with a notch from its right side, 20 < y < 30 beyond x = 50: the line at x = 60 crosses it twice
// and makes two zones on one bend line. Walked from the fixed face, the second zone takes a clone of the
// first one's map, and both limit lines get their mobile records.
TEST(NotchedPlate, TwoZonesOfOneBendLineShareOneMap) {
  SheetPart part(2, [](QRVI2DWFFactory& draw) {
    DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 20}, {50, 20}, {50, 30}, {100, 30}, {100, 50}, {0, 50}});
  });
  part.WithRadius(4);
  ASSERT_EQ(part.Update(), "");
  QRVBody* flat = part.Flat();
  part.Host().Views()->SetCurrentView(FlatView);
  QRVZLP_ForAllFactory factory;
  const QRVIContainer_var container(part.Host().Container());
  const QRVISpecObject_var feature = factory.InstanciateZLPStartUp(
      "QRVSm_FlatBend", "QRVSm_FlatBend_ExtFP@QRVSmNewCatalogueExtensions.feat",
      "QRVSm_FlatBend_ExtFD@QRVSmNewCatalogueExtensions.feat", container, QRVZLPVueDefinitions(1));
  ASSERT_EQ(factory.InsertionFeature(container, feature), S_OK);
  const QRVISmFlatBend_var bend(feature.Get());
  const auto sketch = [&](const std::function<void(QRVI2DWFFactory&)>& draw) {
    const QRVISketch_var made =
        QRVISketchFactory_var(container.Get())->CreateSketch({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    made->OpenEdition();
    draw(*QRVI2DWFFactory_var(made.Get()));
    made->CloseEdition();
    const QRVISpecObject_var drawn(made.Get());
    drawn->Update();
    return drawn;
  };
  ASSERT_EQ(bend->SetAxis(sketch([](QRVI2DWFFactory& draw) { draw.CreateLine({60, 0}, {60, 50}); }), 0),
            S_OK);
  ASSERT_EQ(bend->SetFixedPoint(sketch([](QRVI2DWFFactory& draw) { draw.CreatePoint({0, 0}); })), S_OK);

  Zones zones(bend, part.Host().Factory(), flat);
  const HRESULT built = zones.Build();
  ASSERT_EQ(built, S_OK) << KeyOf(built);
  QRVSmFlatBendTools& tools = zones.tools;
  ASSERT_EQ(tools._hShapeBody->GetDomainCount(), 2);
  ASSERT_EQ(tools.TrimByThick(0, 1), S_OK);
  const HRESULT walked = tools.ComputeTransformationsV2();
  ASSERT_EQ(walked, S_OK) << KeyOf(walked);

  ASSERT_EQ(tools._hShapeBody->GetDomainCount(), 2);
  const QRVIZLPTransformation_var transformations(bend.Get());
  QRVIMapTransformation* maps[2] = {nullptr, nullptr};
  for (int i = 1; i <= 2; ++i)
    transformations->FindTransformation(static_cast<QRVFace*>(tools._hShapeBody->GetDomain(i)->GetCell(1)),
                                        maps[i - 1], 0);
  ASSERT_TRUE(maps[0] && maps[1]);
  EXPECT_NE(maps[0], maps[1]);
  EXPECT_TRUE(maps[0]->IsEqual(maps[1]));
  // The feature made one map of its own; the other zone carries a clone of it.
  QRVListPtrQRVIMapTransformation own;
  transformations->GetTransformation(own);
  EXPECT_EQ(own.Size(), 1);
  EXPECT_EQ(tools._MobileBTLList.Size(), 2);
  const QRVFace_var first(static_cast<QRVFace*>(tools._hShapeBody->GetDomain(1)->GetCell(1)));
  const QRVFace_var second(static_cast<QRVFace*>(tools._hShapeBody->GetDomain(2)->GetCell(1)));
  EXPECT_TRUE(tools.IsCyclicTransfoNeeded(first, second));
}

}  // namespace
}  // namespace flatbend
