// Composing orders along their lines. A line leads from objects that entered the journal, through the
// orders that made the objects in between, to one order's last objects. Compaction and forgetting both
// replace the objects in between by the line's origins, with the type and info the line amounts to.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVKBWJournalTree.h"
#include "QRVKBWSmallVector.h"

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

  // The lines that end at an order, made once. They stay where they are while the composer lives.
  std::span<const QRVKBWJournalLine> LinesOf(int order);
  // All of them joined into one.
  QRVKBWJournalLine JoinedLineOf(int order);
  // For orders that replace those given before, under the same numbers: no line made so far is kept.
  void Reset();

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
  // Into `_combined`.
  void Combine(int order);
  // Room for that many lines in a row that no later line moves.
  std::span<QRVKBWJournalLine> Keep(std::vector<QRVKBWJournalLine>& lines);
  void Continue(QRVKBWJournalLine& line, int order) const;
  // The orders are all there once the composer is first asked.
  void Fit();

  const std::vector<QRVKBWJournalItem*>& _items;
  Producers _producers;
  // By order number: its lines, whether they are made, and whether the walk is making them. Most orders
  // have one line, so the lines of all orders lie in a few blocks instead of one array for each order.
  std::vector<std::span<QRVKBWJournalLine>> _lines;
  std::vector<std::unique_ptr<QRVKBWJournalLine[]>> _blocks;
  std::size_t _blockSize = 0;  // that of the newest block
  std::size_t _blockUsed = 0;  // its lines that orders took
  // Scratch of Combine: the lines it makes, before they are kept.
  std::vector<QRVKBWJournalLine> _combined;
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
