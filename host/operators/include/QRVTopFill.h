// Fills: faces bounded by given wires. On a known surface this is cell-graph work; otherwise the surface is
// found first: a plane, a ruled surface between two sides, a patch between four.
#pragma once

#include "QRVCell.h"
#include "QRVTopOperator.h"

class QRVSurface;

// The faces of the surface inside the closed wires, whichever way the wires run. The faces have the
// surface's normal and loops made of the input's own edges; nested contours alternate between outer loops
// and holes. Each face is created from its edges.
class QRV_EXPORT QRVShellFromClosedWire : public QRVTopOperator {
 public:
  QRVShellFromClosedWire(QRVGeoFactory* factory, QRVTopData* topData, const QRVListPtrQRVBody& wires,
                         QRVSurface* surface);

 protected:
  int RunOperator() override;
  QRVListPtrQRVBody _wires;
  QRVSurface* _surface;
};

QRV_EXPORT QRVShellFromClosedWire* QRVCreateShellFromClosedWire(QRVGeoFactory* factory, QRVTopData* topData,
                                                                const QRVListPtrQRVBody& wires,
                                                                QRVSurface* surface);

// The same on a surface it finds: the surface of a support face that holds the whole boundary, else the
// plane of the boundary. The type is accepted and ignored.
class QRV_EXPORT QRVTopologicalAutomaticFill : public QRVShellFromClosedWire {
 public:
  QRVTopologicalAutomaticFill(QRVGeoFactory* factory, QRVTopData* topData,
                              const QRVListPtrQRVBody& boundaries, const QRVListPtrQRVBody& supports,
                              int type = 0);

 protected:
  int RunOperator() override;

 private:
  QRVListPtrQRVBody _supports;
};

QRV_EXPORT QRVTopologicalAutomaticFill* QRVCreateTopologicalAutomaticFill(QRVGeoFactory* factory,
                                                                          QRVTopData* topData,
                                                                          const QRVListPtrQRVBody& boundaries,
                                                                          const QRVListPtrQRVBody& supports,
                                                                          int type = 0);

// One face on four sides taken in loop order, each of one edge, running either way and sharing no vertex
// with its neighbours: four new edges on the sides' curves, and a face on a true plane when the sides are
// coplanar, else on the patch that the four sides bound. Each edge is created from its side, and the face
// from all four.
class QRV_EXPORT QRVTopologicalFill : public QRVTopOperator {
 public:
  QRVTopologicalFill(QRVGeoFactory* factory, QRVTopData* topData, const QRVListPtrQRVBody& sides);

 protected:
  int RunOperator() override;

 private:
  QRVListPtrQRVBody _sides;
};

QRV_EXPORT QRVTopologicalFill* QRVCreateTopologicalFill(QRVGeoFactory* factory, QRVTopData* topData,
                                                        const QRVListPtrQRVBody& sides);

// A ruled skin between two open or two closed wires, start to start and edge by edge. Each pair of edges
// gives a face and a border edge on each input edge's curve, and each pair of vertices the edge across
// between them. A face is created from its two input edges, a border edge from its input edge, and an edge
// across from its two vertices.
//
// Each profile (1 the first wire, 2 the second) has a setting: 2, the default, pairs the wires edge by edge
// and refuses wires of different edge counts; 1 lets wires of different edge counts be joined, their
// points paired by relative arc length from the start: each wire is cut where the other has a vertex at a
// relative length that it has none at, and the pieces are paired in order. An edge across from a cut
// point is created from the vertex of the other wire and the edge that was cut. Wires of equal counts are
// paired edge by edge in either setting.
class QRV_EXPORT QRVTopBlend : public QRVTopOperator {
 public:
  enum ProfileMode { ByArcLength = 1, EdgeByEdge = 2 };
  QRVTopBlend(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first, QRVBody* second);
  // Profile 1 or 2; other profiles are left alone.
  void SetProfileMode(int profile, int mode) {
    if (profile == 1 || profile == 2) _profileModes[profile - 1] = mode;
  }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _first;
  QRVBody* _second;
  int _profileModes[2] = {EdgeByEdge, EdgeByEdge};
};

QRV_EXPORT QRVTopBlend* QRVCreateTopBlend(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* first,
                                          QRVBody* second);
