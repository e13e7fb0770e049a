// Lists that count from 1, accept null entries and keep their order. Pointer lists neither own nor count
// their elements; lists of handles hold references. A list may grow while it is walked by index, and it
// also works in a range-for.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "QRVAssert.h"

template <class T>
class QRVList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  QRVList() = default;
  // The argument is a capacity: the list starts empty.
  explicit QRVList(int capacity) { _items.reserve(capacity > 0 ? capacity : 0); }
  QRVList(std::initializer_list<T> items) : _items(items) {}
  explicit QRVList(std::vector<T> items) : _items(std::move(items)) {}

  int Size() const { return static_cast<int>(_items.size()); }
  bool IsEmpty() const { return _items.empty(); }

  T& operator[](int position) { return _items[Checked(position)]; }
  const T& operator[](int position) const { return _items[Checked(position)]; }

  void Append(const T& item) { _items.push_back(item); }
  void Append(const QRVList& other) {
    const std::vector<T> copy = other._items;  // the list may be appended to itself
    _items.insert(_items.end(), copy.begin(), copy.end());
  }
  // Inserts so that the item stands at that position; Size() + 1 appends.
  void InsertAt(int position, const T& item) {
    QRV_ASSERT(position > 0 && position <= Size() + 1);
    _items.insert(_items.begin() + (position - 1), item);
  }
  void InsertAfter(int position, const T& item) { InsertAt(position + 1, item); }
  void InsertBefore(int position, const T& item) { InsertAt(position, item); }
  void Replace(int position, const T& item) { _items[Checked(position)] = item; }

  // The position of the first occurrence at or after `from`, or 0.
  int Locate(const T& item, int from = 1) const {
    for (int position = std::max(from, 1); position <= Size(); ++position)
      if (_items[position - 1] == item) return position;
    return 0;
  }
  bool Contains(const T& item) const { return Locate(item) != 0; }

  // Removes the first occurrence; answers its position, or 0.
  int RemoveValue(const T& item) {
    const int position = Locate(item);
    if (position) RemovePosition(position);
    return position;
  }
  // Removes every occurrence of every item of the other list; answers how many went.
  int RemoveList(const QRVList& other) {
    const std::vector<T> doomed = other._items;
    const auto before = _items.size();
    std::erase_if(
        _items, [&](const T& item) { return std::find(doomed.begin(), doomed.end(), item) != doomed.end(); });
    return static_cast<int>(before - _items.size());
  }
  void RemovePosition(int position) { _items.erase(_items.begin() + Checked(position)); }
  void RemoveAll() { _items.clear(); }
  // Keeps first occurrences; null counts like any value. Answers how many went.
  int RemoveDuplicates() {
    std::vector<T> kept;
    kept.reserve(_items.size());
    for (const T& item : _items)
      if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    const int removed = Size() - static_cast<int>(kept.size());
    _items = std::move(kept);
    return removed;
  }
  void Swap(int first, int second) { std::swap(_items[Checked(first)], _items[Checked(second)]); }
  void Reverse() { std::reverse(_items.begin(), _items.end()); }
  // A stable sort by a comparison that answers negative, zero or positive.
  void QuickSort(const std::function<int(const T&, const T&)>& compare) {
    std::stable_sort(_items.begin(), _items.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
  }

  // The items of `a` that `b` holds too, in the order of `a`.
  static QRVList Intersection(const QRVList& a, const QRVList& b) {
    QRVList common;
    for (const T& item : a._items)
      if (b.Contains(item)) common.Append(item);
    return common;
  }

  iterator begin() { return _items.begin(); }
  iterator end() { return _items.end(); }
  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }
  const std::vector<T>& Std() const { return _items; }
  std::vector<T>& Std() { return _items; }

  friend bool operator==(const QRVList&, const QRVList&) = default;

 private:
  std::size_t Checked(int iPos) const {
    const int _Size = Size();
    QRV_ASSERT(iPos > 0 && iPos <= _Size);
    return static_cast<std::size_t>(iPos - 1);
  }

  std::vector<T> _items;
};

using QRVRawCollint = QRVList<int>;
using QRVRawColldouble = QRVList<double>;
using QRVRawCollPV = QRVList<void*>;
using QRVListOfInt = QRVList<int>;
using QRVListOfDouble = QRVList<double>;

// `QRVListPtrT` is a list of T pointers, `QRVListValT` a list of T values.
#define QRV_LIST_PTR(T) using QRVListPtr##T = QRVList<T*>
#define QRV_LIST_VAL(T) using QRVListVal##T = QRVList<T>
