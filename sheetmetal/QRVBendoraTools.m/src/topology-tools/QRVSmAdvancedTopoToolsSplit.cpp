// A wire cut by a body on both sides: the second cut runs on a copy, so the two pieces are complementary
// and the wire itself stays whole.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVError.h"
#include "QRVHybSplit.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"

namespace {
HRESULT SplitKeeping(QRVGeoFactory& factory, QRVTopData* topData, QRVBody* wire, QRVBody* cutter,
                     const QRVListPtrQRVCell& drop, const QRVListPtrQRVCell& keep, QRVBody_var& result) {
  try {
    const std::unique_ptr<QRVHybSplit> split(
        QRVCreateTopSplitWireWithKeepRemove(&factory, topData, wire, cutter));
    split->SetSelectedCells(drop, keep);
    split->Run();
    result = split->GetResult();
    return S_OK;
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
  }
}

// A copy of every cell of the wire, and the copies of the given cells, in their order.
HRESULT Duplicate(QRVGeoFactory& factory, QRVTopData* topData, QRVBody* wire, const QRVListPtrQRVCell& first,
                  const QRVListPtrQRVCell& second, QRVBody_var& copy, QRVListPtrQRVCell& firstCopies,
                  QRVListPtrQRVCell& secondCopies) {
  QRVSmOwnedBody target = QRVSmOwnedBody::Create(factory);
  try {
    for (QRVCell* vertex : wire->GetAllCells(0)) vertex->SetDuplicationMark(wire);
    const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
        QRVCreateSmartBodyDuplicator(target.Get(), wire, topData));
    duplicator->AddInitialBody(wire);
    duplicator->SetFreezeMode(QRVBodyFreezeOff);
    duplicator->Run();
    wire->ClearDuplicationMarks();
    copy = duplicator->GetDuplicatedBody();
    if (copy.Get() == target.Get()) target.Release();
    for (QRVCell* cell : first)
      if (QRVCell* image = duplicator->GetImage(cell); image && image != cell) firstCopies.Append(image);
    for (QRVCell* cell : second)
      if (QRVCell* image = duplicator->GetImage(cell); image && image != cell) secondCopies.Append(image);
    return S_OK;
  } catch (const QRVException& caught) {
    wire->ClearDuplicationMarks();
    return QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
  }
}
}  // namespace

HRESULT QRVSmAdvancedTopoTools::SplitWireBothSides(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                                   const QRVBody_var& wire, const QRVBody_var& cutter,
                                                   QRVListPtrQRVCell& firstCells,
                                                   QRVListPtrQRVCell& secondCells, QRVBody_var& firstResult,
                                                   QRVBody_var& secondResult, QRVTopData*& secondTopData) {
  if (!factory || !topData || !wire || !cutter) return E_FAIL;
  const HRESULT first = SplitKeeping(*factory, topData, wire, cutter, secondCells, firstCells, firstResult);
  QRVBendoraJournalTools::DumpKBWJournal(" SplitBothSide, 1", topData->GetJournal());

  // The caller owns the new top data and nests its journal.
  delete secondTopData;
  secondTopData = new QRVTopData(topData->GetSoftwareConfiguration(), new QRVKBWJournalList());
  QRVBody_var copy;
  QRVListPtrQRVCell firstCopies, secondCopies;
  HRESULT second =
      Duplicate(*factory, secondTopData, wire, firstCells, secondCells, copy, firstCopies, secondCopies);
  if (SUCCEEDED(second))
    second = SplitKeeping(*factory, secondTopData, copy, cutter, firstCopies, secondCopies, secondResult);
  // The copy served the second cut only.
  const QRVSmOwnedBody copied =
      copy && copy != secondResult ? QRVSmOwnedBody(*factory, copy.Get()) : QRVSmOwnedBody();
  // A failure of the first cut is the caller's first concern, whatever the second gave.
  return FAILED(first) ? first : second;
}
