// Of a rounded corner or corner chamfer, only the edges may be replaced; their parameters may not.
#include "QRVDictionary.h"
#include "QRVSmCornerChamferKeys.h"
#include "QRVZLPReplace.h"

class QRVSmCornerChamferReplaceAbility : public QRVZLPRolesReplaceAbility<CornerChamferKeys::Edges> {
  QRV_CLASS(QRVSmCornerChamferReplaceAbility, QRVZLPReplaceAbility)
};
QRV_BOA(QRVIReplacable, QRVSmCornerChamferReplaceAbility, "QRVSmCornerChamfer");
