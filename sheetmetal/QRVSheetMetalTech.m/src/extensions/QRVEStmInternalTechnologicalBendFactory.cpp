// The internal technological factory of the features that bend: their own processes, and every bend of
// the body up to them.
#include "QRVDictionary.h"
#include "QRVEStmInternalTechnologicalFactoryAdpt.h"

class QRVEStmInternalTechnologicalBendFactory : public QRVEStmInternalTechnologicalBendFactoryAdpt {
  QRV_CLASS(QRVEStmInternalTechnologicalBendFactory, QRVEStmInternalTechnologicalBendFactoryAdpt)
};

QRV_BOA(QRVIStmInternalTechnologicalFactory, QRVEStmInternalTechnologicalBendFactory, "QRVSmSolid");
QRV_EXTENSION_OF(QRVEStmInternalTechnologicalBendFactory, "QRVSm_Flange", "QRVSm_FlatBend",
                 "ZLP_NewGenerative", "QRVSmHopper", "QRVZLP_RectPattern", "QRVZLP_CircPattern",
                 "QRVZLP_UserPattern", "QRVZLP_Mirror");
