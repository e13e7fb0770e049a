/*
 * Implements one order of the journal: a type, the objects before and after, and an info of its
 * own. Nulls are stripped on construction. Later edits of the objects go through SetObjects to the
 * tree, and changes of type, info or active mode first call Unsettle, so the tree is told of each
 * of them. The destructor takes the order out of the tree's care through Disown.
 */
#include "QRVKBWJournalItem.h"

#include "QRVKBWJournalTree.h"

namespace {

QRVListPtrQRVGeometry WithoutNulls(const QRVListPtrQRVGeometry& objects) {
  QRVListPtrQRVGeometry kept(objects.Size());
  for (QRVGeometry* object : objects)
    if (object) kept.Append(object);
  return kept;
}

QRVListPtrQRVGeometry WithoutNulls(QRVListPtrQRVGeometry&& objects) {
  std::erase(objects.Std(), nullptr);
  return std::move(objects);
}

// Works on a copy, so the order's own lists stay as they are until SetObjects hands both new ones
// to the tree.
QRVListPtrQRVGeometry Without(const QRVListPtrQRVGeometry& objects, const QRVListPtrQRVGeometry& struck) {
  QRVListPtrQRVGeometry kept = objects;
  kept.RemoveList(struck);
  return kept;
}

}  // namespace

QRVKBWJournal::~QRVKBWJournal() = default;

void QRVKBWJournal::SetActiveMode(int active) {
  if (_active == (active != 0)) return;
  // Comes before the assignment, so that the tree still meets the order in its old state; the
  // other setters keep the same sequence.
  QRVKBWJournalTree::Unsettle(*this);
  _active = active != 0;
}

QRVKBWJournalItem::QRVKBWJournalItem(Type type, const QRVListPtrQRVGeometry& first,
                                     const QRVListPtrQRVGeometry& last, const QRVKBWJournalInfo* info)
    : _type(type),
      _first(WithoutNulls(first)),
      _last(WithoutNulls(last)),
      _info(info ? info->Clone() : nullptr) {}

QRVKBWJournalItem::QRVKBWJournalItem(Type type, QRVListPtrQRVGeometry&& first, QRVListPtrQRVGeometry&& last,
                                     const QRVKBWJournalInfo* info)
    : _type(type),
      _first(WithoutNulls(std::move(first))),
      _last(WithoutNulls(std::move(last))),
      _info(info ? info->Clone() : nullptr) {}

QRVKBWJournalItem::~QRVKBWJournalItem() { QRVKBWJournalTree::Disown(*this); }

// The first side wins when both have objects. The lists count from 1, so [1] is the first object.
QRVGeometry* QRVKBWJournalItem::GetKeptObject() const {
  if (_type != Keep) return nullptr;
  if (!_first.IsEmpty()) return _first[1];
  return _last.IsEmpty() ? nullptr : _last[1];
}

QRVListPtrQRVGeometry QRVKBWJournalItem::GetDeletedObjects() const {
  return _type == Deletion ? _first : QRVListPtrQRVGeometry();
}

// Strikes the objects from this order alone and splices nothing, unlike the journal's own
// ForgetObjects.
void QRVKBWJournalItem::ForgetObjects(const QRVListPtrQRVGeometry& objects) {
  SetObjects(Without(_first, objects), Without(_last, objects));
}

void QRVKBWJournalItem::ForgetConstructionObjects(const QRVListPtrQRVGeometry& objects) {
  SetObjects(Without(_first, objects), _last);
}

void QRVKBWJournalItem::ForgetConstructionObjects() { SetObjects({}, _last); }

void QRVKBWJournalItem::ChangeType(Type type) {
  if (type == _type) return;
  QRVKBWJournalTree::Unsettle(*this);
  _type = type;
}

void QRVKBWJournalItem::SetAssociatedInfo(const QRVKBWJournalInfo* info) {
  QRVKBWJournalTree::Unsettle(*this);
  // The order keeps a clone, so the caller's info stays the caller's. The clone is made before the
  // old info is released, so even the order's own info may be passed.
  _info = info ? info->Clone() : nullptr;
}

// Without a target the caller owns the copy and must delete it. With one, ownership moves to
// Append and the returned pointer only refers to the copy.
QRVKBWJournal* QRVKBWJournalItem::Duplicate(QRVKBWJournalList* target, int) const {
  auto copy = std::make_unique<QRVKBWJournalItem>(_type, _first, _last, _info.get());
  // The constructor takes neither this flag nor the active mode, so both are carried over by hand
  // before the copy is appended.
  copy->_hiddenFromImages = _hiddenFromImages;
  copy->SetActiveMode(GetActiveMode());
  if (!target) return copy.release();
  QRVKBWJournalItem* appended = copy.get();
  QRVKBWJournalTree::Append(*target, std::move(copy));
  return appended;
}

void QRVKBWJournalItem::SetObjects(QRVListPtrQRVGeometry first, QRVListPtrQRVGeometry last) {
  QRVKBWJournalTree::ReplaceObjects(*this, std::move(first), std::move(last));
}
