// The record of one bend to fold or unfold: its reference face, K factor, angles, geometry type, fold
// mode and side, the faces it moves and the walls on either side. It answers the bend's lengths (flat,
// neutral, the radius on the skin), builds the map that carries the bend between its folded and flat
// states, and walks the topology around the bend (local reference, supports, neighbour bends).
//
// Angles are kept in degrees; the lengths follow the K-factor model: a cylindrical bend of inner radius
// R and angle A is (K t + R) A long flat, and its neutral fibre lies K t from the inner skin.
#pragma once

#include "QRVMapFactory.h"
#include "QRVMapObject.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVSmFoldUnfoldFace.h"

class QRVLoop;

class QRV_EXPORT QRVSmFoldUnfoldParamFace : public QRVSmFoldUnfoldFace {
 public:
  QRVSmFoldUnfoldParamFace(QRVFace* refFace, QRVFace* face, double kFactor, double angleInDegrees,
                           const QRVListPtrQRVCell& facesToTransform, FaceSide side, QRVIMapGraph* graph);
  QRVSmFoldUnfoldParamFace(QRVFace* refFace, QRVFace* face, double kFactor, double angleInDegrees,
                           FaceSide side, QRVIMapGraph* graph);
  QRVSmFoldUnfoldParamFace();
  QRVSmFoldUnfoldParamFace(const QRVSmFoldUnfoldParamFace& other);
  ~QRVSmFoldUnfoldParamFace() override;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  // Deletes every record of the list (null entries are skipped) and empties it; for the owners of copies.
  static void RemoveList(QRVList<QRVSmFoldUnfoldParamFace*>& records);

  // --- the record
  QRVFace* GetRefFace() const { return _refFace; }
  void SetRefFace(QRVFace* face) { _refFace = face; }
  QRVBody* GetRefFlatBody() const { return _refFlatBody; }
  void SetRefFlatBody(QRVBody* body) { _refFlatBody = body; }
  double GetKFactor() const { return _kFactor; }
  void SetKFactor(double kFactor) { _kFactor = kFactor; }
  double GetAngle() const { return _angle; }
  void SetAngle(double angleInDegrees) { _angle = angleInDegrees; }
  double GetAngleInRad() const;
  double GetNaturalAngle() const { return _naturalAngle; }
  void SetNaturalAngle(double angleInDegrees) { _naturalAngle = angleInDegrees; }
  double GetFoldKFactor() const { return _foldKFactor; }
  void SetFoldKFactor(double kFactor) { _foldKFactor = kFactor; }
  FaceGeometryType GetGeometryType() const { return _geometryType; }
  void SetGeometryType(FaceGeometryType type) { _geometryType = type; }
  FaceFoldMode GetFoldMode() const { return _foldMode; }
  void SetFoldMode(FaceFoldMode mode) { _foldMode = mode; }
  void GetFacesToTransform(QRVListPtrQRVCell& faces) const { faces = _facesToTransform; }
  void SetFacesToTransform(const QRVListPtrQRVCell& faces) { _facesToTransform = faces; }
  void GetSupportFaces1(QRVListPtrQRVCell& faces) const { faces = _supportFaces1; }
  void SetSupportFaces1(const QRVListPtrQRVCell& faces) { _supportFaces1 = faces; }
  void GetSupportFaces2(QRVListPtrQRVCell& faces) const { faces = _supportFaces2; }
  void SetSupportFaces2(const QRVListPtrQRVCell& faces) { _supportFaces2 = faces; }
  // Without a reference for the caller.
  QRVIMapGraph* GetGraph() const { return _graph.Get(); }
  void SetGraph(QRVIMapGraph* graph) { _graph = graph; }
  FaceSide GetFaceSide() const { return _faceSide; }
  void SetFaceSide(FaceSide side) { _faceSide = side; }
  unsigned char GetFullUnfoldFlangeMode() const { return _fullUnfoldFlange; }
  void SetFullUnfoldFlangeMode(unsigned char mode) { _fullUnfoldFlange = mode; }
  unsigned char GetReverseSkinInBuild() const { return _reverseSkinInBuild; }
  HRESULT SetReverseSkinInBuild(unsigned char reverse) {
    _reverseSkinInBuild = reverse;
    return S_OK;
  }

