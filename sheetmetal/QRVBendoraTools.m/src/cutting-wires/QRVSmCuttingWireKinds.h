// The kinds of single cutting wire, chosen per vertex by its kind and compute mode. Each decides which faces
// of the thick sheet carry the wire, in which direction it leaves the vertex, how it is built, and in which
// direction a vertex left at its far end is to be cut next.
#pragma once

#include "QRVSmCuttingWire.h"
#include "QRVSmExtremity.h"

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

// The wires that leave a vertex lying on a support edge: by default on the face beside that edge (the
// neighbour face), out of the vertex's skin edge.
class QRV_EXPORT QRVSmCuttingWireNeighbor : public QRVSmCuttingWireSingle {
 public:
  QRVSmCuttingWireNeighbor(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireNeighbor(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                           QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                           QRVFace* neighborFace);

  void SetConnectNeighborEdge(QRVEdge* edge) { _connectNeighborEdge = edge; }
  QRVEdge* GetNeighborEdge() const { return _neighborEdge; }
  QRVFace* GetNeighborFace() const { return _neighborFace; }
  QRVEdge* GetConnectNeighborEdge() const { return _connectNeighborEdge; }

  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  HRESULT CreateSupportBody(QRVBody*& support) override;
  HRESULT GetWireDirection(QRVMathDirection& direction) override;
  HRESULT GetNewInternalVertexCuttingDir(QRVCell* wireEdge, QRVVertex* vertex, QRVCell* support,
                                         QRVMathDirection& direction) override;
  // The vertex of the neighbour face, walking from the end of the neighbour edge ahead along the cutting
  // direction, where the face's boundary meets a top or bottom face of the sheet; with the edge met there.
  HRESULT GetTargetVertex(QRVVertex*& target, QRVEdge*& targetEdge) const;
  // The unit direction leaving the vertex at its shortest, or out of its skin edge.
  HRESULT GetMinWireDirection(QRVMathDirection& direction);

 private:
  QRVEdge* _neighborEdge = nullptr;
  QRVFace* _neighborFace = nullptr;
  QRVEdge* _connectNeighborEdge = nullptr;
};

class QRV_EXPORT QRVSmCuttingWireWithThickness : public QRVSmCuttingWireNeighbor {
 public:
  QRVSmCuttingWireWithThickness(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireWithThickness(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                const QRVMathDirection& direction, QRVVertex* vertex, QRVEdge* edge,
                                QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace,
                                double thickness);
  double GetThickness() const { return _thickness; }
  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 private:
  double _thickness = 0;
};

// The closed intersection wire around the neighbouring support.
class QRV_EXPORT QRVSmCuttingWireClosed : public QRVSmCuttingWireWithThickness {
 public:
  QRVSmCuttingWireClosed(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireClosed(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                         QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                         QRVFace* neighborFace, double thickness);

 protected:
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;
};

// The intersection wire of a flat joint with the neighbouring support, at the neutral fibres.
class QRV_EXPORT QRVSmCuttingWireFlatJoint : public QRVSmCuttingWireWithThickness {
 public:
  QRVSmCuttingWireFlatJoint(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireFlatJoint(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                            const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                            QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                            QRVFace* neighborFace, double thickness, double kFactor, double neighborKFactor);
  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;

 private:
  double _kFactor = 0;
  double _neighborKFactor = 0;
};

// The wires that run to a target vertex: the connection, or the end of the neighbour face's walk.
class QRV_EXPORT QRVSmCuttingWireToTarget : public QRVSmCuttingWireNeighbor {
 public:
  using QRVSmCuttingWireNeighbor::QRVSmCuttingWireNeighbor;

