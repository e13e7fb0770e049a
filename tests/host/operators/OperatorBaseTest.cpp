// The operator bases: runs, results, top data, inputs, local journals and the envelope of a letter.
#include <gtest/gtest.h>

#include <sstream>

#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVZLPTopOperator.h"

namespace {

// Answers what it is told to, or throws an error of the family.
class Scripted : public l_QRVZLPTopOperator {
 public:
  // The envelope is null for an operator that stands alone, as in the tests that build one
  // directly; Envelope passes itself here.
  Scripted(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope = nullptr)
      : l_QRVZLPTopOperator(factory, topData, envelope) {}
  int answer = 0;
  bool fails = false;
  int runs = 0;

 protected:
  // The count goes up before the throw, so a failing run counts too. A result is set only on the
  // path that answers, and it is a new body for each run.
  int RunOperator() override {
    ++runs;
    if (fails) QRVThrow<QRVZLPInputError>("QRVZLPTopOp_ERR_0001", QRV_HERE);
    SetResult(GetFactory()->CreateBody());
    return answer;
  }
};

// Wraps a Scripted operator as its letter, so that a test can drive the letter through scripted
// while it calls Run on the envelope.
class Envelope : public QRVZLPTopOperator {
 public:
  Envelope(QRVGeoFactory* factory, QRVTopData& topData) {
    auto letter = std::make_unique<Scripted>(factory, topData, this);
    // The plain pointer has to be taken before the move on the next line, which leaves letter
    // empty.
    scripted = letter.get();
    SetLetter(std::move(letter));
  }
  // Does not own the letter, which was handed over to SetLetter.
  Scripted* scripted;
};

// The order of the members matters: the journal is built from the configuration, and the top data
// from the configuration and the journal's address. Members are built in this order and destroyed
// in reverse.
class OperatorBase : public testing::Test {
 protected:
  QRVGeoFactory _factory;
  QRVSoftwareConfiguration_var _configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList _journal{_configuration};
  QRVTopData _topData{_configuration, &_journal};
};

TEST_F(OperatorBase, RunAnswersWhatTheOperatorAnswers) {
  // Zero, positive and negative answers must all come back from Run unchanged, and none of them
  // may turn into an error.
  for (const int answer : {0, 1, 2, -5}) {
    Scripted op(&_factory, _topData);
    op.answer = answer;
    EXPECT_EQ(op.Run(), answer);
    EXPECT_EQ(op.Run(), answer);  // twice
    EXPECT_EQ(op.runs, 2);
  }
  Scripted failing(&_factory, _topData);
  failing.fails = true;
  EXPECT_THROW(failing.Run(), QRVException);  // caught by nobody in between
}

TEST_F(OperatorBase, ResultOutlivesTheOperator) {
  QRVBody* result = nullptr;
  {
    Scripted op(&_factory, _topData);
    EXPECT_EQ(op.GetResult(), nullptr);
    op.Run();
    result = op.GetResult();
    ASSERT_NE(result, nullptr);
    // Setting null only makes the operator let go of the body. The body is then put back, so that
    // the operator goes out of scope while holding it, which is the case the last check needs.
    op.SetResult(nullptr);
    EXPECT_EQ(op.GetResult(), nullptr);
    op.SetResult(result);
  }
  EXPECT_FALSE(result->IsRemoved());
}

TEST_F(OperatorBase, CopiesItsTopData) {
  Scripted op(&_factory, _topData);
  // The journal is cleared in the fixture's top data after op was built. That op still answers the
  // old journal shows that it keeps its own copy.
  _topData.SetJournal(nullptr);
  EXPECT_EQ(op.GetJournal(), &_journal);
  EXPECT_EQ(op.GetSoftwareConfiguration(), _configuration.Get());
  EXPECT_EQ(op.GetTopData()->GetJournal(), &_journal);
  op.SetJournal(nullptr);
  EXPECT_EQ(op.GetJournal(), nullptr);

  // Top data without a configuration or a journal is accepted, and the resolution is then still
  // 0.001.
  QRVTopData empty;
  Scripted bare(&_factory, empty);
  EXPECT_EQ(bare.GetJournal(), nullptr);
  EXPECT_DOUBLE_EQ(bare.GetResolution(), 0.001);
}

TEST_F(OperatorBase, FreezesItsResultUnlessTold) {
  Scripted frozen(&_factory, _topData);
  EXPECT_EQ(frozen.GetFreezeMode(), QRVBodyFreezeOn);
  frozen.Run();
  EXPECT_FALSE(frozen.GetResult()->IsModifiable());

  // The mode has to be set before Run. With freezing off the result is completed all the same, but
  // stays modifiable.
  Scripted open(&_factory, _topData);
  open.SetFreezeMode(QRVBodyFreezeOff);
  EXPECT_EQ(open.GetFreezeMode(), QRVBodyFreezeOff);
  open.Run();
  EXPECT_TRUE(open.GetResult()->IsModifiable());
  EXPECT_TRUE(open.GetResult()->IsCompleted());
}

TEST_F(OperatorBase, RecordsInputsByKind) {
  Scripted op(&_factory, _topData);
  QRVBody* consumed = _factory.CreateBody();
  QRVBody* referred = _factory.CreateBody();
  op.AddInputBody(consumed);
  op.AddInputObject(referred, QRVTopOperator::Referred);
  // A null body is recorded as an entry too, hence three entries, but GetInputBodies leaves it out
  // along with the referred one. AddInputBody records kind 33, and Referred is 32.
  op.AddInputBody(nullptr);
  ASSERT_EQ(op.GetInputObjects().size(), 3u);
  EXPECT_EQ(op.GetInputObjects()[0].kind, 33);
  EXPECT_EQ(op.GetInputObjects()[1].kind, 32);
  EXPECT_EQ(op.GetInputBodies(), QRVListPtrQRVBody{consumed});

  // The first list is consumed and the second referred. The call replaces the earlier records: the
  // two bodies have swapped roles, and the three old entries no longer show.
  op.DefineInputAndOutputObjects({referred}, {consumed});
  EXPECT_EQ(op.GetInputBodies(), QRVListPtrQRVBody{referred});
  EXPECT_EQ(op.GetInputObjects()[1].kind, QRVTopOperator::Referred);

  short level = 0, version = 0;
  // An operator that does not override these has nothing to record and finds no fault with its
  // input or output.
  EXPECT_EQ(op.IsRecordable(level, version), nullptr);
  std::ostringstream text;
  QRVKBWOutput output(text);
  EXPECT_EQ(op.CheckInput(output), 0);
  EXPECT_EQ(op.CheckOutput(output), 0);
}

TEST_F(OperatorBase, RecordsItsInputsForReplay) {
  // Set before the write, so that the configuration read back can be recognised by its level.
  _configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 269);
  QRVBody* consumed = _factory.CreateBody();
  QRVBody* referred = _factory.CreateBody();
  QRVGeometry* face = referred->CreateFace();
  Scripted op(&_factory, _topData);
  op.AddInputBody(consumed);
  op.AddInputObject(referred, QRVTopOperator::Referred);
  op.AddInputObject(face, QRVTopOperator::Referred);
  op.SetFreezeMode(QRVBodyFreezeOff);
  op.Run();
  QRVKBWStream stream;
  op.WriteInput(stream);
  // The face is written straight after the input block. Reading it back at the end works only if
  // LoadInOutput stops exactly where the block does.
  QRVZLPVirtualTopOperator::StreamGeometry(stream, face);

