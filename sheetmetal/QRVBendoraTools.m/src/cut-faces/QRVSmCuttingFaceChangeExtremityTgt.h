// The tangent end of a cut at a vertex: the new extremity is a spline that leaves the vertex tangent to
// the lying edge and joins the stop edge tangentially.
#pragma once

#include "QRVSmCuttingFaceChangeExtremity.h"

class QRV_EXPORT QRVSmCuttingFaceChangeExtremityTgt : public QRVSmCuttingFaceChangeExtremity {
 public:
  QRVSmCuttingFaceChangeExtremityTgt(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceChangeExtremityTgt(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                     QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                     const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex);
  ~QRVSmCuttingFaceChangeExtremityTgt() override;

 protected:
  HRESULT CreateNewExtremity(QRVTopData& topData, QRVBody* face, QRVVertex* vertex, QRVEdge* lyingEdge,
                             QRVCell* firstCell, QRVVertex* common, QRVCell* stopEdge, QRVCell* lastCell,
                             QRVBody*& extremity) override;
  // The tangent of the support's edge at the vertex, turned against its cutting direction.
  HRESULT GetSupportInternalTangent(QRVVertex* vertex, QRVMathVector& tangent);
};

extern "C" QRV_EXPORT QRVSmCuttingFaceChangeExtremityTgt* QRVLoadQRVSmCuttingFaceTangent(QRVKBWStream& stream,
                                                                                         void* unused,
                                                                                         short version);
