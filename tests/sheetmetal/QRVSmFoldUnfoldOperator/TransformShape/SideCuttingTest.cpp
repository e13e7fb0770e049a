// The unfolded face of a ruled bend between its developed support and the transformed ruled wire: the
// far edge of the unfolded bend at x = -6 and the support's side at x = 0, 50 long, closed by two lines
// at the bend's start and end into the planar face of the bend, which faces as the frame says.
#include <gtest/gtest.h>

#include "QRVSurface.h"
#include "TransformShapeFixture.h"

namespace {

class SideCuttingProbe : public QRVSmFoldUnfoldTransformShapeOperator {
 public:
  using QRVSmFoldUnfoldTransformShapeOperator::CreateSideCuttingBodies;
  using QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator;
};

TEST_F(TransformShapeTest, TheUnfoldedBendFaceLiesBetweenTheRuledWireAndTheSupportFacingAsTheSupport) {
  Make();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData data(configuration.Get(), &journal);
  const int mapMode = 0, foldMode = 0;
  SideCuttingProbe probe(factory.Get(), data, map.Get(), nullptr, mapMode, neutralLength, sheet.solid,
                         bendFace, nullptr, nullptr, nullptr, QRVListPtrQRVEdge{}, QRVListPtrQRVEdge{},
                         nullptr, nullptr, foldMode, nullptr);
  probe.SetThickness(shape.thickness);
  QRVBody* source = Oriented({wall}, skinBody);
  const QRVListPtrQRVCell skipped = wall->GetAllCells(1);
  // Both senses of the support on the same plane, spanned by X and Y: facing up along the frame's Z, or
  // down, where the frame's Z runs against X x Y and the plane alone would face the wrong way.
  for (const double up : {1.0, -1.0}) {
    SCOPED_TRACE(up > 0 ? "support facing +z" : "support facing -z");
    const QRVMathAxis frame({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, up});
    QRVBody* ruled = Polyline(*factory, {{-6, 0, 0}, {-6, 50, 0}});
    QRVBody* support = Polyline(*factory, {{0, 50, 0}, {0, 0, 0}});
    QRVBody* shell = nullptr;
    ASSERT_EQ(
        probe.CreateSideCuttingBodies(data, frame, 0, source, ruled, support, skipped, {bendFace}, shell),
        S_OK);
    ASSERT_TRUE(shell);
    EXPECT_TRUE(QRVIsValidBody(*shell));
    const std::vector<QRVFace*> faces = FacesOf(*shell);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces[0]->IsPlanar());
    EXPECT_NEAR(QRVBodyArea(*shell), 6 * 50, 1e-6);
    const QRVMathBox box = shell->GetBoundingBox();
    EXPECT_NEAR(box.GetLow().GetX(), -6, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetX(), 0, 1e-6);
    EXPECT_NEAR(box.GetLow().GetY(), 0, 1e-6);
    EXPECT_NEAR(box.GetHigh().GetY(), 50, 1e-6);
    short sense = 1, orientation = 1;
    QRVSurface* surface = faces[0]->GetSurface(&sense);
    ASSERT_EQ(QRVSmBody(shell, configuration.Get()).GetCellOrientation(faces[0], orientation), S_OK);
    const QRVMathVector normal = surface->EvalNormal(surface->GetParam({-3, 25, 0})) * (sense * orientation);
    EXPECT_NEAR(normal.GetZ(), up, 1e-9) << "the bend faces as the unfolded support";
    // The bend's face is reported as the face it came from.
    QRVListPtrQRVGeometry images;
    journal.FindLasts(bendFace, images);
    EXPECT_TRUE(images.Contains(faces[0]));
  }
  QRVBody* shell = nullptr;
  EXPECT_EQ(
      probe.CreateSideCuttingBodies(data, QRVMathAxis(), 0, source, nullptr, nullptr, skipped, {}, shell),
      E_FAIL);
  EXPECT_EQ(shell, nullptr);
}

}  // namespace
