/*
 * Registers the attribute and clears dead references from both of its edge lists.
 */
#include "QRVZLPGuideEdgesAttribute.h"

static const short registered = QRVZLPGuideEdgesAttribute::QRVKBWAttrIdSecureInit();

void QRVZLPGuideEdgesAttribute::DropDeadReferences() {
  QRVSmCellListAttribute::DropDeadReferences();
  // The base class does not know the ancestor list, so it is cleaned here.
  QRVSmCellTags::DropDead(_ancestors);
}
