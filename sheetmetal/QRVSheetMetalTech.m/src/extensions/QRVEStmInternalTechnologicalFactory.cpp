// The internal technological factory of the features that cut or drill: their own processes.
#include "QRVDictionary.h"
#include "QRVEStmInternalTechnologicalFactoryAdpt.h"

class QRVEStmInternalTechnologicalFactory : public QRVEStmInternalTechnologicalFactoryAdpt {
  QRV_CLASS(QRVEStmInternalTechnologicalFactory, QRVEStmInternalTechnologicalFactoryAdpt)
};

QRV_BOA(QRVIStmInternalTechnologicalFactory, QRVEStmInternalTechnologicalFactory, "QRVSm_Hole3D");
QRV_EXTENSION_OF(QRVEStmInternalTechnologicalFactory, "QRVSmHole", "QRVSmCutOut", "QRVSmThread");
