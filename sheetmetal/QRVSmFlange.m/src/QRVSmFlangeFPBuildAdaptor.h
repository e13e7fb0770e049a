// The flat-pattern build of a flange. The folded solid is not unfolded: the flange's inputs are carried
// into the flat view (skins, guide, limits), its profile is developed on the neutral fibre into a straight
// polyline and swept there again; a journal pairs the folded and the flat cells and every face of the
// flange gets the map that carries it between the views.
#pragma once

#include <memory>

#include "QRVISmFlange.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVMathPlane.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVTopOperator.h"

class QRVCylinder;
class QRVKBWHashTableWithAssoc;
class QRVSoftwareConfiguration;
class QRVWire;

class QRV_EXPORT QRVSmFlangeFPBuildAdaptor : public virtual QRVIBuild {
  QRV_CLASS(QRVSmFlangeFPBuildAdaptor, QRVBaseUnknown)
 public:
  QRVSmFlangeFPBuildAdaptor();
  // A build owns the bodies and map transformations it makes until its Clean: a copy would remove the
  // bodies and release the transformations twice.
  QRVSmFlangeFPBuildAdaptor(const QRVSmFlangeFPBuildAdaptor&) = delete;
  QRVSmFlangeFPBuildAdaptor& operator=(const QRVSmFlangeFPBuildAdaptor&) = delete;
  ~QRVSmFlangeFPBuildAdaptor() override;

  HRESULT Build() override;
  // The flat pattern of the flange that the extension extends: what Build does once it has found it.
  HRESULT BuildFlange(const QRVISpecObject_var& feature);
  virtual void Clean();
  virtual HRESULT Unused(QRVKBWJournalList*) { return E_NOTIMPL; }

  // The services below work on the state of one build; they are public for the build's own tests.
  HRESULT CreateExtract(int reverse);
  HRESULT ExtractOldSkins(int reverse);
  HRESULT CleanShape(QRVTopData* topData, const QRVBody_var& body, QRVBody_var& result);
  HRESULT IsCurvedFlange(bool& curved);
  HRESULT GetAccrocheData(QRVSoftwareConfiguration* configuration);
  // Whether the flange's sweep goes on past the ends of its guide.
  bool IsProlonged() const;
  void LeaveProlongedWall(QRVVertex*& vertex, QRVEdge*& leaving) const;
  HRESULT CreateFlatProfile(QRVTopData* topData, const QRVISpecObject_var& profile);
  HRESULT BuildShapeJournal(QRVKBWJournalList* journal);
  HRESULT RetrieveDataForReportFDFP();
  HRESULT InsertJounralForCuttingWires(QRVKBWJournalList* wires);
  // The road of a flange on a curved guide: where its shells meet the sheet, the neutral fibre and its
  // plane; the shells moved along their normals, unfolded, merged onto the flat skin and closed.
  HRESULT CreateConnectionData();
  HRESULT ComputeOffsetToNeutralFiberForUserFlange();
  HRESULT OffSetBody(double offset, const QRVBody_var& body, QRVBody_var& result);
  HRESULT UnfoldFDShapeAtNeutralFiber(const QRVBody_var& body, const QRVListPtrQRVCell& edges,
                                      const QRVListPtrQRVIMapTransformation& transformations,
                                      const QRVMathPlane& plane, QRVBody_var& unfolded,
                                      QRVListPtrQRVIMapTransformation& created);
  HRESULT AddLyingOn(const QRVBody_var& body, const QRVBody_var& support, QRVBody_var& merged,
                     QRVListPtrQRVCell& lyingOnEdges, QRVRawCollint& sides);
  HRESULT ComputeClosingWire(const QRVBody_var& merged);
  // The cells of a flange body of one view, in an order shared by both views: all of them, the
  // attachment edges of the first row, the faces row by row, the border edges and the cut cells.
  HRESULT GetShapeFollowedGeometries(const QRVBody_var& body, const QRVFace_var& startFace1,
                                     const QRVFace_var& startFace2, const QRVBody_var& input,
                                     const QRVBody_var& profile, QRVListPtrQRVGeometry& all,
                                     QRVListPtrQRVGeometry& attachEdges, QRVListPtrQRVGeometry& faces,
                                     QRVListPtrQRVGeometry& borderEdges, QRVListPtrQRVGeometry& borderCells,
                                     bool folded);
  // Follows a chain of edges of the body from the edge through the candidates, then its end vertex.
  HRESULT ProgateCutEdgeFollowing(const QRVBody_var& body, QRVCell* edge, QRVListPtrQRVCell& candidates,
                                  QRVListPtrQRVGeometry& all, QRVListPtrQRVGeometry& cut);
  HRESULT CreateTransformation(QRVTopData* topData);
  HRESULT CreateTransformationOldMethodology(QRVTopData* topData);
  HRESULT ComputeRigidTransfo(QRVCell* face, QRVCell* edge, QRVCell* reference);
  HRESULT ComputeCylindricTransfo(QRVCell* face, QRVCell* edge, QRVCell* reference);
  HRESULT FindInducedRigidTransformation(QRVTopData* topData, QRVCell* edge, const QRVBody_var& sourceSupport,
                                         const QRVBody_var& targetSupport, const QRVBody_var& sourceShell,
                                         const QRVBody_var& targetShell,
                                         QRVIMapTransformation* transformation, QRVMathTransformation& motion,
                                         bool cache);
  HRESULT EvalEdgePoints(QRVCell* edge, QRVCell* face, QRVMathPoint& first, QRVMathPoint& second);
  HRESULT FindTransfoToApply(QRVTopData* topData, const QRVBody_var& body, QRVIMapTransformation*& found,
                             QRVMathPoint& point);
  // The maps of the faces that are neither rigid nor unrolled: one per face, or one for them all.
  HRESULT ComputeSurfacicTransfo(QRVFace_var face, int& kind, QRVCell* edge, QRVCell* reference);
  HRESULT ComputeSurfacicTransfo(const QRVFace_var& face, const QRVListPtrQRVCell& foldedEdges,
                                 const QRVFace_var& flat, const QRVListPtrQRVCell& flatEdges, int& kind);
  // The reference surface, reference curve and spine of a face in one view (2 folded, 1 flat).
  HRESULT GiveSurfTransfoInputs(QRVTopData* topData, int& kind, const QRVFace_var& face,
                                const QRVListPtrQRVCell& edges, int view, QRVBody_var& surface,
                                QRVBody_var& curve, QRVBody_var& spine);
  HRESULT ComputeGlobalSurfacicTransfo(QRVTopData* topData, QRVIMapTransformation_var& transformation);
  // The flat edge, among the images in the journal, that continues the neutral guide at a folded
  // attachment edge; the flat attachment edge used is taken from the candidates.
  HRESULT GetEdgesForFPNeutralGuide(QRVCell* edge, QRVKBWHashTableWithAssoc* pairing,
                                    QRVKBWJournalList* journal, QRVListPtrQRVCell& candidates,
                                    QRVCell*& result);

