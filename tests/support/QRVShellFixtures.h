// Shapes drawn by hand for the shell unfolders' tests.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVVertex.h"

// A wire of lines and arcs drawn from point to point.
struct Profile {
  explicit Profile(QRVGeoFactory& factory, const QRVMathPoint& start);
  Profile& LineTo(const QRVMathPoint& end);
  // The arc about the centre, in the plane of the centre, the current point and the end, the short way.
  Profile& ArcTo(const QRVMathPoint& centre, const QRVMathPoint& end);
  QRVBody* Body();

  QRVGeoFactory& factory;
  QRVBody* body;
  QRVVertex* last;
  std::vector<QRVEdge*> edges;
};
