// The element of a user's selection that replaces an input of a hopper: the common search.
#include "QRVDictionary.h"
#include "QRVZLPReplace.h"

class QRVSmHopperReplaceUIImpl : public QRVZLPReplaceUI {
  QRV_CLASS(QRVSmHopperReplaceUIImpl, QRVZLPReplaceUI)
};
QRV_BOA(QRVIReplaceUI, QRVSmHopperReplaceUIImpl, "QRVSmHopper");
