// A corner relief on surfacic flanges tells them of its activation, deactivation and deletion when its
// first support option is set, and only then; any other support is passed over.
#include "BehavioursFixture.h"
#include "QRVIDescendants.h"
#include "QRVTopologyChecks.h"

namespace {

using Activation = ReliefBehaviours;

QRVIMechanicalProperties_var Mechanical(const QRVISmCornerRelief_var& relief) {
  return QRVIMechanicalProperties_var(relief.Get());
}

TEST_F(Activation, TellsItsSurfacicFlangesWhenTheOptionIsSet) {
  const QRVISmCornerRelief_var relief = AddRelief(SurfacicFlange("S1"), SurfacicFlange("S2"));
  Options(relief, {1, 0});
  const QRVIMechanicalProperties_var mechanical = Mechanical(relief);
  ASSERT_TRUE(mechanical);
  mechanical->InActivate();
  EXPECT_EQ(mechanical->IsInactive(), 1);
  mechanical->Activate();
  EXPECT_EQ(mechanical->IsInactive(), 0);
  EXPECT_EQ(SurfacicNotices(), (std::vector<std::string>{"-S1", "-S2", "+S1", "+S2"}));

  SurfacicNotices().clear();
  const LifeCycleObject_var life(relief.Get());
  ASSERT_TRUE(life);
  life->remove();
  EXPECT_TRUE(life->IsDeleted());
  EXPECT_EQ(SurfacicNotices(), (std::vector<std::string>{"-S1", "-S2"}));
}

TEST_F(Activation, TellsNoFlangeWithoutTheOption) {
  const QRVISmCornerRelief_var relief = AddRelief(SurfacicFlange("S1"), SurfacicFlange("S2"));
  Options(relief, {0, 1});
  Mechanical(relief)->InActivate();
  EXPECT_EQ(Mechanical(relief)->IsInactive(), 1);
  Mechanical(relief)->Activate();
  LifeCycleObject_var(relief.Get())->remove();
  EXPECT_TRUE(SurfacicNotices().empty());
}

// A relief with one option on a surfacic flange and a plain flange tells the surfacic one alone; one
// whose options were never set still goes, telling nobody.
TEST_F(Activation, PassesOverSupportsThatAreNoSurfacicFlanges) {
  const QRVISmCornerRelief_var relief = AddRelief(SurfacicFlange("S1"), flangeB);
  Options(relief, {1});
  Mechanical(relief)->InActivate();
  EXPECT_EQ(SurfacicNotices(), (std::vector<std::string>{"-S1"}));

  SurfacicNotices().clear();
  const QRVISmCornerRelief_var unset = AddRelief(SurfacicFlange("S3"), SurfacicFlange("S4"));
  const LifeCycleObject_var life(unset.Get());
  life->remove();
  EXPECT_TRUE(life->IsDeleted());
  EXPECT_TRUE(SurfacicNotices().empty());
}

// The activity of a corner relief is its own: deactivated, its results pass the sheet through.
TEST_F(Activation, ADeactivatedReliefCutsNothing) {
  const QRVISmCornerRelief_var relief = AddReliefOnAB();
  ASSERT_EQ(part.Update(), "");
  const double cutFlat = QRVBodyVolume(*part.Flat());
  Mechanical(relief)->InActivate();
  ASSERT_EQ(part.Update(), "");
  EXPECT_GT(QRVBodyVolume(*part.Flat()), cutFlat + 1);
  Mechanical(relief)->Activate();
  ASSERT_EQ(part.Update(), "");
  EXPECT_NEAR(QRVBodyVolume(*part.Flat()), cutFlat, 1e-6);
}

}  // namespace
