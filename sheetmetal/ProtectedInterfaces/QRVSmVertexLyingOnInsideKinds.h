// The kinds of vertex records: on a support face, on a support edge, on a support vertex, and where two
// shapes cross.
#pragma once

#include "QRVSmVertexLyingOnInside.h"

// Refines the vertex record by what the vertex lies on, so that callers hold a base pointer and
// let virtual calls pick the behaviour. Three kinds extend the support record, while the crossing
// of two shapes extends the root record directly and so cannot be handled as a support record.
// Each kind answers IsATypeOf for its own type value, which is how a caller knows which cast is
// valid before using the kind's accessors. The kinds that add cells or lengths override streaming
// and value dumping as well; the face kind adds no data and inherits both.
class QRV_EXPORT QRVSmVertexLyingOnInsideFace : public QRVSmVertexLyingOnInsideSupport {
 public:
  using QRVSmVertexLyingOnInsideSupport::QRVSmVertexLyingOnInsideSupport;

  // A face gives no mode of its own to the cut, whatever it stores.
  ComputeMode GetMode() const override { return Default; }
  // An exact match that does not ask the base class: this record gives 1 for LyingOnFace and 0 for
  // LyingOnEdge, LyingOnVertex or InterShape.
  unsigned char IsATypeOf(Type type) const override { return type == LyingOnFace; }
  QRVSmVertexLyingOnInside* Duplicate() const override;
  void DumpVertexType(QRVKBWOutput& output) const override;
  HRESULT GetBoundingSupports(QRVListPtrQRVCell& supports) const override;
  // The edge, its orientation and the parameter come back through the last three arguments, so
  // check the HRESULT before using them.
  HRESULT GetSupportBoundEdge(QRVSoftwareConfiguration* configuration, QRVFace* face, QRVEdge*& edge,
                              short& orientation, QRVCrvParam& param) const override;
};

// Adds one support edge and one bounding face to the support record. Both are plain pointers that
// the class never deletes, so a record must not be read after its cells are gone.
class QRV_EXPORT QRVSmVertexLyingOnInsideEdge : public QRVSmVertexLyingOnInsideSupport {
 public:
  QRVSmVertexLyingOnInsideEdge() = default;
  // The last three arguments share the type QRVCell*, so swapping support, edge and face compiles
  // without a warning.
  QRVSmVertexLyingOnInsideEdge(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                               QRVCell* support, QRVCell* supportEdge, QRVCell* boundingFace);
  QRVSmVertexLyingOnInsideEdge(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                               QRVCell* support, QRVCell* supportEdge, QRVCell* boundingFace,
                               ComputeMode mode, RelimitMode relimit, double axialLength, double radialLength,
                               unsigned char computeDirection);

  unsigned char IsATypeOf(Type type) const override { return type == LyingOnEdge; }
  // The two cells added here are this class's own data; a new field needs a matching change in
  // Stream, UnStream, Duplicate and DumpValues, with the read order equal to the write order.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;
  QRVSmVertexLyingOnInside* Duplicate() const override;
  void DumpValues(QRVKBWOutput& output) const override;
  void DumpVertexType(QRVKBWOutput& output) const override;
  HRESULT GetTangentOnSupport(QRVSoftwareConfiguration* configuration, QRVMathVector& tangent) const override;
  HRESULT GetBoundingSupports(QRVListPtrQRVCell& supports) const override;
  HRESULT GetSupportBoundEdge(QRVSoftwareConfiguration* configuration, QRVFace* face, QRVEdge*& edge,
                              short& orientation, QRVCrvParam& param) const override;

  // Null for a default-constructed record until an edge is set.
  QRVCell* GetSupportEdge() const { return _supportEdge; }
  void SetSupportEdge(QRVCell* edge) { _supportEdge = edge; }
  QRVCell* GetBoundingFace() const { return _boundingFace; }
  void SetBoundingFace(QRVCell* face) { _boundingFace = face; }

 private:
  QRVCell* _supportEdge = nullptr;
  QRVCell* _boundingFace = nullptr;
};

// Holds lists where the edge kind holds single cells, because several edges and faces can meet at
// one support vertex.
class QRV_EXPORT QRVSmVertexLyingOnInsideVertex : public QRVSmVertexLyingOnInsideSupport {
 public:
  QRVSmVertexLyingOnInsideVertex() = default;
  // The support comes after the support edges here, whereas the edge kind takes it before its
  // support edge.
  QRVSmVertexLyingOnInsideVertex(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                                 QRVVertex* supportVertex, const QRVListPtrQRVCell& supportEdges,
                                 QRVCell* support, const QRVListPtrQRVCell& boundingFaces);
  QRVSmVertexLyingOnInsideVertex(QRVVertex* vertex, QRVEdge* edge, const QRVMathDirection& direction,
                                 QRVVertex* supportVertex, const QRVListPtrQRVCell& supportEdges,
                                 QRVCell* support, const QRVListPtrQRVCell& boundingFaces, ComputeMode mode,
                                 RelimitMode relimit, double axialLength, double radialLength,
                                 unsigned char computeDirection);

