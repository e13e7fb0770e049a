// The face ruled between an edge and its image across the thickness: a wall of a cut, or a side face of
// a thickened shell. Its loop is the near edge, the thickness edge at its end, the far edge and the
// thickness edge at its start; where the image shrank to a point there is no far edge and the face is a
// sector with three edges.
#pragma once

#include <vector>

#include "QRVSheetCells.h"

struct QRVRuling {
  QRVEdge* nearEdge;
  QRVEdge* farEdge;  // null when the image of the near edge is a point
  QRVEdge* atStart;  // from the near edge's start vertex to its image
  QRVEdge* atEnd;    // from the near edge's end vertex to its image
  // The far edge's pieces, in the near edge's direction, where it was cut; empty for the far edge whole.
  std::vector<QRVEdge*> farPieces = {};
};

// The face of that ruling whose oriented normal, with sign 1 in its shell, points along `inwards` at
// the near edge's middle. Its surface is the one given, or a new plane, cylinder, cone, extrusion or
// ruled spline.
QRVFace* QRVRuledFace(QRVBody& maker, const QRVRuling& ruling, const QRVMathVector& inwards,
                      QRVSurface* surface = nullptr);

// The sign on the surface that makes the own normal at the point point along the direction.
short QRVSignFor(const QRVSurface& surface, const QRVMathPoint& point, const QRVMathVector& direction);
// The half-edge's other vertex, from a vertex of the edge.
QRVVertex* QRVOtherVertex(const QRVEdge& edge, const QRVVertex& vertex);