 protected:
  HRESULT CreateShape();
  HRESULT CreateShapeForCurvedFlange();
  // The wires of the folded shape, carried onto the flat skin and added to the flat shape.
  HRESULT CarryFoldedWires();
  HRESULT SetAndRunOldFlangeOperator();
  void MapLimits(QRVSmOwnedBody& flat1, QRVSmOwnedBody& flat2);
  void RunTrimAndReport(bool storeConfiguration, QRVTopData& shapeTopData, QRVTopData& resultTopData,
                        std::unique_ptr<QRVKBWJournalList>& shapeJournal,
                        std::unique_ptr<QRVKBWJournalList>& resultJournal);
  HRESULT PlaceFlatProfile(QRVTopData* topData, QRVIMapTransformation* attachMap,
                           QRVListPtrQRVGeometry& lines, int count);
  HRESULT SketchSegments(QRVTopData* topData, const QRVISpecObject_var& profile, QRVVertex* start,
                         QRVListPtrQRVGeometry& lines);
  HRESULT PredefinedSegments(QRVListPtrQRVGeometry& lines);
  // The transformation recorded for a reference face by this build, or the one the sheet gives it.
  QRVIMapTransformation* ReferenceTransformation(QRVCell* referenceFace, bool withNullLength);
  QRVCell* ReferenceFace(QRVCell* reference) const;
  QRVFace* FlatImage(QRVCell* folded) const;
  void RegisterTransformations(QRVListPtrQRVCell& faces, QRVListPtrQRVIMapTransformation& maps);
  QRVListPtrQRVCell AttachmentEdges(const QRVBody_var& body, const QRVBody_var& input) const;
  void TransformFace(QRVCell* face, QRVCell* edge, QRVCell* reference, int segment, bool surfacic);
  HRESULT InducedMotion(QRVCell* edge, QRVCell* referenceFace, QRVIMapTransformation* reference,
                        QRVMathTransformation& motion);
  bool IsSharedBend(const QRVIMapTransformation* map) const;
  bool SharesBend(const QRVMathAxis& axis, const QRVCylinder& reference, QRVIMapTransformation* map,
                  double length) const;
  double DevelopedLength(QRVCell* face, double radius, double angle);
  void ArcEnds(QRVCell* face, QRVCell* edge, double& angle, QRVMathPoint& fixed, QRVMathPoint& far);
  double Area(QRVCell* face);
  double NeutralOffset(bool atOneMinusK) const;
  // The total length of the edges, other than itself, that the edge became in the journal, each once.
  static double ImageLength(const QRVKBWJournalList& journal, QRVCell* edge);
  QRVBody_var DomainsOf(const QRVListPtrQRVCell& cells, const QRVList<short>* signs);
  QRVBody_var OffsetFaces(QRVTopData* topData, const QRVBody_var& body, const QRVListPtrQRVFace& faces,
                          double offset);
  void OrderClosedWire(QRVBody_var& wireBody, const QRVListPtrQRVCell& ordered);
  void StartClosedWireAt(const QRVBody_var& wireBody, const QRVWire& open) const;
  void WarnOfUnmatchedWires();
  void FirstRow(const QRVBody* body, const QRVFace_var& startFace1, const QRVFace_var& startFace2,
                const QRVListPtrQRVCell& attachments, QRVListPtrQRVGeometry& all,
                QRVListPtrQRVGeometry& faces);
  HRESULT FollowRows(const QRVBody* body, const QRVBody_var& profile, QRVListPtrQRVGeometry& all,
                     QRVListPtrQRVGeometry& faces);
  int WalkBorder(const QRVBody* body, QRVEdge* start, int attachEdgeCount, QRVListPtrQRVGeometry& all,
                 QRVListPtrQRVGeometry& borderEdges);
  QRVListPtrQRVCell StartAtLoopVertex(const QRVBody* body, QRVCell* edge,
                                      const QRVListPtrQRVCell& neighbours);
  HRESULT FollowCutEdges(const QRVBody_var& body, QRVListPtrQRVCell& cuts, QRVListPtrQRVGeometry& all,
                         const QRVListPtrQRVGeometry& borderEdges, QRVListPtrQRVGeometry& borderCells);
  HRESULT PairFollowedCells(QRVKBWJournalList& journal);
  HRESULT PairFaces(QRVKBWJournalList& journal);
  HRESULT PairFirstRowEdges(QRVKBWJournalList& journal);
  HRESULT AlignBorderEdges();
  void DropSplitBorderEdges();

