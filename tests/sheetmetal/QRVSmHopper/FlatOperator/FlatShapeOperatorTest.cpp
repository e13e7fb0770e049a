// The flat shape of a surface hopper on a quarter-cylinder skin of radius 50 and length 100 from
// (50, 0, z) to (0, 50, z), normal outwards, unfolded about its straight border at x = 50 from the point
// (50, 0, 0): the neutral fibre at 0.8 outwards (t = 2, K = 0.4) is laid on the plane x = 50.8, one face of
// (pi/2)(50.8) by 100. Then the modes that unfold the folded shape itself, the failures with their key,
// and the replay record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVSmHopperFPShapeOperator.h"
#include "QRVSmHopperUnfoldDataTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopologyChecks.h"
#include "QuarterCylinderSkin.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr double kTight = 1e-6;
constexpr double kNeutralRadius = 50.8;
const double kFlatWidth = QRVPIBY2 * kNeutralRadius;  // 79.796

double AreaOf(QRVGeometry* object) {
  QRVTopData topData;
  const std::unique_ptr<QRVDynMassProperties3D> mass(
      QRVDynCreateMassProperties3D(object->GetFactory(), &topData, object));
  mass->Run();
  return mass->GetArea();
}

// The key of the error that the call throws, empty when it throws none.
template <typename Call>
std::string ThrownKey(Call&& call) {
  try {
    call();
  } catch (const QRVException& e) {
    return e.Error() ? e.Error()->GetMsgKey() : "no error";
  }
  return {};
}

class HopperFlatShape : public testing::Test {
 protected:
  void SetUp() override {
    skin = QuarterCylinderSkin(*factory, configuration.Get());
    ASSERT_TRUE(skin);
    for (QRVCell* cell : skin->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      const QRVMathPoint start = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
      const QRVMathPoint end = edge->GetVertex(QRVEdge::End)->GetMathPoint();
      if (std::abs(start.GetX() - 50) < kTight && std::abs(end.GetX() - 50) < kTight) reference = edge;
      if (std::abs(start.GetZ()) < kTight && std::abs(end.GetZ()) < kTight) bottomArc = edge;
    }
    for (QRVCell* cell : skin->GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({50, 0, 0}) < kTight)
        invariant = static_cast<QRVVertex*>(cell);
    ASSERT_TRUE(reference && bottomArc && invariant);
  }

  void StoreClassicData() const {
    ASSERT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({reference}, {}, {}, QRVVertex_var(invariant),
                                                             QRVBody_var(skin)),
              S_OK);
  }

  std::unique_ptr<QRVSmHopperFPShapeOperator> Make(double offset, bool neutralFiber = false) {
    QRVTopData topData(configuration.Get(), &journal);
    std::unique_ptr<QRVSmHopperFPShapeOperator> op(
        CreateHopperFPShapeOperator(factory.Get(), &topData, skin));
    op->SetNeutralFiber(neutralFiber);
    op->SetOffsetForNFBody(offset);
    op->SetFixedSideArrowDirection(QRVMathDirection(1, 0, 0), false);
    op->SetIsR18AttributeValuated(true);
    op->SetSurfacicHopperType(QRVSmHopperFPShapeOperator::Classic);
    return op;
  }

  // The flat is one planar face on the plane x = at, (pi/2) r by 100 with r = at, starting at y = 0.
  static void ExpectFlatOnPlane(QRVBody* flat, double at) {
    ASSERT_TRUE(flat);
    const QRVList<QRVCell*> faces = flat->GetAllCells(2);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_TRUE(dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(faces[1])->GetSurface()));
    const QRVMathBox box = flat->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), at, 1e-5);
    EXPECT_NEAR(box.GetHigh().GetX(), at, 1e-5);
    EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), QRVPIBY2 * at, 1e-4);
    EXPECT_NEAR(std::min(std::abs(box.GetLow().GetY()), std::abs(box.GetHigh().GetY())), 0, 1e-5);
    EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-5);
    EXPECT_NEAR(box.GetHigh().GetZ(), 100, 1e-5);
    EXPECT_NEAR(AreaOf(flat), QRVPIBY2 * at * 100, 1e-3);
  }

  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVBody* skin = nullptr;
  QRVEdge* reference = nullptr;  // the straight border at x = 50
  QRVEdge* bottomArc = nullptr;  // z = 0
  QRVVertex* invariant = nullptr;
};

