// Warnings that an operator keeps for its caller instead of failing: the message key, its catalogue and,
// for the cell kind, the cell the warning is about. Whoever holds a list of them deletes its records.
#pragma once

#include "QRVCell.h"
#include "QRVList.h"
#include "QRVString.h"

class QRV_EXPORT QRVSmErrorData {
 public:
  enum Type { Plain = 1, WithCell = 2 };

  QRVSmErrorData() = default;
  QRVSmErrorData(const QRVUnicodeString& errorId, const QRVUnicodeString& errorCatalog)
      : _errorId(errorId), _errorCatalog(errorCatalog) {}
  virtual ~QRVSmErrorData() = default;

  // A new record of the same class with the same values; the caller owns it.
  virtual QRVSmErrorData* Duplicate() const { return new QRVSmErrorData(*this); }
  virtual unsigned char IsATypeOf(Type type) const { return type == Plain; }

  QRVUnicodeString GetErrorId() const { return _errorId; }
  QRVUnicodeString GetErrorCatalog() const { return _errorCatalog; }
  void SetErrorId(const QRVUnicodeString& errorId) { _errorId = errorId; }
  void SetErrorCatalog(const QRVUnicodeString& errorCatalog) { _errorCatalog = errorCatalog; }

 private:
  QRVUnicodeString _errorId;
  QRVUnicodeString _errorCatalog;
};

QRV_LIST_PTR(QRVSmErrorData);

// A warning about one cell, which it references and does not own.
class QRV_EXPORT QRVSmErrorDataCell : public QRVSmErrorData {
 public:
  QRVSmErrorDataCell() = default;
  QRVSmErrorDataCell(const QRVUnicodeString& errorId, const QRVUnicodeString& errorCatalog,
                     QRVCell* cell = nullptr)
      : QRVSmErrorData(errorId, errorCatalog), _cell(cell) {}

  QRVSmErrorData* Duplicate() const override { return new QRVSmErrorDataCell(*this); }
  unsigned char IsATypeOf(Type type) const override { return type == WithCell; }
  QRVCell* GetCell() const { return _cell; }

 private:
  QRVCell* _cell = nullptr;
};
