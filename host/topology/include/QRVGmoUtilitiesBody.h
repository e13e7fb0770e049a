// Services on bodies of wires.
#pragma once

#include "QRVBody.h"
#include "QRVMathPlane.h"

class QRV_EXPORT QRVGmoUtilitiesBody {
 public:
  enum Planarity { NotPlanar = 0, Planar = 1, Straight = 2 };
  // Whether the wires of the body lie in a plane, within the resolution. For a planar body the plane
  // has its origin at the first vertex and a normal about which a closed wire runs counter-clockwise;
  // for a straight one its first direction is the line, in the direction of travel.
  static int IsAPlanarWire(const QRVBody* body, QRVMathPlane& plane);
  // The unit tangent along the body's wire, in the direction of travel, at the vertex of the other body
  // (the next edge's, except at the end), or at the point of the wire nearest a point; and that point. A
  // vertex that is no vertex of the wire but lies on it within the resolution is taken at its foot.
  static HRESULT GetTangent(const QRVBody* wire, const QRVBody* vertex, QRVMathDirection& tangent,
                            QRVMathPoint& point);
  static HRESULT GetTangent(const QRVBody* wire, const QRVMathPoint& near, QRVMathDirection& tangent,
                            QRVMathPoint& point);
};
