#include "QRVVersionManagement.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

std::string targetedVersion = VersionManagement::newestRelease;
bool qrvback = false;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The leading run of digits, or of other characters, cut off the text.
std::string_view TakeRun(std::string_view& text) {
  const bool digits = IsDigit(text.front());
  std::size_t end = 1;
  while (end < text.size() && IsDigit(text[end]) == digits) ++end;
  const auto run = text.substr(0, end);
  text.remove_prefix(end);
  return run;
}

// Numbers of any length compare by value: first without leading zeros by length, then by digits.
int CompareNumbers(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return (order > 0) - (order < 0);
}

int CompareRuns(std::string_view a, std::string_view b) {
  if (IsDigit(a.front()) && IsDigit(b.front())) return CompareNumbers(a, b);
  const int order = a.compare(b);
  return (order > 0) - (order < 0);
}

}  // namespace

const char* VersionManagement::GetTargetedVersion() { return targetedVersion.c_str(); }

void VersionManagement::SetTargetedVersion(const char* release) {
  targetedVersion = release ? release : newestRelease;
}

int VersionManagement::Compare(const char* target, const char* release) {
  std::string_view a(target ? target : ""), b(release ? release : "");
  while (!a.empty() && !b.empty())
    if (const int order = CompareRuns(TakeRun(a), TakeRun(b))) return order;
  return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
}

bool VersionManagement::IsQrvback() { return qrvback; }
void VersionManagement::SetQrvback(bool active) { qrvback = active; }
