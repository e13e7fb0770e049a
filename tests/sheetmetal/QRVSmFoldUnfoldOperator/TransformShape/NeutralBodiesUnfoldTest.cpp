// A bend that no analytic map carries is unfolded along its neutral fibre: the neutral bodies give the
// fibre folded and flat, a flange map between them carries the bend's boundary onto the flat fibre, and
// the piece it cuts out there comes back to the skin. On the standard sheet the piece is the bend's flat
// strip, (R + K t) pi / 2 long, on either skin.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVSurface.h"
#include "TransformShapeFixture.h"

namespace {

constexpr double kTolerance = 1e-3;

class NeutralProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::FindNewCell;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
  using QRVSmFoldUnfoldTransformShapeOperator::TransformBoundary;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldByDevelop;
  using QRVSmFoldUnfoldTransformShapeOperator::UnfoldByNeutralBodies;
};

class NeutralBodiesUnfold : public TransformShapeTest {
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
