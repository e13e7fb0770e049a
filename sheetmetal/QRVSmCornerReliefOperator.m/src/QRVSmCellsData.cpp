// Three cell lists of a relief profile record, and their stream form: a count, then a tag per entry.
#include "QRVSmCellsData.h"

#include <string>

QRVSmCellsData::QRVSmCellsData(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                               const QRVListPtrQRVCell& third)
    : _first(first), _second(second), _third(third) {}

QRVSmCellsData::~QRVSmCellsData() {
  _first.RemoveAll();
  _second.RemoveAll();
  _third.RemoveAll();
}

void QRVSmCellsData::GetCellsList(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second,
                                  QRVListPtrQRVCell& third) const {
  first = _first;
  second = _second;
  third = _third;
}

void QRVSmCellsData::SetCellsList(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                  const QRVListPtrQRVCell& third) {
  _first = first;
  _second = second;
  _third = third;
}

void QRVSmCellsData::Stream(QRVKBWStream& stream) const {
  QRVSmProfile::Stream(stream);
  StreamFaces(stream, _first);
  StreamFaces(stream, _second);
  StreamFaces(stream, _third);
}

void QRVSmCellsData::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmProfile::UnStream(stream, factory);
  UnStreamFaces(stream, factory, _first);
  UnStreamFaces(stream, factory, _second);
  UnStreamFaces(stream, factory, _third);
}

void QRVSmCellsData::DumpFaces(QRVKBWOutput& output, const QRVListPtrQRVCell& cells) const {
  for (const QRVCell* cell : cells)
    if (cell) output << cell->GetPersistentTag() << "\n";
}

void QRVSmCellsData::StreamFaces(QRVKBWStream& stream, const QRVListPtrQRVCell& cells) {
  stream.WriteULong(static_cast<std::uint32_t>(cells.Size()), "");
  for (const QRVCell* cell : cells) stream.WriteULong(cell ? cell->GetPersistentTag() : 0u, "");
}

// Every tag is read, with or without factory, so that the fields after the list stay where they were
// written. A record was written for the cells of one part: a tag that names no cell of it fails the load.
void QRVSmCellsData::UnStreamFaces(QRVKBWStream& stream, QRVGeoFactory* factory, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t), "");
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (!tag || !factory) continue;
    auto* cell = dynamic_cast<QRVCell*>(factory->FindObjectFromTag(tag, 1));
    if (!cell) stream.Refuse("a relief profile's cell tag " + std::to_string(tag));
    cells.Append(cell);
  }
}
