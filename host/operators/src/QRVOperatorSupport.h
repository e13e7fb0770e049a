// What every operator of this directory shares: its error keys, the journal it may not have, and the last
// steps of a result.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"

// The keys of the operators' errors, in the host's catalogue.
namespace QRVOperatorKey {
inline constexpr const char* NullInput = "QRVSystemError_ERR_3000";
inline constexpr const char* DegenerateDirection = "QRVSystemError_ERR_3001";
inline constexpr const char* DegenerateLength = "QRVSystemError_ERR_3002";
inline constexpr const char* CoincidentPoints = "QRVSystemError_ERR_3003";
inline constexpr const char* DisconnectedCurves = "QRVSystemError_ERR_3004";
inline constexpr const char* DegenerateCurve = "QRVSystemError_ERR_3005";
inline constexpr const char* DegenerateSurface = "QRVSystemError_ERR_3006";
inline constexpr const char* ProfileAlongDirection = "QRVSystemError_ERR_3007";
inline constexpr const char* UnsupportedProfile = "QRVSystemError_ERR_3008";
inline constexpr const char* NotSimilarity = "QRVSystemError_ERR_3010";
inline constexpr const char* Kernel = "QRVSystemError_ERR_3011";
inline constexpr const char* NoSupport = "QRVSystemError_ERR_3012";
inline constexpr const char* OpenContour = "QRVSystemError_ERR_3013";
inline constexpr const char* BadSideCount = "QRVSystemError_ERR_3014";
inline constexpr const char* MismatchedWires = "QRVSystemError_ERR_3015";
inline constexpr const char* NotOnWire = "QRVSystemError_ERR_3016";
inline constexpr const char* BadArgument = "QRVSystemError_ERR_3017";
inline constexpr const char* Internal = "QRVSystemError_ERR_3018";
}  // namespace QRVOperatorKey

[[noreturn]] inline void QRVOperatorFail(const char* key, const char* source, int line) {
  QRVThrow<QRVSystemError>(key, source, line);
}
#define QRV_OPERATOR_FAIL(key) QRVOperatorFail(QRVOperatorKey::key, __FILE__, __LINE__)
// Refuses a null or empty input body.
#define QRV_REQUIRE_BODY(body)                                                  \
  do {                                                                          \
    if (!(body) || (body)->GetDomainCount() == 0) QRV_OPERATOR_FAIL(NullInput); \
  } while (false)

// The orders of one operator, for a journal that may be null. They are gathered apart and reach that journal
// only at Commit, when the operator has succeeded, so that a failure leaves the journal as it was. An info of
// 0 is no info.
class QRVJournalWriter {
 public:
  explicit QRVJournalWriter(QRVKBWJournalList* journal)
      : _target(journal), _orders(journal ? std::make_unique<QRVKBWJournalList>() : nullptr) {}
  explicit operator bool() const { return _target != nullptr; }
  void Commit() const {
    if (_target) _orders->Duplicate(_target);
  }

  void Created(const QRVListPtrQRVGeometry& parents, QRVGeometry* cell, int info = 0) const {
    if (_orders) _orders->ReportCreation(parents, cell, Info(info).get());
  }
  void Created(const QRVListPtrQRVGeometry& parents, QRVGeometry* cell, const QRVKBWJournalInfo* info) const {
    if (_orders) _orders->ReportCreation(parents, cell, info);
  }
  void Modified(QRVGeometry* old, QRVGeometry* cell, int info = 0) const {
    Report(QRVKBWJournal::Modification, {old}, {cell}, info);
  }
  void Merged(const QRVListPtrQRVGeometry& olds, QRVGeometry* cell) const {
    Report(QRVKBWJournal::Merge, olds, {cell});
  }
  // A modification for one piece, a subdivision for several.
  void Subdivided(QRVGeometry* old, const QRVListPtrQRVGeometry& pieces) const {
    Report(pieces.Size() == 1 ? QRVKBWJournal::Modification : QRVKBWJournal::Subdivision, {old}, pieces);
  }
  void Deleted(QRVGeometry* cell) const {
    if (_orders) _orders->ReportDeletion(cell);
  }
  // The orders of an operator run inside this one.
  void Include(const QRVKBWJournalList& orders) const {
    if (_orders) orders.Duplicate(_orders.get());
  }
  void Kept(QRVGeometry* cell) const {
    if (_orders) _orders->ReportKeeping(cell);
  }
  void Report(QRVKBWJournal::Type type, const QRVListPtrQRVGeometry& first, const QRVListPtrQRVGeometry& last,
              int info = 0) const {
    if (_orders) _orders->Report(type, first, last, Info(info).get());
  }

 private:
  static std::unique_ptr<QRVKBWJournalInfo> Info(int number) {
    return number ? std::make_unique<QRVKBWJournalInfo>(number) : nullptr;
  }
  QRVKBWJournalList* _target;
  std::unique_ptr<QRVKBWJournalList> _orders;
};

// The cells of a list as the objects of an order.
template <class Cell>
QRVListPtrQRVGeometry QRVObjects(const QRVList<Cell*>& cells) {
  QRVListPtrQRVGeometry objects(cells.Size());
  for (Cell* cell : cells) objects.Append(cell);
  return objects;
}

// A result is completed, and frozen unless the operator's freeze mode is 0.
inline QRVBody* QRVFinishResult(QRVBody* body, int freezeMode) {
  if (body) body->Completed(freezeMode ? 1 : 0);
  return body;
}
