/*
 * Keeps a factory's objects findable by tag and by address, and keeps track of its build records.
 * Adopt takes a new object in: it gets a tag, is registered in the list and the address set, and
 * joins the last record still open. Remove only sets a flag; the object stays until Collect or the
 * destructor lets it go. Lookup by tag searches the list while tags rise with creation, and a
 * table once one has come out of order.
 */
#include "QRVGeoFactory.h"

#include <algorithm>
#include <unordered_set>

#include "QRVBody.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"

// Zero and kNoTag stand for no object, so both are passed over. A tag above highestTag cannot be
// in use and needs no lookup; only when the counter has wrapped round, or a load has set it low,
// are taken tags stepped over one by one.
unsigned int QRVGeoFactoryState::TakeTag() {
  while (nextTag == 0 || nextTag == kNoTag || (nextTag <= highestTag && FindByTag(nextTag))) ++nextTag;
  return nextTag++;
}

void QRVGeoFactoryState::Register(QRVGeometry& object, unsigned int tag) {
  static_assert(alignof(QRVGeometry) >= 8, "the set of objects by address holds a bit for eight bytes");
  object._tag = tag;
  // Tested against the old highestTag and before the object joins the list. With 9 the highest so
  // far, tag 5 would break the order that the binary search needs, so the table is made from the
  // objects already there and the insertion below adds this one.
  if (_tagsInOrder && tag <= highestTag) MakeTagTable();
  highestTag = std::max(highestTag, tag);
  if (!_tagsInOrder && !_byTag.Insert(tag, &object)) *_byTag.Find(tag) = &object;
  known.Insert(&object);
  objects.push_back(&object);
}

void QRVGeoFactoryState::MakeTagTable() {
  _tagsInOrder = false;
  _byTag.Reserve(objects.size());
  for (QRVGeometry* object : objects) _byTag.Insert(object->_tag, object);
}

QRVGeometry* QRVGeoFactoryState::FindByTag(unsigned int tag) const {
  if (!_tagsInOrder) {
    QRVGeometry* const* found = _byTag.Find(tag);
    return found ? *found : nullptr;
  }
  const auto found =
      std::lower_bound(objects.begin(), objects.end(), tag,
                       [](const QRVGeometry* object, unsigned int t) { return object->_tag < t; });
  return found != objects.end() && (*found)->_tag == tag ? *found : nullptr;
}

void QRVGeoFactoryState::ForgetTag(const QRVGeometry& object) {
  if (!_tagsInOrder) _byTag.Erase(object._tag);
}

QRVGeoFactory::QRVGeoFactory() : _state(std::make_unique<QRVGeoFactoryState>()) {}

// Every object goes with its factory; one that a counted handle still holds stays as a null object.
QRVGeoFactory::~QRVGeoFactory() {
  // All objects are emptied before the first is released, so that emptying one does not meet
  // another already freed.
  QRVGeoFactoryState::ForEachAhead(_state->objects, [](QRVGeometry* object) {
    object->_null = true;
    object->Empty();
  });
  _state->kernel.reset();
  QRVGeoFactoryState::ForEachAhead(_state->objects, [](QRVGeometry* object) {
    object->_factory = nullptr;
    object->Release();
  });
}

int QRVGeoFactory::AreDistinct(const QRVMathPoint& a, const QRVMathPoint& b) const {
  return a.DistanceTo(b) > GetTolerance().GetResolution();
}

void QRVGeoFactory::Adopt(QRVGeometry& object) {
  _state->Register(object, _state->TakeTag());
  auto& open = _state->openRecords;
  // Without this sweep the last entry could be a record that nobody holds any more, and lock()
  // below would give null.
  std::erase_if(open, [](const std::weak_ptr<QRVBuildRecord>& record) { return record.expired(); });
  if (open.empty()) return;
  open.back().lock()->_objects.push_back(&object);
  QRVGeoFactoryState::MarkMadeInRecord(object);
}

QRVBody* QRVGeoFactory::CreateBody(int freezeMode, const char*, int, int) {
  QRVBody* body = Make<QRVBody>();
  if (freezeMode == 0) body->Freeze(0);
  return body;
}

void QRVGeoFactory::Remove(QRVGeometry* object, int) {
  if (IsKnown(object)) object->_removed = true;
}

void QRVGeoFactory::Remove(QRVGeometry* object, QRVKBWJournalList* journal) {
  if (!IsKnown(object)) return;
  Remove(object);
  if (journal && object->IsATypeOf(QRVTypeCode::Cell)) journal->ReportDeletion(object);
}

int QRVGeoFactory::IsKnown(const QRVGeometry* object) const {
  return object && _state->known.Contains(object);
}

QRVGeometry* QRVGeoFactory::FindObjectFromTag(unsigned int tag, int) const {
  if (tag == 0 || tag == QRVGeoFactoryState::kNoTag) return nullptr;
  QRVGeometry* found = _state->FindByTag(tag);
  return !found || found->IsNull() ? nullptr : found;
}

QRVGeometry* QRVGeoFactory::FindObjectFromTag(unsigned int tag, int mode, unsigned int typeCode) const {
  QRVGeometry* object = FindObjectFromTag(tag, mode);
  return object && (!typeCode || object->IsATypeOf(typeCode)) ? object : nullptr;
}

std::shared_ptr<QRVBuildRecord> QRVGeoFactory::OpenBuildRecord() {
  auto record = std::make_shared<QRVBuildRecord>();
  _state->openRecords.push_back(record);
  return record;
}

void QRVGeoFactory::CloseBuildRecord(const std::shared_ptr<QRVBuildRecord>& record) {
  std::erase_if(_state->openRecords, [&](const std::weak_ptr<QRVBuildRecord>& open) {
    return open.expired() || open.lock() == record;
  });
}

void QRVGeoFactory::HoldRecord(std::shared_ptr<QRVBuildRecord> record) {
  if (record) _state->heldRecords.push_back(std::move(record));
}

void QRVGeoFactory::ReleaseRecord(const std::shared_ptr<QRVBuildRecord>& record) {
  std::erase(_state->heldRecords, record);
}

// One pass over the held records, however many go: a part holds a few for each of its features.
void QRVGeoFactory::ReleaseRecords(const std::vector<std::shared_ptr<QRVBuildRecord>>& records) {
  std::unordered_set<const QRVBuildRecord*> going;
  going.reserve(records.size());
  for (const auto& record : records) going.insert(record.get());
  std::erase_if(_state->heldRecords, [&](const auto& held) { return going.contains(held.get()); });
}

int QRVGeoFactory::GetObjectCount(unsigned int typeCode) const {
  // A removed object still counts until Collect takes it out of the list.
  return static_cast<int>(
      std::count_if(_state->objects.begin(), _state->objects.end(),
                    [&](QRVGeometry* object) { return !typeCode || object->IsATypeOf(typeCode); }));
}

unsigned long QRVGeoFactory::GetEditEpoch() const { return _state->editEpoch; }

void QRVGeoFactory::RaiseEditEpoch() {
  ++_state->editEpoch;
  if (_state->kernel) _state->kernel->DropTwins();
}
