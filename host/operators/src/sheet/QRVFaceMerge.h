// Merges of faces and of edges, for the trim's simplification and the simplifier. Nothing is edited: a
// merged face is a new face on the surface object of the first of its parts, traced from their loops
// less the edges they share, and a joined edge is a new edge on the curve of the first of its parts.
#pragma once

#include <vector>

#include "QRVLoopTracer.h"

// The one face that the faces make together on the surface with that sign, or null when they do not
// make exactly one.
QRVFace* QRVMergeFaces(QRVBody& maker, const std::vector<QRVFace*>& faces, QRVSurface& surface, short sign);

// Whether the two faces can be one: the same point set and the same oriented normal at a point of the
// first. Faces on one surface object always can.
bool QRVCanMerge(const QRVFace& first, short firstSign, const QRVFace& second, short secondSign);

// Two edges that meet at a vertex and continue each other on one line or one circle.
bool QRVContinues(const QRVEdge& first, const QRVEdge& second);

// Among the faces, joins the edges that continue each other through a vertex that bounds nothing else,
// between the same two faces, so that vertex goes; a full turn is never closed. With a list of vertices,
// only those may go. Faces that hold a joined edge are replaced by new ones; `replaced` gives each old
// face and its new form.
void QRVJoinEdges(QRVBody& maker, std::vector<QRVSignedFace>& faces,
                  std::vector<std::pair<QRVFace*, QRVFace*>>& replaced,
                  const std::vector<const QRVVertex*>* only = nullptr);
