/*
 * Builds small boundary-representation bodies, by hand or through the prism operator, and looks up
 * cells in bodies by dimension, surface type, sharing or nearness. The hand-made ones follow one
 * order: vertices, then edges on those vertices, then loops and faces, and last the shell that
 * completes the body. Faces that meet must be given the same edge object, since sharing is later
 * recognised by pointer. The queries build on the plain lists of faces and edges and leave the
 * body as it is.
 */
#include "ShellFixtures.h"

#include <cmath>
#include <limits>

#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVSurface.h"
#include "QRVTopPrism.h"

QRVBody* Extruded(QRVGeoFactory& factory, QRVBody* profile, const QRVMathVector& direction, double length) {
  QRVTopData topData;
  QRVTopPrism* prism = QRVCreateTopPrism(&factory, &topData, profile, direction, 0, length);
  // A failed run is recorded but does not stop here, so the caller still gets whatever the
  // operator holds as its result.
  EXPECT_EQ(prism->Run(), 0);
  QRVBody* result = prism->GetResult();
  delete prism;
  return result;
}

// The angle serves as the parameter throughout: the same two values bound the circle, the edge
// curve and the vertices. The vertices must already lie at those angles, as nothing here checks
// them.
QRVEdge* Sketch::Arc(const QRVMathAxis& axis, double radius, double from, double to, QRVVertex* start,
                     QRVVertex* end) {
  const QRVMathPlane plane(axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection());
  QRVEdge* edge = body->CreateEdge();
  edge->SetEdgeCurve(*factory.CreateEdgeCurve(*factory.CreateCircle(plane, radius, from, to), {from, to}), 1);
  edge->SetVertex(QRVEdge::Start, *start, from);
  edge->SetVertex(QRVEdge::End, *end, to);
  return edge;
}

QRVShell* Sketch::Shell(const std::vector<QRVFace*>& faces, const std::vector<short>& signs) {
  QRVShell* shell = body->CreateShell();
  // A sign list shorter than the face list is padded with 1, so an empty one gives every face that
  // sign.
  for (size_t i = 0; i < faces.size(); ++i) shell->AddCell(*faces[i], i < signs.size() ? signs[i] : 1);
  body->AddDomain(*shell);
  body->Completed();
  return shell;
}

QRVBody* Frustum(QRVGeoFactory& factory, double r0, double r1, double h) {
  Sketch sketch(factory);
  const QRVMathAxis bottom = QRVMathOIJK, top({0, 0, h}, QRVMathI, QRVMathJ, QRVMathK);
  QRVVertex *b0 = sketch.Vertex({r0, 0, 0}), *b1 = sketch.Vertex({-r0, 0, 0});
  QRVVertex *t0 = sketch.Vertex({r1, 0, h}), *t1 = sketch.Vertex({-r1, 0, h});
  QRVEdge* bottomFront = sketch.Arc(bottom, r0, 0, QRVPI, b0, b1);
  QRVEdge* bottomBack = sketch.Arc(bottom, r0, QRVPI, 2 * QRVPI, b1, b0);
  QRVEdge* topFront = sketch.Arc(top, r1, 0, QRVPI, t0, t1);
  QRVEdge* topBack = sketch.Arc(top, r1, QRVPI, 2 * QRVPI, t1, t0);
  QRVEdge* rulingAt0 = sketch.Line(b0, t0);
  QRVEdge* rulingAtPi = sketch.Line(b1, t1);
  // The rulings are measured along the slope, not along z: radii 6 and 3 with height 4 give a
  // slant of 5. The angle below is then atan2(4, -3), about 2.21 radians, past a right angle
  // because the cone narrows upwards.
  const double slant = std::hypot(r1 - r0, h);
  // A surface object per half, as the host keeps them: two faces on one surface never share an edge.
  const auto cone = [&](double from, double to) {
    return factory.CreateCone(QRVMathOIJK, r0, std::atan2(h, r1 - r0), from, to, 0, slant);
  };
  // The loop runs b0, b1, t1, t0 and back, so the top arc and the ruling at 0 are walked against
  // their own direction. The back face takes the same two ruling edges, which joins the halves.
  QRVFace* front =
      sketch.Face(cone(0, QRVPI), 1, {sketch.Loop(b0, {bottomFront, rulingAtPi, topFront, rulingAt0})});
  QRVFace* back =
      sketch.Face(cone(QRVPI, 2 * QRVPI), 1, {sketch.Loop(b1, {bottomBack, rulingAt0, topBack, rulingAtPi})});
  sketch.Shell({front, back});
  return sketch.body;
}

