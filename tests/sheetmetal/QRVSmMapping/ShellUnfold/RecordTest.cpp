// The replay record of the shell unfold: what it carries of the tear wires and tear edges (only what is
// written is counted, and the tear edges come when no tear wire is written), a map shared by two edges
// to move streamed once, a record of another version refused, and a count the record cannot hold
// failing the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapFactory.h"
#include "QRVSmStreamFactory.h"
#include "ShellUnfoldFixtures.h"

namespace {

class ShellUnfoldRecord : public ShellUnfoldTest {
 protected:
  std::vector<std::uint8_t> Record(QRVZLPTopShellUnfold& op) {
    l_QRVZLPTopShellUnfold& letter = Letter(op);
    letter.RequireDefinitionOfInputAndOutputObjects();
    short level = 0, version = 0;
    QRVHandle<QRVExtKBWReplay> replay;
    replay.Adopt(letter.IsRecordable(level, version));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(version, 1);
    QRVKBWStream stream;
    replay->WriteOperator(stream, "QRVZLPTopShellUnfold", version,
                          [&](QRVKBWStream& record) { letter.WriteInput(record); });
    return stream.GetBytes();
  }
  std::unique_ptr<QRVTopOperator> Load(const std::vector<std::uint8_t>& bytes) {
    QRVKBWStream reader(bytes);
    reader.SetAssociatedContainer(factory.Get());
    return QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  }
  // The dump of the inputs, line by line.
  static std::vector<std::string> Dumped(QRVTopOperator& op) {
    std::ostringstream text;
    QRVKBWOutput output(text);
    op.Dump(output);
    std::vector<std::string> lines;
    std::istringstream read(text.str());
    for (std::string line; std::getline(read, line);) lines.push_back(line);
    return lines;
  }
  static std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& heading) {
    std::vector<std::string> found;
    bool on = false;
    for (const std::string& line : lines) {
      if (on && line.rfind("Edge_", 0) != 0) break;
      if (on) found.push_back(line);
      if (line.rfind(heading, 0) == 0) {
        found.push_back(line);
        on = true;
      }
    }
    return found;
  }
  static std::string EdgeLine(const QRVEdge* edge) {
    return "Edge_" + std::to_string(edge->GetPersistentTag());
  }
};

// Without tear wires the record carries the tear edges from the last to the first, and they come back in
// that order; with a tear wire it carries no tear edge at all.
TEST_F(ShellUnfoldRecord, CarriesTheTearEdgesOnlyWhenNoTearWireIsWritten) {
  QRVBody* plate = Plate(50, 40);
  const std::vector<QRVEdge*> edges = EdgesOf(*plate);
  struct Case {
    const char* what;
    std::vector<QRVBody*> wires;
    std::vector<std::string> expected;
  };
  QRVBody* wire = Polyline(*factory, {{10, 0, 0}, {10, 40, 0}});
  for (const Case& c :
       {Case{"no wire", {}, {"Tear Edges : 2", EdgeLine(edges[1]), EdgeLine(edges[0])}},
        Case{"null wires", {nullptr, nullptr}, {"Tear Edges : 2", EdgeLine(edges[1]), EdgeLine(edges[0])}},
        Case{"a wire", {wire}, {"Tear Edges : 0"}}}) {
    const auto op = Unfold(plate);
    op->SetTearEdges({edges[0], edges[1]});
    op->SetTearWires(QRVListPtrQRVBody(c.wires));
    const auto rebuilt = Load(Record(*op));
    ASSERT_NE(rebuilt, nullptr) << c.what;
    EXPECT_EQ(After(Dumped(*rebuilt), "Tear Edges : "), c.expected) << c.what;
  }
}

TEST_F(ShellUnfoldRecord, StreamsAMapSharedByTwoEdgesOnceAndSharesItAfterReading) {
  QRVBody* plate = Plate(50, 40);
  const std::vector<QRVEdge*> edges = EdgesOf(*plate);
  const QRVIMapFactory_var container = QRVCreateMapContainer(factory.Get(), configuration.Get());
  QRVIMapTransformation_var map = container->CreateMapTransformation(QRVMapRigidType);
  map->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 7)));
  const auto op = Unfold(plate);
  op->SetEdgesToMove({edges[0], edges[1]}, {map.Get(), map.Get()});
  op->SetTargetPlane(QRVMathPlane(QRVMathPoint(0, 0, 7), QRVMathVector(0, 0, 1)));
  const auto rebuilt = Load(Record(*op));
  ASSERT_NE(rebuilt, nullptr);
  std::vector<std::string> maps;
  for (const std::string& line : Dumped(*rebuilt))
    if (line.find("Transformation_") != std::string::npos) maps.push_back(line);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0], maps[1]);
  EXPECT_NE(maps[0], "    Transformation_" + std::to_string(map->GetPersistentTag()));
  const std::vector<std::string> dump = Dumped(*rebuilt);
  EXPECT_NE(std::find(dump.begin(), dump.end(), "Edges To Move : 2"), dump.end());
  EXPECT_EQ(
      std::count_if(dump.begin(), dump.end(),
                    [](const std::string& line) { return line.rfind("Target Plane : (0, 0, 7)", 0) == 0; }),
      1);
}

// The bytes of a record: the replay's header, the identifier, the version, the host's block, then the
// unfold's header, its version and its five objects, then its counts.
TEST_F(ShellUnfoldRecord, ACountTheRecordCannotHoldFailsTheLoad) {
  const auto op = Unfold(Plate(50, 40));
  const std::vector<std::uint8_t> bytes = Record(*op);
  QRVKBWStream host;
  Letter(*op).QRVTopOperator::WriteInput(host);
  constexpr std::size_t Header = 10, Id = 4 + 20, Version = 2, Objects = 5 * 4;
  const std::size_t wires = Header + Id + Version + host.GetBytes().size() + Header + Version + Objects;
  const std::size_t tears = wires + 4, fixes = tears + 4 + 2 + 2 + 1 + 1, moves = fixes + 4 + 1,
                    maps = moves + 4, images = maps + 4 + 4;
  ASSERT_EQ(bytes.size(), images + 4) << "the record holds what it should";
  for (const std::size_t at : {wires, tears, fixes, moves, maps, images}) {
    std::vector<std::uint8_t> damaged = bytes;
    for (std::size_t k = 0; k < 4; ++k) damaged[at + k] = k == 3 ? 0x00 : 0xff;
    EXPECT_THROW(Load(damaged), QRVException) << at;
  }
  for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 25) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
    EXPECT_THROW(Load(cut), QRVException) << kept;
  }
}

TEST_F(ShellUnfoldRecord, ARecordOfAnotherVersionGivesNoOperator) {
  const auto op = Unfold(Plate(50, 40));
  std::vector<std::uint8_t> bytes = Record(*op);
  QRVKBWStream host;
  Letter(*op).QRVTopOperator::WriteInput(host);
  const std::size_t version = 10 + 24 + 2 + host.GetBytes().size() + 10;
  ASSERT_EQ(bytes[version], 1);
  bytes[version] = 2;
  EXPECT_EQ(Load(bytes), nullptr);
}

}  // namespace
