/*
 * Stores the connector's group, and gives the derived connector kinds a common way to write, read
 * and link their supports. WriteSupports and ReadSupports must agree on the layout, since one
 * reads what the other wrote.
 */
#include "QRVZLPRecognizeConnectorAttribute.h"

#include <vector>

#include "QRVSmCellTags.h"

static const short registered = QRVZLPRecognizeConnectorAttribute::QRVKBWAttrIdSecureInit();

namespace {
constexpr std::int32_t kNoSupport = -1;
}

HRESULT QRVZLPRecognizeConnectorAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVZLPAttribute::Stream(stream);
  if (FAILED(base)) return base;
  stream.WriteLong(_group, "");
  return S_OK;
}

HRESULT QRVZLPRecognizeConnectorAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVZLPAttribute::UnStream(stream);
  if (FAILED(base)) return base;
  std::int32_t group = 0;
  stream.ReadLong(group, "");
  _group = group;
  return S_OK;
}

void QRVZLPRecognizeConnectorAttribute::WriteSupports(QRVKBWStream& stream, std::int32_t count,
                                                      const QRVListPtrQRVCell& supports) {
  // Every place starts at -1 and is then overwritten where there is a cell. With a count of 3 and
  // two supports tagged 12 and 15, the array is 12, 15, -1; with a count of 1 and the same two
  // supports it is just -1.
  std::vector<std::int32_t> tags(count > 0 ? count : 0, kNoSupport);
  if (supports.Size() <= count)
    for (int position = 1; position <= supports.Size(); ++position)
      if (supports[position]) tags[position - 1] = QRVSmCellTags::TagOf(supports[position]);
  stream.WriteLong(count, "");
  stream.WriteLong(tags.data(), static_cast<std::uint32_t>(tags.size()), "");
}

HRESULT QRVZLPRecognizeConnectorAttribute::ReadSupports(QRVKBWStream& stream, std::int32_t& count,
                                                        QRVListPtrQRVCell& supports) {
  std::vector<std::int32_t> tags;
  stream.ReadLong(count, "");
  stream.ReadLong(tags, "");
  // Checked before anything is appended, so a count of 3 with an array of two tags leaves the
  // supports as they were. The count, however, has already been overwritten.
  if (count < 0 || tags.size() != static_cast<std::size_t>(count)) return E_FAIL;
  // A tag that finds nothing still takes a place, so the supports keep their positions.
  for (const std::int32_t tag : tags) supports.Append(QRVSmCellTags::Find<QRVCell>(stream, tag));
  return S_OK;
}

void QRVZLPRecognizeConnectorAttribute::LinkCells(const QRVListPtrQRVGeometry& cells) {
  // Null entries and cells already linked are passed over, so calling this again with the same
  // cells changes nothing.
  for (QRVGeometry* cell : cells)
    if (cell && !GetLinks().Contains(cell)) AddLink(cell);
}
