// The shape operator folds or unfolds the faces of one skin of one lump of a sheet. The volume operator
// makes one for each lump that holds param faces in a pass, gives it those faces and the faces of the
// other pass, runs it, reads its results and deletes it. It does not rebuild the volume: it moves skin
// faces and reports what the volume needs to be rebuilt around the moved skin by trim by thickness (the
// result shape and skin, cutting edges with their sides, removed faces, faces kept on both skins, the
// loops that close on the other skin, foreign transformations, disconnect faces and journals).
//
// The work is a walk over the skin: from the reference face of the first param face to neighbour faces,
// each param face met is made into a transfo face of its geometry whose reference is the face the walk
// came from; the transfo face moves what lies beyond its bend, and the walk goes on beyond it with the
// motion that moved it, so that chains of bends are done one after the other. Once the walk is over the
// states of the transfo faces are assembled into the results.
//
// Other-side param faces are the caller's, except for an operator read from a replay record, which owns
// them. The bodies the run makes are either results, which the caller reads and keeps, or go to the
// operator's debugging list, which removes them with the operator.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMathTransformation.h"
#include "QRVPListOfQRVSmCuttingEdge.h"
#include "QRVPListOfQRVSmFoldUnfoldMapForeign.h"
#include "QRVSmFoldUnFoldTransfoFace.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmFoldUnfoldInternalOperator.h"

using QRVListPtrQRVDomain = QRVList<QRVDomain*>;
using QRVListPtrQRVKBWJournalList = QRVList<QRVKBWJournalList*>;

