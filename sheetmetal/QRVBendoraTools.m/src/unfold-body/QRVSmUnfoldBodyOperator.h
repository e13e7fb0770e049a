// The operator that moves one side of a bend between the folded view and the flat view and carries the
// bend's shape along. It is given the bodies of both views, the faces that stay and the faces that move in
// each view (parallel by position), the transfo edges that attach maps to support faces, the thickness and
// the K factor. It builds the skins of both views, splits the flat body into the part that stays, the part
// to move and the part that no move touches, moves the moving part, and unfolds the shape onto the flat
// skin. The bend's geometry is the derived classes' business: they make the bend's map, set it up on the
// fixed face, and choose the shape operator.
#pragma once

#include <memory>

#include "QRVMapTransformation.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmRootUnfoldShape.h"
#include "QRVSurface.h"

class QRV_EXPORT QRVSmUnfoldBodyOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData, const QRVTopData& moveTopData,
                          const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVBody* shape, QRVBody* folded,
                          QRVBody* flat, const QRVListPtrQRVCell& fixFacesFD,
                          const QRVListPtrQRVCell& moveFacesFD, const QRVListPtrQRVCell& fixFacesFP,
                          const QRVListPtrQRVCell& moveFacesFP, const double& thickness,
                          const double& kFactor);
  ~QRVSmUnfoldBodyOperator() override;

  void SetBodies(QRVBody* shape, QRVBody* folded, QRVBody* flat);
  void SetEdges(const QRVListPtrQRVSmRootTransfoEdge& edges) { _transfoEdges = edges; }
  void SetFixFacesFD(const QRVListPtrQRVCell& faces) { _fixFacesFD = faces; }
  void SetFixFacesFP(const QRVListPtrQRVCell& faces) { _fixFacesFP = faces; }
  void SetMoveFacesFD(const QRVListPtrQRVCell& faces) { _moveFacesFD = faces; }
  void SetMoveFacesFP(const QRVListPtrQRVCell& faces) { _moveFacesFP = faces; }
  void SetThickness(const double& thickness) { _thickness = thickness; }
  void SetKFactor(const double& kFactor) { _kFactor = kFactor; }
  void SetRemoveSimilarEdges(const unsigned char& remove) { _removeSimilarEdges = remove; }
  void SetMoveTopData(const QRVTopData& topData) { _moveTopData = topData; }
  void SetMultiTransfoFaceData(const QRVListPtrQRVCell& faces, const QRVListPtrQRVIMapTransformation& maps);
  void GetFixFacesFD(QRVListPtrQRVCell& faces) const { faces = _fixFacesFD; }
  void GetFixFacesFP(QRVListPtrQRVCell& faces) const { faces = _fixFacesFP; }
  void GetMoveFacesFD(QRVListPtrQRVCell& faces) const { faces = _moveFacesFD; }
  void GetMoveFacesFP(QRVListPtrQRVCell& faces) const { faces = _moveFacesFP; }
  double GetThickness() const { return _thickness; }
  double GetKFactor() const { return _kFactor; }
  unsigned char GetRemoveSimilarEdges() const { return _removeSimilarEdges; }
  const QRVTopData& GetMoveTopData() const { return _moveTopData; }
  QRVBody* GetShapeBody() const { return _shape; }

  // The new flat body (the part that stays and the moved part), the flat skin and the part no move touched.
  HRESULT GetBodiesResult(QRVBody*& flat, QRVBody*& skin, QRVBody*& notModified);
  // Copies of the cutting edges that the unfolded shape lays on the flat skin.
  HRESULT GetResultEdges(QRVListPtrQRVSmCuttingEdge& edges) const;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  short GetStreamVersion() const override { return 3; }

 protected:
  int RunOperator() override;

  // What the bend's geometry supplies.
  virtual HRESULT UnFoldedBody(QRVBody* body, const unsigned char& withInverse, QRVBody*& result,
                               QRVKBWJournalList*& journal) = 0;
  virtual HRESULT CreateLocalTransfo() = 0;
  virtual HRESULT InitTransfo(QRVFace* fixFaceFD, QRVPlane* plane) = 0;
  virtual HRESULT CreateInducedMathTransfo(QRVIMapTransformation* transformation,
                                           QRVMathTransformation& induced) = 0;

  HRESULT CreateTransfo();
  HRESULT UnfoldMovePart();
  HRESULT UnfoldShape();

  // ---- Services for the bend classes.
  QRVBody* GetFixSkinFD() const { return _fixSkinFD; }
  QRVBody* GetFixSkinFP() const { return _fixSkinFP; }
  QRVBody* GetMoveSkinFD() const { return _moveSkinFD; }
  QRVBody* GetMoveSkinFP() const { return _moveSkinFP; }
  // The moving skin of the flat view, made of the moving faces FP on the flat body when there is none yet.
  QRVBody* CreateMoveSkinFP();
  // The face at the support position of the FP list: the only face of a list of one, else the first
  // that is a transfo support face.
  QRVFace* GetFixFaceFD() const;
  QRVFace* GetFixFaceFP() const;
  QRVFace* GetMoveFaceFD() const;
  QRVFace* GetMoveFaceFP() const;
  HRESULT CreateShapeOperator();
  HRESULT CreateShapeNullRadiusOperator();
  static void RemoveNullValues(QRVListPtrQRVCell& cells);

  QRVIMapTransformation* GetTransformation() const { return _transformation; }
  // Releases the map held before.
  void SetTransfo(QRVIMapTransformation* transformation);
  QRVIMapTransformation* GetRefTransformation() const { return _reference; }
  QRVIMapFactory* GetMapFactory() const { return _mapFactory; }
  HRESULT CreateLocalMapFactory();
  QRVIMapTransformation_var CreateRigidTransformation(const QRVMathTransformation& motion) const;
  // A clone of the bend's map made by the map factory.
  HRESULT CreateCloneTransfo(QRVIMapTransformation_var& clone) const;
  HRESULT CreateRefTransformation(QRVIMapTransformation* transformation);
  void RemoveTransfo(QRVIMapTransformation* transformation) const;
  QRVIMapTransformation* GetTransfoFace(QRVCell* cell) const;
  unsigned char IsTransfoSupportFace(QRVCell* cell) const;
  QRVCell* GetCellTransfo(QRVCell* cell, QRVIMapTransformation* transformation) const;
  static int GetFacePosition(QRVCell* cell, const QRVListPtrQRVCell& cells);
  static QRVFace* GetFaceOnSkin(QRVCell* face, const QRVListPtrQRVCell& faces);
  HRESULT GetLyingCell(QRVFace* face, QRVCell*& cell, QRVFace*& shapeFace) const;
  HRESULT GetConstraintPlane(QRVFace* face, QRVPlane*& plane) const;
  HRESULT CheckCycle();
  HRESULT CreateMoveBodyToFold(QRVBody*& body, QRVIMapTransformation*& transformation);
  HRESULT UnFoldToFoldBody(QRVBody* body, QRVIMapTransformation* transformation, QRVKBWJournalList* journal,
                           QRVBody*& result);
  HRESULT GetNewVertex(QRVKBWJournalList* journal, QRVVertex* vertex, QRVVertex*& image) const;
  HRESULT ProjectBody(QRVBody* body, QRVBody* support, QRVBody*& projection) const;
  HRESULT GetVertexNormalOnSupport(QRVBody* support, QRVVertex* vertex, QRVMathDirection& normal) const;
  // At the first vertex, along the two, the third direction the given one.
  static HRESULT CreateAxis(QRVVertex* first, QRVVertex* second, const QRVMathDirection& normal,
                            QRVMathAxis& axis);
  HRESULT CreateMathTransfo(QRVIMapTransformation* map, QRVKBWJournalList* journal, QRVBody* folded,
                            QRVBody* flat, QRVVertex* first, QRVVertex* second, QRVMathTransformation& motion,
                            QRVMathTransformation& relative) const;
  // The motion that the map gives the edge on which the face lies, between its views.
  // The motion of a foreign map at the face, run from the folded body onto the flat one; the map's own
  // bodies are put back after.
  HRESULT CreateMathTransfoWithGeoTransfo(QRVIMapTransformation* map, QRVBody* folded, QRVBody* flat,
                                          QRVFace* face, QRVMapTransformationMode mode,
                                          QRVMathTransformation& motion) const;
  HRESULT CreateGlobalTransfo(QRVIMapTransformation* map, QRVBody* folded, QRVBody* flat, QRVFace* face,
                              QRVMapTransformationMode mode, QRVMathTransformation& motion,
                              QRVMathTransformation& relative) const;
  HRESULT TransformBody(QRVBody* body, QRVIMapTransformation* transformation, QRVFace* face,
                        QRVMapTransformationMode mode, QRVKBWJournalList* journal, QRVBody*& result);
  unsigned char IsManageMultiTranfoFaces(QRVBody* body, QRVListPtrQRVFace& faces,
                                         QRVListPtrQRVIMapTransformation& maps) const;
  bool IsSkinInverse() const;
  HRESULT CreateSkinFP();
  QRVFace* GetTransformMoveFaceFP() const;

 private:
  HRESULT CreateBodies();
  HRESULT GetSupportsFaces(QRVListPtrQRVCell& fixSide, QRVListPtrQRVCell& moveSide);
  void GetVerticesSupport(QRVListPtrQRVSmRootTransfoEdge& aside, QRVListPtrQRVCell& fixVertices,
                          QRVListPtrQRVCell& moveVertices) const;
  void GetFacesOnSupport(QRVListPtrQRVSmRootTransfoEdge& aside, const QRVListPtrQRVCell& fixVertices,
                         const QRVListPtrQRVCell& moveVertices, QRVListPtrQRVCell& fixSide,
                         QRVListPtrQRVCell& moveSide) const;
  static void GetFacesOnSideSupport(QRVWire* wire, QRVListPtrQRVSmRootTransfoEdge& aside,
                                    const QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& side);
  QRVFace* FaceAtSupportPosition(const QRVListPtrQRVCell& list, const QRVListPtrQRVCell& supportList) const;
  static bool IsSameFace(QRVCell* cell, QRVCell* support);
  HRESULT CreateSkin(QRVBody* skin, const QRVListPtrQRVSmCuttingEdge& edges, QRVBody*& newSkin);
  HRESULT CreateUpdateTransfoEdges();
  HRESULT GetTransfoAttachToFace(QRVCell* face, QRVCell*& carrier, QRVIMapTransformation*& map) const;
  HRESULT HealBodyWire(QRVBody*& wire);
  void RemoveBuiltBodies();
  void Forget(QRVBody*& body);

  std::unique_ptr<QRVKBWJournalList> _localMoveJournal;
  QRVTopData _moveTopData;
  std::unique_ptr<QRVKBWJournalList> _moveJournal;
  std::unique_ptr<QRVKBWJournalList> _replayedMoveJournal;
  QRVListPtrQRVSmRootTransfoEdge _transfoEdges;
  QRVBody* _shape = nullptr;
  QRVBody* _folded = nullptr;
  QRVBody* _flat = nullptr;
  QRVListPtrQRVCell _fixFacesFD, _moveFacesFD, _fixFacesFP, _moveFacesFP;
  QRVListPtrQRVCell _fixSupportFacesFP, _moveSupportFacesFP;
  unsigned char _removeSimilarEdges = 1;
  double _thickness = 0;
  double _kFactor = 0;
  QRVBody* _fixSkinFD = nullptr;
  QRVBody* _moveSkinFD = nullptr;
  QRVBody* _fixSkinFP = nullptr;
  QRVBody* _moveSkinFP = nullptr;
  QRVBody* _notModifiedBody = nullptr;
  QRVBody* _fixBodyFP = nullptr;
  QRVBody* _bodyToMoveFP = nullptr;
  QRVBody* _movedBodyFP = nullptr;
  QRVBody* _movedSkin = nullptr;
  QRVBody* _resultFlatBody = nullptr;
  QRVBody* _skinResult = nullptr;
  QRVListPtrQRVCell _moveSupportFaces;
  QRVListPtrQRVCell _moveSupportImages;
  std::unique_ptr<QRVSmRootUnfoldShape> _shapeOperator;
  QRVIMapTransformation_var _transformation;
  QRVIMapFactory_var _mapFactory;
  QRVListPtrQRVSmCuttingEdge _resultEdges;
  QRVListPtrQRVSmRootTransfoEdge _updatedTransfoEdges;
  QRVIMapTransformation_var _reference;
  QRVListPtrQRVCell _multiFaces;
  QRVListPtrQRVIMapTransformation _multiMaps;
  bool _ownsTransfoEdges = false;
};
