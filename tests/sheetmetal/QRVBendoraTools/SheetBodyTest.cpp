/*
 * Checks what the sheet body tool answers about an existing body: its neighbours, borders,
 * domains, orientations, normals, parameters and supporting cells. The closed plate serves for
 * solids, while open grids, single squares and wires give the free edges and ends it lacks. The
 * tool returns a status and fills output arguments, which the tests often reuse with old values
 * still in them, so that a result left unwritten would show. Lists are numbered from one. A small
 * derived type opens the protected services to the tests.
 */
#include <gtest/gtest.h>

#include "QRVError.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVTopMakers.h"
#include "QRVVolume.h"
#include "SheetFixture.h"

namespace {

// The tool with its protected services in reach.
struct Probe : QRVSmBody {
  using QRVSmBody::GetEdgeDirectionsFromFace;
  using QRVSmBody::GetNearestCell;
  using QRVSmBody::GetSideDirection;
  using QRVSmBody::InitConfig;
  using QRVSmBody::QRVSmBody;
};

// Nothing links bottom and top here; the test that needs them typed makes the link itself.
class SheetBody : public SheetTest {
 protected:
  QRVBody* plate = Plate(100, 50, 2);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
  QRVFace* top = FaceAt(*plate, {50, 25, 2});
  QRVFace* side = FaceAt(*plate, {100, 25, 1});  // the face x = 100
  QRVSmBody tool{plate, nullptr};

