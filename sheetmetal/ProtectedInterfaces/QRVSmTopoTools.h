// Static topological and geometric services on sheet bodies: skins, thick bodies and wire bodies.
//
// Orientations are 1 (same sense) or -1 (opposite sense), and 2 while not determined, the value every
// orientation output starts with. Comparisons use the factory's length resolution. Temporary bodies are
// removed before a service returns; results belong to the factory. Errors of the modeler inside a
// protected step become failure codes; elsewhere they reach the caller.
#pragma once

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournal.h"
#include "QRVMapTransformation.h"
#include "QRVMathTransformation.h"
#include "QRVPoint.h"
#include "QRVSmFaceType.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

class QRVISpecObject;
QRV_HANDLE(QRVISpecObject);
QRV_HANDLE(QRVPlane);
QRV_LIST_PTR(QRVSurface);

class QRV_EXPORT QRVSmTopoTools {
 public:
  QRVSmTopoTools() = default;
  QRVSmTopoTools(const QRVSmTopoTools&) = default;
  QRVSmTopoTools& operator=(const QRVSmTopoTools&) = default;
  virtual ~QRVSmTopoTools() = default;

  // --- Orientations, normals and sides

  // 1 when the cell has at most one orientation in the body's domains, 0 when it has two.
  static int GetOrientation(const QRVCell_var& cell, const QRVBody_var& body, short& orientation);
  static int GetOrientation(const QRVCell_var& cell, QRVBody* body, short& orientation);
  static int GetOrientation(const QRVCell_var& cell, const QRVDomain_var& domain, short& orientation);
  // Appends the faces of the body around an edge, or around the edges of a vertex, once per edge; only
  // the bottom and top faces with the flag.
  static HRESULT GetBoundedFaces(const QRVBody_var& body, const QRVCell_var& cell, QRVListPtrQRVCell& faces,
                                 unsigned char topAndBottomOnly = 0);

