// The preview of a rounded corner and of a corner chamfer: the shape of all their edges in the view
// where they are defined, the wires along which their build then cuts the sheet. On the plate 100 x 60 x 2,
// R 4.
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "CornerChamferFixture.h"
#include "QRVBehaviours.h"
#include "QRVError.h"
#include "QRVISmPreview.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVTopologyChecks.h"

namespace {

QRVMathPoint Corner(double x, double y) { return {x, y, 1}; }

class CornerChamferPreview : public testing::Test {
 protected:
  SheetPart part = Plate({100, 60, 2});
  void SetUp() override {
    part.WithRadius(4);
    ASSERT_EQ(part.Update(), "");
  }
  void Select(const QRVISpecObject_var& feature, const std::vector<QRVMathPoint>& corners) {
    for (const QRVMathPoint& at : corners) {
      const QRVISpecObject_var edge = part.EdgeAt(at);
      if (const QRVISmCorner_var corner(feature.Get()); corner) corner->AddEdge(edge);
      if (const QRVISmChamfer_var chamfer(feature.Get()); chamfer) chamfer->AddEdge(edge);
    }
  }
  static QRVBody_var Preview(const QRVISpecObject_var& feature, QRVZLPVueDefinitions view) {
    const QRVISmPreview_var preview(feature.Get());
    EXPECT_TRUE(preview);
    QRVBody_var body;
    if (preview) {
      EXPECT_EQ(preview->BuildPreview(view, body), S_OK);
    }
    return body;
  }
  static int EdgeCount(const QRVBody* body) { return body ? body->GetAllCells(1).Size() : 0; }
  static double Length(const QRVBody* body) {
    double length = 0;
    if (body)
      for (QRVCell* cell : body->GetAllCells(1)) length += dynamic_cast<QRVEdge*>(cell)->GetLength();
    return length;
  }
};

}  // namespace

// The preview is the shape of every edge, as the update then builds it: the arcs of a corner of R 10,
// 5 pi long each, and the cut of a chamfer of 10 and 6, sqrt(10^2 + 6^2) long, at one corner or two.
TEST_F(CornerChamferPreview, APreviewIsTheShapeOfEveryEdgeInTheDefiningView) {
  const struct {
    bool corner;
    std::vector<QRVMathPoint> corners;
    double length;
  } cases[] = {{true, {Corner(100, 0), Corner(0, 60)}, 2 * 5 * std::numbers::pi},
               {false, {Corner(0, 0)}, std::sqrt(136.0)},
               {false, {Corner(0, 0), Corner(100, 60)}, 2 * std::sqrt(136.0)}};
  for (const auto& c : cases) {
    // Each feature comes right after the plate, whose result is its input.
    const QRVISpecObject_var feature = c.corner ? CreateCornerChamfer<QRVSmCornerFactory>(part)
                                                : CreateCornerChamfer<QRVSmChamferFactory>(part);
    ASSERT_TRUE(feature);
    SCOPED_TRACE(feature->GetType());
    Select(feature, c.corners);
    if (!c.corner) {
      QRVISmChamfer_var(feature.Get())->SetLengths(10, 6);
      QRVISmChamfer_var(feature.Get())->SetType(CornerChamferValues::TwoLengths);
    }
    const QRVBody_var preview = Preview(feature, QRVZLPVueFolded);
    ASSERT_TRUE(preview) << "no shape previewed";
    EXPECT_EQ(EdgeCount(preview.Get()), static_cast<int>(c.corners.size()));
    EXPECT_NEAR(Length(preview.Get()), c.length, 1e-6);
    EXPECT_EQ(EdgeCount(Preview(feature, QRVZLPVueFlat).Get()), 0) << "the other view previews nothing";
    EXPECT_FALSE(QRVStoredBody(QRVStorage(feature, QRVFoldedView, "shape"))) << "nothing is built";
    if (!c.corner) {
      LifeCycleObject_var(feature.Get())->remove();
      continue;
    }
    // The rounded corner is built as previewed.
    ASSERT_EQ(part.Update(), "");
    QRVBody* built = QRVStoredBody(QRVStorage(feature, QRVFoldedView, "shape"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(EdgeCount(built), static_cast<int>(c.corners.size()));
    EXPECT_NEAR(Length(built), c.length, 1e-6);
    LifeCycleObject_var(feature.Get())->remove();
    ASSERT_EQ(part.Update(), "");
  }
}

// A rounded corner defined in the flat pattern previews its arcs there and nothing in the folded view,
// whose builder only carries a built shape over.
TEST_F(CornerChamferPreview, AFeatureDefinedInTheFlatPatternPreviewsThere) {
  // The thickness edge at the corner (100, 0) of the plate's flat pattern.
  QRVBody* flat = QRVStoredBody(QRVStorage(part.Last(), QRVFlatView, "result"));
  ASSERT_TRUE(flat);
  QRVCell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (QRVCell* cell : flat->GetAllCells(1))
    if (const double distance = cell->GetOwnPoint().DistanceTo(Corner(100, 0)); distance < best)
      best = distance, nearest = cell;
  ASSERT_TRUE(nearest);
  const QRVISpecObject_var edge =
      QRVIFeaturize_var(QRVBRepDecode(nearest, QRVStorage(part.Last(), QRVFlatView, "result")).Get())
          ->Featurize();

  part.Host().Views()->SetCurrentView(QRVFlatView);
  const QRVISpecObject_var feature = CreateCornerChamfer<QRVSmCornerFactory>(part);
  part.Host().Views()->SetCurrentView(QRVFoldedView);
  ASSERT_TRUE(feature);
  ASSERT_EQ(QRVString(QRVIZLPBaseComponent_var(feature.Get())->GetCreationView()), QRVString(QRVFlatView));
  QRVISmCorner_var(feature.Get())->AddEdge(edge);

  const QRVBody_var preview = Preview(feature, QRVZLPVueFlat);
  EXPECT_EQ(EdgeCount(preview.Get()), 1);
  EXPECT_NEAR(Length(preview.Get()), 5 * std::numbers::pi, 1e-6);
  EXPECT_EQ(EdgeCount(Preview(feature, QRVZLPVueFolded).Get()), 0);
  LifeCycleObject_var(feature.Get())->remove();
}

// A corner that cannot be made previews an empty body, and that is no failure.
TEST_F(CornerChamferPreview, ACornerThatCannotBeMadePreviewsNothing) {
  const QRVISpecObject_var corner = CreateCornerChamfer<QRVSmCornerFactory>(part);
  Select(corner, {Corner(100, 0)});
  QRVISmCorner_var(corner.Get())->SetRadius(200);
  EXPECT_EQ(EdgeCount(Preview(corner, QRVZLPVueFolded).Get()), 0);
  const QRVISpecObject_var bare = CreateCornerChamfer<QRVSmCornerFactory>(part);
  EXPECT_EQ(EdgeCount(Preview(bare, QRVZLPVueFolded).Get()), 0) << "no edge";
}
