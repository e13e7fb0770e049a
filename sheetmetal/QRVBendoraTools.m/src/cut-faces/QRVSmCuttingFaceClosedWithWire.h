// The closed end that also keeps, as an add wire, the corner wire computed on the neighbouring wall.
#pragma once

#include "QRVSmCuttingFaceClosed.h"

// Changes one step of the closed end, GetSplitBody: a single corner run yields both wires, the
// support one leaving through the splitting argument and the inter one going to CreateAddWires.
class QRV_EXPORT QRVSmCuttingFaceClosedWithWire : public QRVSmCuttingFaceClosed {
 public:
  QRVSmCuttingFaceClosedWithWire(QRVGeoFactory* factory, QRVTopData& topData);
  // Takes the two bodies as handles, where the base takes plain pointers, and passes on what their
  // Get() returns.
  QRVSmCuttingFaceClosedWithWire(QRVGeoFactory* factory, QRVTopData& topData, const QRVBody_var& body3D,
                                 const QRVBody_var& surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                 const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex,
                                 QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness);
  ~QRVSmCuttingFaceClosedWithWire() override;

 protected:
  using QRVSmCuttingFaceClosed::GetSplitBody;
  // CreateAddWires is called before the status is returned, whatever that status is; after a
  // failed run it receives a null wire.
  HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor, QRVEdge* edge,
                       QRVBody*& splitting) override;
};

// The name is QRVLoad followed by the operator id, which is shorter than the class name.
extern "C" QRV_EXPORT QRVSmCuttingFaceClosedWithWire* QRVLoadQRVSmCuttingFaceClosedWire(QRVKBWStream& stream,
                                                                                        void* unused,
                                                                                        short version);