// The classic hopper of thickness 2 and K 0.4: the neutral fibre is its own offset shell, unfolded exactly
// on the plane through its reference edge; the sheet between -0.8 and 1.2 about that plane holds
// 79.796 x 100 x 2.
TEST_F(HopperFlatShape, ClassicHopperIsUnfoldedAtItsNeutralFibre) {
  StoreClassicData();
  auto op = Make(0.8);
  ASSERT_EQ(op->Run(), 0);
  QRVBody* flat = op->GetResult();
  ExpectFlatOnPlane(flat, kNeutralRadius);
  EXPECT_NE(op->GetNeutralFiberBody(), skin);
  EXPECT_FALSE(op->IsNeutralFiberNotRuled());
  EXPECT_FALSE(op->IsFreeFormUnfoldMode());
  bool changed = true;
  EXPECT_EQ(op->IsChangeKFactorTo_0(changed), S_OK);
  EXPECT_FALSE(changed);
  EXPECT_EQ(op->GetNbCandidatesToTear(), 0u);
  EXPECT_GT(journal.GetEntryCount(), 0);

  // One map for the face, handed over once.
  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  EXPECT_EQ(maps.Size(), 1);
  op->GetTransformations(maps);
  EXPECT_EQ(maps.Size(), 1);
  for (QRVIMapTransformation* map : maps) map->Release();

  QRVTopData topData(configuration.Get(), nullptr);
  QRVThickenOperator thicken(factory.Get(), &topData, flat, -0.8, 1.2);
  ASSERT_EQ(thicken.Run(), 0);
  ASSERT_TRUE(thicken.GetResult());
  EXPECT_NEAR(QRVBodyVolume(*thicken.GetResult()), kFlatWidth * 100 * 2, 1e-3);  // 15959.291
  const QRVMathBox box = thicken.GetResult()->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), kNeutralRadius - 0.8, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetX(), kNeutralRadius + 1.2, 1e-5);
}

// When no offset is made the folded shape itself is unfolded, at its own radius; below release level 263
// a zero offset still runs the thickness operator, whose shell lies on the folded shape.
TEST_F(HopperFlatShape, FoldedShapeIsUnfoldedWhenNoOffsetIsMade) {
  struct Case {
    const char* what;
    bool neutralFiber;
    double offset;
    short level;
    bool offsetShellMade;
  };
  const Case cases[] = {
      {"neutral fibre mode", true, 0.8, QRVZLPSoftwareModification::NewestLevel, false},
      {"zero offset", false, 0, QRVZLPSoftwareModification::NewestLevel, false},
      {"offset below the resolution", false, 1e-9, 263, false},
      {"zero offset before level 263", false, 0, 262, true},
  };
  StoreClassicData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), c.level);
    auto op = Make(c.offset, c.neutralFiber);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNeutralFiberBody() != skin, c.offsetShellMade);
    ExpectFlatOnPlane(op->GetResult(), 50);
    bool changed = true;
    op->IsChangeKFactorTo_0(changed);
    EXPECT_FALSE(changed);
  }
}

// Each failure reaches the caller as the hopper's flat-shape error, and the skin stays as it was.
TEST_F(HopperFlatShape, FailuresThrowTheFlatShapeError) {
  struct Case {
    const char* what;
    bool storeData;
    int type;
    bool withJournal;
  };
  const Case cases[] = {
      {"no unfold data on the folded shape", false, QRVSmHopperFPShapeOperator::Classic, true},
      {"connected hopper without cells", true, QRVSmHopperFPShapeOperator::Connected, true},
      {"fixed-edges hopper without fixed edges", true, QRVSmHopperFPShapeOperator::FixedEdges, true},
      {"no journal to report into", true, QRVSmHopperFPShapeOperator::Classic, false},
  };
  bool stored = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.storeData && !stored) StoreClassicData(), stored = true;
    QRVTopData topData(configuration.Get(), c.withJournal ? &journal : nullptr);
    std::unique_ptr<QRVSmHopperFPShapeOperator> op(
        CreateHopperFPShapeOperator(factory.Get(), &topData, skin));
    op->SetOffsetForNFBody(0.8);
    op->SetSurfacicHopperType(c.type);
    EXPECT_EQ(ThrownKey([&] { op->Run(); }), QRVSmHopperFPFailureKey);
    EXPECT_EQ(skin->GetAllCells(2).Size(), 1);
    EXPECT_NEAR(AreaOf(skin), QRVPIBY2 * 50 * 100, 1e-5);
  }
  QRVTopData topData(configuration.Get(), &journal);
  std::unique_ptr<QRVSmHopperFPShapeOperator> none(CreateHopperFPShapeOperator(nullptr, &topData, skin));
  EXPECT_EQ(ThrownKey([&] { none->Run(); }), QRVSmHopperFPFailureKey);
}

