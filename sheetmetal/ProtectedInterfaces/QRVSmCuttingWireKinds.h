// The kinds of single cutting wire, chosen per vertex by its kind and compute mode. Each decides which faces
// of the thick sheet carry the wire, in which direction it leaves the vertex, how it is built, and in which
// direction a vertex left at its far end is to be cut next.
#pragma once

#include "QRVSmCuttingWire.h"

// The wire of a vertex lying inside a face: a line along the cutting direction, cut at the vertex.
class QRV_EXPORT QRVSmCuttingWireLine : public QRVSmCuttingWireSingle {
 public:
  QRVSmCuttingWireLine(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireLine(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                       const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                       QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace);

 protected:
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;
  HRESULT GetNewInternalVertexCuttingDir(QRVCell* wireEdge, QRVVertex* vertex, QRVCell* support,
                                         QRVMathDirection& direction) override;
  HRESULT GetWireDirection(QRVMathDirection& direction) override;
  HRESULT CreateSupportBody(QRVBody*& support) override;
};

extern "C" QRV_EXPORT QRVSmCuttingWireLine* QRVLoadQRVSmCuttingWireLine(QRVKBWStream& stream, void* unused,
                                                                       short version);
