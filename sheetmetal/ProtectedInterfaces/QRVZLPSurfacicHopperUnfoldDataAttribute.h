// The cells that steer the unfolding of a hopper made from a surface, kept on its folded shape: the
// vertex that stays in place, the reference-wire edges, the tear-wire edges where the sheet is torn
// open, and the fixed edges. The flat view is built later, from other bodies, and reads them again; the
// attribute is saved with the part and refers to its cells by their persistent tags.
#pragma once

#include <cstdint>

#include "QRVEdge.h"
#include "QRVKBWStream.h"
#include "QRVSmAttributeClass.h"
#include "QRVVertex.h"

class QRV_EXPORT QRVZLPSurfacicHopperUnfoldDataAttribute
    : public QRVZLPAttributeClass<QRVZLPSurfacicHopperUnfoldDataAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLP_SurfacicHopperUnfoldData_Attribute";
  // From this version on the record holds the fixed edges.
  static constexpr short FixedEdgesVersion = 1;

  // The empty attribute a stored one is read into; its version is the base's until it is read.
  QRVZLPSurfacicHopperUnfoldDataAttribute() = default;
  // Copies the cells, leaving out empty entries, at the current version.
  QRVZLPSurfacicHopperUnfoldDataAttribute(const QRVVertex_var& invariantVertex,
                                          const QRVListPtrQRVEdge& referenceWireEdges,
                                          const QRVListPtrQRVEdge& tearWireEdges,
                                          const QRVListPtrQRVEdge& fixedEdges);
  ~QRVZLPSurfacicHopperUnfoldDataAttribute() override;

  // The base's record, the vertex's tag (0 without one), then each list as its count and the tags of its
  // edges; the fixed edges only from FixedEdgesVersion on.
  HRESULT Stream(QRVKBWStream& stream) const override;
  // Reads such a record, finding the cells through the stream's container. A tag that names no cell of
  // the expected kind is skipped; a count that the data left cannot hold fails the load.
  HRESULT UnStream(QRVKBWStream& stream) override;

  virtual QRVVertex_var& GetInvariantVertex() { return _invariantVertex; }
  virtual QRVListPtrQRVEdge& GetReferenceWireEdges() { return _referenceWireEdges; }
  virtual QRVListPtrQRVEdge& GetTearWireEdges() { return _tearWireEdges; }
  virtual QRVListPtrQRVEdge& GetFixedEdges() { return _fixedEdges; }

  short GetVersion() const { return QRVZLPAttribute::GetVersion(); }

 private:
  QRVVertex_var _invariantVertex;
  QRVListPtrQRVEdge _referenceWireEdges;
  QRVListPtrQRVEdge _tearWireEdges;
  QRVListPtrQRVEdge _fixedEdges;
};
