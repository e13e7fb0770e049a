// A check of an operator's journal: every followed cell of the result must be shared with an input or
// named by an order. It reports what is neither, and never throws.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"

class QRVKBWOutput;

class QRV_EXPORT QRVTopCheckJournal {
 public:
  QRVTopCheckJournal(const QRVKBWJournalList* journal, const QRVBody* result)
      : _journal(journal), _result(result) {}

  // The kind is 33 for an input whose cells may be consumed and 32 for one only referred to; a cell of
  // either kind that the result shares needs no order.
  void AddInputBody(const QRVBody* body, int kind = 33) { _inputs.push_back({body, kind}); }

  // Writes one line for each followed cell of the result that is neither shared nor reported, and
  // answers how many there are.
  int Check(QRVKBWOutput& output) const noexcept;

 private:
  struct Input {
    const QRVBody* body;
    int kind;
  };

  const QRVKBWJournalList* _journal;
  const QRVBody* _result;
  std::vector<Input> _inputs;
};
