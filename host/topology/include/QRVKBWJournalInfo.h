// The information an order carries: a signed number and a name, which labels and instance searches read.
// Infos are values: an order keeps its own copy, and two infos are equal when their names are.
#pragma once

#include <memory>

#include "QRVString.h"
#include "QRVTypes.h"

class QRVMathStream;

class QRV_EXPORT QRVKBWJournalInfo {
 public:
  // The name is the number in decimal.
  explicit QRVKBWJournalInfo(int number = 0);
  QRVKBWJournalInfo(int number, const QRVString& name);
  QRVKBWJournalInfo(const QRVKBWJournalInfo&) = default;
  QRVKBWJournalInfo& operator=(const QRVKBWJournalInfo&) = default;
  virtual ~QRVKBWJournalInfo() = default;

  int GetNumber() const { return _number; }
  const QRVString& GetName() const { return _name; }

  virtual std::unique_ptr<QRVKBWJournalInfo> Clone() const;

  // Its class, its number and its name; UnStream makes an info of that class again.
  virtual void Stream(QRVMathStream& stream) const;
  static std::unique_ptr<QRVKBWJournalInfo> UnStream(QRVMathStream& stream);

  friend bool operator==(const QRVKBWJournalInfo& a, const QRVKBWJournalInfo& b) {
    return a._name == b._name;
  }

 private:
  int _number;
  QRVString _name;
};

// Two infos in one, as a pattern numbers a copy by its column and its row: 3 and 1 give the name "3,1".
// Its number is the first one's.
class QRV_EXPORT QRVReportMergeInfo : public QRVKBWJournalInfo {
 public:
  QRVReportMergeInfo(const QRVKBWJournalInfo& first, const QRVKBWJournalInfo& second);
  static QRVReportMergeInfo MergeInfo(const QRVKBWJournalInfo& first, const QRVKBWJournalInfo& second) {
    return {first, second};
  }

  int GetFirstNumber() const { return GetNumber(); }
  int GetSecondNumber() const { return _second; }
  std::unique_ptr<QRVKBWJournalInfo> Clone() const override;
  void Stream(QRVMathStream& stream) const override;

 private:
  friend class QRVKBWJournalInfo;
  QRVReportMergeInfo(int first, const QRVString& name, int second)
      : QRVKBWJournalInfo(first, name), _second(second) {}

  int _second;
};

// Infos compare by name; two absent infos are equal too.
QRV_EXPORT bool QRVSameInfo(const QRVKBWJournalInfo* a, const QRVKBWJournalInfo* b);
