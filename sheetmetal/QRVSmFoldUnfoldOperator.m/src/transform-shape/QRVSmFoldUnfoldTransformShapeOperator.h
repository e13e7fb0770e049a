// The transform-shape operator moves the part of a sheet skin that lies beyond one bend between the
// folded and the flat state: it splits the skin at the bend, transforms the moving part by the bend's map
// (unfolding or folding it), lays the cutting edges of both sides onto the result and reports in journals
// what became of every cell.
//
// The per-face transformation of the fold/unfold face model makes one per bend face: it constructs it
// with the bend's inputs, sets the preview mode, the impacted deform faces, the fold/unfold mode, the
// values-cells list, the thickness and the reverse-skin flag, runs it, reads the result body and the
// result lists, and deletes it. Run answers 1 on success; on 0 the error says why, most often
// "QRVBendoraInputError_ERR_0724" (the bend could not be transformed). When no split body was given and
// the bend axis crosses the body, a failed transformation ends the run without error and without result,
// and HasAxisIntersection tells it.
//
// The operator owns none of its inputs. The intermediate bodies of a run belong to the geometry factory;
// those named for inspection die with the operator.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVSmCXFoldUnfoldBaseOperator.h"
#include "QRVSmValuesCells.h"

class QRVCurve;
class QRVDomain;
class QRVSurface;
class QRVVertex;
class QRVKBWOutput;
class QRVMathPlane;
class QRVKBWStream;

class QRV_EXPORT QRVSmFoldUnfoldTransformShapeOperator : public QRVSmCXFoldUnfoldBaseOperator {
 public:
  // The map modes: the folded shape goes flat, or the flat shape is folded.
  static constexpr int FoldToUnfoldMode = 0;
  static constexpr int UnfoldToFoldMode = 1;
  // The bend fold modes of the fold/unfold face.
  static constexpr int NormalFoldMode = 0;
  static constexpr int FixRadiusFoldMode = 1;
  static constexpr int MoveRadiusFoldMode = 2;
  // The bits of the fold/unfold mode that the run reads.
  static constexpr short RemoveFaceBit = 2;
  static constexpr short RemoveFaceWithoutPropagationBit = 32;

  QRVSmFoldUnfoldTransformShapeOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                        QRVIMapTransformation* transformation,
                                        QRVIMapTransformation* backTransformation, const int& mapMode,
                                        const double& neutralLength, QRVBody* masterVolumeBody,
                                        QRVFace* bendFace, QRVBody* bodyToTransform, QRVBody* fixSkinBody,
                                        QRVBody* moveSkinBody, const QRVListPtrQRVEdge& fixPartEdges,
                                        const QRVListPtrQRVEdge& movePartEdges, QRVBody* fixSplitBody,
                                        QRVBody* moveSplitBody, const int& foldMode, QRVBody* disconnectBody);
  // For the replay loader, which reads every input afterwards.
  QRVSmFoldUnfoldTransformShapeOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // Forgets every input and deletes the values-cells items that a replay read made.
  ~QRVSmFoldUnfoldTransformShapeOperator() override;

  // ---- Setters, before the run; each answers 0.
  HRESULT SetFoldUnfoldMode(const short& mode);
  HRESULT SetImpactedDeformFaces(const QRVListPtrQRVCell& cells);
  // The items are not copied and stay the caller's.
  HRESULT SetValuesCellsList(const QRVListPtrQRVSmValuesCells& items);
  HRESULT SetReverseSkin(const unsigned char& reverse);

  // ---- Results, after the run. The lists are emptied first.
  void GetFixCuttingEdges(QRVListPtrQRVEdge& edges, QRVRawCollint& sides) const;
  void GetMoveCuttingEdges(QRVListPtrQRVEdge& edges, QRVRawCollint& sides) const;
  void GetIntersectKeepAndDisconnectCells(QRVListPtrQRVCell& keepCells,
                                          QRVListPtrQRVCell& disconnectCells) const;
  void GetRemoveCells(QRVListPtrQRVCell& cells) const;
  // A copy of the result journal that the caller owns; null when the run made none.
  QRVKBWJournalList* GetResultJournal() const;
  unsigned char HasAxisIntersection() const { return _axisIntersection; }
  // The image of the bend face on the split result.
  QRVFace* GetCurrentBendFace() const { return _currentBendFace; }

  // ---- Dumps and checks (0 passed, 2 failed).
  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override;

  // ---- Replay.
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  // The faces of the body whose surface meets the bend axis; fails with "QRVBendoraInputError_ERR_0709"
  // when there is one, and without error when the map has no axis.
  HRESULT CheckAxisIntersection(QRVBody* body, QRVListPtrQRVFace& faces) const;
  // The faces whose first outer loop has fewer than three edges, but for two edges that stay apart.
  HRESULT GetInvalidFaces(QRVBody* body, QRVListPtrQRVFace& faces) const;
  // True for a bend of no flat length, whose far side stays on the fixed line.
  unsigned char IsNullBend() const;

 protected:
  int RunInternal() override;
  int GetMasterVolumeBodyInputKind() const override { return Referred; }

  // ---- Edges, vertices and the neutral offset at the limits of a bend.
  // The offset of the neutral fibre from the first bent face with unfold data (else the first face with
  // data, a plane): K t from the inner face of a bend, (1 - K) t from the outer one (the two swap for K
  // below 0); 0 when that first face has no linked face, the neutral length when no face has data.
  double GetNeutralOffset(const QRVListPtrQRVCell& faces) const;
  unsigned char IsSamePoint(QRVVertex* a, QRVVertex* b) const;
  // The first candidate edge whose two ends are those of the edge, in either order.
  QRVEdge* FindEdgeWithSameEnds(QRVCell* edge, const QRVListPtrQRVCell& candidates) const;
  unsigned char ShareBothVertices(QRVEdge* a, QRVEdge* b) const;
  QRVVertex* GetCommonVertex(QRVEdge* a, QRVEdge* b) const;
  // The first domain of the cell (for a face, its first loop) that holds the sub-cell, with its position.
  QRVDomain* GetCellDomain(QRVCell* cell, QRVCell* subCell, int& position) const;
  // The one cell that the given cells bound in the body, else null.
  QRVCell* GetCommonBoundingCell(QRVBody* body, const QRVListPtrQRVCell& cells) const;
  // The two ends of a chain of edges on one curve; 1 (S_FALSE) for fewer than two edges, E_FAIL when an
  // edge lies on another curve.
  HRESULT GetChainExtremities(const QRVListPtrQRVCell& edges, double& lowParameter, QRVVertex*& lowVertex,
                              QRVEdge*& lowEdge, double& highParameter, QRVVertex*& highVertex,
                              QRVEdge*& highEdge, QRVCurve*& curve, QRVListPtrQRVCell& innerVertices) const;
  // Walks the loop of the face from the edge, away from the vertex, to the stop edge (or the first stop
  // cell); the edges not walked, with their senses, are the output. A walk that comes back to the edge
  // without meeting its stop fails.
  HRESULT CollectLoopEdges(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& stopCells,
                           QRVVertex* vertex, QRVEdge* edge, QRVEdge* stopEdge, QRVListPtrQRVCell& edges,
                           QRVRawCollint& senses, QRVListPtrQRVCell& walked) const;
  // Widens an extrusion (or the extrusion an offset is made on) along its straight direction v by the
  // length, in its own limits and in the given ones; any other surface is returned unchanged.
  QRVSurface* ExtendSurfaceU(QRVSurface* surface, QRVSurLimits& limits, double length) const;
  // Switches off every order of the type; 0 once an order was met (the nested walks' codes pass up).
  HRESULT DeactivateOrders(QRVKBWJournalList* journal, const int& orderType) const;

  // ---- The neutral fibre.
  // The body offset onto its neutral fibre and laid flat, in one piece or face by face from seed edges
  // among the images of the edges; fails when a face gets no seed.
  HRESULT UnfoldNeutralBody(QRVBody* body, QRVTopData& topData, const QRVListPtrQRVCell& edges, double offset,
                            unsigned char onePiece, QRVBody*& result);
  // The single-body unfold, from the first given edge that bounds one face: on a side of it (side not 0)
  // onto the face's tangent plane at the edge's middle, else from the edge's first vertex; with the
  // switch "QRVSmUnfoldCreateRefTransfo" the edges are pinned by a rigid map each.
  HRESULT CreateReferenceTransformations(QRVBody* body, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                                         int side, QRVBody*& result);
  HRESULT CreateTransformationsFromReference(QRVBody* body, QRVTopData& topData,
                                             const QRVListPtrQRVCell& edges, int side,
                                             const QRVListPtrQRVIMapTransformation& references,
                                             unsigned char onPlane, const QRVMathPlane& plane,
                                             QRVVertex* vertex, QRVEdge* edge, QRVFace* face,
                                             QRVBody*& result);
  // The shell unfolded onto the plane (when given): from the place of the vertex, edge and face, or with
  // the constraint edges fixed (no maps) or carried by one map each. Its journal joins the top data's;
  // the maps of the reached faces, when asked, are the caller's to release.
  HRESULT UnfoldShell(QRVBody* body, QRVTopData& topData, const QRVMathPlane* plane, QRVVertex* vertex,
                      QRVEdge* edge, QRVFace* face, const QRVListPtrQRVCell& constraints,
                      const QRVListPtrQRVIMapTransformation& maps, QRVBody*& result,
                      QRVListPtrQRVIMapTransformation* faceMaps = nullptr);
  // The first develop map on the faces of the body; a develop map of the one on the second body's faces
  // whose first surface is widened by the size of the body. Null when there is none.
  QRVIMapDevelop_var GetDevelopMapObject(QRVBody* body) const;
  QRVIMapTransformation_var CreateDevelopTransformation(QRVBody* body, QRVBody* secondBody) const;
  // The result faces of the bend (its face's images and the faces that continue it) and the others.
  HRESULT GetBendResultFaces(QRVKBWJournalList* journal, QRVBody* result, QRVListPtrQRVCell& bendFaces,
                             QRVListPtrQRVCell& otherFaces) const;
  // The body offset onto its neutral fibre, carried by the map and offset back.
  HRESULT TransformNeutralBody(QRVTopData& topData, QRVIMapTransformation* transformation, QRVBody* body,
                               QRVBody*& result);

  // ---- The boundary mapping of a bend that no analytic map carries.
  // The boundary of the body carried by the map onto the reference surface of the side the run goes to,
  // which it cuts out (and the edges inside the body cut further, with the flag); the piece is offset
  // back from the neutral fibre unless the neutral fibre is kept.
  HRESULT TransformBoundary(QRVTopData& topData, QRVIMapTransformation* transformation, QRVBody* body,
                            unsigned char insideEdges, unsigned char keepNeutral, QRVBody*& result);
  HRESULT DisconnectByInsideEdges(QRVTopData& topData, QRVBody* body, const QRVListPtrQRVCell& inside,
                                  QRVBody* shell, QRVBody* mappedInside, QRVBody*& result);
  HRESULT SplitExtrapolatedBody(QRVTopData& topData, const QRVListPtrQRVCell& edges, QRVBody* body,
                                double length, QRVBody*& result);
  // The neutral fibre of the body, its ruled faces as support and the other faces moving, folded and flat;
  // a flange map between the two carries the boundary of the body to map onto the flat fibre. Without a
  // develop map the flat fibre is the unfolded neutral body, whose edges the journal relates to the fold
  // edges; with one, the piece stays on the fibre, is carried by the develop map and offset back.
  HRESULT UnfoldByNeutralBodies(QRVTopData& topData, QRVIMapTransformation* develop,
                                QRVKBWJournalList* journal, QRVKBWJournalList* secondJournal,
                                const QRVListPtrQRVCell& ruledFaces, const QRVListPtrQRVCell& otherFaces,
                                QRVBody* body, QRVBody* bodyToMap, QRVBody* unfoldedNeutral,
                                QRVBody*& result);
  // The faces beside a ruled bend unfolded, domain by domain: by the develop map through the neutral fibre
  // when "SmFoldUnfoldUnfoldByDevelop" is defined, else by the neutral bodies.
  HRESULT UnfoldByDevelop(QRVTopData& topData, QRVIMapTransformation* develop, QRVKBWJournalList* journal,
                          QRVKBWJournalList* secondJournal, const QRVListPtrQRVCell& ruledFaces,
                          const QRVListPtrQRVCell& otherFaces, QRVBody* body, QRVBody* unfoldedNeutral,
                          QRVListPtrQRVBody& results);
  int GetRunningSense(QRVCell* edge, QRVBody* wire) const;

  // ---- The switches of the develop kind, read once: the develop map replaces the neutral bodies
  // ("SmFoldUnfoldUnfoldByDevelop"), or follows them ("SmFoldUnfoldUnfoldByAeroAndDevelop"); the faces
  // beside a developed bend need not carry their own unfold data ("SmAllowedUnfoldImpactedByDevelopFaces").
  static unsigned char IsUnfoldByDevelop();
  static unsigned char IsUnfoldByAeroAndDevelop();
  static unsigned char IsUnfoldImpactedByDevelopAllowed();

  // ---- Vertices and edges at the ends of a bend's limits.
  // The one edge at the vertex, not excluded, that bounds at most one face.
  HRESULT GetFreeEdgeAtVertex(QRVBody* body, QRVVertex* vertex, const QRVListPtrQRVCell& excluded,
                              QRVEdge*& edge) const;
  HRESULT FindFreeEdgeAtEnds(QRVBody* body, const QRVListPtrQRVCell& edges, QRVEdge*& freeEdge,
                             QRVEdge*& from) const;
  HRESULT GetOtherEnd(QRVBody* body, QRVVertex* vertex, const QRVListPtrQRVCell& excluded, QRVEdge*& edge,
                      QRVVertex*& other, QRVMathPoint& otherPoint) const;
  // The vertex of edge B that stands for the vertex of edge A, as their senses in their faces tell.
  QRVVertex* GetCorrespondingVertex(QRVBody* bodyA, QRVVertex* vertex, QRVEdge* edgeA, QRVFace* faceA,
                                    QRVBody* bodyB, QRVEdge* edgeB, QRVFace* faceB) const;
  QRVVertex* GetCorrespondingVertexBack(QRVKBWJournalList* journal, QRVBody* bodyA, QRVVertex* vertex,
                                        QRVEdge* edgeA, QRVBody* bodyB, QRVEdge* edgeB, QRVFace* faceA) const;
  QRVVertex* GetCorrespondingVertexForward(QRVKBWJournalList* journal, QRVBody* bodyA, QRVEdge* edgeA,
                                           QRVVertex* vertex, QRVBody* bodyB, QRVEdge* edgeB,
                                           QRVFace* faceA) const;
  QRVEdge* GetNewEdge(QRVKBWJournalList* journal, QRVBody* body, QRVEdge* edge) const;
  // The other body turned over when the face runs against its surface in the body; else null.
  QRVBody* GetInvertedBodyIfNeeded(QRVBody* body, QRVFace* face, QRVBody* other) const;
  // The straight edges of the face, in the body, along the direction of an extrusion.
  HRESULT GetEdgesAlongAxis(QRVBody* body, QRVFace* face, QRVSurface* surface,
                            QRVListPtrQRVCell& edges) const;
  HRESULT GetBendMiddleNormal(short side, QRVMathVector& normal) const;
  // Each end vertex of the edges once through TreatEdgeEndVertex, which collects the faces there.
  HRESULT ForEachEdgeEnd(QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& edges,
                         const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& output) const;
  HRESULT TreatEdgeEndVertex(QRVKBWJournalList* journal, QRVBody* body, QRVVertex* vertex,
                             const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces,
                             QRVListPtrQRVCell& output) const;
  HRESULT CollectFacesAtVertex(QRVKBWJournalList* journal, QRVBody* body, QRVVertex* vertex,
                               const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces,
                               QRVListPtrQRVCell& output) const;
  // The face of A bounded by the image (in D) of the first edge of B found in C.
  HRESULT FindMatchingFace(QRVBody* bodyA, QRVBody* bodyB, const QRVListPtrQRVCell& cells,
                           const QRVListPtrQRVCell& images, QRVFace*& face) const;
  unsigned char TouchesFacesAtFreeEnds(QRVBody* body, QRVFace* faceA, QRVFace* faceB,
                                       const QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& edges) const;
  unsigned char DomainHoldsSurfaceOf(QRVDomain* domain, QRVFace* face) const;
  QRVDomain* FindOwningDomain(QRVDomain* domain, QRVCell* cell, int& position) const;
  // The wires of the body sorted along the first one; a point body of each start and of each end.
  HRESULT SortWireExtremities(QRVBody* wire, QRVListPtrQRVBody& starts, QRVListPtrQRVBody& ends) const;
  unsigned char DoBodiesIntersect(QRVBody* a, QRVBody* b) const;
  // The cells that orders make from edges, and those they make from vertices only.
  HRESULT SortOrderCellsByOrigin(QRVKBWJournalList* journal, QRVListPtrQRVCell& fromEdges,
                                 QRVListPtrQRVCell& fromVertices) const;
  HRESULT GetTransformedTangent(QRVEdge* edge, const QRVListPtrQRVCell& faces, double value,
                                QRVMathVector& tangent);
  HRESULT ComputeEdgeEndPosition(QRVBody* body, QRVBody* searched, unsigned char firstJournal,
                                 QRVKBWJournalList* journal, QRVKBWJournalList* secondJournal,
                                 const QRVListPtrQRVCell& cells, QRVEdge* reference, QRVCell* cell,
                                 QRVEdge* neutralEdge, QRVEdge* edge, QRVVertex* vertex,
                                 const QRVMathVector& direction, const QRVMathVector& normal, double length,
                                 double value, QRVMathAxis& axis);
  HRESULT ComputeNeutralPoint(QRVBody* body, QRVVertex* vertex, QRVEdge* edge, const QRVMathVector& tangent,
                              double length, QRVMathPoint& point);

  // ---- The ends of a ruled bend's support.
  HRESULT ComputeExtremityAxis(QRVBody* body, QRVEdge* first, QRVEdge* second, QRVFace* face,
                               QRVMathAxis& axis, QRVMathVector& inward, unsigned char& commonVertex) const;
  HRESULT ComputeParallelPoint(QRVBody* body, QRVVertex* vertex, QRVEdge* edge,
                               const QRVMathVector& direction, double distance, QRVMathPoint& point);
  // The support face on its whole surface cut by the edges of its loop other than the given ones
  // (restored), that cut (split) and the lines across the given edges cut into it (inside).
  HRESULT RestoreSupport(const QRVListPtrQRVCell& cells, QRVBody* body, const QRVListPtrQRVCell& edges,
                         QRVKBWJournalList* journal, QRVBody*& restored, QRVBody*& split, QRVBody*& inside);
  HRESULT CreateExtremityLines(QRVBody* body, QRVBody* support, const QRVListPtrQRVCell& excluded,
                               const QRVListPtrQRVCell& edges, QRVBody*& lines);

  // ---- The split restored, face sets and maps cell by cell.
  HRESULT CollectFirstEdges(QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& cells,
                            QRVListPtrQRVCell& edges) const;
  HRESULT AssembleRestoredCells(QRVKBWJournalList* journal, QRVBody* result,
                                const QRVListPtrQRVCell& unfolded, const QRVListPtrQRVCell& impacted,
                                QRVListPtrQRVCell& unfoldedImages, QRVListPtrQRVCell& impactedImages,
                                QRVBody*& assembled);
  HRESULT GetNeighbourFaces(QRVBody* body, const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& faces) const;
  HRESULT GrowFaceSet(QRVBody* body, const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& visited,
                      QRVListPtrQRVCell& grown) const;
  HRESULT GetDomainCellsAndFaces(QRVBody* body, QRVDomain* domain, const QRVListPtrQRVCell& among,
                                 QRVListPtrQRVCell& cells, QRVListPtrQRVCell& faces) const;
  // One map per cell (null where none), each with a reference the caller gives back.
  HRESULT GetCellTransformations(QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& cells,
                                 QRVListPtrQRVIMapTransformation& transformations) const;
  HRESULT GetCellBoundingTransformations(QRVKBWJournalList* journal, QRVBody* body,
                                         const QRVListPtrQRVCell& cells,
                                         QRVListPtrQRVIMapTransformation& transformations) const;
  HRESULT MapBodyCells(QRVTopData& topData, QRVBody* body, const QRVListPtrQRVCell& cells,
                       const QRVListPtrQRVIMapTransformation& maps, QRVBody*& result);
  HRESULT MapBodyByTransformation(QRVTopData& topData, QRVBody* body, QRVIMapTransformation* map,
                                  QRVBody*& result);
  HRESULT SplitByRestoredNeutral(QRVKBWJournalList* journal, QRVKBWJournalList* secondJournal,
                                 QRVBody* support, QRVBody* toSplit, QRVBody* toProject,
                                 const QRVMathTransformation& motion, double length, QRVBody*& result);

  // ---- Journals of the unfold of a ruled support.
  // Switches off the creations of the journal and gives the edges they made.
  HRESULT CollectCreationEdges(QRVKBWJournalList* journal, QRVListPtrQRVCell& edges) const;
  // Every order as a modification from its edges (else its faces); deletions stay deletions.
  HRESULT ChangeJournalIntoModification(QRVKBWJournalList* journal, QRVKBWJournalList* output) const;
  HRESULT ReportUnfoldFaces(QRVKBWJournalList* output, QRVKBWJournalList* unfoldJournal, QRVBody* body,
                            QRVBody* unfolded);
  HRESULT MatchBoundaryEdges(QRVKBWJournalList* output, QRVKBWJournalList* unfoldJournal, QRVBody* body,
                             QRVBody* unfolded);
  // The faces of the body led to the faces of the transformed body that their boundary edges bound.
  HRESULT AddNeutralBoundaryOrders(QRVBody* body, QRVBody* boundary, QRVBody* transformed,
                                   QRVKBWJournalList* journal) const;

  // ---- A ruled bend with the faces beside it.
  // The bend's faces in the body that the journal led to, told as its result faces are, and the others.
  HRESULT GetRuledFaces(QRVKBWJournalList* journal, QRVBody* body, QRVListPtrQRVCell& ruled,
                        QRVListPtrQRVCell& others) const;
  HRESULT RestoreSplit(QRVKBWJournalList* journal, QRVBody*& body, QRVListPtrQRVCell& ruled,
                       QRVListPtrQRVCell& others, QRVListPtrQRVCell& edges);
  HRESULT TransformDevelopedBody(QRVBody* body, QRVTopData& topData, QRVKBWJournalList* journal,
                                 const QRVListPtrQRVCell& fixCells, QRVBody*& result);
  // The faces beside the bend by the develop map (when a switch asks for it) or the neutral bodies.
  HRESULT UnfoldDevelopBend(QRVTopData& topData, QRVKBWJournalList* first, QRVKBWJournalList* second,
                            const QRVListPtrQRVCell& ruled, const QRVListPtrQRVCell& others, QRVBody* body,
                            QRVBody* unfolded, QRVBody* result, QRVBody*& assembled);
  // The faces beside the bend support by support.
  HRESULT UnfoldBendFaces(QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first,
                          QRVKBWJournalList* second, const QRVListPtrQRVCell& edges,
                          const QRVListPtrQRVCell& ruled, const QRVListPtrQRVCell& others, QRVBody* body,
                          QRVBody* result, QRVBody* unfolded, QRVBody*& assembled);
  HRESULT AssembleUnfoldBodies(QRVKBWJournalList* journal, QRVKBWJournalList* first,
                               QRVKBWJournalList* second, QRVBody* body, QRVBody* result,
                               const QRVListPtrQRVBody& unfolded, const QRVListPtrQRVCell& ruled,
                               const QRVListPtrQRVCell& others, QRVBody*& assembled);
  HRESULT DisassembleUnfoldBody(QRVKBWJournalList* journal, QRVKBWJournalList* first,
                                QRVKBWJournalList* second, QRVKBWJournalList* assembly, QRVBody* body,
                                QRVBody* assembled, QRVBody*& result);
  // The supports of a ruled bend, grouped by shell domain, each developed on its own.
  HRESULT UnfoldRuledSupports(QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first,
                              QRVKBWJournalList* second, unsigned char nullBend,
                              const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& ruled,
                              const QRVListPtrQRVCell& others, QRVBody* body, QRVBody* transformed,
                              QRVBody* unfolded, QRVListPtrQRVBody& results, unsigned char& bendFaceMade);

  HRESULT TakeOutSupportHoles(QRVTopData& localData, QRVBody* supportBody, const QRVListPtrQRVCell& supports,
                              QRVEdge* seam, QRVListPtrQRVCell& holed, QRVListPtrQRVBody& holeWires,
                              QRVBody*& input, QRVEdge*& inputSeam);
  // One support developed step by step: restored, offset onto its neutral fibre and extrapolated at
  // the edges it shares with the bend, walked from its seam to the ends of the ruled region, laid flat on
  // the plane of the frame at that end and moved onto the frame where the unfolded bend ends there.
  HRESULT UnfoldRuledSupport(QRVTopData& topData, QRVKBWJournalList* journal, QRVKBWJournalList* first,
                             QRVKBWJournalList* second, unsigned char nullBend,
                             const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& ruled,
                             const QRVListPtrQRVCell& beside, const QRVListPtrQRVCell& supports,
                             const QRVListPtrQRVCell& remaining, QRVBody* body, QRVBody* transformed,
                             QRVBody* supportBody, QRVBody* unfolded, unsigned char withBendFace,
                             QRVBody*& result, QRVBody*& next);
  // The flat face of the bend beside a laid support: inside the laid bend's boundary, carried along the
  // frame's normal by the offset onto the support's level, less the edges on the support's side, and
  // those edges of the support.
  HRESULT BuildUnfoldedBendFace(QRVTopData& topData, const QRVMathAxis& frame, double offset,
                                QRVBody* laidBend, QRVBody* support, const QRVListPtrQRVCell& supportSide,
                                const QRVListPtrQRVCell& references, QRVBody*& shell);

  // The planar face of an unfolded ruled bend, on the plane of the frame, inside the transformed ruled
  // wire, the side of the support's boundary (with the source's boundary cut by it, when asked) and the
  // lines that close the gaps; it faces along the frame's normal, as the unfolded support does.
  HRESULT CreateSideCuttingBodies(QRVTopData& topData, const QRVMathAxis& frame, unsigned char splitByCutting,
                                  QRVBody* source, QRVBody* ruledWire, QRVBody* supportBoundary,
                                  const QRVListPtrQRVCell& skipped, const QRVListPtrQRVCell& references,
                                  QRVBody*& shell);
  HRESULT CreateShellOnSurface(QRVTopData& topData, QRVBody* wire, QRVSurface* surface,
                               const QRVSurLimits& limits, QRVBody*& skin, QRVBody*& shell);

  // ---- A developed support without its holes and its curved bend.
  HRESULT CreateNoHoleLoopWire(QRVTopData& topData, const QRVListPtrQRVCell& references, QRVSurface* surface,
                               const QRVSurLimits& limits, const QRVListPtrQRVCell& cuttingEdges,
                               const QRVRawCollint& sides, const QRVListPtrQRVBody& wires,
                               QRVBody*& faceBody);
  HRESULT GetCurvedBendCuttingEdges(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& bendCells,
                                    QRVVertex* vertex, QRVListPtrQRVCell& edges, QRVRawCollint& senses) const;
  HRESULT ChangeCurvedBendWire(QRVTopData& topData, QRVBody* body, QRVFace* face,
                               const QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& bendCells,
                               double startParameter, double endParameter, QRVVertex* start, QRVCurve* curve,
                               QRVListPtrQRVCell& cells, QRVBody*& faceBody);
  HRESULT DisconnectCurvedBend(QRVTopData& topData, QRVBody* body, const QRVListPtrQRVCell& faces,
                               const QRVListPtrQRVCell& bendCells, QRVVertex* start, double startParameter,
                               QRVVertex* end, double endParameter, QRVCurve* curve, QRVListPtrQRVCell& cells,
                               QRVBody*& faceBody);
  HRESULT ComputeNoHoleSupport(QRVTopData& topData, QRVBody* support, QRVBody* body,
                               const QRVListPtrQRVCell& ruled, const QRVListPtrQRVCell& supportFaces,
                               const QRVListPtrQRVCell& others, const QRVListPtrQRVCell& holeEdges,
                               QRVBody*& noHoleSupport, QRVBody*& curvedHoles, QRVBody*& noHoleRuled);

  // The holes of a developed support carried onto it: those of the support by its map, moved by the
  // development's motion, those of the curved bend by its own unfold; the flat support cut by them, or
  // itself when there are none.
  HRESULT UnfoldHoles(QRVTopData& topData, const QRVListPtrQRVCell& firstFaces,
                      const QRVListPtrQRVCell& curvedFaces, const QRVListPtrQRVCell& supportFaces,
                      const QRVListPtrQRVCell& skipped, QRVBody* body, QRVBody* unfoldedSupport,
                      QRVBody* neutralSupport, QRVIMapTransformation* supportMap,
                      QRVIMapTransformation* curvedMap, QRVBody* supportHoles, QRVBody* curvedHoles,
                      const QRVMathTransformation& motion, QRVBody*& result);

  // ---- Ruled faces beyond a removed bend, each through its own neutral fibre.
  HRESULT TransformNeutralFaces(QRVTopData& topData, QRVBody* body, const QRVListPtrQRVCell& faces,
                                const QRVListPtrQRVCell& images, const QRVListPtrQRVCell& edgeImages,
                                QRVBody*& result);

 private:
  // ---- The run.
  HRESULT Transform(QRVBody*& result);
  void ClearResults();
  HRESULT GetFreeBendEdge(QRVListPtrQRVCell& edges) const;
  unsigned char HaveCommonVertex(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second) const;
  unsigned char ComputeAxisIntersection(QRVBody* body);
  HRESULT GetAxisLine(QRVCurve*& line) const;
  QRVCurve* CreateAxisLine(const QRVMathPoint& point, const QRVMathVector& direction) const;
  HRESULT GetFacesAlongFixEdges(QRVBody* body, const QRVListPtrQRVCell& edges,
                                QRVListPtrQRVCell& faces) const;
  HRESULT ComputeRemoveCells(QRVKBWJournalList* transformJournal, QRVKBWJournalList* splitJournal,
                             QRVBody* transformed, QRVKBWJournalList*& removal);
  void TransferUnfoldData(QRVKBWJournalList* journal, QRVBody* body) const;

  // ---- The transformation of the split body, by map kind.
  HRESULT TransformSplitBody(QRVTopData& topData, QRVKBWJournalList* splitJournal,
                             const unsigned char& nullBend, const QRVListPtrQRVCell& fixFaces,
                             const QRVListPtrQRVCell& fixCells, const QRVListPtrQRVCell& moveCells,
                             QRVBody* body, QRVBody*& movingEdges, QRVFace*& removeReferenceFace);
  HRESULT TransformBody(QRVBody* body, QRVTopData& topData, QRVKBWJournalList* journal,
                        const QRVListPtrQRVCell& fixCells, QRVBody*& result);
  // The plane of the moving side when the fixed side has none: the moved skin's planar faces on which
  // the carried move part edges lie, when the skin faces along those edges share a plane.
  QRVSurface* GetMoveSidePlane(QRVTopData& topData, const QRVListPtrQRVCell& fixFaces,
                               const QRVListPtrQRVCell& moveCells);
  HRESULT TransformAndChangeSurface(QRVBody* body, QRVIMapTransformation* transformation, QRVTopData& topData,
                                    int mapMode, QRVBody*& result);
  HRESULT RunMapTransformation(QRVIMapTransformation* transformation, QRVBody* body, QRVTopData& topData,
                               int mapMode, QRVBody*& transformed) const;
  HRESULT RebuildCone(QRVBody* body, QRVBody* mapped, QRVIMapConic* cone, QRVTopData& topData,
                      QRVBody*& result);
  HRESULT DisconnectMoveSide(QRVBody* body, QRVIMapTransformation* transformation, QRVTopData& topData,
                             QRVListPtrQRVCell& keepCells, QRVListPtrQRVCell& disconnectCells,
                             QRVBody*& keepBody, QRVBody*& bodyToTransform);
  HRESULT GetBendCrossDirection(QRVMathPoint& point, QRVMathVector& direction) const;
  HRESULT ReverseSkin(QRVBody* body, QRVTopData& topData, QRVBody*& reversed);

  // ---- The common support of a fix- or move-radius fold.
  HRESULT RestoreOnCommonSupport(QRVBody* assembled, QRVTopData& topData, QRVBody*& result);
  HRESULT GetCommonSupportFace(QRVBody* sideBody, QRVFace* firstFace, QRVFace*& support) const;

  // ---- The remove-face transformation.
  HRESULT TransformRemoveFace(QRVTopData& topData, QRVKBWJournalList* splitJournal,
                              const unsigned char& nullBend, const QRVListPtrQRVCell& fixCells,
                              const QRVListPtrQRVCell& fixFaces, QRVBody* body, QRVKBWJournalList*& journal);
  HRESULT PropagateRemoveFaceTransformation(QRVTopData& topData, QRVIMapFactory* mapFactory,
                                            QRVIMapTransformation* transformation,
                                            const QRVMathTransformation& motion,
                                            const QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& edges,
                                            QRVListPtrQRVCell& visited, QRVBody* body,
                                            QRVListPtrQRVBody& toTransform, QRVListPtrQRVBody& transformed);
  HRESULT CreateShellOnSurface(QRVTopData& topData, QRVBody* body, QRVFace* planeFace, QRVBody*& shell);

  // ---- The split of the skin and the cutting edges.
  HRESULT SplitSkin(QRVTopData& topData, QRVBody* skin, QRVBody* splitBody, const QRVListPtrQRVCell& keep,
                    QRVListPtrQRVCell& fixedEdges, QRVListPtrQRVCell& fixedOnVolume,
                    QRVListPtrQRVCell& movingEdges, QRVBody*& splitResult);
  HRESULT ClassifySplitEdges(QRVKBWJournalList* journal, QRVBody* result,
                             const QRVListPtrQRVCell& volumeEdges, QRVFace* fixFace, QRVFace* moveFace,
                             QRVListPtrQRVCell& fixed, QRVListPtrQRVCell& fixedOnVolume,
                             QRVListPtrQRVCell& moving, QRVListPtrQRVCell& movingOnVolume) const;
  HRESULT RemoveSliverFaces(QRVBody* body, QRVListPtrQRVCell& borderEdges, QRVListPtrQRVCell& replacingEdges,
                            QRVBody*& result) const;
  unsigned char IsSliverFace(QRVFace* face, QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) const;
  HRESULT CompareEdges(QRVCell* edgeA, QRVCell* edgeB, QRVList<QRVMathPoint>& pointsA,
                       QRVList<QRVMathPoint>& pointsB, double& minimum, double& maximum) const;
  HRESULT GetEdgeSamplePoints(QRVCell* edge, int sense, QRVList<QRVMathPoint>& points) const;
  HRESULT RemoveSingleSupportEdges(QRVKBWJournalList* journal, QRVListPtrQRVCell& edges) const;
  HRESULT ComputeCuttingEdges(QRVTopData& topData, const QRVListPtrQRVCell& fixCells,
                              const QRVListPtrQRVCell& moveCells, QRVBody* movingEdges,
                              unsigned char checkMapping, unsigned char heal, QRVBody*& result);
  HRESULT LayCuttingEdges(QRVTopData& topData, QRVBody* result, QRVBody* sideSkin, QRVKBWJournalList* journal,
                          const QRVListPtrQRVCell& sideCells, unsigned char checkMapping,
                          QRVListPtrQRVEdge& edges, QRVRawCollint& sides, QRVBody*& lyingResult);
  HRESULT GetEdgeSides(QRVBody* body, const QRVListPtrQRVCell& edges, QRVRawCollint& sides,
                       QRVRawCollint& orientations) const;
  HRESULT MapCuttingEdges(QRVBody* body, const QRVListPtrQRVCell& edges, QRVKBWJournalList* journal,
                          QRVBody* target, QRVListPtrQRVEdge& mapped, QRVRawCollint& sides) const;
  HRESULT HealCuttingEdges(QRVTopData& topData, QRVBody* bodyToHeal, const QRVListPtrQRVEdge& fixEdges,
                           const QRVRawCollint& fixSides, const QRVListPtrQRVEdge& moveEdges,
                           const QRVRawCollint& moveSides, QRVListPtrQRVEdge& healedFix,
                           QRVRawCollint& healedFixSides, QRVListPtrQRVEdge& healedMove,
                           QRVRawCollint& healedMoveSides, QRVBody*& result);
  HRESULT GetBorderEdges(QRVBody* body, QRVListPtrQRVCell& edges) const;
  QRVFace* GetFirstFace(QRVBody* body) const;

  // ---- Journals.
  HRESULT ReportCellsModification(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                                  const unsigned int& cellType, const QRVListPtrQRVCell& candidates,
                                  QRVKBWJournalList* output) const;
  HRESULT BuildTransformJournal(QRVKBWJournalList* journal, QRVBody* bodyToTransform, QRVBody* result,
                                QRVKBWJournalList* output) const;
  HRESULT BuildResultJournal(QRVKBWJournalList* runJournal, QRVKBWJournalList* shapeJournal,
                             QRVBody* bodyToTransform, QRVBody* result, QRVKBWJournalList* output) const;

  // ---- Helpers.
  double GetResolution() const;
  HRESULT GetCellValue(QRVCell* cell, double& value) const;
  double GetBodyScale(QRVBody* body) const;
  // Widens a plane's limits over the faces, so that they can be laid on it; any other surface is left.
  void WidenPlaneOver(QRVSurface* surface, const QRVListPtrQRVCell& faces) const;
  HRESULT GetSkinFacesAround(QRVBody* body, const QRVListPtrQRVCell& cells, const QRVListPtrQRVCell& excluded,
                             QRVListPtrQRVCell& faces) const;
  HRESULT GetFixSideFaces(QRVKBWJournalList* journal, const QRVListPtrQRVCell& fixCells,
                          const QRVListPtrQRVCell& fixFaces, QRVListPtrQRVCell& faces) const;
  QRVBody* OrientedBody(const QRVListPtrQRVCell& cells, QRVBody* within) const;
  void DumpBodyLine(QRVKBWOutput& output, const char* label, QRVBody* body, bool nullText) const;
  HRESULT CheckBody(QRVKBWOutput& output, QRVBody* body) const;
  void DumpFace(QRVKBWOutput& output, QRVFace* face) const;

  // Inputs; a replayed operator holds the maps it read.
  QRVIMapTransformation_var _readTransformation;
  QRVIMapTransformation_var _readBackTransformation;
  QRVIMapTransformation* _transformation = nullptr;
  QRVIMapTransformation* _backTransformation = nullptr;
  unsigned char _reverseSkin = 0;
  int _mapMode = 0;
  double _neutralLength = 0.0;
  QRVFace* _bendFace = nullptr;
  QRVFace* _currentBendFace = nullptr;
  QRVBody* _bodyToTransform = nullptr;
  QRVBody* _fixSkinBody = nullptr;
  QRVBody* _moveSkinBody = nullptr;
  QRVListPtrQRVEdge _fixPartEdges;
  QRVListPtrQRVEdge _movePartEdges;
  QRVBody* _fixSplitBody = nullptr;
  QRVBody* _moveSplitBody = nullptr;
  int _foldMode = 0;
  short _foldUnfoldMode = 0;
  QRVBody* _disconnectBody = nullptr;
  QRVListPtrQRVCell _impactedDeformFaces;
  QRVListPtrQRVSmValuesCells _valuesCells;
  QRVListPtrQRVSmValuesCells _ownedValuesCells;

  // Results and the intermediate bodies of the last run.
  QRVListPtrQRVEdge _fixCuttingEdges;
  QRVRawCollint _fixSides;
  QRVListPtrQRVEdge _moveCuttingEdges;
  QRVRawCollint _moveSides;
  QRVBody* _transformBody = nullptr;
  QRVBody* _fixedLyingResult = nullptr;
  QRVBody* _movedLyingResult = nullptr;
  QRVBody* _fixWireToTransform = nullptr;
  QRVBody* _moveWireToTransform = nullptr;
  QRVBody* _movedLyingReferenceResult = nullptr;
  QRVBody* _splitBody = nullptr;
  QRVBody* _platformSplitBody = nullptr;
  QRVBody* _firstCleanSplitResult = nullptr;
  QRVBody* _splitResultBody = nullptr;
  QRVBody* _secondCleanSplitResult = nullptr;
  QRVListPtrQRVCell _intersectKeepCells;
  QRVListPtrQRVCell _disconnectCells;
  QRVListPtrQRVCell _removeCells;
  std::unique_ptr<QRVKBWJournalList> _resultJournal;
  unsigned char _axisIntersection = 0;
};

extern "C" {
// Rebuilds a recorded operator; null when its allocation fails.
QRV_EXPORT QRVSmFoldUnfoldTransformShapeOperator* QRVLoadQRVSmFoldUnfoldTransformShapeOperator(
    QRVKBWStream& stream, void*, short version);
}
