// A surfacic shape lying on a sheet takes the map transformations of the faces it lies on, after a check
// that the maps it straddles can be combined at the feature's level.
#include <gtest/gtest.h>

#include "QRVMapFactory.h"
#include "QRVMapForeignData.h"
#include "QRVMapTransformation.h"
#include "QRVSmAddTransfoToSurfacicShapeTools.h"
#include "QRVTestPart.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// The data of a flange's foreign map, as the library's flange mapping names it.
class FlangeData final : public QRVMapForeignData {
 public:
  const QRVKBWAttrId& GetKBWAttrId() const override {
    static QRVKBWAttrId id;
    id.SecureInit(
        "QRVSmMapFlange", "QRVTestMaps", &QRVMapForeignData::GetId(), 1,
        []() -> QRVKBWAttribute* { return new FlangeData; }, 0, nullptr);
    return id;
  }
  QRVMapOperator* CreateMapOperator(QRVGeoFactory*, QRVTopData*, QRVMapTransformationMode) override {
    return nullptr;
  }
  QRVMapForeignData* CloneAndMove3D(QRVMapManager&) override { return new FlangeData; }
  HRESULT StreamForeignData(QRVKBWStream&) const override { return S_OK; }
  HRESULT UnStreamForeignData(QRVKBWStream&) override { return S_OK; }
};

// The flanged plate: its bottom carries a rigid map and its bend a cylindrical one.
class ShapeTransformations : public SheetTest {
 protected:
  QRVTestPart part;
  QRVISpecObject_var feature = part.AddSheet("Cut");
  FlangedPlate sheet = MakeFlangedPlate(*factory);
  QRVFace* plate = sheet.bottomSkin[0];
  QRVFace* bend = sheet.bottomSkin[1];
  QRVIMapFactory_var maps = QRVCreateMapContainer(factory.Get());
  QRVIMapTransformation_var rigid = maps->CreateMapTransformation(QRVMapRigidType);
  QRVIMapTransformation_var cylindric = maps->CreateMapTransformation(QRVMapCylindricType);

  void SetUp() override {
    rigid->Attach(plate);
    cylindric->Attach(bend);
  }
  // Both levels below the releases that changed the check.
  void AtOldLevel() {
    QRVZLPSoftwareConfiguration(feature.Get(), nullptr)
        .GetConfiguration()
        ->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 200);
  }
  QRVSmAddTransfoToSurfacicShapeTools Tools() { return {factory, feature, sheet.solid}; }

  // A wire of one segment along y from the face's own point, lying on the face.
  QRVBody* SegmentOn(QRVFace* face) {
    const QRVMathPoint start = face->GetOwnPoint();
    QRVBody* wire = Polyline(*factory, {start, start + QRVMathVector(0, 10, 0)});
    for (QRVCell* edge : wire->GetAllCells(1)) edge->AddCarrier(*face);
    return wire;
  }
  // One body of the wires' domains.
  QRVBody* Shape(std::initializer_list<QRVBody*> wires) {
    QRVBody* shape = factory->CreateBody();
    for (QRVBody* wire : wires)
      for (QRVDomain* domain : wire->GetDomains()) shape->AddDomain(*domain);
    return shape;
  }
  static bool Carries(const QRVIMapTransformation_var& map, QRVBody* body) {
    for (QRVCell* edge : body->GetAllCells(1))
      if (!map->GetAttachedCells().Contains(edge)) return false;
    return true;
  }
};

TEST_F(ShapeTransformations, EachDomainTakesTheMapOfTheFacesItLiesOn) {
  QRVBody *onPlate = SegmentOn(plate), *onBend = SegmentOn(bend);
  auto tools = Tools();
  ASSERT_EQ(tools.AddTransformationToShape(Shape({onPlate, onBend}), 0), S_OK);
  EXPECT_TRUE(Carries(rigid, onPlate));
  EXPECT_TRUE(Carries(cylindric, onBend));
  EXPECT_FALSE(tools.GetWarningForDesynchro()) << "planes and cylinders map back exactly";
  EXPECT_TRUE(tools.GetWarningForShapeDeformation()) << "a bend's map bends the shape";

  auto planeOnly = Tools();
  ASSERT_EQ(planeOnly.AddTransformationToShape(Shape({SegmentOn(plate)}), 0), S_OK);
  EXPECT_FALSE(planeOnly.GetWarningForShapeDeformation() || planeOnly.GetWarningForDesynchro());
}

