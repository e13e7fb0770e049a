// The flat-joint end at the corner where two bends on neighbouring edges of a plate meet (t = 2, R = 4,
// K = 0.4, the outer skins of radius 6, each bend prolonged 20 past the corner (100, 0, 0)). The second
// bend, on the edge x = 100, is the face cut at the corner; the first, on the edge y = 0, is the
// neighbouring wall. The joint lies on the second bend as the helix y = -psi (R + K t), from the corner to
// the bend's far border at y = -BA; the side beyond it, towards the prolongation's end, goes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CornerBendSkins.h"
#include "QRVSmCuttingFaceFlatJointWithWire.h"
#include "QRVTopMeasures.h"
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
  const CornerCells& cells = skins.drawn;

  double Area(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
};

// The bend's face, 80 long (from y = -20 to 60) on a quarter of the radius 6, loses what lies beyond the
// helix: the kept face is 6 (60 pi / 2 + (R + K t) pi^2 / 8), bounded on the cut by the helix of length
// sqrt((6 pi / 2)^2 + BA^2) = 12.069605. The lying edge along the plate stays whole.
TEST_F(CornerEnd, FlatJointCutsTheBendAlongTheUnrolledJoint) {
  ASSERT_NE(cells.corner, nullptr);
  ASSERT_NE(cells.bend2Skin, nullptr);
  QRVSmLyingOnEdge lying(cells.edge2, skins.plateSupports.Size() ? skins.plateSupports[1] : nullptr, 1,
                         nullptr);
  QRVSmCuttingFaceFlatJoint joint(factory.Get(), topData, nullptr, cells.bend2Skin, {&lying}, {},
                                  cells.corner, cells.edge1, cells.bend1, t, k, k);
  joint.SetFreezeMode(QRVBodyFreezeOff);
  ASSERT_EQ(joint.Run(), 1) << (joint.GetError() ? joint.GetError()->GetNLSMessage().ConvertToChar() : "");
  QRVBody* result = joint.GetResult();
  ASSERT_NE(result, nullptr);
  const std::vector<QRVFace*> faces = FacesOf(*result);
  ASSERT_EQ(faces.size(), 1u);

  const double kept = outer * (60 * QRVPI / 2 + neutral * QRVPI * QRVPI / 8);
  EXPECT_NEAR(Area(result), kept, 1e-6);
  const double helix = std::hypot(outer * QRVPI / 2, neutral * QRVPI / 2);
  EXPECT_NEAR(helix, 12.069605, 1e-6);
  int helices = 0;
  for (QRVCell* edge : faces[0]->GetAllCells(1))
    if (std::abs(static_cast<QRVEdge*>(edge)->GetLength() - helix) < 1e-6) ++helices;
  EXPECT_EQ(helices, 1);

  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  joint.GetCuttingEdges(edges, vertices);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_NEAR(edges[1]->GetEdge()->GetLength(), 60, 1e-6);
  for (QRVSmLyingOnEdge* edge : edges) delete edge;
  for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
}

}  // namespace