  // Fields of one build, released by Clean.
  QRVListPtrQRVCell _FlangeFaces, _CylindricalFaces, _RigidFaces, _SurfacicFaces;
  QRVListPtrQRVIMapTransformation _CylindricalTransformations, _RigidTransformations,
      _SurfacicTransformations;
  std::shared_ptr<QRVKBWHashTableWithAssoc> _FaceImageTable, _EdgeImageTable;
  QRVISpecObject_var _FoldedInputSpec, _FlatInputSpec, _FoldedShapeSpec, _Flange;
  QRVBody_var _FoldedInputBody, _FlatInputBody, _FoldedFlangeBody, _FlatFlangeShape;
  QRVBody_var _FoldedGuideBody, _FlatGuideBody, _FlatRelimitedGuideBody, _ProfileBody, _FlatProfileBody;
  QRVBody_var _FoldedSkin, _FlatSkin, _FoldedCleanShape, _FlatCleanShape, _FlatProfileWire;
  QRVBody_var _FoldedReferenceWire, _EdgeBody;
  double _Thickness = 0;
  double _KFactor = 0.5;
  double _Resolution = 0.001;
  short _RelativeOrientation = 0;
  QRVMathVector _ProfileStartDirection;
  QRVGeoFactory_var _Factory;
  QRVKBWJournalList* _ResultJournal = nullptr;
  QRVKBWJournalList* _ShapeJournal = nullptr;
  bool _ProfileStartsAtFirstExtremity = false;
  QRVTopData _TopData;
  QRVIMapGraph_var _MapGraph;
  double _SkinOffset1 = 0, _SkinOffset2 = 0;
  int _TopBottomInformation = 0;
  int _Orientation = 1;
  QRVListPtrQRVCell _LyingOnEdges;
  QRVRawCollint _LyingOnEdgeSides;
  QRVMathVector _AttachTangent;
  QRVMathPoint _AttachPoint;
  QRVFace_var _AttachFace;
  QRVEdge_var _AttachEdge;
  short _SheetMetalLevel = 1;
  short _FlangeModificationLevel = 0;
  std::shared_ptr<int[]> _SegmentKinds;
  int _SegmentKindCount = 0;
  QRVListPtrQRVGeometry _FoldedShapeEdges, _FoldedShapeFaces, _FoldedBorderEdges, _FoldedBorderCells;
  QRVListPtrQRVGeometry _FlatShapeEdges, _FlatShapeFaces, _FlatBorderEdges, _FlatBorderCells;
  QRVListPtrQRVCell _ConnectionEdges, _FoldedConnectionFaces, _FlatConnectionFaces, _ShapeConnectionFaces;
  QRVListPtrQRVIMapTransformation _ConnectionTransformations;
  double _NeutralOffset = 0;
  QRVMathPlane _NeutralPlane;
  QRVSoftwareConfiguration_var _Configuration;
  QRVBody_var _FoldedShapeShells, _FoldedShapeWires, _ClosingWireResult;
  int _ProfileEdgeCount = 1, _AttachFaceCount = 1;
  bool _FoldedFollowStopped = false, _FlatFollowStopped = false, _FirstRowSeparate = false;
  QRVListPtrQRVIMapTransformation _NullLengthTransformations;
  QRVListPtrQRVCell _NullLengthFaces;
  QRVFace_var _FoldedStartFace1, _FoldedStartFace2, _FlatStartFace1, _FlatStartFace2;
  QRVTopData _MappingTopData, _SweepTopData;
  std::shared_ptr<QRVKBWJournalList> _MappingJournal, _SweepJournal;
  bool _FlatNormalKnown = false;
  QRVMathDirection _FlatNormal{1, 0, 0};
  bool _TransformationSwitch = false;
};
