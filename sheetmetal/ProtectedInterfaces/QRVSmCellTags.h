// Cells in stored attributes. A cell is written as its persistent tag, 0 for none, and found back through
// the stream's container, which exists only while a part is read.
//
// A count that the data cannot hold makes the reading throw, so that the load fails before anything is
// made for it.
#pragma once

#include <cstdint>

#include "QRVGeometry.h"
#include "QRVKBWStream.h"
#include "QRVList.h"

class QRV_EXPORT QRVSmCellTags {
 public:
  static std::int32_t TagOf(const QRVGeometry* cell) {
    return cell ? static_cast<std::int32_t>(cell->GetPersistentTag()) : 0;
  }
  static void Write(QRVKBWStream& stream, const QRVGeometry* cell) { stream.WriteLong(TagOf(cell), ""); }

  // The object of the tag when it is a T; null for 0, an unknown tag, one of another kind, or a stream
  // without container.
  template <class T>
  static T* Find(const QRVKBWStream& stream, std::int32_t tag) {
    const QRVStreamContainer* container = stream.GetAssociatedContainer();
    if (!container || !tag) return nullptr;
    return dynamic_cast<T*>(container->FindObjectFromTag(static_cast<unsigned int>(tag), 1));
  }
  template <class T>
  static T* Read(QRVKBWStream& stream) {
    std::int32_t tag = 0;
    stream.ReadLong(tag, "");
    return Find<T>(stream, tag);
  }

  // The count, then one tag per entry in order, 0 for a null entry.
  template <class T>
  static void WriteList(QRVKBWStream& stream, const QRVList<T*>& cells) {
    stream.WriteLong(cells.Size(), "");
    for (const T* cell : cells) Write(stream, cell);
  }
  // Appends: a zero tag is skipped, and a tag that finds no T appends a null entry.
  template <class T>
  static void ReadList(QRVKBWStream& stream, QRVList<T*>& cells) {
    std::uint32_t count = 0;
    stream.ReadCount(count, sizeof(std::int32_t));
    for (std::uint32_t i = 0; i < count; ++i) {
      std::int32_t tag = 0;
      stream.ReadLong(tag, "");
      if (tag) cells.Append(Find<T>(stream, tag));
    }
  }

  // Forgets the cells that a collection found dead; null entries stay.
  template <class T>
  static void DropDead(QRVList<T*>& cells) {
    std::erase_if(cells.Std(), [](const T* cell) { return cell && cell->IsNull(); });
  }
  template <class T>
  static void DropDead(QRVHandle<T>& cell) {
    if (cell && cell->IsNull()) cell = nullptr;
  }
};
