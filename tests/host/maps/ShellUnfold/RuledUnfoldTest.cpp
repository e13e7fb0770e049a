// Ruled faces that are no plane, cylinder or cone, unrolled by the turn of their rulings: a half elliptic
// wall (an extrusion) beside a plane, and a twisted patch between two skew lines, which keeps the lengths
// of its borders and rulings.
#include <cmath>
#include <memory>

#include "QRVCurve.h"
#include "QRVKBWJournalList.h"
#include "QRVSurface.h"
#include "QRVTopologyChecks.h"
#include "ShellFixtures.h"

namespace {
// The length of the half ellipse of semi-axes a and b, by Simpson's rule.
double HalfEllipseLength(double a, double b) {
  constexpr int steps = 20000;
  const auto speed = [&](double u) { return std::hypot(a * std::sin(u), b * std::cos(u)); };
  double sum = speed(0) + speed(QRVPI);
  for (int i = 1; i < steps; ++i) sum += (i % 2 ? 4 : 2) * speed(QRVPI * i / steps);
  return sum * QRVPI / (3 * steps);
}

class RuledUnfold : public testing::Test {
 protected:
  // The half ellipse of semi-axes 20 along x and 10 along y, swept 30 up z, with the plane x = 20 that
  // goes on from its start at (20, 0) for 15 along -y, tangent to it. Normals point along +x there.
  QRVBody* EllipticWall() {
    Sketch sketch(factory);
    QRVVertex *e0 = sketch.Vertex({20, 0, 0}), *e1 = sketch.Vertex({-20, 0, 0});
    QRVVertex *t0 = sketch.Vertex({20, 0, 30}), *t1 = sketch.Vertex({-20, 0, 30});
    QRVVertex *p0 = sketch.Vertex({20, -15, 0}), *p1 = sketch.Vertex({20, -15, 30});
    const auto half = [&](double z, QRVVertex* from, QRVVertex* to) {
      QRVCurve* curve = factory.CreateEllipse(QRVMathPlane({0, 0, z}, QRVMathI, QRVMathJ), 20, 10, 0, QRVPI);
      QRVEdge* edge = sketch.body->CreateEdge();
      edge->SetEdgeCurve(*factory.CreateEdgeCurve(*curve, {0, QRVPI}), 1);
      edge->SetVertex(QRVEdge::Start, *from, 0);
      edge->SetVertex(QRVEdge::End, *to, QRVPI);
      return edge;
    };
    QRVEdge *bottom = half(0, e0, e1), *top = half(30, t0, t1);
    QRVEdge *seam = sketch.Line(e0, t0), *far = sketch.Line(e1, t1);
    QRVCurve* profile = factory.CreateEllipse(QRVMathPlane(), 20, 10, 0, QRVPI);
    QRVSurface* sweep = factory.CreateExtrusion(*profile, QRVMathK, 0, 30);
    QRVFace* wall = sketch.Face(sweep, 1, {sketch.Loop(e0, {bottom, far, top, seam})});
    QRVSurface* plane = factory.CreatePlane(QRVMathPlane({20, 0, 0}, QRVMathJ, QRVMathK));
    QRVFace* side = sketch.Face(
        plane, 1, {sketch.Loop(p0, {sketch.Line(p0, e0), seam, sketch.Line(p1, t0), sketch.Line(p0, p1)})});
    sketch.Shell({wall, side});
    return sketch.body;
  }

  // The bilinear patch between the line (0, 0, 0) - (10, 0, 0) and the skew line (0, 10, 0) - (10, 10, 5).
  QRVBody* TwistedPatch() {
    Sketch sketch(factory);
    const QRVMathPoint c00(0, 0, 0), c10(10, 0, 0), c01(0, 10, 0), c11(10, 10, 5);
    QRVVertex *v00 = sketch.Vertex(c00), *v10 = sketch.Vertex(c10), *v01 = sketch.Vertex(c01),
              *v11 = sketch.Vertex(c11);
    QRVSurface* patch =
        factory.CreateSplineSurface({{c00, c01}, {c10, c11}}, {0, 1}, {2, 2}, {0, 1}, {2, 2}, 1, 1);
    sketch.Shell({sketch.Face(patch, 1,
                              {sketch.Loop(v00, {sketch.Line(v00, v10), sketch.Line(v10, v11),
                                                 sketch.Line(v11, v01), sketch.Line(v01, v00)})})});
    return sketch.body;
  }

