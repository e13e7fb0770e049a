// A bend as consumers read it: its axis, mould lines, angle, radii, K factor and orientation.
#include "QRVDictionary.h"
#include "QRVIStmBending.h"
#include "QRVStmProcessForward.h"

class QRVEStmBending : public QRVStmBendingForward<QRVIStmBending> {
  QRV_CLASS(QRVEStmBending, QRVBaseUnknown)
};

QRV_BOA(QRVIStmBending, QRVEStmBending, "QRVStmTechnologicalBend");
