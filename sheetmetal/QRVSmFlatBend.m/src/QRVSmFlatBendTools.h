// The worker of one view build of a flat bend. A build makes one, tells it the view, the feature, the two
// input bodies and the two top data, runs its steps in a fixed order and reads back its bodies and lists;
// each step reads what the earlier ones left in its fields, so the fields are the contract between the
// steps. Per-axis lists are parallel and count from 1: entry i describes the i-th posed axis, a piece of
// an axis line laid on the sheet that makes one bend.
//
// Calling order: construct with the factory; SetView (view, false); SetFlatBendObj; Set3DBody; SetTopData;
// then, in the view in which the axes are given, SetAxisObj and SetView (view, true); ValidateInputs and
// the steps. The object never owns the input bodies, the feature, the top data or the bodies it hands
// back (_hBodyToTrim, _hShapeBody, _hDualShapeBody, _hResultBody).
#pragma once

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHashTable.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVSmMobileBTL.h"
#include "QRVSmSaveNKBW.h"
#include "QRVString.h"

class QRVKBWJournalList;
class QRVIMapTransformation;
class QRVSmDisconnectingEdge;
class QRVSmExtremity;

QRV_LIST_PTR(QRVSmDisconnectingEdge);
QRV_LIST_PTR(QRVSmExtremity);

class QRV_EXPORT QRVSmFlatBendTools {
 public:
  explicit QRVSmFlatBendTools(const QRVGeoFactory_var& factory);
  QRVSmFlatBendTools();
  QRVSmFlatBendTools(const QRVSmFlatBendTools&) = delete;
  QRVSmFlatBendTools& operator=(const QRVSmFlatBendTools&) = delete;
  // Removes from the factory the bodies this object made, never those it was given or handed back.
  virtual ~QRVSmFlatBendTools();

  // Configuration; each returns 0.
  HRESULT Set3DBody(const QRVBody_var& body3D, const QRVBody_var& dualBody);
  HRESULT SetAxisObj(const QRVListValQRVISpecObject_var& axes);
  // The saver is deleted by the next SetView: set it after the view.
  HRESULT SetDebugSaver(QRVSmSaveNKBW* saver);
  HRESULT SetDualShapeBody(const QRVBody_var& body);
  HRESULT SetFlatBendObj(const QRVISpecObject_var& feature);
  HRESULT SetPreviewMode(bool mode);
  HRESULT SetTopData(QRVTopData* shape, QRVTopData* result);
  HRESULT SetView(const QRVUnicodeString& view, bool isComputingView);

  // The axes are given, straight, coplanar and on the sheet, with a fixed point: 0, or a code that carries
  // the error.
  HRESULT ValidateInputs();
  // Keeps the feature's parameters in step with its value mode; the status of the last feature call.
  HRESULT ManageParmsForParmValueType();

  // Axis posing and the sheet's skin.
  HRESULT PoseAxis();
  HRESULT CreatePoseAxisData(QRVTopData* topData);
  HRESULT IsASingleBend(QRVDomain* domain);
  HRESULT CreateExtract();
  HRESULT GetSimplifiedExtractedSkin();
  HRESULT GetDirection(const QRVISpecObject_var& axis, QRVMathDirection& direction, QRVMathPoint& point);
  HRESULT GetAxisBodyAndFixedPoint(const QRVISpecObject_var& axis, QRVBody_var& axisBody,
                                   QRVBody_var& fixedPointBody);
  HRESULT GetListOfAxisBodiesOnSameLine(const QRVBody_var& axisBody, QRVListPtrQRVBody& bodies);
  HRESULT GetSupportCellFromAxisBody(const QRVBody_var& axisBody, const QRVBody_var& support, QRVCell*& cell);
  // Merges the faces of the extracted skin into the support body on which the axes are located.
  HRESULT SimplifyFaces();
  // Whether the feature's bends have no width: a sharp fold, radius and K factor both negligible.
  bool IsBendWithZeroWidth();

