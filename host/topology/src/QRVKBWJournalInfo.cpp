#include "QRVKBWJournalInfo.h"

#include <string>

QRVKBWJournalInfo::QRVKBWJournalInfo(int number) : _number(number), _name(std::to_string(number)) {}

QRVKBWJournalInfo::QRVKBWJournalInfo(int number, const QRVString& name) : _number(number), _name(name) {}

std::unique_ptr<QRVKBWJournalInfo> QRVKBWJournalInfo::Clone() const {
  return std::make_unique<QRVKBWJournalInfo>(*this);
}

QRVReportMergeInfo::QRVReportMergeInfo(const QRVKBWJournalInfo& first, const QRVKBWJournalInfo& second)
    : QRVKBWJournalInfo(first.GetNumber(), first.GetName() + "," + second.GetName().Std()),
      _second(second.GetNumber()) {}

std::unique_ptr<QRVKBWJournalInfo> QRVReportMergeInfo::Clone() const {
  return std::make_unique<QRVReportMergeInfo>(*this);
}

bool QRVSameInfo(const QRVKBWJournalInfo* a, const QRVKBWJournalInfo* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}
