// The cut faces that reshape the cut at one vertex lying inside the support. Each shell of the surface
// body is rebuilt on its own (CreateNewDomain); a shell that gives no new shell stays as it is. None of
// the cells referenced here is owned.
#pragma once

#include "QRVSmCuttingFace.h"

class QRV_EXPORT QRVSmCuttingFaceOnVolume : public QRVSmCuttingFace {
 public:
  QRVSmCuttingFaceOnVolume(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceOnVolume(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                           const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex);
  ~QRVSmCuttingFaceOnVolume() override;

  void SetVertices(QRVVertex* vertex, const QRVListPtrQRVSmVertexLyingOnInside& vertices);
  QRVVertex* GetVertex() const { return _vertex; }

  void Dump(QRVKBWOutput& output) override;
  // The base's values, then the vertex.
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  // Each shell in order through CreateNewDomain; the first failure clears both outputs.
  HRESULT CreateNewShells(const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                          QRVListPtrQRVDomain& unchangedShells) override;
  // The shell that replaces the given one, or null when it stays unchanged.
  virtual HRESULT CreateNewDomain(QRVDomain* shell, QRVDomain*& newShell) = 0;

  // The first input lying-on edge at the vertex, and the edges of all the others in order.
  using QRVSmCuttingFace::GetLyingEdges;
  HRESULT GetLyingEdges(QRVEdge*& first, QRVListPtrQRVCell& others) const;

 private:
  QRVVertex* _vertex = nullptr;
};
