// Disconnection: a disconnecting edge splits both skins and the side faces and removes nothing. Each
// piece along it takes the side it lies on, left (side 1, N x T) or right, so that the journal reports it
// with that side's order type and info.
#include "QRVTrimRun.h"

void QRVTrimRun::MarkDisconnections() {
  const QRVEdgeUses uses(_pieces);
  const auto mark = [&](const QRVEdge* edge, const QRVMathVector& left, const QRVTrimCut& cut,
                        QRVCell* from) {
    for (const QRVEdgeUses::Use& use : uses.Of(edge)) {
      if (_solidFaceOfPiece.at(use.face) == use.face) continue;
      QRVTrimOrigin& origin = _origins[use.face];
      if (origin.disconnection >= 0) continue;
      origin.kind = QRVTrimOrigin::Piece;
      origin.disconnection = cut.disconnection;
      origin.disconnectionSide =
          QRVInwards(*use.face, {const_cast<QRVEdge*>(edge), use.loopSign}) * left > 0 ? 0 : 1;
      origin.shapeCell = from;
    }
  };
  for (const QRVTrimCut& cut : _cuts) {
    if (cut.role != QRVTrimCut::Disconnect) continue;
    const EdgeImages& images = _edges.at(cut.shapeEdge);
    QRVTrimCut leftSide = cut;
    leftSide.side = 1;
    const QRVMathDirection left = KeptDirection(leftSide, QRVMidPoint(*cut.shapeEdge));
    mark(images.nearEdge, left, cut, cut.shapeEdge);
    for (QRVEdge* far : images.FarEdges()) mark(far, left, cut, cut.shapeEdge);
    // On a side face the left is that of the edge at the vertex where it ends.
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = cut.shapeEdge->GetVertex(side);
      const QRVTrimVertex& record = *_vertices.at(vertex);
      if (!record.thickness) continue;
      const QRVMathDirection normal =
          QRVOrientedNormal(*cut.nearFace, SignOf(*cut.nearFace), vertex->GetMathPoint());
      const QRVMathDirection there(normal ^ cut.shapeEdge->GetTangent(cut.shapeEdge->GetParam(side)));
      mark(record.thickness, there, cut, vertex);
    }
  }
}
