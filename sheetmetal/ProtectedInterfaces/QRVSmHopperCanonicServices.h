// The geometry of a hopper spanned between two profiles: where the wall opens on each profile, which
// edge of one profile answers which edge of the other, the ready-made data that the folded build spans
// the wall with, the faces of the folded result found again, the side the wall is thickened to, and the
// checks that say whether two profiles and two points make such a hopper at all.
//
// Booleans are unsigned char; every service returns E_FAIL, false or a null output on a missing input.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVGeoParams.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"
#include "QRVString.h"
#include "QRVVertex.h"

class QRVFace;
class QRVGeoFactory;
class QRVISmHopper;
class QRVPoint;
class QRVSoftwareConfiguration;
QRV_HANDLE(QRVISmHopper);

// What the folded build needs to walk both profiles from the opening points.
struct QRVSmHopperCanonicData {
  QRVBody* firstProfile = nullptr;
  QRVBody* secondProfile = nullptr;
  QRVEdge* firstEdge = nullptr;        // starting edge of the first profile
  QRVEdge* secondEdge = nullptr;       // starting edge of the second profile
  QRVVertex* firstOpening = nullptr;   // vertex of the first point
  QRVVertex* secondOpening = nullptr;  // vertex of the second point
  QRVVertex* firstSecond = nullptr;    // the end of the first starting edge away from the opening
  QRVVertex* secondSecond = nullptr;
  unsigned int edgeCount = 0;  // edges of the first profile
  unsigned char closed = 0;
};

class QRV_EXPORT QRVSmHopperCanonicServices {
 public:
  QRVSmHopperCanonicServices() = delete;

  // --- edges, vertices and build data

  // The edge of each profile at its opening point; at a vertex between two edges, the one that leaves it
  // along the direction.
  static HRESULT GetStartingEdges(QRVSoftwareConfiguration* configuration, const QRVBody_var& firstPoint,
                                  const QRVBody_var& secondPoint, const QRVBody_var& firstProfile,
                                  const QRVBody_var& secondProfile, const QRVMathVector& direction,
                                  QRVEdge*& firstEdge, QRVEdge*& secondEdge);
  // The edge of the second profile that answers the edge of the first: a concentric arc or a coplanar
  // line, the one whose direction from its profile's centre best matches the edge's when several do.
  static unsigned char FindCorrespondingEdge(QRVSoftwareConfiguration* configuration,
                                             const QRVISpecObject_var& firstProfile,
                                             const QRVISpecObject_var& secondProfile, QRVEdge* edge,
                                             QRVEdge*& corresponding);
  // The first vertex of the list within the resolution of the vertex; the output is written only then.
  static void FindCorrespondingVertex(QRVGeoFactory* factory, QRVListPtrQRVCell& cells, QRVVertex* vertex,
                                      QRVVertex*& found);
  // The edges of the list that pass within the resolution of the vertex, and the vertex's parameter on
  // the first of them.
  static HRESULT FindEdgesUnderPoint(QRVListPtrQRVCell& cells, QRVVertex* vertex, QRVListPtrQRVEdge& edges,
                                     QRVCrvParam& parameter);
  // The canonical build data of the hopper's own inputs, walked from its oriented starting tangent.
  static HRESULT GetCanonicInputBuildShapeData(QRVISmHopper_var& hopper, QRVBody*& firstProfile,
                                               QRVBody*& secondProfile, QRVEdge*& firstEdge,
                                               QRVEdge*& secondEdge, QRVVertex*& firstOpening,
                                               QRVVertex*& secondOpening, QRVVertex*& firstSecond,
                                               QRVVertex*& secondSecond, unsigned int& edgeCount,
                                               unsigned char& closed);
  // The same on given inputs: two profile bodies, two point bodies, the starting direction and whether
  // the profiles are closed.
  static HRESULT GetCanonicInputBuildShapeData(QRVSoftwareConfiguration* configuration, QRVBody* firstProfile,
                                               QRVBody* secondProfile, QRVBody* firstPoint,
                                               QRVBody* secondPoint, const QRVMathVector& direction,
                                               unsigned char closed, QRVSmHopperCanonicData& data);
  // The face of the hopper's folded shape that holds the first opening point and the far end of the
  // first starting edge.
  static HRESULT FindFixedFDShapeFace(QRVISmHopper_var& hopper, QRVFace*& face);
  // The first face of the body at the second vertex that is also at the first.
  static void FindShapeFaceFD(QRVBody* body, QRVVertex* first, QRVVertex* second, QRVFace*& face);
  // -1 when the skin's normal at the first point opposes the hopper's oriented normal, else 1.
  static void ComputeMaterialDirForThickenOper(QRVISmHopper_var& hopper,
                                               QRVSoftwareConfiguration* configuration, QRVBody* shell,
                                               int& side);
  static void ComputeMaterialDirForThickenOperOld(QRVISmHopper_var& hopper,
                                                  QRVSoftwareConfiguration* configuration, QRVBody* shell,
                                                  int& side);
  // The side rules on a normal already read: the current one tests at the first point's vertex within
  // the resolution, the older one at the first face's own point.
  static void ComputeMaterialSide(QRVSoftwareConfiguration* configuration, QRVBody* shell,
                                  QRVVertex* firstPoint, const QRVMathVector& orientedNormal, int& side);
  static void ComputeMaterialSideOld(QRVBody* shell, const QRVMathVector& orientedNormal, int& side);
  static HRESULT DistanceTo(QRVVertex* first, QRVVertex* second, double& distance);
  // The vertex the two edges share, and for each edge +1 when it is its start, -1 its end.
  static HRESULT GetCommonVertex(QRVEdge* first, QRVEdge* second, QRVVertex** common, double& firstSign,
                                 double& secondSign);
  static void GetVertexFromBody(const QRVBody_var& body, QRVVertex*& vertex);
  static void GetVertexFromSpec(QRVISpecObject* feature, QRVVertex*& vertex);
  static void GetPointFromSpec(QRVISpecObject* feature, QRVPoint*& point);
  static void GetMathPointFromBody(const QRVBody_var& body, QRVMathPoint& point);
  // Swaps b1 and b2 when they run against a1 and a2.
  static void GetCorrespondingVertices(QRVVertex* a1, QRVVertex* a2, QRVVertex*& b1, QRVVertex*& b2);

