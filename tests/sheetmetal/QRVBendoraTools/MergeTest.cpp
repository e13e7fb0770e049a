// The merge on a real plate: a wall laid by its foot in each mode, wires cut where they leave the plate,
// the sides of wires that continue a lying edge, refused modes, and the replay record.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVPerformanceProbe.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMerge.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmStreamTools.h"
#include "QRVTestParamNames.h"
#include "QRVTopDomains.h"
#include "QRVVolume.h"
#include "SheetFixture.h"
#include "SheetFixtures.h"

namespace {

// Merges walls and wires with a plate and checks the edges that end up lying on it, the side of
// the material at each, and the cuts at the border. The fixture links the plate's bottom and top
// faces and makes a skin of the top face alone; a test then creates a merge on the plate or the
// skin, sets its modes before Run(), and reads the result and the lying edges. The last tests
// write a merge to a byte stream, also in an older layout, and read it back as a new operator. The
// coordinates written out in the tests rely on these sizes, such as the border at x = 100.
constexpr double kLength = 100, kWidth = 50, kThickness = 2;

class Merge : public SheetTest {
 protected:
  // Runs after the member initialisers, so the plate and its faces exist, and before each test
  // body, so every merge finds the two faces linked.
  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
    topSkin = factory->CreateBody();
    ASSERT_EQ(QRVCreateTopCreateDomains(factory.Get(), topSkin, {top}, nullptr, nullptr, &quiet), S_OK);
  }

  // A wall 10 high standing on the top face, its foot from (20, 10) to (80, 10).
  QRVBody* Wall() {
    QRVBody* foot = Polyline(*factory, {{20, 10, kThickness}, {80, 10, kThickness}});
    return Run(QRVCreateTopPrism(factory.Get(), &quiet, foot, {0, 0, 1}, 0, 10));
  }
  // Searches by end points, so it finds the foot in the input wall as well as in a result whose
  // edge may be another object.
  QRVEdge* Foot(const QRVBody& body) const {
    return EdgeBetween(body, {20, 10, kThickness}, {80, 10, kThickness});
  }
  // The side of the wall's material about its own oriented normal, found from where the wall stands.
  static int WallSide(const QRVBody& result, QRVEdge& foot) {
    // Lists count from 1. The foot must bound a face of the result: an edge that belongs only to a
    // wire has no cell above it to take.
    QRVFace* wall = static_cast<QRVFace*>(foot.GetCellsAbove(&result)[1].cell);
    QRVMathDirection normal;
    EXPECT_EQ(QRVSmBody(const_cast<QRVBody*>(&result), nullptr).GetNormalFaceInShell(wall, normal), S_OK);
    // A point of the wall itself decides the side, so the expected value does not depend on what
    // the merge reports.
    return SideKeeping(foot, normal, wall->GetOwnPoint());
  }

  // The empty list names no edges to merge, in which case the merge takes the boundary of the
  // input as candidates. The caller owns the operator through the returned pointer.
  std::unique_ptr<QRVSmMerge> MakeMerge(QRVBody* input, QRVBody* support, unsigned char destroyCutting = 0) {
    return std::unique_ptr<QRVSmMerge>(
        QRVSmCreateMerge(factory.Get(), &topData, input, support, {}, destroyCutting));
  }

  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = Plate(kLength, kWidth, kThickness);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, kThickness});
  // Null until SetUp fills it.
  QRVBody* topSkin = nullptr;
};

enum class Mode { Standard, CloneFirst, TouchDown };
struct WallCase {
  Mode mode;
  bool inverted;  // the wall's shell turned over first
  // The value Run() must return; it is 0 for CloneFirst even though that mode gives a result.
  int status;
};
std::string QRVParamText(const WallCase& c) {
  using ::QRVParamText;
  // Indexed by the value of Mode, so the names must stay in the order of the enum. An inverted
  // touch-down case reads "TouchDownInverted".
  const char* modes[] = {"Standard", "CloneFirst", "TouchDown"};
  return std::string(modes[int(c.mode)]) + (c.inverted ? "Inverted" : "");
}
QRV_PARAM_PRINTER(WallCase)

