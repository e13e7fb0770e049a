// The cutting shape of a 3D hole on the plate 100 x 50 x 2: the half section revolved between its limits,
// kept inside the sheet and reversed, cuts by the trim by 3D exactly the hole's volume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHole3DOperator.h"
#include "QRVSmTrimBy3D.h"
#include "QRVTopologyChecks.h"
#include "Replayed.h"
#include "SheetFixtures.h"

namespace {

constexpr double Thickness = 2;
const QRVMathPoint Centre(30, 25, 0);

class Hole3DOperator : public testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration};
  QRVTopData topData{configuration, &journal};
  Sheet sheet = MakeSheet(*factory, {.first = 100, .width = 50, .thickness = Thickness});

  void SetUp() override {
    ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(sheet.bottomFaces[0], sheet.topFaces[0]), S_OK);
  }

  // The half section in the plane y = 25, from the entry at the support face down the bore: each point
  // is (radius, depth) from the centre.
  QRVBody* HalfSection(const std::vector<std::pair<double, double>>& points) const {
    std::vector<QRVMathPoint> placed;
    for (const auto& [radius, depth] : points)
      placed.emplace_back(Centre.GetX() + radius, Centre.GetY(), Centre.GetZ() + depth);
    return Polyline(*factory, placed);
  }

  std::unique_ptr<QRVSmHole3DOperator> Make(QRVBody* profile, QRVTopLimitType bottom) {
    QRVBody_var support(sheet.solid), section(profile);
    std::unique_ptr<QRVSmHole3DOperator> op(
        QRVSmCreateHole3DOperator(factory.Get(), topData, support, section));
    op->SetDepthOnlyMode(false);
    op->SetThreadInformation(0, false, 0, 0, false, false, 0, 0);
    op->SetAxis(Centre, QRVMathDirection(0, 0, 1));
    QRVGeometry_var none;
    QRVBody_var noBody;
    op->SetEndLimit(QrvLimOffsetFromProfile, QrvPropagSingle, none, noBody);
    QRVListPtrQRVCell cells;
    op->SetStartLimit(bottom, QrvPropagSingle, cells, 0, false, none);
    op->SetMaxProjectionDistance(Thickness);
    return op;
  }

  // The volume the cutting shape takes from the sheet, through the trim by 3D.
  double Removed(QRVBody* shape) {
    const std::unique_ptr<QRVSmTrimBy3D> trim(QRVSmCreateTrimBy3D(&topData, factory, sheet.solid, shape, 1));
    EXPECT_NE(trim, nullptr);
    if (!trim) return -1;
    for (QRVDomain* domain : shape->GetDomains())
      if (auto* shell = dynamic_cast<QRVShell*>(domain)) trim->SetEachDomainOrientation(shell, 1);
    trim->Run();
    QRVBody* result = trim->GetResult();
    EXPECT_NE(result, nullptr);
    if (!result) return -1;
    const double volume = sheet.Volume() - QRVBodyVolume(*result);
    ExpectSoundSolid(*result, sheet.Volume() - volume);
    return volume;
  }
};

struct ProfileCase {
  const char* name;
  std::vector<std::pair<double, double>> section;
  QRVTopLimitType bottom;
  double removed;
  double depth;
};

TEST_F(Hole3DOperator, CutsExactlyTheHolesVolume) {
  const std::vector<ProfileCase> cases = {
      {"simple up to last", {{4, 0}, {4, 10}}, QrvLimLastAlongAxis, 16 * QRVPI * 2, 2},
      {"counterbore 12 x 0.5", {{6, 0}, {6, 0.5}, {4, 0.5}, {4, 10}}, QrvLimLastAlongAxis, 42 * QRVPI, 2},
      {"countersink 90 to 10", {{5, 0}, {4, 1}, {4, 10}}, QrvLimLastAlongAxis, 109 * QRVPI / 3, 2},
      {"blind flat bottom of 1", {{4, 0}, {4, 1}}, QrvLimOffsetFromProfile, 16 * QRVPI, 1},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection(c.section), c.bottom);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_GE(op->GetStatus(), 0);
    QRVBody* shape = op->GetResult();
    ASSERT_NE(shape, nullptr);
    double depth = -1;
    op->GetDepth(depth);
    EXPECT_NEAR(depth, c.depth, 1e-6);
    EXPECT_NEAR(Removed(shape), c.removed, 1e-3);
  }
}

// The key of the error that a code names, or "" when it names none.
std::string KeyOf(HRESULT code) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error ? error->GetMsgKey() : "";
}

void SetLevel(QRVSoftwareConfiguration& configuration, short level) {
  configuration.SetModificationLevel(QRVZLPSoftwareModification().GetGuid(), level);
}