  QRVKBWStream reader(stream.GetBytes());
  // The container must be set before loading, as the objects named in the block are looked up in
  // it.
  reader.SetAssociatedContainer(&_factory);
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(reader, record);
  EXPECT_EQ(record.factory, &_factory);
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(record.configuration), 269);
  ASSERT_NE(record.journal, nullptr);
  // The record's top data must point to the journal and configuration that the record itself
  // holds, not to those of the fixture.
  EXPECT_EQ(record.topData.GetJournal(), record.journal.get());
  EXPECT_EQ(record.topData.GetSoftwareConfiguration(), record.configuration.Get());
  EXPECT_EQ(record.freezeMode, QRVBodyFreezeOff);
  EXPECT_EQ(record.consumed, QRVListPtrQRVGeometry{consumed});
  EXPECT_EQ(record.referred, (QRVListPtrQRVGeometry{referred, face}));
  EXPECT_EQ(record.result, op.GetResult());
  EXPECT_EQ(op.UnStreamGeometry(reader), face);

  // Without a container nothing is found, and the block is still read whole.
  QRVKBWStream blind(stream.GetBytes());
  // The same record is loaded again, so the nulls and the empty list also show that a load clears
  // what the previous one left.
  QRVTopOperator::LoadInOutput(blind, record);
  EXPECT_EQ(record.factory, nullptr);
  EXPECT_EQ(record.result, nullptr);
  EXPECT_EQ(record.referred.Size(), 0);
  EXPECT_EQ(op.UnStreamGeometry(blind), face);

  // A mode that is neither off nor on reads back as it was written, not as on.
  Scripted odd(&_factory, _topData);
  odd.SetFreezeMode(static_cast<QRVBodyFreezeMode>(7));
  QRVKBWStream oddStream;
  // This operator has never run, so the write must also work without a result.
  odd.WriteInput(oddStream);
  QRVKBWStream oddReader(oddStream.GetBytes());
  QRVTopOperator::LoadInOutput(oddReader, record);
  EXPECT_EQ(static_cast<int>(record.freezeMode), 7);

  std::ostringstream text;
  QRVKBWOutput output(text);
  QRVZLPVirtualTopOperator::DumpGeometry(output, nullptr, 0);
  EXPECT_EQ(text.str(), "null");
}

