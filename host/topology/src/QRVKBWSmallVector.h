// A vector that holds its first few elements in place, for the short lists of the journal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

// A vector that holds up to N elements in place. Once it has needed the heap it stays there.
template <class T, std::size_t N>
class QRVKBWSmallVector {
 public:
  QRVKBWSmallVector() = default;
  QRVKBWSmallVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
  // The new vector starts in place and assign looks at the count alone, so copying a heap vector
  // that has shrunk to N or fewer gives one in place.
  QRVKBWSmallVector(const QRVKBWSmallVector& other) { assign(other.begin(), other.end()); }
  QRVKBWSmallVector(QRVKBWSmallVector&& other) noexcept { Take(other); }
  QRVKBWSmallVector& operator=(const QRVKBWSmallVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  QRVKBWSmallVector& operator=(QRVKBWSmallVector&& other) noexcept {
    if (this != &other) Take(other);
    return *this;
  }

  template <class Iterator>
  void assign(Iterator first, Iterator last) {
    // The range is walked twice, once to count and once to copy, so the iterators must be
    // multi-pass.
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    if (!_onHeap && count <= N) {
      std::copy(first, last, _inline);
    } else {
      _onHeap = true;
      _heap.assign(first, last);
    }
    _size = count;
  }

  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  // Pointers into _inline no longer reach the live elements once the vector moves to the heap.
  T* begin() { return _onHeap ? _heap.data() : _inline; }
  T* end() { return begin() + _size; }
  const T* begin() const { return _onHeap ? _heap.data() : _inline; }
  const T* end() const { return begin() + _size; }
  T& operator[](std::size_t at) { return begin()[at]; }
  const T& operator[](std::size_t at) const { return begin()[at]; }
  const T& front() const { return *begin(); }

  void reserve(std::size_t count) {
    if (count <= N && !_onHeap) return;
    ToHeap();
    _heap.reserve(count);
  }
  void push_back(const T& value) {
    if (!_onHeap && _size < N) {
      _inline[_size++] = value;
      return;
    }
    ToHeap();
    _heap.push_back(value);
    ++_size;
  }
  void resize(std::size_t count) {
    if (!_onHeap && count <= N) {
      // Slots past _size may hold old values after clear or a shrink, so growth in place resets
      // them.
      std::fill(_inline + std::min(_size, count), _inline + count, T{});
    } else {
      ToHeap();
      _heap.resize(count);
    }
    _size = count;
  }
  T* insert(const T* at, const T& value) {
    // The index is taken first, as push_back may change the storage and leave `at` stale.
    // Inserting 3 at index 2 of {1, 2, 4} appends to {1, 2, 4, 3}, then rotates to {1, 2, 3, 4}.
    const std::ptrdiff_t place = at - begin();
    push_back(value);
    std::rotate(begin() + place, end() - 1, end());
    return begin() + place;
  }
  // Erases up to the end.
  void erase(T* from, T* to) { resize(static_cast<std::size_t>(std::move(to, end(), from) - begin())); }

  void clear() {
    // _onHeap stays as it is, so a heap vector keeps using _heap when refilled.
    _size = 0;
    _heap.clear();
  }

  friend bool operator==(const QRVKBWSmallVector& a, const QRVKBWSmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator<(const QRVKBWSmallVector& a, const QRVKBWSmallVector& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void ToHeap() {
    if (_onHeap) return;
    // Runs before the flag is set, while _inline still holds the live elements.
    _heap.assign(_inline, _inline + _size);
    _onHeap = true;
  }
  void Take(QRVKBWSmallVector& other) {
    std::copy(other._inline, other._inline + N, _inline);
    _size = other._size;
    _onHeap = other._onHeap;
    _heap = std::move(other._heap);
    // The source is left empty and back in place, ready for reuse.
    other._size = 0;
    other._onHeap = false;
    other._heap.clear();
  }

  T _inline[N] = {};
  std::size_t _size = 0;
  bool _onHeap = false;
  // Empty while _onHeap is false; otherwise its size equals _size.
  std::vector<T> _heap;
};