  // Where each bend lies on the sheet.
  HRESULT ManageBendLocation();
  HRESULT CheckForExtrapolation(const QRVBody_var& axis, QRVBody_var& extended);
  HRESULT ExtrapolLineBody(const QRVBody_var& wire, const QRVBody_var& shell, QRVBody_var& extended);
  HRESULT SplitSupportByWire(const QRVListPtrQRVBody& wires, const QRVBody_var& support,
                             QRVListPtrQRVBody& pieces);
  HRESULT LocateFixedBody(const QRVListPtrQRVBody& pieces, QRVBody_var& fixed);
  HRESULT LocateFixedFaceAndRefEdge(const QRVBody_var& piece, const QRVBody_var& axis, QRVEdge*& edge,
                                    QRVFace*& face);
  HRESULT LocateSimilarDiezelAxisBodies(const QRVBody_var& axis, const QRVListPtrQRVBody& axes,
                                        QRVListPtrQRVBody& similar);
  HRESULT SortSimilarDiezelAxisBody(const QRVListPtrQRVBody& similar, QRVBody_var& bordering);
  HRESULT LocateCollinearAxisLineBody(const QRVBody_var& axis, const QRVListPtrQRVBody& axes,
                                      QRVListPtrQRVBody& extensions);
  HRESULT ProjectOnSupportBody(const QRVBody_var& body, const QRVBody_var& support, QRVBody_var& projected,
                               QRVListPtrQRVCell& supportCells);
  HRESULT ProjectOnSupportBodyInDirection(const QRVBody_var& body, const QRVBody_var& support,
                                          const QRVMathDirection& direction, QRVBody_var& projected,
                                          QRVListPtrQRVCell& supportCells);
  HRESULT CreateLyingOn(const QRVBody_var& support, const QRVBody_var& wire, const QRVListPtrQRVCell& cells,
                        QRVBody_var& merged);
  HRESULT GetClosestDomain(const QRVMathPoint& point, const QRVBody_var& body, const QRVListPtrQRVCell& edges,
                           QRVDomain*& domain);
  HRESULT GetLyingOnDomain(const QRVBody_var& wire, const QRVBody_var& body, QRVDomain*& domain,
                           bool layDown);
  HRESULT IsConfused(QRVDomain* domain, const QRVBody_var& body, bool& confused);
  // The unit direction in the support, across the axes, that points into the side of the sheet holding
  // the fixed point; keeps the fixed point's body in _hFixedBody.
  HRESULT ComputeFixedSideDirection(const QRVListPtrQRVBody& axes, QRVMathDirection& direction);

  // Bend zones: for every posed axis the strip of the skin between its two bend limit lines (BTLs), laid
  // on the skin into _hShapeBody, with its BTL edges in _BendCellList; the per-axis lists keep the axes
  // whose zone was made.
  HRESULT CreateFlatBends();
  // The two bend limit walls of one axis: planes square to the sheet through the axis direction, at the
  // two offsets from the axis, their normals pointing into the zone.
  HRESULT CreateBTLs(QRVTopData* topData, const QRVBody_var& axis, const QRVBody_var& support,
                     const double& offset0, const double& offset1, QRVBody_var& walls);
  // Cuts a relief wherever a limit line ends inside the sheet; done is 1 when there were such ends. The
  // cut shape replaces _hShapeBody, and new records of the followed edges replace (and delete) those of
  // _MobileBTLList.
  HRESULT CreateReliefIfNecessary(unsigned char& done);
  // _hShapeBody thickened over _hBodyToTrim into _hResultBody. Flags: report the fold transformations,
  // detach them from the shape.
  HRESULT TrimByThick(unsigned char reportTransformation, unsigned char detachTransformation);

  // Mobile bend limit lines.
  HRESULT MarkMobileBTL(const QRVGeometry_var& geometry, const int& tag);
  // Marks every edge of the record with its tag; callers do not look at the status.
  HRESULT MarkMobileBTL(const QRVSmMobileBTL* record);
  // One record per domain of the geometry (a body or one domain) from its marked edges that lie on the
  // body; fails, and hands out nothing, when a domain has none.
  HRESULT ReadMobileBTLs(const QRVGeometry_var& geometry, const QRVBody_var& body,
                         QRVListPtrQRVSmMobileBTL& records, QRVList<int>& tags);
  // The tag marked on an edge, or the keep-side number of edges marked before the marks existed.
  HRESULT GetMarkedMobileBTLDiezele(const QRVGeometry_var& geometry, int& tag);

