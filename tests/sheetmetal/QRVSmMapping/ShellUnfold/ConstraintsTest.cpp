// The constraint edges of the shell unfold on the bracket's neutral fibre: after the exact unfolder, an
// edge to move carried 7 up by its map takes the whole flat pattern onto the target plane z = 7; a result
// already in place with its edge to fix stays where it is; the input check finds the image wires in the
// target plane, and their samples number what the environment asks, at least 10.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "InAProcessOfItsOwn.h"
#include "QRVKBWOutput.h"
#include "QRVMapFactory.h"
#include "ShellUnfoldFixtures.h"

namespace {

constexpr double BracketLength = 50 + 30 + 4.8 * Pi / 2, BracketArea = BracketLength * 40;

class ShellUnfoldConstraints : public ShellUnfoldTest {
 protected:
  void SetUp() override {
    bracket = LBracket();
    wall = FaceAt(*bracket, {25, 20, 0});
    outer = EdgeBetween(*bracket, {50, 0, 0}, {50, 40, 0});
    normal = wall->GetOwnNormal(wall->GetOwnParam());
  }
  // The outer edge carried up by 7 along the wall's normal, onto the plane there.
  std::unique_ptr<QRVZLPTopShellUnfold> Lifted() {
    const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
    lift = container->CreateMapTransformation(QRVMapRigidType);
    lift->SetPlacement(QRVMathTransformation(7 * normal));
    auto op = Unfold(bracket);
    op->SetTargetPlane(QRVMathPlane(QRVMathPoint(25, 20, 0) + 7 * normal, normal));
    op->SetEdgesToMove({outer}, {lift.Get()});
    return op;
  }
  static std::string Lines(const std::function<void(QRVKBWOutput&)>& write) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    write(output);
    return text.str();
  }

