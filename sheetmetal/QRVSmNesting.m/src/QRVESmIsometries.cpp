// The features whose result is their input moved, copied or mirrored: the patterns, the mirror and the
// transformations.
#include "QRVDictionary.h"
#include "QRVISmIsometries.h"

class QRVESmIsometries : public virtual QRVISmIsometries {
  QRV_CLASS(QRVESmIsometries, QRVBaseUnknown)
};

QRV_BOA(QRVISmIsometries, QRVESmIsometries, "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern",
        "QRVZLP_Mirror", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis");