  // The maps that fold each bend zone, by the bends alone or walking out from the fixed face.
  HRESULT CreateLocalTransformations();
  HRESULT ComputeTransformationsV2();
  HRESULT FindFixedAndMobileFaces();
  HRESULT ComputeGlobalTransformations(bool rebuildShape);
  // Whether two zones of one bend line need one map, and whether two edges lie on one line.
  bool IsCyclicTransfoNeeded(const QRVFace_var& first, const QRVFace_var& second);
  bool IsSameEdges(QRVEdge_var first, QRVEdge_var second);
  // Whether the transformation is the identity within the factory's resolution.
  bool IsIdentity(const QRVMathTransformation& transformation) const;
  // The map of a bend zone (a domain of _hShapeBody); null when it has none.
  QRVIMapTransformation* MapOfZone(QRVDomain* zone) const;
  // The shape of bends without width: the axis lines themselves on the flat skin.
  HRESULT BuildShapeForBendWithZeroWidth();

  // The sheet domain under the axes, turned onto its support by the base-to-support map: the moved
  // body, the journal of its top and bottom faces (the caller's) and that map.
  HRESULT GetSupportBody(const QRVListPtrQRVGeometry& axes, QRVBody_var& body, QRVKBWJournalList*& journal,
                         QRVIMapTransformation_var& map);
  // The rigid motion, from the folded view to the flat one, that a map which is not analytic gives to the
  // face of the edges, measured on the first three independent vertices of the edges.
  HRESULT ComputeInducedRigidTransformation(QRVIMapTransformation* map, const QRVListPtrQRVCell& edges,
                                            QRVMathTransformation& motion);
  // Each view's variant of the shape of bends without width.
  HRESULT BuildFPShapeForBendWithZeroWidth();
  HRESULT BuildFDShapeForBendWithZeroWidth();
  // The bend line whose tag is given.
  QRVISpecObject_var AxisFeatureOfTag(int tag) const;

  // Bodies.
  QRVBody_var _h3DBody;
  QRVBody_var _hDualBodyIN;
  // The sheet on which the fixed point is given when this view does not compute the bends: the input of
  // the view that does.
  QRVBody_var _hFPBody;
  QRVBody_var _hBodyToTrim;
  QRVBody_var _hExtractedShellBody;
  QRVBody_var _hDualExtractedSkin;
  QRVBody_var _hFlatBendsBody;
  QRVBody_var _hShapeBody;
  QRVBody_var _hDualShapeBody;
  QRVBody_var _hResultBody;
  QRVBody_var _hDisconnectedBody;
  QRVBody_var _hExtractedSkin;
  QRVBody_var _hSupportBody;
  QRVBody_var _hFixedBody;
  QRVISpecObject_var _hFlatBend;

  // Lists.
  QRVListValQRVISpecObject_var _AxisObjList;
  QRVListValQRVISpecObject_var _RadiusParmList;
  QRVListPtrQRVCell _BendCellList;
  QRVListPtrQRVCell _TrimCellList;
  QRVListPtrQRVCell _BTLEdgeList;
  QRVListPtrQRVCell _SupportFaceList;
  QRVListPtrQRVBody _AxisBodyList;
  QRVListPtrQRVBody _PosedAxisBodyList;
  QRVListPtrQRVFace _TrimFaceList1;
  QRVListPtrQRVFace _TrimFaceList2;
  QRVListPtrQRVFace _TrimFaceList3;
  QRVListPtrQRVFace _TrimFaceList4;
  QRVListPtrQRVSmDisconnectingEdge _DisconnectingEdgeList;
  QRVListPtrQRVSmMobileBTL _MobileBTLList;
  QRVRawCollint _TrimIntList;
  QRVRawCollint _OrientationList;
  QRVRawCollint _AxisTypeList;
  QRVRawCollint _BTLSideList;
  QRVList<int> _AxisTagList;
  QRVRawColldouble _RadiusList;
  QRVRawColldouble _KFactorList;
  QRVRawColldouble _AngleList;
  QRVRawColldouble _WidthList;