  // --- specification checks

  // 0 when the hopper can be built between its profiles; otherwise E_FAIL with the key of the first
  // check that fails.
  static HRESULT CheckHopperSpecifications(const QRVISmHopper_var& hopper, QRVUnicodeString& catalogue,
                                           QRVUnicodeString& key);
  // The same on given inputs; the starting tangent is the one the opening frame gives at the first point,
  // already reversed when the fixed side is.
  static HRESULT CheckCanonicInputs(QRVSoftwareConfiguration* configuration,
                                    const QRVISpecObject_var& firstProfile,
                                    const QRVISpecObject_var& secondProfile,
                                    const QRVISpecObject_var& firstPoint,
                                    const QRVISpecObject_var& secondPoint,
                                    const QRVMathVector& startingTangent, QRVUnicodeString& catalogue,
                                    QRVUnicodeString& key);
  static unsigned char CheckProfile(QRVSoftwareConfiguration* configuration, QRVISpecObject* profile);
  static unsigned char CheckProfilesCompatibility(QRVSoftwareConfiguration* configuration,
                                                  QRVISpecObject* firstProfile, QRVISpecObject* secondProfile,
                                                  unsigned char& closed);
  static unsigned char CheckVertex(QRVVertex* vertex, unsigned int& profileNumber,
                                   const QRVISpecObject_var& firstProfile,
                                   const QRVISpecObject_var& secondProfile);
  static unsigned char CheckVerticesCompatibility(QRVSoftwareConfiguration* configuration,
                                                  const QRVISmHopper_var& hopper,
                                                  const QRVBody_var& firstPoint,
                                                  const QRVBody_var& secondPoint,
                                                  const QRVISpecObject_var& firstProfile,
                                                  const QRVISpecObject_var& secondProfile);
  // The same along a starting tangent already oriented.
  static unsigned char CheckVerticesCompatibility(QRVSoftwareConfiguration* configuration,
                                                  const QRVMathVector& startingTangent,
                                                  const QRVBody_var& firstPoint,
                                                  const QRVBody_var& secondPoint,
                                                  const QRVISpecObject_var& firstProfile,
                                                  const QRVISpecObject_var& secondProfile);
  static HRESULT GetDistanceBetweenSketches(QRVISpecObject* first, QRVISpecObject* second, double& distance);
  static unsigned char AreCoplanar(QRVEdge* first, QRVEdge* second);
  static unsigned char AreConcentric(QRVSoftwareConfiguration* configuration, QRVEdge* first, QRVEdge* second,
                                     double distance);
  static unsigned char CheckIsLineBetweenOpeningPoints(QRVSoftwareConfiguration* configuration,
                                                       const QRVBody_var& firstPoint,
                                                       const QRVBody_var& secondPoint, QRVEdge* firstEdge,
                                                       QRVEdge* secondEdge);

 private:
  static void GetStartingEdges(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second,
                               const QRVMathVector& direction, QRVEdge*& firstEdge, QRVEdge*& secondEdge);
  static unsigned char FindCorrespondingEdges(QRVSoftwareConfiguration* configuration, QRVEdge* edge,
                                              QRVBody* otherProfile, double distance,
                                              QRVListPtrQRVEdge& candidates);
  static HRESULT GetClockVector(const QRVISpecObject_var& sketch, const QRVEdge* edge, QRVMathVector& vector);
  static void GetSecondVertex(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                              QRVVertex* vertex, QRVEdge* edge, const QRVMathVector& direction,
                              QRVVertex*& second);
  static unsigned char FindFirstArc(QRVSoftwareConfiguration* configuration, QRVBody* body, QRVEdge*& arc);
  static void DecodeProfileEdges(QRVISpecObject* profile, QRVListPtrQRVEdge& edges);
  static unsigned char SitsAtExtremityOfWire(QRVVertex* vertex, QRVEdge* first, QRVEdge* second,
                                             QRVBody* body);
  static unsigned char CheckSelfIntersections(QRVISpecObject* profile);
  static unsigned char CheckSequenceOfCirclesAndLines(QRVISpecObject* profile);
  static unsigned char AreOnParallelPlanes(QRVISpecObject* first, QRVISpecObject* second, double& distance);
  static unsigned char AreCoplanarOrConcentric(QRVSoftwareConfiguration* configuration,
                                               QRVISpecObject* firstProfile, QRVISpecObject* secondProfile,
                                               double distance);
};
