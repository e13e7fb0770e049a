// The union of a wall with the sheet: a plate 100 x 50 x 2 and a box of the same section beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMsgCatalog.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmStreamFactory.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopPrism.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"
#include "QRVZLPBody.h"
#include "SheetFixtures.h"

namespace {

constexpr double kWidth = 50, kThickness = 2;

class Union : public ::testing::Test {
 protected:
  template <class Operator>
  static QRVBody* Made(Operator* made) {
    std::unique_ptr<Operator> op(made);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }
  // The block from..to along x, 0..50 along y and 0..2 along z, as the prism of its bottom skin.
  QRVBody* Block(double from, double to) {
    const QRVSurLimits limits(from, to, 0, kWidth);
    QRVBody* skin =
        Made(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
    return Made(QRVCreateTopPrism(factory.Get(), &quiet, skin, {0, 0, 1}, 0, kThickness));
  }
  double Area(QRVFace* face) {
    QRVZLPBody single(configuration.Get(), *factory, {face}, nullptr);
    return QRVBodyArea(*single.GetBody());
  }
  double Length(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetLength();
  }
  std::vector<QRVFace*> Typed(const QRVBody& body, QRVSmFaceType wanted) {
    std::vector<QRVFace*> faces;
    for (QRVFace* face : FacesOf(body)) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      if (type == wanted) faces.push_back(face);
    }
    return faces;
  }

  // The union of the plate with the box from..to, whose top and bottom are given.
  std::unique_ptr<QRVSmBooleanOperator> Boolean(double from, double to, bool withSheet = true) {
    box = Block(from, to);
    boxBottom = FaceAt(*box, {(from + to) / 2, 25, 0});
    boxTop = FaceAt(*box, {(from + to) / 2, 25, kThickness});
    std::unique_ptr<QRVSmBooleanOperator> op(
        QRVCreateSmBooleanOperator(factory.Get(), &topData, withSheet ? plate : nullptr, box));
    op->SetThickness(kThickness);
    op->SetTopBottomInformations({boxTop}, {boxBottom}, {}, {});
    return op;
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVTopData quiet{nullptr, nullptr};
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = Block(0, 100);
  QRVFace* plateBottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* plateTop = FaceAt(*plate, {50, 25, kThickness});
  QRVBody* box = nullptr;
  QRVFace *boxBottom = nullptr, *boxTop = nullptr;

  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(plateBottom, plateTop), S_OK);
  }
};

// What the run made: its status, lumps, volume, faces, warnings and junction.
struct Outcome {
  int status = -1;
  QRVBody* result = nullptr;
  std::vector<std::string> warnings;
  QRVBody* junction = nullptr;
};

class UnionRun : public Union {
 protected:
  // The bodies that the factory still holds once what nothing reaches is freed.
  int BodiesLeft() {
    factory->Collect();
    return factory->GetObjectCount(QRVTypeCode::Body);
  }
  Outcome RunIt(QRVSmBooleanOperator& op) {
    Outcome outcome;
    outcome.status = op.Run();
    outcome.result = op.GetResult();
    op.GetWarnings(outcome.warnings);
    outcome.junction = op.GetIntersection();
    return outcome;
  }
  // A plate and a box that share the face x = 100 make one sheet of their two volumes.
  void ExpectJoined(const Outcome& outcome) {
    EXPECT_EQ(outcome.status, 0);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->GetDomainCount(), 1);
    ExpectSoundSolid(*outcome.result, 14000);
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
    ASSERT_TRUE(outcome.junction);
    EXPECT_EQ(outcome.junction->GetDomainCount(), 1);
    EXPECT_NEAR(Length(outcome.junction), kWidth, 1e-9);
  }
  // The merged sheet: the two tops are one face of 7000 over one bottom face of 7000.
  void ExpectMerged(const Outcome& outcome) {
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(FacesOf(*outcome.result).size(), 6u);
    const std::vector<QRVFace*> tops = Typed(*outcome.result, QRVSmTopFace);
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_NEAR(Area(tops[0]), 7000, 1e-6);
    QRVFace* linked = nullptr;
    ASSERT_EQ(QRVSmExtractTools::GetLinkedFace(tops[0], linked), S_OK);
    ASSERT_TRUE(linked);
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(linked, type);
    EXPECT_EQ(type, QRVSmBottomFace);
    EXPECT_NEAR(Area(linked), 7000, 1e-6);
    EXPECT_TRUE(outcome.result->Contains(linked));
  }
};

