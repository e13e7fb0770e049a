// What the shell unfold refuses before it unfolds anything (a missing body, two shells, a face that only
// the free-form unfolder can lay flat, an initial cell or a tear edge of another body), and what its
// facade keeps between calls: the freeze mode, the distortion request, the references on the maps of the
// edges to move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QRVError.h"
#include "QRVMapFactory.h"
#include "QRVTopOpInError.h"
#include "ShellUnfoldFixtures.h"

namespace {

// The key of the error a run hands back, and how many diagnoses it holds.
struct Refusal {
  std::string key;
  int diagnoses = 0;
};
Refusal RunRefused(QRVZLPTopShellUnfold& op) {
  const QRVError_var error = op.Run();
  if (!error) return {};
  const auto* input = dynamic_cast<const QRVTopOpInError*>(error.Get());
  return {error->GetMsgKey(), input ? input->GetDiagnosisCount() : 0};
}

ULONG References(QRVIMapTransformation* map) {
  map->AddRef();
  return map->Release();
}

using ShellUnfoldInputs = ShellUnfoldTest;

TEST_F(ShellUnfoldInputs, ANullBodyOrFactoryIsRefusedAtCreation) {
  const auto refusal = [](const auto& create) -> std::string {
    try {
      create();
    } catch (const QRVException& thrown) {
      EXPECT_STREQ(thrown.Error()->GetMsgCatalog(), "QRVZLPTopOperator");
      EXPECT_NE(std::string(thrown.what()).find("one shell"), std::string::npos) << thrown.what();
      return thrown.Error()->GetMsgKey();
    }
    return "created";
  };
  EXPECT_EQ(refusal([&] { Unfold(nullptr); }), "QRVZLPTopOp_ERR_0001");
  EXPECT_EQ(refusal([&] { delete QRVCreateZLPTopShellUnfold(nullptr, topData, Plate(10, 10)); }),
            "QRVZLPTopOp_ERR_0001");
}

TEST_F(ShellUnfoldInputs, ABodyOfTwoShellsIsRefusedByTheRun) {
  QRVBody* body = Plate(10, 10);
  body->AddDomain(*Plate(10, 10, 5)->GetDomain(1));
  const auto op = Unfold(body);
  EXPECT_EQ(RunRefused(*op).key, "QRVZLPTopOp_ERR_0001");
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(op->IsRuledShell(), 0);
}

// With free-form computation off, a face of a torus gives its own anomaly; allowed, it is no refusal.
TEST_F(ShellUnfoldInputs, AFaceNoRulingSweepsNeedsTheFreeFormUnfolder) {
  const auto op = Unfold(TorusPatch());
  op->SetFreeFormComputation(0);
  const Refusal refusal = RunRefused(*op);
  EXPECT_EQ(refusal.key, "QRVZLPTopOp_ERR_0011");
  EXPECT_EQ(refusal.diagnoses, 1);
  EXPECT_EQ(op->IsRuledShell(), 0);
}

// An initial cell and a tear edge must be cells of the shell; each one outside gives its anomaly.
TEST_F(ShellUnfoldInputs, CellsOfAnotherBodyAreRefused) {
  struct Case {
    const char* what;
    const char* key;
  };
  for (const Case& c : {Case{"face", "QRVZLPTopOp_ERR_0014"}, Case{"edge", "QRVZLPTopOp_ERR_0014"},
                        Case{"vertex", "QRVZLPTopOp_ERR_0014"}, Case{"tear", "QRVZLPTopOp_ERR_0015"}}) {
    QRVBody* other = Plate(20, 20);
    const auto op = Unfold(Plate(50, 40));
    QRVEdge* edge = EdgesOf(*other)[0];
    const std::string what = c.what;
    if (what == "face") op->SetInitialLocation(nullptr, nullptr, FacesOf(*other)[0]);
    if (what == "edge") op->SetInitialLocation(nullptr, edge, nullptr);
    if (what == "vertex") op->SetInitialLocation(edge->GetVertex(QRVEdge::Start), nullptr, nullptr);
    if (what == "tear") op->AddTearEdge(edge);
    const Refusal refusal = RunRefused(*op);
    EXPECT_EQ(refusal.key, c.key) << c.what;
    EXPECT_EQ(refusal.diagnoses, 1) << c.what;
  }
}

// A wire that misses the plate cuts nothing and leaves no body to unfold: the run says so, whether the
// wire is a tear wire or the reference wire.
TEST_F(ShellUnfoldInputs, AWireThatCutsNothingLeavesNoBodyAndIsRefused) {
  for (const bool reference : {false, true}) {
    SCOPED_TRACE(reference);
    QRVBody* plate = Plate(50, 40);
    QRVBody* away = Polyline(*factory, {{10, 0, 30}, {10, 40, 30}});
    const auto op = Unfold(plate);
    if (reference) {
      QRVBody* point = factory->CreateBody();
      QRVDomain* domain = point->CreateDomain(0);
      domain->AddCell(*EdgesOf(*away)[0]->GetVertex(QRVEdge::Start));
      point->AddDomain(*domain);
      op->SetInvariantPoint(point, away, 1, 0, 0);
    } else {
      op->SetTearWires({away});
    }
    EXPECT_EQ(RunRefused(*op).key, "QRVZLPTopOp_ERR_0001");
    EXPECT_EQ(op->GetResult(), nullptr);
  }
}

TEST_F(ShellUnfoldInputs, TheRulesOfTheFrustumAndOfTheBracketAreRuledShells) {
  EXPECT_EQ(Unfold(Frustum())->IsRuledShell(), 1);
  EXPECT_EQ(Unfold(LBracket())->IsRuledShell(), 1);
  EXPECT_EQ(Unfold(TorusPatch())->IsRuledShell(), 0);
}

TEST_F(ShellUnfoldInputs, TheUnfoldFreezesWhatItMakesAndLeavesItsInputAlone) {
  QRVBody* bracket = LBracket();
  const std::vector<QRVFace*> faces = FacesOf(*bracket);
  const double area = Area(bracket);
  const auto op = Unfold(bracket);
  EXPECT_EQ(Letter(*op).GetFreezeMode(), QRVBodyFreezeOn);
  ASSERT_EQ(Ran(*op), "");
  EXPECT_NE(op->GetResult(), bracket);
  EXPECT_EQ(FacesOf(*bracket), faces);
  EXPECT_NEAR(Area(bracket), area, 1e-9);
  EXPECT_NEAR(Extent(*bracket, {0, 0, 1}), 34.8, 1e-9) << "the folded bracket stays folded";
}

TEST_F(ShellUnfoldInputs, WithoutFaceMapsTheRunHandsNoneOver) {
  const auto op = Unfold(LBracket());
  EXPECT_EQ(op->SetComputeFaceTransformations(0), 0);
  ASSERT_EQ(Ran(*op), "");
  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  EXPECT_TRUE(maps.IsEmpty());
  EXPECT_NE(op->GetResult(), nullptr);
}

TEST_F(ShellUnfoldInputs, WithdrawingTheFreeFormUnfolderWithdrawsTheDistortion) {
  const auto op = Unfold(Plate(10, 10));
  op->SetFreeFormComputation(1);
  op->SetDistortionComputation(0);
  op->SetFreeFormComputation(0);
  double least = -1, greatest = -1, mean = -1;
  EXPECT_EQ(op->GetDistortion(least, greatest, mean), 1);
  EXPECT_EQ(least, -1);
}

TEST_F(ShellUnfoldInputs, EdgesToMoveHoldOneReferenceOnEachOfTheirMapsUntilReplaced) {
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var first = container->CreateMapTransformation(QRVMapRigidType);
  QRVIMapTransformation_var second = container->CreateMapTransformation(QRVMapRigidType);
  QRVBody* plate = Plate(10, 10);
  const QRVListPtrQRVCell edges{EdgesOf(*plate)[0]};
  const ULONG alone = References(first);
  {
    const auto op = Unfold(plate);
    op->SetEdgesToMove(edges, {first.Get()});
    EXPECT_EQ(References(first), alone + 1);
    op->SetEdgesToMove(edges, {second.Get()});
    EXPECT_EQ(References(first), alone);
    EXPECT_EQ(References(second), alone + 1);
  }
  EXPECT_EQ(References(second), alone);
}

TEST_F(ShellUnfoldInputs, AFacadeWithoutLetterDoesNothingAndAnswersNoStatus) {
  QRVCXZLPTopShellUnfold facade(factory.Get(), topData, nullptr);
  facade.SetFreeFormComputation(1);
  facade.AddTearEdge(nullptr);
  double a = 0, b = 0, c = 0;
  int count = 0;
  EXPECT_EQ(facade.GetDistortion(a, b, c), 1);
  EXPECT_EQ(facade.GetUnfolderResultA(1, a), 1);
  EXPECT_EQ(facade.GetUnfolderResultB(1, a, b), 1);
  EXPECT_EQ(facade.GetUnfolderResultC(1, count, a), 1);
  EXPECT_EQ(facade.GetNbCandidatesToTear(), 0);
  EXPECT_EQ(facade.SetTargetPlane(QRVMathPlane()), nullptr);
  EXPECT_EQ(facade.Run(), nullptr);
  EXPECT_EQ(facade.GetResult(), nullptr);
}

}  // namespace

