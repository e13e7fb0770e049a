// A sheet formed from a free-form surface as consumers read it: its identifier and its cells.
#include "QRVDictionary.h"
#include "QRVIStmFreeForm.h"
#include "QRVStmProcessForward.h"

class QRVEStmFreeForm : public QRVStmProcessCellsForward<QRVIStmFreeForm> {
  QRV_CLASS(QRVEStmFreeForm, QRVBaseUnknown)
};

QRV_BOA(QRVIStmFreeForm, QRVEStmFreeForm, "QRVStmTechnologicalFreeForm");
