/*
 * Tells whether the simplified corner trim is off, and removes bodies from their factory while
 * journalling the cells that go with them.
 */
#include "QRVSmCornerChamferTools.h"

#include "QRVEnv.h"
#include "QRVKBWJournalList.h"
#include "QRVSmCachedEnvSwitch.h"

bool QRVSmCornerChamferTools::IsSimplifyCornerDisabled() {
  static QRVSmCachedEnvSwitch variable(QRVSmNoSimplifyCornerSwitch);
  return QRVSheetMetal::IsActive(QRVSmNoSimplifyCornerSwitch) || variable.IsOn();
}

// The border of the body is reported before its cells, so that what was built on the border follows.
HRESULT QRVSmCornerChamferTools::RemoveBodyAndReportDeletion(QRVGeoFactory_var& factory, QRVTopData& topData,
                                                             unsigned char report, QRVBody_var& body) {
  if (!body) return S_OK;
  // Filled before the removal, while the body can still be asked for its cells.
  QRVListPtrQRVGeometry deleted;
  if (report) {
    const int dimension = body->GetHighestDimension();
    // For a body of dimension 2 these are edges with exactly one face above; an edge between two
    // faces is left out.
    if (dimension > 0)
      for (QRVCell* cell : body->GetAllCells(dimension - 1))
        if (cell->GetCellsAboveCount(body.Get()) == 1) deleted.Append(cell);
    for (QRVCell* cell : body->GetAllCells(dimension)) deleted.Append(cell);
  }
  if (factory) {
    if (factory->IsKnown(body.Get())) factory->Remove(body.Get(), 1);
    body = nullptr;
  }
  if (report && topData.GetJournal() && !deleted.IsEmpty()) topData.GetJournal()->ReportDeletion(deleted);
  return S_OK;
}
