// The additional transformation: a group of faces hung on a bend edge, which follows the bend as one
// rigid piece. On the bracket (a wall 100 x 50 x 2 with a flange of leg 30 on its edge x = 100, bent up
// 90 degrees with R = 4): the leg's free edge, after the leg is moved flat by the bend's map, gets the
// motion that carries its flat frame back onto its folded one.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISmParameter.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTopTools.h"
#include "QRVSheetPart.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldAdditionalTransformation.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmOwnedBody.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

#define EXPECT_POINT(actual, x, y, z)             \
  do {                                            \
    const QRVMathPoint p_ = (actual);             \
    EXPECT_NEAR(p_.GetX(), (x), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetY(), (y), 1e-6) << #actual; \
    EXPECT_NEAR(p_.GetZ(), (z), 1e-6) << #actual; \
  } while (0)

// The edge of the face whose two ends lie at that height.
QRVEdge* EdgeAtHeight(QRVFace* face, double z) {
  for (QRVCell* cell : face->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (std::abs(edge->GetPointAt(QRVEdge::Start).GetZ() - z) < 1e-6 &&
        std::abs(edge->GetPointAt(QRVEdge::End).GetZ() - z) < 1e-6)
      return edge;
  }
  return nullptr;
}

class Bracket : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  double k = 0;

  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
    ASSERT_TRUE(part.Flange({.edge = {100, 25, 0}, .leg = 30, .angle = 90}));
    ASSERT_EQ(part.Update(), "");
    QRVISmParameter_var(part.Host().Part().Get())->GetKFactor(k);
  }
  QRVFace* Folded(const QRVMathPoint& point) const { return part.FaceAt(QRVFoldedView, point); }
  QRVGeoFactory* Factory() const { return part.Folded()->GetFactory(); }

  // The bend's map, from the record of its outer face with the wall's bottom face as reference.
  QRVIMapTransformation_var BendMap() const {
    QRVFace* outer = Folded({100 + 6 * std::sin(Pi / 4), 25, 6 - 6 * std::cos(Pi / 4)});
    QRVSmFoldUnfoldParamFace record(Folded({50, 25, 0}), outer, k, 90, QRVListPtrQRVCell{outer},
                                    QRVSmFoldUnfoldFace::ExternalSide, nullptr);
    record.SetConfig(configuration.Get());
    record.SetSupportFaces1({Folded({50, 25, 0})});
    record.SetSupportFaces2({Folded({106, 25, 20})});
    QRVIMapTransformation_var map;
    EXPECT_EQ(record.CreateTransfo(QRVCreateMapContainer(Factory()), 2, map), S_OK);
    return map;
  }

  // A body of the leg's bottom face, oriented so that its normal points into the bend (-x folded).
  QRVSmOwnedBody LegBody(QRVFace*& leg) const {
    leg = Folded({106, 25, 20});
    QRVSurParam param = leg->GetOwnParam();
    const int orientation = leg->GetOwnNormal(param).GetX() < 0 ? 1 : -1;
    QRVSmBody tool(nullptr, configuration.Get());
    QRVBody* body = nullptr;
    EXPECT_EQ(tool.CreateBody(Factory(), {leg}, {orientation}, body), S_OK);
    return {*Factory(), body};
  }
};