// The record holds the folded shape and the settings; read back, the operator makes the same flat. An
// operator without folded shape records the tag 0 and reads back without body.
TEST_F(HopperFlatShape, RecordIsReplayedToTheSameFlat) {
  StoreClassicData();
  auto op = Make(0.8);
  op->SetFixedSideArrowDirection(QRVMathDirection(0, 0, 1), true);
  QRVKBWStream written;
  op->WriteInput(written);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmHopperFPShapeOperator> loaded(
      QRVLoadQRVSmHopperFPShapeOperator(reader, nullptr, 1));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetFoldedShapeBody(), skin);
  EXPECT_DOUBLE_EQ(loaded->GetOffset(), 0.8);
  EXPECT_FALSE(loaded->IsNeutralFiber());
  EXPECT_TRUE(loaded->IsR18AttributeValuated());
  EXPECT_TRUE(loaded->IsTearWireIdenticalToReferenceWire());
  EXPECT_NEAR(loaded->GetFixedSideArrowDirection().GetZ(), 1, kTight);
  QRVKBWStream again;
  loaded->WriteInput(again);
  EXPECT_EQ(again.GetBytes(), written.GetBytes());

  loaded->SetFixedSideArrowDirection(QRVMathDirection(1, 0, 0), false);
  ASSERT_EQ(loaded->Run(), 0);
  ExpectFlatOnPlane(loaded->GetResult(), kNeutralRadius);

  QRVTopData topData(configuration.Get(), nullptr);
  std::unique_ptr<QRVSmHopperFPShapeOperator> bare(
      QRVCreateQRVSmHopperFPShapeOperator(factory.Get(), &topData));
  bare->SetOffsetForNFBody(1.5);
  QRVKBWStream bareRecord;
  bare->WriteInput(bareRecord);
  QRVKBWStream bareReader(bareRecord.GetBytes());
  bareReader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmHopperFPShapeOperator> bareLoaded(
      QRVLoadQRVSmHopperFPShapeOperator(bareReader, nullptr, 1));
  ASSERT_TRUE(bareLoaded);
  EXPECT_EQ(bareLoaded->GetFoldedShapeBody(), nullptr);
  EXPECT_DOUBLE_EQ(bareLoaded->GetOffset(), 1.5);

  // A record of another version is not read: the loader gives no operator.
  QRVKBWStream other;
  bare->QRVTopOperator::WriteInput(other);
  QRVStreamPosition position = 0;
  short version = 2;
  other.OpenWriteStreamHeader(position, version, 2);
  other.WriteShort(2, "iVersion");
  other.WriteULong(skin->GetPersistentTag());
  other.WriteDouble(0.8, "_offset");
  other.CloseWriteStreamHeader(position, version);
  QRVKBWStream otherReader(other.GetBytes());
  otherReader.SetAssociatedContainer(factory.Get());
  EXPECT_EQ(
      std::unique_ptr<QRVSmHopperFPShapeOperator>(QRVLoadQRVSmHopperFPShapeOperator(otherReader, nullptr, 2)),
      nullptr);
}

