// The builder of dump and diagnostic texts.
//
// Each addition is a text, or a value after the prefix of its label ("Version : 3"; an empty label
// gives no prefix). With the line end on, every addition is a line of its own; with it off, additions
// run on. Subclasses add their own kinds of values; the geometry layer adds objects and lists of cells
// by their persistent tags the same way, through AddLabelled.
#pragma once

#include <string_view>

#include "QRVSmData.h"
#include "QRVString.h"

class QRV_EXPORT QRVZLPInfraMessage : public QRVSmData {
 public:
  QRVZLPInfraMessage(short version, unsigned char endLine);
  ~QRVZLPInfraMessage() override;

  void SetEndLine(unsigned char endLine) { _endLine = endLine != 0; }
  // A line end now, whatever the mode.
  void ForceAddEndLine();

  void AddString(std::string_view text);
  // Adds the text as a line of its own, whatever the mode, and empties it for the next line.
  void AddStringEndLine(QRVUnicodeString& text);
  // The prefix of a labelled entry, to be completed and added by the caller.
  QRVUnicodeString AddStringName(std::string_view label) const;
  void AddInterger(int value, std::string_view label = {});
  void AddDouble(double value, std::string_view label = {});
  void AddBoolean(bool value, std::string_view label = {});

  const QRVUnicodeString& GetMessage() const { return _message; }

 protected:
  void AddLabelled(std::string_view label, std::string_view text);

 private:
  QRVUnicodeString _message;
  bool _endLine;
};
