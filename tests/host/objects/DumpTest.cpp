// Debug output and dump messages.
#include <gtest/gtest.h>

#include <sstream>

#include "QRVKBWOutput.h"
#include "QRVZLPInfraMessage.h"

namespace {

// GetOut gives a reference, so `out` stays valid while SetOut changes where its text goes.
TEST(KBWOutput, DefaultOutputIsSilentUntilTurnedOn) {
  QRVKBWOutput& out = QRVKBWOutput::GetOut();
  EXPECT_FALSE(out.IsActive());
  out << "journal dump " << 12 << std::endl;

  std::ostringstream seen;
  // The output writes into the local stream, so it must be detached with nullptr before `seen`
  // goes out of scope.
  QRVKBWOutput::SetOut(&seen);
  EXPECT_TRUE(out.IsActive());
  out << "Edge_" << 7 << '\n';
  QRVKBWOutput::SetOut(nullptr);
  out << "dropped";
  EXPECT_EQ(seen.str(), "Edge_7\n");
  EXPECT_FALSE(out.IsActive());
}

TEST(ZLPInfraMessage, BuildsLabelledEntriesAsLinesOrRunningOn) {
  QRVZLPInfraMessage message(0, 1);
  message.AddString("-> Dump");
  message.AddInterger(3, "Version");
  message.AddDouble(0.44, "KFactor");
  // From here entries no longer end their line: " Cell [", "2", "] : " and "Top : True" run
  // together until ForceAddEndLine closes the line.
  message.SetEndLine(0);
  message.AddString(" Cell [");
  message.AddInterger(2);
  message.AddString("] : ");
  message.AddBoolean(true, "Top");
  message.ForceAddEndLine();
  QRVUnicodeString line = message.AddStringName("Remove Data") + QRVSmData::GetNullString().View();
  // Ends the line although SetEndLine(0) still holds, and leaves the caller's string empty.
  message.AddStringEndLine(line);

  EXPECT_EQ(message.GetMessage(),
            "-> Dump\nVersion : 3\nKFactor : 0.44\n Cell [2] : Top : True\nRemove Data : NULL\n");
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_EQ(message.GetVersion(), 0);
}

}  // namespace
