// Laying the faces of a body onto planes: the ruled test of a face's surface within its bounds, the
// transformation manager's targets with their (u, v) transformations and recomputed curves, and the
// multi-form that turns a curve into a p-curve of a plane.
#include <cmath>
#include <memory>

#include "../OperatorFixtures.h"
#include "QRVError.h"
#include "QRVTopCopies.h"
#include "QRVTopSplines.h"

using Flatten = OperatorTest;

namespace {

const double Resolution = 0.001;

QRVFace* OnlyFace(const QRVBody& body) { return static_cast<QRVFace*>(body.GetAllCells(2)[1]); }

// Every edge of the face has a p-curve on the surface that draws its 3D points.
void ExpectPCurvesOn(const QRVFace& face, QRVSurface& surface) {
  for (QRVLoop* loop : face.GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      const QRVEdge* edge = loop->GetEdge(position);
      QRVEdgeCurve* curve = edge->GetEdgeCurve();
      const QRVCrvLimits range = edge->GetParamRange();
      const QRVPCurve* pcurve = curve->FindPCurve(surface, range);
      ASSERT_TRUE(pcurve) << "edge " << position;
      for (double ratio : {0.0, 0.3, 1.0}) {
        const double t = range.GetLow() + ratio * range.GetLength();
        EXPECT_LT(pcurve->Eval(t).DistanceTo(curve->Eval(t)), 1e-6) << "edge " << position;
      }
    }
}

// The oriented normal of the only face of a skin.
QRVMathVector SkinNormal(const QRVBody& skin) { return OrientedNormal(*OnlyFace(skin), skin); }

}  // namespace