class MergedWall : public Merge, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MergedWall, GivesOneLyingEdgeWhoseSideFollowsTheShell) {
  const auto [mode, inverted, status] = GetParam();
  QRVBody* wall = Wall();
  // Turned over before the merge is created, so the merge sees the inverted shell as its input.
  if (inverted) ShellOf(*wall)->Invert();
  // The touch-down mode gets the skin with its single shell, the other modes the plate itself.
  auto merge = MakeMerge(wall, mode == Mode::TouchDown ? topSkin : plate);
  if (mode == Mode::CloneFirst) merge->SetCloneExternalWireMode();
  if (mode == Mode::TouchDown) merge->SetNewAlgo(1);
  EXPECT_EQ(merge->Run(), status);

  QRVBody* result = merge->GetResult();
  ASSERT_TRUE(result);
  QRVListPtrQRVCell edges;
  QRVRawCollint sides;
  unsigned char withWires = 1;
  ASSERT_EQ(merge->GetLyingOnEdges(edges, sides, withWires), S_OK);
  ASSERT_EQ(edges.Size(), 1);
  ASSERT_EQ(sides.Size(), 1);
  auto* foot = static_cast<QRVEdge*>(edges[1]);
  EXPECT_EQ(foot, Foot(*result));
  // Holds for the touch-down too, though its support was the skin, because the skin shares the
  // plate's top face.
  EXPECT_EQ(foot->GetCarriers(plate), QRVListPtrQRVCell{top}) << "the foot lies on the top face";
  EXPECT_EQ(sides[1], WallSide(*result, *foot));
  // The foot runs along T = (1, 0, 0) and the prism along D = (0, 0, 1), so the normal is T x D =
  // (0, -1, 0). Left of the foot is then N x T = (0, 0, 1), upwards, where the wall stands, hence
  // 1. With the shell inverted the normal is (0, 1, 0), left points down, and the side is -1.
  EXPECT_EQ(sides[1], inverted ? -1 : 1) << "the prism's normal is T x D, and the wall stands on its left";
  EXPECT_EQ(merge->ValidateOutput(), 1);
  EXPECT_EQ(ShellOf(*result)->GetCellCount(), 1);

  QRVListPtrQRVCell single;
  // The overload without sides must give the same edges in the same order.
  EXPECT_EQ(merge->GetLyingOnEdges(single), S_OK);
  EXPECT_EQ(single, edges);
}

INSTANTIATE_TEST_SUITE_P(Modes, MergedWall,
                         ::testing::Values(WallCase{Mode::Standard, false, 1},
                                           WallCase{Mode::Standard, true, 1},
                                           WallCase{Mode::CloneFirst, false, 0},
                                           WallCase{Mode::TouchDown, false, 1},
                                           WallCase{Mode::TouchDown, true, 1}),
                         QRVParamName());

TEST_F(Merge, AWireLeavingThePlateIsCutWhereTheLayDownCutsIt) {
  QRVBody* wire = Polyline(*factory, {{90, 25, kThickness}, {110, 25, kThickness}});
  auto merge = MakeMerge(wire, plate);
  // With this check on, the merge lists the vertices that the lay-down made. Here that is the one
  // at x = 100, where the wire from x = 90 to 110 crosses the border.
  merge->SetCheckMappingMode();
  EXPECT_EQ(merge->Run(), 1);
  ASSERT_EQ(merge->GetUnmappedVertices().Size(), 1);
  EXPECT_LT(static_cast<QRVVertex*>(merge->GetUnmappedVertices()[1])
                ->GetMathPoint()
                .DistanceTo({100, 25, kThickness}),
            1e-9);

  QRVBody* result = merge->GetResult();
  ASSERT_TRUE(result);
  // Dimension 1 counts edges: 90 to 100 on the plate and 100 to 110 outside it. The outer piece
  // stays in the result, but only the inner one, 10 long, is a lying edge.
  EXPECT_EQ(result->GetCellCount(1), 2) << "cut at the plate's border";
  QRVListPtrQRVCell edges;
  ASSERT_EQ(merge->GetLyingOnEdges(edges), S_OK);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_NEAR(static_cast<QRVEdge*>(edges[1])->GetLength(), 10, 1e-9);
  EXPECT_EQ(edges[1]->GetCarriers(plate), QRVListPtrQRVCell{top});
}

