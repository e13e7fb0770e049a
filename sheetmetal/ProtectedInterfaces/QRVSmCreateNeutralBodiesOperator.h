// The neutral-bodies operator: the neutral fibre of the faces that a fold or an unfold moves.
//
// Its input is a skin body made of support faces (they stay) and transformed faces (a bend and what hangs
// on it), with the neutral length, the distance from the skin to the neutral fibre worked out by the
// caller (K x t or (1 - K) x t by the side of the skin). The fold road gives:
// - the result (GetResult): the fold neutral body, the neutral surface of the transformed faces folded;
// - the flat neutral body: the neutral surface of the supports carried across the transformed region and
//   split at the reference wire, on which the transformed faces lie once unfolded;
// - the reference wire body, the wire on the neutral fibre between the transformed and the support faces;
// - the flat neutral journal, from the cells of the input body to those of the flat neutral body.
// The planar road, taken when a reference curve body is given, builds only the flat neutral body and the
// reference wire of a planar body: its plane split by a wire that carries the reference curve's vertices.
//
// Every working body is a garbage body of the operator and dies with it. The bodies handed out (the fold
// road's result, GetFlatNeutralBody, GetRefWireBody, the planar road's result) are new bodies over the
// same domains, and survive the operator.
#pragma once

#include "QRVSmInternalTopoOperator.h"

class QRVCurve;
class QRVEdgeCurve;
class QRVPointOnEdgeCurve;

QRV_LIST_VAL(QRVSurLimits);
QRV_LIST_VAL(QRVMathPoint);
QRV_LIST_PTR(QRVCrvParam);

