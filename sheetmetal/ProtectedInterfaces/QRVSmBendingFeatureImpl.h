// The shared implementation of QRVISmBendingFeature for bend-making features: the extremity of the
// feature's bend at a vertex, the feature that bounds a support cell, the two modes of each vertex where a
// bend edge crosses the boundary of a support face, and the cut of the support where the extremities meet
// it.
//
// At a vertex the compute mode comes from the extremity of the feature that bounds the support cell, the
// relimit mode from this feature's own extremity; the cut faces read both from the vertex record.
//
// An extension of the feature: it holds no field and reads its feature (the extended object) at the start
// of every operation. A concrete feature derives from it and gives its extremities and default support
// normals. Operations return 0 on success and E_FAIL on failure; output lists are emptied first.
#pragma once

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVISmBendingFeature.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVPListOfQRVSmCuttingEdge.h"
#include "QRVSmErrorData.h"
#include "QRVSmLyingOnEdge.h"
#include "QRVSmVertexLyingOnInside.h"
#include "QRVSoftwareConfiguration.h"

class QRVGeometry;

class QRV_EXPORT QRVSmBendingFeatureImpl : public virtual QRVISmBendingFeature {
  QRV_CLASS(QRVSmBendingFeatureImpl, QRVBaseUnknown)
 public:
  // The bend extremities of the feature, the one at the start of the bend first, then the one at its end,
  // for the reference bend face (may be null).
  virtual HRESULT GetBendExtremities(QRVListValQRVISpecObject_var& extremities, QRVFace* refFace) const = 0;