namespace {

// The frustum closed by the disc of its top rim: each face develops, but the rim is a curved crease
// across which no flat shell holds together.
QRVBody* CloseByTopDisc(QRVGeoFactory& factory, QRVBody* frustum) {
  auto* shell = static_cast<QRVShell*>(frustum->GetDomain(1));
  QRVFace* disc = frustum->CreateFace();
  disc->SetSurface(*factory.CreatePlane(QRVMathPlane({0, 0, 48}, {0, 0, 1})), 1);
  QRVLoop* rim = frustum->CreateLoop();
  for (QRVEdge* edge : EdgesOf(*frustum))
    if (std::abs(edge->GetOwnPoint().GetZ() - 48) < 1e-9) {
      short sign = 1;
      for (QRVFace* face : FacesOf(*frustum))
        for (const QRVLoop* loop : face->GetLoops())
          if (face != disc && loop->Locate(edge, &sign)) sign = static_cast<short>(-sign);
      rim->AddCell(*edge, sign);
    }
  disc->AddLoop(*rim);
  shell->AddCell(*disc, 1);
  return frustum;
}

// The exact unfolder refuses the closed frustum, naming the rim.
TEST_F(ShellUnfoldInputs, AShellTheExactUnfolderWouldTearApartIsNoRuledShell) {
  const auto op = Unfold(CloseByTopDisc(*factory, Frustum()));
  EXPECT_EQ(op->IsRuledShell(), 0);
  op->SetFreeFormComputation(0);
  const QRVError_var error = op->Run();
  ASSERT_TRUE(error);
  const auto* refusal = dynamic_cast<const QRVTopOpInError*>(error.Get());
  ASSERT_NE(refusal, nullptr) << error->GetNLSMessage().Std();
  QRVList<const QRVTopDiagnosis*> diagnoses;
  refusal->GetDiagnosisList(diagnoses);
  ASSERT_FALSE(diagnoses.IsEmpty());
  EXPECT_EQ(diagnoses[1]->GetKey(), QRVString("TopOpInTearingLeadsToNonConnexResult_ERR_7660"));
}

// Parts stored up to level 173 knew no tearing analysis: their ruled faces made a ruled shell.
TEST_F(ShellUnfoldInputs, UpToLevel173ATornShellOfRuledFacesIsRuled) {
  for (const auto& [level, ruled] : {std::pair{short(173), 1}, std::pair{short(174), 0}}) {
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
    EXPECT_EQ(Unfold(CloseByTopDisc(*factory, Frustum()))->IsRuledShell(), ruled) << level;
  }
}

}  // namespace
