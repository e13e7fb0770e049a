// The base of the cut-face operators: where a cutting wire ends at a vertex lying inside the support, a
// cut face gives the end of the cut its shape. It rebuilds the shells of the surface body that are
// concerned (CreateNewShells, the variant's own), puts them together with the unchanged shells and the
// wires that must survive, writes the cutting journal from the old surface body to the new one, and
// carries the lying-on edges and the vertices lying inside over to the new body so that the pipeline can
// go on with the next vertex.
//
// Calling order: construct with the factory, a top data whose journal receives the orders, the solid,
// the current surface body, the current lying-on edges and vertices lying inside (and the variant's own
// inputs); freeze mode off; Run; on success GetResult (the new surface body) and GetCuttingEdges (copies
// of the updated lists); delete the operator.
//
// The base has no operator identifier and no loader: only its concrete variants do.
#pragma once

#include "QRVSmCuttingCellOperator.h"
#include "QRVSmVertexLyingOnInside.h"

class QRV_EXPORT QRVSmCuttingFace : public QRVSmCuttingCellOperator {
 public:
  QRVSmCuttingFace(QRVGeoFactory* factory, QRVTopData& topData);
  // Both lists are copied (pointers); their items stay the caller's.
  QRVSmCuttingFace(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                   const QRVListPtrQRVSmVertexLyingOnInside& vertices);
  ~QRVSmCuttingFace() override;

