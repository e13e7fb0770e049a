// Where a curve meets the borders of faces, and the stretches of it that lie within them. Every result
// on a support is cut where it meets an edge of that support, so these are the cuts of all operators
// that lay curves on faces.
#pragma once

#include "QRVOperatorKit.h"

struct QRVStretch {
  double low, high;
};

// A curve cut into stretches. A closed curve may come back on a curve of its own that starts at its
// first cut, so that every stretch lies within one turn.
struct QRVCutCurve {
  Handle(Geom_Curve) curve;
  std::vector<QRVStretch> stretches;
};

// The parameters within [low, high] at which the curve meets an edge or a vertex of the faces, sorted,
// each once.
std::vector<double> QRVBorderCrossings(const Handle(Geom_Curve) & curve, double low, double high,
                                       const std::vector<const QRVSupportFace*>& faces);

// The curve between low and high, cut at the borders of the faces, keeping the stretches whose middle
// the test accepts. A closed curve over a whole turn that nothing cuts comes in two halves.
QRVCutCurve QRVCutAtBorders(const Handle(Geom_Curve) & curve, double low, double high,
                            const std::vector<const QRVSupportFace*>& faces,
                            const std::function<bool(const QRVMathPoint&)>& keep);

// What the ends of a range are: the curve's own ends, as an edge's, or bounds that only cover a region,
// as a line's over a box.
enum class QRVRangeEnds { Own, Bounds };

// The stretches that lie in every one of the faces.
QRVCutCurve QRVClipToFaces(const Handle(Geom_Curve) & curve, double low, double high,
                           const std::vector<const QRVSupportFace*>& faces, QRVRangeEnds ends);
// The same for a range whose two ends are of different kinds, as a curve's image that runs from a
// region's bound to the image of the curve's end.
QRVCutCurve QRVClipToFaces(const Handle(Geom_Curve) & curve, double low, double high,
                           const std::vector<const QRVSupportFace*>& faces, QRVRangeEnds lowEnd,
                           QRVRangeEnds highEnd);

// The range of an unbounded curve (a line) that covers a box, with a margin of the resolution; the
// curve's own range otherwise.
void QRVRangeOver(const Handle(Geom_Curve) & curve, const QRVMathBox& box, double& low, double& high);