  // The edge that both faces bound.
  static QRVEdge* Between(QRVFace* a, QRVFace* b) {
    // Returns the first common edge, or null when the faces share none, so callers must pass faces
    // that touch.
    for (QRVCell* edge : a->GetAllCells(1))
      if (b->GetAllCells(1).Contains(edge)) return static_cast<QRVEdge*>(edge);
    return nullptr;
  }
  // Lists of different pointer types are unrelated even when the pointers convert, so the elements
  // are copied one by one into a list of cells.
  template <class T>
  static QRVList<QRVCell*> Cells(const QRVList<T*>& list) {
    return QRVList<QRVCell*>(std::vector<QRVCell*>(list.begin(), list.end()));
  }
};

TEST_F(SheetBody, AToolWithoutConfigurationMakesOneOnNeedAndReleasesIt) {
  QRVSoftwareConfiguration* made = nullptr;
  {
    Probe probe(plate, nullptr);
    // Starting from a value that no edge gives makes it visible that the call wrote the answer.
    short convexity = 7;
    ASSERT_EQ(probe.GetConvexity(Between(bottom, side), convexity), S_OK);
    EXPECT_EQ(convexity, 1) << "every edge of the plate is convex";
    EXPECT_EQ(probe.GetConfig(), nullptr);
    made = probe.InitConfig();
    ASSERT_TRUE(made);
    EXPECT_EQ(probe.InitConfig(), made) << "made once";
    // This extra reference keeps the configuration alive past the probe. Without it, reading the
    // count after the block would touch an object already released.
    made->AddRef();
  }
  EXPECT_EQ(made->ReferenceCount(), 1u) << "the tool released its own";
  made->Release();

  // Declared before the probe so that it is destroyed after it; the probe does not count it and
  // would otherwise point to a dead object.
  QRVSoftwareConfiguration_var given = QRVMake<QRVSoftwareConfiguration>();
  Probe probe(plate, given.Get());
  EXPECT_EQ(probe.InitConfig(), given.Get());
  EXPECT_EQ(given->ReferenceCount(), 1u) << "a given configuration is not counted";
}

TEST_F(SheetBody, CellsAboveAndAroundACell) {
  QRVListPtrQRVCell cells;
  ASSERT_EQ(tool.GetBoundingCell(Between(bottom, side), cells), S_OK);
  EXPECT_EQ(cells.Size(), 2);
  EXPECT_TRUE(cells.Contains(bottom) && cells.Contains(side));

  QRVFace* foreign = FaceAt(*Plate(10, 10, 1), {5, 5, 0});
  cells.Append(bottom);
  // A face of another plate has nothing above it in this body. That is a success with an empty
  // list, and the face added just before must be gone.
  EXPECT_EQ(tool.GetBoundingCell(foreign, cells), S_OK);
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_TRUE(tool.IsBorderCell(foreign));
  EXPECT_FALSE(tool.IsBorderCell(Between(bottom, side)));

  QRVListPtrQRVFace faces, supports, others;
  ASSERT_EQ(tool.GetBoundingFaces(bottom, faces), S_OK);
  EXPECT_EQ(faces.Size(), 4) << "the side faces";
  // The link types the two faces, and the calls below depend on it: they sort the faces around a
  // cell into typed supports and the rest. Around x = 100 these are bottom and top against the
  // faces y = 0 and y = 50.
  ASSERT_EQ(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, top), S_OK);
  ASSERT_EQ(tool.GetBoundingFaces(side, supports, others), S_OK);
  EXPECT_TRUE(supports.Contains(bottom) && supports.Contains(top) && supports.Size() == 2);
  EXPECT_EQ(others.Size(), 2);
  ASSERT_EQ(tool.GetBoundingSupportFaces(Between(bottom, side)->GetVertex(QRVEdge::Start), faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVFace{bottom}) << "of the three faces at a corner, only the bottom is typed";

  QRVBody* single = Skin(10, 10);
  QRVSmBody skin(single, nullptr);
  auto* only = static_cast<QRVFace*>(single->GetAllCells(2)[1]);
  // A lone face has no neighbour and fails, whereas one of its edges succeeds, since the face
  // itself lies above it.
  EXPECT_EQ(skin.GetBoundingFaces(only, faces), E_FAIL);
  EXPECT_TRUE(faces.IsEmpty());
  EXPECT_EQ(skin.GetBoundingFaces(only->GetAllCells(1)[1], faces), S_OK);
  EXPECT_EQ(faces, QRVListPtrQRVFace{only});
}

TEST_F(SheetBody, NeighboursShareAnEdgeOrAVertexAndCanBeOfTheFaceTypeOnly) {
  QRVBody* grid = Grid(2, 2, 10);
  QRVSmBody skin(grid, nullptr);
  for (QRVCell* face : grid->GetAllCells(2))
    QRVSmExtractTools::SetFaceType(static_cast<QRVFace*>(face), QRVSmBottomFace);
  QRVFace* corner = FaceAt(*grid, {5, 5, 0});
  QRVListPtrQRVFace faces;
  // The dimension 1 asks for neighbours across an edge, so the square at (15, 15), which meets
  // this one only at the vertex (10, 10), is left out. The skin query below brings it in.
  ASSERT_EQ(skin.GetNeighboursFaces(corner, 1, 0, faces), S_OK);
  EXPECT_EQ(faces.Size(), 3) << "itself and the two faces along its edges";
  EXPECT_TRUE(faces.Contains(corner));
  ASSERT_EQ(skin.GetSkinNeighboursFaces(corner, faces), S_OK);
  EXPECT_EQ(faces.Size(), 4);
  EXPECT_TRUE(faces.Contains(FaceAt(*grid, {15, 15, 0}))) << "the face that touches it at a vertex";

  EXPECT_EQ(skin.GetNeighboursFaces(corner, 2, 0, faces), E_FAIL);
  EXPECT_EQ(tool.GetNeighboursFaces(side, 1, 1, faces), E_FAIL) << "a side face has no type";
  EXPECT_TRUE(faces.IsEmpty());
}

TEST_F(SheetBody, TheBorderIsTheFreeEdgesOfSkinsAndTheFreeEndsOfWires) {
  QRVListPtrQRVCell cells;
  QRVListPtrQRVDomain domains;
  EXPECT_EQ(tool.GetBorderCells(cells, domains), E_FAIL) << "a closed solid";
  EXPECT_TRUE(cells.IsEmpty());
  // The status only tells that there is no border; the list is filled all the same, here with the
  // plate's six faces.
  EXPECT_EQ(tool.GetCellsForReport(cells, domains), E_FAIL);
  EXPECT_EQ(cells.Size(), 6) << "its faces only";

  QRVBody* grid = Grid(2, 2, 10);
  QRVSmBody skin(grid, nullptr);
  ASSERT_EQ(skin.GetBorderCells(cells, domains), S_OK);
  // A grid of 2 x 2 squares has 12 edges, of which 4 are shared by two squares and 8 are free.
  EXPECT_EQ(cells.Size(), 8);
  // The two lists run in parallel: the domain at an index is the one in which the cell at that
  // index was found.
  for (int i = 1; i <= cells.Size(); ++i) {
    EXPECT_EQ(cells[i]->GetDimension(), 1);
    EXPECT_TRUE(domains[i]->Contains(cells[i])) << "found in its loop";
  }
  ASSERT_EQ(skin.GetCellsForReport(cells, domains), S_OK);
  EXPECT_EQ(cells.Size(), 8 + 4);

  QRVBody* wire = Run(QRVPGMCreateWirePolyline(factory.Get(), &quiet, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}));
  QRVSmBody line(wire, nullptr);
  ASSERT_EQ(line.GetBorderCells(cells, domains), S_OK);
  // Two segments have three vertices, and the middle one is shared, which leaves two free ends.
  // The closed wire below ends where it starts and has none.
  EXPECT_EQ(cells.Size(), 2);
  for (QRVCell* cell : cells) EXPECT_EQ(cell->GetDimension(), 0);
  QRVBody* closed =
      Run(QRVPGMCreateWirePolyline(factory.Get(), &quiet, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 0, 0}}));
  EXPECT_EQ(QRVSmBody(closed, nullptr).GetBorderCells(cells, domains), E_FAIL);
}