TEST_F(OperatorBase, LocalJournalsAreTheCallersAndGoInCompacted) {
  QRVBody* body = _factory.CreateBody();
  QRVGeometry* a = body->CreateFace();
  QRVGeometry* b = body->CreateFace();
  QRVGeometry* c = body->CreateFace();
  Scripted op(&_factory, _topData);
  auto local = op.GetLocalJournal();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->GetSoftwareConfiguration(), _configuration.Get());
  EXPECT_NE(local.get(), op.GetJournal());
  EXPECT_NE(op.GetLocalJournal(), local);  // a new one each time

  // The steps are reported against their order: b to c in the outer list, then a to b in the
  // nested one. Following them gives a to b to c, which must go in as the single entry a to c,
  // with b gone.
  local->Report(QRVKBWJournal::Modification, b, c);
  auto* nested = new QRVKBWJournalList(nullptr, local.get());
  nested->Report(QRVKBWJournal::Modification, a, b);
  QRVZLPVirtualTopOperator::InsertFollowingOrder(op.GetJournal(), local.get(), body, body);
  local.reset();  // the caller deletes its journal afterwards

  auto* inserted = _journal.Next()->CastToReportList();
  ASSERT_NE(inserted, nullptr);
  ASSERT_EQ(inserted->GetEntryCount(), 1);
  auto* item = inserted->Next()->CastToReportItem();
  EXPECT_EQ(item->GetFirstObjs(), QRVListPtrQRVGeometry{a});
  EXPECT_EQ(item->GetLastObjs(), QRVListPtrQRVGeometry{c});

  auto handed = op.GetLocalJournal();
  // Taken before the move, as handed is empty afterwards. The pointer stays usable below because
  // the list now hangs under _journal.
  QRVKBWJournalList* pointer = handed.get();
  QRVZLPVirtualTopOperator::InsertJournal(&_journal, std::move(handed));
  EXPECT_EQ(pointer->GetFather(), &_journal);
  // Without a journal to insert into, both calls must simply return.
  QRVZLPVirtualTopOperator::InsertJournal(nullptr, op.GetLocalJournal());
  QRVZLPVirtualTopOperator::InsertFollowingOrder(nullptr, pointer);
}

TEST_F(OperatorBase, EnvelopeHandsBackTheLettersError) {
  Envelope envelope(&_factory, _topData);
  EXPECT_EQ(envelope.GetLetterObject(), envelope.scripted);
  EXPECT_EQ(envelope.scripted->GetEnvelope(), &envelope);
  // The envelope's Run returns an error pointer where the letter's returns a number: null means
  // success, and what the letter throws comes back as the returned error instead of passing
  // through.
  EXPECT_EQ(envelope.Run(), nullptr);
  EXPECT_NE(envelope.GetResult(), nullptr);

  envelope.scripted->fails = true;
  const QRVError_var error = envelope.Run();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->GetMsgKey(), "QRVZLPTopOp_ERR_0001");
}

}  // namespace
