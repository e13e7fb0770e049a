/*
 * Holds the number and name attached to a journal order, copies them and carries them through a
 * stream. Each class writes its kind first, and UnStream uses it to choose the class to build, so
 * both Stream methods and UnStream must change together.
 */
#include "QRVKBWJournalInfo.h"

#include <string>

#include "QRVMathStream.h"

namespace {

// What a stream records of an info's class.
enum class Kind : std::int16_t { Plain = 1, Merged = 2 };

}  // namespace

QRVKBWJournalInfo::QRVKBWJournalInfo(int number) : _number(number), _name(std::to_string(number)) {}

QRVKBWJournalInfo::QRVKBWJournalInfo(int number, const QRVString& name) : _number(number), _name(name) {}

std::unique_ptr<QRVKBWJournalInfo> QRVKBWJournalInfo::Clone() const {
  return std::make_unique<QRVKBWJournalInfo>(*this);
}

void QRVKBWJournalInfo::Stream(QRVMathStream& stream) const {
  stream.WriteShort(static_cast<std::int16_t>(Kind::Plain));
  stream.WriteLong(_number);
  stream.WriteString(_name.View());
}

// Reads in the order of writing: kind, number, name and, for a merged info, the second number.
std::unique_ptr<QRVKBWJournalInfo> QRVKBWJournalInfo::UnStream(QRVMathStream& stream) {
  std::int16_t kind = 0;
  std::int32_t number = 0;
  QRVString name;
  stream.ReadShort(kind);
  if (kind != static_cast<std::int16_t>(Kind::Plain) && kind != static_cast<std::int16_t>(Kind::Merged))
    stream.Refuse("a journal info of kind " + std::to_string(kind));
  stream.ReadLong(number);
  stream.ReadString(name);
  if (static_cast<Kind>(kind) == Kind::Plain) return std::make_unique<QRVKBWJournalInfo>(number, name);
  std::int32_t second = 0;
  stream.ReadLong(second);
  return std::unique_ptr<QRVKBWJournalInfo>(new QRVReportMergeInfo(number, name, second));
}

// Merging 3 "a" with 5 "b" gives number 3, name "a,b" and second number 5. Of an info that is
// itself merged, only the first number is taken over, though its whole name is.
QRVReportMergeInfo::QRVReportMergeInfo(const QRVKBWJournalInfo& first, const QRVKBWJournalInfo& second)
    : QRVKBWJournalInfo(first.GetNumber(), first.GetName() + "," + second.GetName().Std()),
      _second(second.GetNumber()) {}

// Without its own Clone a merged info would be copied as a plain one and lose its second number.
std::unique_ptr<QRVKBWJournalInfo> QRVReportMergeInfo::Clone() const {
  return std::make_unique<QRVReportMergeInfo>(*this);
}

void QRVReportMergeInfo::Stream(QRVMathStream& stream) const {
  stream.WriteShort(static_cast<std::int16_t>(Kind::Merged));
  stream.WriteLong(GetNumber());
  stream.WriteString(GetName().View());
  stream.WriteLong(_second);
}

// Two absent infos are the same; an absent and a present one are not.
bool QRVSameInfo(const QRVKBWJournalInfo* a, const QRVKBWJournalInfo* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}
