// What the nesting's flat build leaves for its folded build, held by the nesting between the two: the
// copy transformations with their numbers, and a private duplicate of the flat build's journal.
#include <memory>

#include "QRVDictionary.h"
#include "QRVIZLPNestingBuildData.h"

namespace {

template <class List>
void CopyInto(List& target, const List& source) {
  target.RemoveAll();
  target.Append(source);
}

}  // namespace

class QRVEZLPNestingBuildData : public virtual QRVIZLPNestingBuildData {
  QRV_CLASS(QRVEZLPNestingBuildData, QRVBaseUnknown)
 public:
  HRESULT SetNestingResults(const QRVListValQRVMathTransformation& transformations,
                            const QRVRawCollint& kinds, const QRVRawCollint& firstNumbers,
                            const QRVRawCollint& secondNumbers) override {
    CopyInto(_transformations, transformations);
    CopyInto(_kinds, kinds);
    CopyInto(_firstNumbers, firstNumbers);
    CopyInto(_secondNumbers, secondNumbers);
    return S_OK;
  }

  HRESULT GetNestingResults(QRVListValQRVMathTransformation& transformations, QRVRawCollint& kinds,
                            QRVRawCollint& firstNumbers, QRVRawCollint& secondNumbers) override {
    CopyInto(transformations, _transformations);
    CopyInto(kinds, _kinds);
    CopyInto(firstNumbers, _firstNumbers);
    CopyInto(secondNumbers, _secondNumbers);
    return S_OK;
  }

  // The duplicate lives on the given journal's configuration, with no father, so that it outlives the
  // build that made the original.
  HRESULT SetJournal(QRVKBWJournalList* journal) override {
    _journal.reset();
    if (!journal) return S_OK;
    auto copy = std::make_unique<QRVKBWJournalList>(journal->GetSoftwareConfiguration());
    journal->Duplicate(copy.get(), 1);
    _journal = std::move(copy);
    return S_OK;
  }

  HRESULT AdoptJournal(std::unique_ptr<QRVKBWJournalList> journal) override {
    _journal = std::move(journal);
    return S_OK;
  }

  HRESULT GetJournal(QRVKBWJournalList*& journal) override {
    journal = _journal.get();
    return S_OK;
  }

  HRESULT Clean() override {
    _transformations.RemoveAll();
    _kinds.RemoveAll();
    _firstNumbers.RemoveAll();
    _secondNumbers.RemoveAll();
    return DeleteJournal();
  }

  HRESULT DeleteJournal() override {
    _journal.reset();
    return S_OK;
  }

 private:
  QRVListValQRVMathTransformation _transformations;
  QRVRawCollint _kinds;
  QRVRawCollint _firstNumbers;
  QRVRawCollint _secondNumbers;
  std::unique_ptr<QRVKBWJournalList> _journal;
};
QRV_BOA(QRVIZLPNestingBuildData, QRVEZLPNestingBuildData, "QRVZLPNesting");
