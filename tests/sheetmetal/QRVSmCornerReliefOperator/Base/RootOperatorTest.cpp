// The run of a corner-relief operator, its intermediate bodies, and the values it records for replay:
// the support body, transformation modes. The operator's steps are the test's; bodies are relief
// circles on the flat pattern of the two-flange corner.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "CornerProbe.h"
#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVSmFailure.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransfoVerticesEdge.h"
#include "TwoFlangeCorner.h"

namespace {

class RootOperator : public TwoFlangeCorner {
 protected:
  QRVTopData topData;
  static QRVGeoFactory* Factory() { return Part().Flat()->GetFactory(); }

  // A new circle wire on the wall's top skin.
  static QRVBody* Circle(CornerProbe& probe, QRVTopData& data, double radius) {
    QRVBody* wire = nullptr;
    EXPECT_EQ(probe.CreateCircle(data, radius, QRVMathPlane({50, 30, 2}, QRVMathVector(0, 0, 1)), wire),
              S_OK);
    return wire;
  }
  static std::string KeyOf(QRVError* error) {
    // The message starts with its key.
    const std::string text = error ? error->GetNLSMessage().Std() : std::string();
    return text.substr(0, text.find(':'));
  }
};

TEST_F(RootOperator, AFailingShapeStepStopsTheRunBeforeTheResultStep) {
  CornerProbe probe(Factory(), topData, Part().Flat());
  probe.shape = [](QRVKBWJournalList*, QRVBody*&) {
    return QRVSmFailure("QRVBendoraInputError_ERR_0759", QRV_HERE);
  };
  EXPECT_EQ(probe.Run(), 0);
  EXPECT_EQ(probe.resultCalls, 0);
  EXPECT_EQ(probe.GetResult(), nullptr);
  EXPECT_EQ(KeyOf(probe.GetError()), "QRVBendoraInputError_ERR_0759");
}

TEST_F(RootOperator, AResultMadeByAFailingStepLeavesTheFactory) {
  CornerProbe probe(Factory(), topData, Part().Flat());
  QRVBody* made = nullptr;
  probe.result = [&](QRVKBWJournalList*, QRVBody*, QRVBody*& out) {
    out = made = Circle(probe, topData, 3);
    return QRVSmFailure("QRVBendoraInputError_ERR_0760", QRV_HERE);
  };
  EXPECT_EQ(probe.Run(), 0);
  EXPECT_EQ(probe.resultCalls, 1);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsRemoved());
  EXPECT_EQ(probe.GetResult(), nullptr);
  EXPECT_EQ(KeyOf(probe.GetError()), "QRVBendoraInputError_ERR_0760");
  // A step that throws fails the run the same way.
  probe.result = [](QRVKBWJournalList*, QRVBody*, QRVBody*&) -> HRESULT {
    QRVThrow<QRVInternalError>("QRVBendoraInternalError_ERR_0140", QRV_HERE);
  };
  EXPECT_EQ(probe.Run(), 0);
  EXPECT_EQ(KeyOf(probe.GetError()), "QRVBendoraInternalError_ERR_0140");
}

TEST_F(RootOperator, ASuccessfulRunHandsOverTheResultAndItsJournal) {
  QRVKBWJournalList journal;
  QRVTopData withJournal(nullptr, &journal);
  CornerProbe probe(Factory(), withJournal, Part().Flat());
  QRVBody* shape = nullptr;
  probe.shape = [&](QRVKBWJournalList* local, QRVBody*& out) {
    QRVTopData data(nullptr, local);
    out = shape = Circle(probe, data, 6);
    local->Report(QRVKBWJournal::Creation, nullptr, shape);
    return S_OK;
  };
  EXPECT_EQ(probe.Run(), 1);
  EXPECT_EQ(probe.GetResult(), shape);
  EXPECT_FALSE(shape->IsRemoved()) << "the result outlives the run";
  EXPECT_GT(journal.GetEntryCount(), 0) << "the run's orders went into the operator's journal";
}

