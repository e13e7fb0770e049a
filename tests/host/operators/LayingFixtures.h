// Fixtures of the tests of intersections, projections, parallels and extensions: the line, a disc, a
// cylinder along y, and measures of the wires they give.
#pragma once

#include <cmath>

#include "OperatorFixtures.h"
#include "QRVCellBuild.h"
#include "QRVDomain.h"
#include "QRVError.h"

class LayingTest : public OperatorTest {
 protected:
  // The line: (0, 20, 0) to (100, 20, 0).
  QRVBody* Line() { return Polyline({{0, 20, 0}, {100, 20, 0}}); }

  // A disc face about the centre, in the plane of that normal (two half arcs, counter-clockwise about it).
  QRVBody* Disc(const QRVMathPoint& centre, double radius, const QRVMathVector& normal) {
    QRVBody* body = factory->CreateBody();
    const QRVMathPlane plane(centre, normal);
    QRVCurve* circle = factory->CreateCircle(plane, radius);
    QRVVertex* first = body->CreateVertex(circle->Eval(0));
    QRVVertex* second = body->CreateVertex(circle->Eval(QRVPI));
    QRVEdge* a = QRVCellBuild::Edge(*body, *circle, {0, QRVPI}, *first, *second);
    QRVEdge* b = QRVCellBuild::Edge(*body, *circle, {QRVPI, 2 * QRVPI}, *second, *first);
    QRVLoop* loop = QRVCellBuild::Loop(*body, {{a, 1}, {b, 1}});
    QRVFace* face = QRVCellBuild::Face(*body, *factory->CreatePlane(plane), 1, {loop});
    body->AddDomain(*QRVCellBuild::Shell(*body, {face}));
    body->Completed();
    return body;
  }

  // A cylindrical skin of that radius along +y from y = -10 to 70, through (x, 0, z); its halves meet at
  // the sides, so the bottom line is inside one of them.
  QRVBody* CylinderAlongY(double x, double z, double radius) {
    const QRVMathAxis axis({x, 0, z}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    return Skin(factory->CreateCylinder(axis, radius, -10, 70), {0, 2 * QRVPI, -10, 70});
  }

  // A bent skin: the prism along +y, from 0 to 60, of a flat run to x = 40 and a quarter turn of radius 10,
  // counter-clockwise about +y, down to (50, 0, -10), then with a wall a straight run down to z = -40.
  QRVBody* BentSkin(bool wall = false) {
    std::vector<QRVCurve*> curves{
        factory->CreateLine(QRVMathPoint(0, 0, 0), QRVMathPoint(40, 0, 0)),
        factory->CreateCircle(QRVMathPlane({40, 0, -10}, QRVMathVector{0, 0, 1}, QRVMathVector{1, 0, 0}), 10,
                              0, QRVPI / 2)};
    if (wall) curves.push_back(factory->CreateLine(QRVMathPoint(50, 0, -10), QRVMathPoint(50, 0, -40)));
    QRVBody* profile =
        Run(QRVCreateTopWire(factory.Get(), &quiet, static_cast<int>(curves.size()), curves.data()));
    return Prism(profile, {0, 1, 0}, 0, 60);
  }

  static double WireLength(const QRVDomain& wire) {
    double length = 0;
    for (QRVCell* cell : wire.GetCells()) length += static_cast<QRVEdge*>(cell)->GetLength();
    return length;
  }
  // Twice the signed area that the closed wire encloses about +z.
  static double SignedAreaAboutZ(const QRVEdgeDomain& wire) {
    constexpr int Samples = 64;
    double area = 0;
    for (int position = 1; position <= wire.GetCellCount(); ++position) {
      short sign = 1;
      const QRVEdge* edge = wire.GetEdge(position, &sign);
      for (int i = 0; i < Samples; ++i) {
        const double a = sign > 0 ? double(i) / Samples : 1 - double(i) / Samples;
        const double b = sign > 0 ? double(i + 1) / Samples : 1 - double(i + 1) / Samples;
        QRVCrvParam pa, pb;
        pa.SetParam(a, edge->GetParamRange());
        pb.SetParam(b, edge->GetParamRange());
        const QRVMathPoint p = edge->GetEdgeCurve()->Eval(pa), q = edge->GetEdgeCurve()->Eval(pb);
        area += p.GetX() * q.GetY() - q.GetX() * p.GetY();
      }
    }
    return area;
  }
  // The area of a body that the kernel's analyser accepts.
  static double SoundArea(const QRVBody& body) {
    EXPECT_TRUE(QRVIsValidBody(body));
    return QRVBodyArea(body);
  }
  // The cells of the other body on which a cell lies.
  static int CarrierCount(const QRVCell& cell, const QRVBody& on, int dimension) {
    int count = 0;
    for (QRVCell* carrier : cell.GetCarriers(&on)) count += carrier->GetDimension() == dimension;
    return count;
  }
};
