// Datums have a body and a scope after their update; directions follow their elements; limits keep
// their mode, value and topological type.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDatums.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISketch.h"
#include "QRVNaming.h"
#include "QRVPoint.h"
#include "QRVSelections.h"
#include "QRVSurface.h"
#include "QRVTestPart.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

namespace {

// Gives each test a new part and a factory of datums over that part's container. A test creates
// its datums and calls Updated for those whose body it needs. Some answers, such as the direction
// of a direction datum, are asked with no update at all, and the tests rely on that.
class Datums : public ::testing::Test {
 protected:
  QRVTestPart part;
  // Built from part.Container(), so part has to stay declared above it: members are initialised in
  // the order of their declaration.
  QRVIJWDFactory_var datums{part.Container()};

  // The update comes first because the body is a result of it. Calling this again after an input
  // has changed rebuilds the datum and returns the body of the new state.
  static QRVBody* Updated(QRVISpecObject* datum) {
    datum->Update();
    return QRVIGeometricalElement_var(datum)->GetBodyResult();
  }
};

}  // namespace

TEST_F(Datums, APointHasAOneVertexBodyAndAnswersAsAPoint) {
  QRVISpecObject_var point = datums->CreatePoint({1, 2, 3});
  QRVBody* body = Updated(point);
  ASSERT_TRUE(body);
  ASSERT_EQ(body->GetCellCount(0), 1);
  // Lists of cells count from 1, so [1] is the single vertex that the assertion above has just
  // established. The cast relies on cells of dimension 0 being vertices.
  EXPECT_EQ(static_cast<QRVVertex*>(body->GetAllCells(0)[1])->GetMathPoint(), QRVMathPoint(1, 2, 3));
  EXPECT_TRUE(QRVMfGetScope(point));
  EXPECT_TRUE(QRVHandle<QRVPoint>(point.Get()));
  EXPECT_TRUE(QRVHandle<QRVIMfZeroDimResult>(point.Get()));
  EXPECT_FALSE(QRVHandle<QRVIMfBiDimResult>(point.Get()));
}

TEST_F(Datums, APlaneIsOneFaceThatCrossesAnyPart) {
  QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 5), QRVMathK));
  QRVBody* body = Updated(plane);
  ASSERT_EQ(body->GetCellCount(2), 1);
  QRVMathBox box = body->GetBoundingBox();
  // The face is flat, so the box wanted here has no height: both corners lie at z = 5, and only
  // its 2000 by 2000 extent is put to the test.
  EXPECT_TRUE(box.IsContaining(QRVMathBox(QRVMathPoint(-1000, -1000, 5), QRVMathPoint(1000, 1000, 5))));
  EXPECT_TRUE(QRVHandle<QRVPlane>(plane.Get()));
  EXPECT_TRUE(QRVHandle<QRVIMfBiDimResult>(plane.Get()));
}

// A feature's build that asks a plane datum for its surface makes it inside the build's record; the
// datum keeps answering with it after a collection has freed what the record alone held.
TEST_F(Datums, ThePlaneAskedDuringABuildOutlivesTheCollection) {
  QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 5), QRVMathK));
  QRVGeoFactory* factory = part.Factory();
  unsigned int tag = 0;
  {
    // The handle is made and dropped inside this block, so that the test holds nothing on the
    // plane when Collect runs. Only the tag leaves the block, and a number keeps no object alive.
    const auto record = factory->OpenBuildRecord();
    const QRVHandle<QRVPlane> surface(plane.Get());
    ASSERT_TRUE(surface);
    tag = surface->GetPersistentTag();
    factory->CloseBuildRecord(record);
  }
  factory->Collect();
  const QRVHandle<QRVPlane> again(plane.Get());
  ASSERT_TRUE(again);
  // Two things are compared: the datum answers with an object, and the factory still finds that
  // same object under the tag noted during the build. A plane made afresh after the collection
  // would fail here.
  EXPECT_EQ(static_cast<QRVGeometry*>(again.Get()), factory->FindObjectFromTag(tag)) << "still alive";
  EXPECT_EQ(again->GetPersistentTag(), tag);
}

