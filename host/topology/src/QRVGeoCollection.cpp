// Collection by marking. The roots are the held build records, the bodies and geometry held by a counted
// handle, and the objects made outside any record and not removed. Marking follows the graph downwards
// and the links of attributes, but not lying-on links, p-curves to their surfaces or the points added to
// a macro point: those entries are pruned when their target dies, and a p-curve dies with its surface.
#include <unordered_set>
#include <utility>
#include <vector>

#include "QRVAddressBits.h"
#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"
#include "QRVOpenTable.h"

namespace {
bool IsTopology(const QRVGeometry& object) {
  return object.IsATypeOf(QRVTypeCode::Cell) || object.IsATypeOf(QRVTypeCode::Domain);
}

// The roots among the objects: bodies and geometry made outside any build and not removed, and those
// held by a counted handle. Cells and domains live through bodies, and a counted handle on one is no
// root, because attributes hold such handles on the faces that carry them. The type is asked last, since
// most objects are made in a build and held by their owner alone.
bool IsRoot(const QRVGeometry& object) {
  const bool free = !object.IsRemoved() && !QRVGeoFactoryState::IsMadeInRecord(object);
  return (free || object.ReferenceCount() > 1) && !IsTopology(object);
}

// The walk's marks are bits of a set of addresses rather than flags on the objects, so that looking
// whether an object was reached does not read it: in a part larger than the cache each such read would
// be a wait on memory, and most objects are held by several others. Each object reached is read once,
// when its references are followed.
class Marker {
 public:
  Marker() = default;
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;
  // Marks the object without reading it; true when it was not marked yet.
  bool Reach(QRVGeometry* object) { return object && _reached.Insert(object); }
  // Follows the references of a marked object, and those of every object that it marks in turn.
  void Follow(QRVGeometry* object) {
    Visit(*object);
    while (!_stack.empty()) {
      QRVGeometry* next = _stack.back();
      _stack.pop_back();
      Visit(*next);
    }
  }
  void Mark(QRVGeometry* root) {
    if (Reach(root)) Follow(root);
  }
  bool IsMarked(const QRVGeometry* object) { return object && _reached.ContainsNear(object); }

  // A p-curve dies with its surface, however it was reached, a root as well: the walk never goes from a
  // p-curve to its surface, so the surface is marked only when something else holds it. The surface was
  // noted while the p-curve was read. Unmarking one changes no other mark: what only the p-curve held
  // lives through this collection and goes in the next.
  void UnmarkPCurvesOffTheirSurfaces() {
    for (const auto& [pcurve, surface] : _pcurves)
      if (!IsMarked(surface)) _reached.Erase(pcurve);
  }

 private:
  void Visit(QRVGeometry& object) {
    object.ForEachReference(_push);
    // The object's own attributes: a body would add those of all its cells, which the walk reaches
    // anyway, and would index the whole body to find them.
    for (QRVKBWAttribute* attribute : QRVGeoFactoryState::AttributesOf(object))
      if (const auto stream = dynamic_cast<QRVKBWStreamAttribute*>(attribute))
        for (QRVGeometry* link : stream->GetLinks()) _push(link);
    // The type code picks out the p-curves, so that the cast runs on them alone.
    if (object.GetTypeCode() == QRVTypeCode::PCurve)
      if (const auto pcurve = dynamic_cast<QRVPCurve*>(&object))
        _pcurves.emplace_back(pcurve, pcurve->GetSurface());
  }

  QRVAddressBits _reached;
  std::vector<QRVGeometry*> _stack;
  // An object reached is read when its turn on the stack comes: it is fetched from memory meanwhile.
  const QRVGeometry::Visitor _push = [this](QRVGeometry* object) {
    if (!Reach(object)) return;
    __builtin_prefetch(object);
    _stack.push_back(object);
  };
  std::vector<std::pair<QRVGeometry*, const QRVGeometry*>> _pcurves;
};

// The records held and open, each once, with the records of their inputs.
std::vector<const QRVBuildRecord*> LiveRecords(const QRVGeoFactoryState& state) {
  std::vector<const QRVBuildRecord*> records;
  std::unordered_set<const QRVBuildRecord*> seen;
  const auto add = [&](const QRVBuildRecord& record) {
    if (seen.insert(&record).second) records.push_back(&record);
  };
  for (const auto& record : state.heldRecords) add(*record);
  for (const auto& open : state.openRecords)
    if (const auto record = open.lock()) add(*record);
  for (std::size_t at = 0; at < records.size(); ++at)
    for (const auto& input : records[at]->GetInputs()) add(*input);
  return records;
}
}  // namespace

void QRVGeoFactory::Collect() {
  QRVGeoFactoryState& state = *_state;
  Marker marker;
  // Everything made in a live record lives: it is marked from the records' lists alone, and only then
  // read, in the order it was made, which is nearly the order of its addresses, so that the next objects
  // are on their way from memory while one is read. Following them marks what they hold outside the
  // records.
  const std::vector<const QRVBuildRecord*> records = LiveRecords(state);
  for (const QRVBuildRecord* record : records)
    for (QRVGeometry* object : record->GetObjects()) marker.Reach(object);
  for (const QRVBuildRecord* record : records)
    QRVGeoFactoryState::ForEachAhead(record->GetObjects(),
                                     [&](QRVGeometry* object) { marker.Follow(object); });
  // Only the objects that no record holds are read to see whether they are roots, and each only while
  // no root before it has reached it.
  std::vector<QRVGeometry*> unreached;
  for (QRVGeometry* object : state.objects)
    if (!marker.IsMarked(object)) unreached.push_back(object);
  QRVGeoFactoryState::ForEachAhead(unreached, [&](QRVGeometry* object) {
    if (!marker.IsMarked(object) && IsRoot(*object)) marker.Mark(object);
  });
  marker.UnmarkPCurvesOffTheirSurfaces();
  std::vector<QRVGeometry*> dead, alive;
  for (QRVGeometry* object : state.objects) (marker.IsMarked(object) ? alive : dead).push_back(object);
  if (dead.empty()) return;

  // The dead are flagged before anything is dropped: a live object and its attributes tell by the flag
  // which of their references to forget.
  for (QRVGeometry* object : dead) object->_null = true;
  // Each attribute of the live objects once, in the order of the objects.
  std::vector<QRVKBWAttribute*> attributes;
  QRVAddressSet seenAttributes;
  QRVGeoFactoryState::ForEachAhead(alive, [&](QRVGeometry* object) {
    object->DropDeadReferences();
    for (QRVKBWAttribute* attribute : QRVGeoFactoryState::AttributesOf(*object))
      if (seenAttributes.Insert(attribute)) attributes.push_back(attribute);
  });
  for (QRVKBWAttribute* attribute : attributes) attribute->DropDeadReferences();

  QRVGeoFactoryState::ForEachAhead(dead, [&](QRVGeometry* object) {
    if (state.kernel) state.kernel->Forget(*object);
    state.ForgetTag(*object);
    state.laidSources.erase(object);
    state.confusions.erase(object);
    state.known.Erase(object);
    object->Empty();
  });
  state.objects = std::move(alive);
  // The factory lets go of the dead: one that a counted handle still holds stays, empty and null, until
  // the handle lets go of it too.
  for (QRVGeometry* object : dead) object->Release();
  // The indexes of bodies are made again. The twins of live objects stay: a live cell reaches only live
  // cells and geometry, and what the dead leave behind in them (a representation of an edge on a dead
  // surface) is no part of what a twin tells of its cell, so the next build of an edit finds the twins and
  // classifiers of the faces that it did not change.
  ++state.editEpoch;
  state.lastLayDownRead = {};
}
