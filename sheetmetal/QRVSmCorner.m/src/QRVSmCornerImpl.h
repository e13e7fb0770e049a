// The rounded corner's interface, bound to "QRVSmCorner": its edges and its radius.
#pragma once

#include "QRVISmCorner.h"
#include "QRVSmCornerChamferImpl.h"

// Edge handling comes from the base shared with the chamfer; the radius methods are what this
// class adds.
class QRV_EXPORT QRVSmCornerImpl : public QRVSmCornerChamferImpl, public virtual QRVISmCorner {
  QRV_CLASS(QRVSmCornerImpl, QRVSmCornerChamferImpl)
 public:
  // The base is named in the call because a plain AddEdge would find this override again and
  // recurse without end; the same holds for the two methods below.
  HRESULT AddEdge(const QRVISpecObject_var& edge) override { return QRVSmCornerChamferImpl::AddEdge(edge); }
  HRESULT RemoveEdge(const QRVISpecObject_var& edge) override {
    return QRVSmCornerChamferImpl::RemoveEdge(edge);
  }
  HRESULT GetEdges(QRVListValQRVISpecObject_var& edges) override {
    return QRVSmCornerChamferImpl::GetEdges(edges);
  }
  HRESULT SetRadius(double radius) override;
  HRESULT SetRadiusParm(const QRVISpecObject_var& parameter) override;
  HRESULT GetRadius(double& radius) override;
  HRESULT GetRadiusParm(QRVICkeParm_var& parameter) override;
};