  // --- views on the skin side
  void GetFacesToTransformOnSkin(QRVListPtrQRVCell& faces) const;
  void GetBothSidesFacesToTransform(QRVListPtrQRVCell& faces) const;
  QRVFace* GetRefFaceOnSkin() const;
  void GetSupportFaces1OnSkin(QRVListPtrQRVCell& faces) const;
  void GetSupportFaces2OnSkin(QRVListPtrQRVCell& faces) const;
  // The side as seen from the skin: the opposite one when the face lies on the other skin.
  FaceSide GetFaceSideOnSkin() const;
  unsigned char IsEqual(QRVCell* face) const;
  unsigned char IsASupportFace(QRVCell* face) const;
  virtual unsigned char IsTransfoFaces(const QRVListPtrQRVCell& cells) const;
  unsigned char IsNullRadiusFace(const QRVListPtrQRVCell& faces) const;
  void AppendFaces(const QRVSmFoldUnfoldParamFace* other);

  // --- lengths
  // The smaller radius of the face and its linked face, and the face of the larger; 0 and false without
  // a linked face.
  unsigned char GetRadius(double& radius, QRVFace** largerRadiusFace = nullptr) const;
  double GetRadius(QRVFace* face) const;
  double GetLength(double angle, double radius, double thickness) const;
  // From the skin face to the neutral fibre: K t on the inner side, (1 - K) t otherwise.
  double GetNeutralLength(double thickness) const;
  // -1 and E_FAIL for a face that is neither cylindrical nor planar.
  HRESULT GetFlatLength(double thickness, double& length) const;
  // The distance between the face's lines on its two first supports; E_FAIL and 0 when a line is
  // missing or the lines are not parallel.
  HRESULT GetPlanarFlatLength(double& length) const;

  // --- degeneracy tests
  unsigned char IsNullInputFace(QRVBody* body, QRVSmFaceType& faceType, unsigned char& negative) const;
  virtual unsigned char IsNullResultFace(double thickness, QRVSmFaceType& faceType) const;

