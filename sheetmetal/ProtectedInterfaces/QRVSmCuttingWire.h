// The cutting wires of the cutting-wire pipeline. Each builds one wire body on a support made of faces of
// the thick sheet, imprints it into the surface body, and reports the imprinted edges as lying-on edges
// with their sides, and the wire ends left inside the support as new vertices lying inside, from which
// the next wire or cut face starts.
//
// QRVSmCuttingWire does the imprint and the reporting for every kind; QRVSmCuttingWireSingle is the frame
// of the wires that leave one vertex of the skin in one cutting direction, optionally towards a second
// vertex, the connection. None of the cells they reference is owned.
#pragma once

#include "QRVSmCuttingCellOperator.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

class QRV_EXPORT QRVSmCuttingWire : public QRVSmCuttingCellOperator {
 public:
  QRVSmCuttingWire(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWire(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  ~QRVSmCuttingWire() override;

  // The cells adjacent to the cell in the body (the thick sheet by default), or, when there are none,
  // those adjacent to the cell of the body on which it lies.
  HRESULT GetSupportsCell(QRVCell* cell, QRVListPtrQRVCell& cells, QRVBody* body = nullptr) const;
  // True when the vertex lies on side faces of the thick sheet; the first support cell and the edges on
  // which it lies.
  bool IsVertexLyingOnSide(QRVVertex* vertex, QRVCell*& support, QRVListPtrQRVCell& edges) const;
  // The first edge of the list connected to the vertex, its position, its other vertex and the opposite
  // of the connection sense.
  HRESULT GetPositionRefEdge(QRVVertex* vertex, const QRVListPtrQRVCell& edges, QRVVertex*& other,
                             int& position, int& sense) const;
  // Among the thick sheet's edges at the vertex, other than the current one, the first that bounds some
  // but not all of the faces; with the last of its faces found there, and whether it, or any edge looked
  // at, also bounds a side face outside them.
  HRESULT GetNextEdge(QRVVertex* vertex, QRVCell* current, const QRVListPtrQRVCell& faces, QRVCell*& next,
                      QRVCell*& face, bool& nextBesideSide, bool& anyBesideSide) const;

 protected:
  int RunOperator() override;

  virtual HRESULT CreateNewVerticesLying(QRVBody* result, const QRVListPtrQRVCell& startVertices,
                                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                         QRVListPtrQRVSmVertexLyingOnInside& vertices);
  virtual HRESULT CreateWireBody(QRVBody*& wire, QRVBody*& support) = 0;
  virtual HRESULT GetAddVertexList(QRVListPtrQRVCell& vertices) = 0;
  virtual HRESULT CreateLyingOnEdges(QRVBody* support, const QRVListPtrQRVCell& startVertices,
                                     const QRVListPtrQRVCell& wireEdges,
                                     QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  virtual HRESULT UpdateWireEdgesAfterAdd(const QRVListPtrQRVCell& wireEdges, QRVKBWJournalList* journal,
                                          QRVListPtrQRVCell& images);

  // The start vertices as they stand in the surface body, each once.
  HRESULT FindVerticesOnFaces(const QRVListPtrQRVCell& startVertices, QRVListPtrQRVCell& vertices) const;
  // The wire domains of the result that the surface body does not have.
  HRESULT GetNewWires(QRVBody* result, QRVListPtrQRVDomain& wires) const;
  HRESULT InitLyingOnEdgesSupport(QRVBody* support, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const;
  HRESULT SetSupportEdge(QRVBody* support, QRVSmLyingOnEdge& lyingOnEdge, QRVCell*& cell) const;

 private:
  HRESULT Imprint(QRVBody*& result);
};

class QRV_EXPORT QRVSmCuttingWireSingle : public QRVSmCuttingWire {
 public:
  QRVSmCuttingWireSingle(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireSingle(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                         QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace);

  void SetCuttingDirection(const QRVMathDirection& direction) { _direction = direction; }
  void SetVertex(QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace) {
    _vertex = vertex, _edge = edge, _supportFace = supportFace;
  }
  void SetConnectCuttingDirection(const QRVMathDirection& direction) { _connectDirection = direction; }
  void SetConnectVertex(QRVVertex* vertex, QRVEdge* edge) { _connectVertex = vertex, _connectEdge = edge; }
  const QRVMathDirection& GetCuttingDirection() const { return _direction; }
  QRVVertex* GetSurfVertex() const { return _vertex; }
  QRVEdge* GetSurfEdge() const { return _edge; }
  QRVFace* GetSupportFace() const { return _supportFace; }
  const QRVMathDirection& GetConnectCuttingDirection() const { return _connectDirection; }
  QRVVertex* GetConnectSurfVertex() const { return _connectVertex; }
  QRVEdge* GetConnectSurfEdge() const { return _connectEdge; }

  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  HRESULT CreateNewVerticesLying(QRVBody* result, const QRVListPtrQRVCell& startVertices,
                                 const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                 QRVListPtrQRVSmVertexLyingOnInside& vertices) override;
  // For each new wire with exactly one end among the start vertices: a vertex lying inside the support at
  // its other end, unless that end lies on a side of the sheet.
  HRESULT CheckNewWiresExtremities(const QRVListPtrQRVDomain& wires, const QRVListPtrQRVCell& starts,
                                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                   QRVListPtrQRVSmVertexLyingOnInside& vertices);
  HRESULT CreateWireBody(QRVBody*& wire, QRVBody*& support) override;
  HRESULT GetAddVertexList(QRVListPtrQRVCell& vertices) override;

  virtual HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                                    const QRVMathDirection& direction, QRVBody*& wire) = 0;
  virtual HRESULT GetNewInternalVertexCuttingDir(QRVCell* wireEdge, QRVVertex* vertex, QRVCell* support,
                                                 QRVMathDirection& direction) = 0;
  virtual HRESULT GetWireDirection(QRVMathDirection& direction) = 0;
  virtual HRESULT CreateSupportBody(QRVBody*& support) = 0;
  // Creation orders for both ends and every edge of each wire, numbered from the end at the vertex.
  HRESULT InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire);

  // A unit vector, (1, 0, 0) for a null one.
  static QRVMathDirection UnitOrX(const QRVMathVector& vector);

 private:
  QRVMathDirection _direction;
  QRVVertex* _vertex = nullptr;
  QRVEdge* _edge = nullptr;
  QRVFace* _supportFace = nullptr;
  QRVMathDirection _connectDirection{1, 0, 0};
  QRVVertex* _connectVertex = nullptr;
  QRVEdge* _connectEdge = nullptr;
};
