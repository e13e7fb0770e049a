// Following an object forwards to its images and backwards to its origins. Orders chain by the identity
// of their objects, so both walks go through the index and never through the journal; both tolerate
// cycles, such as a cell created from itself.
#include <algorithm>

#include "QRVKBWJournalTree.h"

namespace {

using Ranked = QRVKBWJournalTree::Ranked;

bool Follows(const QRVKBWJournalItem& item, QRVKBWJournalRequest request) {
  return QRVKBWIsModification(item.GetType()) ||
         (request != QRVKBWModificationsOnly && QRVKBWIsCreation(item.GetType()));
}

bool Leads(const QRVKBWJournalItem& item, QRVKBWJournalRequest request) {
  return Follows(item, request) && !QRVKBWJournalTree::IsHiddenFromImages(item);
}

// Whether the object's own orders supersede it, so that its images leave it out. The mentions are scratch.
bool IsSupersededIn(const QRVKBWJournalList& journal, const QRVGeometry* object, QRVKBWJournalRequest request,
                    std::vector<Ranked>& mentions) {
  QRVKBWJournalTree::LiveMentions(journal, object, mentions);
  bool kept = false;
  bool createdOver = false;
  for (const Ranked& found : mentions) {
    const QRVKBWJournalItem& item = found.Item();
    if (item.GetType() == QRVKBWJournal::Keep) kept = true;
    if (!found.mention.OnFirstSide()) continue;
    if (QRVKBWActsAsDeletion(item)) return true;
    if (QRVKBWModifiesIntoAnother(item, object)) return true;
    // Once one creation is known to supersede it, only a deletion or a modification can still change
    // the answer: the other creations, as many as the copies made of the object, go unasked.
    if (!createdOver && Leads(item, request) && QRVKBWCreatesOver(item, object)) createdOver = true;
  }
  return createdOver && !kept;
}

// Appends each object once.
class Answer {
 public:
  explicit Answer(QRVListPtrQRVGeometry& list) : _list(list.Std()), _from(_list.size()) {}
  void Add(QRVGeometry* object) {
    // Most answers are a few objects, looked through; a longer one is looked up.
    const auto given = _list.begin() + static_cast<std::ptrdiff_t>(_from);
    if (_list.size() - _from < lookedThrough) {
      if (std::find(given, _list.end(), object) != _list.end()) return;
    } else {
      if (_given.Size() == 0)
        for (auto at = given; at != _list.end(); ++at) _given.Insert(*at);
      if (!_given.Insert(object)) return;
    }
    _list.push_back(object);
  }

 private:
  static constexpr std::size_t lookedThrough = 16;
  std::vector<QRVGeometry*>& _list;
  std::size_t _from;  // where the objects given start
  QRVAddressSet _given;
};

class ImageSearch {
 public:
  ImageSearch(const QRVKBWJournalList& journal, QRVKBWJournalRequest request)
      : _journal(journal), _request(request) {}

  void Run(QRVGeometry* start, QRVListPtrQRVGeometry& images) {
    Reach(start);
    std::vector<const Made*> found;
    _made.ForEach([&](const QRVGeometry* object, const Made& made) {
      if (object != start && !IsSuperseded(object)) found.push_back(&made);
    });
    std::sort(found.begin(), found.end(), [](const Made* a, const Made* b) {
      return a->order != b->order ? a->order < b->order : a->place < b->place;
    });
    Answer answer(images);
    for (const Made* made : found) answer.Add(made->object);
    if (!IsSuperseded(start)) answer.Add(start);
  }

  bool IsSuperseded(const QRVGeometry* object) {
    return IsSupersededIn(_journal, object, _request, _mentions);
  }

 private:
  // The earliest order that made a reached object, and its place among that order's last objects.
  struct Made {
    QRVGeometry* object = nullptr;
    QRVKBWJournalOrder order;
    int place = 0;
  };