  // A point of the face and its normal as the face is oriented in the domain (a shell or a lump).
  static HRESULT GetFaceCenterAndNormal(const QRVBody_var& body, const QRVDomain_var& domain,
                                        const QRVFace_var& face, QRVMathPoint& point,
                                        QRVMathDirection& normal);
  static HRESULT GetShellCenterAndNormal(const QRVShell_var& shell, QRVMathPoint& point,
                                         QRVMathDirection& normal);
  // The normal of a skin near the centre of its first shell.
  static HRESULT GetShellMathNormal(const QRVBody_var& skin, QRVMathPoint& point, QRVMathDirection& normal);
  static HRESULT GetShellMathNormal(const QRVBody_var& skin, QRVMathDirection& normal);
  // The normal of the body's face at the vertex, as the face is oriented in the body.
  static HRESULT GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                            const QRVVertex_var& vertex, QRVMathDirection& normal);
  // The normal of the shell at the foot of the point, and that foot.
  static HRESULT GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVShell_var& shell,
                                            const QRVPoint_var& point, QRVMathDirection& normal,
                                            QRVPoint_var& projectedPoint);
  static HRESULT GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory, const QRVBody_var& body,
                                            const QRVPoint_var& point, QRVMathDirection& normal,
                                            QRVPoint_var& projectedPoint);
  static HRESULT GetShellMathNormalAtVertex(const QRVBody_var& body, const QRVMathPoint& point,
                                            QRVMathDirection& normal);
  // The unit direction opposite to the face's normal at the point, the face taken as the body orients it.
  static HRESULT GetVectorInverseMatter(const QRVFace_var& face, const QRVMathPoint& point,
                                        const QRVBody_var& body, QRVMathDirection& direction);

  // The side of the plane on which the geometry lies: 1 along the normal, -1 against it, 0 across it
  // (or, with the cut flag, the side of its box's centre).
  static HRESULT FindSideFromPlane(const QRVGeometry* geometry, const QRVBody_var& planeBody, int& side,
                                   unsigned char cut = 0);
  // 1 or -1 when every domain lies on that side, 0 otherwise.
  static HRESULT FindSideFromPlane(const QRVBody_var& body, const QRVBody_var& planeBody, int& side);
  // Appends the surface of every face, in face order.
  static HRESULT GetFonds(QRVBody_var body, QRVListPtrQRVSurface& surfaces);
  // The derivative of the edge's curve, in the edge's sense, at the foot of the point; not normalised.
  static HRESULT GetTangent(QRVSoftwareConfiguration* configuration, QRVGeoFactory_var& factory,
                            QRVMathPoint& point, QRVEdge_var& edge, QRVMathVector& tangent);
  static HRESULT GetTangentToEdgeAtVertex(QRVVertex* vertex, QRVEdge* edge, QRVMathVector& tangent);
  // Whether the edge between its two faces of the body is tangent continuous.
  static HRESULT IsEdgeSmooth(QRVBody_var& body, QRVCell_var& edge, unsigned char& smooth);

  // --- Wires, extremities, projections and intersections

  static HRESULT CompareExtremities(QRVGeoFactory_var& factory, QRVEdge_var& first, QRVEdge_var& second,
                                    unsigned char& same);
  static unsigned char VerticesAreConfused(QRVGeoFactory_var& factory, QRVVertex_var& first,
                                           QRVVertex_var& second);

  // Each wire shortened by the clearance at both ends; a gap other than 0 sets the shortest wire kept.
  static HRESULT ComputeClearanceWires(const QRVBody_var& body, const double& clearance, const double& gap,
                                       QRVBody_var& result);
  // The two end pieces of that length of each wire, the start piece first.
  static HRESULT ComputeExtremityWires(const QRVBody_var& body, const double& length, QRVBody_var& result);
  static HRESULT CreateBodyLineFromVertex(const QRVGeoFactory_var& factory, const QRVBody_var& firstPoint,
                                          const QRVBody_var& secondPoint, QRVBody_var& line,
                                          QRVTopData* topData);
  static HRESULT MiddlePointOnWire(QRVGeoFactory_var& factory, QRVTopData* topData, const QRVBody_var& wire,
                                   QRVBody_var& point);
  // The middle point of a planar wire, its tangent there and the normal planeNormal x tangent.
  static HRESULT MiddleNormaleOnPlanarWire(const QRVBody_var& wire, const QRVMathDirection& planeNormal,
                                           const QRVGeoFactory_var& factory, QRVMathPoint& point,
                                           QRVMathDirection& tangent, QRVMathDirection& normal);
  // 1 when the short wire runs as the long one where it starts, -1 when against it.
  static HRESULT RelativeWireOrientation_ShortVsLong(QRVGeoFactory_var& factory, QRVTopData* topData,
                                                     const QRVBody_var& shortWire,
                                                     const QRVBody_var& longWire, short& orientation);
  // Succeeds when at least one wire of the profile's body is tangent continuous at every vertex.
  static HRESULT IsProfileTangentContinuous(const QRVISpecObject_var& profile);

  static HRESULT GetClosestProjection(const QRVGeoFactory_var& factory, const QRVBody_var& projected,
                                      const QRVBody_var& support, QRVBody_var& result, QRVTopData* topData,
                                      double parameter);
  // The piece of the intersection nearest a reference point of the first body.
  static HRESULT GetClosestIntersection(const QRVGeoFactory_var& factory, const QRVBody_var& reference,
                                        const QRVBody_var& other, QRVBody_var& result, QRVTopData* topData);
  static HRESULT GetClosestIntersectionBetweenPlaneAndWire(const QRVGeoFactory_var& factory,
                                                           const QRVBody_var& reference,
                                                           const QRVBody_var& other, QRVBody_var& result,
                                                           QRVTopData* topData);
  // The faces of the set that cut other faces of the shells they form.
  static HRESULT SearchFaceFaceIntersection(QRVGeoFactory_var& factory, QRVTopData* topData,
                                            const QRVListPtrQRVCell& faces,
                                            QRVListPtrQRVCell& intersectingFaces);
  static HRESULT FindBorderCellsFromBody(const QRVBody_var& body, QRVListPtrQRVCell& cells);
  static HRESULT FindLyingOnSupportFromBody(const QRVCell_var& cell, const QRVBody_var& body,
                                            QRVListPtrQRVCell& cells);
  // Whether the projection operator lays the feature's body down.
  static HRESULT CheckLayDown(const QRVISpecObject_var& feature, unsigned char& laidDown);

  // --- Thick shapes, offsets and transformations

  static HRESULT CreateThickShape(const QRVGeoFactory_var& factory, const double& offset1,
                                  const double& offset2, const QRVBody_var& skin, const int& noSimplify,
                                  const int& cleverRibbon, QRVBody_var& thick, QRVTopData* topData,
                                  QRVListPtrQRVFace& faces1, QRVListPtrQRVFace& faces2,
                                  QRVBodyFreezeMode freeze, const unsigned char& report,
                                  const unsigned char& detach);
  static HRESULT CreateThickShape(const QRVGeoFactory_var& factory, const double& offset1,
                                  const double& offset2, const QRVBody_var& skin, const int& noSimplify,
                                  QRVBody_var& thick, QRVTopData* topData, QRVListPtrQRVFace& faces1,
                                  QRVListPtrQRVFace& faces2, QRVListPtrQRVFace& faces3,
                                  QRVListPtrQRVFace& faces4, QRVBodyFreezeMode freeze,
                                  const unsigned char& report, const unsigned char& detach);
  static HRESULT CreateThickShape(const QRVGeoFactory_var& factory, const double& offset1,
                                  const double& offset2, const QRVBody_var& skin, const int& noSimplify,
                                  QRVBody_var& thick, QRVTopData* topData, QRVListPtrQRVFace& faces1,
                                  QRVListPtrQRVFace& faces2, QRVBodyFreezeMode freeze,
                                  const unsigned char& report, const unsigned char& detach);
  static HRESULT CreateThickShape(const QRVGeoFactory_var& factory, const double& thickness, const int& side,
                                  const QRVBody_var& skin, const int& noSimplify, QRVBody_var& thick,
                                  QRVTopData* topData, QRVListPtrQRVFace& faces1, QRVListPtrQRVFace& faces2,
                                  QRVBodyFreezeMode freeze, const unsigned char& report);
  static HRESULT CreateThickShape(const QRVGeoFactory_var& factory, const double& thickness, const int& side,
                                  const QRVBody_var& skin, QRVBody_var& thick, QRVTopData* topData,
                                  QRVListPtrQRVFace& faces1, QRVListPtrQRVFace& faces2,
                                  QRVBodyFreezeMode freeze, const unsigned char& report);
  // The plane moved by side x offset along its normal.
  static HRESULT CreateOffsetPlane(const QRVPlane_var& plane, const double& offset, const int& side,
                                   QRVPlane_var& result);
  static HRESULT ExtrapolSkin(const QRVGeoFactory_var& factory, const QRVBody_var& skin, const double& length,
                              const QRVListPtrQRVEdge& edges, QRVBody_var& result, QRVTopData* topData);
  // A new domain of the body with the domain's cells and signs; 1, or E_INVALIDARG for null input.
  static int Copy(QRVDomain_var& domain, QRVBody_var& body);
  // Carries the map objects of the body's faces to their last images in the top data's journal.
  static HRESULT ReportTransformation(const QRVBody_var& body, QRVTopData* topData, unsigned char detach,
                                      QRVKBWJournalRequest request);
  static HRESULT ReportTransformation(QRVIZLPTransformation_var transformation, const QRVBody_var& body,
                                      QRVTopData* topData, unsigned char detach);
  // The rigid motion that the map transformation applies to the cells.
  static HRESULT ComputeInducedRigidTransformation(QRVIMapTransformation* map, QRVBody_var& body,
                                                   QRVSoftwareConfiguration* configuration,
                                                   const QRVListPtrQRVCell& cells,
                                                   QRVMathTransformation& result, int mode,
                                                   const QRVBody* previousBody, int useFaces,
                                                   const QRVFace* previousFace, const QRVFace* face);
  // The face of that type in the result feature that a cell of the shape feature became.
  static HRESULT FindShapeFaceInResultOUT(QRVISpecObject_var& shapeFeature, QRVISpecObject_var& resultFeature,
                                          QRVCell_var& cell, QRVSmFaceType& type, QRVFace_var& face);
};

// True for a vertex that bounds exactly one edge of the body.
QRV_EXPORT unsigned char IsAnExtremityVertex(QRVVertex* vertex, QRVBody* body);
// One step along a wire: the other edge at the vertex, and that edge's other vertex.
QRV_EXPORT HRESULT GetNextEdgeAndVertex(QRVEdge*& edge, QRVVertex*& vertex, QRVBody* body);
QRV_EXPORT unsigned char IsEgdeALine(QRVSoftwareConfiguration* configuration, QRVEdge* edge);
// A line or circle standing for the edge, as a new curve limited to the edge's span.
QRV_EXPORT HRESULT GetCanonicCurve(QRVSoftwareConfiguration* configuration, QRVEdge* edge, QRVCurve*& curve);