// The thread checks run before anything is made; from level 161 they allow the resolution.
TEST_F(Hole3DOperator, ChecksTheThreadAgainstTheHole) {
  struct Case {
    const char* name;
    short level;
    int indicator;
    double first, second;
    bool limitFlag;
    double holeLimitValue, limitLength;
    const char* key;  // "" when the run succeeds
  };
  const double half = 0.0005;
  const std::vector<Case> cases = {
      {"thread narrower than the hole", 400, 1, 8, 7, true, 0, 0, "QRVSmHole3DError_ERR_0002"},
      {"half a resolution narrower at 160", 160, 1, 8, 8 - half, true, 0, 0, "QRVSmHole3DError_ERR_0002"},
      {"half a resolution narrower at 161", 161, 1, 8, 8 - half, true, 0, 0, ""},
      {"thread deeper than the hole", 400, 1, 8, 10, false, 2, 3, "QRVSmHole3DError_ERR_0003"},
      {"deeper, but the depth is measured", 400, 1, 8, 10, true, 2, 3, ""},
      {"not threaded is never checked", 400, 0, 8, 7, false, 2, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLevel(*configuration, c.level);
    const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection({{4, 0}, {4, 10}}), QrvLimLastAlongAxis);
    op->SetThreadInformation(c.indicator, true, c.first, c.second, c.limitFlag, true, c.holeLimitValue,
                             c.limitLength);
    const int run = op->Run();
    if (*c.key) {
      EXPECT_NE(run, 0);
      EXPECT_EQ(op->GetResult(), nullptr);
      EXPECT_EQ(KeyOf(op->GetStatus()), c.key);
    } else {
      EXPECT_EQ(run, 0);
      EXPECT_NE(op->GetResult(), nullptr);
    }
  }
}

// Before level 269 the origin moves by 0.1 into the sheet; from it, by half the thickness the axis meets.
// Each run moves the origin again and measures its depth from where it started.
TEST_F(Hole3DOperator, MovesTheOriginIntoTheSheetAndMeasuresTheDepthFromWhereItStarted) {
  for (const auto& [level, first] : std::vector<std::pair<short, double>>{{268, 0.1}, {269, 1.0}}) {
    SCOPED_TRACE(level);
    SetLevel(*configuration, level);
    const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection({{4, 0}, {4, 10}}), QrvLimLastAlongAxis);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_NEAR(op->GetAxisOrigin().GetZ(), first, 1e-9);
    double depth = 0;
    op->GetDepth(depth);
    EXPECT_NEAR(depth, 2, 1e-6);
    if (level < 269) continue;
    ASSERT_EQ(op->Run(), 0);
    EXPECT_NEAR(op->GetAxisOrigin().GetZ(), 1.5, 1e-9);
    op->GetDepth(depth);
    EXPECT_NEAR(depth, 1, 1e-6);
  }
}

// The depth-only mode measures the depth and makes no shape; without a profile it has nothing to
// measure and fails, and so does a full run.
TEST_F(Hole3DOperator, DepthOnlyMeasuresWithoutShapeAndNeedsAProfile) {
  {
    const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection({{4, 0}, {4, 10}}), QrvLimLastAlongAxis);
    op->SetDepthOnlyMode(true);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetResult(), nullptr);
    double depth = -1;
    op->GetDepth(depth);
    EXPECT_NEAR(depth, 2, 1e-6);
  }
  for (bool depthOnly : {true, false}) {
    SCOPED_TRACE(depthOnly);
    const std::unique_ptr<QRVSmHole3DOperator> op = Make(nullptr, QrvLimLastAlongAxis);
    op->SetDepthOnlyMode(depthOnly);
    EXPECT_NE(op->Run(), 0);
    EXPECT_EQ(op->GetResult(), nullptr);
    double depth = -1;
    op->GetDepth(depth);
    EXPECT_EQ(depth, 0);
  }
}

class Hole3DOperatorRecord : public Hole3DOperator {
 protected:
  std::vector<std::uint8_t> Record(QRVSmHole3DOperator& op) const {
    QRVKBWStream stream;
    op.WriteInput(stream);
    return stream.GetBytes();
  }
  std::unique_ptr<QRVSmHole3DOperator> Load(const std::vector<std::uint8_t>& bytes) const {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    return std::unique_ptr<QRVSmHole3DOperator>(QRVLoadQRVSmHole3DOperator(reader, nullptr, 1));
  }
  // Replaces the tags at the first place where they stand one after the other.
  static bool Replace(std::vector<std::uint8_t>& bytes, const std::vector<std::uint32_t>& tags,
                      std::size_t which, std::uint32_t by) {
    const std::size_t size = tags.size() * sizeof(std::uint32_t);
    for (std::size_t at = 0; at + size <= bytes.size(); ++at)
      if (std::memcmp(bytes.data() + at, tags.data(), size) == 0) {
        std::memcpy(bytes.data() + at + which * sizeof(std::uint32_t), &by, sizeof by);
        return true;
      }
    return false;
  }
  static std::string DumpOf(QRVSmHole3DOperator& op) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    op.Dump(output);
    return text.str();
  }
};