// A face is ruled within its bounds when its surface is of a ruled kind, or when the iso-curves of one of
// its directions are straight there within the resolution.
TEST_F(Flatten, TheRuledTestReadsTheSurfaceWithinItsBoundsToTheResolution) {
  const QRVMathAxis axis;
  QRVCurve* wave =
      factory->CreateSplineCurve({{0, 0, 0}, {10, 8, 0}, {20, -8, 0}, {30, 0, 0}}, {}, {0, 1}, {4, 4}, 3);
  // Straight along v (degree 1), but with a middle row bent in u.
  QRVSurface* ruledInV = factory->CreateSplineSurface(
      {{{0, 0, 0}, {0, 0, 40}}, {{10, 9, 0}, {12, 9, 40}}, {{20, 0, 0}, {25, 3, 40}}}, {0, 1}, {3, 3}, {0, 1},
      {2, 2}, 2, 1);
  // Straight along u through poles that are not evenly spaced: degree 2 but each iso-curve a segment.
  QRVSurface* ruledInU = factory->CreateSplineSurface({{{0, 0, 0}, {0, 10, 2}, {0, 20, 0}},
                                                       {{1, 0, 0}, {7, 10, 2}, {30, 20, 0}},
                                                       {{40, 0, 0}, {40, 10, 2}, {40, 20, 0}}},
                                                      {0, 1}, {3, 3}, {0, 1}, {3, 3}, 2, 2);
  // A dome: both directions bent by 5.
  QRVSurface* dome = factory->CreateSplineSurface({{{0, 0, 0}, {0, 20, 0}, {0, 40, 0}},
                                                   {{20, 0, 0}, {20, 20, 20}, {20, 40, 0}},
                                                   {{40, 0, 0}, {40, 20, 0}, {40, 40, 0}}},
                                                  {0, 1}, {3, 3}, {0, 1}, {3, 3}, 2, 2);
  QRVSurface* torus = factory->CreateTorus(axis, 50, 10);
  struct Case {
    const char* name;
    QRVSurface* surface;
    QRVSurLimits bounds;
    double resolution;
    int ruled;
  } cases[] = {
      {"plane", factory->CreatePlane(QRVMathPlane()), {0, 10, 0, 10}, Resolution, 1},
      {"cylinder", factory->CreateCylinder(axis, 5, 0, 10), {0, 3, 0, 10}, Resolution, 1},
      {"cone", factory->CreateCone(axis, 5, 1, 0, 2 * QRVPI, 0, 10), {0, 3, 0, 10}, Resolution, 1},
      {"extrusion", factory->CreateExtrusion(*wave, {0, 0, 1}, 0, 20), {0, 1, 0, 20}, Resolution, 1},
      {"spline straight in v", ruledInV, {0, 1, 0, 1}, Resolution, 1},
      {"spline straight in u", ruledInU, {0, 1, 0, 1}, Resolution, 1},
      {"dome", dome, {0, 1, 0, 1}, Resolution, 0},
      // A dome's corner strip thin in v: its v iso-curves bend by less than 1e-4 over it.
      {"thin strip of the dome", dome, {0, 1, 0, 1e-4}, Resolution, 1},
      {"thin strip, finer resolution", dome, {0, 1, 0, 1e-4}, 1e-9, 0},
      {"quarter torus", torus, {0, QRVPI / 2, 0, QRVPI / 2}, Resolution, 0},
      // Over 0.01 rad of the tube (sagitta 10 (1 - cos 0.005) = 1.25e-4) the torus is straight in v.
      {"torus band", torus, {0, QRVPI / 2, 0, 0.01}, Resolution, 1},
      {"torus band, finer resolution", torus, {0, QRVPI / 2, 0, 0.01}, 1e-5, 0},
      {"torus, empty in v", torus, {0, QRVPI / 2, 1, 1}, Resolution, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QRVSurfaceToCanonic::IsRuledSurface(c.surface, c.bounds, c.resolution), c.ruled) << c.name;
  EXPECT_EQ(QRVSurfaceToCanonic::IsRuledSurface(nullptr, {0, 1, 0, 1}, Resolution), 0);
  EXPECT_EQ(QRVSurfaceToCanonic::IsRuledSurface(dome), 0) << "the surface form reads the kind alone";
  EXPECT_EQ(QRVSurfaceToCanonic::IsRuledSurface(torus), 0);
}

// A plane of another parametrisation goes onto the reference plane through its (u, v) transformation: the
// p-curves follow it, the face keeps its side, and a reversing transformation turns the face over on the
// reference plane so that its oriented normal stays.
TEST_F(Flatten, APlanarFaceGoesOntoTheReferencePlaneThroughItsUVTransformation) {
  QRVPlane* reference = factory->CreatePlane(QRVMathPlane());
  struct Case {
    const char* name;
    QRVMathPlane plane;
    QRVMathTransformation2D uv;  // from the face's plane to the reference plane
  } cases[] = {
      // O + u J - v I, from (10, 20): x = 10 - v, y = 20 + u.
      {"turned", QRVMathPlane(QRVMathPoint(10, 20, 0), QRVMathVector(0, 1, 0), QRVMathVector(-1, 0, 0)),
       QRVMathTransformation2D(0, -1, 1, 0, {10, 20})},
      // O + u I - v J, normal -z: x = u, y = -v.
      {"reversed", QRVMathPlane(QRVMathPoint(0, 0, 0), QRVMathVector(1, 0, 0), QRVMathVector(0, -1, 0)),
       QRVMathTransformation2D(1, 0, 0, -1, {0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRVPlane* plane = factory->CreatePlane(c.plane);
    QRVBody* skin = Skin(plane, {0, 100, 0, 60});
    QRVTransfoManager manager({}, factory.Get(), 10, nullptr);
    manager.Add(skin);
    manager.Add(plane, reference);
    manager.SetTransfoUV(c.uv);
    ASSERT_EQ(manager.Run(), S_OK);
    auto* image = static_cast<QRVBody*>(manager.ReadImage(skin));
    ASSERT_TRUE(image);
    QRVFace* face = OnlyFace(*image);
    EXPECT_EQ(face->GetSurface(), reference);
    ExpectPCurvesOn(*face, *reference);
    EXPECT_TRUE(QRVIsValidBody(*image));
    EXPECT_NEAR(QRVBodyArea(*image), 6000, 1e-6);
    EXPECT_LT((SkinNormal(*image) - SkinNormal(*skin)).Norm(), 1e-12);
  }
}

// A target that is not the object's point set is refused unless the check is off; one of another kind
// always is, and only a curve going onto a p-curve of a plane can be recomputed.
TEST_F(Flatten, TheManagerChecksItsTargetsUnlessToldNot) {
  QRVBody* sheet = Sheet();
  QRVSurface* plane = OnlyFace(*sheet)->GetSurface();
  QRVPlane* lifted = factory->CreatePlane(QRVMathPlane(QRVMathPoint(0, 0, 1), QRVMathVector(0, 0, 1)));
  QRVCurve* line = factory->CreateLine(At(0, 0), At(10, 0));
  QRVCurve* raised = factory->CreateLine(At(0, 0, 1), At(10, 0, 1));

  QRVTransfoManager checked({}, factory.Get());
  EXPECT_THROW(checked.Add(plane, lifted), QRVException);
  EXPECT_THROW(checked.Add(line, raised), QRVException);
  EXPECT_THROW(checked.Add(plane, line), QRVException);
  checked.Add(plane, factory->CreatePlane(QRVMathPlane(At(5, 5), QRVMathVector(0, 0, -1))));
  QRVTransfoManager moved(QRVMathTransformation(QRVMathVector(0, 0, 1)), factory.Get());
  moved.Add(plane, lifted);
  moved.Add(line, raised);

  QRVTransfoManager unchecked({}, factory.Get());
  unchecked.SetNoCheckInAdd();
  unchecked.Add(plane, lifted);
  EXPECT_THROW(unchecked.Add(plane, line), QRVException);
  unchecked.Add(line, raised);
  EXPECT_THROW(unchecked.SetTransfoW(), QRVException) << "a 3D curve is no p-curve of a plane";
  unchecked.Add(line, factory->CreatePCurveLine(*lifted, {0, 0}, {10, 0}));
  unchecked.SetTransfoW();
  unchecked.Add(plane, lifted);
  EXPECT_THROW(unchecked.SetTransfoW(), QRVException) << "the last addition is a surface";
}

// The flattening of a bent face, as the flat pattern's last step makes it: each edge curve approximated,
// opened, split to its edge's range, its control points replaced by their (u, v) on the plane, turned
// into a p-curve of the plane and recomputed there; the face goes onto the plane.
TEST_F(Flatten, ABentFaceIsLaidOnAPlaneWithItsEdgeCurvesRecomputedThere) {
  // A strip of a cylinder of radius 1000 whose axis runs along y below the origin, its normal +z there, 50
  // long round it and 40 along it, bowed by 1000 (1 - cos 0.025) = 0.3125 out of its chord plane.
  const QRVMathAxis axis(At(0, 0, -1000), {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  QRVCylinder* cylinder = factory->CreateCylinder(axis, 1000, -100, 100);
  QRVBody* strip = Skin(cylinder, {-0.025, 0.025, 0, 40});
  QRVFace* face = OnlyFace(*strip);
  // The plane of the face's side, and the same plane facing the other way, onto which the face is
  // turned over.
  for (const double side : {1, -1}) {
    SCOPED_TRACE(side);
    QRVPlane* target = factory->CreatePlane(QRVMathPlane(At(0, 0, 0), QRVMathVector(0, 0, side)));
    const QRVMathPlane math = target->GetMathPlane();

    QRVTransfoManager manager({}, factory.Get(), 10, nullptr);
    manager.Add(strip);
    manager.SetNoCheckInAdd();
    manager.Add(cylinder, target);
    int recomputed = 0;
    for (QRVCell* cell : strip->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      QRVCurve* curve = edge->GetEdgeCurve()->GetCurve();
      const QRVCrvLimits range = edge->GetParamRange();
      std::unique_ptr<QRVFrFApproxCurve> approximation(
          QRVCreateFrFApproxCurve(factory.Get(), curve, range, Resolution / 2));
      ASSERT_EQ(approximation->Run(), 0);
      EXPECT_LE(approximation->GetMaxError(), Resolution / 2);
      QRVFrFNurbsMultiForm form(approximation->GetCurve());
      form.SetIndexOffset(0);
      form.GetKnotVector()->SetPeriodic(0);
      form.ActiveSplit(range);
      for (int index = 1; index <= form.GetNumberOfCPs(); ++index) {
        const QRVSurParam uv = target->GetParam(form.GetOneControlPoint(index));
        form.SetOneControlPoint(index, {uv.GetParamU(), uv.GetParamV(), 0});
      }
      QRVPCurve* flat = form.ConvertToPNurbs(factory.Get(), target);
      ASSERT_TRUE(flat);
      EXPECT_EQ(flat->GetSurface(), target);
      manager.Add(curve, flat);
      manager.SetTransfoW();
      ++recomputed;
    }
    EXPECT_EQ(recomputed, 4);
    ASSERT_EQ(manager.Run(), S_OK);
    auto* image = static_cast<QRVBody*>(manager.ReadImage(strip));
    ASSERT_TRUE(image);
    QRVFace* flatFace = OnlyFace(*image);
    EXPECT_EQ(flatFace->GetSurface(), target);
    EXPECT_TRUE(QRVIsValidBody(*image));
    for (QRVCell* vertex : image->GetAllCells(0))
      EXPECT_LT(std::abs(math.DistanceTo(vertex->GetOwnPoint())), 1e-9);
    ExpectPCurvesOn(*flatFace, *target);
    // The chord of the strip by its width: 2000 sin 0.025 by 40.
    EXPECT_NEAR(QRVBodyArea(*image), 2000 * std::sin(0.025) * 40, 1e-3);
    EXPECT_GT((SkinNormal(*image) * SkinNormal(*strip)), 0.99) << "the face keeps its side";
    EXPECT_NE(face, flatFace);
  }
}

// The multi-form numbers its control points from the offset, opens a periodic form without changing its
// curve, keeps the parameter when split, and refuses control points off the plane when made a p-curve.
TEST_F(Flatten, TheMultiFormIsSplitEditedAndMadeAPCurve) {
  // A full turn of a circle, approximated with its own parameter.
  QRVCircle* circle = factory->CreateCircle(QRVMathPlane(), 5);
  std::unique_ptr<QRVFrFApproxCurve> approximation(
      QRVCreateFrFApproxCurve(factory.Get(), circle, {0, 2 * QRVPI}, 1e-10));
  ASSERT_EQ(approximation->Run(), 0);
  QRVFrFNurbsMultiForm form(approximation->GetCurve());
  const int count = form.GetNumberOfCPs();
  ASSERT_GT(count, 3);
  EXPECT_EQ(form.GetOneControlPoint(0), form.GetPoles()[0]);
  EXPECT_THROW(form.GetOneControlPoint(count), QRVException);
  form.SetIndexOffset(0);
  EXPECT_EQ(form.GetOneControlPoint(1), form.GetPoles()[0]);
  EXPECT_EQ(form.GetOneControlPoint(count), form.GetPoles()[count - 1]);
  EXPECT_THROW(form.GetOneControlPoint(0), QRVException);
  EXPECT_THROW(form.SetOneControlPoint(count + 1, {}), QRVException);

  QRVFrFKnotVector* knots = form.GetKnotVector();
  knots->SetPeriodic(0);
  EXPECT_EQ(knots->IsPeriodic(), 0);
  EXPECT_THROW(knots->SetPeriodic(1), QRVException) << "an open form's ends need not meet";
  EXPECT_NEAR(form.GetRange().GetLow(), 0, 1e-12);
  EXPECT_NEAR(form.GetRange().GetHigh(), 2 * QRVPI, 1e-12);

  QRVPlane* plane = factory->CreatePlane(QRVMathPlane());
  form.ActiveSplit({1, 2.5});
  EXPECT_NEAR(form.GetRange().GetLow(), 1, 1e-12);
  EXPECT_NEAR(form.GetRange().GetHigh(), 2.5, 1e-12);
  QRVPCurve* pcurve = form.ConvertToPNurbs(factory.Get(), plane);
  ASSERT_TRUE(pcurve);
  EXPECT_NEAR(pcurve->GetLimits().GetLow(), 1, 1e-12);
  EXPECT_NEAR(pcurve->GetLimits().GetHigh(), 2.5, 1e-12);
  for (double t : {1.0, 1.7, 2.5}) {
    EXPECT_LT(pcurve->Eval(t).DistanceTo(approximation->GetCurve()->Eval(t)), 1e-9) << t;
    EXPECT_LT(pcurve->Eval(t).DistanceTo(circle->Eval(t)), 1e-8) << t;
  }
  EXPECT_THROW(form.ActiveSplit({0, 2}), QRVException) << "outside the split form";

  EXPECT_THROW(form.ConvertToPNurbs(factory.Get(), factory->CreateCylinder(QRVMathAxis(), 5, 0, 1)),
               QRVException)
      << "a p-curve of a plane only";
  form.SetOneControlPoint(1, form.GetOneControlPoint(1) + QRVMathVector(0, 0, 1));
  EXPECT_THROW(form.ConvertToPNurbs(factory.Get(), plane), QRVException);
  EXPECT_THROW(form.ConvertToPNurbs(factory.Get(), nullptr), QRVException);
}
