// What the nesting's flat build leaves for its folded build: the copy transformations with the numbers
// that name each copy, and a private copy of a journal of the flat build, that of the creations of the
// copies' faces, so that the folded copies can be paired with the flat ones.
#pragma once

#include <memory>

#include "QRVBaseUnknown.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMathTransformation.h"

QRV_LIST_VAL(QRVMathTransformation);

class QRV_EXPORT QRVIZLPNestingBuildData : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPNestingBuildData, QRVBaseUnknown)
 public:
  // The lists are those of the nesting build: one transformation per copy, and for each copy its
  // journal-information kind and its first and second numbers. Copies are kept.
  virtual HRESULT SetNestingResults(const QRVListValQRVMathTransformation& transformations,
                                    const QRVRawCollint& kinds, const QRVRawCollint& firstNumbers,
                                    const QRVRawCollint& secondNumbers) = 0;
  // The outputs are emptied, then given copies of what is held.
  virtual HRESULT GetNestingResults(QRVListValQRVMathTransformation& transformations, QRVRawCollint& kinds,
                                    QRVRawCollint& firstNumbers, QRVRawCollint& secondNumbers) = 0;
  // Holds a duplicate of the journal, dropping the one held before; null only drops it.
  virtual HRESULT SetJournal(QRVKBWJournalList* journal) = 0;
  // Holds the journal itself, made for it alone, as SetJournal would hold its duplicate.
  virtual HRESULT AdoptJournal(std::unique_ptr<QRVKBWJournalList> journal) {
    return SetJournal(journal.get());
  }
  // The duplicate held, still owned by the build data; null when none.
  virtual HRESULT GetJournal(QRVKBWJournalList*& journal) = 0;
  // Empties the lists and drops the journal.
  virtual HRESULT Clean() = 0;
  virtual HRESULT DeleteJournal() = 0;
};
QRV_HANDLE(QRVIZLPNestingBuildData);
