// A split at a vertex whose splitting body is a corner wire computed against the neighbouring wall: its
// face, its edge at the vertex, and the thickness of the sheet.
#pragma once

#include "QRVSmCuttingFaceSplit.h"

class QRV_EXPORT QRVSmCuttingFaceSplitCurve : public QRVSmCuttingFaceSplit {
 public:
  QRVSmCuttingFaceSplitCurve(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingFaceSplitCurve(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                             const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                             const QRVListPtrQRVSmVertexLyingOnInside& vertices, QRVVertex* vertex,
                             QRVEdge* neighborEdge, QRVFace* neighborFace, const double& thickness);
  ~QRVSmCuttingFaceSplitCurve() override;

  QRVEdge* GetNeighborEdge() const { return _neighborEdge; }
  void SetNeighborEdge(QRVEdge* edge) { _neighborEdge = edge; }
  QRVFace* GetNeighborFace() const { return _neighborFace; }
  void SetNeighborFace(QRVFace* face) { _neighborFace = face; }
  double GetThickness() const { return _thickness; }
  void SetThickness(double thickness) { _thickness = thickness; }

  void Dump(QRVKBWOutput& output) override;
  // The split's values, then the neighbour edge, the neighbour face and the thickness.
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  // The neighbour face, alone in a body of its own, is the wall the corner wire is computed against.
  HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVEdge* edge, QRVBody*& splitting) override;
  virtual HRESULT GetSplitBody(QRVTopData& topData, QRVBody* faces, QRVBody* neighbor, QRVEdge* edge,
                               QRVBody*& splitting) = 0;

  // The edges of the wire on the neighbouring wall become add wires lying on the neighbour face, side 1.
  HRESULT CreateAddWires(QRVBody* wire);

 private:
  QRVEdge* _neighborEdge = nullptr;
  QRVFace* _neighborFace = nullptr;
  double _thickness = 0;
};
