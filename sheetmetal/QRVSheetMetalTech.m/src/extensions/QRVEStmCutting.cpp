// Every process that takes material away through the sheet as consumers read it: a cut, and also a
// hole, a cut-out and a chamfer.
#include "QRVDictionary.h"
#include "QRVIStmCutting.h"
#include "QRVStmProcessForward.h"

class QRVEStmCutting : public QRVStmProcessCellsForward<QRVIStmCutting> {
  QRV_CLASS(QRVEStmCutting, QRVBaseUnknown)
};

QRV_BOA(QRVIStmCutting, QRVEStmCutting, "QRVStmTechnologicalCut");
QRV_EXTENSION_OF(QRVEStmCutting, "QRVStmTechnologicalHole", "QRVStmTechnologicalCutOut",
                 "QRVStmTechnologicalChamfer");