TEST_F(Bracket, TheLegsFreeEdgeCarriesItsFlatFrameBackOntoItsFoldedOne) {
  QRVFace* leg = nullptr;
  QRVSmOwnedBody folded = LegBody(leg);
  QRVEdge* free = EdgeAtHeight(leg, 36);
  ASSERT_TRUE(free);

  // The leg moved flat as the part beyond the bend moves, by the map's exit motion, with a journal from
  // each cell to its image.
  QRVIMapTransformation_var map = BendMap();
  ASSERT_TRUE(map);
  QRVMapTopTools tools(Factory(), configuration.Get());
  QRVSmOwnedBody flat(*Factory(), tools.SmartTransformation(map.Get(), folded.Get(), nullptr, FoldToUnfold));
  ASSERT_TRUE(flat);
  const std::unique_ptr<QRVKBWJournalList> moved = tools.TakeJournal();
  QRVKBWJournalList& journal = *moved;

  QRVSmFoldUnfoldAdditionalTransformation group;
  group.SetConfig(configuration.Get());
  group.AppendEdge(free, leg, nullptr);
  group.SetFaces({leg}, {1});
  ASSERT_EQ(group.CreateMathTransformation(folded.Get(), flat.Get(), &journal), S_OK);
  const QRVMathTransformation motion = group.GetMathTransformation();
  EXPECT_POINT(motion * QRVMathPoint(137.541440, 10, 0), 106, 10, 36);
  EXPECT_POINT(motion * QRVMathPoint(137.541440, 40, 0), 106, 40, 36);
  const QRVMathVector tangent = motion * QRVMathVector(0, 1, 0);
  EXPECT_NEAR(std::abs(tangent.GetY()), 1, 1e-9) << "the tangent is kept";
  const QRVMathVector normal = motion * QRVMathVector(0, 0, 1);
  EXPECT_NEAR(normal.GetX(), -1, 1e-9) << "the flat normal +z goes onto -x";
  EXPECT_NEAR(normal.GetZ(), 0, 1e-9);

  // Another edge of the leg moved by the same motion gives the same transformation; the leg moved a little
  // further, by more than the resolution, does not.
  QRVEdge* side = nullptr;
  for (QRVCell* cell : leg->GetAllCells(1))
    if (std::abs(cell->GetOwnPoint().GetY()) < 1e-6) side = static_cast<QRVEdge*>(cell);
  ASSERT_TRUE(side);
  QRVSmFoldUnfoldAdditionalTransformation sideGroup;
  sideGroup.SetConfig(configuration.Get());
  sideGroup.AppendEdge(side, leg, nullptr);
  ASSERT_EQ(sideGroup.CreateMathTransformation(folded.Get(), flat.Get(), &journal), S_OK);
  EXPECT_TRUE(sideGroup.IsSameTransfo(group)) << "other edges and faces, one motion";
  QRVIMapTransformation_var further =
      QRVCreateMapContainer(Factory())->CreateMapTransformation(QRVMapRigidType);
  further->SetPlacement(QRVMathTransformation(QRVMathVector(0, 0, 0.002)) *
                        QRVIMapAnalytic_var(map)->GetExitMotion());
  QRVMapTopTools furtherTools(Factory(), configuration.Get());
  QRVSmOwnedBody furtherFlat(
      *Factory(), furtherTools.SmartTransformation(further.Get(), folded.Get(), nullptr, FoldToUnfold));
  const std::unique_ptr<QRVKBWJournalList> furtherJournal = furtherTools.TakeJournal();
  QRVSmFoldUnfoldAdditionalTransformation furtherGroup;
  furtherGroup.SetConfig(configuration.Get());
  furtherGroup.AppendEdge(free, leg, nullptr);
  ASSERT_EQ(furtherGroup.CreateMathTransformation(folded.Get(), furtherFlat.Get(), furtherJournal.get()),
            S_OK);
  EXPECT_FALSE(furtherGroup.IsSameTransfo(group));

  // The group's edge follows the leg into the flat view.
  group.UpdateEdges(&journal);
  QRVListPtrQRVCell edges;
  group.GetEdges(edges);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_NE(edges[1], free);
  EXPECT_NEAR(edges[1]->GetOwnPoint().GetX(), 137.541440, 1e-6);
}

TEST_F(Bracket, AFrameThatCannotBeMadeGivesNoMotionAndSaysSo) {
  QRVFace* leg = nullptr;
  QRVSmOwnedBody folded = LegBody(leg);
  QRVEdge* free = EdgeAtHeight(leg, 36);
  ASSERT_TRUE(free);
  QRVSmFoldUnfoldAdditionalTransformation group;
  group.SetConfig(configuration.Get());
  group.AppendEdge(free, leg, nullptr);
  group.SetFaces({leg}, {1});

  // After the bend the leg's image is the wall's face, which does not hold the edge: no frame there.
  QRVFace* wall = Folded({50, 25, 0});
  QRVKBWJournalList journal(configuration.Get());
  journal.Report(QRVKBWJournal::Modification, leg, wall);
  QRVSmOwnedBody after(*Factory(), nullptr);
  QRVSmBody tool(nullptr, configuration.Get());
  QRVBody* wallBody = nullptr;
  ASSERT_EQ(tool.CreateBody(Factory(), {wall}, {1}, wallBody), S_OK);
  after = QRVSmOwnedBody(*Factory(), wallBody);
  EXPECT_EQ(group.CreateMathTransformation(folded.Get(), after.Get(), &journal), E_FAIL);
  EXPECT_TRUE(group.GetMathTransformation().IsIdentity()) << "the motion stays as it was";

  // An edge that bounds no face of the body before the bend gives no motion either.
  QRVSmFoldUnfoldAdditionalTransformation loose;
  loose.SetConfig(configuration.Get());
  loose.AppendEdge(EdgeAtHeight(wall, 0), wall, nullptr);
  EXPECT_EQ(loose.CreateMathTransformation(folded.Get(), folded.Get(), nullptr), E_FAIL);
  EXPECT_TRUE(loose.GetMathTransformation().IsIdentity());
}