// A record made without journal still holds a configuration, which the loader makes: the rebuilt
// operator keeps it, and records itself again as it was recorded.
TEST_F(HopperFlatShape, ARecordWithoutJournalKeepsItsConfigurationInTheRebuiltOperator) {
  QRVTopData topData(configuration.Get(), nullptr);
  std::unique_ptr<QRVSmHopperFPShapeOperator> op(CreateHopperFPShapeOperator(factory.Get(), &topData, skin));
  op->SetOffsetForNFBody(0.8);
  QRVKBWStream written;
  op->WriteInput(written);
  QRVKBWStream reader(written.GetBytes());
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVSmHopperFPShapeOperator> loaded(
      QRVLoadQRVSmHopperFPShapeOperator(reader, nullptr, 1));
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded->GetSoftwareConfiguration(), nullptr);
  QRVKBWStream again;
  loaded->WriteInput(again);
  EXPECT_EQ(again.GetBytes(), written.GetBytes());
}

// The number that follows the label on its own line of the text, -1 when no line starts with the label.
long TagAfter(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(label, 0) == 0) {
      const std::string rest = line.substr(label.size());
      return rest.empty() ? 0 : std::stol(rest);
    }
  return -1;
}

// The dumps tell the bodies and settings of the run, then what the unfold was given on the neutral fibre:
// cells of the offset shell, not of the folded shape.
TEST_F(HopperFlatShape, DumpsNameTheInputsAndTheUnfoldDataOnTheNeutralFibre) {
  ASSERT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({reference}, {bottomArc}, {},
                                                           QRVVertex_var(invariant), QRVBody_var(skin)),
            S_OK);
  for (const bool neutralFiber : {false, true}) {
    SCOPED_TRACE(neutralFiber ? "neutral fibre mode" : "offset shell");
    auto op = Make(0.8, neutralFiber);
    op->SetIsR18AttributeValuated(!neutralFiber);
    std::ostringstream input;
    QRVKBWOutput inputOutput(input);
    op->Dump(inputOutput);
    const std::string rule = "--------------------------------------------------- \n";
    EXPECT_NE(input.str().find(rule + "                BODIES\n" + rule), std::string::npos) << input.str();
    EXPECT_EQ(TagAfter(input.str(), " FD Shape Body  : "), static_cast<long>(skin->GetPersistentTag()));
    EXPECT_NE(input.str().find(rule + "                PARAMETERS\n" + rule + " Offset : 0.8\n"),
              std::string::npos)
        << input.str();
    EXPECT_NE(input.str().find(neutralFiber ? "\nNeutral Fiber Mode is set\n"
                                            : "\nNeutral Fiber Mode is not set\n"),
              std::string::npos);
    EXPECT_NE(
        input.str().find(neutralFiber ? "\nR18 attribute for Not Ruled Surface Validity is not valuated\n"
                                      : "\nR18 attribute for Not Ruled Surface Validity is valuated\n"),
        std::string::npos);

    try {
      op->Run();
    } catch (const QRVException&) {
      // The dump of the inputs given to the unfold is wanted either way.
    }
    std::ostringstream output;
    QRVKBWOutput outputOutput(output);
    op->DumpOutput(outputOutput);
    const std::string text = output.str();
    EXPECT_NE(text.find(rule + "       Surface Type -        \n" + rule + "Surface is Ruled\n" +
                        "Free Form Unfold Mode is not used\n" + rule +
                        "         UNFOLDING OPERATOR's INPUTS AT NEUTRAL FIBER \n" + rule),
              std::string::npos)
        << text;
    const long vertexTag = TagAfter(text, " Invariant Vertex : ");
    const long edgeTag = TagAfter(text, " Reference Edge : ");
    const long tearTag = TagAfter(text, "Tear Edges : ");
    EXPECT_GT(vertexTag, 0);
    EXPECT_GT(edgeTag, 0);
    EXPECT_GT(tearTag, 0);
    // On the folded shape itself the unfold data are its own cells; on the offset shell they are others.
    EXPECT_EQ(vertexTag == static_cast<long>(invariant->GetPersistentTag()), neutralFiber);
    EXPECT_EQ(edgeTag == static_cast<long>(reference->GetPersistentTag()), neutralFiber);
    EXPECT_EQ(tearTag == static_cast<long>(bottomArc->GetPersistentTag()), neutralFiber);
  }
}

}  // namespace

