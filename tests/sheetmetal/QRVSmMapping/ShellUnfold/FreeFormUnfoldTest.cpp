// Shells laid flat by the free-form unfolder: the bracket's neutral fibre pinned by its outer edge on the
// 50 wall's plane comes out the same rectangle with that edge unmoved and a develop map per face; a
// spherical cap of radius 200 and 0.25 rad, which no exact unfold can lay flat, keeps its area within
// 0.2 % and its rim and meridians within 1 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVError.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMapObject.h"
#include "QRVSmStreamFactory.h"
#include "QRVTopOpInError.h"
#include "ShellUnfoldFixtures.h"

namespace {

// The flat length adds the two straight runs of 50 and 30 to a quarter circle of radius 4.8: 80 +
// 7.540 = 87.540, which over a width of 40 gives an area of about 3501.6.
constexpr double BracketLength = 50 + 30 + 4.8 * Pi / 2, BracketArea = BracketLength * 40;
constexpr double CapRadius = 200, CapAngle = 0.25;
// The area is about 7813.2, the rim 310.9 and a meridian 50. A flat disc of radius 50 would have a
// rim of 314.2 and an area of 7854.0, outside the 1 % and 0.2 % allowed below, so keeping the
// meridians exact is not enough to pass.
const double CapArea = 2 * Pi * CapRadius * CapRadius * (1 - std::cos(CapAngle)),
             CapRim = 2 * Pi * CapRadius * std::sin(CapAngle), Meridian = CapRadius * CapAngle;

class FreeFormUnfold : public ShellUnfoldTest {
 protected:
  QRVBody* Cap() {
    QRVSurface* sphere = factory->CreateSphere(QRVMathAxis(), CapRadius);
    // The second parameter is the latitude: it runs from 0.25 rad short of the pole up to the
    // pole, and the first goes all the way round.
    return Skin(sphere, QRVSurLimits(0, 2 * Pi, Pi / 2 - CapAngle, Pi / 2));
  }
  // The edges of the body that bound one face of it, or two.
  static std::vector<QRVEdge*> EdgesBounding(const QRVBody& body, int faces) {
    std::vector<QRVEdge*> edges;
    // The count is taken within this body: one face means a free border, two an edge shared inside
    // the shell.
    for (QRVEdge* edge : EdgesOf(body))
      if (edge->GetCellsAboveCount(&body) == faces) edges.push_back(edge);
    return edges;
  }
  // The image of a folded edge in the flat body, through the operator's journal.
  QRVEdge* ImageOf(QRVEdge* edge, const QRVBody& flat) {
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(edge, lasts);
    // The journal may give several last cells, so only an edge that the flat body contains is
    // accepted; with none, the caller gets null and must check it.
    for (QRVGeometry* last : lasts)
      if (auto* image = dynamic_cast<QRVEdge*>(last); image && flat.Contains(image)) return image;
    return nullptr;
  }
};

TEST_F(FreeFormUnfold, ABracketPinnedByItsOuterEdgeIsTheSameRectangle) {
  QRVBody* bracket = LBracket();
  QRVFace* wall = FaceAt(*bracket, {25, 20, 0});
  QRVEdge* outer = EdgeBetween(*bracket, {50, 0, 0}, {50, 40, 0});
  const auto op = Unfold(bracket);
  op->SetFreeFormComputation(1);
  // The plane passes through a point of the wall and takes the wall's own normal, so the wall's
  // plane z = 0 is also the plane of the result.
  op->SetTargetPlane(QRVMathPlane({25, 20, 0}, wall->GetOwnNormal(wall->GetOwnParam())));
  op->SetEdgesToFix({outer});
  QRVListPtrQRVCell fixed;
  op->GetEdgesToFix(fixed);
  EXPECT_EQ(fixed, QRVListPtrQRVCell{outer});
  ASSERT_EQ(Ran(*op), "");

  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_TRUE(AllPlanar(*flat));
  EXPECT_NEAR(Area(flat), BracketArea, 1e-2);
  // Extents do not change when the body is shifted, so they prove the size only; the ends of the
  // outer edge, checked below, prove where it lies.
  EXPECT_NEAR(Extent(*flat, {1, 0, 0}), BracketLength, 1e-3);
  EXPECT_NEAR(Extent(*flat, {0, 1, 0}), 40, 1e-3);
  EXPECT_NEAR(Extent(*flat, {0, 0, 1}), 0, 1e-3);
  QRVEdge* image = ImageOf(outer, *flat);
  ASSERT_NE(image, nullptr);
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    const QRVMathPoint point = image->GetPointAt(side);
    EXPECT_NEAR(point.GetX(), 50, 1e-3);
    EXPECT_NEAR(point.GetZ(), 0, 1e-3);
  }

  QRVListPtrQRVIMapTransformation maps;
  op->GetTransformations(maps);
  EXPECT_EQ(maps.Size(), 3);
  for (QRVIMapTransformation* map : maps) {
    EXPECT_TRUE(map->IsKindOf(QRVMapDevelopType));
    // The test gives back the reference it received with each map.
    map->Release();
  }
}

