// Sheet-metal features and transformations stored at an older level are upgraded by the common
// sheet-metal upgrade, unchanged.
#include "QRVDictionary.h"
#include "QRVSmUpgradeAdaptor.h"

class QRVESmUpgrade : public QRVSmUpgradeAdaptor {
  QRV_CLASS(QRVESmUpgrade, QRVSmUpgradeAdaptor)
};

QRV_TIE(QRVIUpgrade, QRVESmUpgrade, "ZLP_NewRoot");
QRV_EXTENSION_OF(QRVESmUpgrade, "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis");
