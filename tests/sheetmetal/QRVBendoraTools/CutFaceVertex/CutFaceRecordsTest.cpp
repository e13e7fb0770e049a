// The cut faces at a vertex recorded by the modeler's replay and rebuilt by their exported loaders: each
// rebuilt face answers its identifier, writes the same record and holds the same vertex, neighbour cells,
// thickness and K-factors, and its dump names them. A record cut short fails to load.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../SheetFixture.h"
#include "QRVSmCuttingFaceChangeExtremityTgt.h"
#include "QRVSmCuttingFaceClosedWithWire.h"
#include "QRVSmCuttingFaceFlatJointWithWire.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "Replayed.h"

namespace {

// The members build on one another in declaration order: the skin must exist before the vertex and
// the lying edge are looked up in it, and the plate and its bottom face come from the base
// fixture. The operators under test are only recorded, rebuilt and dumped; none of them is run.
class CutFaceRecords : public QualifiedPlateTest {
 protected:
  QRVBody* skin = Grid(2, 1, 10);
  QRVVertex* vertex = VertexAt(*skin, {20, 0, 0});
  // Both neighbour cells lie on the plate's side x = 100: the edge runs along y from 0 to 50, and
  // the face is found by a point at the middle of that length.
  QRVEdge* neighborEdge = EdgeBetween(*plate, {100, 0, 0}, {100, 50, 0});
  QRVFace* neighborFace = FaceAt(*plate, {100, 25, 1});
  QRVSmLyingOnEdge lying{EdgeBetween(*skin, {10, 0, 0}, {20, 0, 0}), bottom, 1, nullptr};