TEST_F(UnionRun, ABoxAgainstThePlateJoinsItAndMergesTheFacesThatContinueEachOther) {
  auto op = Boolean(100, 140);
  const Outcome outcome = RunIt(*op);
  ExpectJoined(outcome);
  ExpectMerged(outcome);
  EXPECT_TRUE(op->GetNonSimplifiedCells().IsEmpty());
  EXPECT_TRUE(op->GetNonMergeableSheetFaces().IsEmpty());
}

// Given with its sides the other way round, the box meets the sheet at its bottom: the box is taken
// upside down, so that its top continues the plate's top.
TEST_F(UnionRun, ABoxGivenUpsideDownIsTurnedToTheSidesOfTheSheet) {
  box = Block(100, 140);
  boxBottom = FaceAt(*box, {120, 25, 0});
  boxTop = FaceAt(*box, {120, 25, kThickness});
  std::unique_ptr<QRVSmBooleanOperator> op(QRVCreateSmBooleanOperator(factory.Get(), &topData, plate, box));
  op->SetThickness(kThickness);
  op->SetTopBottomInformations({boxBottom}, {boxTop}, {}, {});
  const Outcome outcome = RunIt(*op);
  ExpectJoined(outcome);
  ExpectMerged(outcome);
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(boxTop, type);
  EXPECT_EQ(type, QRVSmTopFace);
}

TEST_F(UnionRun, WithoutSimplificationTheTwoTopsStayApartAndTyped) {
  auto op = Boolean(100, 140);
  op->SetNoSimplif();
  const Outcome outcome = RunIt(*op);
  ExpectJoined(outcome);
  EXPECT_EQ(FacesOf(*outcome.result).size(), 10u);
  std::vector<double> areas;
  for (QRVFace* top : Typed(*outcome.result, QRVSmTopFace)) areas.push_back(Area(top));
  std::sort(areas.begin(), areas.end());
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[0], 2000, 1e-6);
  EXPECT_NEAR(areas[1], 5000, 1e-6);
  // Each top keeps a bottom of its own under it.
  EXPECT_EQ(Typed(*outcome.result, QRVSmBottomFace).size(), 2u);
  EXPECT_TRUE(op->GetNonSimplifiedCells().IsEmpty());
}

// Bodies that do not meet, or that are told not to be intersected, are gathered uncut with a warning.
struct ApartCase {
  const char* name;
  double from, to;
  bool forceNoIntersection;
};
class Apart : public UnionRun, public ::testing::WithParamInterface<ApartCase> {};