TEST_F(SheetBody, ACellLiesUnderItsTopDomainAndInItsLowestOne) {
  QRVDomain* domain = nullptr;
  ASSERT_EQ(tool.GetDomainCell(bottom, domain), S_OK);
  EXPECT_EQ(domain, plate->GetDomain(1)) << "the lump";
  QRVShell* shell = nullptr;
  QRVLump* lump = nullptr;
  short orientation = 0, volume = 0;
  ASSERT_EQ(tool.GetFaceShell(bottom, shell, &orientation), S_OK);
  ASSERT_TRUE(shell);
  EXPECT_TRUE(shell->Contains(bottom));
  EXPECT_EQ(orientation, 1);
  ASSERT_EQ(tool.GetFaceShellAndLump(top, shell, lump, &orientation, &volume), S_OK);
  EXPECT_EQ(lump, plate->GetDomain(1));
  EXPECT_EQ(volume, 1);
  // A shell holds faces, so an edge has no place in it. The orientation still held an earlier
  // result, and the failing call overwrites it.
  EXPECT_EQ(tool.GetFaceShell(Between(bottom, side), shell, &orientation), E_FAIL) << "an edge";
  EXPECT_EQ(orientation, 2);

  QRVListPtrQRVDomain loops;
  ASSERT_EQ(tool.GetDomains(1, loops), S_OK);
  // Each of the plate's six faces has one loop and no hole.
  EXPECT_EQ(loops.Size(), 6);
  ASSERT_EQ(tool.GetDomains(3, loops), S_OK);
  EXPECT_EQ(loops, QRVListPtrQRVDomain{plate->GetDomain(1)});
}

