// What a factory keeps behind its header: its objects in creation order, the tag map, the records and
// the kernel's caches. No kernel type appears here, so tests may look at it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QRVAddressBits.h"
#include "QRVGeoFactory.h"
#include "QRVOpenTable.h"

// The kernel's side of a factory: twins and the objects of known geometry handles.
struct QRVKernelCache {
  virtual ~QRVKernelCache() = default;
  // The object is about to be freed.
  virtual void Forget(const QRVGeometry& object) = 0;
  // Every twin goes; they are made again on need.
  virtual void DropTwins() = 0;
  virtual int TwinCount() const = 0;
};

struct QRVGeoFactoryState {
  // Tags start here and rise; 0 and -1 are never given.
  static constexpr unsigned int kFirstTag = 1;
  static constexpr unsigned int kNoTag = 0xFFFFFFFFu;

  std::vector<QRVGeometry*> objects;  // creation order; freed ones are taken out by collections
  // The same objects by address, for the question whether an address, which may be stale, is one.
  QRVAddressBits known;
  unsigned int nextTag = kFirstTag;
  // The highest tag ever registered: above it no tag is taken, and a new one needs no lookup.
  unsigned int highestTag = 0;
  unsigned long editEpoch = 1;
  // Raised only by edits of seen objects that are frozen, and of seen bodies: the index of a body frozen
  // with all its domains and cells stays good across every other edit.
  unsigned long frozenEditEpoch = 1;
  std::vector<std::weak_ptr<QRVBuildRecord>> openRecords;
  std::vector<std::shared_ptr<QRVBuildRecord>> heldRecords;
  std::unique_ptr<QRVKernelCache> kernel;
  // What an operator notes on an object for a later one, kept while the object lives: the edge from
  // which a laid edge was made, and the faces with which an intersection borders a zone of coincidence.
  // They are named by tag, since they may be freed first.
  std::unordered_map<const QRVGeometry*, unsigned int> laidSources;
  std::unordered_map<const QRVGeometry*, std::vector<unsigned int>> confusions;
  // What the last lay-down read of its support, for the next one over the same support at the same
  // tolerance while neither the support's domains nor any object seen by an index is edited: the
  // lay-downs of one operator's many curves read one support, face by face. The reading is the
  // operators' own and held untyped; an edit or a collection leaves it unused, and a collection lets it
  // go.
  struct LayDownRead {
    const QRVBody* support = nullptr;
    std::uint64_t indexSerial = 0;
    unsigned long epoch = 0;
    double tolerance = 0;
    std::vector<const QRVGeometry*> covered;
    std::shared_ptr<const void> read;
  } lastLayDownRead;

  // An object made while a build record was open carries a mark instead of an entry in a set that every
  // object of a large part would enlarge: it lives through its record, and no collection takes it as a
  // root.
  static void MarkMadeInRecord(QRVGeometry& object) { object._marked = true; }
  static bool IsMadeInRecord(const QRVGeometry& object) { return object._marked; }
  // A number of the body's index, its own among all the indexes made: while it stays, the body's domains
  // are those it had, though an edit of one of their cells may have left the index as it was.
  static std::uint64_t IndexSerialOf(const QRVBody& body);
  // The object's own attributes, without the copy that reading them through the object makes.
  static const QRVList<QRVKBWAttribute*>& AttributesOf(const QRVGeometry& object) {
    return object._attributes;
  }

  // Visits the objects with the next few already on their way from memory: the objects of a large part
  // lie far apart, and a loop that reached each through its pointer would wait for each in turn.
  template <class Visit>
  static void ForEachAhead(const std::vector<QRVGeometry*>& objects, Visit&& visit) {
    constexpr std::size_t ahead = 8;
    for (std::size_t at = 0; at < objects.size(); ++at) {
      if (at + ahead < objects.size()) {
        const char* next = reinterpret_cast<const char*>(objects[at + ahead]);
        __builtin_prefetch(next);
        __builtin_prefetch(next + 64);
      }
      visit(objects[at]);
    }
  }

  unsigned int TakeTag();
  // Used by loading, which restores tags as they were saved.
  void Register(QRVGeometry& object, unsigned int tag);
  // The object registered last with the tag, or null.
  QRVGeometry* FindByTag(unsigned int tag) const;
  // A collection frees the object.
  void ForgetTag(const QRVGeometry& object);

 private:
  // While every tag comes in above those before it, as new objects' tags do, the objects are in the
  // order of their tags and a search among them finds a tag, which is seldom asked. A tag out of order,
  // as loading may give, makes the table of tags, kept from then on.
  void MakeTagTable();
  bool _tagsInOrder = true;
  QRVOpenTable<unsigned int, QRVGeometry*> _byTag;
};
