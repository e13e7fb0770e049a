// What a user feature made of a rounded corner or corner chamfer copies: the common inputs, exclusions
// and abilities.
#include "QRVDictionary.h"
#include "QRVZLPUdfExternalView.h"

class QRVSmCornerChamferReplaceUdfExternalView : public QRVZLPUdfExternalView {
  QRV_CLASS(QRVSmCornerChamferReplaceUdfExternalView, QRVZLPUdfExternalView)
};
QRV_BOA(QRVIUdfExternalView, QRVSmCornerChamferReplaceUdfExternalView, "QRVSmCornerChamfer");
