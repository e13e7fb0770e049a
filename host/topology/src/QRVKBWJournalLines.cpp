#include "QRVKBWJournalLines.h"

#include <algorithm>

namespace {

// A cell reached along many lines would multiply them order after order. Beyond this many, the lines of
// an order's parents are joined into one before they are combined.
constexpr std::size_t maxLinesPerOrder = 16;

void AddOnce(std::vector<QRVGeometry*>& objects, QRVGeometry* object) {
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
  std::vector<int> orders;
  std::set_union(firstOrders.begin(), firstOrders.end(), other.firstOrders.begin(), other.firstOrders.end(),
                 std::back_inserter(orders));
  firstOrders = std::move(orders);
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

const std::vector<QRVKBWJournalLine>& QRVKBWJournalComposer::LinesOf(int order) {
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
  struct Frame {
    int order;
    int parent = 0;
    std::size_t producer = 0;
  };
  std::vector<Frame> stack{{start}};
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
    _lines[made] = Combine(made);
    _made[made] = true;
    _onStack[made] = false;
    stack.pop_back();
  }
}

std::vector<QRVKBWJournalLine> QRVKBWJournalComposer::Combine(int order) {
  const QRVKBWJournalItem& item = *_items[order];
  // Each parent's ways back: the lines of the orders that made it, or itself when it entered.
  std::vector<std::vector<QRVKBWJournalLine>> ways;
  std::size_t combinations = 1;
  for (QRVGeometry* parent : item.GetFirstObjs()) {
    std::vector<QRVKBWJournalLine> back;
    for (const int producer : _producers(parent)) {
      if (!_made[producer]) continue;  // a cycle
      for (QRVKBWJournalLine line : _lines[producer]) {
        line.composed = true;
        back.push_back(std::move(line));
      }
    }
    if (back.empty()) {  // it entered the journal
      QRVKBWJournalLine entering;
      entering.origins = {parent};
      entering.firstOrders = {order};
      back.push_back(std::move(entering));
    }
    combinations *= back.size();
    ways.push_back(std::move(back));
  }
  if (combinations > maxLinesPerOrder)
    for (auto& back : ways) {
      QRVKBWJournalLine joined;
      for (const auto& line : back) joined.Join(line);
      back = {joined};
    }

  std::vector<QRVKBWJournalLine> combined(1);
  if (ways.empty()) combined[0].firstOrders = {order};  // a creation from nothing
  for (const auto& back : ways) {
    std::vector<QRVKBWJournalLine> longer;
    for (const auto& line : combined)
      for (const auto& way : back) {
        QRVKBWJournalLine joined = line;
        joined.Join(way);
        longer.push_back(std::move(joined));
      }
    combined = std::move(longer);
  }
  for (auto& line : combined) Continue(line, order);
  return combined;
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