// A wall and a wire together: only the wire holds the vertex that the lay-down made, so only the wire is cut.
TEST_F(Merge, AMixedBodyIsCutPartByPart) {
  QRVBody* body = Wall();
  QRVBody* wire = Polyline(*factory, {{90, 25, kThickness}, {110, 25, kThickness}});
  // The wire becomes the second domain after the wall, and the checks on the result and on the
  // lying edges rely on that order.
  body->AddDomain(*wire->GetDomain(1));
  auto merge = MakeMerge(body, plate);
  merge->SetCheckMappingMode();
  EXPECT_EQ(merge->Run(), 1);
  ASSERT_EQ(merge->GetUnmappedVertices().Size(), 1);

  QRVBody* result = merge->GetResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetDomainCount(), 2);
  EXPECT_EQ(result->GetDomain(1)->GetCellCount(), 1) << "the wall's one face";
  EXPECT_EQ(result->GetDomain(2)->GetCellCount(), 2) << "the wire in two at the border";
  QRVListPtrQRVCell edges;
  ASSERT_EQ(merge->GetLyingOnEdges(edges), S_OK);
  ASSERT_EQ(edges.Size(), 2);
  EXPECT_EQ(edges[1], Foot(*result));
  EXPECT_NEAR(static_cast<QRVEdge*>(edges[2])->GetLength(), 10, 1e-9);
}

TEST_F(Merge, NothingOnTheSupportGivesTheInputErrorOfTheMerge) {
  // The wire hangs 28 above the top face, so no part of it can lie there.
  QRVBody* wire = Polyline(*factory, {{20, 10, 30}, {80, 10, 30}});
  auto merge = MakeMerge(wire, plate);
  EXPECT_EQ(merge->Run(), 1) << "the standard mode answers 1 even without result";
  QRVListPtrQRVCell edges;
  // Since Run() answers 1 here too, the failure shows only in this code, which is also the key for
  // fetching the error.
  const HRESULT code = merge->GetLyingOnEdges(edges);
  ASSERT_LT(code, 0);
  QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVBendoraInputError_ERR_0500");
}

// A wire that runs on from the end of the wall's foot keeps the foot's side; one that comes into that end
// head on has its left on the other side.
TEST_F(Merge, WiresTakeTheSideOfTheLyingEdgeTheyMeet) {
  for (const bool runsOn : {true, false}) {
    QRVBody* wall = Wall();
    QRVEdge* foot = Foot(*wall);
    // The branch takes the foot's own end vertex rather than a new one at the same point, so the
    // two edges are joined in the topology.
    QRVVertex* end = foot->GetVertex(QRVEdge::End);
    // The far vertex is at (80, 30, 2), 20 away from the foot's end, which is why the curve and
    // the vertices below use the parameters 0 and 20.
    QRVVertex* far = wall->CreateVertex(end->GetMathPoint() + QRVMathVector(0, 20, 0));
    QRVVertex *from = runsOn ? end : far, *to = runsOn ? far : end;
    QRVEdge* edge = wall->CreateEdge();
    edge->SetEdgeCurve(
        *factory->CreateEdgeCurve(*factory->CreateLine(from->GetMathPoint(), to->GetMathPoint()), {0, 20}),
        1);
    edge->SetVertex(QRVEdge::Start, *from, 0);
    edge->SetVertex(QRVEdge::End, *to, 20);
    QRVWire* branch = wall->CreateWire();
    branch->AddCell(*edge, 1);
    wall->AddDomain(*branch);

    auto merge = MakeMerge(wall, plate);
    merge->Run();
    ASSERT_TRUE(merge->GetResult());
    QRVListPtrQRVCell edges;
    QRVRawCollint sides;
    unsigned char withWires = 1;
    ASSERT_EQ(merge->GetLyingOnEdges(edges, sides, withWires), S_OK) << runsOn;
    ASSERT_EQ(edges.Size(), 2) << runsOn;
    ASSERT_EQ(sides.Size(), 2) << runsOn;
    EXPECT_EQ(edges[1], Foot(*merge->GetResult()));
    // The foot's side is 1 here. A branch leading away from its end goes on in the same sense and
    // has 1 as well; one leading into that end runs against it, which swaps left and right and
    // gives -1.
    EXPECT_EQ(sides[2], runsOn ? sides[1] : -sides[1]) << runsOn;

    unsigned char shellsOnly = 0;
    QRVListPtrQRVCell lying;
    QRVRawCollint lyingSides;
    ASSERT_EQ(merge->GetLyingOnEdges(lying, lyingSides, shellsOnly), S_OK);
    EXPECT_EQ(lying.Size(), 1) << "without the wires, the foot alone";
  }
}