TEST_F(FreeFormUnfold, APinnedBracketReplayedFromItsRecordUnfoldsTheSame) {
  QRVBody* bracket = LBracket();
  QRVFace* wall = FaceAt(*bracket, {25, 20, 0});
  QRVEdge* outer = EdgeBetween(*bracket, {50, 0, 0}, {50, 40, 0});
  const auto op = Unfold(bracket);
  op->SetFreeFormComputation(1);
  op->SetTargetPlane(QRVMathPlane({25, 20, 0}, wall->GetOwnNormal(wall->GetOwnParam())));
  op->SetEdgesToFix({outer});
  l_QRVZLPTopShellUnfold& letter = Letter(*op);
  letter.RequireDefinitionOfInputAndOutputObjects();
  short level = 0, version = 0;
  QRVHandle<QRVExtKBWReplay> replay;
  // This call also fills in the version, so it must come before the record is written with it.
  replay.Adopt(letter.IsRecordable(level, version));
  QRVKBWStream stream;
  replay->WriteOperator(stream, "QRVZLPTopShellUnfold", version,
                        [&](QRVKBWStream& record) { letter.WriteInput(record); });
  QRVKBWStream reader(stream.GetBytes());
  // The container has to be set before reading, since the rebuilt operator takes its geometry from
  // it.
  reader.SetAssociatedContainer(factory.Get());
  const std::unique_ptr<QRVTopOperator> rebuilt =
      QRVMake<QRVSmStreamFactory>()->ReadOperator<QRVTopOperator>(reader);
  ASSERT_NE(rebuilt, nullptr);
  // Only the rebuilt operator is run, so the plane and the pinned edge can have reached this
  // result through the record alone.
  rebuilt->Run();
  QRVBody* flat = rebuilt->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(AllPlanar(*flat));
  EXPECT_NEAR(Area(flat), BracketArea, 1e-2);
  EXPECT_NEAR(Extent(*flat, {1, 0, 0}), BracketLength, 1e-3);
  EXPECT_NEAR(Extent(*flat, {0, 0, 1}), 0, 1e-3);
  // The edge is looked up at its folded coordinates, so finding it shows that it did not move.
  EXPECT_NE(EdgeBetween(*flat, {50, 0, 0}, {50, 40, 0}), nullptr) << "the fixed edge stays";
}

TEST_F(FreeFormUnfold, ACapNeedsTheFreeFormUnfolder) {
  const auto op = Unfold(Cap());
  op->SetFreeFormComputation(0);
  const QRVError_var error = op->Run();
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), "QRVZLPTopOp_ERR_0011");
  const auto* anomalies = dynamic_cast<const QRVTopOpInError*>(error.Get());
  ASSERT_NE(anomalies, nullptr);
  EXPECT_EQ(anomalies->GetDiagnosisCount(), 1);
  EXPECT_EQ(op->GetResult(), nullptr);
}

TEST_F(FreeFormUnfold, ACapKeepsItsAreaRimAndMeridians) {
  QRVBody* cap = Cap();
  const auto op = Unfold(cap);
  op->SetFreeFormComputation(1);
  op->SetDistortionComputation(0);
  ASSERT_EQ(Ran(*op), "");
  QRVBody* flat = op->GetResult();
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->GetDomainCount(), 1);
  EXPECT_TRUE(AllPlanar(*flat));
  // Planar faces could still lie in different planes; a zero extent along the normal of one of
  // them shows that they share it.
  const auto* plane = dynamic_cast<QRVPlane*>(FacesOf(*flat)[0]->GetSurface());
  ASSERT_NE(plane, nullptr);
  EXPECT_NEAR(Extent(*flat, plane->GetMathPlane().GetNormal()), 0, 1e-3) << "one plane";
  EXPECT_NEAR(Area(flat), CapArea, 0.002 * CapArea);
  double rim = 0;
  // The rim may come in several edges, so their lengths are summed before comparing.
  for (QRVEdge* edge : EdgesBounding(*flat, 1)) rim += edge->GetLength();
  EXPECT_NEAR(rim, CapRim, 0.01 * CapRim);
  // The shared edges are taken from the folded cap because the journal leads from a folded edge to
  // its flat image; the check for an empty list keeps the loop from passing without testing
  // anything.
  const std::vector<QRVEdge*> meridians = EdgesBounding(*cap, 2);
  EXPECT_FALSE(meridians.empty());
  for (QRVEdge* meridian : meridians) {
    QRVEdge* image = ImageOf(meridian, *flat);
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->GetLength(), Meridian, 0.01 * Meridian);
  }
  double least = 0, greatest = 0, mean = 0;
  // A status of 0 means the values were filled in; it needs the distortion request made before the
  // run.
  ASSERT_EQ(op->GetDistortion(least, greatest, mean), 0);
  EXPECT_GE(least, 0.99);
  EXPECT_LE(greatest, 1.01);
  EXPECT_GE(mean, 0.99);
  EXPECT_LE(mean, 1.01);
}

}  // namespace
