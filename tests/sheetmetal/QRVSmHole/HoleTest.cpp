// Holes in a plate 100 x 50 x 2, made through the feature factory as a host command makes them and built
// by the update engine in both views.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_Factory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"

namespace {

constexpr double pi = 3.14159265358979323846;

double PlateWithHoles(int holes, double diameter = 10, double t = 2) {
  return (5000 - holes * pi * diameter * diameter / 4) * t;
}

class Hole : public testing::Test {
 protected:
  SheetPart part = Plate({100, 50, 2});

  void SetUp() override { ASSERT_EQ(part.Update(), ""); }

  // A face of the wall's result in the view, as a selection.
  QRVISpecObject_var Select(const char* view, const QRVMathPoint& at) const {
    const QRVISpecObject_var result = QRVStorage(part.Wall(), view, "result");
    return QRVIFeaturize_var(QRVBRepDecode(part.FaceAt(view, at), result).Get())->Featurize();
  }
  // A sketch holding one point, on the plane of the face at that height.
  QRVISpecObject_var PointAt(const QRVMathPoint2D& at, double z = 0) const {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, z}, {1, 0, 0}, {0, 1, 0});
    sketch->OpenEdition();
    QRVI2DWFFactory_var(sketch.Get())->CreatePoint(at);
    sketch->CloseEdition();
    return QRVISpecObject_var(sketch.Get());
  }
  QRVIZLPHole_var AddHole(std::initializer_list<QRVMathPoint2D> centres, double diameter = 10,
                          const char* view = QRVFoldedView, double z = 0) {
    const QRVISpecObject_var support = Select(view, {50, 25, z});
    QRVISpecObject_var feature;
    EXPECT_EQ(QRVIZLP_Factory_var(part.Host().Container())->CreateHole(part.Wall(), feature), S_OK);
    const QRVIZLPHole_var hole(feature.Get());
    if (!hole) return hole;
    QRVListValQRVISpecObject_var points;
    for (const QRVMathPoint2D& centre : centres) points.Append(PointAt(centre, z));
    EXPECT_EQ(hole->AddPoints(points), S_OK);
    EXPECT_EQ(hole->SetSupport(support), S_OK);
    EXPECT_EQ(hole->SetDiameter(diameter), S_OK);
    return hole;
  }
};

TEST_F(Hole, CutsOneHoleThroughTheSheetInBothViews) {
  ASSERT_TRUE(AddHole({{30, 25}}));
  ASSERT_EQ(part.Update(), "");
  ExpectSoundSheet(part);
  EXPECT_VOLUME(part.Folded(), PlateWithHoles(1));
  EXPECT_VOLUME(part.Flat(), PlateWithHoles(1));
}

}  // namespace
