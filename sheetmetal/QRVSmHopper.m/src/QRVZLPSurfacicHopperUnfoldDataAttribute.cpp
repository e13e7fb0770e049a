// The hopper's unfolding cells on its folded shape, registered at load under the sheet-metal attribute
// domain so that a stored part can make the attribute again.
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"

namespace {

const short registered = QRVZLPSurfacicHopperUnfoldDataAttribute::QRVKBWAttrIdSecureInit();

void CopyEdges(const QRVListPtrQRVEdge& from, QRVListPtrQRVEdge& to) {
  to.RemoveAll();
  for (QRVEdge* edge : from)
    if (edge) to.Append(edge);
}

void StreamTag(QRVKBWStream& stream, const QRVGeometry* cell) {
  stream.WriteLong(static_cast<std::int32_t>(cell ? cell->GetPersistentTag() : 0u), "");
}

void StreamEdges(QRVKBWStream& stream, const QRVListPtrQRVEdge& edges) {
  stream.WriteLong(static_cast<std::int32_t>(edges.Size()), "");
  for (const QRVEdge* edge : edges) StreamTag(stream, edge);
}

template <class Cell>
Cell* ReadCell(QRVKBWStream& stream) {
  std::int32_t tag = 0;
  stream.ReadLong(tag, "");
  const QRVStreamContainer* container = stream.GetAssociatedContainer();
  if (!container || tag == 0) return nullptr;
  return dynamic_cast<Cell*>(container->FindObjectFromTag(static_cast<unsigned int>(tag)));
}

// The count is checked against the data left before anything is read for it. Read unsigned, a negative
// count is beyond any data there can be, so it is refused the same way.
void UnStreamEdges(QRVKBWStream& stream, QRVListPtrQRVEdge& edges) {
  edges.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::int32_t), "");
  for (std::uint32_t i = 0; i < count; ++i)
    if (QRVEdge* edge = ReadCell<QRVEdge>(stream)) edges.Append(edge);
}

}  // namespace

QRVZLPSurfacicHopperUnfoldDataAttribute::QRVZLPSurfacicHopperUnfoldDataAttribute(
    const QRVVertex_var& invariantVertex, const QRVListPtrQRVEdge& referenceWireEdges,
    const QRVListPtrQRVEdge& tearWireEdges, const QRVListPtrQRVEdge& fixedEdges)
    : _invariantVertex(invariantVertex) {
  (void)registered;
  SetVersion(FixedEdgesVersion);
  CopyEdges(referenceWireEdges, _referenceWireEdges);
  CopyEdges(tearWireEdges, _tearWireEdges);
  CopyEdges(fixedEdges, _fixedEdges);
}

QRVZLPSurfacicHopperUnfoldDataAttribute::~QRVZLPSurfacicHopperUnfoldDataAttribute() = default;

HRESULT QRVZLPSurfacicHopperUnfoldDataAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT code = QRVZLPAttribute::Stream(stream);
  if (FAILED(code)) return code;
  StreamTag(stream, _invariantVertex.Get());
  StreamEdges(stream, _referenceWireEdges);
  StreamEdges(stream, _tearWireEdges);
  if (GetVersion() >= FixedEdgesVersion) StreamEdges(stream, _fixedEdges);
  return S_OK;
}

HRESULT QRVZLPSurfacicHopperUnfoldDataAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT code = QRVZLPAttribute::UnStream(stream);
  if (FAILED(code)) return code;
  _invariantVertex = ReadCell<QRVVertex>(stream);
  UnStreamEdges(stream, _referenceWireEdges);
  UnStreamEdges(stream, _tearWireEdges);
  if (GetVersion() >= FixedEdgesVersion)
    UnStreamEdges(stream, _fixedEdges);
  else
    _fixedEdges.RemoveAll();
  return S_OK;
}
