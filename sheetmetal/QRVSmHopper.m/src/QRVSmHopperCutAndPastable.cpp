// Copy and paste of a hopper: the common sheet-metal post-process.
#include "QRVDictionary.h"
#include "QRVSmCutAndPastable.h"

class QRVSmHopperCutAndPastable : public QRVSmCutAndPastable {
  QRV_CLASS(QRVSmHopperCutAndPastable, QRVSmCutAndPastable)
};
QRV_BOA(QRVIMmiCCPPostProcess, QRVSmHopperCutAndPastable, "QRVSmHopper");
