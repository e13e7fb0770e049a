// The closed and flat-joint ends at the corner where two bends on neighbouring edges of a plate meet (t = 2,
// R = 4, K = 0.4, the outer skins of radius 6, each bend prolonged 20 past the corner (100, 0, 0)). The
// second bend, on the edge x = 100, is the face cut at the corner; the first, on the edge y = 0, is the
// neighbouring wall. The side of the corner wire towards the prolongation's end goes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CornerBendSkins.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFaceClosedWithWire.h"
#include "QRVSmCuttingFaceFlatJointWithWire.h"
#include "QRVTopMeasures.h"
#include "Replayed.h"
#include "SheetFixtures.h"

namespace {

constexpr double t = 2, k = 0.4;
constexpr double neutral = 4 + k * t;  // R + K t
constexpr double outer = 6;            // R + t

class CornerEnd : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVTopData quiet{nullptr, nullptr};
  const CornerBendSkins skins = MakeCornerBendSkins(*factory);
  const CornerCells& cells = skins.outer;

  // The cut face run on the second bend alone, its lying edge the one along the plate.
  template <class Face, class... Extra>
  QRVBody* Cut(std::unique_ptr<Face>& face, Extra... extra) {
    lying = std::make_unique<QRVSmLyingOnEdge>(
        cells.edge2, skins.plateSupports.Size() ? skins.plateSupports[1] : nullptr, 1, nullptr);
    face = std::make_unique<Face>(
        factory.Get(), topData, skins.sheet.solid, cells.bend2Skin, QRVListPtrQRVSmLyingOnEdge{lying.get()},
        QRVListPtrQRVSmVertexLyingOnInside{}, cells.corner, cells.edge1, cells.bend1, t, extra...);
    if (replay) face = Replayed<Face>(*factory, *face);
    if (!face) return nullptr;
    face->SetFreezeMode(QRVBodyFreezeOff);
    EXPECT_EQ(face->Run(), 1) << (face->GetError() ? face->GetError()->GetNLSMessage().ConvertToChar() : "");
    return face->GetResult();
  }
  std::unique_ptr<QRVSmLyingOnEdge> lying;
  bool replay = false;  // run the face its loader rebuilds from its record

  // The order of the operator's journal that leads from the cell to its image, if any.
  const QRVKBWJournalItem* OrderFrom(const QRVGeometry* from, const QRVGeometry* to) const {
    for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
      if (const QRVKBWJournalItem* item = entry->CastToReportItem())
        if (item->GetOldObjects().Locate(const_cast<QRVGeometry*>(from)) &&
            item->GetNewObjects().Locate(const_cast<QRVGeometry*>(to)))
          return item;
    return nullptr;
  }

  double KeptArea(QRVBody* result) {
    double area = 0;
    for (QRVFace* face : FacesOf(*result)) {
      QRVBody* alone = nullptr;
      QRVSmBody(nullptr, configuration.Get()).CreateBody(factory.Get(), {face}, {1}, alone);
      area += Area(alone);
    }
    return area;
  }

  double Area(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
};

// The closed corner wire on the bend's outer skin is the section by the mitre of the inner skins: the
// point at angle psi lies 4 sin psi past the corner, on the plane 4 (x - 100) + 6 y = 0. The bend's face,
// 80 long (from y = -20 to 60) on a quarter of the radius 6, keeps 6 (30 pi + 4).
TEST_F(CornerEnd, ClosedEndCutsTheBendOnTheMitre) {
  ASSERT_NE(cells.corner, nullptr);
  std::unique_ptr<QRVSmCuttingFaceClosed> closed;
  QRVBody* result = Cut(closed);
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(Area(result), outer * (30 * QRVPI + 4), 1e-6);
  // The kept face is the bend's face modified, as the journal says to whoever follows it.
  const QRVKBWJournalItem* order = OrderFrom(cells.bend2, faces[0]);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetType(), QRVKBWJournal::Modification);
  int onMitre = 0;
  for (QRVCell* cell : faces[0]->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    bool all = true;
    for (int i = 0; i <= 8; ++i) {
      const QRVMathPoint p = PointOn(*edge, i / 8.0);
      all = all && std::abs(4 * (p.GetX() - 100) + 6 * p.GetY()) < 1e-6;
    }
    onMitre += all;
  }
  EXPECT_EQ(onMitre, 1);
}

