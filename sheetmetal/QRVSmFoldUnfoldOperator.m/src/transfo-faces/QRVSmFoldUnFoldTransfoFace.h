// The per-face transformation state of a fold or an unfold: what a shape operator knows of one bend
// while it carries the skin beyond that bend between the folded and the flat state.
//
// A transfo face is made from a parameter face (it copies its values) by the bend's geometry, and then
// learns on the skin which edges and cells of the bend's boundary stay (the fix side) and which move (the
// move side), the skin faces beside each side, the faces the move side carries along, and the maps that
// fold or unfold the bend face. After the shape transformation it holds the result faces, the rigid
// motion of each, the cutting edges of both sides, the cells kept, disconnected and removed, and the
// additional transformations of the faces hung on the bend.
//
// The class is abstract: one subclass per bend geometry (cylindrical, conical, planar, ruled, other)
// builds the maps and splits the loops of the bend face.
//
// Ownership: the face owns its cell transformations, its additional transformations and one reference
// on each of its face, second and move maps. It never owns the reference map, the cells, the bodies or
// the journals it is given; bodies it makes on the way are removed before the operation returns unless
// the operation hands them out.
#pragma once

#include "QRVList.h"
#include "QRVMapFactory.h"
#include "QRVMathAxis.h"
#include "QRVMathPlane.h"
#include "QRVMathTransformation.h"
#include "QRVSmFoldUnfoldAdditionalTransformation.h"
#include "QRVSmFoldUnfoldParamFace.h"

class QRVBody;
class QRVCell;
class QRVEdge;
class QRVFace;
class QRVGeoFactory;
class QRVKBWJournalList;
class QRVLoop;
class QRVLump;
class QRVPlane;
class QRVShell;
class QRVSmBody;
class QRVUnicodeString;
class QRVVertex;
struct QRVTopData;

class QRVSmFoldUnfoldTransfoFace;
using QRVListPtrQRVSmFoldUnfoldTransfoFace = QRVList<QRVSmFoldUnfoldTransfoFace*>;
using QRVListPtrQRVMathTransformation = QRVList<QRVMathTransformation*>;
using QRVListPtrQRVShell = QRVList<QRVShell*>;
using QRVListPtrQRVLump = QRVList<QRVLump*>;

class QRV_EXPORT QRVSmFoldUnfoldTransfoFace : public QRVSmFoldUnfoldParamFace {
 public:
  ~QRVSmFoldUnfoldTransfoFace() override;

  // The shape operator makes a transfo face of the class that the parameter face's geometry asks for:
  // cylindrical, conical, planar, ruled, else the geometrical one (which also takes the full-unfold-flange
  // flag). It gets none of the parameter face's values: the caller sets them (see State and lifecycle).
  // Null when the subclass of that geometry is not linked in.
  static QRVSmFoldUnfoldTransfoFace* CreateByGeometry(const QRVSmFoldUnfoldParamFace& face);
  // A geometry's maker, registered once by each concrete subclass.
  using Maker = QRVSmFoldUnfoldTransfoFace* (*)(const QRVSmFoldUnfoldParamFace&);
  enum class Geometry { Cylindrical, Conical, Planar, Ruled, Geometrical };
  static void RegisterMaker(Geometry geometry, Maker maker);

  // ---- virtual slots 11 to 25 (slots 0 to 10, 12 and 14 are the parameter face's) ----
  // As the parameter face's.
  void Dump(QRVKBWOutput& output) const override;
  // True when one cell of the list is a face to transform on the skin or an extra face.
  unsigned char IsTransfoFaces(const QRVListPtrQRVCell& cells) const override;
  // The exit motion of the face map, followed by the inverse of the second map's when there is one;
  // E_FAIL and the identity without an analytic face map.
  virtual HRESULT GetTransformation(QRVMathTransformation& transformation) const;
  virtual unsigned char IsSameTransformation(const QRVSmFoldUnfoldTransfoFace* other) const;
  virtual unsigned char IsSameAngle(const QRVSmFoldUnfoldTransfoFace* other) const;
  virtual HRESULT CreateTransformation(QRVIMapFactory* mapFactory, const double* thickness) = 0;
  virtual HRESULT CreateMoveTransformation() = 0;
  virtual double GetTransformationAngle() const = 0;
  virtual HRESULT ComputeSplitTopology(const double* thickness, QRVListPtrQRVCell& facesToTransform,
                                       QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                                       QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                                       QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1,
                                       QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& pairFirsts,
                                       QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) = 0;
  // The split of one loop that has a location on its face. Outputs in this order: fix edges, fix cells,
  // move edges, move cells, pair firsts, pair seconds, side faces, fix-side supports, move-side supports,
  // impacted deform faces.
  virtual HRESULT ComputeLoopSplit(QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop,
                                   QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                                   QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                                   QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& pairFirsts,
                                   QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& sideFaces,
                                   QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports,
                                   QRVListPtrQRVCell& impactedDeformFaces) = 0;
  // The split of an inner loop: pair firsts, pair seconds, excluded faces.
  virtual HRESULT ComputeInnerLoopSplit(QRVCell* face, QRVLoop* loop, QRVCell* referenceFace, QRVBody* body,
                                        QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
                                        QRVListPtrQRVCell& excluded) = 0;
  // Nothing here; the planar face adds its own, and completes the pair lists with the edges and faces
  // that become additional transformations.
  virtual HRESULT ComputeExtraFaces(QRVBody* body, const QRVListPtrQRVCell& facesToTransform,
                                    QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
                                    QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& extraFaces2);
  // Mode bit 2, "Remove Face".
  virtual unsigned char IsRemoveFaceTransfo() const;

