// Positioning sketches on a real plate with a hole: where the sketch lies, how its origin is tied to the
// references, and which supports are refused.
#include <gtest/gtest.h>

#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVISmPositioningSketchFactory.h"
#include "QRVSelections.h"
#include "QRVSheetPart.h"
#include "SheetFixtures.h"

namespace {

constexpr double Resolution = 0.001;

class PositioningSketch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(part.Update(), "");
    factory = QRVISmPositioningSketchFactory_var(part.Host().Container());
    ASSERT_TRUE(factory);
  }

  QRVISpecObject_var Result() const { return QRVStorage(part.Wall(), QRVFoldedView, "result"); }
  QRVISpecObject_var Pick(QRVCell* cell, QRVBaseUnknown* on) const {
    return QRVIFeaturize_var(QRVBRepDecode(cell, on).Get())->Featurize();
  }
  QRVISpecObject_var FaceAt(const QRVMathPoint& point) const {
    return Pick(part.FaceAt(QRVFoldedView, point), Result().Get());
  }
  QRVISpecObject_var EdgeAt(const QRVMathPoint& a, const QRVMathPoint& b) const {
    return Pick(EdgeBetween(*part.Folded(), a, b), Result().Get());
  }
  // The edge of the hole's upper rim whose middle is nearest the point.
  QRVISpecObject_var RimAt(const QRVMathPoint& point) const {
    QRVEdge* nearest = nullptr;
    for (QRVEdge* edge : EdgesOf(*part.Folded()))
      if (edge->GetOwnPoint().DistanceTo(point) < (nearest ? nearest->GetOwnPoint().DistanceTo(point) : 1e9))
        nearest = edge;
    return Pick(nearest, Result().Get());
  }
  static QRVMathPoint InSpace(const QRVISketch_var& sketch, const QRVI2DElement_var& point) {
    return sketch->ToSpace(point->GetStartPoint());
  }
  static QRVI2DElement_var Origin(const QRVISketch_var& sketch) { return sketch->GetElements()[1]; }

  // A plate 100 x 50 x 2 with a hole of radius 5 about (70, 25).
  SheetPart part{2, [](QRVI2DWFFactory& draw) {
                   DrawPolygon(draw, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
                   draw.CreateCircle({70, 25}, 5);
                 }};
  QRVISmPositioningSketchFactory_var factory;
  const double position[3] = {30, 20, 2};
};

void ExpectKey(HRESULT code, const char* key) {
  ASSERT_LT(code, 0);
  const QRVError_var error = QRVError::QRVGetLastError(code);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), key);
}

}  // namespace

TEST_F(PositioningSketch, AtAPositionItLiesOnTheFaceWithItsOriginThere) {
  QRVISpecObject_var support = FaceAt({50, 10, 2}), plane;
  QRVISketch_var sketch;
  ASSERT_EQ(factory->CreateSketchAtPosition(position, support, plane, sketch), S_OK);
  ASSERT_TRUE(sketch);
  EXPECT_FALSE(plane) << "a planar support needs no tangent plane";
  EXPECT_FALSE(support) << "the planar support is handed to the sketch";

  QRVMathPoint o;
  QRVMathVector h, v;
  sketch->GetAbsoluteAxis(o, h, v);
  EXPECT_LT(o.DistanceTo({30, 20, 2}), Resolution);
  const QRVMathVector normal = h ^ v;
  EXPECT_NEAR(std::abs(normal.GetZ()) / normal.Norm(), 1, 1e-12) << "normal along the face's";
  ASSERT_EQ(sketch->GetElements().Size(), 1);
  EXPECT_EQ(QRVIPointGraphicProperties_var(Origin(sketch).Get())->GetPointSymbol(), 7);
  EXPECT_LT(InSpace(sketch, Origin(sketch)).DistanceTo({30, 20, 2}), Resolution);
  EXPECT_TRUE(sketch->GetConstraints().IsEmpty());
}

TEST_F(PositioningSketch, OnTwoStraightEdgesTheOriginKeepsADistanceToEach) {
  QRVISpecObject_var support = FaceAt({50, 10, 2}), plane;
  QRVISketch_var sketch;
  const QRVISpecObject_var left = EdgeAt({0, 0, 2}, {0, 50, 2}), front = EdgeAt({0, 0, 2}, {100, 0, 2});
  ASSERT_EQ(factory->CreatePositioningSketch(position, left, front, support, plane, sketch), S_OK);
  ASSERT_TRUE(sketch);
  const QRVList<QRVI2DConstraint_var> constraints = sketch->GetConstraints();
  ASSERT_EQ(constraints.Size(), 2);
  for (const QRVI2DConstraint_var& constraint : constraints) {
    EXPECT_EQ(constraint->GetKind(), QRV2DDistance);
    EXPECT_TRUE(constraint->GetElements()[1] == Origin(sketch));
  }
  EXPECT_TRUE(constraints[1]->GetElements()[2] == left);
  EXPECT_TRUE(constraints[2]->GetElements()[2] == front);
  EXPECT_LT(InSpace(sketch, Origin(sketch)).DistanceTo({30, 20, 2}), Resolution);
}

