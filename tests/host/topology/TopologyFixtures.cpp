/*
 * Builds small bodies cell by cell and finds a face of a body by position. Geometry and vertices
 * come first, MakeEdge joins them into edges, and the edges go into loops or wires, which reach
 * the body as domains. Cells that meet share the same vertex or edge object, and the adjacency and
 * closure that the tests ask about rest on that sharing.
 */
#include "TopologyFixtures.h"

#include <array>
#include <map>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

// The two parameters serve both as the limits of the edge curve and as the places of the vertices
// on it, so the curve must pass through start at low and through end at high.
QRVEdge* MakeEdge(QRVBody& body, QRVCurve& curve, double low, double high, QRVVertex& start, QRVVertex& end) {
  QRVEdge* edge = body.CreateEdge();
  edge->SetEdgeCurve(*body.GetFactory()->CreateEdgeCurve(curve, {low, high}), 1);
  edge->SetVertex(QRVEdge::Start, start, low);
  edge->SetVertex(QRVEdge::End, end, high);
  return edge;
}

// Corner (i, j, k) takes the low or high coordinate on each axis. A face on axis a runs round its
// corners counter-clockwise about its own normal, so that it lies to the left of its loop.
QRVBody* MakeBox(QRVGeoFactory& factory, const QRVMathPoint& low, const QRVMathPoint& high, short s,
                 short o) {
  QRVBody* body = factory.CreateBody();
  std::array<QRVVertex*, 8> corners;
  // One bit for each axis, so the corners number 0 to 7: (1, 0, 1) is 1 + 4 = 5.
  const auto index = [](int i, int j, int k) { return i + 2 * j + 4 * k; };
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        corners[index(i, j, k)] = body->CreateVertex(
            {i ? high.GetX() : low.GetX(), j ? high.GetY() : low.GetY(), k ? high.GetZ() : low.GetZ()});
  // Keyed by the lower corner first, so the two faces that meet along an edge get the same object:
  // 12 edges, not 24.
  std::map<std::pair<int, int>, QRVEdge*> edges;
  // The sign tells whether the asked direction is the edge's own: from 5 to 4 gives the edge 4-5
  // with -1.
  const auto edgeBetween = [&](int a, int b) -> std::pair<QRVEdge*, short> {
    const int first = std::min(a, b), second = std::max(a, b);
    QRVEdge*& edge = edges[{first, second}];
    if (!edge) {
      const QRVMathPoint p = corners[first]->GetMathPoint(), q = corners[second]->GetMathPoint();
      // The line's parameter is the length from p. Two equal points give no line, so the box needs
      // an extent along each axis.
      edge =
          MakeEdge(*body, *factory.CreateLine(p, q), 0, p.DistanceTo(q), *corners[first], *corners[second]);
    }
    return {edge, static_cast<short>(a < b ? 1 : -1)};
  };

  QRVShell* shell = body->CreateShell();
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      QRVMathVector n;
      n = axis == 0 ? QRVMathI : axis == 1 ? QRVMathJ : QRVMathK;
      // On the low side +axis points into the box, on the high side -axis does.
      const QRVMathVector inward = side ? -n : n;
      // The shell applies o once more, and o * o = 1 brings the normal back to inward; this needs
      // o to be 1 or -1.
      const QRVMathVector own = o * inward;
      // The other two axes in the order that runs counter-clockwise about +axis.
      const int b = (axis + 1) % 3, c = (axis + 2) % 3;
      std::array<int, 4> loopCorners;
      const std::array<std::pair<int, int>, 4> square = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
      for (int corner = 0; corner < 4; ++corner) {
        std::array<int, 3> bits;
        bits[axis] = side;
        bits[b] = square[corner].first;
        bits[c] = square[corner].second;
        loopCorners[corner] = index(bits[0], bits[1], bits[2]);
      }
      // The square runs counter-clockwise about +axis, so a normal the other way needs it
      // reversed. With o = 1 the low z face runs 0, 1, 3, 2 and the high one 6, 7, 5, 4.
      if (own * n < 0) std::reverse(loopCorners.begin(), loopCorners.end());
      QRVLoop* loop = body->CreateLoop();
      for (int corner = 0; corner < 4; ++corner) {
        const auto [edge, sign] = edgeBetween(loopCorners[corner], loopCorners[(corner + 1) % 4]);
        loop->AddCell(*edge, sign);
      }
      const QRVMathPoint origin = corners[loopCorners[0]]->GetMathPoint();
      QRVFace* face = body->CreateFace();
      // The plane's normal carries s and the face's sign is s, so the two cancel and the face
      // keeps its own normal for either s.
      face->SetSurface(*factory.CreatePlane(QRVMathPlane(origin, s * own)), s);
      face->AddLoop(*loop);
      shell->AddCell(*face, o);
    }
  QRVVolume* volume = body->CreateVolume();
  volume->AddShell(*shell);
  QRVLump* lump = body->CreateLump();
  lump->AddCell(*volume, 1);
  body->AddDomain(*lump);
  return body;
}

// Needs at least one point, and neighbouring points must differ, as equal ones give no line. A
// point that comes back later gets a vertex of its own, so the wire stays open even if it ends
// where it began.
QRVWire* Polyline(QRVBody& body, const std::vector<QRVMathPoint>& points) {
  QRVWire* wire = body.CreateWire();
  QRVVertex* previous = body.CreateVertex(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    QRVVertex* next = body.CreateVertex(points[i]);
    QRVLine* line = body.GetFactory()->CreateLine(points[i - 1], points[i]);
    wire->AddCell(*MakeEdge(body, *line, 0, points[i - 1].DistanceTo(points[i]), *previous, *next), 1);
    previous = next;
  }
  body.AddDomain(*wire);
  return wire;
}

QRVWire* CircleWire(QRVBody& body, const QRVMathPlane& plane, double radius) {
  QRVCircle* circle = body.GetFactory()->CreateCircle(plane, radius);
  QRVVertex* start = body.CreateVertex(circle->Eval(0));
  QRVVertex* half = body.CreateVertex(circle->Eval(QRVPI));
  QRVWire* wire = body.CreateWire();
  wire->AddCell(*MakeEdge(body, *circle, 0, QRVPI, *start, *half), 1);
  // Ending on the start vertex itself, not on a new one at the same place, is what closes the
  // wire.
  wire->AddCell(*MakeEdge(body, *circle, QRVPI, 2 * QRVPI, *half, *start), 1);
  body.AddDomain(*wire);
  return wire;
}

QRVBody* SkinOf(QRVGeoFactory& factory, QRVFace& face) {
  QRVBody* skin = factory.CreateBody();
  QRVShell* shell = skin->CreateShell();
  // The face is shared, not copied: its edges bound one face in the skin and still two in the
  // solid it came from.
  shell->AddCell(face, 1);
  skin->AddDomain(*shell);
  return skin;
}

// Measures to each face's bounding box, not to its surface. On the plate, (50, 30, 0) is 2 from
// the top and 30 or more from the sides, so the bottom wins. A body without faces gives null.
QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point) {
  QRVFace* nearest = nullptr;
  double best = QRVMathInfinite;
  for (QRVCell* cell : body.GetAllCells(2)) {
    const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
    // On a tie, as for a point on a shared edge, the face met first in the body's walk stays.
    if (distance < best) best = distance, nearest = static_cast<QRVFace*>(cell);
  }
  return nearest;
}
