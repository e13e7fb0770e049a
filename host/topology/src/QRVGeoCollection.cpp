// Collection by marking. The roots are the held build records, the bodies and geometry held by a counted
// handle, and the objects made outside any record and not removed. Marking follows the graph downwards
// and the links of attributes, but not lying-on links, p-curves to their surfaces or the points added to
// a macro point: those entries are pruned when their target dies.
#include <unordered_set>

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

class Marker {
 public:
  Marker() = default;
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;
  ~Marker() { Clear(); }
  // Takes every mark away, also those on objects that the walk reached outside the factory: to be done
  // before any object the walk reached can be freed.
  void Clear() {
    for (QRVGeometry* object : _reached) QRVGeoFactoryState::Unreach(*object);
    _reached.clear();
  }
  void Mark(QRVGeometry* root) {
    Push(root);
    while (!_stack.empty()) {
      QRVGeometry* object = _stack.back();
      _stack.pop_back();
      object->ForEachReference([this](QRVGeometry* reached) { Push(reached); });
      // The object's own attributes: a body would add those of all its cells, which the walk reaches
      // anyway, and would index the whole body to find them.
      for (QRVKBWAttribute* attribute : QRVGeoFactoryState::AttributesOf(*object))
        if (const auto stream = dynamic_cast<QRVKBWStreamAttribute*>(attribute))
          for (QRVGeometry* link : stream->GetLinks()) Push(link);
    }
  }
  static bool IsMarked(const QRVGeometry* object) { return object && QRVGeoFactoryState::IsReached(*object); }
  static void Unmark(QRVGeometry* object) { QRVGeoFactoryState::Unreach(*object); }

 private:
  void Push(QRVGeometry* object) {
    if (!object || !QRVGeoFactoryState::Reach(*object)) return;
    _reached.push_back(object);
    _stack.push_back(object);
  }
  std::vector<QRVGeometry*> _reached;
  std::vector<QRVGeometry*> _stack;
};

void MarkRecord(Marker& marker, const QRVBuildRecord& record,
                std::unordered_set<const QRVBuildRecord*>& seen) {
  if (!seen.insert(&record).second) return;
  for (QRVGeometry* object : record.GetObjects()) marker.Mark(object);
  for (const auto& input : record.GetInputs()) MarkRecord(marker, *input, seen);
}
}  // namespace

void QRVGeoFactory::Collect() {
  QRVGeoFactoryState& state = *_state;
  Marker marker;
  std::unordered_set<const QRVBuildRecord*> seen;
  for (const auto& record : state.heldRecords) MarkRecord(marker, *record, seen);
  for (const auto& open : state.openRecords)
    if (const auto record = open.lock()) MarkRecord(marker, *record, seen);
  QRVGeoFactoryState::ForEachAhead(state.objects, [&](QRVGeometry* object) {
    if (IsRoot(*object)) marker.Mark(object);
  });
  // A p-curve reached only through an edge curve dies with its surface. The type code picks out the
  // p-curves, so that the cast runs on them alone; unmarking one changes no other mark.
  std::vector<QRVGeometry*> dead, alive;
  QRVGeoFactoryState::ForEachAhead(state.objects, [&](QRVGeometry* object) {
    if (const auto pcurve =
            object->GetTypeCode() == QRVTypeCode::PCurve ? dynamic_cast<QRVPCurve*>(object) : nullptr;
        pcurve && !marker.IsMarked(pcurve->GetSurface()))
      marker.Unmark(pcurve);
    (marker.IsMarked(object) ? alive : dead).push_back(object);
  });
  marker.Clear();
  if (dead.empty()) return;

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
  for (QRVGeometry* object : dead) object->Release();
  // The indexes of bodies are made again. The twins of live objects stay: a live cell reaches only live
  // cells and geometry, and what the dead leave behind in them (a representation of an edge on a dead
  // surface) is no part of what a twin tells of its cell, so the next build of an edit finds the twins and
  // classifiers of the faces that it did not change.
  ++state.editEpoch;
}