  std::vector<std::uint8_t> Record(QRVTopOperator& op) { return RecordOf(op); }
  // Loads into the fixture's own factory, which lets the test compare the rebuilt operator's cells
  // with the original ones by pointer.
  std::unique_ptr<QRVTopOperator> Rebuild(const std::vector<std::uint8_t>& bytes) {
    return Rebuilt(*factory, bytes);
  }
};

TEST_F(CutFaceRecords, EveryVariantRebuildsThroughItsLoader) {
  ASSERT_NE(vertex, nullptr);
  ASSERT_NE(neighborEdge, nullptr);
  const QRVListPtrQRVSmLyingOnEdge edges{&lying};
  // Declared before the faces, so it is destroyed after them; the list they receive holds only its
  // address.
  QRVSmVertexLyingOnInsideEdge record(vertex, lying.GetEdge(), QRVMathDirection(1, 0, 0), bottom,
                                      neighborEdge, neighborFace);
  const QRVListPtrQRVSmVertexLyingOnInside records{&record};
  // The two K-factors differ, so a loader that swapped them would be caught by the getters and by
  // the dump.
  const double t = 2, k = 0.400515, neighborK = 0.35;

  std::vector<std::unique_ptr<QRVSmCuttingFaceOnVolume>> faces;
  faces.push_back(std::make_unique<QRVSmCuttingFaceClosed>(factory.Get(), topData, plate, skin, edges,
                                                           records, vertex, neighborEdge, neighborFace, t));
  faces.push_back(std::make_unique<QRVSmCuttingFaceClosedWithWire>(
      factory.Get(), topData, plate, skin, edges, records, vertex, neighborEdge, neighborFace, t));
  faces.push_back(std::make_unique<QRVSmCuttingFaceFlatJoint>(factory.Get(), topData, plate, skin, edges,
                                                              records, vertex, neighborEdge, neighborFace, t,
                                                              k, neighborK));
  faces.push_back(std::make_unique<QRVSmCuttingFaceFlatJointWithWire>(factory.Get(), topData, plate, skin,
                                                                      edges, records, vertex, neighborEdge,
                                                                      neighborFace, t, k, neighborK));
  faces.push_back(std::make_unique<QRVSmCuttingFaceChangeExtremityTgt>(factory.Get(), topData, plate, skin,
                                                                       edges, records, vertex));
  // Matched to the faces by index, so both lists must keep the same order. An identifier is not
  // always the class name: the last face, for one, answers QRVSmCuttingFaceTangent.
  const std::vector<std::string> ids = {"QRVSmCuttingFaceClosed", "QRVSmCuttingFaceClosedWire",
                                        "QRVSmCuttingFaceFlatJoint", "QRVSmCuttingFaceFlatJointWire",
                                        "QRVSmCuttingFaceTangent"};

  for (std::size_t i = 0; i < faces.size(); ++i) {
    const std::string id = faces[i]->GetOperatorId().ConvertToChar();
    SCOPED_TRACE(id);
    EXPECT_EQ(id, ids[i]);
    const std::vector<std::uint8_t> bytes = Record(*faces[i]);
    const std::unique_ptr<QRVTopOperator> rebuilt = Rebuild(bytes);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(std::string(rebuilt->GetOperatorId().ConvertToChar()), id);
    // Writing the rebuilt operator again compares everything the record holds, including the lying
    // edges and vertex records that no getter below looks at.
    EXPECT_EQ(Record(*rebuilt), bytes);

    auto* onVolume = dynamic_cast<QRVSmCuttingFaceOnVolume*>(rebuilt.get());
    ASSERT_NE(onVolume, nullptr);
    EXPECT_EQ(onVolume->GetVertex(), vertex);
    // The tangent variant takes no neighbour cells or thickness, so these checks depend on the
    // cast.
    if (auto* curve = dynamic_cast<QRVSmCuttingFaceSplitCurve*>(onVolume)) {
      EXPECT_EQ(curve->GetNeighborEdge(), neighborEdge);
      EXPECT_EQ(curve->GetNeighborFace(), neighborFace);
      EXPECT_DOUBLE_EQ(curve->GetThickness(), t);
    }
    if (auto* flat = dynamic_cast<QRVSmCuttingFaceFlatJoint*>(onVolume)) {
      EXPECT_DOUBLE_EQ(flat->GetSupportKFactor(), k);
      EXPECT_DOUBLE_EQ(flat->GetInterKFactor(), neighborK);
    }
    // The dump names the values each level adds.
    std::ostringstream text;
    QRVKBWOutput output(text);
    rebuilt->Dump(output);
    const std::string dump = text.str();
    const bool curved = dynamic_cast<QRVSmCuttingFaceSplitCurve*>(onVolume) != nullptr;
    const bool flat = dynamic_cast<QRVSmCuttingFaceFlatJoint*>(onVolume) != nullptr;
    // The vertex, on a line of its own, closes the base's dump and comes before the neighbour cells.
    std::ostringstream vertexText;
    QRVKBWOutput vertexOutput(vertexText);
    QRVZLPVirtualTopOperator::DumpGeometry(vertexOutput, vertex);
    const std::string vertexLine = "\n" + vertexText.str();
    // For a curved face the neighbour edge must follow the vertex line directly; otherwise that
    // line must be the very end of the dump. With a dump of 200 characters and a vertex line of
    // 30, rfind has to give 170.
    if (curved)
      EXPECT_NE(dump.find(vertexLine + "Neighbor Edge "), std::string::npos) << dump;
    else
      EXPECT_EQ(dump.rfind(vertexLine), dump.size() - vertexLine.size()) << dump;
    // Comparing against the flag checks both ways: the text must appear for the variants that have
    // the value and be absent from the others.
    EXPECT_EQ(dump.find("Neighbor Edge ") != std::string::npos, curved);
    EXPECT_EQ(dump.find("Neighbor Face ") != std::string::npos, curved);
    EXPECT_EQ(dump.find("Thickness 2") != std::string::npos, curved);
    EXPECT_EQ(dump.find("K-Factor 0.400515") != std::string::npos, flat);
    EXPECT_EQ(dump.find("Neighbor K-Factor 0.35") != std::string::npos, flat);

    // Tries at most 20 lengths, from the empty record up, and never the whole one. For 400 bytes
    // the step is 21 and the lengths are 0, 21, up to 399; the added 1 keeps the step from being
    // zero for records under 20 bytes.
    for (std::size_t kept = 0; kept < bytes.size(); kept += 1 + bytes.size() / 20) {
      const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_THROW(Rebuild(cut), QRVException) << kept << " of " << bytes.size() << " bytes";
    }
  }
}

}  // namespace
