// The cutting wire that runs along the boundary of the support region of a vertex lying inside the
// support: the region is made of the support cells under the vertex's lying-on path, and the wire copies
// the region's boundary edges from the vertex to the next stop (another vertex of the list, or the cells
// where the path ends). The first and last edges are cut at the start and stop vertices along their
// cutting directions. All wires of one run go into one wire body, imprinted by the wire framework.
//
// The vertex records are referenced, not owned, except those that a replay read.
#pragma once

#include "QRVSmCuttingWire.h"

class QRV_EXPORT QRVSmCuttingWireBoundSupport : public QRVSmCuttingWire {
 public:
  QRVSmCuttingWireBoundSupport(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireBoundSupport(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                               const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                               const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                               const QRVListPtrQRVCell& impactedFaces);
  ~QRVSmCuttingWireBoundSupport() override;

  void SetVertexList(const QRVListPtrQRVSmVertexLyingOnInside& vertices) { _vertices = vertices; }

  void Dump(QRVKBWOutput& output) override;
  // The cutting-cell record, then the vertex count and each vertex's own record.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  HRESULT CreateWireBody(QRVBody*& wire, QRVBody*& support) override;
  HRESULT GetAddVertexList(QRVListPtrQRVCell& vertices) override;
  HRESULT CreateLyingOnEdges(QRVBody* support, const QRVListPtrQRVCell& startVertices,
                             const QRVListPtrQRVCell& wireEdges,
                             QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) override;
  HRESULT UpdateWireEdgesAfterAdd(const QRVListPtrQRVCell& wireEdges, QRVKBWJournalList* journal,
                                  QRVListPtrQRVCell& images) override;

  // What one walk along the boundary gathers, position by position.
  struct Walk {
    QRVListPtrQRVCell edges;  // boundary edges of the thick sheet
    QRVListPtrQRVCell faces;  // the support face beside each
    QRVRawCollint sides;
  };
  // Where a wire is cut: a vertex of the skin and the direction in which the wire leaves it.
  struct Split {
    QRVCell* edge = nullptr;  // the boundary edge it lies on
    QRVVertex* vertex = nullptr;
    QRVMathDirection direction;
  };

  // One wire for the vertex against the pending vertices: the wire edges in walk order, the walked edges
  // they copy position by position, and the position of the pending vertex that stops it (0 for none).
  HRESULT CreateBoundaryWire(QRVSmVertexLyingOnInside* vertex,
                             const QRVListPtrQRVSmVertexLyingOnInside& pending, QRVBody*& wire, Walk& walk,
                             QRVListPtrQRVCell& wireEdges, QRVListPtrQRVCell& region, int& stopIndex);
  HRESULT GetFirstEdge(QRVSmVertexLyingOnInside* vertex, int pathSide, QRVEdge*& edge, QRVVertex*& start,
                       QRVVertex*& end, int& edgeSide, Split& startSplit) const;
  // True when the stop vertex lies behind the vertex along its cutting direction, on the first edge.
  bool CheckSplitSide(QRVSmVertexLyingOnInside* vertex, QRVEdge* edge, QRVCell* supportFace,
                      QRVVertex* stop) const;
  HRESULT CreateBoundaryWireBody(const Walk& walk, const Split& startSplit, const Split& endSplit,
                                 bool closing, QRVBody*& wire, Walk& kept, QRVListPtrQRVCell& wireEdges);
  HRESULT CreateBoundWire(const QRVListPtrQRVCell& edges, QRVBody*& wire, QRVListPtrQRVCell& wireEdges);
  HRESULT SplitBoundEdge(QRVBody* wire, QRVCell* edge, const QRVMathDirection& direction, QRVVertex* vertex,
                         QRVBody*& split, QRVCell*& piece);
  HRESULT GetWireCell(QRVBody* wire, QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const;
  bool IsWireClose(QRVBody* wire) const;
  HRESULT InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVVertex* start,
                                     const QRVListPtrQRVCell& wireEdges) const;
  // The position (1-based) of the first pending vertex whose vertex cell is the vertex; 0 for none.
  int GetSameVertexInList(QRVVertex* vertex, const QRVListPtrQRVSmVertexLyingOnInside& pending) const;
  // Takes the support cell out of the region when every top or bottom face of the sheet around the edge
  // lies in it.
  void RemoveInternalSupport(QRVCell* edge, QRVCell* support, QRVListPtrQRVCell& region) const;
  void RemoveInternalSupportOnVertex(QRVSmVertexLyingOnInside* vertex, QRVCell* support,
                                     QRVListPtrQRVCell& region) const;

  // On-edge queries: a vertex-kind record lies on the edges of its support vertex, an edge-kind record on
  // its support edge, which also gives its vertex cell and cutting direction.
  bool IsVertexOnEdge(QRVSmVertexLyingOnInside* vertex, QRVCell* edge, Split* split = nullptr) const;
  // The first record of the list on the edge, with its position.
  QRVSmVertexLyingOnInside* IsVertexOnEdges(const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVCell* edge,
                                            int& position, Split* split = nullptr) const;
  // The stop test of a walk at an edge and its far vertex.
  bool IsShapeVertexOnEdgeSupport(QRVSmVertexLyingOnInside* stop, QRVCell* edge, QRVVertex* far,
                                  QRVVertex* finalVertex, QRVListPtrQRVCell& finalSupports,
                                  const QRVListPtrQRVSmVertexLyingOnInside& pending, int& position,
                                  Split& split) const;

 private:
  void CleanInternalList();
  void RemoveVerticesInput();

  QRVListPtrQRVSmVertexLyingOnInside _vertices;
  QRVListPtrQRVCell _addedVertices;
  QRVListPtrQRVCell _wireEdges;
  QRVRawCollint _sides;
  QRVListPtrQRVCell _supportEdges;
  QRVListPtrQRVCell _supportFaces;
};

extern "C" QRV_EXPORT QRVSmCuttingWireBoundSupport* QRVLoadQRVSmCuttingWireBound(QRVKBWStream& stream,
                                                                                 void* unused, short version);
