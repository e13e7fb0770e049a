// The closed end of a cut at a vertex: the faces at the vertex are split by the closed corner wire, so
// that the sheet closes against the neighbouring wall.
#pragma once

#include "QRVSmCuttingFaceSplitCurve.h"

class QRV_EXPORT QRVSmCuttingFaceClosed : public QRVSmCuttingFaceSplitCurve {
 public:
  QRVSmCuttingFaceClosed(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceClosed(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                         const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex,
                         QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness);
  ~QRVSmCuttingFaceClosed() override;

 protected:
  using QRVSmCuttingFaceSplitCurve::GetSplitBody;
  HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor, QRVEdge* edge,
                       QRVBody*& splitting) override;
};

extern "C" QRV_EXPORT QRVSmCuttingFaceClosed* QRVLoadQRVSmCuttingFaceClosed(QRVKBWStream& stream,
                                                                            void* unused, short version);
