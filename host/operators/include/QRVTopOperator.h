// Topological operators: a body in, a body out, and a journal of how the cells of the one come from the
// cells of the other.
//
// An operator copies its top data, whose journal may be null. Its result is a body the destructor leaves
// alone, so it outlives the operator; a null result after success is legal, and so is a result after a
// failure.
#pragma once

#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOperator.h"

class QRVKBWStream;

// The host's block of a replay record, read back.
struct QRV_EXPORT QRVTopOperatorRecord {
  QRVGeoFactory* factory = nullptr;  // the stream's container
  QRVSoftwareConfiguration_var configuration;
  // A new journal when the recorded operator had one, for the rebuilt operator to report into.
  std::unique_ptr<QRVKBWJournalList> journal;
  QRVTopData topData;  // on the two above
  QRVBodyFreezeMode freezeMode = QRVBodyFreezeOn;
  QRVListPtrQRVGeometry consumed;
  QRVListPtrQRVGeometry referred;
  QRVBody* result = nullptr;
};

class QRV_EXPORT QRVTopOperator : public QRVKBWOperator {
 public:
  // How an input takes part: its cells may be consumed, or it is only referred to.
  enum InputKind { Consumed = 33, Referred = 32 };
  struct Input {
    QRVGeometry* object;
    int kind;
  };

  // Runs, then freezes the result unless the freeze mode is off.
  int Run() override;

  virtual QRVBody* GetResult() { return _result; }
  void SetResult(QRVBody* result) { _result = result; }

  QRVTopData* GetTopData() { return &_topData; }
  QRVKBWJournalList* GetJournal() const { return _topData.GetJournal(); }
  void SetJournal(QRVKBWJournalList* journal) { _topData.SetJournal(journal); }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const { return _topData.GetSoftwareConfiguration(); }

  void SetFreezeMode(QRVBodyFreezeMode mode) { _freezeMode = mode; }
  QRVBodyFreezeMode GetFreezeMode() const { return _freezeMode; }

  // The inputs that replay and journal checks know of. Null objects are taken and kept.
  void AddInputBody(QRVBody* body) { AddInputObject(body, Consumed); }
  void AddInputObject(QRVGeometry* object, int kind = Consumed) { _inputs.push_back({object, kind}); }
  const std::vector<Input>& GetInputObjects() const { return _inputs; }
  // The bodies among the consumed inputs, in order.
  QRVListPtrQRVBody GetInputBodies() const;
  // Restores the inputs of a record: the consumed ones, then those only referred to.
  void DefineInputAndOutputObjects(const QRVListPtrQRVGeometry& consumed,
                                   const QRVListPtrQRVGeometry& referred);
  // Declares the inputs through the calls above; operators that have inputs override it.
  virtual void RequireDefinitionOfInputAndOutputObjects() {}

  // The host's block of a replay record: the configuration, whether there is a journal, the freeze mode,
  // the consumed and the referred inputs and the result, objects by persistent tag.
  virtual void WriteInput(QRVKBWStream& stream);
  // Objects come back through the stream's container; without one they are all null.
  static void LoadInOutput(QRVKBWStream& stream, QRVTopOperatorRecord& record);
  // Outputs of a record, which this host does not store.
  virtual void WriteTopOutput(QRVKBWStream&) {}
  virtual void ReadTopOutput(QRVKBWStream&) {}

 protected:
  // A null top data counts as one without configuration and journal.
  QRVTopOperator(QRVGeoFactory* factory, const QRVTopData* topData);

 private:
  QRVTopData _topData;
  QRVBody* _result = nullptr;
  QRVBodyFreezeMode _freezeMode = QRVBodyFreezeOn;
  std::vector<Input> _inputs;
};
