// The flat-pattern build extension of the swept and the predefined flange.
#include "QRVDictionary.h"
#include "QRVSmFlangeFPBuildAdaptor.h"

class QRVSmFlangeFPBuild : public QRVSmFlangeFPBuildAdaptor {
  QRV_CLASS(QRVSmFlangeFPBuild, QRVSmFlangeFPBuildAdaptor)
};

QRV_BOA(QRVIBuild, QRVSmFlangeFPBuild, "QRVSm_Flange_ExtFP", "QRVSm_PredefinedFlange_ExtFP");
