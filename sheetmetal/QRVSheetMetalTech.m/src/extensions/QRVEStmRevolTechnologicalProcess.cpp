// The process interface of an object of the revolution metaclass, through the process it extends. A
// revolution process answers with the metaclass of the base process, so only an object that declares
// itself of that metaclass reaches this extension.
#include "QRVDictionary.h"
#include "QRVStmProcessForward.h"

class QRVEStmRevolTechnologicalProcess : public QRVStmProcessCellsForward<QRVIStmTechnologicalProcess> {
  QRV_CLASS(QRVEStmRevolTechnologicalProcess, QRVBaseUnknown)
};

QRV_BOA(QRVIStmTechnologicalProcess, QRVEStmRevolTechnologicalProcess, "QRVStmTechnologicalRevol");
