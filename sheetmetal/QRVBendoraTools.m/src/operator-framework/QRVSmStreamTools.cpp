/*
 * Writes and reads back cells, geometry and doubles, with tags in place of the objects. Each
 * writer has a reader that must take the same values in the same order, because nothing but the
 * count marks where a list ends.
 */
#include "QRVSmStreamTools.h"

#include <cstdint>

QRVSmStreamTools::QRVSmStreamTools(const QRVGeoFactory_var& factory) : _factory(factory) {}

QRVSmStreamTools::~QRVSmStreamTools() = default;

void QRVSmStreamTools::StreamCellsList(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) const {
  stream.WriteLong(cells.Size());
  // A null cell still takes its place, so the tags match the count already written: three cells
  // with the second null give 3, tag, 0, tag.
  for (const QRVCell* cell : cells)
    stream.WriteLong(static_cast<std::int32_t>(cell ? cell->GetPersistentTag() : 0));
}

void QRVSmStreamTools::UnStreamCellsList(QRVKBWStream& stream, QRVListPtrQRVCell& cells) const {
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::int32_t));
  // The tags are read also without factory, so that what follows them is read where it lies.
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    // The list can end up shorter than the count, so positions need not match those written: tags
    // 7, 0, 9 append two entries.
    if (tag && _factory) cells.Append(dynamic_cast<QRVCell*>(_factory->FindObjectFromTag(tag, 1)));
  }
}

void QRVSmStreamTools::StreamTag(QRVKBWStream& stream, const QRVGeometry_var& object) const {
  stream.WriteLong(static_cast<std::int32_t>(object ? object->GetPersistentTag() : 0));
}

void QRVSmStreamTools::UnStreamByTag(QRVKBWStream& stream, QRVGeometry_var& object) const {
  std::uint32_t tag = 0;
  // Read before the factory is tested, so the stream moves past the tag in either case.
  stream.ReadULong(tag);
  if (tag && _factory) object = _factory->FindObjectFromTag(tag, 1);
}

void QRVSmStreamTools::StreamDoublesList(QRVKBWStream& stream, const QRVRawColldouble& values) const {
  stream.WriteLong(values.Size());
  for (const double value : values) stream.WriteDouble(value);
}

void QRVSmStreamTools::UnStreamDoublesList(QRVKBWStream& stream, QRVRawColldouble& values) const {
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(double));
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    double value = 0;
    stream.ReadDouble(value);
    values.Append(value);
  }
}