TEST_P(Apart, TheBoxIsKeptBesideThePlateWithAWarning) {
  auto op = Boolean(GetParam().from, GetParam().to);
  if (GetParam().forceNoIntersection) op->ForceNoIntersection();
  const Outcome outcome = RunIt(*op);
  EXPECT_EQ(outcome.status, 0);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->GetDomainCount(), 2);
  ExpectSoundSolid(*outcome.result, 14000);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0],
            QRVMsgCatalog::BuildMessage("QRVSmBooleanOperator", "Union_Warning_Message1").Std());
  EXPECT_FALSE(outcome.warnings[0].empty());
  EXPECT_FALSE(outcome.junction);
  // The box's faces are typed from its lists all the same.
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(boxTop, type);
  EXPECT_EQ(type, QRVSmTopFace);
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(boxTop, linked);
  EXPECT_EQ(linked, boxBottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, Apart,
                         ::testing::Values(ApartCase{"OneApart", 101, 141, false},
                                           ApartCase{"TouchingButNotIntersected", 100, 140, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnionRun, ThePairwiseIntersectionFindsTheSameJunction) {
  auto op = Boolean(100, 140);
  op->ForceAllIntersection();
  const Outcome outcome = RunIt(*op);
  ExpectJoined(outcome);
  ExpectMerged(outcome);
}

// Told which faces cover each other, as a flat build tells it, the union extends the skins from them and
// joins the same sheet.
TEST_F(UnionRun, CoveredFacesGiveTheSameSheet) {
  auto op = Boolean(100, 140);
  op->SetCoveredFaces({plateTop}, {boxTop}, {FaceAt(*plate, {100, 25, 1})});
  const Outcome outcome = RunIt(*op);
  ExpectJoined(outcome);
  ExpectMerged(outcome);
}

// Where the sheet's side face at the junction is to be torn, the wall is not joined there: with no other
// junction edge left, the two are gathered uncut and the wall's face there is torn too.
TEST_F(UnionRun, ATearFaceAtTheJunctionKeepsTheWallApart) {
  auto op = Boolean(100, 140);
  QRVFace* plateEnd = FaceAt(*plate, {100, 25, 1});
  QRVFace* boxEnd = FaceAt(*box, {100, 25, 1});
  ASSERT_TRUE(plateEnd && boxEnd && plateEnd != boxEnd);
  op->SetTearFaces({plateEnd});
  const Outcome outcome = RunIt(*op);
  EXPECT_EQ(outcome.status, 0);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->GetDomainCount(), 2);
  ExpectSoundSolid(*outcome.result, 14000);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0],
            QRVMsgCatalog::BuildMessage("QRVSmBooleanOperator", "Union_Warning_Message1").Std());
  EXPECT_EQ(op->GetTearFacesList(), (QRVListPtrQRVCell{plateEnd, boxEnd}));
}

// A wall narrower than the border it meets leaves part of the sheet's side face uncovered, which the
// trim cannot join: the run fails and keeps no result.
TEST_F(UnionRun, AWallNarrowerThanTheBorderItMeetsGivesNoResult) {
  const QRVSurLimits limits(100, 140, 0, 30);
  QRVBody* skin =
      Made(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
  box = Made(QRVCreateTopPrism(factory.Get(), &quiet, skin, {0, 0, 1}, 0, kThickness));
  std::unique_ptr<QRVSmBooleanOperator> op(QRVCreateSmBooleanOperator(factory.Get(), &topData, plate, box));
  op->SetThickness(kThickness);
  op->SetTopBottomInformations({FaceAt(*box, {120, 15, kThickness})}, {FaceAt(*box, {120, 15, 0})}, {}, {});
  const Outcome outcome = RunIt(*op);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_FALSE(outcome.result);
  // The junction was found: it is the trim that refused it.
  ASSERT_TRUE(outcome.junction);
  EXPECT_NEAR(Length(outcome.junction), 30, 1e-9);
  EXPECT_TRUE(outcome.warnings.empty());
  // The sheet is left as it was.
  ExpectSoundSolid(*plate, 10000);
}

// A sheet of two plates, the first typed upside down, and a box between them: the first plate alone is
// turned over, so that the three tops continue each other.
TEST_F(UnionRun, OneLumpOfTheSheetTypedUpsideDownIsTurnedOverAlone) {
  QRVBody* second = Block(140, 240);
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(plateTop, plateBottom), S_OK);
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(FaceAt(*second, {190, 25, 0}),
                                                       FaceAt(*second, {190, 25, kThickness})),
            S_OK);
  QRVBody* sheet = factory->CreateBody();
  sheet->AddDomain(*plate->GetDomain(1));
  sheet->AddDomain(*second->GetDomain(1));
  sheet->Completed();
  box = Block(100, 140);
  const int bodiesBefore = BodiesLeft();
  std::unique_ptr<QRVSmBooleanOperator> op(QRVCreateSmBooleanOperator(factory.Get(), &topData, sheet, box));
  op->SetThickness(kThickness);
  op->SetTopBottomInformations({FaceAt(*box, {120, 25, kThickness})}, {FaceAt(*box, {120, 25, 0})}, {}, {});
  const Outcome outcome = RunIt(*op);
  // The skins made again for the turned sheet go with the operator: only the result and the junction
  // that it handed out stay.
  op.reset();
  EXPECT_EQ(BodiesLeft(), bodiesBefore + 2);
  EXPECT_EQ(outcome.status, 0);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->GetDomainCount(), 1);
  ExpectSoundSolid(*outcome.result, 24000);
  EXPECT_TRUE(outcome.warnings.empty());
  EXPECT_EQ(FacesOf(*outcome.result).size(), 6u);
  const std::vector<QRVFace*> tops = Typed(*outcome.result, QRVSmTopFace);
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_NEAR(Area(tops[0]), 12000, 1e-6);
  EXPECT_NEAR(tops[0]->GetOwnPoint().GetZ(), kThickness, 1e-9);
  QRVFace* linked = nullptr;
  ASSERT_EQ(QRVSmExtractTools::GetLinkedFace(tops[0], linked), S_OK);
  ASSERT_TRUE(linked);
  EXPECT_NEAR(Area(linked), 12000, 1e-6);
  // The turning over was made on copies: the input plate keeps its sides.
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(plateTop, type);
  EXPECT_EQ(type, QRVSmBottomFace);
}

