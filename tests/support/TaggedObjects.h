// Geometry as streams see it before the geometry layer exists: components with a persistent tag, and
// a container that finds them back by it.
#pragma once

#include <map>

#include "QRVKBWStream.h"

struct TaggedObject : QRVBaseUnknown {
  explicit TaggedObject(unsigned int tag) : tag(tag) {}
  unsigned int GetPersistentTag() const { return tag; }
  unsigned int tag;
};

struct TagTable : QRVStreamContainer {
  QRVBaseUnknown* FindObjectFromTag(unsigned int tag, int) const override {
    const auto found = objects.find(tag);
    return found == objects.end() ? nullptr : found->second;
  }
  std::map<unsigned int, QRVBaseUnknown*> objects;
};