namespace {

// A hopper held by a fixed edge: the straight border of the neutral fibre keeps its place on the target
// plane through it, and the unfold runs in free-form mode.
TEST_F(HopperFlatShape, FixedEdgesHopperKeepsItsEdgeOnTheTargetPlane) {
  ASSERT_EQ(QRVSmHopperUnfoldDataTools::StoreInFoldedShape({reference}, {}, {reference},
                                                           QRVVertex_var(invariant), QRVBody_var(skin)),
            S_OK);
  auto op = Make(0.8);
  op->SetSurfacicHopperType(QRVSmHopperFPShapeOperator::FixedEdges);
  op->SetTargetLocation(
      QRVMathPlane(QRVMathPoint(kNeutralRadius, 0, 0), QRVMathVector(0, 1, 0), QRVMathVector(0, 0, 1)));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->IsFreeFormUnfoldMode());
  ExpectFlatOnPlane(op->GetResult(), kNeutralRadius);
}

// A connected hopper: the given cell of the folded shape is followed into the neutral fibre, where it
// lands where its map carries it, here raised by 7 along the axis onto the plane x = 50.8. A cell that
// the neutral fibre does not follow leaves the unfold without cells.
TEST_F(HopperFlatShape, ConnectedHopperPutsItsCellsWhereTheirMapsCarryThem) {
  StoreClassicData();
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var lift = container->CreateMapTransformation(QRVMapRigidType);
  lift->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 7)));
  const QRVMathPlane target(QRVMathPoint(kNeutralRadius, 0, 7), QRVMathVector(0, 1, 0),
                            QRVMathVector(0, 0, 1));

  auto op = Make(0.8);
  op->SetSurfacicHopperType(QRVSmHopperFPShapeOperator::Connected);
  // A cell given twice is kept once.
  op->SetCellsImages({reference, reference}, {lift.Get()});
  op->SetTargetLocation(target);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->IsFreeFormUnfoldMode());
  QRVBody* flat = op->GetResult();
  ASSERT_TRUE(flat);
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetX(), kNeutralRadius, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetX(), kNeutralRadius, 1e-5);
  EXPECT_NEAR(box.GetLow().GetZ(), 7, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetZ(), 107, 1e-5);
  EXPECT_NEAR(AreaOf(flat), kFlatWidth * 100, 1e-3);

  auto stray = Make(0.8);
  stray->SetSurfacicHopperType(QRVSmHopperFPShapeOperator::Connected);
  QRVCylinder* other = factory->CreateCylinder(QRVMathOIJK, 20, 0, 10, 0, QRVPIBY2);
  QRVTopData topData(configuration.Get(), nullptr);
  std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(factory.Get(), &topData, other));
  ASSERT_EQ(face->Run(), 0);
  stray->SetCellsImages({reference, face->GetResult()->GetAllCells(1)[1]}, {lift.Get(), lift.Get()});
  stray->SetTargetLocation(target);
  EXPECT_EQ(ThrownKey([&] { stray->Run(); }), QRVSmHopperFPFailureKey);
}

// A doubly curved skin over the square 100 x 100 whose middle rises by 7.5, held by its border at x = 0
// from the point (0, 0, 0): its neutral fibre cannot be unfolded exactly.
class HopperFlatShapeNotRuled : public HopperFlatShape {
 protected:
  void SetUp() override {
    std::vector<std::vector<QRVMathPoint>> poles(3, std::vector<QRVMathPoint>(3));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) poles[i][j] = QRVMathPoint(50.0 * i, 50.0 * j, i == 1 && j == 1 ? 15 : 0);
    QRVSurface* surface = factory->CreateSplineSurface(poles, {0, 1}, {3, 3}, {0, 1}, {3, 3}, 2, 2);
    QRVTopData topData(configuration.Get(), nullptr);
    std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(factory.Get(), &topData, surface));
    ASSERT_EQ(face->Run(), 0);
    skin = face->GetResult();
    ASSERT_TRUE(skin);
    for (QRVCell* cell : skin->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      if (std::abs(edge->GetVertex(QRVEdge::Start)->GetMathPoint().GetX()) < kTight &&
          std::abs(edge->GetVertex(QRVEdge::End)->GetMathPoint().GetX()) < kTight)
        reference = edge;
    }
    for (QRVCell* cell : skin->GetAllCells(0))
      if (static_cast<QRVVertex*>(cell)->GetMathPoint().DistanceTo({0, 0, 0}) < kTight)
        invariant = static_cast<QRVVertex*>(cell);
    ASSERT_TRUE(reference && invariant);
    StoreClassicData();
  }
};