QRVBody* Disc(QRVGeoFactory& factory, double radius) {
  Sketch sketch(factory);
  QRVVertex *a = sketch.Vertex({radius, 0, 0}), *b = sketch.Vertex({-radius, 0, 0});
  QRVEdge* front = sketch.Arc(QRVMathOIJK, radius, 0, QRVPI, a, b);
  QRVEdge* back = sketch.Arc(QRVMathOIJK, radius, QRVPI, 2 * QRVPI, b, a);
  QRVFace* face = sketch.Face(factory.CreatePlane(QRVMathPlane()), 1, {sketch.Loop(a, {front, back})});
  sketch.Shell({face});
  return sketch.body;
}

// With several shells the last one is returned, and with none null, each after a non-fatal
// failure.
QRVShell* OnlyShell(const QRVBody& body) {
  QRVShell* shell = nullptr;
  int count = 0;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* found = dynamic_cast<QRVShell*>(domain)) shell = found, ++count;
  EXPECT_EQ(count, 1);
  return shell;
}

std::vector<QRVFace*> FacesOf(const QRVBody& body) {
  std::vector<QRVFace*> faces;
  // The dimension asked for, 2 for faces and 1 for edges, is what justifies the unchecked cast.
  for (QRVCell* cell : body.GetAllCells(2)) faces.push_back(static_cast<QRVFace*>(cell));
  return faces;
}

std::vector<QRVEdge*> EdgesOf(const QRVBody& body) {
  std::vector<QRVEdge*> edges;
  for (QRVCell* cell : body.GetAllCells(1)) edges.push_back(static_cast<QRVEdge*>(cell));
  return edges;
}

std::vector<QRVFace*> FacesOfType(const QRVBody& body, unsigned int typeCode) {
  std::vector<QRVFace*> faces;
  for (QRVFace* face : FacesOf(body))
    if (face->GetSurface()->IsATypeOf(typeCode)) faces.push_back(face);
  return faces;
}

std::vector<QRVEdge*> SharedEdges(const QRVBody& body) {
  std::vector<QRVEdge*> shared;
  for (QRVEdge* edge : EdgesOf(body)) {
    int faces = 0;
    for (QRVFace* face : FacesOf(body)) {
      const QRVList<QRVCell*> edges = face->GetAllCells(1);
      for (QRVCell* cell : edges) faces += cell == edge;
    }
    // Exactly two: a border edge counts one face, and an edge where three faces meet is left out
    // too.
    if (faces == 2) shared.push_back(edge);
  }
  return shared;
}

namespace {
// The strict comparison keeps the first of equally near cells; an empty list gives null.
template <class Cell>
Cell* Nearest(const std::vector<Cell*>& cells, const QRVMathPoint& point) {
  Cell* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (Cell* cell : cells)
    if (const double distance = cell->GetOwnPoint().DistanceTo(point); distance < best)
      best = distance, nearest = cell;
  return nearest;
}
}  // namespace

QRVEdge* EdgeNear(const QRVBody& body, const QRVMathPoint& point) { return Nearest(EdgesOf(body), point); }
QRVFace* FaceNear(const QRVBody& body, const QRVMathPoint& point) { return Nearest(FacesOf(body), point); }

// The plane is taken from the first face and is written even when a later face makes the answer
// false. A body without faces gives false.
bool IsOneFlatPlane(const QRVBody& body, QRVMathPlane& plane) {
  bool first = true;
  for (QRVFace* face : FacesOf(body)) {
    const auto* surface = dynamic_cast<const QRVPlane*>(face->GetSurface());
    if (!surface) return false;
    const QRVMathPlane own = surface->GetMathPlane();
    if (first) {
      plane = own;
      first = false;
      continue;
    }
    // Origins and both axes must agree, not just the geometric plane: two faces on z = 0 with
    // origins (0, 0, 0) and (1, 0, 0) fail. On success, one pair of plane parameters therefore
    // means the same point for every face.
    if (own.GetOrigin().DistanceTo(plane.GetOrigin()) > 1e-9 ||
        (QRVMathVector(own.GetFirstDirection()) - QRVMathVector(plane.GetFirstDirection())).Norm() > 1e-9 ||
        (QRVMathVector(own.GetSecondDirection()) - QRVMathVector(plane.GetSecondDirection())).Norm() > 1e-9)
      return false;
  }
  return !first;
}
