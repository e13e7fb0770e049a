#include "QRVZLPOffsetAttribute.h"

#include "QRVSmCellTags.h"

static const short registered = QRVZLPOffsetAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVZLPOffsetAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVZLPAttribute::Stream(stream);
  if (FAILED(base)) return base;
  QRVSmCellTags::Write(stream, _linkedCell.Get());
  stream.WriteLong(_type, "");
  return S_OK;
}

HRESULT QRVZLPOffsetAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVZLPAttribute::UnStream(stream);
  if (FAILED(base)) return base;
  _linkedCell = QRVSmCellTags::Read<QRVCell>(stream);
  std::int32_t type = 0;
  stream.ReadLong(type, "");
  // A face is a side, a bottom or a top face: any other number is not a face type, and the load fails.
  if (type != QRVSmNoFaceType && type != QRVSmBottomFace && type != QRVSmTopFace) return E_FAIL;
  _type = static_cast<QRVSmFaceType>(type);
  return S_OK;
}

void QRVZLPOffsetAttribute::DropDeadReferences() {
  QRVZLPAttribute::DropDeadReferences();
  QRVSmCellTags::DropDead(_linkedCell);
}
