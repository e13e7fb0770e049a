// The clean-up of the wires of the neutral fibre: turn-backs of an intersection wire, judged with both
// tangents taken where the edges meet, also when edges run against the wire; and the rebuilt shell of
// faces that lie on one surface.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRVHybDisconnect.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVTestParamNames.h"
#include "QRVTopMakers.h"
#include "QRVTopologyChecks.h"
#include "SheetFixtures.h"

namespace {
// The operator's own steps, reached from a test.
struct Steps : QRVSmCreateNeutralBodiesOperator {
  using QRVSmCreateNeutralBodiesOperator::CreateShellOnGeometry;
  using QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator;
  using QRVSmCreateNeutralBodiesOperator::RemoveInvalidEdgesOnWire;
};

// Two edges drawn as a line then an arc from its end about the origin, put into a wire arc first, both
// against their drawing: the wire runs along the arc backwards and on along the line backwards.
struct Junction {
  const char* name;
  QRVMathPoint lineStart;
  double arcAngle;
  bool turnsBack;
};
std::string QRVParamText(const Junction& c) { return c.name; }
QRV_PARAM_PRINTER(Junction)

const Junction junctions[] = {
    // After the half circle the wire goes on down the line: smooth, one run.
    {"SmoothAfterReversedHalfCircle", {5, -10, 0}, QRVPI, false},
    // After the quarter arc the wire goes back up the line it came down: a turn-back.
    {"TurnBackAfterReversedQuarterArc", {5, 10, 0}, QRVPI / 2, true},
};
}  // namespace

class WireCleanUp : public ::testing::TestWithParam<Junction> {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData{configuration, nullptr};
};

TEST_P(WireCleanUp, TurnBackIsJudgedWhereTheEdgesMeet) {
  const Junction& c = GetParam();
  WireDrawing drawing(*factory, c.lineStart);
  drawing.LineTo({5, 0, 0}).ArcAbout({0, 0, 0}, {0, 0, 1}, c.arcAngle);
  const std::vector<QRVEdge*> drawn = EdgesOf(*drawing.Body());
  ASSERT_EQ(drawn.size(), 2u);
  QRVEdge* line = drawn[0];
  QRVEdge* arc = drawn[1];
  QRVSmBody maker(configuration.Get());
  QRVBody* body = nullptr;
  ASSERT_EQ(maker.CreateBody(factory.Get(), {arc, line}, {-1, -1}, body), S_OK);
  auto* wire = dynamic_cast<QRVWire*>(body->GetDomain(1));
  ASSERT_NE(wire, nullptr);

  Steps steps(factory.Get(), topData);
  QRVListPtrQRVWire pieces;
  ASSERT_EQ(steps.RemoveInvalidEdgesOnWire(wire, pieces), S_OK);
  if (!c.turnsBack) {
    EXPECT_TRUE(pieces.IsEmpty());  // the caller goes on with the whole wire
    return;
  }
  // Cut at the turn-back, the longer run stays: the line of 10 against the quarter arc of 7.85.
  ASSERT_EQ(pieces.Size(), 1);
  ASSERT_EQ(pieces[1]->GetCellCount(), 1);
  EXPECT_EQ(pieces[1]->GetCell(1), line);
}

INSTANTIATE_TEST_SUITE_P(Junctions, WireCleanUp, testing::ValuesIn(junctions), QRVParamName());

// Two faces of one plane meet along their whole common zone: the later one is merged into the earlier,
// once, and the shell keeps one face over the plane.
TEST(ShellOnGeometry, FacesOnOneSurfaceAreMergedOnce) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVTopData quiet(nullptr, nullptr);
  const QRVSurLimits limits(0, 40, 0, 40);
  std::unique_ptr<QRVFaceOperator> skin(
      QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
  skin->Run();
  ASSERT_NE(skin->GetResult(), nullptr);
  std::unique_ptr<QRVHybDisconnect> disconnect(QRVCreateTopDisconnectShell(
      factory.Get(), &quiet, skin->GetResult(), Polyline(*factory, {{20, 0, 0}, {20, 40, 0}})));
  disconnect->Run();
  QRVBody* plate = disconnect->GetResult();
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->GetCellCount(2), 2);

  Steps steps(factory.Get(), topData);
  QRVBody* shell = nullptr;
  QRVListPtrQRVBody faces, splits, relimited;
  ASSERT_EQ(steps.CreateShellOnGeometry(plate, topData, shell, faces, splits, relimited), S_OK);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetCellCount(2), 1);
  EXPECT_EQ(faces.Size(), 2);
  EXPECT_EQ(relimited.Size(), 2);
}

namespace {
struct Holes : QRVSmCreateNeutralBodiesOperator {
  using QRVSmCreateNeutralBodiesOperator::CloseBodyHoles;
  using QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator;
};
}  // namespace

// The holes of a shell are filled on its own surface, all but its outer border; with the closed flag, a
// shell whose only other border is the closed reference curve keeps it open.
TEST(CloseBodyHoles, FillsTheInnerBordersUnlessTheOnlyOneIsClosedReferenceCurve) {
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVTopData topData(configuration, nullptr);
  QRVBody* plate = MakeDrilledPlate(*factory);
  ASSERT_NE(plate, nullptr);
  QRVSmBody tool(plate, configuration.Get());
  QRVListPtrQRVCell bottom;
  for (QRVFace* face : FacesOf(*plate))
    if (face->IsPlanar() && std::abs(face->GetBoundingBox().GetHigh().GetZ()) < 1e-9) bottom.Append(face);
  QRVBody* skin = nullptr;
  ASSERT_EQ(tool.CreateOrientedBody(bottom, skin), S_OK);
  const double open = QRVBodyArea(*skin);

  Holes op(factory.Get(), topData);
  QRVBody* filled = nullptr;
  ASSERT_EQ(op.CloseBodyHoles(skin, topData, 0, filled), S_OK);
  ASSERT_NE(filled, nullptr);
  EXPECT_NEAR(QRVBodyArea(*filled), open + 25 * QRVPI, 1e-6);
  EXPECT_GT(static_cast<int>(FacesOf(*filled).size()), bottom.Size());

  QRVBody* kept = nullptr;
  ASSERT_EQ(op.CloseBodyHoles(skin, topData, 1, kept), S_OK);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, skin);
  EXPECT_NEAR(QRVBodyArea(*kept), open, 1e-6);
}