TEST_F(SheetBody, EachCellMustBeMetOnceForItsOrientation) {
  QRVRawCollint orientations{9};
  EXPECT_EQ(tool.GetCellsOrientation({}, orientations), S_OK);
  EXPECT_TRUE(orientations.IsEmpty());
  ASSERT_EQ(tool.GetCellsOrientation(Cells(QRVListPtrQRVFace{bottom, top}), orientations), S_OK);
  EXPECT_EQ(orientations, (QRVRawCollint{1, 1}));

  QRVBody* grid = Grid(2, 1, 10);
  QRVSmBody skin(grid, nullptr);
  QRVEdge* shared = Between(FaceAt(*grid, {5, 5, 0}), FaceAt(*grid, {15, 5, 0}));
  // The edge x = 10 bounds both squares, so it has an orientation in each loop and no single
  // answer exists.
  EXPECT_EQ(skin.GetCellsOrientation({shared}, orientations), E_FAIL) << "met in two loops";
  EXPECT_TRUE(orientations.IsEmpty());
  EXPECT_EQ(tool.GetCellsOrientation(bottom->GetAllCells(0), orientations), E_FAIL) << "vertices";
  short orientation = 0;
  // This relies on the first edge of the square being a free one; the shared edge would fail as
  // above.
  QRVCell* free = FaceAt(*grid, {5, 5, 0})->GetAllCells(1)[1];
  ASSERT_EQ(skin.GetCellOrientation(free, orientation), S_OK);
  EXPECT_EQ(orientation, 1);
}

TEST_F(SheetBody, ConvexityNeedsAnEdgeBetweenTwoFaces) {
  QRVBody* single = Skin(10, 10);
  short convexity = 5;
  // An edge with a single face is not an error: the call succeeds and writes 0 over the old value.
  EXPECT_EQ(QRVSmBody(single, nullptr).GetConvexity(single->GetAllCells(1)[1], convexity), S_OK);
  EXPECT_EQ(convexity, 0);
  EXPECT_EQ(tool.GetConvexity(bottom, convexity), S_OK) << "not an edge";
  EXPECT_EQ(convexity, 0);
}

TEST_F(SheetBody, NormalsPointIntoTheMaterialAndTheNearestFaceWins) {
  QRVMathDirection normal;
  ASSERT_EQ(tool.GetNormalFaceInShell(bottom, normal), S_OK);
  EXPECT_NEAR(normal * QRVMathK, 1, 1e-12);
  ASSERT_EQ(tool.GetNormalFaceInShell(top, normal), S_OK);
  EXPECT_NEAR(normal * QRVMathK, -1, 1e-12);
  ASSERT_EQ(tool.GetNormalFace({30, 20, 2}, top, normal), S_OK);
  EXPECT_NEAR(normal * (top->GetOwnNormal(top->GetOwnParam())), 1, 1e-12) << "the face's own normal";

  QRVFace* nearest = nullptr;
  QRVSurParam param;
  // The point is 0.4 below the top and 1.6 above the bottom, and at least 20 from the sides. The
  // parameter must give back its foot on the top, (30, 20, 2).
  ASSERT_EQ(tool.GetCloserFace({30, 20, 1.6}, nearest, param), S_OK);
  EXPECT_EQ(nearest, top);
  EXPECT_NEAR(top->GetSurface()->EvalPoint(param).DistanceTo({30, 20, 2}), 0, 1e-9);

  // A shell that has not decided the face's orientation gives it no normal.
  QRVBody* undecided = factory->CreateBody();
  QRVShell* shell = undecided->CreateShell();
  shell->AddCell(*bottom, 2);
  undecided->AddDomain(*shell);
  EXPECT_EQ(QRVSmBody(undecided, nullptr).GetNormalFaceInShell(bottom, normal), E_FAIL);
}

