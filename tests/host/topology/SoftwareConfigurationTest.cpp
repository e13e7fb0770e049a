// Software configurations: the host's newest levels, the library's modifications only once added.
#include <gtest/gtest.h>

#include "QRVError.h"
#include "QRVMathStream.h"
#include "QRVSoftwareConfiguration.h"

namespace {

// Built by a static initialiser, as the library builds its own.
constexpr QRVGuid cornerId{0x2b1e5c3a, 0x10f4, 0x4c7d, {0x9a, 0x21, 0x5e, 0x0b, 0x7c, 0x33, 0x81, 0x4d}};
// The tests share this one modification. A fresh configuration does not hold it, so it serves as
// the absent case until a test adds it.
const QRVSoftwareModification corner(cornerId, 22);
// Read while the globals are initialised, so that the first test can tell whether the level is
// already in place before any test runs.
const short sheetMetalLevelAtLoad = QRVZLPSoftwareModification().GetLevel();

TEST(SoftwareConfiguration, FreshHoldsTheNewestHostLevelsOnly) {
  const auto configuration = QRVMake<QRVSoftwareConfiguration>();
  EXPECT_EQ(sheetMetalLevelAtLoad, 400);
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(configuration), 400);
  EXPECT_EQ(QRVZLPSoftwareModificationR18().GetLevel(configuration), 400);
  EXPECT_EQ(QRVZLPSoftwareModificationR421().GetLevel(configuration), 400);
  EXPECT_EQ(configuration->GetModificationLevel(ModifHoleRelimit), 101);
  EXPECT_EQ(configuration->GetModificationLevel(ModifThreadCreateNode), 1);
  // Without a configuration the answer is -1, distinct from the 0 that an absent modification
  // gives below.
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(nullptr), -1);
  EXPECT_EQ(QRVTopoDebug::GetCompletedLevel(nullptr), 700);

  // The same absence shows in two ways: this overload answers 0, while the one with an output
  // argument fails and leaves the variable alone. The start value -7 is no level used here, so a
  // write on failure would show.
  EXPECT_EQ(configuration->GetModificationLevel(corner), 0);
  short level = -7;
  EXPECT_TRUE(FAILED(configuration->GetModificationLevel(cornerId, &level)));
  EXPECT_EQ(level, -7);
}

// A build adds its own modification and leaves another, which would switch an old behaviour on, absent.
TEST(SoftwareConfiguration, ABuildSeesOnlyWhatItAdds) {
  // Both modifications have level 1 and differ only in their identifiers, so the last check fails
  // if an entry is found by anything but its identifier.
  const QRVSoftwareModification added(QRVGuid::FromName("added by the build"), 1);
  const QRVSoftwareModification oldBehaviour(QRVGuid::FromName("an old behaviour"), 1);
  const auto configuration = QRVMake<QRVSoftwareConfiguration>();
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(configuration), 400);
  EXPECT_EQ(configuration->GetModificationLevel(added), 0);
  configuration->AddModification(added);
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(configuration), 400);
  EXPECT_EQ(configuration->GetModificationLevel(added), 1);
  EXPECT_EQ(configuration->GetModificationLevel(oldBehaviour), 0);
}

TEST(SoftwareConfiguration, ModificationsOnlyRaiseLevels) {
  const auto configuration = QRVMake<QRVSoftwareConfiguration>();
  configuration->AddModification(corner);
  EXPECT_EQ(configuration->GetModificationLevel(corner), 22);
  short level = 0;
  EXPECT_EQ(configuration->GetModificationLevel(cornerId, &level), S_OK);
  EXPECT_EQ(level, 22);

  // Both carry the identifier of corner and so address its entry, held at 22: 21 lies below it and
  // 24 above.
  const QRVSoftwareModification older(cornerId, 21), newer(cornerId, 24);
  // The list needs all three member functions to have the same signature. Each pass must leave 22
  // standing, so the next one starts from the same state.
  for (auto add : {&QRVSoftwareConfiguration::AddModification, &QRVSoftwareConfiguration::ForceModification,
                   &QRVSoftwareConfiguration::AddInside}) {
    ((*configuration).*add)(older);
    EXPECT_EQ(configuration->GetModificationLevel(corner), 22);
  }
  configuration->AddInside(newer);
  EXPECT_EQ(configuration->GetModificationLevel(corner), 24);

  // Tests, and levels read back from a stream, may lower an entry.
  configuration->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 143);
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(configuration), 143);
  // The lowered entry follows the rule for adding again: of 143 and the modification's own 400,
  // the higher stays.
  configuration->AddInside(QRVZLPSoftwareModification());
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(configuration), 400);
}

TEST(SoftwareConfiguration, CopiesAreIndependent) {
  const auto configuration = QRVMake<QRVSoftwareConfiguration>();
  configuration->AddModification(corner);
  const auto copy = QRVMake<QRVSoftwareConfiguration>(*configuration);
  // The count belongs to the object and not to what it holds, so a copy starts with its single
  // holder.
  EXPECT_EQ(copy->ReferenceCount(), 1u);
  EXPECT_EQ(copy->GetEntries(), configuration->GetEntries());
  // If the two shared their entries, the original would read 3 below instead of 22.
  copy->SetModificationLevel(cornerId, 3);
  EXPECT_EQ(configuration->GetModificationLevel(corner), 22);
  // Entries keep the order in which they came, as a stream writes them.
  EXPECT_EQ(configuration->GetEntries().back().id, cornerId);
  EXPECT_EQ(configuration->GetEntries().front().id, QRVZLPSoftwareModification().GetGuid());
}

TEST(SoftwareConfiguration, StreamsBackWhatItHolds) {
  const auto written = QRVMake<QRVSoftwareConfiguration>();
  written->AddModification(corner);
  // A level other than the 400 of a fresh configuration, so that 199 in the reader can only have
  // come from the stream.
  written->SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), 199);
  QRVMathStream stream;
  written->Stream(stream);

  const auto read = QRVMake<QRVSoftwareConfiguration>();
  // An entry that the writer lacks: reading has to replace the entries, since merging them would
  // leave this one over and break the equality below.
  read->AddModification(QRVSoftwareModification(QRVGuid::FromName("only in the reader"), 5));
  QRVMathStream reader(stream.GetBytes());
  read->UnStream(reader);
  EXPECT_EQ(read->GetEntries(), written->GetEntries());
  EXPECT_EQ(QRVZLPSoftwareModification().GetLevel(read), 199);

  // One byte short, so the record ends inside its last value.
  QRVMathStream truncated(std::vector<std::uint8_t>(stream.GetBytes().begin(), stream.GetBytes().end() - 1));
  EXPECT_THROW(read->UnStream(truncated), QRVException);

  // The count, then the first entry's identifier: 4 + 2 + 2 bytes, then its bytes in 16 bits each.
  std::vector<std::uint8_t> wide = stream.GetBytes();
  // The count fills offsets 0 to 3 and the identifier's first three fields 4 to 11, so the first
  // widened byte lies at 12 and 13. Offset 13 is its high half, and a 1 there makes it 256 plus
  // the low half, more than a byte can hold.
  wide[4 + 4 + 2 + 2 + 1] = 1;  // the first of them reads 256 or more
  QRVMathStream refused(wide);
  EXPECT_THROW(read->UnStream(refused), QRVException);
  // Checked after both refusals, so it covers the truncated record too: a reader that stored
  // entries as it went would have lost or changed some by now.
  EXPECT_EQ(read->GetEntries(), written->GetEntries())
      << "a refused record leaves the configuration as it was";
}

}  // namespace
