// Planar skins on z = 0 made of polygonal faces that share their edges and vertices, for the cut faces at
// a vertex: each face is given by its corners in turn (counter-clockwise about +z), each shell by its
// faces. Edges are found again by their two ends.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMathPlane.h"
#include "QRVVertex.h"

using Polygon = std::vector<std::pair<double, double>>;

class PolygonSkin {
 public:
  PolygonSkin(QRVGeoFactory& factory, const std::vector<std::vector<Polygon>>& shells)
      : _factory(factory), _body(factory.CreateBody()) {
    for (const std::vector<Polygon>& faces : shells) {
      QRVShell* shell = _body->CreateShell();
      for (const Polygon& corners : faces) shell->AddCell(*MakeFace(corners), 1);
      _body->AddDomain(*shell);
    }
  }

  QRVBody* Body() const { return _body; }
  QRVVertex* Vertex(double x, double y) const { return _vertices.at({x, y}); }
  QRVEdge* Edge(std::pair<double, double> a, std::pair<double, double> b) const {
    const auto found = _edges.find(a < b ? std::pair{a, b} : std::pair{b, a});
    return found == _edges.end() ? nullptr : found->second;
  }

 private:
  using Key = std::pair<double, double>;

  QRVVertex* VertexAt(const Key& at) {
    QRVVertex*& made = _vertices[at];
    if (!made) made = _body->CreateVertex({at.first, at.second, 0});
    return made;
  }
  // Edges run from their lower corner to their upper one, so that neighbouring faces share them.
  std::pair<QRVEdge*, short> EdgeBetween(const Key& from, const Key& to) {
    const bool forward = from < to;
    const Key start = forward ? from : to, end = forward ? to : from;
    QRVEdge*& made = _edges[{start, end}];
    if (!made) {
      QRVVertex *s = VertexAt(start), *e = VertexAt(end);
      const QRVMathPoint p = s->GetMathPoint(), q = e->GetMathPoint();
      made = _body->CreateEdge();
      made->SetEdgeCurve(*_factory.CreateEdgeCurve(*_factory.CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
      made->SetVertex(QRVEdge::Start, *s, 0);
      made->SetVertex(QRVEdge::End, *e, p.DistanceTo(q));
    }
    return {made, static_cast<short>(forward ? 1 : -1)};
  }
  QRVFace* MakeFace(const Polygon& corners) {
    QRVLoop* loop = _body->CreateLoop();
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const auto [edge, sign] = EdgeBetween(corners[k], corners[(k + 1) % corners.size()]);
      loop->AddCell(*edge, sign);
    }
    QRVFace* face = _body->CreateFace();
    face->SetSurface(*_factory.CreatePlane(QRVMathPlane({0, 0, 0}, QRVMathK)), 1);
    face->AddLoop(*loop);
    return face;
  }

  QRVGeoFactory& _factory;
  QRVBody* _body;
  std::map<Key, QRVVertex*> _vertices;
  std::map<std::pair<Key, Key>, QRVEdge*> _edges;
};