  void SetLyingOnVertices(const QRVListPtrQRVSmVertexLyingOnInside& vertices) { _vertices = vertices; }
  void GetLyingOnVertices(QRVListPtrQRVSmVertexLyingOnInside& vertices) const { vertices = _vertices; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // After the cutting-cell values: the count of input vertices lying inside, then each record (an empty
  // entry as a single short 0).
  void WriteInputValues(QRVKBWStream& stream) override;
  // Reads the records of every kind (codes 1 to 4, 0 an empty entry); another code fails the load.
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  int RunOperator() override;

  // ---- What a variant decides. Given the shells of the surface body: the shells that replace some of
  // them and those that stay as they are.
  virtual HRESULT CreateNewShells(const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                                  QRVListPtrQRVDomain& unchangedShells) = 0;
  // A negative code forbids the cutting wire that CreateWireOnSplitFace would make. Default: 0.
  virtual HRESULT AllowedVertexOnLyingEdges(QRVBody* body, QRVEdge* edge, QRVKBWJournalList* journal,
                                            const QRVListPtrQRVCell& newLyingEdges);

  // ---- The state a variant fills during CreateNewShells.
  // The orders from the surface body to the new shape; variants insert their partial journals into it.
  QRVKBWJournalList* GetCuttingJournal() const { return _cuttingJournal; }
  // A wire the result carries besides the shells; releases the previous one, then takes both (the items
  // of the list become the operator's).
  void SetNewWire(QRVBody* wire, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  void GetNewWire(QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const;
  void SetAddWires(QRVBody* wires, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  void GetAddWires(QRVBody*& wires, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const;
  // An old lying edge and the cell that replaces it, followed in place of the journal.
  void AppendLyingCells(QRVCell* oldCell, QRVCell* newCell);
  // A vertex whose lying-inside records are dropped from the results.
  void AppendNotLyingVertex(QRVVertex* vertex);
  // Wires of the surface body that the new shape drops (their edges get a deletion order), and wires
  // that the variant replaces (neither kept nor deleted here).
  void AppendRemoveWires(QRVDomain* wire);
  void AppendModifWires(QRVDomain* wire);
  // The domains of the body join the body of the replacing wires, made at the first call.
  void AppendNewModifWires(QRVBody* wires);
  void RemoveNewWire();
  void RemoveAddWires();
  void RemoveModifyWires();
  // 1 when "SmCuttingShapeAssemble" is defined, read once per process.
  int IsAssembleShape() const;

  // ---- The new shape.
  HRESULT CreateNewShape(QRVBody* surface, QRVBody*& newBody);
  // False when one of the wire's extremities bounds several cells of the surface body and is missing
  // from the new body; false too for a domain that is not a wire, or without a new body.
  unsigned char IsWireStillAttachToBody(QRVDomain* wire, QRVBody* surface, QRVBody* newBody) const;
  HRESULT GetBodyShellAndWires(QRVBody* body, QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& wires) const;
  // The start and end vertices of every wire of the body.
  HRESULT GetBodyWiresVertices(QRVBody* body, QRVListPtrQRVCell& vertices) const;

  // ---- The lists carried over to the new body.
  HRESULT UpdateList(QRVKBWJournalList* journal, QRVBody* newBody, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                     QRVListPtrQRVSmVertexLyingOnInside& vertices);
  // The edges of the lying-on edges; E_FAIL when an entry was empty.
  HRESULT GetLyingEdges(const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVListPtrQRVCell& edges) const;
  // The image of each edge: its declared substitute, else its first last edge image in the journal.
  HRESULT FindNewEdges(QRVKBWJournalList* journal, const QRVListPtrQRVCell& edges,
                       QRVListPtrQRVCell& images) const;
  HRESULT FindNewEdges(QRVKBWJournalList* journal, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                       QRVListPtrQRVCell& edges, QRVListPtrQRVCell& images) const;
  // The wires of the new body holding none of the lying-on edges, where each meets the shells and the
  // signed side it takes there.
  HRESULT GetNewWiresBody(QRVBody* newBody, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                          QRVListPtrQRVWire& wires, QRVListPtrQRVVertex& attachVertices,
                          QRVRawCollint& attachOrientations) const;
  HRESULT UpdateWireLyingEdges(QRVKBWJournalList* journal, const QRVListPtrQRVSmLyingOnEdge& wireLyingOnEdges,
                               const QRVListPtrQRVWire& wires, const QRVRawCollint& attachOrientations) const;
  HRESULT UpdateVerticesList(const QRVListPtrQRVCell& oldEdges, const QRVListPtrQRVCell& newEdges,
                             const QRVListPtrQRVWire& wires, const QRVListPtrQRVVertex& attachVertices,
                             QRVListPtrQRVSmVertexLyingOnInside& vertices,
                             const QRVListPtrQRVSmLyingOnEdge& wireLyingOnEdges);
  // Moves the record to the new vertex, or to the far end of the new wire attached there; the record
  // may be replaced by one of another kind, or deleted (null) when the far end lies on a side face.
  HRESULT UpdateVertexLying(QRVVertex* vertex, QRVEdge* edge, QRVSmVertexLyingOnInside*& record,
                            const QRVListPtrQRVWire& wires, const QRVListPtrQRVVertex& attachVertices,
                            const QRVListPtrQRVSmLyingOnEdge& wireLyingOnEdges);
  HRESULT GetSupportCell(const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVCell* edge, QRVCell*& cell) const;

  // ---- Journal orders.
  HRESULT ReportCreation(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells) const;
  HRESULT AddModifOrderInJournal(QRVKBWJournalList* journal, const QRVListPtrQRVCell& oldCells,
                                 const QRVListPtrQRVCell& newCells) const;
  HRESULT AddModifOrderInJournal(QRVKBWJournalList* journal, QRVCell* oldCell,
                                 const QRVListPtrQRVCell& newCells) const;
  // Modifications along a rebuilt chain of edges, from its start; new edges left over are created.
  HRESULT AddModifForNewEdges(QRVKBWJournalList* journal, const QRVListPtrQRVCell& oldEdges,
                              const QRVListPtrQRVCell& newEdges) const;
  // The free extremities of a chain of edges.
  HRESULT GetStartVertices(const QRVListPtrQRVCell& edges, QRVVertex*& first, QRVVertex*& last) const;
  HRESULT GetNewVertices(const QRVListPtrQRVCell& edges, QRVVertex* a, QRVVertex* b, QRVVertex*& nearA,
                         QRVVertex*& nearB) const;
  HRESULT AddShapeModifOrderInJournal(QRVKBWJournalList* local, QRVKBWJournalList* target,
                                      QRVBody* body) const;
  HRESULT AddWiresDeleteOrder(QRVKBWJournalList* journal, const QRVListPtrQRVDomain& wires) const;
  // Switches off the deletion orders of the cells, nested journals included.
  HRESULT RemoveDeletedOrderOnCell(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells) const;
  // Creations of the wire's edges, numbered from its attached end, and of its free extremities.
  HRESULT CreateOrderForNewWire(QRVKBWJournalList* journal, QRVBody* body, QRVDomain* wire) const;
  HRESULT FindFirst(QRVKBWJournalList* journal, QRVCell* cell, QRVCell*& first) const;
  HRESULT FindReplaceCells(QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& unused,
                           const QRVListPtrQRVCell& candidates, QRVListPtrQRVCell& replaced,
                           QRVListPtrQRVCell& replacing, QRVListPtrQRVCell& created) const;
  HRESULT UpdateReplaceEdges(QRVKBWJournalList* journal, QRVCell* oldFace, QRVCell* newFace,
                             const QRVListPtrQRVCell& otherFaces, const QRVListPtrQRVCell& replaced,
                             const QRVListPtrQRVCell& replacing, const QRVListPtrQRVCell& created,
                             QRVListPtrQRVCell& oldCells, QRVListPtrQRVCell& newCells,
                             QRVListPtrQRVCell& createdCells) const;

  // ---- Loops, faces and wires.
  unsigned char IsCellInFace(QRVCell* face, QRVCell* cell) const;
  HRESULT GetFacesInShell(QRVCell* cell, QRVDomain* shell, QRVListPtrQRVCell& faces,
                          QRVRawCollint& orientations, QRVListPtrQRVCell& borderEdges,
                          QRVListPtrQRVCell& otherFaces, QRVRawCollint& otherOrientations) const;
  HRESULT ExplodeShellDomain(QRVDomain* shell, QRVCell* cell, QRVListPtrQRVCell& borderEdges,
                             QRVBody*& facesBody, QRVBody*& otherFacesBody) const;
  // Walks the loop from the edge on the side of the vertex up to the next stop edge.
  HRESULT GetEdgesDomain(QRVDomain* loop, QRVVertex* vertex, const QRVListPtrQRVCell& stopEdges,
                         QRVEdge* edge, QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                         QRVRawCollint& remainingOrientations, QRVCell*& first, QRVVertex*& common,
                         QRVCell*& last, QRVCell*& stop) const;
  HRESULT GetLastCellNegativeSide(QRVDomain* loop, int position, const QRVListPtrQRVCell& stopEdges,
                                  QRVCell* endEdge, QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                                  QRVRawCollint& remainingOrientations, QRVCell*& last, QRVCell*& stop) const;
  HRESULT GetLastCellPositiveSide(QRVDomain* loop, int position, const QRVListPtrQRVCell& stopEdges,
                                  QRVCell* endEdge, QRVListPtrQRVCell& walked, QRVListPtrQRVCell& remaining,
                                  QRVRawCollint& remainingOrientations, QRVCell*& last, QRVCell*& stop) const;
  // The cell and the lying edges next to it in its loop, on both sides.
  HRESULT GetNeighbourLyingEdges(QRVDomain* domain, QRVCell* cell, const QRVListPtrQRVCell& lyingEdges,
                                 QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const;
  // Where a lying edge was shortened: the new vertex, the old edge and the direction towards the part cut
  // away.
  HRESULT GetLyingEdgesToSplit(const QRVListPtrQRVCell& oldEdges, const QRVListPtrQRVCell& newEdges,
                               QRVVertex*& vertex, QRVCell*& cell, QRVMathVector& direction) const;
  HRESULT CreateCuttingWire(QRVDomain* shell, QRVBody* body, QRVVertex* vertex, QRVCell* cell,
                            const QRVMathVector& direction, const QRVListPtrQRVCell& lyingEdges,
                            QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT CreateWireOnSplitFace(QRVKBWJournalList* journal, QRVDomain* shell, QRVBody* splitBody,
                                QRVBody* facesBody, QRVEdge* edge, const QRVListPtrQRVCell& lyingEdges,
                                QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  HRESULT CheckVertexOnLyingEdges(QRVBody* body, QRVEdge* edge, QRVVertex* vertex, QRVKBWJournalList* journal,
                                  const QRVListPtrQRVCell& newLyingEdges) const;
  HRESULT SplitSurface(QRVTopData& topData, QRVBody* body, QRVBody* splitting, QRVCell* cell,
                       QRVBody*& result) const;
  using QRVSmInternalTopoOperator::AssembleBodies;
  HRESULT AssembleBodies(const QRVListPtrQRVBody& bodies, QRVKBWJournalList* journal, QRVBody*& result) const;
  HRESULT AssembleNewLoopFace(QRVBody* extremity, const QRVListPtrQRVCell& cells,
                              const QRVRawCollint& orientations, QRVKBWJournalList* journal,
                              QRVBody*& result) const;
  using QRVSmInternalTopoOperator::CreateFace;
  // A face on the surface of the surface body bounded by the loop.
  HRESULT CreateFace(QRVBody* loop, QRVBody* surface, QRVKBWJournalList* journal, QRVBody*& face) const;
  HRESULT ReplaceFaceLoop(QRVKBWJournalList* journal, QRVBody* faceBody, QRVCell* oldFace, QRVBody* extremity,
                          short faceOrientation, const QRVListPtrQRVCell& replacedCells,
                          const QRVListPtrQRVCell& keptCells, const QRVRawCollint& keptOrientations,
                          const QRVListPtrQRVCell& otherFaces, const QRVRawCollint& otherOrientations,
                          QRVBody*& result) const;
  // Corner wires of a closed end: on the support only, or on both skins.
  HRESULT CreateClosedWireOnShape(QRVTopData& topData, double thickness, QRVVertex* vertex, QRVBody* support,
                                  QRVEdge* supportEdge, QRVBody* inter, QRVEdge* interEdge, QRVBody*& wire);
  HRESULT CreateClosedWires(QRVTopData& topData, double thickness, QRVVertex* vertex, QRVBody* support,
                            QRVEdge* supportEdge, QRVBody* inter, QRVEdge* interEdge, QRVBody*& supportWire,
                            QRVBody*& interWire);
  // Corner wires of a flat joint.
  HRESULT CreateFlatJointWireOnShape(QRVTopData& topData, double thickness, QRVVertex* vertex,
                                     QRVBody* support, QRVEdge* supportEdge, double supportKFactor,
                                     QRVBody* inter, QRVEdge* interEdge, double interKFactor,
                                     const QRVListPtrQRVEdge& lyingEdges, QRVBody*& wire);
  HRESULT CreateFlatJointWires(QRVTopData& topData, double thickness, QRVVertex* vertex, QRVBody* support,
                               QRVEdge* supportEdge, double supportKFactor, QRVBody* inter,
                               QRVEdge* interEdge, double interKFactor, const QRVListPtrQRVEdge& lyingEdges,
                               QRVBody*& supportWire, QRVBody*& interWire);
  // Takes the first edge of the list at the vertex out of it.
  HRESULT ExtractEdgeFromList(QRVListPtrQRVCell& cells, QRVVertex* vertex, QRVEdge*& edge,
                              QRVVertex*& other) const;
  // The other end of the wire from the vertex, and the wire's edge there.
  HRESULT GetEndWireVertex(QRVDomain* wire, QRVVertex* vertex, QRVEdge*& edge, QRVVertex*& other) const;
  HRESULT GetSupportCells(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& cells, QRVCell* excluded,
                          QRVCell*& first) const;
  HRESULT ChangeCellsInBody(QRVBody* body, QRVBody* second, const QRVListPtrQRVCell& cells,
                            QRVKBWJournalList* journal, QRVBody*& result) const;

 private:
  // 1 when "SMFLATJOINTWIRE" is defined, read once per process.
  int IsFlatJointWithWire() const;
  void ResetRunState();
  void ReleaseWire(QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges);
  void ReplaceWire(QRVBody*& wire, QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, QRVBody* newWire,
                   const QRVListPtrQRVSmLyingOnEdge& newLyingOnEdges);

  QRVKBWJournalList* _cuttingJournal = nullptr;
  QRVBody* _newWire = nullptr;
  QRVListPtrQRVSmLyingOnEdge _newWireLyingOnEdges;
  QRVBody* _addWires = nullptr;
  QRVListPtrQRVSmLyingOnEdge _addWiresLyingOnEdges;
  QRVListPtrQRVSmVertexLyingOnInside _vertices;
  QRVListPtrQRVCell _oldLyingCells;
  QRVListPtrQRVCell _newLyingCells;
  QRVListPtrQRVVertex _notLyingVertices;
  QRVListPtrQRVDomain _removeWires;
  QRVListPtrQRVDomain _modifyWires;
  QRVBody* _newModifiedWires = nullptr;
};