// Every input comes back from the record, and the operator loaded from it cuts the same hole.
TEST_F(Hole3DOperatorRecord, RoundTripsAndReplaysTheSameHole) {
  const std::unique_ptr<QRVSmHole3DOperator> op =
      Make(HalfSection({{6, 0}, {6, 0.5}, {4, 0.5}, {4, 10}}), QrvLimLastAlongAxis);
  op->SetThreadInformation(7, true, 8, 10, false, true, 2, 1.5);
  QRVListPtrQRVCell cells{sheet.topFaces[0], sheet.bottomFaces[0]};
  QRVGeometry_var none;
  QRVGeometry_var endGeometry(sheet.bottomFaces[0]);
  QRVBody_var endBody(sheet.solid);
  op->SetEndLimit(QrvLimOffsetFromProfile, QrvPropagClosing, endGeometry, endBody);
  op->SetStartLimit(QrvLimLastAlongAxis, QrvPropagExtrapolated, cells, 0.25, true, none);
  const std::unique_ptr<QRVSmHole3DOperator> loaded = Load(Record(*op));
  ASSERT_NE(loaded, nullptr);
  int indicator = 0;
  bool parameter = false, limitFlag = true, holeLimit = false;
  double first = 0, second = 0, value = 0, length = 0;
  loaded->GetThreadInformation(indicator, parameter, first, second, limitFlag, holeLimit, value, length);
  EXPECT_EQ(indicator, 1);
  EXPECT_TRUE(parameter && holeLimit && !limitFlag);
  EXPECT_EQ(first, 8);
  EXPECT_EQ(second, 10);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(length, 1.5);
  EXPECT_EQ(loaded->GetSupportBody(), sheet.solid);
  EXPECT_EQ(loaded->GetProfileBody(), op->GetProfileBody());
  EXPECT_EQ(loaded->GetEndLimitGeometry(), sheet.bottomFaces[0]);
  EXPECT_EQ(loaded->GetEndLimitBody(), sheet.solid);
  EXPECT_EQ(loaded->GetEndPropagation(), QrvPropagClosing);
  EXPECT_EQ(loaded->GetStartPropagation(), QrvPropagExtrapolated);
  EXPECT_EQ(loaded->GetStartLimitType(), QrvLimLastAlongAxis);
  EXPECT_EQ(loaded->GetStartCellCount(), 2);
  EXPECT_EQ(loaded->GetStartOffset(), 0.25);
  EXPECT_TRUE(loaded->GetStartOffsetFlag());
  EXPECT_EQ(loaded->GetMaxProjectionDistance(), Thickness);
  EXPECT_EQ(loaded->GetAxisOrigin().DistanceTo(Centre), 0);

  const std::string dump = DumpOf(*loaded);
  for (const char* line : {"\t\t\t- Type de limite Start : QrvLimLastAlongAxis\n",
                           "\t\t\t- Type de limite End : QrvLimOffsetFromProfile \n",
                           "\t\t\t- Type de propagation de _StartPropagationType : QrvPropagExtrapolated\n",
                           "\t\t\t- Type de propagation de _EndPropagationType : QrvPropagClosing\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line;

  // Replayed as a plain hole, the loaded operator cuts what the original cuts.
  loaded->SetThreadInformation(0, false, 0, 0, false, false, 0, 0);
  QRVListPtrQRVCell noCells;
  QRVBody_var noBody;
  loaded->SetEndLimit(QrvLimOffsetFromProfile, QrvPropagSingle, none, noBody);
  loaded->SetStartLimit(QrvLimLastAlongAxis, QrvPropagSingle, noCells, 0, false, none);
  ASSERT_EQ(loaded->Run(), 0);
  ASSERT_NE(loaded->GetResult(), nullptr);
  EXPECT_NEAR(Removed(loaded->GetResult()), 42 * QRVPI, 1e-3);
}

// The modeler's replay finds the operator's loader by its identifier and rebuilds the same inputs.
TEST_F(Hole3DOperatorRecord, TheModelersReplayRebuildsIt) {
  const std::unique_ptr<QRVSmHole3DOperator> op =
      Make(HalfSection({{5, 0}, {4, 1}, {4, 10}}), QrvLimLastAlongAxis);
  const std::unique_ptr<QRVSmHole3DOperator> replayed = Replayed<QRVSmHole3DOperator>(*factory, *op);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->GetProfileBody(), op->GetProfileBody());
  EXPECT_EQ(replayed->GetStartLimitType(), QrvLimLastAlongAxis);
  ASSERT_EQ(replayed->Run(), 0);
  EXPECT_NEAR(Removed(replayed->GetResult()), 109 * QRVPI / 3, 1e-3);
}

// A tag that names nothing, or an object of another kind than the one read, refuses the record; so
// does another record version.
TEST_F(Hole3DOperatorRecord, RefusesCorruptRecords) {
  const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection({{4, 0}, {4, 10}}), QrvLimLastAlongAxis);
  QRVListPtrQRVCell cells{sheet.topFaces[0], sheet.bottomFaces[0]};
  QRVGeometry_var none;
  op->SetStartLimit(QrvLimLastAlongAxis, QrvPropagSingle, cells, 0, false, none);
  const std::vector<std::uint8_t> bytes = Record(*op);
  const std::uint32_t profile = op->GetProfileBody()->GetPersistentTag(),
                      support = sheet.solid->GetPersistentTag(), top = sheet.topFaces[0]->GetPersistentTag(),
                      bottom = sheet.bottomFaces[0]->GetPersistentTag();
  struct Case {
    const char* name;
    std::vector<std::uint32_t> tags;
    std::size_t which;
    std::uint32_t by;
  };
  const std::vector<Case> cases = {
      {"a face for the support", {profile, support}, 1, top},
      {"a face for the profile", {profile, support}, 0, bottom},
      {"a body for a start cell", {top, bottom}, 0, support},
      {"an unknown support", {profile, support}, 1, 999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> corrupt = bytes;
    ASSERT_TRUE(Replace(corrupt, c.tags, c.which, c.by));
    EXPECT_THROW(Load(corrupt), QRVException);
  }
  ASSERT_NE(Load(bytes), nullptr);
  // The version field follows the host's block and the header: a version 2 gives no operator.
  std::vector<std::uint8_t> other = bytes;
  std::vector<std::uint32_t> pair{profile, support};
  std::size_t at = 0;
  for (; at + 8 <= other.size(); ++at)
    if (std::memcmp(other.data() + at, pair.data(), 8) == 0) break;
  ASSERT_GE(at, sizeof(std::int16_t));
  const std::int16_t two = 2;
  std::memcpy(other.data() + at - sizeof two, &two, sizeof two);
  EXPECT_EQ(Load(other), nullptr);
}

// The dump tells the inputs in a fixed order: the context, the extrusion, the two limit types and the two
// propagations; a value out of its range prints no line.
TEST_F(Hole3DOperatorRecord, DumpsTheLimitsInOrder) {
  const std::unique_ptr<QRVSmHole3DOperator> op = Make(HalfSection({{4, 0}, {4, 10}}), QrvLimUntil);
  QRVGeometry_var none;
  QRVBody_var noBody;
  op->SetEndLimit(QrvLimNextAlongAxis, QrvPropagExtrapolated, none, noBody);
  const std::string dump = DumpOf(*op);
  std::size_t at = 0;
  for (const char* line :
       {"\n\nDonnees relatives au contexte de travail : \n", "\t\t- Le profil du Hole3D est le body : ",
        "\t\t- Le body sur lequel on applique le Hole3D est le body : ",
        "Donnees relatives a  l extrusion du profil : \n", "\t\t\t- L'origine de l'extrusion est  = (",
        "\t\t\t- La direction d'extrusion est  = (", "\t\t\t- Type de limite Start : QrvLimUntil \n",
        "\t\t\t- Type de limite End : QrvLimNextAlongAxis \n",
        "\t\t\t- Type de propagation de _StartPropagationType : QrvPropagSingle\n",
        "\t\t\t- Type de propagation de __EndPropagationType : QrvPropagExtrapolated\n"}) {
    const std::size_t found = dump.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }

  QRVListPtrQRVCell noCells;
  op->SetStartLimit(static_cast<QRVTopLimitType>(7), static_cast<QRVTopPropagationType>(3), noCells, 0, false,
                    none);
  const std::string outOfRange = DumpOf(*op);
  EXPECT_EQ(outOfRange.find("Type de limite Start"), std::string::npos);
  EXPECT_EQ(outOfRange.find("_StartPropagationType"), std::string::npos);
  EXPECT_NE(outOfRange.find("Type de limite End"), std::string::npos);
}

}  // namespace