TEST_F(PositioningSketch, OnACircularEdgeTheOriginIsItsCentre) {
  QRVISpecObject_var support = FaceAt({50, 10, 2}), plane;
  QRVISketch_var sketch;
  const QRVISpecObject_var rim = RimAt({70, 30, 2});
  ASSERT_EQ(factory->CreatePositioningSketch(position, rim, nullptr, support, plane, sketch), S_OK);
  ASSERT_TRUE(sketch);
  const QRVList<QRVI2DConstraint_var> constraints = sketch->GetConstraints();
  ASSERT_EQ(constraints.Size(), 1);
  EXPECT_EQ(constraints[1]->GetKind(), QRV2DConcentric);
  // The sketch's own elements come first among the constrained ones.
  EXPECT_TRUE(constraints[1]->GetElements()[1] == Origin(sketch));
  EXPECT_TRUE(constraints[1]->GetElements()[2] == rim);
  EXPECT_EQ(sketch->GetElements().Size(), 1);
  EXPECT_LT(InSpace(sketch, Origin(sketch)).DistanceTo({70, 25, 2}), Resolution);

  // With a second reference, the circle's centre is a point of its own, tied to the origin by a
  // distance and concentric with the circle.
  support = FaceAt({50, 10, 2});
  const QRVISpecObject_var left = EdgeAt({0, 0, 2}, {0, 50, 2});
  ASSERT_EQ(factory->CreatePositioningSketch(position, rim, left, support, plane, sketch), S_OK);
  const QRVList<QRVI2DConstraint_var> tied = sketch->GetConstraints();
  ASSERT_EQ(tied.Size(), 3);
  EXPECT_EQ(tied[1]->GetKind(), QRV2DDistance);
  EXPECT_EQ(tied[2]->GetKind(), QRV2DConcentric);
  EXPECT_EQ(tied[3]->GetKind(), QRV2DDistance);
  ASSERT_EQ(sketch->GetElements().Size(), 2);
  EXPECT_LT(InSpace(sketch, sketch->GetElements()[2]).DistanceTo({70, 25, 2}), Resolution);
}

TEST_F(PositioningSketch, OnAPointFeatureTheOriginIsItsProjection) {
  QRVISpecObject_var support = FaceAt({50, 10, 2}), plane;
  QRVISketch_var sketch;
  const QRVISpecObject_var point = QRVIJWDFactory_var(part.Host().Container())->CreatePoint({40, 30, 9});
  ASSERT_EQ(factory->CreateSketchOnPoint(point, support, plane, sketch), S_OK);
  ASSERT_TRUE(sketch);
  QRVMathPoint o;
  QRVMathVector h, v;
  sketch->GetAbsoluteAxis(o, h, v);
  EXPECT_LT(o.DistanceTo({40, 30, 2}), Resolution);
  ASSERT_EQ(sketch->GetConstraints().Size(), 1);
  EXPECT_EQ(sketch->GetConstraints()[1]->GetKind(), QRV2DCoincident);
}

TEST_F(PositioningSketch, SupportsOtherThanTheSkinAreRefused) {
  QRVISpecObject_var plane;
  QRVISketch_var sketch;
  const struct {
    const char* what;
    QRVISpecObject_var support;
    const char* key;
  } refused[] = {
      {"a side face", FaceAt({100, 25, 1}), "QRVBendoraInputError_ERR_0108"},
      {"the hole's wall, which is not planar", FaceAt({75, 25, 1}), "QRVBendoraInputError_ERR_0108"},
      {"an edge of the profile sketch",
       Pick(part.Profile() ? EdgesOf(*QRVIGeometricalElement_var(part.Profile().Get())->GetBodyResult())[0]
                           : nullptr,
            part.Profile().Get()),
       "QRVBendoraInputError_ERR_0107"},
  };
  for (auto [what, support, key] : refused) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(support);
    ExpectKey(factory->CreateSketchAtPosition(position, support, plane, sketch), key);
    EXPECT_FALSE(sketch);
    ExpectKey(factory->CreatePositioningSketch(position, nullptr, nullptr, support, plane, sketch), key);
    ExpectKey(factory->CreateTangentPlane(position, support, plane), key);
    EXPECT_FALSE(plane);
  }
  QRVISpecObject_var none;
  EXPECT_LT(factory->CreateTangentPlane(position, none, plane), 0);
}