TEST_F(ShapeTransformations, AtOldLevelsAShapeMayNotStraddleABendAndAWall) {
  AtOldLevel();
  QRVBody *onPlate = SegmentOn(plate), *onBend = SegmentOn(bend);
  auto tools = Tools();
  EXPECT_EQ(tools.AddTransformationToShape(Shape({onPlate, onBend}), 0), E_FAIL);
  EXPECT_FALSE(rigid->GetAttachedCells().Contains(onPlate->GetAllCells(1)[1])) << "nothing is attached";
  EXPECT_EQ(tools.AddTransformationToShape2(Shape({onPlate, onBend}), 0), E_FAIL);
  ASSERT_EQ(tools.AddTransformationToShape(Shape({onPlate, onBend}), 1), S_OK)
      << "unless the check is skipped";
  EXPECT_TRUE(Carries(rigid, onPlate) && Carries(cylindric, onBend));
}

TEST_F(ShapeTransformations, AStampMapsOnlyPlanarFacesAndSharesNoShapeWithOthersAtNewLevels) {
  QRVIMapTransformation_var stamp = maps->CreateForeignMap(new FlangeData);
  ASSERT_TRUE(stamp);
  rigid->Detach(plate);
  stamp->Attach(plate);
  EXPECT_EQ(Tools().AddTransformationToShape(Shape({SegmentOn(plate)}), 0), S_OK)
      << "a stamp on a planar face";
  EXPECT_EQ(Tools().AddTransformationToShape(Shape({SegmentOn(plate), SegmentOn(bend)}), 0), E_FAIL)
      << "a stamp with a bend";

  AtOldLevel();
  EXPECT_EQ(Tools().AddTransformationToShape(Shape({SegmentOn(plate), SegmentOn(bend)}), 0), E_FAIL)
      << "a bend with a stamp";
  cylindric->Detach(bend);
  stamp->Attach(bend);
  EXPECT_EQ(Tools().AddTransformationToShape(Shape({SegmentOn(bend)}), 0), E_FAIL) << "a stamp on a bend";
}

TEST_F(ShapeTransformations, AFaceThatMapsNeitherAsAPlaneNorAsACylinderWarns) {
  // A face of the support on a torus about z, beside the plate.
  QRVFace* torus = sheet.solid->CreateFace();
  torus->SetSurface(
      *factory->CreateTorus(QRVMathAxis(QRVMathPoint(0, 0, -50), QRVMathI, QRVMathJ, QRVMathK), 20, 5), 1);
  QRVShell* shell = sheet.solid->CreateShell();
  shell->AddCell(*torus);
  sheet.solid->AddDomain(*shell);
  QRVBody* onTorus = Polyline(*factory, {{25, 0, -50}, {0, 25, -50}});
  onTorus->GetAllCells(1)[1]->AddCarrier(*torus);
  auto tools = Tools();
  ASSERT_EQ(tools.AddTransformationToShape(Shape({onTorus}), 0), S_OK);
  EXPECT_TRUE(tools.GetWarningForDesynchro());
}

TEST_F(ShapeTransformations, AShapeFaceWithoutSupportTakesTheMapOfANeighbourThatGotOne) {
  // Two squares on the plate sharing the edge x = 10; only the outer edges of the first lie on the plate.
  QRVBody* squares = Grid(2, 1, 10);
  QRVFace* first = FaceAt(*squares, {5, 5, 0});
  QRVFace* second = FaceAt(*squares, {15, 5, 0});
  for (QRVCell* edge : first->GetAllCells(1))
    if (!second->GetAllCells(1).Contains(edge)) edge->AddCarrier(*plate);
  auto tools = Tools();
  ASSERT_EQ(tools.AddTransformationToShape2(squares, 0), S_OK);
  EXPECT_TRUE(rigid->GetAttachedCells().Contains(first));
  EXPECT_TRUE(rigid->GetAttachedCells().Contains(second)) << "from its neighbour";
  EXPECT_FALSE(tools.GetWarningForShapeDeformation());
}

}  // namespace