TEST_F(Datums, ADirectionFollowsItsParametersItsSketchOrNothing) {
  QRVICkeParmFactory_var parameters(part.Container());
  QRVICkeParm_var x = parameters->CreateLength("X", 0.001), y = parameters->CreateLength("Y", 0);
  QRVICkeParm_var z = parameters->CreateLength("Z", 0);
  QRVISpecObject_var direction = datums->CreateDirection(x, y, z);
  // Length parameters hold metres while the direction is in millimetres: 0.001 gives 1. It is
  // asked before the first update.
  EXPECT_EQ(QRVIJWDDirection_var(direction.Get())->GetDirection(), QRVMathVector(1, 0, 0));
  // Brings the datum up to date, since otherwise the check after the change of Y would prove
  // nothing.
  Updated(direction);
  y->Valuate(0.002);
  EXPECT_FALSE(direction->IsUpToDate()) << "its parameters are its inputs";
  // The datum is still out of date here, so the direction is read from the parameters at the time
  // of the question. It is not normalised: 0.001 and 0.002 give (1, 2, 0).
  EXPECT_EQ(QRVIJWDDirection_var(direction.Get())->GetDirection(), QRVMathVector(1, 2, 0));

  // H is Y and V is Z, so H x V is X. The axis set below has H along X and V along Y, which turns
  // the normal to Z, and the same direction object answers with it at once.
  QRVISketch_var sketch = QRVISketchFactory_var(part.Container())->CreateSketch(QRVMathO, QRVMathJ, QRVMathK);
  QRVIJWDDirection_var normal(datums->CreateDirection(sketch).Get());
  EXPECT_EQ(normal->GetDirection(), QRVMathVector(1, 0, 0)) << "the sketch's normal is H x V";
  sketch->SetAbsoluteAxis(QRVMathO, QRVMathI, QRVMathJ);
  EXPECT_EQ(normal->GetDirection(), QRVMathVector(0, 0, 1));

  // With no input the datum still exists and answers, but as invalid and with the zero vector, so
  // a caller has to ask IsValid before using the direction.
  QRVISpecObject_var empty = datums->CreateDirection();
  EXPECT_FALSE(QRVIJWDDirection_var(empty.Get())->IsValid());
  EXPECT_EQ(QRVIJWDDirection_var(empty.Get())->GetDirection(), QRVMathVector(0, 0, 0));
}

TEST_F(Datums, ALimitKeepsItsModeAndValueAndNumbersItsTopologicalTypeApart) {
  QRVISpecObject_var limit = QRVIPrtFactory_var(part.Container())->CreateLimit(12, "Limit");
  QRVIPrismLimit_var prism(limit.Get());
  int mode = -1;
  double value = 0;
  QRVBaseUnknown_var element;
  prism->GetLimit(mode, value, element);
  EXPECT_EQ(mode, QRVLimitLength);
  EXPECT_EQ(value, 12);
  // SetLimit and GetLimit speak millimetres, the parameter metres: 12 is held as 0.012.
  EXPECT_EQ(prism->GetLengthParameter()->Value(), 0.012) << "the limit owns a length parameter";
  QRVIPrtLimit_var prt(limit.Get());
  struct Case {
    int mode;
    int type;
  };
  // Pairs of a limit mode and the topological type it must give. The two numberings differ and the
  // second is not one to one: mode 1 gives type 2, while modes 3 and 4 both give type 1.
  for (const auto [given, type] : {Case{0, 0}, Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{4, 1}, Case{5, 4}}) {
    // The element stays null for each mode, and the mode must be kept all the same. The last pass
    // leaves the limit in mode 5 without an element, which is the state that the geometry check
    // after the loop reads.
    prism->SetLimit(given, 5, nullptr);
    EXPECT_EQ(prt->GetLimitMode(), given);
    // The type is read between OpenLimit and CloseLimit, and each pass closes what it opened
    // before the next SetLimit.
    prt->OpenLimit();
    EXPECT_EQ(prt->GetTopologicalType(), type) << given;
    prt->CloseLimit();
  }
  EXPECT_FALSE(prt->GetLimitingGeometry()) << "no geometry without an element";
  EXPECT_EQ(prt->GetPropagation(), 0);
  QRVISpecObject_var plane = datums->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 5), QRVMathK));
  Updated(plane);
  prism->SetLimit(QRVLimitUpToElement, 0, plane);
  EXPECT_TRUE(prt->GetLimitingGeometry());
}