TEST_F(SheetBody, ParametersAndTangentsStayOnTheEdge) {
  QRVEdge* edge = Between(bottom, side);  // x = 100, z = 0, along y
  QRVCrvLimits limits;
  ASSERT_EQ(tool.Get1DBoundingBox(edge, nullptr, limits), S_OK);
  EXPECT_EQ(limits, edge->GetEdgeCurve()->GetCurve()->GetLimits()) << "an edge on its whole curve";

  QRVMathVector tangent;
  ASSERT_EQ(tool.EvalTangent({100, 30, 0}, edge, tangent), S_OK);
  // The sign is dropped because the edge may run either way along y.
  EXPECT_NEAR(std::abs(tangent * QRVMathJ), 1, 1e-12);

  QRVCurve* line = factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(10, 0, 0));
  QRVCrvParam param = -7;
  // The foot of (5, 3, 0) on the line is at parameter 5, beyond the limit 4. The point (2, 3, 0)
  // below has its foot at 2 and is accepted.
  EXPECT_EQ(tool.GetParam({5, 3, 0}, line, QRVCrvLimits(0, 4), param), E_FAIL)
      << "the foot lies past the limits";
  EXPECT_EQ(param.GetParamValue(), -7) << "the parameter is left alone";
  ASSERT_EQ(tool.GetParam({2, 3, 0}, line, QRVCrvLimits(0, 4), param), S_OK);
  EXPECT_NEAR(param, 2, 1e-9);
}

TEST_F(SheetBody, DirectionsAlongAnEdgeFollowItsLoopOnTheFace) {
  Probe probe(plate, nullptr);
  QRVEdge* edge = Between(bottom, side);
  QRVMathDirection normal, along, across;
  ASSERT_EQ(probe.GetEdgeDirectionsFromFace(edge, bottom, normal, along, across), S_OK);
  EXPECT_NEAR(normal * QRVMathK, bottom->GetOwnNormal(bottom->GetOwnParam()) * QRVMathK, 1e-12);
  // Normal, along and across form a right-handed frame, so the product of the first two must be
  // the third.
  EXPECT_NEAR((normal ^ along) * across, 1, 1e-12);
  ASSERT_EQ(probe.GetSideDirection(edge, bottom, across), S_OK);
  EXPECT_NEAR(std::abs(across * QRVMathI), 1, 1e-12) << "across the edge, in the face's plane";
}

TEST_F(SheetBody, TheCellALaidCellLiesOnStaysValidWithItsLinksToTheBody) {
  // Set to a real face first, so that the null expected after the failing call proves the output
  // was cleared.
  QRVCell* supporting = bottom;
  EXPECT_EQ(tool.LyingOnCell(nullptr, quiet, supporting), E_FAIL);
  EXPECT_EQ(supporting, nullptr);
  QRVBody* segment = Run(QRVPGMCreateWirePolyline(factory.Get(), &quiet, {{10, 10, 0}, {20, 10, 0}}));
  ASSERT_EQ(tool.LyingOnCell(segment->GetAllCells(1)[1], quiet, supporting), S_OK);
  ASSERT_NE(supporting, nullptr);
  EXPECT_FALSE(supporting->IsNull());
  const QRVList<QRVCell*> carriers = supporting->GetCarriers(plate);
  ASSERT_EQ(carriers.Size(), 1) << "the segment lies inside one face of the plate";
  EXPECT_EQ(carriers[1]->GetDimension(), 2);
  EXPECT_NEAR(carriers[1]->GetOwnPoint().GetZ(), 0, 1e-9);
  factory->Remove(segment);
  // With the segment removed, a collection would also take the laid cell if nothing held on to it.
  factory->Collect();
  EXPECT_FALSE(supporting->IsNull()) << "the lay-down's result is kept for the caller";

  // Measured from (5, 5, 1) to the middles of the plate's faces, x = 0 is about 20.6 away, y = 0
  // about 45.3 and the bottom about 49.3.
  EXPECT_EQ(Probe::GetNearestCell(*plate, *FaceAt(*Plate(10, 10, 1), {5, 5, 1})), FaceAt(*plate, {0, 25, 1}))
      << "of the plate's faces, the one whose own point is nearest";
}

}  // namespace