  // Scalars and tables.
  QRVTopData* _ShapeTopData = nullptr;
  QRVTopData* _ResultTopData = nullptr;
  QRVMathPoint _FixedPoint;
  QRVGeoFactory_var _GeoFactory;
  double _TrimOffset1 = 0;
  double _TrimOffset2 = 0;
  double _Thickness = 0;
  QRVKBWHashTableWithAssoc* _RefFaceTable = nullptr;
  QRVKBWHashTableWithAssoc* _TransfoTable = nullptr;
  QRVKBWHashTableWithAssoc* _MobileTable = nullptr;
  QRVKBWHashTableWithAssoc* _CyclicTable = nullptr;
  QRVEdge_var _hFixedBTLEdge;
  QRVFace_var _hReferenceFace;
  int _SkinSide = 0;
  QRVSmSaveNKBW* _DebugSaver = nullptr;
  bool _IsComputingView = false;
  bool _PreviewMode = false;
  QRVUnicodeString _View;
  int _SupportSide = 0;
  bool _AllAxesAlike = false;
  bool _PoseOnOppositeFace = false;
  bool _IsZeroWidth = false;
  short _Level = 0;
  int _ParmValueType = 1;

 private:
  // The axis feature that made a cell of the axis body: the featurized line that holds it, or without
  // featurized lines the sketch geometry behind it.
  HRESULT RetrieveFeatureFromCell(QRVCell* cell, const QRVISpecObject_var& axis, QRVISpecObject_var& feature);
  // The width of the bend of posed axis index; may raise its radius and replace its K factor.
  HRESULT ComputeWidthForFlatBend(const int& index, double& width);
  HRESULT PoseAxisElement(QRVTopData* topData, const QRVListPtrQRVFace& covered, int index);
  HRESULT SideOfAxis(QRVBody* axis, const QRVMathPoint& fixedPoint, const QRVListPtrQRVBody& axes,
                     const QRVListPtrQRVBody& similar, int& side);
  void RemoveBody(QRVBody_var& body);
  // The zone of one posed axis cut out of the faces under it, laid on the skin and journalled.
  HRESULT CreateFlatBend(int index, QRVList<int>& kept);
  void ReportZoneOrigins(int index, QRVKBWJournalList& splitJournal);
  // Names the cells of a shape of several axes after the sheet faces their ends lie on.
  HRESULT ModifyFPShapeJournal();
  // 1 when the two bodies leave their matter the same way across the first of the edges, else -1.
  HRESULT ComputeShapeOrientation(const QRVBody_var& first, const QRVBody_var& second,
                                  const QRVListPtrQRVCell& edges, int& orientation);

  // The cylindrical map of zero flat length that turns the base of a zero-width bend about its axis onto
  // the support, and the motion it gives.
  HRESULT GetBaseToSupportTransfo(const QRVListPtrQRVGeometry& axes, QRVMathTransformation& motion,
                                  QRVIMapTransformation_var& map);
  // The rigidly moved copy of the body by a rigid map of the feature.
  HRESULT MoveRigidly(const QRVMathTransformation& motion, QRVBody* body, QRVTopData& topData,
                      QRVBody_var& moved);
  // The folded fillet of a group of collinear zero-width axes, and the sheet faces it joins.
  HRESULT ComputeFDShapeForAxisList(const QRVListPtrQRVGeometry& axes, QRVBody_var& shape,
                                    QRVListPtrQRVCell& cells);
  // The folded posed axes and their values, rebuilt from the flat pattern's shape.
  HRESULT ComputeFDShapeInputsFromFPShape();