  unsigned char IsATypeOf(Type type) const override { return type == LyingOnVertex; }
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;
  QRVSmVertexLyingOnInside* Duplicate() const override;
  void DumpValues(QRVKBWOutput& output) const override;
  void DumpVertexType(QRVKBWOutput& output) const override;
  // The tangent of the support edge best aligned with the record's own edge.
  HRESULT GetTangentOnSupport(QRVSoftwareConfiguration* configuration, QRVMathVector& tangent) const override;
  HRESULT GetBoundingSupports(QRVListPtrQRVCell& supports) const override;
  HRESULT GetSupportBoundEdge(QRVSoftwareConfiguration* configuration, QRVFace* face, QRVEdge*& edge,
                              short& orientation, QRVCrvParam& param) const override;

  QRVVertex* GetSupportVertex() const { return _supportVertex; }
  void SetSupportVertex(QRVVertex* vertex) { _supportVertex = vertex; }
  // Assigns over the caller's list instead of appending to it; anything the list held before is
  // lost.
  void GetSupportEdges(QRVListPtrQRVCell& edges) const { edges = _supportEdges; }
  void SetSupportEdges(const QRVListPtrQRVCell& edges) { _supportEdges = edges; }
  void GetBoundingFaces(QRVListPtrQRVCell& faces) const { faces = _boundingFaces; }
  void SetBoundingFaces(const QRVListPtrQRVCell& faces) { _boundingFaces = faces; }

 private:
  QRVVertex* _supportVertex = nullptr;
  // Nothing here keeps the two lists in step: each setter replaces one and leaves the other, so a
  // caller changing the vertex must update both.
  QRVListPtrQRVCell _supportEdges;
  QRVListPtrQRVCell _boundingFaces;
};

// Keeps the record's own face beside the edge and face of the other shape. It has no support edge
// or bounding face accessors, so test for InterShape before casting.
class QRV_EXPORT QRVSmVertexInterShape : public QRVSmVertexLyingOnInside {
 public:
  QRVSmVertexInterShape() = default;
  // Unlike the short constructors of the edge and vertex kinds, this one also requires
  // computeDirection.
  QRVSmVertexInterShape(QRVVertex* vertex, QRVEdge* edge, QRVCell* face, QRVEdge* interEdge,
                        QRVCell* interFace, const QRVMathDirection& direction,
                        unsigned char computeDirection);
  QRVSmVertexInterShape(QRVVertex* vertex, QRVEdge* edge, QRVCell* face, QRVEdge* interEdge,
                        QRVCell* interFace, const QRVMathDirection& direction, ComputeMode mode,
                        RelimitMode relimit, double axialLength, double radialLength,
                        unsigned char computeDirection);

  unsigned char IsATypeOf(Type type) const override { return type == InterShape; }
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) override;
  QRVSmVertexLyingOnInside* Duplicate() const override;
  void DumpValues(QRVKBWOutput& output) const override;
  void DumpVertexType(QRVKBWOutput& output) const override;
  // The cutting direction along the other shape's edge; the record is left as it is.
  HRESULT GetInterCuttingDirection(QRVSoftwareConfiguration* configuration, QRVBody* body,
                                   const QRVListPtrQRVCell& cells, const QRVListPtrQRVWire& wires,
                                   QRVMathVector& direction) const;

  QRVCell* GetFace() const { return _face; }
  void SetFace(QRVCell* face) { _face = face; }
  QRVEdge* GetInterEdge() const { return _interEdge; }
  void SetInterEdge(QRVEdge* edge) { _interEdge = edge; }
  QRVCell* GetInterFace() const { return _interFace; }
  void SetInterFace(QRVCell* face) { _interFace = face; }
  double GetInterAxialLength() const { return _interAxialLength; }
  // Stored unchecked, so a negative length is kept as given.
  void SetInterAxialLength(double length) { _interAxialLength = length; }
  double GetInterRadialLength() const { return _interRadialLength; }
  void SetInterRadialLength(double length) { _interRadialLength = length; }

 private:
  QRVCell* _face = nullptr;
  QRVEdge* _interEdge = nullptr;
  QRVCell* _interFace = nullptr;
  // Neither constructor has a parameter named for the two inter lengths; they start at 0 and have
  // their own setters.
  double _interAxialLength = 0;
  double _interRadialLength = 0;
};