  // The extremity at the vertex, an end of the edge, with no support bodies given.
  HRESULT GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face, const QRVListPtrQRVCell& faces,
                       QRVISpecObject_var& extremity, QRVFace* refFace) override;

  HRESULT ResolveIntersections(QRVGeoFactory* factory, QRVTopData& topData, bool& reportWarnings,
                               QRVBody* shape, QRVBody* bodyA, QRVBody* bodyB, QRVBody* support,
                               const QRVListPtrQRVCell& cuttingCells, const QRVRawCollint& sides,
                               const QRVISpecObject_var& firstCandidate,
                               const QRVISpecObject_var& secondCandidate, QRVBody*& cutBody,
                               QRVListPtrQRVCell& edges, QRVRawCollint& edgeSides) const override;

  // The bending faces of this feature's folded shape, in the body of the reference feature.
  HRESULT GetFeatureBendingFacesFD(const QRVISpecObject_var& reference, QRVListPtrQRVCell& first,
                                   QRVListPtrQRVCell& second) override;

  // False: the extremities of the base do not depend on the bend face.
  bool UsesRefBendFace() override;

  // The bottom faces (first) and top faces (second) of the feature's result, in the reference's body.
  HRESULT GetFeatureBendingFaces(const QRVISpecObject_var& feature, const QRVISpecObject_var& reference,
                                 QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) override;

  // Two directions that stand for the support normals of the bend when no support bodies are given.
  virtual HRESULT GetDefaultSupportNormals(QRVMathVector& first, QRVMathVector& second) const = 0;

  // --- Extremity lookups -----------------------------------------------------------------------------

  // Core lookup: none (with success) when a face of the list is a coaxial bend that continues the edge
  // past the vertex; else the extremity on the side of the bend axis the edge leaves the vertex towards.
  HRESULT GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face, const QRVListPtrQRVCell& faces,
                       const QRVMathVector& bendAxis, QRVISpecObject_var& extremity, QRVFace* refFace) const;
  // The bend axis is the cross product of the support normals of the face in bodies A and B (either may
  // be null: the default normals then).
  HRESULT GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face, QRVBody* bodyA, QRVBody* bodyB,
                       const QRVListPtrQRVCell& faces, QRVISpecObject_var& extremity, QRVFace* refFace) const;
  // The face is the last face of the body bounded by the edge; the other faces are searched.
  HRESULT GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVBody* body, QRVBody* bodyA, QRVBody* bodyB,
                       QRVISpecObject_var& extremity) const;

  // --- The feature that bounds a support cell ------------------------------------------------------

  // The bound feature of the support face, its extremity at the end of the support edge reached in the
  // cutting direction, the candidate that answered, the other bending faces of the bound feature on the
  // side of the face, and whether the extremity was looked up.
  HRESULT GetBoundFeatureValues(QRVFace* supportFace, QRVEdge* supportEdge, QRVBody* supportBody,
                                QRVBody* bodyA, QRVBody* bodyB, const QRVISpecObject_var& firstCandidate,
                                const QRVISpecObject_var& secondCandidate,
                                const QRVMathVector& cuttingDirection, QRVISpecObject_var& boundFeature,
                                QRVISpecObject_var& boundExtremity, QRVISpecObject_var& answeringCandidate,
                                QRVListPtrQRVCell& otherBendingFaces, bool& bound) const;
  // The feature that produced the cell, decoded in the context of the candidate within the part; null
  // when the decoding fails.
  static HRESULT GetCellFeature(QRVCell* cell, const QRVISpecObject_var& part,
                                const QRVISpecObject_var& candidate, QRVISpecObject_var& feature);
  // The same with the first candidate, then the second when it differs; the one that answered.
  static HRESULT GetCellFeature(QRVCell* cell, const QRVISpecObject_var& part,
                                const QRVISpecObject_var& firstCandidate,
                                const QRVISpecObject_var& secondCandidate, QRVISpecObject_var& feature,
                                QRVISpecObject_var& answeringCandidate);
  // The reference bend face of the cell in the bound feature; left null when the platform cannot say.
  static HRESULT GetRefBendFace(QRVCell* cell, const QRVISpecObject_var& candidate,
                                const QRVISpecObject_var& part, QRVISpecObject_var& boundFeature,
                                QRVFace*& refBendFace);
  // The faces of the bound feature's folded bending faces on the side that holds the face, but the face.
  static HRESULT GetOtherBendingFacesFD(const QRVISpecObject_var& boundFeature,
                                        const QRVISpecObject_var& candidate, QRVFace* face,
                                        QRVListPtrQRVCell& otherFaces, bool& found);

  // --- Geometry of the support -----------------------------------------------------------------------

  // The support face and edge of a record, by its type; none for a vertex on a face.
  static HRESULT GetSupportCells(const QRVSmVertexLyingOnInside* vertex, QRVFace*& supportFace,
                                 QRVEdge*& supportEdge);
  // The normal of the body's face next to the face, oriented as that face is in the body.
  static HRESULT GetSupportNormal(QRVSoftwareConfiguration* configuration, QRVFace* face, QRVBody* body,
                                  QRVMathVector& normal);
  HRESULT GetSupportsNormal(QRVFace* face, QRVBody* bodyA, QRVBody* bodyB, QRVMathVector& normalA,
                            QRVMathVector& normalB) const;
  // The vertex reached by walking the edge in the direction.
  static HRESULT GetEndVertex(QRVCell* edge, const QRVMathVector& direction, QRVVertex*& vertex);
  static double GetResolution(const QRVGeometry* geometry);

  // --- The feature ---------------------------------------------------------------------------------

  // The sheet thickness of the feature's part; 0 without a part.
  double GetThickness() const;
  // The feature's stored software configuration, held for the caller; null when it has none.
  QRVSoftwareConfiguration_var GetConfig() const;
  // Features stored above level 92 also cut where two shapes cross.
  bool IsCuttingBorder() const;
  static bool IsPropagateMinExtremity();

  // --- Vertex modes --------------------------------------------------------------------------------

  // Both modes of the vertex from the extremities on either side; the faces that the cut may touch are
  // added to the impacted faces. A vertex on a face keeps its modes.
  HRESULT SetVertexComputeMode(QRVSoftwareConfiguration* configuration, const QRVISpecObject_var& feature,
                               QRVBody* supportBody, QRVBody* bodyA, QRVBody* bodyB,
                               const QRVListPtrQRVCell& supportCells, const QRVListPtrQRVWire& supportWires,
                               const QRVISpecObject_var& firstCandidate,
                               const QRVISpecObject_var& secondCandidate, QRVSmVertexLyingOnInside* vertex,
                               QRVListPtrQRVCell& impactedFaces) const;
  // The compute mode from the bound feature's extremity.
  HRESULT SetBoundFeatureVertexComputeMode(const QRVISpecObject_var& boundExtremity, double kFactor,
                                           const QRVISpecObject_var& boundFeature,
                                           QRVSmVertexLyingOnInside* vertex) const;
  // The relimit mode from this feature's extremity.
  HRESULT SetFeatureVertexComputeMode(const QRVISpecObject_var& extremity, QRVFace* supportFace,
                                      double kFactor, const QRVISpecObject_var& boundFeature,
                                      const QRVISpecObject_var& answeringCandidate,
                                      QRVSmVertexLyingOnInside* vertex) const;
  HRESULT SetCuttingDirection(QRVBody* body, const QRVListPtrQRVCell& cells, const QRVListPtrQRVWire& wires,
                              QRVSmVertexLyingOnInside* vertex) const;

  // --- Lists ---------------------------------------------------------------------------------------

  // One cutting edge for each edge of the cells, with the side at its position; other cells skipped.
  static void SetEdges(const QRVListPtrQRVCell& cells, const QRVRawCollint& sides,
                       QRVListPtrQRVSmCuttingEdge& cuttingEdges);
  static void GetEdges(const QRVListPtrQRVSmCuttingEdge& cuttingEdges, QRVListPtrQRVCell& edges,
                       QRVRawCollint& sides);
  // The cells of the list that belong to the body's shells, in shell order and each once, and the body's
  // wire domains.
  static HRESULT GetSurfWire(QRVBody* body, const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& supportCells,
                             QRVListPtrQRVWire& wires);
  static void RemoveLyingVertices(QRVListPtrQRVSmVertexLyingOnInside& vertices);
  static void RemoveLyingEdges(QRVListPtrQRVSmLyingOnEdge& edges);
  static void RemoveCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges);

 protected:
  // The extended feature.
  QRVISpecObject_var Feature() const;
  // Turns the cut's warnings about cells of the candidates' features into warnings of the feature.
  void ReportWarnings(const QRVListPtrQRVSmErrorData& warnings, const QRVISpecObject_var& firstCandidate,
                      const QRVISpecObject_var& secondCandidate) const;
};
