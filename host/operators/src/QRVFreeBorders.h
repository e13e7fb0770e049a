// The free borders of shells: the edges that bound exactly one face of their shell, each signed so that the
// shell lies on its left, and their chains into wires.
#pragma once

#include <vector>

#include "QRVCellBuild.h"

struct QRVBorderEdge {
  QRVEdge* edge;
  short sign;  // the running sense that has the shell on the left: sign in the loop x sign in the shell
  QRVFace* face;
};

// In the order of the walk, over the shells of the body, or that one shell.
std::vector<QRVBorderEdge> QRVFreeBorderEdges(const QRVBody& body, const QRVDomain* shell = nullptr);
// Chains the border edges end to start. Where several go on from one vertex, the one of the same face is
// taken, else the first.
std::vector<std::vector<QRVBorderEdge>> QRVChainBorders(const std::vector<QRVBorderEdge>& edges);
