#include "QRVKBWJournalLines.h"

#include <algorithm>

namespace {

// A cell reached along many lines would multiply them order after order. Beyond this many, the lines of
// an order's parents are joined into one before they are combined.
constexpr std::size_t maxLinesPerOrder = 16;

void AddOnce(QRVKBWSmallVector<QRVGeometry*, 2>& objects, QRVGeometry* object) {
  if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
}

}  // namespace

const QRVKBWJournalInfo* QRVKBWJournalLine::Info() const {
  if (creation && lastCreationInfo.info) return lastCreationInfo.info;
  return lastNonZeroInfo.info ? lastNonZeroInfo.info : lastZeroInfo.info;
}

void QRVKBWJournalLine::Join(const QRVKBWJournalLine& other) {
  creation = creation || other.creation;
  composed = composed || other.composed;
  for (QRVGeometry* origin : other.origins) AddOnce(origins, origin);
  // Both are sorted without repeats, so their union is their merge without repeats.
  if (firstOrders.empty()) {
    firstOrders = other.firstOrders;
  } else if (!std::includes(firstOrders.begin(), firstOrders.end(), other.firstOrders.begin(),
                            other.firstOrders.end())) {
    // Merged from the back, into the room made at the end.
    std::size_t mine = firstOrders.size();
    std::size_t theirs = other.firstOrders.size();
    firstOrders.resize(mine + theirs);
    for (std::size_t to = mine + theirs; theirs > 0;) {
      if (mine > 0 && firstOrders[mine - 1] > other.firstOrders[theirs - 1])
        firstOrders[--to] = firstOrders[--mine];
      else
        firstOrders[--to] = other.firstOrders[--theirs];
    }
    firstOrders.erase(std::unique(firstOrders.begin(), firstOrders.end()), firstOrders.end());
  }
  lastCreationInfo.Take(other.lastCreationInfo);
  lastNonZeroInfo.Take(other.lastNonZeroInfo);
  lastZeroInfo.Take(other.lastZeroInfo);
}

void QRVKBWJournalComposer::Fit() {
  if (_made.size() >= _items.size()) return;
  _lines.resize(_items.size());
  _made.resize(_items.size());
  _onStack.resize(_items.size());
}

// The newest block is the largest: it stays for the next orders, the others go.
void QRVKBWJournalComposer::Reset() {
  _lines.clear();
  _made.clear();
  _onStack.clear();
  if (_blocks.size() > 1) _blocks.erase(_blocks.begin(), _blocks.end() - 1);
  _blockUsed = 0;
}

std::span<const QRVKBWJournalLine> QRVKBWJournalComposer::LinesOf(int order) {
  Fit();
  if (!_made[order]) Compose(order);
  return _lines[order];
}

QRVKBWJournalLine QRVKBWJournalComposer::JoinedLineOf(int order) {
  QRVKBWJournalLine joined;
  for (const auto& line : LinesOf(order)) joined.Join(line);
  return joined;
}

// Lines are made producers first, by a walk with a stack of its own, since lines of modifications can be
// as long as the journal. A producer met again on the stack closes a cycle, and its object then counts as
// one that enters.
void QRVKBWJournalComposer::Compose(int start) {
  std::vector<Frame>& stack = _stack;
  stack.assign(1, {start});
  _onStack[start] = true;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const QRVListPtrQRVGeometry& parents = _items[frame.order]->GetFirstObjs();
    int next = -1;
    while (next < 0 && frame.parent < parents.Size()) {
      const auto& producers = _producers(parents[frame.parent + 1]);
      if (frame.producer == producers.size()) {
        ++frame.parent;
        frame.producer = 0;
        continue;
      }
      const int producer = producers[frame.producer++];
      if (!_made[producer] && !_onStack[producer]) next = producer;
    }
    if (next >= 0) {
      stack.push_back({next});
      _onStack[next] = true;
      continue;
    }
    const int made = frame.order;
    Combine(made);
    _lines[made] = Keep(_combined);
    _made[made] = true;
    _onStack[made] = false;
    stack.pop_back();
  }
}

void QRVKBWJournalComposer::Way::JoinTo(QRVKBWJournalLine& line, int order) const {
  if (from) {
    line.Join(*from);
    line.composed = line.composed || composes;
    return;
  }
  // The parent entered the journal: the line leaves it here.
  AddOnce(line.origins, parent);
  const auto at = std::lower_bound(line.firstOrders.begin(), line.firstOrders.end(), order);
  if (at == line.firstOrders.end() || *at != order) line.firstOrders.insert(at, order);
}