// Faces of the lists that cannot be paired leave the wall untyped: the run fails, keeping no result,
// whether it unites the wall with a sheet or types it alone.
class UnequalLists : public UnionRun, public ::testing::WithParamInterface<bool> {};

TEST_P(UnequalLists, GiveNoResult) {
  box = Block(100, 140);
  boxTop = FaceAt(*box, {120, 25, kThickness});
  std::unique_ptr<QRVSmBooleanOperator> op(
      QRVCreateSmBooleanOperator(factory.Get(), &topData, GetParam() ? plate : nullptr, box));
  op->SetThickness(kThickness);
  op->SetTopBottomInformations({boxTop}, {}, {}, {});
  const Outcome outcome = RunIt(*op);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_FALSE(outcome.result);
}

INSTANTIATE_TEST_SUITE_P(SheetOrNot, UnequalLists, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithSheet" : "Alone"; });

TEST_F(UnionRun, ASingleBodyIsTypedFromItsListsAndKeptWhole) {
  auto op = Boolean(100, 140, false);
  const Outcome outcome = RunIt(*op);
  EXPECT_EQ(outcome.status, 0);
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->GetDomainCount(), 1);
  ExpectSoundSolid(*outcome.result, 4000);
  QRVFace* linked = nullptr;
  QRVSmExtractTools::GetLinkedFace(boxTop, linked);
  EXPECT_EQ(linked, boxBottom);
}

TEST_F(UnionRun, WrongInputsAreRefused) {
  box = Block(100, 140);
  EXPECT_FALSE(QRVCreateSmBooleanOperator(factory.Get(), &topData, plate, nullptr));
  // Three bodies.
  std::unique_ptr<QRVSmBooleanOperator> op(QRVCreateSmBooleanOperator(factory.Get(), &topData, plate, box));
  op->AddInputBody(Block(200, 210));
  EXPECT_EQ(op->Run(), E_FAIL);
  EXPECT_FALSE(op->GetResult());
}

class UnionRecord : public UnionRun {
 protected:
  std::vector<std::uint8_t> Recorded(QRVSmBooleanOperator& op) {
    QRVKBWStream stream;
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> made;
    made.Adopt(op.IsRecordable(level, version));
    replay->WriteOperator(stream, "QRVSmBooleanOperator", version,
                          [&](QRVKBWStream& s) { op.WriteInput(s); });
    return stream.GetBytes();
  }
  // A record in the boolean's layout whose fields after the thickness are written by the caller.
  std::vector<std::uint8_t> Written(QRVSmBooleanOperator& op, short recordVersion,
                                    const std::function<void(QRVKBWStream&)>& fields) {
    QRVKBWStream stream;
    replay->WriteOperator(stream, "QRVSmBooleanOperator", 3, [&](QRVKBWStream& s) {
      op.QRVTopOperator::WriteInput(s);
      QRVStreamPosition position = 0;
      short version = 1;
      s.OpenWriteStreamHeader(position, version, 1);
      s.WriteShort(recordVersion);
      s.WriteDouble(kThickness);
      fields(s);
      s.CloseWriteStreamHeader(position, version);
    });
    return stream.GetBytes();
  }
  std::unique_ptr<QRVSmBooleanOperator> Read(std::vector<std::uint8_t> bytes) {
    QRVKBWStream reader(std::move(bytes));
    reader.SetAssociatedContainer(factory.Get());
    return replay->ReadOperator<QRVSmBooleanOperator>(reader);
  }
  bool Loads(std::vector<std::uint8_t> bytes) {
    try {
      return static_cast<bool>(Read(std::move(bytes)));
    } catch (const QRVException&) {
      return false;
    }
  }

