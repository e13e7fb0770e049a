// What a bend-making feature answers about the ends of its bends: the extremity that ends a bend at a
// vertex, the cut of the sheet it is laid on where its extremities meet it, and its bending faces.
//
// Every operation returns 0 on success and E_FAIL on failure, with its output lists emptied first.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVISpecObject.h"
#include "QRVList.h"

class QRVGeoFactory;
class QRVTopData;

class QRV_EXPORT QRVISmBendingFeature : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmBendingFeature, QRVBaseUnknown)
 public:
  // The extremity of this feature's bend at the vertex, an end of the edge; null with success when a
  // coaxial bend among the faces continues the edge past the vertex. The face and the reference face may
  // be null.
  virtual HRESULT GetExtremity(QRVVertex* vertex, QRVEdge* edge, QRVFace* face,
                               const QRVListPtrQRVCell& faces, QRVISpecObject_var& extremity,
                               QRVFace* refFace) = 0;

  // Cuts the support where the shape's cutting cells (with their sides) enter it, each end as the bend
  // extremities there say. The cut body is null when nothing was cut; the caller owns it.
  virtual HRESULT ResolveIntersections(QRVGeoFactory* factory, QRVTopData& topData, bool& reportWarnings,
                                       QRVBody* shape, QRVBody* bodyA, QRVBody* bodyB, QRVBody* support,
                                       const QRVListPtrQRVCell& cuttingCells, const QRVRawCollint& sides,
                                       const QRVISpecObject_var& firstCandidate,
                                       const QRVISpecObject_var& secondCandidate, QRVBody*& cutBody,
                                       QRVListPtrQRVCell& edges, QRVRawCollint& edgeSides) const = 0;

  // The bottom faces (first list) and top faces (second list) of the feature's folded result, in the
  // body of the reference feature.
  virtual HRESULT GetFeatureBendingFacesFD(const QRVISpecObject_var& reference, QRVListPtrQRVCell& first,
                                           QRVListPtrQRVCell& second) = 0;

  // Whether the lookups of this feature's extremities need the reference bend face of the cell.
  virtual bool UsesRefBendFace() = 0;

  // The same as GetFeatureBendingFacesFD for any feature.
  virtual HRESULT GetFeatureBendingFaces(const QRVISpecObject_var& feature,
                                         const QRVISpecObject_var& reference, QRVListPtrQRVCell& first,
                                         QRVListPtrQRVCell& second) = 0;
};
QRV_HANDLE(QRVISmBendingFeature);
