// Composing orders along their lines. A line leads from objects that entered the journal, through the
// orders that made the objects in between, to one order's last objects. Compaction and forgetting both
// replace the objects in between by the line's origins, with the type and info the line amounts to.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVKBWJournalTree.h"

// A vector that holds up to N elements in place: most lines come from one or two origins through one or
// two first orders. Once it has needed the heap it stays there.
template <class T, std::size_t N>
class QRVKBWSmallVector {
 public:
  QRVKBWSmallVector() = default;
  QRVKBWSmallVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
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
      std::fill(_inline + std::min(_size, count), _inline + count, T{});
    } else {
      ToHeap();
      _heap.resize(count);
    }
    _size = count;
  }
  T* insert(const T* at, const T& value) {
    const std::ptrdiff_t place = at - begin();
    push_back(value);
    std::rotate(begin() + place, end() - 1, end());
    return begin() + place;
  }
  // Erases up to the end.
  void erase(T* from, T* to) { resize(static_cast<std::size_t>(std::move(to, end(), from) - begin())); }

  friend bool operator==(const QRVKBWSmallVector& a, const QRVKBWSmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void ToHeap() {
    if (_onHeap) return;
    _heap.assign(_inline, _inline + _size);
    _onHeap = true;
  }
  void Take(QRVKBWSmallVector& other) {
    std::copy(other._inline, other._inline + N, _inline);
    _size = other._size;
    _onHeap = other._onHeap;
    _heap = std::move(other._heap);
    other._size = 0;
    other._onHeap = false;
    other._heap.clear();
  }

  T _inline[N] = {};
  std::size_t _size = 0;
  bool _onHeap = false;
  std::vector<T> _heap;
};

// What a line amounts to. Orders are known by their number in journal order.
struct QRVKBWJournalLine {
  // The info of the latest order of some kind on the line.
  struct Pick {
    const QRVKBWJournalInfo* info = nullptr;
    int at = -1;
    void Take(const Pick& other) {
      if (other.at > at) *this = other;
    }
  };

  bool creation = false;  // a creation lies on it
  bool composed = false;  // it passes through an object the journal made
  QRVKBWSmallVector<QRVGeometry*, 2> origins;
  QRVKBWSmallVector<int, 2> firstOrders;  // the orders at which it leaves its origins, sorted
  Pick lastCreationInfo;
  Pick lastNonZeroInfo;
  Pick lastZeroInfo;

  // The last creation's info if it has one; otherwise the last info that is not zero, or else a zero one.
  const QRVKBWJournalInfo* Info() const;
  void Join(const QRVKBWJournalLine& other);
};

class QRVKBWJournalComposer {
 public:
  // The orders, by number, that make an object through which lines are composed; none for an object
  // that enters.
  using Producers = std::function<std::span<const int>(const QRVGeometry*)>;

  QRVKBWJournalComposer(const std::vector<QRVKBWJournalItem*>& items, Producers producers)
      : _items(items), _producers(std::move(producers)) {}

  // The lines that end at an order, made once.
  const std::vector<QRVKBWJournalLine>& LinesOf(int order);
  // All of them joined into one.
  QRVKBWJournalLine JoinedLineOf(int order);

 private:
  // One way back from a parent: a line of an order that made it, which then passes through the parent,
  // or the parent itself when it entered.
  struct Way {
    const QRVKBWJournalLine* from;
    QRVGeometry* parent;
    bool composes;
    void JoinTo(QRVKBWJournalLine& line, int order) const;
  };

  struct Frame {
    int order;
    int parent = 0;
    std::size_t producer = 0;
  };

  void Compose(int order);
  std::vector<QRVKBWJournalLine> Combine(int order);
  void Continue(QRVKBWJournalLine& line, int order) const;
  // The orders are all there once the composer is first asked.
  void Fit();

  const std::vector<QRVKBWJournalItem*>& _items;
  Producers _producers;
  // By order number: its lines, whether they are made, and whether the walk is making them.
  std::vector<std::vector<QRVKBWJournalLine>> _lines;
  std::vector<char> _made;
  std::vector<char> _onStack;
  // Scratch of Compose: its walk.
  std::vector<Frame> _stack;
  // Scratch of Combine: the ways of all parents in a row, where each parent's start, and a choice of one
  // way per parent.
  std::vector<Way> _ways;
  std::vector<std::size_t> _wayStarts;
  std::vector<std::size_t> _choice;
};
