#include "QRVZLPInfraMessage.h"

#include <cstdio>
#include <string>

namespace {

constexpr char labelSeparator[] = " : ";
constexpr char lineEnd[] = "\n";
constexpr char trueText[] = "True";
constexpr char falseText[] = "False";
constexpr char doubleFormat[] = "%g";

}  // namespace

QRVZLPInfraMessage::QRVZLPInfraMessage(short version, unsigned char endLine)
    : QRVSmData(version), _endLine(endLine != 0) {}
QRVZLPInfraMessage::~QRVZLPInfraMessage() = default;

void QRVZLPInfraMessage::ForceAddEndLine() { _message += lineEnd; }

void QRVZLPInfraMessage::AddString(std::string_view text) { AddLabelled({}, text); }

void QRVZLPInfraMessage::AddStringEndLine(QRVUnicodeString& text) {
  _message += text.View();
  ForceAddEndLine();
  text = QRVUnicodeString();
}

QRVUnicodeString QRVZLPInfraMessage::AddStringName(std::string_view label) const {
  QRVUnicodeString prefix;
  if (!label.empty()) prefix = QRVUnicodeString(label) + labelSeparator;
  return prefix;
}

void QRVZLPInfraMessage::AddInterger(int value, std::string_view label) {
  AddLabelled(label, std::to_string(value));
}

void QRVZLPInfraMessage::AddDouble(double value, std::string_view label) {
  QRVUnicodeString text;
  text.BuildFromNum(value, doubleFormat);
  AddLabelled(label, text);
}

void QRVZLPInfraMessage::AddBoolean(bool value, std::string_view label) {
  AddLabelled(label, value ? trueText : falseText);
}

void QRVZLPInfraMessage::AddLabelled(std::string_view label, std::string_view text) {
  _message += AddStringName(label).View();
  _message += text;
  if (_endLine) ForceAddEndLine();
}