std::span<QRVKBWJournalLine> QRVKBWJournalComposer::Keep(std::vector<QRVKBWJournalLine>& lines) {
  if (lines.empty()) return {};
  if (_blockUsed + lines.size() > _blockSize) {
    // The first block has a line for each order, and each next one as many as all before it.
    _blockSize = std::max({lines.size(), 2 * _blockSize, _items.size()});
    _blocks.push_back(std::make_unique<QRVKBWJournalLine[]>(_blockSize));
    _blockUsed = 0;
  }
  QRVKBWJournalLine* const kept = _blocks.back().get() + _blockUsed;
  std::move(lines.begin(), lines.end(), kept);
  _blockUsed += lines.size();
  return {kept, lines.size()};
}

void QRVKBWJournalComposer::Combine(int order) {
  const QRVKBWJournalItem& item = *_items[order];
  const QRVListPtrQRVGeometry& parents = item.GetFirstObjs();
  // Each parent's ways back: the lines of the orders that made it, or itself when it entered. They are
  // read in place, one parent after the other.
  _ways.clear();
  _wayStarts.clear();
  std::size_t combinations = 1;
  for (QRVGeometry* parent : parents) {
    const std::size_t start = _ways.size();
    _wayStarts.push_back(start);
    for (const int producer : _producers(parent)) {
      if (!_made[producer]) continue;  // a cycle
      for (const QRVKBWJournalLine& line : _lines[producer]) _ways.push_back({&line, nullptr, true});
    }
    if (_ways.size() == start) _ways.push_back({nullptr, parent, false});  // it entered the journal
    combinations *= _ways.size() - start;
  }
  _wayStarts.push_back(_ways.size());
  const std::size_t count = parents.Size();
  const auto waysOf = [&](std::size_t parent) { return _wayStarts[parent + 1] - _wayStarts[parent]; };

  // Too many: each parent's ways are joined into one first.
  std::vector<QRVKBWJournalLine> joined;
  if (combinations > maxLinesPerOrder) {
    joined.resize(count);
    for (std::size_t parent = 0; parent < count; ++parent)
      for (std::size_t way = _wayStarts[parent]; way < _wayStarts[parent + 1]; ++way)
        _ways[way].JoinTo(joined[parent], order);
    _ways.clear();
    for (std::size_t parent = 0; parent < count; ++parent) {
      _ways.push_back({&joined[parent], nullptr, false});
      _wayStarts[parent] = parent;
    }
    _wayStarts[count] = count;
    combinations = 1;
  }

  std::vector<QRVKBWJournalLine>& combined = _combined;
  combined.clear();
  if (count == 0) {  // a creation from nothing
    combined.resize(1);
    combined[0].firstOrders = {order};
  } else {
    // Every choice of one way per parent, the first parent's choice changing slowest.
    combined.reserve(combinations);
    _choice.assign(count, 0);
    for (;;) {
      QRVKBWJournalLine& line = combined.emplace_back();
      std::size_t origins = 0;
      std::size_t firsts = 0;
      for (std::size_t parent = 0; parent < count; ++parent) {
        const Way& way = _ways[_wayStarts[parent] + _choice[parent]];
        origins += way.from ? way.from->origins.size() : 1;
        firsts += way.from ? way.from->firstOrders.size() : 1;
      }
      line.origins.reserve(origins);
      line.firstOrders.reserve(firsts);
      for (std::size_t parent = 0; parent < count; ++parent)
        _ways[_wayStarts[parent] + _choice[parent]].JoinTo(line, order);
      std::size_t parent = count;
      while (parent > 0 && ++_choice[parent - 1] == waysOf(parent - 1)) _choice[--parent] = 0;
      if (parent == 0) break;
    }
  }
  for (auto& line : combined) Continue(line, order);
}

// The order itself ends the line, so its info is the latest on it.
void QRVKBWJournalComposer::Continue(QRVKBWJournalLine& line, int order) const {
  const QRVKBWJournalItem& item = *_items[order];
  const bool creation = QRVKBWIsCreation(item.GetType());
  line.creation = line.creation || creation;
  if (const QRVKBWJournalInfo* info = item.GetAssociatedInfo()) {
    const QRVKBWJournalLine::Pick own{info, order};
    if (creation) line.lastCreationInfo.Take(own);
    (info->GetNumber() != 0 ? line.lastNonZeroInfo : line.lastZeroInfo).Take(own);
  }
}