// A cylinder of radius 5 about +Z from z = 0 to 10, its first face the half on y >= 0.
TEST_F(Datums, APointOnASurfaceAndATangentPlaneFollowTheirInputs) {
  QRVGeoFactory& factory = *part.Factory();
  QRVBody* wall = Sweep(factory, Circle(factory, QRVMathO, {0, 0, 1}, 5, {1, 0, 0}), QRVMathO, {0, 0, 10});
  QRVISpecObject_var support = datums->CreateDatum(wall);
  Updated(support);
  QRVICkeParmFactory_var parameters(part.Container());
  QRVISpecObject_var along =
      datums->CreateDirection(parameters->CreateLength("X", 0.001), parameters->CreateLength("Y", 0),
                              parameters->CreateLength("Z", 0));
  QRVICkeParm_var length = parameters->CreateLength("Length", 0);
  QRVISpecObject_var from = datums->CreatePoint({0, 8, 5});
  // The point starts from (0, 8, 5), moves by the length along the direction, and is then
  // projected on the wall. The tangent plane takes this point as its input, so a change of length
  // passes through both.
  QRVISpecObject_var onWall = datums->CreatePointOnSurface(support, from, along, length);
  QRVISpecObject_var tangent = datums->CreateTangentPlane(support, onWall);
  ASSERT_TRUE(onWall && tangent);
  // Both lambdas update before they read, so each call gives the position for the present length.
  // Any check that something is out of date has to come before them.
  auto pointOf = [&] { return static_cast<QRVVertex*>(Updated(onWall)->GetAllCells(0)[1])->GetMathPoint(); };
  auto planeOf = [&] {
    Updated(tangent);
    return QRVHandle<QRVPlane>(tangent.Get())->GetMathPlane();
  };
  EXPECT_LT(pointOf().DistanceTo({0, 5, 5}), 1e-9) << "the point itself, projected";
  QRVMathPlane plane = planeOf();
  EXPECT_LT(plane.GetOrigin().DistanceTo({0, 5, 5}), 1e-9);
  // The absolute value accepts either sense of the normal: only the line it lies on is fixed.
  EXPECT_NEAR(std::abs(plane.GetNormal() * QRVMathVector(0, 1, 0)), 1, 1e-12);

  length->Valuate(0.003);
  EXPECT_FALSE(tangent->IsUpToDate()) << "the plane follows the point, which follows its length";
  const QRVMathPoint moved = pointOf();
  // Scales a point at (3, 8) from the axis down to the radius: hypot(3, 8) is 8.544, the factor
  // 0.585, and the foot about (1.756, 4.682, 5).
  const double toAxis = 5 / std::hypot(3.0, 8.0);
  EXPECT_LT(moved.DistanceTo({3 * toAxis, 8 * toAxis, 5}), 1e-9) << "moved by 3 along X, then projected";
  plane = planeOf();
  EXPECT_LT(plane.GetOrigin().DistanceTo(moved), 1e-9);
  // Dividing the foot by the radius 5 makes the radial vector a unit one, so its product with the
  // plane's normal is 1 or -1 when they are parallel.
  EXPECT_NEAR(std::abs(plane.GetNormal() * QRVMathVector(3 * toAxis / 5, 8 * toAxis / 5, 0)), 1, 1e-12);

  // Behind the wall the surface's foot lies outside the face: the nearest point of the face is on its
  // border, the seam at x = 5, nearer than the one at x = -5.
  length->Valuate(0.0);
  // Straight towards the axis the foot would be about (0.62, -4.96), where the face has no
  // material. In the plane z = 5 the start is 8.94 from (5, 0) and 10 from (-5, 0), so the first
  // border wins.
  QRVISpecObject_var behind =
      datums->CreatePointOnSurface(support, datums->CreatePoint({1, -8, 5}), along, length);
  QRVISpecObject_var there = datums->CreateTangentPlane(support, behind);
  EXPECT_LT(static_cast<QRVVertex*>(Updated(behind)->GetAllCells(0)[1])->GetMathPoint().DistanceTo({5, 0, 5}),
            1e-9);
  Updated(there);
  plane = QRVHandle<QRVPlane>(there.Get())->GetMathPlane();
  EXPECT_LT(plane.GetOrigin().DistanceTo({5, 0, 5}), 1e-9);
  EXPECT_NEAR(std::abs(plane.GetNormal() * QRVMathVector(1, 0, 0)), 1, 1e-12);
}