// Without the hopper's validity flag for such surfaces the unfold falls back on the folded shape, which
// the exact unfolder cannot lay flat either; with it, the neutral fibre is unfolded in free-form mode into
// one planar face of nearly its own area.
TEST_F(HopperFlatShapeNotRuled, ModeFollowsTheValidityOfSurfacesThatAreNotRuled) {
  for (const bool valuated : {false, true}) {
    SCOPED_TRACE(valuated ? "not-ruled surfaces accepted" : "not-ruled surfaces not accepted");
    auto op = Make(0.8);
    op->SetIsR18AttributeValuated(valuated);
    const std::string key = ThrownKey([&] { op->Run(); });
    EXPECT_TRUE(op->IsFoldedShapeNotRuled());
    EXPECT_TRUE(op->IsNeutralFiberNotRuled());
    bool changed = false;
    op->IsChangeKFactorTo_0(changed);
    EXPECT_EQ(changed, !valuated);
    EXPECT_EQ(op->GetNeutralFiberBody() == skin, !valuated);
    EXPECT_EQ(op->IsFreeFormUnfoldMode(), valuated);
    std::ostringstream text;
    QRVKBWOutput output(text);
    op->DumpOutput(output);
    EXPECT_NE(text.str().find("Surface is Not ruled"), std::string::npos);
    EXPECT_NE(
        text.str().find(valuated ? "Free Form Unfold Mode is used" : "Free Form Unfold Mode is not used"),
        std::string::npos);
    if (!valuated) {
      EXPECT_EQ(key, QRVSmHopperFPFailureKey);
      continue;
    }
    ASSERT_EQ(key, "");
    EXPECT_EQ(op->GetNbCandidatesToTear(), 0u);
    QRVBody* flat = op->GetResult();
    ASSERT_TRUE(flat);
    const QRVList<QRVCell*> faces = flat->GetAllCells(2);
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_TRUE(dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(faces[1])->GetSurface()));
    const double neutralArea = AreaOf(op->GetNeutralFiberBody());
    EXPECT_GT(neutralArea, 10000);
    EXPECT_NEAR(AreaOf(flat), neutralArea, 0.01 * neutralArea);
  }
}

}  // namespace

namespace {

// A connected hopper whose neutral fibre is not ruled and that does not accept such surfaces is unfolded
// on its folded shape: the cells it was given are then the ones that anchor the unfold, not those of the
// offset shell that was dropped.
TEST_F(HopperFlatShapeNotRuled, ConnectedHopperUnfoldedOnItsFoldedShapeKeepsItsGivenCells) {
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var stay = container->CreateMapTransformation(QRVMapRigidType);
  stay->SetPlacement(QRVMathTransformation());
  auto op = Make(0.8);
  op->SetIsR18AttributeValuated(false);
  op->SetSurfacicHopperType(QRVSmHopperFPShapeOperator::Connected);
  op->SetCellsImages({reference}, {stay.Get()});
  op->SetTargetLocation(QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, 1, 0)));
  ASSERT_EQ(ThrownKey([&] { op->Run(); }), "");
  bool changed = false;
  op->IsChangeKFactorTo_0(changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(op->GetNeutralFiberBody(), skin);
  EXPECT_TRUE(op->IsFreeFormUnfoldMode());
  QRVBody* flat = op->GetResult();
  ASSERT_TRUE(flat);
  const QRVMathBox box = flat->GetBoundingBox();
  EXPECT_NEAR(box.GetLow().GetZ(), 0, 1e-5);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-5);
  // The free-form unfold only nearly keeps the held border at x = 0.
  EXPECT_NEAR(box.GetLow().GetX(), 0, 1e-3);
  EXPECT_NEAR(AreaOf(flat), AreaOf(skin), 0.01 * AreaOf(skin));
}

}  // namespace
