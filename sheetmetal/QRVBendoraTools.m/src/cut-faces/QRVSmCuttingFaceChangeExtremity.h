// A cut face at a vertex that reshapes the end of the cut inside the one face carrying the last lying
// edge: the piece of the face's loop from the vertex to the next lying or border edge is replaced by a new
// extremity wire, and the face is rebuilt with the new loop.
#pragma once

#include "QRVSmCuttingFaceOnVolume.h"

class QRV_EXPORT QRVSmCuttingFaceChangeExtremity : public QRVSmCuttingFaceOnVolume {
 public:
  QRVSmCuttingFaceChangeExtremity(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceChangeExtremity(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                  QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                  const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex);
  ~QRVSmCuttingFaceChangeExtremity() override;

 protected:
  HRESULT CreateNewDomain(QRVDomain* shell, QRVDomain*& newShell) override;
  // The wire on the face body that runs from the vertex (on the lying edge and the first walked cell) to
  // the common vertex (on the last walked cell and the stop edge).
  virtual HRESULT CreateNewExtremity(QRVTopData& topData, QRVBody* face, QRVVertex* vertex,
                                     QRVEdge* lyingEdge, QRVCell* firstCell, QRVVertex* common,
                                     QRVCell* stopEdge, QRVCell* lastCell, QRVBody*& extremity) = 0;

  // The rebuild of CreateNewDomain for pieces the caller already holds.
  HRESULT CreateNewFace(QRVFace* face, short orientation, QRVVertex* vertex, QRVEdge* lyingEdge,
                        QRVCell* firstCell, QRVVertex* common, QRVCell* stopEdge, QRVCell* lastCell,
                        const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& walkedCells,
                        const QRVListPtrQRVCell& remainingCells, const QRVRawCollint& remainingOrientations,
                        const QRVListPtrQRVCell& otherFaces, const QRVRawCollint& otherOrientations,
                        QRVDomain*& newShell);
};
