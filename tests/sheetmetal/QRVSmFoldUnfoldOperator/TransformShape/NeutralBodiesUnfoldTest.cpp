// A bend that no analytic map carries is unfolded along its neutral fibre: the neutral bodies give the
// fibre folded and flat, a flange map between them carries the bend's boundary onto the flat fibre, and
// the piece it cuts out there comes back to the skin. On the standard sheet the piece is the bend's flat
// strip, (R + K t) pi / 2 long, on either skin.
#include <gtest/gtest.h>

#include <cmath>

#include "NeutralFlangeFixture.h"
#include "QRVSurface.h"

namespace {

constexpr double kTolerance = 1e-3;

class NeutralProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::CreateThickBody;
  using QRVSmFoldUnfoldTransformShapeOperator::FindNewCell;
  using QRVSmFoldUnfoldTransformShapeOperator::IsUnfoldByDevelop;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::SplitExtrapolatedBody;
  using QRVSmFoldUnfoldTransformShapeOperator::TransformBoundary;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldByDevelop;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldByNeutralBodies;
};

class NeutralBodiesUnfold : public NeutralFlangeTest {
 protected:
  std::unique_ptr<NeutralProbe> Probe(QRVTopData& data) {
    const int mapMode = 0, foldMode = 0;
    auto probe = std::make_unique<NeutralProbe>(
        factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid, bendFace, nullptr,
        nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{}, nullptr, nullptr, foldMode, nullptr);
    probe->SetThickness(shape.thickness);
    return probe;
  }
  // The develop map that leaves every point where it is: the fixed wall's plane onto itself.
  QRVIMapTransformation_var Identity() const {
    QRVSurface* plane = wall->GetSurface();
    QRVIMapTransformation_var develop;
    EXPECT_EQ(maps->CreateMapTransformation(plane, plane->GetLimits(), plane, plane->GetLimits(),
                                            QRVMathTransformation2D(), 1, develop),
              S_OK);
    return develop;
  }
  void ExpectFlatStrip(QRVBody* result, int skin) const {
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    const double length = shape.FlatLength();
    const std::vector<QRVFace*> faces = FacesOf(*result);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0]->IsPlanar());
    EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-3);
    const QRVMathBox box = result->GetBoundingBox();
    const double z = skin == 0 ? 0 : shape.thickness;
    EXPECT_NEAR(box.GetLow().GetX(), -length, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, kTolerance);
    EXPECT_NEAR(box.GetLow().GetZ(), z, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, kTolerance);
  }
};

// The fixed wall as support and the bend as moving face: the bend's face comes back as the plane strip
// -L <= x <= 0 of the skin, whichever skin it is taken from.
TEST_F(NeutralBodiesUnfold, TheBendFaceComesBackAsTheFlatStripOfTheNeutralFibre) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    auto probe = Probe(data);
    QRVBody* body = Oriented({wall, bendFace}, skinBody);
    QRVBody* bend = Oriented({bendFace}, skinBody);
    const QRVIMapTransformation_var develop = Identity();
    QRVBody* result = nullptr;
    ASSERT_EQ(probe->UnfoldByNeutralBodies(data, develop.Get(), &journal, nullptr, {wall}, {bendFace}, body,
                                           bend, nullptr, result),
              S_OK);
    ASSERT_TRUE(result);
    EXPECT_TRUE(QRVIsValidBody(*result));
    const double length = shape.FlatLength();
    EXPECT_NEAR(length, 5.969026, 1e-6);
    const std::vector<QRVFace*> faces = FacesOf(*result);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0]->IsPlanar());
    EXPECT_NEAR(QRVBodyArea(*result), length * 50, 1e-3);
    QRVListPtrQRVCell images;
    probe->FindNewCell(&journal, QRVTypeCode::Face, bendFace, images);
    EXPECT_TRUE(images.Contains(faces[0])) << "the journal leads the bend face to the strip";
    const QRVMathBox box = result->GetBoundingBox();
    const double z = skin == 0 ? 0 : shape.thickness;
    EXPECT_NEAR(box.GetLow().GetX(), -length, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, kTolerance);
    EXPECT_NEAR(box.GetLow().GetZ(), z, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, kTolerance);
    EXPECT_NEAR(box.GetLow().GetY(), 0, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetY(), 50, kTolerance);
  }
}