  QRVHandle<QRVSmStreamFactory> replay = QRVMake<QRVSmStreamFactory>(1);
};

TEST_F(UnionRecord, ARecordedUnionRunsAgainToTheSameSheet) {
  auto op = Boolean(100, 140);
  auto rebuilt = Read(Recorded(*op));
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->GetThickness(), kThickness);
  EXPECT_EQ(rebuilt->GetTopToAddList(), QRVListPtrQRVCell{boxTop});
  EXPECT_EQ(rebuilt->GetBottomToAddList(), QRVListPtrQRVCell{boxBottom});
  const Outcome outcome = RunIt(*rebuilt);
  ExpectJoined(outcome);
  ExpectMerged(outcome);
}

TEST_F(UnionRecord, TheFlagsComeBackAsRecorded) {
  auto op = Boolean(101, 141);
  op->SetNoSimplif();
  op->ForceNoIntersection();
  op->SetTearFaces({plateBottom});
  auto rebuilt = Read(Recorded(*op));
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->GetNoSimplif(), 1);
  EXPECT_EQ(rebuilt->GetForceNoIntersection(), 1);
  EXPECT_EQ(rebuilt->GetForceAllIntersection(), 0);
  EXPECT_EQ(rebuilt->GetTearFacesList(), QRVListPtrQRVCell{plateBottom});

  // Records of the first stream version knew neither intersection flag: they come back unset.
  op->ForceAllIntersection();
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVSmBooleanOperator", 1, [&](QRVKBWStream& s) { op->WriteInput(s); });
  auto older = Read(stream.GetBytes());
  ASSERT_TRUE(older);
  EXPECT_EQ(older->GetNoSimplif(), 1);
  EXPECT_EQ(older->GetForceAllIntersection(), 0);
  EXPECT_EQ(older->GetForceNoIntersection(), 0);
}

TEST_F(UnionRecord, OnlyItsOwnVersionAndCountsThatTheRecordHoldsLoad) {
  auto op = Boolean(100, 140);
  const auto emptyLists = [](QRVKBWStream& s) {
    for (int list = 0; list < 8; ++list) s.WriteLong(0);
    s.WriteBoolean(false);
    s.WriteShort(0);
    s.WriteBoolean(false);
    s.WriteBoolean(false);
  };
  EXPECT_TRUE(Loads(Written(*op, 1, emptyLists)));
  EXPECT_FALSE(Loads(Written(*op, 2, emptyLists)));
  // A count beyond what the record holds, and a negative one, fail the load instead of driving it.
  for (const std::int32_t count : {1000000, -1}) {
    EXPECT_FALSE(Loads(Written(*op, 1, [&](QRVKBWStream& s) {
      s.WriteLong(count);
      s.WriteLong(0);
    }))) << count;
  }
}

TEST_F(UnionRun, TheDumpsSayWhatWasGivenAndWhatWentWrong) {
  auto op = Boolean(101, 141);
  op->Run();
  std::ostringstream input, output;
  QRVKBWOutput in(input), out(output);
  op->Dump(in);
  op->DumpOutput(out);
  EXPECT_NE(input.str().find(" SheetMetalBody  : " + std::to_string(plate->GetPersistentTag()) + "\n"),
            std::string::npos)
      << input.str();
  EXPECT_NE(input.str().find(" ForceIntersectionOnTopSkin  : FALSE\n"), std::string::npos);
  EXPECT_NE(output.str().find("               WARNINGS\n"), std::string::npos) << output.str();
  EXPECT_EQ(output.str().find("NON MERGEABLE FACES"), std::string::npos);
}

}  // namespace