  void Dump(QRVKBWOutput& output) const override;
  void DumpValues(QRVKBWOutput& output) const override;
  void Stream(QRVKBWStream& stream) const override;
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                short version) override;

  // --- transformations and geometric services
  // The map of the bend about the first edge the face shares with its reference face.
  HRESULT CreateTransfo(QRVIMapFactory* factory, double thickness, QRVIMapTransformation_var& map) const;
  HRESULT CreateTransfo(QRVIMapFactory* factory, double thickness, QRVEdge* edge,
                        QRVIMapTransformation_var& map) const;
  // "QRVBendoraInputError_ERR_0702" for an angle that is not above the resolution.
  HRESULT CreateCylindricalTransfo(QRVIMapFactory* factory, const QRVMathAxis& axis, double angle,
                                   double flatLength, QRVIMapTransformation_var& map) const;
  HRESULT CreateConicalTransfo(QRVIMapFactory* factory, const QRVMathAxis& axis, double angle,
                               double complementAngle, double developedAngle,
                               QRVIMapTransformation_var& map) const;
  HRESULT CreateGeometricalTransfo(QRVIMapFactory* factory, QRVIMapTransformation_var& map) const;
  HRESULT SetTransfoBodies(QRVIMapTransformation* map, QRVBody* body, QRVBody* refCurve1, QRVBody* refCurve2,
                           QRVBody* refSurface1, QRVBody* refSurface2, double length) const;
  // Moves the axis origin along its third direction by t factor / sin(angle).
  HRESULT SetOriginOnNeutralCone(double complementAngle, double thickness, double factor,
                                 QRVMathAxis& axis) const;
  HRESULT SetOriginExternalConeToNeutralCone(double complementAngle, double thickness,
                                             QRVMathAxis& axis) const;
  HRESULT SetOriginInternalConeToNeutralCone(double complementAngle, double thickness,
                                             QRVMathAxis& axis) const;
  HRESULT CreateNeutralBody(QRVBody* body, const QRVTopData& topData, double thickness,
                            const QRVListPtrQRVCell& supportFaces, const QRVListPtrQRVCell& transformedFaces,
                            const QRVListPtrQRVCell& borderEdges, QRVBody*& result, QRVBody*& flatNeutralBody,
                            QRVBody*& refWireBody) const;
  HRESULT CreateBody(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells,
                     const QRVRawCollint& orientations, QRVBody*& body) const;
  // With a reference for the caller; null when none is found.
  QRVIMapGraph_var GetGraph(QRVCell* cell, int graphId) const;
  QRVIMapGraph_var GetGraphOnFace(QRVIMapFactory* factory, QRVCell* cell, int graphId) const;
  static QRVIMapGraph_var GetGraphOnList(const QRVListPtrQRVIMapTransformation& maps, int graphId);
  static void GetTransformationsOnFace(QRVIMapFactory* factory, QRVCell* cell,
                                       QRVListPtrQRVIMapTransformation& maps);
  HRESULT GetRefFlatNormal(QRVMathVector& normal) const;
  // The frame at the first vertex's point: its first direction towards the second vertex's point, its
  // second the given direction less its part along the first, its third their product (a direct frame).
  // E_FAIL, with the axis unchanged, for a missing vertex, two points within the resolution of each
  // other, or a direction that is null or parallel to the line of the two points.
  HRESULT CreateAxis(const QRVVertex* first, const QRVVertex* second, const QRVMathVector& direction,
                     QRVMathAxis& axis) const;
  HRESULT GetRefDirection(QRVBody* body, QRVMathPoint& point, QRVMathVector& direction) const;
  HRESULT GetRefDirection(QRVBody* body, QRVFace* face, const QRVMathPoint& point,
                          QRVMathVector& direction) const;
  static void GetCommonEdges(QRVFace* first, QRVFace* second, QRVListPtrQRVCell& edges);
  static void GetCommonEdges(QRVFace* face, const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& edges);
  // The line of the first edge of the list that bounds the face, run as in the face.
  void GetEdgesLine(const QRVListPtrQRVCell& edges, QRVFace* face, QRVMathPoint& point,
                    QRVMathVector& direction) const;
  void GetEdgesLineOnSkinFace(const QRVListPtrQRVCell& edges, QRVMathPoint& point,
                              QRVMathVector& direction) const;
  HRESULT GetEdgeExtremities(QRVEdge* edge, QRVFace* face, QRVMathPoint& first, QRVMathPoint& second) const;
  static void GetEdgesVertices(const QRVListPtrQRVCell& edges, QRVVertex*& first, QRVVertex*& second);
  HRESULT GetLineOnSupport(QRVFace* face, const QRVListPtrQRVCell& supports, QRVMathPoint& point,
                           QRVMathVector& direction) const;
  void GetSupportEdgesLineOnSkinFace(const QRVListPtrQRVCell& supportEdges, const QRVListPtrQRVCell& edges,
                                     QRVMathPoint& point, QRVMathVector& direction) const;
  unsigned char IsNoSameDirLineFind(QRVLoop* loop, int rank, const QRVMathVector& direction,
                                    double threshold) const;
  HRESULT GetMinAngleLine(QRVLoop* loop, int firstRank, int lastRank, const QRVMathVector& direction,
                          QRVMathPoint& point, QRVMathVector& lineDirection) const;
  void GetTangentToEdges(QRVFace* face, const QRVListPtrQRVCell& edges, QRVMathVector& tangent) const;
  HRESULT GetNormalPlane(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& edges,
                         QRVMathPlane& plane) const;
  // 1 when the lines are not parallel.
  HRESULT GetSkinPlaneFaceFlatLength(const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& supportEdges,
                                     double& length, QRVMathVector& vector, QRVMathPoint& p1,
                                     QRVMathVector& d1, QRVMathPoint& p2, QRVMathVector& d2) const;
  // The flat length's code 1 (lines not parallel) is passed on with the radius 0: a success that measured
  // nothing.
  HRESULT GetSkinPlaneFaceRadius(double thickness, double angleInDegrees, const QRVListPtrQRVCell& edges,
                                 const QRVListPtrQRVCell& supportEdges, double& radius) const;
  unsigned char IsALine(const QRVListPtrQRVCell& edges) const;
  unsigned char IsCanonicalFaceToTransform() const;
  static unsigned char IsUnfoldShellMode();

  // --- topological queries
  HRESULT GetLocalRef(QRVBody* body, QRVFace*& localRef, const QRVListPtrQRVCell* candidates = nullptr) const;
  static HRESULT CreateErrorInValidRefFace();
  HRESULT GetRefFace(QRVBody* body, const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b,
                     QRVFace*& face) const;
  HRESULT GetReference(QRVBody* body, const QRVListPtrQRVCell& faces, QRVFace*& face) const;
  HRESULT GetSupportsOnSkin(QRVBody* body, QRVListPtrQRVCell& list1, QRVListPtrQRVCell& list2) const;
  HRESULT GetGeometricSupportsOnSkin(QRVBody* body, QRVListPtrQRVCell& list1, QRVListPtrQRVCell& list2) const;
  HRESULT GetRuledSupportsOnSkin(QRVBody* body, QRVListPtrQRVCell& list1, QRVListPtrQRVCell& list2) const;
  HRESULT GetRuledFaceAllSupportsOnSkin(QRVBody* body, unsigned char outerLoopsOnly, QRVListPtrQRVCell& side1,
                                        QRVListPtrQRVCell& side2, QRVListPtrQRVCell& sameRuling,
                                        QRVListPtrQRVCell& others) const;
  HRESULT GetRuledFaceSupportsCells(QRVFace* face, QRVLoop* loop, QRVBody* body,
                                    QRVListPtrQRVCell& side1Edges, QRVListPtrQRVCell& side1Faces,
                                    QRVListPtrQRVCell& side2Edges, QRVListPtrQRVCell& side2Faces,
                                    QRVListPtrQRVCell& otherEdges, QRVListPtrQRVCell& otherFaces,
                                    QRVListPtrQRVCell& geometricSupports, QRVListPtrQRVCell& sameRulingFaces,
                                    QRVListPtrQRVCell& nonRuledEdges, QRVListPtrQRVCell& nonRuledFaces) const;
  unsigned char IsValidRuledEdge(QRVCell* cell, const QRVMathVector& direction, QRVSurface* revolution,
                                 QRVMathPoint& point) const;
  unsigned char IsRuledSurfaceModeCanBeDone(QRVBody* body) const;
  HRESULT AddNeighborFaces(QRVBody* body, const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& visited,
                           QRVListPtrQRVCell& found) const;
  void GetNeighborFacesForSkin(const QRVListPtrQRVCell& cells, QRVBody* body, QRVListPtrQRVCell& found) const;
  void GetNeighborFacesForSkin(const QRVListPtrQRVEdge& edges, QRVBody* body, QRVListPtrQRVCell& found) const;
  HRESULT GetNeighborFacesForKFactor(QRVBody* body, QRVListPtrQRVCell& found) const;
  unsigned char IsNeighborFace(const QRVSmFoldUnfoldParamFace* other, QRVBody* body) const;
  HRESULT GetCommonSupports(const QRVSmFoldUnfoldParamFace* other, QRVListPtrQRVCell& common) const;
  HRESULT ComputeFacesForAngles(const QRVList<QRVSmFoldUnfoldParamFace*>& records);
  HRESULT ComputeFacesForAngles(const QRVList<QRVSmFoldUnfoldParamFace*>& records,
                                const QRVList<QRVSmFoldUnfoldParamFace*>& unused,
                                const QRVList<QRVSmFoldUnfoldParamFace*>& others);
  static HRESULT GetTransformedUnfoldFaces(const QRVList<QRVSmFoldUnfoldParamFace*>& records,
                                           const QRVListPtrQRVCell& cells,
                                           QRVList<QRVSmFoldUnfoldParamFace*>& foundRecords,
                                           QRVListPtrQRVCell& foundCells);
  // "QRVBendoraInputError_ERR_0716" when the faces do not lie in the plane of the first.
  HRESULT CheckRefFaces(const QRVListPtrQRVCell& cells) const;
  HRESULT GetRefEdges(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& edges,
                      QRVList<short>& orientations, QRVListPtrQRVCell& faces,
                      QRVListPtrQRVCell& visited) const;
  HRESULT GetBorderEdges(QRVBody* body, QRVFace* face, QRVLoop* loop, int rank, int direction,
                         const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& edges,
                         QRVList<short>& orientations, QRVListPtrQRVCell& faces,
                         QRVListPtrQRVCell& visited) const;
  HRESULT GetNeighborParamFaces(QRVBody* body, const QRVListPtrQRVCell& a, const QRVListPtrQRVCell& b,
                                const QRVListPtrQRVCell& c, QRVList<QRVSmFoldUnfoldParamFace*>& records,
                                QRVListPtrQRVCell& f1, QRVListPtrQRVCell& f2, QRVList<short>& orientations,
                                QRVListPtrQRVCell& x, QRVListPtrQRVCell& visitedY,
                                QRVListPtrQRVCell& visitedZ, QRVList<QRVSmFoldUnfoldParamFace*>& found) const;
  HRESULT GetAllNeighborFaces(QRVBody* body, QRVList<QRVSmFoldUnfoldParamFace*>& records,
                              const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& visitedSupports,
                              QRVListPtrQRVCell& reached, QRVList<QRVSmFoldUnfoldParamFace*>& found,
                              int& levels) const;
  HRESULT GetTransformTopology(QRVBody* body, QRVFace* face,
                               const QRVList<QRVSmFoldUnfoldParamFace*>& records,
                               const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& edges,
                               QRVList<short>& orientations, QRVListPtrQRVCell& faces,
                               QRVListPtrQRVCell& reached, QRVList<QRVSmFoldUnfoldParamFace*>& found) const;
  HRESULT GetEdgesDomain(QRVFace* face, const QRVListPtrQRVCell& edges, QRVLoop*& loop, QRVEdge*& edge,
                         short& orientation, int& rank) const;
  HRESULT GetRefDomainOnSkinFace(const QRVListPtrQRVCell& edges, QRVLoop*& loop, QRVEdge*& edge,
                                 short& orientation, int& rank) const;
  static int GetCellRank(QRVCell* cell, QRVFace* face, QRVLoop*& loop, short& orientation);

 private:
  HRESULT GetLocalRefRecursive(QRVBody* body, QRVFace* current, QRVListPtrQRVCell& visited,
                               QRVFace*& localRef) const;

  QRVFace* _refFace = nullptr;      // not owned
  QRVBody* _refFlatBody = nullptr;  // not owned
  double _kFactor = 0;
  double _angle = 0;
  double _naturalAngle = 0;
  double _foldKFactor = 0;
  FaceGeometryType _geometryType = NotSetGeometry;
  FaceFoldMode _foldMode = NormalMode;
  QRVListPtrQRVCell _facesToTransform;
  QRVListPtrQRVCell _supportFaces1;
  QRVListPtrQRVCell _supportFaces2;
  QRVIMapGraph_var _graph;
  FaceSide _faceSide = NoSide;
  unsigned char _fullUnfoldFlange = 0;
  unsigned char _reverseSkinInBuild = 0;
};

using QRVListPtrQRVSmFoldUnfoldParamFace = QRVList<QRVSmFoldUnfoldParamFace*>;