  // Zero-width bends.
  HRESULT CreateZeroWidthFilletFace(const QRVListPtrQRVGeometry& axes, QRVBody* firstSupport,
                                    QRVBody* secondSupport, QRVBody_var& fillet, QRVListPtrQRVCell& lying);
  HRESULT ComputeZeroWidthBendExtremities(QRVListPtrQRVSmExtremity& extremities);
  HRESULT CreateZeroWidthShapeJournal(QRVBody* axis, QRVBody* fillet, QRVDomain* domain,
                                      const QRVListPtrQRVCell& notLying, const QRVListPtrQRVCell& lying);
  HRESULT MapPointBody(QRVBody* point, QRVFace* face, int mode, QRVBody_var& mapped);
  // The maps of the zones.
  void ReleaseTransfoTable();
  void SetMapOfZone(QRVDomain* zone, QRVIMapTransformation* map);
  void AxisRadiusAndSign(int index, double& radius, double& sign) const;
  HRESULT CreateLocalTransformation(int zone, double& best);
  void KeepNearestFixedBTL(QRVEdge* fixed, double distance, bool firstFixed, double& best);
  HRESULT FixedSidePlacement(QRVCell* fixed, const QRVListPtrQRVCell& limits,
                             QRVMathTransformation& reference, QRVMathAxis& frame);
  // The other limit candidates that share a vertex with the first edge, and those that share one with the
  // second.
  HRESULT GetConnectedBTLEdges(const QRVEdge_var& e1, const QRVEdge_var& e2,
                               const QRVListPtrQRVCell& candidates, QRVListPtrQRVCell& nearFirst,
                               QRVListPtrQRVCell& nearSecond);
  // Chains of bends.
  void ReleaseCyclicTable();
  bool IsFaceOnExtractSkin(QRVFace* face) const;
  bool AreOnSameBendLine(int first, int second);
  HRESULT LocateFixedFaceInResult();
  HRESULT WalkToFixedFace(QRVDomain* images, const QRVList<QRVDomain*>& imageDomains,
                          QRVList<QRVDomain*>& order);
  // The reference-face method.
  HRESULT SewZonesOnSheet(QRVKBWJournalList& journal);
  HRESULT CollectTrimFaces(const QRVKBWJournalList& journal);
  HRESULT CollectZoneImages(const QRVKBWJournalList& journal);
  HRESULT LocateReferenceFace();
  HRESULT WalkFromReferenceFace(const QRVMathTransformation& start, QRVKBWJournalList* journal,
                                QRVListPtrQRVCell& done, bool& fallback);
  HRESULT CreateTransformation(const QRVMathTransformation& start, const QRVMathTransformation& placement,
                               const QRVFace_var& face, const QRVFace_var& image, const QRVEdge_var& edge,
                               const bool first, QRVListPtrQRVCell& others, QRVMathTransformation& exit);
  HRESULT FindBendsFromReference(const QRVFace_var& reference, QRVListPtrQRVCell& bends,
                                 QRVListPtrQRVCell& edges);
  HRESULT FindNewReferenceFromBend(const QRVFace_var& reference, const QRVFace_var& bend,
                                   QRVFace_var& beyond);
  HRESULT FindNewReferenceFromBend(const QRVFace_var& bend, const QRVListPtrQRVCell& seen,
                                   const QRVListPtrQRVCell& excluded, QRVFace_var& beyond);
  HRESULT GetMathTransformationForReferenceFace(const QRVFace_var& face, QRVKBWJournalList* journal,
                                                QRVMathTransformation& transformation);
  HRESULT GetMobileFaces(const QRVEdge_var& edge, const QRVFace_var& bend, QRVFace_var& beyond);
  // A zone on the bend line of a neighbour that has its map takes a clone of it.
  HRESULT CloneTransfoIfCyclic(const QRVFace_var& face, const QRVListPtrQRVCell& neighbours,
                               const QRVEdge_var& edge, QRVMathTransformation& exit, bool& cyclic);
  HRESULT FindFixedAndMobileBTL(const QRVFace_var& face, const QRVEdge_var& edge, bool edgeIsFixed,
                                QRVEdge_var& fixed, QRVListPtrQRVCell& mobile);
  // The images of the zones' faces in the disconnected sheet.
  QRVListPtrQRVCell _ZoneImageList;
  // The fixed point of the other view on the support of this one, a body of the caller's.
  HRESULT BringFixedPointOver(const QRVListPtrQRVBody& axes, QRVBody_var& point);
};

// Whether the edge runs between the two ends of a line drawn in a sketch, within the resolution. A line
// drawn in a sketch has no body of its own: the sketch's body holds one edge per line.
bool QRVSmFlatBendIsEdgeOfSketchLine(const QRVEdge* edge, const QRVISpecObject_var& line, double resolution);

// The cells of an axis feature in the body of its axis element: a selection's own cells, or, for a line
// drawn in a sketch, the edge of its sketch's body that runs between its ends. Empty when there are none.
QRVListPtrQRVCell QRVSmFlatBendAxisFeatureCells(const QRVISpecObject_var& feature, double resolution);
