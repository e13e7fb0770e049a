// The geometry of a predefined relief on the part P: the bend axes that its supports give, where they
// cross, and the circle drawn about that point.
#include <memory>
#include <tuple>
#include <utility>

#include "QRVGeoFactory.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVIZLP_BendResults.h"
#include "QRVKBWJournalList.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "ReliefFixture.h"

TEST_F(ReliefOnPartP, EachFlangeGivesItsBendAxisHalfwayAcrossItsFlatZone) {
  p.k = 0.400515;
  QRVGeoFactory* factory = part.Host().Factory();
  ASSERT_TRUE(factory);
  for (const auto& [flange, fixed, along] : {std::tuple{flangeA, 0, 1}, std::tuple{flangeB, 1, 0}}) {
    QRVBody_var axis;
    ASSERT_EQ(QRVIZLP_BendResults_var(flange.Get())->GetAxisBody(nullptr, factory, axis), S_OK);
    ASSERT_TRUE(axis);
    for (QRVCell* cell : axis->GetAllCells(0)) {
      const QRVMathPoint point = static_cast<QRVVertex*>(cell)->GetPoint()->GetMathPoint();
      const double coordinates[3] = {point.GetX(), point.GetY(), point.GetZ()};
      EXPECT_NEAR(coordinates[fixed], (fixed ? 60 : 100) + p.HalfZone(), 1e-6);
      EXPECT_NEAR(coordinates[2], 0, 1e-6);
      (void)along;
    }
  }
}

// The axes of the two flanges stop short of each other; extended, they cross at (100 + a, 60 + a). The
// centre is a point of its own, which outlives the extended wires that are removed once it is found.
TEST_F(ReliefOnPartP, AutomaticCentreIsANewPointWhereTheExtendedAxesCross) {
  p.k = 0.400515;
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  ASSERT_EQ(part.Update(), "");
  QRVISpecObject_var profile;
  ASSERT_EQ(relief->GetReliefProfile(profile), S_OK);
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  ASSERT_TRUE(predefined);
  QRVBody_var plane;
  ASSERT_EQ(predefined->CreateProfilePlaneBody(plane), S_OK);

  QRVSm_CornerRelief_BuildData data;
  QRVSm_CornerRelief_BuildTools tools;
  data.geoFactory = part.Host().Factory();
  data.profileSpec = profile;
  QRVKBWJournalList journal;
  QRVTopData topData(nullptr, &journal);
  part.Host().Factory()->Collect();
  const int bodies = part.Host().Factory()->GetObjectCount(QRVTypeCode::Body);
  QRVPoint_var centre;
  ASSERT_EQ(tools.ComputeAutomaticCenter(data, predefined.Get(), plane, &topData, centre), S_OK);
  ASSERT_TRUE(centre);
  part.Host().Factory()->Collect();
  EXPECT_EQ(part.Host().Factory()->GetObjectCount(QRVTypeCode::Body), bodies);
  EXPECT_TRUE(part.Host().Factory()->IsKnown(centre.Get()));
  const QRVMathPoint at = centre->GetMathPoint();
  EXPECT_NEAR(at.GetX(), 103.770720, 1e-6);
  EXPECT_NEAR(at.GetY(), 63.770720, 1e-6);
}

// Only the circle has a body of its own; a predefined profile of another type gives no flat shape.
TEST_F(ReliefOnPartP, FlatReliefShapeIsTheCircleOnTheSheetAndNoneForAnotherPredefinedType) {
  const QRVISmCornerRelief_var relief = AddRelief(flangeA, flangeB);
  ASSERT_TRUE(relief);
  ASSERT_EQ(part.Update(), "");
  QRVSm_CornerRelief_BuildTools tools;
  QRVBody_var shape;
  ASSERT_EQ(tools.ComputeFlatReliefShape(QRVISpecObject_var(relief.Get()), shape), S_OK);
  ASSERT_TRUE(shape);
  EXPECT_GE(shape->GetCellCount(1), 1);
  for (QRVCell* cell : shape->GetAllCells(0)) {
    const QRVMathPoint at = static_cast<QRVVertex*>(cell)->GetPoint()->GetMathPoint();
    EXPECT_NEAR(at.DistanceTo({103.770720, 63.770720, at.GetZ()}), 6, 1e-6);
  }
  for (int type : {2, 3}) {
    ASSERT_EQ(PredefinedOf(relief)->SetType(type), S_OK);
    EXPECT_EQ(tools.ComputeFlatReliefShape(QRVISpecObject_var(relief.Get()), shape), E_FAIL) << type;
    EXPECT_FALSE(shape) << type;
  }
}

namespace {

QRVBody_var LineBody(QRVGeoFactory* factory, const QRVMathPoint& from, const QRVMathPoint& to) {
  QRVCurve* line = factory->CreateLine(from, to);
  QRVTopData topData;
  const std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(factory, &topData, 1, &line));
  wire->Run();
  return wire->GetResult();
}

}  // namespace

// From sheet-metal level 128 a support's axis is the line parallel to one of its characteristic curves,
// halfway to another: here the two tangent lines of the flat zone of A, x = 100 and x = 100 + 2a, which
// give its axis x = 100 + a whichever of the two is taken first.
TEST_F(ReliefOnPartP, MiddleLineIsTheParallelHalfwayToTheOtherCurve) {
  p.k = 0.400515;
  QRVGeoFactory* factory = part.Host().Factory();
  const double a = p.HalfZone();
  const QRVBody_var near = LineBody(factory, {100, 0, 0}, {100, 60, 0});
  const QRVBody_var far = LineBody(factory, {100 + 2 * a, 0, 0}, {100 + 2 * a, 60, 0});
  ASSERT_TRUE(near && far);
  QRVPlane* plane = factory->CreatePlane({100, 0, 0}, {100, 60, 0}, {100 + 2 * a, 0, 0});
  for (const auto& [first, second] : {std::pair{near, far}, std::pair{far, near}}) {
    QRVSm_CornerRelief_BuildData data;
    QRVSm_CornerRelief_BuildTools tools;
    data.geoFactory = factory;
    data.configuration = QRVMake<QRVSoftwareConfiguration>().Detach();
    QRVBody_var axis;
    ASSERT_EQ(tools.ComputeMiddleLine(data, first, second, plane, axis), S_OK);
    ASSERT_TRUE(axis);
    ASSERT_EQ(axis->GetCellCount(0), 2);
    for (QRVCell* cell : axis->GetAllCells(0)) {
      const QRVMathPoint at = static_cast<QRVVertex*>(cell)->GetPoint()->GetMathPoint();
      EXPECT_NEAR(at.GetX(), 100 + a, 1e-6);
      EXPECT_NEAR(at.GetZ(), 0, 1e-6);
    }
    // Without a configuration there is no line.
    data.configuration->Release();
    data.configuration = nullptr;
    EXPECT_EQ(tools.ComputeMiddleLine(data, first, second, plane, axis), E_FAIL);
    EXPECT_FALSE(axis);
  }
}