// The unfolded fibre of the support is carried across its fold edge by the length and cut again along it:
// both sides stay, on the fibre's plane.
TEST_F(NeutralBodiesUnfold, TheUnfoldedFibreIsCarriedAcrossTheFoldEdgeAndCutThere) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    auto probe = Probe(data);
    QRVKBWJournalList unfoldJournal(configuration.Get());
    QRVTopData unfoldData(configuration.Get(), &unfoldJournal);
    QRVBody* unfolded = nullptr;
    ASSERT_EQ(probe->CreateThickBody(Oriented({wall}, skinBody), neutralLength, 1, unfoldData, &unfolded),
              S_OK);
    ASSERT_TRUE(unfolded);
    QRVListPtrQRVCell images;
    probe->FindNewCell(&unfoldJournal, QRVTypeCode::Edge, CommonEdge(wall, bendFace), images);
    ASSERT_EQ(images.Size(), 1);
    QRVBody* split = nullptr;
    ASSERT_EQ(probe->SplitExtrapolatedBody(data, images, unfolded, 10, split), S_OK);
    ASSERT_TRUE(split);
    EXPECT_TRUE(QRVIsValidBody(*split));
    EXPECT_EQ(FacesOf(*split).size(), 2u);
    EXPECT_NEAR(QRVBodyArea(*split), 50 * 50, 1e-6);
    const QRVMathBox box = split->GetBoundingBox();
    const double z = skin == 0 ? neutralLength : shape.thickness - neutralLength;
    EXPECT_NEAR(box.GetLow().GetX(), -10, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetX(), 40, kTolerance);
    EXPECT_NEAR(box.GetLow().GetZ(), z, kTolerance);
    EXPECT_NEAR(box.GetHigh().GetZ(), z, kTolerance);
    // The fold edge leads to the faces it bounds after the cut.
    QRVListPtrQRVCell faces;
    probe->FindNewCell(&journal, QRVTypeCode::Face, images[1], faces);
    EXPECT_FALSE(faces.IsEmpty());
  }
}

// The faces beside a ruled bend, in one domain, unfold by the neutral bodies when the develop switch is
// off: one body, the strip.
TEST_F(NeutralBodiesUnfold, TheFacesBesideARuledBendUnfoldByTheNeutralBodies) {
  ASSERT_FALSE(NeutralProbe::IsUnfoldByDevelop());
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    auto probe = Probe(data);
    QRVBody* body = Oriented({wall, bendFace}, skinBody);
    const QRVIMapTransformation_var develop = Identity();
    QRVListPtrQRVBody results;
    ASSERT_EQ(probe->UnfoldByDevelop(data, develop.Get(), &journal, nullptr, {wall}, {bendFace}, body,
                                     nullptr, results),
              S_OK);
    ASSERT_EQ(results.Size(), 1);
    ExpectFlatStrip(results[1], skin);
  }
}

// A run of the operator with the flange map of the bend, made as a feature makes it from the neutral
// bodies, takes the boundary road: the bend face unfolds into the strip with its cutting edges.
TEST_F(NeutralBodiesUnfold, ARunWithTheBendsFlangeMapUnfoldsTheBendFace) {
  for (const int skin : {0, 1}) {
    SCOPED_TRACE(skin == 0 ? "outer skin" : "inner skin");
    Make({}, skin);
    NeutralFlange neutral;
    ASSERT_NO_FATAL_FAILURE(MakeNeutralFlange(neutral));
    const QRVIMapForeign_var& foreign = neutral.foreign;
    QRVBody* flatNeutral = neutral.neutral->GetFlatNeutralBody();
    foreign->SetTargetOfPoseSur(flatNeutral);
    foreign->SetMaxDistance(2 * (1e-3 + neutralLength));

    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const auto run = FlangeRun(data, foreign);
    QRVSmFoldUnfoldTransformShapeOperator& op = *run;
    ASSERT_TRUE(Runs(op));
    ExpectFlatStrip(op.GetResult(), skin);
  }
}

// Without a body to map, or when the neutral bodies find no moving face, nothing comes back.
TEST_F(NeutralBodiesUnfold, FailsWithoutResultWhenItHasNothingToUnfold) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  auto probe = Probe(data);
  QRVBody* body = Oriented({wall, bendFace}, skinBody);
  const QRVIMapTransformation_var develop = Identity();
  QRVBody* result = nullptr;
  EXPECT_TRUE(FAILED(probe->UnfoldByNeutralBodies(data, develop.Get(), &journal, nullptr, {wall}, {bendFace},
                                                  body, nullptr, nullptr, result)));
  EXPECT_FALSE(result);
  EXPECT_TRUE(FAILED(probe->TransformBoundary(data, nullptr, body, 0, 0, result)));
  EXPECT_FALSE(result);
  QRVError::TakePendingError();
}

}  // namespace
