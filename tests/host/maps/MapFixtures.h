// Maps and bodies for the map tests. The sample bend is a cylindrical map on the world frame with the
// angle pi/2 and the flat length 2.5 pi/2 = 3.927: inner radius 2, thickness 1, K-factor 0.5. Its fixed
// wall fills 2 <= x <= 3, y >= 0, and its far wall leaves the bend at x = 0 towards -x.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVShellFixtures.h"
#include "QRVVertex.h"

inline constexpr double kSampleLength = 2.5 * QRVPIBY2;

inline void ExpectPoint(const QRVMathPoint& actual, const QRVMathPoint& expected, double tolerance = 0.001) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

// Cells made by hand in one body: lines and arcs between vertices, loops that follow their edges from a
// start vertex, faces, and the shells and wires that become the body's domains.
struct Sketch : SketchCells {
  using SketchCells::SketchCells;
  // From start to end counter-clockwise about the axis's third direction, centred on its origin.
  QRVEdge* Arc(const QRVMathAxis& axis, QRVVertex* start, QRVVertex* end);
  QRVShell* Shell(const std::vector<QRVFace*>& faces);
  QRVWire* Wire(QRVVertex* start, const std::vector<QRVEdge*>& edges);
};

// The plane of the first two directions through the origin, oriented by their product.
QRVPlane* PlaneOf(QRVGeoFactory& factory, const QRVMathPoint& origin, const QRVMathVector& first,
                  const QRVMathVector& second);
// The counter-clockwise rectangle origin + [0, a] first + [0, b] second on that plane, as one face.
QRVFace* Rectangle(Sketch& sketch, const QRVMathPoint& origin, const QRVMathVector& first,
                   const QRVMathVector& second, double a, double b);
// The two half circles of radius r about the axis's third direction, from its first direction.
std::vector<QRVEdge*> Circle(Sketch& sketch, const QRVMathAxis& axis, double radius,
                             QRVVertex** start = nullptr);

class MapTest : public testing::Test {
 protected:
  QRVIMapCylindric_var Cylindric(const QRVMathAxis& frame, double theta, double length) {
    QRVIMapCylindric_var map = maps->CreateMapTransformation(QRVMapCylindricType);
    map->SetFrame(frame);
    map->SetAngle(theta);
    map->SetFlatLength(length);
    return map;
  }
  QRVIMapCylindric_var SampleBend() { return Cylindric(QRVMathOIJK, QRVPIBY2, kSampleLength); }
  QRVIMapConic_var Conic(const QRVMathAxis& frame, double theta, double beta) {
    QRVIMapConic_var map = maps->CreateMapTransformation(QRVMapConicType);
    map->SetFrame(frame);
    map->SetAngle(theta);
    map->SetHalfAngle(beta);
    return map;
  }
  QRVIMapRigid_var Rigid(const QRVMathTransformation& placement = {}) {
    QRVIMapRigid_var map = maps->CreateMapTransformation(QRVMapRigidType);
    map->SetPlacement(placement);
    return map;
  }
  // The maps of a sheet bent by the sample bend, attached to its faces: the fixed wall's stays where it
  // is, the bend's unrolls it and the far wall's moves by the bend's exit motion.
  struct SampleMaps {
    QRVIMapRigid_var fixed;
    QRVIMapCylindric_var bend;
    QRVIMapRigid_var far;
  };
  SampleMaps AttachSampleMaps(QRVFace* fixed, QRVFace* bend, QRVFace* far) {
    SampleMaps attached;
    attached.bend = SampleBend();
    attached.fixed = Rigid();
    attached.far = Rigid(attached.bend->GetExitMotion());
    attached.fixed->Attach(fixed);
    attached.bend->Attach(bend);
    attached.far->Attach(far);
    return attached;
  }

  QRVGeoFactory factory;
  QRVIMapFactory_var maps = QRVCreateMapContainer(&factory);
};