TEST_F(Merge, TheTouchDownTimesBothItsSteps) {
  const auto runs = [](const char* step) { return QRVPerformanceProbe::Read(step).runs; };
  // Other tests in the same process may have run these steps already, so the counts are compared
  // with those taken here and not with fixed numbers.
  const int touchDowns = runs("QRVSmMerge touch-down (all runs)");
  const int duplications = runs("QRVSmMerge duplication (all runs)");
  auto merge = MakeMerge(Wall(), topSkin);
  merge->SetNewAlgo(1);
  ASSERT_EQ(merge->Run(), 1);
  EXPECT_EQ(runs("QRVSmMerge touch-down (all runs)"), touchDowns + 1);
  EXPECT_EQ(runs("QRVSmMerge duplication (all runs)"), duplications + 1);
  EXPECT_GE(QRVPerformanceProbe::Read("QRVSmMerge touch-down").seconds, 0);
}

TEST_F(Merge, TheTouchDownModeRefusesWhatItCannotDo) {
  // The last argument asks for the cutting to be destroyed, which together with the touch-down
  // mode makes the run fail.
  auto cutting = MakeMerge(Wall(), topSkin, 1);
  cutting->SetNewAlgo(1);
  EXPECT_EQ(cutting->Run(), static_cast<int>(E_FAIL)) << "no cutting to destroy in the touch-down mode";
  EXPECT_FALSE(cutting->GetResult());

  // The skin made here holds the shells of two sheets, while the touch-down needs a support with
  // just one.
  QRVBody* twoShells = Together(*factory, MakeSheet(*factory, {}), MakeSheet(*factory, {})).bottom;
  auto ambiguous = MakeMerge(Wall(), twoShells);
  ambiguous->SetNewAlgo(1);
  EXPECT_EQ(ambiguous->Run(), static_cast<int>(E_FAIL)) << "which of the two shells is unknown";
  EXPECT_FALSE(ambiguous->GetResult());
}