  // ---- state set by the shape operator ----
  void SetAxis(const QRVMathTransformation& axis) { _axisTransformation = axis; }
  void SetPreviewMode(const unsigned char& preview) { _preview = preview; }
  // Not owned, no reference taken.
  void SetRefTransformation(QRVIMapTransformation* map) { _referenceTransformation = map; }
  QRVIMapTransformation* GetRefTransformation() const { return _referenceTransformation; }
  // Takes over the caller's reference; the same map again keeps the reference already held.
  void SetFaceMapTransformation(QRVIMapTransformation* map);
  // Adds a reference of its own before the one held is released.
  void SetMoveTransformation(QRVIMapTransformation* map);
  // No reference added.
  QRVIMapTransformation* GetFaceMapTransformation() const { return _faceMap; }
  QRVIMapTransformation* GetSecondTransformation() const { return _secondMap; }
  // With a reference for the caller; null when absent.
  QRVIMapTransformation* GetMapTransformation() const;
  // The face map's factory, with a reference for the caller; null without a face map.
  QRVIMapFactory* GetMapFactory() const;
  void GetMathTransformation(QRVMathTransformation& transformation) const {
    transformation = _globalTransformation;
  }
  void GetMoveMathTransformation(QRVMathTransformation& transformation) const {
    transformation = _moveMathTransformation;
  }
  // Removes the face and second maps from their factory and releases them.
  void ReleaseMapTransformations();