TEST_F(RootOperator, IntermediateBodiesGoAtTheNextRunOrWithTheOperator) {
  QRVBody* kept = nullptr;
  QRVBody* other = nullptr;
  {
    CornerProbe probe(Factory(), topData, Part().Flat());
    kept = Circle(probe, topData, 2);
    other = Circle(probe, topData, 4);
    probe.AppendBody("MasterShape", "1", kept);
    probe.AppendBody("MasterShape", "", kept);
    probe.AppendBody("WireBody", "", nullptr);
    EXPECT_EQ(probe.GetInternalBodies().Size(), 2) << "a null body is not kept";
    probe.RemoveInternalBody();
    EXPECT_TRUE(kept->IsRemoved());
    EXPECT_TRUE(probe.GetInternalBodies().IsEmpty());

    probe.AppendBody("TargetBody", "", other);
    probe.shape = [&](QRVKBWJournalList*, QRVBody*&) {
      EXPECT_TRUE(other->IsRemoved()) << "a run starts without the bodies of the one before";
      return E_FAIL;
    };
    probe.Run();
    other = Circle(probe, topData, 5);
    probe.AppendBody("TransformBody", "", other);
  }
  EXPECT_TRUE(other->IsRemoved());
}

TEST_F(RootOperator, TheSupportBodyIsARecordedInputAndAValue) {
  CornerProbe probe(Factory(), topData, Part().Flat());
  EXPECT_EQ(probe.GetBody(), Part().Flat());
  probe.RequireDefinitionOfInputAndOutputObjects();
  ASSERT_FALSE(probe.GetInputObjects().empty());
  EXPECT_EQ(probe.GetInputObjects().front().object, Part().Flat());
  EXPECT_EQ(probe.GetInputObjects().front().kind, QRVTopOperator::Referred);

  QRVListValQRVString variables;
  probe.AppendVariables(variables);
  EXPECT_TRUE(variables.Contains(QRVString("Support Body")));
  QRVRawCollint dimensions = {7};
  probe.GetAvailableSupportBodyDimension(dimensions);
  EXPECT_EQ(dimensions, QRVRawCollint({2, 3}));
}

TEST_F(RootOperator, TheSupportBodyReadsBackAndOnlyABodyIsTaken) {
  CornerProbe writer(Factory(), topData, Part().Flat());
  QRVKBWStream stream;
  writer.WriteInputValues(stream);
  CornerProbe reader(Factory(), topData);
  QRVKBWStream input(stream.GetBytes());
  reader.ReadInputValues(input, 2);
  EXPECT_EQ(reader.GetBody(), Part().Flat());
  EXPECT_EQ(input.GetReadPosition(), stream.GetBytes().size());

  CornerProbe none(Factory(), topData);
  QRVKBWStream empty;
  none.WriteInputValues(empty);
  QRVKBWStream emptyInput(empty.GetBytes());
  reader.ReadInputValues(emptyInput, 2);
  EXPECT_EQ(reader.GetBody(), nullptr);

  QRVKBWStream forged;
  QRVZLPVirtualTopOperator::StreamGeometry(forged, Wall());
  QRVKBWStream forgedInput(forged.GetBytes());
  EXPECT_THROW(reader.ReadInputValues(forgedInput, 2), QRVException) << "a face is no support body";
}