TEST_F(Merge, TheDumpSaysWhenTheBoundaryIsTaken) {
  auto merge = MakeMerge(Wall(), plate, 1);
  merge->SetCheckMappingMode();
  std::ostringstream text;
  QRVKBWOutput output(text);
  merge->Dump(output);
  EXPECT_NE(text.str().find(" No edge specified : the boundary is taken as candidate for merge "),
            std::string::npos)
      << text.str();
  // One search string spans both lines, so the two modes must be printed next to each other and in
  // this order.
  EXPECT_NE(text.str().find("Destroy Cutting Mode\nCheck Mapping Mode\n"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("Clone External Wire Mode"), std::string::npos);
}

class MergeRecord : public Merge {
 protected:
  std::vector<std::uint8_t> Recorded(QRVSmMerge& merge) {
    QRVKBWStream stream;
    replay->WriteOperator(stream, "QRVSmMerge", 1, [&](QRVKBWStream& s) { merge.WriteInput(s); });
    return stream.GetBytes();
  }
  // A record of an older version: the host's block and "iVersion", then only the first fields.
  std::vector<std::uint8_t> Older(QRVSmMerge& merge, short version) {
    // Writes by hand what the merge's own WriteInput would write now, so the order of the fields
    // below is the format itself. The merge must already have a covered face, because the first
    // one is read for the record.
    QRVKBWStream stream;
    replay->WriteOperator(stream, "QRVSmMerge", 1, [&](QRVKBWStream& s) {
      // The qualified call writes only the base class's part, leaving out the fields that
      // QRVSmMerge adds.
      merge.QRVTopOperator::WriteInput(s);
      s.WriteShort(version);
      for (int flag = 0; flag < 3; ++flag) s.WriteBoolean(true);
      const QRVSmStreamTools cells(factory);
      cells.StreamCellsList(s, merge.GetEdgesToMerge());
      cells.StreamCellsList(s, {merge.GetCoveredFaces()[1]});
    });
    return stream.GetBytes();
  }
  // Gives null when the record holds a version that the merge does not read. The container is set
  // before reading because the record refers to cells of this factory.
  std::unique_ptr<QRVSmMerge> Read(std::vector<std::uint8_t> bytes) {
    QRVKBWStream reader(std::move(bytes));
    reader.SetAssociatedContainer(factory.Get());
    return replay->ReadOperator<QRVSmMerge>(reader);
  }

  QRVHandle<QRVSmStreamFactory> replay = QRVMake<QRVSmStreamFactory>(1);
  QRVBody* wall = Wall();
  // Declared after wall because the initialiser takes the foot from it; here the edge to merge is
  // named instead of left to the boundary.
  std::unique_ptr<QRVSmMerge> merge =
      std::unique_ptr<QRVSmMerge>(QRVSmCreateMerge(factory.Get(), &topData, wall, plate, {Foot(*wall)}, 0));
};

TEST_F(MergeRecord, ARecordedMergeRunsAgainAsItWasGiven) {
  // Giving one face for each edge also sets the flag checked below; SetCoveredFaces leaves it at
  // 0.
  merge->SetCoveredFaceForEachEdge({top});
  auto rebuilt = Read(Recorded(*merge));
  ASSERT_TRUE(rebuilt);
  // Equal lists show that the record leads back to the same cells of the model and not to copies.
  EXPECT_EQ(rebuilt->GetEdgesToMerge(), merge->GetEdgesToMerge());
  EXPECT_EQ(rebuilt->GetCoveredFaces(), QRVListPtrQRVFace{top});
  EXPECT_EQ(rebuilt->GetOneFaceForOneEdge(), 1);
  EXPECT_EQ(rebuilt->GetSeparateWireAndShell(), 0);
  EXPECT_EQ(rebuilt->Run(), 1);
  QRVListPtrQRVCell edges;
  ASSERT_EQ(rebuilt->GetLyingOnEdges(edges), S_OK);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1]->GetCarriers(plate), QRVListPtrQRVCell{top});
}

TEST_F(MergeRecord, OlderVersionsReadTheirFieldsAndOthersGiveNoOperator) {
  merge->SetCoveredFaces({top});
  auto first = Read(Older(*merge, 1));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetEdgesToMerge(), merge->GetEdgesToMerge());
  // Version 1 ends before this flag and the next, so both must come out as 0.
  EXPECT_EQ(first->GetOneFaceForOneEdge(), 0);
  EXPECT_EQ(first->GetSeparateWireAndShell(), 0);
  // The fields are those of the version 1 record, so the version number alone makes the reader
  // give no operator.
  for (const short version : {0, 4}) EXPECT_FALSE(Read(Older(*merge, version))) << version;
}

TEST_F(MergeRecord, ARecordCutShortFailsToLoad) {
  const std::vector<std::uint8_t> whole = Recorded(*merge);
  // The record's block length is kept, so the reader meets the end of the block inside the values.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{5}, std::size_t{12}}) {
    std::vector<std::uint8_t> bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
    // Stays false whether the reader throws a QRVException or gives no operator, and both count as
    // a failed load. An exception of another type is not caught and fails the test.
    bool loaded = false;
    try {
      loaded = static_cast<bool>(Read(bytes));
    } catch (const QRVException&) {
    }
    EXPECT_FALSE(loaded) << "cut by " << cut;
  }
}

}  // namespace