  // ---- results ----
  void RemoveAdditionalTransformations();
  // Duplicates, which the caller owns.
  void GetAdditionalTransformations(QRVListPtrQRVSmFoldUnfoldAdditionalTransformation& transformations) const;
  // New copies, which the caller owns; a missing motion stays null.
  void GetCellTransformations(QRVListPtrQRVMathTransformation& transformations) const;
  void GetResultCellsAndTransformations(QRVListPtrQRVCell& cells,
                                        QRVListPtrQRVMathTransformation& transformations) const;
  // Deletes each distinct non-null entry once and empties the list.
  static void DeleteMathTransformations(QRVListPtrQRVMathTransformation& transformations);
  void GetIntersectKeepAndDisconnectCells(QRVListPtrQRVCell& keep, QRVListPtrQRVCell& disconnect) const;
  void GetRemoveCells(QRVListPtrQRVCell& cells) const { cells = _removeCells; }
  void GetRemoveTopologyCells(QRVListPtrQRVCell& cells) const { cells = _removeTopologyCells; }
  void GetPartFaces(QRVListPtrQRVCell& fixSideFaces, QRVListPtrQRVCell& moveSideFaces) const;
  unsigned char HasPartFaces() const { return !_moveSideFaces.IsEmpty(); }
  unsigned char HasRemoveFaces() const { return !_removeResultFaces.IsEmpty(); }
  HRESULT ResetRemoveFaces();
  void GetAllFacesOnSkin(QRVListPtrQRVCell& faces) const;
  HRESULT GetCurrentFacesToTransform(QRVKBWJournalList* back, QRVKBWJournalList* forward,
                                     QRVListPtrQRVCell& faces) const;
  // First cells through `back`, then current cells through `forward`; a missing journal copies.
  HRESULT FollowCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* back, QRVKBWJournalList* forward,
                      QRVListPtrQRVCell& followed) const;
  HRESULT GetFirstExtraFaces(QRVKBWJournalList* journal, QRVListPtrQRVCell& faces) const;
  unsigned char IsFaceToTransform(QRVCell* cell, QRVKBWJournalList* journal) const;
  unsigned char IsFixOrMoveFace(QRVCell* cell, QRVKBWJournalList* journal) const;
  unsigned char ContainsResultFace(const QRVSmFoldUnfoldFace* other, QRVKBWJournalList* journal) const;
  static unsigned char IsIdentity(const QRVMathTransformation& transformation);
  HRESULT ReplaceByLinkedFaces(QRVListPtrQRVCell& cells) const;
  void GetLinkedFaces(const QRVListPtrQRVCell& cells, unsigned char keepNulls,
                      QRVListPtrQRVCell& linked) const;
  static QRVEdge* GetEdgeOfCell(QRVCell* cell, QRVBody* body);
  void GetBendEdge(QRVEdge*& edge, QRVFace*& face) const;
  QRVFace* GetFaceOfCommonEdge(QRVFace* face, QRVEdge* edge) const;
  void GetFixEdgesLine(QRVMathPoint& point, QRVMathDirection& direction) const;
  void GetMoveEdgesLine(QRVMathPoint& point, QRVMathDirection& direction) const;
  void GetTangentToFixEdges(QRVMathDirection& direction) const;
  HRESULT GetSkinFlatLength(double& length, QRVMathVector& vector, QRVMathPoint& fixPoint,
                            QRVMathDirection& fixDirection, QRVMathPoint& movePoint,
                            QRVMathDirection& moveDirection) const;
  void GetSkinRadius(const double& value, double& radius) const;
  void ComputeRefDirection(QRVMathPoint& point, QRVMathDirection& direction) const;
  // Completes a clone made by the copy constructor.
  void CopyTransformData(const QRVSmFoldUnfoldTransfoFace& other);

  // Read-only views of the state, for the shape operator and the tests.
  const QRVListPtrQRVCell& GetResultFaces() const { return _resultFaces; }
  const QRVRawCollint& GetResultOrientations() const { return _resultOrientations; }
  const QRVListPtrQRVMathTransformation& GetResultTransformations() const { return _cellTransformations; }
  const QRVListPtrQRVEdge& GetFixEdges() const { return _fixEdges; }
  const QRVListPtrQRVEdge& GetMoveEdges() const { return _moveEdges; }
  const QRVListPtrQRVCell& GetFixCells() const { return _fixCells; }
  const QRVListPtrQRVCell& GetMoveCells() const { return _moveCells; }
  const QRVListPtrQRVCell& GetFixSideFaces() const { return _fixSideFaces; }
  const QRVRawCollint& GetFixSideOrientations() const { return _fixSideOrientations; }
  const QRVListPtrQRVCell& GetMoveSideFaces() const { return _moveSideFaces; }
  const QRVRawCollint& GetMoveSideOrientations() const { return _moveSideOrientations; }
  const QRVListPtrQRVCell& GetExtraFaces1() const { return _extraFaces1; }
  const QRVListPtrQRVCell& GetExtraFaces2() const { return _extraFaces2; }
  const QRVListPtrQRVCell& GetExtraFaces3() const { return _extraFaces3; }
  const QRVRawCollint& GetFacesToTransformOrientations() const { return _facesToTransformOrientations; }
  const QRVListPtrQRVCell& GetImpactedDeformFaces() const { return _impactedDeformFaces; }
  const QRVListPtrQRVEdge& GetFixCuttingEdges() const { return _fixCuttingEdges; }
  const QRVListPtrQRVEdge& GetMoveCuttingEdges() const { return _moveCuttingEdges; }
  const QRVMathPlane& GetFixSidePlane() const { return _fixSidePlane; }
  const QRVMathPlane& GetMoveSidePlane() const { return _moveSidePlane; }
  const QRVMathPlane& GetRadiusPlane() const { return _radiusPlane; }
  short GetShellOrientation() const { return _shellOrientation; }
  const QRVMathTransformation& GetAxisTransformation() const { return _axisTransformation; }
  int GetAdditionalTransformationCount() const { return _additionalTransformations.Size(); }

  // ---- initialisation on the skin (7.111) ----
  HRESULT ComputeTransformTopology(QRVKBWJournalList* journal,
                                   const QRVListPtrQRVSmFoldUnfoldParamFace& others,
                                   const QRVListPtrQRVCell& facesToTransform, QRVBody* body, QRVCell* face,
                                   QRVListPtrQRVSmFoldUnfoldParamFace& found);
  HRESULT ComputeSkinNeighborFaces(QRVBody* skinBody, QRVIMapFactory* mapFactory, const double* thickness,
                                   const QRVListPtrQRVCell& facesA, const QRVListPtrQRVCell& facesB);
  HRESULT ComputeTransformation(QRVIMapFactory* mapFactory, const double* thickness);

  // ---- shape transformation (7.112) ----
  HRESULT TransformShape(QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVTopData* callerTopData,
                         QRVBody* bodyToMove, const double* thickness, const QRVListPtrQRVCell& knownFaces,
                         const QRVListPtrQRVIMapTransformation& knownMaps, QRVSmFoldUnfoldTransfoFace* other,
                         const unsigned char* force, unsigned char& axisIntersection, unsigned char& sameLine,
                         QRVListPtrQRVSmFoldUnfoldAdditionalTransformation& additional);
  HRESULT TransformLinkedShape(QRVGeoFactory* factory, QRVKBWJournalList* journal,
                               QRVKBWJournalList* shapeJournal, QRVBody* body, QRVBody* result, int mapMode,
                               unsigned char force, double thickness, double neutralLength,
                               QRVFace* faceOnSkin, const QRVListPtrQRVCell& facesL1,
                               const QRVListPtrQRVCell& facesL2, const QRVListPtrQRVCell& fixSideFaces,
                               const QRVListPtrQRVCell& moveSideFaces, QRVBody* fixSplitBody,
                               QRVBody* moveSplitBody, QRVBody*& linked);
  unsigned char NeedsLinkedShapeTransformation(double thickness, QRVBody* result,
                                               const QRVListPtrQRVEdge& fixCutting,
                                               const QRVListPtrQRVEdge& moveCutting, QRVBody* fixSplitBody,
                                               QRVBody* cuttingPlane, QRVBody* fixLinked,
                                               QRVBody* moveLinked);
  // Whether the cutting edges, followed through the journal into the offset body and oriented as its
  // shells give them, lie down whole on the first support.
  unsigned char IsLaidDownOnThickBody(QRVKBWJournalList* journal, const QRVListPtrQRVEdge& cuttingEdges,
                                      QRVBody* secondSupport, QRVBody* thickBody, QRVBody* firstSupport);
  HRESULT RunLinkedShapeTransformation(QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVBody* body,
                                       QRVBody* fixSkinBody, QRVBody* moveSkinBody, int mapMode,
                                       double thickness, double neutralLength, QRVFace* faceOnSkin,
                                       const QRVListPtrQRVCell& facesL1, const QRVListPtrQRVCell& facesL2,
                                       QRVBody* fixSplitBody, QRVBody* moveSplitBody, QRVBody*& linked);
  // The opposite skin of a bend whose axis meets it: the result faces offset by the thickness and turned
  // round, laid on the fix skin body along the fix cutting edges and on the move skin body along the move
  // ones; the journal receives the offset and the lay-downs. The caller removes the body.
  HRESULT CreateShapeBodyOnCuttingEdges(QRVGeoFactory* factory, QRVKBWJournalList* journal, double thickness,
                                        QRVBody* fixSkinBody, QRVBody* moveSkinBody, QRVBody*& shape) const;
  // Reports in the journal each result face's linked face as modified into the face it became in the
  // offset.
  void ReportModifiedLinkedFaces(QRVKBWJournalList* journal, QRVKBWJournalList* thickJournal) const;
  HRESULT CreateCuttingPlaneBody(QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVBody* body,
                                 QRVFace* face, const QRVListPtrQRVEdge& moveCutting, QRVBody*& plane) const;
  HRESULT UpdateRemoveData(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells);
  HRESULT CreateSkinAndRemoveBodies(QRVGeoFactory* factory, QRVTopData* callerTopData,
                                    QRVSmFoldUnfoldTransfoFace* other);
  HRESULT AssembleWithSameLineFace(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skinBody,
                                   const QRVListPtrQRVCell& edges, QRVBody* removeBody,
                                   QRVSmFoldUnfoldTransfoFace* other, QRVBody*& newSkinBody,
                                   QRVBody*& newRemoveBody, int sideCode);
  HRESULT UpdateResultCells(QRVBody* skinBody, QRVBody* removeBody, QRVKBWJournalList* journal,
                            const int* sideCode);
  void UpdateCellsInPlace(QRVListPtrQRVCell& cells, QRVKBWJournalList* journal) const;
  bool HasBorderEdge(QRVBody* skinBody, const QRVListPtrQRVEdge& edges, QRVKBWJournalList* journal) const;
  void CreateFacesToTransformBody(QRVGeoFactory* factory, QRVListPtrQRVCell& facesL1, QRVBody*& body,
                                  QRVBody*& fixSplitBody, QRVBody*& moveSplitBody) const;
  QRVBody* CreateLinkedFacesBody(QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVBody* body,
                                 const QRVListPtrQRVCell& faces) const;
  HRESULT UpdateAdditionalTransformations(QRVBody* bodyToTransform, QRVBody* result,
                                          QRVKBWJournalList* journal,
                                          QRVListPtrQRVSmFoldUnfoldAdditionalTransformation& additional);
  HRESULT UpdateFacesOnResult(QRVBody* result, QRVKBWJournalList* back, QRVKBWJournalList* forward);
  HRESULT UpdateRemoveCells(QRVKBWJournalList* journal);
  HRESULT CreateTransformBodies(QRVKBWJournalList* journal, QRVKBWJournalList* receiver,
                                const double* thickness, QRVBody* bodyA, QRVBody* bodyB);
  // The same with body B made, on the face's configuration, of the faces of the given body.
  HRESULT CreateTransformBodies(QRVKBWJournalList* journal, QRVKBWJournalList* receiver,
                                const double* thickness, QRVBody* bodyA, const QRVSmBody& further);
  HRESULT RemoveSameLineAdditionalTransformations(const QRVListPtrQRVCell& edges, QRVListPtrQRVCell& found);

  // ---- cell transformations and the move (7.113) ----
  HRESULT ComputeCellTransformations(QRVBody* fixSkinBody, QRVBody* result,
                                     const QRVListPtrQRVEdge& cuttingEdges,
                                     const QRVListPtrQRVCell& knownFaces,
                                     const QRVListPtrQRVIMapTransformation& knownMaps,
                                     const QRVListPtrQRVCell& seedFaces,
                                     const QRVListPtrQRVMathTransformation& seedTransformations);
  void ComputeCellTransformationsWithMap(QRVListPtrQRVCell& cells,
                                         QRVListPtrQRVMathTransformation& transformations) const;
  HRESULT ComputeCellMathTransformation(QRVCell* cell, QRVCell* face, const short& orientation,
                                        QRVIMapTransformation* map,
                                        QRVMathTransformation& transformation) const;
  HRESULT ComputeInducedTransformation(QRVCell* cell, QRVCell* face, const short& orientation,
                                       QRVIMapTransformation* map,
                                       QRVMathTransformation& transformation) const;
  HRESULT ComputeCuttingEdgeTransformations(QRVBody* fixSkinBody, QRVBody* result,
                                            const QRVListPtrQRVEdge& cuttingEdges,
                                            const QRVListPtrQRVCell& toAssign,
                                            const QRVListPtrQRVCell& knownFaces,
                                            const QRVListPtrQRVIMapTransformation& knownMaps,
                                            QRVListPtrQRVCell& cells,
                                            QRVListPtrQRVMathTransformation& transformations);
  HRESULT ComputeCellTransformationsFromFaces(QRVBody* result, const QRVListPtrQRVCell& toAssign,
                                              const QRVListPtrQRVCell& seedFaces,
                                              const QRVListPtrQRVMathTransformation& seedTransformations,
                                              QRVListPtrQRVCell& cells,
                                              QRVListPtrQRVMathTransformation& transformations);
  // The two end vertices of the cell's edge and a new body of them (the caller removes it); null without
  // a reference flat body.
  QRVBody* GetRefFlatVertices(QRVCell* cell, QRVCell* face, QRVVertex*& first, QRVVertex*& second) const;
  // The rigid motion that takes the frame of the two vertices with the face's normal onto the frame of
  // their images with the reference flat normal.
  HRESULT ComputeAxesTransformation(QRVIMapTransformation* map, QRVKBWJournalList* journal, QRVCell* face,
                                    const short& orientation, QRVVertex* first, QRVVertex* second,
                                    QRVMathTransformation& transformation) const;
  HRESULT RunMapTransformation(QRVIMapTransformation* map, QRVTopData* topData, QRVBody* body,
                               QRVBody*& image) const;
  // The run with the reference flat body as the map's source and the support as its target, which are
  // put back afterwards.
  HRESULT TransformBodyOnRefFlatBody(QRVIMapTransformation* map, QRVTopData* topData, QRVBody* body,
                                     QRVBody* support, QRVBody*& image) const;
  // Moves the body with the face map, then back with the second map when there is one.
  HRESULT TransformBody(QRVBody* body, QRVTopData* topData, QRVBody*& moved) const;
  // With a reference for the caller.
  HRESULT GetMapObjectOnCell(QRVCell* cell, QRVIMapTransformation*& map) const;
  HRESULT ComputeMoveMathTransformation(QRVMathTransformation& transformation) const;
  HRESULT GetLeaderMoveMathTransformation(QRVMathTransformation& transformation) const;
  HRESULT AssignCellsToMoveTransformation();
  HRESULT AttachPlanarCell(QRVCell* cell, QRVIMapTransformation* map);
  unsigned char IsCompatibleTransformation(QRVIMapTransformation* map, QRVCell* cell) const;
  unsigned char IsSameMathTransformation(const QRVMathTransformation& first,
                                         const QRVMathTransformation& second) const;
  HRESULT ApplyAdditionalTransformation(QRVKBWJournalList* journal, QRVKBWJournalList* facesJournal,
                                        QRVSmFoldUnfoldAdditionalTransformation* additional);

  // ---- grouping and result queries (7.114) ----
  unsigned char IsSameAxis(const QRVMathAxis& first, const QRVMathAxis& second) const;
  HRESULT GetSameLineTransfoFaces(const QRVListPtrQRVSmFoldUnfoldTransfoFace& faces, QRVBody* body,
                                  QRVListPtrQRVSmFoldUnfoldTransfoFace& sameLine, QRVListPtrQRVShell* shells,
                                  QRVListPtrQRVLump* lumps);
  HRESULT GetSameLineTransfoFaces(const QRVListPtrQRVSmFoldUnfoldTransfoFace& faces, QRVBody* body,
                                  QRVListPtrQRVSmFoldUnfoldTransfoFace& sameLine) {
    return GetSameLineTransfoFaces(faces, body, sameLine, nullptr, nullptr);
  }
  QRVSmFoldUnfoldTransfoFace* GetSameLineTransfoFace(const QRVListPtrQRVSmFoldUnfoldTransfoFace& faces);
  QRVShell* GetRefFaceShell(QRVBody* body, QRVLump*& lump) const;
  QRVShell* GetMoveSideShell(QRVBody* body, QRVLump*& lump) const;
  void PairResultAndRemoveFaces(const QRVListPtrQRVCell& removeFaces, const QRVListPtrQRVCell& resultFaces,
                                QRVKBWJournalList* journal, QRVListPtrQRVCell& pairedSkin,
                                QRVListPtrQRVCell& pairedOpposite) const;
  void GetRemoveResultFaces(QRVListPtrQRVCell& faces, QRVRawCollint& orientations,
                            QRVListPtrQRVCell& skinSide, QRVListPtrQRVCell& otherSide) const;
  void GetMoveFaces(QRVListPtrQRVCell& faces, QRVRawCollint& orientations) const;
  void GetAdditionalTransformationCells(QRVBody* body, QRVListPtrQRVCell& faces,
                                        QRVRawCollint& faceOrientations, QRVListPtrQRVCell& edges,
                                        QRVRawCollint& edgeOrientations, QRVListPtrQRVCell& supportFaces,
                                        QRVRawCollint& sideCodes) const;
  void GetEdgesSupportFaces(QRVBody* body, const QRVListPtrQRVEdge& edges, const QRVListPtrQRVCell& faces,
                            QRVListPtrQRVCell& supports) const;
  HRESULT GetCuttingEdges(QRVBody* fixBody, QRVBody* moveBody, QRVKBWJournalList* journalA,
                          QRVKBWJournalList* journalB, QRVListPtrQRVCell& fixFaces,
                          QRVListPtrQRVCell& moveFaces) const;
  unsigned char CreateLayDownBodies(QRVBody* body, QRVKBWJournalList* back, QRVKBWJournalList* forward);
  unsigned char AreNullRadiusFaces(const QRVListPtrQRVCell& cells) const;

 protected:
  QRVSmFoldUnfoldTransfoFace();
  // Copies the parameter face and, of this class, only the remove cells, the impacted deform faces, the
  // remove-topology cells, the preview flag and the axis and global motions; CopyTransformData does the
  // rest.
  QRVSmFoldUnfoldTransfoFace(const QRVSmFoldUnfoldTransfoFace& other);
  QRVSmFoldUnfoldTransfoFace& operator=(const QRVSmFoldUnfoldTransfoFace&) = delete;

  // ---- for the subclasses (7.111) ----
  HRESULT ComputeCanonicalSplitTopology(const double* thickness, QRVListPtrQRVCell& facesToTransform,
                                        QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                                        QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                                        QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1,
                                        QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& pairFirsts,
                                        QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3);
  // The split of a bend in remove-face mode: the fix cells are the cells that remain beside the removed
  // faces, extra faces 3 the other removed faces, and the fix edges the edges those faces share with the
  // fix cells.
  HRESULT ComputeRemoveFaceSplit(const QRVListPtrQRVCell& facesToTransform, QRVListPtrQRVCell& fixEdges,
                                 QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& extraFaces3);
  HRESULT ComputeSidePlanesAndImpactedFaces(QRVBody* body, const QRVListPtrQRVCell& facesToTransform,
                                            const QRVListPtrQRVCell& fixCells,
                                            const QRVListPtrQRVCell& moveCells,
                                            const QRVListPtrQRVCell& sideFaces);
  HRESULT ComputeImpactedFaces(const QRVListPtrQRVCell& sideFaces, QRVBody* body,
                               const QRVListPtrQRVCell& facesToTransform, const QRVListPtrQRVCell& fixCells,
                               const QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& working,
                               QRVListPtrQRVCell& impacted);
  // The loops of one face to transform; the outputs as ComputeSplitTopology's, then the impacted deform
  // faces, the pair firsts, the pair seconds and the fix-side and move-side supports.
  HRESULT ComputeFaceLoopsSplit(QRVCell* face, const QRVListPtrQRVCell& facesToTransform,
                                QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell (&outputs)[12]);
  HRESULT CollectFacesBeyondPlanes(const QRVListPtrQRVCell& startFaces, QRVBody* body, QRVBody* fixPlaneBody,
                                   QRVBody* movePlaneBody, QRVListPtrQRVCell& working,
                                   QRVListPtrQRVCell& output);
  HRESULT ComputeLoopImpactedFaces(QRVBody* planeBody, QRVBody* body, const QRVListPtrQRVCell& outputFaces,
                                   const QRVListPtrQRVCell& facesToTransform, QRVListPtrQRVCell& reached,
                                   QRVListPtrQRVCell& crossed);
  // The edges of the linked faces that stand opposite each edge across the thickness.
  void GetLinkedBoundaryEdges(QRVBody* body, const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& linked) const;
  // Surface bodies of the fix-side plane and, with move cells, of the move-side plane; the caller removes
  // them.
  HRESULT CreateSidePlaneBodies(QRVBody*& fixPlaneBody, QRVBody*& movePlaneBody) const;
  void LimitSidePlaneSurfaces(QRVPlane* fixPlane, QRVPlane* movePlane) const;
  HRESULT SwapSidesIfNeeded(QRVBody* body, const QRVListPtrQRVCell& facesA, const QRVListPtrQRVCell& facesB);
  void PropagateSupportFaces(QRVBody* body, const QRVListPtrQRVCell& seeds,
                             const QRVListPtrQRVCell& visitedFirst, const QRVListPtrQRVCell& bendFaces,
                             QRVListPtrQRVCell& touching, QRVListPtrQRVCell& touched) const;
  HRESULT ComputeFacesSplit(const QRVListPtrQRVCell& facesToTransform, QRVCell* referenceFace, QRVBody* body,
                            QRVListPtrQRVCell& fixEdges, QRVListPtrQRVCell& fixCells,
                            QRVListPtrQRVCell& moveEdges, QRVListPtrQRVCell& moveCells,
                            QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& sideFaces,
                            QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
                            QRVListPtrQRVCell& extraFaces3);
  // The seeds grown by their skin neighbours, the face left out, until none is added.
  void CollectSkinNeighbourFaces(QRVBody* body, QRVCell* face, const QRVListPtrQRVCell& seeds,
                                 QRVListPtrQRVCell& grown) const;
  bool IsEdgeLyingOnFaces(QRVBody* body, QRVCell* edge, const QRVListPtrQRVCell& faces) const;
  void CollectVertexNeighbourFaces(QRVBody* body, QRVCell* edge, QRVListPtrQRVCell& reachedAtVertices,
                                   QRVListPtrQRVCell& vertexFaces) const;
  void CollectFacesLyingOnCell(QRVBody* body, QRVCell* edge, QRVListPtrQRVCell& reachedAlongEdges,
                               QRVListPtrQRVCell& collection) const;
  HRESULT CreateAdditionalTransformations(QRVBody* body, const QRVListPtrQRVCell& pairFirsts,
                                          const QRVListPtrQRVCell& pairSeconds);
  HRESULT CreateCylindricalTransformation(QRVIMapFactory* mapFactory, const QRVMathAxis& axis, double angle,
                                          double length);
  HRESULT CreateCylindricalTransformations(QRVIMapFactory* mapFactory, const QRVMathAxis& axis1,
                                           double angle1, double length1, const QRVMathAxis& axis2,
                                           double targetAngle, double length2);
  HRESULT CreateConicalTransformation(QRVIMapFactory* mapFactory, const QRVMathAxis& axis, double angle,
                                      double beta, double sector);
  HRESULT CreateConicalTransformation(QRVIMapFactory* mapFactory, const QRVMathAxis& axis, double angle,
                                      double beta, double sector, const QRVMathAxis& axis2,
                                      double targetAngle);
  HRESULT CreateGeometricalTransformation(QRVIMapFactory* mapFactory);
  HRESULT ComputeFixRadiusPlane(const double& thickness, const double& radius, const double& bendAngle,
                                const double& targetAngle, const QRVMathPoint& point,
                                const QRVMathDirection& direction, double& length, QRVMathPoint& outPoint);
  HRESULT ComputeMoveRadiusPlane(const double& thickness, const double& radius, const double& bendAngle,
                                 const double& targetAngle, const QRVMathPoint& point,
                                 const QRVMathDirection& direction, double& length, QRVMathPoint& outPoint);
  // A surface body of the radius plane when the fold mode is not normal; null otherwise.
  QRVBody* CreateRadiusPlaneBody(QRVGeoFactory* factory) const;
  // Each cell's first cell through the journal, and each cell's current cell; a plain copy without one.
  void FirstCellsOrCopy(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                        QRVListPtrQRVCell& first) const;
  void CurrentCellsOrCopy(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                          QRVListPtrQRVCell& current) const;
  // The cells followed to their current cells through the journal, and their orientations as the body
  // holds them.
  void UpdateCellsAndOrientations(QRVBody* body, QRVKBWJournalList* journal, QRVListPtrQRVCell& cells,
                                  QRVRawCollint& orientations) const;
  // Each cell's current cells through the journal, each piece with the orientation of the cell it comes
  // from; a cell the journal does not know stays.
  void FollowOriented(const QRVListPtrQRVCell& cells, const QRVRawCollint& orientations,
                      QRVKBWJournalList* journal, QRVListPtrQRVCell& current,
                      QRVRawCollint& currentOrientations) const;
  // The second map alone, for the builders of the subclasses; the one held before is released.
  void SetSecondTransformation(QRVIMapTransformation* map);

  // ---- the state (7.110's fields, in their order) ----
  QRVListPtrQRVCell _resultFaces;                             // 1
  short _shellOrientation = 2;                                // 2
  QRVListPtrQRVMathTransformation _cellTransformations;       // 3, owned
  QRVRawCollint _facesToTransformOrientations;                // 4
  QRVRawCollint _resultOrientations;                          // 5
  QRVListPtrQRVEdge _fixEdges;                                // 6
  QRVListPtrQRVEdge _fixCuttingEdges;                         // 7
  QRVRawCollint _fixCuttingEdgeSides;                         // 8
  QRVListPtrQRVEdge _moveEdges;                               // 9
  QRVListPtrQRVEdge _moveCuttingEdges;                        // 10
  QRVRawCollint _moveCuttingEdgeSides;                        // 11
  QRVListPtrQRVCell _moveCells;                               // 12
  QRVListPtrQRVCell _fixCells;                                // 13
  QRVListPtrQRVCell _moveSideFaces;                           // 14
  QRVRawCollint _moveSideOrientations;                        // 15
  QRVListPtrQRVCell _fixSideFaces;                            // 16
  QRVRawCollint _fixSideOrientations;                         // 17
  QRVListPtrQRVCell _extraFaces1;                             // 18, inner-loop faces
  QRVRawCollint _extraFaces1Orientations;                     // 19
  QRVListPtrQRVCell _extraFaces2;                             // 20, impacted faces
  QRVRawCollint _extraFaces2Orientations;                     // 21
  QRVListPtrQRVCell _extraFaces3;                             // 22, remove-face extra faces
  QRVRawCollint _extraFaces3Orientations;                     // 23
  QRVListPtrQRVCell _excludedFaces;                           // 24
  QRVMathPlane _fixSidePlane;                                 // 25
  QRVMathPlane _moveSidePlane;                                // 26
  QRVMathPlane _radiusPlane;                                  // 27
  QRVListPtrQRVCell _removeResultFaces;                       // 28
  QRVRawCollint _removeResultOrientations;                    // 29
  QRVListPtrQRVCell _pairedSkinFaces;                         // 30
  QRVListPtrQRVCell _pairedOppositeFaces;                     // 31
  QRVListPtrQRVCell _intersectKeepCells;                      // 32
  QRVListPtrQRVCell _disconnectCells;                         // 33
  QRVListPtrQRVCell _removeCells;                             // 34
  QRVListPtrQRVCell _removeTopologyCurrentCells;              // 35
  QRVListPtrQRVCell _removeTopologyExtraCells;                // 36
  QRVListPtrQRVCell _removeTopologyCells;                     // 37
  QRVListPtrQRVCell _impactedDeformFaces;                     // 38
  QRVIMapTransformation* _faceMap = nullptr;                  // 39, one reference held
  QRVIMapTransformation* _secondMap = nullptr;                // 40, one reference held
  QRVIMapTransformation* _moveMap = nullptr;                  // 41, one reference held
  QRVIMapTransformation* _referenceTransformation = nullptr;  // 42, not owned
  QRVMathTransformation _moveMathTransformation;              // 43
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation _additionalTransformations;  // 44, owned
  unsigned char _preview = 0;                                                    // 45
  QRVMathTransformation _axisTransformation;                                     // 46
  QRVMathTransformation _globalTransformation;                                   // 47
};