class QRV_EXPORT QRVSmCreateNeutralBodiesOperator : public QRVSmInternalTopoOperator {
 public:
  // Empty: the caller gives the inputs with the setters (the exported creator and the loader).
  QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory, const QRVTopData& topData);
  // Planar road.
  QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body,
                                   QRVBody* refCurveBody, const QRVListPtrQRVCell& transfoFaces);
  // Fold road, full form.
  QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body,
                                   const double& neutralLength, const QRVListPtrQRVCell& supportFaces,
                                   const QRVListPtrQRVCell& transfoFaces,
                                   const QRVListPtrQRVCell& borderEdges);
  // Fold road, short form: the transformed faces and the border edges are found by the run.
  QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory, const QRVTopData& topData, QRVBody* body,
                                   const double& neutralLength, const QRVListPtrQRVCell& supportFaces);
  // Removes the working bodies; the bodies handed out stay.
  ~QRVSmCreateNeutralBodiesOperator() override;

  void SetBody(QRVBody* body) { _body = body; }
  QRVBody* GetBody() const { return _body; }
  void SetNeutralLength(const double& length) { _neutralLength = length; }
  double GetNeutralLength() const { return _neutralLength; }
  void SetSupportFaces(const QRVListPtrQRVCell& faces);
  void SetTransfoFaces(const QRVListPtrQRVCell& faces);
  void SetBorderEdges(const QRVListPtrQRVCell& edges);
  void GetSupportFaces(QRVListPtrQRVCell& faces) const;
  void GetTransfoFaces(QRVListPtrQRVCell& faces) const;
  void GetBorderEdges(QRVListPtrQRVCell& edges) const;
  void SetRefCurveBody(QRVBody* body) { _refCurveBody = body; }
  QRVBody* GetRefCurveBody() const { return _refCurveBody; }

  // New bodies over the domains of the run's own (the caller owns them); null when the run made none.
  // Each call makes another body.
  QRVBody* GetFlatNeutralBody() const;
  QRVBody* GetRefWireBody() const;
  // A duplicate the caller owns; null before a run, after a failure and after the planar road.
  QRVKBWJournalList* GetFlatNeutralJournal() const;

  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override { return QRVSmInternalTopoOperator::CheckInput(output); }
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void GetAllValues(const QRVString&, QRVListValQRVString&, QRVRawCollint&) const override {}
  void GetValue(const QRVString&, QRVString&) override {}
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void AppendVariables(QRVListValQRVString&) const override {}

  // Process-wide switches, read once.
  static unsigned char IsForceExtrapol();
  static unsigned char IsForceFoldNeutralBody();

 protected:
  int RunOperator() override;

  // The defaults of the face lists: without transformed faces, every face that is not a support; without
  // border edges, the border edges that the two lists share.
  void InitTransfoFaces();
  // The diagonal of the body's bounding box (0 without body), and 10 resolutions.
  double GetExtrapolLength(QRVBody* body) const;
  double GetMinusExtrapolLength() const;

  // Queries of the working bodies.
  HRESULT GetBodyWires(QRVBody* body, QRVListPtrQRVWire& wires) const;
  HRESULT GetSingleWireBody(QRVBody* body, QRVListPtrQRVWire& wires, QRVListPtrQRVBody& bodies) const;
  HRESULT GetSurfaces(QRVBody* body, QRVListPtrQRVSurface& surfaces, QRVListValQRVSurLimits& limits) const;
  HRESULT GetSurface(QRVBody* body, QRVSurface*& surface) const;
  QRVDomain* GetOuterDomain(QRVCell* face) const;
  HRESULT GetFacesEdges(QRVCell* face, const short& side, QRVListPtrQRVCell& edges,
                        QRVRawCollint& sides) const;
  HRESULT GetFacesBorderEdges(const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& edges) const;
  HRESULT GetFacesCommonEdges(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                              QRVListPtrQRVCell& edges) const;
  HRESULT GetFacesCommonCells(QRVCell* first, const short& firstSide, QRVCell* second,
                              const short& secondSide, QRVListPtrQRVCell& edges, QRVListPtrQRVCell& vertices,
                              QRVRawCollint& firstSides, QRVRawCollint& secondSides) const;
  HRESULT GetEdgeTangent(QRVCell* edge, QRVCell* vertex, QRVMathVector& tangent, int& end) const;
  HRESULT GetBodyPlane(QRVBody* body, QRVMathPlane& plane, QRVSurLimits& limits) const;
  HRESULT GetWireValues(QRVWire* wire, double& length, QRVListPtrQRVCell& vertices,
                        QRVRawColldouble& lengths) const;
  unsigned char IsClosedWireBody(QRVBody* body) const;
  unsigned char IsLyingOnShellBorder(QRVCell* cell, QRVBody* body) const;
  unsigned char IsNotValidInterEdge(QRVCell* cell, QRVBody* body) const;
  HRESULT GetBodyFirstWire(QRVBody* body, QRVWire*& wire) const;
  // The face of a body of one face; null otherwise.
  QRVFace* GetFaceBody(QRVBody* body) const;
  // The start vertex of an edge for side 1, its end vertex otherwise.
  HRESULT GetEdgeFirstExtremity(QRVCell* cell, const short& side, QRVVertex*& vertex) const;
  // The point of the start (end) vertex and the tangent at the start (end) of the range, not normalised.
  HRESULT GetFirstVertexTangent(QRVCell* cell, QRVMathPoint& point, QRVMathVector& tangent) const;
  HRESULT GetSecondVertexTangent(QRVCell* cell, QRVMathPoint& point, QRVMathVector& tangent) const;
  // The tangent of edge A at a vertex of edge B: B's start vertex, else its end vertex.
  HRESULT GetEdgeTangentOnCommonVertex(QRVCell* first, QRVCell* second, QRVMathVector& tangent,
                                       QRVCell*& vertex, int& end) const;
  // The tangent at the vertex of the first wire of the body that holds it: at its start for the first
  // vertex, at its end otherwise.
  HRESULT GetTangentOnVertex(QRVBody* body, QRVCell* vertex, QRVMathVector& tangent) const;
  // From the rank, around the domain and cyclically, the cells of the list met one after the other until
  // the first one that is not in it; each one met is taken out of the list, the last is handed out.
  void GetNextCell(QRVDomain* domain, const int& rank, QRVListPtrQRVCell& cells, QRVCell*& cell,
                   short& orientation) const;
  void GetPreviousCell(QRVDomain* domain, const int& rank, QRVListPtrQRVCell& cells, QRVCell*& cell,
                       short& orientation) const;
  // The largest (P - O).N over the points, never below -1.
  double GetMaxDistancePlane(const QRVMathPoint& origin, const QRVMathVector& normal,
                             const QRVListValQRVMathPoint& points) const;
  // The first curve of edge curve A that also makes up edge curve B.
  HRESULT GetSameCurve(QRVEdgeCurve* first, QRVEdgeCurve* second, QRVCurve*& curve) const;
  unsigned char IsCurveInside(QRVEdgeCurve* edgeCurve, QRVCurve* curve) const;
  // Widens [min, max] to the parameter of the point on the edge curve.
  HRESULT UpdateCurveExtremum(QRVPointOnEdgeCurve* point, QRVEdgeCurve* edgeCurve, QRVCrvParam& min,
                              QRVCrvParam& max) const;
  void RemoveCrvParmList(QRVListPtrQRVCrvParam& params) const;
  // A copy of the parameter put before the first greater one, or at the end: equal ones keep their order.
  void AddParamOnListInIncreaseOrder(QRVListPtrQRVCrvParam& params, const QRVCrvParam& param) const;
  // The points of the curve halfway between successive parameters; the output is emptied first.
  void CreateMiddlePointsOnCurve(QRVCurve* curve, const QRVListPtrQRVCrvParam& params,
                                 QRVListValQRVMathPoint& points) const;

  // Reference curves and the clean-up of intersection wires.
  unsigned char IsClosedRefCurves();
  HRESULT SetReferencePlanes(QRVBody* offsetBody, QRVTopData& topData, unsigned char& minimum,
                             unsigned char& maximum);
  HRESULT RemoveInvalidEdgesOnWire(QRVWire* wire, QRVListPtrQRVWire& pieces);
  HRESULT GetMinMaxTangent(QRVCell* first, const short& firstOrientation, QRVCell* second,
                           const short& secondOrientation, QRVMathPoint& p1, QRVMathVector& t1,
                           QRVMathPoint& p2, QRVMathVector& t2) const;
  unsigned char IsInsideMinMaxTangent(const QRVMathPoint& p, const QRVMathVector& t, const QRVMathPoint& pMin,
                                      const QRVMathVector& tMin, const QRVMathPoint& pMax,
                                      const QRVMathVector& tMax) const;
  HRESULT GetExtremumRefCurves(QRVBody* boundary, const QRVListPtrQRVCell& edges, QRVMathPoint& p1,
                               QRVMathVector& t1, QRVMathPoint& p2, QRVMathVector& t2, QRVCell*& edge1,
                               QRVCell*& vertex1, QRVCell*& edge2, QRVCell*& vertex2) const;
  HRESULT CreateRefCurvePlane(QRVBody* wire, QRVMathPoint point, const QRVMathVector& direction,
                              QRVBody*& plane, unsigned char& moved);
  HRESULT GetVerticesLyingOnEdges(QRVBody* first, QRVBody* second, QRVListPtrQRVCell& vertices,
                                  QRVListPtrQRVEdge& edges) const;
  HRESULT GetRefCurvesPoint(QRVBody* first, QRVBody* second, QRVListValQRVMathPoint& points) const;
  HRESULT SplitInterWire(QRVVertex* first, QRVVertex* second, QRVBody* wire, QRVTopData& topData,
                         QRVBody*& result);
  // The ends of the reference curves on a boundary of their own, made around the first edge and handed
  // back (a working body).
  HRESULT GetCheckRefCurvesDatas(QRVBody* body, const QRVListPtrQRVCell& edges, QRVMathPoint& p1,
                                 QRVMathVector& t1, QRVMathPoint& p2, QRVMathVector& t2, QRVBody*& boundary,
                                 QRVCell*& edge1, QRVCell*& vertex1, QRVCell*& edge2, QRVCell*& vertex2);
  // The wire without the edges that lie down on the support; null when none does.
  HRESULT RemoveInterEdgesLayDownOn(QRVBody* wire, QRVBody* support, QRVBody*& result);
  // The body split by the outer loop of the face; reported as a modification of the face when one face
  // results. The surface is not read.
  HRESULT ModifyFaceSurface(QRVCell* face, const int& orientation, QRVSurface* surface, QRVBody* body,
                            QRVTopData& topData, QRVBody*& result);
  // The straight continuations of the edges that two faces share, projected onto each face's body.
  HRESULT RelimitLateralExtrapol(QRVBody* body, const QRVListPtrQRVCell& cells, QRVCell* firstFace,
                                 const short& firstSide, QRVBody* firstBody, QRVCell* secondFace,
                                 const short& secondSide, QRVBody* secondBody, QRVTopData& topData,
                                 QRVBody*& firstResult, QRVBody*& secondResult);

  // Wire analyses.
  unsigned char IsSameWire(QRVWire* first, QRVWire* second) const;
  HRESULT GetWireTangent(QRVWire* wire, const QRVMathPoint& point, const QRVMathVector& reference,
                         QRVCell* cell, QRVCell*& found, QRVMathVector& tangent) const;
  // A vertex of the first body on a border edge of the second, the edge and the sign of the edge as the
  // loop of its face runs in the second body.
  HRESULT GetVertexOnEdge(QRVBody* first, QRVBody* second, QRVVertex*& vertex, QRVEdge*& edge,
                          int& sign) const;
  unsigned char IsWireSameDirection(QRVBody* wire, const QRVListPtrQRVCell& referenceEdges,
                                    const QRVRawCollint& orientations, QRVBody* support);
  HRESULT GetSupportEdges(QRVCell* cell, QRVBody* body, QRVListPtrQRVCell& edges) const;
  unsigned char IsNeedToExpand(const QRVListPtrQRVWire& wires, QRVBody* shell, QRVBody*& splitting);
  unsigned char IsClosedBorderWireBody(QRVBody* wire, QRVBody* body) const;
  unsigned char IsBodiesSameSurface(QRVBody* first, QRVBody* second);
  // The walk round a loop from a listed cell, forward (positive side) or backward (negative side): the
  // first run of border cells met, the listed cell just before it, its last cell and the cell after it.
  HRESULT GetDomainBorderCellsPositiveSide(QRVBody* body, QRVDomain* domain, QRVCell* start,
                                           const QRVListPtrQRVCell& cells, QRVCell*& first,
                                           QRVCell*& lastListed, QRVCell*& last, QRVCell*& next) const;
  HRESULT GetDomainBorderCellsNegativeSide(QRVBody* body, QRVDomain* domain, QRVCell* start,
                                           const QRVListPtrQRVCell& cells, QRVCell*& first,
                                           QRVCell*& lastListed, QRVCell*& last, QRVCell*& next) const;
  HRESULT GetEdgesToExtrapol(QRVBody* shape, QRVListPtrQRVCell& border, QRVListPtrQRVCell& first,
                             QRVListPtrQRVCell& second);
  HRESULT GetSupportsCreateVertexProject(QRVBody* boundary, QRVBody* shape, QRVListPtrQRVCell& border,
                                         QRVListPtrQRVCell& first, QRVListPtrQRVCell& second);
  HRESULT GetEdgesCommonVertices(const QRVListPtrQRVCell& edges, QRVListPtrQRVCell& vertices) const;

  // The two roads.
  HRESULT CreateFoldAndFlatNeutral(QRVTopData& topData, QRVKBWJournalList* foldJournal, QRVBody*& result);
  HRESULT CreateFlatNeutral(QRVBody* toExtrapol, QRVBody* boundary, QRVBody* refWire, QRVBody* result,
                            QRVTopData& topData, QRVBody*& extrapol, QRVBody*& noCanonicExtrapol,
                            QRVBody*& flatNeutral);
  // The plane of the supports split by the wire; with a journal, the plane's face is reported from the
  // support faces and the split is reported there too.
  HRESULT CreatePlanarNeutralBody(QRVBody* toExtrapol, QRVBody* splitting, QRVBody*& result,
                                  QRVKBWJournalList* journal = nullptr);
  HRESULT CreatePlanarBody(QRVBody* body, QRVBody*& result) const;
  HRESULT ExtrapolProjectBorder(QRVTopData& topData, QRVBody* body, QRVBody*& result);
  HRESULT CreateBoundaryWithEdges(QRVBody* body, const QRVListPtrQRVCell& edges, QRVBody*& wire) const;
  HRESULT CloseBodyHoles(QRVBody* shell, QRVTopData& topData, const unsigned char& closed, QRVBody*& result);
  HRESULT CreatePlanarFlatNeutral(QRVBody* refCurve, QRVBody*& flatNeutral, QRVBody*& refWire);
  HRESULT CreateMappingRefCurveBody(QRVBody* refCurve, QRVBody* wire, QRVBody*& result);
  HRESULT CreateRefCurveExtrapol(QRVBody* result, QRVBody* refWire, QRVTopData& topData,
                                 const unsigned char& minimum, const unsigned char& maximum,
                                 QRVBody*& newResult, QRVBody*& newRefWire);

  // The extension of the reference curves at their first end (its plane and its fields) and at their
  // second end.
  HRESULT ExtrapolMinLateral(QRVBody* body, QRVBody* boundary, QRVTopData& topData, QRVCell* endCell,
                             const QRVListPtrQRVCell& referenceEdges, const QRVMathPoint& point,
                             const QRVMathVector& direction, QRVBody*& result);
  HRESULT ExtrapolMaxLateral(QRVBody* body, QRVBody* boundary, QRVTopData& topData, QRVCell* endCell,
                             const QRVListPtrQRVCell& referenceEdges, const QRVMathPoint& point,
                             const QRVMathVector& direction, QRVBody*& result);
  // The border of the boundary from the end cell, walked backward from the first end and forward from the
  // second.
  HRESULT CreateMinExtrapolBorder(QRVBody* boundary, QRVBody* inter, QRVCell* endCell,
                                  const QRVMathVector& direction, QRVBody*& border) const;
  HRESULT CreateMaxExtrapolBorder(QRVBody* boundary, QRVBody* inter, QRVCell* endCell,
                                  const QRVMathVector& direction, QRVBody*& border) const;
  HRESULT CreateLatteralExtrapolBody(QRVBody* body, QRVBody* border, QRVTopData& topData, double length,
                                     QRVBody*& result);
  HRESULT CreateInterLine(QRVTopData& topData, const QRVListPtrQRVCell& borderEdges,
                          const QRVListPtrQRVCell& commonEdges, const QRVRawCollint& orientations,
                          QRVBody* faceBody, QRVCell* face, QRVBody*& result);
  HRESULT ExtrapolWireToPlane(QRVTopData& topData, QRVBody* plane, QRVDomain* wire, QRVCell* vertex,
                              QRVBody*& result) const;
  HRESULT CreateRefCurveSplitBody(QRVBody* refWire, QRVBody* body, QRVTopData& topData, QRVCell* minVertex,
                                  QRVCell* minCell, QRVCell* maxVertex, QRVCell* maxCell,
                                  QRVListPtrQRVCell& edges, QRVBody*& result);
  HRESULT CreateLineOnSupport(QRVTopData& topData, QRVCell* vertex, QRVCell* edge, QRVBody* support,
                              QRVBody*& result);
  HRESULT UpdateRefCurvesAfterDisconnect(QRVKBWJournalList* journal, QRVBody* boundary,
                                         QRVBody* disconnecting, const QRVListPtrQRVCell& referenceEdges,
                                         QRVListPtrQRVCell& result);
  double GetDistanceToPlaneBody(const QRVMathPoint& point, const QRVMathVector& direction,
                                QRVBody* body) const;
  unsigned char IsEdgeParallelToDirection(QRVCell* cell, const QRVMathVector& direction) const;

  // The shell rebuilt on the geometry of its faces.
  HRESULT CreateShellOnGeometry(QRVBody* body, QRVTopData& topData, QRVBody*& result);
  HRESULT CreateShellOnGeometry(QRVBody* body, QRVTopData& topData, QRVBody*& result,
                                QRVListPtrQRVBody& faceBodies, QRVListPtrQRVBody& splitBodies,
                                QRVListPtrQRVBody& relimitedBodies);
  HRESULT CreateInterBody(QRVBody* body, QRVCell* firstFace, short firstSide, QRVBody* firstBody,
                          QRVCell* secondFace, short secondSide, QRVBody* secondBody, QRVTopData& topData,
                          QRVBody*& firstInter, QRVBody*& secondInter, unsigned char& sameSurface,
                          QRVBody*& firstExpanded, QRVBody*& secondExpanded);
  HRESULT CreateWiresInterBody(QRVBody* first, QRVBody* second, QRVTopData& topData, QRVBody*& inter,
                               QRVListPtrQRVWire& wires);
  HRESULT CreateNoBorderInterBody(QRVWire* wire, QRVBody* faceBody, QRVBody*& result) const;
  // The piece of the wire off the face's border, turned to run with the shared edges.
  HRESULT CreateWellOrientedNoBorderInterBody(QRVWire* wire, QRVBody* faceBody,
                                              const QRVListPtrQRVBody& vertexBodies,
                                              const QRVListPtrQRVCell& vertices,
                                              const QRVListPtrQRVCell& edges,
                                              const QRVRawCollint& orientations, QRVBody* support,
                                              QRVBody*& result);
  // The trace on the face body of a strip of two planes: from P1 along D1 up to P2, then on from P2 along
  // D2, both across D1 x D2; it starts at P1. The face is not read.
  HRESULT CreateLineInterBody(QRVBody* faceBody, QRVCell* face, const QRVMathPoint& p1,
                              const QRVMathVector& d1, const QRVMathPoint& p2, const QRVMathVector& d2,
                              QRVBody*& result);
  // New bodies, one per cell, and copies of bodies; the caller owns them.
  void CreateCellsBodies(const QRVListPtrQRVCell& cells, QRVListPtrQRVBody& bodies) const;
  void DuplicateBodies(const QRVListPtrQRVBody& bodies, QRVListPtrQRVBody& copies) const;
  HRESULT CreateExpandBody(QRVBody* faceBody, QRVBody* splitting, QRVBody*& result);
  HRESULT ExpandSurface(QRVSurface* surface, QRVSurface*& result) const;
  HRESULT CreateInterForClosedBorder(QRVBody* body, QRVBody* closedBody, QRVBody* otherBody, QRVCell* face,
                                     const QRVListPtrQRVCell& edges, const QRVRawCollint& closedSides,
                                     const QRVRawCollint& otherSides, QRVBody*& closedInter,
                                     QRVBody*& otherInter);
  HRESULT AddSplitBodies(QRVBody* inter, QRVBody* expanded, QRVBody* faceBody, QRVTopData& topData, int index,
                         QRVListPtrQRVBody& splitBodies, QRVListPtrQRVBody& expandedBodies);
  HRESULT AssembleInterBody(QRVBody* first, QRVBody* second, QRVTopData& topData, QRVBody*& result);

  // Journals.
  void AddOrderInFoldJournal(QRVBody* foldNeutral, QRVKBWJournalList* journal,
                             const QRVListPtrQRVCell& transfo, const QRVListPtrQRVCell& support) const;
  HRESULT AddFacesOrderInJournal(QRVKBWJournalList* journal, QRVBody* body, QRVCell* cell) const;
  HRESULT AddBorderEdgesOrder(QRVKBWJournalList* journal, QRVBody* from, QRVBody* to);
  // The working lists of the rebuilt shell, handed to the garbage list with their debug colours.
  void AppendBodiesFaces(const QRVUnicodeString& label, const QRVListPtrQRVBody& bodies);
  void AppendRelimitedBodies(const QRVUnicodeString& label, const QRVListPtrQRVBody& bodies);
  void AppendSplitBodies(const QRVUnicodeString& label, const QRVListPtrQRVBody& bodies);

  // One connected wire of edges on a support.
  HRESULT CreateSingleWireBody(QRVBody* support, const QRVListPtrQRVCell& edges,
                               const QRVRawCollint& orientations, QRVBody*& wire);
  HRESULT CreateSameGeometryWireBody(const QRVListPtrQRVCell& edges, const QRVRawCollint& orientations,
                                     QRVBody*& wire);

  QRVBody* CopyBody(QRVBody* body) const;
  QRVBody* InverseBody(QRVBody* body) const;
  QRVBody* OrientedBody(QRVBody* body, const QRVListPtrQRVCell& cells) const;
  HRESULT Split(QRVBody* shell, QRVBody* wire, QRVTopData& topData, QRVBody*& result) const;

 private:
  // What the twins above share: `maximum` picks the second end (its plane, its fields, the walk forward
  // along the boundary), else the first; the walk round a loop goes forward for direction 1 and backward
  // for -1.
  HRESULT ExtrapolLateral(bool maximum, QRVBody* body, QRVBody* boundary, QRVTopData& topData,
                          QRVCell* endCell, const QRVListPtrQRVCell& referenceEdges,
                          const QRVMathPoint& point, const QRVMathVector& direction, QRVBody*& result);
  HRESULT CreateExtrapolBorder(bool maximum, QRVBody* boundary, QRVBody* inter, QRVCell* endCell,
                               const QRVMathVector& direction, QRVBody*& border) const;
  // The wire laid down on the support, judged where it ends on a border edge of the support.
  unsigned char IsWireSameDirectionOnSupport(QRVBody* wire, QRVBody* support);
  HRESULT GetDomainBorderCells(QRVBody* body, QRVDomain* domain, QRVCell* start,
                               const QRVListPtrQRVCell& cells, int direction, QRVCell*& first,
                               QRVCell*& lastListed, QRVCell*& last, QRVCell*& next) const;

  QRVBody* _body = nullptr;
  double _neutralLength = 0.0;
  QRVListPtrQRVCell _supportFaces;
  QRVListPtrQRVCell _transfoFaces;
  QRVListPtrQRVCell _borderEdges;
  QRVBody* _flatNeutralBody = nullptr;
  QRVBody* _refWireBody = nullptr;
  QRVBody* _refCurveBody = nullptr;
  QRVBody* _offsetBody = nullptr;
  QRVBody* _foldNeutralBody = nullptr;
  QRVBody* _bodyToExtrapol = nullptr;
  QRVBody* _extrapolBody = nullptr;
  QRVBody* _noCanonicExtrapolBody = nullptr;
  QRVBody* _planeBody = nullptr;
  QRVBody* _minPlaneRefCurveBody = nullptr;
  QRVBody* _minExtrapolBody = nullptr;
  QRVBody* _minExtrapolBorderBody = nullptr;
  QRVBody* _maxPlaneRefCurveBody = nullptr;
  QRVBody* _maxExtrapolBody = nullptr;
  QRVBody* _maxExtrapolBorderBody = nullptr;
  QRVKBWJournalList* _flatNeutralJournal = nullptr;
};

// An operator made with the empty constructor; null when it cannot be made.
extern "C" QRV_EXPORT QRVSmCreateNeutralBodiesOperator* QRVCreateQRVSmCreateNeutralBodiesOperator(
    QRVGeoFactory* factory, const QRVTopData& topData);
// The replay loader.
extern "C" QRV_EXPORT QRVSmCreateNeutralBodiesOperator* QRVLoadQRVSmCreateNeutralBodiesOperator(
    QRVKBWStream& stream, void* unused, short version);
