// A thread as consumers read it: its identifier and its cells.
#include "QRVDictionary.h"
#include "QRVIStmThreading.h"
#include "QRVStmProcessForward.h"

class QRVEStmThreading : public QRVStmProcessCellsForward<QRVIStmThreading> {
  QRV_CLASS(QRVEStmThreading, QRVBaseUnknown)
};

QRV_BOA(QRVIStmThreading, QRVEStmThreading, "QRVStmTechnologicalThread");