// The flat joint lies on the second bend as the helix y = -psi (R + K t), from the corner to the bend's far
// border at y = -BA. The bend's face keeps 6 (60 pi / 2 + (R + K t) pi^2 / 8), bounded on the cut by the
// helix of length sqrt((6 pi / 2)^2 + BA^2) = 12.069605. The lying edge along the plate stays whole.
TEST_F(CornerEnd, FlatJointCutsTheBendAlongTheUnrolledJoint) {
  ASSERT_NE(cells.corner, nullptr);
  std::unique_ptr<QRVSmCuttingFaceFlatJoint> joint;
  QRVBody* result = Cut(joint, k, k);
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);

  EXPECT_NEAR(Area(result), outer * (60 * QRVPI / 2 + neutral * QRVPI * QRVPI / 8), 1e-6);
  const double helix = std::hypot(outer * QRVPI / 2, neutral * QRVPI / 2);
  EXPECT_NEAR(helix, 12.069605, 1e-6);
  int helices = 0;
  for (QRVCell* edge : faces[0]->GetAllCells(1))
    if (std::abs(static_cast<QRVEdge*>(edge)->GetLength() - helix) < 1e-6) ++helices;
  EXPECT_EQ(helices, 1);

  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  joint->GetCuttingEdges(edges, vertices);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_NEAR(edges[1]->GetEdge()->GetLength(), 60, 1e-6);
  for (QRVSmLyingOnEdge* edge : edges) delete edge;
  for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
}

// The variants with wire cut the bend as the plain ones do, and keep the corner wire that they compute on
// the neighbouring bend: the result carries it, each of its edges lying on the neighbour face.
TEST_F(CornerEnd, VariantsWithWireKeepTheWireOnTheNeighbouringBend) {
  ASSERT_NE(cells.corner, nullptr);
  std::unique_ptr<QRVSmCuttingFaceClosedWithWire> closed;
  std::unique_ptr<QRVSmCuttingFaceFlatJointWithWire> joint;
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat joint" : "closed");
    QRVBody* result = flat ? Cut(joint, k, k) : Cut(closed);
    ASSERT_NE(result, nullptr);
    const double kept =
        flat ? outer * (60 * QRVPI / 2 + neutral * QRVPI * QRVPI / 8) : outer * (30 * QRVPI + 4);
    EXPECT_NEAR(KeptArea(result), kept, 1e-6);

    QRVSmCuttingCellOperator& op = flat ? static_cast<QRVSmCuttingCellOperator&>(*joint) : *closed;
    QRVListPtrQRVSmLyingOnEdge edges;
    QRVListPtrQRVSmVertexLyingOnInside vertices;
    op.GetCuttingEdges(edges, vertices);
    int onNeighbour = 0, wireEdges = 0;
    for (QRVSmLyingOnEdge* edge : edges) {
      if (edge->GetSupport() == cells.bend1) {
        ++onNeighbour;
        EXPECT_TRUE(result->Contains(edge->GetEdge()));
      }
      delete edge;
    }
    for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
    for (QRVDomain* domain : result->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) wireEdges += wire->GetCellCount();
    EXPECT_GT(onNeighbour, 0);
    EXPECT_EQ(onNeighbour, wireEdges);
  }
}

// Each of the four ends, rebuilt by its loader from its record, cuts the bend as the first one does.
TEST_F(CornerEnd, ReplayedEndsCutTheBendTheSameWay) {
  ASSERT_NE(cells.corner, nullptr);
  replay = true;
  const double closedKept = outer * (30 * QRVPI + 4);
  const double flatKept = outer * (60 * QRVPI / 2 + neutral * QRVPI * QRVPI / 8);
  std::unique_ptr<QRVSmCuttingFaceClosed> closed;
  std::unique_ptr<QRVSmCuttingFaceClosedWithWire> closedWire;
  std::unique_ptr<QRVSmCuttingFaceFlatJoint> joint;
  std::unique_ptr<QRVSmCuttingFaceFlatJointWithWire> jointWire;
  const struct {
    const char* name;
    QRVBody* result;
    double kept;
  } cases[] = {{"closed", Cut(closed), closedKept},
               {"closed with wire", Cut(closedWire), closedKept},
               {"flat joint", Cut(joint, k, k), flatKept},
               {"flat joint with wire", Cut(jointWire, k, k), flatKept}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.result, nullptr);
    EXPECT_NEAR(KeptArea(c.result), c.kept, 1e-6);
  }
}

}  // namespace
