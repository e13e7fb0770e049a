// The sheet-metal stream services: geometric objects and lists of cells written by persistent tag.
//
// An object is one ULong tag, 0 for null; a list of cells is a ULong count and a tag for each cell.
// The bytes never depend on the version, since data written at version 0 is read at version 8. A tag
// comes back through the factory given to the reader; without one, the tags are read and nothing is
// found.
#pragma once

#include <vector>

#include "QRVKBWStream.h"
#include "QRVList.h"
#include "QRVSmData.h"

// Objects are anything that gives its tag by GetPersistentTag(), and they come back as the type asked
// for, or as null.
class QRV_EXPORT QRVZLPInfraStream : public QRVSmData {
 public:
  // The factory resolves tags when reading; a writer may give none.
  explicit QRVZLPInfraStream(short version = 0, QRVStreamContainer* factory = nullptr)
      : QRVSmData(version), _factory(factory) {}

  QRVStreamContainer* GetFactory() const { return _factory; }

  template <class Object>
  void StreamKBWObject(QRVKBWStream& stream, const Object* object) const {
    WriteTag(stream, TagOf(object));
  }
  template <class Object>
  void UnStreamKBWObject(QRVKBWStream& stream, Object*& object) const {
    object = dynamic_cast<Object*>(Resolve(ReadTag(stream)));
  }

  template <class Cell>
  void StreamCellsList(QRVKBWStream& stream, const QRVList<Cell*>& cells) const {
    stream.WriteULong(static_cast<ULONG>(cells.Size()));
    for (const Cell* cell : cells) WriteTag(stream, TagOf(cell));
  }
  // Replaces the list's content by the cells found, in their order. Null entries, and tags that find
  // nothing of the type asked for, give no entry.
  template <class Cell>
  void UnStreamCellsList(QRVKBWStream& stream, QRVList<Cell*>& cells) const {
    cells.RemoveAll();
    for (const ULONG tag : ReadTags(stream))
      if (auto* cell = dynamic_cast<Cell*>(Resolve(tag))) cells.Append(cell);
  }

 protected:
  template <class Object>
  static ULONG TagOf(const Object* object) {
    return object ? object->GetPersistentTag() : 0;
  }
  static void WriteTag(QRVKBWStream& stream, ULONG tag);
  static ULONG ReadTag(QRVKBWStream& stream);
  // A count and as many tags, the count checked against the bytes left.
  static std::vector<ULONG> ReadTags(QRVKBWStream& stream);
  // Null without a factory, and for the tags 0 and -1.
  QRVBaseUnknown* Resolve(ULONG tag) const;

 private:
  QRVStreamContainer* _factory;
};
