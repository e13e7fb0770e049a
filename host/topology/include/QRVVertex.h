#pragma once

#include "QRVCell.h"
#include "QRVGeoParams.h"

class QRVMacroPoint;
class QRVPCurve;
class QRVPoint;

class QRV_EXPORT QRVVertex : public QRVCell {
  QRV_CLASS(QRVVertex, QRVCell)
 public:
  QRVVertex(QRVGeoFactory& factory, QRVMacroPoint& point);
  unsigned int GetTypeCode() const override { return QRVTypeCode::Vertex; }
  int GetDimension() const override { return 0; }

  QRVMacroPoint* GetPoint() const { return _point; }
  QRVMathPoint GetMathPoint() const;
  QRVMathPoint GetOwnPoint() const override { return GetMathPoint(); }
  // An edit: the vertex moves to a new macro point.
  void SetPoint(QRVMacroPoint& point);
  // Its parameter on an edge it bounds, which is also the parameter on the edge's p-curves; fails for
  // an edge it does not bound.
  HRESULT GetParamOnEdge(const QRVEdge& edge, QRVCrvParam& param) const;
  // Its geometry on a carrier, added to its macro point: a point on the surface of a face, on the curve
  // of an edge, or for a vertex on the curve of an edge of the body that ends there. Null otherwise.
  QRVPoint* GetPointOnCarrier(QRVCell& carrier, const QRVBody* body = nullptr);
  // Between the two edges it bounds in the body: 1 when they meet at an angle above the tolerance, 2
  // when one continues the other; 0 when it does not bound exactly two edges there.
  int GetSharpness(const QRVBody* body, double tolerance = 0.0087266463) const;
  // Its edges are known through the bodies' indexes; this call records nothing.
  void RecordEdge(const QRVEdge&) {}

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void Empty() override;

 private:
  QRVMacroPoint* _point;
};

QRV_HANDLE(QRVVertex);
QRV_LIST_PTR(QRVVertex);
