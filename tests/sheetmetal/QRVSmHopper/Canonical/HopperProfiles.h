// Two profiles drawn on parallel sketches and two opening points, as the inputs of a hopper spanned
// between them, with the build data and folded skin made from them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDatums.h"
#include "QRVISketch.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmHopperExtFD.h"
#include "QRVTestPart.h"

using Drawing = std::function<void(QRVI2DWFFactory& draw)>;

// The half circle of radius r from (r, 0) through (0, r) to (-r, 0).
inline Drawing HalfCircle(double r) {
  return [=](QRVI2DWFFactory& draw) { draw.CreateArc({r, 0}, {0, 1}, {-r, 0}); };
}

class HopperProfiles : public ::testing::Test {
 protected:
  // The sketch of the drawing on the plane z = height, axes x and y.
  QRVISpecObject_var Sketch(double height, const Drawing& drawing) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Container())->CreateSketch({0, 0, height}, QRVMathI, QRVMathJ);
    drawing(*QRVI2DWFFactory_var(sketch.Get()));
    QRVISpecObject_var spec(sketch.Get());
    spec->Update();
    return spec;
  }
  QRVISpecObject_var Point(const QRVMathPoint& at) {
    QRVISpecObject_var point = QRVIJWDFactory_var(part.Container())->CreatePoint(at);
    point->Update();
    return point;
  }
  static QRVBody* BodyOf(const QRVISpecObject_var& feature) {
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(feature, body);
    return body.Get();
  }
  void Inputs(double firstHeight, const Drawing& firstDrawing, double secondHeight,
              const Drawing& secondDrawing, const QRVMathPoint& firstAt, const QRVMathPoint& secondAt) {
    first = Sketch(firstHeight, firstDrawing);
    second = Sketch(secondHeight, secondDrawing);
    firstPoint = Point(firstAt);
    secondPoint = Point(secondAt);
  }
  // The starting tangent of the opening frame: along the first profile, turned to (C - P1) x (P2 - P1)
  // with C the first profile's centre at the origin of its sketch.
  QRVMathVector Turn(const QRVMathPoint& centre = {0, 0, 0}) const {
    QRVMathPoint p1, p2;
    QRVSmHopperCanonicServices::GetMathPointFromBody(BodyOf(firstPoint), p1);
    QRVSmHopperCanonicServices::GetMathPointFromBody(BodyOf(secondPoint), p2);
    return (centre - p1) ^ (p2 - p1);
  }
  HRESULT Check(const QRVMathVector& tangent, QRVUnicodeString& key) {
    QRVUnicodeString catalogue;
    return QRVSmHopperCanonicServices::CheckCanonicInputs(nullptr, first, second, firstPoint, secondPoint,
                                                          tangent, catalogue, key);
  }
  HRESULT Data(const QRVMathVector& direction, QRVSmHopperCanonicData& data) {
    unsigned char closed = 0;
    QRVSmHopperCanonicServices::CheckProfilesCompatibility(nullptr, first.Get(), second.Get(), closed);
    return QRVSmHopperCanonicServices::GetCanonicInputBuildShapeData(nullptr, BodyOf(first), BodyOf(second),
                                                                     BodyOf(firstPoint), BodyOf(secondPoint),
                                                                     direction, closed, data);
  }
  // The folded skin, or null.
  QRVBody* Skin(const QRVMathVector& direction) {
    QRVSmHopperCanonicData data;
    if (FAILED(Data(direction, data))) return nullptr;
    QRVIContainer_var container(part.Container());
    builder = std::make_unique<QRVSmHopperExtFD>(container, nullptr, &journal);
    if (FAILED(builder->BuildShape(data, BodyOf(firstPoint), BodyOf(secondPoint)))) return nullptr;
    return builder->GetShapeBody();
  }

  QRVTestPart part;
  QRVISpecObject_var first, second, firstPoint, secondPoint;
  QRVKBWJournalList journal;
  std::unique_ptr<QRVSmHopperExtFD> builder;
};
