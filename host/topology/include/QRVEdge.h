// An edge: two distinct vertices, a parameter range and an edge curve, with its sign on that curve. No
// edge is closed, a seam or degenerate: a full circle is two half arcs on one curve.
#pragma once

#include "QRVCell.h"
#include "QRVGeoParams.h"

class QRVEdgeCurve;
class QRVPCurve;
class QRVSurface;

class QRV_EXPORT QRVEdge : public QRVCell {
  QRV_CLASS(QRVEdge, QRVCell)
 public:
  enum Side { Start = 1, End = -1 };
  static constexpr double SharpnessTolerance = 0.0087266463;
  enum Sharpness { Sharp = 1, Smooth = 2 };

  explicit QRVEdge(QRVGeoFactory& factory);
  unsigned int GetTypeCode() const override { return QRVTypeCode::Edge; }
  int GetDimension() const override { return 1; }

  // Side 1 is the start vertex, -1 the end one.
  QRVVertex* GetVertex(int side) const { return side == End ? _end : _start; }
  void GetVertices(QRVVertex*& start, QRVVertex*& end) const { start = _start, end = _end; }
  // The parameter on the curve at the start (1) or end (-1) vertex.
  QRVCrvParam GetParam(int side) const;
  QRVMathPoint GetPointAt(int side) const;
  QRVEdgeCurve* GetEdgeCurve(short* sign = nullptr) const;
  // The sign on the curve: 1 when it runs with rising parameter.
  short GetSign() const { return _sign; }
  // From low to high, whatever the sign.
  void GetParamRange(QRVCrvParam& low, QRVCrvParam& high) const { low = _low, high = _high; }
  QRVCrvLimits GetParamRange() const { return {_low, _high}; }
  double GetLength() const;
  // A unit vector from start vertex to end vertex.
  QRVMathDirection GetTangent(const QRVCrvParam& param) const;
  QRVMathPoint GetOwnPoint() const override;
  void GetBoundingBox(QRVMathBox& box) const override;
  using QRVCell::GetBoundingBox;

  // The p-curve on a face's surface, with its range and its sense relative to the edge (not to a loop).
  // Made on first need. The side argument of callers is ignored.
  QRVPCurve* GetPCurve(const QRVFace& face, QRVCrvLimits* range = nullptr, short* sense = nullptr,
                       int side = 0) const;
  QRVPCurve* GetPCurve(QRVSurface& surface, QRVCrvLimits* range = nullptr, short* sense = nullptr) const;
  // One p-curve for each face of the body that it bounds.
  QRVList<QRVPCurve*> GetCurvesOnBody(const QRVBody* body) const;

  // Sharp (1) or smooth (2) between the two faces it bounds in the shell or body; 0 when it does not
  // bound two faces there.
  int GetSharpness(const QRVBody* body, double tolerance = SharpnessTolerance) const;
  // 1 convex, -1 concave, 0 smooth between two faces that it bounds in the shell: convex when the
  // direction from the edge into the second face has a positive product with N of the first.
  int GetConvexity(const QRVShell* shell, const QRVFace* first, const QRVFace* second) const;

  // Edits in place.
  void SetEdgeCurve(QRVEdgeCurve& curve, short sign);
  // Bounds it at side 1 (start) or -1 (end) by the vertex, at that parameter of the curve.
  void SetVertex(int side, QRVVertex& vertex, const QRVCrvParam& param);
  // Takes the vertex off; another may be put, leaving a gap of about the resolution.
  void DetachVertex(int side);

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;
  void Empty() override;

 private:
  QRVVertex* _start = nullptr;
  QRVVertex* _end = nullptr;
  QRVEdgeCurve* _curve = nullptr;
  short _sign = 1;
  QRVCrvParam _low, _high;
};

// The parameter of the point's foot on the edge's curve, on the turn of a periodic curve that falls in
// the edge's range, or, for a foot beyond the range, on the turn that brings it nearer an end. On a curve
// other than a line or a circle, the foot is the nearest point of the range, an end of it included.
QRV_EXPORT double QRVParamOnEdge(const QRVEdge& edge, const QRVMathPoint& point);
// The parameter of the edge's point nearest the point: that foot, held within the edge's range. A point
// beyond an end of an arc has its foot at that end, on whichever side of the curve's seam the arc lies.
QRV_EXPORT QRVCrvParam QRVFootOnEdge(const QRVEdge& edge, const QRVMathPoint& point);

QRV_HANDLE(QRVEdge);
QRV_LIST_PTR(QRVEdge);
