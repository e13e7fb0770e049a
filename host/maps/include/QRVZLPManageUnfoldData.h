// Unfold data: a K-factor and a type, kept on cells in the attribute "QRVZLPUnfoldAttribute". Type 4
// marks a support face that may be developed together with its bend; ordinary walls and bends have none.
#pragma once

#include "QRVCell.h"
#include "QRVKBWJournalList.h"

class QRV_EXPORT QRVZLPUnfoldData {
 public:
  enum Type { DevelopedWithBend = 4 };

  QRVZLPUnfoldData(double kFactor = 0, int type = 0) : _kFactor(kFactor), _type(type) {}
  double GetKFactor() const { return _kFactor; }
  int GetType() const { return _type; }
  void SetKFactor(double kFactor) { _kFactor = kFactor; }
  void SetType(int type) { _type = type; }
  friend bool operator==(const QRVZLPUnfoldData&, const QRVZLPUnfoldData&) = default;

 private:
  double _kFactor;
  int _type;
};

class QRV_EXPORT QRVZLPManageUnfoldData {
 public:
  // A copy that the caller deletes, or null.
  static QRVZLPUnfoldData* GetUnfoldDataOnCell(const QRVCell* cell);
  // Stores a copy of its own.
  static HRESULT SetUnfoldDataOnCell(QRVCell* cell, const QRVZLPUnfoldData& data);
  // Copies from one cell to another; 0 also when there is nothing to copy.
  static HRESULT ReportUnfoldDataOnCell(const QRVCell* from, QRVCell* to);
  // Copies from each face of the old body to its last images in the result, and only to the listed
  // cells when a list is given; 0 also when there is nothing to copy.
  static HRESULT ReportUnfoldData(const QRVKBWJournalList* journal, const QRVBody* oldBody,
                                  const QRVBody* result, const QRVList<QRVCell*>* cells = nullptr);
};
