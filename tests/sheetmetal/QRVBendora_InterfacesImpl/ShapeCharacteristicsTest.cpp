// Sheet-metal features as shape features of the mechanical modeler: the point and normal that anchor
// them, their in and out plugs, and the upgrade and behaviours that patterns, transformations and user
// features share with them.
#include <gtest/gtest.h>

#include "QRVDictionary.h"
#include "QRVIZLP_Factory.h"
#include "QRVMfShapeCharacteristics.h"
#include "QRVSheetPart.h"

namespace {

QRVISpecObject_var StorageOf(const QRVISpecObject_var& feature, const char* view, bool input) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  void* out = nullptr;
  const HRESULT found = input ? component->GetInput(QRVISpecObject::ClassId(), &out, view)
                              : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var storage;
  if (SUCCEEDED(found)) storage.Adopt(static_cast<QRVISpecObject*>(out));
  return storage;
}

QRVListValQRVISpecObject_var Only(const QRVISpecObject_var& feature) {
  QRVListValQRVISpecObject_var list;
  if (feature) list.Append(feature);
  return list;
}

}  // namespace

TEST(ShapeCharacteristics, AWallIsAnchoredAtItsCentreAlongTheNormalOfItsSkin) {
  for (const PlateSize size : {PlateSize{100, 50, 2}, PlateSize{40, 30, 1.5}}) {
    auto part = Plate(size);
    part.Update();
    const QRVIGeometricalElement_var element(part.Wall().Get());
    QRVList<QRVMathPoint> points;
    QRVList<QRVMathVector> directions;
    ASSERT_EQ(element->GetCharacteristicPoints(points), S_OK);
    ASSERT_EQ(element->GetCharacteristicDirections(directions), S_OK);
    ASSERT_EQ(points.Size(), 1);
    ASSERT_EQ(directions.Size(), 1);

    const QRVICharacteristicGeomElem_var anchor(part.Wall().Get());
    ASSERT_TRUE(anchor);
    QRVMathPoint point;
    QRVMathVector normal;
    ASSERT_EQ(anchor->GetAnchorPoint(point), S_OK);
    ASSERT_EQ(anchor->GetReferenceNormal(normal), S_OK);
    EXPECT_NEAR(point.GetX(), size.length / 2, 1e-6);
    EXPECT_NEAR(point.GetY(), size.width / 2, 1e-6);
    EXPECT_NEAR(point.GetZ(), size.thickness / 2, 1e-6);
    EXPECT_NEAR(std::abs(normal.GetZ()), 1, 1e-9) << "a skin, not a side face";
    EXPECT_NEAR(normal.Norm(), 1, 1e-9);
    // The normal points into the material: from its skin at z = 0 up, from the one at z = t down.
    const QRVMathPoint inside = point + normal * (size.thickness / 4);
    EXPECT_GT(inside.GetZ(), 0);
    EXPECT_LT(inside.GetZ(), size.thickness);
  }
}

TEST(ShapeCharacteristics, AFeatureWithoutAResultHasNoAnchor) {
  auto part = Plate({100, 50, 2});
  part.Update();
  const QRVISpecObject_var pattern(
      QRVIZLP_Factory_var(part.Host().Container())->CreateRectPattern(part.Wall(), 0).Get());
  const QRVICharacteristicGeomElem_var anchor(pattern.Get());
  ASSERT_TRUE(anchor);
  QRVMathPoint point(7, 8, 9);
  EXPECT_EQ(anchor->GetAnchorPoint(point), E_FAIL);
  EXPECT_EQ(point.GetX(), 7) << "kept";
  QRVMathVector normal;
  EXPECT_EQ(anchor->GetReferenceNormal(normal), E_FAIL);
}