// Edges of the wall's tangent lines, each going to a zone of the other view; without maps here, which the
// edges' own records write as none.
TEST_F(RootOperator, TransformationEdgesGoThroughTheStreamWithTheirTypes) {
  QRVShell* shell = nullptr;
  for (QRVDomain* lump : Part().Flat()->GetDomains())
    for (QRVCell* volume : lump->GetCells())
      for (QRVDomain* domain : volume->GetBoundingDomains())
        if (!shell) shell = dynamic_cast<QRVShell*>(domain);
  ASSERT_TRUE(shell);
  auto* alongA = static_cast<QRVEdge*>(QRVCell::GetCommonCells(Wall(), ZoneA(), 1)[1]);
  auto* alongB = static_cast<QRVEdge*>(QRVCell::GetCommonCells(Wall(), ZoneB(), 1)[1]);
  QRVSmTransfoEdge first(alongA, ZoneA(), 1, shell, nullptr, 0);
  QRVSmTransfoVerticesEdge second(alongB, Wall(), ZoneB(), ZoneA(), -1, shell, nullptr, 0, nullptr, 0);
  QRVSmTransfoEdge third(alongB, ZoneB(), 1, shell, nullptr, 0);
  const QRVListPtrQRVSmRootTransfoEdge edges = {&first, &second, &third};

  CornerProbe probe(Factory(), topData, Part().Flat());
  QRVKBWStream stream;
  probe.StreamTransfoEdge(stream, edges);
  QRVKBWStream counted(stream.GetBytes());
  std::uint32_t count = 0;
  counted.ReadULong(count, "");
  std::int16_t type = 0;
  counted.ReadShort(type, "");
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(type, 2);

  QRVListPtrQRVSmRootTransfoEdge read;
  QRVKBWStream reader(stream.GetBytes());
  probe.UnStreamTransfoEdges(reader, read);
  ASSERT_EQ(read.Size(), 3);
  EXPECT_EQ(read[1]->GetTransfoType(), 2);
  EXPECT_EQ(read[2]->GetTransfoType(), 3);
  EXPECT_EQ(read[3]->GetTransfoType(), 2);
  EXPECT_EQ(read[1]->GetSupport(), ZoneA());
  EXPECT_EQ(read[2]->GetSupport(), ZoneB());
  EXPECT_EQ(reader.GetReadPosition(), stream.GetBytes().size());

  // Not replayed, the operator leaves the list to its caller.
  probe.RemoveReplayTransfoEdges(read);
  EXPECT_EQ(read.Size(), 3);
  // Replayed, the list it read is its own to delete.
  QRVKBWStream values;
  probe.WriteInputValues(values);
  QRVKBWStream valuesReader(values.GetBytes());
  short version = 2;
  probe.ReadInput(valuesReader, version);
  probe.RemoveReplayTransfoEdges(read);
  EXPECT_TRUE(read.IsEmpty());
}

TEST(TransformationMode, OnlyTheTwoModesAreWrittenAndRead) {
  const struct {
    int mode;
    std::int16_t written;
    const char* dump;
  } cases[] = {{FoldToUnfold, 0, "Map Mode : FoldToUnfold\n"},
               {UnfoldToFold, 1, "Map Mode : UnfoldToFold \n"},
               {7, -1, "Map Mode undefined \n"}};
  for (const auto& c : cases) {
    QRVKBWStream stream;
    QRVSmRootCornerReliefInternalOperator::WriteTransfoModeValue(stream, c.mode);
    QRVKBWStream reader(stream.GetBytes());
    std::int16_t value = 99;
    reader.ReadShort(value, "");
    EXPECT_EQ(value, c.written) << c.mode;
    std::ostringstream text;
    QRVKBWOutput output(text);
    QRVSmRootCornerReliefInternalOperator::DumpTransfoMode(output, c.mode);
    EXPECT_EQ(text.str(), c.dump);
  }
  const struct {
    std::int16_t stored;
    QRVMapTransformationMode before, after;
  } reads[] = {{0, UnfoldToFold, FoldToUnfold},
               {1, FoldToUnfold, UnfoldToFold},
               {-1, UnfoldToFold, UnfoldToFold},
               {7, FoldToUnfold, FoldToUnfold}};
  for (const auto& r : reads) {
    QRVKBWStream stream;
    stream.WriteShort(r.stored, "");
    QRVKBWStream reader(stream.GetBytes());
    QRVMapTransformationMode mode = r.before;
    QRVSmRootCornerReliefInternalOperator::ReadTransfoModeValue(reader, mode);
    EXPECT_EQ(mode, r.after) << r.stored;
  }
}

}  // namespace
