// What manufacturing and drawing read of a corner relief on the part P.
#include <cmath>

#include "BehavioursFixture.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVIStmCornerRelief.h"

namespace {

constexpr double halfZone = 3.770720;

using Technological = ReliefBehaviours;

QRVIStmCornerRelief_var Tech(const QRVISmCornerRelief_var& relief) {
  return QRVIStmCornerRelief_var(relief.Get());
}

// With the factory's defaults the centre is computed where the axis lines of the two bend zones cross.
TEST_F(Technological, ReadsTheDefaultReliefAndItsComputedCentre) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  ASSERT_EQ(part.Update(), "");
  const QRVIStmCornerRelief_var tech = Tech(relief);
  ASSERT_TRUE(tech);

  int type = -1;
  EXPECT_EQ(tech->GetReliefType(type), S_OK);
  EXPECT_EQ(type, QRVIStmCornerRelief::ComputedCenter);
  QRVPoint_var centre;
  ASSERT_EQ(tech->GetCenterPoint(centre), S_OK);
  ASSERT_TRUE(centre);
  EXPECT_LT(centre->GetMathPoint().DistanceTo({100 + halfZone, 60 + halfZone, 0}), 1e-5)
      << centre->GetMathPoint().GetX() << " " << centre->GetMathPoint().GetY();
  QRVPoint_var position;
  EXPECT_EQ(tech->GetPositionPoint(position), E_FAIL);
  EXPECT_FALSE(position);

  QRVListValQRVIMmiMechanicalFeature_var supports;
  EXPECT_EQ(tech->GetSupports(supports), S_OK);
  ASSERT_EQ(supports.Size(), 2);
  EXPECT_EQ(QRVISpecObject_var(supports[1].Get()), flangeA);
  EXPECT_EQ(QRVISpecObject_var(supports[2].Get()), flangeB);

  QRVBody_var body;
  EXPECT_EQ(tech->GetReliefBody(body), S_OK);
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->GetAllCells(1).IsEmpty());
  QRVIMmiMechanicalFeature_var sketch;
  EXPECT_EQ(tech->GetUserSketch(sketch), E_FAIL);
}

TEST_F(Technological, ReadsTheCentreThatTheUserGave) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  CentreAt(relief, PointsAt({{100, 60}}));
  const QRVIStmCornerRelief_var tech = Tech(relief);
  int type = -1;
  EXPECT_EQ(tech->GetReliefType(type), S_OK);
  EXPECT_EQ(type, QRVIStmCornerRelief::GivenCenter);
  QRVPoint_var position;
  ASSERT_EQ(tech->GetPositionPoint(position), S_OK);
  EXPECT_LT(position->GetMathPoint().DistanceTo({100, 60, 0}), 1e-9);
}

// Two position elements make no given centre; one element of two points gives the type but no point.
TEST_F(Technological, AGivenCentreIsOneElementOfOnePoint) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIStmCornerRelief_var tech = Tech(relief);
  QRVListValQRVISpecObject_var two;
  two.Append(PointsAt({{100, 60}}));
  two.Append(PointsAt({{90, 50}}));
  ASSERT_EQ(PredefinedOf(relief)->SetPositionsSpecs(two), S_OK);
  int type = -1;
  EXPECT_EQ(tech->GetReliefType(type), S_OK);
  EXPECT_EQ(type, QRVIStmCornerRelief::ComputedCenter);
  QRVPoint_var position;
  EXPECT_EQ(tech->GetPositionPoint(position), E_FAIL);

  CentreAt(relief, PointsAt({{100, 60}, {90, 50}}));
  EXPECT_EQ(tech->GetReliefType(type), S_OK);
  EXPECT_EQ(type, QRVIStmCornerRelief::GivenCenter);
  EXPECT_EQ(tech->GetPositionPoint(position), E_FAIL);
  EXPECT_FALSE(position);
}

// Predefined types 2 and 3 have no relief type, and neither has a user profile without sketch, which
// also has no computed centre.
TEST_F(Technological, UndefinedReliefsAnswerTypeZero) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIStmCornerRelief_var tech = Tech(relief);
  for (int predefined : {2, 3}) {
    ASSERT_EQ(PredefinedOf(relief)->SetType(predefined), S_OK);
    int type = -1;
    EXPECT_EQ(tech->GetReliefType(type), E_FAIL);
    EXPECT_EQ(type, QRVIStmCornerRelief::Undefined);
  }

  ASSERT_EQ(QRVIZLP_Factory_var(part.Host().Container())
                ->CreateUserReliefProfile(QRVISpecObject_var(relief.Get()), part.Host().Part()),
            S_OK);
  ASSERT_TRUE(QRVISmReliefProfile_User_var(ProfileOf(relief).Get()));
  int type = -1;
  EXPECT_EQ(tech->GetReliefType(type), E_FAIL);
  EXPECT_EQ(type, QRVIStmCornerRelief::Undefined);
  QRVIMmiMechanicalFeature_var sketch;
  EXPECT_EQ(tech->GetUserSketch(sketch), E_FAIL);
  QRVPoint_var centre;
  EXPECT_EQ(tech->GetCenterPoint(centre), E_FAIL);
  EXPECT_FALSE(centre);
}

// Only a pair of options answers, by its first.
TEST_F(Technological, TellsTheSupportOptionOfAPairOnly) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  const QRVIStmCornerRelief_var tech = Tech(relief);
  struct Case {
    std::initializer_list<int> options;
    HRESULT code;
    bool set;
  };
  for (const Case& c : {Case{{1}, E_FAIL, false}, Case{{0, 1}, S_OK, false}, Case{{1, 0}, S_OK, true}}) {
    Options(relief, c.options);
    bool set = !c.set;
    EXPECT_EQ(tech->IsSupportsOptionSet(set), c.code);
    EXPECT_EQ(set, c.set);
  }
}

// Before any update the profile has no body of its own, and no flat shape is stored either.
TEST_F(Technological, HasNoReliefBodyBeforeItsFirstBuild) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  QRVBody_var body;
  EXPECT_EQ(Tech(relief)->GetReliefBody(body), E_FAIL);
  EXPECT_FALSE(body);
}

}  // namespace