TEST(ShapeCharacteristics, PlugsChainTheFeaturesOfTheCurrentView) {
  auto part = Plate({100, 50, 2});
  part.Bend({});
  part.Update();
  const QRVISpecObject_var wall = part.Wall();
  const QRVISpecObject_var bend = part.Last();
  ASSERT_FALSE(bend == wall);

  for (const char* view : {QRVFoldedView, QRVFlatView}) {
    part.Host().Views()->SetCurrentView(view);
    const QRVISpecObject_var wallResult = StorageOf(wall, view, false);
    ASSERT_TRUE(wallResult);
    ASSERT_TRUE(StorageOf(bend, view, true) == wallResult) << view;

    QRVListValQRVISpecObject_var in, out;
    const QRVIShapeInOutPlugs_var wallPlugs(wall.Get());
    ASSERT_TRUE(wallPlugs);
    ASSERT_EQ(wallPlugs->GetInOutPlugs(in, out), S_OK);
    EXPECT_TRUE(in.IsEmpty()) << "the first feature takes nothing in";
    EXPECT_EQ(out, Only(wallResult)) << view;

    const QRVIShapeInOutPlugs_var bendPlugs(bend.Get());
    ASSERT_EQ(bendPlugs->GetInPlugs(in), S_OK);
    EXPECT_EQ(in, Only(wallResult));
    ASSERT_EQ(bendPlugs->GetOutPlugs(out), S_OK);
    EXPECT_EQ(out, Only(StorageOf(bend, view, false)));

    // Only the plug they share joins them, on each side as it is seen from there.
    ASSERT_EQ(wallPlugs->GetInOutPlugsWith(bend, in, out), S_OK);
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_EQ(out, Only(wallResult));
    ASSERT_EQ(bendPlugs->GetInOutPlugsWith(wall, in, out), S_OK);
    EXPECT_EQ(in, Only(wallResult));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(bendPlugs->GetInOutPlugsWith(nullptr, in, out), E_FAIL);
  }

  ASSERT_TRUE(bend->IsUpToDate());
  EXPECT_EQ(QRVIShapeInOutPlugs_var(bend.Get())->UpdateAfterInsertion(), S_OK);
  EXPECT_FALSE(bend->IsUpToDate());
  EXPECT_EQ(part.Update(), "");
}

// Each behaviour serves the sheet-metal root, and so the types derived from it, and the further types its
// class extends, whether or not they derive from the root.
TEST(ShapeCharacteristics, EachBehaviourExtendsItsOwnTypes) {
  struct Case {
    const char* type;
    bool anchor, plugs, upgrade;
  } cases[] = {
      {"QRVZLP_RectPattern", true, true, false},   {"QRVSm_Hole3D", false, true, false},
      {"QRVSm_Translate", true, true, true},       {"QRVSm_AxisToAxis", true, true, true},
      {"QRVSmUDFShapeFeature", true, true, false}, {"QRVSmThread", false, true, false},
      {"QRVSmAssyImpact", false, true, false},
  };
  for (const Case& c : cases) {
    const QRVBaseUnknown_var object = QRVObject(c.type);
    const bool sheetMetal = object->GetLateType()->IsAKindOf("ZLP_NewRoot");
    EXPECT_EQ(static_cast<bool>(QRVICharacteristicGeomElem_var(object.Get())), c.anchor || sheetMetal)
        << c.type;
    EXPECT_EQ(static_cast<bool>(QRVIShapeInOutPlugs_var(object.Get())), c.plugs || sheetMetal) << c.type;
    const QRVIUpgrade_var upgrade(object.Get());
    // The 3D hole has an upgrade of its own, over the part-design hole's.
    const std::string expected =
        std::string(c.type) == "QRVSm_Hole3D" ? "QRVSmUpgradeHoleImpl" : "QRVESmUpgrade";
    EXPECT_EQ(upgrade && std::string(upgrade->IsA()) == expected, c.upgrade || sheetMetal) << c.type;
  }
  EXPECT_FALSE(QRVICharacteristicGeomElem_var(QRVObject("MechanicalPart").Get())) << "not a sheet-metal type";
}
