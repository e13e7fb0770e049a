// A wall that does not lie on the canonical axes, for the fixtures that read a part's fixed face.
#pragma once

#include "QRVSheetPart.h"
#include "QRVVrnWall.h"

// A wall of 50 x 100 drawn on a sketch at z = 5 whose first direction is Y, its material on the side of
// the sketch given; its face on the sketch's plane holds (-50, 25, 5). Null when no wall was made.
inline QRVISpecObject_var AddRaisedWall(SheetPart& part, int side) {
  const QRVISketch_var sketch =
      QRVISketchFactory_var(part.Host().Container())->CreateSketch({0, 0, 5}, {0, 1, 0}, {-1, 0, 0});
  sketch->OpenEdition();
  DrawPolygon(*QRVI2DWFFactory_var(sketch.Get()), {{0, 0}, {50, 0}, {50, 100}, {0, 100}});
  sketch->CloseEdition();
  QRVHandle<QRVVrnWallFactory> walls;
  walls.Adopt(new QRVVrnWallFactory());
  return walls->CreateWall(part.Host().Container(), QRVISpecObject_var(sketch.Get()), side);
}
