// The folded-view build extension of the swept and the predefined flange.
#include "QRVDictionary.h"
#include "QRVSmFlangeFDBuildAdaptor.h"

class QRVSmFlangeFDBuild : public QRVSmFlangeFDBuildAdaptor {
  QRV_CLASS(QRVSmFlangeFDBuild, QRVSmFlangeFDBuildAdaptor)
};

QRV_BOA(QRVIBuild, QRVSmFlangeFDBuild, "QRVSm_Flange_ExtFD", "QRVSm_PredefinedFlange_ExtFD");