TEST_F(Bracket, EdgesThatLieOnNoFaceOfTheSupportGiveNoLaidBody) {
  QRVFace* leg = nullptr;
  QRVSmOwnedBody folded = LegBody(leg);
  QRVSmFoldUnfoldAdditionalTransformation group;
  group.SetConfig(configuration.Get());
  group.AppendEdge(EdgeAtHeight(leg, 36), leg, nullptr);
  group.SetFaces({leg}, {1});
  // The wall's far end face x = 0 is nowhere near the leg's free edge.
  QRVSmBody tool(nullptr, configuration.Get());
  QRVBody* support = nullptr;
  ASSERT_EQ(tool.CreateBody(Factory(), {Folded({0, 25, 1})}, {1}, support), S_OK);
  QRVSmOwnedBody supportBody(*Factory(), support);
  QRVKBWJournalList journal(configuration.Get());
  QRVBody* laid = nullptr;
  EXPECT_EQ(group.LyingEdgesOnSupport(supportBody.Get(), &journal, laid), E_FAIL);
  EXPECT_EQ(laid, nullptr);
  QRVListPtrQRVCell edges, references;
  QRVRawCollint orientations;
  group.GetEdges(edges, orientations, references);
  EXPECT_TRUE(edges.IsEmpty()) << "no orientation was found for the edges";
  EXPECT_EQ(group.LyingEdgesOnSupport(supportBody.Get(), nullptr, laid), E_FAIL) << "without a journal";
}

// The fillers and the comparison need cells only as names: the bracket's faces and edges serve.
TEST_F(Bracket, FillersTakeParallelListsOnlyAndKeepEachFaceOnce) {
  const QRVListPtrQRVCell edges = part.Folded()->GetAllCells(1);
  const QRVListPtrQRVCell faces = part.Folded()->GetAllCells(2);
  QRVSmFoldUnfoldAdditionalTransformation group;
  group.SetConfig(configuration.Get());

  group.AppendEdges({nullptr, edges[2]}, {faces[1], faces[2]}, {nullptr, nullptr});
  EXPECT_EQ(group.GetFirstEdge(), edges[2]) << "the first non-null edge";
  group.AppendEdges({edges[3]}, {faces[3]}, {faces[4]});
  EXPECT_EQ(group.GetFirstEdge(), edges[2]) << "a later append keeps it";
  group.AppendEdges({edges[4]}, {faces[1], faces[2]}, {nullptr});
  QRVListPtrQRVCell held;
  group.GetEdges(held);
  EXPECT_EQ(held.Size(), 3) << "lists of different lengths change nothing";

  group.AppendFaces({faces[1], faces[2], faces[1]}, {1, -1, -1});
  QRVListPtrQRVCell groupFaces;
  QRVRawCollint orientations;
  group.GetFaces(groupFaces, orientations);
  EXPECT_EQ(groupFaces, (QRVListPtrQRVCell{faces[1], faces[2]}));
  EXPECT_EQ(orientations, (QRVRawCollint{1, -1})) << "a face twice keeps its first orientation";
  group.AppendFaces({faces[3]}, {1, 1});
  group.GetFaces(groupFaces, orientations);
  EXPECT_EQ(groupFaces.Size(), 2);

  QRVListPtrQRVCell references;
  group.GetEdges(held, orientations, references);
  EXPECT_TRUE(held.IsEmpty() && orientations.IsEmpty() && references.IsEmpty())
      << "before the edges are laid on a support the three-list query gives nothing";
  group.GetEdges(held);
  EXPECT_EQ(held.Size(), 3);

  std::unique_ptr<QRVSmFoldUnfoldAdditionalTransformation> copy(group.Duplicate());
  EXPECT_TRUE(copy->IsSameTransfo(group));
  group.Append(*copy);
  group.GetEdges(held);
  EXPECT_EQ(held.Size(), 6) << "the duplicate's edges double the list";
  group.GetFaces(groupFaces, orientations);
  EXPECT_EQ(groupFaces.Size(), 2) << "its faces are already held";

  group.SetEdges({edges[5]}, {faces[5]}, {nullptr});
  EXPECT_EQ(group.GetFirstEdge(), edges[5]);
  EXPECT_EQ(group.GetGeoFactory(), Factory());
  QRVSmFoldUnfoldAdditionalTransformation empty;
  EXPECT_EQ(empty.GetGeoFactory(), nullptr);
}

}  // namespace