  QRVBody* Unfold(QRVBody* body) {
    unfold.reset(QRVCreateTopShellUnfold(&factory, &topData, body, nullptr));
    EXPECT_EQ(unfold->Run(), 0);
    return unfold->GetResult();
  }

  QRVGeoFactory factory;
  QRVKBWJournalList journal{nullptr};
  QRVTopData topData{nullptr, &journal};
  std::unique_ptr<QRVTopShellUnfold> unfold;
};
}  // namespace

// The elliptic wall unrolls to a rectangle as long as its half ellipse, and goes on straight into the
// plane beside it: one flat shell 15 + 48.442 by 30, every edge of its length.
TEST_F(RuledUnfold, UnrollsAnExtrusionByItsProfileLength) {
  const double length = HalfEllipseLength(20, 10);
  EXPECT_NEAR(length, 48.4422, 1e-4);
  QRVBody* folded = EllipticWall();
  QRVBody* flat = Unfold(folded);
  ASSERT_TRUE(flat);
  OnlyShell(*flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  EXPECT_NEAR(QRVBodyArea(*flat), 30 * (length + 15), 1e-3);
  EXPECT_TRUE(QRVIsValidBody(*flat));
  double u = 1e9, v = -1e9;
  for (QRVCell* vertex : flat->GetAllCells(0)) {
    double x, y;
    plane.GetParams(vertex->GetOwnPoint(), x, y);
    u = std::min(u, x), v = std::max(v, x);
  }
  EXPECT_NEAR(v - u, length + 15, 1e-5);
  int type = 0;
  double least, greatest, mean;
  ASSERT_EQ(unfold->GetDistortion(&type, &least, &greatest, &mean), 0);
  EXPECT_NEAR(least, 1, 1e-6);
  EXPECT_NEAR(greatest, 1, 1e-6);
  // The change of parameters of the wall keeps its profile and its sweep, as a length check of the
  // result measures them: between the images of the corners of its bounds.
  QRVFace* wall = FacesOfType(*folded, QRVTypeCode::Extrusion).front();
  QRVMathTransformation2D uv;
  QRVFace* image = unfold->GetImage(wall, uv);
  ASSERT_TRUE(image);
  double u0, u1, v0, v1;
  wall->GetLimits().GetExtremities(u0, u1, v0, v1);
  const auto at = [&](double u, double v) {
    const QRVMathPoint2D p = uv * QRVMathPoint2D(u, v);
    return image->GetSurface()->EvalPoint({p.GetX(), p.GetY()});
  };
  EXPECT_NEAR(at(u0, v0).DistanceTo(at(u1, v0)), length, 1e-6);
  EXPECT_NEAR(at(u0, v0).DistanceTo(at(u0, v1)), 30, 1e-9);
}

// A twisted patch cannot keep all its lengths, but the turn of its rulings keeps those of its borders and
// rulings; the exact unfolder lays it out all the same.
TEST_F(RuledUnfold, KeepsTheBordersAndRulingsOfATwistedFace) {
  QRVBody* folded = TwistedPatch();
  QRVBody* flat = Unfold(folded);
  ASSERT_TRUE(flat);
  QRVMathPlane plane;
  ASSERT_TRUE(IsOneFlatPlane(*flat, plane));
  for (QRVEdge* edge : EdgesOf(*folded)) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(edge, images);
    ASSERT_EQ(images.Size(), 1);
    EXPECT_NEAR(static_cast<QRVEdge*>(images[1])->GetLength(), edge->GetLength(), 1e-5);
  }
}
