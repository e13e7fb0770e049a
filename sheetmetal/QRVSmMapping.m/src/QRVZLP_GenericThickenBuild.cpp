/*
 * Thickens a skin into a solid body and keeps the journal of that operation. The result builds do
 * the work; the shape builds and the master and slave results simply fail with E_FAIL. The
 * overloads that take a side turn it into a pair of offsets and end in the overload with two
 * offsets. That one creates the journal, lets the topological operation fill it, and then adds the
 * deletion of the skin cells that the offset sides replaced.
 */
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmTopoTools.h"
#include "QRVZLPBaseBuild.h"

namespace {

// The thickening marks the orders of the two offset sides with these infos; the skin cells they start
// from give way to the thick faces.
bool IsOffsetSide(const QRVKBWJournalItem& item) {
  const QRVKBWJournalInfo* info = item.GetAssociatedInfo();
  return info && (info->GetNumber() == 1 || info->GetNumber() == 2);
}

// Both sides can start from the same skin cell, so a cell is appended once however many orders
// name it.
QRVListPtrQRVGeometry ReplacedSkinCells(const QRVKBWJournalList& journal) {
  QRVListPtrQRVGeometry replaced;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (const QRVKBWJournalItem* item = entry->CastToReportItem(); item && IsOffsetSide(*item))
      for (QRVGeometry* cell : item->GetFirstObjs())
        if (!replaced.Contains(cell)) replaced.Append(cell);
  return replaced;
}

}  // namespace

HRESULT QRVZLP_GenericThickenBuild::BuildMasterShape() { return E_FAIL; }
HRESULT QRVZLP_GenericThickenBuild::BuildSlaveShape() { return E_FAIL; }
HRESULT QRVZLP_GenericThickenBuild::BuildMasterResult() { return E_FAIL; }
HRESULT QRVZLP_GenericThickenBuild::BuildSlaveResult() { return E_FAIL; }
HRESULT QRVZLP_GenericThickenBuild::BuildThickenShape() { return E_FAIL; }

HRESULT QRVZLP_GenericThickenBuild::BuildThickenResult(QRVTopData** topData, double& offset1, double& offset2,
                                                       QRVBody_var skin, int& noSimplify,
                                                       QRVBody_var& result) {
  if (!topData) return E_INVALIDARG;
  // The member owns the journal because the caller's QRVTopData gets a bare pointer to it; the
  // next build replaces it.
  _journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  *topData = new QRVTopData(_configuration.Get(), _journal.get());
  const HRESULT thickened = QRVSmTopoTools::CreateThickShape(
      _factory, offset1, offset2, skin, noSimplify, result, *topData, _bottomLinkedFaces, _topLinkedFaces,
      QRVBodyFreezeOff, _reportTransformation, true);
  // A success status without a body also leaves here, so callers have to test result as well as
  // the status.
  if (FAILED(thickened) || !result || !_journal) return thickened;

  _journal->Tass();
  if (const QRVListPtrQRVGeometry replaced = ReplacedSkinCells(*_journal); replaced.Size() > 0)
    _journal->ReportDeletion(replaced);
  // The second call takes in the deletions just reported.
  _journal->Tass();
  return thickened;
}

HRESULT QRVZLP_GenericThickenBuild::BuildThickenResult(QRVTopData** topData, QRVBody_var skin,
                                                       QRVBody_var& result, int side) {
  int noSimplify = 1;
  return BuildThickenResult(topData, std::move(skin), noSimplify, result, side);
}

HRESULT QRVZLP_GenericThickenBuild::BuildThickenResult(QRVTopData** topData, QRVBody_var skin,
                                                       int& noSimplify, QRVBody_var& result, int side) {
  // The side is a signed factor: with a thickness of 2, side 1 gives offsets 0 and 2, and side -1
  // gives 0 and -2.
  double start = 0.0;
  double end = side * _thickness;
  return BuildThickenResult(topData, start, end, std::move(skin), noSimplify, result);
}
