// Sheet-metal features and the features that repeat, move or hold them are shape features with in and
// out plugs: their body comes in from the previous result and goes out through their own.
#include "QRVDictionary.h"
#include "QRVMfShapeCharacteristics.h"

class QRVESmInOutPlugs : public QRVEZLPInOutPlugs {
  QRV_CLASS(QRVESmInOutPlugs, QRVEZLPInOutPlugs)
};

QRV_BOA(QRVIShapeInOutPlugs, QRVESmInOutPlugs, "ZLP_NewRoot");
QRV_EXTENSION_OF(QRVESmInOutPlugs, "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern",
                 "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis",
                 "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread");
