// A hopper between two half circles of radius 50, one at z = 0 and one at z = 100, each with its start
// point at (50, 0): a half cylinder once the part is updated.
#pragma once

#include "QRVDatums.h"
#include "QRVISketch.h"
#include "QRVISmHopper.h"
#include "QRVIZLP_Factory.h"
#include "QRVSheetPart.h"

inline QRVISmHopper_var CreateHalfCylinderHopper(SheetPart& part) {
  QRVISmHopper_var hopper(
      QRVIZLP_Factory_var(part.Host().Container())->CreateHopper(part.Host().Part()).Get());
  if (!hopper) return hopper;
  hopper->SetHopperClass(0, 0);
  for (const double height : {0.0, 100.0}) {
    const QRVISketch_var sketch =
        QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, height}, QRVMathI, QRVMathJ);
    QRVI2DWFFactory_var(sketch.Get())->CreateArc({50, 0}, {0, 1}, {-50, 0});
    QRVISpecObject_var spec(sketch.Get());
    spec->Update();
    QRVISpecObject_var point = QRVIJWDFactory_var(part.Host().Container())->CreatePoint({50, 0, height});
    point->Update();
    if (height == 0) {
      hopper->SetFirstProfile(spec);
      hopper->SetFirstPoint(point, 1);
    } else {
      hopper->SetSecondProfile(spec);
      hopper->SetSecondPoint(point, 1);
    }
  }
  return hopper;
}
