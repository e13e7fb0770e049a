// The operator bases: runs, results, top data, inputs, local journals and the envelope of a letter.
#include <gtest/gtest.h>

#include "QRVKBWJournalList.h"
#include "QRVZLPTopOperator.h"

namespace {

// Answers what it is told to, or throws an error of the family.
class Scripted : public l_QRVZLPTopOperator {
 public:
  Scripted(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope = nullptr)
      : l_QRVZLPTopOperator(factory, topData, envelope) {}
  int answer = 0;
  bool fails = false;
  int runs = 0;

 protected:
  int RunOperator() override {
    ++runs;
    if (fails) QRVThrow<QRVZLPInputError>("QRVZLPTopOp_ERR_0001", QRV_HERE);
    SetResult(GetFactory()->CreateBody());
    return answer;
  }
};

class Envelope : public QRVZLPTopOperator {
 public:
  Envelope(QRVGeoFactory* factory, QRVTopData& topData) {
    auto letter = std::make_unique<Scripted>(factory, topData, this);
    scripted = letter.get();
    SetLetter(std::move(letter));
  }
  Scripted* scripted;
};

class OperatorBase : public testing::Test {
 protected:
  QRVGeoFactory _factory;
  QRVSoftwareConfiguration_var _configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList _journal{_configuration};
  QRVTopData _topData{_configuration, &_journal};
};

TEST_F(OperatorBase, RunAnswersWhatTheOperatorAnswers) {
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
    op.SetResult(nullptr);
    EXPECT_EQ(op.GetResult(), nullptr);
    op.SetResult(result);
  }
  EXPECT_FALSE(result->IsRemoved());
}

TEST_F(OperatorBase, CopiesItsTopData) {
  Scripted op(&_factory, _topData);
  _topData.SetJournal(nullptr);
  EXPECT_EQ(op.GetJournal(), &_journal);
  EXPECT_EQ(op.GetSoftwareConfiguration(), _configuration.Get());
  EXPECT_EQ(op.GetTopData()->GetJournal(), &_journal);
  op.SetJournal(nullptr);
  EXPECT_EQ(op.GetJournal(), nullptr);

  QRVTopData empty;
  Scripted bare(&_factory, empty);
  EXPECT_EQ(bare.GetJournal(), nullptr);
  EXPECT_DOUBLE_EQ(bare.GetResolution(), 0.001);
  EXPECT_EQ(bare.GetFreezeMode(), QRVBodyFreezeOn);
  bare.SetFreezeMode(QRVBodyFreezeOff);
  EXPECT_EQ(bare.GetFreezeMode(), QRVBodyFreezeOff);
}

TEST_F(OperatorBase, RecordsInputsByKind) {
  Scripted op(&_factory, _topData);
  QRVBody* consumed = _factory.CreateBody();
  QRVBody* referred = _factory.CreateBody();
  op.AddInputBody(consumed);
  op.AddInputObject(referred, QRVTopOperator::Referred);
  op.AddInputBody(nullptr);
  ASSERT_EQ(op.GetInputObjects().size(), 3u);
  EXPECT_EQ(op.GetInputObjects()[0].kind, 33);
  EXPECT_EQ(op.GetInputObjects()[1].kind, 32);
  EXPECT_EQ(op.GetInputBodies(), QRVListPtrQRVBody{consumed});

  op.DefineInputAndOutputObjects({referred}, {consumed});
  EXPECT_EQ(op.GetInputBodies(), QRVListPtrQRVBody{referred});
  EXPECT_EQ(op.GetInputObjects()[1].kind, QRVTopOperator::Referred);

  short level = 0, version = 0;
  EXPECT_EQ(op.IsRecordable(level, version), nullptr);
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
  QRVKBWJournalList* pointer = handed.get();
  QRVZLPVirtualTopOperator::InsertJournal(&_journal, std::move(handed));
  EXPECT_EQ(pointer->GetFather(), &_journal);
  QRVZLPVirtualTopOperator::InsertJournal(nullptr, op.GetLocalJournal());
  QRVZLPVirtualTopOperator::InsertFollowingOrder(nullptr, pointer);
}

TEST_F(OperatorBase, EnvelopeHandsBackTheLettersError) {
  Envelope envelope(&_factory, _topData);
  EXPECT_EQ(envelope.GetLetterObject(), envelope.scripted);
  EXPECT_EQ(envelope.scripted->GetEnvelope(), &envelope);
  EXPECT_EQ(envelope.Run(), nullptr);
  EXPECT_NE(envelope.GetResult(), nullptr);

  envelope.scripted->fails = true;
  const QRVError_var error = envelope.Run();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->GetMsgKey(), "QRVZLPTopOp_ERR_0001");
}

}  // namespace
