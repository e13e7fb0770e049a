// The geometric questions that a hopper's builds and interface ask about the hopper and its inputs: the
// point and normal that orient a surface hopper and its fixed-side arrow, whether a surface is ruled,
// can be cut along a wire, lays a wire down, is tangent continuous, whether the tear wires are the
// reference wire, the tear wires made from edges, and the offset of a body. An element is a feature or
// a selection of the part. Answers are 0 for yes, 1 for no where said, E_FAIL on missing inputs.
#pragma once

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

// What the light preview of a hopper evaluates; only forwarded by the evaluation's first operation.
class QRV_EXPORT QRVISmHopperEvaluationForLightPreview : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmHopperEvaluationForLightPreview, QRVBaseUnknown)
 public:
  virtual HRESULT EvaluateForLightPreview(const QRVISpecObject_var& element) = 0;
};
QRV_HANDLE(QRVISmHopperEvaluationForLightPreview);

class QRV_EXPORT QRVISmHopperEvaluation : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmHopperEvaluation, QRVBaseUnknown)
 public:
  // 1
  virtual HRESULT EvaluateForLightPreview(const QRVISpecObject_var& element) = 0;
  // 2: a point of the hopper's surface and its material normal.
  virtual HRESULT GetSurfacePointAndNormal(QRVMathPoint& point, QRVMathDirection& normal) = 0;
  // 3: the invariant point and the fixed-side arrow.
  virtual HRESULT ComputeFixedSideArrowDirection(QRVMathPoint& point, QRVMathDirection& direction) = 0;
  // 4: 1 when a face of the element is not ruled.
  virtual HRESULT IsNotRuledSurface(const QRVISpecObject_var& element) = 0;
  // 5, 6: 1 when the element's body cannot be cut along the cutting body or element.
  virtual HRESULT CheckDisconnectionByBody(const QRVISpecObject_var& element, const QRVBody_var& cutting) = 0;
  virtual HRESULT CheckDisconnection(const QRVISpecObject_var& element,
                                     const QRVISpecObject_var& cutting) = 0;
  // 7
  virtual HRESULT DisconnectShell(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& body,
                                  const QRVBody_var& cutting, QRVBody_var& result) = 0;
  // 8: 1 when laying the wire down on the support raised an error.
  virtual HRESULT CheckLayDown(const QRVISpecObject_var& wire, const QRVISpecObject_var& support) = 0;
  // 9, 10: the sharp edges of the surface, or the given edges, added to the hopper as tear wires.
  virtual HRESULT AddSharpEdgesAsTearWires(const QRVISpecObject_var& surface) = 0;
  virtual unsigned char AddEdgesAsTearWires(const QRVListPtrQRVEdge& edges,
                                            const QRVISpecObject_var& owner) = 0;
  // 11: the first shell of the element's body.
  virtual HRESULT GetShell(const QRVISpecObject_var& element, QRVShell_var& shell) = 0;
  // 12
  virtual HRESULT IsTearWireIdenticalToReferenceWire() = 0;
  // 13: 0 when the element's shell is tangent continuous.
  virtual HRESULT CheckTangencyContinuity(const QRVISpecObject_var& element) = 0;
  // 14: whether the cell that the first element designates belongs to the second element's body.
  virtual unsigned char IsCellInBody(const QRVISpecObject_var& cell, const QRVISpecObject_var& element) = 0;
  // 15
  virtual HRESULT OffsetBody(const QRVBody_var& body, double offset, QRVBody_var& result) = 0;
};
QRV_HANDLE(QRVISmHopperEvaluation);
