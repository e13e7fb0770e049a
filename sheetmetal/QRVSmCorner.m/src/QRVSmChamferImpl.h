// The corner chamfer's interface, bound to "QRVSmChamfer": its type, lengths, angle, side swap and
// propagation parameters, and the classification of its edges.
#pragma once

#include "QRVISmChamfer.h"
#include "QRVSmCornerChamferImpl.h"

// Joins the chamfer interface to the shared corner chamfer implementation, so that one object
// answers for both. Edge handling is passed on to the base class, while the type, lengths, angle,
// side swap and propagation are declared here, each reachable both as a plain value and as a
// parameter object. The pairs of setters and getters keep the same argument order, first before
// second and length before angle.
class QRV_EXPORT QRVSmChamferImpl : public QRVSmCornerChamferImpl, public virtual QRVISmChamfer {
  QRV_CLASS(QRVSmChamferImpl, QRVSmCornerChamferImpl)
 public:
  // The base class name in the call is needed: an unqualified AddEdge would dispatch back to this
  // override and recurse without end. The same holds for RemoveEdge and GetEdges.
  HRESULT AddEdge(const QRVISpecObject_var& edge) override { return QRVSmCornerChamferImpl::AddEdge(edge); }
  HRESULT RemoveEdge(const QRVISpecObject_var& edge) override {
    return QRVSmCornerChamferImpl::RemoveEdge(edge);
  }
  HRESULT GetEdges(QRVListValQRVISpecObject_var& edges) override {
    return QRVSmCornerChamferImpl::GetEdges(edges);
  }
  HRESULT SetType(int type) override;
  HRESULT SetTypeParm(const QRVISpecObject_var& parameter) override;
  HRESULT GetType(int& type) override;
  HRESULT GetTypeParm(QRVICkeParm_var& parameter) override;
  HRESULT SetLengths(double first, double second) override;
  HRESULT SetLengthsParms(const QRVISpecObject_var& first, const QRVISpecObject_var& second) override;
  HRESULT GetLengths(double& first, double& second) override;
  HRESULT GetLengthsParms(QRVICkeParm_var& first, QRVICkeParm_var& second) override;
  HRESULT SetLengthAndAngle(double length, double angle) override;
  HRESULT SetLengthAndAngleParms(const QRVISpecObject_var& length, const QRVISpecObject_var& angle) override;
  HRESULT GetLengthAndAngle(double& length, double& angle) override;
  HRESULT GetLengthAndAngleParms(QRVICkeParm_var& length, QRVICkeParm_var& angle) override;
  HRESULT SetReverse(unsigned char reverse) override;
  HRESULT SetReverseParm(const QRVISpecObject_var& parameter) override;
  HRESULT GetReverse(unsigned char& reverse) override;
  HRESULT GetReverseParm(QRVICkeParm_var& parameter) override;
  HRESULT GetEdgeMode(int& mode) override;
  HRESULT SetPropagation(int propagation) override;
  HRESULT GetPropagation(int& propagation) override;
  HRESULT SetPropagationParm(const QRVISpecObject_var& parameter) override;
  HRESULT GetPropagationParm(QRVICkeParm_var& parameter) override;
  unsigned char IsThicknessEdge(QRVEdge* edge, double* thickness) override;
  // The kind is the edge mode under another name, so the two agree, and a change to GetEdgeMode
  // changes this result too.
  HRESULT GetChamferKind(int& kind) override { return GetEdgeMode(kind); }
};