  void Reach(QRVGeometry* start) {
    // An object is reached once it is the start or recorded.
    std::vector<QRVGeometry*> pending{start};
    while (!pending.empty()) {
      QRVGeometry* object = pending.back();
      pending.pop_back();
      QRVKBWJournalTree::LiveMentions(_journal, object, _mentions);
      for (const Ranked& found : _mentions) {
        if (!found.mention.OnFirstSide() || !Leads(found.Item(), _request)) continue;
        int place = 0;
        for (QRVGeometry* image : found.Item().GetLastObjs()) {
          const bool reached = image == start || _made.Contains(image);
          Record(image, found.order, ++place);
          if (!reached) pending.push_back(image);
        }
      }
    }
  }

  void Record(QRVGeometry* image, const QRVKBWJournalOrder& order, int place) {
    Made& made = _made.At(image);
    if (!made.object || std::tie(order, place) < std::tie(made.order, made.place))
      made = Made{image, order, place};
  }

  const QRVKBWJournalList& _journal;
  QRVKBWJournalRequest _request;
  QRVOpenTable<const QRVGeometry*, Made> _made;
  // Scratch of one object's mentions.
  std::vector<Ranked> _mentions;
};

// A depth-first walk back through the orders that produce an object, parents in order. A cell whose
// every way back closes a cycle counts as a beginning, so that the answer is never empty.
class OriginSearch {
 public:
  OriginSearch(const QRVKBWJournalList& journal, QRVKBWJournalRequest request, QRVListPtrQRVGeometry& origins)
      : _journal(journal), _request(request), _answer(origins) {}

  void Run(QRVGeometry* start) {
    Enter(start);
    while (!_path.empty()) Step();
  }

 private:
  enum class State { OnPath, Done };
  struct Frame {
    QRVGeometry* object;
    std::vector<const QRVKBWJournalItem*> producers;
    std::size_t producer = 0;
    int parent = 0;  // the next parent to look at, counted from 1
    bool leadsBack = false;
  };

  void Enter(QRVGeometry* object) {
    _state.At(object) = State::OnPath;
    Frame frame{object, {}};
    QRVKBWJournalTree::LiveMentions(_journal, object, _mentions);
    for (const Ranked& found : _mentions)
      if (found.mention.OnLastSide() && Follows(found.Item(), _request))
        frame.producers.push_back(&found.Item());
    if (frame.producers.empty()) _answer.Add(object);
    _path.push_back(std::move(frame));
  }

  void Step() {
    Frame& frame = _path.back();
    if (frame.producer == frame.producers.size()) return Leave();
    const QRVListPtrQRVGeometry& parents = frame.producers[frame.producer]->GetFirstObjs();
    if (parents.IsEmpty()) {  // created from nothing
      _answer.Add(frame.object);
      frame.leadsBack = true;
    }
    if (frame.parent >= parents.Size()) {
      ++frame.producer;
      frame.parent = 0;
      return;
    }
    QRVGeometry* parent = parents[++frame.parent];
    const State* state = _state.Find(parent);
    if (!state) {
      frame.leadsBack = true;
      return Enter(parent);
    }
    if (*state == State::Done) frame.leadsBack = true;
  }

  void Leave() {
    const Frame& frame = _path.back();
    if (!frame.producers.empty() && !frame.leadsBack) _answer.Add(frame.object);
    _state.At(frame.object) = State::Done;
    _path.pop_back();
  }

  const QRVKBWJournalList& _journal;
  QRVKBWJournalRequest _request;
  Answer _answer;
  QRVOpenTable<const QRVGeometry*, State> _state;
  std::vector<Frame> _path;
  std::vector<Ranked> _mentions;
};

}  // namespace

bool QRVKBWIsSuperseded(const QRVKBWJournalList& journal, const QRVGeometry* object,
                        std::vector<QRVKBWJournalTree::Ranked>& scratch) {
  return IsSupersededIn(journal, object, QRVKBWAllOrders, scratch);
}

void QRVKBWJournalList::FindLasts(QRVGeometry* object, QRVListPtrQRVGeometry& images,
                                  QRVKBWJournalRequest request) const {
  if (object) ImageSearch(*this, request).Run(object, images);
}

void QRVKBWJournalList::FindFirsts(QRVGeometry* object, QRVListPtrQRVGeometry& origins,
                                   QRVKBWJournalRequest request) const {
  if (object) OriginSearch(*this, request, origins).Run(object);
}
