// Shapes drawn by hand for the shell unfolders' tests.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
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

// Cells made by hand in one body: vertices, lines between them, loops that follow their edges from a
// start vertex, and faces.
struct SketchCells {
  explicit SketchCells(QRVGeoFactory& factory) : factory(factory), body(factory.CreateBody()) {}
  QRVVertex* Vertex(const QRVMathPoint& point) { return body->CreateVertex(point); }
  QRVEdge* Line(QRVVertex* start, QRVVertex* end);
  // Each edge is signed as the loop meets it, going on from the start vertex.
  QRVLoop* Loop(QRVVertex* start, const std::vector<QRVEdge*>& edges);
  QRVFace* Face(QRVSurface* surface, short sign, const std::vector<QRVLoop*>& loops);

  QRVGeoFactory& factory;
  QRVBody* body;
};
