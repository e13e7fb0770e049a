// The sheet-metal infrastructure's operator: a topological operator with the services its operators share,
// built on the factory, a top data and, when it is the letter of an envelope, that envelope.
#pragma once

#include <memory>

#include "QRVTopOperator.h"

class QRVZLPTopOperator;
class QRVKBWStream;
class QRVKBWOutput;

class QRV_EXPORT QRVZLPVirtualTopOperator : public QRVTopOperator {
 public:
  QRVZLPVirtualTopOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope = nullptr)
      : QRVTopOperator(factory, &topData), _envelope(envelope) {}

  QRVZLPTopOperator* GetEnvelope() const { return _envelope; }
  // The factory's length resolution, which operators take as their comparison tolerance.
  double GetResolution() const;

  // A new journal on the operator's configuration, for a running operator to report into. The caller
  // owns it: it deletes it, or hands it over with InsertJournal.
  std::unique_ptr<QRVKBWJournalList> GetLocalJournal() const;
  // The target takes the journal over; without a target, the journal is deleted.
  static void InsertJournal(QRVKBWJournalList* target, std::unique_ptr<QRVKBWJournalList> journal);
  // Appends a compacted copy of the local journal to the target, since the caller deletes the original.
  // The bodies are accepted and ignored.
  static void InsertFollowingOrder(QRVKBWJournalList* target, const QRVKBWJournalList* local,
                                   QRVBody* input = nullptr, QRVBody* result = nullptr);

  // Geometry services; all of them accept null.
  void Remove(QRVGeometry* object) const;
  static unsigned int GetGeometryTag(const QRVGeometry* object) {
    return object ? object->GetPersistentTag() : 0;
  }
  // One object by its tag; reading finds it again in the operator's factory.
  static void StreamGeometry(QRVKBWStream& stream, const QRVGeometry* object);
  QRVGeometry* UnStreamGeometry(QRVKBWStream& stream) const;
  // Its type and tag, or "null".
  static void DumpGeometry(QRVKBWOutput& output, const QRVGeometry* object, int endLine = 1);

  // Hooks of the infrastructure, which do nothing here.
  virtual void ReportAttributes() {}
  virtual int IsValidUseCase() { return 1; }
  virtual int ValidateTopOutput() { return 1; }
  virtual void GetDiagnosisHelp(QRVString& help) { help = QRVString(); }

 private:
  QRVZLPTopOperator* _envelope;
};
