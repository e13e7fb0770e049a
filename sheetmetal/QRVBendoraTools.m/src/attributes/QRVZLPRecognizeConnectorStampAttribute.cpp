/*
 * Adds to the connector's record an edge on the support and the list of supports, and links all
 * these cells to the attribute. The constructor and UnStream both fill the members first and link
 * last, because the linking works from what the members hold at that moment.
 */
#include "QRVZLPRecognizeConnectorStampAttribute.h"

#include "QRVSmCellTags.h"

static const short registered = QRVZLPRecognizeConnectorStampAttribute::QRVKBWAttrIdSecureInit();

QRVZLPRecognizeConnectorStampAttribute::QRVZLPRecognizeConnectorStampAttribute(
    const QRVListPtrQRVCell& supports, const QRVEdge_var& edgeOnSupport, int group)
    : QRVSmAttributeClass(group),
      _supportCount(supports.Size()),
      _supports(supports),
      _edgeOnSupport(edgeOnSupport) {
  SetLinksForKBWObjects();
}

HRESULT QRVZLPRecognizeConnectorStampAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT connector = QRVZLPRecognizeConnectorAttribute::Stream(stream);
  if (FAILED(connector)) return connector;
  // The edge comes before the supports, and UnStream reads in this same order; changing one
  // without the other would make the tags be taken for something else.
  QRVSmCellTags::Write(stream, _edgeOnSupport.Get());
  WriteSupports(stream, _supportCount, _supports);
  return S_OK;
}

HRESULT QRVZLPRecognizeConnectorStampAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT connector = QRVZLPRecognizeConnectorAttribute::UnStream(stream);
  if (FAILED(connector)) return connector;
  _edgeOnSupport = QRVSmCellTags::Read<QRVEdge>(stream);
  std::int32_t count = 0;
  const HRESULT supports = ReadSupports(stream, count, _supports);
  // A mismatched support array ends the load here, before the count is taken over and before
  // anything is linked.
  if (FAILED(supports)) return supports;
  _supportCount = count;
  SetLinksForKBWObjects();
  return S_OK;
}

void QRVZLPRecognizeConnectorStampAttribute::SetLinksForKBWObjects() {
  QRVListPtrQRVGeometry cells(std::vector<QRVGeometry*>(_supports.begin(), _supports.end()));
  // The edge may be null, or may already be among the supports: LinkCells skips the null and links
  // a repeated cell once.
  cells.Append(_edgeOnSupport.Get());
  LinkCells(cells);
}
