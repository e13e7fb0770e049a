// The base of the operators that fold or unfold faces of a sheet, the shape operator on one skin and the
// volume operator on the thick sheet: the faces to fold or unfold (param faces), cells with the map
// transformations that move them, and the side results of a run: cells to keep and to disconnect, removed
// cells, and the bodies, cutting edges and journals of the removed and created faces.
//
// Param faces and transformations are the caller's, except for an operator read from a replay record,
// which owns what it read. The remove cutting edges and the two journals are the operator's; their getters
// hand out copies that the caller deletes. A subclass gives Compute, which RunInternal runs once the
// previous results are cleared.
#pragma once

#include "QRVSmCXFoldUnfoldBaseOperator.h"
#include "QRVSmFoldUnfoldParamFace.h"

QRV_LIST_PTR(QRVSmFoldUnfoldParamFace);

class QRV_EXPORT QRVSmFoldUnfoldInternalOperator : public QRVSmCXFoldUnfoldBaseOperator {
 public:
  // For the replay loaders.
  QRVSmFoldUnfoldInternalOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmFoldUnfoldInternalOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& thickness,
                                  QRVBody* masterVolumeBody,
                                  const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                                  const QRVListPtrQRVCell& cells,
                                  const QRVListPtrQRVIMapTransformation& transformations);
  ~QRVSmFoldUnfoldInternalOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  void SetParamFaces(const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces);
  const QRVListPtrQRVSmFoldUnfoldParamFace& GetParamFaces() const { return _paramFaces; }
  void SetCellsAndTransformations(const QRVListPtrQRVCell& cells,
                                  const QRVListPtrQRVIMapTransformation& transformations);
  void GetCellsAndTransformations(QRVListPtrQRVCell& cells,
                                  QRVListPtrQRVIMapTransformation& transformations) const;
  void SetKeepAndDisconnectCells(const QRVListPtrQRVCell& keep, const QRVListPtrQRVCell& disconnect);
  void GetKeepAndDisconnectCells(QRVListPtrQRVCell& keep, QRVListPtrQRVCell& disconnect) const;
  void SetRemovedCells(const QRVListPtrQRVCell& cells);
  void GetRemovedCells(QRVListPtrQRVCell& cells) const;
  HRESULT SetRemoveSkinBody(QRVBody* body);
  QRVBody* GetRemoveSkinBody() const { return _removeSkinBody; }
  HRESULT SetRemoveBodyShape(QRVBody* body);
  QRVBody* GetRemoveBodyShape() const { return _removeBodyShape; }
  // A duplicate of the edge is kept; E_FAIL for none.
  HRESULT AddRemoveCuttingEdge(const QRVSmCuttingEdge* edge);
  // The operator takes the edges over.
  HRESULT SetRemoveCuttingEdges(const QRVListPtrQRVSmCuttingEdge& edges);
  // Appends duplicates, which the caller deletes.
  HRESULT GetRemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) const;
  // A duplicate of the journal is kept; the getters hand out new duplicates (null for none).
  HRESULT SetRemoveFaceJournal(const QRVKBWJournalList* journal);
  QRVKBWJournalList* GetRemoveFaceJournal() const;
  HRESULT SetCreateFaceJournal(const QRVKBWJournalList* journal);
  QRVKBWJournalList* GetCreateFaceJournal() const;
  HRESULT SetCreateFaceBody(QRVBody* body);
  QRVBody* GetCreateFaceBody() const { return _createFaceBody; }
  // The transformation of the cell, or of its linked face when the cell has none.
  QRVIMapTransformation* GetCellTransformation(QRVCell* cell) const;
  // Some param face has one of the mode bits.
  unsigned char HasFoldUnfoldMode(std::uint16_t mode) const;

 protected:
  // Clears the previous results (the keep, disconnect and removed cells stay), then Compute.
  int RunInternal() override;
  virtual int Compute() = 0;
  void ClearResults();

 private:
  QRVListPtrQRVSmFoldUnfoldParamFace _paramFaces;
  QRVListPtrQRVCell _cells;
  QRVListPtrQRVIMapTransformation _transformations;
  QRVListPtrQRVCell _keepCells, _disconnectCells, _removedCells;
  QRVBody* _removeSkinBody = nullptr;
  QRVBody* _removeBodyShape = nullptr;
  QRVListPtrQRVSmCuttingEdge _removeCuttingEdges;
  QRVKBWJournalList* _removeFaceJournal = nullptr;
  QRVKBWJournalList* _createFaceJournal = nullptr;
  QRVBody* _createFaceBody = nullptr;
};
