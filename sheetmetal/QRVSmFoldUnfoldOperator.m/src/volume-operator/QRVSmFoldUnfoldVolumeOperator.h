// The volume operator folds or unfolds the chosen bends of a whole thick sheet. It sorts the param faces
// by the skin they must be computed from (a face whose bend degenerates on one skin is done from the
// other), and runs one pass per skin: each pass runs the shape operator on that skin of every lump that
// holds param faces and rebuilds the volume around the moved skin by trim by thickness, with no 3D
// boolean. Its journal leads every input cell to its image in the result.
//
//   QRVSmFoldUnfoldVolumeOperator op(factory, topData, thickness, solid, paramFaces, cells, maps);
//   if (op.Run()) result = op.GetResult(); else error = op.GetError();
//
// The param faces are the caller's: the run works on copies. The disconnect faces and the map foreigns
// are the operator's; their getters hand out copies that the caller deletes.
#pragma once

#include <memory>

#include "QRVPListOfQRVSmCuttingEdge.h"
#include "QRVPListOfQRVSmFoldUnfoldMapForeign.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmFoldUnfoldInternalOperator.h"

class QRVSmFoldUnfoldShapeOperator;

class QRV_EXPORT QRVSmFoldUnfoldVolumeOperator : public QRVSmFoldUnfoldInternalOperator {
 public:
  // For the factory and the replay loader.
  QRVSmFoldUnfoldVolumeOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmFoldUnfoldVolumeOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& thickness,
                                QRVBody* masterVolumeBody,
                                const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                                const QRVListPtrQRVCell& cells,
                                const QRVListPtrQRVIMapTransformation& transformations);
  ~QRVSmFoldUnfoldVolumeOperator() override;

  // Copies of the disconnect faces, which the caller deletes; 0.
  HRESULT GetDisconnectFaces(QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const;
  // The foreign transformations, each with a reference for the caller, and copies of the map foreigns
  // whose transformed cells are taken to their images in the report journal; 0.
  HRESULT GetForeignTransformations(QRVListPtrQRVIMapTransformation& transformations,
                                    QRVListPtrQRVSmFoldUnfoldMapForeign& foreigns) const;
  // The faces of the result around disconnections, with their linked faces.
  const QRVListPtrQRVCell& GetDisconnectResultCells() const { return _disconnectResultCells; }

  // The switch "QRVZLPFoldUnfoldSkinOnTop": the named switch first, then the variable, read once.
  static unsigned char IsSkinOnTop();

 protected:
  int Compute() override;

  // ---- sorting by skin ----
  HRESULT SplitBySkinSide(const QRVListPtrQRVSmFoldUnfoldParamFace& faces,
                          QRVListPtrQRVSmFoldUnfoldParamFace& bottom, QRVListPtrQRVSmFoldUnfoldParamFace& top,
                          QRVListPtrQRVSmFoldUnfoldParamFace& rest) const;
  double GetGroupAngle(const QRVListPtrQRVSmFoldUnfoldParamFace& faces) const;

  // ---- one pass ----
  HRESULT RunPass(QRVKBWJournalList* runJournal, QRVBody* start, double thickness,
                  QRVListPtrQRVSmFoldUnfoldParamFace& passFaces,
                  const QRVListPtrQRVSmFoldUnfoldParamFace& otherSideFaces,
                  QRVListPtrQRVSmFoldUnfoldParamFace& leftFaces, QRVListPtrQRVSmFoldUnfoldParamFace& handled,
                  QRVBody*& result);
  HRESULT RebuildOnNewVolume(QRVKBWJournalList* shapeJournal, QRVKBWJournalList* newJournal, QRVBody* shape,
                             QRVBody* skin, const QRVListPtrQRVSmCuttingEdge& edges,
                             const QRVRawCollint& sides, QRVBody* volume,
                             QRVListPtrQRVSmCuttingEdge& newEdges, QRVRawCollint& newSides,
                             QRVBody*& newShape, QRVBody*& newSkin);
  // The faces kept on both skins brought onto the trimmed body: the shells whose supporting faces the trim
  // changed are merged onto the skin of the trimmed body around them; a lump of the 3D body that holds a
  // face the trim lost is added to the body to trim by shapes (null when none is).
  HRESULT UpdateDoubleShape(QRVKBWJournalList* trimJournal, QRVTopData& shapeData, QRVBody* volume3D,
                            const QRVListPtrQRVSmCuttingEdge& edges, QRVBody* trimmed, QRVBody* doubleShape,
                            QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces,
                            QRVListPtrQRVCell& cells, QRVListPtrQRVCell& keepCells,
                            QRVListPtrQRVCell& disconnectCells, QRVBody*& newDoubleShape, QRVBody*& extended);
  // Where the walls of two bends, one of them made by the run, cross at a corner of their support, keeps
  // their material once as the flat joint that made them did: the body is replaced by the cut one, whose
  // orders go to the run's journal. The flat joint's failure, with both bends as invalid cells, when they
  // cannot be joined.
  HRESULT JoinCrossingWalls(QRVBody*& body);
  // The lump unfolded without removing its bends, for a removal whose moved skin, thickened, would lose
  // what lies beyond them: each part beyond a bend is then a moved copy of its 3D cells, and only the
  // strips are rebuilt by thickness. The copies of the param faces it runs on go to the copies; the faces
  // the removed bends were laid flat into go to the strips, with their orientations. Without an operator
  // when that unfold fails, with its own error, or lays none of the removed bends flat, with the refusal
  // to remove the bend.
  HRESULT KeepWhatLiesBeyond(QRVTopData& topData, double thickness, QRVBody* lump,
                             const QRVListPtrQRVSmFoldUnfoldParamFace& faces, const QRVListPtrQRVCell& cells,
                             const QRVListPtrQRVIMapTransformation& maps,
                             const QRVListPtrQRVSmFoldUnfoldParamFace& otherSideFaces,
                             QRVListPtrQRVSmFoldUnfoldParamFace& copies, QRVListPtrQRVCell& strips,
                             QRVRawCollint& orientations,
                             std::unique_ptr<QRVSmFoldUnfoldShapeOperator>& kept);
  // A shape operator's run that failed: its bodies go with this operator, and the code carries its error;
  // without one, the key given, or a bare failure without key.
  HRESULT FailedShapeRun(QRVSmFoldUnfoldShapeOperator& shape, const char* otherwise);
  // The shape's cutting edges that bound the strips, which the caller deletes.
  static QRVListPtrQRVSmCuttingEdge EdgesOfStrips(const QRVSmFoldUnfoldShapeOperator& shape,
                                                  const QRVListPtrQRVCell& strips);
  // The bodies of a shape operator whose results the volume is not rebuilt from.
  void DropShapeResults(QRVSmFoldUnfoldShapeOperator& shape);
  // The faces the strips of the removed bends were rebuilt into merged with the faces beside them, on
  // both skins and at their ends, that come from the moved faces beyond the bends and lie on the same
  // plane: the removal takes the bend's faces out and carries what lies beyond onto the wall's plane. The
  // merge's orders go to the trim's journal. The failure to remove the bend when there is nothing to
  // merge or the merge fails.
  HRESULT MergeRemovedStrips(QRVKBWJournalList* trimJournal, const QRVListPtrQRVCell& strips,
                             const QRVListPtrQRVCell& beyond, QRVBody* trimmed, QRVBody*& merged);
  void TraceInvalidCells(QRVKBWJournalList* shapeJournal, QRVKBWJournalList* runJournal, QRVBody* shape,
                         const QRVListPtrQRVCell& invalid);

  // ---- the journal and the cell results of a pass ----
  HRESULT TranslateTrimJournal(QRVKBWJournalList* runJournal, QRVKBWJournalList* trimJournal,
                               QRVKBWJournalList* shapeJournal, QRVBody* volume3D, QRVBody* trimmed,
                               const QRVListPtrQRVCell& excluded, QRVListPtrQRVGeometry& reported,
                               QRVListPtrQRVCell& deleted, QRVListPtrQRVCell& created);
  HRESULT ReportDoubleShapeFaces(QRVKBWJournalList* runJournal, QRVKBWJournalList* shapeJournal,
                                 QRVBody* doubleShape, QRVBody* trimmed, QRVListPtrQRVGeometry& reported);
  HRESULT CollectShapeModifications(QRVKBWJournalList* shapeJournal, class QRVSmManageJournal& manager) const;
  HRESULT CreateFaceResults(QRVKBWJournalList* shapeJournal, QRVBody* shape, QRVBody* volume3D,
                            const QRVListPtrQRVCell& created, const QRVListPtrQRVSmCuttingEdge& edges);
  // The cells around the disconnections that the keep cells lie on: for each disconnect face, the faces
  // the keep cells come from among its angle faces, grown by the faces of their type that join them
  // there short of the disconnect face's own, each with its linked face. E_FAIL when none is found.
  HRESULT ComputeDisconnectResultCells(const QRVListPtrQRVCell& keepCells, QRVKBWJournalList* shapeJournal);
  // Takes the disconnect faces of a lump's shape operator, which the operator then owns.
  void AddDisconnectFaces(const QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) {
    for (QRVSmFoldUnfoldDisconnectFace* face : faces)
      if (face) _disconnectFaces.Append(face);
  }
  // The faces a cell came from before the shape operators: its first faces in the shape journal, or,
  // for an edge, those of the faces around it in the body.
  void GetShapeOrigins(QRVKBWJournalList* shapeJournal, QRVBody* body, const QRVListPtrQRVCell& cells,
                       QRVListPtrQRVCell& origins) const;

 private:
  void ClearForeigns();
  HRESULT WritePassJournal(QRVKBWJournalList* runJournal, QRVKBWJournalList* trimJournal,
                           QRVKBWJournalList* shapeJournal, QRVBody* shape, QRVBody* volume3D,
                           QRVBody* trimmed, const QRVListPtrQRVCell& excluded,
                           const QRVListPtrQRVCell& doubleShapeCells, QRVListPtrQRVGeometry& reported,
                           const QRVListPtrQRVCell& removed, const QRVListPtrQRVSmCuttingEdge& edges);
  void TranslateOrders(QRVKBWJournalList* runJournal, const QRVKBWJournalList* list,
                       QRVKBWJournalList* shapeJournal, QRVBody* volume3D, const QRVListPtrQRVCell& excluded,
                       const QRVListPtrQRVCell& keep, const QRVListPtrQRVCell& disconnect,
                       QRVListPtrQRVGeometry& reported, QRVListPtrQRVCell& deleted,
                       QRVListPtrQRVCell& created);
  int ReferenceSide(const QRVListPtrQRVGeometry& cells) const;

  QRVListPtrQRVIMapTransformation _foreignTransformations;
  QRVListPtrQRVSmFoldUnfoldMapForeign _mapForeigns;
  QRVListPtrQRVSmFoldUnfoldDisconnectFace _disconnectFaces;
  QRVListPtrQRVCell _disconnectResultCells;
  QRVKBWJournalList* _journal = nullptr;
  unsigned char _hasRemoveFace = 0;
};

QRV_EXPORT QRVSmFoldUnfoldVolumeOperator* QRVCreateQRVSmFoldUnfoldVolumeOperator(QRVGeoFactory* factory,
                                                                                 QRVTopData& topData);
QRV_EXPORT QRVSmFoldUnfoldVolumeOperator* QRVLoadQRVSmFoldUnfoldVolumeOperator(QRVKBWStream& stream, void*,
                                                                               short version);
