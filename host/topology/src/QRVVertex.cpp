#include "QRVVertex.h"

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVPoint.h"

QRVVertex::QRVVertex(QRVGeoFactory& factory, QRVMacroPoint& point) : QRVCell(factory), _point(&point) {}

QRVMathPoint QRVVertex::GetMathPoint() const { return _point->GetMathPoint(); }

void QRVVertex::SetPoint(QRVMacroPoint& point) {
  _point = &point;
  Touch();
}

HRESULT QRVVertex::GetParamOnEdge(const QRVEdge& edge, QRVCrvParam& param) const {
  for (const int side : {QRVEdge::Start, QRVEdge::End})
    if (edge.GetVertex(side) == this) {
      param = edge.GetParam(side);
      return S_OK;
    }
  return E_FAIL;
}

void QRVVertex::ForEachReference(const Visitor& visit) const {
  QRVCell::ForEachReference(visit);
  visit(_point);
}

void QRVVertex::Empty() { QRVCell::Empty(); }