  // The samples of the chains, after the input check has built them.
  static void ExpectSamples(QRVZLPTopShellUnfold& op, int expected) {
    l_QRVZLPTopShellUnfold& letter = Letter(op);
    const std::string checked = Lines([&](QRVKBWOutput& out) { letter.CheckInput(out); });
    EXPECT_NE(checked.find("OK :  The image wires are in the target plane "), std::string::npos) << checked;
    const std::string dumped = Lines([&](QRVKBWOutput& out) { letter.DumpOutput(out); });
    EXPECT_NE(dumped.find("Wires To Move : 1"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("Discretization Bodies : " + std::to_string(expected)), std::string::npos)
        << dumped;
    EXPECT_NE(dumped.find("Image Discretization Bodies : " + std::to_string(expected)), std::string::npos);
  }

  QRVBody* bracket = nullptr;
  QRVFace* wall = nullptr;
  QRVEdge* outer = nullptr;
  QRVMathVector normal;
  QRVIMapTransformation_var lift;
};

// Free-form computation off keeps the exact unfolder, which takes no chains: the operator moves its
// result so that the outer edge lands on its image.
TEST_F(ShellUnfoldConstraints, AnEdgeToMoveTakesTheExactResultOntoItsImage) {
  const auto op = Lifted();
  op->SetFreeFormComputation(0);
  ASSERT_EQ(Ran(*op), "");
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(AllPlanar(*flat));
  EXPECT_NEAR(Area(flat), BracketArea, 1e-3);
  EXPECT_NEAR(Extent(*flat, {1, 0, 0}), BracketLength, 1e-4);
  for (QRVCell* vertex : flat->GetAllCells(0))
    EXPECT_NEAR((vertex->GetOwnPoint() - QRVMathPoint(0, 0, 0)) * normal, 7, 1e-6);
  EXPECT_NE(EdgeBetween(*flat, QRVMathPoint(50, 0, 0) + 7 * normal, QRVMathPoint(50, 40, 0) + 7 * normal),
            nullptr);
  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  EXPECT_EQ(maps.Size(), 3);
  for (QRVIMapTransformation* map : maps) {
    if (map->IsKindOf(QRVMapRigidType) && map->GetAttachedCells().Contains(wall)) {
      EXPECT_LT(
          (map->GetPlacement() * QRVMathPoint(25, 20, 0)).DistanceTo(QRVMathPoint(25, 20, 0) + 7 * normal),
          1e-6)
          << "the wall's map takes the motion of the edge on it";
    }
    map->Release();
  }
}

// The flange's road: the free-form unfolder takes the chain itself and lands it on its image.
TEST_F(ShellUnfoldConstraints, AnEdgeToMoveLandsTheFreeFormResultOnItsImage) {
  const auto op = Lifted();
  op->SetFreeFormComputation(1);
  ASSERT_EQ(Ran(*op), "");
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(AllPlanar(*flat));
  EXPECT_NEAR(Area(flat), BracketArea, 1e-2);
  for (QRVCell* vertex : flat->GetAllCells(0))
    EXPECT_NEAR((vertex->GetOwnPoint() - QRVMathPoint(0, 0, 0)) * normal, 7, 1e-3);
  EXPECT_NE(EdgeBetween(*flat, QRVMathPoint(50, 0, 0) + 7 * normal, QRVMathPoint(50, 40, 0) + 7 * normal),
            nullptr);
  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  EXPECT_EQ(maps.Size(), 3);
  for (QRVIMapTransformation* map : maps) {
    EXPECT_TRUE(map->IsKindOf(QRVMapDevelopType));
    map->Release();
  }
}

TEST_F(ShellUnfoldConstraints, AResultAlreadyInPlaceStaysWhereItIs) {
  const auto op = Unfold(bracket);
  op->SetFreeFormComputation(0);
  op->SetTargetPlane(QRVMathPlane({25, 20, 0}, normal));
  op->SetEdgesToFix({outer});
  ASSERT_EQ(Ran(*op), "");
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_NEAR(Extent(*flat, {0, 0, 1}), 0, 1e-9);
  EXPECT_NE(EdgeBetween(*flat, {50, 0, 0}, {50, 40, 0}), nullptr);
  EXPECT_NE(FaceAt(*flat, {25, 20, 0}), nullptr);
}

// Images carried 7 up do not lie in a target plane left on the folded wall, and an operator with no body
// has nothing to prepare.
TEST_F(ShellUnfoldConstraints, TheInputCheckFindsImageWiresOffTheTargetPlane) {
  const auto op = Lifted();
  op->SetFreeFormComputation(1);
  op->SetTargetPlane(QRVMathPlane({25, 20, 0}, normal));
  std::string checked;
  checked = Lines([&](QRVKBWOutput& out) { EXPECT_EQ(Letter(*op).CheckInput(out), 2); });
  EXPECT_NE(checked.find("KO :  The image wires aren't in the target plane "), std::string::npos) << checked;

  l_QRVZLPTopShellUnfold empty(factory.Get(), topData);
  checked = Lines([&](QRVKBWOutput& out) { empty.CheckInput(out); });
  EXPECT_NE(checked.find(" l_QRVZLPTopShellUnfold::RunInit() fialure "), std::string::npos) << checked;
}

TEST_F(ShellUnfoldConstraints, TooFewSamplesAskedGiveTen) {
  // The count is read once per process.
  InAProcessOfItsOwn([this] {
    setenv("ZLPTopShellUnfoldNbDiscretization", "3", 1);
    const auto op = Lifted();
    op->SetFreeFormComputation(1);
    ExpectSamples(*op, 10);
  });
}

TEST_F(ShellUnfoldConstraints, TheSamplesNumberWhatTheEnvironmentAsks) {
  // The count is read once per process.
  InAProcessOfItsOwn([this] {
    setenv("ZLPTopShellUnfoldNbDiscretization", "25", 1);
    const auto op = Lifted();
    op->SetFreeFormComputation(1);
    ExpectSamples(*op, 25);
  });
}

}  // namespace
