// A cutter turned into what the imprint cuts along: its wires edge by edge, the traces of its faces on the
// shells, and its lone vertices as points.
#pragma once

#include <vector>

#include "QRVImprint.h"

struct QRVCutter {
  std::vector<QRVCutPiece> pieces;
  std::vector<QRVCutPoint> points;
  bool IsEmpty() const { return pieces.empty() && points.empty(); }
};

namespace QRVSplitCutter {
// A cutting wire keeps its left, N x T, with T running along the wire. A cutting face keeps the side to
// which its oriented normal points: its trace is the intersection (shell, cutter), which runs along
// N(cutter) x N(shell) and so has that side on its left. Each trace edge comes from the cutting face that
// carries it.
QRVCutter Trace(QRVBody& shells, QRVBody& cutter);
// The wires of an intersection with the cutter as cut pieces, each from the cutter's face that carries it.
QRVCutter TraceOf(const QRVBody& intersection, const QRVBody& cutter);
}  // namespace QRVSplitCutter