// The origin of a positioning sketch is coincident with a point or concentric with a circle outside it,
// and lies on that element's projection, which it follows.
TEST_F(Datums, APointConstrainedOnAnOutsideElementFollowsItsProjection) {
  QRVGeoFactory& factory = *part.Factory();
  QRVISketchFactory_var sketches(part.Container());
  struct Case {
    const char* what;
    int kind;
    QRVISpecObject_var element;
    QRVMathPoint2D expected;
  };
  // The sketch lies at z = 1 with H along X and V along Y, so projecting just drops z: (3, 4, 7)
  // gives (3, 4), and the circle's centre at z = -1 gives (-2, 6).
  const Case cases[] = {
      {"a point", QRV2DCoincident, datums->CreatePoint({3, 4, 7}), {3, 4}},
      {"a circle's centre",
       QRV2DConcentric,
       datums->CreateDatum(Circle(factory, {-2, 6, -1}, {0, 0, 1}, 2, {1, 0, 0})),
       {-2, 6}},
  };
  for (const Case& test : cases) {
    Updated(test.element);
    // A sketch of its own for each case, so that the origin starts at (0, 0) and carries one
    // constraint. Neither expected place is (0, 0), so an origin that did not move fails.
    QRVISketch_var sketch = sketches->CreateSketch({0, 0, 1}, QRVMathI, QRVMathJ);
    QRVI2DElement_var origin = QRVI2DWFFactory_var(sketch.Get())->CreatePoint({0, 0});
    ASSERT_TRUE(QRVI2DConstraintFactory_var(sketch.Get())->CreateConstraint(test.kind, test.element, origin))
        << test.what;
    sketch->CloseEdition();
    // Read after CloseEdition and before any update of the sketch: closing the edition is enough
    // to bring the origin to its place.
    EXPECT_LT(origin->GetStartPoint().DistanceTo(test.expected), 1e-9) << test.what;
    Updated(QRVISpecObject_var(sketch.Get()));
    EXPECT_EQ(Updated(QRVISpecObject_var(sketch.Get()))->GetCellCount(0), 1) << "one free point";
  }
}

TEST_F(Datums, ASelectionGivesTheGeometryOfItsCellsAndOnlyAFaceIsAFunctionalSurface) {
  QRVGeoFactory& factory = *part.Factory();
  QRVBody* wall = Sweep(factory, Circle(factory, QRVMathO, {0, 0, 1}, 5, {1, 0, 0}), QRVMathO, {0, 0, 10});
  QRVISpecObject_var datum = datums->CreateDatum(wall);
  QRVBody* body = Updated(datum);
  // Turns a cell of the datum's body into a selection and then into a feature, which the checks
  // below ask for its geometry. The cell must belong to the body of this datum.
  auto pick = [&](QRVCell* cell) {
    return QRVIFeaturize_var(QRVBRepDecode(cell, datum.Get()).Get())->Featurize();
  };

  auto* face = static_cast<QRVFace*>(body->GetAllCells(2)[1]);
  const QRVISpecObject_var onFace = pick(face);
  EXPECT_TRUE(QRVIMfFsur_var(onFace.Get()));
  ASSERT_EQ(QRVIMfGeom_var(onFace.Get())->GetGeometries().Size(), 1);
  // Compares pointers: the selection gives the very surface of the face, not an equal one.
  EXPECT_EQ(QRVIMfGeom_var(onFace.Get())->GetGeometries()[1], face->GetSurface());

  auto* edge = static_cast<QRVEdge*>(body->GetAllCells(1)[1]);
  const QRVISpecObject_var onEdge = pick(edge);
  EXPECT_FALSE(QRVIMfFsur_var(onEdge.Get()));
  ASSERT_EQ(QRVIMfGeom_var(onEdge.Get())->GetGeometries().Size(), 1);
  // An edge answers with the curve under its edge curve, again the same object, though it is
  // refused as a functional surface just above.
  EXPECT_EQ(QRVIMfGeom_var(onEdge.Get())->GetGeometries()[1], edge->GetEdgeCurve()->GetCurve());
}