class QRV_EXPORT QRVSmFoldUnfoldShapeOperator : public QRVSmFoldUnfoldInternalOperator {
 public:
  // For the replay loader.
  QRVSmFoldUnfoldShapeOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The master volume body is the start body of one lump.
  QRVSmFoldUnfoldShapeOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& thickness,
                               QRVBody* masterVolumeBody,
                               const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                               const QRVListPtrQRVCell& cells,
                               const QRVListPtrQRVIMapTransformation& transformations);
  ~QRVSmFoldUnfoldShapeOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The faces reserved for the other pass; the cycles already handled are forgotten.
  HRESULT SetOtherSideParamFaces(const QRVListPtrQRVSmFoldUnfoldParamFace& faces);
  const QRVListPtrQRVSmFoldUnfoldParamFace& GetOtherSideParamFaces() const { return _otherSideParamFaces; }

  // ---- results (the lists are emptied first) ----
  QRVBody* GetSkinResultBody() const { return _skinResultBody; }
  QRVBody* Get3DResultBody() const { return _3DResultBody; }
  QRVBody* GetDoubleShapeBody() const { return _doubleShapeBody; }
  void GetTopBottomFaces(QRVListPtrQRVFace& top, QRVListPtrQRVFace& bottom) const;
  // Duplicates of the edges, which the caller deletes, with their sides; nothing when the edges and the
  // sides differ in number.
  void GetResultCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges, QRVRawCollint& sides) const;
  // Whether a bend removed leaves beyond it a face that its moved skin, thickened, would not give back:
  // the step or wall of a counterbore, a blind face, a cut slanted through the sheet.
  bool SkinLosesWhatLiesBeyond() const { return _skinLosesWhatLiesBeyond; }
  QRVBody* GetRemoveResultBody() const { return _removeResultBody; }
  QRVBody* GetRemoveResultSkinBody() const { return _removeResultSkinBody; }
  HRESULT GetRemoveResultCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges, QRVRawCollint& sides) const;
  QRVBody* GetOtherSkinCycleResultBody() const { return _otherSkinCycleResultBody; }
  HRESULT GetOtherSkinCycleCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges, QRVRawCollint& sides) const;
  HRESULT GetOtherSideCycleParamFaces(QRVListPtrQRVSmFoldUnfoldParamFace& faces) const;
  HRESULT GetLeftParamFaces(QRVListPtrQRVSmFoldUnfoldParamFace& faces) const;
  // The map transformation of each transfo face that has one, with a reference for the caller, then
  // copies of the map foreigns, which the caller deletes.
  HRESULT GetForeignTransformations(QRVRawCollPV& transformations,
                                    QRVListPtrQRVSmFoldUnfoldMapForeign& foreigns) const;
  // Copies, which the caller deletes.
  HRESULT GetDisconnectFaces(QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const;
  HRESULT GetTransfoFaces(QRVListPtrQRVSmFoldUnfoldTransfoFace& faces) const;

  // The kept transfo faces and their journals, for the tests.
  const QRVListPtrQRVSmFoldUnfoldTransfoFace& GetKeptTransfoFaces() const { return _transfoFaces; }
  const QRVListPtrQRVSmFoldUnfoldTransfoFace& GetSetAsideTransfoFaces() const {
    return _setAsideTransfoFaces;
  }
  const QRVListPtrQRVFace& GetVisitedFaces() const { return _visitedFaces; }
  QRVBody* GetReferencePlaneBody() const { return _referencePlaneBody; }

 protected:
  int Compute() override;
  void ResetResults();
  void ResetPropagation();
  HRESULT Init3DResultBody(QRVBody* body);

  // ---- the face walk ----
  HRESULT ProcessFace(QRVFace* face, int side, const QRVMathTransformation& transformation,
                      QRVSmFoldUnfoldTransfoFace* incoming, const QRVListPtrQRVFace& walkList,
                      const QRVListPtrQRVFace& path, QRVBody* body, QRVKBWJournalList* journal,
                      QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces);
  HRESULT OrderNeighbourFaces(QRVListPtrQRVCell& faces) const;
  HRESULT ClassifyNeighbourFaces(const QRVListPtrQRVCell& neighbours,
                                 QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces,
                                 QRVListPtrQRVSmFoldUnfoldParamFace& found, QRVListPtrQRVFace& toTransform,
                                 QRVListPtrQRVFace& supports, QRVListPtrQRVFace& others) const;
  HRESULT PropagateToFaces(int side, const QRVListPtrQRVFace& faces, const QRVListPtrQRVFace& walkList,
                           const QRVListPtrQRVKBWJournalList& journals, const QRVListPtrQRVBody& bodies,
                           const QRVListPtrQRVSmFoldUnfoldTransfoFace& transfoFaces, int start,
                           const QRVListPtrQRVFace& path, QRVKBWJournalList* journal,
                           QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces);
  HRESULT RemoveReachedParamFaces(QRVKBWJournalList* journal, int start,
                                  QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces) const;
  void AddGarbageBodies(QRVBody* kept, const QRVListPtrQRVBody& bodies);
  HRESULT CreateReferencePlane(QRVBody* referenceFlatBody);
  HRESULT ComputeOtherSideSupportFaces();
  void GetVisitedFacesToTransform(QRVListPtrQRVCell& faces) const;

  // ---- the transformation of a step's param faces ----
  // What the walk continues with on the second side of the records.
  struct SecondSide {
    QRVListPtrQRVFace faces;
    QRVListPtrQRVKBWJournalList journals;
    QRVListPtrQRVBody bodies;
    QRVListPtrQRVSmFoldUnfoldTransfoFace transfoFaces;
  };
  // The first-side slots: one entry per new record.
  struct FirstSide {
    QRVListPtrQRVKBWJournalList journals;
    QRVListPtrQRVBody bodies;
    QRVListPtrQRVSmFoldUnfoldTransfoFace transfoFaces;
  };
  HRESULT TransformFaces(QRVFace* face, const QRVMathTransformation& transformation,
                         QRVSmFoldUnfoldTransfoFace* incoming, QRVBody* body, QRVKBWJournalList* journal,
                         const QRVListPtrQRVSmFoldUnfoldParamFace& stepFaces,
                         const QRVListPtrQRVFace& walkList, const QRVListPtrQRVFace& path,
                         QRVListPtrQRVFace& toTransform, FirstSide& first,
                         QRVListPtrQRVSmFoldUnfoldParamFace& absorbed, QRVListPtrQRVFace& reached,
                         SecondSide& second);
  HRESULT CreateTransfoFaces(QRVFace* face, const QRVMathTransformation& transformation, QRVBody* body,
                             const QRVListPtrQRVSmFoldUnfoldParamFace& stepFaces, QRVKBWJournalList* journal,
                             const QRVListPtrQRVFace& walkList, const QRVListPtrQRVFace& path,
                             QRVListPtrQRVSmFoldUnfoldTransfoFace& created,
                             QRVListPtrQRVSmFoldUnfoldParamFace& absorbed);
  HRESULT CreateTransfoFace(QRVFace* face, QRVCell* current, const QRVMathTransformation& transformation,
                            QRVBody* body, QRVSmFoldUnfoldParamFace* paramFace, QRVKBWJournalList* journal,
                            const QRVListPtrQRVFace& walkList, const QRVListPtrQRVFace& path,
                            QRVSmFoldUnfoldTransfoFace*& record,
                            QRVListPtrQRVSmFoldUnfoldParamFace& absorbed);
  struct Group;
  HRESULT TransformGroup(QRVBody* body, QRVBody* movedBody, QRVKBWJournalList* journal,
                         QRVKBWJournalList* movedJournal, QRVKBWJournalList*& shellJournal,
                         QRVSmFoldUnfoldTransfoFace* incoming, QRVSmFoldUnfoldTransfoFace* previous,
                         bool& setAside, bool hasParts, bool sameLineRemove, Group& group,
                         QRVListPtrQRVSmFoldUnfoldTransfoFace& setAsideRecords,
                         QRVListPtrQRVSmFoldUnfoldTransfoFace& dropped, FirstSide& first, SecondSide& second,
                         QRVListPtrQRVFace& reached);
  void UpdateGroupBodies(QRVKBWJournalList* journal, QRVKBWJournalList* shellJournal, QRVDomain* shell,
                         QRVDomain* resultDomain, Group& group, FirstSide& first);
  // The body, or only its faces given when there are any, copied by the motion of a bend.
  HRESULT MoveBody(QRVBody* body, const std::unordered_set<const QRVCell*>& faces,
                   const QRVMathTransformation& transformation, bool fold, QRVKBWJournalList*& journal,
                   QRVBody*& moved);
  // The faces of each record's bends in the body: on the skin, on the other skin, and those that join the
  // two at the bend's ends.
  using BendFaces = std::unordered_map<const QRVSmFoldUnfoldTransfoFace*, std::unordered_set<const QRVCell*>>;
  BendFaces BendFacesOf(QRVBody* body, const QRVListPtrQRVSmFoldUnfoldTransfoFace& records) const;
  // The faces of the body that the group's motion carries: its bends and all that the walk cannot reach
  // from the face it came from without crossing them. None when a face on the move side of a bend is
  // reached all the same: then the whole body moves.
  std::unordered_set<const QRVCell*> FacesBeyond(QRVBody* body, const Group& group,
                                                 const BendFaces& bendFaces) const;
  bool IsGroupResultFace(QRVKBWJournalList* journal, QRVSmFoldUnfoldTransfoFace* record, int index,
                         const QRVListPtrQRVSmFoldUnfoldTransfoFace& group) const;
  void StoreTransfoFaces(QRVKBWJournalList* journal, const QRVListPtrQRVSmFoldUnfoldTransfoFace& created,
                         const QRVListPtrQRVSmFoldUnfoldTransfoFace& setAside, const FirstSide& first,
                         QRVListPtrQRVSmFoldUnfoldTransfoFace& dropped, QRVRawCollint& droppedIndices);
  void CollectLeftParamFaces(QRVKBWJournalList* journal,
                             const QRVListPtrQRVSmFoldUnfoldTransfoFace& setAside);
  HRESULT AddShells(QRVDomain* domain, QRVKBWJournalList* journal);
  HRESULT AddTransformedShells(QRVDomain* domain, QRVKBWJournalList* first, QRVKBWJournalList* second,
                               QRVKBWJournalList*& journal);
  HRESULT AddBodyShells(QRVBody* body, QRVKBWJournalList* first, QRVKBWJournalList* second,
                        QRVKBWJournalList*& journal);
  HRESULT AddMovedLumps(QRVBody* body);
  HRESULT AddReplacedLumps(QRVBody* body);
  // The journal into which the run's transformations report, made on first need.
  QRVKBWJournalList* ShapeJournal();

  // ---- the assembly ----
  HRESULT AssembleResults();
  HRESULT ReportRemovedCells(QRVBody* skin, bool removeMode, const QRVListPtrQRVCell& edges,
                             const QRVRawCollint& orientations, const QRVRawCollint& sideValues,
                             const QRVListPtrQRVCell& supportFaces, const QRVRawCollint& removeFlags,
                             QRVListPtrQRVSmCuttingEdge& cuttingEdges, QRVRawCollint& sides);
  HRESULT CollectDisconnectFaces();
  void BuildSkinResult(const QRVListPtrQRVCell& skinFaces);
  // Whether the moved skin of the record's removed bend, thickened, would lose a face beyond the bend,
  // off the strips of the bends removed, that is not the side of a cut square through the sheet.
  bool LosesFacesBeyondRemovedBend(const QRVSmFoldUnfoldTransfoFace& record,
                                   const QRVListPtrQRVCell& strips) const;
  void Build3DResult(QRVListPtrQRVCell& replacedFaces, QRVListPtrQRVCell& replacedEdges, QRVBody*& removed);
  void CollectCellsAndTransformations();
  HRESULT RewriteShapeJournal(const QRVListPtrQRVCell& replacedFaces, const QRVListPtrQRVCell& replacedEdges);
  // The source's orders reported into the target with the faces of the replaced lumps (and the edges
  // between them) reported from the faces that replace them; the faces of the 3D result are where a chain
  // leaves the replaced lumps. 1 when the target received the orders, 0 when no order enters a replaced
  // face (nothing written), E_FAIL without source or target.
  HRESULT RewriteJournal(QRVKBWJournalList* source, const QRVListPtrQRVCell& faces3D,
                         const QRVListPtrQRVCell& replacedFaces, const QRVListPtrQRVCell& replacedEdges,
                         QRVKBWJournalList* target) const;
  // A face z of a replaced lump, the face x outside the lumps it comes from, and the face g of the 3D
  // result where its chain leaves the lumps (null when it does not).
  struct JournalTriple {
    QRVCell* z;
    QRVCell* x;
    QRVCell* g;
  };
  // (face, face) pairs: the entries (x, y) into the replaced faces and the exits (g, y') out of them.
  using CellPairs = QRVList<std::pair<QRVCell*, QRVCell*>>;
  static void CollectModifiedPairs(const QRVKBWJournalList* journal, const QRVListPtrQRVCell& faces3D,
                                   const QRVListPtrQRVCell& replacedFaces, CellPairs& entries,
                                   CellPairs& exits);
  // The exit face that the cell reaches through the modifications, or null; the chain holds the replaced
  // faces met on the way, the start first.
  static QRVCell* FollowCellInJournal(const QRVKBWJournalList* journal, QRVCell* start,
                                      const QRVListPtrQRVCell& replacedFaces, const CellPairs& exits,
                                      QRVListPtrQRVCell& chain);
  HRESULT RewriteJournalOrders(const QRVKBWJournalList* source, const QRVList<JournalTriple>& triples,
                               const QRVListPtrQRVCell& replacedEdges, QRVKBWJournalList* target) const;
  // The objects that are cells z of the triples.
  static QRVListPtrQRVGeometry FilterCells(const QRVListPtrQRVGeometry& objects,
                                           const QRVList<JournalTriple>& triples);
  // Whether one of the objects is among the cells.
  static bool GetPairEdges(const QRVListPtrQRVGeometry& objects, const QRVListPtrQRVCell& cells);
  // The faces x, once each, of the triples whose face z the edge bounds.
  static QRVListPtrQRVCell GetFacesSharingEdge(QRVCell* edge, const QRVList<JournalTriple>& triples);
  // The first edge common to the first two faces; null with fewer faces or none in common.
  QRVCell* GetCommonEdgeOfPair(const QRVListPtrQRVCell& faces) const;

  // ---- the cycles to the other skin ----
  HRESULT ComputeCycles();
  struct CycleOutputs;
  HRESULT MergeCycle(QRVBody* shellBody, QRVKBWJournalList* shellJournal,
                     const QRVListPtrQRVDomain& otherShells, const QRVListPtrQRVKBWJournalList& otherJournals,
                     QRVListPtrQRVFace& localReferences, QRVListPtrQRVSmFoldUnfoldParamFace& copies,
                     QRVListPtrQRVSmFoldUnfoldParamFace& handled, CycleOutputs& outputs);
  QRVFace* FindCycleFixFace(QRVBody* body, QRVKBWJournalList* journal, QRVListPtrQRVCell& faces) const;
  QRVFace* FindLinkedSupportFace(QRVBody* body, const QRVListPtrQRVCell& cells,
                                 const QRVListPtrQRVCell& candidates) const;
  void FindShellJournal(QRVCell* cell, QRVDomain*& shell, QRVKBWJournalList*& journal) const;
  HRESULT CreateRemoveShape(QRVBody* body, const QRVListPtrQRVCell& faces, QRVListPtrQRVSmCuttingEdge& edges,
                            QRVRawCollint& sides, QRVBody*& wire, QRVBody*& skin);
  QRVKBWJournalList* CreateCycleJournal(QRVBody* body, QRVKBWJournalList* bodyJournal, QRVBody* moved,
                                        QRVKBWJournalList* movedJournal) const;

 private:
  QRVListPtrQRVSmFoldUnfoldParamFace _otherSideParamFaces;
  bool _ownsOtherSideParamFaces = false;
  QRVListPtrQRVFace _visitedFaces;
  QRVBody* _referencePlaneBody = nullptr;
  QRVKBWJournalList* _shapeJournal = nullptr;
  QRVIMapFactory_var _mapFactory;
  QRVListPtrQRVSmFoldUnfoldTransfoFace _transfoFaces;
  QRVListPtrQRVKBWJournalList _transfoJournals;
  QRVListPtrQRVSmFoldUnfoldTransfoFace _setAsideTransfoFaces;
  QRVListPtrQRVSmFoldUnfoldParamFace _leftParamFaces;
  QRVListPtrQRVSmFoldUnfoldMapForeign _mapForeigns;
  QRVListPtrQRVSmFoldUnfoldDisconnectFace _disconnectFaces;
  QRVBody* _skinResultBody = nullptr;
  QRVBody* _3DResultBody = nullptr;
  QRVListPtrQRVSmCuttingEdge _resultCuttingEdges;
  QRVRawCollint _resultSides;
  QRVBody* _removeResultSkinBody = nullptr;
  QRVBody* _removeResultBody = nullptr;
  QRVListPtrQRVSmCuttingEdge _removeResultCuttingEdges;
  QRVRawCollint _removeResultSides;
  QRVBody* _otherSkinCycleResultBody = nullptr;
  QRVListPtrQRVSmCuttingEdge _otherSkinCycleCuttingEdges;
  QRVRawCollint _otherSkinCycleSides;
  QRVListPtrQRVSmFoldUnfoldParamFace _otherSideCycleParamFaces;
  QRVListPtrQRVFace _otherSideSupportFaces;
  QRVListPtrQRVFace _topFaces, _bottomFaces;
  QRVBody* _doubleShapeBody = nullptr;
  QRVListPtrQRVDomain _shells;
  QRVListPtrQRVKBWJournalList _shellJournals;
  // The journals of the moves that hold no creation, each with its count of entries once compacted.
  std::vector<std::pair<const QRVKBWJournalList*, int>> _compactedMoves;
  QRVListPtrQRVDomain _movedLumps;
  QRVListPtrQRVDomain _replacedLumps;
  bool _skinLosesWhatLiesBeyond = false;
};

QRV_EXPORT QRVSmFoldUnfoldShapeOperator* QRVLoadQRVSmFoldUnfoldShapeOperator(QRVKBWStream& stream, void*,
                                                                             short version);
