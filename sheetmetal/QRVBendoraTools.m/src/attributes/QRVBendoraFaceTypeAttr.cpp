#include "QRVBendoraFaceTypeAttr.h"

#include <cstdint>

#include "QRVKBWStream.h"

static const short registered = QRVBendoraFaceTypeAttr::QRVKBWAttrIdSecureInit();

namespace {
constexpr unsigned short kTopQuality = 1;
constexpr unsigned short kBottomQuality = 2;
constexpr unsigned short kNoQuality = 0;
}  // namespace

unsigned short QRVBendoraFaceTypeAttr::GetQuality() const {
  return _type == QRVSmTopFace ? kTopQuality : _type == QRVSmBottomFace ? kBottomQuality : kNoQuality;
}

HRESULT QRVBendoraFaceTypeAttr::SetQuality(unsigned short quality) {
  _type = quality == kTopQuality      ? QRVSmTopFace
          : quality == kBottomQuality ? QRVSmBottomFace
                                      : QRVSmNoFaceType;
  return S_OK;
}

int QRVBendoraFaceTypeAttr::Compare(const QRVKBWAttribute* other) const {
  if (!other || !other->IsATypeOf(GetId())) return 0;
  return static_cast<const QRVBendoraFaceTypeAttr*>(other)->GetQuality() == GetQuality();
}

HRESULT QRVBendoraFaceTypeAttr::Stream(QRVKBWStream& stream) const {
  stream.WriteShort(_version, "");
  stream.WriteLong(_type, "");
  return S_OK;
}

HRESULT QRVBendoraFaceTypeAttr::UnStream(QRVKBWStream& stream) {
  std::int32_t type = 0;
  stream.ReadShort(_version, "");
  stream.ReadLong(type, "");
  _type = static_cast<QRVSmFaceType>(type);
  return S_OK;
}
