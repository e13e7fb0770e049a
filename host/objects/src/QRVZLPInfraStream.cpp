#include "QRVZLPInfraStream.h"

namespace {

constexpr ULONG nullTag = 0;
constexpr ULONG noTag = static_cast<ULONG>(-1);

}  // namespace

void QRVZLPInfraStream::WriteTag(QRVKBWStream& stream, ULONG tag) { stream.WriteULong(tag); }

ULONG QRVZLPInfraStream::ReadTag(QRVKBWStream& stream) {
  ULONG tag = nullTag;
  stream.ReadULong(tag);
  return tag;
}

std::vector<ULONG> QRVZLPInfraStream::ReadTags(QRVKBWStream& stream) {
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(ULONG));
  std::vector<ULONG> tags(count);
  for (ULONG& tag : tags) tag = ReadTag(stream);
  return tags;
}

QRVBaseUnknown* QRVZLPInfraStream::Resolve(ULONG tag) const {
  if (!_factory || tag == nullTag || tag == noTag) return nullptr;
  return _factory->FindObjectFromTag(tag);
}