 protected:
  HRESULT GetTarget(QRVVertex*& target, QRVEdge*& targetEdge) const;
};

// A segment to the target, projected on the support.
class QRV_EXPORT QRVSmCuttingWireLinear : public QRVSmCuttingWireToTarget {
 public:
  QRVSmCuttingWireLinear(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireLinear(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                         const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                         QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                         QRVFace* neighborFace);

 protected:
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;
};

// A spline to the target, tangent to the boundary at both ends.
class QRV_EXPORT QRVSmCuttingWireTangent : public QRVSmCuttingWireToTarget {
 public:
  QRVSmCuttingWireTangent(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireTangent(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                          const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                          QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                          QRVFace* neighborFace);

 protected:
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;
};

// The shortest line from the vertex across the neighbour face, or the line to the connection.
class QRV_EXPORT QRVSmCuttingWireMin : public QRVSmCuttingWireNeighbor {
 public:
  QRVSmCuttingWireMin(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireMin(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                      const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                      QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                      QRVFace* neighborFace);

 protected:
  HRESULT GetWireDirection(QRVMathDirection& direction) override;
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;
  HRESULT CreateLyingOnEdges(QRVBody* support, const QRVListPtrQRVCell& startVertices,
                             const QRVListPtrQRVCell& wireEdges,
                             QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) override;
  // The support cell given to the lying-on edge of a wire edge.
  virtual HRESULT GetLyingSupport(QRVBody* support, QRVCell* edge, QRVCell*& cell);
};

// The minimum wire over the faces reached from the neighbour face across its bounds.
class QRV_EXPORT QRVSmCuttingWireMinSupport : public QRVSmCuttingWireMin {
 public:
  QRVSmCuttingWireMinSupport(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireMinSupport(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                             const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                             const QRVMathDirection& direction, QRVVertex* vertex, QRVEdge* edge,
                             QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace);

 protected:
  HRESULT CreateSupportBody(QRVBody*& support) override;
};

// The minimum line across the neighbour face followed by a relief profile on the faces beyond it.
class QRV_EXPORT QRVSmCuttingWireMinRelief : public QRVSmCuttingWireMin {
 public:
  QRVSmCuttingWireMinRelief(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireMinRelief(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
                            const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges, const QRVMathDirection& direction,
                            QRVVertex* vertex, QRVEdge* edge, QRVFace* supportFace, QRVEdge* neighborEdge,
                            QRVFace* neighborFace, double axialLength, double radialLength);
  double GetAxialLength() const { return _axialLength; }
  double GetRadialLength() const { return _radialLength; }
  const QRVMathVector& GetReliefDirection() const { return _reliefDirection; }
  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

 protected:
  HRESULT CreateSupportBody(QRVBody*& support) override;
  HRESULT CreateCuttingWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                            const QRVMathDirection& direction, QRVBody*& wire) override;
  HRESULT GetNewInternalVertexCuttingDir(QRVCell* wireEdge, QRVVertex* vertex, QRVCell* support,
                                         QRVMathDirection& direction) override;
  HRESULT GetLyingSupport(QRVBody* support, QRVCell* edge, QRVCell*& cell) override;
  virtual HRESULT CreateReliefWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                                   const QRVMathDirection& reliefDirection,
                                   const QRVMathDirection& cuttingDirection, QRVBody*& wire) = 0;

 private:
  QRVMathVector _reliefDirection{0, 0, 0};
  double _axialLength = 0;
  double _radialLength = 0;
};

class QRV_EXPORT QRVSmCuttingWireMinRoundRelief : public QRVSmCuttingWireMinRelief {
 public:
  QRVSmCuttingWireMinRoundRelief(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireMinRoundRelief(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                 QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                 const QRVMathDirection& direction, QRVVertex* vertex, QRVEdge* edge,
                                 QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace,
                                 double axialLength, double radialLength);

 protected:
  HRESULT CreateReliefWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                           const QRVMathDirection& reliefDirection, const QRVMathDirection& cuttingDirection,
                           QRVBody*& wire) override;
};

class QRV_EXPORT QRVSmCuttingWireMinSquareRelief : public QRVSmCuttingWireMinRelief {
 public:
  QRVSmCuttingWireMinSquareRelief(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCuttingWireMinSquareRelief(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                  QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                  const QRVMathDirection& direction, QRVVertex* vertex, QRVEdge* edge,
                                  QRVFace* supportFace, QRVEdge* neighborEdge, QRVFace* neighborFace,
                                  double axialLength, double radialLength);

 protected:
  HRESULT CreateReliefWire(QRVBody* support, QRVTopData& topData, const QRVMathPoint& point,
                           const QRVMathDirection& reliefDirection, const QRVMathDirection& cuttingDirection,
                           QRVBody*& wire) override;
};

// The replay loaders of the kinds: each rebuilds its kind from a record of its own.
extern "C" QRV_EXPORT QRVSmCuttingWireMin* QRVLoadQRVSmCuttingWireMin(QRVKBWStream& stream, void* unused,
                                                                      short version);
extern "C" QRV_EXPORT QRVSmCuttingWireMinSupport* QRVLoadQRVSmCuttingWireMinSupport(QRVKBWStream& stream,
                                                                                    void* unused,
                                                                                    short version);
extern "C" QRV_EXPORT QRVSmCuttingWireMinRoundRelief* QRVLoadQRVSmCuttingWireMinRoundRelief(
    QRVKBWStream& stream, void* unused, short version);
extern "C" QRV_EXPORT QRVSmCuttingWireMinSquareRelief* QRVLoadQRVSmCuttingWireMinSquareRelief(
    QRVKBWStream& stream, void* unused, short version);
extern "C" QRV_EXPORT QRVSmCuttingWireLinear* QRVLoadQRVSmCuttingWireLinear(QRVKBWStream& stream,
                                                                            void* unused, short version);
extern "C" QRV_EXPORT QRVSmCuttingWireTangent* QRVLoadQRVSmCuttingWireTangent(QRVKBWStream& stream,
                                                                              void* unused, short version);
extern "C" QRV_EXPORT QRVSmCuttingWireClosed* QRVLoadQRVSmCuttingWireClosed(QRVKBWStream& stream,
                                                                            void* unused, short version);
extern "C" QRV_EXPORT QRVSmCuttingWireFlatJoint* QRVLoadQRVSmCuttingWireFlatJoint(QRVKBWStream& stream,
                                                                                  void* unused,
                                                                                  short version);
