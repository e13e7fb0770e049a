/*
 * Splits a body by a cutter and sets the part to keep as the operator's result. The base
 * constructor records the inputs, and RunOperator picks the path: shells go through trace,
 * imprint, choice of regions and assembly, wires through a search and a choice of pieces. The mode
 * decides whether that choice goes by side or by the cells given to SetSelectedCells, which must
 * then be called before the run.
 */
#include "QRVHybSplit.h"

#include "QRVShellSplit.h"
#include "QRVSplitCutter.h"
#include "QRVSplitSupport.h"
#include "QRVWireSplit.h"

QRVHybBoolean::QRVHybBoolean(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body,
                             QRVBody* cutter, int mode, int extrapolation)
    : QRVTopOperator(factory, topData),
      _body(body),
      _cutter(cutter),
      _mode(mode),
      _extrapolation(extrapolation) {
  AddInputBody(body);
  AddInputObject(cutter, Referred);
}

// Replaces both lists instead of adding to them; a mode that names a side never reads them.
void QRVHybBoolean::SetSelectedCells(const QRVListPtrQRVCell& drop, const QRVListPtrQRVCell& keep) {
  _drop = drop;
  _keep = keep;
}

QRVHybSplit::QRVHybSplit(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body, QRVBody* cutter,
                         int mode, int extrapolation)
    : QRVHybBoolean(factory, topData, body, cutter, mode, extrapolation) {}

// A body of shells is split as shells, one of wires as wires.
int QRVHybSplit::RunOperator() {
  if (!_body || !_cutter || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  const bool bySelection = _mode == QRVSplit::SelectionByCells;
  // The 0 is a filler: with a selection, both branches below call the selecting method, which
  // takes no side.
  const short side = bySelection ? 0 : QRVSplit::SideOfMode(_mode);
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = nullptr;
  if (QRVSplit::HasShells(*_body)) {
    QRVShellSplit split(*GetFactory(), *_body, QRVSplitCutter::Trace(*_body, *_cutter), _extrapolation == 1);
    const bool touched = split.Imprint();
    // Read before the test, so the count is recorded even when the cut misses the shells and the
    // result stays null.
    _kernelFaces = split.GetImprint().GetKernelFaceCount();
    if (touched) {
      const std::vector<bool> chosen = bySelection ? split.Selected(_drop, _keep) : split.OnSide(side);
      result = split.Assemble(chosen, QRVShellSplit::Domains::ByConnection, journal);
    }
  } else if (QRVSplit::HasDomain(*_body, 1)) {
    QRVWireSplit split(*GetFactory(), *_body, *_cutter);
    if (split.Find())
      result = bySelection ? split.KeepSelected(_drop, _keep, journal) : split.KeepSide(side, journal);
  } else {
    QRV_SPLIT_FAIL(NoShell);
  }
  journal.Commit();
  SetResult(QRVFinishResult(result, GetFreezeMode()));
  return 0;
}

QRVHybSplit* QRVCreateTopSplitShell(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                    QRVBody* cutter, int mode, int extrapolation) {
  return new QRVHybSplit(factory, topData, shell, cutter, mode, extrapolation);
}

QRVHybSplit* QRVCreateTopSplitWire(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                   QRVBody* cutter, int mode) {
  // The wire branch does not read the extrapolation, so 0 changes nothing there.
  return new QRVHybSplit(factory, topData, wire, cutter, mode, 0);
}

QRVHybSplit* QRVCreateTopSplitShellWithKeepRemove(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* shell,
                                                  QRVBody* cutter) {
  return new QRVHybSplit(factory, topData, shell, cutter, QRVSplit::SelectionByCells, 0);
}

QRVHybSplit* QRVCreateTopSplitWireWithKeepRemove(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* wire,
                                                 QRVBody* cutter) {
  return new QRVHybSplit(factory, topData, wire, cutter, QRVSplit::SelectionByCells, 0);
}
