// Sheet-metal features, patterns, transformations and user features anchor commands on the point and
// normal that characterise their result, as any mechanical feature does.
#include "QRVDictionary.h"
#include "QRVMfShapeCharacteristics.h"

class QRVESmCharacteristicGeomElem : public QRVEZLPCharacteristicGeomElem {
  QRV_CLASS(QRVESmCharacteristicGeomElem, QRVEZLPCharacteristicGeomElem)
};

QRV_BOA(QRVICharacteristicGeomElem, QRVESmCharacteristicGeomElem, "ZLP_NewRoot");
QRV_EXTENSION_OF(QRVESmCharacteristicGeomElem, "QRVZLP_RectPattern", "QRVZLP_CircPattern",
                 "QRVZLP_UserPattern", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry",
                 "QRVSm_AxisToAxis", "QRVSmUserFeature", "QRVSmUDFShapeFeature");
