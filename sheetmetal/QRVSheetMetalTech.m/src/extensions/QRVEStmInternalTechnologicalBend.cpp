// A bend as the sibling libraries read it: the same readings as its public bending interface.
#include "QRVDictionary.h"
#include "QRVIStmInternalTechnologicalProcess.h"
#include "QRVStmProcessForward.h"

class QRVEStmInternalTechnologicalBend : public QRVStmBendingForward<QRVIStmInternalTechnologicalBend> {
  QRV_CLASS(QRVEStmInternalTechnologicalBend, QRVBaseUnknown)
};

QRV_BOA(QRVIStmInternalTechnologicalBend, QRVEStmInternalTechnologicalBend, "QRVStmTechnologicalBend");
