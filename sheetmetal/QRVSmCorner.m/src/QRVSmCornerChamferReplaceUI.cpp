// The element of a user's selection that replaces an edge of a rounded corner or corner chamfer: the
// common search.
#include "QRVDictionary.h"
#include "QRVZLPReplace.h"

class QRVSmCornerChamferReplaceUI : public QRVZLPReplaceUI {
  QRV_CLASS(QRVSmCornerChamferReplaceUI, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVSmCornerChamferReplaceUI, "QRVSmCornerChamfer");
