// A cut face at a vertex that splits the faces touching the vertex by a splitting body, keeps the side
// away from the vertex and carries the rest of the cut chain on as a new wire.
#pragma once

#include "QRVSmCuttingFaceOnVolume.h"

class QRV_EXPORT QRVSmCuttingFaceSplit : public QRVSmCuttingFaceOnVolume {
 public:
  QRVSmCuttingFaceSplit(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceSplit(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                        const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                        const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex);
  ~QRVSmCuttingFaceSplit() override;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  HRESULT CreateNewDomain(QRVDomain* shell, QRVDomain*& newShell) override;
  // The body that splits the faces at the vertex, the edge being the first lying edge there.
  virtual HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVEdge* edge, QRVBody*& splitting) = 0;

  // The faces of the shell that touch the vertex, and the others.
  HRESULT CreateBodyToSplit(QRVDomain* shell, QRVBody*& atVertex, QRVBody*& others) const;
};
